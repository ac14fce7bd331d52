#include "stock/CostChain.h"

namespace zs::stock {

void CostChain::reset()
{
    m_warehouses.clear();
    m_lastPurchase = {};
    m_hasPurchase = false;
    m_position = {};
}

void CostChain::restore(std::vector<WarehouseCost> warehouses, std::optional<Amount> lastPurchase,
                        ChainPosition position)
{
    m_warehouses = std::move(warehouses);
    m_hasPurchase = lastPurchase.has_value();
    m_lastPurchase = lastPurchase.value_or(Amount());
    m_position = position;
}

WarehouseCost& CostChain::at(const QString& depo)
{
    // A stock code lives in a handful of warehouses: a linear search beats hashing here.
    for (WarehouseCost& w : m_warehouses)
        if (w.depo == depo)
            return w;
    m_warehouses.push_back(WarehouseCost{});
    m_warehouses.back().depo = depo;
    return m_warehouses.back();
}

void CostChain::returnToVendor(WarehouseCost& w, Amount qty, Amount price)
{
    // The goods go back at the vendor's price, so what stays on hand is worth the value received
    // minus the value issued and returned: (Q x A - q x p) / (Q - q). A warehouse left empty or
    // short has no value to spread, and keeps its average for what it issues next.
    if (price < Amount())
        price = Amount();
    const Amount left = w.qty - qty;
    if (w.hasAvg && w.qty > Amount() && left > Amount()) {
        w.avg = (w.qty * w.avg - qty * price) / left;
        if (w.avg < Amount())
            w.avg = Amount(); // returned above its worth: nothing of value is left
    }
    w.qty = left;
    w.value -= qty * price;
}

void CostChain::receive(WarehouseCost& w, Amount qty, Amount price, Amount amount)
{
    if (price < Amount()) {
        price = Amount();
        amount = Amount();
    }
    if (qty <= Amount()) {
        // A correction that takes quantity away changes no unit cost.
        if (w.hasAvg)
            w.value += qty * w.avg;
        w.qty += qty;
        return;
    }
    if (!w.hasAvg || w.qty <= Amount()) {
        // Nothing valued on hand (first receipt, empty, or short because issues came before the
        // invoice): the goods on hand after this receipt are all from it, so it sets the cost.
        // What the shortage issued stays at the provisional price it left at.
        w.avg = price;
        w.value = amount + w.qty * price;
    } else {
        w.avg = (w.qty * w.avg + qty * price) / (w.qty + qty);
        if (w.avg < Amount())
            w.avg = Amount();
        w.value += amount;
    }
    w.hasAvg = true;
    w.qty += qty;
}

Repriced CostChain::priced(const MovementLine& line, Amount price, std::optional<Amount> amount)
{
    Repriced r;
    r.id = line.id;
    r.fisId = line.fisId;
    r.fiyat = price;
    r.tutar = amount ? *amount : line.adet * price;
    r.kdvTutar =
        r.tutar * Amount::fromRaw(int64_t(line.kdvOran) * Amount::scale) / Amount::fromRaw(100 * Amount::scale);
    r.kdvDahilTutar = r.tutar + r.kdvTutar;
    return r;
}

std::optional<Amount> CostChain::issuePrice(const WarehouseCost& w) const
{
    // The warehouse's own average; before its first receipt the item's latest purchase price
    // anywhere; with nothing known at all the price typed on the line stands.
    if (w.hasAvg)
        return w.avg;
    if (m_hasPurchase)
        return m_lastPurchase;
    return std::nullopt;
}

namespace {

// The amount and price a line ends with, once the costing has priced it.
Amount finalAmount(const MovementLine& line, const std::optional<Repriced>& r)
{
    return r ? r->tutar : line.tutar;
}
std::optional<Amount> finalPrice(const MovementLine& line, const std::optional<Repriced>& r)
{
    if (r)
        return r->fiyat;
    return line.hasFiyat ? std::optional(line.fiyat) : std::nullopt;
}

} // namespace

std::optional<Repriced> CostChain::feed(const MovementLine& line)
{
    m_position = {line.tarih, line.id, m_position.count + 1};
    std::optional<Repriced> result;
    if (line.counted && line.cdepo.isEmpty() && !line.gdepo.isEmpty()) {
        // A surplus found by a count was on the shelf all along, bought at the cost of the rest:
        // it enters at the warehouse's average and leaves that average as it was.
        WarehouseCost& target = at(line.gdepo);
        const std::optional<Amount> cost = issuePrice(target);
        if (cost && *cost != line.fiyat)
            result = priced(line, *cost);
        if (!target.hasAvg) {
            target.avg = cost ? *cost : (line.fiyat < Amount() ? Amount() : line.fiyat);
            target.hasAvg = true;
        }
        target.qty += line.adet;
        target.value += finalAmount(line, result);
        target.moved.receive(line.adet, finalAmount(line, result), finalPrice(line, result));
        return result;
    }
    Amount receiptPrice = line.fiyat;
    if (!line.cdepo.isEmpty()) {
        WarehouseCost& source = at(line.cdepo);
        if (line.vendorReturn) {
            returnToVendor(source, line.adet, line.fiyat);
        } else {
            if (const std::optional<Amount> cost = issuePrice(source)) {
                receiptPrice = *cost;
                if (source.hasAvg && source.qty > Amount() && line.adet == source.qty) {
                    // The issue that empties the warehouse takes what is left of its value, so
                    // the value issued adds up to the value received to the cent. Its unit price
                    // is that value over the quantity, rounded as the column keeps it.
                    const Amount left = source.value < Amount() ? Amount() : source.value;
                    receiptPrice = left / line.adet;
                    if (receiptPrice != line.fiyat || left != line.tutar)
                        result = priced(line, receiptPrice, left);
                } else if (*cost != line.fiyat) {
                    result = priced(line, *cost);
                }
            }
            source.qty -= line.adet;
            source.value -= finalAmount(line, result);
        }
        source.moved.issue(line.adet, finalAmount(line, result));
    }
    if (!line.gdepo.isEmpty()) {
        WarehouseCost& target = at(line.gdepo);
        // A purchase brings quantity x price; what a transfer brings is what left its source.
        const Amount amount = line.cdepo.isEmpty() ? line.adet * receiptPrice : finalAmount(line, result);
        receive(target, line.adet, receiptPrice, amount);
        target.moved.receive(line.adet, finalAmount(line, result), finalPrice(line, result));
        if (line.purchase) {
            target.lastPurchase = line.fiyat;
            target.hasPurchase = true;
            target.lastPurchaseDate = line.tarih;
        }
    }
    if (line.purchase) {
        m_lastPurchase = line.fiyat;
        m_hasPurchase = true;
    }
    return result;
}

} // namespace zs::stock
