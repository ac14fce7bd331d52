// "Stok Kodu Değiştir": a card with lines takes the code of an empty card, with its lines, recipe
// lines and cost rows, in one transaction; every way the change is refused changes nothing.
#include "StockReportFixture.h"

#include "db/DbError.h"
#include "records/EditLock.h"
#include "records/RecordKind.h"
#include "stock/CostingLock.h"
#include "stock/StockCodeChange.h"
#include "stock/VoucherImport.h"

#include <chrono>
#include <thread>

using namespace zs;
using namespace zs::stock;

namespace T = StockCodeChangeTexts;

class StockCodeChangeTest : public StockReportFixture {
protected:
    void SetUp() override
    {
        StockReportFixture::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, MODU) VALUES ('UN-TAM', 'Tam buğday unu', 'KURU', 0)");
        unId = db().scalar("SELECT ID FROM STOK WHERE STOKKODU = 'UN'").toInt();
    }

    // Codes of the rows of each table that name a stock code, to compare before and after.
    QStringList state()
    {
        QStringList out;
        for (const char* sql :
             {"SELECT STOKKODU || ':' || CAST(ID AS TEXT) FROM STOK ORDER BY ID",
              "SELECT STOKKODU FROM STOKHAREKET ORDER BY ID", "SELECT STOKKODU FROM RECETE ORDER BY RECETEID",
              "SELECT STOKKODU || ':' || DEPO FROM STOKMALIYET ORDER BY STOKKODU, DEPO"}) {
            QSqlQuery q = db().exec(QString::fromLatin1(sql));
            QStringList values;
            while (q.next())
                values << q.value(0).toString();
            out << values.join(',');
        }
        return out;
    }

    int unId = 0;
};

TEST_F(StockCodeChangeTest, TheCardTakesTheNewCodeWithItsLinesRecipesAndCosts)
{
    const int lines = count("STOKHAREKET", "STOKKODU = 'UN'");
    const int costRows = count("STOKMALIYET", "STOKKODU = 'UN'");
    ASSERT_EQ(lines, 5);
    ASSERT_EQ(costRows, 2);
    StockCodeChange change(session());
    messages().answerNext(true);
    EXPECT_TRUE(change.run("UN", "UN-TAM"));
    EXPECT_EQ(messages().texts(),
              (QStringList{"Bu işlem sonucunda UN:Un isimli stoğun kodu UN 'den UN-TAM'e değiştirilecektir. \r\n"
                           "UN-TAM kodlu Tam buğday unu ise SİLİNECEKTİR. İşlemin geri dönüşü yoktur. Emin misiniz?",
                           T::done}));

    EXPECT_EQ(db().scalar("SELECT ID FROM STOK WHERE STOKKODU = 'UN-TAM'").toInt(), unId)
        << "the old card keeps its ID";
    EXPECT_EQ(db().scalar("SELECT STOKADI FROM STOK WHERE STOKKODU = 'UN-TAM'").toString(), QStringLiteral("Un"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SFIYAT FROM STOK WHERE ID = :id", {{"id", unId}}).toDouble(), 12.5);
    EXPECT_EQ(count("STOK", "STOKKODU IN ('UN', 'UN-TAM')"), 1) << "the empty card is gone";
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = 'UN-TAM'"), lines);
    EXPECT_EQ(count("RECETE", "STOKKODU = 'UN-TAM'"), 1);
    EXPECT_EQ(count("STOKMALIYET", "STOKKODU = 'UN-TAM'"), costRows);
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = 'UN'") + count("RECETE", "STOKKODU = 'UN'") +
                  count("STOKMALIYET", "STOKKODU = 'UN'"),
              0);
    // The change leaves its trace, also with the edit log switched off.
    QSqlQuery log = db().exec("SELECT ISLEM, TABLO, KAYITNO, DEGISIKLIK FROM \"LOG\" WHERE ISLEM = :i",
                              {{"i", QString::fromUtf8(T::auditAction)}});
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("STOK"));
    EXPECT_EQ(log.value(2).toString(), QString::number(unId));
    EXPECT_TRUE(log.value(3).toString().startsWith(
        QStringLiteral("STOKKODU: UN --> UN-TAM/ Taşınan hareket satırı: 5/ Reçete satırı: 1/ Maliyet satırı: 2/ "
                       "Silinen kart: ID ")))
        << log.value(3).toString().toStdString();
}

TEST_F(StockCodeChangeTest, RecipeLinesOfTheDeletedCardNowNameTheMovedOne)
{
    session().settings().write("Stok", "LogKaydet", "0");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN) VALUES ('EKMEK', 'UN-TAM', 0.5)");
    messages().answerNext(true);
    ASSERT_TRUE(StockCodeChange(session()).run("UN", "UN-TAM"));
    EXPECT_EQ(count("RECETE", "STOKKODU = 'UN-TAM'"), 2);
    EXPECT_EQ(count("\"LOG\"", "ISLEM = :i", {{"i", QString::fromUtf8(T::auditAction)}}), 1);
}

TEST_F(StockCodeChangeTest, RefusalsChangeNothing)
{
    const QStringList before = state();
    struct Case {
        QString oldCode;
        QString newCode;
        QString warning;
    };
    const QList<Case> cases{
        {"", "UN-TAM", T::chooseBoth},
        {"UN", "", T::chooseBoth},
        // The same card in both lists would delete it.
        {"UN-TAM", "UN-TAM", T::sameCard},
        {"UN-TAM", "YAG", "YAG:Ayçiçek yağı isimli stok kartına ait hareketler var."},
        {"UN", "YOK", T::cardMissing.arg("YOK")},
        {"YOK", "UN-TAM", T::cardMissing.arg("YOK")},
    };
    for (const Case& c : cases) {
        messages().clear();
        EXPECT_FALSE(StockCodeChange(session()).run(c.oldCode, c.newCode));
        EXPECT_EQ(messages().texts(), QStringList{c.warning})
            << c.oldCode.toStdString() << " -> " << c.newCode.toStdString();
    }
    // "Hayır" to the question.
    messages().clear();
    messages().answerNext(false);
    EXPECT_FALSE(StockCodeChange(session()).run("UN", "UN-TAM"));
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(StockCodeChangeTest, ARepeatedChangeFromAStaleListDeletesNothing)
{
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, MODU) VALUES ('TUZ', 'Tuz', 'KURU', 0)");
    StockCodeChange change(session());
    ASSERT_TRUE(change.prepare("UN", "UN-TAM"));
    ASSERT_TRUE(change.apply("UN", "UN-TAM"));
    const QStringList after = state();
    // The dialog's lists were read before: the old code is chosen again with another empty card.
    messages().clear();
    EXPECT_FALSE(change.apply("UN", "TUZ"));
    EXPECT_EQ(messages().texts(), QStringList{T::oldCardGone.arg("UN")});
    EXPECT_EQ(state(), after);
    EXPECT_EQ(count("STOK", "STOKKODU = 'TUZ'"), 1);
}

TEST_F(StockCodeChangeTest, CheckedAgainInsideTheTransaction)
{
    StockCodeChange change(session());
    ASSERT_TRUE(change.prepare("UN", "UN-TAM"));
    // Meanwhile another workstation wrote a line on the new code, then opened the old card.
    purchase("14.03.2025", "01", "UN-TAM", 1, 20);
    EXPECT_FALSE(change.apply("UN", "UN-TAM"));
    EXPECT_EQ(messages().last(), QStringLiteral("UN-TAM:Tam buğday unu isimli stok kartına ait hareketler var."));
    db().exec("DELETE FROM STOKHAREKET WHERE STOKKODU = 'UN-TAM'");
    ASSERT_TRUE(EditLock(session(), "STOK").take(unId));
    const QStringList before = state();
    EXPECT_FALSE(change.apply("UN", "UN-TAM"));
    EXPECT_EQ(messages().last(), RecordTexts::locked);
    EXPECT_EQ(state(), before);
}

TEST_F(StockCodeChangeTest, QuotesInCodesAreData)
{
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, MODU) VALUES ('UN''X', 'Tırnaklı', 0)");
    messages().answerNext(true);
    ASSERT_TRUE(StockCodeChange(session()).run("UN", "UN'X"));
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = :k", {{"k", "UN'X"}}), 5);
    EXPECT_EQ(count("STOK", "STOKKODU = :k", {{"k", "UN'X"}}), 1);
}

TEST_F(StockCodeChangeTest, AFailureInTheMiddleLeavesEverything)
{
    const QStringList before = state();
    injectFailure("RECETE", "UPDATE");
    messages().answerNext(true);
    EXPECT_THROW(StockCodeChange(session()).run("UN", "UN-TAM"), DbError);
    EXPECT_TRUE(messages().last().startsWith(T::failed)) << messages().last().toStdString();
    EXPECT_EQ(state(), before);
}

// A voucher whose checks found the card before the change and whose write comes after it: the
// write finds the card gone under the costing lock and refuses, so no line is booked on a code
// without a card. The other workstation is held at that lock until the change has committed.
TEST_F(StockCodeChangeTest, AVoucherCheckedBeforeTheChangeIsRefusedWhenItWritesAfterIt)
{
    // Settings are read (and made) before the race: a first read writes its row.
    session().settings().isOn("Genel", "Stok kalan kontrolü");
    session().settings().isOn("Stok", "LogKaydet");
    const QByteArray use = R"({"ISLEMTIPI": "TUKETIM", "TARIH": "21.03.2025", "CDEPO": "01",
        "lines": [{"STOKKODU": "UN", "ADET": 1, "FIYAT": 0}]})";
    Transaction held(db(), Transaction::Mode::Writer);
    lockStockCodes(db(), {"UN"});
    ScriptedMessages other;
    VoucherSaveOutcome outcome;
    std::thread workstation = startWorkstation(other, [&](Session& s) { outcome = importVoucher(s, use, false); });
    // Until the other import, its checks passed, waits for the costing lock of UN.
    if (db().dialect().isPostgres()) {
        for (int i = 0; i < 500 && db().scalar("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                               "NOT granted").toInt() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
    ASSERT_TRUE(StockCodeChange(session()).apply("UN", "UN-TAM"));
    held.commit();
    workstation.join();
    EXPECT_FALSE(outcome.saved());
    EXPECT_EQ(other.warnings(), QStringList{"1. satır: Stok kodu bulunamadı. (UN)"});
    EXPECT_EQ(count("STOKHAREKET", "STOKKODU = 'UN'"), 0);
    EXPECT_EQ(count("STOKMALIYET", "STOKKODU = 'UN'"), 0);
}
