#pragma once

#include "reports/ReportData.h"

namespace zs {
class Database;
}

namespace zs::product {

// What the print of one product voucher hands to its templates (report name "UrunIslemFisi"):
// DMQ2 the header with DEPOADI, DEPARTMANADI and PERSONELADI, DMQURUNHAR its lines with the
// products' names (URUNADI) in their order, and the type as heading. Empty when there is no such
// voucher.
ReportData productVoucherPrintData(Database& db, int id);

inline const QString productVoucherReport = QStringLiteral("UrunIslemFisi");

} // namespace zs::product
