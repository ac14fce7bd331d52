#pragma once

#include <QString>

#include <memory>

namespace zs {

class Database;

// The users' query report files run on a connection of their own that can only read.
//
// PostgreSQL: a login role per period database, "<database>_rapor", made by `init` (and by the
// first report run of an older database): it may connect to its period database and read its
// tables (and the tables made later), and nothing else; it is no member of any role, so no
// statement of a report can switch to another role (SET ROLE, set_config) or reach another
// login's sessions. Its password is derived from the Database.ini login's, so every workstation
// knows it and the role cannot learn it.
// SQLite: the period's own connection, read-only for the run, with an authorizer that lets only
// reading through (no ATTACH, no VACUUM INTO, no setting changed).

// The role's name: the database's name followed by "_rapor".
QString reportReaderRole(Database& period);

// Creates or mends the reader login: LOGIN with the derived password, CONNECT on the database,
// reading every table of the schema. Answers whether it is in order; false on SQLite, and when the
// Database.ini login may not create roles (neither superuser nor CREATEROLE). Runs outside any
// transaction.
bool ensureReportReader(Database& period);

// PostgreSQL: a connection to the period database logged in as its reader role, made or mended
// first when needed. Throws UserError (with what to do) when the reader cannot log in.
std::unique_ptr<Database> openReportReader(Database& period);

// Whether the login of this connection is a PostgreSQL superuser.
bool loginIsSuperuser(Database& db);

// SQLite: while it lives, the connection's statements are prepared under an authorizer that lets
// only reading through (SELECT, reading tables and harmless functions and pragmas); anything else
// is refused before it runs. Nothing on PostgreSQL.
class SqliteReadOnlyGuard {
public:
    explicit SqliteReadOnlyGuard(Database& db);
    ~SqliteReadOnlyGuard();
    SqliteReadOnlyGuard(const SqliteReadOnlyGuard&) = delete;
    SqliteReadOnlyGuard& operator=(const SqliteReadOnlyGuard&) = delete;

    // Whether the last statement refused tried to change data (rather than open a file or change
    // a setting).
    bool refusedAWrite() const { return m_refusedWrite; }

private:
    static int authorize(void* guard, int action, const char* first, const char*, const char*, const char*);
    void* m_handle = nullptr;
    bool m_refusedWrite = false;
};

} // namespace zs
