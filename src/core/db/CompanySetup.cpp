#include "db/CompanySetup.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "services/Permissions.h"

namespace zs {

QStringList CompanySetup::allForms()
{
    return {QStringLiteral("Stok"),   QStringLiteral("Stokfis"),  QStringLiteral("Urun"),
            QStringLiteral("UrunFis"), QStringLiteral("Uretim"),  QStringLiteral("Satici"),
            QStringLiteral("Personel"), QStringLiteral("Tanimlar"), QStringLiteral("Tanim"),
            QStringLiteral("Rapor")};
}

void CompanySetup::createCompany(const NewCompany& company)
{
    for (QChar c : company.code)
        if (!(c.isLetterOrNumber() || c == u'_'))
            throw UserError(QStringLiteral("Şirket kodu yalnız harf ve rakamdan oluşmalı: %1").arg(company.code));
    auto main = Database::open(m_settings, companyCatalog(), true);
    Schema::ensureCompany(*main);
    {
        Transaction tx(*main);
        const int exists = main->scalar(QStringLiteral("SELECT COUNT(*) FROM SIRKET WHERE KODU = :k"),
                                        {{QStringLiteral("k"), company.code}})
                               .toInt();
        if (exists == 0)
            main->exec(QStringLiteral("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES (:y, :k, :a)"),
                       {{QStringLiteral("y"), company.year}, {QStringLiteral("k"), company.code},
                        {QStringLiteral("a"), company.name.left(15)}});
        tx.commit();
    }
    auto period = Database::open(m_settings, periodCatalog(company.code), true);
    Schema::ensurePeriod(*period);
}

void CompanySetup::addUser(const NewUser& user)
{
    auto main = Database::open(m_settings, companyCatalog(), true);
    Schema::ensureCompany(*main);
    Transaction tx(*main);
    const int exists = main->scalar(QStringLiteral("SELECT COUNT(*) FROM \"USER\" WHERE KODU = :k"),
                                    {{QStringLiteral("k"), user.code}})
                           .toInt();
    if (exists == 0) {
        main->exec(QStringLiteral("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES (:k, :a, :s, :y)"),
                   {{QStringLiteral("k"), user.code},
                    {QStringLiteral("a"), user.name},
                    {QStringLiteral("s"), user.password.isEmpty() ? QVariant() : QVariant(user.password)},
                    {QStringLiteral("y"), user.administrator ? 1 : 0}});
        for (const QString& form : user.fullForms) {
            QStringList cols{QStringLiteral("MODUL"), QStringLiteral("KODU"), QStringLiteral("FORM")};
            QStringList vals{QStringLiteral("'B'"), QStringLiteral(":k"), QStringLiteral(":f")};
            for (const QString& a : Permissions::actions()) {
                cols << a;
                vals << QStringLiteral("1");
            }
            main->exec(QStringLiteral("INSERT INTO YETKI (%1) VALUES (%2)").arg(cols.join(u','), vals.join(u',')),
                       {{QStringLiteral("k"), user.code}, {QStringLiteral("f"), form}});
        }
    }
    tx.commit();
}

} // namespace zs
