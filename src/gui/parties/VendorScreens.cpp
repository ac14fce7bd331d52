/*
 * Holds the vendor editor and the vendor list. The list gains a "Hareketleri" button that opens
 * the current vendor's account. Entry points either show the list maximized or run it as a chooser
 * sorted by title, answering the chosen row's first value. Both check the LISTE permission first.
 */
#include "parties/VendorScreens.h"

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

TfSaticiIsl::TfSaticiIsl(Session& session, QWidget* parent) : RecordEditor(session, vendorKind(), parent)
{
    resize(560, 460);
}

TFSaticiListesi::TFSaticiListesi(Session& session, bool chooseMode, QWidget* parent)
    : RecordListScreen(session, vendorKind(), chooseMode, parent)
{
    auto* account = new QPushButton(QStringLiteral("Hareketleri"), this);
    account->setObjectName(QStringLiteral("BTNHAREKETLERI"));
    account->setAutoDefault(false);
    connect(account, &QPushButton::clicked, this, &TFSaticiListesi::openAccount);
    // The button sits right after BTNTUMLISTE; if that button is missing, the index becomes 0 and
    // the button goes first.
    buttonBar()->insertWidget(buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1,
                              account);
}

void TFSaticiListesi::openAccount()
{
    // Unlike the personnel list, opening an account also needs the DETAY permission on the vendor
    // form. The permission is checked before the row is.
    if (!m_session.permit(m_kind.formKey, QStringLiteral("DETAY")) ||
        !m_commands->rowPresent(grid()->currentKey(), model()->rowCount()))
        return;
    openVendorAccount(m_session, grid()->currentValue(QStringLiteral("KODU")),
                      grid()->currentValue(QStringLiteral("UNVANI")), this);
    // Focus returns to the grid once openVendorAccount returns.
    grid()->view()->setFocus();
}

RecordEditor* TFSaticiListesi::createEditor()
{
    return new TfSaticiIsl(m_session, this);
}

void openVendorList(Session& session, QWidget* parent)
{
    if (!session.permit(vendorKind().formKey, QStringLiteral("LISTE")))
        return;
    TFSaticiListesi list(session, false, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

std::optional<QString> chooseVendor(Session& session, QWidget* parent, bool choosing)
{
    if (!session.permit(vendorKind().formKey, QStringLiteral("LISTE")))
        return std::nullopt;
    TFSaticiListesi list(session, choosing, parent);
    list.setSortColumn(QStringLiteral("UNVANI"));
    // A closed or unchosen list answers nothing; otherwise the chosen pair's first member is the
    // answer.
    if (list.exec() != QDialog::Accepted || !list.chosen())
        return std::nullopt;
    return list.chosen()->first;
}

} // namespace zs
