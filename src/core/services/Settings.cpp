/*
 * Reads and writes AYAR rows under Modul 'STOK', and creates a missing row with its default on the
 * first read. write goes through read so that its UPDATE always finds a row to change.
 */
#include "services/Settings.h"

#include "db/Database.h"

namespace zs {

QString Settings::read(const QString& section, const QString& key, const QString& defaultValue)
{
    const QVariantMap params{{QStringLiteral("Bolum"), section}, {QStringLiteral("Modul"), QStringLiteral("STOK")},
                             {QStringLiteral("Ayar"), key}};
    const QString select =
        QStringLiteral("SELECT Deger FROM AYAR WHERE Bolum = :Bolum AND Modul = :Modul AND Ayar = :Ayar ORDER BY ID");
    QSqlQuery q = m_db.exec(select, params);
    // A plain read comes first, so the usual case needs no transaction or lock. When several rows
    // match, the lowest ID wins.
    if (q.next())
        return q.value(0).toString();
    // The first read creates the row. Two workstations reading a new setting at once take turns
    // here, and the second finds the row the first wrote instead of adding another.
    Transaction tx(m_db, Transaction::Mode::Writer);
    m_db.lockUntilCommit(QStringLiteral("settings"));
    // The row is read again under the lock, because another workstation may have inserted it
    // between the first read and taking the lock.
    q = m_db.exec(select, params);
    if (q.next()) {
        const QString stored = q.value(0).toString();
        tx.commit();
        return stored;
    }
    QVariantMap insert = params;
    insert.insert(QStringLiteral("Deger"), defaultValue);
    m_db.exec(QStringLiteral("INSERT INTO AYAR (Bolum, Modul, Ayar, Deger) VALUES (:Bolum, :Modul, :Ayar, :Deger)"),
              insert);
    tx.commit();
    return defaultValue;
}

bool Settings::isOn(const QString& section, const QString& key, const QString& defaultValue)
{
    return read(section, key, defaultValue) == QLatin1String("1");
}

void Settings::write(const QString& section, const QString& key, const QString& value)
{
    // This makes sure the row exists; a missing row is inserted already holding the new value. The
    // UPDATE then changes every row with this section and key.
    read(section, key, value);
    m_db.exec(QStringLiteral("UPDATE AYAR SET Deger = :Deger WHERE Bolum = :Bolum AND Modul = 'STOK' AND Ayar = :Ayar"),
              {{QStringLiteral("Deger"), value}, {QStringLiteral("Bolum"), section}, {QStringLiteral("Ayar"), key}});
}

} // namespace zs
