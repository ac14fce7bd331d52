#pragma once

#include "records/ListQuery.h"
#include "reports/ReportData.h"
#include "services/Amount.h"

#include <QDate>
#include <QHash>
#include <QVariantList>

#include <optional>

namespace zs {

class Database;
class Dialect;
class ListModel;

// The days a statement covers; an invalid end leaves that side open.
struct StatementPeriod {
    QDate from;
    QDate to;
    bool open() const { return !from.isValid() && !to.isValid(); }
};

// An account's figures over a period: the balance brought forward from before its first day,
// the period's debit and credit, and the balance after its last line.
struct AccountFigures {
    Amount opening;
    Amount debit;
    Amount credit;
    Amount closing;
};

// The lines of one account in dated order (a vendor's lines of one day in the order they were
// entered) with the balance after each line (BAKIYE):
// - a vendor's: its manual movements (SATCISL), its purchase vouchers as credit and its return
//   vouchers as debit (STOKFIS, ISLEMTIPI "ALIS" and "IADE"); the balance is credit minus debit,
//   what is owed to the vendor;
// - a person's: the manual movements of PERSISL; the balance is debit minus credit, what the
//   person owes. Without a code, every person's lines, each person's balance running apart.
// A period that starts later starts from the balance before its first day. Voucher numbers are
// text, so manual references (FISID) are carried as text too. The balance is a computed column
// of the list (AccountBalanceColumn): the lines themselves are read a page at a time.
class AccountStatement {
public:
    enum class Owner { Vendor, Person };

    AccountStatement(Owner owner, QString code, StatementPeriod period = {});

    Owner owner() const { return m_owner; }
    const QString& code() const { return m_code; }
    const StatementPeriod& period() const { return m_period; }
    void setPeriod(StatementPeriod period) { m_period = period; }

    // The list's query: the statement as its FROM, keyed by SATIR (vendors: one number per line
    // of either source) or ID (persons), in dated order.
    ListQuery query(const Dialect& dialect) const;
    // Puts this statement's lines into an existing query (after the period changed).
    void apply(ListQuery& query, const Dialect& dialect) const;
    QStringList columns() const;
    QString key() const;

    // The running balance of every line up to the period's end, by the line's key: one ordered
    // pass over the account.
    QHash<qint64, double> balances(Database& db) const;
    // The period's figures, summed by the database.
    AccountFigures figures(Database& db) const;
    // The balance after every line that comes before `line` (its key) of day `day` in the
    // statement's order.
    Amount balanceBefore(Database& db, const QDate& day, qint64 line) const;
    // What a line of these amounts adds to the balance.
    Amount change(const Amount& debit, const Amount& credit) const;

    // True for a line that comes from a voucher (vendor accounts only): it is never opened,
    // edited, locked or deleted here.
    static bool isVoucherLine(const QString& eno);

private:
    // The lines' SELECT: every column the list shows (from the period's first day), or only what
    // the balance needs (from the account's first line).
    enum class Purpose { List, Balance };
    QString lines(const Dialect& dialect, QVariantMap& params, Purpose purpose) const;
    // The statement's order over the columns of its lines.
    QString order() const;
    // Debit and credit of the lines up to the period's end that meet each condition (on TARIH,
    // the time of entry written {Z} and the line's number written {S}).
    QList<std::pair<Amount, Amount>> sums(Database& db, const QStringList& conditions, QVariantMap params) const;

    Owner m_owner;
    QString m_code;
    StatementPeriod m_period;
};

// The list's balance column. In the statement's own order (by date, as the list opens) and
// without a filter, a page's balances run on from the balance before its first line: one small
// sum per page, none when the page follows the one read before it, instead of a pass over the
// whole account before the first page shows. In any other order or under a filter every line's
// balance is worked out once, in one ordered pass.
class AccountBalanceColumn {
public:
    AccountBalanceColumn(Database& db, AccountStatement statement);
    // After the lines or the period changed.
    void reset(const AccountStatement& statement);
    // ListModel::Computer
    void fill(const ListModel& model, int first, QList<QVariantList>& rows);

private:
    Database& m_db;
    AccountStatement m_statement;
    std::optional<QHash<qint64, double>> m_all;
    // Where the last rows filled in order left off.
    const ListModel* m_model = nullptr;
    int m_generation = 0;
    int m_nextRow = -1;
    Amount m_nextBalance;
};

// The account list's heading, as the list shows it after opening (`Opened`), "Tüm Liste"
// (`Whole`) or "Tarih Filtrele" (`Dated`, the statement's period); `ownerName` is the vendor's
// title or the person's name.
enum class HeadingState { Opened, Whole, Dated };
QString accountHeading(const AccountStatement& statement, const QString& ownerName, HeadingState state);

// What a statement prints: the rows of `query` (filters and order as the screen shows them)
// under `alias`, the heading record (`heading`, the filter text), and DMHESAP: one row with KODU,
// ADI, BASLANGIC, BITIS, DEVIR (brought forward), BORC, ALACAK and BAKIYE (closing balance).
ReportData statementReportData(Database& db, const AccountStatement& statement, const ListQuery& query,
                               const QString& alias, const QString& heading, const QString& ownerName);

// The statements by report name, for batch output: "Satıcı Detay Listesi" (a vendor's code is
// required) and "Personel Detay Listesi" (a person's code, or none for every person).
std::optional<AccountStatement::Owner> statementOwner(const QString& reportName);
// The vendor's title or the person's name; nothing when no such vendor or person exists.
std::optional<QString> accountOwnerName(Database& db, AccountStatement::Owner owner, const QString& code);
// The statement as the account list prints it right after opening, or after "Tarih Filtrele"
// when the period has a day.
ReportData statementReport(Database& db, const AccountStatement& statement, const QString& ownerName);

} // namespace zs
