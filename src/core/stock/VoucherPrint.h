#pragma once

#include "reports/ReportData.h"

namespace zs {
class Database;
}

namespace zs::stock {

// What the print of one voucher hands to its templates, which are registered under the voucher's
// type as report name ("ALIS", "TUKETIM" ...):
// - DMQSTOKFIS: the header with GDEPOADI, CDEPOADI, TESLIMALANADI, TESLIMEDENADI and the vendor's
//   UNVANI;
// - DMQStFsHareket: the lines. A purchase prints them as entered; the other types print one line
//   per stock item (the costing may have split an issue), with ADET and TUTAR summed and FIYAT
//   their quotient, the average price of the item on the voucher;
// - DMTBLBASLIK: the type as heading.
// Empty data when there is no such voucher.
ReportData voucherPrintData(Database& db, int id);

// The report name a voucher prints under: its type.
QString voucherReportName(Database& db, int id);

} // namespace zs::stock
