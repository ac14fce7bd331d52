/*
 * Ties the department kind to the generic record editor and list screen. The list hands out a
 * TfDepartmanIsl as its editor, and openDepartmentList runs the list maximized and modal. Without
 * the LISTE permission on the department form key, no list is built at all.
 */
#include "parties/DepartmentScreens.h"

#include "parties/PartyKinds.h"
#include "parties/PartyScreens.h"
#include "services/Session.h"

namespace zs {

TfDepartmanIsl::TfDepartmanIsl(Session& session, QWidget* parent) : RecordEditor(session, departmentKind(), parent)
{
    resize(520, 480);
}

TFDepartmanListesi::TFDepartmanListesi(Session& session, QWidget* parent)
    : RecordListScreen(session, departmentKind(), false, parent)
{
}

RecordEditor* TFDepartmanListesi::createEditor()
{
    return new TfDepartmanIsl(m_session, this);
}

void openDepartmentList(Session& session, QWidget* parent)
{
    if (!session.permit(departmentKind().formKey, QStringLiteral("LISTE")))
        return;
    TFDepartmanListesi list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
