#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace zs::stock {

// One movement line as the costing reads it.
struct MovementLine {
    int id = 0;
    int fisId = 0;
    QDate tarih;
    QString gdepo;  // receiving warehouse, empty when none
    QString cdepo;  // issuing warehouse, empty when none
    Amount adet;
    Amount fiyat;
    Amount tutar;
    Amount kdvTutar;
    int kdvOran = 0;
    bool hasFiyat = true;      // false when the line's price is NULL
    bool purchase = false;     // DURUM "GIRIS"
    bool vendorReturn = false; // ISLEM "IADE": priced by the vendor's document, never repriced
    bool counted = false;      // ISLEM "SAYIM": a difference a stock count found
};

// What the lines of one stock code moved into and out of one warehouse, at their final figures (a
// line with the warehouse on both sides counts on both). The stock reports read these instead of
// summing every line.
struct MovedTotals {
    Amount receivedQty;
    Amount receivedAmount;
    Amount issuedQty;
    Amount issuedAmount;
    Amount receiptPriceSum; // prices of the lines received, for their plain average
    qint64 receiptPriceCount = 0;

    // A line into the warehouse (`price` empty when the line has none) and one out of it.
    void receive(Amount qty, Amount amount, std::optional<Amount> price)
    {
        receivedQty += qty;
        receivedAmount += amount;
        if (price) {
            receiptPriceSum += *price;
            ++receiptPriceCount;
        }
    }
    void issue(Amount qty, Amount amount)
    {
        issuedQty += qty;
        issuedAmount += amount;
    }
    bool operator==(const MovedTotals&) const = default;
};

// Running cost of one stock code in one warehouse.
struct WarehouseCost {
    QString depo;
    Amount qty;          // receipts minus issues so far (may be negative while short)
    Amount avg;          // moving weighted average, never negative
    bool hasAvg = false; // false until the warehouse first receives the item
    // What the goods on hand are worth: the value received less the value issued. The unit average
    // is rounded to four places, this is not, so the issue that empties the warehouse takes what
    // is left and no value leaks through the rounding.
    Amount value;
    Amount lastPurchase; // price of the latest purchase into this warehouse
    bool hasPurchase = false;
    QDate lastPurchaseDate;
    MovedTotals moved;

    bool operator==(const WarehouseCost&) const = default;
};

// Where a walk stands: after the line `id` dated `tarih`, the `count`th line of its stock code.
struct ChainPosition {
    QDate tarih;
    int id = 0;
    qint64 count = 0;
    bool operator==(const ChainPosition&) const = default;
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
// does not change it, except that the issue that empties the warehouse leaves at the value still
// on hand; a transfer leaves its source as an issue does and enters its target at the same
// figures; a return to the vendor leaves at its own price and the average follows; a surplus a
// count found enters at the average and leaves it as it was. See docs/costing.md for the rules
// while a warehouse is short.
//
// Everything the chain knows after a line is its state: a walk can stop there, keep the state
// (CostCheckpoints.h) and go on later from it with the figures a walk from the first line gives.
class CostChain {
public:
    void reset();
    // Goes on from a kept state: the warehouses, the code's latest purchase price and where the
    // walk stood.
    void restore(std::vector<WarehouseCost> warehouses, std::optional<Amount> lastPurchase, ChainPosition position);
    // Feeds the next line; answers the line's new figures when its price must change. The line
    // counts, at those figures, in the totals of what moved (MovedTotals) of its warehouses.
    std::optional<Repriced> feed(const MovementLine& line);

    const std::vector<WarehouseCost>& warehouses() const { return m_warehouses; }
    bool hasPurchase() const { return m_hasPurchase; }
    Amount lastPurchase() const { return m_lastPurchase; }
    const ChainPosition& position() const { return m_position; }

    // The figures of a line sold at `price`: amount (`amount` when given, else quantity x price),
    // VAT and amount with VAT at the columns' scale.
    static Repriced priced(const MovementLine& line, Amount price, std::optional<Amount> amount = std::nullopt);

private:
    WarehouseCost& at(const QString& depo);
    static void receive(WarehouseCost& w, Amount qty, Amount price, Amount amount);
    static void returnToVendor(WarehouseCost& w, Amount qty, Amount price);
    // The price an issue from `w` leaves at; nullopt when nothing is known (the line's own stands).
    std::optional<Amount> issuePrice(const WarehouseCost& w) const;

    std::vector<WarehouseCost> m_warehouses;
    Amount m_lastPurchase;
    bool m_hasPurchase = false;
    ChainPosition m_position;
};

} // namespace zs::stock
