#pragma once

#include "widgets/RecordListScreen.h"

class QDateEdit;
class QLabel;

namespace zs {

// "Stok Fişleri Listesi": the vouchers of the current month, of a date range ("Tarih Filtrele")
// or all of them ("Tüm Liste"), sorted by the "Listeleme" column; opens the voucher editor,
// deletes a voucher with its lines, prints the list or one voucher.
class TfStokFisListe : public RecordListScreen {
    Q_OBJECT
public:
    explicit TfStokFisListe(Session& session, QWidget* parent = nullptr);

    void reloadAll() override; // "Tüm Liste"
    void filterDates();        // "Tarih Filtrele"
    void printVoucher();       // "Stok İşlem Fişi Yazdır"
    ReportData printData() const override;
    QString heading() const;
    QDateEdit* startDate() const { return m_from; }
    QDateEdit* endDate() const { return m_to; }

protected:
    RecordEditor* createEditor() override;
    void showEvent(QShowEvent* event) override;

private:
    void setHeading(const QString& text);
    QDateEdit* m_from;
    QDateEdit* m_to;
    bool m_datesSet = false;
};

// The main window's "Stok &Fişleri": the list on the current month, maximized and modal.
void openStockVoucherList(Session& session, QWidget* parent);

} // namespace zs
