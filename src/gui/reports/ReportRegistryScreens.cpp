/*
 * Builds the report template registry. TfRaporIsl edits one template row, and TFRaporListesi lists
 * the rows, either all of them or narrowed to one report name. The list passes its report name to
 * each editor it creates, so a new template starts under that name. It also keeps the ReportData
 * it was opened with, which the designer previews. When that data has no datasets, print() looks
 * up the template's own report name and tries to load that name's data instead.
 */
#include "reports/ReportRegistryScreens.h"

#include "catalog/ListReports.h"
#include "records/ListModel.h"
#include "reports/ReportActions.h"
#include "reports/ReportTemplateKind.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zs {

TfRaporIsl::TfRaporIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<ReportTemplateEngine>(session), parent), m_active(new QCheckBox(this))
{
    // FISID accepts only 1 to 999999999, so zero and negatives cannot be typed; SIRA also allows
    // negatives.
    field(QStringLiteral("FISID"))->setValidator(new QIntValidator(1, 999999999, this));
    field(QStringLiteral("SIRA"))->setValidator(new QIntValidator(-999999999, 999999999, this));
    // The flag is kept as "1"/"0" in a hidden field; the user sees a check box.
    QLineEdit* flag = field(QStringLiteral("AKTIF"));
    // The AKTIF line edit stays one of the editor's fields and only its row is hidden;
    // copyToEngine overwrites its value from the check box.
    form()->setRowVisible(flag, false);
    m_active->setObjectName(QStringLiteral("CBAKTIF"));
    form()->addRow(QStringLiteral("Aktif : "), m_active);
    resize(520, 300);
    // Run here so the check box matches the engine's record at once. m_reportName is still empty
    // at this point, so the name default only takes effect on later calls, after setReportName.
    copyFromEngine();
}

void TfRaporIsl::copyToEngine()
{
    // The base copy runs first and AKTIF is set afterwards, so the box's state replaces whatever
    // the hidden field held.
    RecordEditor::copyToEngine();
    engine().setValue(QStringLiteral("AKTIF"), m_active->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TfRaporIsl::copyFromEngine()
{
    // A new template opened from a report's list is offered under that report's name.
    if (engine().mode() == RecordEngine::New && engine().value(QStringLiteral("RAPORADI")).isEmpty())
        engine().setValue(QStringLiteral("RAPORADI"), m_reportName);
    // The default name goes into the engine before the base copy, so the RAPORADI field shows it;
    // a name already present is never replaced.
    RecordEditor::copyFromEngine();
    // Any AKTIF value other than exactly "1", including an empty one, leaves the box unchecked.
    m_active->setChecked(engine().value(QStringLiteral("AKTIF")) == QLatin1String("1"));
    // In Show mode the box is read-only; every other mode lets it be toggled.
    m_active->setEnabled(engine().mode() != RecordEngine::Show);
}

TFRaporListesi::TFRaporListesi(Session& session, const QString& reportName, ReportData data, QWidget* parent)
    : RecordListScreen(session, reportTemplateKind(), false, parent), m_reportName(reportName), m_data(std::move(data))
{
    // The base list's print button becomes the designer button served by print(); if no BTNYAZDIR
    // exists, nothing changes.
    if (QPushButton* design = findChild<QPushButton*>(QStringLiteral("BTNYAZDIR"))) {
        design->setText(QStringLiteral("Rapor Düzenle"));
        design->setObjectName(QStringLiteral("BTNRAPORDUZENLE"));
    }
    grid()->view()->sortByColumn(model()->columnOf(QStringLiteral("RAPORADI")), Qt::AscendingOrder);
    // With no report name, the list stays unfiltered and keeps its plain title.
    if (!reportName.isEmpty()) {
        // The filter row shows what narrows the list; "Tüm Liste" clears it.
        setWindowTitle(reportTemplateKind().listTitle + QStringLiteral(" - ") + reportName);
        // The '=' prefix asks the filter for this exact name; together with AKTIF "=1" only the
        // name's active rows remain.
        grid()->setFilterText(QStringLiteral("RAPORADI"), u'=' + reportName);
        grid()->setFilterText(QStringLiteral("AKTIF"), QStringLiteral("=1"));
    }
}

RecordEditor* TFRaporListesi::createEditor()
{
    // Each editor gets the list's report name, so a template made from here defaults to it.
    auto* editor = new TfRaporIsl(m_session, this);
    editor->setReportName(m_reportName);
    return editor;
}

void TFRaporListesi::print()
{
    const QString id = grid()->currentKey();
    // If m_commands finds no row for the current key, the designer is not opened.
    if (!m_commands->rowPresent(id, model()->rowCount()))
        return;
    // This is a copy, so replacing it below never changes m_data for later presses.
    ReportData data = m_data;
    if (data.datasets().isEmpty()) {
        // Opened without a printing screen: the designer previews the report name's own data.
        if (const auto entry = findTemplate(m_session.db(), id.toInt()))
            try {
                if (auto byName = reportDataByName(m_session, entry->reportName))
                    data = *byName;
            } catch (const std::exception&) {
                // A query report that does not run: the designer still opens, without data.
            }
    }
    // The designer gets the screen's data, the name's own data, or empty data when the lookup
    // fails or throws. A non-numeric key turns into 0 through toInt.
    ReportActions::design(m_session, id.toInt(), data, this);
}

void openReportRegistry(Session& session, QWidget* parent) { openReportRegistry(session, {}, {}, parent); }

void openReportRegistry(Session& session, const QString& reportName, const ReportData& data, QWidget* parent)
{
    TFRaporListesi list(session, reportName, data, parent);
    // Modal: this returns only when the list is closed, and the list is destroyed on return.
    list.exec();
}

} // namespace zs
