#pragma once

#include "services/Amount.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zs::stock {

// One movement line as the costing reads it.
struct MovementLine {
    int id = 0;
    int fisId = 0;
    QVariant tarih; // kept raw: only the last purchase dates are ever converted
    QString gdepo;  // receiving warehouse, empty when none
    QString cdepo;  // issuing warehouse, empty when none
    Amount adet;
    Amount fiyat;
    Amount tutar;
    Amount kdvTutar;
    int kdvOran = 0;
    bool purchase = false;     // DURUM "GIRIS"
    bool vendorReturn = false; // ISLEM "IADE": priced by the vendor's document, never repriced
    bool counted = false;      // ISLEM "SAYIM": a difference a stock count found
};

// Running cost of one stock code in one warehouse.
struct WarehouseCost {
    QString depo;
    Amount qty;            // receipts minus issues so far (may be negative while short)
    Amount avg;            // moving weighted average, never negative
    bool hasAvg = false;   // false until the warehouse first receives the item
    Amount lastPurchase;   // price of the latest purchase into this warehouse
    bool hasPurchase = false;
    QVariant lastPurchaseDate;
};

// New figures of an issue line whose price the costing changed.
struct Repriced {
    int id = 0;
    int fisId = 0;
    Amount fiyat;
    Amount tutar;
    Amount kdvTutar;
    Amount kdvDahilTutar;
};

// Moving weighted average of one stock code over its movement lines, fed in date order (TARIH,
// then ID). A receipt blends into the warehouse's average; an issue leaves at that average and
// does not change it; a transfer leaves its source at the source's average and enters its target
// at the same price; a return to the vendor leaves at its own price and the average follows; a
// surplus a count found enters at the average and leaves it as it was. See docs/costing.md for
// the rules while a warehouse is short.
class CostChain {
public:
    void reset();
    // Feeds the next line; answers the line's new figures when its price must change.
    std::optional<Repriced> feed(const MovementLine& line);

    const std::vector<WarehouseCost>& warehouses() const { return m_warehouses; }
    bool hasPurchase() const { return m_hasPurchase; }
    Amount lastPurchase() const { return m_lastPurchase; }

    // The figures of a line sold at `price`: amount, VAT and amount with VAT at the columns' scale.
    static Repriced priced(const MovementLine& line, Amount price);

private:
    WarehouseCost& at(const QString& depo);
    static void receive(WarehouseCost& w, Amount qty, Amount price);
    static void returnToVendor(WarehouseCost& w, Amount qty, Amount price);
    // The price an issue from `w` leaves at; nullopt when nothing is known (the line's own stands).
    std::optional<Amount> issuePrice(const WarehouseCost& w) const;

    std::vector<WarehouseCost> m_warehouses;
    Amount m_lastPurchase;
    bool m_hasPurchase = false;
};

} // namespace zs::stock
