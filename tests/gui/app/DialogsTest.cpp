/*
 * Drives the application's modal dialogs from tests: onNextModal registers a handler for the next
 * modal window, which types into and clicks named widgets before the blocking call returns. The
 * cases cover the administrator password check and the settings window behind it, the desktop
 * message boxes with their captions, buttons and default answers, the wait notice that blocks
 * typing while showing progress, and definition text files created and opened through the file URL
 * handler.
 */
#include "app/MainWindow.h"
#include "widgets/AdminPasswordDialog.h"
#include "widgets/DefinitionText.h"
#include "widgets/DesktopMessages.h"
#include "widgets/WaitNotice.h"

#include "ModalHelper.h"
#include "support/TestSession.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QUrl>

using namespace zs;
using test::click;
using test::onNextModal;
using test::type;

namespace {

class DialogsTest : public test::SessionTest {};

TEST_F(DialogsTest, AdministratorPasswordMustMatchExactly)
{
    struct Case {
        QString stored;
        QString typed; // empty with cancel = true: the user gives up
        bool cancel;
        bool passes;
    };
    // An empty stored password accepts an empty entry. Otherwise the typed text must match
    // exactly, case included.
    const Case cases[] = {
        {"", "", false, true},             // never set: an empty entry passes
        {"gizli", "gizli", false, true},
        {"gizli", "Gizli", false, false},  // case counts
        {"gizli", "", false, false},
        {"gizli", "", true, false},        // cancel: no message
    };
    for (const Case& c : cases) {
        session().settings().write("Sistem", "Yonetici sifresi", c.stored);
        messages().clear();
        // Registered before checkAdminPassword, because the dialog is modal and blocks until it is
        // answered.
        onNextModal([&c](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Yonetici Sifresi");
            type(d, "TXTSIFRE", c.typed);
            click(d, c.cancel ? "BTNVAZGEC" : "BTNONAYLA");
        });
        EXPECT_EQ(checkAdminPassword(session(), nullptr), c.passes) << c.stored.toStdString() << "/" << c.typed.toStdString();
        // Only a confirmed wrong entry warns. Cancelling refuses without any message.
        const bool warned = !c.passes && !c.cancel;
        EXPECT_EQ(messages().warnings(), warned ? QStringList{"Yanlis sifre"} : QStringList{});
    }
}

TEST_F(DialogsTest, SystemSettingsOpenOnlyAfterTheAdministratorPassword)
{
    session().settings().write("Sistem", "Yonetici sifresi", "gizli");
    Tanaform w(session());
    bool settingsShown = false;
    // The settings window opens from the password dialog's confirm, so its handler is registered
    // inside the first one, with the password dialog as second argument, before BTNONAYLA is
    // clicked.
    onNextModal([&](QWidget* password) {
        type(password, "TXTSIFRE", "gizli");
        onNextModal(
            [&](QWidget* settingsWindow) {
                settingsShown = settingsWindow->windowTitle() == "Ayarlar";
                click(settingsWindow, "BTNKAPAT");
            },
            password);
        click(password, "BTNONAYLA");
    });
    w.menuAction("system.settings")->trigger();
    EXPECT_TRUE(settingsShown);
    // A correct password leaves no message at all.
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(DialogsTest, DesktopDialogsCarryTheirCaptionsAndAnswers)
{
    DesktopMessages desktop;
    // answer prepares for the next message box: it records the title and button texts, then clicks
    // the button whose text matches.
    const auto answer = [](const QString& buttonText, QString* caption, QStringList* buttons) {
        onNextModal([=](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            *caption = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                *buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == buttonText)
                    b->click();
        });
    };
    QString caption;
    QStringList buttons;
    answer("Tamam", &caption, &buttons);
    desktop.warning("Stok kodu boş olamaz");
    EXPECT_EQ(caption, "Uyarı");
    EXPECT_EQ(buttons, QStringList({"Tamam"}));

    buttons.clear();
    answer("Evet", &caption, &buttons);
    // confirm uses the question itself as the caption and offers Evet and Hayır.
    EXPECT_TRUE(desktop.confirm("Kayıt silinsin mi?"));
    EXPECT_EQ(caption, "Kayıt silinsin mi?");
    EXPECT_EQ(buttons, QStringList({"Evet", "Hayır"}));

    buttons.clear();
    answer("Hayır", &caption, &buttons);
    EXPECT_FALSE(desktop.question("Devam edilsin mi?"));
    EXPECT_EQ(caption, "Soru");

    // A question whose "Evet" cannot be undone: Enter answers "Hayır", the default button.
    for (const bool confirmation : {true, false}) {
        QString defaultButton;
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool yes = confirmation ? desktop.confirmDestructive("Kayıt silinsin mi?")
                                      : desktop.questionDestructive("Fiyatlar yazılsın mı?");
        EXPECT_FALSE(yes);
        EXPECT_EQ(defaultButton, "Hayır");
    }
}

TEST_F(DialogsTest, WaitNoticeSwallowsKeysAndShowsProgress)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    {
        // While the notice exists, keys typed into the field are swallowed. It is destroyed at the
        // end of this block, and typing works again.
        WaitNotice notice(&field);
        EXPECT_TRUE(notice.isVisible());
        QTest::keyClicks(&field, "abc");
        EXPECT_EQ(field.text(), "");
        auto* bar = notice.findChild<QProgressBar*>("PROGRESS");
        // The bar stays hidden until the first setProgress.
        EXPECT_FALSE(bar->isVisible());
        notice.setProgress(250, 1000);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->value(), 250);
        EXPECT_EQ(bar->text(), "%25");
        // 3e9 of 6e9 is one half, which the bar shows as 500 of 1000, just as 250 of 1000 showed
        // as %25.
        notice.setProgress(3'000'000'000LL, 6'000'000'000LL); // beyond int
        EXPECT_EQ(bar->value(), 500);
    }
    QTest::keyClicks(&field, "abc");
    EXPECT_EQ(field.text(), "abc");
}

// Receives the URL instead of the desktop's editor.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(DialogsTest, DefinitionTextIsCreatedAndOpened)
{
    UrlCatcher catcher;
    // Routes file URLs to the catcher so no editor opens. The handler is removed after each call.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    EXPECT_TRUE(showDefinitionText(session(), "Birim"));
    QDesktopServices::unsetUrlHandler("file");

    // Kept under Tanim in the session's home folder, named after the definition.
    const QString path = QDir(home()).filePath("Tanim/Birim.txt");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first().toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.exists());
    // A new list with no offered entries is created empty.
    EXPECT_EQ(file.size(), 0);

    // A list the screen offers entries for starts with them.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    EXPECT_TRUE(showDefinitionText(session(), "StokBirim", {"ADET", "KİLO"}));
    QDesktopServices::unsetUrlHandler("file");
    QFile units(QDir(home()).filePath("Tanim/StokBirim.txt"));
    ASSERT_TRUE(units.open(QIODevice::ReadOnly));
    // Offered entries are written as UTF-8, one per line, each line ending in a newline.
    EXPECT_EQ(QString::fromUtf8(units.readAll()), "ADET\nKİLO\n");

    // An existing list is opened as it is.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KG\nLT\n");
    file.close();
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    EXPECT_TRUE(showDefinitionText(session(), "Birim"));
    QDesktopServices::unsetUrlHandler("file");
    // Still 6 bytes: the existing KG and LT lines are not rewritten.
    EXPECT_EQ(QFile(path).size(), 6);
}

} // namespace

#include "DialogsTest.moc"
