#pragma once

#include "product/ProductEngine.h"
#include "widgets/RecordEditor.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zs {

class DataGrid;
class ListModel;

// "Ürün / Malzeme İşlemleri": one product with its sale settings, production warehouse and cost,
// read-only views of its options and recipe lines, and the commands to the option editor, the
// recipe editor, the department and printer assignment and the recipe sheet.
class TfUrunKartIsl : public RecordEditor {
    Q_OBJECT
public:
    // Runs a modal dialog the card opens; tests replace it to drive the dialog.
    using DialogRunner = std::function<int(QDialog*)>;

    explicit TfUrunKartIsl(Session& session, QWidget* parent = nullptr);
    ~TfUrunKartIsl() override;

    ProductEngine& product() { return static_cast<ProductEngine&>(engine()); }
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    DataGrid* optionsGrid() const { return m_options; }
    DataGrid* recipeGrid() const { return m_recipe; }

    bool copyProduct();     // "F10 Çoğalt"
    void refreshPrices();   // "Fiyatları Yenile"
    void openLinks(int page); // "Dept. Satış Tanımları" (0), "Ek Yazici Tanimlari" (1)
    void printSheet();      // "F12 Yazdır"
    void openUnitList();    // the small button beside the unit
    void addOption();       // "Ürün Ek Özellik Ekle", "Yeni Kayıt (Ürün Ek Özellik )"
    void showOption();      // "Göster (Ürün Ek Özellik )"
    void deleteOption();    // "Seçili Kayıtı Sil (Ürün Ek Özellik )"
    void releaseOption();   // "Kayıt Mod Değiştir" of the options grid
    void openRecipe();      // "Reçete İşlemleri", "Göster (Reçete İşlemleri)"

protected:
    void copyFromEngine() override;

private:
    void buildLayout();
    void buildGrids();
    void buildCommands();
    void reloadGrids();
    void groupChosen();
    // The product is shown, saved and free of the edit lock (warned otherwise).
    bool shownAndFree();
    // Shows the product again (after a sub-screen) and moves the list to it.
    void showAgain();

    Session& m_session;
    DialogRunner m_runDialog;
    QComboBox* m_unit = nullptr;
    QComboBox* m_printer = nullptr;
    QLineEdit* m_storedVat = nullptr;
    QLineEdit* m_date = nullptr;
    DataGrid* m_options = nullptr;
    DataGrid* m_recipe = nullptr;
    std::unique_ptr<ListModel> m_optionRows;
    std::unique_ptr<ListModel> m_recipeRows;
};

} // namespace zs
