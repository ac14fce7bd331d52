// The stock reports on a hand-computed month: the in/out/remaining totals, the stock value of a
// day, the movements of one card, a warehouse's movements and the consumption ledger's cards
// with their lines.
#include "StockReportFixture.h"

#include "catalog/BatchReports.h"
#include "db/Schema.h"
#include "records/ListModel.h"
#include "reports/DefaultTemplates.h"
#include "reports/TemplateRenderer.h"
#include "stock/ConsumptionLedger.h"
#include "stock/StockCosting.h"
#include "stock/StockMovementReport.h"
#include "stock/StockTotalsReports.h"
#include "stock/WarehouseMovementReport.h"

using namespace zs;
using namespace zs::stock;

class StockReports : public StockReportFixture {};

TEST_F(StockReports, InOutRemainingOverAllDatesAndARange)
{
    const QStringList columns{"DEPOKODU",  "STOKKODU",   "GIRENADET", "GIRENTUTAR",
                              "CIKANADET", "CIKANTUTAR", "KALANADET", "KALANTUTAR"};
    struct Case {
        std::optional<DateRange> range;
        QStringList expected;
    };
    const QList<Case> cases{
        // Every date: the empty warehouse 03 shows once, without a stock code.
        {std::nullopt,
         {"01|UN|25|320|5|60|20|250", "01|YAG|4|160|1|40|3|120", "02|UN|5|60|2|24|3|37.5", "03||0|0|0|0|0|0"}},
        // A range: only the lines in it, and no row for a warehouse without any.
        {DateRange{d("01.03.2025"), d("15.03.2025")},
         {"01|UN|20|240|5|60|15|187.5", "01|YAG|4|160|0|0|4|160", "02|UN|5|60|2|24|3|37.5"}},
    };
    inOutRemainingSnapshot(db()).clear();
    ListModel model(db(), inOutRemainingList().emptyQuery());
    EXPECT_EQ(model.rowCount(), 0) << "nothing is loaded before a command";
    for (const Case& c : cases) {
        loadInOutRemaining(db(), c.range);
        model.query().setCondition({});
        model.reload();
        EXPECT_EQ(rows(model, columns), c.expected)
            << (c.range ? c.range->text() : QStringLiteral("all")).toStdString();
    }
}

TEST_F(StockReports, StockValueOfADayPerWarehouseAndCode)
{
    const QStringList columns{"DEPOKODU",      "STOKKODU",      "StokAdedi",         "SonAlisFiyat",
                              "SonFiyatTutar", "OrtalamaFiyat", "OrtalamaFiyatTutar"};
    stockValueSnapshot(db()).clear();
    ListModel model(db(), stockValueList().emptyQuery());
    loadStockValue(db(), d("15.03.2025"));
    model.query().setCondition({});
    model.reload();
    // Each quantity is its own code's (not the warehouse's total); the purchase on 20.03 and the
    // issue on 18.03 come after the day. The average is the plain one of every purchase price
    // into the warehouse: (10 + 14 + 16) / 3 = 13,333; 15 x 13,333 = 199,995 rounds to 200,00.
    EXPECT_EQ(rows(model, columns), (QStringList{"01|UN|15|12.5|187.5|13.333|200", "01|YAG|4|40|160|40|160",
                                                 "02|UN|3|12.5|37.5|12|36", "03||0||0|0|0"}));

    // The grid hides the rows without stock; its footer sums the two values.
    model.query().setFilter("StokAdedi", stockValueDefaultFilter);
    model.reload();
    EXPECT_EQ(model.countAll(), 3);
    EXPECT_DOUBLE_EQ(model.sumOf("SonFiyatTutar"), 385);
    EXPECT_DOUBLE_EQ(model.sumOf("OrtalamaFiyatTutar"), 396);

    // Other days: one before most lines (the lines up to it are summed), the last day (the
    // costing's totals alone).
    model.query().clearFilters();
    const QList<std::pair<QString, QStringList>> days{
        {"05.03.2025",
         {"01|UN|20|12.5|250|13.333|266.66", "01|YAG|0|40|0|40|0", "02|UN|0|12.5|0|12|0", "03||0||0|0|0"}},
        {"20.03.2025",
         {"01|UN|20|12.5|250|13.333|266.66", "01|YAG|3|40|120|40|120", "02|UN|3|12.5|37.5|12|36", "03||0||0|0|0"}},
    };
    for (const auto& [day, expected] : days) {
        loadStockValue(db(), d(day));
        model.reload();
        EXPECT_EQ(rows(model, columns), expected) << day.toStdString();
    }

    // Real totals do not overflow a column: twelve million kilos of flour.
    purchase("14.03.2025", "02", "UN", 12345678.5, 0.25);
    costSavedLines(db(), {"UN"});
    loadStockValue(db(), d("15.03.2025"));
    model.reload();
    EXPECT_EQ(rows(model, columns).value(2), QStringLiteral("02|UN|12345681.5|12.5|154321018.75|6.125|75617299.19"));
}

// A database of an older version gets the totals the reports read from its lines on upgrade,
// the same figures the costing keeps.
TEST_F(StockReports, AnUpgradeFillsTheCostTablesTotals)
{
    for (const char* column :
         {"GIRENADET", "GIRENTUTAR", "CIKANADET", "CIKANTUTAR", "GIRISFIYATTOPLAM", "GIRISFIYATSAYI"})
        db().exec(QStringLiteral("ALTER TABLE STOKMALIYET DROP COLUMN %1").arg(QLatin1String(column)));
    db().exec("UPDATE SCHEMA_VERSION SET VERSION = 11");
    Schema::ensurePeriod(db());
    EXPECT_EQ(rebuildAllCosts(db(), {}, false).costRows, 0);
    loadInOutRemaining(db(), std::nullopt);
    ListModel model(db(), inOutRemainingList().emptyQuery());
    model.query().setCondition({});
    model.reload();
    EXPECT_EQ(rows(model, {"DEPOKODU", "STOKKODU", "GIRENTUTAR", "CIKANTUTAR", "KALANADET"}),
              (QStringList{"01|UN|320|60|20", "01|YAG|160|40|3", "02|UN|60|24|3", "03||0|0|0"}));
}

TEST_F(StockReports, MovementsOfOneCardOrOfAll)
{
    ListModel model(db(), stockMovementList().emptyQuery());
    EXPECT_EQ(model.rowCount(), 0) << "opened from the main window, the screen starts empty";
    const QStringList columns{"TARIH", "STOKKODU", "GDEPO", "CDEPO", "ADET", "TUTAR"};
    struct Case {
        QString code;
        std::optional<DateRange> range;
        QString sort;
        int count;
        QString first;
        double adet;
        double tutar;
    };
    const QList<Case> cases{
        {"UN", std::nullopt, "TARIH", 5, "01.03.2025|UN|01||10|100", 32, 404},
        {"UN", DateRange{d("05.03.2025"), d("12.03.2025")}, "TARIH", 3, "05.03.2025|UN|01||10|140", 17, 224},
        {{}, DateRange{d("06.03.2025"), d("18.03.2025")}, "STOKKODU", 4, "10.03.2025|UN|02|01|5|60", 12, 284},
        {{}, std::nullopt, "TARIH", 7, "01.03.2025|UN|01||10|100", 37, 604},
    };
    for (const Case& c : cases) {
        loadMovements(model.query(), c.code, c.range, c.sort);
        model.reload();
        const QStringList got = rows(model, columns);
        EXPECT_EQ(got.size(), c.count) << c.code.toStdString();
        EXPECT_EQ(got.value(0), c.first) << c.code.toStdString();
        EXPECT_DOUBLE_EQ(model.sumOf("ADET"), c.adet);
        EXPECT_DOUBLE_EQ(model.sumOf("TUTAR"), c.tutar);
    }
    EXPECT_EQ(movementHeader("UN", "Un", DateRange{d("05.03.2025"), d("12.03.2025")}),
              QStringLiteral("UN : Un Tarih Aralığı 05.03.2025 - 12.03.2025"));
    EXPECT_EQ(movementHeader({}, {}, std::nullopt), QStringLiteral(" Tüm liste "));
}

// A card's lines as a clerk reads them: the movement in words, receipts and issues apart (a
// transfer is both, and changes the card's stock by nothing), and the card's stock after each
// line, counted from its first line whatever range the list shows.
TEST_F(StockReports, CardMovementsInWordsWithTheStockAfterEachLine)
{
    db().exec("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, STOKKODU, CDEPO, ADET, FIYAT, TUTAR, DURUM, ISLEM, AYIR) "
              "VALUES (0, '1', :t, 'YAG', '01', 1, 40, 40, 'CIKIS', 'TUKETIM', 'OtoUret')",
              {{"t", d("19.03.2025")}});
    ListModel model(db(), stockMovementList().emptyQuery());
    const QStringList columns{"TARIH", "HAREKET", "GIREN", "CIKAN", "KALAN"};
    struct Case {
        QString code;
        std::optional<DateRange> range;
        QStringList expected;
        double in;
        double out;
    };
    const QList<Case> cases{
        {"UN",
         std::nullopt,
         {"01.03.2025|Alış|10|0|10", "05.03.2025|Alış|10|0|20", "10.03.2025|Transfer|5|5|20",
          "12.03.2025|Tüketim|0|2|18", "20.03.2025|Alış|5|0|23"},
         30,
         7},
        {"UN",
         DateRange{d("05.03.2025"), d("12.03.2025")},
         {"05.03.2025|Alış|10|0|20", "10.03.2025|Transfer|5|5|20", "12.03.2025|Tüketim|0|2|18"},
         15,
         7},
        {"YAG", std::nullopt, {"06.03.2025|Alış|4|0|4", "18.03.2025|Tüketim|0|1|3", "19.03.2025|Üretim|0|1|2"}, 4, 2},
        // Every card's lines: no running stock, it would mix the cards.
        {{}, DateRange{d("18.03.2025"), d("19.03.2025")}, {"18.03.2025|Tüketim|0|1|", "19.03.2025|Üretim|0|1|"}, 0, 2},
    };
    for (const Case& c : cases) {
        loadMovements(model.query(), c.code, c.range, "TARIH");
        showRemaining(model, db(), c.code);
        model.reload();
        EXPECT_EQ(rows(model, columns), c.expected) << c.code.toStdString();
        EXPECT_DOUBLE_EQ(model.sumOf("GIREN"), c.in) << c.code.toStdString();
        EXPECT_DOUBLE_EQ(model.sumOf("CIKAN"), c.out) << c.code.toStdString();
    }
    const auto days = movementDays(db(), "UN");
    ASSERT_TRUE(days);
    EXPECT_EQ(days->text(), QStringLiteral("01.03.2025 - 20.03.2025"));
    EXPECT_FALSE(movementDays(db(), "ET")) << "a card without lines spans no days";
}

TEST_F(StockReports, WarehouseMovementsByTab)
{
    EXPECT_EQ(warehouseTabs(db()), (QStringList{allWarehousesTab, "01:Ana Depo", "02:Mutfak", "03:Bar"}));
    ListModel model(db(), warehouseMovementList().emptyQuery());
    const DateRange march{d("01.03.2025"), d("31.03.2025")};
    const QList<std::pair<QString, int>> cases{
        {allWarehousesTab, 7}, {"01:Ana Depo", 6}, {"02:Mutfak", 2}, {"03:Bar", 0}};
    for (const auto& [tab, count] : cases) {
        loadWarehouseMovements(model.query(), warehouseOfTab(tab), march);
        model.reload();
        EXPECT_EQ(model.countAll(), count) << tab.toStdString();
    }
    loadWarehouseMovements(model.query(), "02", march);
    model.reload();
    EXPECT_EQ(rows(model, {"TARIH", "STOKADI", "GRUP", "CDEPO", "ADET"}),
              (QStringList{"10.03.2025|Un|KURU|01|5", "12.03.2025|Un|KURU|02|2"}));
    // The date button narrows the loaded rows; clearing the filter brings them back.
    model.query().setDateRange("TARIH", d("12.03.2025"), d("12.03.2025"));
    model.reload();
    EXPECT_EQ(model.countAll(), 1);
    EXPECT_EQ(model.query().filterText(), QStringLiteral("TARIH >= 12.03.2025 ve TARIH <= 12.03.2025"));
    model.query().clearFilters();
    model.reload();
    EXPECT_EQ(model.countAll(), 2);
}

TEST_F(StockReports, ConsumptionLedgerPrintsEachCardWithItsLines)
{
    ListModel cards(db(), consumptionLedgerList().emptyQuery());
    struct Case {
        LedgerSelection selection;
        QStringList codes;
    };
    const DateRange march{d("01.03.2025"), d("31.03.2025")};
    const QList<Case> cases{
        {{"02", "KURU", march, true}, {"UN"}},
        {{"01", "KURU", march, true}, {"UN", "YAG"}},
        {{"01", "", march, true}, {}},
        {{"", "", march, false}, {"UN", "YAG"}},
    };
    for (const Case& c : cases) {
        loadLedger(cards.query(), c.selection);
        cards.reload();
        EXPECT_EQ(rows(cards, {"STOKKODU"}), c.codes) << c.selection.text().toStdString();
    }

    // Printed: every card with its own receipts and issues, of every warehouse, in the range.
    const LedgerSelection chosen{"02", "KURU", DateRange{d("01.03.2025"), d("15.03.2025")}, true};
    loadLedger(cards.query(), chosen);
    cards.reload();
    const ReportData data = ledgerData(db(), cards, chosen);
    const QString tmpl = "{{#DMT_DEF}}[{{STOKKODU}} G{{DMQGIRIS_SAYI}}:{{#DMQGIRIS}}{{ADET}}/{{/DMQGIRIS}}"
                         " C{{DMQCIKIS_SAYI}}:{{#DMQCIKIS}}{{CDEPO}}-{{ADET}}/{{/DMQCIKIS}} T{{DMQCIKIS_TOPLAM.TUTAR}}]"
                         "{{/DMT_DEF}}";
    const RenderedReport r = renderTemplate(tmpl, data, {"TuketimMalzemeDefteri", clock().now()});
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(',').toStdString();
    EXPECT_EQ(r.html, QStringLiteral("[UN G2:10,00/10,00/ C2:01-5,00/02-2,00/ T84,00]"));
}

TEST_F(StockReports, EveryReportPrintsWithItsDefaultTemplate)
{
    // The batch data of each report, as the screens print it, through the shipped template: every
    // name the template uses is in the data.
    ReportRequest request;
    request.range = DateRange{d("01.03.2025"), d("31.03.2025")};
    request.date = d("15.03.2025");
    for (const reports::DefaultTemplate& t : reports::defaultTemplates()) {
        const BatchReport* report = findBatchReport(t.reportName);
        if (!report || t.reportName == "MaliyetSapma")
            continue; // the record lists and the sample query; the variance needs two counts (its own tests print it)
        ReportRequest r;
        for (const QString& option : report->options) {
            if (option == "--from")
                r.range = request.range;
            if (option == "--date")
                r.date = request.date;
            if (option == "--depo" && t.reportName == "SiparisOneri") // the others list every warehouse without it
                r.depo = "01";
        }
        const ReportData data = report->data(session(), r);
        const RenderedReport out =
            renderTemplate(reports::defaultTemplateText(t.resource), data, {t.reportName, clock().now()});
        EXPECT_FALSE(out.error.has_value()) << t.reportName.toStdString();
        EXPECT_TRUE(out.missing.isEmpty()) << t.reportName.toStdString() << ": " << out.missing.join(',').toStdString();
        // The owner's reports read sales and recipes, which this company has none of: their own
        // tests print them with rows.
        const bool owners =
            QStringList{"MenuMuhendislik", "FiyatDegisim", "SiparisOneri", "GunOzeti"}.contains(t.reportName);
        EXPECT_TRUE(owners || out.html.contains(t.reportName == "StokLogListe" ? "Log Listesi" : "UN"))
            << t.reportName.toStdString();
    }
}
