#pragma once

#include "reports/ReportList.h"

namespace zs {
class Database;
class ListModel;
} // namespace zs

namespace zs::stock {

// "Tüketim Malzeme Defteri": stock cards with movement lines, and for the printed ledger each
// card's receipt lines (DURUM 'GIRIS', the purchases) and issue lines (every other line) of every
// warehouse. The grid shows the cards; their lines follow them only on paper.
const ReportList& consumptionLedgerList();

// Aliases of the two detail datasets of the printed ledger.
inline const QString ledgerReceiptsAlias = QStringLiteral("DMQGIRIS");
inline const QString ledgerIssuesAlias = QStringLiteral("DMQCIKIS");

// What the last command loaded: the cards, and the dates of the lines that print with them.
struct LedgerSelection {
    QString warehouse;              // "Göster": cards with a line in this warehouse ...
    QString group;                  // ... of this stock group
    std::optional<DateRange> range; // the lines' dates; none: every line ("Tüm Liste")
    bool chosen = false;            // "Göster" (warehouse and group) rather than every card with a line
    QString text() const;           // what the printed heading says
};

// "Göster": the cards of `group` that have a line in `warehouse`, with their lines of the range;
// an empty warehouse or group finds no card. "Tarih Filtrele": every card that has a line, with
// its lines of the range. "Tüm Liste": the same with every line.
void loadLedger(ListQuery& query, const LedgerSelection& selection);

// The printed ledger: the cards the grid shows (filter included) under DMT_DEF, each with its
// receipt and issue lines as detail datasets.
ReportData ledgerData(Database& db, const ListModel& cards, const LedgerSelection& selection);

} // namespace zs::stock
