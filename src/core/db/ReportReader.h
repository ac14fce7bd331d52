#pragma once

#include <QString>

namespace zs {

class Database;

// PostgreSQL: the role that the users' query report files run under. It may only read the tables
// of its period database, so a report text cannot write files, run programs or stop other
// sessions' work even when the login of Database.ini is a superuser. Roles belong to the whole
// server, so each period database has its own: the database's name followed by "_rapor".
QString reportReaderRole(Database& period);

// Creates the role when it is missing and grants it what it needs: membership for the login (to
// switch to it), reading every table of the period database, and reading the tables created
// later. Answers whether the login can now run reports under it; false on SQLite, and when the
// login may not create roles (a login that is no superuser then runs reports under its own
// rights, read-only). Runs outside any transaction.
bool ensureReportReader(Database& period);

// Whether the login of this connection is a PostgreSQL superuser.
bool loginIsSuperuser(Database& db);

} // namespace zs
