#pragma once

#include "product/Recipe.h"

namespace zs {
class Session;
}

namespace zs::product {

// The flow of the recipe editor ("Ürün Reçete İşlemleri") without widgets: record modes, the
// product's edit lock, the checks and the save. The screen keeps the grid's rows and hands them
// to save().
class RecipeEngine {
public:
    enum Mode { Show = 0, Edit = 1, New = 2 };

    RecipeEngine(Session& session, int productId);
    ~RecipeEngine();
    RecipeEngine(const RecipeEngine&) = delete;
    RecipeEngine& operator=(const RecipeEngine&) = delete;

    // Show: reads the product and its stored lines, record mode 0. False when no product has the ID.
    bool show();

    Mode mode() const { return m_mode; }
    QString modeWord() const;
    const RecipeProduct& product() const { return m_product; }
    const QList<RecipeRow>& storedLines() const { return m_lines; }
    QString stamp() const { return m_stamp; }
    bool holdsLock() const { return m_lockHeld; }

    // "F2 Yeni ": edits the recipe when the product has one, else starts the first one.
    bool startNew();
    // "F6 Düzelt" (key F8): edits the stored lines; starts the first recipe when there are none.
    bool startEdit();
    // "F5 Kaydet": replaces the product's recipe with the rows in use, in row order, sets the
    // product's cost to the sum of their rounded line costs and its recipe flag (RECETEVAR "VAR",
    // or "YOK" for a recipe saved empty); all in one transaction that also releases the lock. Answers false (with the warning shown) when refused; nothing is written.
    bool save(const QList<RecipeRow>& rows);
    // "Fiyatları Yenile": the product cost update for the product, then show again (mode 0 only).
    bool refreshPrices();
    // Closing: in modes 1 and 2 asks before changed lines are lost ("Hayır" the default answer);
    // releases the lock when the screen closes.
    bool close(bool changed = true);

private:
    bool beginFirstRecipe();
    bool takeLock();
    void releaseLock();

    Session& m_session;
    int m_productId;
    Mode m_mode = Show;
    RecipeProduct m_product;
    QList<RecipeRow> m_lines;
    QString m_stamp;
    bool m_lockHeld = false;
};

namespace RecipeTexts {
inline const QString stockNotFound = QStringLiteral("Stok kodu bulunamadı.");
inline const QString tooManyLines = QStringLiteral("Reçete en çok 250 satır alır; boş satır kalmadı.");
inline const QString recipeChecked = QStringLiteral("Liste Güncellendi");
inline const QString recipeCostsUpdated = QStringLiteral("Reçete maliyetleri güncellendi");
inline const QString quantityQuestion =
    QStringLiteral("Oranları Değiştirmek İstiyormusunuz...! \r\nDevam Etmek İstermisiniz");
inline const QString quantityQuestionTitle = QStringLiteral("Reçete Oranı Değiştirme");
} // namespace RecipeTexts

} // namespace zs::product
