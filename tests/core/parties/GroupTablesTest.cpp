// Revenue and sign groups kept in place: a used code never changes, a used group is never
// deleted, and codes stay unambiguous.
#include "parties/GroupKinds.h"

#include "support/TestSession.h"

using namespace zs;

class GroupTables : public test::SessionTest {
protected:
    // Inserts a revenue group with the given code and a fixed name and VAT of 10 straight into the
    // database, bypassing InPlaceTable, and returns the new row's ID.
    int revenueGroup(const QString& code)
    {
        return db().insertReturningId("INSERT INTO GELIRGRUP (KODU, ADI, KDV) VALUES (:k, 'Yiyecek', 10) RETURNING ID",
                                      {{"k", code}});
    }
    // Inserts a sign group whose description is its code, with fixed morning, noon and evening
    // values; TABELAKISI rows refer to a group by that same text.
    int signGroup(const QString& text)
    {
        return db().insertReturningId(
            "INSERT INTO TABELAGRUP (ACIKLAMA, SABAH, OGLEN, AKSAM) VALUES (:a, 1, 2, 3) RETURNING ID", {{"a", text}});
    }
};

TEST_F(GroupTables, AUsedCodeIsWrittenBackWhateverWasTyped)
{
    // Each case holds a kind descriptor, the ID of a row of that kind, a statement that refers to
    // the row's code from elsewhere, and the code that must survive the edit.
    struct Case {
        const InPlaceKind* kind;
        int id;
        QString use; // puts the code to use
        QString code;
    };
    const QList<Case> cases{
        {&revenueGroupKind(), revenueGroup("YY"), "INSERT INTO URUN (KODU, GGRUP) VALUES ('U1', 'YY')", "YY"},
        {&signGroupKind(), signGroup("Öğle menüsü"), "INSERT INTO TABELAKISI (ACIKLAMA) VALUES ('Öğle menüsü')",
         "Öğle menüsü"},
    };
    // The use statement runs first, so beginEdit already sees the code as used and reports it as
    // the frozen code. The typed "DEGISTI" is then dropped on post, while the third field's new
    // value is still written.
    for (const Case& c : cases) {
        db().exec(c.use);
        InPlaceTable t(session(), *c.kind);
        ASSERT_TRUE(t.beginEdit(c.id));
        EXPECT_EQ(t.frozenCode(), c.code);
        // A second row cannot be started while an edit is pending.
        EXPECT_FALSE(t.beginNew()) << "one row at a time";
        t.setValue(c.kind->codeColumn, "DEGISTI");
        // The third field of each kind gets "5", which must read back as the number 5.0 below.
        t.setValue(c.kind->fields.at(2).column, "5");
        ASSERT_EQ(t.post(), InPlaceTable::PostResult::Posted);
        // The SQL is built from the kind's own table and code column, so one check serves both
        // kinds.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(c.kind->codeColumn, c.kind->table),
                              {{"id", c.id}})
                      .toString(),
                  c.code);
        EXPECT_DOUBLE_EQ(
            db().scalar(
                    QStringLiteral("SELECT %1 FROM %2 WHERE ID = :id").arg(c.kind->fields.at(2).column, c.kind->table),
                    {{"id", c.id}})
                .toDouble(),
            5.0)
            << "the rest of the row is saved";
    }
    // An unused code may change.
    const int free = revenueGroup("BB");
    // Nothing refers to "BB", so its code is not frozen and "CC" replaces it without any message.
    InPlaceTable t(session(), revenueGroupKind());
    ASSERT_TRUE(t.beginEdit(free));
    t.setValue("KODU", "CC");
    ASSERT_EQ(t.post(), InPlaceTable::PostResult::Posted);
    EXPECT_EQ(count("GELIRGRUP", "KODU = 'CC'"), 1);
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(GroupTables, NewRowsAreCheckedBeforeTheyAreWritten)
{
    revenueGroup("YY");
    signGroup("Kahvaltı");
    // "Akşam yemeği" exists only as a TABELAKISI row, not as a group; the cases below expect it to
    // count as a taken code just like the existing group "Kahvaltı".
    db().exec("INSERT INTO TABELAKISI (ACIKLAMA) VALUES ('Akşam yemeği')");
    struct Case {
        const InPlaceKind* kind;
        QVariantMap typed;
        QString warning;
    };
    // Each case types values into a new row and names the single warning expected. The texts
    // differ per kind down to punctuation and line breaks, so they are compared exactly.
    const QList<Case> cases{
        {&revenueGroupKind(), {{"KODU", "YY"}}, "İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!"},
        {&revenueGroupKind(), {{"KODU", ""}}, "Kodu boş bırakılamaz Kodu giriniz."},
        {&revenueGroupKind(), {{"KODU", "ZZ"}, {"KDV", "%8"}}, "KDV 0 ile 100 arasında bir tam sayı olmalı."},
        {&signGroupKind(),
         {{"ACIKLAMA", "Akşam yemeği"}},
         "İşlem Onaylanmadı Nedeni :\r\nKodu Kullanılmış!\r\nYeni Kodu girin!"},
        {&signGroupKind(),
         {{"ACIKLAMA", "Kahvaltı"}},
         "İşlem Onaylanmadı Nedeni :\r\nKodu Kullanılmış!\r\nYeni Kodu girin!"},
        {&signGroupKind(), {{"ACIKLAMA", "Gece"}, {"SABAH", "bir"}}, "Sabah geçerli bir tutar değil."},
    };
    for (const Case& c : cases) {
        // Clearing first makes warnings() hold only this case's warning.
        messages().clear();
        InPlaceTable t(session(), *c.kind);
        ASSERT_TRUE(t.beginNew());
        for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
            t.setValue(it.key(), it.value().toString());
        EXPECT_EQ(t.post(), InPlaceTable::PostResult::Refused) << c.warning.toStdString();
        EXPECT_EQ(messages().warnings(), QStringList{c.warning});
        // A refused post keeps the row in New state, so the user can correct the value instead of
        // starting again.
        EXPECT_EQ(t.state(), InPlaceTable::State::New) << "the row stays to be corrected";
    }
    InPlaceTable t(session(), signGroupKind());
    ASSERT_TRUE(t.beginNew());
    t.setValue("ACIKLAMA", "Gece");
    // "1,5" uses a comma as the decimal separator and is stored as 1.5.
    t.setValue("SABAH", "1,5");
    ASSERT_EQ(t.post(), InPlaceTable::PostResult::Posted);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SABAH FROM TABELAGRUP WHERE ACIKLAMA = 'Gece'").toDouble(), 1.5);
}

TEST_F(GroupTables, UsedGroupsAreNotDeletedAndCancelAsksWhereTheWindowDoes)
{
    const int used = revenueGroup("YY");
    const int free = revenueGroup("BB");
    // "YY" is now referenced by a product; "BB" is referenced by nothing.
    db().exec("INSERT INTO URUN (KODU, GGRUP) VALUES ('U1', 'YY')");
    InPlaceTable revenue(session(), revenueGroupKind());
    // Each remove asks for confirmation first; answerNext queues the answer. The expected texts
    // show the used group is asked about and only then refused.
    messages().answerNext(true);
    EXPECT_FALSE(revenue.remove(used));
    messages().answerNext(true);
    EXPECT_TRUE(revenue.remove(free));
    EXPECT_EQ(messages().texts(), (QStringList{"KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ",
                                               "Alt ürünler tanımlı olduğu için silinemez",
                                               "KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ"}));
    // Only "BB" was removed, so one of the two groups is left.
    EXPECT_EQ(count("GELIRGRUP"), 1);
    ASSERT_TRUE(revenue.beginNew());
    // For revenue groups cancel drops the pending row and returns true without a question; sign
    // groups ask, as shown below.
    EXPECT_TRUE(revenue.cancel()) << "revenue groups drop a pending row without asking";

    const int sign = signGroup("Kahvaltı");
    db().exec("INSERT INTO TABELAKISI (ACIKLAMA) VALUES ('Kahvaltı')");
    InPlaceTable signs(session(), signGroupKind());
    messages().clear();
    messages().answerNext(true);
    EXPECT_FALSE(signs.remove(sign));
    // A used sign group is refused with a warning, not one of the texts compared above.
    EXPECT_EQ(messages().warnings(), QStringList{"Hareket Görmüş Önce hareketlerini silin"});
    ASSERT_TRUE(signs.beginEdit(sign));
    messages().answerNext(false);
    // Answering no keeps the edit open; the next cancel, answered yes, ends it.
    EXPECT_FALSE(signs.cancel());
    EXPECT_EQ(signs.state(), InPlaceTable::State::Edit);
    messages().answerNext(true);
    EXPECT_TRUE(signs.cancel());
    EXPECT_EQ(messages().texts().last(), QStringLiteral("KAYIT İPTAL\r\nKAYIT İPTAL Ediliyor...! Edilsin mi"));
    // Every question asked had an answer queued.
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(GroupTables, SignGroupsReadInTurkishOrderRevenueCodesInKeyOrder)
{
    // Inserted out of order, so the order read back comes from the table's sorting, not from
    // insertion.
    for (const char* text : {"Şerbet", "Çorba", "Izgara", "İçecek", "Cacık", "Salata"})
        signGroup(text);
    QStringList signs;
    for (const InPlaceTable::Row& r : InPlaceTable(session(), signGroupKind()).rows())
        signs << r.values.value("ACIKLAMA").toString();
    EXPECT_EQ(signs, (QStringList{"Cacık", "Çorba", "Izgara", "İçecek", "Salata", "Şerbet"}));

    // The codes are read back in the order of their index, so "Ç1" comes after "D1", unlike the
    // Turkish order of sign groups above.
    for (const char* code : {"Ç1", "D1", "C1"})
        revenueGroup(code);
    QStringList codes;
    for (const InPlaceTable::Row& r : InPlaceTable(session(), revenueGroupKind()).rows())
        codes << r.values.value("KODU").toString();
    EXPECT_EQ(codes, (QStringList{"C1", "D1", "Ç1"})) << "codes keep the order of their index";
}
