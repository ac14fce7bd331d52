#pragma once

#include "widgets/ReportListScreen.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace zs {

// "Log Listesi": the audit log, read only. Opens empty; "Tüm &Liste", a date range or any of the
// four search fields load rows; the change text of the current row shows in full at the right.
class AuditLogScreen : public ReportListScreen {
    Q_OBJECT
public:
    explicit AuditLogScreen(Session& session, QWidget* parent = nullptr);

    void listAll();   // "Tüm &Liste"
    void dateRange(); // "Tarih Aralığı"
    void search();    // any change in a search field
    QPlainTextEdit* changeText() const { return m_change; }

private:
    QLineEdit* addSearch(const char* name, const QString& label);
    QDateEdit* m_from;
    QDateEdit* m_to;
    QList<QLineEdit*> m_search;
    QPlainTextEdit* m_change;
};

void openAuditLog(Session& session, QWidget* parent);

} // namespace zs
