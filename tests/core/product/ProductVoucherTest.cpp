// Product vouchers through the editor's flow: the price each type puts on a chosen product, the
// number proposed and a number taken meanwhile, the checks and their texts, the refusal to edit a
// production voucher, delete with its lines and audit, and the import of a day's sales.
#include "support/TestSession.h"

#include "db/Database.h"
#include "product/ProductVoucherEngine.h"
#include "product/ProductVoucherImport.h"
#include "product/ProductVoucherKind.h"
#include "product/ProductVoucherListCommands.h"

#include <QSqlQuery>

using namespace zs;
using namespace zs::product;

namespace {

Amount a(double v)
{
    return Amount::fromDouble(v);
}

// Fixture for the voucher tests: on top of the base session it seeds two warehouses (DEPO), two
// departments, one staff member and two products. Each product has a sale price (FIYAT) and a cost
// (MALIYET), which the voucher types choose between.
class ProductVoucherFlow : public test::SessionTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below go through its db().
        SessionTest::SetUp();
        db().exec("INSERT INTO DEPO (KODU, ADI) VALUES ('01', 'Mutfak'), ('02', 'Bar')");
        db().exec("INSERT INTO DEPARTMAN (KODU, ADI) VALUES ('01', 'Salon'), ('02', 'Teras')");
        db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI) VALUES ('P1', 'Ayşe Yılmaz')");
        // MODU 0 is the value a record carries while nobody holds it; the edit test shows a held
        // voucher reading 1.
        db().exec("INSERT INTO URUN (KODU, ADI, FIYAT, MALIYET, MODU) VALUES "
                  "('PIDE', 'Kıymalı pide', 45, 12.3456, 0), ('AYRAN', 'Ayran', 10, 2.5, 0)");
    }
    // A new voucher of `type` with lines of (code, quantity, price) cells.
    std::unique_ptr<ProductVoucherEngine> entered(const QString& type, QList<QStringList> lines)
    {
        // Builds an unsaved voucher in the editor. It sets the type before the lines, so the type
        // is in place when the lines are entered.
        auto e = std::make_unique<ProductVoucherEngine>(session());
        EXPECT_TRUE(e->newRecord());
        e->setValue("ISLEMTURU", type);
        QList<QStringList> cells;
        // Each test line of code, quantity and price becomes a four-cell row with the second cell
        // left empty. A missing quantity or price in the test line comes through as an empty cell.
        for (const QStringList& l : lines)
            cells.append({l.value(0), {}, l.value(1), l.value(2)});
        e->setLineCells(cells);
        return e;
    }
    int saved(const QString& type, QList<QStringList> lines)
    {
        auto e = entered(type, std::move(lines));
        // The last message is streamed on failure so that a refused save shows its reason in the
        // test output.
        EXPECT_EQ(e->save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
        return e->id().toInt();
    }
    QVariant header(int id, const char* column)
    {
        // The column name is spliced in with arg because a bound parameter can only carry a value.
        // Reserved names must arrive quoted, as "\"NO\"" does below.
        return db().scalar(QStringLiteral("SELECT %1 FROM URUNFIS WHERE ID = :id").arg(QLatin1String(column)),
                           {{"id", id}});
    }
};

} // namespace

// The expected prices follow the seeded product: SATIS takes the sale price 45, ODENMEZ and IKRAM
// give 0, and PERSONEL and ZAYII take the cost 12.3456.
TEST_F(ProductVoucherFlow, EachTypePutsItsPriceOnAChosenProduct)
{
    const struct {
        const char* type;
        double price;
    } cases[] = {{"SATIS", 45}, {"ODENMEZ", 0}, {"IKRAM", 0}, {"PERSONEL", 12.3456}, {"ZAYII", 12.3456}};
    for (const auto& c : cases) {
        ProductVoucherEngine e(session());
        ASSERT_TRUE(e.newRecord());
        e.setValue("ISLEMTURU", c.type);
        const auto chosen = e.chooseProduct("PIDE");
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->price, a(c.price)) << c.type;
        EXPECT_EQ(chosen->name, "Kıymalı pide");
    }
    ProductVoucherEngine e(session());
    // An unknown code yields an empty result, even on an engine that never started a new record.
    EXPECT_FALSE(e.chooseProduct("YOK"));
}

TEST_F(ProductVoucherFlow, NewVoucherDefaultsAndWhatASaveWrites)
{
    // "12,5" is a comma decimal, so PIDE's line is 3 x 12,5 = 37,5. AYRAN has no quantity, so its
    // line adds nothing.
    auto e = entered("SATIS", {{"PIDE", "3", "12,5"}, {"AYRAN", "", "10"}});
    // On an empty URUNFIS the first proposed number is 1000001.
    EXPECT_EQ(e->value("FISNO"), "1000001");
    EXPECT_EQ(e->value("CDEPART"), "01"); // the settings' defaults
    EXPECT_EQ(e->value("SDEPART"), "01");
    EXPECT_EQ(e->value("SAAT"), "10:30:00");
    e->setValue("PKODU", "P1");
    e->setValue("ACIKLAMA", "Öğle");
    ASSERT_EQ(e->save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
    const int id = e->id().toInt();
    // A successful save moves the editor from New to Show.
    EXPECT_EQ(e->mode(), RecordEngine::Show);
    EXPECT_EQ(Amount::fromVariant(header(id, "TOPLAM")), a(37.5)); // an empty quantity counts 0
    EXPECT_EQ(header(id, "FISNO").toInt(), 1000001);
    EXPECT_EQ(header(id, "\"NO\"").toString(), "1");
    EXPECT_EQ(header(id, "MODU").toInt(), 0);
    // Columns are read by index below: 1 is TUTAR, 2 is PKODU, 4 is FISNO and 5 is "NO". The
    // header's PKODU is copied onto each line.
    QSqlQuery l = db().exec("SELECT KODU, TUTAR, PKODU, SDEPART, FISNO, \"NO\" FROM URUNHAR WHERE FISID = :id ORDER BY ID",
                            {{"id", id}});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(Amount::fromVariant(l.value(1)), a(37.5));
    EXPECT_EQ(l.value(2).toString(), "P1");
    EXPECT_EQ(l.value(4).toInt(), 1000001);
    EXPECT_EQ(l.value(5).toString(), ""); // a voucher entered new
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), "AYRAN");

    // The next voucher proposes the next number.
    EXPECT_EQ(entered("SATIS", {})->value("FISNO"), "1000002");
}

// The first voucher is offered 1000001, and the saved() call takes that number first. The save
// must then move to 1000002 on its own, because the number was only proposed.
TEST_F(ProductVoucherFlow, ANumberTakenMeanwhileMovesOnOnlyWhenItWasProposed)
{
    auto proposed = entered("SATIS", {{"PIDE", "1", "45"}});
    // Another workstation saves first with the number this one was offered.
    saved("IKRAM", {{"AYRAN", "2", "0"}});
    ASSERT_EQ(proposed->save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(proposed->value("FISNO"), "1000002");
    // A number the user typed is never changed behind their back.
    auto typed = entered("SATIS", {{"PIDE", "1", "45"}});
    // Here the user types 1000001, which is already taken by now. The save is refused as
    // DuplicateCode instead, and the refusal puts focus on the number field.
    typed->setValue("FISNO", "1000001");
    EXPECT_EQ(typed->save(), RecordEngine::SaveResult::DuplicateCode);
    EXPECT_EQ(messages().last(), "İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!");
    EXPECT_EQ(typed->refusedFocus(), ProductVoucherEngine::Focus::Number);
}

TEST_F(ProductVoucherFlow, ChecksRefuseWithTheirTexts)
{
    // A saved voucher provides a number already in use for the "a number in use" case.
    const int other = saved("SATIS", {{"PIDE", "1", "45"}});
    const QString otherNumber = header(other, "FISNO").toString();
    const struct {
        const char* what;
        std::function<void(ProductVoucherEngine&)> change;
        QString warning;
    } cases[] = {
        {"all four required fields empty",
         [](ProductVoucherEngine& e) {
             for (const char* c : {"CDEPART", "SDEPART", "ISLEMTURU", "FISNO"})
                 e.setValue(c, {});
         },
         "Depo alanı boş bırakılamaz.- Departman adını girin-İşlem Tipi Seçin-Fiş No Girin"},
        {"a number that is no positive whole number", [](ProductVoucherEngine& e) { e.setValue("FISNO", "12,5"); },
         ProductVoucherTexts::numberInvalid},
        {"zero", [](ProductVoucherEngine& e) { e.setValue("FISNO", "0"); }, ProductVoucherTexts::numberInvalid},
        {"a number in use", [&](ProductVoucherEngine& e) { e.setValue("FISNO", otherNumber); },
         ProductVoucherTexts::numberTaken},
        {"an unknown product",
         [](ProductVoucherEngine& e) { e.setLineCells({{"PIDE", {}, "1", "1"}, {"YOK", {}, "1", "1"}}); },
         "2. satır, \"YOK\": Ürün kodu bulunamadı."},
        {"a quantity that is no number", [](ProductVoucherEngine& e) { e.setLineCells({{"PIDE", {}, "bir", "1"}}); },
         "1. satır: Geçersiz sayı girdiniz."},
        {"a warehouse code no warehouse has", [](ProductVoucherEngine& e) { e.setValue("CDEPART", "09"); },
         "09 Kodlu depo bulunamadı."},
        {"a department code no department has", [](ProductVoucherEngine& e) { e.setValue("SDEPART", "77"); },
         "77 Kodlu departman bulunamadı."},
    };
    // Each case starts from a voucher that would save, then applies one change. Messages are
    // cleared after the change, so only the save's warnings are compared. A refused save must
    // leave the editor in New.
    for (const auto& c : cases) {
        auto e = entered("SATIS", {{"PIDE", "1", "45"}});
        c.change(*e);
        messages().clear();
        EXPECT_NE(e->save(), RecordEngine::SaveResult::Saved) << c.what;
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.what;
        EXPECT_EQ(e->mode(), RecordEngine::New) << c.what;
    }
    // Only the voucher saved at the start and its one line remain, so no refused case wrote a
    // header or a line.
    EXPECT_EQ(count("URUNFIS"), 1);
    EXPECT_EQ(count("URUNHAR"), 1);
}

TEST_F(ProductVoucherFlow, AnEditKeepsItsNumberReplacesTheLinesAndAuditsTheHeader)
{
    // The saved total is 2 x 45 + 1 x 10 = 100, which the audit text below reports as the old
    // TOPLAM.
    const int id = saved("SATIS", {{"PIDE", "2", "45"}, {"AYRAN", "1", "10"}});
    ProductVoucherEngine e(session());
    ASSERT_TRUE(e.show(id));
    ASSERT_TRUE(e.edit());
    // Starting the edit holds the voucher in the database by setting MODU to 1; the save sets it
    // back to 0.
    EXPECT_EQ(header(id, "MODU").toInt(), 1);
    EXPECT_EQ(e.storedLines().size(), 2);
    e.setValue("ISLEMTURU", "IKRAM");
    // The two stored lines are replaced by this single line. After the save the voucher has
    // exactly one URUNHAR row, of type IKRAM, at 4 x 0 = 0.
    e.setLineCells({{"AYRAN", {}, "4", "0"}});
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
    EXPECT_EQ(header(id, "FISNO").toInt(), 1000001);
    EXPECT_EQ(header(id, "MODU").toInt(), 0);
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", id}}), 1);
    EXPECT_EQ(count("URUNHAR", "ISLEMTURU = 'IKRAM' AND \"NO\" = '1'"), 1);
    const QString change =
        db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'DUZENLE' AND TABLO = 'URUNFIS'").toString();
    // The audit lists each changed header field as "old --> new", separated by "/ ". Only the
    // start of the text is checked.
    EXPECT_TRUE(change.startsWith("ISLEMTURU: SATIS --> IKRAM/ TOPLAM: 100 --> 0/ ")) << change.toStdString();
}

TEST_F(ProductVoucherFlow, AProductionVoucherIsNotEditedButIsDeletedWithItsLines)
{
    // The production voucher is written directly through insertProductVoucher rather than through
    // the editor. It adds 10 PIDE to warehouse 01, and the sale of 3 then leaves 10 - 3 = 7.
    ProductVoucher produced;
    produced.islemTuru = "URETIM";
    produced.cdepart = "01";
    produced.sdepart = "01";
    produced.lines = {{"PIDE", {}, a(10), a(12.3456), {}}};
    ASSERT_TRUE(insertProductVoucher(session(), produced));
    const int sale = saved("SATIS", {{"PIDE", "3", "45"}});
    EXPECT_EQ(productBalance(db(), "01", "PIDE"), a(7));

    ProductVoucherEngine e(session());
    ASSERT_TRUE(e.show(produced.id));
    // Editing is refused for URETIM, and the refusal leaves MODU at 0, so nothing is held.
    EXPECT_FALSE(e.edit());
    EXPECT_EQ(messages().last(), "Üretim Fişi Değiştirilemez");
    EXPECT_EQ(header(produced.id, "MODU").toInt(), 0);

    ProductVoucherListCommands list(session());
    // The scripted answer confirms the deletion question that remove asks.
    messages().answerNext(true);
    ASSERT_TRUE(list.remove(QString::number(produced.id), 2));
    EXPECT_EQ(count("URUNFIS", "ID = :id", {{"id", produced.id}}), 0);
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", produced.id}}), 0);
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", sale}}), 1);
    const QString text = db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'SIL' AND TABLO = 'URUNFIS'").toString();
    EXPECT_TRUE(text.contains("ISLEMTURU :URETIM")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FISNO :%1").arg(produced.fisNo))) << text.toStdString();
    // With the production lines gone, only the sale of 3 counts, so the balance drops to -3.
    EXPECT_EQ(productBalance(db(), "01", "PIDE"), a(-3));
}

TEST_F(ProductVoucherFlow, ALockedVoucherIsNeitherShownFromTheListNorDeleted)
{
    const int id = saved("SATIS", {{"PIDE", "1", "45"}});
    ProductVoucherEngine editor(session());
    // The editor holds the voucher from here on, and the list commands must respect that.
    ASSERT_TRUE(editor.show(id));
    ASSERT_TRUE(editor.edit());
    ProductVoucherListCommands list(session());
    EXPECT_FALSE(list.mayShow(QString::number(id), 1));
    EXPECT_FALSE(list.remove(QString::number(id), 1));
    // Each refusal gives the same warning: one for showing and one for deleting.
    EXPECT_EQ(messages().warnings(), QStringList({"Kayıt İşlem Modunda", "Kayıt İşlem Modunda"}));
    EXPECT_EQ(count("URUNHAR", "FISID = :id", {{"id", id}}), 1);
}

TEST_F(ProductVoucherFlow, ImportsADaysSalesInOneVoucher)
{
    const QByteArray json = R"({"ISLEMTURU": "SATIS", "TARIH": "14.03.2025", "CDEPART": "02", "SDEPART": "02",
        "ACIKLAMA": "Kasa 14.03", "lines": [{"KODU": "PIDE", "ADET": 12}, {"KODU": "AYRAN", "ADET": "3,5", "FIYAT": 9}]})";
    // A dry run reports success but writes nothing. It also takes no number, so the real import
    // below still gets 1000001.
    const ProductVoucherImport dry = importProductVoucher(session(), json, true);
    EXPECT_TRUE(dry.saved);
    EXPECT_EQ(count("URUNFIS"), 0);

    const ProductVoucherImport done = importProductVoucher(session(), json, false);
    ASSERT_TRUE(done.saved) << messages().last().toStdString();
    EXPECT_EQ(done.fisNo, 1000001);
    EXPECT_EQ(done.lines, 2);
    EXPECT_EQ(dateValue(header(done.id, "TARIH")), QDate(2025, 3, 14));
    // PIDE has no FIYAT in the file, so it takes its sale price: 12 x 45 = 540. AYRAN's given
    // price adds 3,5 x 9 = 31,5, for a total of 571,5.
    EXPECT_EQ(Amount::fromVariant(header(done.id, "TOPLAM")), a(571.5)); // 12 x 45 (the sale price) + 3,5 x 9
    // The import wrote to warehouse 02, and a sale counts against the balance, so PIDE in 02
    // stands at -12.
    EXPECT_EQ(productBalance(db(), "02", "PIDE"), a(-12));
}

TEST_F(ProductVoucherFlow, ARefusedImportWritesNothingAndNamesTheLine)
{
    const struct {
        const char* json;
        QString warning;
    } cases[] = {
        {R"({"lines": [{"KODU": "PIDE", "ADET": 1}, {"KODU": "YOK", "ADET": 1}]})", "2. satır: Ürün kodu bulunamadı."},
        {R"({"lines": [{"KODU": "PIDE"}]})", "1. satır: ADET Geçersiz sayı girdiniz."},
        {R"({"lines": [{"KODU": "PIDE", "ADET": "iki"}]})", "1. satır: ADET Geçersiz sayı girdiniz."},
        {R"({"lines": [{"KODU": "PIDE", "ADET": 1, "KDV": 8}]})", "1. satır: bilinmeyen alan: \"KDV\""},
        {R"({"FISNO": "-4", "lines": []})", ProductVoucherTexts::numberInvalid},
        {R"({"ISLEMTURU": "SATIŞ", "lines": []})", "İşlem Türü listedekilerden biri olmalı: SATIS, ODENMEZ, IKRAM, PERSONEL, ZAYII, URETIM"},
        {R"({"CDEPART": "99", "lines": []})", "99 Kodlu depo bulunamadı."},
        {R"({"TARIH": "2025-03-14"})", "\"TARIH\" geçerli bir tarih değil (GG.AA.YYYY): 2025-03-14"},
        {"[1, 2]", "Dosya bir fiş değil: başlık alanları ve \"lines\" listesi olan bir JSON nesnesi bekleniyor."},
        // What the columns cannot keep is refused alike on both engines, naming field and line.
        {R"({"lines": [{"KODU": "PIDE", "ADET": 1e15}]})",
         "1. satır: ADET çok büyük: en çok 99.999.999.999.999,9999 olabilir."},
        {R"({"lines": [{"KODU": "PIDE", "ADET": "1e20"}]})",
         "1. satır: ADET çok büyük: en çok 99.999.999.999.999,9999 olabilir."},
        {R"({"lines": [{"KODU": "PIDE", "ADET": 10000000000000, "FIYAT": 100}]})",
         "1. satır: Tutar çok büyük: en çok 99.999.999.999.999,9999 olabilir."},
        {R"({"SAAT": "0123456789012345678901234567890123456789", "lines": []})",
         "Saat en çok 20 karakter olabilir; 40 karakter yazıldı."},
        {R"({"ACIKLAMA": "a\u0000b", "lines": []})", "\"ACIKLAMA\" metninde boş karakter (NUL) var; bu karakter saklanamaz."},
    };
    // Each file must be refused with exactly one warning.
    for (const auto& c : cases) {
        messages().clear();
        EXPECT_FALSE(importProductVoucher(session(), c.json, false).saved) << c.json;
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.json;
    }
    // No refused case left a header or a line behind.
    EXPECT_EQ(count("URUNFIS"), 0);
    EXPECT_EQ(count("URUNHAR"), 0);
}
