#pragma once

#include <QString>

#include <optional>

namespace zs {

class Session;

// The edit lock of one table's rows: the column MODU is 1 while an editor on some workstation
// holds the row, 0 otherwise. Every statement that reads or writes it is here.
class EditLock {
public:
    EditLock(Session& session, QString table) : m_session(session), m_table(std::move(table)) {}

    // True when no editor holds the row; otherwise warns "Kayıt İşlem Modunda". An ID that is
    // not a number matches no row and so holds no lock.
    bool isFree(const QString& id) const;
    // Takes the lock in one statement: of two workstations that try at once only one wins.
    bool take(int id) const;
    // Whether an editor holds the row; nullopt when there is no such row.
    std::optional<bool> held(int id) const;
    // "Kayıt Mod Değiştir": frees a held lock. False when it was free already (another
    // workstation freed it meanwhile), so nothing is audited twice.
    bool releaseHeld(int id) const;
    // Saving, leaving the editor with "Evet" and "Kayıt Mod Değiştir" free the lock.
    void release(int id) const;
    // Deletes the row only when no editor holds it; answers the rows deleted (0 or 1).
    int deleteIfFree(int id) const;

private:
    Session& m_session;
    QString m_table;
};

} // namespace zs
