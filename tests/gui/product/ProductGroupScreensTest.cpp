// The product group list and editor, and the group options reached from it.
#include "app/ScreenCatalog.h"
#include "product/ProductGroupScreens.h"
#include "product/ProductOptionScreens.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTableView>

using namespace zs;
using namespace zs::test;

// Seeds groups '04' and '08' with one option each, so a screen that filters options by group shows
// one row where an unfiltered one would show two.
class ProductGroupScreens : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // A skipped test leaves the tables unseeded.
        if (IsSkipped())
            return;
        db().exec("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES ('04', 'Izgara', 0), ('08', 'Sıcak İçecekler', 0)");
        db().exec("INSERT INTO UGRUPOZELLIK (GRUPKODU, ACIKLAMA, EKFIYAT, MODU) VALUES ('04', 'Az pişmiş', 0, 0), "
                  "('08', 'Şekersiz', 0, 0)");
    }
    // Encodes an 8×6 image of one colour as PNG in memory, so a test can store exact bytes in
    // RESIM and later compare them byte for byte or decode them back.
    static QByteArray png(Qt::GlobalColor color)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

// F8 opens the option list of the current group. Inside it, F2 opens an option editor already set
// to that group's code, and saving it adds a row to the same list.
TEST_F(ProductGroupScreens, F8OnTheListOpensTheGroupsOwnOptions)
{
    TfUrunGrupListe list(session());
    activate(list);
    // Row 0 is group '04', as the expected title "04 : Izgara" shows.
    list.grid()->view()->setCurrentIndex(list.model()->index(0, 0));
    bool ran = false;
    // The runner stands in for running each modal dialog and returns 0 as its result. Any dialog
    // other than the option list is passed over.
    list.setDialogRunner([&](QDialog* d) {
        auto* options = qobject_cast<TfUrunGrupEkOzellikListe*>(d);
        if (!options)
            return 0;
        ran = true;
        EXPECT_EQ(options->windowTitle(), QStringLiteral("04 : Izgara"));
        EXPECT_EQ(options->model()->rowCount(), 1) << "only the group's options";
        // This runner must be installed before F2, because the option list opens its editor
        // through its own runner.
        options->setDialogRunner([&](QDialog* e) {
            auto* editor = qobject_cast<TfUrunGrupEkOzellikIsl*>(e);
            EXPECT_TRUE(editor);
            if (!editor)
                return 0;
            EXPECT_EQ(child<QLineEdit>(*editor, "TXTKODU")->text(), QStringLiteral("04"));
            type(*editor, "TXTACIKLAMA", "İyi pişmiş");
            editor->saveRecord();
            return 0;
        });
        activate(*options);
        press(*options, Qt::Key_F2);
        EXPECT_EQ(options->model()->rowCount(), 2);
        return 0;
    });
    press(list, Qt::Key_F8);
    // Without this check, an F8 that opened nothing would pass, since every expectation above sits
    // inside the runner.
    EXPECT_TRUE(ran);
    // The saved option is looked up in the table itself, under group '04'.
    EXPECT_EQ(count("UGRUPOZELLIK", "GRUPKODU = '04' AND ACIKLAMA = 'İyi pişmiş'"), 1);
}

// Saving an edit keeps the stored picture bytes unchanged. A file chosen through the picture asker
// replaces them, and a new record shows the prompt text in place of a picture.
TEST_F(ProductGroupScreens, AnEditKeepsTheStoredPictureUntilAnotherIsChosen)
{
    const QByteArray red = png(Qt::red);
    // Writing the red PNG straight into the table means the editor only ever loads it and never
    // chooses it.
    db().exec("UPDATE UGRUP SET RESIM = :r WHERE KODU = '08'", {{"r", red}});
    const int id = db().scalar("SELECT ID FROM UGRUP WHERE KODU = '08'").toInt();
    TfUrunGrupIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.showRecord(id));
    EXPECT_FALSE(child<QLabel>(editor, "IMGRESIM")->pixmap().isNull()) << "the stored picture is shown";
    press(editor, Qt::Key_F8);
    type(editor, "TXTADI", "Sıcak İçecekler ve Çaylar");
    press(editor, Qt::Key_F5);
    // The bytes must equal the originals exactly, not just decode to the same image.
    EXPECT_EQ(db().scalar("SELECT RESIM FROM UGRUP WHERE ID = :id", {{"id", id}}).toByteArray(), red);

    const QString file = QDir(home()).filePath("mavi.png");
    QImage blue(8, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(file));
    // The asker returns this path in place of a file dialog, and BTNRESIMSEC uses it while the
    // editor is in edit mode.
    editor.setPictureAsker([&] { return file; });
    press(editor, Qt::Key_F8);
    click(editor, "BTNRESIMSEC");
    press(editor, Qt::Key_F5);
    QImage stored;
    // The stored bytes are decoded and one pixel is compared, so the check holds whatever image
    // encoding the screen writes.
    ASSERT_TRUE(stored.loadFromData(db().scalar("SELECT RESIM FROM UGRUP WHERE ID = :id", {{"id", id}}).toByteArray()));
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::blue));

    ASSERT_TRUE(editor.newRecord());
    EXPECT_EQ(child<QLabel>(editor, "IMGRESIM")->text(), QStringLiteral("RESIM SEC"));
}

TEST_F(ProductGroupScreens, TheMainWindowLeadsToTheProductListAndTheGroups)
{
    const ScreenCatalog catalog;
    // ASSERT_TRUE stops at the first missing key, and each key is streamed into the failure
    // message.
    for (const char* key : {"products", "product.groups"}) {
        const ScreenEntry* entry = catalog.find(QString::fromLatin1(key));
        ASSERT_TRUE(entry) << key;
        EXPECT_TRUE(catalog.enabled(*entry)) << key;
        EXPECT_EQ(entry->form, QStringLiteral("Urun"));
        EXPECT_EQ(entry->action, QStringLiteral("LISTE"));
    }
}
