/*
 * Editors for one option of a product or of a product group, plus the list of one group's options.
 * Each editor passes the owner's code to its engine. The list runs a query restricted to the group
 * and opens the group editor for the same group.
 */
#include "product/ProductOptionScreens.h"

#include "product/ProductKinds.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"

namespace zs {

namespace {
// The options of one group, in the order they were entered.
ListQuery groupOptions(const QString& groupCode)
{
    // The kind's list columns plus MODU, which the list then hides.
    QStringList columns;
    for (const ListColumn& c : groupOptionKind().listColumns)
        columns << c.column;
    columns << QStringLiteral("MODU");
    // Binding the group code as :g limits the rows to that group. The list query and its source
    // use the same text.
    const QString from = QStringLiteral("(SELECT * FROM UGRUPOZELLIK WHERE GRUPKODU = :g) GO");
    ListQuery query(from, columns);
    query.setSource(from, {{QStringLiteral("g"), groupCode}});
    // Sorting by ID gives the order the options were entered in.
    query.setSort(QStringLiteral("ID"));
    return query;
}
} // namespace

TfUrunEkOzellikIsl::TfUrunEkOzellikIsl(Session& session, const QString& productCode, const QString& productName,
                                       QWidget* parent)
    : RecordEditor(session, productOptionKind(), parent)
{
    // The parent code ties the option to the product it belongs to.
    engine().setParentCode(productCode);
    setWindowTitle(productCode + QStringLiteral(" : ") + productName);
    resize(480, 230);
}

TfUrunGrupEkOzellikIsl::TfUrunGrupEkOzellikIsl(Session& session, const QString& groupCode, QWidget* parent)
    : RecordEditor(session, groupOptionKind(), parent)
{
    engine().setParentCode(groupCode);
    resize(480, 230);
}

TfUrunGrupEkOzellikListe::TfUrunGrupEkOzellikListe(Session& session, const QString& groupCode,
                                                   const QString& groupName, QWidget* parent)
    : RecordListScreen(session, groupOptionKind(), groupOptions(groupCode), false, parent), m_group(groupCode)
{
    setWindowTitle(groupCode + QStringLiteral(" : ") + groupName);
    grid()->setColumnShown(QStringLiteral("MODU"), false);
    model()->query().setNumeric({QStringLiteral("EKFIYAT")});
    resize(900, 460);
}

RecordEditor* TfUrunGrupEkOzellikListe::createEditor()
{
    // New and shown options always belong to the group the list was opened for.
    return new TfUrunGrupEkOzellikIsl(m_session, m_group, this);
}

} // namespace zs
