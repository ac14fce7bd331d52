#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zs::test {

// Acts on the next modal dialog once it is up: exec() blocks the test until the dialog closes, so
// the test's hands have to be queued before. Gives up after two seconds (the test then fails on
// what did not happen instead of hanging).
inline void onNextModal(std::function<void(QWidget*)> act, QWidget* after = nullptr)
{
    // Tracked, not compared by address: the next dialog may live where the last one did.
    QPointer<QWidget> notThis(after);
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, notThis, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != notThis && modal->isVisible()) || ++*ticks > 200) {
            timer->stop();
            timer->deleteLater();
            if (modal && modal != notThis)
                act(modal);
        }
    });
    timer->start();
}

inline void click(QWidget* dialog, const QString& button)
{
    auto* b = dialog->findChild<QPushButton*>(button);
    if (b)
        b->click();
}

inline void type(QWidget* dialog, const QString& field, const QString& text)
{
    if (auto* edit = dialog->findChild<QLineEdit*>(field))
        edit->setText(text);
}

} // namespace zs::test
