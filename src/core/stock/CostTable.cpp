#include "stock/CostTable.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

std::optional<Amount> optionalAmount(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Amount::fromVariant(v);
}

QVariant bindable(const std::optional<Amount>& a)
{
    return a ? QVariant(a->toDouble()) : QVariant(QMetaType::fromType<double>());
}

CostRow rowFrom(const QSqlQuery& q, int offset)
{
    CostRow r;
    r.id = q.value(offset).toInt();
    r.depo = q.value(offset + 1).toString();
    r.miktar = Amount::fromVariant(q.value(offset + 2));
    r.ortMaliyet = optionalAmount(q.value(offset + 3));
    r.sonFiyat = optionalAmount(q.value(offset + 4));
    r.sonTarih = dateValue(q.value(offset + 5));
    return r;
}

} // namespace

std::vector<CostRow> costRowsOf(const CostChain& chain)
{
    std::vector<CostRow> rows;
    rows.reserve(chain.warehouses().size());
    for (const WarehouseCost& w : chain.warehouses()) {
        CostRow r;
        r.depo = w.depo;
        r.miktar = w.qty;
        if (w.hasAvg)
            r.ortMaliyet = w.avg;
        if (w.hasPurchase) {
            r.sonFiyat = w.lastPurchase;
            r.sonTarih = dateValue(w.lastPurchaseDate);
        }
        rows.push_back(r);
    }
    return rows;
}

std::vector<CostRow> CostTable::read(const QString& sk)
{
    QSqlQuery& q = m_db.execCached(QStringLiteral("SELECT ID, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH FROM STOKMALIYET "
                                                 "WHERE STOKKODU = :sk ORDER BY ID"),
                                  {{QStringLiteral("sk"), sk}});
    std::vector<CostRow> rows;
    while (q.next())
        rows.push_back(rowFrom(q, 0));
    q.finish();
    return rows;
}

QHash<QString, std::vector<CostRow>> CostTable::readAll()
{
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT STOKKODU, ID, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH FROM STOKMALIYET ORDER BY ID"));
    QHash<QString, std::vector<CostRow>> rows;
    while (q.next())
        rows[q.value(0).toString()].push_back(rowFrom(q, 1));
    return rows;
}

int CostTable::sync(const QString& sk, const std::vector<CostRow>& stored, const std::vector<CostRow>& wanted)
{
    int written = 0;
    std::vector<bool> used(stored.size(), false);
    for (const CostRow& w : wanted) {
        // The first stored row of the warehouse is kept; any duplicate is removed below.
        size_t match = stored.size();
        for (size_t i = 0; i < stored.size(); ++i)
            if (!used[i] && stored[i].depo == w.depo) {
                match = i;
                break;
            }
        if (match < stored.size()) {
            used[match] = true;
            if (stored[match].sameFigures(w))
                continue;
            m_db.execCached(QStringLiteral("UPDATE STOKMALIYET SET MIKTAR = :m, ORTMALIYET = :o, SONFIYAT = :s, SONTARIH = :t "
                                     "WHERE ID = :id"),
                      {{QStringLiteral("m"), w.miktar.toDouble()},
                       {QStringLiteral("o"), bindable(w.ortMaliyet)},
                       {QStringLiteral("s"), bindable(w.sonFiyat)},
                       {QStringLiteral("t"), w.sonTarih.isValid() ? QVariant(w.sonTarih) : QVariant(QMetaType::fromType<QDate>())},
                       {QStringLiteral("id"), stored[match].id}});
        } else {
            m_db.execCached(QStringLiteral("INSERT INTO STOKMALIYET (STOKKODU, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH) "
                                     "VALUES (:sk, :d, :m, :o, :s, :t)"),
                      {{QStringLiteral("sk"), sk},
                       {QStringLiteral("d"), w.depo},
                       {QStringLiteral("m"), w.miktar.toDouble()},
                       {QStringLiteral("o"), bindable(w.ortMaliyet)},
                       {QStringLiteral("s"), bindable(w.sonFiyat)},
                       {QStringLiteral("t"), w.sonTarih.isValid() ? QVariant(w.sonTarih) : QVariant(QMetaType::fromType<QDate>())}});
        }
        ++written;
    }
    for (size_t i = 0; i < stored.size(); ++i)
        if (!used[i]) {
            m_db.execCached(QStringLiteral("DELETE FROM STOKMALIYET WHERE ID = :id"), {{QStringLiteral("id"), stored[i].id}});
            ++written;
        }
    return written;
}

} // namespace zs::stock
