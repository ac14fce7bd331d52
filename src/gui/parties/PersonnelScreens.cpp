/*
 * Holds the personnel editor and the personnel list. The list gains a "Hareketleri" button that
 * opens the current person's account. Two entry points build the list: one shows it maximized, the
 * other runs it as a chooser sorted by name and answers the chosen row's first value. Both check
 * the LISTE permission before building anything.
 */
#include "parties/PersonnelScreens.h"

#include "parties/AccountScreens.h"
#include "parties/PartyKinds.h"
#include "parties/PartyScreens.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace zs {

TfPersonelIsl::TfPersonelIsl(Session& session, QWidget* parent) : RecordEditor(session, personnelKind(), parent)
{
    resize(560, 600);
}

TFPersonelListesi::TFPersonelListesi(Session& session, bool chooseMode, QWidget* parent)
    : RecordListScreen(session, personnelKind(), chooseMode, parent)
{
    auto* account = new QPushButton(QStringLiteral("Hareketleri"), this);
    account->setObjectName(QStringLiteral("BTNHAREKETLERI"));
    account->setAutoDefault(false);
    connect(account, &QPushButton::clicked, this, &TFPersonelListesi::openAccount);
    // The button goes right after BTNTUMLISTE. If that button is not found, indexOf answers -1, so
    // the insert index becomes 0 and the button lands at the start of the bar.
    buttonBar()->insertWidget(buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1,
                              account);
}

void TFPersonelListesi::openAccount()
{
    // Nothing opens unless the command helper accepts the current key against the model's row
    // count.
    if (!m_commands->rowPresent(grid()->currentKey(), model()->rowCount()))
        return;
    openPersonnelAccount(m_session, grid()->currentValue(QStringLiteral("KODU")),
                         grid()->currentValue(QStringLiteral("ADISOYADI")), this);
    grid()->view()->setFocus();
}

RecordEditor* TFPersonelListesi::createEditor()
{
    return new TfPersonelIsl(m_session, this);
}

void openPersonnelList(Session& session, QWidget* parent)
{
    if (!session.permit(personnelKind().formKey, QStringLiteral("LISTE")))
        return;
    TFPersonelListesi list(session, false, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

std::optional<QString> choosePerson(Session& session, QWidget* parent, bool choosing)
{
    if (!session.permit(personnelKind().formKey, QStringLiteral("LISTE")))
        return std::nullopt;
    TFPersonelListesi list(session, choosing, parent);
    list.setSortColumn(QStringLiteral("ADISOYADI"));
    // A rejected dialog answers nothing, and so does an accepted one with no chosen row.
    if (list.exec() != QDialog::Accepted || !list.chosen())
        return std::nullopt;
    return list.chosen()->first;
}

} // namespace zs
