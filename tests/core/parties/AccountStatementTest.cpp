// Vendor and personnel accounts: manual movements merged with purchase and return vouchers, the
// footer sums, the running balance from the balance brought forward, deletes of manual lines,
// and the statement as it prints.
#include "parties/AccountStatement.h"
#include "parties/PartyKinds.h"
#include "records/ListModel.h"
#include "records/RecordEngine.h"
#include "records/RecordListCommands.h"
#include "reports/DefaultTemplates.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "stock/VoucherStore.h"

#include <QThread>

#include "support/TestSession.h"

using namespace zs;

namespace {
// One statement row as the tests compare it: the date and FISID as display text, and the amounts
// as doubles.
struct Line {
    QString date, fisid, eno, dept;
    double debit, credit, balance;
};

// Reads every loaded row in display order. The date and FISID pass through canonicalText, so they
// match strings such as "01.03.2025".
QList<Line> lines(const ListModel& m)
{
    QList<Line> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << Line{canonicalText(dateValue(m.value(r, "TARIH"))),
                    canonicalText(m.value(r, "FISID")),
                    m.value(r, "ENO").toString(),
                    m.value(r, "DEPT").toString(),
                    m.value(r, "BORC").toDouble(),
                    m.value(r, "ALACAK").toDouble(),
                    m.value(r, "BAKIYE").toDouble()};
    return out;
}

// The account list's model: the lines a page at a time, each with its balance.
std::unique_ptr<ListModel> statementModel(Database& db, const AccountStatement& s)
{
    // The model runs the statement's query in the database's dialect and adds the balance column
    // through a computer.
    auto m = std::make_unique<ListModel>(db, s.query(db.dialect()));
    // Held by shared_ptr and captured by value, so the balance column lives as long as the model
    // keeps the lambda.
    auto balances = std::make_shared<AccountBalanceColumn>(db, s);
    // The model hands over each batch of rows with the index of its first row. The balance column
    // fills in BAKIYE for those rows.
    m->setComputer([balances](const ListModel& model, int first, QList<QVariantList>& rows) {
        balances->fill(model, first, rows);
    });
    m->reload();
    return m;
}

// The sizes are asserted first, so a short list stops before indexing past its end. Amounts are
// compared within half a cent, and SCOPED_TRACE names the failing row.
void expectLines(const QList<Line>& got, const QList<Line>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].date, want[i].date);
        EXPECT_EQ(got[i].fisid, want[i].fisid);
        EXPECT_EQ(got[i].eno, want[i].eno);
        EXPECT_EQ(got[i].dept, want[i].dept);
        EXPECT_NEAR(got[i].debit, want[i].debit, 0.005);
        EXPECT_NEAR(got[i].credit, want[i].credit, 0.005);
        EXPECT_NEAR(got[i].balance, want[i].balance, 0.005);
    }
}
} // namespace

// Vendor S1 gets three manual lines, a purchase and a return. S2's line and S1's CIKIS voucher are
// there to show what must not appear in S1's statement.
class AccountStatements : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        db().exec("INSERT INTO SATICI (KODU, UNVANI, MODU) VALUES ('S1', 'Meyve Hali', 0), ('S2', 'Kasap', 0)");
        manual("S1", QDate(2025, 3, 1), 0, 500, "FT-1", "Devir faturası");
        manual("S1", QDate(2025, 3, 5), 300, 0, "EFT-1", "Ödeme");
        // The 12 is stored in FISID and shows as the line's FISID.
        manual("S1", QDate(2025, 3, 15), 400, 0, "EFT-2", "Ödeme", 12);
        manual("S2", QDate(2025, 3, 5), 0, 999, "X", "Başka satıcı");
        voucher("S1", QDate(2025, 3, 10), "A-12", "ALIS", 1000);
        voucher("S1", QDate(2025, 3, 12), "7", "IADE", 200);
        voucher("S1", QDate(2025, 3, 11), "9", "CIKIS", 50); // no purchase, no return: not the vendor's
    }
    // Inserts a manual line of the vendor ledger in department '01' and returns its new ID, for
    // tests that delete the line or set its entry time.
    int manual(const QString& code, const QDate& day, double debit, double credit, const QString& eno,
               const QString& text, const QVariant& fisid = {})
    {
        return db().insertReturningId(
            "INSERT INTO SATCISL (KODU, TARIH, BORC, ALACAK, ENO, ACIKLAMA, FISID, DEPT, MODU) "
            "VALUES (:k, :t, :b, :a, :e, :x, :f, '01', 0) RETURNING ID",
            {{"k", code}, {"t", day}, {"b", debit}, {"a", credit}, {"e", eno}, {"x", text}, {"f", fisid}});
    }
    // A purchase enters warehouse 01, a return leaves warehouse 02.
    void voucher(const QString& code, const QDate& day, const QString& number, const QString& type, double total)
    {
        // GDEPO is '01' and CDEPO is '02'. The expected lines show a purchase in department 01 and
        // a return in department 02.
        db().exec("INSERT INTO STOKFIS (CARIKODU, TARIH, FISNO, ISLEMTIPI, GTOPLAM, ACIKLAMA, GDEPO, CDEPO, MODU) "
                  "VALUES (:k, :t, :n, :i, :g, 'Fiş', '01', '02', 0)",
                  {{"k", code}, {"t", day}, {"n", number}, {"i", type}, {"g", total}});
    }
};

TEST_F(AccountStatements, VendorAccountMergesVouchersWithARunningBalance)
{
    const AccountStatement s(AccountStatement::Owner::Vendor, "S1");
    const auto model = statementModel(db(), s);
    ListModel& m = *model;
    // A non-numeric voucher number ("A-12") sits beside the numeric manual references.
    expectLines(lines(m), {{"01.03.2025", "", "FT-1", "01", 0, 500, 500},
                           {"05.03.2025", "", "EFT-1", "01", 300, 0, 200},
                           {"10.03.2025", "A-12", "FIS", "01", 0, 1000, 1200},
                           {"12.03.2025", "7", "IADE", "02", 200, 0, 1000},
                           {"15.03.2025", "12", "EFT-2", "01", 400, 0, 600}});
    // Five lines: S2's line and the CIKIS voucher are not counted.
    EXPECT_EQ(m.countOf("KODU"), 5);
    EXPECT_DOUBLE_EQ(m.sumOf("BORC"), 900);
    EXPECT_DOUBLE_EQ(m.sumOf("ALACAK"), 1500);
    const AccountFigures f = s.figures(db());
    EXPECT_EQ(f.opening, Amount());
    EXPECT_EQ(f.closing, Amount::fromDouble(600));

    // The grid's filter narrows the sums; each line keeps the account's balance after it.
    m.query().setFilter("ENO", "EFT");
    m.reload();
    expectLines(lines(m),
                {{"05.03.2025", "", "EFT-1", "01", 300, 0, 200}, {"15.03.2025", "12", "EFT-2", "01", 400, 0, 600}});
    EXPECT_DOUBLE_EQ(m.sumOf("BORC"), 700);
    EXPECT_DOUBLE_EQ(m.sumOf("ALACAK"), 0);
}

TEST_F(AccountStatements, DateFilterStartsFromTheBalanceBroughtForward)
{
    // The period 05.03 to 12.03 leaves the 01.03 credit of 500 as the opening balance.
    AccountStatement s(AccountStatement::Owner::Vendor, "S1", {QDate(2025, 3, 5), QDate(2025, 3, 12)});
    auto model = statementModel(db(), s);
    ListModel& m = *model;
    expectLines(lines(m), {{"05.03.2025", "", "EFT-1", "01", 300, 0, 200},
                           {"10.03.2025", "A-12", "FIS", "01", 0, 1000, 1200},
                           {"12.03.2025", "7", "IADE", "02", 200, 0, 1000}});
    const AccountFigures f = s.figures(db());
    EXPECT_EQ(f.opening, Amount::fromDouble(500));
    EXPECT_EQ(f.debit, Amount::fromDouble(500));
    EXPECT_EQ(f.credit, Amount::fromDouble(1000));
    // Worked out: 500 opening + 1 000 credit - 500 debit (300 + 200) = 1 000 closing.
    EXPECT_EQ(f.closing, Amount::fromDouble(1000));

    // One day, both ends included.
    s.setPeriod({QDate(2025, 3, 10), QDate(2025, 3, 10)});
    const auto oneDay = statementModel(db(), s);
    expectLines(lines(*oneDay), {{"10.03.2025", "A-12", "FIS", "01", 0, 1000, 1200}});
    EXPECT_DOUBLE_EQ(oneDay->sumOf("ALACAK"), 1000);
}

// For personnel a debit raises the balance: P1 has 100, then 100 - 30 = 70. P2's 40 runs on its
// own, even when its line sits between P1's lines.
TEST_F(AccountStatements, PersonnelBalancesRunPerPersonAndDebitFirst)
{
    db().exec("INSERT INTO PERSISL (KODU, TARIH, BORC, ALACAK, ENO, MODU) VALUES "
              "('P1', '2025-03-02', 100, 0, 'Y1', 0), ('P2', '2025-03-03', 40, 0, 'Y2', 0), "
              "('P1', '2025-03-04', 0, 30, 'O1', 0)");
    // An empty code lists every person's lines together.
    const auto model = statementModel(db(), AccountStatement(AccountStatement::Owner::Person, QString()));
    const ListModel& all = *model;
    QStringList got;
    for (int r = 0; r < all.rowCount(); ++r)
        got << all.value(r, "KODU").toString() + u'=' + canonicalText(all.value(r, "BAKIYE"));
    EXPECT_EQ(got, (QStringList{"P1=100", "P2=40", "P1=70"}));
    EXPECT_EQ(AccountStatement(AccountStatement::Owner::Person, "P1").figures(db()).closing, Amount::fromDouble(70));
}

TEST_F(AccountStatements, ManualLinesAreDeletedByTheirOwnIdAndAMissingOneSaysSo)
{
    const int id = manual("S1", QDate(2025, 3, 20), 5, 0, "SIL", "Silinecek", 77);
    RecordListCommands list(session(), vendorMovementKind());
    messages().answerNext(true);
    // The confirmation is answered yes ahead of time. The line is deleted by its own ID, not by
    // its FISID of 77.
    ASSERT_TRUE(list.remove(QString::number(id), 1));
    EXPECT_EQ(count("SATCISL", "ID = :id", {{"id", id}}), 0);
    // Setup left four manual lines (three for S1, one for S2). With the added line deleted, four
    // remain.
    EXPECT_EQ(count("SATCISL"), 4) << "only the line itself goes";
    // The delete writes one log entry with the deleted row's fields, one per line, separated by
    // CRLF.
    EXPECT_EQ(
        db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE ISLEM = 'SIL'").toString(),
        QStringLiteral("KODU  :S1\r\nTARIH   :20.03.2025\r\nFISID   :77\r\nDEPT   :01\r\nENO   :SIL\r\nBORC   :5\r\n"
                       "ALACAK   :0\r\nID   :%1\r\nKULLANICI:\r\nACIKLAMA :Silinecek\r\nSonTarihKullanici:\r\n")
            .arg(id));
    messages().clear();
    // A second delete of the same ID fails with the "Kayıt Yok" warning and adds no log entry.
    EXPECT_FALSE(list.remove(QString::number(id), 1));
    EXPECT_EQ(messages().warnings(), QStringList{"Kayıt Yok"});
    EXPECT_EQ(count("\"LOG\""), 1);
}

TEST_F(AccountStatements, StatementPrintsItsSumsAndClosingBalance)
{
    reports::installDefaultTemplates(db(), session().folder());
    const AccountStatement s(AccountStatement::Owner::Vendor, "S1", {QDate(2025, 3, 5), QDate(2025, 3, 31)});
    // Dereferenced directly, because S1 was inserted in SetUp.
    const ReportData data = statementReport(db(), s, *accountOwnerName(db(), s.owner(), "S1"));
    EXPECT_EQ(data.find("DMTBLBASLIK")->value(0, "secenek").toString(),
              QStringLiteral("S1 : Meyve Hali Tarih Aralığı 05.03.2025 - 31.03.2025"));
    const QList<TemplateEntry> entries = activeTemplates(db(), "Satıcı Detay Listesi");
    ASSERT_EQ(entries.size(), 1);
    const auto text = readTemplateFile(templatePath(session().folder(), entries.first().id));
    ASSERT_TRUE(text.has_value());
    const RenderedReport r = renderTemplate(*text, data, {"Satıcı Detay Listesi", clock().now()});
    ASSERT_FALSE(r.error.has_value());
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u',').toStdString();
    // Within 05.03 to 31.03: 500 brought forward, debits 300 + 200 + 400 = 900 and credit 1 000,
    // closing at 500 + 1 000 - 900 = 600.
    EXPECT_TRUE(r.body.contains("Devreden bakiye: <b>500,00</b>")) << r.body.toStdString();
    EXPECT_TRUE(r.body.contains("<td class=\"sag\">900,00</td><td class=\"sag\">1.000,00</td>")) << "footer sums";
    EXPECT_TRUE(r.body.contains("Kapanış bakiyesi (alacak - borç): 600,00"));
    EXPECT_TRUE(r.body.contains("<td>A-12</td><td>FIS</td>"));
    // An unknown code gives no name at all, not an empty one.
    EXPECT_FALSE(accountOwnerName(db(), s.owner(), "YOK").has_value());
}

TEST_F(AccountStatements, LinesOfOneDayStandInTheOrderTheyWereEntered)
{
    // 20.03: a payment entered at 09:00, a purchase at 10:00, an older line that knows no time of
    // entry (the start of its day), and a payment at 11:00. By number the vouchers' lines and the
    // manual ones would interleave at random.
    auto entered = [this](const QString& table, int id, const QVariant& at) {
        db().exec(QStringLiteral("UPDATE %1 SET KAYITZAMANI = :z WHERE ID = :id").arg(table),
                  {{"z", at}, {"id", id}});
    };
    const QDate day(2025, 3, 20);
    const int morning = manual("S3", day, 100, 0, "EFT-9", "Ödeme");
    entered("SATCISL", morning, QDateTime(day, QTime(9, 0)));
    const int older = manual("S3", day, 0, 40, "ESKI", "Eski kayıt");
    voucher("S3", day, "F-20", "ALIS", 3402.80);
    // voucher() returns no ID, so the purchase just inserted is found as the highest STOKFIS ID.
    entered("STOKFIS", db().scalar("SELECT MAX(ID) FROM STOKFIS").toInt(), QDateTime(day, QTime(10, 0)));
    const int later = manual("S3", day, 5000, 0, "EFT-10", "Ödeme");
    entered("SATCISL", later, QDateTime(day, QTime(11, 0)));
    Q_UNUSED(older);

    const AccountStatement s(AccountStatement::Owner::Vendor, "S3");
    const auto model = statementModel(db(), s);
    // Sorted by entry time: ESKI +40 = 40, EFT-9 -100 = -60, F-20 +3 402,80 = 3 342,80, EFT-10 -5
    // 000 = -1 657,20.
    expectLines(lines(*model), {{"20.03.2025", "", "ESKI", "01", 0, 40, 40},
                                {"20.03.2025", "", "EFT-9", "01", 100, 0, -60},
                                {"20.03.2025", "F-20", "FIS", "01", 0, 3402.80, 3342.80},
                                {"20.03.2025", "", "EFT-10", "01", 5000, 0, -1657.20}});
    // The whole-account balances, keyed by each row's SATIR, must agree with what the model
    // computed for its rows.
    const QHash<qint64, double> whole = s.balances(db());
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_NEAR(whole.value(model->value(r, "SATIR").toLongLong()), model->value(r, "BAKIYE").toDouble(), 0.005);
}

TEST_F(AccountStatements, WritersKeepWhenARowWasEntered)
{
    // A purchase saved first and a payment booked after it, on the same day.
    const int header = stock::insertHeader(db(), {{"TARIH", QDate(2025, 4, 2)}, {"FISNO", "F-1"},
                                                  {"ISLEMTIPI", "ALIS"}, {"CARIKODU", "S4"}, {"GDEPO", "01"},
                                                  {"GTOPLAM", 3402.80}, {"MODU", 0}});
    // The pause keeps the two entry times apart, so the purchase comes out first.
    QThread::msleep(5);
    RecordEngine payment(session(), vendorMovementKind());
    payment.setParentCode("S4");
    ASSERT_TRUE(payment.newRecord());
    payment.setValue("TARIH", "02.04.2025");
    payment.setValue("BORC", "5000");
    payment.setValue("ENO", "EFT-1");
    ASSERT_EQ(payment.save(), RecordEngine::SaveResult::Saved);
    // Both writers stamp an entry time: the voucher header and the ledger line saved through
    // RecordEngine.
    EXPECT_FALSE(db().scalar("SELECT KAYITZAMANI FROM STOKFIS WHERE ID = :id", {{"id", header}}).isNull());
    EXPECT_FALSE(db().scalar("SELECT KAYITZAMANI FROM SATCISL WHERE KODU = 'S4'").isNull());

    const auto model = statementModel(db(), AccountStatement(AccountStatement::Owner::Vendor, "S4"));
    expectLines(lines(*model), {{"02.04.2025", "F-1", "FIS", "01", 0, 3402.80, 3402.80},
                                {"02.04.2025", "", "EFT-1", "", 5000, 0, -1597.20}});
}

TEST_F(AccountStatements, EveryPageRunsOnFromTheLinesBeforeIt)
{
    // 450 lines over a year, every fourth a purchase: three pages. Whatever order the pages are
    // read in, sorted, filtered or printed, each line shows the account's balance after it.
    Transaction tx(db());
    for (int i = 0; i < 450; ++i) {
        // The days spread over the year by integer division, e.g. i = 449 gives 449 * 365 / 450 =
        // 364 days on, 31.12.2025.
        const QDate day = QDate(2025, 1, 1).addDays(i * 365 / 450);
        // Every fourth line is a voucher, and every other one of those a return.
        if (i % 4 == 0)
            voucher("S5", day, QStringLiteral("F%1").arg(i), i % 8 == 0 ? "IADE" : "ALIS", 100 + i % 37);
        else
            manual("S5", day, 10 + i % 13, i % 3 == 0 ? 7.5 : 0, QStringLiteral("E%1").arg(i), "Hareket");
    }
    tx.commit();
    const AccountStatement s(AccountStatement::Owner::Vendor, "S5");
    const QHash<qint64, double> whole = s.balances(db());
    const auto model = statementModel(db(), s);
    ListModel& m = *model;
    auto expectRows = [&](const std::vector<int>& rows) {
        for (int r : rows) {
            SCOPED_TRACE(r);
            EXPECT_NEAR(m.value(r, "BAKIYE").toDouble(), whole.value(m.value(r, "SATIR").toLongLong()), 0.005);
        }
    };
    ASSERT_EQ(m.countAll(), 450);
    // Rows are read out of order, the last one first. Each must still show the balance the whole
    // account has after that line.
    expectRows({449, 400, 0, 199, 200, 399}); // the last page first, then the first two
    // The last line's balance must equal the account's closing balance.
    EXPECT_NEAR(m.value(449, "BAKIYE").toDouble(), s.figures(db()).closing.toDouble(), 0.005);

    // Sorted by credit, descending, the balance is no longer running down the screen. Each row
    // keeps the balance its line has in date order.
    m.query().setSort("ALACAK", false);
    m.reload();
    m.countAll();
    expectRows({0, 1, 250, 449});
    m.query().setSort("TARIH");
    m.query().setFilter("ENO", "E1");
    m.reload();
    m.countAll();
    expectRows({0, m.rowCount() - 1});

    // With the filter cleared, every row is visited with its key and balance, and all 450 are
    // counted.
    m.query().setFilter("ENO", {});
    int printed = 0;
    m.forEachRow({"SATIR", "BAKIYE"}, [&](const QVariantList& row) {
        EXPECT_NEAR(row.at(1).toDouble(), whole.value(row.at(0).toLongLong()), 0.005);
        ++printed;
        return true;
    });
    EXPECT_EQ(printed, 450);
}
