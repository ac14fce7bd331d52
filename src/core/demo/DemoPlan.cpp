/*
 * Builds the whole demo plan in memory from today's date and a seed: stock and product cards,
 * daily product vouchers, and the stock vouchers that keep the warehouses supplied. planDemo runs
 * Builder's steps in a fixed order. cards() makes the cards and resolves recipes. sales()
 * simulates every day from the plan start to two weeks past today and records what each recipe
 * takes from each warehouse. stockMovements() then turns that consumption into purchases,
 * transfers, returns, consumption and waste, booking each through book(), which tracks quantity
 * and value held per stock and warehouse and prices issues at average cost.
 */
#include "demo/DemoPlan.h"

#include "demo/DemoCatalog.h"
#include "services/NextCode.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace zs::demo {

namespace {

// Warehouse codes: purchases arrive in the main store, which feeds the kitchen, the bar and the
// pastry by transfer.
const QString kitchen = QStringLiteral("02"), bar = QStringLiteral("03"), pastry = QStringLiteral("04");
const QString mainStore = QStringLiteral("01");

// Every unit other than kilos is handed over in whole pieces.
bool countable(const QString& unit) { return unit != QStringLiteral("KİLO"); }

// Rounds a wanted quantity up to what is handed over: whole pieces, or kilos in `step`s.
Amount roundUp(double quantity, const QString& unit, double step)
{
    // A non-positive quantity gives zero, which the callers treat as nothing to hand over.
    if (quantity <= 0)
        return {};
    const double unitStep = countable(unit) ? 1.0 : step;
    // The small epsilon stops a quotient pushed just over a whole number by floating-point error,
    // such as 1.1 / 0.1, from rising one more step. Example: 2.31 kilos in 0.1 steps gives
    // ceil(23.1) × 0.1 = 2.4, and 2.3 pieces gives 3.
    return Amount::fromDouble(std::ceil(quantity / unitStep - 1e-9) * unitStep);
}

// Holds the plan under construction and the state the three steps share. cards() must run before
// sales(), and sales() before stockMovements(), because each step reads what the one before it
// filled.
struct Builder {
    DemoPlan plan;
    // Seeded once in planDemo, and every draw in sales() and stockMovements() comes from it.
    // Adding, removing or reordering a draw changes all data generated after it for the same seed.
    QRandomGenerator rng;
    QDate horizon; // sales are simulated past today to size the last deliveries
    // consumption[stock][warehouse][day index]
    QVector<QMap<QString, QVector<double>>> consumption;
    // stock held per (stock, warehouse): quantity and value, for issue prices
    QMap<QPair<int, QString>, QPair<Amount, Amount>> held;

    // A draw in [0, 1).
    double uniform() { return rng.generateDouble(); }
    // Days counted from the plan start; this is the index used in the consumption vectors.
    int dayIndex(const QDate& d) const { return int(plan.start.daysTo(d)); }

    void cards();
    void sales();
    void stockMovements();
    void addSale(QMap<QString, PlanProductVoucher>& vouchers, const QDate& day, const QString& dept, int product,
                 Amount qty);
    void book(PlanStockVoucher& v);
    Amount costOf(int stock, const QString& warehouse) const;
};

// Numbers the stock and product cards within each group and links each recipe line to its stock
// card by name.
void Builder::cards()
{
    QHash<QString, int> byName;
    QMap<QString, QString> lastSira;
    QHash<QString, const catalog::StockGroup*> groups;
    for (const catalog::StockGroup& g : catalog::stockGroups())
        groups.insert(QString::fromUtf8(g.code), &g);
    for (const catalog::StockItem& item : catalog::stockItems()) {
        PlanStock s;
        s.group = QString::fromUtf8(item.group);
        // A card's code is its group code followed by the group's next running number.
        const QString previous = lastSira.value(s.group);
        // The first item of a group gets "01", and each later item of that group advances by
        // nextCode, in catalog order.
        s.sira = previous.isEmpty() ? QStringLiteral("01") : nextCode(previous);
        lastSira.insert(s.group, s.sira);
        s.code = s.group + s.sira;
        s.name = QString::fromUtf8(item.name);
        s.unit = QString::fromUtf8(item.unit);
        s.basePrice = item.price;
        // VAT rate, vendor and the fresh flag come from the card's stock group, not from the item.
        s.vatRate = groups.value(s.group)->vatRate;
        s.vendor = QString::fromUtf8(groups.value(s.group)->vendor);
        s.fresh = groups.value(s.group)->fresh;
        // Names map to stock indexes for the recipe lookup below; if two items share a name, the
        // later index wins.
        byName.insert(s.name, int(plan.stocks.size()));
        plan.stocks << s;
    }
    QMap<QString, QString> lastProduct;
    for (const catalog::Product& item : catalog::products()) {
        PlanProduct p;
        p.group = QString::fromUtf8(item.group);
        const QString previous = lastProduct.value(p.group);
        // The product card's own rule: the group's next sequence from "01", the code the group's
        // code followed by it.
        const QString running = previous.isEmpty() ? QStringLiteral("01") : nextCode(previous);
        lastProduct.insert(p.group, running);
        p.sequence = running;
        p.code = p.group + running;
        p.name = QString::fromUtf8(item.name);
        p.price = Amount::fromDouble(item.price);
        p.vatRate = item.vatRate;
        p.revenueGroup = QString::fromUtf8(item.revenueGroup);
        p.perDay = item.perDay;
        // Bar products draw on the bar warehouse, group 07 on the pastry and the rest on the
        // kitchen. sales() books their recipe consumption against this warehouse.
        p.warehouse = item.bar ? bar : p.group == QLatin1String("07") ? pastry : kitchen;
        for (const catalog::RecipeLine& r : item.recipe) {
            const int stock = byName.value(QString::fromUtf8(r.stockName), -1);
            if (stock < 0) // a slip in the catalog: fail loudly rather than drop the line
                throw std::logic_error(std::string("demo recipe names an unknown stock item: ") + r.stockName);
            p.recipe << PlanRecipeLine{stock, r.quantity, r.waste};
        }
        plan.products << p;
    }
}

// Appends a line to the day's voucher for this department and warehouse, creating the voucher on
// first use. A zero quantity adds nothing, so no line ever has a zero quantity.
void Builder::addSale(QMap<QString, PlanProductVoucher>& vouchers, const QDate& day, const QString& dept, int product,
                      Amount qty)
{
    if (qty.isZero())
        return;
    const PlanProduct& p = plan.products[product];
    // The key is the department code followed by the warehouse code, as "01" + "02" = "0102", so a
    // department's lines from different warehouses go to separate vouchers.
    PlanProductVoucher& v = vouchers[dept + p.warehouse];
    if (v.lines.isEmpty()) {
        v.date = day;
        v.kind = QStringLiteral("SATIS");
        v.department = dept;
        v.warehouse = p.warehouse;
    }
    v.lines << PlanProductLine{product, qty};
}

void Builder::sales()
{
    // Units sold on an ordinary day, by day of the week (Monday first). The catalog's figures are
    // those of a busy day; 0.4 of them makes a mid-sized restaurant.
    static const double weekday[] = {0.8, 0.85, 0.9, 1.0, 1.3, 1.5, 1.3};
    // The day count includes both ends; each consumption vector is sized to it on first use.
    const int days = int(plan.start.daysTo(horizon)) + 1;
    consumption.resize(plan.stocks.size());
    int banquetWeek = 0;
    for (QDate day = plan.start; day <= horizon; day = day.addDays(1)) {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one.
        const double dayFactor = weekday[day.dayOfWeek() - 1];
        // Friday, Saturday and Sunday count as the weekend, which opens department 03.
        const bool weekend = day.dayOfWeek() >= 5;
        QMap<QString, PlanProductVoucher> vouchers; // department + warehouse, in code order
        for (int i = 0; i < plan.products.size(); ++i) {
            const PlanProduct& p = plan.products[i];
            const bool drink = p.warehouse == bar;
            auto units = [&](double factor) {
                // Scales the catalog's daily figure and spreads it by ±40% at random. It then
                // rounds down after adding a second draw, which rounds the fraction up with a
                // chance equal to that fraction. Example: a mean of 6 with a first draw of 0.25
                // gives 4.8, which becomes 5 with chance 0.8 and 4 otherwise.
                const double mean = p.perDay * factor * dayFactor * 0.4;
                return Amount::fromDouble(std::floor(mean * (0.6 + 0.8 * uniform()) + uniform()));
            };
            // Every product sells in department 01. Drinks and group 02 also sell in 02,
            // everything sells in 03 at weekends, and the takeaway groups plus two named items
            // sell in 20.
            addSale(vouchers, day, QStringLiteral("01"), i, units(1.0));
            if (drink || p.group == QLatin1String("02"))
                addSale(vouchers, day, QStringLiteral("02"), i, units(drink ? 0.7 : 0.3));
            if (weekend)
                addSale(vouchers, day, QStringLiteral("03"), i, units(0.45));
            const bool takeaway = QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("05"),
                                              QStringLiteral("06")}.contains(p.group) ||
                                  p.name == QLatin1String("Kola") || p.name == QLatin1String("Ayran");
            if (takeaway)
                addSale(vouchers, day, QStringLiteral("20"), i, units(0.2));
        }
        // A banquet every other Saturday: one set menu for every guest.
        if (day.dayOfWeek() == 6 && (banquetWeek++ % 2) == 0) {
            // banquetWeek advances only on Saturdays, because of the short-circuit above, so the
            // first Saturday in the range has a banquet, the next does not, and so on. Guests
            // number 60 to 149, each of the six named dishes is sold once per guest, and a name
            // matching no product is skipped.
            const Amount guests = Amount::fromDouble(60 + rng.bounded(90));
            for (const char* name : {"Mercimek Çorbası", "Çoban Salata", "Izgara Köfte", "Sütlaç", "Su", "Çay"})
                for (int i = 0; i < plan.products.size(); ++i)
                    if (plan.products[i].name == QString::fromUtf8(name))
                        addSale(vouchers, day, QStringLiteral("04"), i, guests);
        }
        // Staff meals: a soup and a main dish for the shift.
        if (day.dayOfWeek() != 1) {
            // Staff meals skip Mondays. The person code runs from P010 to P013, with 8 to 12
            // portions of soup and a main dish that alternates between odd and even days of the
            // month.
            PlanProductVoucher staff;
            staff.date = day;
            staff.kind = QStringLiteral("PERSONEL");
            staff.warehouse = kitchen;
            staff.department = QStringLiteral("01");
            staff.person = QStringLiteral("P0%1").arg(10 + rng.bounded(4));
            staff.note = QStringLiteral("Personel yemeği");
            const Amount heads = Amount::fromDouble(8 + rng.bounded(5));
            const char* mainDish = day.day() % 2 ? "Tavuk Sote" : "Kuru Fasulye Pilav";
            for (const char* name : {"Mercimek Çorbası", mainDish})
                for (int i = 0; i < plan.products.size(); ++i)
                    if (plan.products[i].name == QString::fromUtf8(name))
                        staff.lines << PlanProductLine{i, heads};
            // Keys starting with "~" sort after every department key, so the special vouchers come
            // after the day's sales in the plan.
            vouchers.insert(QStringLiteral("~1"), staff);
        }
        // Now and then a treat on the house and a dish sent back.
        if (day.day() % 6 == 0) {
            // Treats come on days 6, 12, 18, 24 and 30 of a month. Each group 07 product is picked
            // with a chance of one in three, for 1 to 3 units, and no voucher is kept if nothing
            // is picked.
            PlanProductVoucher treat;
            treat.date = day;
            treat.kind = QStringLiteral("IKRAM");
            treat.warehouse = pastry;
            treat.department = QStringLiteral("01");
            treat.note = QStringLiteral("Müdür ikramı");
            for (int i = 0; i < plan.products.size(); ++i)
                if (plan.products[i].group == QLatin1String("07") && rng.bounded(3) == 0)
                    treat.lines << PlanProductLine{i, Amount::fromDouble(1 + rng.bounded(3))};
            if (!treat.lines.isEmpty())
                vouchers.insert(QStringLiteral("~2"), treat);
        }
        // On the 17th, one unit of a product from the first half of the product list is written
        // off against the kitchen.
        if (day.day() == 17) {
            PlanProductVoucher waste;
            waste.date = day;
            waste.kind = QStringLiteral("ZAYII");
            waste.warehouse = kitchen;
            waste.department = QStringLiteral("01");
            waste.note = QStringLiteral("İade edilen / yanan yemek");
            waste.lines << PlanProductLine{int(rng.bounded(qint32(plan.products.size() / 2))), Amount::fromDouble(1)};
            vouchers.insert(QStringLiteral("~3"), waste);
        }
        // Every voucher, including those from today to the horizon, adds recipe quantity plus
        // waste, times the units, to its own warehouse on that day. Only vouchers dated before
        // today are kept in the plan.
        for (const PlanProductVoucher& v : vouchers) {
            for (const PlanProductLine& line : v.lines)
                for (const PlanRecipeLine& r : plan.products[line.product].recipe) {
                    QVector<double>& perDay = consumption[r.stock][v.warehouse];
                    if (perDay.isEmpty())
                        perDay.resize(days);
                    perDay[dayIndex(day)] += line.quantity.toDouble() * (r.quantity + r.waste);
                }
            if (day < plan.today)
                plan.productVouchers << v;
        }
    }
}

// Average cost per unit is the value held divided by the quantity held, or zero when nothing
// positive is held. For example, 10 kilos worth 450 give 45.
Amount Builder::costOf(int stock, const QString& warehouse) const
{
    const auto h = held.value({stock, warehouse});
    return h.first.raw() > 0 ? (h.second / h.first) : Amount();
}

// Takes the voucher's lines into the stock held, pricing issues at the average cost.
void Builder::book(PlanStockVoucher& v)
{
    // The out side is booked first, so a transfer brings into the receiving warehouse the same
    // price it was just issued at. Purchases have no out side and keep their own price.
    for (PlanStockLine& line : v.lines) {
        if (!v.out.isEmpty()) {
            const Amount price = costOf(line.stock, v.out);
            // Every kind except purchase takes the average cost at the moment of booking, so
            // prices depend on the order in which vouchers are booked.
            if (v.kind != QLatin1String("ALIS"))
                line.price = price;
            auto& h = held[{line.stock, v.out}];
            const Amount value = line.quantity * line.price;
            h.first -= line.quantity;
            h.second -= value;
        }
        if (!v.in.isEmpty()) {
            auto& h = held[{line.stock, v.in}];
            h.first += line.quantity;
            h.second += line.quantity * line.price;
        }
    }
    // The plan keeps a copy taken after pricing; the caller's voucher is priced as well, since it
    // is passed by reference.
    plan.stockVouchers << v;
}

// Walks every day from the plan start to today and books, in this order, purchases, returns,
// transfers, cleaning consumption and waste. Purchases come first so that a day's transfers can
// draw on that day's deliveries.
void Builder::stockMovements()
{
    const QString storekeeper = QStringLiteral("P014");
    // Transfer days are the plan start, Mondays and Thursdays; weekly buying days are the plan
    // start and Mondays. nextDay returns the first matching day strictly after d.
    auto isTransferDay = [&](const QDate& d) { return d == plan.start || d.dayOfWeek() == 1 || d.dayOfWeek() == 4; };
    auto isWeeklyDay = [&](const QDate& d) { return d == plan.start || d.dayOfWeek() == 1; };
    auto nextDay = [&](QDate d, auto pred) {
        do d = d.addDays(1);
        while (!pred(d));
        return d;
    };
    // Consumption of a stock item in a warehouse over [from, to).
    auto used = [&](int stock, const QString& wh, const QDate& from, const QDate& to) {
        // A warehouse that never used the item gives an empty vector and a sum of zero; the index
        // also stops at the vector's end.
        const QVector<double> perDay = consumption[stock].value(wh);
        double sum = 0;
        for (int i = dayIndex(from); i < dayIndex(to) && i < perDay.size(); ++i)
            sum += perDay[i];
        return sum;
    };
    // Transfers planned per transfer day, so purchases can cover them ahead.
    QMap<QDate, QMap<QString, QVector<Amount>>> transfers; // day -> warehouse -> per stock
    // For each transfer day up to today, each warehouse gets 8% more than its recipes take until
    // the next transfer day, rounded up to whole pieces or 0.1 kilo. Example: 4.2 kilos used gives
    // 4.536, handed over as 4.6.
    for (QDate d = plan.start; d <= plan.today; d = nextDay(d, isTransferDay))
        for (const QString& wh : {kitchen, bar, pastry}) {
            QVector<Amount> qty(plan.stocks.size());
            for (int s = 0; s < plan.stocks.size(); ++s)
                qty[s] = roundUp(used(s, wh, d, nextDay(d, isTransferDay)) * 1.08, plan.stocks[s].unit, 0.1);
            transfers[d][wh] = qty;
        }
    const QList<catalog::Vendor>& vendors = catalog::vendors();
    int invoice = 0;
    for (QDate d = plan.start; d <= plan.today; d = d.addDays(1)) {
        // Prices rise linearly by 2% per 30 days; 45 days in, the factor is 1.03.
        const double inflation = 1.0 + 0.02 * plan.start.daysTo(d) / 30.0;
        // Purchases into the main warehouse, one invoice per vendor.
        for (const catalog::Vendor& vendor : vendors) {
            PlanStockVoucher v;
            v.date = d;
            v.kind = QStringLiteral("ALIS");
            v.in = mainStore;
            v.vendor = QString::fromUtf8(vendor.code);
            v.receiver = storekeeper;
            for (int s = 0; s < plan.stocks.size(); ++s) {
                const PlanStock& card = plan.stocks[s];
                if (card.vendor != v.vendor)
                    continue;
                const bool fresh = card.fresh;
                double wanted = 0;
                bool inRecipes = false;
                for (const QString& wh : {kitchen, bar, pastry})
                    inRecipes = inRecipes || !consumption[s].value(wh).isEmpty();
                // Items used in recipes are bought to cover the planned transfers until the next
                // buying day. Fresh items are bought on each transfer day; others only on the
                // weekly day, covering both the Monday and the Thursday transfers. The first day
                // buys 25% extra as opening stock, and later days 5%.
                if (inRecipes) {
                    if (fresh ? !isTransferDay(d) : !isWeeklyDay(d))
                        continue;
                    const QDate until = fresh ? nextDay(d, isTransferDay) : nextDay(d, isWeeklyDay);
                    for (auto it = transfers.constFind(d); it != transfers.constEnd() && it.key() < until; ++it)
                        for (const QVector<Amount>& qty : it.value())
                            wanted += qty[s].toDouble();
                    wanted *= d == plan.start ? 1.25 : 1.05;
                } else if (d == plan.start || (d.dayOfWeek() == 1 && d.day() <= 7)) {
                    // Items that no recipe uses are bought only on the plan start and on the first
                    // Monday of each month: 6 to 25 pieces, or 1 to 4 kilos.
                    wanted = countable(card.unit) ? 6 + rng.bounded(20) : 1 + rng.bounded(4);
                }
                // Kilos are rounded up in half-kilo steps. A zero quantity leaves the item off the
                // invoice, and a vendor with no lines gets neither an invoice nor a number.
                const Amount qty = roundUp(wanted, card.unit, 0.5);
                if (qty.isZero())
                    continue;
                // The unit price is the card's base price times inflation and a random spread of
                // −3% to +3%, rounded to two decimals.
                const double price = card.basePrice * inflation * (0.97 + 0.06 * uniform());
                v.lines << PlanStockLine{s, qty, Amount::fromDouble(price).rounded(2)};
            }
            if (v.lines.isEmpty())
                continue;
            // Invoice numbers count up from F250101 across all vendors.
            v.document = QStringLiteral("F%1").arg(250100 + ++invoice);
            v.note = QStringLiteral("%1 faturası").arg(QString::fromUtf8(vendor.name).section(u' ', 0, 0));
            for (const PlanStockLine& l : v.lines)
                plan.stocks[l.stock].lastPrice = l.price;
            book(v);
        }
        // Returns to the vendor: produce that did not pass the check at the door.
        if (d == plan.start.addDays(20) || d == plan.start.addDays(52)) {
            // Returns happen on the 20th and 52nd day after the plan start, always to vendor S003,
            // and are numbered by month. Their lines carry no price, so book() prices them at
            // average cost.
            PlanStockVoucher v{d, QStringLiteral("IADE"), {}, mainStore, QStringLiteral("S003"), QStringLiteral("IA%1").arg(d.month()),
                               {}, storekeeper, QStringLiteral("Bozuk ürün iadesi"), {}};
            // The two items of that vendor with the most left in the store, up to half of it.
            QList<QPair<Amount, int>> candidates;
            for (int s = 0; s < plan.stocks.size(); ++s)
                if (plan.stocks[s].vendor == v.vendor && plan.stocks[s].unit == QStringLiteral("KİLO"))
                    candidates << qMakePair(held.value({s, mainStore}).first, s);
            // The items with the most held come first; ties go to the lower stock index, so the
            // result does not depend on the sort's stability.
            std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
            for (int i = 0; i < candidates.size() && i < 2; ++i) {
                // The cap is half the whole kilos held and at most 3 to 6 kilos; for example, 9.7
                // kilos held give a cap of 4.5. Amounts under half a kilo are dropped.
                const double half = std::floor(candidates[i].first.toDouble()) / 2.0;
                const double wanted = std::min(3.0 + rng.bounded(4), std::floor(half * 2) / 2);
                if (wanted >= 0.5)
                    v.lines << PlanStockLine{candidates[i].second, Amount::fromDouble(wanted), {}};
            }
            if (!v.lines.isEmpty())
                book(v);
        }
        // Transfers to the kitchen, the bar and the pastry.
        if (isTransferDay(d)) {
            static const QMap<QString, QPair<QString, QString>> who{
                {kitchen, {QStringLiteral("P003"), QStringLiteral("Mutfak ihtiyacı")}},
                {bar, {QStringLiteral("P008"), QStringLiteral("Bar ihtiyacı")}},
                {pastry, {QStringLiteral("P005"), QStringLiteral("Pastane ihtiyacı")}}};
            // Each warehouse's planned transfer is capped by what the main store holds. Lines that
            // end up zero or negative are removed, and an empty transfer is not booked.
            for (auto it = transfers[d].cbegin(); it != transfers[d].cend(); ++it) {
                // The receiving warehouse is the in side and the main store the out side, so
                // book() moves value at the main store's average cost.
                PlanStockVoucher v{d, QStringLiteral("TRANSFER"), it.key(), mainStore, {}, {}, who[it.key()].first,
                                   storekeeper, who[it.key()].second, {}};
                for (int s = 0; s < plan.stocks.size(); ++s)
                    if (!it.value()[s].isZero())
                        v.lines << PlanStockLine{s, std::min(it.value()[s], held.value({s, mainStore}).first), {}};
                v.lines.removeIf([](const PlanStockLine& l) { return l.quantity.raw() <= 0; });
                if (!v.lines.isEmpty())
                    book(v);
            }
        }
        // Cleaning supplies are used up every Friday.
        if (d.dayOfWeek() == 5) {
            // Every Friday, each group 12 item with at least 2 held in the main store loses a
            // third of it, rounded down.
            PlanStockVoucher v{d, QStringLiteral("TUKETIM"), {}, mainStore, {}, {}, {}, storekeeper,
                               QStringLiteral("Temizlik malzemesi sarfı"), {}};
            for (int s = 0; s < plan.stocks.size(); ++s) {
                const Amount have = held.value({s, mainStore}).first;
                if (plan.stocks[s].group == QLatin1String("12") && have >= Amount::fromDouble(2))
                    v.lines << PlanStockLine{s, Amount::fromDouble(std::floor(have.toDouble() / 3)), {}};
            }
            if (!v.lines.isEmpty())
                book(v);
        }
        // Waste: wilted greens in the kitchen every ten days, a broken bottle at the bar each month.
        if (d.day() % 10 == 5 || d.day() == 22) {
            // Kitchen waste falls on days 5, 15 and 25 and bar waste on day 22, with at most two
            // lines each time.
            const QString wh = d.day() == 22 ? bar : kitchen;
            PlanStockVoucher v{d, QStringLiteral("ZAYII"), {}, wh, {}, {}, {},
                               wh == bar ? QStringLiteral("P008") : QStringLiteral("P003"),
                               wh == bar ? QStringLiteral("Kırılan şişe") : QStringLiteral("Bozulan sebze meyve"), {}};
            for (int s = 0; s < plan.stocks.size() && v.lines.size() < 2; ++s) {
                const QString group = plan.stocks[s].group;
                const bool fits = wh == bar ? group == QLatin1String("11") : (group == QLatin1String("03") || group == QLatin1String("04"));
                const Amount have = held.value({s, wh}).first;
                // An item is considered only if it fits the warehouse and at least 5 are held
                // there, and then only with a chance of one in four. That draw is made only for
                // items that pass the first two tests.
                if (!fits || have < Amount::fromDouble(5) || rng.bounded(4) != 0)
                    continue;
                // The loss is one piece, or 0.5, 1 or 1.5 kilos.
                const Amount lost = countable(plan.stocks[s].unit) ? Amount::fromDouble(1)
                                                                   : Amount::fromDouble(0.5 + rng.bounded(3) * 0.5);
                // What the recipes take until the next transfer stays on the shelf: automatic
                // production books it every night.
                const Amount spare = have - Amount::fromDouble(used(s, wh, plan.start, nextDay(d, isTransferDay)));
                if (spare >= lost)
                    v.lines << PlanStockLine{s, lost, {}};
            }
            if (!v.lines.isEmpty())
                book(v);
        }
    }
    // Each card's average cost is taken from what the main store holds at the end of the run,
    // rounded to two decimals, and is zero when nothing positive is held.
    for (int s = 0; s < plan.stocks.size(); ++s)
        plan.stocks[s].avgCost = costOf(s, mainStore).rounded(2);
}

} // namespace

// The start is the first day of the month two months before today's month, so the plan spans two
// full months plus the current month up to today. Sales run to 14 days past today so that the last
// deliveries are sized for demand after today.
DemoPlan planDemo(const QDate& today, quint32 seed)
{
    Builder b{{}, QRandomGenerator(seed), {}, {}, {}};
    b.plan.today = today;
    b.plan.start = QDate(today.year(), today.month(), 1).addMonths(-2);
    b.horizon = today.addDays(14);
    b.cards();
    b.sales();
    b.stockMovements();
    return b.plan;
}

} // namespace zs::demo
