#include "db/ReportReader.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/NativeRows.h"
#include "db/RowScan.h"

#include <QMessageAuthenticationCode>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstring>

namespace zs {

namespace {

// A role, database or schema name cannot be bound: it is made of the database name, checked here.
bool plainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

// The reader's password: a keyed hash of its name under the Database.ini login and password, the
// same on every workstation, unknown to whoever knows only the role.
QString derivedPassword(const ConnectionSettings& login, const QString& role)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256,
                                   (QStringLiteral("zoltavik-rapor\n") + login.user + u'\n' + login.password).toUtf8());
    mac.addData(role.toUtf8());
    return QString::fromLatin1(mac.result().toHex());
}

// The role logs in, holds no other role's rights, may connect, and reads every table.
bool readerInOrder(Database& db, const QString& role)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole AND NOT r.rolcreatedb "
                       "AND NOT r.rolbypassrls AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid) "
                       "AND has_database_privilege(r.rolname, current_database(), 'CONNECT') "
                       "AND NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p') "
                       "AND NOT has_table_privilege(r.rolname, c.oid, 'SELECT')) "
                       "FROM pg_roles r WHERE r.rolname = :r"),
        {{QStringLiteral("r"), role}});
    return q.next() && q.value(0).toBool();
}

// What a report may do on SQLite: read. Everything else is refused when the statement is prepared.
int readOnlyAuthorizer(int action, const char* first)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        for (const char* name : {"load_extension", "readfile", "writefile", "edit", "fts3_tokenizer"})
            if (first && qstricmp(first, name) == 0)
                return SQLITE_DENY;
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // Only pragmas that describe tables, never one that changes a setting.
        for (const char* name : {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo",
                                 "foreign_key_list", "collation_list", "function_list"})
            if (first && qstricmp(first, name) == 0)
                return SQLITE_OK;
        return SQLITE_DENY;
    default: // ATTACH (also behind VACUUM INTO), DETACH, writes, schema changes, transactions
        return SQLITE_DENY;
    }
}

} // namespace

QString reportReaderRole(Database& period)
{
    return period.scalar(QStringLiteral("SELECT current_database()")).toString() + QStringLiteral("_rapor");
}

bool loginIsSuperuser(Database& db)
{
    return db.dialect().isPostgres() &&
           db.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool();
}

bool ensureReportReader(Database& db)
{
    if (!db.dialect().isPostgres() || db.inTransaction())
        return false;
    const QString role = reportReaderRole(db);
    const QString database = db.scalar(QStringLiteral("SELECT current_database()")).toString();
    const QString schema = db.scalar(QStringLiteral("SELECT current_schema()")).toString();
    if (!plainName(role) || !plainName(database) || !plainName(schema))
        return false;
    const bool mayCreate =
        db.scalar(QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user"))
            .toBool();
    if (!mayCreate)
        return false;
    try {
        Transaction tx(db);
        db.lockUntilCommit(QStringLiteral("report reader ") + role); // two workstations at once make it once
        const bool exists =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :r"), {{QStringLiteral("r"), role}})
                .toInt() > 0;
        // The password is hexadecimal, so it can stand in the statement, which binds nothing.
        const QString options = QStringLiteral("LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT NOREPLICATION "
                                               "NOBYPASSRLS PASSWORD '%1'")
                                    .arg(derivedPassword(db.settings(), role));
        db.exec(exists ? QStringLiteral("ALTER ROLE %1 WITH %2").arg(role, options)
                       : QStringLiteral("CREATE ROLE %1 %2").arg(role, options));
        // Older versions switched to the role from the login; the role itself is no member of anything.
        QSqlQuery memberships = db.exec(QStringLiteral("SELECT g.rolname FROM pg_auth_members m JOIN pg_roles g ON "
                                                       "g.oid = m.roleid JOIN pg_roles r ON r.oid = m.member "
                                                       "WHERE r.rolname = :r"),
                                        {{QStringLiteral("r"), role}});
        QStringList groups;
        while (memberships.next())
            groups << memberships.value(0).toString();
        for (const QString& group : groups)
            if (plainName(group))
                db.exec(QStringLiteral("REVOKE %1 FROM %2").arg(group, role));
        db.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, role));
        db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
        db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
        db.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2").arg(schema, role));
        tx.commit();
    } catch (const DbError&) {
        // A table that belongs to another login, or a role made meanwhile: what came of it is checked below.
    }
    return readerInOrder(db, role);
}

std::unique_ptr<Database> openReportReader(Database& period)
{
    const QString role = reportReaderRole(period);
    ConnectionSettings reader = period.settings();
    reader.user = role;
    reader.password = derivedPassword(period.settings(), role);
    auto open = [&]() -> std::unique_ptr<Database> {
        try {
            return Database::open(reader, period.catalog());
        } catch (const DbError&) {
            return nullptr;
        }
    };
    if (readerInOrder(period, role))
        if (std::unique_ptr<Database> db = open())
            return db;
    // Missing, made by an older version without a login, or its password out of date.
    if (ensureReportReader(period))
        if (std::unique_ptr<Database> db = open())
            return db;
    throw UserError(QStringLiteral(
                        "Sorgu raporları yalnızca okuyabilen kendi girişleriyle (%1) çalışır ve bu giriş kurulamadı. "
                        "Database.ini'deki kullanıcıya veritabanı sunucusunda rol oluşturma yetkisi (CREATEROLE) "
                        "verdirip \"zoltavik-cli init\" komutunu yeniden çalıştırınız; pg_hba.conf bu girişin "
                        "bağlanmasına izin vermelidir.")
                        .arg(role));
}

SqliteReadOnlyGuard::SqliteReadOnlyGuard(Database& db)
{
    if (!db.dialect().isSqlite())
        return;
    m_handle = sqliteHandle(db);
    sqlite3_set_authorizer(static_cast<sqlite3*>(m_handle), &SqliteReadOnlyGuard::authorize, this);
}

int SqliteReadOnlyGuard::authorize(void* guard, int action, const char* first, const char*, const char*, const char*)
{
    const int answer = readOnlyAuthorizer(action, first);
    if (answer == SQLITE_DENY)
        static_cast<SqliteReadOnlyGuard*>(guard)->m_refusedWrite =
            action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE ||
            (action >= SQLITE_CREATE_INDEX && action <= SQLITE_DROP_VIEW) || action == SQLITE_ALTER_TABLE ||
            action == SQLITE_REINDEX || action == SQLITE_ANALYZE || action == SQLITE_CREATE_VTABLE ||
            action == SQLITE_DROP_VTABLE;
    return answer;
}

SqliteReadOnlyGuard::~SqliteReadOnlyGuard()
{
    if (m_handle)
        sqlite3_set_authorizer(static_cast<sqlite3*>(m_handle), nullptr, nullptr);
}

} // namespace zs
