#pragma once

#include "widgets/RecordListScreen.h"

class QLineEdit;

namespace zs {

// "Reçete Kartları / Listesi": recipe lines with their product and stock names, read only. Three
// openers: the main window (every line), the stock list's "Kullanıldığı Reçeteler" (the lines of
// one stock item, with "Yükselt" / "Düşür" of its quantity in all of them) and the recipe
// editor's "Ürün İçerik Seç" (a source whose "Aktar" answers the current line's product).
class TfReceteListe : public RecordListScreen {
    Q_OBJECT
public:
    enum class Opener { MainWindow, StockItem, RecipeSource };

    TfReceteListe(Session& session, Opener opener, const QString& stockCode, const QString& title, QWidget* parent);

    QString headingText() const;
    QLineEdit* amountBox() const { return m_amount; }
    // "Aktar": the product whose recipe the editor copies; empty until chosen.
    QString chosenProduct() const { return m_chosenProduct; }

    void reloadAll() override; // "Tüm Liste"
    void changeQuantities(bool raise);
    void newRecord() override {}
    void showCurrent() override {}
    void deleteCurrent() override {}
    void releaseLock() override {}

private:
    void transfer();
    QString searchText() const;
    Opener m_opener;
    QString m_stockCode;
    QLineEdit* m_amount = nullptr;
    QString m_chosenProduct;
};

// Opens the list modally: every recipe line, or those of one stock item (its code and name).
void openRecipeList(Session& session, QWidget* parent);
void openStockRecipes(Session& session, const QString& stockCode, const QString& stockName, QWidget* parent);

} // namespace zs
