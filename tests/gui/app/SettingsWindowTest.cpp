#include "app/SettingsWindow.h"

#include "support/TestSession.h"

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

    static QStringList column(const QStandardItemModel* m, int c)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->item(r, c)->text();
        return out;
    }
    QString stored(const QString& key)
    {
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
    EXPECT_EQ(column(m, 2), QStringList({"1", "01", ""}));
}

TEST_F(SettingsWindowTest, EditsAreWrittenAndARowWithoutAyarIsNot)
{
    SettingsWindow w(session());
    QStandardItemModel* m = w.model();
    const int before = count("AYAR");

    m->item(1, 2)->setText("07");
    EXPECT_EQ(stored("AnaDepo kodu"), "07");

    // A new row counts only once it has a name.
    m->item(2, 0)->setText("Genel");
    m->item(2, 2)->setText("evet");
    EXPECT_EQ(count("AYAR"), before);
    m->item(2, 1)->setText("Yeni ayar");
    EXPECT_EQ(count("AYAR"), before + 1);
    EXPECT_EQ(count("AYAR", "Modul = 'STOK' AND Bolum = 'Genel' AND Ayar = 'Yeni ayar' AND Deger = 'evet'"), 1);
    EXPECT_EQ(m->rowCount(), 4);
    m->item(2, 2)->setText("hayir");
    EXPECT_EQ(stored("Yeni ayar"), "hayir");
    EXPECT_EQ(count("AYAR"), before + 1);

    // Clearing the name of a stored setting is refused: the row keeps what is stored.
    m->item(0, 1)->setText("");
    EXPECT_EQ(m->item(0, 1)->text(), "LogKaydet");
    EXPECT_EQ(stored("LogKaydet"), "1");

    // A quote in a value is stored as typed.
    m->item(0, 2)->setText("it's");
    EXPECT_EQ(stored("LogKaydet"), "it's");
}

} // namespace
