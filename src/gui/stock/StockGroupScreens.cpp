/*
 * Wires the stock group record kind into the generic editor and list screens: the list makes a
 * TfSGrupIsl for each edit, and the two free functions run that list modally, one for browsing
 * behind a permission check, one for picking a group.
 */
#include "stock/StockGroupScreens.h"

#include "records/Kinds.h"
#include "services/Session.h"

namespace zs {

TfSGrupIsl::TfSGrupIsl(Session& session, QWidget* parent) : RecordEditor(session, stockGroupKind(), parent) {}

TFSGrupListesi::TFSGrupListesi(Session& session, bool chooseMode, QWidget* parent)
    : RecordListScreen(session, stockGroupKind(), chooseMode, parent)
{
}

RecordEditor* TFSGrupListesi::createEditor() { return new TfSGrupIsl(m_session, this); }

void openStockGroupList(Session& session, QWidget* parent)
{
    if (!session.permit(stockGroupKind().formKey, QStringLiteral("LISTE")))
        return;
    TFSGrupListesi list(session, false, parent);
    if (stockGroupKind().maximizedList)
        list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

std::optional<std::pair<QString, QString>> chooseStockGroup(Session& session, QWidget* parent)
{
    TFSGrupListesi list(session, true, parent);
    // A cancelled chooser gives nothing; chosen() is read only after acceptance.
    if (list.exec() != QDialog::Accepted)
        return std::nullopt;
    return list.chosen();
}

} // namespace zs
