/*
 * Checks the settings window's grid, a QStandardItemModel of the program's stored settings:
 * editing an item writes to the AYAR table at once, and a refused edit warns and puts the stored
 * value back into the item. SetUp stores three settings through the session's settings, where
 * reading a key with a default leaves it stored, and adds a row of another module that the grid
 * must not show. stored() reads one value back under module STOK.
 */
#include "app/SettingsWindow.h"

#include "ModalHelper.h"
#include "support/TestSession.h"

#include <QPushButton>
#include <QStandardItemModel>

using namespace zs;

namespace {

class SettingsWindowTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped())
            return;
        session().settings().read("Stok", "LogKaydet", "1");
        session().settings().read("Sistem", "Yonetici sifresi", "gizli");
        session().settings().read("Depo", "AnaDepo kodu", "01");
        db().exec("INSERT INTO AYAR (Bolum, Modul, Ayar, Deger) VALUES ('Kasa', 'POS', 'Yazici', 'X')");
    }

    // Collects one column over every row, the trailing empty row included.
    static QStringList column(const QStandardItemModel* m, int c)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->item(r, c)->text();
        return out;
    }
    QString stored(const QString& key)
    {
        // No row gives a null value, which reads as an empty string.
        return db().scalar("SELECT Deger FROM AYAR WHERE Modul = 'STOK' AND Ayar = :a", {{"a", key}}).toString();
    }
};

TEST_F(SettingsWindowTest, ShowsTheProgramsSettingsWithoutTheAdministratorPassword)
{
    SettingsWindow w(session());
    EXPECT_EQ(w.windowTitle(), "Ayarlar");
    const QStandardItemModel* m = w.model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Bolum");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Deger");
    // The stored rows, then the empty row for a new setting.
    EXPECT_EQ(column(m, 1), QStringList({"LogKaydet", "AnaDepo kodu", ""}));
    // Neither the administrator password nor the POS row appears, in either column.
    EXPECT_EQ(column(m, 2), QStringList({"1", "01", ""}));
}

TEST_F(SettingsWindowTest, EditsAreWrittenAndARowWithoutAyarIsNot)
{
    db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('07', 'Mutfak', 0)");
    SettingsWindow w(session());
    QStandardItemModel* m = w.model();
    // The count before any edit; editing an existing row must not change it.
    const int before = count("AYAR");

    m->item(1, 2)->setText("07");
    EXPECT_EQ(stored("AnaDepo kodu"), "07");

    // A new row counts only once it has a name.
    m->item(2, 0)->setText("Genel");
    m->item(2, 2)->setText("evet");
    EXPECT_EQ(count("AYAR"), before);
    m->item(2, 1)->setText("Yeni ayar");
    // Only setting the name inserts the row, taking the Bolum and the value typed before it.
    EXPECT_EQ(count("AYAR"), before + 1);
    EXPECT_EQ(count("AYAR", "Modul = 'STOK' AND Bolum = 'Genel' AND Ayar = 'Yeni ayar' AND Deger = 'evet'"), 1);
    // Once stored, the row gets a fresh empty row after it.
    EXPECT_EQ(m->rowCount(), 4);
    m->item(2, 2)->setText("hayir");
    EXPECT_EQ(stored("Yeni ayar"), "hayir");
    EXPECT_EQ(count("AYAR"), before + 1);

    // Clearing the name of a stored setting is refused: the row keeps what is stored.
    m->item(0, 1)->setText("");
    EXPECT_EQ(m->item(0, 1)->text(), "LogKaydet");
    EXPECT_EQ(stored("LogKaydet"), "1");

    // A quote in a value is stored as typed.
    m->item(2, 2)->setText("it's");
    EXPECT_EQ(stored("Yeni ayar"), "it's");
}

TEST_F(SettingsWindowTest, KnownSettingsTakeOnlyValuesTheProgramCanUse)
{
    db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0), ('02', 'Bar', 0)");
    SettingsWindow w(session());
    QStandardItemModel* m = w.model();
    // Rows: LogKaydet, AnaDepo kodu, then the empty row for a new setting.
    for (int c : {0, 1})
        EXPECT_FALSE(m->item(0, c)->isEditable()) << "a stored setting keeps its Bolum and Ayar";
    EXPECT_TRUE(m->item(0, 2)->isEditable());
    // Only the empty row lets Bolum and Ayar be typed.
    EXPECT_TRUE(m->item(2, 0)->isEditable() && m->item(2, 1)->isEditable());

    struct Case {
        int row;
        const char* key;
        const char* typed;
        const char* kept; // what is stored afterwards
    };
    const Case cases[] = {
        {0, "LogKaydet", "evet", "1"},   {0, "LogKaydet", " 1", "1"},   {0, "LogKaydet", "0", "0"},
        {1, "AnaDepo kodu", "09", "01"}, {1, "AnaDepo kodu", "", "01"}, {1, "AnaDepo kodu", "02", "02"},
    };
    for (const Case& c : cases) {
        messages().clear();
        m->item(c.row, 2)->setText(c.typed);
        EXPECT_EQ(stored(c.key), c.kept) << c.typed;
        EXPECT_EQ(m->item(c.row, 2)->text(), c.kept) << "the window shows what is stored";
        // One warning exactly when the typed text is not kept: "evet" and even " 1" leave 1
        // stored, "09" and "" leave 01, while "0" and "02" are stored without a word.
        EXPECT_EQ(messages().warnings().size(), QString(c.typed) == c.kept ? 0 : 1) << c.typed;
    }
    EXPECT_TRUE(messages().warnings().isEmpty());
    m->item(1, 2)->setText("07");
    // Warehouse 07 is not stored in this test, so the refusal names the code and the setting.
    EXPECT_EQ(messages().last(),
              "\"07\" kodlu bir depo yok. \"AnaDepo kodu\" ayarına tanımlı bir deponun kodunu yazınız.");

    // A second row for a setting that exists is refused; the first would hide it.
    const int before = count("AYAR");
    messages().clear();
    m->item(2, 0)->setText("Stok");
    m->item(2, 1)->setText("LogKaydet");
    EXPECT_TRUE(messages().texts().isEmpty()) << "a known setting waits for its value";
    m->item(2, 2)->setText("1");
    EXPECT_EQ(messages().warnings().size(), 1);
    // The duplicate is refused once its value is typed, and no row is added.
    EXPECT_EQ(count("AYAR"), before);
}

TEST_F(SettingsWindowTest, TheAdministratorPasswordIsSetHere)
{
    SettingsWindow w(session());
    ASSERT_TRUE(w.findChild<QPushButton*>("BTNYONETICISIFRE"));
    auto enter = [&](const QString& password, const QString& repeated) {
        // The runner stands in for running the dialog: it fills both fields and reports acceptance
        // without showing anything.
        w.setDialogRunner([=](QDialog* d) {
            test::type(d, "TXTYENISIFRE", password);
            test::type(d, "TXTYENISIFRETEKRAR", repeated);
            return int(QDialog::Accepted);
        });
        w.changeAdminPassword();
    };
    // The repeat has a dotless ı, so the two differ and the old password stays.
    enter("yeni", "yeın");
    EXPECT_EQ(session().settings().adminPassword(), "gizli");
    EXPECT_EQ(messages().warnings().size(), 1);
    enter("yeni", "yeni");
    EXPECT_EQ(session().settings().adminPassword(), "yeni");
    EXPECT_EQ(messages().last(), "Yönetici şifresi kaydedildi.");
    // The password row stays out of the grid.
    const QStandardItemModel* m = w.model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_NE(m->item(r, 1)->text(), "Yonetici sifresi");
}

} // namespace
