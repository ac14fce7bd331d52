#pragma once

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace zs {

class Dialect;

// The WHERE and ORDER BY of a list, built only from declared column names and bound values:
// nothing the user typed reaches the SQL text. Per-column filters come from the grid's filter
// row, search texts from the search fields above a list.
class ListQuery {
public:
    ListQuery(QString table, QStringList columns, QString key = QStringLiteral("ID"));

    const QString& table() const { return m_table; }
    // A FROM that is a query of its own (an account's lines), with the values it binds; they go
    // with every statement the list runs.
    void setSource(const QString& from, const QVariantMap& params)
    {
        m_table = from;
        m_sourceParams = params;
    }
    const QStringList& columns() const { return m_columns; }
    const QString& key() const { return m_key; }
    // A statement that answers no rows, only the columns' types; it neither filters nor sorts.
    QString emptySelect(const QStringList& columns, QVariantMap& params) const
    {
        params.insert(m_sourceParams);
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table +
               QStringLiteral(" WHERE 1 = 0");
    }

    // A filter-row text: "=x", "<>x", ">x", ">=x", "<x", "<=x" compare; any other text is a
    // case-insensitive substring. Empty text removes the column's filter.
    void setFilter(const QString& column, const QString& text);
    QString filter(const QString& column) const { return m_filters.value(column); }
    QMap<QString, QString> filters() const { return m_filters; }
    void clearFilters()
    {
        m_filters.clear();
        m_ranges.clear();
    }
    // How a search field compares: a substring, the beginning of the text (a chooser's name box)
    // or the whole text (a barcode).
    enum class Match { Contains, Prefix, Exact };
    // A search field, kept apart from the grid's filter row; case folds the Turkish way except
    // for an exact match.
    void setSearch(const QString& column, const QString& text, Match match = Match::Contains);
    void clearSearch()
    {
        m_search.clear();
        m_searchMatch.clear();
    }
    void setSort(const QString& column, bool ascending = true);
    // Columns that order the rows tying on `column` before the key does (a vendor's lines of one
    // day in the order they were entered); they need not be list columns.
    void setTies(const QString& column, const QStringList& ties) { m_ties.insert(column.toUpper(), ties); }
    // True while the filter row or a search narrows the list.
    bool narrowed() const { return !m_filters.isEmpty() || !m_ranges.isEmpty() || !m_search.isEmpty(); }
    // A condition of the screen's own (a date range, the lines of one voucher), written with
    // declared column names and bound values (names starting "w_"); empty text removes it. It is
    // not part of the user's filter and is kept when the filter is cleared.
    void setCondition(const QString& sql, const QVariantMap& params = {});
    QString condition() const { return m_condition; }
    // Columns compared as numbers by the filter row ("> 5"); the key always is.
    void setNumeric(const QStringList& columns) { m_numeric = columns; }
    // Date columns: the filter row compares a typed date ("> 01.03.2025") as a date and finds other
    // text in the date as it is shown ("03.2025").
    void setDates(const QStringList& columns) { m_dates = columns; }

    // A filter on a date column from `from` to `to`, both days included; an invalid date leaves
    // that end open. Part of the grid's filter: clearFilters() removes it.
    void setDateRange(const QString& column, const QDate& from, const QDate& to);
    // Columns the database does not hold: the model computes them from each row's key (an
    // account line's balance). They are neither filtered nor sorted by.
    void setComputed(const QStringList& columns) { m_computed = columns; }
    bool isComputed(const QString& column) const { return m_computed.contains(column, Qt::CaseInsensitive); }
    // The columns the database is asked for.
    QStringList sqlColumns() const;
    // Columns that hold text: they sort in Turkish alphabetical order (ListModel finds them),
    // except the codes.
    void setTextColumns(const QStringList& columns) { m_text = columns; }
    // Codes sort by their characters, as the keys they are: the index on the code serves the
    // sort, so a list of a hundred thousand cards shows its first page at once.
    void setCodeColumns(const QStringList& columns) { m_codes = columns; }
    bool sortsTurkish(const QString& column) const
    {
        return m_text.contains(column, Qt::CaseInsensitive) && !m_codes.contains(column, Qt::CaseInsensitive);
    }
    QString sortColumn() const { return m_sortColumn; }
    bool ascending() const { return m_ascending; }

    // " WHERE ..." (or empty) with its values added to `params`.
    QString where(const Dialect& dialect, QVariantMap& params) const;
    QString orderBy() const;
    QString select(const QStringList& columns, const Dialect& dialect, QVariantMap& params) const;
    // The grid's filter as a person reads it, for print headings, each column under its caption:
    // `Stok Adı içinde "şeker" ve KDV Oranı >= 20`.
    QString filterText(const std::function<QString(const QString&)>& caption = {}) const;

private:
    bool known(const QString& column) const;
    QString m_table;
    QVariantMap m_sourceParams;
    QStringList m_columns;
    QString m_key;
    QMap<QString, QString> m_filters;
    QMap<QString, QString> m_search;
    QMap<QString, Match> m_searchMatch;
    QMap<QString, std::pair<QDate, QDate>> m_ranges;
    QString m_condition;
    QVariantMap m_conditionParams;
    QStringList m_numeric;
    QStringList m_dates;
    QStringList m_computed;
    QStringList m_text;
    QStringList m_codes;
    QString m_sortColumn;
    QHash<QString, QStringList> m_ties;
    bool m_ascending = true;
};

} // namespace zs
