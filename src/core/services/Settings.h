#pragma once

#include <QString>

namespace zs {

class Database;

// The AYAR key-value store of this program (Modul 'STOK'). A read creates the missing row with
// its default, so every setting shows up in the settings window after first use.
class Settings {
public:
    explicit Settings(Database& period) : m_db(period) {}

    QString read(const QString& section, const QString& key, const QString& defaultValue);
    // "1" is on; anything else (" 1" included) is off.
    bool isOn(const QString& section, const QString& key, const QString& defaultValue = QStringLiteral("1"));
    void write(const QString& section, const QString& key, const QString& value);

    // The audit switch ("Stok", "LogKaydet"), read by every editor and list.
    bool auditOn() { return isOn(QStringLiteral("Stok"), QStringLiteral("LogKaydet")); }
    QString adminPassword() { return read(QStringLiteral("Sistem"), QStringLiteral("Yonetici sifresi"), {}); }

private:
    Database& m_db;
};

} // namespace zs
