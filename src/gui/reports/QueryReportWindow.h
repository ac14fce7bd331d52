#pragma once

#include "reports/QueryReports.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QTreeWidget;
class QWidget;

namespace zs {

class DatasetModel;
class Session;

// "Raporlar": the users' query files in a tree, the chosen one's result in a read-only grid
// with a footer of counts and sums, a date strip for results with a TARIH column, spreadsheet
// export and printing through the report templates of the query's name.
class QueryReportWindow : public QDialog {
    Q_OBJECT
public:
    // Runs the output choice dialog; tests replace it to drive the dialog.
    using DialogRunner = std::function<int(QDialog*)>;

    explicit QueryReportWindow(Session& session, QWidget* parent = nullptr);
    ~QueryReportWindow() override;

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // " Yazdır": the output choice dialog over the rows shown, under the query's name.
    void print();

    // Reloads the tree from the OzelRapor folder.
    void reloadTree();
    // Runs a query file by name; false when it did not run (the reason was shown).
    bool runReport(const QString& name);
    void applyDateFilter(const QDate& from, const QDate& to);
    void showAll();
    bool exportTo(const QString& path);
    // The rows the grid shows now (after the search box), as the templates see them.
    ReportData printData() const;
    QString currentName() const { return m_name; }

private:
    bool execute(const std::optional<queryreports::DateRange>& range);
    void showResult(const ReportDataset& result);
    void updateFooter();
    void askAndExport();

    Session& m_session;
    DialogRunner m_runDialog;
    QString m_name;
    QString m_sql;
    std::optional<queryreports::DateRange> m_range;
    QLabel* m_caption;
    QTreeWidget* m_tree;
    QWidget* m_dateStrip;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_search;
    DatasetModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_grid;
    DatasetModel* m_footerModel;
    QTableView* m_footer;
    QLabel* m_waiting;
};

} // namespace zs
