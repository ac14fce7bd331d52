#pragma once

#include <QDialog>

class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace zs {

class Session;

// "Ayarlar": the program's settings (AYAR rows of module STOK) edited in place. The administrator
// password is not among them. Each row is written as soon as a cell is changed; the empty row at
// the bottom becomes a new setting once its Ayar is filled.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QStandardItemModel* model() const { return m_model; }

private:
    void load();
    void appendBlankRow();
    void saveRow(int row);
    void restoreRow(int row, int id);
    void numberRows();

    Session& m_session;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    bool m_loading = false;
};

} // namespace zs
