#pragma once

#include "stock/VoucherSave.h"
#include "support/TestSession.h"

#include <QDate>

// A period database with the cards, warehouses, vendors and persons a restaurant's vouchers name,
// and vouchers saved the way the voucher screen saves them.
class VoucherFixture : public zs::test::SessionTest {
protected:
    void SetUp() override;

    struct Line {
        QString sk;
        double adet;
        double fiyat;
        int kdv = 0;
    };
    static QDate d(const QString& text) { return QDate::fromString(text, QStringLiteral("dd.MM.yyyy")); }
    zs::stock::Voucher make(const QString& type, const QString& date, const QString& gdepo, const QString& cdepo,
                            const QList<Line>& lines, const QString& vendor = {});
    // Saves a new voucher; answers its ID, 0 when refused.
    int save(zs::stock::Voucher v);
    int purchase(const QString& date, const QString& sk, double adet, double fiyat, int kdv = 0)
    {
        return save(make(QStringLiteral("ALIS"), date, QStringLiteral("01"), {}, {{sk, adet, fiyat, kdv}},
                         QStringLiteral("S01")));
    }
    int consume(const QString& date, const QString& sk, double adet, const QString& depo = QStringLiteral("01"))
    {
        return save(make(QStringLiteral("TUKETIM"), date, {}, depo, {{sk, adet, 0}}));
    }
    void card(const QString& sk, const QString& name, int kdv = 8, const QString& unit = QStringLiteral("KİLO"));
    QVariant header(int id, const QString& column);
    double number(int id, const QString& column);
    QList<double> prices(int id);
    int warnings() const { return int(const_cast<VoucherFixture*>(this)->messages().warnings().size()); }
};
