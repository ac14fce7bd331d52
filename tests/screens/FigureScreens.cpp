// Pictures of what the screens show a clerk for docs/screenshots, taken on the demo restaurant:
// the prices of production, the stock value's columns, a card's movements, a query report's dates,
// a new product's recipe flag and a voucher's print. Not a test: run by hand under a display
// (xvfb-run -a build/tests/figure_screens OUTPUT_FOLDER [SUFFIX]); SUFFIX ("-before") is added to
// every file name.
#include "product/ProductEditor.h"
#include "product/RecipeEditor.h"
#include "production/AutoProductionScreen.h"
#include "production/ManualProductionScreen.h"
#include "records/ListModel.h"
#include "reports/PrinterChoiceDialog.h"
#include "reports/QueryReportWindow.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "stock/StockMovementScreen.h"
#include "stock/StockTotalsScreens.h"
#include "stock/StockVoucherEditor.h"
#include "stock/VoucherPrint.h"
#include "widgets/DataGrid.h"

#include "DemoRestaurant.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>

using namespace zs;

namespace {

QString out;
QString suffix;

void save(QWidget& w, const QString& name)
{
    test::saveScreen(w, out, name + suffix + QStringLiteral(".png"));
}

void chooseData(QWidget& w, const char* name, const QString& data)
{
    auto* box = w.findChild<QComboBox*>(QString::fromLatin1(name));
    box->setCurrentIndex(box->findData(data));
}

// The first page of a rendered report as a picture.
void savePage(const RenderedReport& report, const QString& name)
{
    const QString pdf = QDir(out).filePath(name + suffix + QStringLiteral(".pdf"));
    ReportPages::writePdf(report, pdf);
    QTextStream(stdout) << name << suffix << ".pdf\n";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    out = app.arguments().value(1, QStringLiteral("."));
    suffix = app.arguments().value(2);
    test::DemoRestaurant demo(QTime(10, 30));
    Session& session = *demo.session;
    ScriptedMessages& messages = demo.messages;
    Database& db = session.db();

    // Automatic production of a demo day again: the consumption with its prices and totals.
    {
        TfOtoUret screen(session);
        screen.resize(1180, 700);
        screen.show();
        screen.findChild<QDateEdit*>(QStringLiteral("DTTARIH"))->setDate(QDate(2025, 3, 14));
        messages.answerNext(true);
        screen.findChild<QPushButton*>(QStringLiteral("BTNBASLAT"))->click();
        save(screen, QStringLiteral("auto-production-prices"));
    }
    // Manual production of the chicken soup on a day before the last purchase of its chicken.
    {
        const QString soup =
            db.scalar(QStringLiteral("SELECT KODU FROM URUN WHERE ADI = 'Tavuk Suyu Çorba'")).toString();
        TfManuelUret screen(session, soup);
        screen.resize(1240, 660);
        screen.show();
        screen.findChild<QDateEdit*>(QStringLiteral("DTTARIH"))->setDate(QDate(2025, 3, 10));
        chooseData(screen, "CBDEPO", QStringLiteral("02"));
        chooseData(screen, "CBDEPARTMAN", QStringLiteral("01"));
        screen.findChild<QLineEdit*>(QStringLiteral("TXTADET"))->setText(QStringLiteral("20"));
        screen.findChild<QPushButton*>(QStringLiteral("BTNOLUSTUR"))->click();
        save(screen, QStringLiteral("manual-production-prices"));
        messages.answerNext(true);
        screen.findChild<QPushButton*>(QStringLiteral("BTNURETIM"))->click();
        save(screen, QStringLiteral("manual-production-posted"));
    }
    // The stock value of today, and the movements of the chicken legs opened from it.
    {
        StockValueScreen screen(session);
        screen.resize(1300, 640);
        screen.show();
        screen.list();
        const QString legs = db.scalar(QStringLiteral("SELECT STOKKODU FROM STOK WHERE STOKADI = 'Tavuk But'")).toString();
        test::selectRow(screen.grid(), QStringLiteral("STOKKODU"), legs);
        save(screen, QStringLiteral("stock-value-captions"));
        screen.setDialogRunner([&](QDialog* d) {
            d->resize(1300, 640);
            save(*d, QStringLiteral("card-movements-from-stock-value"));
            return 0;
        });
        screen.findChild<QPushButton*>(QStringLiteral("BTNHAREKETLERI"))->click();
    }
    // The query report of the stock vouchers as it opens.
    {
        QueryReportWindow window(session);
        window.resize(1300, 640);
        window.show();
        window.runReport(QStringLiteral("StokFisleri"));
        save(window, QStringLiteral("query-report-dates"));
    }
    // A new product with its first recipe saved, as its card shows it afterwards.
    {
        db.exec(QStringLiteral("INSERT INTO URUN (KODU, ADI, GRUP, BIRIM, CDEPART, FIYAT, MALIYET, RECETEVAR, KULLANICI, "
                               "MODU) VALUES ('0599', 'Tavuk Sote', '05', 'Pors', '02', 260, 0, 'YOK', "
                               "'15.03.2025 ADM: Yönetici', 0)"));
        const int id = db.scalar(QStringLiteral("SELECT ID FROM URUN WHERE KODU = '0599'")).toInt();
        {
            TfUrunRecete recipe(session, id);
            recipe.newRecipe();
            product::RecipeRow legs;
            legs.marked = true;
            legs.stockCode = db.scalar(QStringLiteral("SELECT STOKKODU FROM STOK WHERE STOKADI = 'Tavuk But'")).toString();
            legs.stockName = QStringLiteral("Tavuk But");
            legs.unit = QStringLiteral("KİLO");
            legs.vatRate = Amount::fromDouble(1);
            legs.quantity = Amount::fromDouble(0.25);
            legs.unitCost = Amount::fromDouble(177.13);
            recipe.place({legs});
            recipe.save();
        }
        TfUrunKartIsl card(session);
        card.resize(1060, 720);
        card.showRecord(id);
        save(card, QStringLiteral("product-card-recipe-flag"));
    }
    // The print of a purchase: what F12 on the voucher leads to, and the printed page.
    {
        const int voucher = db.scalar(QStringLiteral("SELECT MAX(ID) FROM STOKFIS WHERE ISLEMTIPI = 'ALIS'")).toInt();
        const QList<TemplateEntry> templates = activeTemplates(db, QStringLiteral("ALIS"));
        const std::optional<QString> text = readTemplateFile(templatePath(session.folder(), templates.first().id));
        RenderOptions options;
        options.reportName = QStringLiteral("ALIS");
        options.printedAt = demo.clock.now();
        savePage(renderTemplate(*text, stock::voucherPrintData(db, voucher), options), QStringLiteral("voucher-print"));

        // F12 on the voucher of a workstation that has no printer chosen for its template.
        TfStokFisIsl editor(session);
        editor.setDialogRunner([&](QDialog* d) {
            if (auto* choice = qobject_cast<PrinterChoiceDialog*>(d)) {
                choice->adjustSize();
                save(*choice, QStringLiteral("voucher-print-printer-choice"));
                choice->findChild<QPushButton*>(QStringLiteral("BTNONIZLEME"))->click();
                return choice->result();
            }
            d->resize(900, 700);
            save(*d, QStringLiteral("voucher-print-preview"));
            return 0;
        });
        editor.showRecord(voucher);
        editor.printVoucher();
    }
    for (const auto& e : messages.log())
        QTextStream(stdout) << e.kind << ": " << e.text << '\n';
    return 0;
}
