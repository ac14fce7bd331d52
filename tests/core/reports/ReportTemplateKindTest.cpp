// The template registry: the program-given number, the save checks and the delete.
#include "records/RecordListCommands.h"
#include "reports/ReportTemplateKind.h"
#include "reports/TemplateStore.h"

#include "support/TestSession.h"

#include <QFile>

using namespace zs;
using namespace zs::test;

namespace {
// Fixture for the RAPOR table that inserts rows directly and reads stored values back as text.
class ReportTemplateKindTest : public SessionTest {
protected:
    // ID and FISID are given separately, so a test can make a row's key differ from its number.
    // The module defaults to S.
    void addRow(int id, int number, const QString& name, const QString& module = QStringLiteral("S"))
    {
        db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA, MODUL, MODU) "
                  "VALUES (:id, :n, :ad, 'Liste', 1, 1, :m, 0)",
                  {{"id", id}, {"n", number}, {"ad", name}, {"m", module}});
    }
    // Reads one column of the row with this ID through canonicalText, so results can be compared
    // as strings.
    QString stored(const QString& column, int id)
    {
        return canonicalText(db().scalar(QStringLiteral("SELECT %1 FROM RAPOR WHERE ID = :id").arg(column), {{"id", id}}));
    }
    void fill(RecordEngine& e, const QString& number, const QString& name, const QString& title, const QString& order)
    {
        e.setValue("FISID", number);
        e.setValue("RAPORADI", name);
        e.setValue("RAPORICERIK", title);
        e.setValue("SIRA", order);
    }
};
} // namespace

TEST_F(ReportTemplateKindTest, ProposesTheNextNumberOfTheHighestOwnTemplate)
{
    // With no rows at all, the proposal is empty rather than 1.
    EXPECT_EQ(proposedTemplateNumber(db()), QString()) << "no template yet";
    struct Case {
        int highest;
        const char* expected;
    };
    // 99 would roll over to 00, a number the dialog reads as "none" and the next proposal again.
    for (const Case& c : {Case{5, "6"}, Case{9, "10"}, Case{99, "100"}, Case{129, "130"}}) {
        // Each case starts from an empty table, so only its own rows decide the proposal.
        db().exec("DELETE FROM RAPOR");
        addRow(c.highest, c.highest, "DepoListesi");
        addRow(500, 500, "Eski", "X"); // rows of another module do not count
        // The proposal is the highest FISID of module S plus one, with no fixed width: 9 gives 10
        // and 129 gives 130. The module X row with 500 is ignored.
        EXPECT_EQ(proposedTemplateNumber(db()), QString::fromLatin1(c.expected)) << c.highest;
    }
}

TEST_F(ReportTemplateKindTest, NewTemplateIsSavedUnderItsNumberAsKey)
{
    // With template 4 present, a new record proposes 5 as its FISID.
    addRow(4, 4, "DepoListesi");
    ReportTemplateEngine e(session());
    ASSERT_TRUE(e.newRecord());
    EXPECT_EQ(e.value("FISID"), QStringLiteral("5"));
    EXPECT_EQ(e.value("AKTIF"), QStringLiteral("1"));
    EXPECT_EQ(e.lockText(), QStringLiteral("1"));

    // Empty number, name, title and order are each refused, and the message joins every field's
    // text into one string.
    fill(e, "", "", "", "");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_EQ(messages().last(), QStringLiteral("FISID boş bırakılamaz Kodu giriniz.RAPORADI boş bırakılamaz Kodu giriniz."
                                                "- RAPORICERIK Boş bıralakılaz , giriniz- SIRA Boş bırakılamaz , giriniz"));

    fill(e, "4", "StokGrup", "Gruplar", "2");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::DuplicateCode);
    EXPECT_EQ(messages().last(), QStringLiteral("İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!"));
    addRow(6, 60, "Başka"); // a key taken by a row whose number differs
    fill(e, "6", "StokGrup", "Gruplar", "2");
    // Key 6 is taken even though that row's FISID is 60, so the duplicate check also looks at the
    // ID.
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::DuplicateCode);
    fill(e, "0", "StokGrup", "Gruplar", "2");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused) << "0 means no template to the output choice";

    // The leading space is trimmed, and the row is stored with ID and FISID 5.
    fill(e, " 5", "StokGrup", "Gruplar", "2");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(e.id(), QStringLiteral("5"));
    // After a successful save the engine is back in Show mode.
    EXPECT_EQ(e.mode(), RecordEngine::Show);
    EXPECT_EQ(stored("FISID", 5), QStringLiteral("5"));
    EXPECT_EQ(stored("MODUL", 5), QStringLiteral("S"));
    EXPECT_EQ(stored("AKTIF", 5), QStringLiteral("1"));
    EXPECT_EQ(stored("SIRA", 5), QStringLiteral("2"));
    // MODU is reset to 0, and KULLANICI holds the session's stamp.
    EXPECT_EQ(stored("MODU", 5), QStringLiteral("0"));
    EXPECT_EQ(stored("KULLANICI", 5), session().stamp());
}

TEST_F(ReportTemplateKindTest, SavedNumberNeverChangesAndTheEditIsAudited)
{
    addRow(7, 7, "DepoListesi");
    ReportTemplateEngine e(session());
    ASSERT_TRUE(e.show(7));
    ASSERT_TRUE(e.edit());
    // Changing the number of a saved template is refused. The message names rapor/7.html, the file
    // that belongs to the old number.
    e.setValue("FISID", "8");
    EXPECT_EQ(e.save(), RecordEngine::SaveResult::Refused);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("rapor/7.html"))) << messages().last().toStdString();
    EXPECT_EQ(count("RAPOR", "ID = 8 OR FISID = 8"), 0);
    EXPECT_EQ(stored("MODU", 7), QStringLiteral("1")) << "still being edited";

    // Putting the number back lets the save go through, together with the other edits.
    e.setValue("FISID", "7");
    e.setValue("RAPORADI", "StokGrup");
    e.setValue("RAPORICERIK", "Yeni başlık"); // the title is not compared
    e.setValue("AKTIF", "0");
    ASSERT_EQ(e.save(), RecordEngine::SaveResult::Saved);
    EXPECT_EQ(stored("RAPORADI", 7), QStringLiteral("StokGrup"));
    EXPECT_EQ(stored("AKTIF", 7), QStringLiteral("0"));
    EXPECT_EQ(stored("MODU", 7), QStringLiteral("0"));
    // The audit row lists each changed column as "old --> new/ ". RAPORICERIK was changed too but
    // is left out of the text.
    const QString change = db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE TABLO = 'RAPOR' AND ISLEM = 'DUZENLE'").toString();
    EXPECT_TRUE(change.startsWith(QStringLiteral("RAPORADI: DepoListesi --> StokGrup/ "))) << change.toStdString();
    EXPECT_FALSE(change.contains(QStringLiteral("RAPORICERIK"))) << change.toStdString();
}

TEST_F(ReportTemplateKindTest, DeleteKeepsTheTemplateFile)
{
    addRow(3, 3, "DepoListesi");
    // The template file for number 3 is written first, so the test can show that deleting the row
    // leaves the file in place.
    const QString file = templatePath(session().folder(), 3);
    ASSERT_TRUE(writeTemplateFile(file, QStringLiteral("<p>{{BUGUN}}</p>")));
    RecordListCommands commands(session(), reportTemplateKind());
    // Answers the delete confirmation ahead of time.
    messages().answerNext(true);
    ASSERT_TRUE(commands.remove("3", 1));
    EXPECT_EQ(count("RAPOR"), 0);
    EXPECT_TRUE(QFile::exists(file));
    const QString text = db().scalar("SELECT DEGISIKLIK FROM \"LOG\" WHERE TABLO = 'RAPOR' AND ISLEM = 'SIL'").toString();
    // The deletion log lists the row's values one per line, each ending in CRLF, starting with ID,
    // FISID and RAPORADI.
    EXPECT_TRUE(text.startsWith(QStringLiteral("ID       :3\r\nFISID :3\r\nRAPORADI :DepoListesi\r\n"))) << text.toStdString();
}
