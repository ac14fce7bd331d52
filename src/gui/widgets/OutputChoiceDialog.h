#pragma once

#include "reports/ReportData.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zs {

class Session;

// "Çıktı Seçimi": the active templates of a report name, in their order, and what to do with
// the chosen one. The printing screen hands over the data its templates will see, and the title
// a person knows the list by ("Depo Listesi"); the report name the templates are registered under
// ("DepoListesi") stands under it when it differs.
class OutputChoiceDialog : public QDialog {
    Q_OBJECT
public:
    OutputChoiceDialog(Session& session, const QString& reportName, ReportData data, QWidget* parent = nullptr,
                       const QString& heading = {});

    QListWidget* templates() const { return m_list; }
    const ReportData& data() const { return m_data; }
    int chosenTemplateId() const; // 0 when none

private:
    void run(void (*action)(Session&, int, const ReportData&, QWidget*), const QString& permission);
    void loadTemplates();
    Session& m_session;
    QString m_reportName;
    ReportData m_data;
    QListWidget* m_list;
};

} // namespace zs
