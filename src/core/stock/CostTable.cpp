#include "stock/CostTable.h"

#include "db/Database.h"
#include "stock/CostWriter.h"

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
    MovedTotals& m = r.moved;
    m.receivedQty = Amount::fromVariant(q.value(offset + 6));
    m.receivedAmount = Amount::fromVariant(q.value(offset + 7));
    m.issuedQty = Amount::fromVariant(q.value(offset + 8));
    m.issuedAmount = Amount::fromVariant(q.value(offset + 9));
    m.receiptPriceSum = Amount::fromVariant(q.value(offset + 10));
    m.receiptPriceCount = q.value(offset + 11).toLongLong();
    return r;
}

constexpr const char* rowColumns = "ID, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH, GIRENADET, GIRENTUTAR, "
                                   "CIKANADET, CIKANTUTAR, GIRISFIYATTOPLAM, GIRISFIYATSAYI";

// The figures of a row as bound values, named as the statements below use them.
QVariantMap figuresOf(const CostRow& w)
{
    const MovedTotals& m = w.moved;
    return {{QStringLiteral("m"), w.miktar.toDouble()},
            {QStringLiteral("o"), bindable(w.ortMaliyet)},
            {QStringLiteral("s"), bindable(w.sonFiyat)},
            {QStringLiteral("t"), w.sonTarih.isValid() ? QVariant(w.sonTarih) : QVariant(QMetaType::fromType<QDate>())},
            {QStringLiteral("ga"), m.receivedQty.toDouble()},
            {QStringLiteral("gt"), m.receivedAmount.toDouble()},
            {QStringLiteral("ca"), m.issuedQty.toDouble()},
            {QStringLiteral("ct"), m.issuedAmount.toDouble()},
            {QStringLiteral("gf"), m.receiptPriceSum.toDouble()},
            {QStringLiteral("gs"), m.receiptPriceCount}};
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
        r.moved = w.moved;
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

QHash<QString, std::vector<CostRow>> CostTable::readAll()
{
    QSqlQuery q =
        m_db.exec(QStringLiteral("SELECT STOKKODU, %1 FROM STOKMALIYET ORDER BY ID").arg(QLatin1String(rowColumns)));
    QHash<QString, std::vector<CostRow>> rows;
    while (q.next())
        rows[q.value(0).toString()].push_back(rowFrom(q, 1));
    return rows;
}

QHash<QString, std::vector<CostRow>> CostTable::readMany(const QStringList& codes)
{
    QSqlQuery& q =
        m_db.execCached(QStringLiteral("SELECT STOKKODU, %1 FROM STOKMALIYET WHERE %2 ORDER BY ID")
                            .arg(QLatin1String(rowColumns),
                                 oneOfTexts(m_db, QStringLiteral("STOKKODU"), QStringLiteral("codes"), codes.size())),
                        {{QStringLiteral("codes"), textList(m_db, codes)}});
    QHash<QString, std::vector<CostRow>> rows;
    while (q.next())
        rows[q.value(0).toString()].push_back(rowFrom(q, 1));
    q.finish();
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
            QVariantMap values = figuresOf(w);
            values.insert(QStringLiteral("id"), stored[match].id);
            m_db.execCached(
                QStringLiteral("UPDATE STOKMALIYET SET MIKTAR = :m, ORTMALIYET = :o, SONFIYAT = :s, SONTARIH = :t, "
                               "GIRENADET = :ga, GIRENTUTAR = :gt, CIKANADET = :ca, CIKANTUTAR = :ct, "
                               "GIRISFIYATTOPLAM = :gf, GIRISFIYATSAYI = :gs WHERE ID = :id"),
                values);
        } else {
            QVariantMap values = figuresOf(w);
            values.insert(QStringLiteral("sk"), sk);
            values.insert(QStringLiteral("d"), w.depo);
            m_db.execCached(
                QStringLiteral("INSERT INTO STOKMALIYET (STOKKODU, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH, "
                               "GIRENADET, GIRENTUTAR, CIKANADET, CIKANTUTAR, GIRISFIYATTOPLAM, GIRISFIYATSAYI) VALUES "
                               "(:sk, :d, :m, :o, :s, :t, :ga, :gt, :ca, :ct, :gf, :gs)"),
                values);
        }
        ++written;
    }
    for (size_t i = 0; i < stored.size(); ++i)
        if (!used[i]) {
            m_db.execCached(QStringLiteral("DELETE FROM STOKMALIYET WHERE ID = :id"),
                            {{QStringLiteral("id"), stored[i].id}});
            ++written;
        }
    return written;
}

} // namespace zs::stock
