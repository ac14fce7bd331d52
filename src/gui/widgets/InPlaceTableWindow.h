#pragma once

#include "records/InPlaceTable.h"
#include "reports/ReportData.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zs {

class Session;

// The window of a small table edited in place: the grid (the last row appends), a filter box, the
// row count, and the commands the screen puts on its buttons. Typing into a row starts its edit
// as the edit command does (a code in use is frozen); moving to another row posts it, and a
// refused post keeps the user on the row.
class InPlaceTableWindow : public QDialog {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog*)>;
    using PathAsker = std::function<QString()>;

    // `captions`: the grid's headers by column; `idFirst`: the ID column leads (else it closes).
    InPlaceTableWindow(Session& session, const InPlaceKind& kind, const QStringList& captions, bool idFirst,
                       QWidget* parent = nullptr);
    ~InPlaceTableWindow() override;

    InPlaceTable& table() { return m_table; }
    QTableWidget* grid() const { return m_grid; }
    QString stateText() const; // "Yeni", "Düzeltme" or empty
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setPathAsker(PathAsker asker) { m_askPath = std::move(asker); }

    // The commands.
    bool insertRow();
    bool editRow();
    bool postRow();
    bool cancelRow();
    bool deleteRow();
    void refresh();
    void print();
    void exportList();
    ReportData printData() const;

    void reject() override; // pending changes are dropped, the window closes

signals:
    void deleted(); // a row went

protected:
    QHBoxLayout* buttonBar() const { return m_buttons; }
    QLabel* stateLabel() const { return m_state; }
    // A button of the bar running a command.
    void addButton(const char* name, const QString& text, const QString& tip, std::function<void()> command);

private:
    void load(int selectId = 0);
    int rowId(int row) const;
    int columnOf(const QString& column) const;
    void cellEdited(int row, int column);
    void rowLeft(int row, int previousRow);
    void applyFilter();
    void showState();
    void flushEditor();

    Session& m_session;
    InPlaceTable m_table;
    bool m_idFirst;
    QTableWidget* m_grid;
    QLineEdit* m_filter;
    QLabel* m_count;
    QLabel* m_state;
    QHBoxLayout* m_buttons;
    bool m_loading = false;
    DialogRunner m_runDialog;
    PathAsker m_askPath;
};

} // namespace zs
