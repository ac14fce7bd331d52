#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace zs {
class Database;
}

namespace zs::owner {

// The checks and names every report of this folder shares. Each throws UserError with the
// refusal a person reads.

// A period must not end before it starts.
void checkPeriod(const QDate& from, const QDate& to);
// The name of a warehouse ("Depo bulunamadı: 09") or of a selling department.
QString warehouseName(Database& db, const QString& depo);
QString departmentName(Database& db, const QString& dept);
// Vendor trade names by code.
QHash<QString, QString> vendorNames(Database& db);
// Stock card names and units by code (the first card of a code written twice).
struct CardFacts {
    QString adi;
    QString birim;
    QString grup;
};
QHash<QString, CardFacts> cardFacts(Database& db);

} // namespace zs::owner
