/*
 * Sets up a company period: it checks the code, readies the period database, and then registers
 * the period and an optional administrator in the company database within one writer transaction.
 * addUser adds users on their own. Each user code is inserted once, with one permission row per
 * fully granted form and every action column set to 1. The period database is finished before any
 * company row is written, so a failure there leaves no registration behind.
 */
#include "db/CompanySetup.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/ReportReader.h"
#include "db/Schema.h"
#include "services/Permissions.h"

#include <QSqlQuery>

namespace zs {

QStringList CompanySetup::allForms()
{
    return {QStringLiteral("Stok"),   QStringLiteral("Stokfis"),  QStringLiteral("Urun"),
            QStringLiteral("UrunFis"), QStringLiteral("Uretim"),  QStringLiteral("Satici"),
            QStringLiteral("Personel"), QStringLiteral("Tanimlar"), QStringLiteral("Tanim"),
            QStringLiteral("Rapor"), QStringLiteral("Sayim")};
}

namespace {

void insertUser(Database& main, const NewUser& user)
{
    // An existing user code is left as it is: its password, rights and fullForms are not touched.
    const int exists = main.scalar(QStringLiteral("SELECT COUNT(*) FROM \"USER\" WHERE KODU = :k"),
                                   {{QStringLiteral("k"), user.code}})
                           .toInt();
    if (exists > 0)
        return;
    main.exec(QStringLiteral("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES (:k, :a, :s, :y)"),
              {{QStringLiteral("k"), user.code},
               {QStringLiteral("a"), user.name},
               {QStringLiteral("s"), user.password.isEmpty() ? QVariant() : QVariant(user.password)},
               {QStringLiteral("y"), user.administrator ? 1 : 0}});
    // One YETKI row per form under module 'B'. The action names from Permissions::actions() are
    // spliced into the SQL as column names, and each is given the literal 1.
    for (const QString& form : user.fullForms) {
        QStringList cols{QStringLiteral("MODUL"), QStringLiteral("KODU"), QStringLiteral("FORM")};
        QStringList vals{QStringLiteral("'B'"), QStringLiteral(":k"), QStringLiteral(":f")};
        for (const QString& a : Permissions::actions()) {
            cols << a;
            vals << QStringLiteral("1");
        }
        main.exec(QStringLiteral("INSERT INTO YETKI (%1) VALUES (%2)").arg(cols.join(u','), vals.join(u',')),
                  {{QStringLiteral("k"), user.code}, {QStringLiteral("f"), form}});
    }
}

// The registered code that names the same database as `code` but is written otherwise.
QString caseTwin(Database& main, const QString& code)
{
    QSqlQuery q = main.exec(QStringLiteral("SELECT KODU FROM SIRKET"));
    while (q.next()) {
        const QString other = q.value(0).toString().trimmed();
        // Only a different registered code counts, and only when its period catalog matches code's
        // while ignoring case, as "ab" against a registered "AB".
        if (other != code && periodCatalog(other).toLower() == periodCatalog(code).toLower())
            return other;
    }
    return {};
}

} // namespace

void CompanySetup::createCompany(const NewCompany& company, const NewUser* admin,
                                 const std::function<void(Database& period)>& preparePeriod)
{
    // Letters, digits and underscore are allowed because the code becomes part of a database name;
    // an empty code passes this loop.
    for (QChar c : company.code)
        if (!(c.isLetterOrNumber() || c == u'_'))
            throw UserError(QStringLiteral("Şirket kodu yalnız harf ve rakamdan oluşmalı: %1").arg(company.code));
    auto main = Database::open(m_settings, companyCatalog(), true);
    Schema::ensureCompany(*main);
    // Checked before any period database is created, so a twin code never gets one.
    if (const QString twin = caseTwin(*main, company.code); !twin.isEmpty())
        throw UserError(QStringLiteral("Şirket kodu %1, kayıtlı %2 koduyla yalnız büyük/küçük harfte ayrılıyor; "
                                       "ikisi aynı veritabanını gösterirdi. Başka bir kod seçiniz.")
                            .arg(company.code, twin));
    {
        // Scoped so the period connection is closed before the company transaction opens.
        auto period = Database::open(m_settings, periodCatalog(company.code), true);
        Schema::ensurePeriod(*period);
        ensureReportReader(*period);
        if (preparePeriod)
            preparePeriod(*period);
    }
    Transaction tx(*main, Transaction::Mode::Writer);
    // Checked again with the table locked: another workstation may be registering it meanwhile.
    if (main->dialect().isPostgres())
        main->exec(QStringLiteral("LOCK TABLE SIRKET IN SHARE ROW EXCLUSIVE MODE"));
    if (const QString twin = caseTwin(*main, company.code); !twin.isEmpty())
        throw UserError(QStringLiteral("Şirket kodu %1 başka bir iş istasyonunda %2 olarak kaydedildi.").arg(company.code, twin));
    // A code that is already registered keeps its row, so a second run adds nothing. A new row
    // stores only the first 15 characters of the name.
    const int exists = main->scalar(QStringLiteral("SELECT COUNT(*) FROM SIRKET WHERE KODU = :k"),
                                    {{QStringLiteral("k"), company.code}})
                           .toInt();
    if (exists == 0)
        main->exec(QStringLiteral("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES (:y, :k, :a)"),
                   {{QStringLiteral("y"), company.year}, {QStringLiteral("k"), company.code},
                    {QStringLiteral("a"), company.name.left(15)}});
    if (admin)
        insertUser(*main, *admin);
    tx.commit();
}

void CompanySetup::addUser(const NewUser& user)
{
    auto main = Database::open(m_settings, companyCatalog(), true);
    Schema::ensureCompany(*main);
    Transaction tx(*main);
    // Uses the same insert as createCompany, in a transaction of its own.
    insertUser(*main, user);
    tx.commit();
}

} // namespace zs
