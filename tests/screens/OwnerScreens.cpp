// Pictures of the owner's screens and their printed reports for docs/screenshots, taken on the
// demo restaurant. Not a test: run by hand under a display
// (xvfb-run -a build/tests/owner_screens OUTPUT_FOLDER); the PDFs go there too.
#include "charts/ChartBuilder.h"
#include "owner/DaySummaryScreen.h"
#include "owner/MenuEngineeringScreen.h"
#include "owner/OrderSuggestionScreen.h"
#include "owner/PriceWatchScreen.h"
#include "records/ListModel.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "stock/CostVarianceScreen.h"
#include "stock/ParLevelDialog.h"
#include "stock/ParLevels.h"
#include "stock/StockCount.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "DemoRestaurant.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>

using namespace zs;

namespace {

QString out;

// Every owner screen is resized to 1400×860 before its picture, so the pictures share one size;
// the names given here already carry ".png".
void save(QWidget& w, const QString& name)
{
    w.resize(1400, 860);
    test::saveScreen(w, out, name);
}

// What F12 hands to the output choice dialog, printed with the report's first active template.
template <typename Screen>
void printPdf(Session& session, Screen& screen, const QString& reportName, const QString& name)
{
    // Filled by the dialog runner: when print() would open its dialog, the runner takes the data
    // that the OutputChoiceDialog holds and returns 0 without showing it. The runner must be set
    // before print() is called, and it casts whatever dialog it gets to OutputChoiceDialog without
    // checking.
    ReportData data;
    screen.setDialogRunner([&](QDialog* d) {
        data = static_cast<OutputChoiceDialog*>(d)->data();
        return 0;
    });
    screen.print();
    // The PDF uses the first entry of the report's active templates, read from the program folder.
    // It is rendered with the fixed clock's time so the print date matches the demo day.
    const QList<TemplateEntry> templates = activeTemplates(session.db(), reportName);
    const std::optional<QString> text = readTemplateFile(templatePath(session.folder(), templates.first().id));
    RenderOptions options;
    options.reportName = reportName;
    options.printedAt = session.clock().now();
    // The renderer is handed the chart builder's chartDataUrl to make the pictures for charts the
    // template asks for.
    options.chartPicture = charts::chartDataUrl;
    const RenderedReport r = renderTemplate(*text, data, options);
    // `missing` lists the template's fields that the data could not fill. They are reported on
    // stderr, and the PDF is written all the same.
    if (!r.missing.isEmpty())
        QTextStream(stderr) << name << ": missing " << r.missing.join(QStringLiteral(", ")) << '\n';
    ReportPages::writePdf(r, QDir(out).filePath(name + QStringLiteral(".pdf")));
    QTextStream(stdout) << name << ".pdf\n";
}

// A count of the kitchen's meat on a day: what the book says, less a little on the costly items.
void countMeat(Session& session, const QDate& day, double loss)
{
    // Counts depot "02", group "01" on `day`. Only lines whose book quantity is above zero get a
    // counted value; the others are left out of `counted`.
    stock::StockCount count;
    count.depo = QStringLiteral("02");
    count.tarih = day;
    count.grup = QStringLiteral("01");
    QHash<QString, Amount> counted;
    // Numbers only the counted lines, so every third of them (0, 3, 6, …) loses `loss`. With loss
    // 0.06 and a book of 10 that line is counted as 9.4; the other lines are counted at their book
    // value, each rounded to three decimals.
    int n = 0;
    for (const stock::CountLine& l : stock::countSheet(session.db(), count.depo, day, count.grup))
        if (l.book > Amount())
            counted.insert(l.stokKodu, (l.book * Amount::fromDouble(n++ % 3 == 0 ? 1 - loss : 1)).rounded(3));
    // The draft is saved and approved at once, so the count is posted before the screens open.
    stock::approveCount(session, stock::saveCountDraft(session, count, counted));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    out = app.arguments().value(1, QStringLiteral("."));
    test::DemoRestaurant demo(QTime(8, 30));
    Session& session = *demo.session;
    Database& db = session.db();
    // With today 15.03.2025 this is 14.03.2025, the day the owner screens are set to.
    const QDate yesterday = demo.today.addDays(-1);

    // Par levels on the kitchen's meat and fruit, as an owner who keeps a fortnight's stock sets
    // them: reorder when twelve days' use is left, fill up to twenty. The rest of the kitchen is
    // ordered by its use, for two weeks.
    {
        // Consumption in depot "02" of groups "01" and "04" over the 28 days before today. TARIH
        // must be later than today−28, so that day itself is left out.
        QSqlQuery q = db.exec(QStringLiteral("SELECT H.STOKKODU, SUM(H.ADET) FROM STOKHAREKET H JOIN STOK S ON "
                                             "S.STOKKODU = H.STOKKODU WHERE H.CDEPO = '02' AND H.ISLEM = 'TUKETIM' "
                                             "AND H.TARIH > :t AND S.GRUP IN ('01', '04') GROUP BY H.STOKKODU"),
                              {{QStringLiteral("t"), demo.today.addDays(-28)}});
        QList<std::pair<QString, Amount>> use;
        while (q.next())
            use.append({q.value(0).toString(), Amount::fromVariant(q.value(1))});
        for (const auto& [code, used] : use) {
            // Daily use is the 28 days' total over 28. For example, 56 used gives 2 a day, so a
            // reorder level of 24 and a fill level of 40, both rounded to whole units.
            const Amount day = used / Amount::fromDouble(28);
            stock::setParLevel(session, {code, QStringLiteral("02"), (day * Amount::fromDouble(12)).rounded(0),
                                         (day * Amount::fromDouble(20)).rounded(0)});
        }
    }
    // A count on 1 March with no loss, then one yesterday that takes 6% off every third positive
    // line, so the later count differs from the book.
    countMeat(session, QDate(2025, 3, 1), 0.0);
    countMeat(session, yesterday, 0.06);

    {
        TfGunOzeti screen(session);
        screen.date()->setDate(yesterday);
        screen.load();
        save(screen, QStringLiteral("day-summary.png"));
        printPdf(session, screen, QStringLiteral("GunOzeti"), QStringLiteral("report-pdf-gunozeti"));
    }
    {
        TfMenuMuhendislik screen(session);
        screen.toDate()->setDate(yesterday);
        screen.compute();
        save(screen, QStringLiteral("menu-engineering.png"));
        printPdf(session, screen, QStringLiteral("MenuMuhendislik"), QStringLiteral("report-pdf-menumuhendislik"));
    }
    {
        TfFiyatDegisim screen(session);
        // Price changes from 45 days back (29.01.2025). Row 0, column 1 is made current so the
        // picture shows a selected row.
        screen.fromDate()->setDate(demo.today.addDays(-45));
        screen.compute();
        screen.grid()->view()->setCurrentIndex(screen.model()->index(0, 1));
        save(screen, QStringLiteral("price-watch.png"));
        printPdf(session, screen, QStringLiteral("FiyatDegisim"), QStringLiteral("report-pdf-fiyatdegisim"));
    }
    {
        TfSiparisOneri screen(session);
        // Order suggestions for depot "02", covering 14 days.
        screen.warehouse()->setCurrentIndex(screen.warehouse()->findData(QStringLiteral("02")));
        screen.days()->setValue(14);
        screen.compute();
        save(screen, QStringLiteral("order-suggestion.png"));
        printPdf(session, screen, QStringLiteral("SiparisOneri"), QStringLiteral("report-pdf-siparisoneri"));
    }
    {
        TfMaliyetSapma screen(session);
        screen.warehouse()->setCurrentIndex(screen.warehouse()->findData(QStringLiteral("02")));
        screen.compute();
        save(screen, QStringLiteral("cost-variance.png"));
        printPdf(session, screen, QStringLiteral("MaliyetSapma"), QStringLiteral("report-pdf-maliyetsapma"));
    }
    {
        // The first group "01" item in code order, with its name looked up by code. The dialog
        // goes through saveScreen directly, so it keeps its own size.
        const QString sk =
            db.scalar(QStringLiteral("SELECT STOKKODU FROM STOK WHERE GRUP = '01' ORDER BY STOKKODU")).toString();
        const QString name =
            db.scalar(QStringLiteral("SELECT STOKADI FROM STOK WHERE STOKKODU = :k"), {{QStringLiteral("k"), sk}})
                .toString();
        TfStokSeviye dialog(session, sk, name);
        test::saveScreen(dialog, out, QStringLiteral("stock-par-levels.png"));
    }
    return 0;
}
