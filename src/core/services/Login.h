#pragma once

#include "services/User.h"

#include <QList>
#include <QString>

#include <optional>

namespace zs {

class Database;

struct CompanyPeriod {
    QString year;
    QString code;
    QString name;
};

// The login's reads on the company database.
class Login {
public:
    explicit Login(Database& company) : m_db(company) {}

    // Newest year first; rows of one year keep the stored order.
    QList<CompanyPeriod> companies() const;
    // "KODU: ADI" of every user, in stored order.
    QStringList userEntries() const;
    // The code is the chooser's text up to its first ":"; a text without ":" matches nobody.
    // An empty password matches a user without one (NULL or empty); otherwise it must be equal.
    std::optional<LoggedInUser> authenticate(const QString& userEntry, const QString& password) const;

    static constexpr const char* wrongPassword = "Yanlis sifre";

private:
    Database& m_db;
};

} // namespace zs
