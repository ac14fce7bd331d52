#pragma once

#include "db/Database.h"
#include "demo/DemoPlan.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace zs::demo {

// One prepared INSERT run once per row: the bulk of the demo goes through these.
class Inserter {
public:
    Inserter(Database& db, const QString& table, const QStringList& columns, bool returningId = false);
    // Values in the order of the columns; answers the new ID when asked for, else 0.
    int insert(const QVariantList& values);
    int count() const { return m_count; }

private:
    Database& m_db;
    QSqlQuery m_query;
    bool m_returning;
    int m_count = 0;
};

// Empty text, stored as '' rather than NULL.
inline QString blank() { return QStringLiteral(""); }

// A money or quantity value as a column of that scale stores it.
inline QVariant num(Amount a, int scale) { return a.rounded(scale).toDouble(); }
inline QVariant num(double d, int scale) { return num(Amount::fromDouble(d), scale); }

struct DemoContext {
    Database& db;
    const DemoPlan& plan;
    QString user;                 // "ADM: Yönetici"
    QMap<QString, int> rows;      // rows written per table
    QVector<Amount> productCost;  // per plan product, four decimals
    QString stamp(const QDate& d) const { return d.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + user; }
};

void writeMasterData(DemoContext& ctx);
void writeStockVouchers(DemoContext& ctx);
void writeProductVouchers(DemoContext& ctx);
void writeAccounts(DemoContext& ctx);

// The grand total of a voucher in Turkish words, as the voucher screen prints it ("ikibinbir TL").
QString amountInWords(Amount amount);

} // namespace zs::demo
