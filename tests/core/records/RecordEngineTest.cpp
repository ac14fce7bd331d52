// The editor and list flow shared by every record kind, on warehouses and stock groups.
#include "records/RecordEngine.h"
#include "records/Kinds.h"
#include "records/RecordListCommands.h"

#include "support/TestSession.h"

using namespace zs;

namespace {
// The warning shown when a record's MODU lock is already held.
const QString locked = QStringLiteral("Kayıt İşlem Modunda");

// lock is stored in MODU; 1 marks the record as held by an editor.
int addWarehouse(Database& db, const QString& code, const QString& name, int lock = 0)
{
    return db.insertReturningId(
        "INSERT INTO DEPO (KODU, ADI, KULLANICI, SonTarihKullanici, MODU) VALUES (:k, :a, 'x', '', :m) RETURNING ID",
        {{"k", code}, {"a", name}, {"m", lock}});
}

// The table and column are pasted into the SQL; only the test's own constants reach them.
QString stored(Database& db, const QString& table, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(column, table), {{"id", id}}).toString();
}
} // namespace

class RecordFlow : public test::SessionTest {};

TEST_F(RecordFlow, NewRecordIsSavedUnlockedWithItsStamps)
{
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.newRecord());
    EXPECT_EQ(e.mode(), RecordEngine::New);
    EXPECT_EQ(e.modeWord(), QStringLiteral("Yeni Kayıt"));
    EXPECT_EQ(e.lockText(), QStringLiteral("1"));
    EXPECT_EQ(e.created(), QStringLiteral("15.03.2025 ADM: Yönetici"));
    e.setValue("KODU", "01");
    e.setValue("ADI", "Ana Depo");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(e.mode(), RecordEngine::Show);
    EXPECT_EQ(e.modeWord(), QStringLiteral("Göster"));
    const int id = e.id().toInt();
    ASSERT_GT(id, 0);
    // The record is stored unlocked, with the creation stamp in KULLANICI and no last-edit stamp.
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("0"));
    EXPECT_EQ(stored(db(), "DEPO", "KULLANICI", id), QStringLiteral("15.03.2025 ADM: Yönetici"));
    EXPECT_EQ(stored(db(), "DEPO", "SonTarihKullanici", id), QString());
    EXPECT_EQ(e.lockText(), QStringLiteral("0"));
    EXPECT_EQ(count("\"LOG\""), 0) << "a new record is not audited";
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(RecordFlow, SaveChecksRequiredFieldsThenTheCode)
{
    addWarehouse(db(), "01", "Ana");
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.newRecord());
    // An empty save reports both missing required fields in a single message.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- Adı Boş bıralakılaz , giriniz"));
    e.setValue("KODU", "  ");
    e.setValue("ADI", "Bar");
    // A code of blanks counts as empty, so the required-field check refuses it before the
    // duplicate check runs.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused) << "blanks are no code";
    e.setValue("KODU", "01");
    // The duplicate check runs only after the required fields pass; the record stays New and is
    // not stored.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::DuplicateCode);
    EXPECT_EQ(messages().last(), QStringLiteral("İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!"));
    EXPECT_EQ(e.mode(), RecordEngine::New);
    EXPECT_EQ(count("DEPO"), 1);

    RecordEngine g(session(), stockGroupKind());
    ASSERT_TRUE(g.newRecord());
    EXPECT_EQ(g.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("-Stok Kodu Girin-Stok Adını Girin"));
}

TEST_F(RecordFlow, SavingASavedRecordWarnsOnlyWhereTheKindSaysSo)
{
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.show(id));
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::NothingToSave);
    EXPECT_EQ(messages().warnings(), QStringList{"Kayitli"});

    messages().clear();
    const int gid = db().insertReturningId("INSERT INTO SGRUP (KODU, ACIKLAMA) VALUES ('G', 'Gıda') RETURNING ID");
    RecordEngine g(session(), stockGroupKind());
    ASSERT_TRUE(g.show(gid));
    EXPECT_EQ(g.save(), RecordEngine::SaveResult::NothingToSave);
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(RecordFlow, EditLockHoldsAcrossTwoWorkstations)
{
    const int id = addWarehouse(db(), "01", "Ana");
    ScriptedMessages otherMessages;
    // The second session shares the database but has its own messages, so each side's warnings can
    // be checked separately.
    auto other = openSecondSession(otherMessages);

    RecordEngine mine(session(), warehouseKind());
    RecordEngine theirs(*other, warehouseKind());
    ASSERT_TRUE(mine.show(id));
    ASSERT_TRUE(theirs.show(id));
    // edit sets MODU to 1 in the database, which is what the other session reads.
    ASSERT_TRUE(mine.edit());
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("1"));
    EXPECT_FALSE(theirs.edit());
    EXPECT_EQ(otherMessages.warnings(), QStringList{locked});
    EXPECT_EQ(theirs.mode(), RecordEngine::Show);
    // The editor that holds the lock is refused a second edit by its own lock.
    EXPECT_FALSE(mine.edit());
    EXPECT_EQ(messages().warnings(), QStringList{locked});

    // A save releases the lock; the other workstation may now edit, and "Evet" on close frees it.
    mine.setValue("ADI", "Ana Depo");
    // A successful save sets MODU back to 0.
    ASSERT_EQ(mine.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("0"));
    ASSERT_TRUE(theirs.edit());
    EXPECT_EQ(theirs.value("ADI"), QStringLiteral("Ana Depo")) << "an edit starts from the stored record";
    // Answering no to the leave question keeps the editor open and the lock held.
    otherMessages.answerNext(false);
    EXPECT_FALSE(theirs.close());
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("1"));
    otherMessages.answerNext(true);
    EXPECT_TRUE(theirs.close());
    EXPECT_EQ(otherMessages.texts().last(), QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?"));
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("0"));

    // A lock left behind by a workstation that ended abnormally is freed from the list.
    ASSERT_TRUE(theirs.show(id));
    ASSERT_TRUE(theirs.edit());
    // Dropping the session without close leaves MODU at 1, as a workstation that ended abnormally
    // would.
    other.reset();
    RecordListCommands list(session(), warehouseKind());
    messages().clear();
    EXPECT_FALSE(list.mayShow(QString::number(id), 1));
    EXPECT_EQ(messages().warnings(), QStringList{locked});
    // It asks first, "Hayır" being the default, since the editor may still be open elsewhere.
    messages().answerNext(false);
    // releaseLock returns true even when the answer is no, but the lock stays.
    EXPECT_TRUE(list.releaseLock(QString::number(id), 1));
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("1"));
    EXPECT_EQ(messages().log().back().text, RecordTexts::releaseLockQuestion);
    EXPECT_TRUE(messages().log().back().destructive);
    messages().answerNext(true);
    EXPECT_TRUE(list.releaseLock(QString::number(id), 1));
    EXPECT_TRUE(list.mayShow(QString::number(id), 1));
    // The release is audited as KILIT AC with MODU going from 1 to 0.
    EXPECT_EQ(count("\"LOG\"",
                    "ISLEM = 'KILIT AC' AND TABLO = 'DEPO' AND KAYITNO = :id AND DEGISIKLIK = 'MODU: 1 --> 0/ '",
                    {{"id", QString::number(id)}}),
              1);
    // On a record nobody holds there is nothing to free and nothing to ask.
    EXPECT_TRUE(list.releaseLock(QString::number(id), 1));
    EXPECT_EQ(messages().last(), RecordTexts::notLocked);
    EXPECT_EQ(count("\"LOG\"", "ISLEM = 'KILIT AC'"), 1);
    EXPECT_FALSE(messages().unexpectedQuestion());
    EXPECT_FALSE(otherMessages.unexpectedQuestion());
}

TEST_F(RecordFlow, UsedCodeIsFrozenAndTheChangeIsAudited)
{
    const int id = addWarehouse(db(), "01", "Ana");
    addWarehouse(db(), "02", "Bar");
    // A stock movement naming warehouse 01 is what freezes its code.
    db().exec("INSERT INTO STOKHAREKET (STOKKODU, GDEPO, ADET) VALUES ('S1', '01', 1)");
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    EXPECT_EQ(e.frozenCode(), QStringLiteral("01"));
    EXPECT_EQ(e.modeWord(), QStringLiteral("Duzenle"));
    EXPECT_EQ(e.lastEdit(), QStringLiteral("15.03.2025 ADM: Yönetici"));

    e.setValue("KODU", "02");
    // The typed code is still checked for duplicates even though it will not be stored.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::DuplicateCode) << "the typed code is still checked";
    e.setValue("KODU", "09");
    e.setValue("ADI", "Ana Depo");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    // The save succeeds, but the frozen code 01 is kept in place of the typed 09.
    EXPECT_EQ(stored(db(), "DEPO", "KODU", id), QStringLiteral("01"));
    EXPECT_EQ(stored(db(), "DEPO", "ADI", id), QStringLiteral("Ana Depo"));
    QSqlQuery q = db().exec("SELECT ISLEM, TABLO, KAYITNO, DEGISIKLIK, KULLANICI FROM \"LOG\"");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DUZENLE"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("DEPO"));
    EXPECT_EQ(q.value(2).toString(), QString::number(id));
    // Each changed field is logged as "field: old --> new/ ", including the last-edit stamp that
    // the save writes.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ADI: Ana --> Ana Depo/ SonTarihKullanici:  --> 15.03.2025 ADM: Yönetici/ "));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("ADM: Yönetici"));

    // A group named by stock cards keeps its code the same way; with the log off nothing is written.
    session().settings().write("Stok", "LogKaydet", "0");
    const int gid = db().insertReturningId("INSERT INTO SGRUP (KODU, ACIKLAMA) VALUES ('G1', 'Gıda') RETURNING ID");
    db().exec("INSERT INTO STOK (STOKKODU, GRUP) VALUES ('S1', 'G1')");
    RecordEngine g(session(), stockGroupKind());
    ASSERT_TRUE(g.show(gid));
    ASSERT_TRUE(g.edit());
    g.setValue("KODU", "G9");
    g.setValue("ACIKLAMA", "Gıda ürünleri");
    ASSERT_EQ(g.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "SGRUP", "KODU", gid), QStringLiteral("G1"));
    EXPECT_EQ(stored(db(), "SGRUP", "ACIKLAMA", gid), QStringLiteral("Gıda ürünleri"));
    EXPECT_EQ(count("\"LOG\""), 1);
}

TEST_F(RecordFlow, UnusedCodeCanChange)
{
    const int id = addWarehouse(db(), "01", "Ana");
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    // No movement names code 01, so the code can be changed.
    EXPECT_TRUE(e.frozenCode().isEmpty());
    e.setValue("KODU", "05");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "DEPO", "KODU", id), QStringLiteral("05"));
}

TEST_F(RecordFlow, LeavingANewRecordAsksAndTouchesNoRow)
{
    // The existing warehouse is locked, to show that leaving a new record does not touch other
    // rows' locks.
    const int id = addWarehouse(db(), "01", "Ana", 1);
    RecordEngine e(session(), warehouseKind());
    ASSERT_TRUE(e.newRecord());
    messages().answerNext(true);
    EXPECT_TRUE(e.close());
    EXPECT_EQ(stored(db(), "DEPO", "MODU", id), QStringLiteral("1"));
    EXPECT_EQ(count("DEPO"), 1);
    // A saved record closes without a question.
    ASSERT_TRUE(e.show(id));
    // A shown record closes without asking; unexpectedQuestion confirms no question was left
    // unanswered.
    EXPECT_TRUE(e.close());
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(RecordFlow, CommandsAskTheirPermissionsInTheKindsOrder)
{
    const int id = addWarehouse(db(), "01", "Ana", 1);
    const QString refusal = QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır.");
    // Both permission sets are emptied, and relogin loads them into the session.
    grant("Tanimlar", {});
    grant("Stok", {});
    relogin();
    RecordEngine e(session(), warehouseKind());
    EXPECT_FALSE(e.newRecord());
    ASSERT_TRUE(e.show(id));
    EXPECT_FALSE(e.edit());
    // Warehouses read the lock before the permission; stock groups ask the permission first.
    const int gid = db().insertReturningId("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES ('G', 'G', 1) RETURNING ID");
    RecordEngine g(session(), stockGroupKind());
    ASSERT_TRUE(g.show(gid));
    EXPECT_FALSE(g.edit());
    // The warehouse edit on a locked row reports the lock before the permission, while the stock
    // group reports the permission first. This gives refusal, locked, refusal.
    EXPECT_EQ(messages().warnings(), (QStringList{refusal, locked, refusal}));

    messages().clear();
    RecordListCommands depo(session(), warehouseKind());
    // The warehouse kind checks permission before the key, while the stock group checks the key
    // first. This gives the order refusal, "Kayıt Yok", "Kayıt Yok", refusal.
    EXPECT_FALSE(depo.mayShow("", 0));
    EXPECT_FALSE(depo.mayExport("", 0));
    RecordListCommands grup(session(), stockGroupKind());
    EXPECT_FALSE(grup.mayShow("", 0));
    EXPECT_FALSE(grup.mayExport("", 0));
    EXPECT_EQ(messages().warnings(), (QStringList{refusal, "Kayıt Yok", "Kayıt Yok", refusal}));
}

TEST_F(RecordFlow, DeleteRunsItsChecksThenAuditsAndDeletes)
{
    const int used = addWarehouse(db(), "01", "Ana");
    const int lockedId = addWarehouse(db(), "02", "Bar", 1);
    const int id = addWarehouse(db(), "03", "Mutfak");
    db().exec("UPDATE DEPO SET SonTarihKullanici = 'son' WHERE ID = :id", {{"id", id}});
    db().exec("INSERT INTO STOKHAREKET (STOKKODU, CDEPO, ADET) VALUES ('S1', '01', 1)");
    RecordListCommands list(session(), warehouseKind());

    // These four calls are refused, in order, by the movement check, the lock, the empty key and a
    // no answer.
    EXPECT_FALSE(list.remove(QString::number(used), 3));
    EXPECT_FALSE(list.remove(QString::number(lockedId), 3));
    EXPECT_FALSE(list.remove(QString(), 3));
    messages().answerNext(false);
    EXPECT_FALSE(list.remove(QString::number(id), 3));
    EXPECT_EQ(messages().texts(), (QStringList{"-Ürün Kart Hareketi Var Hareketlerini Silin /", locked, "Kayıt Yok",
                                               "Kayıt Silme Geri dönüşü yoktur\r\nSilinsin mi?"}));
    // The delete question is marked destructive, so its default answer is no.
    EXPECT_TRUE(messages().log().back().destructive) << "Enter must not delete";
    EXPECT_EQ(count("DEPO"), 3);

    messages().answerNext(true);
    EXPECT_TRUE(list.remove(QString::number(id), 3));
    EXPECT_EQ(count("DEPO"), 2);
    QSqlQuery q = db().exec("SELECT ISLEM, TABLO, KAYITNO, DEGISIKLIK FROM \"LOG\"");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("SIL"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("DEPO"));
    EXPECT_EQ(q.value(2).toString(), QString::number(id));
    // The delete audit lists the row's stored values, one per line, with the labels this kind
    // uses.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("KODU:03\r\nADI:Mutfak\r\nKULLANICI:x\r\nID       :%1\r\nSonTarihKul.son\r\n").arg(id));

    // Stock groups check their cards before the lock, and write their own lines.
    const int gid = db().insertReturningId("INSERT INTO SGRUP (KODU, ACIKLAMA, KULLANICI, MODU) VALUES ('G1', 'Gıda', 'k', 1) RETURNING ID");
    db().exec("INSERT INTO STOK (STOKKODU, GRUP) VALUES ('S1', 'G1')");
    RecordListCommands groups(session(), stockGroupKind());
    messages().clear();
    // The group is locked, yet the card check is reported, because stock groups check their cards
    // before the lock.
    EXPECT_FALSE(groups.remove(QString::number(gid), 1));
    EXPECT_EQ(messages().warnings(), QStringList{"- Kart Hareketi Var Hareketlerini Silin /"});
    db().exec("DELETE FROM STOK");
    db().exec("UPDATE SGRUP SET MODU = 0");
    messages().answerNext(true);
    EXPECT_TRUE(groups.remove(QString::number(gid), 1));
    // The stock group kind asks its delete question in its own wording.
    EXPECT_EQ(messages().texts().last(), QStringLiteral("KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ"));
    EXPECT_EQ(db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE TABLO = 'SGRUP'").toString(),
              QStringLiteral("KODU :G1\r\nACIKLAMA   :Gıda\r\nKULLANICI  :k\r\nSonTarihKul:\r\nID  :%1\r\n").arg(gid));
}

TEST_F(RecordFlow, QuotesAndPercentSignsAreStoredAsTyped)
{
    RecordEngine g(session(), stockGroupKind());
    // A quote, a percent sign, an underscore and a backslash must be stored literally and also
    // matched literally by the duplicate check.
    const QStringList codes{"O'1", "50%", "a_b", "x\\y"};
    for (const QString& code : codes) {
        ASSERT_TRUE(g.newRecord());
        g.setValue("KODU", code);
        g.setValue("ACIKLAMA", "Ad '" + code + "' %");
        ASSERT_EQ(g.save(), RecordEngine::SaveResult::Saved) << code.toStdString();
        EXPECT_EQ(g.value("KODU"), code);
    }
    for (const QString& code : codes) {
        const QString name = "Ad '" + code + "' %";
        EXPECT_EQ(count("SGRUP", "KODU = :k AND ACIKLAMA = :a", {{"k", code}, {"a", name}}), 1);
        RecordEngine again(session(), stockGroupKind());
        ASSERT_TRUE(again.newRecord());
        again.setValue("KODU", code);
        again.setValue("ACIKLAMA", "x");
        // Each stored code is found again as a duplicate, so the check compares exactly rather
        // than by pattern.
        EXPECT_EQ(again.save(), RecordEngine::SaveResult::DuplicateCode) << code.toStdString();
    }
}
