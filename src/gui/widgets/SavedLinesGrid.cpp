/*
 * Wires a read-only grid to its own ListModel over a lines query. The query starts bound to
 * voucher ID 0, and showVoucher rebinds that parameter and reloads, so each call replaces the
 * voucher shown.
 */
#include "widgets/SavedLinesGrid.h"

#include "records/ListModel.h"

namespace zs {

namespace {
// The query selects every declared column in `sort` order. Columns with decimals of 0 or more are
// marked numeric.
ListQuery linesQuery(const QString& source, const QList<ListColumn>& columns, const QString& sort)
{
    QStringList names;
    for (const ListColumn& c : columns)
        names << c.column;
    ListQuery query(source, names);
    query.setSort(sort);
    QStringList numeric;
    for (const ListColumn& c : columns)
        if (c.decimals >= 0)
            numeric << c.column;
    query.setNumeric(numeric);
    // Until showVoucher is called, the condition holds FISID 0.
    query.setCondition(QStringLiteral("FISID = :w_fis"), {{QStringLiteral("w_fis"), 0}});
    return query;
}

QStringList captionsOf(const QList<ListColumn>& columns)
{
    QStringList captions;
    for (const ListColumn& c : columns)
        captions << c.caption;
    return captions;
}
} // namespace

SavedLinesGrid::SavedLinesGrid(Database& db, const QString& source, const QList<ListColumn>& columns,
                               const QString& sort, QWidget* parent)
    : DataGrid(parent),
      m_lines(std::make_unique<ListModel>(db, linesQuery(source, columns, sort), captionsOf(columns)))
{
    setObjectName(QStringLiteral("GRIDKAYITLI"));
    setModel(m_lines.get());
    setColumns(columns);
}

SavedLinesGrid::~SavedLinesGrid() = default;

void SavedLinesGrid::showVoucher(int id)
{
    // The whole condition is set again with the new ID, so no earlier voucher's binding remains.
    m_lines->query().setCondition(QStringLiteral("FISID = :w_fis"), {{QStringLiteral("w_fis"), id}});
    m_lines->reload();
}

} // namespace zs
