/*
 * Checks the company code, year and administrator code, then reads the connection settings from
 * Database.ini in the program folder. CompanySetup then registers the company with an
 * administrator. Through a callback on the period database, it also writes every default setting
 * and the default report templates in one transaction. Last, the year is read back from the
 * company catalog, because the code may already carry a period from an earlier run.
 */
#include "demo/CompanyInit.h"

#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "reports/DefaultTemplates.h"
#include "services/ProgramFolder.h"
#include "services/Settings.h"

namespace zs::demo {

const QList<DefaultSetting>& defaultSettings()
{
    // Built once on the first call; the reference returned stays valid for the rest of the
    // program.
    static const QList<DefaultSetting> list{
        {"Stok", "LogKaydet", "1"},
        {"Sistem", "Yonetici sifresi", ""},
        {"Reçete", "Ortalama fiyat hesapla", "1"},
        {"Depo", "AnaDepo kodu", "01"},
        {"Genel", "AnaDepo disinda bir depoya ALIS fisi islenemez", "1"},
        {"Genel", "Stok kalan kontrolü", "1"},
        {"Otomatik Uretim", "Uretim Tarihinde Ort.Fiyat 0 ise SonTarihi Kullan", "1"},
        {"UrunKart", "UretimDepo kodu", "01"},
        {"UrunKart", "GelirGrup kodu", "13"},
        {"Depart", "UrunFisAnaDepartkodu", "01"},
        {"Depart", "UrunFisSatisDepartKodu", "01"},
        {"POS Genel", "Paket Satis Departmani", "20"},
        {"Günün Özeti", "Açılışta göster", "0"},
    };
    return list;
}

InitResult initCompany(const ProgramFolder& folder, const InitOptions& options, const QDate& today)
{
    InitResult result;
    const QString code = options.code.trimmed();
    // The length is checked after trimming, but the message quotes the input as given, so " 01 "
    // passes as "01".
    if (code.isEmpty() || code.size() > 5)
        throw UserError(QStringLiteral("Şirket kodu 1 ile 5 karakter arasında olmalı: \"%1\"").arg(options.code));
    // Only a truly empty year falls back to today's; a year of blanks trims to "" and then fails
    // toInt below. "0999" parses to 999 and fails the 1900 check, while "25" fails on length.
    const QString year = options.year.isEmpty() ? QString::number(today.year()) : options.year.trimmed();
    bool yearOk = false;
    const int yearNumber = year.toInt(&yearOk);
    if (!yearOk || year.size() != 4 || yearNumber < 1900)
        throw UserError(QStringLiteral("Yıl dört haneli olmalı: \"%1\"").arg(options.year));
    const QString admin = options.adminCode.trimmed();
    if (admin.isEmpty() || admin.size() > 5)
        throw UserError(QStringLiteral("Kullanıcı kodu 1 ile 5 karakter arasında olmalı: \"%1\"").arg(options.adminCode));

    DatabaseIni ini(folder.path());
    result.iniPath = ini.path();
    result.settings = ini.read();
    result.companyCode = code;
    result.year = year;
    result.adminCode = admin;

    // Settings and templates go into the period database before the company is registered, so a
    // failure leaves no company row that every later command would trip over.
    CompanySetup setup(result.settings);
    const NewUser administrator{admin, QStringLiteral("Yönetici"), QString(), true, CompanySetup::allForms()};
    // A name that is empty after trimming is stored as "Zoltavik".
    setup.createCompany({code, options.name.trimmed().isEmpty() ? QStringLiteral("Zoltavik") : options.name.trimmed(), year},
                        &administrator, [&](Database& period) {
                            // Settings and templates commit together, only after both steps have
                            // run.
                            Transaction tx(period);
                            // The count before and after the reads gives settingsCreated: 13
                            // defaults with 10 rows already present gives 3.
                            const int before = period.scalar(QStringLiteral("SELECT COUNT(*) FROM AYAR")).toInt();
                            Settings settings(period);
                            for (const DefaultSetting& s : defaultSettings())
                                settings.read(QString::fromUtf8(s.section), QString::fromUtf8(s.key),
                                              QString::fromUtf8(s.value));
                            result.settingsCreated = period.scalar(QStringLiteral("SELECT COUNT(*) FROM AYAR")).toInt() - before;
                            reports::installDefaultTemplates(period, folder);
                            tx.commit();
                        });

    // A company code has one period; an earlier run may have registered another year.
    auto company = Database::open(result.settings, companyCatalog());
    // Overwrites the year set above. With ORDER BY ID the earliest row registered for this code
    // supplies the year returned.
    result.year = company->scalar(QStringLiteral("SELECT YILI FROM SIRKET WHERE KODU = :k ORDER BY ID"),
                                  {{QStringLiteral("k"), code}})
                      .toString()
                      .trimmed();
    return result;
}

} // namespace zs::demo
