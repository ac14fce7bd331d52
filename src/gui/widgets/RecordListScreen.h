#pragma once

#include "records/ListModel.h"
#include "records/ListQuery.h"
#include "records/RecordListCommands.h"
#include "reports/ReportData.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace zs {

class DataGrid;
class ListModel;
class RecordEditor;
class Session;

// The list window of any record kind: optional title and search panel, the data grid, the
// buttons, keys and pop-up menu of every list, and the commands behind them. A screen that
// departs from the common list overrides one step (createEditor, a command) and keeps the rest.
class RecordListScreen : public QDialog {
    Q_OBJECT
public:
    // Runs a modal dialog the list opens (editor, output choice); tests replace it to drive it.
    using DialogRunner = std::function<int(QDialog*)>;
    // Asks where to write a spreadsheet; empty for cancel.
    using PathAsker = std::function<QString()>;

    RecordListScreen(Session& session, const RecordKind& kind, bool chooseMode = false, QWidget* parent = nullptr);
    // A list over its own query (an account's lines) instead of the kind's table, with what
    // computes the query's computed columns.
    RecordListScreen(Session& session, const RecordKind& kind, ListQuery query, bool chooseMode, QWidget* parent,
                     ListModel::Computer computer = {});
    ~RecordListScreen() override;

    DataGrid* grid() const { return m_grid; }
    ListModel* model() const { return m_model.get(); }
    QMenu* popupMenu() const { return m_menu; }
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setPathAsker(PathAsker asker) { m_askPath = std::move(asker); }

    // The commands of the buttons, keys and menu entries.
    virtual void newRecord();
    virtual void showCurrent();
    virtual void reloadAll();
    virtual void print();
    virtual void deleteCurrent();
    void exportList();
    virtual void releaseLock();
    void saveLayout();
    void choose();
    // The "Listeleme" column chosen (a chooser list opens sorted by name).
    void setSortColumn(const QString& column);
    // Code and description of the row chosen with "Seç".
    std::optional<std::pair<QString, QString>> chosen() const { return m_chosen; }
    // What "F12 Yazdır" hands to the output choice dialog.
    virtual ReportData printData() const;
    // The file name "Liste > Ecxel Aktar" proposes.
    QString proposedFileName() const;

    void reject() override;

protected:
    virtual RecordEditor* createEditor();
    // Runs a dialog the list opens the way the list runs its own (tests replace the runner).
    int runDialog(QDialog* dialog) { return m_runDialog(dialog); }
    // Runs an editor modally, following the row it saves; the list owns it meanwhile.
    int runEditor(RecordEditor* editor);
    // The list's key of the record an editor saved (its ID, unless the list numbers rows apart).
    virtual QString keyOfRecord(int id) const { return QString::number(id); }
    // The row of buttons under the grid, for a screen that adds its own.
    QHBoxLayout* buttonBar() const { return m_buttonBar; }
    int runDialog(QDialog* dialog) const { return m_runDialog(dialog); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    const RecordKind& m_kind;
    std::unique_ptr<RecordListCommands> m_commands;

private:
    void buildSearchPanel(QVBoxLayout* layout);
    void buildMenu();
    void applySearch();
    std::unique_ptr<ListModel> m_model;
    DataGrid* m_grid;
    QMenu* m_menu = nullptr;
    QComboBox* m_sort = nullptr;
    QHBoxLayout* m_buttonBar = nullptr;
    QList<QLineEdit*> m_searchEdits;
    DialogRunner m_runDialog;
    PathAsker m_askPath;
    std::optional<std::pair<QString, QString>> m_chosen;
    bool m_layoutRestored = false;
};

} // namespace zs
