/*
 * Writes stock vouchers straight into the period database for the costing tests, and reads prices
 * and single values back. voucher passes the fixture's own connection to writeVoucher.
 * writeVoucher first inserts the STOKFIS header, with totals summed from the lines, then sets the
 * header's number to its ID. It then inserts one STOKHAREKET line per item, numbered from 1. The
 * readers round to four places so tests can compare exact figures.
 */
#include "CostingFixture.h"

#include <QSqlQuery>

using namespace zs;

int CostingFixture::voucher(const QString& type, const QString& date, const QString& gdepo, const QString& cdepo,
                            const QList<Line>& lines)
{
    return writeVoucher(db(), type, date, gdepo, cdepo, lines);
}

int CostingFixture::writeVoucher(Database& db, const QString& type, const QString& date, const QString& gdepo,
                                 const QString& cdepo, const QList<Line>& lines)
{
    // Only ALIS counts as an entry; every other type, TRANSFER and IADE included, is written as an
    // exit.
    const QString durum = type == QLatin1String("ALIS") ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
    Amount tutar, kdv;
    for (const Line& l : lines) {
        // With adet 10, fiyat 2 and kdv 8, the line is worth 20 and its VAT 1.6. The header's
        // GTOPLAM becomes 21.6, rounded to two places, while TUTAR and TUTARKDV are stored
        // unrounded.
        const Amount t = Amount::fromDouble(l.adet) * Amount::fromDouble(l.fiyat);
        tutar += t;
        kdv += t * Amount::fromDouble(l.kdv / 100.0);
    }
    // FISNO goes in as a typed null because the number is the ID, which exists only after this
    // insert.
    const int id = db.insertReturningId(
        "INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, CDEPO, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam, "
        "DURUM, MODU) VALUES (:t, :no, :tip, :g, :c, :tutar, :kdv, :gt, :gt, :durum, 0) RETURNING ID",
        {{"t", d(date)}, {"no", QVariant(QMetaType::fromType<QString>())}, {"tip", type}, {"g", gdepo}, {"c", cdepo},
         {"tutar", tutar.toDouble()}, {"kdv", kdv.toDouble()}, {"gt", (tutar + kdv).rounded(2).toDouble()},
         {"durum", durum}});
    // The number is the key: unique however many workstations write at once, and the lines' own.
    db.exec("UPDATE STOKFIS SET FISNO = :no WHERE ID = :id", {{"no", QString::number(id)}, {"id", id}});
    // SiraNo counts from 1 in the order given, which is the order prices() reads them back in.
    int sira = 0;
    for (const Line& l : lines) {
        const Amount t = Amount::fromDouble(l.adet) * Amount::fromDouble(l.fiyat);
        const Amount k = t * Amount::fromDouble(l.kdv / 100.0);
        // An empty warehouse code is bound on the lines as a typed null rather than as a string.
        db.exec("INSERT INTO STOKHAREKET (FISID, FISNO, SiraNo, TARIH, STOKKODU, GDEPO, CDEPO, ADET, FIYAT, TUTAR, "
                  "KDVORAN, KDVTUTAR, KDVDahilTutar, ISLEM, DURUM) VALUES (:f, :no, :s, :t, :sk, :g, :c, :a, :p, :tu, "
                  ":kr, :k, :kd, :i, :durum)",
                  {{"f", id}, {"no", QString::number(id)}, {"s", ++sira}, {"t", d(date)}, {"sk", l.sk},
                   {"g", gdepo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(gdepo)},
                   {"c", cdepo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cdepo)},
                   {"a", l.adet}, {"p", l.fiyat}, {"tu", t.toDouble()}, {"kr", l.kdv}, {"k", k.toDouble()},
                   {"kd", (t + k).toDouble()}, {"i", type}, {"durum", durum}});
    }
    return id;
}

void CostingFixture::card(const QString& sk, double sfiyat, double afiyat)
{
    // The card's name is built from the code, so every card inserted here gets a distinct name.
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, SFIYAT, AFIYAT, MODU) VALUES (:k, :a, :s, :af, 0)",
              {{"k", sk}, {"a", QString(QStringLiteral("Malzeme ") + sk)}, {"s", sfiyat}, {"af", afiyat}});
}

QList<double> CostingFixture::prices(int voucherId)
{
    QSqlQuery q = db().exec("SELECT FIYAT FROM STOKHAREKET WHERE FISID = :f ORDER BY SiraNo", {{"f", voucherId}});
    QList<double> result;
    // Rounding to four places lets tests compare with literals such as 1.6667.
    while (q.next())
        result << roundToScale(q.value(0).toDouble(), 4);
    return result;
}

double CostingFixture::column(const QString& sql, const QVariantMap& params)
{
    // A NULL result, such as SUM over no rows, converts to 0.
    return roundToScale(db().scalar(sql, params).toDouble(), 4);
}
