/*
 * Builds the hand-computed March described in the header: three warehouses, three cards, the
 * purchases, transfer and issues of UN and YAG, and a recipe on UN and ET, then costs the saved
 * lines of UN and YAG. rows flattens a list model into one text per row, with no column names in
 * it, so tests compare whole rows as plain strings.
 */
#include "StockReportFixture.h"

#include "db/Database.h"
#include "reports/ReportFormat.h"
#include "stock/StockCosting.h"

using namespace zs;

void StockReportFixture::SetUp()
{
    CostingFixture::SetUp();
    // When the base fixture has skipped the test, SetUp stops before writing any rows.
    if (IsSkipped())
        return;
    for (const auto& [code, name] :
         QList<std::pair<QString, QString>>{{"01", "Ana Depo"}, {"02", "Mutfak"}, {"03", "Bar"}})
        db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES (:k, :a, 0)", {{"k", code}, {"a", name}});
    for (const auto& [code, name, group, price] : QList<std::tuple<QString, QString, QString, double>>{
             {"UN", "Un", "KURU", 12.5}, {"YAG", "Ayçiçek yağı", "KURU", 40}, {"ET", "Dana eti", "ET", 300}})
        db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, BIRIM, KDVORAN, SFIYAT, MODU) "
                  "VALUES (:k, :a, :g, 'KİLO', 1, :s, 0)",
                  {{"k", code}, {"a", name}, {"g", group}, {"s", price}});
    purchase("01.03.2025", "01", "UN", 10, 10);
    purchase("05.03.2025", "01", "UN", 10, 14);
    purchase("06.03.2025", "01", "YAG", 4, 40);
    // Moves 5 UN into 02 out of 01, as the reports show it (GDEPO 02, CDEPO 01), at 01's average
    // then: (10 x 10 + 10 x 14) / 20 = 12.
    voucher("TRANSFER", "10.03.2025", "02", "01", {{"UN", 5, 12}});
    issue("12.03.2025", "02", "UN", 2, 12);
    issue("18.03.2025", "01", "YAG", 1, 40);
    purchase("20.03.2025", "01", "UN", 5, 16);
    // ET is named only here, so it has a card and a recipe line but no movement.
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, ORAN) VALUES ('KEK', 'UN', 0.2), ('KEK', 'ET', 0.1)");
    // The costing leaves the prices as written (they are the averages) and fills the cost table.
    stock::costSavedLines(db(), {"UN", "YAG"});
}

QStringList StockReportFixture::rows(ListModel& model, const QStringList& columns)
{
    QStringList out;
    model.forEachRow(columns, [&](const QVariantList& row) {
        QStringList cells;
        for (const QVariant& v : row) {
            const QDate date = reportDate(v); // SQLite hands dates back as ISO text
            cells << canonicalText(date.isValid() ? QVariant(date) : v);
        }
        // A row's cells joined by '|' give texts such as "01|UN|25|320|5|60|20|250", the form the
        // tests expect.
        out << cells.join(u'|');
        return true;
    });
    return out;
}
