/*
 * Builds the recipe list on the shared record-list base and then fits it to its opener. The base's
 * new and show buttons and its show, delete and mode actions are hidden for every opener. A
 * stock-item opener gets an amount panel whose buttons run changeQuantities, and a recipe-source
 * opener gets "Aktar". changeQuantities hands the typed amount (negated for "Düşür") and the
 * search text to product::changeRecipeQuantities and reloads the grid. transfer keeps the current
 * line's product code and closes with accept, so the caller reads chosenProduct after exec.
 */
#include "product/RecipeListScreen.h"

#include "db/DbError.h"
#include "product/RecipeCosting.h"
#include "product/RecipeEngine.h"
#include "product/RecipeList.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

TfReceteListe::TfReceteListe(Session& session, Opener opener, const QString& stockCode, const QString& title,
                             QWidget* parent)
    : RecordListScreen(session, product::recipeListKind(), product::recipeListQuery(stockCode), false, parent),
      m_opener(opener), m_stockCode(stockCode)
{
    // An empty title keeps whatever window title the base set.
    if (!title.isEmpty())
        setWindowTitle(title);
    for (const char* name : {"BTNYENI", "BTNGOSTER"})
        findChild<QPushButton*>(QString::fromLatin1(name))->hide();
    // These actions are looked up with a check because a list kind need not have all of them; the
    // two buttons above are dereferenced directly.
    for (const char* name : {"MNGOSTER", "MNSIL", "MNMODDEGISTIR"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
    // The search panel serves the stock item and the editor's openers only.
    auto* search = findChild<QLineEdit*>(QStringLiteral("TXTURUNADIARA"));
    // The main-window list shows every line, so the name search and any label tied to it as buddy
    // are hidden.
    if (opener == Opener::MainWindow) {
        search->hide();
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == search)
                l->hide();
    }
    if (opener == Opener::StockItem) {
        // The heading reads "code: name", for example "S001: Un".
        findChild<QLabel*>(QStringLiteral("PNLBASLIK"))->setText(stockCode + QStringLiteral(": ") + title);
        auto* panel = new QHBoxLayout;
        panel->addWidget(new QLabel(QStringLiteral("Reçetedeki Stok Oranını Ekle : "), this));
        m_amount = new QLineEdit(this);
        m_amount->setObjectName(QStringLiteral("TXTORAN"));
        m_amount->setAlignment(Qt::AlignRight);
        // The amount box starts at zero with four decimal places, and changeQuantities ignores a
        // zero amount.
        m_amount->setText(formatTurkish(0.0, 4));
        m_amount->setMaximumWidth(110);
        panel->addWidget(m_amount);
        // Both buttons run changeQuantities, and only the flag differs: true raises, false lowers.
        for (auto [name, text, raise] : {std::tuple{"BTNYUKSELT", "Yükselt", true}, std::tuple{"BTNDUSUR", "Düşür", false}}) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setObjectName(QString::fromLatin1(name));
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, raise] { changeQuantities(raise); });
            panel->addWidget(b);
        }
        auto* warning = new QLabel(QStringLiteral("Reçetedeki Stok Oranını Listedeki\nTüm kullanılan kartları etkiler. "), this);
        warning->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
        panel->addWidget(warning);
        panel->addStretch();
        // The panel goes in just before the base layout's last item, not after it.
        static_cast<QVBoxLayout*>(layout())->insertLayout(layout()->count() - 1, panel);
    }
    if (opener == Opener::RecipeSource) {
        auto* transferButton = new QPushButton(QStringLiteral("Aktar"), this);
        transferButton->setObjectName(QStringLiteral("BTNAKTAR"));
        transferButton->setAutoDefault(false);
        connect(transferButton, &QPushButton::clicked, this, &TfReceteListe::transfer);
        // Index 0 puts "Aktar" first in the button bar.
        buttonBar()->insertWidget(0, transferButton);
    }
    resize(1100, 600);
}

QString TfReceteListe::headingText() const
{
    return findChild<QLabel*>(QStringLiteral("PNLBASLIK"))->text();
}

QString TfReceteListe::searchText() const
{
    const auto* search = findChild<QLineEdit*>(QStringLiteral("TXTURUNADIARA"));
    // isVisibleTo answers for the dialog even before it is shown, so a hidden search box never
    // narrows a quantity change.
    return search->isVisibleTo(this) ? search->text() : QString();
}

void TfReceteListe::reloadAll()
{
    // This heading joins code and title with " : ", while the constructor's stock-item heading
    // uses ": ".
    findChild<QLabel*>(QStringLiteral("PNLBASLIK"))
        ->setText(m_stockCode.isEmpty() ? QStringLiteral(" Tüm liste ")
                                        : m_stockCode + QStringLiteral(" : ") + windowTitle());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    grid()->clearFilter(); // reloads
    QGuiApplication::restoreOverrideCursor();
    grid()->view()->setFocus();
}

void TfReceteListe::changeQuantities(bool raise)
{
    // Only the stock-item opener creates m_amount, so the other openers return here.
    if (!m_amount || m_stockCode.isEmpty())
        return;
    Amount amount;
    // An unparseable amount, a zero amount or an empty list does nothing and gives no message.
    if (!Amount::parse(m_amount->text(), &amount) || amount.isZero() || model()->countAll() == 0)
        return;
    if (!m_session.messages().question(product::RecipeTexts::quantityQuestion, product::RecipeTexts::quantityQuestionTitle))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    product::QuantityChange change;
    // The wait cursor is restored before the exception goes on, so a failing change does not leave
    // it on.
    try {
        // "Düşür" sends the amount negated, so a typed 0,5 becomes -0,5.
        change = product::changeRecipeQuantities(m_session, m_stockCode, searchText(), raise ? amount : -amount);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    // Products listed as skipped are named one per line, and the confirmation below is still
    // shown.
    if (!change.skippedProducts.isEmpty())
        m_session.messages().warning(QStringLiteral("Başka bir ekranda düzenlenen ürünlerin reçetesi değiştirilmedi:\n") +
                                     change.skippedProducts.join(u'\n'));
    m_session.messages().warning(product::RecipeTexts::recipeChecked);
    grid()->reload();
}

void TfReceteListe::transfer()
{
    // Without a current line the dialog stays open and chosenProduct stays empty.
    if (grid()->currentRow() < 0)
        return;
    m_chosenProduct = grid()->currentValue(QStringLiteral("URUNKODU"));
    accept();
}

void openRecipeList(Session& session, QWidget* parent)
{
    TfReceteListe list(session, TfReceteListe::Opener::MainWindow, {}, {}, parent);
    list.exec();
}

void openStockRecipes(Session& session, const QString& stockCode, const QString& stockName, QWidget* parent)
{
    // Only the stock-item opener is guarded by the "Uretim" / "LISTE" permission.
    if (!session.permit(QStringLiteral("Uretim"), QStringLiteral("LISTE")))
        return;
    TfReceteListe list(session, TfReceteListe::Opener::StockItem, stockCode, stockName, parent);
    list.exec();
}

} // namespace zs
