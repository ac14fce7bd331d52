#pragma once

#include <QString>

namespace zs {

// The logged-in user, fixed at login for the whole run.
struct LoggedInUser {
    QString code;
    QString name;
    bool administrator = false;

    // "KODU: ADI": the form of every creation and last-edit stamp and of the audit log.
    QString display() const { return code + QStringLiteral(": ") + name; }
};

} // namespace zs
