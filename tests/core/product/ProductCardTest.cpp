// The product card's flow without its window: code proposals, the VAT choice, the frozen code,
// the columns only the tills use, copy, cost after save, and delete with its refusals.
#include "product/ProductEngine.h"
#include "product/ProductKinds.h"
#include "product/ProductListCommands.h"

#include "support/TestSession.h"

#include <QSqlRecord>

using namespace zs;

class ProductCard : public test::SessionTest {
protected:
    // Seeds product groups, warehouses and revenue groups after the base setup. Nothing is written
    // when the base has skipped the test.
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        // Group "9" has no products and gives the empty-group case of the first test.
        db().exec("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES ('01', 'Çorbalar', 0), ('04', 'Izgara', 0), "
                  "('9', 'Boş grup', 0)");
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0), ('02', 'Mutfak', 0)");
        db().exec("INSERT INTO GELIRGRUP (KODU, ADI, MODU) VALUES ('11', 'Yiyecek', 0), ('13', 'Genel', 0)");
    }
    // A product stored as another program may have left it.
    int stored(const QString& code, const QString& group, const QString& sequence, const QString& turu = "0")
    {
        // Fills every column only the tills use with values other than a new product's defaults,
        // so a later save can be seen to keep them. AcSaat and KapatSaat share one bound
        // timestamp.
        return db().insertReturningId(
            "INSERT INTO URUN (KODU, ADI, GRUP, SIRA, TURU, KDV, CDEPART, GGRUP, BIRIM, BIRIM2, BIRIM3, KATSAYI2, "
            "KATSAYI3, HYERI, KALAN, AcSaat, KapatSaat, YAZICI, INDGRUP, RECETEVAR, MALIYET, MODU) VALUES (:k, :a, :g, "
            ":s, :t, 10, '02', '11', 'ADET', 'KG', 'LT', 12, 3, 7, 2.5, :saat, :saat, 'Mutfak', 2, 'VAR', 0, 0) "
            "RETURNING ID",
            {{"k", code}, {"a", QString("Ürün " + code)}, {"g", group}, {"s", sequence}, {"t", turu},
             {"saat", QDateTime(QDate(2024, 1, 1), QTime(11, 30))}});
    }
    // A new product typed in, group chosen by name; answers the engine for further steps.
    std::unique_ptr<ProductEngine> typed(const QString& groupName, const QString& name)
    {
        // Builds a new product the way the card does: newRecord, group chosen by name, then
        // groupChosen. The sequence and code proposals checked in the next test are read after
        // these steps. The engine is returned as a unique_ptr so the caller can keep editing and
        // saving it.
        auto e = std::make_unique<ProductEngine>(session());
        EXPECT_TRUE(e->newRecord());
        EXPECT_TRUE(e->chooseName("GRUP", groupName));
        e->groupChosen();
        e->setValue("ADI", name);
        return e;
    }
    QVariant column(const QString& column, int id)
    {
        // Only the column name is pasted into the SQL; the ID is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM URUN WHERE ID = :id").arg(column), {{"id", id}});
    }
};

TEST_F(ProductCard, ChoosingAGroupProposesItsNextSequenceAndCode)
{
    stored("0409", "04", "09");
    stored("0402", "04", "02");
    stored("0199", "01", "99");
    // Empty group "9" starts at "01", giving code "901". Izgara's highest sequence "09" becomes
    // "10", giving "0410". Çorbalar's "99" wraps to "00" and keeps two digits, giving "0100".
    const QList<std::tuple<QString, QString, QString>> cases{
        {"Boş grup", "01", "901"}, // no product in the group yet
        {"Izgara", "10", "0410"},  // the highest sequence, in text order, is continued
        {"Çorbalar", "00", "0100"}, // never longer than the sequence it continues
    };
    for (const auto& [group, sequence, code] : cases) {
        auto e = typed(group, "Yeni");
        EXPECT_EQ(e->value("SIRA"), sequence) << group.toStdString();
        EXPECT_EQ(e->value("KODU"), code) << group.toStdString();
    }
    ProductEngine e(session());
    ASSERT_TRUE(e.newRecord());
    // An unknown group name is refused and reported with groupNotFound.
    EXPECT_FALSE(e.chooseName("GRUP", "Tatlılar"));
    EXPECT_EQ(messages().last(), ProductTexts::groupNotFound);
}

TEST_F(ProductCard, TheVatChoiceSetsKdvAndTuruTogether)
{
    // Each VAT choice writes two columns: "10" gives KDV 10 and TURU "0", "20" gives 20 and "1",
    // and "1" gives 1 and "2".
    const QList<std::tuple<QString, int, QString>> cases{{"10", 10, "0"}, {"20", 20, "1"}, {"1", 1, "2"}};
    for (const auto& [choice, kdv, turu] : cases) {
        auto e = typed("Izgara", QString("Köfte " + choice));
        e->setValue("TURU", choice);
        ASSERT_EQ(e->save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
        const int id = e->id().toInt();
        EXPECT_EQ(column("KDV", id).toInt(), kdv);
        EXPECT_EQ(column("TURU", id).toString(), turu);
    }
}

TEST_F(ProductCard, AStoredVatKindOutsideTheChoiceShowsNoneAndMustBeChosen)
{
    // TURU "7" matches none of the three choices.
    const int odd = stored("0401", "04", "01", "7");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(odd));
    // The choice shows empty, while storedVat still reports the row's stored KDV of 10.
    EXPECT_TRUE(e.typedValue("TURU").isNull());
    EXPECT_EQ(e.storedVat(), "10");
    ASSERT_TRUE(e.edit());
    // The save is refused with vatKindMissing and writes nothing until a choice is made. Choosing
    // "20" then writes TURU "1".
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), ProductTexts::vatKindMissing);
    EXPECT_EQ(column("TURU", odd).toString(), "7") << "nothing written";
    e.setValue("TURU", "20");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(column("TURU", odd).toString(), "1");
}

TEST_F(ProductCard, RequiredFieldsAreNamedInOneWarning)
{
    ProductEngine e(session());
    ASSERT_TRUE(e.newRecord());
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    // All three missing fields are named in one message, in the order code, name, sequence.
    EXPECT_EQ(messages().last(), "- Kodu Girin- Adını Girin-Sıra Kodu Girin");
}

TEST_F(ProductCard, AnEditKeepsTheColumnsOnlyTheTillsUseAndANewProductStartsThemAsValues)
{
    // Only ADI and BIRIM are changed; every column read back must keep what the fixture stored.
    const int old = stored("0401", "04", "01");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(old));
    ASSERT_TRUE(e.edit());
    e.setValue("ADI", "Adana Kebap");
    e.setValue("BIRIM", "Pors");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    QSqlRecord row = db().exec("SELECT * FROM URUN WHERE ID = :id", {{"id", old}}).record();
    QSqlQuery q = db().exec("SELECT BIRIM2, BIRIM3, KATSAYI2, KATSAYI3, HYERI, KALAN, AcSaat, RECETEVAR, ADI, BIRIM "
                            "FROM URUN WHERE ID = :id",
                            {{"id", old}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "KG");
    EXPECT_EQ(q.value(1).toString(), "LT");
    EXPECT_EQ(q.value(2).toInt(), 12);
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(q.value(4).toInt(), 7);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 2.5);
    EXPECT_EQ(q.value(6).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(11, 30)));
    EXPECT_EQ(q.value(7).toString(), "VAR") << "the recipe check's flag is not the screen's";
    EXPECT_EQ(q.value(8).toString(), "Adana Kebap");

    // A new product's till columns get the defaults checked below. CDEPART and GGRUP come from the
    // session's settings, not from the group.
    auto fresh = typed("Izgara", "Şiş");
    ASSERT_EQ(fresh->save(), RecordEngine::SaveResult::Saved);
    QSqlQuery n = db().exec("SELECT BIRIM2, KATSAYI2, HYERI, KALAN, AcSaat, KapatSaat, CDEPART, GGRUP, BIRIM, YAZICI, "
                            "RECETEVAR, INDGRUP, GOSTER FROM URUN WHERE ID = :id",
                            {{"id", fresh->id().toInt()}});
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toString(), "YOK");
    EXPECT_EQ(n.value(1).toInt(), 0);
    EXPECT_EQ(n.value(2).toInt(), 0);
    EXPECT_EQ(n.value(3).toDouble(), 0.0);
    EXPECT_EQ(n.value(4).toDateTime(), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    EXPECT_EQ(n.value(5).toDateTime(), QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    EXPECT_EQ(n.value(6).toString(), "01") << "the setting's production warehouse";
    EXPECT_EQ(n.value(7).toString(), "13") << "the setting's revenue group";
    EXPECT_EQ(n.value(8).toString(), "Pors");
    EXPECT_EQ(n.value(9).toString(), "1");
    EXPECT_EQ(n.value(10).toString(), "YOK");
    EXPECT_EQ(n.value(11).toInt(), 1);
    EXPECT_EQ(n.value(12).toInt(), 1);
}

TEST_F(ProductCard, AProductNamedByAnyOtherRowKeepsItsCode)
{
    // Six kinds of rows that name a product code; any one of them freezes the code.
    const QList<std::pair<QString, QString>> uses{
        {"movement", "INSERT INTO URUNHAR (KODU, ADET, MODU) VALUES (:k, 1, 0)"},
        {"till sale", "INSERT INTO A_AdsSatir (URUNKODU, ADET) VALUES (:k, 1)"},
        {"recipe line", "INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES (:k, 'UN', 1, 0)"},
        {"option", "INSERT INTO UOZELLIK (URUNKODU, ACIKLAMA, EKFIYAT, MODU) VALUES (:k, 'Acılı', 0, 0)"},
        {"printer", "INSERT INTO URUNYAZICI (UrunKodu, Departman, YaziciAdi) VALUES (:k, '01', 'Mutfak')"},
        {"extra printer", "INSERT INTO URUNEKYAZICI (UrunKodu, Departman, YaziciAdi) VALUES (:k, '01', 'Bar')"},
    };
    int n = 0;
    for (const auto& [use, sql] : uses) {
        // The counter gives codes 0401 to 0406, and each product's sequence is the code's last two
        // digits.
        const QString code = QStringLiteral("04%1").arg(++n, 2, 10, QChar(u'0'));
        const int id = stored(code, "04", code.right(2));
        db().exec(sql, {{"k", code}});
        ProductEngine e(session());
        ASSERT_TRUE(e.show(id));
        ASSERT_TRUE(e.edit());
        EXPECT_EQ(e.frozenCode(), code) << use.toStdString();
        // The save is accepted, but the stored code stays as it was.
        e.setValue("KODU", QString("X" + code));
        ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
        EXPECT_EQ(column("KODU", id).toString(), code) << use.toStdString();
    }
    const int unused = stored("0499", "04", "99");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(unused));
    ASSERT_TRUE(e.edit());
    // A product nothing refers to has no frozen code, so the typed "0498" is written.
    EXPECT_TRUE(e.frozenCode().isEmpty());
    e.setValue("KODU", "0498");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(column("KODU", unused).toString(), "0498");
}

TEST_F(ProductCard, TheCostAfterASaveIsThatOfTheCodeWritten)
{
    // Warehouse "02" is the fixture product's CDEPART, so its average cost of 400 prices the
    // recipe.
    db().exec("INSERT INTO STOKMALIYET (STOKKODU, DEPO, MIKTAR, ORTMALIYET) VALUES ('KIYMA', '02', 10, 400)");
    const int id = stored("0401", "04", "01");
    // Ratio 0.15 plus waste 0.01 gives 0.16 per unit of KIYMA.
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, BMALIYET, SONBMALIYET) VALUES "
              "('0401', 'KIYMA', 0.15, 0.01, 0, 0)");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    e.setValue("KODU", "0477"); // frozen by the recipe line: 0401 is written and costed
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_DOUBLE_EQ(column("MALIYET", id).toDouble(), 64.0); // 0,16 x 400
    // After the save the engine also holds the new cost.
    EXPECT_DOUBLE_EQ(e.typedValue("MALIYET").toDouble(), 64.0) << "the card shows the new cost";
}

TEST_F(ProductCard, ACostWrittenMeanwhileDoesNotStopTheSaveButATypedChangeDoes)
{
    const int id = stored("0401", "04", "01");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    // Another workstation's recipe edit recosts the product while the card is open.
    db().exec("UPDATE URUN SET MALIYET = 12.5, RECETEVAR = 'VAR' WHERE ID = :id", {{"id", id}});
    e.setValue("ADI", "Adana Kebap");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(column("ADI", id).toString(), "Adana Kebap");

    // A name another workstation saved is a change the save must not overwrite unseen.
    ASSERT_TRUE(e.edit());
    // A name changed outside the card makes the save return ChangedMeanwhile, and the other name
    // stays.
    db().exec("UPDATE URUN SET ADI = 'Adana Dürüm' WHERE ID = :id", {{"id", id}});
    e.setValue("FIYAT", "450");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::ChangedMeanwhile);
    EXPECT_EQ(column("ADI", id).toString(), "Adana Dürüm");
}

TEST_F(ProductCard, ACopyStartsWithoutNameCostOrRecipeInTheGroupsNextSequence)
{
    const int id = stored("0401", "04", "01");
    ProductEngine e(session());
    ASSERT_TRUE(e.show(id));
    // The copy switches to New mode with the group's next sequence "02" and code "0402". It clears
    // name, cost and recipe flag and keeps the other columns.
    ASSERT_TRUE(e.copyProduct());
    EXPECT_EQ(e.mode(), RecordEngine::New);
    EXPECT_EQ(e.value("KODU"), "0402");
    EXPECT_EQ(e.value("SIRA"), "02");
    EXPECT_EQ(e.value("ADI"), "");
    EXPECT_EQ(e.value("MALIYET"), "0");
    EXPECT_EQ(e.value("RECETEVAR"), "YOK");
    EXPECT_EQ(e.value("YAZICI"), "Mutfak") << "the rest is the copied product's";
    EXPECT_EQ(e.value("INDGRUP"), "2");
    // The creator and the date shown are the session's user and day, not the copied row's.
    EXPECT_EQ(e.created(), "ADM: Yönetici");
    EXPECT_EQ(e.dateShown(), QDate(2025, 3, 15));
    e.setValue("ADI", "Urfa Kebap");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(count("URUN", "KODU = '0402' AND YAZICI = 'Mutfak'"), 1);
}

TEST_F(ProductCard, DeleteNamesEveryUseAndTakesTheProductsLinksWithIt)
{
    const int used = stored("0401", "04", "01");
    db().exec("INSERT INTO URUNHAR (KODU, ADET, MODU) VALUES ('0401', 1, 0)");
    db().exec("INSERT INTO A_AdsSatir (URUNKODU, ADET) VALUES ('0401', 1)");
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES ('0401', 'UN', 1, 0)");
    db().exec("INSERT INTO UOZELLIK (URUNKODU, ACIKLAMA, EKFIYAT, MODU) VALUES ('0401', 'Acılı', 0, 0)");
    ProductListCommands commands(session());
    // The refusal joins the four texts in the order movements, sales, recipe, options.
    EXPECT_FALSE(commands.remove(QString::number(used), 1));
    EXPECT_EQ(messages().last(), ProductTexts::movementsExist + ProductTexts::salesExist + ProductTexts::recipeExists +
                                     ProductTexts::optionsExist);

    const int free = stored("0402", "04", "02");
    // Dropping the unique index on the code lets two products share "0402".
    db().exec("DROP INDEX UX_URUN_KODU");        // a period an older program filled keeps codes twice, unindexed
    const int twin = stored("0402", "04", "02"); // a second card of the code
    for (int id : {free, twin, used})
        db().exec("INSERT INTO URUNDEPT (URUNID, DEPTKODU) VALUES (:id, '01')", {{"id", id}});
    for (const char* table : {"URUNYAZICI", "URUNEKYAZICI"})
        db().exec(QStringLiteral("INSERT INTO %1 (UrunKodu, Departman, YaziciAdi) VALUES ('0402', '01', 'Mutfak'), "
                                 "('0401', '01', 'Mutfak')")
                      .arg(QLatin1String(table)));
    messages().answerNext(true);
    // Deleting one "0402" card by ID removes every row with that code, their URUNDEPT links and
    // the printer rows for "0402", while all of "0401"'s rows remain.
    ASSERT_TRUE(commands.remove(QString::number(free), 1));
    EXPECT_EQ(count("URUN", "KODU = '0402'"), 0);
    EXPECT_EQ(count("URUNDEPT"), 1) << "only the used product's link is left";
    EXPECT_EQ(count("URUNYAZICI", "UrunKodu = '0402'"), 0);
    EXPECT_EQ(count("URUNEKYAZICI", "UrunKodu = '0402'"), 0);
    EXPECT_EQ(count("URUNYAZICI"), 1);
    // The delete writes a LOG entry whose text starts with the deleted ID and lists the row's
    // columns, including KAPATSAAT.
    const QString audit = db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'SIL' AND TABLO = 'URUN'").toString();
    EXPECT_TRUE(audit.startsWith("ID       :" + QString::number(free))) << audit.toStdString();
    EXPECT_TRUE(audit.contains("KAPATSAAT:")) << audit.toStdString();
}
