#pragma once

#include "stock/CostChain.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace zs {
class Database;
class NativeRows;
} // namespace zs

namespace zs::stock {

// The movement lines as the costing reads them, through the engine's own interface (NativeRows):
// the walk of a few codes from where their checkpoints stand, and the one ordered read of every
// line for the full pass.

// The columns of one line in the walk's order, all of them in the covering costing index. Flags
// come out of the server ready-made: fewer texts to convert.
// The kind of line in one figure: 1 a return to the vendor, 2 a stock count's difference.
inline constexpr const char* walkColumns =
    "ID, FISID, TARIH, GDEPO, CDEPO, ADET, FIYAT, KDVORAN, CASE WHEN DURUM = 'GIRIS' THEN 1 ELSE 0 END, "
    "CASE ISLEM WHEN 'IADE' THEN 1 WHEN 'SAYIM' THEN 2 ELSE 0 END, TUTAR";
inline constexpr int walkColumnCount = 11;

// The lines production writes: their voucher totals keep two places (ProductionVoucher.h).
inline constexpr const char* productionLineCondition = "AYIR IN ('OtoUret', 'ManuelUret')";

// Turns rows into MovementLines. Warehouse codes repeat on every line: each is made into a QString
// once and shared after that.
class LineReader {
public:
    MovementLine read(const NativeRows& row, int offset);
    QString code(std::string_view bytes);

private:
    struct Known {
        std::string bytes;
        QString text;
    };
    std::vector<Known> m_known;
};

// Where the walk of a code starts: after a checkpoint's line, or at its first line.
struct WalkStart {
    QString sk;
    std::optional<ChainPosition> after;
};

// The lines of each code from its start, each code's in the costing's order (TARIH, ID), up to
// and including `upTo` when it is valid. PostgreSQL reads many codes in one statement.
QHash<QString, std::vector<MovementLine>> readLinesFrom(Database& db, const std::vector<WalkStart>& starts,
                                                       const QDate& upTo = {});

// The full pass's read of every line in the order STOKKODU, TARIH, ID (streamed on PostgreSQL):
// what the covering index holds, so the engine reads the index alone, in its order.
QString allLinesSql();
class AllLines {
public:
    explicit AllLines(Database& db);
    ~AllLines();
    // The next line and its stock code (shared text: equal codes compare fast).
    bool next(MovementLine* line, QString* sk);

private:
    std::unique_ptr<NativeRows> m_rows;
    LineReader m_reader;
    bool m_started = false;
    std::string m_code;
    QString m_codeText;
};

} // namespace zs::stock
