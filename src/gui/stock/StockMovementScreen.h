#pragma once

#include "widgets/ReportListScreen.h"

#include <optional>

class QDateEdit;

namespace zs {

// "Stok Kartı Hareketleri": the movement lines of one stock card (opened from the card list and
// the two stock reports) or of every card (opened from the main window, empty until a command).
class StockMovementScreen : public ReportListScreen {
    Q_OBJECT
public:
    // `stockCode` empty: every card. The header and the caption are the opener's; a card's lines
    // are listed at once, by date.
    StockMovementScreen(Session& session, const QString& stockCode, const QString& header, const QString& caption,
                        QWidget* parent = nullptr);

    void filterDates(); // "Tarih Filtrele"
    void listAll();     // "Tüm Liste"

protected:
    QString printHeading() const override { return headerText(); }
    QString printHeading2() const override { return gridFilterText(); }

private:
    void load(const std::optional<DateRange>& range);
    QString m_stockCode;
    QString m_caption;
    QDateEdit* m_from;
    QDateEdit* m_to;
};

// The main window's "Stok - Hareketleri Detaylı": every card, maximised.
void openStockMovements(Session& session, QWidget* parent);
// "Hareketleri" of a stock report's row or of the card list: the card's lines, with its code and
// name in the header; nothing for an empty code. `run` shows the screen (tests drive it).
void openCardMovements(Session& session, const QString& stockCode, const QString& stockName, const QString& caption,
                       QWidget* parent, const std::function<int(QDialog*)>& run);

} // namespace zs
