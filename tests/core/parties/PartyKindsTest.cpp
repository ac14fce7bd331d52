// Departments, vendors and personnel on the shared record flow: typed fields, kept columns,
// frozen codes and joined delete refusals.
#include "parties/PartyKinds.h"
#include "records/RecordEngine.h"
#include "records/RecordListCommands.h"

#include "support/TestSession.h"

using namespace zs;

namespace {
// Reads one column of the row with the given ID. The table and column are pasted into the SQL text
// and only the ID is bound, so callers pass known names only.
QVariant stored(Database& db, const QString& table, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(column, table), {{"id", id}});
}
} // namespace

class PartyKinds : public test::SessionTest {
protected:
    // Saves a new record of `kind` with the values typed as a user types them.
    int create(const RecordKind& kind, const QVariantMap& typed)
    {
        // Follows the user's path: newRecord, every value set as text, then save. A failed save
        // prints the last message. The new ID is returned as an int.
        RecordEngine e(session(), kind);
        EXPECT_TRUE(e.newRecord());
        for (auto it = typed.begin(); it != typed.end(); ++it)
            e.setValue(it.key(), it.value().toString());
        EXPECT_EQ(e.save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
        return e.id().toInt();
    }
    // SQLite keeps whatever it is given: a number typed as text would stay text.
    QString storageClass(const QString& table, const QString& column, int id)
    {
        // Under PostgreSQL the column's declared type decides storage, so a fixed text is
        // returned; it never equals "text", so the checks against "text" still pass.
        if (test::usingPostgres())
            return QStringLiteral("typed by the column");
        // On SQLite typeof() reports the value's storage class, such as "integer", "real" or
        // "text".
        return db()
            .scalar(QStringLiteral("SELECT typeof(%1) FROM %2 WHERE ID = :id").arg(column, table), {{"id", id}})
            .toString();
    }
};

TEST_F(PartyKinds, NewDepartmentStartsWithItsDefaultsAndStoresTypedValues)
{
    // Only code and name are typed; every other column checked below comes from the kind's
    // defaults.
    RecordEngine e(session(), departmentKind());
    ASSERT_TRUE(e.newRecord());
    e.setValue("KODU", "SALON");
    e.setValue("ADI", "Salon");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    const int id = e.id().toInt();
    // Each stored value is turned into text with canonicalText so that numbers and texts compare
    // the same way; MUHKODU is expected to be empty.
    const QStringList columns{"TUR", "YI", "ADISYON", "BANKET", "ISLEMTURU", "KDV", "Y1S", "Y2S", "MUHKODU", "MODU"};
    QStringList values;
    for (const QString& c : columns)
        values << canonicalText(stored(db(), "DEPARTMAN", c, id));
    EXPECT_EQ(values, (QStringList{"B", "1", "0", "0", "0", "0", "0", "0", "", "0"}));

    // Editing the saved record sets the numeric columns from typed text.
    ASSERT_TRUE(e.edit());
    e.setValue("TUR", "A");
    e.setValue("ISLEMTURU", "4");
    e.setValue("KDV", "18");
    e.setValue("ADISYON", "1");
    e.setValue("Y1S", "3");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "DEPARTMAN", "ISLEMTURU", id).toInt(), 4);
    EXPECT_EQ(stored(db(), "DEPARTMAN", "KDV", id).toDouble(), 18.0);
    EXPECT_EQ(stored(db(), "DEPARTMAN", "Y1S", id).toInt(), 3);
    EXPECT_EQ(stored(db(), "DEPARTMAN", "ADISYON", id).toInt(), 1);
    // On SQLite none of these numeric entries may be stored as text.
    for (const char* c : {"ISLEMTURU", "Y1S", "ADISYON"})
        EXPECT_NE(storageClass("DEPARTMAN", c, id), QStringLiteral("text")) << c;
    // typedValue returns the entry as typed text, not the stored number.
    EXPECT_EQ(e.typedValue("ISLEMTURU"), QVariant(QStringLiteral("4"))) << "read back as the entry it is";
}

TEST_F(PartyKinds, NumbersAndDatesReachTheirColumnsAsValuesNotText)
{
    // Amounts use "." for thousands and "," for decimals, so "1.500,00" is stored as 1500.
    const int person = create(
        personnelKind(), {{"KODU", "P1"}, {"ADISOYADI", "Ali Veli"}, {"KREDILIMITI", "1.500,00"}, {"INDORAN", "15"}});
    EXPECT_DOUBLE_EQ(stored(db(), "PERSONEL", "KREDILIMITI", person).toDouble(), 1500.0);
    EXPECT_EQ(stored(db(), "PERSONEL", "INDORAN", person).toInt(), 15);
    EXPECT_EQ(storageClass("PERSONEL", "KREDILIMITI", person), test::usingPostgres() ? "typed by the column" : "real");

    RecordEngine m(session(), vendorMovementKind());
    // The owner's code is set before newRecord, which copies it into KODU, as checked below.
    m.setParentCode("S1");
    ASSERT_TRUE(m.newRecord());
    // A new movement's date defaults to the test session's current day.
    EXPECT_EQ(m.typedValue("TARIH").toDate(), QDate(2025, 3, 15)) << "a new movement is dated today";
    EXPECT_EQ(m.value("KODU"), QStringLiteral("S1"));
    m.setValue("TARIH", "05.02.2025");
    // "1.500" is read with "." as a thousands separator, so FISID stores the integer 1500, not
    // 1.5.
    m.setValue("FISID", "1.500");
    // "1.234,565" parses to 1234.565 and is rounded to two decimals, giving 1234.57.
    m.setValue("BORC", "1.234,565");
    m.setValue("ENO", "F-7");
    ASSERT_EQ(m.save(), RecordEngine::SaveResult::Saved);
    const int id = m.id().toInt();
    EXPECT_EQ(dateValue(stored(db(), "SATCISL", "TARIH", id)), QDate(2025, 2, 5));
    EXPECT_EQ(stored(db(), "SATCISL", "FISID", id).toInt(), 1500);
    EXPECT_DOUBLE_EQ(stored(db(), "SATCISL", "BORC", id).toDouble(), 1234.57) << "rounded to the column's scale";
    // ALACAK was never typed and is stored as zero.
    EXPECT_DOUBLE_EQ(stored(db(), "SATCISL", "ALACAK", id).toDouble(), 0.0);
    EXPECT_EQ(storageClass("SATCISL", "FISID", id), test::usingPostgres() ? "typed by the column" : "integer");
}

TEST_F(PartyKinds, ValuesThatDoNotFitAreRefusedWithTheirOwnWarning)
{
    struct Case {
        const RecordKind* kind;
        QVariantMap typed;
        QString warning;
    };
    const QList<Case> cases{
        {&personnelKind(), {{"INDORAN", "150"}}, "İnd % 0 ile 100 arasında bir tam sayı olmalı."},
        {&personnelKind(), {{"INDORAN", "12,5"}}, "İnd % 0 ile 100 arasında bir tam sayı olmalı."},
        {&personnelKind(), {{"KREDILIMITI", "bin"}}, "Kredi Limit geçerli bir tutar değil."},
        {&departmentKind(), {{"TUR", "C"}}, "Departman İşlem Türü Borç için B veya  Alacak için A olabilir."},
        {&vendorMovementKind(), {{"TARIH", "31.02.2025"}}, "Tarih geçerli bir tarih değil (gg.aa.yyyy)."},
        {&vendorMovementKind(), {{"ENO", "FIS"}}, "FIS farklı no girin"},
        {&vendorMovementKind(), {{"ENO", "IADE"}}, "IADE farklı no girin"},
        {&vendorMovementKind(), {{"DEPT", "99"}}, "Depo bulunamadı."},
    };
    // Each case starts a new record, adds the required code and name when the kind owns its code,
    // and then types one bad value. Save must refuse with exactly that case's warning.
    for (const Case& c : cases) {
        messages().clear();
        RecordEngine e(session(), *c.kind);
        // Set for every kind; only kinds whose code comes from the parent use it.
        e.setParentCode("K");
        ASSERT_TRUE(e.newRecord());
        if (!c.kind->codeIsParent) { // the required code and name
            e.setValue(c.kind->codeColumn, "K");
            // fields.at(1) is taken as the name field for kinds that own their code.
            e.setValue(c.kind->fields.at(1).column, "Ad");
        }
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
            e.setValue(it.key(), it.value().toString());
        EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused) << c.warning.toStdString();
        EXPECT_EQ(messages().warnings(), QStringList{c.warning});
        // Each case types a single key, and its text must still be in the editor after the
        // refusal.
        EXPECT_EQ(e.value(c.typed.firstKey()), c.typed.first().toString()) << "what was typed stays to be corrected";
    }
    // No refused case wrote a row to any of the three tables.
    EXPECT_EQ(count("PERSONEL") + count("DEPARTMAN") + count("SATCISL"), 0);
}

TEST_F(PartyKinds, RequiredTextsJoinInTheKindsOrder)
{
    RecordEngine d(session(), departmentKind());
    ASSERT_TRUE(d.newRecord());
    // Y1S and Y2S start as "0"; emptying them makes them missing too.
    d.setValue("Y1S", "");
    d.setValue("Y2S", "");
    EXPECT_EQ(d.save(), RecordEngine::SaveResult::Refused);
    // One message names every missing field. The two pairs are joined with no separator between
    // them, and the texts are compared character for character.
    EXPECT_EQ(messages().last(), QStringLiteral("Kodu boş bırakılamaz Kodu giriniz.- Adı Boş bıralakılaz , giriniz"
                                                "Y2S boş bırakılamaz, giriniz.- Y1S Boş bıralakılaz , giriniz"));

    // A person's movement checks its fields before anything else, even on a saved movement.
    const int id = db().insertReturningId("INSERT INTO PERSISL (KODU, ENO) VALUES ('', '') RETURNING ID");
    RecordEngine m(session(), personnelMovementKind());
    ASSERT_TRUE(m.show(id));
    EXPECT_EQ(m.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("- Evrak No Girin-Kodu Girin"));
}

TEST_F(PartyKinds, ColumnsTheEditorDoesNotShowKeepTheirStoredValues)
{
    // The rows fill columns the editor does not show (MUHKODU, GRUBU, GELIRGRUBU, KARTTURU), which
    // an edit must leave untouched.
    const int dept =
        db().insertReturningId("INSERT INTO DEPARTMAN (KODU, ADI, MUHKODU, GRUBU, GELIRGRUBU, TUR, YI, Y1S, Y2S, MODU) "
                               "VALUES ('BAR', 'Bar', '600.01', 'G1', 'GG', 'B', 1, 0, 0, 0) RETURNING ID");
    const int person = db().insertReturningId(
        "INSERT INTO PERSONEL (KODU, ADISOYADI, KARTTURU, MODU) VALUES ('P1', 'Ayşe', 'GOLD', 0) RETURNING ID");
    // Each tuple gives the kind, the row ID and the one shown column to change.
    for (auto [kind, id, changed] :
         {std::tuple{&departmentKind(), dept, "ADI"}, std::tuple{&personnelKind(), person, "ADISOYADI"}}) {
        RecordEngine e(session(), *kind);
        ASSERT_TRUE(e.show(id));
        ASSERT_TRUE(e.edit());
        e.setValue(changed, "Yeni Ad");
        ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    }
    EXPECT_EQ(stored(db(), "DEPARTMAN", "MUHKODU", dept).toString(), QStringLiteral("600.01"));
    EXPECT_EQ(stored(db(), "DEPARTMAN", "GRUBU", dept).toString(), QStringLiteral("G1"));
    EXPECT_EQ(stored(db(), "DEPARTMAN", "GELIRGRUBU", dept).toString(), QStringLiteral("GG"));
    EXPECT_EQ(stored(db(), "PERSONEL", "KARTTURU", person).toString(), QStringLiteral("GOLD"));
    // Each LOG change text may name only the changed column. Kept columns must neither be
    // rewritten nor logged.
    QSqlQuery log = db().exec("SELECT DEGISIKLIK FROM \"LOG\" ORDER BY LOGID");
    while (log.next()) {
        const QString change = log.value(0).toString();
        EXPECT_TRUE(change.startsWith("ADI: Bar --> Yeni Ad/ ") || change.startsWith("ADISOYADI: Ayşe --> Yeni Ad/ "))
            << change.toStdString();
        for (const char* kept : {"MUHKODU", "GRUBU", "KARTTURU"})
            EXPECT_FALSE(change.contains(kept)) << change.toStdString();
    }
}

TEST_F(PartyKinds, UsedCodesStayAndDeletesNameEveryUse)
{
    struct Case {
        const RecordKind* kind;
        QString insert;   // the record, code "U1"
        QStringList uses; // statements that put the code to use
        QString refusal;
    };
    const QString department =
        "INSERT INTO DEPARTMAN (KODU, ADI, TUR, Y1S, Y2S, MODU) VALUES ('U1', 'Ad', 'B', 0, 0, 0) RETURNING ID";
    // Each case puts code "U1" to two uses. The refusal joins one part per use, in the kind's
    // order, each followed by its separator, so both the order and the spacing are compared.
    const QList<Case> cases{
        {&departmentKind(),
         department,
         {"INSERT INTO URUNHAR (SDEPART, KODU) VALUES ('U1', 'X')", "INSERT INTO A_Adisyon (DEPKODU) VALUES ('U1')"},
         "-Ürün Kart Hareketi Var Hareketlerini Silin /-Adisyon Hareketi Var Hareketlerini Silin /  "},
        {&departmentKind(),
         department,
         {"INSERT INTO B_Rez (DEPARTMAN) VALUES ('U1')", "INSERT INTO ADISYON (DEPKODU) VALUES ('U1')"},
         "-Banket Hareketi Var Hareketlerini Silin /  -Adisyon Hareketi Var Hareketlerini Silin /  "},
        {&vendorKind(),
         "INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('U1', 'Ad', 0) RETURNING ID",
         {"INSERT INTO SATCISL (KODU, BORC) VALUES ('U1', 5)",
          "INSERT INTO STOKFIS (CARIKODU, ISLEMTIPI) VALUES ('U1', 'ALIS')"},
         "-Hareketi Var Silinemez /  -Alış Hareketi Var Silinemez /  "},
        {&personnelKind(),
         "INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES ('U1', 'Ad', 0) RETURNING ID",
         {"INSERT INTO PERSISL (KODU) VALUES ('U1')", "INSERT INTO URUNFIS (PKODU) VALUES ('U1')"},
         "-Hareketi Var Silinemez /  -Fiş Hareketi Var Silinemez /  "},
    };
    for (const Case& c : cases) {
        // The usage tables are emptied first so only this case's uses count. The kind's own table
        // is emptied at the end so the next "U1" row starts clean.
        for (const char* table :
             {"URUNHAR", "A_Adisyon", "ADISYON", "B_Rez", "SATCISL", "STOKFIS", "PERSISL", "URUNFIS"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const int id = db().insertReturningId(c.insert);
        for (const QString& use : c.uses)
            db().exec(use);
        RecordEngine e(session(), *c.kind);
        ASSERT_TRUE(e.show(id));
        ASSERT_TRUE(e.edit());
        // The uses freeze the code, so typing "U2" saves the rest of the row but keeps "U1".
        EXPECT_EQ(e.frozenCode(), QStringLiteral("U1")) << c.kind->table.toStdString();
        e.setValue("KODU", "U2");
        ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
        EXPECT_EQ(stored(db(), c.kind->table, "KODU", id).toString(), QStringLiteral("U1"));

        messages().clear();
        RecordListCommands list(session(), *c.kind);
        // The delete is refused, and one warning names every use found.
        EXPECT_FALSE(list.remove(QString::number(id), 1));
        EXPECT_EQ(messages().warnings(), QStringList{c.refusal}) << c.kind->table.toStdString();
        db().exec(QStringLiteral("DELETE FROM %1").arg(c.kind->table));
    }
}

TEST_F(PartyKinds, MovementsShareTheirOwnersCodeAndChooseCodesByName)
{
    db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'Ana Depo'), ('02', 'Bar Deposu')");
    RecordEngine m(session(), vendorMovementKind());
    m.setParentCode("S1");
    // One engine saves two movements under the same parent code, so KODU repeats in SATCISL.
    for (const char* eno : {"E1", "E2"}) {
        ASSERT_TRUE(m.newRecord());
        m.setValue("ENO", eno);
        ASSERT_EQ(m.save(), RecordEngine::SaveResult::Saved) << "a vendor has many movements under one code";
    }
    EXPECT_EQ(count("SATCISL", "KODU = 'S1'"), 2);

    // lookupNames lists the DEPO names offered for the DEPT field.
    EXPECT_EQ(m.lookupNames("DEPT"), (QStringList{"Ana Depo", "Bar Deposu"}));
    // After a save the engine only shows the record; chooseName fails here without a warning, as
    // the count checked below confirms.
    EXPECT_FALSE(m.chooseName("DEPT", "Ana Depo")) << "nothing is chosen on a shown movement";
    ASSERT_TRUE(m.edit());
    // An empty name and an unknown name each add one "Depo bulunamadı." warning.
    EXPECT_FALSE(m.chooseName("DEPT", ""));
    EXPECT_FALSE(m.chooseName("DEPT", "Mutfak"));
    EXPECT_EQ(messages().warnings(), (QStringList{"Depo bulunamadı.", "Depo bulunamadı."}));
    // A known name puts its code into DEPT, and nameForCode maps the code back to the name.
    ASSERT_TRUE(m.chooseName("DEPT", "Bar Deposu"));
    EXPECT_EQ(m.value("DEPT"), QStringLiteral("02"));
    ASSERT_EQ(m.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored(db(), "SATCISL", "DEPT", m.id().toInt()).toString(), QStringLiteral("02"));
    EXPECT_EQ(m.nameForCode("DEPT", "02"), QStringLiteral("Bar Deposu"));
}
