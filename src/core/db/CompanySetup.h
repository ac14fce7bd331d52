#pragma once

#include "db/DatabaseIni.h"

#include <QStringList>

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

    void createCompany(const NewCompany& company);
    void addUser(const NewUser& user);

    // Every form key the program checks.
    static QStringList allForms();

private:
    ConnectionSettings m_settings;
};

} // namespace zs
