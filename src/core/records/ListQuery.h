#pragma once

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
    const QStringList& columns() const { return m_columns; }
    const QString& key() const { return m_key; }

    // A filter-row text: "=x", "<>x", ">x", ">=x", "<x", "<=x" compare; any other text is a
    // case-insensitive substring. Empty text removes the column's filter.
    void setFilter(const QString& column, const QString& text);
    QString filter(const QString& column) const { return m_filters.value(column); }
    QMap<QString, QString> filters() const { return m_filters; }
    void clearFilters() { m_filters.clear(); }
    // A search field: substring of the column, kept apart from the grid's filter row.
    void setSearch(const QString& column, const QString& text);
    void clearSearch() { m_search.clear(); }
    void setSort(const QString& column, bool ascending = true);
    // A condition of the screen's own (a date range, the lines of one voucher), written with
    // declared column names and bound values (names starting "w_"); empty text removes it. It is
    // not part of the user's filter and is kept when the filter is cleared.
    void setCondition(const QString& sql, const QVariantMap& params = {});
    QString condition() const { return m_condition; }
    // Columns compared as numbers by the filter row ("> 5"); the key always is.
    void setNumeric(const QStringList& columns) { m_numeric = columns; }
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
    QStringList m_columns;
    QString m_key;
    QMap<QString, QString> m_filters;
    QMap<QString, QString> m_search;
    QStringList m_numeric;
    QString m_condition;
    QVariantMap m_conditionParams;
    QStringList m_text;
    QStringList m_codes;
    QString m_sortColumn;
    bool m_ascending = true;
};

} // namespace zs
