// The full rebuild over generated data: it agrees with the per-code costing, a repeat writes
// nothing, and both engines reach the same figures.
#include "CostingFixture.h"

#include "demo/ScaleData.h"
#include "stock/StockCosting.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace zs;
using namespace zs::stock;

class Rebuild : public CostingFixture {
protected:
    // Every figure the costing writes, as exact text, in key order.
    QStringList snapshot()
    {
        QStringList rows;
        auto add = [&](const QString& sql) {
            QSqlQuery q = db().exec(sql);
            while (q.next()) {
                QString row;
                for (int i = 0; i < q.record().count(); ++i)
                    row += canonicalText(q.value(i).typeId() == QMetaType::Double
                                             ? QVariant(roundToScale(q.value(i).toDouble(), 4))
                                             : q.value(i)) + u'|';
                rows << row;
            }
        };
        add("SELECT ID, FIYAT, TUTAR, KDVTUTAR, KDVDahilTutar FROM STOKHAREKET ORDER BY ID");
        add("SELECT ID, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam FROM STOKFIS ORDER BY ID");
        add("SELECT STOKKODU, DEPO, MIKTAR, ORTMALIYET, SONFIYAT, SONTARIH FROM STOKMALIYET ORDER BY STOKKODU, DEPO");
        add("SELECT ID, AFIYAT FROM STOK ORDER BY ID");
        return rows;
    }
};

TEST_F(Rebuild, AgreesWithPerCodeCostingAndRepeatsWithoutWriting)
{
    demo::ScaleOptions options;
    options.lines = 4000;
    options.stockCards = 30;
    options.warehouses = 4;
    options.years = 2;
    qint64 reported = 0;
    demo::generateScaleData(db(), options, [&](qint64 done, qint64) { reported = done; });
    EXPECT_EQ(reported, 4000);
    EXPECT_EQ(count("STOKHAREKET"), 4000);

    // Progress covers the reading and the writing, never goes back, and reaches its end only
    // when everything is written.
    qint64 lastDone = 0, lastTotal = 0, finished = 0;
    double lastShare = 0;
    const RebuildStats first = rebuildAllCosts(db(), [&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        EXPECT_GE(double(done) / double(total), lastShare);
        EXPECT_LE(done, total);
        finished += done == total;
        lastDone = done;
        lastTotal = total;
        lastShare = double(done) / double(total);
    });
    EXPECT_EQ(first.lines, 4000);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_EQ(lastTotal, 4000 + first.repricedLines + 1);
    EXPECT_GT(first.repricedLines, 1000);
    EXPECT_GT(first.vouchers, 100);
    EXPECT_EQ(first.costRows, count("STOKMALIYET"));
    // Every voucher total equals the sum of its lines.
    EXPECT_EQ(count("STOKFIS", "ABS(TUTAR - (SELECT SUM(TUTAR) FROM STOKHAREKET H WHERE H.FISID = STOKFIS.ID)) > 0.0001"), 0);

    const QStringList after = snapshot();
    const RebuildStats repeat = rebuildAllCosts(db());
    EXPECT_EQ(repeat.repricedLines + repeat.vouchers + repeat.costRows + repeat.cards, 0);

    // The per-code procedures reach the very same figures.
    QSqlQuery codes = db().exec("SELECT DISTINCT STOKKODU FROM STOKHAREKET");
    QStringList all;
    while (codes.next())
        all << codes.value(0).toString();
    db().exec("DELETE FROM STOKMALIYET");
    // Half of the codes through the two procedures, half through the voucher save's entry point.
    for (int i = 0; i < all.size(); ++i) {
        if (i % 2) {
            costSavedLines(db(), {all[i]});
        } else {
            up_StokCikisDuzenleStogaGore(db(), all[i]);
            up_StokMaliyetGuncelle(db(), all[i]);
        }
    }
    EXPECT_EQ(snapshot(), after);

    // Dirty prices are put right the same way by a voucher save over many codes (a code named
    // twice, vouchers shared between codes) and by the full pass (in the second year, when every
    // code has a known cost; an issue before any purchase keeps its price). A save walks each code
    // from its last checkpoint, so the checkpoints of the second year go first, as a change dated
    // 01.01.2025 in every code takes them.
    db().exec("UPDATE STOKHAREKET SET FIYAT = FIYAT + 1 WHERE CDEPO IS NOT NULL AND ISLEM <> 'IADE' AND TARIH >= :d",
              {{"d", QDate(2025, 1, 1)}});
    db().exec("UPDATE STOK SET AFIYAT = 0");
    db().exec("DELETE FROM MALIYETNOKTA WHERE TARIH >= :d", {{"d", QDate(2025, 1, 1)}});
    costSavedLines(db(), all + all.mid(0, 3));
    EXPECT_EQ(snapshot(), after);

    // Same seed, same figures on either engine (pinned from a run; any change in the rules or
    // in the rounding shows here).
    Amount issued, stock;
    QSqlQuery q = db().exec("SELECT TUTAR FROM STOKHAREKET WHERE CDEPO IS NOT NULL ORDER BY ID");
    while (q.next())
        issued += Amount::fromVariant(q.value(0));
    q = db().exec("SELECT MIKTAR, ORTMALIYET FROM STOKMALIYET ORDER BY ID");
    while (q.next())
        stock += Amount::fromVariant(q.value(0)) * Amount::fromVariant(q.value(1));
    EXPECT_EQ(issued.raw(), 15607675195);
    EXPECT_EQ(stock.raw(), 81214102709);
}
