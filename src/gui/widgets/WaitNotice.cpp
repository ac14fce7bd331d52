#include "widgets/WaitNotice.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace zs {

namespace {
constexpr int pumpIntervalMs = 100;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

WaitNotice::WaitNotice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_text(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_modalAtStart(QApplication::activeModalWidget())
{
    setObjectName(QStringLiteral("BEKLEYIN"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without a window frame the notice draws its own border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#BEKLEYIN { background: #fdfdf6; border: 2px solid #2f4f6f; }"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setText(QStringLiteral("<b>Lütfen bekleyin</b><br>Bu işlem birkaç dakika sürebilir"));
    m_bar->setObjectName(QStringLiteral("PROGRESS"));
    m_bar->setFormat(QStringLiteral("%%p")); // "%46", the sign before the figure as Turkish writes it
    m_bar->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setFixedWidth(360);
    adjustSize();

    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show();
    raise();
    pump(true);
}

WaitNotice::~WaitNotice()
{
    // Input typed during a stretch without progress calls is still queued: let it arrive while
    // the filter still swallows it. Not while an exception unwinds: no event handler runs then.
    if (std::uncaught_exceptions() == 0)
        QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void WaitNotice::setProgress(qint64 done, qint64 total)
{
    if (!m_bar->isVisible()) {
        m_bar->setVisible(true);
        adjustSize();
    }
    // QProgressBar counts in int: scale large totals down to per mille.
    if (total > 0) {
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    } else {
        m_bar->setRange(0, 0);
    }
    pump(done >= total);
}

void WaitNotice::keepAlive() { pump(false); }

void WaitNotice::pump(bool force)
{
    if (!force && m_sincePump.isValid() && m_sincePump.elapsed() < pumpIntervalMs)
        return;
    m_sincePump.start();
    QCoreApplication::processEvents();
}

bool WaitNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type()) || !event->spontaneous())
        return QWidget::eventFilter(watched, event);
    // A dialog that the command itself opened on top (a question) gets its input.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_modalAtStart && modal != this)
        return QWidget::eventFilter(watched, event);
    return true;
}

} // namespace zs
