#pragma once

#include "widgets/ReportListScreen.h"

#include <optional>

class QDateEdit;
class QLabel;

namespace zs {

// "Stok Raporu  Toplamlı ( Cikis-Cikis=Kalan )": received, issued and remaining per warehouse
// and code, over every date or a range. Nothing is loaded when it opens.
class InOutRemainingScreen : public ReportListScreen {
    Q_OBJECT
public:
    explicit InOutRemainingScreen(Session& session, QWidget* parent = nullptr);

    void filterDates(); // "Tarih Filtrele"
    void listAll();     // "&Tüm Liste"
    void movements();   // "Hareketleri"
    QString stripText() const;

protected:
    QString printHeading2() const override { return stripText(); }

private:
    void load(const std::optional<DateRange>& range);
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_strip;
};

// "Stok Değer Raporu": the stock of each warehouse and code at the end of a day, valued at the
// last purchase price and at the average purchase price. Nothing is loaded when it opens.
class StockValueScreen : public ReportListScreen {
    Q_OBJECT
public:
    explicit StockValueScreen(Session& session, QWidget* parent = nullptr);

    void list();      // "Listele"
    void movements(); // "Hareketleri"
    void reject() override;

protected:
    QString printHeading() const override;

private:
    QDateEdit* m_day;
};

void openInOutRemaining(Session& session, QWidget* parent);
void openStockValue(Session& session, QWidget* parent);

} // namespace zs
