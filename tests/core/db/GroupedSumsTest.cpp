// Sums per key for the next statement: on either engine it reads what the server's own GROUP BY
// answers, NULL keys and values included.
#include "db/GroupedSums.h"

#include "support/TestSession.h"

#include <QSqlQuery>

using namespace zs;

namespace {

QStringList rowsOf(Database& db, const QString& select, int columns, const QVariantMap& params = {})
{
    QStringList rows;
    QSqlQuery q = db.exec(select, params);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << (q.isNull(c) ? QStringLiteral("NULL") : canonicalText(q.value(c)));
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class GroupedSumsTest : public zs::test::SessionTest {};

TEST_F(GroupedSumsTest, HoldsWhatTheServersGroupByAnswers)
{
    struct Line {
        QDate day;
        QVariant gdepo, cdepo;
        QString code;
        QVariant adet, fiyat;
    };
    const QVariant none;
    const QList<Line> lines{
        {QDate(2025, 3, 1), "01", none, "UN", 10, 2.5},
        {QDate(2025, 3, 2), "01", none, "UN", 5, none},
        {QDate(2025, 3, 20), "01", none, "UN", 1, 3}, // after the day: out of the first sum only
        {QDate(2025, 3, 1), none, "01", "UN", 2, none},
        {QDate(2025, 3, 1), "", "01", "UN", none, none}, // empty text is a key of its own, not NULL
        {QDate(2025, 3, 1), "02", "01", "YAĞ", 0.1, 0.2},
        {QDate(2025, 3, 15), "02", "01", "YAĞ", 0.2, none},
    };
    for (const Line& l : lines)
        db().exec("INSERT INTO STOKHAREKET (TARIH, GDEPO, CDEPO, STOKKODU, ADET, FIYAT) VALUES (:t, :g, :c, :k, :a, :f)",
                  {{"t", l.day}, {"g", l.gdepo}, {"c", l.cdepo}, {"k", l.code}, {"a", l.adet}, {"f", l.fiyat}});

    const QString upToDay = "CASE WHEN TARIH <= :gun THEN ADET ELSE 0 END";
    const GroupedSums sums("TMP_TOPLAM", {"GDEPO", "CDEPO", "STOKKODU"},
                           {{"A", upToDay},
                            {"Q", "ADET"},
                            {"F", "FIYAT"},
                            {"N", "FIYAT", GroupedSums::Value::Kind::Count}},
                           "FROM STOKHAREKET");
    QVariantMap bind = sums.prepare(db(), {{"gun", QDate(2025, 3, 15)}});

    const QString order = " ORDER BY GDEPO, CDEPO, STOKKODU";
    const QStringList kept =
        rowsOf(db(), "SELECT GDEPO, CDEPO, STOKKODU, A, Q, F, N FROM " + sums.source(db()) + " S" + order, 7, bind);
    const QStringList grouped =
        rowsOf(db(), "SELECT GDEPO, CDEPO, STOKKODU, SUM(CASE WHEN TARIH <= '2025-03-15' THEN ADET ELSE 0 END), "
                     "SUM(ADET), SUM(FIYAT), COUNT(FIYAT) FROM STOKHAREKET GROUP BY GDEPO, CDEPO, STOKKODU" + order, 7);
    EXPECT_EQ(kept, grouped);
    EXPECT_EQ(kept.size(), 4);
    EXPECT_TRUE(kept.contains("01|NULL|UN|15|16|5.5|2")) << kept.join("  ").toStdString();
    EXPECT_TRUE(kept.contains("|01|UN|NULL|NULL|NULL|0")) << "a sum over no value is NULL, the count 0";

    // Made anew for the next reader: nothing left over from the last one.
    bind = sums.prepare(db(), {{"gun", QDate(2025, 3, 1)}});
    EXPECT_EQ(rowsOf(db(), "SELECT A FROM " + sums.source(db()) + " S WHERE STOKKODU = 'YAĞ'", 1, bind),
              QStringList{"0.1"});
}
