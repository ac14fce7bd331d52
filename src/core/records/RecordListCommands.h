#pragma once

#include "records/RecordKind.h"

class QSqlRecord;

namespace zs {

class Session;

// The list screen's commands on the current row, without widgets. Each answers whether the
// screen may go on; refusals have already been shown through the session's messages.
class RecordListCommands {
public:
    RecordListCommands(Session& session, const RecordKind& kind) : m_session(session), m_kind(kind) {}
    virtual ~RecordListCommands() = default;

    // Row-present check: an ID and at least one row shown, otherwise "Kayıt Yok".
    bool rowPresent(const QString& id, int rowCount) const;
    bool lockFree(const QString& id) const;

    bool mayAdd() const;                                  // "F2 Yeni Kayıt"
    virtual bool mayShow(const QString& id, int rowCount) const; // "F6 Göster"
    bool mayChoose(const QString& id, int rowCount) const;// "Seç"
    bool mayPrint(const QString& id, int rowCount) const; // "F12 Yazdır"
    bool mayExport(const QString& id, int rowCount) const;// "Liste > Ecxel Aktar"
    // "Seçili Kayıtı Sil": checks, question, audit and delete in one transaction. True when deleted.
    virtual bool remove(const QString& id, int rowCount);
    // "Kayıt Mod Değiştir": frees a lock left behind. True when the row check passed.
    bool releaseLock(const QString& id, int rowCount);

protected:
    // The usage checks of a delete, in the kind's order; false when one refused.
    virtual bool usageAllowsDelete(const QString& code) const;
    // Deletes the record inside the delete's transaction, only when no editor holds it; answers 1
    // when it went, 0 when it is locked or gone meanwhile.
    virtual int deleteRecord(int id, const QSqlRecord& row);

    Session& m_session;
    const RecordKind& m_kind;
};

} // namespace zs
