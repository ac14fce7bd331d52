#include "reports/QueryReports.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/ReportReader.h"
#include "reports/ReportFormat.h"
#include "services/LimitedFile.h"
#include "services/ProgramFolder.h"
#include "services/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

namespace zs::queryreports {

namespace {

// The text with comments and single-quoted strings blanked out (same length, line breaks kept);
// with `quotedNames` also the double-quoted names.
QString blanked(const QString& sql, bool quotedNames)
{
    QString out = sql;
    auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < out.size(); ++k)
            if (out.at(k) != u'\n')
                out[k] = u' ';
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar n = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        qsizetype end = -1;
        if (c == u'-' && n == u'-') {
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? sql.size() : end;
        } else if (c == u'/' && n == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'' || (quotedNames && c == u'"')) {
            end = sql.indexOf(c, i + 1);
            end = end < 0 ? sql.size() : end + 1;
        }
        if (end >= 0) {
            blank(i, end);
            i = end - 1;
        }
    }
    return out;
}

// What is left for parameters to be found in: colons inside strings, names and comments are not.
QString codeOnly(const QString& sql) { return blanked(sql, true); }

QString withoutTrailingSemicolons(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return sql;
}

bool isReadOnlyRefusal(const QSqlError& error, const Dialect& dialect)
{
    const QString text = error.databaseText() + u' ' + error.driverText();
    if (dialect.isPostgres())
        return error.nativeErrorCode() == QLatin1String("25006") || text.contains(QLatin1String("read-only transaction"));
    return text.contains(QLatin1String("readonly"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("read-only"), Qt::CaseInsensitive);
}

// Read-only for the lifetime of the object, on either engine; always left as it found it. The
// connection itself can only read (ReportReader.h): PostgreSQL's is the reader login, SQLite's
// prepares nothing but reading while the guard lives.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(Database& db) : m_db(db)
    {
        if (db.inTransaction())
            throw UserError(QStringLiteral("Rapor sorgusu açık bir işlemin içinde çalıştırılamaz."));
        if (db.dialect().isPostgres()) {
            db.exec(QStringLiteral("START TRANSACTION READ ONLY"));
            // Taking the snapshot now means the query text cannot switch the transaction back to
            // read-write.
            db.exec(QStringLiteral("SELECT 1"));
        } else {
            db.exec(QStringLiteral("PRAGMA query_only = ON"));
            m_guard.emplace(db);
        }
    }
    ~ReadOnlyScope()
    {
        m_guard.reset();
        QSqlQuery q(m_db.handle());
        if (m_db.dialect().isPostgres())
            q.exec(QStringLiteral("ROLLBACK"));
        else
            q.exec(QStringLiteral("PRAGMA query_only = OFF"));
    }
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    bool refusedAWrite() const { return m_guard && m_guard->refusedAWrite(); }

private:
    Database& m_db;
    std::optional<SqliteReadOnlyGuard> m_guard;
};

// SQLite's authorizer refused the statement: it tried more than reading.
bool isAuthorizerRefusal(const QSqlError& error, const Dialect& dialect)
{
    return dialect.isSqlite() && (error.nativeErrorCode() == QLatin1String("23") ||
                                  error.databaseText().contains(QLatin1String("not authorized")));
}

} // namespace

QString notReadingMessage()
{
    return QStringLiteral("Rapor sorgusu okumaktan başka bir şey yapmaya çalıştı (başka bir dosya açmak, veritabanını "
                          "kopyalamak, bir ayarı değiştirmek); izin verilmedi, hiçbir şey yapılmadı. "
                          "Dosyaya yalnızca okuyan bir SELECT yazınız.");
}

QString refusedMessage()
{
    return QStringLiteral("Rapor sorgusu veri değiştirmeye çalıştı; veritabanı buna izin vermedi. "
                          "Raporlar yalnızca okuma yapabilir, hiçbir kayıt değişmedi.");
}

QStringList names(const ProgramFolder& folder)
{
    QDir dir(folder.queryReports());
    if (!dir.exists())
        QDir().mkpath(dir.absolutePath());
    QStringList out;
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
        if (file.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            out << file.section(u'.', 0, 0);
    out.removeDuplicates();
    return out;
}

QString filePath(const ProgramFolder& folder, const QString& name)
{
    QDir dir(folder.queryReports());
    // The extension is written ".SQL"; a file saved as ".sql" is the same report.
    for (const QString& file : dir.entryList(QDir::Files))
        if (file.section(u'.', 0, 0) == name && file.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            return dir.filePath(file);
    return dir.filePath(name + QStringLiteral(".SQL"));
}

std::optional<QString> readSql(const ProgramFolder& folder, const QString& name)
{
    const QString path = filePath(folder, name);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return QString::fromUtf8(readLimitedFile(path, filelimits::queryReport));
}

QString dateColumn(const ReportDataset& result)
{
    const int c = result.columnIndex(QStringLiteral("TARIH"));
    return c < 0 ? QString() : result.columns.at(c);
}

std::optional<DateRange> dateSpan(const ReportDataset& result)
{
    const int c = result.columnIndex(QStringLiteral("TARIH"));
    if (c < 0)
        return std::nullopt;
    std::optional<DateRange> span;
    for (const QVariantList& row : result.rows) {
        const QDate day = reportDate(row.value(c));
        if (!day.isValid())
            continue;
        if (!span)
            span = DateRange{day, day};
        span->from = std::min(span->from, day);
        span->to = std::max(span->to, day);
    }
    return span;
}

ReportDataset run(Session& session, const QString& sqlText, const std::optional<DateRange>& range)
{
    Database& db = session.db().dialect().isPostgres() ? session.reportReader() : session.db();
    QString sql = withoutTrailingSemicolons(sqlText);
    // A second statement could end the read-only transaction and write after it. Telling a
    // semicolon inside a string or comment from a separator would mean copying each engine's
    // lexer (escape strings, dollar quotes), so any semicolon but the trailing ones is refused.
    if (sql.contains(u';'))
        throw UserError(QStringLiteral("Rapor sorgusunda noktalı virgül (;) yalnızca sonda olabilir: "
                                       "dosyaya tek bir SELECT yazınız."));
    const QString code = codeOnly(sql);
    if (code.trimmed().isEmpty())
        throw UserError(QStringLiteral("Rapor sorgusu boş."));
    // set_config can switch the session back to the login's role (or its authorization), which
    // for a superuser login would undo the reader role; a report has no use for it.
    const QString names = blanked(sql, false);
    if (names.contains(QLatin1String("set_config"), Qt::CaseInsensitive) || names.contains(QLatin1String("U&"), Qt::CaseInsensitive))
        throw UserError(QStringLiteral("Rapor sorgusu oturum ayarlarını değiştiremez (set_config); "
                                       "dosyaya yalnızca okuyan bir SELECT yazınız."));

    // Parameters get no value; writing NULL in their place spares PostgreSQL from guessing the
    // type of a parameter it is only given as NULL.
    static const QRegularExpression param(QStringLiteral(R"((?<![:\w]):([A-Za-z_]\w*))"));
    QList<QRegularExpressionMatch> found;
    for (auto it = param.globalMatch(code); it.hasNext();)
        found << it.next();
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        sql.replace(it->capturedStart(), it->capturedLength(), QStringLiteral("NULL"));

    ReadOnlyScope readOnly(db);
    QString columnName;
    if (range) {
        // Learn the result's date column, then filter on it with the dates bound as dates.
        QSqlQuery probe(db.handle());
        probe.prepare(QStringLiteral("SELECT * FROM (\n%1\n) zs_sorgu WHERE 1 = 0").arg(sql));
        if (probe.exec()) {
            const QSqlRecord rec = probe.record();
            for (int i = 0; i < rec.count(); ++i)
                if (rec.fieldName(i).compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0)
                    columnName = rec.fieldName(i);
        }
    }
    QString statement = sql;
    if (!columnName.isEmpty()) {
        const QString col = u'"' + QString(columnName).replace(u'"', QStringLiteral("\"\"")) + u'"';
        statement = QStringLiteral("SELECT * FROM (\n%1\n) zs_sorgu WHERE %2 >= :zs_bas AND %2 < :zs_bit").arg(sql, col);
    }
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    bool ok = true;
    if (columnName.isEmpty()) {
        // Run as written, so that even a statement that cannot be prepared (DDL) meets the
        // read-only refusal rather than a syntax error.
        ok = q.exec(statement);
    } else if ((ok = q.prepare(statement))) {
        q.bindValue(QStringLiteral(":zs_bas"), range->from);
        q.bindValue(QStringLiteral(":zs_bit"), range->to.addDays(1));
        ok = q.exec();
    }
    if (!ok) {
        if (isAuthorizerRefusal(q.lastError(), db.dialect()))
            throw UserError(readOnly.refusedAWrite() ? refusedMessage() : notReadingMessage());
        if (isReadOnlyRefusal(q.lastError(), db.dialect()))
            throw UserError(refusedMessage());
        throw DbError(QStringLiteral("Rapor sorgusu çalıştırılamadı."), statement, q.lastError().text());
    }
    ReportData data;
    data.addQuery(QString::fromLatin1(alias), q);
    return data.datasets().first();
}

} // namespace zs::queryreports
