#pragma once

#include "stock/StockCount.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zs {

class DateField;
class Session;

// "Stok Sayımı": the count sheet of one warehouse and day. "Listele" lays out the cards with their
// book; the counted quantities are typed in the grid or read from a handheld's file; "Kaydet"
// keeps the draft, "Onayla" books the differences; the blank sheet prints for the store room.
// An approved count is shown read-only.
class TfStokSayim : public QDialog {
    Q_OBJECT
public:
    // Runs a modal dialog the screen opens (output choice); tests replace it.
    using DialogRunner = std::function<int(QDialog*)>;
    // Asks for the count file to read; empty for cancel.
    using FileAsker = std::function<QString()>;

    // `countId` 0: a new count.
    TfStokSayim(Session& session, int countId = 0, QWidget* parent = nullptr);
    ~TfStokSayim() override;

    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setFileAsker(FileAsker asker) { m_askFile = std::move(asker); }

    QTableWidget* grid() const { return m_grid; }
    int countId() const { return m_count.id; }

    void listCards();  // "Listele"
    void readFile();   // "Dosyadan Oku"
    bool saveDraft();  // "F5 Kaydet"
    void approve();    // "Onayla"
    void printSheet(); // "F12 Sayım Föyü"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Column { Group, Code, Name, Unit, Book, Counted, Difference, Price, DifferenceValue, ColumnCount };
    void showCount();
    void fillGrid();
    void updateRow(int row);
    void updateTotals();
    void nextCounted(); // Enter in "Sayılan": the next card's "Sayılan"
    void applyState();
    // The counted quantities typed in the grid; false (and the warning) at a cell that is no number.
    bool typedQuantities(QHash<QString, Amount>* counted);
    stock::StockCount headerFromControls() const;

    Session& m_session;
    stock::StockCount m_count;
    QList<stock::CountLine> m_lines;
    QComboBox* m_warehouse;
    DateField* m_date;
    QComboBox* m_group;
    QLineEdit* m_description;
    QLabel* m_state;
    QLabel* m_totals;
    QTableWidget* m_grid;
    QPushButton* m_list;
    QPushButton* m_read;
    QPushButton* m_save;
    QPushButton* m_approve;
    bool m_filling = false;
    DialogRunner m_runDialog;
    FileAsker m_askFile;
};

} // namespace zs
