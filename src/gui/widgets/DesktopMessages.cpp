/*
 * Implements the Messages dialogs with QMessageBox. Each yes/no or OK method calls runBox with its
 * own icon, caption and buttons, and compares the returned index with 0 to mean yes. Once shown,
 * CentredBox moves the box to the middle of the available area of its parent's screen. front picks
 * that parent: the active modal widget, or else the active window.
 */
#include "widgets/DesktopMessages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace zs {

namespace {

// A message box that places itself in the middle of the screen of the window in front, so a
// dialog over a small editor still appears where the user looks first.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Without a parent the primary screen is used; with no screen at all, the box stays where
        // Qt placed it.
        QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect frame = frameGeometry();
        // frameGeometry includes the title bar, and availableGeometry leaves out the taskbars.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

QWidget* front()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// Runs one box: the first button is the default unless `defaultButton` names another, Esc
// answers the last one. Answers the index of the button pressed.
int runBox(QMessageBox::Icon icon, const QString& caption, const QString& text, const QStringList& buttons,
           int defaultButton = 0)
{
    CentredBox box(icon, caption, text, QMessageBox::NoButton, front());
    box.setObjectName(QStringLiteral("MESSAGEBOX"));
    QList<QPushButton*> added;
    for (const QString& b : buttons)
        added << box.addButton(b, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    // An out-of-range defaultButton falls back to the first button; the destructive variants pass
    // 1, so Enter answers Hayır.
    box.setDefaultButton(added.value(defaultButton, added.first()));
    box.setEscapeButton(added.last());
    box.exec();
    return int(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

} // namespace

void DesktopMessages::warning(const QString& text)
{
    runBox(QMessageBox::Warning, QStringLiteral("Uyarı"), text, {QStringLiteral("Tamam")});
}

bool DesktopMessages::confirm(const QString& question)
{
    return runBox(QMessageBox::Question, question, question, {QStringLiteral("Evet"), QStringLiteral("Hayır")}) == 0;
}

bool DesktopMessages::question(const QString& text, const QString& caption)
{
    return runBox(QMessageBox::Question, caption, text, {QStringLiteral("Evet"), QStringLiteral("Hayır")}) == 0;
}

bool DesktopMessages::confirmDestructive(const QString& question)
{
    return runBox(QMessageBox::Warning, question, question, {QStringLiteral("Evet"), QStringLiteral("Hayır")}, 1) == 0;
}

bool DesktopMessages::questionDestructive(const QString& text, const QString& caption)
{
    return runBox(QMessageBox::Warning, caption, text, {QStringLiteral("Evet"), QStringLiteral("Hayır")}, 1) == 0;
}

void DesktopMessages::information(const QString& text)
{
    runBox(QMessageBox::Information, QStringLiteral("Bilgi"), text, {QStringLiteral("Tamam")});
}

void DesktopMessages::showError(const QString& message, const QString& note, const QString& details)
{
    CentredBox box(QMessageBox::Critical, QStringLiteral("Hata"), message, QMessageBox::NoButton, front());
    box.setObjectName(QStringLiteral("ERRORBOX"));
    box.setInformativeText(note);
    // Details equal to the message would only repeat it, so no details button is added for them.
    if (!details.isEmpty() && details != message)
        box.setDetailedText(details);
    box.setDefaultButton(box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace zs
