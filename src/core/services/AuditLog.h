#pragma once

#include <QString>

namespace zs {

class Clock;
class Database;

// Writes LOG rows: edits ("DUZENLE") with their change text and deletions ("SIL") with the
// deleted-record text, stamped with today's date and the time of day.
class AuditLog {
public:
    AuditLog(Database& period, const Clock& clock) : m_db(period), m_clock(clock) {}

    void write(const QString& recordId, const QString& action, const QString& text, const QString& user,
               const QString& table);

private:
    Database& m_db;
    const Clock& m_clock;
};

} // namespace zs
