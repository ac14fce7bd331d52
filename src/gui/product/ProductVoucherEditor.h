#pragma once

#include "product/ProductVoucherEngine.h"
#include "widgets/RecordEditor.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace zs {

class DataGrid;
class LineGrid;
class SavedLinesGrid;

// "Urun Fiş İşlemi": one product voucher. The header (date and time, number, type, warehouse,
// selling department, person, description), the line grid filled from the product chooser while
// entering or editing and the saved lines while shown, and the total.
class TfUrunFisIsl : public RecordEditor {
    Q_OBJECT
public:
    enum Column { Marker = 0, Code, Name, Quantity, Price, LineAmount };
    // Runs a modal dialog the editor opens (the product chooser, the output choice); tests
    // replace it to drive the dialog.
    using DialogRunner = std::function<int(QDialog*)>;
    // "Personel Listesi": the personnel list for viewing; tests put their own in.
    using ListViewer = std::function<void(Session&, QWidget* parent)>;

    explicit TfUrunFisIsl(Session& session, QWidget* parent = nullptr);
    ~TfUrunFisIsl() override;

    ProductVoucherEngine& voucher() { return static_cast<ProductVoucherEngine&>(engine()); }
    LineGrid* lineGrid() const { return m_lines; }
    DataGrid* savedLines() const;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void setPersonnelViewer(ListViewer viewer) { m_viewPersonnel = std::move(viewer); }

    bool newRecord() override;
    bool editRecord() override;
    bool saveRecord() override;

    void chooseProduct(const QString& title); // the product chooser over the voucher's warehouse
    void chooseProduct();                     // "Ürün Seç" and F9
    void deleteLine();                        // "Ürün Satır Sil"
    void openPersonnelList();                 // "Personel Listesi"
    void printVoucher();                      // "F12 Yazdır": only a saved voucher
    // A product the chooser hands over with its quantity, into the first empty row; false when
    // the grid is full or no product has the code.
    bool takeProduct(const QString& code, const QString& quantity);

protected:
    void copyToEngine() override;
    void copyFromEngine() override;

private:
    QWidget* buildHeader();
    void buildLines(QWidget* body, QLayout* layout);
    void cellEntered(int row, int column);
    void recomputeRow(int row);
    void updateTotal();

    Session& m_session;
    DialogRunner m_runDialog;
    ListViewer m_viewPersonnel;
    // While a chooser opened from the grid runs, the cell selections it causes are not the user's.
    bool m_chooserActive = false;
    QStackedWidget* m_lineArea = nullptr;
    LineGrid* m_lines = nullptr;
    SavedLinesGrid* m_saved = nullptr;
    QList<QPushButton*> m_lineButtons;
};

// Prints a saved product voucher through the output choice dialog ("UrunIslemFisi").
void printProductVoucher(Session& session, int id, QWidget* parent, const std::function<int(QDialog*)>& runDialog);

} // namespace zs
