/*
 * Builds the main window from a ScreenCatalog. Entries placed on the button bar become buttons,
 * menu entries become actions under menus created by path, and each one runs through open(key). A
 * nine-panel status bar shows company, user, lock keys, date and time. tick refreshes it every
 * second, and an application-wide event filter updates the lock panels after each typed key.
 * Administrator menus are disabled for other users, and the same filter shows why as a tooltip.
 */
#include "app/MainWindow.h"

#include "services/Session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace zs {

namespace {

const QString closeQuestion = QStringLiteral("Cikmak istediginizden emin misiniz?");

// The quiet background of the main window with the program's name as its mark.
class Backdrop : public QWidget {
public:
    Backdrop(QString company, QWidget* parent) : QWidget(parent), m_company(std::move(company))
    {
        setObjectName(QStringLiteral("BACKDROP"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomLeft());
        g.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
        g.setColorAt(1, QColor(0xdd, 0xe4, 0xeb));
        p.fillRect(rect(), g);
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 2.4);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(0x2f, 0x4f, 0x6f));
        // The name sits 24 pixels below the top and 36 from the right. The subtitle starts one
        // title-line height plus 28 pixels lower, so it stays below the name at any font size.
        const QRect mark = rect().adjusted(0, 24, -36, 0);
        p.drawText(mark, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Zoltavik Stok"));
        QFont sub = font();
        sub.setPointSizeF(sub.pointSizeF() * 1.1);
        p.setFont(sub);
        p.setPen(QColor(0x5a, 0x6e, 0x82));
        const int below = QFontMetrics(title).height() + 28;
        p.drawText(mark.adjusted(0, below, 0, 0), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Stok ve Üretim Yönetimi\nŞirket %1").arg(m_company));
    }

private:
    QString m_company;
};

// Buttons and actions carry this name so that menuAction and button can find them by key.
QString keyName(const ScreenEntry& e) { return QStringLiteral("ENTRY:") + e.key; }

// What a disabled entry says when the mouse rests on it.
QString disabledNote(const ScreenEntry& e)
{
    return e.note.isEmpty() ? QStringLiteral("Bu menü girişinin bu sürümde bir işlemi yok.") : e.note;
}

const QString adminOnly = QStringLiteral("Bu menü yalnız yönetici kullanıcılara açıktır.");

} // namespace

Tanaform::Tanaform(Session& session, ScreenCatalog catalog, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_catalog(std::move(catalog)), m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("anaform"));
    setWindowTitle(QStringLiteral("Zoltavik - Stok Yönetimi"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    // The bar goes into the layout before the backdrop so that it sits above it.
    // gateAdministratorMenus must come after buildMenus, because it looks the menus up by title.
    buildButtonBar();
    layout->addWidget(new Backdrop(session.companyCode(), central), 1);
    buildMenus();
    buildStatusBar();
    gateAdministratorMenus();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(m_clock, &QTimer::timeout, this, &Tanaform::tick);
    m_clock->start(1000);
    // The lock keys are learnt from typing wherever the platform cannot tell them.
    qApp->installEventFilter(this);
    // Called once at start so that the date, time and lock panels are not empty during the first
    // second.
    tick();
    resize(1100, 700);
}

void Tanaform::buildButtonBar()
{
    auto* bar = new QWidget(centralWidget());
    bar->setObjectName(QStringLiteral("BUTONCUBUGU"));
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(4);
    for (const ScreenEntry& e : m_catalog.entries()) {
        if (e.place != ScreenEntry::Place::ButtonBar)
            continue;
        auto* b = new QPushButton(e.caption, bar);
        b->setObjectName(keyName(e));
        b->setAutoDefault(false);
        // Tab focus only, so clicking a button does not take focus away from the field being typed
        // in.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumHeight(36);
        b->setEnabled(m_catalog.enabled(e));
        if (!b->isEnabled())
            b->setToolTip(disabledNote(e));
        const QString key = e.key;
        connect(b, &QPushButton::clicked, this, [this, key] { open(key); });
        if (!e.shortcut.isEmpty()) {
            auto* shortcut = new QShortcut(e.shortcut, this);
            // The shortcut goes through the button itself, so it shows the press and runs the same
            // click handler.
            connect(shortcut, &QShortcut::activated, b, &QPushButton::animateClick);
        }
        row->addWidget(b);
    }
    row->addStretch();
    auto* close = new QPushButton(QStringLiteral("Kapat"), bar);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    close->setAutoDefault(false);
    close->setMinimumHeight(36);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(bar);
}

QMenu* Tanaform::menuFor(const QStringList& path)
{
    QMenu* menu = nullptr;
    QString name;
    // Each level's object name is the whole path so far. For {"Stok", "Raporlar"} it looks for
    // "/Stok" among the menu bar's menus, then for "/Stok/Raporlar" inside it, and creates each
    // one that is missing; an empty path returns null.
    for (const QString& title : path) {
        name += u'/' + title;
        QMenu* found = nullptr;
        const QList<QAction*> actions = menu ? menu->actions() : menuBar()->actions();
        for (QAction* a : actions)
            if (a->menu() && a->menu()->objectName() == name)
                found = a->menu();
        if (!found) {
            found = menu ? menu->addMenu(title) : menuBar()->addMenu(title);
            found->setObjectName(name);
            found->setToolTipsVisible(true); // a disabled entry says why
        }
        menu = found;
    }
    return menu;
}

void Tanaform::buildMenus()
{
    for (const ScreenEntry& e : m_catalog.entries()) {
        if (e.place != ScreenEntry::Place::Menu)
            continue;
        QMenu* menu = menuFor(e.menuPath);
        if (menu && e.separatorBefore)
            menu->addSeparator();
        // A null menu, from an empty path, puts the action straight on the menu bar.
        QAction* action = menu ? menu->addAction(e.caption) : menuBar()->addAction(e.caption);
        action->setObjectName(keyName(e));
        // A hidden entry is still created, so menuAction can find it by key.
        action->setVisible(!e.hidden);
        action->setEnabled(m_catalog.enabled(e));
        if (!action->isEnabled())
            action->setToolTip(disabledNote(e));
        if (!e.shortcut.isEmpty())
            action->setShortcut(e.shortcut);
        const QString key = e.key;
        connect(action, &QAction::triggered, this, [this, key] { open(key); });
    }
}

void Tanaform::buildStatusBar()
{
    // The panel indices are fixed: 1 is the company code, 3 the user, 4 and 6 the CAPS and NUM
    // labels that showLocks greys, and 5 and 7 get the date and time from tick.
    const QStringList initial{QStringLiteral("Sirket Kodu"), m_session.companyCode(), QStringLiteral("Kullanici"),
                              m_session.user().name, QStringLiteral("CAPS"), QString(), QStringLiteral("NUM"),
                              QString(), QStringLiteral("07 / 2024")};
    for (int i = 0; i < initial.size(); ++i) {
        auto* panel = new QLabel(initial.at(i), this);
        panel->setObjectName(QStringLiteral("PANEL%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        panel->setAlignment(Qt::AlignCenter);
        m_panels << panel;
        // The user's name takes the spare width; the others keep their size.
        statusBar()->addWidget(panel, i == 3 ? 1 : 0);
    }
    m_panels.at(1)->setMinimumWidth(60);
}

void Tanaform::gateAdministratorMenus()
{
    // Administrators keep every menu. For other users only the two named top menus are disabled,
    // and a title that is not present is skipped.
    if (m_session.user().administrator)
        return;
    for (const QString& title : {QStringLiteral("Sistem İşlemleri"), QStringLiteral("Stok Grup İşlemleri")})
        if (QMenu* m = topMenu(title)) {
            m->menuAction()->setEnabled(false);
            m->menuAction()->setToolTip(adminOnly);
        }
    // The menu bar shows no tooltips of its own: a disabled menu says why when the mouse rests on it.
    menuBar()->installEventFilter(this);
}

void Tanaform::tick()
{
    m_locks.poll();
    showLocks();
    // Uses the session's clock rather than reading the system time directly, so the panels follow
    // whatever clock the session provides.
    const QDateTime now = m_session.clock().now();
    m_panels.at(5)->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
    m_panels.at(7)->setText(now.toString(QStringLiteral("hh:mm:ss")));
}

void Tanaform::showLocks()
{
    // The panels keep their text and are greyed while the lock is off.
    m_panels.at(4)->setEnabled(m_locks.capsLock());
    m_panels.at(6)->setEnabled(m_locks.numLock());
}

void Tanaform::open(const QString& key)
{
    if (const ScreenEntry* e = m_catalog.find(key))
        m_catalog.run(*e, m_session, this);
}

QAction* Tanaform::menuAction(const QString& key) const
{
    // Searches every action, because menu entries sit in different menus; the first action with
    // the matching name wins.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == QStringLiteral("ENTRY:") + key)
            return a;
    return nullptr;
}

QPushButton* Tanaform::button(const QString& key) const
{
    return findChild<QPushButton*>(QStringLiteral("ENTRY:") + key);
}

// Only a top-level menu's object name is one slash followed by its title; submenus carry longer
// paths.
QMenu* Tanaform::topMenu(const QString& title) const { return findChild<QMenu*>(u'/' + title); }

// A panel index out of range gives an empty string instead of failing.
QString Tanaform::statusText(int panel) const { return m_panels.value(panel) ? m_panels.at(panel)->text() : QString(); }

void Tanaform::closeEvent(QCloseEvent* event)
{
    // The Escape shortcut and the Kapat button both end here through close(), so every way out
    // asks first.
    if (m_session.messages().confirm(closeQuestion))
        event->accept();
    else
        event->ignore();
}

bool Tanaform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QAction* a = menuBar()->actionAt(help->pos());
        // When no tooltip was set, an action's tooltip falls back to its text. Comparing with
        // iconText keeps the bare caption from showing, so only disabled menus that carry a note
        // get a tooltip.
        if (a && !a->isEnabled() && !a->toolTip().isEmpty() && a->toolTip() != a->iconText()) {
            QToolTip::showText(help->globalPos(), a->toolTip(), menuBar());
            return true;
        }
    }
    // The filter sees every event in the application; only key presses that come from the window
    // system are learnt, not events the program posts itself.
    if (event->type() == QEvent::KeyPress && event->spontaneous()) {
        m_locks.learn(*static_cast<QKeyEvent*>(event));
        showLocks();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zs
