/*
 * Writes the SQL column types and expressions that differ between PostgreSQL and SQLite, each
 * choosing its text from the Engine fixed at construction. Two free helpers produce the C++ side
 * of a comparison: likeContains pairs with likeEscape, and foldTurkish with foldedCase.
 */
#include "db/Dialect.h"

#include "db/DbError.h"

#include <QLocale>

namespace zs {

// The match is exact and case-sensitive: "qpsql" or " QPSQL" throws UserError.
Dialect Dialect::forDriver(const QString& driverName)
{
    if (driverName == QLatin1String("QPSQL"))
        return Dialect(Engine::Postgres);
    if (driverName == QLatin1String("QSQLITE"))
        return Dialect(Engine::Sqlite);
    throw UserError(QStringLiteral("Bilinmeyen veritabanı sürücüsü: %1 (QSQLITE veya QPSQL olmalı)").arg(driverName));
}

QString Dialect::identityKey() const
{
    return isPostgres() ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString Dialect::text(int length) const { return QStringLiteral("VARCHAR(%1)").arg(length); }
QString Dialect::memo() const { return QStringLiteral("TEXT"); }
// decimal(2) gives NUMERIC(18,2) on PostgreSQL; on SQLite the scale is ignored and the column is
// REAL.
QString Dialect::decimal(int scale) const
{
    return isPostgres() ? QStringLiteral("NUMERIC(18,%1)").arg(scale) : QStringLiteral("REAL");
}
QString Dialect::floating() const { return isPostgres() ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"); }
QString Dialect::integer() const { return QStringLiteral("INTEGER"); }
QString Dialect::smallInt() const { return QStringLiteral("SMALLINT"); }
QString Dialect::date() const { return isPostgres() ? QStringLiteral("DATE") : QStringLiteral("TEXT"); }
QString Dialect::dateTime() const { return isPostgres() ? QStringLiteral("TIMESTAMP") : QStringLiteral("TEXT"); }
QString Dialect::blob() const { return isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"); }

QString Dialect::foldedCase(const QString& expression) const
{
    // PostgreSQL folds with the ICU Turkish collation; SQLite's upper() knows ASCII only, so the
    // Turkish letters are mapped by hand before it runs.
    if (isPostgres())
        return QStringLiteral("UPPER(CAST(%1 AS TEXT) COLLATE \"tr-TR-x-icu\")").arg(expression);
    QString e = QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
    // Lower-case Turkish letters are replaced before UPPER runs, since SQLite's UPPER would turn i
    // into I. Each REPLACE wraps the previous one: column AD ends as
    // UPPER(REPLACE(...REPLACE(CAST(AD AS TEXT),'i','İ')...,'ç','Ç')).
    const char16_t* pairs[][2] = {{u"i", u"İ"}, {u"ı", u"I"}, {u"ş", u"Ş"}, {u"ğ", u"Ğ"},
                                  {u"ü", u"Ü"}, {u"ö", u"Ö"}, {u"ç", u"Ç"}};
    for (const auto& p : pairs)
        e = QStringLiteral("REPLACE(%1,'%2','%3')").arg(e, QString::fromUtf16(p[0]), QString::fromUtf16(p[1]));
    return QStringLiteral("UPPER(%1)").arg(e);
}

QString Dialect::castText(const QString& expression) const
{
    return QStringLiteral("CAST(%1 AS %2)").arg(expression, isPostgres() ? QStringLiteral("TEXT") : QStringLiteral("TEXT"));
}

QString Dialect::dateText(const QString& column) const
{
    // SQLite keeps dates as ISO text.
    return isPostgres() ? QStringLiteral("to_char(%1, 'DD.MM.YYYY')").arg(column)
                        : QStringLiteral("strftime('%d.%m.%Y', %1)").arg(column);
}

QString likeContains(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // The escape character escapes itself too, so "10%_a" becomes "%10\%\_a%" and matches only
    // that literal text.
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// Uses the Turkish locale, so "şeker" becomes "ŞEKER" and "kilit" becomes "KİLİT", as foldedCase
// produces on the SQL side.
QString foldTurkish(const QString& text) { return QLocale(QLocale::Turkish).toUpper(text); }

} // namespace zs
