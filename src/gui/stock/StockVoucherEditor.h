#pragma once

#include "stock/StockVoucherEngine.h"
#include "widgets/RecordEditor.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zs {

class CodeNameField;
class DataGrid;
class DateField;
class LineGrid;
class ListModel;
class SavedLinesGrid;
class VoucherTotalsPanel;
struct ChosenStock;

// "Stok İşlemleri": one stock voucher. The header (type, number, dates, warehouses, vendor,
// persons), the line grid while entering or editing and the saved lines while shown, the totals
// with the amount in words, and the commands that fill the grid: the stock chooser, another
// voucher's lines, a product's recipe, the unit-price calculator.
class TfStokFisIsl : public RecordEditor {
    Q_OBJECT
public:
    // Lists of other screens that hand back a code (the vendor list, the personnel list in choose
    // mode): `choose` is true while the voucher is being entered or edited. The editor starts with
    // chooseVendor and choosePerson; tests put their own in.
    using CodePicker = std::function<std::optional<QString>(Session&, QWidget* parent, bool choose)>;
    // The product list in transfer mode: a product code and a quantity.
    using ProductPicker = std::function<std::optional<std::pair<QString, Amount>>(Session&, QWidget* parent)>;
    // Runs a modal dialog the editor opens; tests replace it to drive the dialog.
    using DialogRunner = std::function<int(QDialog*)>;

    explicit TfStokFisIsl(Session& session, QWidget* parent = nullptr);
    ~TfStokFisIsl() override;

    StockVoucherEngine& voucher() { return static_cast<StockVoucherEngine&>(engine()); }
    LineGrid* lineGrid() const { return m_lines; }
    DataGrid* savedLines() const;
    void setVendorPicker(CodePicker picker);
    void setPersonnelPicker(CodePicker picker);
    void setProductPicker(ProductPicker picker);
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // Sets the code fields from the list's row before a voucher is shown ("F6 Göster").
    void setCodes(const QString& gdepo, const QString& cdepo, const QString& vendor, const QString& receiver,
                  const QString& deliverer);

    bool newRecord() override;
    bool editRecord() override;
    bool saveRecord() override;

    // The commands of the buttons and the menu.
    void chooseStock();          // "Stok Seç" (and F9, and an empty code cell)
    void deleteLine();           // "Stok Satır Sil"
    void copyVoucherLines();     // "Fiş İçerik Seç"
    void transferProduct();      // "Ürün Seç"
    void recomputeCurrentLine(); // "&5 Fiyatı Hesapla"
    void findUnitPrice();        // "&6 Adet Fiyatı Bul"
    void openVendorList();       // "Cari Listesi"
    void openPersonnelList();    // "İsim Listesi"
    void printVoucher();         // "F12 Yazdır": only a saved voucher
    // Writes a card the stock chooser hands over into the first empty row; false when full.
    bool takeStock(const ChosenStock& chosen);

protected:
    void copyToEngine() override;
    void copyFromEngine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildHeader();
    void buildLines(QWidget* body, QVBoxLayout* layout);
    void buildMenu();
    void refillChoices();
    void typeChosen();
    void cellEntered(int row, int column);
    void updateTotals();
    void showSavedLines();
    void enableCommands();
    bool placeLine(const QStringList& cells);
    QString workingWarehouse() const;

    Session& m_session;
    DialogRunner m_runDialog;
    CodePicker m_pickVendor;
    CodePicker m_pickPersonnel;
    ProductPicker m_pickProduct;
    // "AKTIF" while a chooser opened from the grid runs: the selections it causes are not the user's.
    bool m_chooserActive = false;
    bool m_checkingSave = false;

    DateField* m_date = nullptr;
    DateField* m_documentDate = nullptr;
    QComboBox* m_type = nullptr;
    CodeNameField* m_receiving = nullptr;
    CodeNameField* m_issuing = nullptr;
    CodeNameField* m_vendor = nullptr;
    CodeNameField* m_receiver = nullptr;
    CodeNameField* m_deliverer = nullptr;
    QLineEdit* m_direction = nullptr;
    QStackedWidget* m_lineArea = nullptr;
    LineGrid* m_lines = nullptr;
    SavedLinesGrid* m_saved = nullptr;
    VoucherTotalsPanel* m_totals = nullptr;
    QList<QPushButton*> m_lineButtons;
    QAction* m_vendorList = nullptr;
    QAction* m_personnelList = nullptr;
};

// Prints a saved voucher under its type: through the output choice dialog when the workstation's
// "YaziciBul" is "1", otherwise straight to the printer with the type's first template.
void printStockVoucher(Session& session, int id, QWidget* parent, const std::function<int(QDialog*)>& runDialog);

} // namespace zs
