#pragma once

#include <QStringList>

namespace zs {
class Database;
}

namespace zs::stock {

// Costing runs one at a time, so that two workstations give the figures of running one after the
// other. Both locks belong to the caller's transaction and end with it (commit or rollback), so a
// failure leaves none behind.
//
// PostgreSQL: advisory locks. A save takes the costing lock shared and one exclusive lock per
// stock code, so saves on different codes go on side by side and saves on one code queue; a full
// pass takes the costing lock exclusively and waits for the saves under way.
// SQLite: the database's write lock, which lets one writer in at a time (waiting the busy timeout).

// Takes the lock of these stock codes. A save that rewrites movement lines calls it before its
// first write, with every code it touches (the codes of the lines it removes and of those it
// writes), and again costSavedLines() takes it, which is then free. Codes locked later in the
// same transaction may wait for another save, which may in turn wait for this one: PostgreSQL
// then ends one of the two with an error, and nothing of it is kept.
void lockStockCodes(Database& db, const QStringList& stockCodes);

// Takes the whole costing for a full pass (the rebuild, the price commands). Throws UserError
// when another workstation's full pass is running, rather than queueing a second one behind it.
void lockAllCosting(Database& db);

// The message of that refusal.
QString costingBusyMessage();
// SQLite: a full pass that waited its busy timeout for another workstation's write.
QString writerBusyMessage();

} // namespace zs::stock
