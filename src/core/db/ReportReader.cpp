#include "db/ReportReader.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSqlQuery>

namespace zs {

namespace {

// A role name cannot be bound: it is made of the database name, checked here.
bool plainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (QChar c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

bool usable(Database& db, const QString& role)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :r"), {{QStringLiteral("r"), role}});
    if (!q.next() || q.value(0).toInt() == 0)
        return false;
    q = db.exec(QStringLiteral("SELECT pg_has_role(current_user, :r, 'MEMBER'), "
                               "(SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p') "
                               "AND NOT has_table_privilege(:r, c.oid, 'SELECT'))"),
                {{QStringLiteral("r"), role}});
    return q.next() && q.value(0).toBool() && q.value(1).toInt() == 0;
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
    if (!plainName(role))
        return false;
    if (usable(db, role))
        return true;
    const bool mayCreate =
        db.scalar(QStringLiteral("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user"))
            .toBool();
    if (!mayCreate)
        return false;
    const QString schema = db.scalar(QStringLiteral("SELECT current_schema()")).toString();
    if (!plainName(schema))
        return false;
    try {
        Transaction tx(db);
        const bool exists =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :r"), {{QStringLiteral("r"), role}})
                .toInt() > 0;
        if (!exists)
            db.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT").arg(role));
        db.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role));
        db.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
        db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
        db.exec(QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2").arg(schema, role));
        tx.commit();
    } catch (const DbError&) {
        // Another workstation made the role at the same moment, or a table belongs to another
        // login: whatever came of it is checked below.
    }
    return usable(db, role);
}

} // namespace zs
