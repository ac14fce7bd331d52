#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace zs {

class Database;

// The (form key, action) permission rows of the logged-in user, read once from the company
// database and kept for the run: changes take effect at the next start.
class Permissions {
public:
    static constexpr const char* refusal = "Bu işlem için yetkiniz bulunmamaktadır.";
    // The nine action columns of YETKI.
    static const QStringList& actions();

    Permissions(Database& company, QString userCode);
    // Form key and action are matched exactly (case-sensitive); no row means no.
    bool allowed(const QString& form, const QString& action);

private:
    void load();
    Database& m_company;
    QString m_userCode;
    bool m_loaded = false;
    QHash<QString, QHash<QString, bool>> m_rows; // form -> action -> flag
};

} // namespace zs
