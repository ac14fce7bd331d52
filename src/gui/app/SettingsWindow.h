#pragma once

#include <QDialog>

#include <functional>

class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace zs {

class Session;

// "Ayarlar": the program's settings (AYAR rows of module STOK) edited in place. The administrator
// password is not among them; "Yönetici şifresi" sets it. Each row is written as soon as a cell
// is changed, after the value is checked for the settings the program knows (a refused value is
// explained and the stored one comes back). A stored row keeps its Bolum and Ayar; the empty row
// at the bottom becomes a new setting once its Ayar is filled.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QStandardItemModel* model() const { return m_model; }
    // Runs the password dialog; tests replace it to drive it.
    void setDialogRunner(std::function<int(QDialog*)> run) { m_runDialog = std::move(run); }
    void changeAdminPassword();

private:
    void load();
    void appendBlankRow();
    void saveRow(int row);
    void restoreRow(int row, int id);
    void numberRows();
    void lockNames(int row);
    bool refused(int row, const QString& section, const QString& key, const QString& value);

    Session& m_session;
    QStandardItemModel* m_model;
    QTableView* m_grid;
    bool m_loading = false;
    std::function<int(QDialog*)> m_runDialog;
};

} // namespace zs
