// What the product kinds declare so that a person reads words, not column names.
#include "product/ProductKinds.h"
#include "records/ColumnCaptions.h"

#include <gtest/gtest.h>

using namespace zs;

TEST(ProductKinds, EveryColumnTheListsCarryReadsInTurkish)
{
    for (const RecordKind* kind : {&productKind(), &productGroupKind(), &productOptionKind(), &groupOptionKind()}) {
        // The grid, the column chooser, the print and the export name every list column and
        // every field the editor reads from the same rows.
        QStringList columns = kind->listColumnNames();
        for (const FieldDef& f : kind->fields)
            columns << f.column;
        for (const QString& column : columns)
            EXPECT_NE(kind->caption(column), column) << kind->table.toStdString() << "." << column.toStdString();
        for (const QString& choice : kind->sortChoices)
            EXPECT_NE(kind->caption(choice), choice) << kind->table.toStdString();
    }
    EXPECT_EQ(productKind().caption("RECETEVAR"), QStringLiteral("RECETE")) << "the list's own caption";
    EXPECT_EQ(productKind().caption("GRUPADI"), QStringLiteral("Grup Adı"));
}
