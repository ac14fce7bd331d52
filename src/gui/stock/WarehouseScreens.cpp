/*
 * The warehouse definition screens are a generic RecordEditor and RecordListScreen, both driven by
 * warehouseKind(). The list opens TfDepoIsl as its editor. openWarehouseList first asks the
 * session for the "LISTE" permission on the kind's form key, and if it is refused nothing opens.
 */
#include "stock/WarehouseScreens.h"

#include "records/Kinds.h"
#include "services/Session.h"

namespace zs {

TfDepoIsl::TfDepoIsl(Session& session, QWidget* parent) : RecordEditor(session, warehouseKind(), parent) {}

TFDepoListesi::TFDepoListesi(Session& session, QWidget* parent)
    : RecordListScreen(session, warehouseKind(), false, parent)
{
}

RecordEditor* TFDepoListesi::createEditor() { return new TfDepoIsl(m_session, this); }

void openWarehouseList(Session& session, QWidget* parent)
{
    if (!session.permit(warehouseKind().formKey, QStringLiteral("LISTE")))
        return;
    TFDepoListesi list(session, parent);
    list.exec();
}

} // namespace zs
