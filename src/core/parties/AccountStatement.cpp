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

// Every line up to the period's last day; the window over them needs the earlier ones too.
QString AccountStatement::lines(const Dialect& dialect, QVariantMap& params) const
{
    auto until = [&](const QString& name) -> QString {
        if (!m_period.to.isValid())
            return QString();
        params.insert(name, m_period.to);
        return QStringLiteral(" AND TARIH <= :") + name;
    };
    if (m_owner == Owner::Person) {
        QString sql =
            QStringLiteral("SELECT KODU, TARIH, FISID, DEPT, ENO, COALESCE(BORC, 0) AS BORC, COALESCE(ALACAK, 0) "
                           "AS ALACAK, ACIKLAMA, KULLANICI, SonTarihKullanici, ID, MODU, ID AS SATIR FROM PERSISL "
                           "WHERE 1 = 1");
        if (!m_code.isEmpty()) {
            params.insert(QStringLiteral("hk1"), m_code);
            sql += QStringLiteral(" AND KODU = :hk1");
        }
        return sql + until(QStringLiteral("hb1"));
    }
    // SATIR numbers the lines of both sources apart: manual movements even, vouchers odd.
    params.insert(QStringLiteral("hk1"), m_code);
    params.insert(QStringLiteral("hk2"), m_code);
    return QStringLiteral(
               "SELECT KODU, TARIH, %1 AS FISID, ACIKLAMA, COALESCE(BORC, 0) AS BORC, COALESCE(ALACAK, 0) AS "
               "ALACAK, KULLANICI, DEPT, ENO, ID, SonTarihKullanici, MODU, ID * 2 AS SATIR FROM SATCISL "
               "WHERE KODU = :hk1")
               .arg(dialect.castText(QStringLiteral("FISID"))) +
           until(QStringLiteral("hb1")) +
           QStringLiteral(" UNION ALL SELECT CARIKODU, TARIH, FISNO, ACIKLAMA, "
                          "CASE WHEN ISLEMTIPI = 'IADE' THEN COALESCE(GTOPLAM, 0) ELSE 0 END, "
                          "CASE WHEN ISLEMTIPI = 'ALIS' THEN COALESCE(GTOPLAM, 0) ELSE 0 END, KULLANICI, "
                          "CASE WHEN ISLEMTIPI = 'ALIS' THEN 'AlisFisi' ELSE 'IadeFisi' END, "
                          "CASE WHEN ISLEMTIPI = 'ALIS' THEN 'FIS' ELSE 'IADE' END, "
                          "ID, SonTarihKullanici, MODU, ID * 2 + 1 FROM STOKFIS "
                          "WHERE CARIKODU = :hk2 AND ISLEMTIPI IN ('ALIS', 'IADE')") +
           until(QStringLiteral("hb2"));
}

QString AccountStatement::source(const Dialect& dialect, QVariantMap& params) const
{
    const QString balance =
        m_owner == Owner::Vendor ? QStringLiteral("L.ALACAK - L.BORC") : QStringLiteral("L.BORC - L.ALACAK");
    const QString windowed = QStringLiteral("SELECT L.*, SUM(%1) OVER (PARTITION BY L.KODU ORDER BY L.TARIH, L.SATIR "
                                            "ROWS UNBOUNDED PRECEDING) AS BAKIYE FROM (%2) L")
                                 .arg(balance, lines(dialect, params));
    if (!m_period.from.isValid())
        return u'(' + windowed + QStringLiteral(") HESAP");
    params.insert(QStringLiteral("hf"), m_period.from);
    return QStringLiteral("(SELECT * FROM (%1) W WHERE W.TARIH >= :hf) HESAP").arg(windowed);
}

void AccountStatement::apply(ListQuery& query, const Dialect& dialect) const
{
    QVariantMap params;
    const QString from = source(dialect, params);
    query.setSource(from, params);
}

ListQuery AccountStatement::query(const Dialect& dialect) const
{
    ListQuery q(QString(), columns(), key());
    apply(q, dialect);
    q.setSort(QStringLiteral("TARIH"));
    q.setNumeric({QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")});
    return q;
}

AccountFigures AccountStatement::figures(Database& db) const
{
    QVariantMap params;
    const QString all = lines(db.dialect(), params);
    QString before = QStringLiteral("0"), inside = QStringLiteral("1 = 1");
    if (m_period.from.isValid()) {
        params.insert(QStringLiteral("ff"), m_period.from);
        params.insert(QStringLiteral("fg"), m_period.from);
        params.insert(QStringLiteral("fh"), m_period.from);
        before = QStringLiteral("CASE WHEN TARIH < :ff THEN %1 ELSE 0 END")
                     .arg(m_owner == Owner::Vendor ? QStringLiteral("ALACAK - BORC") : QStringLiteral("BORC - ALACAK"));
        inside = QStringLiteral("TARIH >= :fg");
    }
    const QString sql =
        QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(CASE WHEN %2 THEN BORC ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN %3 THEN ALACAK ELSE 0 END), 0) FROM (%4) L")
            .arg(before, inside, QString(inside).replace(QStringLiteral(":fg"), QStringLiteral(":fh")), all);
    QSqlQuery q = db.exec(sql, params);
    AccountFigures f;
    if (q.next()) {
        f.opening = Amount::fromVariant(q.value(0));
        f.debit = Amount::fromVariant(q.value(1));
        f.credit = Amount::fromVariant(q.value(2));
    }
    f.closing = m_owner == Owner::Vendor ? f.opening + f.credit - f.debit : f.opening + f.debit - f.credit;
    return f;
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
    QVariantMap params;
    QStringList columns = query.columns();
    columns.removeAll(QStringLiteral("SATIR")); // the list's own numbering, nothing to print
    QSqlQuery rows = db.exec(query.select(columns, db.dialect(), params), params);
    data.addQuery(alias, rows);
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
