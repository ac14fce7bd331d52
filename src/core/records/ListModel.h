#pragma once

#include "records/ListQuery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVariantList>

#include <exception>
#include <functional>

class QSqlQuery;

namespace zs {

class Database;

// A read-only list over one table that stays instant on a million rows: the row count and the
// footer figures come from SQL, rows are fetched in pages as the view asks for them, and
// filtering and sorting happen in the database with bound values.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int pageSize = 200;

    // Fills the query's computed columns of rows read in list order (every column of the model,
    // in its order); `first` is the list row of rows[0]. Called for each page the view reads and,
    // a page at a time, for forEachRow.
    using Computer = std::function<void(const ListModel& model, int first, QList<QVariantList>& rows)>;
    // A computer that fills `column` of each row with the figure kept for the row's key.
    static Computer byKey(const QString& column, QHash<qint64, double> figures);

    ListModel(Database& db, ListQuery query, QStringList captions = {}, QObject* parent = nullptr,
              Computer computer = {});
    // Takes effect with the next reload.
    void setComputer(Computer computer) { m_computer = std::move(computer); }

    // Where a failure goes that happens while a view asks for rows (painting, scrolling,
    // sorting), where an exception must not unwind through the view. Reported once: the model
    // then shows no more rows and runs no SQL until the next successful reload().
    using ErrorReporter = std::function<void(std::exception_ptr)>;
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    bool failed() const { return m_failed; }

    ListQuery& query() { return m_query; }
    const ListQuery& query() const { return m_query; }
    // Runs the query again (after a filter, search or sort change, or a write). Only the first
    // page is read; the full count follows from `countAll` (the grid runs it once it is idle)
    // or from scrolling on (fetchMore). A failure leaves the list empty and is thrown.
    void reload();
    // Counts the filtered rows in SQL and makes them all reachable. Answers the count.
    int countAll();
    bool countKnown() const { return m_countKnown; }
    // Counts the reloads: rows of one generation stand in one order under one filter.
    int generation() const { return m_generation; }
    // Row of the record with this key among the first `within` rows, -1 when not there.
    int rowOfKey(const QVariant& key, int within = 50 * pageSize);
    QVariant key(int row) const;
    QVariant value(int row, const QString& column) const;
    int columnOf(const QString& column) const;
    QString columnName(int column) const { return m_columns.value(column); }
    // What a person reads for a column: the screen's caption, else the column's name.
    QString caption(const QString& column) const;
    // The header's tooltip of a column: what its figure is, where the caption is too short to say.
    void setHeaderTip(const QString& column, const QString& tip);
    // The filter row as a person reads it, under the captions (print headings).
    QString filterText() const;

    // Footer figures over the filtered rows, computed by the database.
    qint64 countOf(const QString& column) const;
    double sumOf(const QString& column) const;
    // Every filtered row in list order, for export and print; stops when `row` answers false.
    void forEachRow(const QStringList& columns, const std::function<bool(const QVariantList&)>& row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    const QVariantList* rowData(int row) const;
    const QList<QVariantList>& page(int index) const;
    QString aggregate(const QString& expression) const;
    // A row read from the database in the order of `columns`, the computed ones left empty.
    QVariantList completeRow(const QStringList& columns, const QSqlQuery& q) const;
    bool hasComputed() const;
    QStringList textColumns() const;
    void reportFailure(std::exception_ptr error) const;

    Database& m_db;
    ListQuery m_query;
    QStringList m_columns;
    QStringList m_captions;
    QHash<int, QString> m_tips;
    Computer m_computer;
    int m_count = 0; // rows the view may ask for
    int m_generation = 0;
    bool m_countKnown = false;
    mutable QHash<int, QList<QVariantList>> m_pages;
    ErrorReporter m_reportError;
    mutable bool m_failed = false;
};

} // namespace zs
