// The owner's screens driven through their widgets: each computes, draws its chart and hands its
// data to printing; the printed default template finds every name it asks for.
#include "charts/ChartBuilder.h"
#include "charts/ChartPanel.h"
#include "owner/DaySummaryScreen.h"
#include "owner/MenuEngineeringScreen.h"
#include "owner/OrderSuggestionScreen.h"
#include "owner/PriceWatchScreen.h"
#include "records/ListModel.h"
#include "reports/DefaultTemplates.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "stock/ParLevelDialog.h"
#include "stock/ParLevels.h"
#include "stock/StockCardEditor.h"
#include "stock/VoucherSave.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

using namespace zs;
using namespace zs::test;

namespace {

// The default template of a report filled with `data`, its charts drawn as the program draws them.
RenderedReport printed(const QString& resource, const ReportData& data)
{
    // The renderer gets charts::chartDataUrl for chart pictures, the same call the program prints
    // with, so a chart in the template comes out in the body as an embedded PNG that the tests can
    // look for.
    RenderOptions options;
    options.chartPicture = charts::chartDataUrl;
    // The result carries the rendered body and, in missing, each name the template asked for that
    // the data did not supply; every test requires missing to be empty.
    return renderTemplate(reports::defaultTemplateText(resource), data, options);
}

// The data a screen hands to the output choice dialog on F12.
ReportData printData(QWidget& screen, std::function<void(std::function<int(QDialog*)>)> setRunner)
{
    ReportData data;
    // The runner takes the place of showing the dialog: it copies the dialog's data and returns 0
    // at once, so pressing F12 never blocks the test. The cast takes the dialog F12 raises to be
    // an OutputChoiceDialog.
    setRunner([&](QDialog* d) {
        data = static_cast<OutputChoiceDialog*>(d)->data();
        return 0;
    });
    activate(screen);
    press(screen, Qt::Key_F12);
    return data;
}

// The fixture's figures are sized so each expectation can be traced: stock in 01 ends at 20 - 17 =
// 3 kg of ET and 20 - 14 = 6 of SUT, and the sales give 30 KOFTE and 10 SUTLAC in March 2025.
class OwnerScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // When the base fixture has skipped the test, nothing is inserted.
        if (IsSkipped())
            return;
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0), ('02', 'Mutfak', 0)");
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI, MODU) VALUES ('01', 'Restoran', 0)");
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0), ('S02', 'Trakya Süt', 0)");
        db().exec("INSERT INTO GELIRGRUP (KODU, ADI, MODU) VALUES ('11', 'Yiyecek', 0)");
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, KDVORAN, MODU) VALUES ('ET', 'Dana kıyma', 'KG', 1, 0), "
                  "('SUT', 'Süt', 'LT', 1, 0)");
        // MALIYET is 60 for KOFTE and 15 for SUTLAC, the per-portion figures the margins and the
        // food cost are worked from.
        db().exec("INSERT INTO URUN (KODU, ADI, KDV, MALIYET, GGRUP, MODU) VALUES "
                  "('KOFTE', 'Izgara köfte', 10, 60, '11', 0), ('SUTLAC', 'Sütlaç', 10, 15, '11', 0)");
        // A KOFTE takes 0.1 of ET, so the 30 sold use 3 kg, the quantity the price watch
        // multiplies the price rise by.
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('KOFTE', 'ET', 0.1, 0), "
                  "('SUTLAC', 'SUT', 0.2, 0)");
        const char* sale = "INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                           "VALUES (:t, 'SATIS', '01', '01', :k, :a, :f, :tt)";
        // Prices carry the 10 % KDV: 220 is 200 net and 66 is 60 net, the figures the menu
        // engineering test starts from.
        db().exec(sale, {{"t", QDate(2025, 3, 10)}, {"k", "KOFTE"}, {"a", 30}, {"f", 220}, {"tt", 6600}});
        db().exec(sale, {{"t", QDate(2025, 3, 15)}, {"k", "SUTLAC"}, {"a", 10}, {"f", 66}, {"tt", 660}});
        // ET is bought at 100 in February and at 120 in March, a rise of 20 %; SUT is bought only
        // once, so it has no earlier price to compare with.
        voucher("ALIS", QDate(2025, 2, 1), "S01", {{"ET", 10, 100}});
        voucher("ALIS", QDate(2025, 3, 5), "S01", {{"ET", 10, 120}});
        voucher("ALIS", QDate(2025, 3, 5), "S02", {{"SUT", 20, 20}});
        // The consumption voucher takes stock out of 01, leaving the 3 kg of ET and the 6 of SUT
        // that the order suggestion and par level checks count on.
        voucher("TUKETIM", QDate(2025, 3, 12), {}, {{"ET", 17, 0}, {"SUT", 14, 0}});
        // ET's par level in 01 runs from 5 to 15, so 3 on hand is below the minimum and is topped
        // up by 12.
        stock::setParLevel(session(), {"ET", "01", Amount::fromDouble(5), Amount::fromDouble(15)});
    }
    void voucher(const QString& type, const QDate& day, const QString& vendor,
                 const QList<std::tuple<QString, double, double>>& lines)
    {
        stock::VoucherSaveRequest request;
        request.voucher.header.islemTipi = type;
        request.voucher.header.tarih = day;
        (type == "ALIS" ? request.voucher.header.gdepo : request.voucher.header.cdepo) = "01";
        request.voucher.header.cariKodu = vendor;
        request.voucher.header.fisNo = stock::nextVoucherNumber(db());
        for (const auto& [code, qty, price] : lines)
            request.voucher.lines.append(
                {code, {}, "KG", {}, Amount::fromDouble(qty), Amount::fromDouble(price), {}, {}});
        ASSERT_TRUE(stock::saveVoucher(session(), request).saved()) << messages().last().toStdString();
    }
};

} // namespace

TEST_F(OwnerScreens, MenuEngineeringListsClassesAndDrawsTheScatter)
{
    TfMenuMuhendislik screen(session());
    activate(screen);
    // The session's today is 15 March 2025, so the range opens on the first of that month.
    EXPECT_EQ(screen.fromDate()->date(), QDate(2025, 3, 1)) << "the month so far";
    click(screen, "BTNLISTELE");
    ASSERT_EQ(screen.model()->rowCount(), 2);
    // KOFTE: 30 of 40 portions, 200 net, 140 a portion; SUTLAC 10, 60 net, 45: the average is
    // (30 x 140 + 10 x 45) / 40 = 116,25 and the threshold 35 %.
    EXPECT_EQ(screen.model()->value(0, "SINIF").toString(), owner::MenuClass::star);
    // SUTLAC is 10 of 40 portions, 25 % and so below the 35 % threshold, and its 45 is below the
    // 116,25 average; KOFTE, at 75 % and 140, is above both.
    EXPECT_EQ(screen.model()->value(1, "SINIF").toString(), owner::MenuClass::dog);
    EXPECT_TRUE(screen.summaryText().contains("116,25")) << screen.summaryText().toStdString();
    // Two classes with dots, and the two thresholds.
    EXPECT_EQ(screen.chart()->chart()->series().size(), 6);

    const ReportData data = printData(screen, [&](auto run) { screen.setDialogRunner(run); });
    ASSERT_NE(data.find("DMQMENU"), nullptr);
    EXPECT_EQ(data.find("DMQMENU")->rows.size(), 2);
    const RenderedReport r = printed("MenuMuhendislik.html", data);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(", ").toStdString();
    EXPECT_TRUE(r.body.contains("data:image/png;base64,")) << "the chart prints as a picture";
}

TEST_F(OwnerScreens, PriceWatchShowsTheChosenItemsHistory)
{
    TfFiyatDegisim screen(session());
    activate(screen);
    screen.fromDate()->setDate(QDate(2025, 3, 1));
    screen.toDate()->setDate(QDate(2025, 3, 31));
    screen.minChange()->setText("5");
    click(screen, "BTNLISTELE");
    ASSERT_EQ(screen.model()->rowCount(), 1); // SUT was bought once: nothing to compare
    // ET rose from 100, bought in February before the range, to 120, so the purchase before the
    // range still serves as the earlier price.
    EXPECT_EQ(screen.model()->value(0, "DEGISIM").toDouble(), 20);
    // ET: 120 - 100 on the 3 kg that 30 köfte took: 60.
    EXPECT_EQ(screen.model()->value(0, "ETKI").toDouble(), 60);
    screen.grid()->view()->setCurrentIndex(screen.model()->index(0, 0));
    EXPECT_EQ(screen.chart()->spec().dates.size(), 2) << "both purchases of ET";

    // A word in the minimum change box is refused with the range message; the messages are cleared
    // first so that last() is that one.
    screen.minChange()->setText("on");
    messages().clear();
    click(screen, "BTNLISTELE");
    EXPECT_EQ(messages().last(), QStringLiteral("En az değişim 0 ile 1.000.000 arasında bir yüzde olmalıdır."));

    screen.minChange()->clear();
    click(screen, "BTNLISTELE");
    const RenderedReport r =
        printed("FiyatDegisim.html", printData(screen, [&](auto run) { screen.setDialogRunner(run); }));
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(", ").toStdString();
    EXPECT_TRUE(r.body.contains("Dana kıyma"));
}

TEST_F(OwnerScreens, OrderSuggestionPrintsAPagePerVendor)
{
    TfSiparisOneri screen(session());
    activate(screen);
    EXPECT_EQ(screen.warehouse()->currentData().toString(), QStringLiteral("01")) << "the main warehouse";
    click(screen, "BTNLISTELE");
    // ET: 3 on hand <= 5, up to 15: 12 from S01. SUT: 14 used in 28 days, 7 days' worth 3,5 less
    // 6 on hand: nothing.
    ASSERT_EQ(screen.model()->rowCount(), 1);
    EXPECT_EQ(screen.model()->value(0, "ONERI").toDouble(), 12);
    // Over 28 days the 14 SUT used become 14 needed, more than the 6 on hand.
    screen.days()->setValue(28);
    click(screen, "BTNLISTELE");
    ASSERT_EQ(screen.model()->rowCount(), 2); // SUT 14 - 6 = 8 from S02
    EXPECT_EQ(screen.chart()->spec().categories, QStringList({"Ege Gıda", "Trakya Süt"}));

    const ReportData data = printData(screen, [&](auto run) { screen.setDialogRunner(run); });
    const RenderedReport r = printed("SiparisOneri.html", data);
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(", ").toStdString();
    const QStringList pages = ReportPages::pageTexts(r);
    ASSERT_EQ(pages.size(), 2);
    // The line break keeps the check to text that ends in Süt on a line, so neither SUT's line nor
    // the second vendor may appear on the first page.
    EXPECT_TRUE(pages[0].contains("Dana kıyma") && !pages[0].contains("Süt\n"));
    EXPECT_TRUE(pages[1].contains("Trakya Süt"));
}

TEST_F(OwnerScreens, DaySummaryOpensOnTodayWithItsCharts)
{
    TfGunOzeti screen(session());
    activate(screen);
    // 15.03: SUTLAC 10 for 660 at 15 a portion; the week also holds KOFTE 30 for 6 600 at 60.
    EXPECT_TRUE(screen.figuresText().contains("660,00")) << screen.figuresText().toStdString();
    // Food cost is 10 portions at 15, which is 150, over the day's 660 of sales: 22,73 %.
    EXPECT_TRUE(screen.figuresText().contains("22,73")) << "150 of 660";
    EXPECT_TRUE(screen.listsText().contains("Dana kıyma")) << "below its par level";
    EXPECT_EQ(screen.salesChart()->spec().categories.size(), 30);
    EXPECT_EQ(screen.foodCostChart()->spec().categories.size(), 12);

    const RenderedReport r =
        printed("GunOzeti.html", printData(screen, [&](auto run) { screen.setDialogRunner(run); }));
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(", ").toStdString();
    EXPECT_EQ(r.body.count("data:image/png;base64,"), 2);

    // With the start-up setting at 0, the call must return without opening the summary.
    session().settings().write("Günün Özeti", "Açılışta göster", "0");
    openDaySummaryAtStart(session(), nullptr); // would block on a modal window if it opened
}

TEST_F(OwnerScreens, StockCardEditsItsParLevelsPerWarehouse)
{
    TfStokKartIsl editor(session());
    // SUT is chosen because its card has no par level yet and 6 of it is on hand in 01.
    const int id = db().scalar("SELECT ID FROM STOK WHERE STOKKODU = 'SUT'").toInt();
    editor.showRecord(id);
    bool opened = false;
    editor.setDialogRunner([&](QDialog* d) {
        auto* dialog = qobject_cast<TfStokSeviye*>(d);
        opened = dialog != nullptr;
        QTableWidget* table = dialog->table();
        // There is one row per warehouse, 01 and 02, and column 2 holds what is on hand.
        EXPECT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("6,000")) << "on hand in 01";
        // A minimum alone in the 02 row is refused, with a message that names the warehouse.
        table->item(1, 3)->setText("2");
        EXPECT_FALSE(dialog->save()) << "a minimum without a maximum";
        EXPECT_EQ(messages().last(), QStringLiteral("02 deposu: Asgari ve azami miktar birlikte girilmelidir."));
        // A maximum that is not a number is refused too; 10,5, written with a decimal comma, is
        // then taken.
        table->item(1, 4)->setText("x");
        EXPECT_FALSE(dialog->save());
        table->item(1, 4)->setText("10,5");
        EXPECT_TRUE(dialog->save());
        return 1;
    });
    editor.openParLevels();
    EXPECT_TRUE(opened);
    // Only the 02 row was filled, so a single level is stored, for 02 with a maximum of 10,5.
    const QList<stock::ParLevel> levels = stock::parLevelsOfCard(db(), "SUT");
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels[0].depo, QStringLiteral("02"));
    EXPECT_EQ(levels[0].azami, Amount::fromDouble(10.5));
}

// Each kind of chart draws something on its picture, at three times its size on paper.
TEST(ChartPictures, EveryKindDrawsOnWhite)
{
    ChartSpec bars;
    bars.categories = {"01.03", "02.03", "03.03"};
    bars.series = {{"Satış", {100, 250, 80}}};
    ChartSpec lying = bars;
    lying.kind = ChartSpec::Kind::HorizontalBars;
    ChartSpec lines = bars;
    lines.kind = ChartSpec::Kind::Lines;
    ChartSpec scatter;
    scatter.kind = ChartSpec::Kind::Scatter;
    scatter.groups = {"Yıldız", "Köpek"};
    scatter.points = {{40, 120, "Köfte", 0}, {5, 20, "Salata", 1}};
    scatter.xLine = 17.5;
    scatter.yLine = 60;
    for (const ChartSpec& spec : {bars, lying, lines, scatter}) {
        const QImage image = charts::renderChart(spec);
        ASSERT_EQ(image.size(), QSize(spec.width * 3, spec.height * 3));
        int inked = 0;
        // Every fourth pixel in each direction is sampled, about one in 16, and each sample that
        // is not pure white counts as ink.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        // More than one sample in 50 must be inked: a 1200 by 900 picture gives 67 500 samples and
        // needs over 1 350. The kind's number names the failing chart.
        EXPECT_GT(inked, image.width() * image.height() / 16 / 50) << int(spec.kind);
    }
}
