#pragma once

#include "reports/ReportData.h"
#include "widgets/RecordEditor.h"
#include "widgets/RecordListScreen.h"

class QCheckBox;

namespace zs {

// "Rapor Tanımlama İşlemleri": a template's registry row. The active flag is a check box and
// the number and order take whole numbers only.
class TfRaporIsl : public RecordEditor {
    Q_OBJECT
public:
    explicit TfRaporIsl(Session& session, QWidget* parent = nullptr);
    QCheckBox* activeBox() const { return m_active; }
    // Offered as the report name of a new template (the list's report name), empty for none.
    void setReportName(const QString& name) { m_reportName = name; }

protected:
    void copyToEngine() override;
    void copyFromEngine() override;

private:
    QCheckBox* m_active;
    QString m_reportName;
};

// "Rapor  Listesi": the registered templates. Opened for a report name (from the output choice
// dialog) it shows that name's active templates, and "Tüm Liste" shows them all. "Rapor
// Düzenle" and the pop-up "Rapor Önizleme" open the designer on the current row's file, with
// the data of the screen that printed.
class TFRaporListesi : public RecordListScreen {
    Q_OBJECT
public:
    TFRaporListesi(Session& session, const QString& reportName, ReportData data, QWidget* parent = nullptr);
    void print() override; // "Rapor Düzenle"

protected:
    RecordEditor* createEditor() override;

private:
    QString m_reportName;
    ReportData m_data;
};

// The registry with every template.
void openReportRegistry(Session& session, QWidget* parent);
// The registry for one report name; `data` is what its designer previews.
void openReportRegistry(Session& session, const QString& reportName, const ReportData& data, QWidget* parent);

} // namespace zs
