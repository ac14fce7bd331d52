#pragma once

#include "services/Amount.h"
#include "support/TestSession.h"

#include <QDate>

// A period database with stock vouchers written the way the voucher screen writes them, and the
// readers the costing tests compare against.
class CostingFixture : public zs::test::SessionTest {
protected:
    struct Line {
        QString sk;
        double adet;
        double fiyat;
        int kdv = 0;
    };

    // One voucher of type `type` ("ALIS", "TRANSFER", "TUKETIM", "ZAYII", "IADE") dated `date`
    // ("dd.MM.yyyy"); answers its ID.
    int voucher(const QString& type, const QString& date, const QString& gdepo, const QString& cdepo,
                const QList<Line>& lines);
    // The same on any connection (another workstation).
    static int writeVoucher(zs::Database& db, const QString& type, const QString& date, const QString& gdepo,
                            const QString& cdepo, const QList<Line>& lines);
    int purchase(const QString& date, const QString& depo, const QString& sk, double adet, double fiyat)
    {
        return voucher(QStringLiteral("ALIS"), date, depo, {}, {{sk, adet, fiyat}});
    }
    int issue(const QString& date, const QString& depo, const QString& sk, double adet, double fiyat = 0)
    {
        return voucher(QStringLiteral("TUKETIM"), date, {}, depo, {{sk, adet, fiyat}});
    }
    int transfer(const QString& date, const QString& from, const QString& to, const QString& sk, double adet)
    {
        return voucher(QStringLiteral("TRANSFER"), date, to, from, {{sk, adet, 0}});
    }
    void card(const QString& sk, double sfiyat = 0, double afiyat = 0);

    // Prices of the lines of a voucher, in line order.
    QList<double> prices(int voucherId);
    double price(int voucherId) { return prices(voucherId).value(0, -1); }
    double column(const QString& sql, const QVariantMap& params = {});

    static QDate d(const QString& text) { return QDate::fromString(text, QStringLiteral("dd.MM.yyyy")); }
};
