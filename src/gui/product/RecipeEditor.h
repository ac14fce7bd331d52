#pragma once

#include "product/RecipeEngine.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace zs {

class LineGrid;
class Session;

// "Ürün Reçete İşlemleri": one product's recipe. Shown read-only (record mode 0) until "F2 Yeni " or
// "F6 Düzelt" (key F8); then the 250-row line grid takes lines from the stock chooser, from
// another product's recipe ("Ürün İçerik Seç") or typed, with the line cost (Oran + Fire) x
// B.Maliyet and the recipe cost worked out as they change.
class TfUrunRecete : public QDialog {
    Q_OBJECT
public:
    // Runs a modal dialog the editor opens (stock chooser, recipe list); tests replace it.
    using DialogRunner = std::function<int(QDialog*)>;

    TfUrunRecete(Session& session, int productId, QWidget* parent = nullptr);
    ~TfUrunRecete() override;

    product::RecipeEngine& engine() { return m_engine; }
    LineGrid* grid() const { return m_grid; }
    QString costText() const;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    void newRecipe();     // "F2 Yeni "
    void editRecipe();    // "F6 Düzelt", key F8
    void save();          // "F5 Kaydet"
    void refreshPrices(); // "Fiyatları Yenile"
    void chooseStock();   // "Reçete Stok Seç"
    void deleteLine();    // "Reçete Satır Sil"
    void copyRecipe();    // "Ürün İçerik Seç"
    // A line from the stock chooser or a copied recipe; false (with a warning) when the grid is full.
    bool place(const QList<product::RecipeRow>& lines);
    // The grid's rows as recipe lines, in row order.
    QList<product::RecipeRow> rows() const;

    void reject() override; // "Kapat", Esc

private:
    void showRecipe();
    void fillGrid(const QList<product::RecipeRow>& lines);
    void editing(bool on);
    void recompute(int row);
    void updateTotal();
    void cellEntered(int row, int column);
    void openChooser();

    Session& m_session;
    product::RecipeEngine m_engine;
    LineGrid* m_grid;
    QLabel* m_mode;
    QLabel* m_stamp;
    QLabel* m_cost;
    QLabel* m_target;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_unit;
    QLineEdit* m_depot;
    QLineEdit* m_id;
    bool m_chooserActive = false;
    QList<QStringList> m_unchangedRows; // the grid as the edit began: closing unchanged asks nothing
    DialogRunner m_runDialog;
};

} // namespace zs
