// The stock card's own steps on top of the common record flow: the code built from the group,
// the copy, the frozen code of a used card, the columns every save writes, and the delete.
#include "stock/StockCardEngine.h"
#include "stock/StockCardKind.h"
#include "stock/StockCardListCommands.h"

#include "support/TestSession.h"

using namespace zs;

namespace {
// The columns a test varies; addCard fixes the rest.
struct Card {
    QString code;
    QString group;
    QVariant number; // SIRA; an invalid QVariant stores NULL
    QString name = QStringLiteral("Kart");
};

// Inserts a STOK row with fixed values and returns its new ID. Later checks rely on them: KDVORAN
// 8, BIRIM ADET, TIPI S, AFIYAT 12.5, SFIYAT 20, TARIH 2024-01-02 and MODU 0.
int addCard(Database& db, const Card& c)
{
    return db.insertReturningId(
        "INSERT INTO STOK (STOKKODU, STOKADI, GRUP, SIRA, KDVORAN, BIRIM, TIPI, AFIYAT, SFIYAT, TARIH, MODU) "
        "VALUES (:k, :a, :g, :s, 8, 'ADET', 'S', 12.5, 20, :t, 0) RETURNING ID",
        {{"k", c.code}, {"a", c.name}, {"g", c.group}, {"s", c.number}, {"t", QDate(2024, 1, 2)}});
}

// The column name is formatted into the SQL text, not bound, so only names written in the tests go
// here.
QVariant stored(Database& db, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM STOK WHERE ID = :id").arg(column), {{"id", id}});
}
} // namespace

class StockCardEngineTest : public test::SessionTest {};

// The next number is the group's highest running number plus one, two characters wide. 09 carries
// to 10, and A9 carries into the letter to give B0. An empty group starts at 01.
TEST_F(StockCardEngineTest, NewCardTakesTheGroupsNextRunningNumber)
{
    struct Case {
        const char* group;
        QList<QVariant> numbers; // running numbers already in the group
        const char* next;
    };
    const Case cases[] = {
        {"ET", {"07", "03"}, "08"},
        {"SEBZE", {"09"}, "10"},
        {"SUT", {"19", "05"}, "20"},
        {"KURU", {"A9", "12"}, "B0"},
        {"BOS", {}, "01"},
        // A card without a running number neither blocks nor counts (PostgreSQL sorts NULL first).
        {"YAG", {QVariant(), "", "04"}, "05"},
    };
    // Gives every inserted card its own code: X0, X1 and so on.
    int n = 0;
    for (const Case& c : cases)
        for (const QVariant& number : c.numbers)
            addCard(db(), {QStringLiteral("X%1").arg(n++), QString::fromLatin1(c.group), number});
    // ETX's 50 would make ET's next number 51 if groups were matched by prefix; the expected 08
    // shows that only the exact group counts.
    addCard(db(), {"Z1", "ETX", "50"}); // another group that begins the same way

    for (const Case& c : cases) {
        // A fresh engine for each group, so no number carries over from the previous case.
        StockCardEngine e(session());
        ASSERT_TRUE(e.newRecord());
        e.setGroup(QString::fromLatin1(c.group), "Açıklama");
        EXPECT_EQ(e.value("SIRA"), QString::fromLatin1(c.next)) << c.group;
        EXPECT_EQ(e.value("STOKKODU"), QString::fromLatin1(c.group) + QString::fromLatin1(c.next)) << c.group;
        EXPECT_EQ(e.groupName(), QStringLiteral("Açıklama"));
    }
    // Building the code neither warns nor asks anything.
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(StockCardEngineTest, GroupChoiceWhileEditingKeepsNumberAndCode)
{
    const int id = addCard(db(), {"ET01", "ET", "01"});
    addCard(db(), {"SUT07", "SUT", "07"});
    StockCardEngine e(session());
    e.setGroupName("Et");
    ASSERT_TRUE(e.show(id));
    // In Show mode the group cannot be chosen.
    EXPECT_FALSE(e.mayChooseGroup()) << "only while editing or entering";
    ASSERT_TRUE(e.edit());
    ASSERT_TRUE(e.mayChooseGroup());
    // On an existing card a new group changes only GRUP and the shown name. SIRA 01 and the code
    // ET01 stay, although SUT's next number would be 08.
    e.setGroup("SUT", "Süt");
    EXPECT_EQ(e.value("GRUP"), QStringLiteral("SUT"));
    EXPECT_EQ(e.value("SIRA"), QStringLiteral("01"));
    EXPECT_EQ(e.value("STOKKODU"), QStringLiteral("ET01"));
    EXPECT_EQ(e.groupName(), QStringLiteral("Süt"));
}

TEST_F(StockCardEngineTest, CodeLongerThanTwentyCharactersIsNotBuilt)
{
    const QString longGroup = QStringLiteral("ABCDEFGHIJKLMNOPQRS"); // 19 + "01" = 21
    const int id = addCard(db(), {"KISA01", longGroup, "01"});
    StockCardEngine e(session());
    ASSERT_TRUE(e.newRecord());
    e.setValue("STOKKODU", "ESKI");
    // A 19-character group plus "01" gives 21 characters. The engine then clears both the code,
    // including the earlier ESKI, and SIRA, and warns once.
    e.setGroup(longGroup, "Uzun");
    EXPECT_EQ(e.value("GRUP"), longGroup);
    EXPECT_EQ(e.value("STOKKODU"), QString()) << "never a code cut to twenty characters";
    EXPECT_EQ(e.value("SIRA"), QString());
    EXPECT_EQ(messages().warnings(), QStringList{StockCardTexts::codeTooLong});

    StockCardEngine copy(session());
    ASSERT_TRUE(copy.show(id));
    // Copying a card of that group fails the same way: the engine stays in Show mode and a second
    // warning is logged.
    EXPECT_FALSE(copy.copyCard());
    EXPECT_EQ(copy.mode(), RecordEngine::Show);
    EXPECT_EQ(messages().warnings().size(), 2);
}

TEST_F(StockCardEngineTest, CopyStartsANewCardInTheSameGroup)
{
    addCard(db(), {"ET01", "ET", "01"});
    const int id = addCard(db(), {"ET02", "ET", "02", "Dana kıyma"});
    db().exec("UPDATE STOK SET BARKOD = '869', DKODU1 = 'A', BIRIM = 'ADET' WHERE ID = :id", {{"id", id}});
    StockCardEngine e(session());
    // With no card shown there is nothing to copy.
    EXPECT_FALSE(e.copyCard()) << "nothing is shown";
    e.setGroupName("Et ürünleri");
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.copyCard());
    EXPECT_EQ(e.mode(), RecordEngine::New);
    EXPECT_EQ(e.id(), QString());
    // ET01 and ET02 exist, so the copy takes 03.
    EXPECT_EQ(e.value("SIRA"), QStringLiteral("03"));
    EXPECT_EQ(e.value("STOKKODU"), QStringLiteral("ET03"));
    EXPECT_EQ(e.value("GRUP"), QStringLiteral("ET"));
    EXPECT_EQ(e.groupName(), QStringLiteral("Et ürünleri"));
    // KDVORAN 8 comes from the source card. BIRIM, however, is reset to the new-card default KİLO
    // and not copied from the source's ADET.
    EXPECT_EQ(e.value("KDVORAN"), QStringLiteral("8"));
    EXPECT_EQ(e.value("BIRIM"), QStringLiteral("KİLO"));
    for (const char* emptied : {"STOKADI", "BARKOD", "DKODU1", "DKODU2"})
        EXPECT_EQ(e.value(emptied), QString()) << emptied;
    // The copy starts with no purchase price. Its date and creator come from the session:
    // 15.03.2025 and ADM.
    EXPECT_EQ(e.lastPurchasePrice(), 0.0);
    EXPECT_EQ(e.cardDate(), QDate(2025, 3, 15));
    EXPECT_EQ(e.created(), QStringLiteral("15.03.2025 ADM: Yönetici"));

    e.setValue("STOKADI", "Kuzu kıyma");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    // The saved copy has AFIYAT 0, although the source had 12.5.
    EXPECT_EQ(count("STOK", "STOKKODU = 'ET03' AND GRUP = 'ET' AND KDVORAN = 8 AND AFIYAT = 0"), 1);

    // A card whose group holds no numbered card starts the numbering.
    const int lone = addCard(db(), {"TEK", "TUZ", QVariant()});
    StockCardEngine first(session());
    ASSERT_TRUE(first.show(lone));
    ASSERT_TRUE(first.copyCard());
    EXPECT_EQ(first.value("STOKKODU"), QStringLiteral("TUZ01"));
    EXPECT_TRUE(messages().log().empty());

    // After logging in again with only LISTE and EKLE on Stok, the copy is refused with the
    // permission message.
    grant("Stok", {"LISTE", "EKLE"});
    relogin();
    StockCardEngine refused(session());
    ASSERT_TRUE(refused.show(id));
    EXPECT_FALSE(refused.copyCard());
    EXPECT_EQ(messages().last(), QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır."));
}

// Missing required fields are gathered into one warning in a fixed order: SIRA, code, name, group.
// BIRIM never appears because a new card defaults to KİLO. Nothing is written.
TEST_F(StockCardEngineTest, RequiredFieldsMakeOneWarningInTheirOrder)
{
    StockCardEngine e(session());
    ASSERT_TRUE(e.newRecord());
    EXPECT_EQ(e.value("BIRIM"), QStringLiteral("KİLO"));
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("- Sıra No Girin-Stok Kodu Girin-Stok Adını Girin-Grup Kodu Girin"));
    e.setValue("STOKADI", "Un");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    // Filling the name removes only its item; the others keep their order.
    EXPECT_EQ(messages().last(), QStringLiteral("- Sıra No Girin-Stok Kodu Girin-Grup Kodu Girin"));
    EXPECT_EQ(count("STOK"), 0);
}

TEST_F(StockCardEngineTest, UsedCardKeepsItsCode)
{
    struct Use {
        const char* table;
        const char* code;
    };
    // One row in either STOKHAREKET or RECETE with the card's code is enough to freeze it.
    for (const Use& use : {Use{"STOKHAREKET", "UN01"}, Use{"RECETE", "SUT01"}}) {
        const QString code = QString::fromLatin1(use.code);
        const int id = addCard(db(), {code, "G", "01"});
        db().exec(QStringLiteral("INSERT INTO %1 (STOKKODU) VALUES (:k)").arg(QString::fromLatin1(use.table)), {{"k", code}});
        StockCardEngine e(session());
        ASSERT_TRUE(e.show(id));
        ASSERT_TRUE(e.edit());
        EXPECT_EQ(e.frozenCode(), code) << use.table;
        e.setValue("STOKKODU", code + "X");
        e.setValue("STOKADI", "Yeni ad");
        // The save succeeds and stores the new name, but the typed code is dropped and the stored
        // code stays the frozen one.
        ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
        EXPECT_EQ(stored(db(), "STOKKODU", id).toString(), code) << use.table;
        EXPECT_EQ(stored(db(), "STOKADI", id).toString(), QStringLiteral("Yeni ad"));
    }
    const int unused = addCard(db(), {"BOS01", "G", "02"});
    StockCardEngine e(session());
    ASSERT_TRUE(e.show(unused));
    ASSERT_TRUE(e.edit());
    // A card used nowhere has no frozen code, so the new code BOS99 is saved.
    EXPECT_EQ(e.frozenCode(), QString());
    e.setValue("STOKKODU", "BOS99");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "STOKKODU", unused).toString(), QStringLiteral("BOS99"));
}

// Each save sets TIPI to S, empties SICILNO, BIRIM2 and BIRIM3, and zeroes the three KATSAYI
// columns. It keeps AFIYAT, SFIYAT and TARIH as stored.
TEST_F(StockCardEngineTest, EverySaveWritesTheFixedColumnsAndKeepsCostingsPrices)
{
    const int id = addCard(db(), {"UN01", "UN", "01", "Un"});
    db().exec("UPDATE STOK SET TIPI = 'U', SICILNO = '77', BIRIM2 = 'KOLI', BIRIM3 = 'PKT', KATSAYI = 3, "
              "KATSAYI2 = 12, KATSAYI3 = 24 WHERE ID = :id",
              {{"id", id}});
    StockCardEngine e(session());
    ASSERT_TRUE(e.show(id));
    EXPECT_EQ(e.cardDate(), QDate(2024, 1, 2));
    EXPECT_EQ(e.lastPurchasePrice(), 12.5);
    ASSERT_TRUE(e.edit());
    e.setValue("BIRIM", "ŞİŞE");
    // Costing on another workstation writes a new purchase price while the card is open.
    const auto other = openSecondConnection();
    other->exec("UPDATE STOK SET AFIYAT = 13.75 WHERE ID = :id", {{"id", id}});
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);

    QSqlQuery q = db().exec("SELECT TIPI, SICILNO, BIRIM2, BIRIM3, KATSAYI, KATSAYI2, KATSAYI3, AFIYAT, SFIYAT, TARIH, "
                            "BIRIM, KDVORAN, MODU FROM STOK WHERE ID = :id",
                            {{"id", id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("S"));
    for (int c : {1, 2, 3})
        EXPECT_EQ(q.value(c).toString(), QString()) << c;
    for (int c : {4, 5, 6})
        EXPECT_EQ(q.value(c).toDouble(), 0.0) << c;
    EXPECT_EQ(q.value(7).toDouble(), 13.75) << "the price costing wrote stays";
    EXPECT_EQ(q.value(8).toDouble(), 20.0);
    EXPECT_EQ(dateValue(q.value(9)), QDate(2024, 1, 2));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("ŞİŞE"));
    EXPECT_EQ(q.value(11).toInt(), 8);
    EXPECT_EQ(q.value(12).toInt(), 0);

    // Exactly one DUZENLE row for STOK is expected, so the first value scalar returns is that
    // row's.
    const QString change = db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'DUZENLE' AND TABLO = 'STOK'").toString();
    // Entries run BIRIM, TIPI, SICILNO, BIRIM2, BIRIM3, KATSAYI2, KATSAYI3, then KATSAYI, and end
    // with SonTarihKullanici set from empty to the session's date and user. AFIYAT is absent.
    EXPECT_EQ(change, QStringLiteral("BIRIM: ADET --> ŞİŞE/ TIPI: U --> S/ SICILNO: 77 --> / BIRIM2: KOLI --> / "
                                     "BIRIM3: PKT --> / KATSAYI2: 12 --> 0/ KATSAYI3: 24 --> 0/ KATSAYI: 3 --> 0/ "
                                     "SonTarihKullanici:  --> 15.03.2025 ADM: Yönetici/ "));

    // A new card is a stock item with no prices yet, dated today.
    StockCardEngine n(session());
    ASSERT_TRUE(n.newRecord());
    // UN01 exists, so the new card's code becomes UN02.
    n.setGroup("UN", "Un");
    n.setValue("STOKADI", "Tam buğday unu");
    // An emptied KDVORAN is stored as 0.
    n.setValue("KDVORAN", "");
    ASSERT_EQ(n.save(), RecordEngine::SaveResult::Saved);
    const int added = n.id().toInt();
    EXPECT_EQ(stored(db(), "STOKKODU", added).toString(), QStringLiteral("UN02"));
    EXPECT_EQ(stored(db(), "TIPI", added).toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(db(), "AFIYAT", added).toDouble(), 0.0);
    EXPECT_EQ(stored(db(), "KDVORAN", added).toInt(), 0);
    EXPECT_EQ(dateValue(stored(db(), "TARIH", added)), QDate(2025, 3, 15));
    EXPECT_EQ(stored(db(), "BIRIM", added).toString(), QStringLiteral("KİLO"));
}

TEST_F(StockCardEngineTest, LeavingTheCodeFieldChecksItAtOnce)
{
    const int id = addCard(db(), {"UN01", "UN", "01"});
    addCard(db(), {"UN02", "UN", "02"});
    StockCardEngine e(session());
    ASSERT_TRUE(e.newRecord());
    e.setValue("STOKKODU", "UN02");
    // Another card already has UN02, so leaving the field fails at once with the duplicate-code
    // warning.
    EXPECT_FALSE(e.codeFreeOnLeave());
    EXPECT_EQ(messages().last(), RecordTexts::duplicateCode);
    e.setValue("STOKKODU", "UN03");
    EXPECT_TRUE(e.codeFreeOnLeave());

    StockCardEngine edit(session());
    ASSERT_TRUE(edit.show(id));
    ASSERT_TRUE(edit.edit());
    // An edited card keeping its own code does not count as a duplicate.
    EXPECT_TRUE(edit.codeFreeOnLeave()) << "its own code";
    edit.setValue("STOKKODU", "UN02");
    EXPECT_FALSE(edit.codeFreeOnLeave());
    // The two refusals, one per engine, make exactly two warnings.
    EXPECT_EQ(messages().warnings().size(), 2);
}

TEST_F(StockCardEngineTest, DeleteNamesEveryUseInOneWarning)
{
    struct Case {
        const char* code;
        bool movement;
        bool recipe;
        QString warning;
    };
    // With both uses present, the two texts are joined into a single warning.
    const Case cases[] = {
        {"A1", true, false, StockCardTexts::movementsExist},
        {"A2", false, true, StockCardTexts::recipesExist},
        {"A3", true, true, QStringLiteral("-Stok Fişi Hareketi Var Hareketlerini Silin /-Reçetesi Hareketi Var Silinemez /  ")},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const int id = addCard(db(), {code, "G", "01"});
        if (c.movement)
            db().exec("INSERT INTO STOKHAREKET (STOKKODU) VALUES (:k)", {{"k", code}});
        if (c.recipe)
            db().exec("INSERT INTO RECETE (STOKKODU) VALUES (:k)", {{"k", code}});
        // Cleared so that warnings() holds only this case's text.
        messages().clear();
        StockCardListCommands commands(session());
        // The refusal returns false, and the count below shows the card is still there.
        EXPECT_FALSE(commands.remove(QString::number(id), 1));
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.code;
        EXPECT_EQ(count("STOK", "STOKKODU = :k", {{"k", code}}), 1);
    }
}

TEST_F(StockCardEngineTest, DeleteRemovesEveryRowOfTheCodeWithItsAudit)
{
    // An older database where a code was entered twice has no unique index on the codes.
    db().exec("DROP INDEX UX_STOK_STOKKODU");
    const int id = addCard(db(), {"UN01", "UN", "01", "Un"});
    addCard(db(), {"UN01", "UN", "01", "Un (çift kayıt)"});
    addCard(db(), {"UN02", "UN", "02"});
    // Answers the delete confirmation with yes; texts() then shows that single question.
    messages().answerNext(true);
    StockCardListCommands commands(session());
    // Both UN01 rows go, not only the chosen ID, while UN02 remains.
    ASSERT_TRUE(commands.remove(QString::number(id), 3));
    EXPECT_EQ(messages().texts(), QStringList{"Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?"});
    EXPECT_EQ(count("STOK", "STOKKODU = 'UN01'"), 0);
    EXPECT_EQ(count("STOK"), 1);

    QSqlQuery q = db().exec("SELECT ISLEM, TABLO, KAYITNO, DEGISIKLIK FROM \"LOG\"");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("SIL"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("STOK"));
    EXPECT_EQ(q.value(2).toString(), QString::number(id));
    const QStringList lines = q.value(3).toString().split(QStringLiteral("\r\n"));
    // Each column is written as "NAME :value" and ended by CRLF, so splitting leaves an empty 23rd
    // piece. TARIH appears in dd.MM.yyyy form.
    ASSERT_EQ(lines.size(), 23) << "22 lines, each ended by a line break";
    EXPECT_EQ(lines.at(0), QStringLiteral("ID       :%1").arg(id));
    EXPECT_EQ(lines.at(1), QStringLiteral("STOKKODU :UN01"));
    EXPECT_EQ(lines.at(12), QStringLiteral("TARIH :02.01.2024"));
    EXPECT_EQ(lines.at(21), QStringLiteral("SonTarihKul:"));
    // Two rows were deleted, yet only one audit row exists, carrying the chosen ID.
    EXPECT_FALSE(q.next());
}
