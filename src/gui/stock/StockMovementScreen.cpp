#include "stock/StockMovementScreen.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockMovementReport.h"
#include "widgets/DataGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace zs {

StockMovementScreen::StockMovementScreen(Session& session, const QString& stockCode, const QString& header,
                                         const QString& caption, QWidget* parent)
    : ReportListScreen(session, stock::stockMovementList(), parent), m_stockCode(stockCode), m_caption(caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    setHeaderText(header.isEmpty() ? QStringLiteral("Stok Hareketleri") : header);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Başlama Tarihi"), this));
    m_from = addDate("DTBAS");
    toolStrip()->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    m_to = addDate("DTBIT");
    addSortChooser();
    addButton("BTNTARIHFILTRELE", QStringLiteral("Tarih Filtrele"), {}, [this] { filterDates(); });
    addButton("BTNTUMLISTE", QStringLiteral("Tüm Liste"), {}, [this] { listAll(); });
    addPrintAndClose();
    // A card's lines are there when the screen opens, all of them, and the dates show the days they
    // span: "Tarih Filtrele" on the dates as they stand lists the same lines. Every card's lines
    // wait for a command.
    if (!m_stockCode.isEmpty()) {
        if (const auto days = stock::movementDays(session.db(), m_stockCode)) {
            m_from->setDate(days->from);
            m_to->setDate(days->to);
        }
        stock::loadMovements(model()->query(), m_stockCode, std::nullopt, QStringLiteral("TARIH"));
        stock::showRemaining(*model(), session.db(), m_stockCode);
        model()->reload();
    }
}

void StockMovementScreen::load(const std::optional<DateRange>& range)
{
    // The name shown after the code is the window's caption, as the opener set it.
    setHeaderText(stock::movementHeader(m_stockCode, windowTitle(), range));
    grid()->clearFilter();
    stock::loadMovements(model()->query(), m_stockCode, range, sortColumn());
    stock::showRemaining(*model(), m_session.db(), m_stockCode);
    showLoaded();
}

void StockMovementScreen::filterDates()
{
    load(DateRange{m_from->date(), m_to->date()});
}

void StockMovementScreen::listAll()
{
    load(std::nullopt);
}

void openStockMovements(Session& session, QWidget* parent)
{
    StockMovementScreen screen(session, {}, {}, {}, parent);
    showMaximised(screen);
}

void openCardMovements(Session& session, const QString& stockCode, const QString& stockName, const QString& caption,
                       QWidget* parent, const std::function<int(QDialog*)>& run)
{
    if (stockCode.isEmpty())
        return;
    StockMovementScreen screen(session, stockCode, stockCode + QStringLiteral(": ") + stockName, caption, parent);
    run(&screen);
}

} // namespace zs
