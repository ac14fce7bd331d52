// Stock counts: the sheet's book figures, a draft, the approval's voucher and its costing, the
// voucher's deletion re-opening the count, and the handheld's file refused line by line.
#include "VoucherFixture.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/SpreadsheetExport.h"
#include "stock/CountImport.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockCount.h"
#include "stock/StockVoucherEngine.h"
#include "stock/StockVoucherListCommands.h"

#include <QFile>
#include <QSqlQuery>

using namespace zs;
using namespace zs::stock;

class StockCountTest : public VoucherFixture {
protected:
    // UN: 10 at 2 and 10 at 4 (average 3), 5 consumed on 03.03: 15 on hand at 3.
    // SEKER: 8 at 5.
    void stockUp()
    {
        purchase("01.03.2025", "UN", 10, 2);
        purchase("02.03.2025", "UN", 10, 4);
        consume("03.03.2025", "UN", 5);
        purchase("01.03.2025", "SEKER", 8, 5);
    }
    int draft(const QString& date, const QHash<QString, Amount>& counted, int id = 0)
    {
        StockCount c;
        c.id = id;
        c.depo = "01";
        c.tarih = d(date);
        return saveCountDraft(session(), c, counted);
    }
    static Amount a(double v) { return Amount::fromDouble(v); }
    QString text(const QString& sql, const QVariantMap& p = {}) { return db().scalar(sql, p).toString(); }
    double figure(const QString& sql, const QVariantMap& p = {})
    {
        return roundToScale(db().scalar(sql, p).toDouble(), 4);
    }
};

TEST_F(StockCountTest, SheetShowsTheBookOfTheCountDaySortedByGroupAndName)
{
    stockUp();
    db().exec("UPDATE STOK SET GRUP = 'KURU' WHERE STOKKODU IN ('UN', 'SEKER')");
    db().exec("UPDATE STOK SET GRUP = 'ET' WHERE STOKKODU = 'ET'");
    // On 02.03 the consumption of 03.03 has not happened: 20 of UN at the average of 3.
    const QList<CountLine> sheet = countSheet(db(), "01", d("02.03.2025"));
    QStringList order;
    for (const CountLine& l : sheet)
        order << l.stokKodu;
    EXPECT_EQ(order, QStringList({"YAG", "ET", "SEKER", "UN"}))
        << "no group first, then ET, KURU; names in Turkish order";
    EXPECT_EQ(sheet[3].book, a(20));
    EXPECT_EQ(sheet[3].price, a(3));
    EXPECT_EQ(sheet[2].book, a(8));
    EXPECT_EQ(sheet[2].price, a(5));
    EXPECT_EQ(sheet[0].book, Amount());

    const QList<CountLine> dry = countSheet(db(), "01", d("15.03.2025"), "KURU");
    ASSERT_EQ(dry.size(), 2);
    EXPECT_EQ(dry[1].book, a(15));
    EXPECT_EQ(dry[1].price, a(3));
}

TEST_F(StockCountTest, ApprovalBooksSurplusAndShortageAtTheDaysCostAndTheVoucherReopensIt)
{
    stockUp();
    session().settings().write("Stok", "LogKaydet", "1");
    const int id = draft("05.03.2025", {{"UN", a(10)}});
    // The draft is saved again with the rest of the counting: UN 17 (2 over), SEKER 6 (2 short).
    ASSERT_EQ(draft("05.03.2025", {{"UN", a(17)}, {"SEKER", a(6)}}, id), id);
    EXPECT_EQ(count("SAYIMSATIR", "SAYIMID = :i", {{"i", id}}), 2);
    EXPECT_EQ(text("SELECT DEGISIKLIK FROM \"LOG\" WHERE TABLO = 'SAYIM' AND ISLEM = 'DUZENLE'"),
              QStringLiteral("SEKER:  --> 6/ UN: 10 --> 17/ "));

    // SEKER was used the day after the count, before the count is approved: its shortage is
    // booked among its lines, not after them.
    consume("06.03.2025", "SEKER", 1);
    const ApprovedCount done = approveCount(session(), id);
    ASSERT_GT(done.fisId, 0);
    EXPECT_EQ(done.surplusLines, 1);
    EXPECT_EQ(done.shortageLines, 1);
    QSqlQuery q = db().exec("SELECT STOKKODU, GDEPO, CDEPO, ADET, FIYAT, TUTAR, ISLEM, DURUM FROM STOKHAREKET "
                            "WHERE FISID = :f ORDER BY STOKKODU",
                            {{"f", done.fisId}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("SEKER"));
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("01"));
    EXPECT_EQ(roundToScale(q.value(3).toDouble(), 4), 2);
    EXPECT_EQ(roundToScale(q.value(4).toDouble(), 4), 5);
    EXPECT_EQ(roundToScale(q.value(5).toDouble(), 4), 10);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("UN"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("01"));
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(roundToScale(q.value(4).toDouble(), 4), 3) << "a surplus enters at the day's average";
    EXPECT_EQ(roundToScale(q.value(5).toDouble(), 4), 6);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("SAYIM"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("SAYIM")) << "not a purchase: no last purchase price";
    EXPECT_EQ(header(done.fisId, "ISLEMTIPI").toString(), QStringLiteral("SAYIM"));
    EXPECT_EQ(stockBalance(db(), "01", "UN"), a(17));
    EXPECT_EQ(stockBalance(db(), "01", "SEKER"), a(5));
    EXPECT_EQ(figure("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = 'UN' AND DEPO = '01'"), 17);
    EXPECT_EQ(figure("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = 'SEKER' AND DEPO = '01'"), 5);
    EXPECT_EQ(text("SELECT DURUM FROM SAYIM WHERE ID = :i", {{"i", id}}), QStringLiteral("ONAYLI"));
    EXPECT_EQ(count("\"LOG\"", "TABLO = 'SAYIM' AND ISLEM = 'ONAY'"), 1);
    EXPECT_EQ(figure("SELECT SONFIYAT FROM STOKMALIYET WHERE STOKKODU = 'UN' AND DEPO = '01'"), 4);
    // UN's difference is its last line and was written to the cost table without a walk; a rebuild
    // finds the same figures.
    EXPECT_EQ(rebuildAllCosts(db(), {}, false).costRows, 0);

    // A purchase dated before the count moves the average to (15 x 3 + 5 x 7) / 20 = 4: the surplus
    // follows it and, entering at it, leaves it at 4; a later purchase of 3 at 7.4 blends with the
    // 22 now on hand: (22 x 4 + 3 x 7,4) / 25 = 4,408.
    purchase("04.03.2025", "UN", 5, 7);
    EXPECT_EQ(figure("SELECT FIYAT FROM STOKHAREKET WHERE FISID = :f AND STOKKODU = 'UN'", {{"f", done.fisId}}), 4);
    EXPECT_EQ(warehouseAverageCost(db(), "01", "UN", d("05.03.2025")), a(4));
    purchase("06.03.2025", "UN", 3, 7.4);
    EXPECT_EQ(warehouseAverageCost(db(), "01", "UN", d("06.03.2025")), a(4.408));

    // Approved: read-only, its voucher not editable; deleting the voucher opens the count again.
    EXPECT_THROW(approveCount(session(), id), UserError);
    EXPECT_THROW(draft("05.03.2025", {{"UN", a(1)}}, id), UserError);
    StockVoucherEngine editor(session());
    EXPECT_FALSE(editor.show(done.fisId) && editor.edit());
    EXPECT_EQ(messages().last(), CountTexts::countVoucherLocked);
    StockVoucherListCommands list(session());
    messages().answerNext(true);
    ASSERT_TRUE(list.remove(QString::number(done.fisId), 1));
    EXPECT_EQ(text("SELECT DURUM FROM SAYIM WHERE ID = :i", {{"i", id}}), QStringLiteral("TASLAK"));
    EXPECT_TRUE(db().scalar("SELECT FISID FROM SAYIM WHERE ID = :i", {{"i", id}}).isNull());
    EXPECT_EQ(stockBalance(db(), "01", "SEKER"), a(7));
    EXPECT_EQ(figure("SELECT MIKTAR FROM STOKMALIYET WHERE STOKKODU = 'SEKER' AND DEPO = '01'"), 7);
}

TEST_F(StockCountTest, CountFilesAreReadOrRefusedByLineWithNothingSaved)
{
    stockUp();
    struct Case {
        const char* name;
        QByteArray content;
        QString error; // empty: read
    };
    const QList<Case> cases{
        {"header and both separators", "Stok Kodu;Miktar\r\nUN;12,5\r\n\r\nSEKER;\"1.234,5\"\r\n", {}},
        {"unknown code", "UN;1\nPIRINC;4\n", QStringLiteral("Satır 2: stok kodu bulunamadı: \"PIRINC\"")},
        {"text for a number", "UN,1\nSEKER,beş\n", QStringLiteral("Satır 2: miktar sayı değil: \"beş\"")},
        {"a code twice", "UN\t1\nSEKER\t2\nUN\t3\n", QStringLiteral("Satır 3: \"UN\" stok kodu 1. satırda da var.")},
        {"below zero", "UN;-1\n", QStringLiteral("Satır 1: sayılan miktar eksi olamaz: \"-1\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CountFile file = readCountFile(db(), homeFile("sayim.csv", c.content));
        EXPECT_EQ(file.error, c.error);
        if (c.error.isEmpty()) {
            EXPECT_EQ(file.counted.value("UN"), a(12.5));
            EXPECT_EQ(file.counted.value("SEKER"), a(1234.5));
        } else {
            EXPECT_TRUE(file.counted.isEmpty());
        }
    }
    // A workbook as a spreadsheet program saves it: a caption row, numbers as numbers, a code as text.
    const QString xlsx = home() + "/sayim.xlsx";
    ASSERT_EQ(writeSpreadsheet(xlsx, {"Stok Kodu", "Miktar"}, {{"UN", 7.25}, {"YAG", QString("3")}}), QString());
    const CountFile book = readCountFile(db(), xlsx);
    EXPECT_EQ(book.error, QString());
    EXPECT_EQ(book.counted.value("UN"), a(7.25));
    EXPECT_EQ(book.counted.value("YAG"), a(3));
    ASSERT_EQ(writeSpreadsheet(xlsx, {"Stok Kodu", "Miktar"}, {{"UN", 1.0}, {"KAHVE", 2.0}}), QString());
    EXPECT_EQ(readCountFile(db(), xlsx).error, QStringLiteral("Satır 3: stok kodu bulunamadı: \"KAHVE\""));
    EXPECT_EQ(count("SAYIM"), 0);
}
