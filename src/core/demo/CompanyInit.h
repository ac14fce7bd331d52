#pragma once

#include "db/DatabaseIni.h"

#include <QDate>
#include <QString>

namespace zs {
class ProgramFolder;
}

namespace zs::demo {

struct InitOptions {
    QString code = QStringLiteral("01");
    QString name = QStringLiteral("Zoltavik");
    QString year;      // empty: the year of `today`
    QString adminCode = QStringLiteral("ADM");
};

struct InitResult {
    ConnectionSettings settings;
    QString iniPath;
    QString companyCode;
    QString year; // the period's year as registered (an earlier run's year is kept)
    QString adminCode;
    int settingsCreated = 0; // settings rows that did not exist before
};

// Prepares a program folder for work: Database.ini (created with its defaults when missing), the
// company database with the company period and the administrator ("Yönetici", no password, every
// right), the period database with its schema, every setting with its default and the default
// report templates. Everything already there is left as it is, so running it again is harmless.
InitResult initCompany(const ProgramFolder& folder, const InitOptions& options, const QDate& today);

// The settings every part of the program reads, with their defaults: (section, key, default).
struct DefaultSetting {
    const char* section;
    const char* key;
    const char* value;
};
const QList<DefaultSetting>& defaultSettings();

} // namespace zs::demo
