#pragma once

#include "app/KeyboardLocks.h"
#include "app/ScreenCatalog.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace zs {

class Session;

// The main window: button bar, main menu and status bar. Every screen opens from here, modal,
// after its permission check; closing asks for confirmation and ends the program.
class Tanaform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tanaform(Session& session, ScreenCatalog catalog = ScreenCatalog(), QWidget* parent = nullptr);

    const ScreenCatalog& catalog() const { return m_catalog; }
    // Runs a catalog entry by key as its button or menu entry would.
    void open(const QString& key);
    // The action of a menu entry or the button of a button-bar entry, by catalog key.
    QAction* menuAction(const QString& key) const;
    QPushButton* button(const QString& key) const;
    // A top-level menu by its title.
    QMenu* topMenu(const QString& title) const;
    QString statusText(int panel) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtonBar();
    void buildMenus();
    void buildStatusBar();
    void gateAdministratorMenus();
    void tick();
    void showLocks();
    QMenu* menuFor(const QStringList& path);

    Session& m_session;
    ScreenCatalog m_catalog;
    QList<QLabel*> m_panels;
    QTimer* m_clock;
    KeyboardLocks m_locks;
};

} // namespace zs
