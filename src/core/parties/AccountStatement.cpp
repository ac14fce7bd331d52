#include "parties/AccountStatement.h"

#include "db/Database.h"
#include "db/Dialect.h"
#include "parties/PartyKinds.h"

namespace zs {

namespace {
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
    return eno == QLatin1String("FIS") || eno == QLatin1String("IADE");
}

QStringList AccountStatement::columns() const
{
    return m_owner == Owner::Vendor ? vendorColumns : personColumns;
}

QString AccountStatement::key() const
{
    return m_owner == Owner::Vendor ? QStringLiteral("SATIR") : QStringLiteral("ID");
}

QString AccountStatement::lines(const Dialect& dialect, QVariantMap& params, Purpose purpose) const
{
    // Each part of the statement is read through its owner's index in dated order.
    QString conditions;
    auto bind = [&](const QString& name, const QVariant& value, const QString& condition) {
        params.insert(name, value);
        conditions += QStringLiteral(" AND ") + condition + QStringLiteral(" :") + name;
    };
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
        if (!m_code.isEmpty()) {
            params.insert(QStringLiteral("hk1"), m_code);
            where += QStringLiteral(" AND KODU = :hk1");
        }
        return (list ? QStringLiteral(
                           "SELECT KODU, TARIH, FISID, DEPT, ENO, COALESCE(BORC, 0.0) AS BORC, "
                           "COALESCE(ALACAK, 0.0) AS ALACAK, ACIKLAMA, KULLANICI, SonTarihKullanici, ID, MODU")
                     : QStringLiteral("SELECT KODU, TARIH, ID AS SATIR, BORC, ALACAK")) +
               QStringLiteral(" FROM PERSISL") + where + dated(1);
    }
    // SATIR numbers the lines of both sources apart: manual movements even, vouchers odd.
    params.insert(QStringLiteral("hk1"), m_code);
    params.insert(QStringLiteral("hk2"), m_code);
    const QString manual =
        list ? QStringLiteral("SELECT KODU, TARIH, %1 AS FISID, ACIKLAMA, COALESCE(BORC, 0.0) AS BORC, "
                              "COALESCE(ALACAK, 0.0) AS ALACAK, KULLANICI, DEPT, ENO, ID, SonTarihKullanici, MODU, "
                              "ID * 2 AS SATIR")
                   .arg(dialect.castText(QStringLiteral("FISID")))
             : QStringLiteral("SELECT KODU, TARIH, ID * 2 AS SATIR, BORC, ALACAK");
    const QString debit = QStringLiteral("CASE WHEN ISLEMTIPI = 'IADE' THEN COALESCE(GTOPLAM, 0.0) ELSE 0.0 END");
    const QString credit = QStringLiteral("CASE WHEN ISLEMTIPI = 'ALIS' THEN COALESCE(GTOPLAM, 0.0) ELSE 0.0 END");
    const QString vouchers = list ? QStringLiteral("SELECT CARIKODU, TARIH, FISNO, ACIKLAMA, %1, %2, KULLANICI, "
                                                   "CASE WHEN ISLEMTIPI = 'ALIS' THEN 'AlisFisi' ELSE 'IadeFisi' END, "
                                                   "CASE WHEN ISLEMTIPI = 'ALIS' THEN 'FIS' ELSE 'IADE' END, "
                                                   "ID, SonTarihKullanici, MODU, ID * 2 + 1")
                                        .arg(debit, credit)
                                  : QStringLiteral("SELECT CARIKODU, TARIH, ID * 2 + 1, %1, %2").arg(debit, credit);
    return manual + QStringLiteral(" FROM SATCISL WHERE KODU = :hk1") + dated(1) + QStringLiteral(" UNION ALL ") +
           vouchers + QStringLiteral(" FROM STOKFIS WHERE CARIKODU = :hk2 AND ISLEMTIPI IN ('ALIS', 'IADE')") +
           dated(2);
}

void AccountStatement::apply(ListQuery& query, const Dialect& dialect) const
{
    QVariantMap params;
    const QString from = u'(' + lines(dialect, params, Purpose::List) + QStringLiteral(") HESAP");
    query.setSource(from, params);
}

ListQuery AccountStatement::query(const Dialect& dialect) const
{
    ListQuery q(QString(), columns(), key());
    apply(q, dialect);
    q.setSort(QStringLiteral("TARIH"));
    q.setNumeric({QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    q.setComputed({QStringLiteral("BAKIYE")});
    return q;
}

AccountBalances AccountStatement::balances(Database& db) const
{
    // One ordered pass, reading no more than each line needs: its key and amounts, the owner
    // where every person's balance runs apart, and whether it lies before the period.
    QVariantMap params;
    const bool everyone = m_code.isEmpty();
    QString sql = QStringLiteral("SELECT SATIR, COALESCE(BORC, 0.0), COALESCE(ALACAK, 0.0)");
    if (m_period.from.isValid()) {
        params.insert(QStringLiteral("hb"), m_period.from);
        sql += QStringLiteral(", CASE WHEN TARIH < :hb THEN 1 ELSE 0 END");
    }
    if (everyone)
        sql += QStringLiteral(", KODU");
    sql += QStringLiteral(" FROM (%1) L ORDER BY %2TARIH, SATIR")
               .arg(lines(db.dialect(), params, Purpose::Balance), everyone ? QStringLiteral("KODU, ") : QString());
    const int before = m_period.from.isValid() ? 3 : -1;
    const int ownerColumn = before > 0 ? 4 : 3;
    QSqlQuery q = db.exec(sql, params);
    const bool vendor = m_owner == Owner::Vendor;
    AccountBalances b;
    QString owner;
    Amount balance;
    while (q.next()) {
        if (everyone) {
            const QString code = q.value(ownerColumn).toString();
            if (code != owner) {
                owner = code;
                balance = Amount();
            }
        }
        const Amount debit = Amount::fromDouble(q.value(1).toDouble());
        const Amount credit = Amount::fromDouble(q.value(2).toDouble());
        const Amount change = vendor ? credit - debit : debit - credit;
        balance += change;
        b.after.insert(q.value(0).toLongLong(), balance.toDouble());
        if (before > 0 && q.value(before).toInt() == 1) {
            b.figures.opening += change;
        } else {
            b.figures.debit += debit;
            b.figures.credit += credit;
        }
    }
    b.figures.closing =
        b.figures.opening + (vendor ? b.figures.credit - b.figures.debit : b.figures.debit - b.figures.credit);
    return b;
}

QString accountHeading(const AccountStatement& statement, const QString& ownerName, HeadingState state)
{
    const QString& code = statement.code();
    const bool vendor = statement.owner() == AccountStatement::Owner::Vendor;
    const QString range = QStringLiteral(" Tarih Aralığı ") + formatDate(statement.period().from) +
                          QStringLiteral(" - ") + formatDate(statement.period().to);
    if (code.isEmpty()) // every person's lines
        return state == HeadingState::Dated ? range : QStringLiteral(" Tüm Liste ");
    switch (state) {
    case HeadingState::Opened:
        return code + (vendor ? QStringLiteral(": ") : QStringLiteral(" : ")) + ownerName;
    case HeadingState::Whole:
        return code + QStringLiteral(" : Tüm liste");
    case HeadingState::Dated:
        return vendor ? QString(code + QStringLiteral(" : ") + ownerName + range) : QString(code + range);
    }
    return {};
}

ReportData statementReportData(Database& db, const AccountStatement& statement, const ListQuery& query,
                               const QString& alias, const QString& heading, const QString& ownerName)
{
    ReportData data;
    const AccountBalances balances = statement.balances(db);
    ReportDataset lines;
    lines.alias = alias;
    const QStringList sqlColumns = query.sqlColumns();
    for (const QString& c : query.columns())
        if (c != QLatin1String("SATIR")) // the list's own numbering, nothing to print
            lines.columns << c.toUpper();
    const int key = int(sqlColumns.indexOf(query.key()));
    QVariantMap params;
    QSqlQuery rows = db.exec(query.select(sqlColumns, db.dialect(), params), params);
    while (rows.next()) {
        QVariantList row;
        int sql = 0;
        for (const QString& c : query.columns()) {
            if (query.isComputed(c))
                row << balances.after.value(rows.value(key).toLongLong());
            else if (c == QLatin1String("SATIR"))
                ++sql;
            else
                row << rows.value(sql++);
        }
        lines.rows << row;
    }
    data.add(std::move(lines));
    data.setHeading(heading.left(150), query.filterText().left(150));
    const AccountFigures& f = balances.figures;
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
    const HeadingState state = statement.period().open() ? HeadingState::Opened : HeadingState::Dated;
    return statementReportData(db, statement, statement.query(db.dialect()),
                               vendor ? vendorMovementKind().reportAlias : personnelMovementKind().reportAlias,
                               accountHeading(statement, ownerName, state), ownerName);
}

} // namespace zs
