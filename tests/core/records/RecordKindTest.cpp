// What every kind declares so that a person reads words, not column names.
#include "parties/PartyKinds.h"
#include "records/ColumnCaptions.h"
#include "records/Kinds.h"
#include "reports/ReportTemplateKind.h"
#include "stock/StockCardKind.h"

#include <gtest/gtest.h>

using namespace zs;

TEST(RecordKinds, EveryListColumnHasATurkishCaption)
{
    for (const RecordKind* kind : {&warehouseKind(), &stockGroupKind(), &stockCardKind(), &reportTemplateKind(),
                                   &departmentKind(), &vendorKind(), &personnelKind(), &vendorMovementKind(),
                                   &personnelMovementKind()}) {
        for (const ListColumn& c : kind->listColumns)
            EXPECT_FALSE(c.caption.isEmpty() || c.caption == c.column)
                << kind->table.toStdString() << "." << c.column.toStdString();
        // An edited column the list does not show is still offered by the column chooser.
        for (const FieldDef& f : kind->fields)
            EXPECT_NE(kind->caption(f.column), f.column) << kind->table.toStdString() << "." << f.column.toStdString();
        for (const QString& choice : kind->sortChoices)
            EXPECT_NE(kind->caption(choice), choice) << kind->table.toStdString();
    }
    EXPECT_EQ(stockCardKind().caption("AFIYAT"), QStringLiteral("Alış Fiyatı"));
    // Undeclared columns fall back to the shared table, whatever case the engine hands back.
    EXPECT_EQ(warehouseKind().caption("STOKKODU"), QStringLiteral("Stok Kodu"));
    EXPECT_EQ(commonCaption("sontarihkullanici"), QStringLiteral("Son Değişiklik"));
    EXPECT_EQ(commonCaption("OZEL_ALAN"), QStringLiteral("OZEL_ALAN"));
}
