#pragma once

#include "reports/ReportData.h"
#include "services/Amount.h"
#include "stock/CostChain.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::stock {

// A stock count ("Stok Sayımı"): what the shelves of one warehouse held on one day, against the
// book. A draft is saved as often as the counting goes on; approving it books the differences as
// one voucher of type SAYIM, after which the count is read-only until that voucher is deleted.

namespace CountState {
inline const QString draft = QStringLiteral("TASLAK");
inline const QString approved = QStringLiteral("ONAYLI");
} // namespace CountState

// The voucher type of a count's differences; it stands after the six types the voucher screen
// offers, so their positions stay.
inline const QString countVoucherType = QStringLiteral("SAYIM");

// One card on the count sheet.
struct CountLine {
    QString stokKodu;
    QString stokAdi;
    QString grup;
    QString birim;
    Amount book;                   // balance at the end of the count's day
    Amount price;                  // the warehouse's cost that day, what a difference is booked at
    std::optional<Amount> counted; // nothing: not counted, no difference is booked
    Amount difference() const { return counted ? *counted - book : Amount(); }
    Amount differenceValue() const { return difference() * price; }
};

struct StockCount {
    int id = 0; // 0 for a count not yet saved
    QString depo;
    QDate tarih;
    QString grup; // the group the sheet was narrowed to; empty: every card
    QString aciklama;
    QString durum = CountState::draft;
    int fisId = 0; // the voucher of an approved count
    QString kullanici;
    QString sonTarihKullanici;
    bool approved() const { return durum == CountState::approved; }
};

// The cards of a warehouse's sheet (every card, or those of one group), sorted by group and name,
// each with its book balance and cost at the end of `date`.
QList<CountLine> countSheet(Database& db, const QString& depo, const QDate& date, const QString& grup = {});

// The book balance and the price a count difference is booked at, of the given codes in `depo`
// at the end of `date`: the cost table where nothing was booked after that day, the costing walk
// of the code where something was.
struct BookFigures {
    Amount book;
    Amount price;
    // The cost table row of the code, when nothing was booked in the warehouse after the day and
    // its average is known: a difference booked that day is then the code's last line.
    int settledCostRow = 0;
    MovedTotals moved; // that row's totals
};
QHash<QString, BookFigures> bookFigures(Database& db, const QString& depo, const QDate& date,
                                        const QStringList& codes = {});

std::optional<StockCount> loadCount(Database& db, int id);
// The counted quantities of a saved count, by stock code.
QHash<QString, Amount> countedQuantities(Database& db, int id);
// The sheet of a saved count with its counted quantities filled in.
QList<CountLine> countSheetOf(Database& db, const StockCount& count);

namespace CountTexts {
inline const QString warehouseMissing = QStringLiteral("Sayım için depo seçilmelidir.");
inline const QString dateMissing = QStringLiteral("Sayım tarihi girilmelidir.");
inline const QString alreadyApproved = QStringLiteral(
    "Bu sayım onaylanmış; değiştirilemez. Düzeltmek için sayım fişini silip sayımı yeniden onaylayınız.");
inline const QString nothingCounted = QStringLiteral("Sayımda sayılmış bir kalem yok.");
inline const QString countVoucherLocked = QStringLiteral("Sayım Fişi Değiştirilemez; sayımdan düzeltiniz.");
inline const QString missingCount = QStringLiteral("Sayım bulunamadı.");
inline const QString approvedNotDeleted = QStringLiteral("Onaylanmış sayım silinemez; önce sayım fişini siliniz.");
} // namespace CountTexts

// Saves a draft: the header and the counted quantities (codes without a quantity are not kept).
// Answers the count's ID; throws UserError with the refusal. An edit writes the audit text of the
// quantities that changed.
int saveCountDraft(Session& session, StockCount count, const QHash<QString, Amount>& counted);

struct ApprovedCount {
    int fisId = 0;
    QString fisNo;
    int surplusLines = 0;
    int shortageLines = 0;
};
// Approves a draft in one transaction: the book and cost as they stand now, one voucher of type
// SAYIM (surplus lines enter the warehouse, shortages leave it, both at the day's cost), the
// costing of the codes, the count marked approved, the audit record. Throws UserError.
ApprovedCount approveCount(Session& session, int countId);

// A draft count goes with its lines; an approved one is refused. Throws UserError.
void deleteCount(Session& session, int countId);

// The printed sheet ("SayimFoyu"): the count's heading (DMSAYIM: DEPO, DEPOADI, TARIH, GRUP,
// ACIKLAMA) and its cards in sheet order (DMQSAYIM: STOKKODU, STOKADI, GRUP, BIRIM, DEFTER, SAYILAN).
// The default template prints it blank, to be filled in by hand in the store room.
inline const QString countSheetReportName = QStringLiteral("SayimFoyu");
ReportData countSheetData(Database& db, const StockCount& count, const QList<CountLine>& lines);

// The sheet as a workbook a tablet's spreadsheet fills in and "count import" reads back: the
// stock code in column A (as text, so 0101 keeps its zero), "Sayılan" empty in column B, then the
// card's name, unit and group; a caption row on top. No book figures: nobody counts towards them.
struct CountSheetTable {
    QStringList captions;
    QList<QVariantList> rows;
};
CountSheetTable countSheetTable(Database& db, const QString& depo, const QDate& date, const QString& grup = {});

// Deleting a count's voucher re-opens the count (inside the delete's transaction).
void reopenCountOfVoucher(Database& db, int fisId);

} // namespace zs::stock
