// Product groups and the two option kinds on the shared record flow.
#include "product/ProductKinds.h"
#include "records/RecordEngine.h"
#include "records/RecordListCommands.h"

#include "support/TestSession.h"

using namespace zs;

class ProductGroups : public test::SessionTest {
protected:
    // Inserts a UGRUP row with MODU 0 and returns its generated ID, which RecordEngine::show and
    // RecordListCommands::remove take as the record key.
    int group(const QString& code)
    {
        return db().insertReturningId("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES (:k, :a, 0) RETURNING ID",
                                      {{"k", code}, {"a", QString("Grup " + code)}});
    }
    // The table and owner column names are spliced into the SQL text with arg, while the code and
    // text are bound; every option gets an EKFIYAT of 5.
    int option(const char* table, const char* owner, const QString& code, const QString& text)
    {
        return db().insertReturningId(QStringLiteral("INSERT INTO %1 (%2, ACIKLAMA, EKFIYAT, MODU) VALUES (:k, :a, 5, 0) "
                                                     "RETURNING ID")
                                          .arg(QLatin1String(table), QLatin1String(owner)),
                                      {{"k", code}, {"a", text}});
    }
    // Returns the TABLO of the newest LOG row for the action, so a test reads which name the last
    // save or delete was audited under; it is an empty string when no such row exists.
    QString audit(const QString& action)
    {
        return db()
            .scalar("SELECT TABLO FROM \"LOG\" WHERE ISLEM = :i ORDER BY LOGID DESC LIMIT 1", {{"i", action}})
            .toString();
    }
};

TEST_F(ProductGroups, AGroupInUseKeepsItsCodeAndNamesBothUsesWhenDeleted)
{
    const int both = group("04");
    db().exec("INSERT INTO URUN (KODU, ADI, GRUP, MODU) VALUES ('0401', 'Adana', '04', 0)");
    option("UGRUPOZELLIK", "GRUPKODU", "04", "Acılı");
    RecordListCommands commands(session(), productGroupKind());
    // Removal is refused because product 0401 and a group option both point at code 04; the
    // message names both uses, the product cards first.
    EXPECT_FALSE(commands.remove(QString::number(both), 1));
    EXPECT_EQ(messages().last(), "-Ürün Kart Hareketi Var Hareketlerini Silin /-Grup Özellik Hareketi Var Silinemez /  ");

    RecordEngine e(session(), productGroupKind());
    ASSERT_TRUE(e.show(both));
    ASSERT_TRUE(e.edit());
    // The code is changed to 40 and the save reports Saved, yet a group in use keeps its code:
    // exactly one row with KODU 04 is still there.
    e.setValue("KODU", "40");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(count("UGRUP", "KODU = '04'"), 1);

    // Options alone keep a group too, until they go.
    const int withOptions = group("07");
    const int sweet = option("UGRUPOZELLIK", "GRUPKODU", "07", "Dondurmalı");
    EXPECT_FALSE(commands.remove(QString::number(withOptions), 1));
    EXPECT_EQ(messages().last(), "-Grup Özellik Hareketi Var Silinemez /  ");
    db().exec("DELETE FROM UGRUPOZELLIK WHERE ID = :id", {{"id", sweet}});
    // Queues a yes for the delete confirmation that remove asks once nothing refers to the group
    // any more.
    messages().answerNext(true);
    EXPECT_TRUE(commands.remove(QString::number(withOptions), 1));
    EXPECT_EQ(audit("SIL"), "UGRUP");
}

TEST_F(ProductGroups, OptionsCarryNoCodeOfTheirOwnAndAuditUnderTheirOwnNames)
{
    RecordEngine e(session(), productOptionKind());
    e.setParentCode("0401");
    ASSERT_TRUE(e.newRecord());
    EXPECT_EQ(e.value("URUNKODU"), "0401");
    // With the description and the price both empty, the save is refused and one message carries
    // both complaints back to back.
    e.setValue("ACIKLAMA", "");
    e.setValue("EKFIYAT", "");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), "- Açıklama Boş bıralakılaz ? giriniz- Fiyat Boş bıralakılaz ? giriniz");
    // Options are not keyed by their text, so the second save of the same description is accepted
    // and two rows result.
    for (const char* text : {"Acısız", "Acısız"}) { // the same text twice is no duplicate
        // A successful save leaves the engine in Show mode, so the second pass has to start a new
        // record first.
        if (e.mode() == RecordEngine::Show) {
            ASSERT_TRUE(e.newRecord());
        }
        e.setValue("ACIKLAMA", text);
        e.setValue("EKFIYAT", "12,50");
        ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
    }
    EXPECT_EQ(count("UOZELLIK", "URUNKODU = '0401' AND ACIKLAMA = 'Acısız' AND EKFIYAT = 12.5"), 2);
    messages().clear();
    // With nothing edited, a save in Show mode returns NothingToSave.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::NothingToSave);
    EXPECT_TRUE(messages().texts().isEmpty()) << "F5 on a shown option says nothing";
    ASSERT_TRUE(e.edit());
    e.setValue("EKFIYAT", "15");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    // Edits are audited under the option's own name, while the group option's delete is audited
    // under its table name UGRUPOZELLIK.
    EXPECT_EQ(audit("DUZENLE"), "UrunEkOzellik");

    const int groupOption = option("UGRUPOZELLIK", "GRUPKODU", "04", "Az pişmiş");
    RecordEngine g(session(), groupOptionKind());
    ASSERT_TRUE(g.show(groupOption));
    ASSERT_TRUE(g.edit());
    g.setValue("ACIKLAMA", "Orta pişmiş");
    ASSERT_EQ(g.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(audit("DUZENLE"), "UrunGrupEkOzellik");
    RecordListCommands commands(session(), groupOptionKind());
    messages().answerNext(true);
    ASSERT_TRUE(commands.remove(QString::number(groupOption), 1));
    EXPECT_EQ(audit("SIL"), "UGRUPOZELLIK");
}

TEST_F(ProductGroups, AGroupOptionsDeleteAsksForThePermissionBeforeLookingAtTheRow)
{
    // The user holds only the list and add rights on Urun, with no right to delete.
    grant("Urun", {"LISTE", "EKLE"});
    RecordListCommands commands(session(), groupOptionKind());
    // An empty key with 0 still gets the permission message, so the right is checked before any
    // row is looked up.
    EXPECT_FALSE(commands.remove(QString(), 0));
    EXPECT_EQ(messages().last(), "Bu işlem için yetkiniz bulunmamaktadır.");
}
