#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zs {

class Session;

// Opens one screen or runs one command of the main window (modal screens return when done).
using Opener = std::function<void(Session& session, QWidget* parent)>;

// One entry of the main window: a button of the button bar or a menu entry. The guard (permission
// or administrator password) is checked before the opener runs; an entry without an opener is
// shown disabled until its screen exists.
struct ScreenEntry {
    enum class Place { ButtonBar, Menu };

    QString key;          // stable name, used by tests and by `sameAs`
    Place place = Place::Menu;
    QStringList menuPath; // the menus above the entry; empty for a top-level menu-bar entry
    QString caption;
    QString form;         // permission form key; empty: no check
    QString action;       // permission action column
    bool adminPassword = false;
    bool hidden = false;
    bool separatorBefore = false;
    QKeySequence shortcut;
    QString sameAs;       // runs another entry's opener (under this entry's own guard)
    Opener open;
    QString note;         // why an entry without an opener is disabled (its tooltip)
};

class ScreenCatalog {
public:
    // Every entry of the main window, buttons first, then the menus in menu order.
    static QList<ScreenEntry> standard();

    explicit ScreenCatalog(QList<ScreenEntry> entries = standard());

    const QList<ScreenEntry>& entries() const { return m_entries; }
    const ScreenEntry* find(const QString& key) const;
    // The entry's opener, or the one of the entry it is the same as.
    Opener openerOf(const ScreenEntry& entry) const;
    bool enabled(const ScreenEntry& entry) const { return bool(openerOf(entry)); }
    // Sets the opener of an entry (tests, or a screen module registering itself).
    void setOpener(const QString& key, Opener open);

    // Checks the entry's guard and opens it. A refused permission warns; a wrong administrator
    // password warns; a cancelled password prompt does nothing.
    void run(const ScreenEntry& entry, Session& session, QWidget* parent) const;

private:
    QList<ScreenEntry> m_entries;
};

} // namespace zs
