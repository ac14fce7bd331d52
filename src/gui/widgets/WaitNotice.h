#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace zs {

// "Lütfen bekleyin" over a long command that runs on the GUI thread. While it lives, the user's
// keys, clicks and close requests are swallowed, so nothing starts a second command half-way.
//
//     WaitNotice notice(this);
//     for (int i = 0; i < n; ++i) { ...; notice.setProgress(i + 1, n); }
//
// setProgress shows a progress bar and lets the window repaint a few times a second.
class WaitNotice : public QWidget {
    Q_OBJECT
public:
    explicit WaitNotice(QWidget* parent = nullptr);
    ~WaitNotice() override;

    void setProgress(qint64 done, qint64 total);
    // For loops without a count: keeps the window painted.
    void keepAlive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pump(bool force);

    QLabel* m_text;
    QProgressBar* m_bar;
    QPointer<QWidget> m_modalAtStart;
    QElapsedTimer m_sincePump;
};

} // namespace zs
