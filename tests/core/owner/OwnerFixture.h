/*
 * Gives the owner-report tests the till data they read, on top of VoucherFixture's stock vouchers.
 * It writes products, recipe lines and till movements straight into URUN, RECETE and URUNHAR with
 * plain SQL. A sale is a movement of kind SATIS, and the stock side comes from the vouchers that
 * VoucherFixture saves.
 */
#pragma once

#include "core/stock/VoucherFixture.h"

#include "db/Database.h"
#include "services/Amount.h"

// The vouchers of VoucherFixture with the products, recipes and till sales the owner's reports
// read.
class OwnerFixture : public VoucherFixture {
protected:
    // Wraps a double as an Amount, so expected figures compare by Amount equality.
    static zs::Amount a(double v) { return zs::Amount::fromDouble(v); }

    // Each product goes into department '01' with MODU 0. An empty revenue group leaves GGRUP as
    // an empty string.
    void product(const QString& code, const QString& name, double kdv, double cost, const QString& revenueGroup = {})
    {
        db().exec(
            "INSERT INTO URUN (KODU, ADI, KDV, MALIYET, GGRUP, CDEPART, MODU) VALUES (:k, :a, :v, :m, :g, '01', 0)",
            {{"k", code}, {"a", name}, {"v", kdv}, {"m", cost}, {"g", revenueGroup}});
    }
    void recipe(const QString& productCode, const QString& sk, double oran, double fire = 0)
    {
        db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN, FIRE) VALUES (:p, :s, :o, :f)",
                  {{"p", productCode}, {"s", sk}, {"o", oran}, {"f", fire}});
    }
    // A product movement line of the till: `amount` as booked, VAT included.
    void movement(const QString& date, const QString& kind, const QString& code, double qty, double amount,
                  const QString& dept = QStringLiteral("01"), const QString& depo = QStringLiteral("01"))
    {
        // The unit price is the booked amount divided by the quantity, e.g. 2 000 for 10 gives
        // 200. A zero quantity, as in a free staff meal, gives 0 rather than a division. `dept`
        // goes to SDEPART and `depo` to CDEPART.
        db().exec("INSERT INTO URUNHAR (TARIH, ISLEMTURU, CDEPART, SDEPART, KODU, ADET, FIYAT, TUTAR) "
                  "VALUES (:t, :k, :d, :s, :c, :a, :f, :tt)",
                  {{"t", d(date)},
                   {"k", kind},
                   {"d", depo},
                   {"s", dept},
                   {"c", code},
                   {"a", qty},
                   {"f", qty == 0 ? 0 : amount / qty},
                   {"tt", amount}});
    }
    void sale(const QString& date, const QString& code, double qty, double amount,
              const QString& dept = QStringLiteral("01"))
    {
        // A sale always uses warehouse '01'. Only the department can be changed.
        movement(date, QStringLiteral("SATIS"), code, qty, amount, dept);
    }
};
