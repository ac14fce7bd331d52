// The lazy list model: pages, filters, search, sort and footer figures done in SQL.
#include "records/ListModel.h"
#include "records/ListPrint.h"

#include "db/DbError.h"
#include "db/Schema.h"

#include "support/TestSession.h"

#include <QAbstractItemModelTester>

using namespace zs;

namespace {
// Reads KODU only for the rows the model currently reports, up to rowCount.
QStringList codes(const ListModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.value(r, "KODU").toString();
    return out;
}
} // namespace

class ListModelTest : public test::SessionTest {
protected:
    void fill(const QList<std::pair<QString, QString>>& rows)
    {
        for (const auto& [code, name] : rows)
            db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA) VALUES (:k, :a)", {{"k", code}, {"a", name}});
    }
    // The column order matters: index 1 is ACIKLAMA, which sort(1) and the print captions rely on.
    ListQuery query() { return ListQuery("SGRUP", {"KODU", "ACIKLAMA", "KULLANICI"}); }
};

TEST_F(ListModelTest, PagesCoverEveryRowOnceInOrder)
{
    Transaction tx(db());
    // The codes are zero-padded to four digits so that text order matches numeric order. 2 ×
    // pageSize + 50 = 450 makes the page size 200.
    for (int i = 0; i < 2 * ListModel::pageSize + 50; ++i)
        db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA) VALUES (:k, 'x')", {{"k", QStringLiteral("K%1").arg(i, 4, 10, QChar('0'))}});
    tx.commit();
    ListQuery q = query();
    q.setSort("KODU", false);
    ListModel m(db(), q);
    EXPECT_EQ(m.rowCount(), ListModel::pageSize) << "only the first page is read on open";
    EXPECT_TRUE(m.canFetchMore());
    m.fetchMore();
    EXPECT_EQ(m.rowCount(), 2 * ListModel::pageSize);
    // After countAll, rowCount reports every row, even though the third page has not been read
    // yet.
    EXPECT_EQ(m.countAll(), 450);
    ASSERT_EQ(m.rowCount(), 450);
    EXPECT_FALSE(m.canFetchMore());
    {
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // In descending order, row 0 is K0449, row 200 is K0249 and row 449 is K0000.
    EXPECT_EQ(m.value(0, "KODU").toString(), QStringLiteral("K0449"));
    EXPECT_EQ(m.value(200, "KODU").toString(), QStringLiteral("K0249"));
    EXPECT_EQ(m.value(449, "KODU").toString(), QStringLiteral("K0000"));
    // removeDuplicates returning 0 shows that no row repeats across a page boundary.
    EXPECT_EQ(codes(m).removeDuplicates(), 0);
    const QVariant key = m.key(321);
    EXPECT_EQ(m.rowOfKey(key), 321);
    EXPECT_EQ(m.rowOfKey(QVariant()), -1);
    // reload drops back to the first page, so rowOfKey must read further pages to reach row 321.
    m.reload();
    EXPECT_EQ(m.rowOfKey(key), 321) << "a row beyond the first page is found and made reachable";
    EXPECT_GE(m.rowCount(), 322);
}

TEST_F(ListModelTest, FilterTextsBecomeBoundConditions)
{
    fill({{"01", "Şeker"}, {"02", "İncir"}, {"10", "O'Brien %50"}, {"11", "a_b"}, {"20", "Irmak"}});
    struct Case {
        const char* column;
        const char* text;
        QStringList expected;
    };
    // Text filters match case-insensitively under Turkish rules (ş, İ/i, ı/I) and treat quote,
    // percent and underscore literally. A leading comparison operator compares the whole code, so
    // "=1" matches nothing.
    const QList<Case> cases{
        {"ACIKLAMA", "şek", {"01"}},
        {"ACIKLAMA", "incir", {"02"}},
        {"ACIKLAMA", "ırm", {"20"}},
        {"ACIKLAMA", "'", {"10"}},
        {"ACIKLAMA", "%", {"10"}},
        {"ACIKLAMA", "_", {"11"}},
        {"ACIKLAMA", "' OR 1=1 --", {}},
        {"KODU", "=1", {}},
        {"KODU", "=10", {"10"}},
        {"KODU", "<>01", {"02", "10", "11", "20"}},
        {"KODU", ">=11", {"11", "20"}},
        {"KODU", "<02", {"01"}},
    };
    for (const Case& c : cases) {
        ListQuery q = query();
        q.setSort("KODU");
        q.setFilter(c.column, QString::fromUtf8(c.text));
        ListModel m(db(), q);
        EXPECT_EQ(codes(m), c.expected) << c.column << " " << c.text;
    }
    ListQuery q = query();
    q.setFilter("ID", ">0");
    // ID > 0 keeps all 5 rows.
    q.setFilter("NOPE", "x"); // columns the list does not know are ignored, never pasted
    EXPECT_EQ(ListModel(db(), q).rowCount(), 5);
}

TEST_F(ListModelTest, SearchKeepsTheFilterAndFiguresFollowBoth)
{
    fill({{"A1", "Et"}, {"A2", "Etli"}, {"B1", "Et suyu"}, {"B2", "Süt"}});
    ListQuery q = query();
    q.setSort("ACIKLAMA");
    q.setFilter("KODU", "a");
    // The filter (code contains "a") and the search (name contains "et") together leave A1 "Et"
    // and A2 "Etli".
    q.setSearch("ACIKLAMA", "et");
    ListModel m(db(), q);
    EXPECT_EQ(codes(m), (QStringList{"A1", "A2"}));
    EXPECT_EQ(m.countOf("KODU"), 2);
    EXPECT_EQ(m.sumOf("ID"), m.key(0).toDouble() + m.key(1).toDouble());
    m.query().clearFilters();
    m.reload();
    // Once the filters are cleared the search still applies, giving Et, Et suyu, Etli.
    EXPECT_EQ(codes(m), (QStringList{"A1", "B1", "A2"}));
    EXPECT_EQ(m.countOf("KODU"), 3);
    // sort takes the column index; column 1 is ACIKLAMA.
    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(codes(m), (QStringList{"A2", "B1", "A1"}));
}

TEST_F(ListModelTest, PrintDataHoldsTheFilteredRowsAndTheFilterText)
{
    fill({{"01", "Ana"}, {"02", "Bar"}, {"03", "Ana'nın"}});
    ListQuery q = query();
    q.setSort("KODU");
    q.setFilter("ACIKLAMA", "ana");
    // Both filters apply at once: "Ana'nın" contains "ana", so codes 01 and 03 remain.
    q.setFilter("KODU", ">=01");
    ListModel m(db(), q, {"Grup Kodu", "Açıklama"});
    const ReportData data = listReportData(m, "DMQSGRUP", "Stok Grup Listesi");
    const ReportDataset* set = data.find("DMQSGRUP");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->rows.size(), 2);
    EXPECT_EQ(set->value(0, "KODU").toString(), QStringLiteral("01"));
    EXPECT_EQ(set->value(1, "KODU").toString(), QStringLiteral("03"));
    const ReportDataset* heading = data.find("DMTBLBASLIK");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->value(0, "secenek").toString(), QStringLiteral("Stok Grup Listesi"));
    // The filter as the clerk reads it: captions, and no SQL.
    EXPECT_EQ(heading->value(0, "secenek2").toString(), QStringLiteral("Açıklama içinde \"ana\" ve Grup Kodu >= 01"));
}

TEST_F(ListModelTest, AFailureWhileAViewAsksForRowsIsReportedOnceAndNeverThrown)
{
    Transaction tx(db());
    for (int i = 0; i < ListModel::pageSize + 50; ++i)
        db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA) VALUES (:k, 'x')",
                  {{"k", QStringLiteral("K%1").arg(i, 4, 10, QChar('0'))}});
    tx.commit();
    ListModel m(db(), query());
    // countAll makes the second page reachable without reading it, so the reads below are the
    // first SQL to hit the dropped table.
    ASSERT_EQ(m.countAll(), ListModel::pageSize + 50); // the second page is reachable but not read
    int reports = 0;
    // The reporter receives the exception instead of letting it escape data().
    m.setErrorReporter([&](std::exception_ptr e) {
        ++reports;
        EXPECT_THROW(std::rethrow_exception(e), DbError);
    });
    db().exec("DROP TABLE SGRUP"); // the server fails under the painting view

    // Two reads and a sort after the failure produce one report, because the first failure stops
    // all further SQL.
    EXPECT_FALSE(m.data(m.index(ListModel::pageSize + 10, 0)).isValid());
    EXPECT_FALSE(m.data(m.index(ListModel::pageSize + 20, 0)).isValid());
    m.sort(1); // the view's header click
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(m.failed());
    EXPECT_FALSE(m.data(m.index(0, 0)).isValid()) << "a failed list runs no more SQL";

    // ensurePeriod recreates the table empty; reload clears the failed state and finds 0 rows.
    Schema::ensurePeriod(db()); // the table is back
    m.reload();
    EXPECT_FALSE(m.failed());
    EXPECT_EQ(m.rowCount(), 0);
}
