#pragma once

#include "../stock/CostingFixture.h"

#include <QSqlQuery>

// A period with stock bought into warehouses, products with recipes and the product movements
// of the tills.
class ProductionFixture : public CostingFixture {
protected:
    void SetUp() override
    {
        CostingFixture::SetUp();
        if (IsSkipped())
            return;
        // The warehouses the tills' movements and the purchases name.
        for (const char* code : {"01", "02", "03"})
            db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES (:k, :k, 0)", {{"k", QString::fromLatin1(code)}});
    }
    struct RecipeLine {
        QString sk;
        double oran;
        double fire = 0;
    };
    void product(const QString& code, const QList<RecipeLine>& recipe, const QString& depo = QStringLiteral("01"))
    {
        db().exec("INSERT INTO URUN (KODU, ADI, BIRIM, CDEPART, MALIYET, MODU) VALUES (:k, :a, 'PORS', :d, 0, 0)",
                  {{"k", code}, {"a", QString(QStringLiteral("Ürün ") + code)}, {"d", depo}});
        for (const RecipeLine& l : recipe)
            db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE, XBIRIM, KDVORAN) "
                      "VALUES (:u, :s, :o, :f, 'KG', 8)",
                      {{"u", code}, {"s", l.sk}, {"o", l.oran}, {"f", l.fire}});
    }
    // A till's product movement line (URUNHAR) of `kind` ("SATIS", "PERSONEL", "URETIM", ...).
    void movement(const QString& date, const QString& kind, const QString& code, double adet,
                  const QString& depo = QStringLiteral("01"))
    {
        db().exec("INSERT INTO URUNHAR (FISID, FISNO, TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                  "VALUES (0, 0, :t, :i, :d, 'SALON', :k, :a, 0, 0)",
                  {{"t", d(date)}, {"i", kind}, {"d", depo}, {"k", code}, {"a", adet}});
    }
    // The lines of a voucher as "warehouse kind code quantity price", in line order.
    QStringList lines(int voucherId)
    {
        QSqlQuery q = db().exec("SELECT CDEPO, TALAN, STOKKODU, ADET, FIYAT, AYIR, ISLEM FROM STOKHAREKET "
                                "WHERE FISID = :f ORDER BY SiraNo",
                                {{"f", voucherId}});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                       .arg(zs::roundToScale(q.value(3).toDouble(), 4))
                       .arg(zs::roundToScale(q.value(4).toDouble(), 4))
                       .arg(q.value(5).toString(), q.value(6).toString());
        return out;
    }
    int autoVouchers(const QString& date)
    {
        return count("STOKFIS", "TARIH = :t AND ACIKLAMA LIKE 'OtoUret%'", {{"t", d(date)}});
    }
};
