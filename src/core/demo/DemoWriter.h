#pragma once

#include "db/Database.h"
#include "demo/DemoPlan.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace zs::demo {

// Prepared INSERTs for the bulk of the demo. Rows without a wanted ID are sent many to a
// statement (one round trip per batch matters on a server); finish() sends the rest. A row that asks for its ID is sent alone.
class Inserter {
public:
    Inserter(Database& db, const QString& table, const QStringList& columns, bool returningId = false);
    // Values in the order of the columns; answers the new ID when asked for, else 0.
    int insert(const QVariantList& values);
    // Sends the rows still held back; answers the number of rows inserted.
    int finish();
    ~Inserter() { Q_ASSERT_X(m_pending.isEmpty(), "Inserter", "finish() not called"); }

private:
    QString sql(int rows) const;
    void bind(QSqlQuery& query, const QList<QVariantList>& rows);

    Database& m_db;
    QString m_table;
    QStringList m_columns;
    bool m_returning;
    QSqlQuery m_single;
    QSqlQuery m_batch;
    QList<QVariantList> m_pending;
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
