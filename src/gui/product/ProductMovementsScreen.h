#pragma once

#include "widgets/RecordListScreen.h"

class QDateEdit;
class QLabel;

namespace zs {

// "Urun Hareketleri": product movement lines of one product or of all, every date or between two,
// for reading, printing and export. Opened for all products it loads nothing until "Tüm Liste"
// or "Tarih Filtrele".
class TfUrunHareketleri : public RecordListScreen {
    Q_OBJECT
public:
    TfUrunHareketleri(Session& session, const QString& code, const QString& name, QWidget* parent);

    QString headingText() const;
    QDateEdit* startDate() const { return m_start; }
    QDateEdit* endDate() const { return m_end; }
    void reloadAll() override; // "Tüm Liste"
    void filterDates();        // "Tarih Filtrele"
    void newRecord() override {}
    void showCurrent() override {}
    void deleteCurrent() override {}
    void releaseLock() override {}
    ReportData printData() const override;

private:
    void load(const QDate& from, const QDate& to);
    QString m_code;
    QLabel* m_heading;
    QDateEdit* m_start;
    QDateEdit* m_end;
};

// The product list's "Hareketleri" (one product) and the main window's "Ürün - Hareketleri Detaylı".
void openAllProductMovements(Session& session, QWidget* parent);

} // namespace zs
