#include "services/SettingChecks.h"

#include "db/Database.h"

namespace zs {

namespace {

enum class Rule { Switch, Warehouse, Department, RevenueGroup };

struct KnownSetting {
    const char* section;
    const char* key;
    Rule rule;
};

// The settings of the program with a value of a fixed kind (the readers compare them exactly).
const KnownSetting knownSettings[] = {
    {"Stok", "LogKaydet", Rule::Switch},
    {"Reçete", "Ortalama fiyat hesapla", Rule::Switch},
    {"Genel", "AnaDepo disinda bir depoya ALIS fisi islenemez", Rule::Switch},
    {"Genel", "Stok kalan kontrolü", Rule::Switch},
    {"Otomatik Uretim", "Uretim Tarihinde Ort.Fiyat 0 ise SonTarihi Kullan", Rule::Switch},
    {"Depo", "AnaDepo kodu", Rule::Warehouse},
    {"UrunKart", "UretimDepo kodu", Rule::Warehouse},
    {"Depart", "UrunFisAnaDepartkodu", Rule::Warehouse},
    {"Depart", "UrunFisSatisDepartKodu", Rule::Department},
    {"POS Genel", "Paket Satis Departmani", Rule::Department},
    {"UrunKart", "GelirGrup kodu", Rule::RevenueGroup},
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
        switch (s.rule) {
        case Rule::Switch:
            if (value == QLatin1String("0") || value == QLatin1String("1"))
                return {};
            return QStringLiteral("\"%1\" ayarı yalnızca 1 (açık) ya da 0 (kapalı) olabilir.").arg(key);
        case Rule::Warehouse:
            if (codeExists(period, "DEPO", value))
                return {};
            return QStringLiteral("\"%1\" kodlu bir depo yok. \"%2\" ayarına tanımlı bir deponun kodunu yazınız.")
                .arg(value, key);
        case Rule::Department:
            if (codeExists(period, "DEPARTMAN", value))
                return {};
            return QStringLiteral(
                       "\"%1\" kodlu bir departman yok. \"%2\" ayarına tanımlı bir departmanın kodunu yazınız.")
                .arg(value, key);
        case Rule::RevenueGroup:
            if (codeExists(period, "GELIRGRUP", value))
                return {};
            return QStringLiteral(
                       "\"%1\" kodlu bir gelir grubu yok. \"%2\" ayarına tanımlı bir gelir grubunun kodunu yazınız.")
                .arg(value, key);
        }
    }
    return {};
}

} // namespace zs
