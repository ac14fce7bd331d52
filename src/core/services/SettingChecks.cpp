#include "services/SettingChecks.h"

#include "db/Database.h"

namespace zs {

namespace {

// A code the setting must name: the table that holds it, and how the refusal names the thing.
struct CodeRule {
    const char* table; // nullptr: an on/off switch
    const char* one;   // "bir depo"
    const char* ones;  // "bir deponun"
};

const CodeRule onOff{nullptr, nullptr, nullptr};
const CodeRule warehouse{"DEPO", "bir depo", "bir deponun"};
const CodeRule department{"DEPARTMAN", "bir departman", "bir departmanın"};
const CodeRule revenueGroup{"GELIRGRUP", "bir gelir grubu", "bir gelir grubunun"};

struct KnownSetting {
    const char* section;
    const char* key;
    const CodeRule& rule;
};

// The settings of the program with a value of a fixed kind (the readers compare them exactly).
const KnownSetting knownSettings[] = {
    {"Stok", "LogKaydet", onOff},
    {"Reçete", "Ortalama fiyat hesapla", onOff},
    {"Genel", "AnaDepo disinda bir depoya ALIS fisi islenemez", onOff},
    {"Genel", "Stok kalan kontrolü", onOff},
    {"Otomatik Uretim", "Uretim Tarihinde Ort.Fiyat 0 ise SonTarihi Kullan", onOff},
    {"Depo", "AnaDepo kodu", warehouse},
    {"UrunKart", "UretimDepo kodu", warehouse},
    {"Depart", "UrunFisAnaDepartkodu", warehouse},
    {"Depart", "UrunFisSatisDepartKodu", department},
    {"POS Genel", "Paket Satis Departmani", department},
    {"UrunKart", "GelirGrup kodu", revenueGroup},
    {"Günün Özeti", "Açılışta göster", onOff},
};

bool codeExists(Database& db, const char* table, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KODU = :k").arg(QLatin1String(table)),
                     {{QStringLiteral("k"), code}})
               .toInt() > 0;
}

} // namespace

QString checkSettingValue(Database& period, const QString& section, const QString& key, const QString& value)
{
    for (const KnownSetting& s : knownSettings) {
        if (section != QString::fromUtf8(s.section) || key != QString::fromUtf8(s.key))
            continue;
        if (!s.rule.table) {
            if (value == QLatin1String("0") || value == QLatin1String("1"))
                return {};
            return QStringLiteral("\"%1\" ayarı yalnızca 1 (açık) ya da 0 (kapalı) olabilir.").arg(key);
        }
        if (codeExists(period, s.rule.table, value))
            return {};
        return QStringLiteral("\"%1\" kodlu %2 yok. \"%3\" ayarına tanımlı %4 kodunu yazınız.")
            .arg(value, QString::fromUtf8(s.rule.one), key, QString::fromUtf8(s.rule.ones));
    }
    return {};
}

} // namespace zs
