// The "Fiyat Güncelle" commands: permissions, the question before the rebuild, the wait notice
// and the completion message.
#include "stock/PriceMaintenance.h"

#include "support/TestSession.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTimer>
#include <QWidget>

using namespace zs;

// Each test starts from one stock card A with both prices at 9 and three movements: entries of 10
// at 2 and 10 at 4 into depot 01, and an issue of 5 at 1 from it.
class PriceMaintenanceTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        test::SessionTest::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, SFIYAT, AFIYAT, MODU) VALUES ('A', 'Un', 9, 9, 0)");
        line(1, "2025-03-01", "01", {}, 10, 2, "GIRIS", "ALIS");
        line(2, "2025-03-02", "01", {}, 10, 4, "GIRIS", "ALIS");
        line(3, "2025-03-03", {}, "01", 5, 1, "CIKIS", "TUKETIM");
    }
    void line(int fis, const char* date, const QString& g, const QString& c, double adet, double fiyat,
              const char* durum, const char* islem)
    {
        // An empty depot code is bound as a null string, so the column stays NULL. TUTAR is always
        // quantity times price.
        db().exec("INSERT INTO STOKHAREKET (FISID, TARIH, STOKKODU, GDEPO, CDEPO, ADET, FIYAT, TUTAR, ISLEM, DURUM) "
                  "VALUES (:f, :t, 'A', :g, :c, :a, :p, :tu, :i, :d)",
                  {{"f", fis}, {"t", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                   {"g", g.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(g)},
                   {"c", c.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c)},
                   {"a", adet}, {"p", fiyat}, {"tu", adet * fiyat}, {"i", islem}, {"d", durum}});
    }
    // The issue's price, FISID 3, is 1 before a rebuild and 3 after it: (10 x 2 + 10 x 4) / 20.
    double issuePrice() { return db().scalar("SELECT FIYAT FROM STOKHAREKET WHERE FISID = 3").toDouble(); }
    double card(const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM STOK WHERE STOKKODU = 'A'").arg(QLatin1String(column))).toDouble();
    }
    // Passed as the parent in every command call.
    QWidget window;
};

TEST_F(PriceMaintenanceTest, RebuildAsksFirstShowsProgressAndSaysWhenDone)
{
    // The next question is answered No, so the rebuild must stop after asking.
    messages().answerNext(false);
    PriceMaintenance::rebuildAverageCosts(session(), &window);
    EXPECT_EQ(issuePrice(), 1.0) << "No leaves everything as it was";
    ASSERT_EQ(messages().log().size(), 1u);
    EXPECT_EQ(messages().log()[0].kind, QStringLiteral("question"));
    EXPECT_EQ(messages().log()[0].text, QString::fromUtf8(PriceMaintenance::rebuildQuestion));
    EXPECT_EQ(messages().log()[0].caption, QStringLiteral("Dikkat"));

    messages().clear();
    messages().answerNext(true);
    bool noticeSeen = false;
    // The notice is shown before the work starts; look for it while the command runs.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("BEKLEYIN") && w->isVisible())
                noticeSeen = true;
    });
    PriceMaintenance::rebuildAverageCosts(session(), &window);
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(issuePrice(), 3.0);
    // The question and the completion text are the only messages, in that order.
    EXPECT_EQ(messages().texts(), QStringList({QString::fromUtf8(PriceMaintenance::rebuildQuestion), "İşlem bitti"}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("BEKLEYIN") && w->isVisible()) << "the notice is closed";
    // No question was asked beyond the one answered.
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(PriceMaintenanceTest, CardPriceCommandsNeedTheRefreshRight)
{
    // LISTE alone lacks YENILE, which both card-price commands need. The session logs in again
    // after each change of rights.
    grant("Stok", {"LISTE"});
    relogin();
    PriceMaintenance::updateStockCosts(session(), &window);
    PriceMaintenance::writeLastPurchasePrices(session(), &window);
    EXPECT_EQ(messages().warnings(), QStringList({"Bu işlem için yetkiniz bulunmamaktadır.",
                                                  "Bu işlem için yetkiniz bulunmamaktadır."}));
    // Both refusals left the card's prices at 9.
    EXPECT_EQ(card("AFIYAT"), 9.0);
    EXPECT_EQ(card("SFIYAT"), 9.0);

    grant("Stok", {"YENILE"});
    relogin();
    messages().clear();
    PriceMaintenance::updateStockCosts(session(), &window);
    // AFIYAT becomes 4, the price of the later entry.
    EXPECT_EQ(card("AFIYAT"), 4.0);
    EXPECT_EQ(card("SFIYAT"), 9.0) << "only the last-prices command writes SFIYAT";
    PriceMaintenance::writeLastPurchasePrices(session(), &window);
    EXPECT_EQ(card("SFIYAT"), 4.0);
    // A second run finds SFIYAT already at 4 and changes 0 cards, as the third message says.
    PriceMaintenance::writeLastPurchasePrices(session(), &window);
    // Each says what it changed and ends like the rebuild; nothing is asked.
    EXPECT_EQ(messages().texts(),
              QStringList({"1 stok kartının son alış fiyatı ve 1 maliyet satırı değişti.\nİşlem bitti",
                           "1 stok kartının S Fiyat değeri değişti.\nİşlem bitti",
                           "0 stok kartının S Fiyat değeri değişti.\nİşlem bitti"}));
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(PriceMaintenanceTest, EachBulkCommandLeavesOneAuditRecordWithItsCount)
{
    PriceMaintenance::writeLastPurchasePrices(session(), &window);
    PriceMaintenance::updateStockCosts(session(), &window);
    // Only the rebuild asks, so one answer is queued for it.
    messages().answerNext(true);
    PriceMaintenance::rebuildAverageCosts(session(), &window);
    // Rows are read in LOGID order, which here follows the order the three commands ran.
    QSqlQuery q = db().exec("SELECT ISLEM, TABLO, KULLANICI, DEGISIKLIK FROM \"LOG\" ORDER BY LOGID");
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(" | ");
    EXPECT_EQ(rows, QStringList({
        "Stok Son Fiyatları İşle | STOK | ADM: Yönetici | 1 stok kartının S Fiyat değeri değişti.",
        "Stok Maliyetlerini Güncelle | STOK | ADM: Yönetici | 1 stok kartının son alış fiyatı ve 1 maliyet satırı değişti.",
        "Stok Ağırlıklı ortalama maliyet tablosunu düzenle | STOKHAREKET | ADM: Yönetici | 1 hareket satırının fiyatı, "
        "0 fişin toplamı, 0 maliyet satırı, 0 maliyet noktası ve 0 stok kartının son alış fiyatı değişti (3 satır "
        "okundu).",
    }));
}

TEST_F(PriceMaintenanceTest, ProductCostsFromTheHiddenEntry)
{
    // The product's CDEPART is 01, the depot whose entries give the average of 3.
    db().exec("INSERT INTO URUN (KODU, ADI, CDEPART, MALIYET, MODU) VALUES ('P', 'Pide', '01', 0, 0)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('P', 'A', 0.5, 0.1)");
    PriceMaintenance::updateProductCosts(session(), &window);
    // Average in 01 without any costing run yet: (20 + 40) / 20 = 3; (0,5 + 0,1) x 3 = 1,8.
    EXPECT_NEAR(db().scalar("SELECT MALIYET FROM URUN WHERE KODU = 'P'").toDouble(), 1.8, 1e-9);
    // Product costing shows no message at all.
    EXPECT_TRUE(messages().log().empty());
}
