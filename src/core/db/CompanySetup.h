#pragma once

#include "db/DatabaseIni.h"

#include <QStringList>

#include <functional>

namespace zs {

class Database;

struct NewCompany {
    QString code = QStringLiteral("01");
    QString name = QStringLiteral("Zoltavik");
    QString year;
};

struct NewUser {
    QString code;
    QString name;
    QString password;
    bool administrator = false;
    // Form keys granted every action; the rest get no row (and so no right).
    QStringList fullForms;
};

// Creates the company database (when missing), registers a company period and creates its
// period database with the schema. Existing rows are left alone, so running it twice is harmless.
class CompanySetup {
public:
    explicit CompanySetup(const ConnectionSettings& settings) : m_settings(settings) {}

    // All or nothing: the period database is made ready first (schema, the report reader role on
    // PostgreSQL, then `preparePeriod`), and only then are the company period and `admin` (when
    // given) registered, in one transaction of the company database. A failure on the way leaves
    // no company row behind, so the other companies' commands go on working. A code that differs
    // only in case from a registered one is refused: on PostgreSQL both would name one database.
    void createCompany(const NewCompany& company, const NewUser* admin = nullptr,
                       const std::function<void(Database& period)>& preparePeriod = {});
    void addUser(const NewUser& user);

    // Every form key the program checks.
    static QStringList allForms();

private:
    ConnectionSettings m_settings;
};

} // namespace zs
