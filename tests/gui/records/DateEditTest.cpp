// Dates typed as a clerk types them, with real key events.
#include "widgets/DateEdit.h"

#include "support/ScreenDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TestSession.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace zs;
using namespace zs::test;

namespace {

// A window with the date field and a second field to move to.
struct DateWindow {
    explicit DateWindow(Messages& messages)
    {
        auto* layout = new QVBoxLayout(&window);
        date = DateEdit::create(messages, &window, QStringLiteral("TXTTARIH"), QDate(2025, 3, 15));
        other = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(other);
        activate(window);
        date->setFocus();
    }
    QWidget window;
    DateEdit* date;
    QLineEdit* other;
};

} // namespace

TEST(DateEdit, TypedDigitsReplaceTheDateAndADayThatDoesNotExistIsRefused)
{
    struct Case {
        const char* typed;
        bool click;    // the field was clicked first, the cursor standing in the middle
        QDate expected; // the date afterwards
        bool refused;
    };
    const QList<Case> cases{
        {"13122026", false, QDate(2026, 12, 13), false},
        {"13122026", true, QDate(2026, 12, 13), false},
        {"31022026", false, QDate(2025, 3, 15), true}, // no 31 February: refused, not 28.02
        {"29022024", false, QDate(2024, 2, 29), false},
        {"010425", false, QDate(2025, 4, 1), false},
        {"1.4.2025", false, QDate(2025, 4, 1), false},
        {"5", false, QDate(2025, 3, 5), false},     // a day alone keeps the shown month and year
        {"0504", false, QDate(2025, 4, 5), false},  // day and month keep the year
        {"32", false, QDate(2025, 3, 15), true},
        {"123", false, QDate(2025, 3, 15), true},   // neither a day nor a day and month
        {"31.04.2025", true, QDate(2025, 3, 15), true},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        DateWindow w(messages);
        if (c.click) { // on the text, between the day and the month
            auto* text = w.date->findChild<QLineEdit*>();
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 4, text->height() / 2));
        }
        keys(w.window, QString::fromLatin1(c.typed));
        w.other->setFocus(Qt::TabFocusReason); // leaving the field takes what was typed
        QApplication::processEvents();
        EXPECT_EQ(w.date->date(), c.expected) << c.typed;
        EXPECT_EQ(w.date->text(), c.expected.toString(QStringLiteral("dd.MM.yyyy"))) << c.typed;
        if (c.refused) {
            ASSERT_EQ(messages.warnings().size(), 1) << c.typed;
            EXPECT_TRUE(messages.warnings().first().startsWith(QStringLiteral("Böyle bir tarih yok: "))) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), w.date) << "back in the field to type it again: " << c.typed;
        } else {
            EXPECT_TRUE(messages.log().empty()) << c.typed << ": " << messages.last().toStdString();
        }
    }
}

TEST(DateEdit, EnterTakesTheDateEscapeAndBackspaceUndoTheTyping)
{
    ScriptedMessages messages;
    DateWindow w(messages);
    QDate changedTo;
    QObject::connect(w.date, &QDateEdit::dateChanged, [&](const QDate& d) { changedTo = d; });

    keys(w.window, "0704");
    EXPECT_EQ(w.date->text(), QStringLiteral("07.04")) << "the digits show as they are typed";
    EXPECT_EQ(w.date->date(), QDate(2025, 3, 15)) << "nothing taken before the typing ends";
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_EQ(w.date->date(), QDate(2025, 4, 7));
    EXPECT_EQ(changedTo, QDate(2025, 4, 7));

    keys(w.window, "0901");
    QTest::keyClick(w.date, Qt::Key_Backspace);
    keys(w.window, "2");
    QTest::keyClick(w.date, Qt::Key_Escape);
    EXPECT_EQ(w.date->date(), QDate(2025, 4, 7)) << "Esc leaves the date as it was";
    EXPECT_EQ(w.date->text(), QStringLiteral("07.04.2025"));

    keys(w.window, "0902");
    QTest::keyClick(w.date, Qt::Key_Backspace);
    keys(w.window, "3");
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_EQ(w.date->date(), QDate(2025, 3, 9));
    EXPECT_TRUE(messages.log().empty());
}
