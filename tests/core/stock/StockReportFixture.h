#pragma once

#include "CostingFixture.h"

#include "records/ListModel.h"

// A small restaurant's March, hand-computed (today is 15.03.2025):
//   warehouses 01 "Ana Depo", 02 "Mutfak", 03 "Bar" (never used)
//   UN  (group KURU, last purchase price 12,50): 01.03 10 @ 10 into 01, 05.03 10 @ 14 into 01,
//       10.03 transfer of 5 from 01 to 02 at 01's average 12, 12.03 consumption of 2 in 02 at 12,
//       20.03 5 @ 16 into 01
//   YAG (group KURU, 40,00): 06.03 4 @ 40 into 01, 18.03 consumption of 1 in 01 at 40
//   ET  (group ET, 300,00): no line; a recipe uses it
class StockReportFixture : public CostingFixture {
protected:
    void SetUp() override;

    // Every row of a list model as "COL=value" texts of the given columns, in list order.
    static QStringList rows(zs::ListModel& model, const QStringList& columns);
};
