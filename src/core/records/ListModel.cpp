/*
 * Table model over a ListQuery that reads rows lazily in pages of pageSize, cached by page index
 * in m_pages. reload clears the cache and reads page 0, and while the total is unknown the view's
 * fetchMore adds one page at a time. Computed columns are not selected: they are left null and a
 * Computer callback fills them per page. Counts and sums run as separate SQL over the query's
 * WHERE. SQL failures met while the view paints, scrolls or sorts go once to reportFailure, which
 * sets m_failed; data then answers nothing and fetching stops until a reload succeeds.
 */
#include "records/ListModel.h"

#include "db/SqlNames.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/Amount.h"

#include <QDebug>

#include <QSqlField>
#include <QSqlRecord>

namespace zs {

ListModel::ListModel(Database& db, ListQuery query, QStringList captions, QObject* parent, Computer computer)
    : QAbstractTableModel(parent), m_db(db), m_query(std::move(query)), m_columns(m_query.columns()),
      m_captions(std::move(captions)), m_computer(std::move(computer))
{
    // The text columns must be known before the first page is read, since reload() in the
    // constructor already sorts with them.
    m_query.setTextColumns(textColumns());
    reload();
}

QStringList ListModel::textColumns() const
{
    // The engine says which columns hold text; only those take the Turkish collation (PostgreSQL
    // refuses a collation on a number or a date). A column SQLite cannot type is taken as text:
    // there the collation leaves numbers alone.
    // Computed columns are not asked for: the database does not hold them.
    const QStringList columns = m_query.sqlColumns();
    QVariantMap params; // a source of its own (an account's lines) binds its values
    QStringList sql;
    for (const QString& c : columns)
        sql << sqlColumn(c);
    // This statement is run only to read the result's column types from its record.
    QSqlQuery q = m_db.exec(m_query.emptySelect(sql, params), params);
    const QSqlRecord record = q.record();
    QStringList text;
    for (int i = 0; i < record.count() && i < columns.size(); ++i) {
        const int type = record.field(i).metaType().id();
        // Both QString and UnknownType count as text; every other type is left without the
        // collation.
        if (type == QMetaType::QString || type == QMetaType::UnknownType)
            text << columns.at(i);
    }
    return text;
}

void ListModel::reload()
{
    beginResetModel();
    m_pages.clear();
    ++m_generation;
    m_count = 0;
    m_countKnown = true;
    try {
        const int first = int(page(0).size());
        m_count = first;
        // A first page shorter than pageSize settles the count, for example 37 rows from a page
        // with room for more. A full page leaves the count open for fetchMore.
        m_countKnown = first < pageSize; // a short first page is the whole list
        m_failed = false;
    } catch (...) {
        endResetModel(); // the view must see an empty list, never a reset left open
        throw;
    }
    endResetModel();
}

void ListModel::reportFailure(std::exception_ptr error) const
{
    // Only the first failure is reported. Later ones are swallowed until reload clears m_failed.
    if (m_failed)
        return;
    m_failed = true;
    // A callback that has been set takes the error. Otherwise it is only logged, with DbError
    // details where available.
    if (m_reportError) {
        m_reportError(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        qWarning().noquote() << e.details();
    } catch (const std::exception& e) {
        qWarning() << e.what();
    } catch (...) {
        qWarning() << "list model failure";
    }
}

int ListModel::countAll()
{
    if (m_countKnown)
        return m_count;
    // An unknown total is settled by COUNT(*). Rows beyond the loaded ones are announced to the
    // view and read by page only when shown.
    const int total = int(countOf(QString()));
    m_countKnown = true;
    // When the table has shrunk since the pages were read, the count is kept and no rows are
    // removed.
    if (total > m_count) {
        beginInsertRows({}, m_count, total - 1);
        m_count = total;
        endInsertRows();
    }
    return m_count;
}

bool ListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_countKnown && !m_failed;
}

void ListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_countKnown || m_failed)
        return;
    // While the count is unknown every loaded page was full, so m_count / pageSize is the next
    // page: 200 rows with a pageSize of 100 gives page 2.
    const int next = m_count / pageSize;
    int got = 0;
    try {
        got = int(page(next).size()); // the view scrolls on: no exception may unwind through it
    } catch (...) {
        reportFailure(std::current_exception());
        return;
    }
    if (got < pageSize)
        m_countKnown = true;
    if (got > 0) {
        beginInsertRows({}, m_count, m_count + got - 1);
        m_count += got;
        endInsertRows();
    }
}

QString ListModel::aggregate(const QString& expression) const
{
    QVariantMap params;
    // The query's table and WHERE are used without ORDER BY or LIMIT, so the result covers every
    // filtered row, not only the loaded pages.
    const QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + m_query.table() +
                        m_query.where(m_db.dialect(), params);
    return m_db.scalar(sql, params).toString();
}

qint64 ListModel::countOf(const QString& column) const
{
    // COUNT(column) skips NULLs, as a footer count by column does.
    const QString what =
        column.isEmpty() || columnOf(column) < 0 || m_query.isComputed(column) ? QStringLiteral("*") : column;
    return aggregate(QStringLiteral("COUNT(") + what + u')').toLongLong();
}

double ListModel::sumOf(const QString& column) const
{
    // A computed or unknown column sums to 0 because the database has no such column.
    if (columnOf(column) < 0 || m_query.isComputed(column))
        return 0;
    return aggregate(QStringLiteral("COALESCE(SUM(") + column + QStringLiteral("), 0)")).toDouble();
}

const QVariantList* ListModel::rowData(int row) const
{
    // A row at or beyond m_count gives null, and a valid row may run SQL to load its page.
    if (row < 0 || row >= m_count)
        return nullptr;
    const QList<QVariantList>& rows = page(row / pageSize);
    const int offset = row % pageSize;
    // A page that came back shorter than the count expects gives null for the missing rows.
    return offset < rows.size() ? &rows.at(offset) : nullptr;
}

const QList<QVariantList>& ListModel::page(int page) const
{
    // A missing page is read with LIMIT and OFFSET, for example page 3 with a pageSize of 100
    // reads from OFFSET 300, and is then cached until reload.
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        QVariantMap params;
        const QStringList sqlColumns = m_query.sqlColumns();
        const QString sql =
            m_query.select(sqlColumns, m_db.dialect(), params) + QStringLiteral(" LIMIT :lim OFFSET :off");
        params.insert(QStringLiteral("lim"), pageSize);
        params.insert(QStringLiteral("off"), page * pageSize);
        QSqlQuery q = m_db.exec(sql, params);
        QList<QVariantList> rows;
        rows.reserve(pageSize);
        while (q.next())
            rows << completeRow(m_columns, q);
        // The computer receives the index of the page's first row along with the rows, so it fills
        // computed cells in place before caching.
        if (m_computer && hasComputed())
            m_computer(*this, page * pageSize, rows);
        it = m_pages.insert(page, rows);
    }
    return *it;
}

int ListModel::columnOf(const QString& column) const
{
    // Column names match case-insensitively, and -1 means the model has no such column.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ListModel::value(int row, const QString& column) const
{
    const int c = columnOf(column);
    const QVariantList* r = rowData(row);
    return r && c >= 0 ? r->value(c) : QVariant();
}

QVariant ListModel::key(int row) const
{
    return value(row, m_query.key());
}

int ListModel::rowOfKey(const QVariant& key, int within)
{
    // An invalid or empty key is never searched for.
    if (!key.isValid() || key.toString().isEmpty())
        return -1;
    const int c = columnOf(m_query.key());
    for (int index = 0;; ++index) {
        // The search stops past the known end or once `within` rows are covered: with 500 and a
        // pageSize of 100, pages 0 to 4 are searched.
        if ((index * pageSize >= m_count && m_countKnown) || index * pageSize >= within)
            return -1;
        const QList<QVariantList>& rows = page(index);
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).value(c).toString() == key.toString()) {
                while (!m_countKnown && m_count <= index * pageSize + i)
                    fetchMore(); // make the found row reachable
                return index * pageSize + i;
            }
        // A short page is the last one, so the key is not in the list.
        if (rows.size() < pageSize)
            return -1;
    }
}

QVariantList ListModel::completeRow(const QStringList& columns, const QSqlQuery& q) const
{
    QVariantList r;
    r.reserve(columns.size());
    // The query index advances only for selected columns. For columns A, X (computed) and B the
    // row is q.value(0), null, q.value(1).
    int sql = 0;
    for (const QString& c : columns)
        r << (m_query.isComputed(c) ? QVariant() : q.value(sql++));
    return r;
}

ListModel::Computer ListModel::byKey(const QString& column, QHash<qint64, double> figures)
{
    // Each row's key is looked up as a 64-bit integer, and the figure, or null when the key is
    // absent, goes into the named column.
    return [column, figures = std::move(figures)](const ListModel& model, int, QList<QVariantList>& rows) {
        const int c = model.columnOf(column);
        const int key = model.columnOf(model.query().key());
        // When the model lacks either column, the rows are left unchanged.
        if (c < 0 || key < 0)
            return;
        for (QVariantList& r : rows) {
            const auto it = figures.constFind(r.at(key).toLongLong());
            r[c] = it == figures.cend() ? QVariant() : QVariant(*it);
        }
    };
}

bool ListModel::hasComputed() const
{
    for (const QString& c : m_columns)
        if (m_query.isComputed(c))
            return true;
    return false;
}

void ListModel::forEachRow(const QStringList& columns, const std::function<bool(const QVariantList&)>& row) const
{
    QStringList known;
    for (const QString& c : columns)
        if (columnOf(c) >= 0)
            known << c;
    // Requested columns that the model does not have are dropped; when none remain, nothing is
    // read.
    if (known.isEmpty())
        return;
    QVariantMap params;
    // Without computed columns, only the wanted columns are selected and streamed. The callback
    // returning false stops the read.
    if (!hasComputed()) {
        QSqlQuery q = m_db.exec(m_query.select(known, m_db.dialect(), params), params);
        while (q.next())
            if (!row(completeRow(known, q)))
                return;
        return;
    }
    // Computed columns are worked out from whole rows, a page at a time in list order, once the
    // read has ended (the computer may run statements of its own on the connection).
    QList<QVariantList> rows;
    {
        QSqlQuery q = m_db.exec(m_query.select(m_query.sqlColumns(), m_db.dialect(), params), params);
        while (q.next())
            rows << completeRow(m_columns, q);
    }
    QList<int> wanted;
    for (const QString& c : known)
        wanted << columnOf(c);
    for (qsizetype first = 0; first < rows.size(); first += pageSize) {
        // Rows are handed to the computer in pageSize batches with each batch's first index, the
        // same way page() does.
        QList<QVariantList> page = rows.mid(first, pageSize);
        if (m_computer)
            m_computer(*this, int(first), page);
        for (const QVariantList& whole : std::as_const(page)) {
            QVariantList r;
            r.reserve(wanted.size());
            // Each whole row is reduced to the requested columns, in the order the caller asked
            // for them.
            for (int c : std::as_const(wanted))
                r << whole.at(c);
            if (!row(r))
                return;
        }
    }
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}
int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    // After a failure every cell reads empty, so painting runs no more SQL.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || m_failed)
        return {};
    const QVariantList* r = nullptr;
    try {
        r = rowData(index.row()); // runs SQL while the view paints
    } catch (...) {
        reportFailure(std::current_exception());
        return {};
    }
    if (!r)
        return {};
    const QVariant v = r->value(index.column());
    // EditRole and null values are returned raw; only DisplayRole text is reformatted.
    if (role != Qt::DisplayRole || v.isNull())
        return v;
    // SQLite hands dates back as ISO text: they read dd.MM.yyyy as on PostgreSQL.
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        // Only text of ten characters with dashes at positions 4 and 7 that parses as an ISO date
        // is shown through formatDate.
        if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-')
            if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
                return formatDate(day);
    }
    return canonicalText(v);
}

QString ListModel::caption(const QString& column) const
{
    const int c = columnOf(column);
    // A column with no declared caption, or one that is unknown, shows its own name.
    const QString declared = c < 0 ? QString() : m_captions.value(c);
    return declared.isEmpty() ? column : declared;
}

QString ListModel::filterText() const
{
    // The filter description names columns by their captions.
    return m_query.filterText([this](const QString& column) { return caption(column); });
}

void ListModel::setHeaderTip(const QString& column, const QString& tip)
{
    const int c = columnOf(column);
    if (c < 0)
        return;
    // An empty tip removes the column's tooltip.
    if (tip.isEmpty())
        m_tips.remove(c);
    else
        m_tips.insert(c, tip);
    emit headerDataChanged(Qt::Horizontal, c, c);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Tooltips are answered before the bounds check below, but only for sections that have one.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && m_tips.contains(section))
        return m_tips.value(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString caption = m_captions.value(section);
    return caption.isEmpty() ? m_columns.at(section) : caption;
}

void ListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // Sorting changes the query's order and re-reads from page 0. A failure is reported, not
    // thrown, because the call comes from the view's header.
    m_query.setSort(m_columns.at(column), order == Qt::AscendingOrder);
    try {
        reload(); // asked by the view's header
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

} // namespace zs
