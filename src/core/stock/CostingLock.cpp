#include "stock/CostingLock.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace zs::stock {

namespace {

// Advisory lock keys (two 32-bit halves): the costing as a whole, the full pass, and one per
// stock code (a hash of its text; two codes that share a hash merely queue).
constexpr int costingSpace = 0x5A53'0001;
constexpr int stockCodeSpace = 0x5A53'0002;
constexpr int wholeCosting = 0;
constexpr int fullPass = 1;

void requireTransaction(const Database& db)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("Maliyet kilidi yalnız bir işlemin içinde alınabilir."));
}

// FNV-1a of the code's UTF-8 bytes: the same number on every workstation.
int stockCodeKey(const QString& code)
{
    quint32 h = 2166136261u;
    for (const char c : code.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return int(h);
}

} // namespace

QString costingBusyMessage()
{
    return QStringLiteral("Stok maliyetleri şu anda başka bir iş istasyonunda yeniden hesaplanıyor. "
                          "O işlem bitince tekrar deneyiniz.");
}

QString writerBusyMessage()
{
    return QStringLiteral("Veritabanına başka bir iş istasyonu yazıyor (belki stok maliyetlerini yeniden hesaplıyor); "
                          "beklenen süre doldu. O işlem bitince tekrar deneyiniz.");
}

void lockStockCodes(Database& db, const QStringList& stockCodes)
{
    requireTransaction(db);
    if (!db.dialect().isPostgres()) {
        db.takeWriteLock();
        return;
    }
    db.execCached(QStringLiteral("SELECT pg_advisory_xact_lock_shared(:s, :k)"),
                  {{QStringLiteral("s"), costingSpace}, {QStringLiteral("k"), wholeCosting}})
        .finish();
    if (stockCodes.isEmpty())
        return;
    // Always in the same order, so two saves never hold each other's next lock.
    std::vector<int> keys;
    for (const QString& code : stockCodes)
        keys.push_back(stockCodeKey(code));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QString array = QStringLiteral("{");
    for (size_t i = 0; i < keys.size(); ++i)
        array += (i ? QStringLiteral(",") : QString()) + QString::number(keys[i]);
    array += u'}';
    db.execCached(
          QStringLiteral("SELECT COUNT(pg_advisory_xact_lock(:s, k)) FROM unnest(CAST(:keys AS integer[])) AS k"),
          {{QStringLiteral("s"), stockCodeSpace}, {QStringLiteral("keys"), array}})
        .finish();
}

void lockAllCosting(Database& db)
{
    requireTransaction(db);
    if (!db.dialect().isPostgres()) {
        db.takeWriteLock();
        return;
    }
    QSqlQuery& q = db.execCached(QStringLiteral("SELECT pg_try_advisory_xact_lock(:s, :k)"),
                                 {{QStringLiteral("s"), costingSpace}, {QStringLiteral("k"), fullPass}});
    const bool mine = q.next() && q.value(0).toBool();
    q.finish();
    if (!mine)
        throw UserError(costingBusyMessage());
    db.execCached(QStringLiteral("SELECT pg_advisory_xact_lock(:s, :k)"),
                  {{QStringLiteral("s"), costingSpace}, {QStringLiteral("k"), wholeCosting}})
        .finish();
}

} // namespace zs::stock
