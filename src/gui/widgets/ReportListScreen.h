#pragma once

#include "reports/ReportList.h"

#include <QDialog>
#include <QKeySequence>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace zs {

class DataGrid;
class ListModel;
class Session;

// The window of a read-only report: a header strip, a tool strip that each report fills with its
// own dates, choosers and buttons, the data grid over the report's list, and the print, export
// and layout commands every report shares. A report screen adds its commands and what it prints.
class ReportListScreen : public QDialog {
    Q_OBJECT
public:
    // Runs a modal dialog the screen opens (output choice, movement screen); tests replace it.
    using DialogRunner = std::function<int(QDialog*)>;
    // Asks where to write a spreadsheet; empty for cancel.
    using PathAsker = std::function<QString()>;

    ReportListScreen(Session& session, const ReportList& list, QWidget* parent = nullptr);
    ~ReportListScreen() override;

    DataGrid* grid() const { return m_grid; }
    ListModel* model() const { return m_model.get(); }
    QMenu* popupMenu() const { return m_menu; }
    QString headerText() const;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setPathAsker(PathAsker asker) { m_askPath = std::move(asker); }

    void print();
    void exportList();
    void saveLayout();
    // What printing hands to the output choice dialog: the rows the grid shows and the heading.
    virtual ReportData printData() const;

protected:
    QVBoxLayout* mainLayout() const { return m_layout; }
    QHBoxLayout* toolStrip() const { return m_tools; }
    QPushButton* addButton(const char* name, const QString& text, const QKeySequence& key,
                           const std::function<void()>& command);
    // "F12 Yazdır", then at the strip's far end "Kapat": the last commands of every report's strip.
    void addPrintAndClose();
    QDateEdit* addDate(const char* name, const QString& label = {});
    // "Listeleme": the list's sort choices under their captions, the first one chosen.
    QComboBox* addSortChooser();
    QString sortColumn() const;
    void setHeaderText(const QString& text);
    // Reloads the grid under the hour-glass cursor and puts the focus on it.
    void showLoaded();
    int runDialog(QDialog* dialog) const { return m_runDialog(dialog); }
    // Puts `w` beside the grid, in a splitter the user can drag: above it (Vertical) or to its
    // right (Horizontal).
    QSplitter* placeBesideGrid(QWidget* w, Qt::Orientation orientation);
    // A report's own data with its list's rows as the grid shows them (filter and order).
    ReportData withGridRows(ReportData data) const;
    // The report heading record (DMTBLBASLIK).
    virtual QString printHeading() const;
    virtual QString printHeading2() const { return {}; }
    // The grid's filter as a person reads it.
    QString gridFilterText() const;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    const ReportList& m_list;

private:
    void buildMenu();
    bool permitted(const std::optional<Permission>& permission);
    std::unique_ptr<ListModel> m_model;
    QVBoxLayout* m_layout;
    QLabel* m_header;
    QHBoxLayout* m_tools;
    DataGrid* m_grid;
    QMenu* m_menu = nullptr;
    QComboBox* m_sort = nullptr;
    DialogRunner m_runDialog;
    PathAsker m_askPath;
    bool m_layoutRestored = false;
};

// Opens a report screen maximised and modal, as the main window opens every report.
void showMaximised(QDialog& screen);

} // namespace zs
