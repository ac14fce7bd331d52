/*
 * Drives the login dialog through its child widgets, found by object name, against a company
 * database that SetUp fills before the window is built. Tests pick a user and a company, type a
 * password and press Return or click a button, then read the dialog's result, the chosen user and
 * company code, and the texts the scripted messages collected.
 */
#include "app/LoginWindow.h"

#include "support/TestSession.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zs;

namespace {

class LoginWindowTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // A skipped base setup has no database, so nothing below may run.
        if (IsSkipped())
            return;
        Database& c = session().company();
        // Two periods of the newest year (stored order kept) and an older one stored last.
        c.exec("INSERT INTO SIRKET (YILI, KODU, ADI) VALUES ('2026', '02', 'Yeni'), ('2026', '03', 'Yeni Ek'), "
               "('2024', '00', 'Eski')");
        // A name with a colon and a password with a quote.
        c.exec("INSERT INTO \"USER\" (KODU, ADI, SIFRESI, SYSADMIN) VALUES ('KAS', 'Kasa: Gece', :p, 0)",
               {{"p", QStringLiteral("a'b")}});
        window = std::make_unique<LoginWindow>(session().company(), messages());
        window->show();
    }

    QComboBox* companies() { return window->findChild<QComboBox*>("CBSIRKET"); }
    QComboBox* users() { return window->findChild<QComboBox*>("CBKULLANICI"); }
    QLineEdit* password() { return window->findChild<QLineEdit*>("TXTSIFRE"); }
    // Clearing first keeps earlier attempts from piling up in the field; Return then submits what
    // was typed.
    void typePassword(const QString& text)
    {
        password()->clear();
        QTest::keyClicks(password(), text);
        QTest::keyClick(password(), Qt::Key_Return);
    }

    std::unique_ptr<LoginWindow> window;
};

TEST_F(LoginWindowTest, ListsCompaniesNewestFirstAndUsersAsCodeAndName)
{
    EXPECT_EQ(companies()->currentText(), "02");
    QStringList order;
    for (int r = 0; r < companies()->count(); ++r)
        order << companies()->itemText(r);
    // Newest year first: the two 2026 rows in stored order, then the fixture's 01, then the 2024
    // row.
    EXPECT_EQ(order, QStringList({"02", "03", "01", "00"}));
    EXPECT_EQ(companies()->model()->columnCount(), 3);
    // Users read as code, colon, name; the cashier's own colon stays in the name part.
    EXPECT_EQ(users()->itemText(0), "ADM: Yönetici");
    EXPECT_EQ(users()->itemText(1), "KAS: Kasa: Gece");
    EXPECT_EQ(password()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginWindowTest, WrongPasswordStaysAndTheExactPasswordWithAQuoteLogsIn)
{
    users()->setCurrentIndex(1);
    // "a'" is only a prefix of the stored password, so it is refused.
    typePassword("a'");
    ASSERT_EQ(messages().texts(), QStringList({"Yanlis sifre"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->result(), QDialog::Accepted);

    // The code is only what stands before the first colon: without one nobody matches.
    users()->setEditText("KAS");
    typePassword("a'b");
    // The bare code finds no user, which adds a second message.
    EXPECT_EQ(messages().texts().size(), 2);
    EXPECT_TRUE(window->isVisible());

    users()->setCurrentIndex(1);
    // Index 2 is company 01 in the newest-first order checked above.
    companies()->setCurrentIndex(2);
    typePassword("a'b");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->user().code, "KAS");
    EXPECT_EQ(window->user().name, "Kasa: Gece");
    EXPECT_FALSE(window->user().administrator);
    EXPECT_EQ(window->companyCode(), "01");
    // A successful login adds no message.
    EXPECT_EQ(messages().texts().size(), 2);
}

TEST_F(LoginWindowTest, EnterMovesOnEscIsIgnoredAndKapatCancels)
{
    users()->setFocus();
    // Return in the user box moves focus on instead of submitting.
    QTest::keyClick(users()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), password());
    EXPECT_TRUE(window->isVisible());

    QTest::keyClick(password(), Qt::Key_Escape);
    // Escape closes nothing, whether pressed in the field or on the window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    window->findChild<QPushButton*>("BTNKAPAT")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(LoginWindowTest, AUserWithoutPasswordLogsInWithAnEmptyField)
{
    users()->setCurrentIndex(0);
    window->findChild<QPushButton*>("BTNGIRIS")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->user().display(), "ADM: Yönetici");
    EXPECT_TRUE(window->user().administrator);
    // With no company chosen, the current one, 02, is taken.
    EXPECT_EQ(window->companyCode(), "02");
}

} // namespace
