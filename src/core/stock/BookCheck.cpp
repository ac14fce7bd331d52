/*
 * Checks the stock books of the period database and can repair what it finds. checkBooks opens one
 * transaction and reads every STOKHAREKET line once into per-voucher sums and per-code counts. It
 * compares these with STOKFIS headers and STOK cards, then checks URUNFIS against URUNHAR,
 * approved SAYIM rows and, on PostgreSQL, key sequences. Each check adds findings with at most
 * five examples and notes in Mends what a repair would write. When mending, repair, a costing
 * rebuild and one audit record run before the same transaction commits; otherwise a rolled-back
 * costing trial follows. bookCheckText renders the result.
 */
#include "stock/BookCheck.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/GroupedSums.h"
#include "db/RowScan.h"
#include "db/Schema.h"
#include "services/Session.h"
#include "stock/PriceCommands.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"
#include "stock/StockCount.h"
#include "stock/VoucherArithmetic.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace zs::stock {

namespace {

// This is the number of examples kept per finding; the PostgreSQL query for oversized lines
// repeats it as LIMIT 5.
constexpr int exampleCount = 5;
// A figure no column of the books keeps: what older versions stored on SQLite from an overflow.
constexpr double widest = 1e14;

// What the movement lines of one voucher add up to.
struct LineSums {
    qint64 lines = 0;
    // The line shown in reports: the lowest ID on PostgreSQL, and the first line met in the scan
    // on SQLite.
    qint64 firstLine = 0;
    Amount tutar;
    Amount kdv;
    QString fisNo;
    // Set when the voucher's lines do not all carry the same FISNO.
    bool mixedNumbers = false;
    bool oversized = false; // a figure no column keeps: told apart, not summed
};

// What one pass over the movement lines found.
struct LinePass {
    qint64 lines = 0;
    std::map<qint64, LineSums> byVoucher; // FISID (-1: none) -> its lines
    // Line count per STOKKODU, used by the card check.
    QHash<QString, qint64> byCode;
    qint64 oversized = 0;
    QStringList oversizedExamples;
};

QString figure(Amount a) { return formatTurkish(a, 2); }

// NaN and infinities fail, as do magnitudes of 1e14 and above.
bool fits(double v) { return std::isfinite(v) && std::fabs(v) < widest; }

// A voucher of the stock tables as a person finds it: its number and its key.
QString voucherName(const QString& fisNo, qint64 id)
{
    return QStringLiteral("fiş %1 (ID %2)").arg(fisNo.isEmpty() ? QStringLiteral("-") : fisNo).arg(id);
}

// Adds one SQLite line to the pass. An oversized line still counts toward the line total and its
// code, but its amounts are left out, and its voucher is marked so the totals check passes over
// it.
void addLine(LinePass& pass, qint64 fisId, qint64 lineId, const QString& fisNo, const QString& code,
             const double figures[3], double tutar, double kdv)
{
    ++pass.lines;
    pass.byCode[code] += 1;
    LineSums& s = pass.byVoucher[fisId];
    // The first line of a voucher sets the number the later lines are compared with.
    if (s.lines == 0) {
        s.firstLine = lineId;
        s.fisNo = fisNo;
    } else if (s.fisNo != fisNo) {
        s.mixedNumbers = true;
    }
    ++s.lines;
    if (!fits(figures[0]) || !fits(figures[1]) || !fits(tutar) || !fits(kdv)) {
        ++pass.oversized;
        s.oversized = true;
        // Figures are printed with 17 significant digits so the stored double is shown in full.
        if (pass.oversizedExamples.size() < exampleCount)
            pass.oversizedExamples << QStringLiteral("satır ID %1 (fiş ID %2, %3): adet %4, fiyat %5, tutar %6")
                                          .arg(lineId)
                                          .arg(fisId)
                                          .arg(code)
                                          .arg(figures[0], 0, 'g', 17)
                                          .arg(figures[1], 0, 'g', 17)
                                          .arg(tutar, 0, 'g', 17);
        return;
    }
    s.tutar += Amount::fromDouble(tutar);
    s.kdv += Amount::fromDouble(kdv);
}

// SQLite groups by sorting every line; summing a million lines in a hash here reads them once.
// PostgreSQL hashes both groupings in the server in one pass.
LinePass scanLines(Database& db)
{
    LinePass pass;
    if (db.dialect().isSqlite()) {
        RowScan q(db, QStringLiteral("SELECT ID, FISID, FISNO, STOKKODU, ADET, FIYAT, TUTAR, KDVTUTAR FROM STOKHAREKET"));
        while (q.next()) {
            const double figures[2] = {q.real(4), q.real(5)};
            const double all[3] = {figures[0], figures[1], 0};
            // Lines with a NULL FISID are gathered under -1, the same key the PostgreSQL query
            // makes with COALESCE.
            addLine(pass, q.isNull(1) ? -1 : q.integer(1), q.integer(0), q.text(2), q.text(3), all, q.real(6),
                    q.real(7));
        }
        return pass;
    }
    // GROUPING SETS returns two kinds of rows in one scan: per FISID, where column 6 is NULL, and
    // per STOKKODU, where GROUPING(FISID) is 1. Column 1 is the voucher key, 2 the first line ID,
    // 3 and 4 the smallest and largest FISNO, 5 the lines without FISNO, 7 the line count, 8 and 9
    // the sums, and 10 the oversized lines.
    RowScan q(db, QStringLiteral(
                      "SELECT GROUPING(FISID), COALESCE(FISID, -1), MIN(ID), MIN(FISNO), MAX(FISNO), "
                      "COUNT(*) - COUNT(FISNO), STOKKODU, COUNT(*), SUM(TUTAR), SUM(KDVTUTAR), "
                      "SUM(CASE WHEN ABS(ADET) >= 1e14 OR ABS(FIYAT) >= 1e14 OR ABS(TUTAR) >= 1e14 "
                      "OR ABS(KDVTUTAR) >= 1e14 THEN 1 ELSE 0 END) "
                      "FROM STOKHAREKET GROUP BY GROUPING SETS ((FISID), (STOKKODU))"));
    while (q.next()) {
        if (q.integer(0) == 1) { // a stock code's group
            pass.byCode[q.text(6)] += q.integer(7);
            continue;
        }
        LineSums& s = pass.byVoucher[q.integer(1)];
        s.lines = q.integer(7);
        pass.lines += s.lines;
        s.firstLine = q.integer(2);
        s.fisNo = q.text(3);
        // The numbers count as mixed when the smallest and largest FISNO differ or any line has
        // none. For example, "A", "A" and NULL give MIN = MAX = "A" but one missing number, so the
        // voucher is mixed.
        s.mixedNumbers = q.text(3) != q.text(4) || q.integer(5) > 0;
        pass.oversized += q.integer(10);
        s.oversized = q.integer(10) > 0;
        // The server's sums include any oversized figures, so they are kept only when the voucher
        // has none.
        if (!s.oversized) {
            s.tutar = Amount::fromDouble(q.real(8));
            s.kdv = Amount::fromDouble(q.real(9));
        }
    }
    if (pass.oversized > 0) {
        // The grouped rows carry no single lines, so the examples come from a second query limited
        // to the five lowest IDs.
        RowScan o(db, QStringLiteral("SELECT ID, FISID, STOKKODU, ADET, FIYAT, TUTAR FROM STOKHAREKET WHERE "
                                     "ABS(ADET) >= 1e14 OR ABS(FIYAT) >= 1e14 OR ABS(TUTAR) >= 1e14 "
                                     "OR ABS(KDVTUTAR) >= 1e14 ORDER BY ID LIMIT 5"));
        while (o.next())
            pass.oversizedExamples << QStringLiteral("satır ID %1 (fiş ID %2, %3): adet %4, fiyat %5, tutar %6")
                                          .arg(o.integer(0))
                                          .arg(o.integer(1))
                                          .arg(o.text(2))
                                          .arg(o.real(3), 0, 'g', 17)
                                          .arg(o.real(4), 0, 'g', 17)
                                          .arg(o.real(5), 0, 'g', 17);
    }
    return pass;
}

void addFinding(BookCheck& check, BookFinding f)
{
    // Findings with a zero count are dropped, so a check that finds nothing adds nothing.
    if (f.count > 0)
        check.findings << std::move(f);
}

void addExample(BookFinding& f, const QString& example)
{
    // Every call adds to the count, but only the first five examples are kept; bookCheckText
    // reports the rest as a number.
    ++f.count;
    if (f.examples.size() < exampleCount)
        f.examples << example;
}

// What a repair writes, found while checking.
struct Mends {
    struct Totals {
        qint64 id;
        Amount tutar, kdv;
        qint64 lines;
    };
    std::vector<Totals> stockTotals;
    std::vector<std::pair<qint64, QString>> stockLineNumbers; // voucher ID, its number
    std::vector<std::pair<qint64, Amount>> productTotals;
    std::vector<std::pair<qint64, qint64>> productLineNumbers; // voucher ID, its number
    QList<qint64> countsReopened;
    QList<std::pair<QString, qint64>> sequences; // table, its largest key
};

// Every number kept by more than one voucher, by number.
void addNumbersUsedTwice(BookFinding& twice, const QHash<QString, QList<qint64>>& byNumber)
{
    // Numbers are sorted as text so the report order is stable; this puts "10" before "9".
    QStringList numbers = byNumber.keys();
    std::sort(numbers.begin(), numbers.end());
    for (const QString& number : numbers) {
        const QList<qint64>& ids = byNumber.value(number);
        // A number used on several vouchers counts once, and its example lists all their IDs, as
        // in "7: ID 3, 9".
        if (ids.size() < 2)
            continue;
        QStringList keys;
        for (qint64 id : ids)
            keys << QString::number(id);
        addExample(twice, QStringLiteral("%1: ID %2").arg(number, keys.join(QStringLiteral(", "))));
    }
}

// Stock vouchers against their lines, and their numbers.
void checkStockVouchers(Database& db, const LinePass& pass, BookCheck& check, Mends& mends)
{
    BookFinding totals{QStringLiteral("Toplamları satırlarına uymayan stok fişleri"), 0, {}, true, {}};
    BookFinding numbers{QStringLiteral("Satırlarındaki fiş numarası başlığına uymayan stok fişleri"), 0, {}, true, {}};
    BookFinding twice{QStringLiteral("Birden çok fişte kullanılmış stok fişi numaraları"), 0, {}, false, {}};
    BookFinding orphans{QStringLiteral("Fişi olmayan hareket satırları"), 0, {}, false, {}};
    QHash<QString, QList<qint64>> byNumber;
    QSet<qint64> headers;
    RowScan q(db, QStringLiteral("SELECT ID, FISNO, ISLEMTIPI, TUTAR, TUTARKDV, GTOPLAM, VergilerDahilToplam, KALEM "
                                 "FROM STOKFIS ORDER BY ID"));
    while (q.next()) {
        ++check.vouchers;
        const qint64 id = q.integer(0);
        const QString fisNo = q.text(1);
        headers.insert(id);
        // Vouchers with ISLEMTIPI URETIM and headers without a number take no part in the
        // duplicate-number check.
        if (!q.isNull(1) && q.text(2) != QLatin1String("URETIM"))
            byNumber[fisNo] << id;
        const auto found = pass.byVoucher.find(id);
        // A header without lines is compared with zero sums and zero items.
        const LineSums lines = found == pass.byVoucher.end() ? LineSums{} : found->second;
        const double stored[4] = {q.real(3), q.real(4), q.real(5), q.real(6)};
        if (lines.oversized || !fits(stored[0]) || !fits(stored[1]) || !fits(stored[2]) || !fits(stored[3]))
            continue; // told with the oversized figures
        const Amount tutar = Amount::fromDouble(stored[0]), kdv = Amount::fromDouble(stored[1]);
        const Amount total = grandTotal(lines.tutar, lines.kdv);
        // Compared to the kuruş: that is what a voucher shows and prints.
        const bool money = tutar.rounded(2) != lines.tutar.rounded(2) || kdv.rounded(2) != lines.kdv.rounded(2) ||
                           Amount::fromDouble(stored[2]).rounded(2) != total ||
                           Amount::fromDouble(stored[3]).rounded(2) != total;
        // KALEM is stored as text and compared trimmed, so " 3" matches three lines but "03" does
        // not.
        const bool items = q.text(7).trimmed() != QString::number(lines.lines);
        if (money || items) {
            QString what = QStringLiteral("%1: tutar %2 / satırlar %3, genel toplam %4 / %5")
                               .arg(voucherName(fisNo, id), figure(tutar), figure(lines.tutar),
                                    figure(Amount::fromDouble(stored[2])), figure(total));
            if (items)
                what += QStringLiteral(", kalem %1 / %2").arg(q.text(7)).arg(lines.lines);
            addExample(totals, what);
            // The repair rewrites the header from its lines, never the lines from the header.
            mends.stockTotals.push_back({id, lines.tutar, lines.kdv, lines.lines});
        }
        // A header without lines has no line number to compare with its own.
        if (lines.lines > 0 && (lines.mixedNumbers || lines.fisNo != fisNo)) {
            addExample(numbers, QStringLiteral("%1: satırlarda %2").arg(voucherName(fisNo, id), lines.fisNo));
            mends.stockLineNumbers.emplace_back(id, fisNo);
        }
    }
    addNumbersUsedTwice(twice, byNumber);
    for (const auto& [fisId, lines] : pass.byVoucher)
        if (!headers.contains(fisId)) {
            // This adds one less than the line count because addExample adds the last one. For
            // example, a missing voucher with 4 lines counts 3 + 1 = 4, so the finding counts
            // lines, not vouchers.
            orphans.count += lines.lines - 1;
            addExample(orphans, fisId < 0 ? QStringLiteral("%1 satır fişsiz (ilki ID %2)").arg(lines.lines).arg(lines.firstLine)
                                          : QStringLiteral("fiş ID %1 yok: %2 satır (ilki ID %3)")
                                                .arg(fisId)
                                                .arg(lines.lines)
                                                .arg(lines.firstLine));
        }
    // The order of these calls is the order in which the findings are reported.
    addFinding(check, orphans);
    addFinding(check, totals);
    addFinding(check, numbers);
    addFinding(check, twice);
}

void checkCards(Database& db, const LinePass& pass, BookCheck& check)
{
    QSet<QString> cards;
    RowScan q(db, QStringLiteral("SELECT STOKKODU FROM STOK"));
    while (q.next())
        cards.insert(q.text(0));
    BookFinding missing{QStringLiteral("Stok kartı olmayan kodlu hareket satırları"), 0, {}, false, {}};
    QStringList codes;
    for (auto it = pass.byCode.cbegin(); it != pass.byCode.cend(); ++it)
        if (!cards.contains(it.key()))
            codes << it.key();
    // Codes are sorted as text so the report order is stable. Each missing code counts all of its
    // lines, using the same one-less step as the orphan lines.
    std::sort(codes.begin(), codes.end());
    for (const QString& code : codes) {
        missing.count += pass.byCode.value(code) - 1;
        addExample(missing, QStringLiteral("%1: %2 satır").arg(code.isEmpty() ? QStringLiteral("(boş)") : code)
                                .arg(pass.byCode.value(code)));
    }
    addFinding(check, missing);
}

void checkProductVouchers(Database& db, BookCheck& check, Mends& mends)
{
    struct Sums {
        qint64 lines = 0;
        Amount tutar;
        qint64 fisNo = 0;
        bool mixed = false;
        bool oversized = false;
    };
    std::map<qint64, Sums> byVoucher;
    {
        RowScan q(db, QStringLiteral("SELECT FISID, FISNO, TUTAR FROM URUNHAR"));
        while (q.next()) {
            Sums& s = byVoucher[q.isNull(0) ? -1 : q.integer(0)];
            // fisNo holds the last number seen, and any change from one line to the next marks the
            // voucher mixed.
            if (s.lines > 0 && s.fisNo != q.integer(1))
                s.mixed = true;
            s.fisNo = q.integer(1);
            ++s.lines;
            // After the first oversized line, later lines are not summed; the totals check skips
            // that voucher anyway.
            if (!fits(q.real(2)))
                s.oversized = true;
            else if (!s.oversized)
                s.tutar += Amount::fromDouble(q.real(2));
        }
    }
    BookFinding totals{QStringLiteral("Toplamı satırlarına uymayan ürün fişleri"), 0, {}, true, {}};
    BookFinding numbers{QStringLiteral("Satırlarındaki fiş numarası başlığına uymayan ürün fişleri"), 0, {}, true, {}};
    BookFinding twice{QStringLiteral("Birden çok fişte kullanılmış ürün fişi numaraları"), 0, {}, false, {}};
    BookFinding orphans{QStringLiteral("Fişi olmayan ürün hareket satırları"), 0, {}, false, {}};
    QHash<QString, QList<qint64>> byNumber;
    QSet<qint64> headers;
    RowScan q(db, QStringLiteral("SELECT ID, FISNO, TOPLAM FROM URUNFIS ORDER BY ID"));
    while (q.next()) {
        const qint64 id = q.integer(0);
        headers.insert(id);
        // Integer numbers become text keys so addNumbersUsedTwice can serve both voucher kinds.
        // Unlike stock vouchers, no voucher type is left out here.
        if (!q.isNull(1))
            byNumber[QString::number(q.integer(1))] << id;
        const auto found = byVoucher.find(id);
        const Sums lines = found == byVoucher.end() ? Sums{} : found->second;
        if (lines.oversized || !fits(q.real(2)))
            continue;
        // Both sides are rounded to two places, and the repair writes the rounded line sum.
        const Amount stored = Amount::fromDouble(q.real(2)).rounded(2);
        if (stored != lines.tutar.rounded(2)) {
            addExample(totals, QStringLiteral("fiş %1 (ID %2): toplam %3 / satırlar %4")
                                   .arg(q.integer(1))
                                   .arg(id)
                                   .arg(figure(stored), figure(lines.tutar)));
            mends.productTotals.emplace_back(id, lines.tutar.rounded(2));
        }
        if (lines.lines > 0 && (lines.mixed || lines.fisNo != q.integer(1))) {
            addExample(numbers,
                       QStringLiteral("fiş %1 (ID %2): satırlarda %3").arg(q.integer(1)).arg(id).arg(lines.fisNo));
            mends.productLineNumbers.emplace_back(id, q.integer(1));
        }
    }
    addNumbersUsedTwice(twice, byNumber);
    for (const auto& [fisId, lines] : byVoucher)
        if (!headers.contains(fisId)) {
            orphans.count += lines.lines - 1;
            addExample(orphans, QStringLiteral("fiş ID %1 yok: %2 satır").arg(fisId).arg(lines.lines));
        }
    addFinding(check, orphans);
    addFinding(check, totals);
    addFinding(check, numbers);
    addFinding(check, twice);
}

void checkCounts(Database& db, BookCheck& check, Mends& mends)
{
    BookFinding lost{QStringLiteral("Fişi silinmiş ama onaylı görünen sayımlar"), 0, {}, true, {}};
    // Finds approved counts whose FISID names no STOKFIS row.
    RowScan q(db, QStringLiteral("SELECT c.ID, c.DEPO, c.TARIH, c.FISID FROM SAYIM c WHERE c.DURUM = :a AND "
                                 "c.FISID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM STOKFIS f WHERE f.ID = c.FISID) "
                                 "ORDER BY c.ID"),
              {{QStringLiteral("a"), CountState::approved}});
    while (q.next()) {
        addExample(lost, QStringLiteral("sayım %1 (depo %2, %3): fiş ID %4 yok")
                             .arg(q.integer(0))
                             .arg(q.text(1), formatDate(dateValue(q.text(2))))
                             .arg(q.integer(3)));
        // The repair sets these counts back to draft and clears their FISID.
        mends.countsReopened << q.integer(0);
    }
    addFinding(check, lost);
}

// PostgreSQL hands out keys from a sequence; after a crash-stopped server it can stand behind the
// keys already in the table, and the next insert fails on a key taken.
void checkSequences(Database& db, BookCheck& check, Mends& mends)
{
    if (!db.dialect().isPostgres())
        return;
    BookFinding behind{QStringLiteral("Tablosunun en büyük anahtarının gerisinde kalmış sayaçlar"), 0, {}, true, {}};
    // Every Id-typed column of the period tables is checked against its own sequence.
    for (const TableDef& t : Schema::periodTables())
        for (const ColumnDef& c : t.columns) {
            if (c.type != ColumnDef::Type::Id)
                continue;
            // The table LOG is passed quoted, both to the MAX query and to pg_get_serial_sequence.
            const QString table = t.name == QLatin1String("LOG") ? QStringLiteral("\"LOG\"") : t.name;
            const qint64 largest =
                db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(c.name, table)).toLongLong();
            // The column name is lower-cased because PostgreSQL folds unquoted names to lower
            // case.
            const QVariant last = db.scalar(
                QStringLiteral("SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(:t, :c) AS regclass))"),
                {{QStringLiteral("t"), table}, {QStringLiteral("c"), c.name.toLower()}});
            // A sequence that was never used reports NULL, which is taken as 0. For example, a
            // largest ID of 120 with a last value of 100 is behind; the repair sets the sequence
            // to 120, so the next key handed out is 121.
            if (largest > (last.isNull() ? 0 : last.toLongLong())) {
                addExample(behind, QStringLiteral("%1: sayaç %2, en büyük %3 %4")
                                       .arg(t.name)
                                       .arg(last.isNull() ? 0 : last.toLongLong())
                                       .arg(c.name)
                                       .arg(largest));
                mends.sequences << std::pair{table, largest};
            }
        }
    addFinding(check, behind);
}

QString costingSentence(const RebuildStats& s)
{
    return QStringLiteral("%1 hareket satırının fiyatı, %2 fişin toplamı, %3 maliyet satırı, %4 stok kartının son alış "
                          "fiyatı")
        .arg(s.repricedLines)
        .arg(s.vouchers)
        .arg(s.costRows)
        .arg(s.cards);
}

const QString costingTitle = QStringLiteral("Yeniden hesaplamanın değiştireceği maliyet kayıtları");

// What a full rebuild changes: run and rolled back when only checking, kept when repairing (then
// inside the repair's transaction, with the audit record of the rebuild).
void checkCosting(Session& session, BookCheck& check, bool keep)
{
    RebuildStats s;
    try {
        if (keep) {
            PriceCommands::rebuildAverageCosts(session, {}, &s);
        } else {
            // This dry run uses a writer transaction of its own. Leaving the block without a
            // commit discards the changes, but the counts stay in s.
            Transaction dry(session.db(), Transaction::Mode::Writer);
            s = rebuildAllCosts(session.db());
        } // rolled back
    } catch (const AmountOverflow& e) {
        // Figures no column keeps stop the costing: they are told above and need a person first.
        addFinding(check, {QStringLiteral("Maliyetler yeniden hesaplanamıyor"), 1, {e.message()}, false, {}});
        return;
    }
    // Each counted line, voucher, cost row or card is one change. Zero means the costing already
    // agrees, and no finding is added.
    const qint64 changed = s.repricedLines + s.vouchers + s.costRows + s.cards;
    if (changed == 0)
        return;
    // Only a kept rebuild fills in the text describing what was repaired.
    addFinding(check, {costingTitle, changed, {costingSentence(s) + (keep ? QStringLiteral(" değişti") : QStringLiteral(" değişirdi"))},
                       true, keep ? QStringLiteral("Maliyetler yeniden hesaplandı.") : QString()});
}

// Inside the check's writer transaction, from what the check found under it.
QStringList repair(Session& session, BookCheck& check, const Mends& mends)
{
    Database& db = session.db();
    QStringList done;
    // Marks every finding with exactly this title as repaired, so these titles must match the ones
    // the checks use, character for character.
    auto mark = [&](const QString& title, const QString& what) {
        for (BookFinding& f : check.findings)
            if (f.title == title)
                f.repaired = what;
        done << what;
    };
    for (const auto& [id, fisNo] : mends.stockLineNumbers)
        db.exec(QStringLiteral("UPDATE STOKHAREKET SET FISNO = :n WHERE FISID = :id"),
                {{QStringLiteral("n"), fisNo}, {QStringLiteral("id"), id}});
    if (!mends.stockLineNumbers.empty())
        mark(QStringLiteral("Satırlarındaki fiş numarası başlığına uymayan stok fişleri"),
             QStringLiteral("%1 fişin satırlarına başlığın numarası yazıldı.").arg(mends.stockLineNumbers.size()));
    for (const Mends::Totals& t : mends.stockTotals) {
        const Amount total = grandTotal(t.tutar, t.kdv);
        // Header totals are written from the line sums rounded to four places, KALEM is written as
        // text, and YAZI gets the total in words cut to the column width.
        db.exec(QStringLiteral("UPDATE STOKFIS SET TUTAR = :t, TUTARKDV = :k, GTOPLAM = :g, VergilerDahilToplam = :g, "
                               "KALEM = :kalem, YAZI = :y WHERE ID = :id"),
                {{QStringLiteral("t"), t.tutar.rounded(4).toDouble()},
                 {QStringLiteral("k"), t.kdv.rounded(4).toDouble()},
                 {QStringLiteral("g"), total.toDouble()},
                 {QStringLiteral("kalem"), QString::number(t.lines)},
                 {QStringLiteral("y"), amountInWords(total).left(wordsColumnWidth)},
                 {QStringLiteral("id"), t.id}});
    }
    if (!mends.stockTotals.empty())
        mark(QStringLiteral("Toplamları satırlarına uymayan stok fişleri"),
             QStringLiteral("%1 stok fişinin toplamı satırlarından yeniden yazıldı.").arg(mends.stockTotals.size()));
    for (const auto& [id, fisNo] : mends.productLineNumbers)
        db.exec(QStringLiteral("UPDATE URUNHAR SET FISNO = :n WHERE FISID = :id"),
                {{QStringLiteral("n"), fisNo}, {QStringLiteral("id"), id}});
    if (!mends.productLineNumbers.empty())
        mark(QStringLiteral("Satırlarındaki fiş numarası başlığına uymayan ürün fişleri"),
             QStringLiteral("%1 ürün fişinin satırlarına başlığın numarası yazıldı.").arg(mends.productLineNumbers.size()));
    for (const auto& [id, total] : mends.productTotals)
        db.exec(QStringLiteral("UPDATE URUNFIS SET TOPLAM = :t WHERE ID = :id"),
                {{QStringLiteral("t"), total.toDouble()}, {QStringLiteral("id"), id}});
    if (!mends.productTotals.empty())
        mark(QStringLiteral("Toplamı satırlarına uymayan ürün fişleri"),
             QStringLiteral("%1 ürün fişinin toplamı satırlarından yeniden yazıldı.").arg(mends.productTotals.size()));
    // Each count goes back to draft with its FISID cleared, so its differences can be approved
    // again.
    for (qint64 id : mends.countsReopened)
        db.exec(QStringLiteral("UPDATE SAYIM SET DURUM = :s, FISID = NULL WHERE ID = :id"),
                {{QStringLiteral("s"), CountState::draft}, {QStringLiteral("id"), id}});
    if (!mends.countsReopened.isEmpty())
        mark(QStringLiteral("Fişi silinmiş ama onaylı görünen sayımlar"),
             QStringLiteral("%1 sayım yeniden taslak yapıldı; farkları yeniden onaylanabilir.")
                 .arg(mends.countsReopened.size()));
    // Once no number is kept twice, the database keeps it so.
    const QStringList indexes = Schema::createVoucherNumberIndexes(db);
    if (!indexes.isEmpty())
        done << QStringLiteral("Fiş numaralarının tekliği veritabanına işlendi (%1).").arg(indexes.join(QStringLiteral(", ")));
    // The sequences come last; setval in this form makes the next key the largest plus one.
    for (const auto& [table, largest] : mends.sequences)
        db.exec(QStringLiteral("SELECT setval(CAST(pg_get_serial_sequence(:t, 'id') AS regclass), :m)"),
                {{QStringLiteral("t"), table}, {QStringLiteral("m"), largest}});
    if (!mends.sequences.isEmpty())
        mark(QStringLiteral("Tablosunun en büyük anahtarının gerisinde kalmış sayaçlar"),
             QStringLiteral("%1 sayaç tablosunun en büyük anahtarına getirildi.").arg(mends.sequences.size()));
    return done;
}

} // namespace

BookCheck checkBooks(Session& session, bool mend, const CheckProgress& progress)
{
    // The progress callback is optional, and step names are passed only when one is set.
    const auto say = [&](const QString& step) {
        if (progress)
            progress(step);
    };
    Database& db = session.db();
    BookCheck check;
    Mends mends;
    {
        // Every read sees one moment of the books. A repair holds the writers off until it is done
        // (SQLite's write lock, the whole costing on PostgreSQL), so it mends what it found.
        Transaction tx(db, mend ? Transaction::Mode::Writer : Transaction::Mode::Deferred);
        // On PostgreSQL, a plain check sets REPEATABLE READ, READ ONLY before any read, because
        // SET TRANSACTION must be the first statement of a transaction. Every scan then sees the
        // same snapshot.
        if (mend)
            lockAllCosting(db);
        else if (db.dialect().isPostgres())
            db.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        allowLargeGroupings(db);
        say(QStringLiteral("Hareket satırları okunuyor"));
        const LinePass pass = scanLines(db);
        check.lines = pass.lines;
        // This finding is added directly rather than through addFinding, because its count is
        // already known to be positive.
        if (pass.oversized > 0)
            check.findings << BookFinding{QStringLiteral("Defterin tutamayacağı kadar büyük sayılı hareket satırları"),
                                          pass.oversized, pass.oversizedExamples, false, {}};
        say(QStringLiteral("Stok fişleri karşılaştırılıyor"));
        checkStockVouchers(db, pass, check, mends);
        checkCards(db, pass, check);
        say(QStringLiteral("Ürün fişleri ve sayımlar karşılaştırılıyor"));
        checkProductVouchers(db, check, mends);
        checkCounts(db, check, mends);
        checkSequences(db, check, mends);
        if (mend) {
            say(QStringLiteral("Onarılıyor"));
            QStringList done = repair(session, check, mends);
            say(QStringLiteral("Maliyetler yeniden hesaplanıyor"));
            if (pass.oversized == 0)
                checkCosting(session, check, true);
            else // the costing would stop on them half-way through the repair
                addFinding(check, {QStringLiteral("Maliyetler yeniden hesaplanamıyor"), 1,
                                   {QStringLiteral("Önce defterin tutamayacağı sayılı satırlar düzeltilmeli.")}, false, {}});
            // The last finding carries the costing title only when checkCosting added one, and its
            // sentence then joins the audit text. This relies on checkCosting adding the last
            // finding.
            if (!check.findings.isEmpty() && check.findings.last().title == costingTitle)
                done << check.findings.last().examples.first() + u'.';
            // One audit record lists every repair, joined with "/ " and ended with "/".
            if (!done.isEmpty())
                session.audit().write(QString(), QStringLiteral("Defter Denetimi Onarım"),
                                      done.join(QStringLiteral("/ ")) + u'/', session.user().display(),
                                      QStringLiteral("STOKFIS"));
            // Only a repair commits; the checking transaction ends without a commit and has
            // written nothing.
            tx.commit();
        }
    }
    // The costing trial runs after the read transaction has closed, in a writer transaction of its
    // own.
    if (!mend) {
        say(QStringLiteral("Maliyetler denetleniyor"));
        checkCosting(session, check, false);
    }
    return check;
}

QString bookCheckText(const BookCheck& check, bool repair)
{
    QString text = QStringLiteral("Defter denetimi: %1 hareket satırı, %2 stok fişi okundu.\n").arg(check.lines).arg(check.vouchers);
    if (check.clean())
        return text + QStringLiteral("Sorun bulunmadı.\n");
    for (const BookFinding& f : check.findings) {
        text += QStringLiteral("\n%1: %2\n").arg(f.title).arg(f.count);
        for (const QString& e : f.examples)
            text += QStringLiteral("  - %1\n").arg(e);
        // For example, a count of 8 with 5 examples adds "... (3 tane daha)".
        if (f.count > f.examples.size())
            text += QStringLiteral("  - ... (%1 tane daha)\n").arg(f.count - f.examples.size());
        // A repaired finding shows what was done. Otherwise the hint depends on the run: a
        // repairable finding left unrepaired during a repair run shows no hint.
        if (!f.repaired.isEmpty())
            text += QStringLiteral("  Onarıldı: %1\n").arg(f.repaired);
        else if (f.repairable && !repair)
            text += QStringLiteral("  --repair ile onarılabilir.\n");
        else if (!f.repairable)
            text += QStringLiteral("  Kendiliğinden onarılamaz: kayıtları kontrol edip elle düzeltiniz.\n");
    }
    // This counts kinds of problem, one per finding, not rows.
    text += QStringLiteral("\n%1 çeşit sorun bulundu.\n").arg(check.findings.size());
    return text;
}

} // namespace zs::stock
