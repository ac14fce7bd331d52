#pragma once

#include "reports/ReportList.h"

namespace zs {

// "Log Listesi": the audit log (LOG) as every screen writes it, read only.
const ReportList& auditLogList();

// The four search fields: "K.No", "&Kullanıcı", "İçinde Ara" (inside the change text), "Tablo".
// Each one filled narrows the list to the rows whose column holds its text, whatever the case.
struct LogSearch {
    QString recordNo;
    QString user;
    QString text;
    QString table;
    bool isEmpty() const { return recordNo.isEmpty() && user.isEmpty() && text.isEmpty() && table.isEmpty(); }
};

// "Tüm &Liste": every row, newest first; the grid's filter stays.
void loadWholeLog(ListQuery& query);
// A change in a search field: every row that matches the fields and the grid's filter, by number.
void searchLog(ListQuery& query, const LogSearch& search);
// "Tarih Aralığı": the rows of the range, oldest first; the range becomes the grid's filter in
// place of what it held.
void loadLogRange(ListQuery& query, const DateRange& range);

} // namespace zs
