// The administrator's check of the books: every kind of fault it looks for, found with its count,
// and the repair of what can be mended from the data itself, on both engines.
#include "VoucherFixture.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "stock/BookCheck.h"
#include "stock/StockBalances.h"

using namespace zs;
using namespace zs::stock;

namespace {

// found() reduces a check to a title-to-count map, so a whole check compares in one equality. If a
// title repeats, the last count wins.
class BookCheckTest : public VoucherFixture {
protected:
    QMap<QString, qint64> found(const BookCheck& c)
    {
        QMap<QString, qint64> counts;
        for (const BookFinding& f : c.findings)
            counts.insert(f.title, f.count);
        return counts;
    }
};

} // namespace

TEST_F(BookCheckTest, FindsWhatShouldNeverBeAndMendsWhatTheDataItselfTells)
{
    const int bought = purchase("01.03.2025", "UN", 10, 2, 8);
    const int used = consume("05.03.2025", "UN", 3);
    const int sugar = purchase("02.03.2025", "SEKER", 4, 5);
    const int meat = purchase("02.03.2025", "ET", 2, 100);
    // With false the check only looks. With true, as used further down, it also repairs.
    const BookCheck before = checkBooks(session(), false);
    EXPECT_TRUE(before.clean()) << bookCheckText(before, false).toStdString();
    // lines counts the four voucher lines written above.
    EXPECT_EQ(before.lines, 4);

    // What older versions, a crash, or hands on the database left behind.
    db().exec("DELETE FROM STOKFIS WHERE ID = :id", {{"id", sugar}});
    db().exec("UPDATE STOKFIS SET GTOPLAM = 999, KALEM = '7' WHERE ID = :id", {{"id", bought}});
    db().exec("UPDATE STOKHAREKET SET FISNO = 'X-1' WHERE FISID = :id", {{"id", used}});
    db().exec("DELETE FROM STOK WHERE STOKKODU = 'ET'");
    db().exec("DROP INDEX UX_STOKFIS_FISNO");
    db().exec("INSERT INTO STOKFIS (FISNO, ISLEMTIPI, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam, KALEM) "
              "SELECT FISNO, 'ZAYII', 0, 0, 0, 0, '0' FROM STOKFIS WHERE ID = :id",
              {{"id", meat}});
    db().exec("INSERT INTO SAYIM (DEPO, TARIH, DURUM, FISID) VALUES ('01', :t, 'ONAYLI', 9999)",
              {{"t", d("10.03.2025")}});
    db().exec("UPDATE STOKMALIYET SET MIKTAR = 0 WHERE STOKKODU = 'UN'");
    if (db().dialect().isPostgres())
        db().exec("SELECT setval(pg_get_serial_sequence('stokfis', 'id'), 1)");

    const BookCheck check = checkBooks(session(), false);
    QMap<QString, qint64> expected{{"Fişi olmayan hareket satırları", 1},
                                   {"Toplamları satırlarına uymayan stok fişleri", 1},
                                   {"Satırlarındaki fiş numarası başlığına uymayan stok fişleri", 1},
                                   {"Birden çok fişte kullanılmış stok fişi numaraları", 1},
                                   {"Stok kartı olmayan kodlu hareket satırları", 1},
                                   {"Fişi silinmiş ama onaylı görünen sayımlar", 1},
                                   {"Yeniden hesaplamanın değiştireceği maliyet kayıtları", 0}};
    if (db().dialect().isPostgres())
        expected.insert("Tablosunun en büyük anahtarının gerisinde kalmış sayaçlar", 1);
    QMap<QString, qint64> counts = found(check);
    // How many cost rows recomputation would change is not fixed here. That count only has to be
    // positive, and it is then zeroed so the rest compares exactly.
    EXPECT_GT(counts.value("Yeniden hesaplamanın değiştireceği maliyet kayıtları"), 0);
    counts["Yeniden hesaplamanın değiştireceği maliyet kayıtları"] = 0;
    EXPECT_EQ(counts, expected) << bookCheckText(check, false).toStdString();
    const QString text = bookCheckText(check, false);
    EXPECT_TRUE(text.contains(QStringLiteral("fiş ID %1 yok: 1 satır").arg(sugar))) << text.toStdString();
    // Stored figures stand beside those worked out from the lines, in Turkish number format:
    // 999,00 stored against 21,60, and item count 7 against 1.
    EXPECT_TRUE(text.contains(QStringLiteral("genel toplam 999,00 / 21,60, kalem 7 / 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ET: 1 satır"))) << text.toStdString();
    EXPECT_EQ(count("STOKMALIYET", "STOKKODU = 'UN' AND MIKTAR = 0"), 1) << "checking writes nothing";

    const BookCheck repaired = checkBooks(session(), true);
    // A repair pass marks every repairable finding as repaired and leaves every other finding
    // unmarked.
    for (const BookFinding& f : repaired.findings)
        EXPECT_EQ(f.repairable, !f.repaired.isEmpty()) << f.title.toStdString();
    // The repair rebuilds header totals and item count from the lines and gives the line back its
    // header's voucher number. The orphaned count returns to draft with no voucher, UN's cost row
    // gets back 7 (10 bought less 3 used), and one log row records the repair.
    EXPECT_DOUBLE_EQ(number(bought, "GTOPLAM"), 21.6);
    EXPECT_EQ(header(bought, "KALEM").toString(), QStringLiteral("1"));
    EXPECT_EQ(count("STOKHAREKET", "FISID = :id AND FISNO = :n", {{"id", used}, {"n", header(used, "FISNO")}}), 1);
    EXPECT_EQ(count("SAYIM", "DURUM = 'TASLAK' AND FISID IS NULL"), 1);
    EXPECT_EQ(count("STOKMALIYET", "STOKKODU = 'UN' AND MIKTAR = 7"), 1);
    EXPECT_EQ(count("\"LOG\"", "ISLEM = 'Defter Denetimi Onarım'"), 1);

    // What needs a person stays, and stays reported.
    const BookCheck after = checkBooks(session(), false);
    // Orphan lines, the duplicated voucher number and the missing card have no answer in the data,
    // so they stay. The sequence finding is gone from the list.
    EXPECT_EQ(found(after), (QMap<QString, qint64>{{"Fişi olmayan hareket satırları", 1},
                                                   {"Birden çok fişte kullanılmış stok fişi numaraları", 1},
                                                   {"Stok kartı olmayan kodlu hareket satırları", 1}}))
        << bookCheckText(after, false).toStdString();
    // New rows get new keys again.
    EXPECT_GT(purchase("06.03.2025", "UN", 1, 2), 0);
}

TEST_F(BookCheckTest, FiguresNoColumnKeepsAreReportedWithTheirLine)
{
    if (!db().dialect().isSqlite())
        GTEST_SKIP() << "only SQLite ever stored such a figure";
    purchase("01.03.2025", "UN", 10, 2);
    // This quantity is outside what the books can hold, yet SQLite stores it.
    db().exec("UPDATE STOKHAREKET SET ADET = -922337203685478 WHERE STOKKODU = 'UN'");
    const BookCheck check = checkBooks(session(), false);
    ASSERT_FALSE(check.findings.isEmpty());
    // This finding comes first in the list, and its example names the column and the figure.
    EXPECT_EQ(check.findings.first().title, QStringLiteral("Defterin tutamayacağı kadar büyük sayılı hareket satırları"));
    EXPECT_EQ(check.findings.first().count, 1);
    EXPECT_TRUE(check.findings.first().examples.first().contains(QStringLiteral("adet -922337203685478")));
}
