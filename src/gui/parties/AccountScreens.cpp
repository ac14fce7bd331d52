/*
 * Account statement list screens for vendors and personnel: a record list over the statement's
 * query, with a heading, a start/end date pair and a line of totals. AccountBalanceColumn is
 * shared between the screen and the row-fill callback, which fills balances as the grid loads
 * blocks of rows. Changing the period, or showing the whole account, updates m_statement and then
 * reloadStatement reapplies it to the query, resets the balances and reloads the lines, heading
 * and totals. Vendor statements mix movement lines with voucher lines, and voucher lines can't be
 * opened, deleted or unlocked here. The two editors and the open functions are built on these
 * screens.
 */
#include "parties/AccountScreens.h"

#include "db/Database.h"
#include "parties/PartyKinds.h"
#include "parties/PartyScreens.h"
#include "records/ListModel.h"
#include "services/Amount.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/DateEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

// The delegating constructor creates the balance column once, so the same object reaches both the
// row-fill callback and m_balances.
AccountListScreen::AccountListScreen(Session& session, const RecordKind& kind, AccountStatement statement,
                                     QString ownerName, QWidget* parent)
    : AccountListScreen(session, kind, statement, std::move(ownerName), parent,
                        std::make_shared<AccountBalanceColumn>(session.db(), statement))
{
}

AccountListScreen::AccountListScreen(Session& session, const RecordKind& kind, AccountStatement statement,
                                     QString ownerName, QWidget* parent, std::shared_ptr<AccountBalanceColumn> balances)
    : RecordListScreen(session, kind, statement.query(session.db().dialect()), false, parent,
                       [balances](const ListModel& model, int first, QList<QVariantList>& rows) {
                           balances->fill(model, first, rows);
                       }),
      m_statement(std::move(statement)), m_balances(std::move(balances)), m_ownerName(std::move(ownerName)),
      m_heading(new QLabel(this)), m_figures(new QLabel(this)),
      m_start(DateEdit::create(session.messages(), this, QStringLiteral("DTBASLAMA"), session.clock().today())),
      m_end(DateEdit::create(session.messages(), this, QStringLiteral("DTBITIS"), session.clock().today()))
{
    const bool vendor = m_statement.owner() == AccountStatement::Owner::Vendor;
    // A view-only list uses the kind's list title, a vendor statement the vendor's name, and a
    // personnel statement the person's code.
    setWindowTitle(viewOnly() ? kind.listTitle : vendor ? m_ownerName : m_statement.code());
    m_heading->setObjectName(QStringLiteral("PNLBASLIK"));
    m_heading->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; padding: 4px; }"));
    m_figures->setObjectName(QStringLiteral("PNLBAKIYE"));
    m_figures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* dates = new QGridLayout;
    dates->setVerticalSpacing(1);
    dates->addWidget(new QLabel(QStringLiteral("Başlama Tarihi      Bitiş Tarihi"), this), 0, 0, 1, 2);
    dates->addWidget(m_start, 1, 0);
    dates->addWidget(m_end, 1, 1);
    auto* panel = new QHBoxLayout;
    panel->addWidget(m_heading, 1);
    panel->addLayout(dates);
    auto* filter = new QPushButton(QStringLiteral("Tarih Filtrele"), this);
    filter->setObjectName(QStringLiteral("BTNTARIHFILTRE"));
    filter->setAutoDefault(false);
    connect(filter, &QPushButton::clicked, this, &AccountListScreen::filterDates);
    // The base screen's "BTNTUMLISTE" button is moved into this panel, beside the date filter.
    panel->addWidget(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE")));
    panel->addWidget(filter);
    // The panel goes on top; the totals then go at index 2, right after the item that was first
    // before the insertion.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, panel);
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_figures);

    auto* add = findChild<QPushButton*>(QStringLiteral("BTNYENI"));
    add->setText(vendor ? QStringLiteral("F2 Yeni ") : QStringLiteral("F2 Yeni Hesap"));
    // In view-only mode the buttons for new and show are hidden.
    add->setVisible(!viewOnly());
    findChild<QPushButton*>(QStringLiteral("BTNGOSTER"))->setVisible(!viewOnly());
    resize(1100, 600);
    m_heading->setText(accountHeading(m_statement, m_ownerName, HeadingState::Opened));
    updateFigures();
}

QString AccountListScreen::headingText() const
{
    return m_heading->text();
}

void AccountListScreen::reloadStatement(HeadingState state)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The statement's period is applied to the query and the balances are reset before clearFilter
    // reloads the lines. The fill callback runs during that reload and must begin from the reset
    // state.
    m_statement.apply(model()->query(), m_session.db().dialect());
    m_balances->reset(m_statement);
    grid()->clearFilter(); // reloads the lines
    m_heading->setText(accountHeading(m_statement, m_ownerName, state));
    // The heading and totals are refreshed after the lines; the override cursor is restored before
    // focus goes back to the grid.
    updateFigures();
    QGuiApplication::restoreOverrideCursor();
    grid()->view()->setFocus();
}

void AccountListScreen::refreshLines()
{
    // Used after an edit: the period and query stay as they are. The balances are reset first so
    // the reloaded rows get fresh running figures.
    m_balances->reset(m_statement);
    grid()->reload();
    updateFigures();
}

void AccountListScreen::updateFigures()
{
    // The totals come from the statement for the current period, not from the rows loaded in the
    // grid.
    const AccountFigures f = m_statement.figures(m_session.db());
    m_figures->setText(
        QStringLiteral("Devir: %1     Borç: %2     Alacak: %3     Bakiye: %4")
            .arg(formatTurkish(f.opening), formatTurkish(f.debit), formatTurkish(f.credit), formatTurkish(f.closing)));
}

void AccountListScreen::showWhole()
{
    // An empty period means the whole account.
    m_statement.setPeriod({});
    reloadStatement(HeadingState::Whole);
}

void AccountListScreen::filterDates()
{
    // The period comes straight from the two date fields.
    m_statement.setPeriod({m_start->date(), m_end->date()});
    reloadStatement(HeadingState::Dated);
}

void AccountListScreen::reloadAll()
{
    // A reload of everything also drops the date period and shows the whole account.
    showWhole();
}

QString AccountListScreen::currentMovement(bool* voucher) const
{
    // Vendor lines are numbered apart by source: an odd number is a voucher's line.
    *voucher = m_statement.owner() == AccountStatement::Owner::Vendor && grid()->currentRow() >= 0 &&
               grid()->currentValue(QStringLiteral("SATIR")).toLongLong() % 2 == 1;
    // The returned ID is a movement's id, or a voucher's number for a voucher line.
    return grid()->currentValue(QStringLiteral("ID"));
}

QString AccountListScreen::keyOfRecord(int id) const
{
    // A vendor movement's key is twice its id, matching the even line numbers: id 5 gives "10".
    // The qint64 keeps the doubling from overflowing int.
    return QString::number(m_statement.owner() == AccountStatement::Owner::Vendor ? qint64(id) * 2 : id);
}

RecordEditor* AccountListScreen::createEditor()
{
    // A vendor statement gets the vendor movement editor; every other statement gets the personnel
    // one.
    RecordEditor* editor = m_statement.owner() == AccountStatement::Owner::Vendor
                               ? static_cast<RecordEditor*>(new TfSaticiHarIsl(m_session, this))
                               : new TfPersHarIsl(m_session, this);
    // The parent code ties new movements to this statement's owner, and view-only mode passes on
    // to the editor.
    editor->engine().setParentCode(m_statement.code());
    editor->setViewOnly(viewOnly());
    return editor;
}

void AccountListScreen::newRecord()
{
    if (viewOnly()) // no person to book a movement on
        return;
    RecordListScreen::newRecord();
    // The balances and totals are refreshed so they include the new movement.
    refreshLines();
}

void AccountListScreen::showCurrent()
{
    bool voucher = false;
    const QString id = currentMovement(&voucher);
    // The checks run in order: the row must be present, a movement's lock must be free, and the
    // show permission (when the kind asks for one) must be granted; after those a voucher line
    // still returns without opening anything.
    if (!m_commands->rowPresent(id, model()->rowCount()))
        return;
    // A voucher's line carries the voucher's number: there is no movement of that number to lock.
    if (!voucher && !m_commands->lockFree(id))
        return;
    if (m_kind.order.showNeedsPermission && !m_session.permit(m_kind.formKey, QStringLiteral("SEC")))
        return;
    if (voucher)
        return; // opened in the voucher list, never here
    RecordEditor* editor = createEditor();
    // When the record can't be shown, the editor is deleted and the grid reloads, since the row is
    // likely gone.
    if (!editor->showRecord(id.toInt())) {
        m_session.messages().warning(RecordTexts::noRecord);
        delete editor;
        grid()->reload();
        return;
    }
    runEditor(editor);
    // After the editor closes, the lines, balances and totals are refreshed.
    refreshLines();
}

void AccountListScreen::deleteCurrent()
{
    bool voucher = false;
    const QString id = currentMovement(&voucher);
    // Nothing is deleted for a voucher line; the warning appears only when the row is present and
    // deleting is allowed.
    if (voucher) {
        if (m_commands->rowPresent(id, model()->rowCount()) && m_session.permit(m_kind.formKey, QStringLiteral("SIL")))
            m_session.messages().warning(PartyTexts::voucherLine);
        return;
    }
    if (!m_commands->remove(id, model()->rowCount()))
        return;
    // After a vendor deletion the whole account is shown again, so the period is dropped; a
    // personnel statement keeps its period and only refreshes.
    if (m_statement.owner() == AccountStatement::Owner::Vendor) {
        m_session.messages().warning(PartyTexts::deleted);
        showWhole();
        return;
    }
    refreshLines();
}

void AccountListScreen::releaseLock()
{
    bool voucher = false;
    const QString id = currentMovement(&voucher);
    // A voucher line has no movement lock to release.
    if (voucher) {
        if (m_commands->rowPresent(id, model()->rowCount()))
            m_session.messages().warning(PartyTexts::voucherLine);
        return;
    }
    if (m_commands->releaseLock(id, model()->rowCount()))
        grid()->reload();
}

ReportData AccountListScreen::printData() const
{
    // The printed heading is the one on screen, so it matches the period shown.
    return statementReportData(m_session.db(), m_statement, model()->query(), m_kind.reportAlias, headingText(),
                               m_ownerName);
}

TfSaticiHarIsl::TfSaticiHarIsl(Session& session, QWidget* parent) : RecordEditor(session, vendorMovementKind(), parent)
{
    resize(560, 470);
}

TfPersHarIsl::TfPersHarIsl(Session& session, QWidget* parent) : RecordEditor(session, personnelMovementKind(), parent)
{
    resize(560, 470);
}

// A vendor statement for one vendor's code, headed with that vendor's title.
TFSaticiHarListesi::TFSaticiHarListesi(Session& session, const QString& vendorCode, const QString& vendorTitle,
                                       QWidget* parent)
    : AccountListScreen(session, vendorMovementKind(), AccountStatement(AccountStatement::Owner::Vendor, vendorCode),
                        vendorTitle, parent)
{
}

// A personnel statement for one person's code and name.
TFPersHarListesi::TFPersHarListesi(Session& session, const QString& personCode, const QString& personName,
                                   QWidget* parent)
    : AccountListScreen(session, personnelMovementKind(), AccountStatement(AccountStatement::Owner::Person, personCode),
                        personName, parent)
{
}

void openVendorAccount(Session& session, const QString& code, const QString& title, QWidget* parent)
{
    TFSaticiHarListesi list(session, code, title, parent);
    list.exec();
}

// Nothing opens when no vendor is chosen, or when no name is found for the chosen code.
void openVendorStatement(Session& session, QWidget* parent)
{
    const std::optional<QString> code = chooseVendor(session, parent);
    if (!code)
        return;
    const std::optional<QString> title = accountOwnerName(session.db(), AccountStatement::Owner::Vendor, *code);
    if (title)
        openVendorAccount(session, *code, *title, parent);
}

void openPersonnelAccount(Session& session, const QString& code, const QString& name, QWidget* parent)
{
    TFPersHarListesi list(session, code, name, parent);
    list.exec();
}

void openAllPersonnelMovements(Session& session, QWidget* parent)
{
    // With the list permission granted, an empty code and name open the statement of every
    // person's movements, maximised.
    if (!session.permit(personnelMovementKind().formKey, QStringLiteral("LISTE")))
        return;
    TFPersHarListesi list(session, QString(), QString(), parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
