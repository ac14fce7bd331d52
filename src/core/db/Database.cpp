#include "db/Database.h"

#include "db/DbError.h"
#include "db/TurkishCollation.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <cmath>

namespace zs {

namespace {

QAtomicInt connectionCounter;

QString newConnectionName(const QString& catalog)
{
    return QStringLiteral("zs-%1-%2").arg(catalog).arg(connectionCounter.fetchAndAddRelaxed(1));
}

QString pgDatabaseName(const QString& catalog) { return catalog.toLower(); }

void configurePg(QSqlDatabase& db, const ConnectionSettings& s, const QString& database)
{
    db.setHostName(s.server);
    if (s.port > 0)
        db.setPort(s.port);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
}

bool databaseExists(const QSqlDatabase& server, const QString& name)
{
    QSqlQuery q(server);
    q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :n"));
    q.bindValue(QStringLiteral(":n"), name);
    return q.exec() && q.next();
}

void createPgDatabase(const ConnectionSettings& s, const QString& name)
{
    const QString admin = newConnectionName(QStringLiteral("admin"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin);
        configurePg(db, s, QStringLiteral("postgres"));
        if (!db.open()) {
            const QString err = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(admin);
            throw DbError(QStringLiteral("Veritabanı sunucusuna bağlanılamadı (%1:%2).").arg(s.server).arg(s.port), {},
                          err);
        }
        if (!databaseExists(db, name)) {
            // A database name cannot be bound; it is made of the company code, checked below.
            for (QChar c : name)
                if (!(c.isLetterOrNumber() || c == u'_'))
                    throw UserError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(name));
            QString error;
            {
                QSqlQuery create(db);
                if (!create.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name)))
                    error = create.lastError().text();
            }
            // Another workstation may have created it at the same moment: then it is there to use.
            if (!error.isEmpty() && databaseExists(db, name))
                error.clear();
            if (!error.isEmpty())
                throw DbError(QStringLiteral("Veritabanı oluşturulamadı: %1").arg(name), {}, error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
}

// The widest number any column of the program keeps: fourteen digits before the comma
// (NUMERIC(18,4)). PostgreSQL refuses more, SQLite would store it; refused here on both.
constexpr double widestNumber = 1e14;

// What both engines must refuse alike, checked before a value reaches the driver: a number wider
// than the columns keep, a text with a NUL character (PostgreSQL refuses it, SQLite keeps it).
void checkBound(const QVariant& v, const QString& sql)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) >= widestNumber)
            throw DbError(QStringLiteral("Sayı sütuna sığmıyor: %1").arg(v.toDouble(), 0, 'g', 17), sql, {},
                          DbError::Cause::ValueTooLarge);
        break;
    case QMetaType::QString:
        if (v.toString().contains(QChar(0)))
            throw DbError(QStringLiteral("Metinde NUL karakteri var."), sql, {}, DbError::Cause::BadText);
        break;
    default:
        break;
    }
}

void bindAll(QSqlQuery& q, const QVariantMap& params, const QString& sql)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // An empty text field is stored as empty text, not NULL; callers that mean NULL pass QVariant().
        const QVariant& v = it.value();
        checkBound(v, sql);
        const QVariant bound = (v.typeId() == QMetaType::QString && v.toString().isNull()) ? QVariant(QStringLiteral("")) : v;
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), bound);
    }
}

} // namespace

Database::Database(const QString& connectionName, const QString& catalog, Dialect dialect)
    : m_connectionName(connectionName), m_catalog(catalog), m_dialect(dialect)
{
}

std::unique_ptr<Database> Database::open(const ConnectionSettings& s, const QString& catalog, bool create)
{
    const Dialect dialect = Dialect::forDriver(s.driver);
    const QString name = newConnectionName(catalog);
    QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, name);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("Veritabanı sürücüsü yüklenemedi: %1").arg(s.driver));
    }
    if (dialect.isSqlite()) {
        QDir folder(s.server);
        const QString file = folder.filePath(catalog + QStringLiteral(".db"));
        const QFileInfo info(file);
        if (info.exists() && info.size() == 0) {
            // SQLite would take an empty file for a new database: a truncated copy or a full disk
            // must not turn into a company without data.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(QStringLiteral("Veritabanı dosyası boş (0 bayt): %1. Dosya bozulmuş ya da yarım kopyalanmış "
                                         "olabilir; yedekten geri yükleyiniz.")
                              .arg(file));
        }
        if (!info.exists()) {
            if (!create) {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw DbError(QStringLiteral("Veritabanı bulunamadı: %1").arg(file));
            }
            if (!folder.mkpath(QStringLiteral(".")))
                throw DbError(QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(s.server));
        }
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        if (create)
            createPgDatabase(s, pgDatabaseName(catalog));
        configurePg(db, s, pgDatabaseName(catalog));
    }
    if (!db.open()) {
        const QString err = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("Veritabanı açılamadı: %1").arg(catalog), {}, err);
    }
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (dialect.isSqlite()) {
        // Lists sort names in Turkish order through the collation PostgreSQL knows by the same name.
        const QVariant handle = db.driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 ||
            !registerTurkishCollation(*static_cast<void* const*>(handle.constData()))) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(QStringLiteral("Türkçe sıralama tanımlanamadı: %1").arg(catalog));
        }
    }
    std::unique_ptr<Database> result(new Database(name, catalog, dialect));
    result->m_settings = s;
    if (dialect.isSqlite()) {
        // Several workstations on one file: write-ahead logging keeps readers off the writers' way.
        result->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        result->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // SQLite's own default page cache is 2 MB: a day's production or a back-dated voucher
        // touches the pages of the movement lines' four indexes all over, and with so small a
        // cache reads most of them from the file again for every few lines. Pages are taken only
        // as they are used.
        result->exec(QStringLiteral("PRAGMA cache_size = -65536"));
    } else {
        result->exec(QStringLiteral("SET client_min_messages TO WARNING"));
        // A statement waits for another workstation's lock as long as SQLite waits on a busy
        // file, then fails as "busy" instead of hanging the screen.
        result->exec(QStringLiteral("SET lock_timeout = '10s'"));
    }
    return result;
}

Database::~Database()
{
    m_cached.clear(); // the statements go before their connection
    m_native.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

QSqlQuery Database::prepare(const QString& sql) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("SQL hazırlanamadı."), sql, q.lastError());
    return q;
}

void Database::execPrepared(QSqlQuery& q) const
{
    for (const QVariant& v : q.boundValues())
        checkBound(v, q.lastQuery());
    if (!q.exec())
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), q.lastQuery(), q.lastError());
}

QSqlQuery& Database::cached(const QString& sql) const
{
    auto it = m_cached.find(sql);
    if (it == m_cached.end()) {
        auto q = std::make_shared<QSqlQuery>(prepare(sql));
        it = m_cached.insert(sql, std::move(q));
    }
    return **it;
}

QSqlQuery& Database::execCached(const QString& sql, const QVariantMap& params) const
{
    QSqlQuery& q = cached(sql);
    bindAll(q, params, sql);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        // A statement the server no longer knows (a failed transaction, a dropped object) is
        // prepared afresh next time.
        m_cached.remove(sql);
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, error);
    }
    return q;
}

QSqlQuery Database::exec(const QString& sql, const QVariantMap& params) const
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(QStringLiteral("SQL hazırlanamadı."), sql, q.lastError());
    bindAll(q, params, sql);
    if (!q.exec())
        throw DbError(QStringLiteral("SQL çalıştırılamadı."), sql, q.lastError());
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantMap& params) const
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int Database::execAffected(const QString& sql, const QVariantMap& params) const
{
    return exec(sql, params).numRowsAffected();
}

int Database::insertReturningId(const QString& sql, const QVariantMap& params) const
{
    QSqlQuery q = exec(sql, params);
    if (!q.next())
        throw DbError(QStringLiteral("Yeni kaydın numarası okunamadı."), sql);
    return q.value(0).toInt();
}

bool Database::tableExists(const QString& table) const
{
    if (m_dialect.isPostgres())
        // Quoted names ("USER", "LOG") keep their case; the others are folded to lower case.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                     "AND (table_name = :t OR table_name = :l)"),
                      {{QStringLiteral("t"), table}, {QStringLiteral("l"), table.toLower()}})
                   .toInt() > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND lower(name) = :t"),
                  {{QStringLiteral("t"), table.toLower()}})
               .toInt() > 0;
}

void Database::begin(bool writer)
{
    if (m_transactionDepth > 0) {
        if (writer)
            takeWriteLock();
        ++m_transactionDepth;
        return;
    }
    QSqlDatabase db = handle();
    if (writer && m_dialect.isSqlite()) {
        // Waits the busy timeout for the write lock instead of failing at the first write.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw DbError(QStringLiteral("İşlem başlatılamadı."), QStringLiteral("BEGIN IMMEDIATE"), q.lastError());
    } else if (!db.transaction()) {
        throw DbError(QStringLiteral("İşlem başlatılamadı."), QStringLiteral("BEGIN"), db.lastError());
    }
    // Counted only once it is open: a failed BEGIN must not make later scopes join a transaction
    // that does not exist (they would run in autocommit and a rollback would keep their writes).
    m_transactionDepth = 1;
    m_rollbackOnly = false;
    m_holdsWriteLock = writer && m_dialect.isSqlite();
}

void Database::takeWriteLock()
{
    if (!m_dialect.isSqlite() || m_holdsWriteLock || m_transactionDepth == 0)
        return;
    // An UPDATE that matches no row still makes SQLite take the write lock for the transaction.
    exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = VERSION WHERE 1 = 0"));
    m_holdsWriteLock = true;
}

void Database::lockUntilCommit(const QString& name)
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Kilit yalnızca bir işlem içinde alınabilir: %1").arg(name));
    if (m_dialect.isSqlite()) {
        takeWriteLock(); // SQLite has one lock for writers: the file's
        return;
    }
    // A stable 64-bit key for the name, the same on every workstation.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    qint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest.at(i));
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(:key)"), {{QStringLiteral("key"), key}});
}

void Database::commit()
{
    if (--m_transactionDepth > 0)
        return;
    m_holdsWriteLock = false;
    QSqlDatabase db = handle();
    if (m_rollbackOnly) {
        db.rollback();
        throw DbError(QStringLiteral("İşlem geri alındı."));
    }
    if (!db.commit()) {
        const QSqlError err = db.lastError();
        db.rollback();
        throw DbError(QStringLiteral("İşlem kaydedilemedi."), QStringLiteral("COMMIT"), err);
    }
}

void Database::rollback()
{
    if (--m_transactionDepth > 0) {
        m_rollbackOnly = true; // the outer scope must not commit half of the work
        return;
    }
    m_holdsWriteLock = false;
    handle().rollback();
}

Transaction::Transaction(Database& db, Mode mode) : m_db(db) { m_db.begin(mode == Mode::Writer); }

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

QDate dateValue(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
    return d;
}

QString canonicalText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Four places are the finest scale of any column; trailing zeros dropped so 5 and 5.0 agree.
        QString t = QString::number(d, 'f', 4);
        while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
            t.chop(1);
        return t == QLatin1String("-0") ? QStringLiteral("0") : t;
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

} // namespace zs
