/*
 * Builds the main window over the fixture's administrator session or over a second,
 * non-administrator session, and checks its status bar, the menu bar built from the screen
 * catalog, the reasons on disabled entries, the permission check made before an opener runs, and
 * the confirmation on closing. Tests that send keys or tool-tip events first show the window and
 * wait until it is active. A test-made ScreenCatalog's openers only record their key.
 */
#include "app/MainWindow.h"

#include "ModalHelper.h"
#include "services/Permissions.h"
#include "support/TestSession.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace zs;

namespace {

class MainWindowTest : public test::SessionTest {
protected:
    // A session of a user who is not an administrator, with every right.
    std::unique_ptr<Session> clerkSession()
    {
        // The period catalog name is the company database name plus an underscore and a two-digit
        // code, so dropping three characters gives the company database.
        const QString companyDb = periodCatalogName().chopped(3);
        // Same code ADM as the administrator but with the flag false; the session shares the
        // fixture's clock and messages, so the tests drive and read it the same way.
        return std::make_unique<Session>(ProgramFolder(home()), Database::open(settings(), companyDb),
                                         Database::open(settings(), periodCatalogName()),
                                         LoggedInUser{"ADM", "Kasiyer", false}, "01", clock(), messages());
    }
};

TEST_F(MainWindowTest, StatusBarShowsCompanyUserDateAndARunningClock)
{
    Tanaform w(session());
    EXPECT_EQ(w.objectName(), "anaform");
    EXPECT_EQ(w.windowTitle(), "Zoltavik - Stok Yönetimi");
    // Panel order matters: index 5 is the date and 7 the time, which are read again below.
    const QStringList expected{"Sirket Kodu", "01", "Kullanici", "Yönetici", "CAPS", "15.03.2025", "NUM", "10:30:00",
                               "07 / 2024"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(w.statusText(i), expected.at(i)) << "panel " << i;

    clock().set(QDateTime(QDate(2025, 3, 16), QTime(0, 0, 5)));
    // Waits past one second so the clock refresh has run; both the date and the time follow the
    // moved clock.
    QTest::qWait(1100);
    EXPECT_EQ(w.statusText(5), "16.03.2025");
    EXPECT_EQ(w.statusText(7), "00:00:05");
}

TEST_F(MainWindowTest, OnlyAdministratorsReachTheSystemAndStockGroupMenus)
{
    // A title with no top menu counts as disabled too.
    const auto enabled = [](Tanaform& w, const char* title) {
        QMenu* m = w.topMenu(title);
        return m && m->menuAction()->isEnabled();
    };
    Tanaform admin(session());
    EXPECT_TRUE(enabled(admin, "Sistem İşlemleri"));
    EXPECT_TRUE(enabled(admin, "Stok Grup İşlemleri"));

    auto clerk = clerkSession();
    // The administrator flag, not the code, closes the two menus.
    Tanaform w(*clerk);
    EXPECT_FALSE(enabled(w, "Sistem İşlemleri"));
    EXPECT_FALSE(enabled(w, "Stok Grup İşlemleri"));
    EXPECT_TRUE(enabled(w, "Ürün İşlemleri"));
    EXPECT_TRUE(enabled(w, "Raporlar"));
}

TEST_F(MainWindowTest, MenuFollowsTheCatalogAndEntriesWithoutAScreenAreDisabled)
{
    Tanaform w(session());
    QStringList top;
    for (QAction* a : w.menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"Sistem İşlemleri", "Stok Grup İşlemleri", "Ürün İşlemleri", "Raporlar",
                                "Kullanıcı Raporları"}));
    QStringList system;
    for (QAction* a : w.topMenu("Sistem İşlemleri")->actions())
        if (!a->isSeparator())
            system << a->text();
    // Separators are skipped; the first entry repeats the menu's title and "Tanımlar " keeps its
    // trailing space.
    EXPECT_EQ(system, QStringList({"Sistem İşlemleri", "Tanımlar ", "Fiyat Güncelle", "Hakkımızda", "Log Listesi"}));

    EXPECT_TRUE(w.menuAction("system.settings")->isEnabled());
    EXPECT_TRUE(w.menuAction("system.about")->isEnabled());
    EXPECT_FALSE(w.menuAction("prices.productCosts")->isVisible());
    // One opener serves the button and the menu entry that is the same screen.
    EXPECT_TRUE(w.button("production.automatic")->isEnabled());
    EXPECT_TRUE(w.menuAction("menu.production.automatic")->isEnabled());
}

TEST_F(MainWindowTest, DisabledEntriesSayWhy)
{
    auto clerk = clerkSession();
    Tanaform w(*clerk);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // A menu closed to a clerk says so when the mouse rests on it in the menu bar.
    QAction* system = w.topMenu("Sistem İşlemleri")->menuAction();
    ASSERT_FALSE(system->isEnabled());
    // A tool-tip help event at the centre of the menu's title, with the matching global position,
    // is what resting the mouse there sends.
    const QPoint at = w.menuBar()->actionGeometry(system).center();
    QHelpEvent help(QEvent::ToolTip, at, w.menuBar()->mapToGlobal(at));
    QApplication::sendEvent(w.menuBar(), &help);
    EXPECT_EQ(QToolTip::text(), "Bu menü yalnız yönetici kullanıcılara açıktır.");

    // An entry without a command says why it is there and greyed.
    QAction* tidy = w.menuAction("system.tidyVouchers");
    ASSERT_FALSE(tidy->isEnabled());
    EXPECT_TRUE(tidy->toolTip().startsWith("Satırı olmayan fiş artık kaydedilemez")) << tidy->toolTip().toStdString();
    // QMenu shows its actions' tool tips only when toolTipsVisible is set, so each program menu
    // needs it for the reasons to appear.
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName().startsWith(u'/')) { // the program's menus, not Qt's overflow menu
            EXPECT_TRUE(menu->toolTipsVisible()) << menu->objectName().toStdString();
        }
    }
    // Qt gives an action without a tool tip of its own one taken from its text, so a tool tip
    // equal to iconText means no reason was set.
    for (QAction* a : w.findChildren<QAction*>()) {
        if (!a->isEnabled() && !a->isSeparator() && a->isVisible()) {
            EXPECT_NE(a->toolTip(), a->iconText()) << "no reason given for " << a->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, EntriesCheckTheirOwnPermissionBeforeOpening)
{
    QStringList opened;
    ScreenCatalog catalog;
    for (const char* key : {"stock.cards", "stock.valueReport"})
        catalog.setOpener(key, [&opened, key](Session&, QWidget*) { opened << key; });
    // Stok without LISTE, and Rapor with no right at all.
    grant("Stok", {"EKLE"});
    grant("Rapor", {});
    {
        Tanaform w(session(), catalog);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

        w.button("stock.cards")->click();
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::qWait(300); // the shortcut clicks the button the animated way
        // Both the button and F2 were refused with the same text, and neither opener ran.
        EXPECT_EQ(messages().warnings(), QStringList(2, QString::fromUtf8(Permissions::refusal)));
        EXPECT_TRUE(opened.isEmpty());

        // The stock value button opens without a check; the same report from the menu needs the right.
        w.menuAction("reports.stockInventory")->trigger();
        // The menu entry adds a third refusal, while the button below opens without asking.
        EXPECT_EQ(messages().warnings().size(), 3);
        w.button("stock.valueReport")->click();
        EXPECT_EQ(opened, QStringList({"stock.valueReport"}));
    }

    grant("Stok", {"LISTE"});
    Tanaform allowed(session(), catalog);
    allowed.button("stock.cards")->click();
    // With LISTE granted the stock cards open and no further warning is given.
    EXPECT_EQ(opened, QStringList({"stock.valueReport", "stock.cards"}));
    EXPECT_EQ(messages().warnings().size(), 3);
}

TEST_F(MainWindowTest, ClosingAsksAndOnlyEvetCloses)
{
    Tanaform w(session());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    messages().answerNext(false);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    messages().answerNext(false);
    w.findChild<QPushButton*>("BTNKAPAT")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages().texts(), QStringList(2, "Cikmak istediginizden emin misiniz?"));

    messages().answerNext(true);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(messages().unexpectedQuestion());
}

} // namespace
