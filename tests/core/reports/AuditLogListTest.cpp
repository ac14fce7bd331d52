// "Log Listesi": nothing before a command, every row newest first, the four search fields as
// bound substrings (with the grid's filter), and a date range as the grid's filter.
#include "reports/AuditLogList.h"
#include "records/ListModel.h"

#include "support/TestSession.h"

using namespace zs;

// Seeds five audit rows on top of the session's database and reads back, in model order, which of
// them a list shows; every test below checks its expectations against these rows.
class AuditLogListTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // When the base setup skips the test, nothing is inserted, so the test body never runs
        // against a missing database.
        if (IsSkipped())
            return;
        // Dates rise with each row, and the expectations read the rows as LOGIDs 1 to 5 in this
        // order. Mixed case, Turkish letters, a literal percent sign and a quoted text let the
        // searches show case folding and bound parameters.
        const struct {
            QDate date;
            const char* user;
            const char* action;
            const char* table;
            const char* record;
            const char* change;
        } rows[] = {
            {QDate(2025, 3, 1), "ADM: Yönetici", "DUZENLE", "DEPO", "1", "ADI: Ana --> Ana Depo/ "},
            {QDate(2025, 3, 5), "MUH: Şükrü", "SIL", "STOK", "12", "STOKKODU :UN\r\nSTOKADI :Un"},
            {QDate(2025, 3, 9), "ADM: Yönetici", "DUZENLE", "STOK", "7", "KODU: ŞEKER --> ŞEKER-1/ "},
            {QDate(2025, 3, 12), "MUH: Şükrü", "DUZENLE", "SGRUP", "3", "ACIKLAMA: %50 indirim --> tam/ "},
            {QDate(2025, 3, 15), "ADM: Yönetici", "KOD DEGISTIR", "STOK", "12", "STOKKODU: UN --> UN-TAM/ "},
        };
        for (const auto& r : rows)
            db().exec("INSERT INTO \"LOG\" (TARIH, SAAT, KULLANICI, ISLEM, TABLO, KAYITNO, DEGISIKLIK) "
                      "VALUES (:t, '10:00:00', :u, :i, :tb, :k, :d)",
                      {{"t", r.date},
                       {"u", QString::fromUtf8(r.user)},
                       {"i", QString::fromUtf8(r.action)},
                       {"tb", QString::fromUtf8(r.table)},
                       {"k", QString::fromUtf8(r.record)},
                       {"d", QString::fromUtf8(r.change)}});
    }

    // Walks every row the model currently holds, keeping only LOGID; the callback returns true so
    // the walk goes on to the end.
    static QStringList ids(ListModel& m)
    {
        QStringList out;
        m.forEachRow({"LOGID"}, [&](const QVariantList& r) {
            out << r.value(0).toString();
            return true;
        });
        return out;
    }
};

TEST_F(AuditLogListTest, OpensEmptyThenListsNewestFirst)
{
    // The empty query shows no rows until a load or search command fills it.
    ListModel m(db(), auditLogList().emptyQuery());
    EXPECT_EQ(m.rowCount(), 0);
    loadWholeLog(m.query());
    m.reload();
    EXPECT_EQ(ids(m), (QStringList{"5", "4", "3", "2", "1"}));
}

TEST_F(AuditLogListTest, SearchFieldsAndTheGridFilterNarrowTogether)
{
    ListModel m(db(), auditLogList().emptyQuery());
    struct Case {
        LogSearch search;
        QStringList expected;
    };
    // Each search replaces the one before. For example, text "KODU" matches "STOKKODU" in rows 2
    // and 5 and "KODU" in row 3. "%50" finds only row 4, so the percent sign is a literal
    // character, and the injection text finds nothing.
    const QList<Case> cases{
        {{.table = "stok"}, {"2", "3", "5"}},
        {{.user = "şükrü"}, {"2", "4"}},
        {{.text = "KODU"}, {"2", "3", "5"}}, // a column name finds every logged change of it
        {{.text = "şeker"}, {"3"}},
        {{.text = "%50"}, {"4"}},
        {{.text = "' OR 1=1 --"}, {}},
        {{.recordNo = "12", .table = "STOK"}, {"2", "5"}},
        {{.user = "yönetici", .text = "UN", .table = "STOK"}, {"5"}},
    };
    for (const Case& c : cases) {
        searchLog(m.query(), c.search);
        m.reload();
        EXPECT_EQ(ids(m), c.expected) << c.search.text.toStdString() << c.search.table.toStdString();
    }
    // The grid's own filter stays under the search.
    m.query().setFilter("ISLEM", "=SIL");
    searchLog(m.query(), {.table = "STOK"});
    m.reload();
    EXPECT_EQ(ids(m), QStringList{"2"});
}

TEST_F(AuditLogListTest, DateRangeBecomesTheGridFilter)
{
    ListModel m(db(), auditLogList().emptyQuery());
    m.query().setFilter("ISLEM", "=SIL");
    // Rows 2 to 4 fall between 5 and 12 March inclusive; the ISLEM filter set above no longer
    // applies.
    loadLogRange(m.query(), {QDate(2025, 3, 5), QDate(2025, 3, 12)});
    m.reload();
    EXPECT_EQ(ids(m), (QStringList{"2", "3", "4"})) << "oldest first, the earlier filter cleared";
    EXPECT_EQ(m.query().filterText(), QStringLiteral("TARIH >= 05.03.2025 ve TARIH <= 12.03.2025"));
    // Of rows 2 to 4, only row 3 is by an ADM user.
    searchLog(m.query(), {.user = "ADM"});
    m.reload();
    EXPECT_EQ(ids(m), QStringList{"3"}) << "a search keeps the range";
    loadLogRange(m.query(), {QDate(2025, 3, 12), QDate(2025, 3, 5)});
    m.reload();
    EXPECT_EQ(m.rowCount(), 0) << "a range that ends before it starts";
}
