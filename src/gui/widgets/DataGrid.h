#pragma once

#include "records/RecordKind.h"

#include <QElapsedTimer>
#include <QTableView>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zs {

class ListModel;

// The read-only grid of every list: a filter row under the header, incremental search, a footer
// with the summaries the screen asks for, a navigator, quick column customization from the
// header's menu, a layout file and spreadsheet export. The model does the work in SQL.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The grid does not own the model.
    void setModel(ListModel* model);
    ListModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    void setFilterHint(const QString& hint);
    void setColumns(const QList<ListColumn>& columns); // widths and footer summaries
    // Typed into a column's filter cell; the list is filtered as the user types.
    void setFilterText(const QString& column, const QString& text);
    QLineEdit* filterEdit(const QString& column) const;
    void clearFilter();
    QString filterText() const;

    int currentRow() const;
    QString currentKey() const;
    QString currentValue(const QString& column) const;
    // Moves to the record; looks among the first `within` rows (0: the model's default reach).
    void locate(const QString& key, int within = 0);
    void reload(); // requery, keeping the current record where it still shows

    // Visible columns in the order the user arranged them.
    QStringList visibleColumns() const;
    void setColumnShown(const QString& column, bool shown);

    // Layout file: column order, widths, visibility and sort. A missing file keeps the design.
    void setLayoutFile(const QString& path) { m_layoutFile = path; }
    bool restoreLayout();
    void saveLayout() const;
    // A chooser's right-click menu on the rows: "Yardımcı İşlemler" > "Listeyi Kaydet". The chooser
    // may put its own entries before it.
    QMenu* offerLayoutSave();
    // A chooser's grid: Enter runs `pick`; Ctrl+Del, which deletes a record elsewhere, does nothing.
    void setChooserKeys(std::function<void()> pick) { m_pick = std::move(pick); }
    // After a transfer: the next row, same column, the grid focused for the next pick.
    void stepToNextRow();

    QString exportSpreadsheet(const QString& path) const; // error text, empty on success
    QString footerText(const QString& column) const;

signals:
    void activated(); // double click on a row
    void currentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilterRow();
    void placeCells();
    void refreshFooter();
    void applySortIndicator();
    void incrementalSearch(const QString& text);
    QWidget* m_filterRow;
    QWidget* m_footerRow;
    QTableView* m_view;
    std::function<void()> m_pick;
    QWidget* m_navigator;
    ListModel* m_model = nullptr;
    QList<QLineEdit*> m_filters;
    QList<QLabel*> m_footers;
    QList<ListColumn> m_columns;
    QString m_hint = QStringLiteral("Arama İşlemi için tıklayınız.");
    QString m_layoutFile;
    QString m_search;
    bool m_clearing = false; // the filter cells are being emptied together
    class QTimer* m_figures;
    QElapsedTimer m_searchPause; // typing pause that starts a new incremental search
};

} // namespace zs
