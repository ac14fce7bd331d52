// Saving stock vouchers: what a purchase stores, the numbering, every refusal of the save, and the
// costing that follows a save (a back-dated purchase, an edit that drops a stock code).
#include "VoucherFixture.h"

#include "db/Database.h"
#include "stock/StockBalances.h"
#include "stock/StockVoucherEngine.h"
#include "stock/VoucherLookups.h"

#include <QSqlQuery>

using namespace zs;
using namespace zs::stock;

// Every test below starts from VoucherFixture's seeded database: warehouses 01–03, vendors
// S01/S02, person P1 and the four cards.
class VoucherSave : public VoucherFixture {};

TEST_F(VoucherSave, PurchaseWithSeveralVatRates)
{
    // Three lines at VAT 18, 8 and 1, with four-decimal prices, so the per-line VAT rounding and
    // the two-place total both show in the stored figures.
    Voucher v = make("ALIS", "03.03.2025", "01", {},
                     {{"UN", 2, 10.5, 18}, {"SEKER", 3, 3.3333, 8}, {"YAG", 1.5, 40.01, 1}}, "S01");
    v.header.dtarih = d("01.03.2025");
    v.header.dno = "A-778899";
    v.header.teslimAlan = "P1";
    v.header.aciklama = "Haftalık kuru gıda";
    const int id = save(v);
    // On a refusal, the last message is printed so the failing rule can be seen.
    ASSERT_GT(id, 0) << messages().last().toStdString();
    // Lines: 21 + 3,78 | 9,9999 + 0,8 | 60,015 + 0,6002
    EXPECT_EQ(number(id, "TUTAR"), 91.0149);
    // Line VAT is kept at four places before summing: 0,799992 becomes 0,8 and 0,60015 becomes
    // 0,6002, giving 5,1802. Summing unrounded would give 5,1801.
    EXPECT_EQ(number(id, "TUTARKDV"), 5.1802);
    EXPECT_EQ(number(id, "GTOPLAM"), 96.2); // 96,1951 kept at two places
    // The tax-inclusive total holds the same two-place figure as GTOPLAM.
    EXPECT_EQ(number(id, "VergilerDahilToplam"), 96.2);
    // The words spell the two-place total, 96 lira and 20 kuruş.
    EXPECT_EQ(header(id, "YAZI").toString(), QStringLiteral("doksanaltı TL yirmi KR"));
    EXPECT_EQ(header(id, "KALEM").toString(), QStringLiteral("3"));
    // ADET totals the quantities, 2 + 3 + 1,5 = 6,5, written with a decimal comma. KALEM counts
    // the three lines.
    EXPECT_EQ(header(id, "ADET").toString(), QStringLiteral("6,5"));
    EXPECT_EQ(header(id, "DURUM").toString(), QStringLiteral("GIRIS"));
    // In an empty period, the first proposed number is 1000001.
    EXPECT_EQ(header(id, "FISNO").toString(), QStringLiteral("1000001"));
    EXPECT_EQ(header(id, "CDEPO").toString(), QString());
    // MODU 0: the saved voucher is left unlocked.
    EXPECT_EQ(header(id, "MODU").toInt(), 0);
    EXPECT_EQ(dateValue(header(id, "DTARIH")), d("01.03.2025"));

    // Columns are read by position: 0 SiraNo, 1 STOKKODU, 2 BIRIM, 3 KDVORAN, 6 KDVTUTAR, 8
    // KDVDahilTutar, 9–15 warehouses, vendor, receiver, type and direction.
    QSqlQuery q =
        db().exec("SELECT SiraNo, STOKKODU, BIRIM, KDVORAN, ADET, FIYAT, KDVTUTAR, TUTAR, KDVDahilTutar, "
                  "GDEPO, CDEPO, CKODU, TALAN, ISLEM, DURUM, AYIR FROM STOKHAREKET WHERE FISID = :f ORDER BY SiraNo",
                  {{"f", id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("UN"));
    EXPECT_EQ(q.value(3).toInt(), 18);
    EXPECT_EQ(roundToScale(q.value(6).toDouble(), 4), 3.78);
    // First line including VAT: 21 + 3,78 = 24,78.
    EXPECT_EQ(roundToScale(q.value(8).toDouble(), 4), 24.78);
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("01"));
    EXPECT_TRUE(q.value(10).isNull()) << "no issuing warehouse: NULL on the lines";
    // The header's vendor and receiving person appear on the lines as CKODU and TALAN.
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("S01"));
    EXPECT_EQ(q.value(12).toString(), QStringLiteral("P1"));
    EXPECT_EQ(q.value(13).toString(), QStringLiteral("ALIS"));
    EXPECT_EQ(q.value(14).toString(), QStringLiteral("GIRIS"));
    // Two steps skip the SEKER line and land on the third line, YAG.
    ASSERT_TRUE(q.next() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ŞİŞE")) << "the unit as the line carries it";
    // The card's "Son Alış" follows the purchase; its balance is there at once.
    EXPECT_EQ(db().scalar("SELECT AFIYAT FROM STOK WHERE STOKKODU = 'YAG'").toDouble(), 40.01);
    EXPECT_EQ(stockBalance(db(), "01", "YAG").toDouble(), 1.5);
    // LOG is quoted as an SQL identifier. The edit test below shows audit rows appearing once a
    // voucher is edited.
    EXPECT_EQ(count("\"LOG\""), 0) << "a new voucher writes no audit";
}

TEST_F(VoucherSave, NumberingSkipsProductionVouchers)
{
    // With no vouchers saved, the proposal starts at 1000001.
    EXPECT_EQ(nextVoucherNumber(db()), QStringLiteral("1000001"));
    purchase("01.03.2025", "UN", 1, 1);
    EXPECT_EQ(nextVoucherNumber(db()), QStringLiteral("1000002"));

    // Production vouchers take part neither in the numbering nor in the uniqueness check.
    db().exec("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, MODU) VALUES (:t, '7', 'URETIM', 0)",
              {{"t", d("02.03.2025")}});
    // The URETIM row numbered 7 leaves the proposal where it was.
    EXPECT_EQ(nextVoucherNumber(db()), QStringLiteral("1000002"));
    Voucher same = make("TUKETIM", "02.03.2025", {}, "01", {{"UN", 1, 0}});
    same.header.fisNo = "7";
    // The consumption may take number 7, because the only voucher holding it is a production
    // voucher.
    EXPECT_GT(save(same), 0) << messages().last().toStdString();
    // 1000002 is still free, since the purchase above took 1000001.
    EXPECT_FALSE(voucherNumberTaken(db(), "1000002"));

    // A number typed by hand further on is passed over by the proposal.
    Voucher typed = make("TUKETIM", "02.03.2025", {}, "01", {{"UN", 1, 0}});
    // 1000003 is typed ahead of the proposal, and 1000002 is then filled in by hand as well.
    typed.header.fisNo = "1000003";
    ASSERT_GT(save(typed), 0);
    Voucher back = make("TUKETIM", "02.03.2025", {}, "01", {{"UN", 1, 0}});
    back.header.fisNo = "1000002";
    ASSERT_GT(save(back), 0);
    // With 1000001–1000003 all taken, the proposal moves to 1000004.
    EXPECT_EQ(nextVoucherNumber(db()), QStringLiteral("1000004"));

    // After a voucher written without a number by a tool outside the program the proposal goes on
    // from the newest number, not back to the first free one.
    Voucher far = make("TUKETIM", "03.03.2025", {}, "01", {{"UN", 1, 0}});
    far.header.fisNo = "5000000";
    ASSERT_GT(save(far), 0);
    db().exec("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, MODU) VALUES (:t, NULL, 'TUKETIM', 0)",
              {{"t", d("03.03.2025")}});
    // 5000000 + 1. The free numbers between 1000004 and 5000000 are not offered.
    EXPECT_EQ(nextVoucherNumber(db()), QStringLiteral("5000001"));
}

TEST_F(VoucherSave, EveryRefusalWritesNothing)
{
    // This purchase takes 1000001, so the "number used" case has a taken number to collide with.
    purchase("01.03.2025", "UN", 10, 2);
    // Counts taken before the refusals. The end of the test checks that none of them added a
    // header or a line.
    const int vouchers = count("STOKFIS"), lines = count("STOKHAREKET");
    struct Case {
        const char* what;
        std::function<void(Voucher&)> change;
        QString warning;
    };
    // Each case starts from a valid purchase of 1 UN at 2 into 01 from S01 and breaks one rule.
    // The warning list must hold exactly that one text.
    const QList<Case> cases{
        {"no type or number",
         [](Voucher& v) {
             // Both missing fields are reported together in one warning, each item preceded by a
             // dash.
             v.header.islemTipi.clear();
             v.header.fisNo.clear();
         },
         "-İşlem Tipi Seçin-Fiş No Girin"},
        {"number used", [](Voucher& v) { v.header.fisNo = "1000001"; }, VoucherTexts::numberTaken},
        {"unknown card", [](Voucher& v) { v.lines[0].stokKodu = "YOK"; }, "1. satır, \"YOK\": Stok kodu bulunamadı."},
        {"unknown card named by its grid row",
         [](Voucher& v) {
             // Setting row makes the message cite grid row 4 rather than the line's place in the
             // list, 1.
             v.lines[0].stokKodu = "YOK";
             v.lines[0].row = 4;
         },
         "4. satır, \"YOK\": Stok kodu bulunamadı."},
        {"no lines", [](Voucher& v) { v.lines.clear(); }, VoucherTexts::noLines},
        {"negative price on a purchase", [](Voucher& v) { v.lines[0].fiyat = Amount::fromDouble(-2); },
         "1. satır: Fiyat sıfırdan küçük olamaz."},
        {"negative quantity on a consumption",
         [](Voucher& v) {
             // Rebuilt as an otherwise valid consumption from 01, so that only the negative
             // quantity is at fault.
             v.header.islemTipi = "TUKETIM";
             v.header.gdepo.clear();
             v.header.cdepo = "01";
             v.header.cariKodu.clear();
             v.lines[0].adet = Amount::fromDouble(-3);
         },
         "1. satır: Adet sıfırdan küçük olamaz."},
        {"purchase without receiving warehouse", [](Voucher& v) { v.header.gdepo.clear(); },
         "Stok Giriş Deposu Seçilmelidir."},
        {"consumption without warehouses",
         [](Voucher& v) {
             // Receiving warehouse cleared and no issuing one set: the two empty sides compare
             // equal, giving the same text as a transfer into its own warehouse.
             v.header.islemTipi = "TUKETIM";
             v.header.gdepo.clear();
             v.header.cariKodu.clear();
         },
         "Giriş ve Çıkış Depoları Aynı Olamaz"},
        {"transfer into its own warehouse",
         [](Voucher& v) {
             // TRANSFER from 01 into 01. The vendor left over from the purchase is not what is
             // refused here.
             v.header.islemTipi = "TRANSFER";
             v.header.cdepo = "01";
         },
         "Giriş ve Çıkış Depoları Aynı Olamaz"},
        {"purchase without vendor", [](Voucher& v) { v.header.cariKodu.clear(); }, "Cari Seçilmelidir."},
        {"return to an unknown vendor",
         [](Voucher& v) {
             // IADE from 01 to S99, a code with no SATICI row.
             v.header.islemTipi = "IADE";
             v.header.gdepo.clear();
             v.header.cdepo = "01";
             v.header.cariKodu = "S99";
         },
         "Satıcı bulunamadı."},
        {"transfer with one warehouse",
         [](Voucher& v) {
             // The transfer keeps only the receiving warehouse 01 and has no issuing one.
             v.header.islemTipi = "TRANSFER";
             v.header.cariKodu.clear();
         },
         "Depolar Seçilmelidir."},
        {"wastage into a warehouse",
         [](Voucher& v) {
             // Wastage given a receiving warehouse, 02, and no issuing one.
             v.header.islemTipi = "ZAYII";
             v.header.gdepo = "02";
             v.header.cariKodu.clear();
         },
         "Stok Çıkış Deposu Seçilmelidir."},
        {"purchase outside the main warehouse", [](Voucher& v) { v.header.gdepo = "02"; },
         "AnaDepo dışında bir depoya ALIS fişi işlenemez."},
    };
    // Each case builds a fresh voucher, so no change carries into the next case.
    for (const Case& c : cases) {
        Voucher v = make("ALIS", "04.03.2025", "01", {}, {{"UN", 1, 2}}, "S01");
        c.change(v);
        // Cleared before each save, so the expected list holds only this case's warning.
        messages().clear();
        // saveVoucher is called directly, so the result's saved() flag is checked instead of an
        // ID.
        VoucherSaveRequest request{v};
        EXPECT_FALSE(saveVoucher(session(), request).saved()) << c.what;
        EXPECT_EQ(messages().warnings(), QStringList{c.warning}) << c.what;
    }
    // A grid line whose quantity is empty is refused before anything is written, named by its place.
    messages().clear();
    VoucherSaveRequest bad{make("ALIS", "04.03.2025", "01", {}, {}, "S01")};
    // linesFromCells turns grid rows (marker, code, name, unit, VAT, quantity, price) into lines
    // and returns the first problem. Row 2 has an empty quantity, and the request carrying that
    // problem is refused.
    bad.lineProblem = linesFromCells({{"+", "UN", "Un", "KİLO", "0", "10", "2"}, {"+", "SEKER", "", "", "18", "", "3"}},
                                     &bad.voucher.lines);
    EXPECT_FALSE(saveVoucher(session(), bad).saved());
    EXPECT_EQ(messages().last(), QStringLiteral("2. satır: Adet boş ya da sayı değil."));
    // Neither the refusal cases nor the bad grid row added a header or a line.
    EXPECT_EQ(count("STOKFIS"), vouchers);
    EXPECT_EQ(count("STOKHAREKET"), lines);

    // The main-warehouse rule is a setting; a return needs no vendor.
    session().settings().write("Genel", "AnaDepo disinda bir depoya ALIS fisi islenemez", "0");
    EXPECT_GT(save(make("ALIS", "04.03.2025", "02", {}, {{"UN", 1, 2}}, "S01")), 0);
    // A return with no vendor code is accepted, while the unknown S99 above was refused.
    EXPECT_GT(save(make("IADE", "04.03.2025", {}, "01", {{"UN", 1, 2}})), 0);
}

TEST_F(VoucherSave, SufficiencyOfTheChooser)
{
    // 10 UN in 01 at price 2, read back by the offer at the end. The cases pass their own balance
    // of 3.
    purchase("01.03.2025", "UN", 10, 2);
    struct Case {
        const char* type;
        const char* quantity;
        double balance;
        const char* setting;
        QString refusal; // empty: accepted
    };
    const QString short3 = QStringLiteral("Yetersiz stok. Un isimli üründen 01 kodlu depoda 3,00 adet bulunuyor.");
    // Quantities are passed as typed text with a decimal comma: 3,5 over a balance of 3 is refused
    // just like 4.
    const Case cases[] = {
        {"ALIS", "50", 3, "1", {}}, // a purchase brings goods in
        {"TUKETIM", "4", 3, "1", short3},
        {"ZAYII", "3,5", 3, "1", short3},
        {"TUKETIM", "3", 3, "1", {}}, // exactly what is there
        {"TUKETIM", "4", 3, "0", {}}, // the check switched off
        {"TUKETIM", "dört", 3, "0", VoucherTexts::invalidNumber},
        {"ALIS", "", 3, "1", VoucherTexts::invalidNumber},
    };
    // A quantity that is not a number is refused even with the check off, and an empty one is
    // refused even on a purchase.
    for (const Case& c : cases) {
        // The setting is rewritten for each case, since the cases differ in it.
        session().settings().write("Genel", "Stok kalan kontrolü", c.setting);
        const ChooserTransfer t =
            checkChooserTransfer(session(), c.type, c.quantity, Amount::fromDouble(c.balance), "Un", "01");
        // An accepted transfer carries no refusal. value_or turns that into an empty string to
        // compare with the table.
        EXPECT_EQ(t.refusal.value_or(QString()), c.refusal) << c.type << " " << c.quantity;
    }
    // The chooser's offer: the balance and the stock price in the working warehouse.
    const StockOffer offer = stockOffer(session(), "UN", "01");
    EXPECT_EQ(offer.balance.toDouble(), 10.0);
    EXPECT_EQ(offer.price.toDouble(), 2.0);
}

TEST_F(VoucherSave, BackDatedPurchaseRepricesALaterConsumption)
{
    purchase("01.03.2025", "ET", 10, 200);
    // 4 ET consumed on the 10th at VAT 8, costed from the only purchase so far, at 200.
    const int use = save(make("TUKETIM", "10.03.2025", {}, "01", {{"ET", 4, 0, 8}}));
    ASSERT_GT(use, 0);
    EXPECT_EQ(prices(use), QList<double>{200});
    // 4 × 200 = 800, plus 8% VAT of 64, gives 864.
    EXPECT_EQ(number(use, "GTOPLAM"), 864);
    EXPECT_EQ(header(use, "YAZI").toString(), QStringLiteral("sekizyüzaltmışdört TL"));

    // The invoice of the 5th is entered late: the consumption of the 10th leaves at the new average.
    purchase("05.03.2025", "ET", 10, 230.55);
    // The average is now (10 × 200 + 10 × 230,55) / 20 = 4305,5 / 20 = 215,275, and the saved
    // consumption is repriced to it.
    EXPECT_EQ(prices(use), QList<double>{215.275});
    // 4 × 215,275 = 861,1.
    EXPECT_EQ(number(use, "TUTAR"), 861.1);
    EXPECT_EQ(number(use, "GTOPLAM"), 929.99); // 861,1 + 68,888
    EXPECT_EQ(header(use, "YAZI").toString(), QStringLiteral("dokuzyüzyirmidokuz TL doksandokuz KR"))
        << "the words follow the total the costing rewrote";
}

TEST_F(VoucherSave, EditThatDropsAStockCode)
{
    purchase("01.03.2025", "UN", 10, 2);
    purchase("01.03.2025", "SEKER", 10, 5);
    // Moves 5 UN and 5 SEKER from 01 into 02, so 02's stock comes only from this transfer.
    const int transfer = save(make("TRANSFER", "02.03.2025", "02", "01", {{"UN", 5, 0}, {"SEKER", 5, 0}}));
    // 2 SEKER used in 02 is costed at the transferred price, 5.
    const int use = consume("03.03.2025", "SEKER", 2, "02");
    ASSERT_GT(use, 0);
    EXPECT_EQ(prices(use), QList<double>{5});
    ASSERT_GT(purchase("01.03.2025", "SEKER", 10, 7), 0); // the 01 average of SEKER is now 6
    // The repricing passes through the transfer: (10 × 5 + 10 × 7) / 20 = 6 reaches the
    // consumption in 02.
    EXPECT_EQ(prices(use), QList<double>{6});

    // The transfer loses its SEKER line: warehouse 02 never received SEKER, so the consumption
    // there leaves at SEKER's latest purchase price; the dropped code is costed again too.
    StockVoucherEngine engine(session());
    // show loads the saved transfer, and edit must succeed before values and cells may be changed.
    ASSERT_TRUE(engine.show(transfer));
    ASSERT_TRUE(engine.edit());
    engine.setValue("ACIKLAMA", "Yalnız un");
    // The grid is replaced by one UN row, which drops SEKER from the transfer.
    engine.setLineCells({{"+", "UN", "Un", "KİLO", "0", "5", "2"}});
    ASSERT_EQ(engine.save(), RecordEngine::SaveResult::Saved) << messages().last().toStdString();
    EXPECT_EQ(count("STOKHAREKET", "FISID = :f", {{"f", transfer}}), 1);
    EXPECT_EQ(prices(use), QList<double>{7});
    // 02 now holds 0 − 2 = −2 SEKER: the consumption stays, although its source is gone.
    EXPECT_EQ(stockBalance(db(), "02", "SEKER").toDouble(), -2.0);
    EXPECT_EQ(header(transfer, "MODU").toInt(), 0) << "the save releases the edit lock";
    // Exactly one audit row is written, for STOKFIS, with ISLEM DUZENLE.
    EXPECT_EQ(count("\"LOG\"", "ISLEM = 'DUZENLE' AND TABLO = 'STOKFIS'"), 1);
    // The change record gives the column, the old value (empty), an arrow and the new value,
    // followed by a slash.
    EXPECT_TRUE(db().scalar("SELECT DEGISIKLIK FROM \"LOG\"").toString().contains("ACIKLAMA:  --> Yalnız un/ "));
}

TEST_F(VoucherSave, EditsThatMayNotGoOn)
{
    const int id = purchase("01.03.2025", "UN", 10, 2);
    StockVoucherEngine engine(session());
    ASSERT_TRUE(engine.show(id));
    ASSERT_TRUE(engine.edit());
    // Quantity raised from 10 to 12 in the grid only. Nothing is written until save.
    engine.setLineCells({{"+", "UN", "Un", "KİLO", "0", "12", "2"}});

    // Saved by another workstation meanwhile (its lock freed with "Kayıt Mod Değiştir").
    db().exec("UPDATE STOKFIS SET SonTarihKullanici = 'başka' WHERE ID = :id", {{"id", id}});
    EXPECT_EQ(engine.save(), RecordEngine::SaveResult::ChangedMeanwhile);
    EXPECT_EQ(messages().last(), VoucherTexts::changedMeanwhile);
    // The balance is still 10, so the typed 12 was not written.
    EXPECT_EQ(stockBalance(db(), "01", "UN").toDouble(), 10.0);
    EXPECT_EQ(engine.mode(), RecordEngine::Edit) << "the typed lines stay";

    // Deleted meanwhile: nothing is written and the answer is "Kayıt Yok".
    db().exec("DELETE FROM STOKHAREKET WHERE FISID = :id", {{"id", id}});
    db().exec("DELETE FROM STOKFIS WHERE ID = :id", {{"id", id}});
    // With header and lines gone, the save is refused rather than recreating the voucher.
    EXPECT_EQ(engine.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("Kayıt Yok"));
    EXPECT_EQ(count("STOKFIS"), 0);
    EXPECT_EQ(count("STOKHAREKET"), 0);

    // Production vouchers are not edited here, nor a voucher with more lines than the grid holds.
    const int production = db().insertReturningId(
        "INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, MODU) VALUES (:t, '9', 'URETIM', 0) RETURNING ID",
        {{"t", d("02.03.2025")}});
    const int automatic = consume("02.03.2025", "UN", 1);
    // Marking its lines OtoUret makes an ordinary consumption refuse editing like a production
    // voucher.
    db().exec("UPDATE STOKHAREKET SET AYIR = 'OtoUret' WHERE FISID = :f", {{"f", automatic}});
    Voucher big = make("ALIS", "03.03.2025", "01", {}, {}, "S01");
    // 251 one-line copies of UN. saveVoucher accepts them all, but the editor refuses to open the
    // result.
    for (int i = 0; i < 251; ++i)
        big.lines << make("ALIS", "03.03.2025", "01", {}, {{"UN", 1, 1}}).lines.first();
    const int wide = save(big);
    ASSERT_GT(wide, 0);
    const std::pair<int, QString> refused[] = {{production, VoucherTexts::productionLocked},
                                               {automatic, VoucherTexts::productionLocked},
                                               {wide, VoucherTexts::tooManyLines}};
    // Each voucher is shown, then refused for editing with its own text and left with MODU 0.
    for (const auto& [voucherId, text] : refused) {
        StockVoucherEngine e(session());
        ASSERT_TRUE(e.show(voucherId));
        EXPECT_FALSE(e.edit());
        EXPECT_EQ(messages().last(), text);
        EXPECT_EQ(header(voucherId, "MODU").toInt(), 0) << "no lock taken";
    }
}

TEST_F(VoucherSave, NewVoucherDefaultsAndTypeRules)
{
    // With the main warehouse set to 02, a new voucher proposes 02 as its receiving warehouse.
    session().settings().write("Depo", "AnaDepo kodu", "02");
    StockVoucherEngine engine(session());
    ASSERT_TRUE(engine.newRecord());
    EXPECT_EQ(engine.value("ISLEMTIPI"), QStringLiteral("ALIS"));
    EXPECT_EQ(engine.value("GDEPO"), QStringLiteral("02"));
    EXPECT_EQ(engine.value("TARIH"), QStringLiteral("15.03.2025"));
    EXPECT_EQ(engine.value("FISNO"), QStringLiteral("1000001"));
    EXPECT_EQ(engine.lockText(), QStringLiteral("1"));

    engine.setValue("CARIKODU", "S01");
    // Switching to TRANSFER keeps the receiving warehouse and clears the vendor.
    engine.applyType("TRANSFER");
    EXPECT_EQ(engine.value("GDEPO"), QStringLiteral("02"));
    EXPECT_EQ(engine.value("CARIKODU"), QString());
    engine.setValue("CDEPO", "01");
    // Back to ALIS, the issuing warehouse is cleared. IADE then clears the receiving one but keeps
    // vendor S02.
    engine.applyType("ALIS");
    EXPECT_EQ(engine.value("CDEPO"), QString());
    engine.setValue("CARIKODU", "S02");
    engine.applyType("IADE");
    EXPECT_EQ(engine.value("GDEPO"), QString());
    EXPECT_EQ(engine.value("CARIKODU"), QStringLiteral("S02"));

    // The drop-downs carry codes, by name in Turkish order (Ç after C, Ş after S, İ after I).
    for (const auto& [code, name] : QList<std::pair<QString, QString>>{
             {"S03", "Çiftlik Et"}, {"S04", "Cem Ticaret"}, {"S05", "Şen Süt"}, {"S06", "İnci Un"}, {"S07", "Irmak Su"}})
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    QStringList vendors;
    for (const CodeName& c : vendorChoices(db()))
        vendors << c.code;
    // By title: Cem, Çiftlik, the shared title of S01 and S02, Irmak, İnci, Şen. The two equal
    // titles come out as S01, S02.
    EXPECT_EQ(vendors, (QStringList{"S04", "S03", "S01", "S02", "S07", "S06", "S05"}));

    // The editor's "F2 Yeni Kayıt" asks for the stock add right; the list's asked for its own.
    grant("Stok", {"LISTE"});
    StockVoucherEngine refused(session());
    EXPECT_FALSE(refused.newRecord());
    EXPECT_EQ(messages().last(), QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır."));
    StockVoucherEngine fromList(session());
    // Marks the right as already checked by the list, so newRecord asks for it no more.
    fromList.listCheckedAddRight();
    EXPECT_TRUE(fromList.newRecord());
}
