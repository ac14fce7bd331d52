#include "reports/QueryReports.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace zs::queryreports {

namespace {

// Drops comments and string literals so that semicolons and colons inside them are not
// mistaken for statement ends or parameters.
QString codeOnly(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar n = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == u'-' && n == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            out += u' ';
        } else if (c == u'/' && n == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            out += u' ';
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size() && sql.at(j) != c)
                ++j;
            i = j;
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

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

// Read-only for the lifetime of the object, on either engine; always left as it found it.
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
        }
    }
    ~ReadOnlyScope()
    {
        QSqlQuery q(m_db.handle());
        if (m_db.dialect().isPostgres())
            q.exec(QStringLiteral("ROLLBACK"));
        else
            q.exec(QStringLiteral("PRAGMA query_only = OFF"));
    }
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

private:
    Database& m_db;
};

} // namespace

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
    QFile f(filePath(folder, name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

QString dateColumn(const ReportDataset& result)
{
    const int c = result.columnIndex(QStringLiteral("TARIH"));
    return c < 0 ? QString() : result.columns.at(c);
}

ReportDataset run(Database& db, const QString& sqlText, const std::optional<DateRange>& range)
{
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

    static const QRegularExpression param(QStringLiteral(R"((?<![:\w]):([A-Za-z_]\w*))"));
    QStringList params;
    for (auto it = param.globalMatch(code); it.hasNext();)
        params << it.next().captured(1);
    params.removeDuplicates();

    ReadOnlyScope readOnly(db);
    QString columnName;
    if (range) {
        // Learn the result's date column, then filter on it with the dates bound as dates.
        QSqlQuery probe(db.handle());
        probe.prepare(QStringLiteral("SELECT * FROM (\n%1\n) zs_sorgu WHERE 1 = 0").arg(sql));
        for (const QString& p : params)
            probe.bindValue(u':' + p, QVariant());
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
    if (params.isEmpty() && columnName.isEmpty()) {
        // Run as written, so that even a statement that cannot be prepared (DDL) meets the
        // read-only refusal rather than a syntax error.
        ok = q.exec(statement);
    } else if ((ok = q.prepare(statement))) {
        for (const QString& p : params)
            q.bindValue(u':' + p, QVariant());
        if (!columnName.isEmpty()) {
            q.bindValue(QStringLiteral(":zs_bas"), range->from);
            q.bindValue(QStringLiteral(":zs_bit"), range->to.addDays(1));
        }
        ok = q.exec();
    }
    if (!ok) {
        if (isReadOnlyRefusal(q.lastError(), db.dialect()))
            throw UserError(refusedMessage());
        throw DbError(QStringLiteral("Rapor sorgusu çalıştırılamadı."), statement, q.lastError().text());
    }
    ReportData data;
    data.addQuery(QString::fromLatin1(alias), q);
    return data.datasets().first();
}

} // namespace zs::queryreports
