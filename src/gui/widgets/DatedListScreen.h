#pragma once

#include "widgets/RecordListScreen.h"

class QDateEdit;
class QPushButton;

namespace zs {

// A list of dated records (vouchers): it opens on the kind's own condition (the current month),
// "Tarih Filtrele" shows the records between the two dates of its button bar (both today when the
// list is first shown) and "Tüm Liste" all of them, sorted by the "Listeleme" column. The heading
// says which, and a print carries it.
class DatedListScreen : public RecordListScreen {
    Q_OBJECT
public:
    DatedListScreen(Session& session, const RecordKind& kind, QWidget* parent = nullptr);

    void reloadAll() override; // "Tüm Liste"
    void filterDates();        // "Tarih Filtrele"
    ReportData printData() const override;
    QString heading() const;
    QDateEdit* startDate() const { return m_from; }
    QDateEdit* endDate() const { return m_to; }

protected:
    void showEvent(QShowEvent* event) override;
    QPushButton* filterButton() const { return m_filter; }
    void setHeading(const QString& text);

private:
    QDateEdit* m_from;
    QDateEdit* m_to;
    QPushButton* m_filter;
    bool m_datesSet = false;
};

} // namespace zs
