/*
 * Sets up the stock voucher tests: it seeds a period database, builds vouchers from short line
 * lists, saves them and reads the results back. SetUp fills three warehouses, two vendors with one
 * shared title, one person and four stock cards. make builds a Voucher whose header takes the
 * currently proposed number and whose lines copy each card's name and unit. save passes that
 * voucher to saveVoucher inside a request. header, number and prices then read the stored STOKFIS
 * header and STOKHAREKET prices, rounding decimals to four places so tests can compare them with
 * exact literals.
 */
#include "VoucherFixture.h"

#include "db/Database.h"

#include <QSqlQuery>

using namespace zs;
using namespace zs::stock;

void VoucherFixture::SetUp()
{
    // When the base SetUp has marked the test skipped, the seeding below is left out.
    SessionTest::SetUp();
    if (IsSkipped())
        return;
    for (const auto& [code, name] :
         QList<std::pair<QString, QString>>{{"01", "Ana Depo"}, {"02", "Mutfak"}, {"03", "Bar"}})
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    // Both vendors share one title, so listings ordered by title show how ties between equal
    // titles fall.
    for (const auto& [code, name] :
         QList<std::pair<QString, QString>>{{"S01", "Ege Gıda Ltd."}, {"S02", "Ege Gıda Ltd."}})
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    db().exec("INSERT INTO PERSONEL (KODU, ADISOYADI, MODU) VALUES ('P1', 'Ayşe Şahin', 0)");
    // UN takes the card defaults from the header, VAT 8 and unit KİLO. YAG is the one card with a
    // different unit.
    card("UN", "Un");
    card("SEKER", "Toz şeker", 18);
    card("YAG", "Ayçiçek yağı", 1, "ŞİŞE");
    card("ET", "Dana kıyma", 8);
}

void VoucherFixture::card(const QString& sk, const QString& name, int kdv, const QString& unit)
{
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, KDVORAN, BIRIM, MODU) VALUES (:k, :a, :v, :b, 0)",
              {{"k", sk}, {"a", name}, {"v", kdv}, {"b", unit}});
}

Voucher VoucherFixture::make(const QString& type, const QString& date, const QString& gdepo, const QString& cdepo,
                             const QList<Line>& lines, const QString& vendor)
{
    Voucher v;
    v.header.islemTipi = type;
    v.header.tarih = d(date);
    // The number is proposed from the vouchers already saved at the moment make runs.
    v.header.fisNo = nextVoucherNumber(db());
    v.header.gdepo = gdepo;
    v.header.cdepo = cdepo;
    v.header.cariKodu = vendor;
    v.kullanici = session().stamp();
    for (const Line& l : lines) {
        VoucherLine line;
        line.stokKodu = l.sk;
        // Name and unit are looked up on the card by code, one query each, so the line carries
        // what the card holds.
        line.stokAdi = db().scalar("SELECT STOKADI FROM STOK WHERE STOKKODU = :k", {{"k", l.sk}}).toString();
        line.birim = db().scalar("SELECT BIRIM FROM STOK WHERE STOKKODU = :k", {{"k", l.sk}}).toString();
        line.adet = Amount::fromDouble(l.adet);
        line.fiyat = Amount::fromDouble(l.fiyat);
        line.kdvOran = Amount::fromDouble(l.kdv);
        v.lines << line;
    }
    return v;
}

int VoucherFixture::save(Voucher v)
{
    VoucherSaveRequest request;
    request.voucher = std::move(v);
    // Only the saved ID is returned. A refusal gives 0 and leaves its reason in the session's
    // messages, which tests print on failure.
    return saveVoucher(session(), request).id;
}

QVariant VoucherFixture::header(int id, const QString& column)
{
    // The column name is spliced into the SQL text because it cannot be bound. Only the ID is a
    // bound parameter.
    return db().scalar(QStringLiteral("SELECT %1 FROM STOKFIS WHERE ID = :id").arg(column), {{"id", id}});
}

double VoucherFixture::number(int id, const QString& column)
{
    return roundToScale(header(id, column).toDouble(), 4);
}

QList<double> VoucherFixture::prices(int id)
{
    // One price per stored line, in SiraNo order, each rounded to four places.
    QSqlQuery q = db().exec("SELECT FIYAT FROM STOKHAREKET WHERE FISID = :f ORDER BY SiraNo", {{"f", id}});
    QList<double> result;
    while (q.next())
        result << roundToScale(q.value(0).toDouble(), 4);
    return result;
}
