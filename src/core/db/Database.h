#pragma once

#include "db/DatabaseIni.h"
#include "db/Dialect.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace zs {

struct NativeStatementCache; // db/NativeRows.cpp

// One open connection (the company database or a period database) with the statement runner
// every service uses. All values travel as bound parameters; errors are thrown as DbError.
class Database {
public:
    // Opens the catalog on the configured server. With QSQLITE a missing file is an error unless
    // `create` is set; with QPSQL `create` creates the database on the server first.
    static std::unique_ptr<Database> open(const ConnectionSettings& settings, const QString& catalog,
                                          bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Dialect& dialect() const { return m_dialect; }
    // The settings the connection was opened with (a second login to the same server starts here).
    const ConnectionSettings& settings() const { return m_settings; }
    QString catalog() const { return m_catalog; }
    QString connectionName() const { return m_connectionName; }
    QSqlDatabase handle() const;

    // Prepares and runs a statement with named parameters (":KODU"); a SELECT is left positioned
    // before its first row.
    QSqlQuery exec(const QString& sql, const QVariantMap& params = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {}) const;
    // Runs a statement and answers the number of rows it changed.
    int execAffected(const QString& sql, const QVariantMap& params = {}) const;
    // Runs an INSERT ... RETURNING ID and answers the new key.
    int insertReturningId(const QString& sql, const QVariantMap& params = {}) const;
    // Prepares a statement for repeated runs (hot loops); bind, then run with execPrepared.
    QSqlQuery prepare(const QString& sql) const;
    void execPrepared(QSqlQuery& query) const;

    // Hot paths: a statement prepared once per connection and kept, keyed by its text, so a
    // repeated call costs one trip to the server instead of prepare, run and release. Binds the
    // parameters as exec() does and runs it. The query answered is shared by every caller of the
    // same text: read it to the end (or call finish()) before anything may run that text again,
    // and never keep the reference. A caller that needs two open cursors of one text uses exec().
    QSqlQuery& execCached(const QString& sql, const QVariantMap& params = {}) const;
    // The same cached statement, prepared but not run: bind, then execPrepared().
    QSqlQuery& cached(const QString& sql) const;

    // SQLite statements prepared through the handle and kept for the connection's life
    // (NativeRows.h).
    NativeStatementCache& nativeStatements() const;

    bool tableExists(const QString& table) const;
    bool inTransaction() const { return m_transactionDepth > 0; }
    // SQLite: makes the open transaction hold the database's write lock from now on, waiting the
    // busy timeout for it, so that its reads from here on cannot be overtaken by another writer.
    // Nothing to do on PostgreSQL, whose writers lock rows.
    void takeWriteLock();

    // Holds the lock called `name` until the current transaction ends, so workstations that take
    // the same name run those transactions one after the other (a code check and the insert it
    // allows, the first read of a setting). PostgreSQL: a transaction advisory lock; SQLite: the
    // file's write lock (takeWriteLock), the one lock SQLite has for writers. Open the transaction
    // as a Writer when it reads what the lock guards before taking it.
    void lockUntilCommit(const QString& name);

private:
    friend class Transaction;
    Database(const QString& connectionName, const QString& catalog, Dialect dialect);
    void begin(bool writer);
    void commit();
    void rollback();

    mutable QHash<QString, std::shared_ptr<QSqlQuery>> m_cached;
    ConnectionSettings m_settings;
    mutable std::shared_ptr<NativeStatementCache> m_native;
    QString m_connectionName;
    QString m_catalog;
    Dialect m_dialect;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    bool m_holdsWriteLock = false;
};

// Commits when asked and rolls back when it leaves scope otherwise. Nested scopes join the
// outermost transaction, so a service can open one without knowing whether its caller did.
class Transaction {
public:
    // A writer transaction takes SQLite's write lock at its start (BEGIN IMMEDIATE), or at once
    // when it joins a transaction that does not hold it yet: for commands that read and then
    // write what they read, such as the costing.
    enum class Mode { Deferred, Writer };
    explicit Transaction(Database& db, Mode mode = Mode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// Reads a DATE column the same way on both engines (DATE on PostgreSQL, ISO text on SQLite).
QDate dateValue(const QVariant& value);
// The value of a column as canonical text: numbers without trailing zeros, dates dd.MM.yyyy.
QString canonicalText(const QVariant& value);

} // namespace zs
