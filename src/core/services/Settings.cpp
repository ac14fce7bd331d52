#include "services/Settings.h"

#include "db/Database.h"

namespace zs {

QString Settings::read(const QString& section, const QString& key, const QString& defaultValue)
{
    const QVariantMap params{{QStringLiteral("Bolum"), section}, {QStringLiteral("Modul"), QStringLiteral("STOK")},
                             {QStringLiteral("Ayar"), key}};
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT Deger FROM AYAR WHERE Bolum = :Bolum AND Modul = :Modul AND Ayar = :Ayar ORDER BY ID"),
        params);
    if (q.next())
        return q.value(0).toString();
    QVariantMap insert = params;
    insert.insert(QStringLiteral("Deger"), defaultValue);
    m_db.exec(QStringLiteral("INSERT INTO AYAR (Bolum, Modul, Ayar, Deger) VALUES (:Bolum, :Modul, :Ayar, :Deger)"),
              insert);
    return defaultValue;
}

bool Settings::isOn(const QString& section, const QString& key, const QString& defaultValue)
{
    return read(section, key, defaultValue) == QLatin1String("1");
}

void Settings::write(const QString& section, const QString& key, const QString& value)
{
    read(section, key, value);
    m_db.exec(QStringLiteral("UPDATE AYAR SET Deger = :Deger WHERE Bolum = :Bolum AND Modul = 'STOK' AND Ayar = :Ayar"),
              {{QStringLiteral("Deger"), value}, {QStringLiteral("Bolum"), section}, {QStringLiteral("Ayar"), key}});
}

} // namespace zs
