/*
 * Builds the account statement of a vendor or a person: its lines as a SQL source for a list, the
 * running balance beside each line, and the opening, movement and closing figures. lines writes
 * the query, reading a person's lines from PERSISL alone and a vendor's as a union of SATCISL
 * movements with STOKFIS purchases and returns; apply and query hand that query to a ListQuery.
 * AccountBalanceColumn fills BAKIYE as the list pages its rows in. For one owner listed oldest
 * first it carries a total from balanceBefore; otherwise it looks each row up in balances computed
 * in a single pass. figures and balanceBefore rest on sums, which totals each table on its own
 * under given conditions.
 */
#include "parties/AccountStatement.h"

#include "db/Database.h"
#include "db/Dialect.h"
#include "parties/PartyKinds.h"
#include "records/ListModel.h"

namespace zs {

namespace {
// The list's columns for each owner. A vendor's statement carries SATIR, the key that keeps apart
// the lines of its two tables; a person's statement is keyed by ID.
const QStringList vendorColumns{"KODU", "TARIH", "FISID", "ACIKLAMA",          "BORC", "ALACAK", "BAKIYE", "KULLANICI",
                                "DEPT", "ENO",   "ID",    "SonTarihKullanici", "MODU", "SATIR"};
const QStringList personColumns{
    "KODU", "TARIH", "FISID", "DEPT", "ENO", "BORC", "ALACAK", "BAKIYE", "ACIKLAMA", "KULLANICI", "SonTarihKullanici",
    "ID",   "MODU"};
} // namespace

AccountStatement::AccountStatement(Owner owner, QString code, StatementPeriod period)
    : m_owner(owner), m_code(std::move(code)), m_period(period)
{
}

bool AccountStatement::isVoucherLine(const QString& eno)
{
    // lines gives a vendor's STOKFIS lines the ENO 'FIS' for a purchase and 'IADE' for a return.
    return eno == QLatin1String("FIS") || eno == QLatin1String("IADE");
}

QStringList AccountStatement::columns() const
{
    return m_owner == Owner::Vendor ? vendorColumns : personColumns;
}

QString AccountStatement::key() const
{
    // A vendor's ID values repeat across SATCISL and STOKFIS, so its rows are keyed by the SATIR
    // number that lines derives.
    return m_owner == Owner::Vendor ? QStringLiteral("SATIR") : QStringLiteral("ID");
}

QString AccountStatement::lines(const Dialect& dialect, QVariantMap& params, Purpose purpose) const
{
    // Each part of the statement is read through its owner's index in dated order. The list reads
    // the period's lines; the balances and figures read every line up to the period's end.
    QString conditions;
    // Each condition adds its parameter and its text together, so the placeholder and its bound
    // value always go together.
    auto bind = [&](const QString& name, const QVariant& value, const QString& condition) {
        params.insert(name, value);
        conditions += QStringLiteral(" AND ") + condition + QStringLiteral(" :") + name;
    };
    // part gives each branch of the union its own parameter names (hf1/ht1, hf2/ht2), and clearing
    // first makes each call return only its own conditions. The start date binds only for the
    // list, because balances also need every line before the period.
    auto dated = [&](int part) {
        conditions.clear();
        if (purpose == Purpose::List && m_period.from.isValid())
            bind(QStringLiteral("hf%1").arg(part), m_period.from, QStringLiteral("TARIH >="));
        if (m_period.to.isValid())
            bind(QStringLiteral("ht%1").arg(part), m_period.to, QStringLiteral("TARIH <="));
        return conditions;
    };
    const bool list = purpose == Purpose::List;
    if (m_owner == Owner::Person) {
        QString where = QStringLiteral(" WHERE 1 = 1");
        // An empty code lists every person's lines. order() then sorts by KODU first, so that
        // balances can restart its total for each owner.
        if (!m_code.isEmpty()) {
            params.insert(QStringLiteral("hk1"), m_code);
            where += QStringLiteral(" AND KODU = :hk1");
        }
        return (list ? QStringLiteral(
                           "SELECT KODU, TARIH, FISID, DEPT, ENO, COALESCE(BORC, 0.0) AS BORC, "
                           "COALESCE(ALACAK, 0.0) AS ALACAK, ACIKLAMA, KULLANICI, SonTarihKullanici, ID, MODU")
                     : QStringLiteral("SELECT KODU, TARIH, ID AS SATIR, COALESCE(BORC, 0.0) AS BORC, "
                                      "COALESCE(ALACAK, 0.0) AS ALACAK")) +
               QStringLiteral(" FROM PERSISL") + where + dated(1);
    }
    // SATIR numbers the lines of both sources apart: manual movements even, vouchers odd. A line
    // entered before the program kept the time of entry counts as entered at the start of its day.
    params.insert(QStringLiteral("hk1"), m_code);
    // The two branches of the union read the same code under their own names, hk1 and hk2.
    params.insert(QStringLiteral("hk2"), m_code);
    // Example of SATIR: SATCISL ID 7 becomes 14, and STOKFIS ID 7 becomes 15. balanceBefore turns
    // these back with line / 2 and line % 2.
    const QString entered = QStringLiteral("COALESCE(KAYITZAMANI, TARIH) AS KAYITZAMANI");
    // FISID goes through the dialect's text cast; the union lines it up with the vouchers' FISNO
    // in the same column.
    const QString manual =
        list ? QStringLiteral("SELECT KODU, TARIH, %1 AS FISID, ACIKLAMA, COALESCE(BORC, 0.0) AS BORC, "
                              "COALESCE(ALACAK, 0.0) AS ALACAK, KULLANICI, DEPT, ENO, ID, SonTarihKullanici, MODU, "
                              "ID * 2 AS SATIR, %2")
                   .arg(dialect.castText(QStringLiteral("FISID")), entered)
             : QStringLiteral("SELECT KODU, TARIH, ID * 2 AS SATIR, COALESCE(BORC, 0.0) AS BORC, "
                              "COALESCE(ALACAK, 0.0) AS ALACAK, %1")
                   .arg(entered);
    // A return counts as a debit and a purchase as a credit, so change() makes a vendor's balance
    // rise with purchases. A missing GTOPLAM counts as 0.
    const QString debit = QStringLiteral("CASE WHEN ISLEMTIPI = 'IADE' THEN COALESCE(GTOPLAM, 0.0) ELSE 0.0 END");
    const QString credit = QStringLiteral("CASE WHEN ISLEMTIPI = 'ALIS' THEN COALESCE(GTOPLAM, 0.0) ELSE 0.0 END");
    // A voucher's line shows the warehouse the goods came into (a purchase) or left (a return).
    const QString vouchers =
        list ? QStringLiteral("SELECT CARIKODU, TARIH, FISNO, ACIKLAMA, %1, %2, KULLANICI, "
                              "CASE WHEN ISLEMTIPI = 'ALIS' THEN GDEPO ELSE CDEPO END, "
                              "CASE WHEN ISLEMTIPI = 'ALIS' THEN 'FIS' ELSE 'IADE' END, "
                              "ID, SonTarihKullanici, MODU, ID * 2 + 1, %3")
                   .arg(debit, credit, entered)
             : QStringLiteral("SELECT CARIKODU, TARIH, ID * 2 + 1, %1, %2, %3").arg(debit, credit, entered);
    // The union matches its columns by position, so both branches must list them in the same
    // order. Each branch adds the period's dates after its own WHERE.
    return manual + QStringLiteral(" FROM SATCISL WHERE KODU = :hk1") + dated(1) + QStringLiteral(" UNION ALL ") +
           vouchers + QStringLiteral(" FROM STOKFIS WHERE CARIKODU = :hk2 AND ISLEMTIPI IN ('ALIS', 'IADE')") +
           dated(2);
}

void AccountStatement::apply(ListQuery& query, const Dialect& dialect) const
{
    QVariantMap params;
    // Wrapped as the derived table HESAP, so the list can filter and sort both branches at once by
    // their column names.
    const QString from = u'(' + lines(dialect, params, Purpose::List) + QStringLiteral(") HESAP");
    query.setSource(from, params);
}

ListQuery AccountStatement::query(const Dialect& dialect) const
{
    ListQuery q(QString(), columns(), key());
    apply(q, dialect);
    q.setSort(QStringLiteral("TARIH"));
    // The lines of one day in the order they were entered, a person's by their number.
    if (m_owner == Owner::Vendor)
        q.setTies(QStringLiteral("TARIH"), {QStringLiteral("KAYITZAMANI")});
    // SQLite cannot type the columns of a union, so the list would take the date for text and
    // sort twenty thousand lines through the Turkish collation; dates and references sort as
    // stored, names and descriptions in Turkish order.
    q.setCodeColumns({QStringLiteral("TARIH"), QStringLiteral("KODU"), QStringLiteral("FISID"), QStringLiteral("ENO")});
    // BAKIYE comes from no column of the source; it is marked computed, and AccountBalanceColumn
    // fills it.
    q.setNumeric({QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    q.setComputed({QStringLiteral("BAKIYE")});
    return q;
}

// This is the order balances() runs in. For every person it puts KODU first, so each owner's lines
// come together; the running total must follow the same order as balanceBefore's conditions, or
// the two disagree.
QString AccountStatement::order() const
{
    if (m_owner == Owner::Person)
        return m_code.isEmpty() ? QStringLiteral("KODU, TARIH, SATIR") : QStringLiteral("TARIH, SATIR");
    return QStringLiteral("TARIH, KAYITZAMANI, SATIR");
}

// Example: a vendor with a purchase credit of 100 and a return debit of 30 moves by +70; a person
// with a debit of 100 and a credit of 30 also moves by +70.
Amount AccountStatement::change(const Amount& debit, const Amount& credit) const
{
    return m_owner == Owner::Vendor ? credit - debit : debit - credit;
}

// Maps each line's key (SATIR) to the balance after that line, over every line up to the period's
// end.
QHash<qint64, double> AccountStatement::balances(Database& db) const
{
    // One ordered pass, reading no more than each line needs: its key and amounts, and the owner
    // where every person's balance runs apart.
    QVariantMap params;
    const bool everyone = m_code.isEmpty();
    QSqlQuery q = db.exec(QStringLiteral("SELECT SATIR, BORC, ALACAK%1 FROM (%2) L ORDER BY %3")
                              .arg(everyone ? QStringLiteral(", KODU") : QString(),
                                   lines(db.dialect(), params, Purpose::Balance), order()),
                          params);
    QHash<qint64, double> after;
    QString owner;
    Amount balance;
    while (q.next()) {
        // This depends on order() putting KODU first when no code is given; a code met again later
        // would otherwise start again from zero.
        if (everyone) {
            const QString code = q.value(3).toString();
            if (code != owner) {
                owner = code;
                balance = Amount();
            }
        }
        // The running sum is kept in Amount's fixed decimals rather than by adding doubles.
        balance += change(Amount::fromDouble(q.value(1).toDouble()), Amount::fromDouble(q.value(2).toDouble()));
        after.insert(q.value(0).toLongLong(), balance.toDouble());
    }
    return after;
}

// Each condition yields one (debit, credit) pair over all the tables. In a condition, {Z} stands
// for the table's time of entry and {S} for its SATIR number, so the same text fits both tables.
// params is taken by value because sk and st are added here.
QList<std::pair<Amount, Amount>> AccountStatement::sums(Database& db, const QStringList& conditions,
                                                        QVariantMap params) const
{
    // Each table sums its own lines through the owner's index: a union of the two would be read
    // row by row, several times slower than the sums themselves.
    struct Part {
        QString table, owner, debit, credit, entered, number, kinds;
    };
    QList<Part> parts;
    if (m_owner == Owner::Person)
        parts << Part{"PERSISL", "KODU", "BORC", "ALACAK", "TARIH", "ID", {}};
    else
        parts << Part{"SATCISL", "KODU", "BORC", "ALACAK", "COALESCE(KAYITZAMANI, TARIH)", "ID * 2", {}}
              << Part{"STOKFIS",
                      "CARIKODU",
                      "CASE WHEN ISLEMTIPI = 'IADE' THEN GTOPLAM END",
                      "CASE WHEN ISLEMTIPI = 'ALIS' THEN GTOPLAM END",
                      "COALESCE(KAYITZAMANI, TARIH)",
                      "ID * 2 + 1",
                      " AND ISLEMTIPI IN ('ALIS', 'IADE')"};
    // The owner column differs per table, so where keeps a %1 that is filled in per part, and only
    // when a code was given.
    QString where = QStringLiteral(" WHERE 1 = 1");
    if (!m_code.isEmpty()) {
        params.insert(QStringLiteral("sk"), m_code);
        where += QStringLiteral(" AND %1 = :sk");
    }
    // Only the period's end bounds the sums. The start is left to the conditions, so one read
    // gives both the opening and the totals up to the end.
    if (m_period.to.isValid()) {
        params.insert(QStringLiteral("st"), m_period.to);
        where += QStringLiteral(" AND TARIH <= :st");
    }
    QStringList selects;
    for (const Part& p : parts) {
        QStringList columns;
        for (const QString& c : conditions) {
            const QString condition = QString(c).replace(QStringLiteral("{Z}"), p.entered).replace(QStringLiteral("{S}"), p.number);
            // A CASE without ELSE leaves non-matching rows NULL, which SUM skips, and COALESCE
            // turns an empty sum into 0.
            columns << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN %2 END), 0)").arg(condition, p.debit)
                    << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN %2 END), 0)").arg(condition, p.credit);
        }
        // Each part is an aggregate without GROUP BY, so it gives exactly one row; the subqueries
        // P0, P1 are joined into a single row.
        selects << QStringLiteral("(SELECT %1 FROM %2%3%4) P%5")
                       .arg(columns.join(QStringLiteral(", ")), p.table,
                            m_code.isEmpty() ? where : where.arg(p.owner), p.kinds)
                       .arg(selects.size());
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + selects.join(QStringLiteral(", ")), params);
    QList<std::pair<Amount, Amount>> out(conditions.size());
    if (!q.next())
        return out;
    for (int part = 0; part < parts.size(); ++part)
        for (int c = 0; c < conditions.size(); ++c) {
            // Columns run part by part, and within a part each condition gives a debit and then a
            // credit. Example: with two conditions, part 1's second condition has its debit at
            // (1*2+1)*2 = 6 and its credit at 7.
            const int column = (part * int(conditions.size()) + c) * 2;
            // The pairs from each table are added together, so callers see one total per
            // condition.
            out[c].first += Amount::fromDouble(q.value(column).toDouble());
            out[c].second += Amount::fromDouble(q.value(column + 1).toDouble());
        }
    return out;
}

AccountFigures AccountStatement::figures(Database& db) const
{
    // What lies before the period, and every line up to its end.
    QVariantMap params;
    // Without a start date, the date 1/1/1 makes TARIH < :hb match nothing, so every line counts
    // as movement.
    params.insert(QStringLiteral("hb"), m_period.from.isValid() ? m_period.from : QDate(1, 1, 1));
    const auto s = sums(db, {QStringLiteral("TARIH < :hb"), QStringLiteral("1 = 1")}, params);
    AccountFigures f;
    f.opening = change(s[0].first, s[0].second);
    // Example for a vendor: before the period, debit 50 and credit 200; up to its end, debit 80
    // and credit 500. The opening is 150, the movement is debit 30 and credit 300, and the closing
    // is 150 + 270 = 420.
    f.debit = s[1].first - s[0].first;
    f.credit = s[1].second - s[0].second;
    f.closing = f.opening + change(f.debit, f.credit);
    return f;
}

Amount AccountStatement::balanceBefore(Database& db, const QDate& day, qint64 line) const
{
    // The lines ahead of `line` in the statement's order: earlier days, then on its day those
    // entered before it (a vendor's), then the lower numbers.
    QVariantMap params;
    params.insert(QStringLiteral("bt"), day);
    params.insert(QStringLiteral("bs"), line);
    QString sameDay = QStringLiteral("{S} < :bs");
    if (m_owner == Owner::Vendor) {
        params.insert(QStringLiteral("bi"), line / 2);
        const QString entered = QStringLiteral("(SELECT COALESCE(KAYITZAMANI, TARIH) FROM %1 WHERE ID = :bi)")
                                    .arg(line % 2 == 0 ? QStringLiteral("SATCISL") : QStringLiteral("STOKFIS"));
        sameDay = QStringLiteral("{Z} < %1 OR ({Z} = %1 AND {S} < :bs)").arg(entered);
    }
    const auto s = sums(db, {QStringLiteral("TARIH < :bt OR (TARIH = :bt AND (%1))").arg(sameDay)}, params);
    return change(s[0].first, s[0].second);
}

AccountBalanceColumn::AccountBalanceColumn(Database& db, AccountStatement statement)
    : m_db(db), m_statement(std::move(statement))
{
}

// Drops the cached balances and the link to the last page, so the next fill reads afresh for the
// new statement.
void AccountBalanceColumn::reset(const AccountStatement& statement)
{
    m_statement = statement;
    m_all.reset();
    m_model = nullptr;
}

void AccountBalanceColumn::fill(const ListModel& model, int first, QList<QVariantList>& rows)
{
    const int balance = model.columnOf(QStringLiteral("BAKIYE"));
    const int key = model.columnOf(m_statement.key());
    // Without a balance column, without a key, or with an empty page, nothing is filled.
    if (balance < 0 || key < 0 || rows.isEmpty())
        return;
    const ListQuery& q = model.query();
    const int date = model.columnOf(QStringLiteral("TARIH"));
    const int debit = model.columnOf(QStringLiteral("BORC"));
    const int credit = model.columnOf(QStringLiteral("ALACAK"));
    // A total can be carried only when the rows are one owner's, unnarrowed, and sorted by date
    // ascending. Any other view falls back to the table of every balance.
    const bool inOrder = !m_statement.code().isEmpty() && date >= 0 && debit >= 0 && credit >= 0 && !q.narrowed() &&
                         q.ascending() && q.sortColumn().compare(QStringLiteral("TARIH"), Qt::CaseInsensitive) == 0;
    if (!inOrder) {
        // Every balance is computed once and kept until reset.
        if (!m_all)
            m_all = m_statement.balances(m_db);
        for (QVariantList& r : rows) {
            const auto it = m_all->constFind(r.at(key).toLongLong());
            r[balance] = it == m_all->constEnd() ? QVariant() : QVariant(*it);
        }
        return;
    }
    // The rows run on from the line before the first of them: read once per page, not per
    // line, and not at all when the page follows the one read before it.
    Amount running;
    // The page continues the one filled before when it comes from the same model, the model's
    // generation is unchanged, and it starts at the row right after the last one filled.
    if (m_model == &model && m_generation == model.generation() && m_nextRow == first) {
        running = m_nextBalance;
    } else {
        const QVariant day = rows.first().at(date);
        // A date may come back as ISO text, as query's note on SQLite unions explains, so both
        // forms are read.
        running = m_statement.balanceBefore(
            m_db, day.typeId() == QMetaType::QString ? QDate::fromString(day.toString(), Qt::ISODate) : day.toDate(),
            rows.first().at(key).toLongLong());
    }
    for (QVariantList& r : rows) {
        running += m_statement.change(Amount::fromDouble(r.at(debit).toDouble()),
                                      Amount::fromDouble(r.at(credit).toDouble()));
        r[balance] = running.toDouble();
    }
    // Remembered so that the next page can carry on from here without a query.
    m_model = &model;
    m_generation = model.generation();
    m_nextRow = first + int(rows.size());
    m_nextBalance = running;
}

QString accountHeading(const AccountStatement& statement, const QString& ownerName, HeadingState state)
{
    const QString& code = statement.code();
    const bool vendor = statement.owner() == AccountStatement::Owner::Vendor;
    const QString range = QStringLiteral(" Tarih Aralığı ") + formatDate(statement.period().from) +
                          QStringLiteral(" - ") + formatDate(statement.period().to);
    // A statement of every person shows only the range, or the whole list.
    if (code.isEmpty()) // every person's lines
        return state == HeadingState::Dated ? range : QStringLiteral(" Tüm Liste ");
    switch (state) {
    case HeadingState::Opened:
        return code + (vendor ? QStringLiteral(": ") : QStringLiteral(" : ")) + ownerName;
    case HeadingState::Whole:
        return code + QStringLiteral(" : Tüm liste");
    case HeadingState::Dated:
        // A vendor's dated heading names the vendor; a person's shows only the code and the range.
        return vendor ? QString(code + QStringLiteral(" : ") + ownerName + range) : QString(code + range);
    }
    return {};
}

ReportData statementReportData(Database& db, const AccountStatement& statement, const ListQuery& query,
                               const QString& alias, const QString& heading, const QString& ownerName)
{
    ReportData data;
    ReportDataset lines;
    lines.alias = alias;
    QStringList printed;
    for (const QString& c : query.columns())
        if (c != QLatin1String("SATIR")) // the list's own numbering, nothing to print
            printed << c;
    for (const QString& c : printed)
        lines.columns << c.toUpper();
    // The model's fill callback holds the column through a shared pointer, so one cache serves
    // every page the model reads.
    auto balances = std::make_shared<AccountBalanceColumn>(db, statement);
    const ListModel model(db, query, {}, nullptr,
                          [balances](const ListModel& m, int first, QList<QVariantList>& rows) {
                              balances->fill(m, first, rows);
                          });
    // Returning true goes on through every row; the balance column fills each page as it is read.
    model.forEachRow(printed, [&lines](const QVariantList& row) {
        lines.rows << row;
        return true;
    });
    data.add(std::move(lines));
    // Both the heading and the filter text are cut at 150 characters.
    data.setHeading(heading.left(150), query.filterText().left(150));
    const AccountFigures f = statement.figures(db);
    const StatementPeriod& p = statement.period();
    data.add({QStringLiteral("DMHESAP"),
              {"KODU", "ADI", "BASLANGIC", "BITIS", "DEVIR", "BORC", "ALACAK", "BAKIYE"},
              {{statement.code(), ownerName, p.from.isValid() ? QVariant(p.from) : QVariant(),
                p.to.isValid() ? QVariant(p.to) : QVariant(), f.opening.toDouble(), f.debit.toDouble(),
                f.credit.toDouble(), f.closing.toDouble()}}});
    return data;
}

} // namespace zs

namespace zs {

// The report name is compared case-insensitively with the two movement kinds; any other name has
// no statement owner.
std::optional<AccountStatement::Owner> statementOwner(const QString& reportName)
{
    if (reportName.compare(vendorMovementKind().reportName, Qt::CaseInsensitive) == 0)
        return AccountStatement::Owner::Vendor;
    if (reportName.compare(personnelMovementKind().reportName, Qt::CaseInsensitive) == 0)
        return AccountStatement::Owner::Person;
    return std::nullopt;
}

std::optional<QString> accountOwnerName(Database& db, AccountStatement::Owner owner, const QString& code)
{
    const bool vendor = owner == AccountStatement::Owner::Vendor;
    // When a code is written twice, the name with the lowest ID is returned; no row gives nullopt
    // rather than an exception.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE KODU = :k ORDER BY ID LIMIT 1")
                              .arg(vendor ? QStringLiteral("UNVANI") : QStringLiteral("ADISOYADI"),
                                   vendor ? QStringLiteral("SATICI") : QStringLiteral("PERSONEL")),
                          {{QStringLiteral("k"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

ReportData statementReport(Database& db, const AccountStatement& statement, const QString& ownerName)
{
    const bool vendor = statement.owner() == AccountStatement::Owner::Vendor;
    // An open period gives the heading with the owner's name; otherwise the heading shows the
    // dated range.
    const HeadingState state = statement.period().open() ? HeadingState::Opened : HeadingState::Dated;
    return statementReportData(db, statement, statement.query(db.dialect()),
                               vendor ? vendorMovementKind().reportAlias : personnelMovementKind().reportAlias,
                               accountHeading(statement, ownerName, state), ownerName);
}

} // namespace zs
