// The count sheet, the count list and the variance report driven through their widgets. With
// ZOLTAVIK_SCREENSHOTS set to a folder, the screens, the printed blank sheet and the printed
// report are saved there as the user sees them.
#include "records/ListModel.h"
#include "reports/DefaultTemplates.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "stock/CostVarianceScreen.h"
#include "stock/StockCountListScreen.h"
#include "stock/StockCountSheet.h"
#include "stock/VoucherSave.h"
#include "widgets/DataGrid.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace zs;
using namespace zs::test;

namespace {

QString shotFolder()
{
    return usingPostgres() ? QString() : qEnvironmentVariable("ZOLTAVIK_SCREENSHOTS");
}

void screenshot(QWidget& w, const char* name)
{
    if (shotFolder().isEmpty())
        return;
    activate(w);
    w.grab().save(QDir(shotFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// The printed form of a report: the shipped template filled with the screen's data, as a PDF.
QStringList printPdf(const QString& resource, const ReportData& data, const char* name)
{
    const RenderedReport r = renderTemplate(reports::defaultTemplateText(resource), data, {resource, {}});
    if (!shotFolder().isEmpty())
        ReportPages::writePdf(r, QDir(shotFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
    return r.missing;
}

class StockCountScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
        db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES ('ET', 'Et ürünleri', 0), ('KURU', 'Kuru gıda', 0)");
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S01', 'Ege Gıda', 0)");
        for (const auto& [code, name, group] :
             QList<std::tuple<QString, QString, QString>>{{"UN", "Un", "KURU"},
                                                          {"SEKER", "Toz şeker", "KURU"},
                                                          {"ET", "Dana kıyma", "ET"},
                                                          {"KUZU", "Kuzu but", "ET"}})
            db().exec(
                "INSERT INTO STOK (STOKKODU, STOKADI, GRUP, BIRIM, KDVORAN, MODU) VALUES (:k, :a, :g, 'KG', 1, 0)",
                {{"k", code}, {"a", name}, {"g", group}});
        purchase("01.03.2025", {{"UN", 10, 2}, {"SEKER", 8, 5}, {"ET", 5, 100}, {"KUZU", 4, 180}});
    }
    void purchase(const QString& date, const QList<std::tuple<QString, double, double>>& lines, bool issue = false)
    {
        stock::VoucherSaveRequest request;
        request.voucher.header.islemTipi = issue ? "TUKETIM" : "ALIS";
        request.voucher.header.tarih = QDate::fromString(date, "dd.MM.yyyy");
        (issue ? request.voucher.header.cdepo : request.voucher.header.gdepo) = "01";
        request.voucher.header.cariKodu = issue ? "" : "S01";
        request.voucher.header.fisNo = stock::nextVoucherNumber(db());
        for (const auto& [code, qty, price] : lines)
            request.voucher.lines.append(
                {code, {}, "KG", {}, Amount::fromDouble(qty), Amount::fromDouble(price), {}, {}});
        ASSERT_TRUE(stock::saveVoucher(session(), request).saved()) << messages().last().toStdString();
    }
    static int rowOf(QTableWidget* grid, const QString& code)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == code)
                return r;
        return -1;
    }
    static void typeCount(QTableWidget* grid, const QString& code, const QString& text)
    {
        grid->item(rowOf(grid, code), 5)->setText(text);
    }
    // A count of the day with the quantities typed, saved and approved on the sheet.
    void approvedCount(const QDate& day, const QList<std::pair<QString, QString>>& counted)
    {
        clock().set(QDateTime(day, QTime(18, 0)));
        TfStokSayim sheet(session());
        click(sheet, "BTNLISTELE");
        for (const auto& [code, text] : counted)
            typeCount(sheet.grid(), code, text);
        messages().answerNext(true);
        click(sheet, "BTNONAYLA");
        ASSERT_EQ(messages().pendingAnswers(), 0);
    }
};

} // namespace

TEST_F(StockCountScreens, SheetListsCountsSavesPrintsAndApproves)
{
    TfStokSayim sheet(session());
    activate(sheet);
    click(sheet, "BTNLISTELE");
    QTableWidget* grid = sheet.grid();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Dana kıyma")) << "by group, then name";
    EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("Un"));
    EXPECT_EQ(grid->item(rowOf(grid, "UN"), 4)->text(), QStringLiteral("10"));

    typeCount(grid, "UN", "9,5");
    EXPECT_EQ(grid->item(rowOf(grid, "UN"), 6)->text(), QStringLiteral("-0,5"));
    EXPECT_EQ(grid->item(rowOf(grid, "UN"), 8)->text(), QStringLiteral("-1,00"));
    typeCount(grid, "ET", "beş");
    click(sheet, "BTNKAYDET");
    EXPECT_EQ(messages().last(), QStringLiteral("Dana kıyma (ET): geçersiz sayılan miktar \"beş\"."));
    EXPECT_EQ(count("SAYIM"), 0);
    typeCount(grid, "ET", "5,5");

    // The handheld's file fills the counted column; a bad file changes nothing.
    const QString good = home() + "/el.csv", bad = home() + "/hatali.csv";
    for (const auto& [path, content] :
         {std::pair{good, QByteArray("SEKER;7\nKUZU;4\nUN;\n")}, std::pair{bad, QByteArray("SEKER;6\nPIRINC;1\n")}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }
    sheet.setFileAsker([&] { return bad; });
    click(sheet, "BTNDOSYA");
    EXPECT_EQ(messages().last(), QStringLiteral("Satır 2: stok kodu bulunamadı: \"PIRINC\""));
    EXPECT_EQ(grid->item(rowOf(grid, "SEKER"), 5)->text(), QString());
    sheet.setFileAsker([&] { return good; });
    click(sheet, "BTNDOSYA");
    EXPECT_EQ(grid->item(rowOf(grid, "SEKER"), 5)->text(), QStringLiteral("7"));
    // A line without a quantity is not a count of zero: the card keeps what was typed.
    EXPECT_EQ(grid->item(rowOf(grid, "UN"), 5)->text(), QStringLiteral("9,5"));
    EXPECT_EQ(child<QLabel>(sheet, "LBLDURUM")->text(),
              QStringLiteral("Dosyadan 2 kalem okundu; 1 satırda miktar yok, sayılmadı (satır 3). Kaydetmeyi "
                             "unutmayınız."));
    screenshot(sheet, "count-sheet-file");
    EXPECT_EQ(child<QLabel>(sheet, "LBLTOPLAM")->text(),
              QStringLiteral("Kart: 4   Sayılan: 4   Fazla: 50,00   Eksik: 6,00   Net fark: 44,00"));

    press(sheet, Qt::Key_F5);
    ASSERT_EQ(count("SAYIM"), 1);
    EXPECT_EQ(count("SAYIMSATIR"), 4);

    ReportData printed;
    sheet.setDialogRunner([&](QDialog* d) {
        printed = static_cast<OutputChoiceDialog*>(d)->data();
        return 0;
    });
    press(sheet, Qt::Key_F12);
    ASSERT_NE(printed.find("DMQSAYIM"), nullptr);
    EXPECT_EQ(printed.find("DMQSAYIM")->rows.size(), 4);
    EXPECT_EQ(printPdf("SayimFoyu.html", printed, "count-sheet-print"), QStringList());
    screenshot(sheet, "count-sheet");

    messages().answerNext(true);
    click(sheet, "BTNONAYLA");
    EXPECT_EQ(count("STOKFIS", "ISLEMTIPI = 'SAYIM'"), 1);
    EXPECT_FALSE(child<QPushButton>(sheet, "BTNKAYDET")->isEnabled());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(child<QLabel>(sheet, "LBLDURUM")->text().startsWith("Onaylı sayım"))
        << child<QLabel>(sheet, "LBLDURUM")->text().toStdString();
    screenshot(sheet, "count-sheet-approved");

    // The list: an approved count is not deleted.
    TfStokSayimListe list(session());
    activate(list);
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(list.model()->value(0, "DURUM").toString(), QStringLiteral("ONAYLI"));
    list.grid()->view()->setCurrentIndex(list.model()->index(0, 0));
    list.deleteCurrent();
    EXPECT_EQ(messages().last(), stock::CountTexts::approvedNotDeleted);
    EXPECT_EQ(count("SAYIM"), 1);
}

TEST_F(StockCountScreens, CountedFiguresAreTypedDownTheColumn)
{
    TfStokSayim sheet(session());
    activate(sheet);
    click(sheet, "BTNLISTELE");
    QTableWidget* grid = sheet.grid();
    grid->setFocus();
    grid->setCurrentCell(0, 5);

    // Enter takes the figure and goes to the next card's "Sayılan", so the next figure never
    // overwrites the last; a letter is refused as it is typed.
    keys(sheet, "4,5");
    press(sheet, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 5);
    keys(sheet, "3x");
    press(sheet, Qt::Key_Return);
    press(sheet, Qt::Key_Return); // a card left uncounted
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 5);
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("4,5"));
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->item(2, 5)->text(), QString());

    // Delete empties a figure: the card is not counted and keeps its book figure.
    grid->setCurrentCell(1, 5);
    press(sheet, Qt::Key_Delete);
    press(sheet, Qt::Key_Return);
    EXPECT_EQ(grid->item(1, 5)->text(), QString());
    EXPECT_EQ(grid->item(1, 6)->text(), QString());
    EXPECT_TRUE(messages().log().empty()) << messages().last().toStdString();

    // The sheet goes with a figure still being typed: its editor writes it as the window is torn
    // down, and nothing of the sheet may react any more.
    grid->setCurrentCell(2, 5);
    keys(sheet, "7y");
}

TEST_F(StockCountScreens, VarianceReportBetweenTwoCountsWithItsChart)
{
    approvedCount(QDate(2025, 3, 1), {{"UN", "10"}, {"SEKER", "8"}, {"ET", "5"}, {"KUZU", "4"}});
    // 30 köfte sold at 150 (0,1 ET and 0,02 UN each), their ingredients issued by production.
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MODU) VALUES ('KOFTE', 'Izgara köfte', '01', 0)");
    db().exec(
        "INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('KOFTE', 'ET', 0.1, 0), ('KOFTE', 'UN', 0.02, 0)");
    db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, KODU, ADET, FIYAT, TUTAR) "
              "VALUES (:t, 'SATIS', '01', 'KOFTE', 30, 150, 4500)",
              {{"t", QDate(2025, 3, 15)}});
    purchase("15.03.2025", {{"ET", 3, 0}, {"UN", 0.6, 0}}, true);
    approvedCount(QDate(2025, 3, 31), {{"UN", "9"}, {"SEKER", "7,5"}, {"ET", "1,5"}, {"KUZU", "3,25"}});

    TfMaliyetSapma screen(session());
    activate(screen);
    EXPECT_EQ(screen.firstCount()->currentText(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(screen.lastCount()->currentText(), QStringLiteral("31.03.2025"));
    click(screen, "BTNHESAPLA");
    ASSERT_EQ(screen.model()->rowCount(), 4);
    // Losses beyond the recipes: KUZU 0,75 x 180 = 135, ET (3,5 - 3) x 100 = 50, SEKER 0,5 x 5 = 2,50,
    // UN (1 - 0,6) x 2 = 0,80. Food cost: theoretical 301,20 and actual 489,50 of 4 500.
    EXPECT_EQ(screen.model()->value(0, "STOKKODU").toString(), QStringLiteral("KUZU"));
    EXPECT_EQ(screen.model()->value(1, "SAPMATUTAR").toDouble(), 50);
    EXPECT_TRUE(screen.summaryText().contains("(%6,69)")) << screen.summaryText().toStdString();
    EXPECT_TRUE(screen.summaryText().contains("(%10,88)"));
    EXPECT_TRUE(screen.summaryText().contains("Sapma: 188,30"));
    screenshot(screen, "cost-variance");

    ReportData printed;
    screen.setDialogRunner([&](QDialog* d) {
        printed = static_cast<OutputChoiceDialog*>(d)->data();
        return 0;
    });
    press(screen, Qt::Key_F12);
    ASSERT_NE(printed.find("DMSAPMAGRAFIK"), nullptr);
    EXPECT_EQ(printed.find("DMSAPMAGRAFIK")->rows.size(), 4);
    EXPECT_EQ(printPdf("MaliyetSapma.html", printed, "cost-variance-print"), QStringList());
}
