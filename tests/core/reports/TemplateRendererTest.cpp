/*
 * Tests for report value formatting and for the template renderer, which fills {{...}} tags,
 * sections and inverted sections from ReportData datasets found by alias in any letter case.
 * warehouses() builds a two-row DMQDEPO dataset with a heading. render() renders against it with a
 * fixed report name and the fixed time 15 March 2025 10:30, so {{BUGUN}} and {{SAAT}} are
 * predictable. The tests cover row counters, column totals, generated column and cell lists,
 * missing-name markers, syntax error positions, header and footer splitting, and chart pictures.
 */
#include "reports/ReportFormat.h"
#include "reports/TemplateRenderer.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace zs;

namespace {

// The second row holds &, < and >, so escaping is visible. The first row has a null
// SONTARIHKULLANICI.
ReportData warehouses()
{
    ReportData data;
    data.add({QStringLiteral("DMQDEPO"),
              {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("SONTARIHKULLANICI")},
              {{QStringLiteral("01"), QStringLiteral("Ana Depo"), QVariant()},
               {QStringLiteral("02"), QStringLiteral("Şarküteri & <Soğuk>"), QStringLiteral("16.03.2025 ADM: Yönetici")}}});
    data.setHeading(QStringLiteral("Depo Listesi"));
    return data;
}

// Fails the test if rendering reports an error, but still returns the HTML for comparison.
QString render(const QString& text, const ReportData& data = warehouses())
{
    const RenderedReport r = renderTemplate(text, data, {QStringLiteral("DepoListesi"), QDateTime(QDate(2025, 3, 15), QTime(10, 30))});
    EXPECT_FALSE(r.error.has_value()) << r.error->text().toStdString();
    return r.html;
}

} // namespace

TEST(ReportFormat, ShowsValuesTheTurkishWay)
{
    const struct {
        QVariant value;
        const char* shown;
    } cases[] = {
        {QDate(2025, 3, 5), "05.03.2025"},
        {QStringLiteral("2025-03-05"), "05.03.2025"},                  // SQLite keeps dates as ISO text
        {QStringLiteral("2025-03-05T14:20:00"), "05.03.2025 14:20"},
        {QDateTime(QDate(2025, 3, 5), QTime(0, 0)), "05.03.2025"},
        {1234.56, "1.234,56"},
        {-1234567.5, "-1.234.567,50"},
        {0.125, "0,125"},                                            // quantities keep their places
        {2.675, "2,675"},
        {qlonglong(1234), "1234"},                                   // IDs and whole numbers: no grouping
        {QStringLiteral("01"), "01"},                                // codes stay text
        {QVariant(), ""},
    };
    // Dates, ISO text dates and midnight datetimes show as dd.MM.yyyy. Doubles get dot grouping
    // and a comma decimal, with two places at least and more kept when present (0.125 shows as
    // 0,125). Integers are not grouped, text such as 01 is kept as given, and null shows as empty.
    for (const auto& c : cases)
        EXPECT_EQ(formatReportValue(c.value), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(TemplateRenderer, FillsRowsCountsAndHeadingIgnoringCase)
{
    // Tag names match in any case: {{Adi}} reads ADI, and {{#dmqdepo}} opens DMQDEPO. SATIRNO
    // counts rows from 1, DMQDEPO_SAYI is the row count, and the DMTBLBASLIK section gives the
    // heading.
    const QString html = render(QStringLiteral("{{#DMTBLBASLIK}}{{secenek}}{{/DMTBLBASLIK}}|"
                                               "{{#dmqdepo}}{{SATIRNO}}.{{KODU}} {{Adi}} ({{SonTarihKullanici}});{{/dmqdepo}}|"
                                               "{{DMQDEPO_SAYI}}|{{RAPORADI}} {{BUGUN}} {{SAAT}}"));
    // The null column prints as empty, and the special characters come out as HTML entities.
    EXPECT_EQ(html, QStringLiteral("Depo Listesi|1.01 Ana Depo ();2.02 Şarküteri &amp; &lt;Soğuk&gt; (16.03.2025 ADM: "
                                   "Yönetici);|2|DepoListesi 15.03.2025 10:30"));
}

TEST(TemplateRenderer, SumsNumericColumnsWithoutFloatingPointError)
{
    ReportData data;
    QList<QVariantList> rows;
    for (int i = 0; i < 10; ++i)
        rows << QVariantList{QStringLiteral("S%1").arg(i), 0.1, i, i == 3 ? QVariant() : QVariant(1000.005)};
    data.add({QStringLiteral("DMQSorgu"), {QStringLiteral("KODU"), QStringLiteral("TUTAR"), QStringLiteral("ADET"), QStringLiteral("FIYAT")}, rows});
    // Ten rows of 0.1 sum to exactly 1,00, and ADET's 0 to 9 sum to 45 as a whole number. FIYAT is
    // 1000.005 in nine rows, with row 3 null, which gives 9.000,045. KODU is text, so its total is
    // marked as missing.
    EXPECT_EQ(render(QStringLiteral("{{DMQSorgu_TOPLAM.TUTAR}}|{{DMQSorgu_TOPLAM.ADET}}|{{DMQSorgu_TOPLAM.FIYAT}}|"
                                    "{{DMQSorgu_TOPLAM.KODU}}"),
                     data),
              QStringLiteral("1,00|45|9.000,045|[DMQSorgu_TOPLAM.KODU?]"));
}

TEST(TemplateRenderer, MissingAliasesAndColumnsAreShownAndTheRestRenders)
{
    const RenderedReport r = renderTemplate(QStringLiteral("A{{#DMQXYZ}}{{KODU}}{{/DMQXYZ}}B{{#DMQDEPO}}{{KODU}}={{YOKSUTUN}};{{/DMQDEPO}}C{{YOK}}"),
                                            warehouses(), {});
    ASSERT_FALSE(r.error);
    // A missing alias or column is replaced in place by [NAME?] and rendering carries on. The
    // missing list holds each name once, in the order first met, although YOKSUTUN was met in two
    // rows.
    EXPECT_EQ(r.html, QStringLiteral("A[DMQXYZ?]B01=[YOKSUTUN?];02=[YOKSUTUN?];C[YOK?]"));
    EXPECT_EQ(r.missing, (QStringList{QStringLiteral("DMQXYZ"), QStringLiteral("YOKSUTUN"), QStringLiteral("YOK")}));
}

TEST(TemplateRenderer, EmptyDatasetAndGenericColumns)
{
    ReportData data;
    data.add({QStringLiteral("DMQSorgu"), {QStringLiteral("KODU"), QStringLiteral("TARIH")}, {{QStringLiteral("A"), QDate(2025, 1, 2)}}});
    data.add({QStringLiteral("DMQBOS"), {QStringLiteral("KODU")}, {}});
    // DMQSorgu_SUTUNLAR loops over the column names, and its TOPLAM is empty for these text and
    // date columns. HUCRELER loops over one row's cells, with DEGER formatted like any value. The
    // DMQBOS inverted section renders because that dataset has no rows.
    EXPECT_EQ(render(QStringLiteral("{{#DMQSorgu_SUTUNLAR}}{{SUTUN_ADI}},{{/DMQSorgu_SUTUNLAR}}"
                                    "{{#DMQSorgu_SUTUNLAR}}{{TOPLAM}};{{/DMQSorgu_SUTUNLAR}}{{#DMQSorgu}}{{#HUCRELER}}[{{DEGER}}]{{/HUCRELER}}{{/DMQSorgu}}"
                                    "{{^DMQBOS}}Kayıt yok{{/DMQBOS}}"),
                     data),
              QStringLiteral("KODU,TARIH,;;[A][02.01.2025]Kayıt yok"));
}

TEST(TemplateRenderer, SyntaxErrorsSayWhere)
{
    const struct {
        const char* text;
        int line, column;
        const char* message;
    } cases[] = {
        {"<p>\n  {{#DMQDEPO}}{{KODU}}\n</p>", 2, 3, "Kapanmamış bölüm \"DMQDEPO\""},
        {"Şöyle {{KODU", 1, 7, "Kapanmamış etiket"},
        {"ab\ncç {{/DMQDEPO}}", 2, 4, "Açılmamış bölüm kapatılıyor: \"DMQDEPO\""},
    };
    for (const auto& c : cases) {
        const auto error = checkTemplate(QString::fromUtf8(c.text));
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_EQ(error->column, c.column) << c.text;
        EXPECT_EQ(error->message, QString::fromUtf8(c.message)) << c.text;
        // A template with a syntax error renders no HTML at all.
        const RenderedReport r = renderTemplate(QString::fromUtf8(c.text), warehouses(), {});
        EXPECT_TRUE(r.error.has_value());
        EXPECT_TRUE(r.html.isEmpty());
    }
    // An empty section that is properly closed is valid.
    EXPECT_FALSE(checkTemplate(QStringLiteral("{{#A}}{{/A}}")).has_value());
}

TEST(TemplateRenderer, SplitsHeaderFooterAndReadsOrientation)
{
    // The meta tag with content yatay sets landscape. The head's style is copied into both the
    // header and the footer, and SAYFA and SAYFASAYISI are left as ##SAYFA## and ##SAYFASAYISI##
    // placeholders instead of being filled.
    const QString text = QStringLiteral("<html><head><meta name=\"sayfa-yonu\" content=\"yatay\"><style>td{}</style></head>"
                                        "<body><header>Başlık {{SAYFA}}/{{SAYFASAYISI}}</header>Gövde<footer>Alt</footer></body></html>");
    const RenderedReport r = renderTemplate(text, warehouses(), {});
    EXPECT_TRUE(r.landscape);
    EXPECT_EQ(r.header, QStringLiteral("<style>td{}</style>Başlık ##SAYFA##/##SAYFASAYISI##"));
    EXPECT_EQ(r.footer, QStringLiteral("<style>td{}</style>Alt"));
    EXPECT_FALSE(r.body.contains(QStringLiteral("Başlık")));
    EXPECT_TRUE(r.body.contains(QStringLiteral("Gövde")));
    // Only the sayfa-yonu meta tag decides the orientation: content dikey, or the word yatay in
    // body text, leaves the page portrait.
    EXPECT_FALSE(templateIsLandscape(QStringLiteral("<meta name=\"sayfa-yonu\" content=\"dikey\">")));
    EXPECT_FALSE(templateIsLandscape(QStringLiteral("<p>yatay</p>")));
}

TEST(TemplateRenderer, ChartsBecomePicturesAndTheFirstRowIsMarked)
{
    ReportData data = warehouses();
    ChartSpec chart;
    chart.title = QStringLiteral("Satışlar");
    chart.categories = {QStringLiteral("01.03")};
    chart.series = {{QStringLiteral("Satış"), {150}}};
    data.addChart(QStringLiteral("GRAFIKSATIS"), chart);
    const QString text =
        QStringLiteral("{{#GRAFIKSATIS}}<img src=\"{{RESIM}}\" width=\"{{GENISLIK}}\" alt=\"{{BASLIK}}\">"
                       "{{/GRAFIKSATIS}}{{#DMQDEPO}}{{#ILKSATIR}}[ilk]{{/ILKSATIR}}{{KODU}} {{/DMQDEPO}}");
    int drawn = 0;
    RenderOptions options;
    // The painter counts its calls and returns a data URL built from the title, so the test can
    // see which chart was drawn.
    options.chartPicture = [&](const ChartSpec& spec) -> QString {
        ++drawn;
        return QStringLiteral("data:image/png;base64,") + spec.title;
    };
    EXPECT_EQ(renderTemplate(text, data, options).html,
              QStringLiteral("<img src=\"data:image/png;base64,Satışlar\" width=\"640\" alt=\"Satışlar\">[ilk]01 02 "));
    EXPECT_EQ(drawn, 1);
    // Without a painter (core alone) the picture is empty and nothing is missing.
    const RenderedReport bare = renderTemplate(text, data, {});
    // With no painter, RESIM is empty but still a known name, so nothing is reported missing.
    EXPECT_TRUE(bare.html.startsWith(QStringLiteral("<img src=\"\" width=\"640\"")));
    EXPECT_TRUE(bare.missing.isEmpty());
    // A window that renders the same report again and again draws it once.
    const ReportData drawnOnce = withChartPictures(data, options.chartPicture);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(drawnOnce.find(QStringLiteral("GRAFIKSATIS"))->value(0, QStringLiteral("RESIM")).toString(),
              QStringLiteral("data:image/png;base64,Satışlar"));
}
