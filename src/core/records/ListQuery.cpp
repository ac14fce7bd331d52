/*
 * Turns a list's declared columns, filter-row texts, search texts, date ranges and screen
 * condition into a WHERE clause whose values are bound parameters, and into an ORDER BY that ends
 * on the key. The setters ignore a column that is not declared or that is computed, so every
 * filter, search, range and sort column is a declared one. where() adds to the caller's params map
 * in a fixed order: source values first, then condition values, then generated names f0, f1 and so
 * on. select() joins the columns, where() and orderBy() into one statement. filterText() renders
 * the same filters and ranges for a reader.
 */
#include "records/ListQuery.h"

#include "db/SqlNames.h"
#include "db/Dialect.h"
#include "db/TurkishCollation.h"

#include <QLocale>

namespace zs {

namespace {
struct Comparison {
    QString op;
    QString value;
};

// Two-character operators are tried before their one-character prefixes, so ">=5" gives ">=" with
// "5", not ">" with "=5". Text without a leading operator becomes a LIKE on the whole untrimmed
// text; " =5" with a leading space is an example.
Comparison parseFilter(const QString& text)
{
    static const char* ops[] = {"<>", ">=", "<=", "=", ">", "<"};
    for (const char* op : ops) {
        const QString o = QString::fromLatin1(op);
        if (text.startsWith(o))
            return {o, text.mid(o.size()).trimmed()};
    }
    return {QStringLiteral("LIKE"), text};
}

// SQLite folds case for ASCII only, and folding the column with nested REPLACE calls costs
// seconds on a million rows. A GLOB with one character class per typed letter ("ş" -> [şŞ],
// "i" -> [iİ], "I" -> [ıI]) finds the same rows at the speed of a plain scan.
QString turkishGlob(const QString& text)
{
    const QLocale tr(QLocale::Turkish);
    // The leading and trailing asterisks let the pattern match anywhere in the column; "şi" gives
    // "*[şŞ][iİ]*".
    QString pattern = QStringLiteral("*");
    for (QChar c : text) {
        QString forms;
        // Each character contributes itself and its Turkish lower and upper forms, each kept only
        // when it is one character and not already listed; "i" gives "iİ", "a" gives "aA", and a
        // digit stays alone.
        for (const QString& f : {QString(c), tr.toLower(QString(c)), tr.toUpper(QString(c))})
            if (f.size() == 1 && !forms.contains(f))
                forms += f;
        if (forms.contains(u']')) // a closing bracket is literal only as the first member
            forms = u']' + QString(forms).remove(u']');
        // A lone form that is not a GLOB metacharacter is written as it is; anything else becomes
        // a bracket class, so a typed "*" becomes "[*]" and matches only an asterisk, and "]"
        // becomes "[]]".
        pattern += forms.size() == 1 && !QStringLiteral("*?[").contains(c) && c != u']' ? forms : u'[' + forms + u']';
    }
    return pattern + u'*';
}

// Uses the same day format that where() parses from the filter row.
QString formatDay(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// The key is appended when the declared columns lack it in any spelling of case, so columns()
// always holds the key.
ListQuery::ListQuery(QString table, QStringList columns, QString key)
    : m_table(std::move(table)), m_columns(std::move(columns)), m_key(std::move(key))
{
    if (!m_columns.contains(m_key, Qt::CaseInsensitive))
        m_columns << m_key;
}

// A computed column has no SQL column to filter or sort by, so it counts as unknown even though it
// is declared.
bool ListQuery::known(const QString& column) const
{
    return m_columns.contains(column, Qt::CaseInsensitive) && !isComputed(column);
}

QStringList ListQuery::sqlColumns() const
{
    QStringList columns;
    for (const QString& c : m_columns)
        if (!isComputed(c))
            columns << c;
    return columns;
}

void ListQuery::setFilter(const QString& column, const QString& text)
{
    if (!known(column))
        return;
    if (text.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, text);
}

void ListQuery::setSearch(const QString& column, const QString& text, Match match)
{
    if (!known(column))
        return;
    if (text.isEmpty()) {
        m_search.remove(column);
        m_searchMatch.remove(column);
    } else {
        m_search.insert(column, text);
        m_searchMatch.insert(column, match);
    }
}

// An empty column is accepted and means sorting by the key (see orderBy); an unknown column leaves
// the previous column and direction unchanged.
void ListQuery::setSort(const QString& column, bool ascending)
{
    if (column.isEmpty() || known(column)) {
        m_sortColumn = column;
        m_ascending = ascending;
    }
}

// The params are replaced, not merged, so a new condition keeps none of the values bound for the
// previous one.
void ListQuery::setCondition(const QString& sql, const QVariantMap& params)
{
    m_condition = sql;
    m_conditionParams = params;
}

void ListQuery::setDateRange(const QString& column, const QDate& from, const QDate& to)
{
    if (!known(column))
        return;
    // A range is kept while either end is valid; only two invalid ends remove it.
    if (!from.isValid() && !to.isValid())
        m_ranges.remove(column);
    else
        m_ranges.insert(column, {from, to});
}

QString ListQuery::where(const Dialect& dialect, QVariantMap& params) const
{
    // Source values go in first, so the FROM's placeholders are bound even when no condition
    // applies.
    params.insert(m_sourceParams);
    QStringList conditions;
    if (!m_condition.isEmpty()) {
        conditions << u'(' + m_condition + u')';
        params.insert(m_conditionParams);
    }
    auto bind = [&params](const QVariant& value) -> QString {
        // Names start at the map's current size and skip any name already taken. With w_from and
        // w_to present, the first value becomes :f2 and the next :f3, so generated names never
        // overwrite the screen's own.
        int n = int(params.size());
        while (params.contains(QStringLiteral("f%1").arg(n)))
            ++n;
        const QString name = QStringLiteral("f%1").arg(n);
        params.insert(name, value);
        return u':' + name;
    };
    auto contains = [&](const QString& expression, const QString& text, Match match = Match::Contains) {
        // An exact match compares the column, cast to text, by plain equality with no case
        // folding.
        if (match == Match::Exact) {
            conditions << dialect.castText(expression) + QStringLiteral(" = ") + bind(text);
            return;
        }
        // A prefix is the substring pattern without its leading wildcard.
        const int from = match == Match::Prefix ? 1 : 0;
        // On SQLite a Prefix search for "ab" binds "[aA][bB]*", which is turkishGlob's
        // "*[aA][bB]*" without its first character.
        if (dialect.isSqlite()) {
            conditions << dialect.castText(expression) + QStringLiteral(" GLOB ") + bind(turkishGlob(text).mid(from));
            return;
        }
        // Other databases compare the dialect's folded form of the column with the text after
        // foldTurkish, and add the dialect's escape clause to the LIKE.
        conditions << dialect.foldedCase(expression) + QStringLiteral(" LIKE ") +
                          bind(likeContains(foldTurkish(text)).mid(from)) + dialect.likeEscape();
    };
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it) {
        const Comparison c = parseFilter(it.value());
        const QString key = sqlColumn(it.key());
        const bool dateColumn = m_dates.contains(it.key(), Qt::CaseInsensitive);
        if (c.op == QLatin1String("LIKE")) {
            contains(dateColumn ? dialect.dateText(key) : key, c.value);
            continue;
        }
        // On a date column a value that parses as dd.MM.yyyy binds a QDate, so ">=01.03.2025"
        // becomes "column >= :fN". A value that does not parse falls through to the number or text
        // comparison below.
        const QDate date = QDate::fromString(c.value, QStringLiteral("dd.MM.yyyy"));
        if (dateColumn && date.isValid()) {
            conditions << QStringLiteral("%1 %2 %3").arg(key, c.op, bind(date));
            continue;
        }
        const bool numericColumn =
            it.key().compare(m_key, Qt::CaseInsensitive) == 0 || m_numeric.contains(it.key(), Qt::CaseInsensitive);
        bool isNumber = false;
        // A comma reads as a decimal point, so "<2,5" compares a numeric column with 2.5; ">abc"
        // on the same column compares the column's text with "abc".
        const double number = QString(c.value).replace(u',', u'.').toDouble(&isNumber);
        const bool numeric = numericColumn && isNumber;
        // A numeric column compares as a number when the text is one; otherwise as text.
        const QString column = numeric ? key : dialect.castText(key);
        conditions
            << QStringLiteral("%1 %2 %3").arg(column, c.op, bind(numeric ? QVariant(number) : QVariant(c.value)));
    }
    // Both ends bind QDates and include their own day.
    for (auto it = m_ranges.begin(); it != m_ranges.end(); ++it) {
        if (it->first.isValid())
            conditions << it.key() + QStringLiteral(" >= ") + bind(it->first);
        if (it->second.isValid())
            conditions << it.key() + QStringLiteral(" <= ") + bind(it->second);
    }
    for (auto it = m_search.begin(); it != m_search.end(); ++it)
        contains(it.key(), it.value(), m_searchMatch.value(it.key()));
    // Every filter, range and search is joined with AND; with none of them the answer is empty and
    // the statement has no WHERE.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString ListQuery::orderBy() const
{
    const QString dir = m_ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Sorting by nothing, or by the key itself, orders on the key alone.
    if (m_sortColumn.isEmpty() || m_sortColumn.compare(m_key, Qt::CaseInsensitive) == 0)
        return QStringLiteral(" ORDER BY ") + m_key + dir;
    // Names sort as a Turkish reader looks them up (Çay after Cam, İsot after Irmak); the key
    // breaks ties so that pages never overlap.
    const QString column = sqlColumn(m_sortColumn);
    const QString sorted = sortsTurkish(m_sortColumn) ? collateTurkish(column) : column;
    QString ties;
    // Tie columns are looked up under the upper-case name setTies stored them under, and they take
    // the same direction as the sort.
    for (const QString& tie : m_ties.value(m_sortColumn.toUpper()))
        ties += QStringLiteral(", ") + tie + dir;
    // Sorting NAME descending with the tie TARIH gives " ORDER BY " + sorted NAME + " DESC, TARIH
    // DESC, ID DESC".
    return QStringLiteral(" ORDER BY ") + sorted + dir + ties + QStringLiteral(", ") + m_key + dir;
}

// The caller must run the statement with the same params map, because where() adds its bound
// values to it.
QString ListQuery::select(const QStringList& columns, const Dialect& dialect, QVariantMap& params) const
{
    QStringList sql;
    for (const QString& c : columns)
        sql << sqlColumn(c);
    return QStringLiteral("SELECT ") + sql.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table +
           where(dialect, params) + orderBy();
}

// Only the filter row and the date ranges are described; search texts and the screen condition are
// left out. Without a caption function the raw column names appear.
QString ListQuery::filterText(const std::function<QString(const QString&)>& caption) const
{
    QStringList parts;
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it) {
        const QString name = caption ? caption(it.key()) : it.key();
        const Comparison c = parseFilter(it.value());
        if (c.op == QLatin1String("LIKE"))
            parts << QStringLiteral("%1 içinde \"%2\"").arg(name, c.value);
        else
            parts << QStringLiteral("%1 %2 %3").arg(name, c.op, c.value);
    }
    for (auto it = m_ranges.begin(); it != m_ranges.end(); ++it) {
        const QString name = caption ? caption(it.key()) : it.key();
        if (it->first.isValid())
            parts << QStringLiteral("%1 >= %2").arg(name, formatDay(it->first));
        if (it->second.isValid())
            parts << QStringLiteral("%1 <= %2").arg(name, formatDay(it->second));
    }
    return parts.join(QStringLiteral(" ve "));
}

} // namespace zs
