// Balances, the moving average costing and the price look-ups, with hand-computed figures.
#include "CostingFixture.h"

#include "product/ProductCost.h"
#include "stock/CostTable.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"

#include <QSqlQuery>

using namespace zs;
using namespace zs::stock;

namespace {
double num(Amount a) { return a.toDouble(); }
} // namespace

class Costing : public CostingFixture {
protected:
    void cost(const QString& sk)
    {
        up_StokCikisDuzenleStogaGore(db(), sk);
        up_StokMaliyetGuncelle(db(), sk);
    }
    // MIKTAR, ORTMALIYET, SONFIYAT (-1 for NULL) and SONTARIH of a cost row.
    std::tuple<double, double, double, QDate> costRow(const QString& sk, const QString& depo)
    {
        QSqlQuery q = db().exec("SELECT MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH FROM STOKMALIYET "
                                "WHERE STOKKODU = :sk AND DEPO = :d",
                                {{"sk", sk}, {"d", depo}});
        if (!q.next())
            return {-99, -99, -99, {}};
        auto v = [&](int i) { return q.value(i).isNull() ? -1.0 : roundToScale(q.value(i).toDouble(), 4); };
        return {v(0), v(1), v(2), dateValue(q.value(3))};
    }
    double voucherTotal(int id, const char* column)
    {
        return column_(QStringLiteral("SELECT %1 FROM STOKFIS WHERE ID = :id").arg(QLatin1String(column)), id);
    }
    double column_(const QString& sql, int id) { return column(sql, {{"id", id}}); }
};

TEST_F(Costing, BalanceAndAverageCostOfOneWarehouse)
{
    EXPECT_EQ(num(stockBalance(db(), "01", "A")), 0.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("31.12.2025"))), 0.0);

    purchase("01.03.2025", "01", "A", 10, 2);
    purchase("02.03.2025", "01", "A", 10, 4);
    issue("03.03.2025", "01", "A", 5, 3);
    EXPECT_EQ(num(stockBalance(db(), "01", "A")), 15.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("03.03.2025"))), 3.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("01.03.2025"))), 2.0) << "lines dated on the day count";
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("28.02.2025"))), 0.0);

    transfer("04.03.2025", "01", "02", "A", 5);
    EXPECT_EQ(num(stockBalance(db(), "01", "A")), 10.0);
    EXPECT_EQ(num(stockBalance(db(), "02", "A")), 5.0);
    // Warehouse codes are matched exactly, wildcards included.
    EXPECT_EQ(num(stockBalance(db(), "0%", "A")), 0.0);
    EXPECT_EQ(num(stockBalance(db(), "0_", "A")), 0.0);
    EXPECT_EQ(num(stockBalance(db(), "01", "a")), 0.0);

    issue("10.03.2025", "01", "A", 10);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("10.03.2025"))), 0.0) << "empty that day";
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "A", d("09.03.2025"))), 3.0);
}

TEST_F(Costing, TransferChainAcrossThreeWarehouses)
{
    purchase("01.03.2025", "01", "A", 10, 2);
    purchase("02.03.2025", "01", "A", 10, 4);
    const int t1 = transfer("03.03.2025", "01", "02", "A", 4);
    purchase("04.03.2025", "02", "A", 2, 6);
    const int t2 = transfer("05.03.2025", "02", "03", "A", 3);
    const int use3 = issue("06.03.2025", "03", "A", 1, 9);
    const int use1 = voucher("TUKETIM", "07.03.2025", {}, "01", {{"A", 6, 1, 10}});
    cost("A");

    EXPECT_EQ(price(t1), 3.0);   // (10 x 2 + 10 x 4) / 20
    EXPECT_EQ(price(t2), 4.0);   // (4 x 3 + 2 x 6) / 6
    EXPECT_EQ(price(use3), 4.0); // entered 03 at the price it left 02
    EXPECT_EQ(price(use1), 3.0);
    // The voucher's totals follow its repriced line: 6 x 3 = 18, VAT 10 % = 1,8.
    EXPECT_EQ(voucherTotal(use1, "TUTAR"), 18.0);
    EXPECT_EQ(voucherTotal(use1, "TUTARKDV"), 1.8);
    EXPECT_EQ(voucherTotal(use1, "GTOPLAM"), 19.8);
    EXPECT_EQ(voucherTotal(use1, "VergilerDahilToplam"), 19.8);
    EXPECT_EQ(column("SELECT KDVDahilTutar FROM STOKHAREKET WHERE FISID = :id", {{"id", use1}}), 19.8);

    EXPECT_EQ(costRow("A", "01"), std::make_tuple(10.0, 3.0, 4.0, d("02.03.2025")));
    EXPECT_EQ(costRow("A", "02"), std::make_tuple(3.0, 4.0, 6.0, d("04.03.2025")));
    EXPECT_EQ(costRow("A", "03"), std::make_tuple(2.0, 4.0, -1.0, QDate()));
    EXPECT_EQ(count("STOKMALIYET"), 3);

    EXPECT_EQ(up_StokFiyatBulOrtalama(db(), "A", "03").value("RES").toDouble(), 4.0);
    EXPECT_EQ(up_StokFiyatBulSon(db(), "A", "01").value("RES").toDouble(), 4.0);
    // 03 never bought the item: its latest purchase anywhere.
    EXPECT_EQ(up_StokFiyatBulSon(db(), "A", "03").value("RES").toDouble(), 6.0);

    // A second run finds nothing to change.
    const int before = count("STOKHAREKET", "FIYAT = 3");
    cost("A");
    EXPECT_EQ(count("STOKHAREKET", "FIYAT = 3"), before);
}

TEST_F(Costing, BackDatedPurchaseRepricesTheIssuesAfterIt)
{
    purchase("01.03.2025", "01", "B", 10, 2);
    const int use = voucher("TUKETIM", "10.03.2025", {}, "01", {{"B", 5, 0, 20}});
    cost("B");
    EXPECT_EQ(price(use), 2.0);
    EXPECT_EQ(voucherTotal(use, "GTOPLAM"), 12.0);

    purchase("05.03.2025", "01", "B", 10, 5); // the invoice entered late, with its own date
    purchase("15.03.2025", "01", "B", 10, 50); // after the issue: no effect on it
    cost("B");
    EXPECT_EQ(price(use), 3.5); // (10 x 2 + 10 x 5) / 20
    EXPECT_EQ(voucherTotal(use, "TUTAR"), 17.5);
    EXPECT_EQ(voucherTotal(use, "TUTARKDV"), 3.5);
    EXPECT_EQ(voucherTotal(use, "GTOPLAM"), 21.0);
    // 15 on hand at 3,5 and 10 at 50: (52,5 + 500) / 25 = 22,1.
    EXPECT_EQ(std::get<1>(costRow("B", "01")), 22.1);
}

TEST_F(Costing, IssuesBeforeTheInvoiceAndRecovery)
{
    // Issued before anything was known about the item: the typed price stands.
    const int early = issue("01.03.2025", "01", "C", 5, 7);
    purchase("02.03.2025", "01", "C", 10, 4);
    const int after = issue("03.03.2025", "01", "C", 3);
    cost("C");
    EXPECT_EQ(price(early), 7.0);
    EXPECT_EQ(price(after), 4.0) << "the receipt that covers a shortage sets the cost";
    EXPECT_EQ(costRow("C", "01"), std::make_tuple(2.0, 4.0, 4.0, d("02.03.2025")));

    // Short, then recovered: a blend with the negative quantity would give (-6 x 2 + 10 x 6) / 4 = 12.
    purchase("01.03.2025", "01", "D", 10, 2);
    const int over = issue("02.03.2025", "01", "D", 15);
    const int shortIssue = issue("03.03.2025", "01", "D", 1);
    purchase("04.03.2025", "01", "D", 10, 6);
    const int recovered = issue("05.03.2025", "01", "D", 2);
    cost("D");
    EXPECT_EQ(price(over), 2.0);
    EXPECT_EQ(price(shortIssue), 2.0) << "a short warehouse issues at its last average";
    EXPECT_EQ(price(recovered), 6.0);
    EXPECT_EQ(costRow("D", "01"), std::make_tuple(2.0, 6.0, 6.0, d("04.03.2025")));
    EXPECT_EQ(num(stockBalance(db(), "01", "D")), 2.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "D", d("03.03.2025"))), 2.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "D", d("05.03.2025"))), 6.0);

    // A warehouse that never received the item issues at the item's latest purchase anywhere.
    const int elsewhere = issue("06.03.2025", "05", "D", 1, 99);
    cost("D");
    EXPECT_EQ(price(elsewhere), 6.0);
    EXPECT_EQ(std::get<0>(costRow("D", "05")), -1.0);
    EXPECT_EQ(std::get<1>(costRow("D", "05")), -1.0) << "no average before the first receipt";
    EXPECT_EQ(up_StokFiyatBulOrtalama(db(), "D", "05").value("RES").toDouble(), 6.0);
}

TEST_F(Costing, ReturnToTheVendorLeavesAtItsOwnPrice)
{
    // 10 at 2 and 10 at 4, 5 consumed at 3, 5 returned at 5: 10 left worth 60 - 15 - 25 = 20.
    purchase("01.03.2025", "01", "E", 10, 2);
    purchase("02.03.2025", "01", "E", 10, 4);
    const int use = issue("03.03.2025", "01", "E", 5);
    const int ret = voucher("IADE", "04.03.2025", {}, "01", {{"E", 5, 5}});
    const int after = issue("05.03.2025", "01", "E", 2);
    cost("E");
    EXPECT_EQ(price(use), 3.0);
    EXPECT_EQ(price(ret), 5.0) << "the vendor's document is never repriced";
    EXPECT_EQ(voucherTotal(ret, "TUTAR"), 25.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "01", "E", d("04.03.2025"))), 2.0);
    EXPECT_EQ(price(after), 2.0);
    EXPECT_EQ(costRow("E", "01"), std::make_tuple(8.0, 2.0, 4.0, d("02.03.2025")));

    // The full rebuild walks the same way.
    db().exec("UPDATE STOKHAREKET SET FIYAT = 9 WHERE FISID = :id", {{"id", after}});
    rebuildAllCosts(db());
    EXPECT_EQ(price(after), 2.0);
    EXPECT_EQ(price(ret), 5.0);

    // A return that empties the warehouse: nothing on hand to value that day.
    purchase("01.03.2025", "02", "R", 4, 3);
    voucher("IADE", "02.03.2025", {}, "02", {{"R", 4, 3}});
    EXPECT_EQ(num(warehouseAverageCost(db(), "02", "R", d("01.03.2025"))), 3.0);
    EXPECT_EQ(num(warehouseAverageCost(db(), "02", "R", d("02.03.2025"))), 0.0);
}

// The average is kept to four places, the value on hand is not: the issue that empties a
// warehouse leaves at what is left of the value, so what went out adds up to what came in.
TEST_F(Costing, TheIssueThatEmptiesAWarehouseLeavesAtTheValueLeft)
{
    // 1 800 bought for 200 + 154 = 354,00: an average of 0,19666... kept as 0,1967.
    purchase("01.03.2025", "01", "S", 1000, 0.20);
    purchase("02.03.2025", "01", "S", 800, 0.1925);
    const int first = issue("03.03.2025", "01", "S", 900);
    const int last = issue("04.03.2025", "01", "S", 900);
    cost("S");
    EXPECT_EQ(price(first), 0.1967);
    EXPECT_EQ(voucherTotal(first, "TUTAR"), 177.03);
    EXPECT_EQ(price(last), 0.1966); // 176,97 / 900
    EXPECT_EQ(voucherTotal(last, "TUTAR"), 176.97) << "354,00 - 177,03, not 900 x 0,1967 = 177,03";
    EXPECT_EQ(column("SELECT SUM(TUTAR) FROM STOKHAREKET WHERE STOKKODU = 'S' AND CDEPO = '01'"), 354.0);
    EXPECT_EQ(costRow("S", "01"), std::make_tuple(0.0, 0.1967, 0.1925, d("02.03.2025")));

    // A transfer that empties its source carries the value whole into the other warehouse, and the
    // issue that empties that one leaves at it: 1 + 4 = 5,00 in, 5,00 out (not 3 x 1,6667).
    purchase("01.03.2025", "01", "T", 1, 1);
    purchase("02.03.2025", "01", "T", 2, 2);
    const int moved = transfer("03.03.2025", "01", "02", "T", 3);
    const int used = issue("04.03.2025", "02", "T", 3);
    cost("T");
    EXPECT_EQ(price(moved), 1.6667);
    EXPECT_EQ(voucherTotal(moved, "TUTAR"), 5.0);
    EXPECT_EQ(voucherTotal(used, "TUTAR"), 5.0);
    EXPECT_EQ(std::get<1>(costRow("T", "02")), 1.6667);

    // The full rebuild reaches the same figures and finds nothing to change.
    const RebuildStats repeat = rebuildAllCosts(db());
    EXPECT_EQ(repeat.repricedLines + repeat.vouchers + repeat.costRows, 0);
}

// The rebuild mends the totals of every voucher that disagrees with its lines, whether or not its
// lines needed a new price, and counts them.
TEST_F(Costing, TheRebuildMendsVoucherTotalsThatDisagreeWithTheirLines)
{
    const int bought = voucher("ALIS", "01.03.2025", "01", {}, {{"U", 10, 2, 8}});
    const int used = issue("02.03.2025", "01", "U", 4, 2);
    const int empty = voucher("TUKETIM", "03.03.2025", {}, "01", {});
    cost("U");
    db().exec("UPDATE STOKFIS SET TUTAR = 19, GTOPLAM = 21, VergilerDahilToplam = 21 WHERE ID = :id", {{"id", bought}});
    db().exec("UPDATE STOKFIS SET TUTARKDV = 1 WHERE ID = :id", {{"id", used}});
    db().exec("UPDATE STOKFIS SET TUTAR = 5, GTOPLAM = 5, VergilerDahilToplam = 5 WHERE ID = :id", {{"id", empty}});

    const RebuildStats s = rebuildAllCosts(db());
    EXPECT_EQ(s.repricedLines, 0);
    EXPECT_EQ(s.vouchers, 3);
    EXPECT_EQ(voucherTotal(bought, "TUTAR"), 20.0);
    EXPECT_EQ(voucherTotal(bought, "TUTARKDV"), 1.6);
    EXPECT_EQ(voucherTotal(bought, "GTOPLAM"), 21.6);
    EXPECT_EQ(voucherTotal(bought, "VergilerDahilToplam"), 21.6);
    EXPECT_EQ(voucherTotal(used, "TUTARKDV"), 0.0);
    EXPECT_EQ(voucherTotal(empty, "GTOPLAM"), 0.0) << "a voucher without lines adds up to nothing";
    EXPECT_EQ(rebuildAllCosts(db()).vouchers, 0);
}

TEST_F(Costing, PriceLookUpsAndTheirFallbacks)
{
    struct Case {
        const char* sk;
        const char* depo;
        double average;
        double last;
    };
    purchase("01.03.2025", "01", "F", 10, 2);
    purchase("02.03.2025", "02", "F", 10, 8);
    // Two purchases on one day: the later line wins.
    purchase("03.03.2025", "01", "F", 10, 5);
    purchase("03.03.2025", "01", "F", 10, 6);
    cost("F");
    const Case cases[] = {
        {"F", "01", 4.3333, 6}, // (20 + 50 + 60) / 30
        {"F", "02", 8, 8},
        {"F", "07", 6, 6},      // never received: latest purchase anywhere
        {"NONE", "01", 0, 0},   // nothing known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(up_StokFiyatBulOrtalama(db(), c.sk, c.depo).value("RES").toDouble(), c.average) << c.sk << c.depo;
        EXPECT_EQ(up_StokFiyatBulSon(db(), c.sk, c.depo).value("RES").toDouble(), c.last) << c.sk << c.depo;
    }

    // Lines that no costing has seen yet are walked rather than ignored.
    purchase("01.03.2025", "03", "G", 10, 3);
    EXPECT_EQ(up_StokFiyatBulOrtalama(db(), "G", "03").value("RES").toDouble(), 3.0);
    EXPECT_EQ(count("STOKMALIYET", "STOKKODU = 'G'"), 0) << "a look-up writes nothing";

    // The stock price follows the setting.
    session().settings().write("Reçete", "Ortalama fiyat hesapla", "1");
    EXPECT_EQ(stockPrice(session(), "F", "01"), 4.3333);
    session().settings().write("Reçete", "Ortalama fiyat hesapla", "0");
    EXPECT_EQ(stockPrice(session(), "F", "01"), 6.0);
}

TEST_F(Costing, StockPriceUpdateRefreshesLastPurchasePrices)
{
    card("H", 0, 1);
    card("K", 0, 7);
    purchase("01.03.2025", "01", "H", 10, 2.345);
    purchase("02.03.2025", "02", "H", 10, 3.5);
    EXPECT_TRUE(up_StokFiyatGuncelle(db(), "H").isOk());
    EXPECT_EQ(column("SELECT AFIYAT FROM STOK WHERE STOKKODU = 'H'"), 3.5);
    EXPECT_EQ(costRow("H", "01"), std::make_tuple(10.0, 2.345, 2.345, d("01.03.2025")));

    purchase("03.03.2025", "01", "H", 10, 4.125);
    EXPECT_TRUE(up_StokFiyatGuncelle(db(), QString()).isOk());
    EXPECT_EQ(column("SELECT AFIYAT FROM STOK WHERE STOKKODU = 'H'"), 4.13) << "the card keeps two places";
    EXPECT_EQ(std::get<2>(costRow("H", "01")), 4.125);
    EXPECT_EQ(column("SELECT AFIYAT FROM STOK WHERE STOKKODU = 'K'"), 7.0) << "a card never bought keeps its price";
}

// Several codes are costed together from one read; codes with the characters a list of them
// quotes come through whole.
TEST_F(Costing, SeveralCodesCostedTogether)
{
    const QStringList codes{"A\"B", "C,D", "{E}", "F\\G"};
    for (const QString& sk : codes) {
        card(sk, 1);
        purchase("01.03.2025", "01", sk, 2, 10);
        purchase("02.03.2025", "01", sk, 2, 20);
        issue("03.03.2025", "01", sk, 1, 1);
    }
    costSavedLines(db(), codes + QStringList{"YOK", codes.first()});
    for (const QString& sk : codes) {
        EXPECT_EQ(column("SELECT FIYAT FROM STOKHAREKET WHERE STOKKODU = :k AND CDEPO = '01'", {{"k", sk}}), 15)
            << sk.toStdString();
        EXPECT_EQ(column("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = :k", {{"k", sk}}), 3) << sk.toStdString();
        EXPECT_EQ(column("SELECT AFIYAT FROM STOK WHERE STOKKODU = :k", {{"k", sk}}), 20) << sk.toStdString();
    }
    EXPECT_EQ(CostTable(db()).readMany(codes + QStringList{"YOK"}).keys().size(), codes.size());
}

TEST_F(Costing, LastPurchasePricesIntoTheCards)
{
    card("L", 9);
    card("M", 9);
    purchase("01.03.2025", "01", "L", 1, 3);
    purchase("05.03.2025", "01", "L", 1, 5);
    purchase("05.03.2025", "02", "L", 1, 5.555); // same day, later line
    purchase("02.03.2025", "01", "L", 1, 8);
    issue("06.03.2025", "01", "L", 1, 99);
    EXPECT_EQ(writeLastPurchasePricesToCards(db()), 2);
    EXPECT_EQ(column("SELECT SFIYAT FROM STOK WHERE STOKKODU = 'L'"), 5.56);
    EXPECT_EQ(column("SELECT SFIYAT FROM STOK WHERE STOKKODU = 'M'"), 0.0) << "never bought: 0, even with a price before";
    EXPECT_EQ(writeLastPurchasePricesToCards(db()), 0);
}

TEST_F(Costing, ProductCostFromItsRecipe)
{
    purchase("01.03.2025", "02", "UN", 10, 2);
    purchase("02.03.2025", "02", "UN", 10, 4);
    purchase("01.03.2025", "01", "YAG", 10, 50); // only in another warehouse
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('PIDE', 'Pide', '02', 99, 0)");
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('BOS', 'Reçetesiz', '02', 5, 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET) VALUES "
              "('PIDE', 'UN', 0.25, 0.05, 0, 0), ('PIDE', 'YAG', 0.02, 0, 0, 0), ('PIDE', 'TUZ', 0.01, 0, 0, 0)");
    cost("UN");
    cost("YAG");

    EXPECT_TRUE(product::up_UrunMaliyetGuncelle(db(), "PIDE", true).isOk());
    // UN at 3 in 02: (0,25 + 0,05) x 3 = 0,9; YAG never in 02: latest purchase 50, 0,02 x 50 = 1; TUZ unknown: 0.
    EXPECT_EQ(column("SELECT BMALIYET FROM RECETE WHERE STOKKODU = 'UN'"), 3.0);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE WHERE STOKKODU = 'UN'"), 0.9);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE WHERE STOKKODU = 'YAG'"), 1.0);
    EXPECT_EQ(column("SELECT SONBMALIYET FROM RECETE WHERE STOKKODU = 'TUZ'"), 0.0);
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'PIDE'"), 1.9);
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'BOS'"), 5.0) << "only the named product";

    EXPECT_TRUE(product::up_UrunMaliyetGuncelle(db(), QString(), false).isOk());
    // Last prices: UN 4 -> 1,2; YAG 1; every product, the one without lines at 0.
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'PIDE'"), 2.2);
    EXPECT_EQ(column("SELECT MALIYET FROM URUN WHERE KODU = 'BOS'"), 0.0);
}
