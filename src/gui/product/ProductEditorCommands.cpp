// The product card's commands beyond the record flow: copy, prices, the option and recipe
// grids, the department and printer screen and the recipe sheet.
#include "product/ProductEditor.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "product/ProductKinds.h"
#include "product/ProductLinksScreen.h"
#include "product/ProductOpeners.h"
#include "product/ProductOptionScreens.h"
#include "product/ProductPrint.h"
#include "records/ListModel.h"
#include "records/RecordListCommands.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/DefinitionText.h"
#include "widgets/OutputChoiceDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace zs {

namespace {
// Column names through which the product's code and name are read from the engine, and the name
// field found after a copy.
const QString kCode = QStringLiteral("KODU");
const QString kName = QStringLiteral("ADI");
// Tooltip on the recipe button while the recipe screen cannot be opened; an empty tooltip is set
// once it can.
const QString notYet = QStringLiteral("Bu ekran henüz kullanılamıyor.");

// Runs when the scope ends, also when a sub-screen throws.
template <typename F>
struct Finally {
    // The callable runs in the destructor, so the cleanup happens on a normal return and also
    // while an exception unwinds the scope; the deduction guide below lets "Finally name{lambda}"
    // deduce F.
    F f;
    ~Finally() { f(); }
};
template <typename F>
Finally(F) -> Finally<F>;

// Qt reports customContextMenuRequested on a scroll area in viewport coordinates, so the point is
// mapped from the viewport, not the view, before the menu opens there; the menu is the
// connection's context, so the connection ends with the menu.
void popupOn(DataGrid* grid, QMenu* menu)
{
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid->view(), &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->exec(grid->view()->viewport()->mapToGlobal(at)); });
}
} // namespace

// m_options and m_recipe must already sit in widgets that have layouts, since their
// parentWidget()->layout() is used without a check; base buttons not found by name are left as
// they are.
void TfUrunKartIsl::buildCommands()
{
    auto rename = [this](const char* name, const QString& text) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setText(text);
    };
    rename("BTNYENI", QStringLiteral("F2 Yeni Ürün"));
    rename("BTNKAPAT", QStringLiteral("Kapat"));
    // The caption has always said F6; F8 starts an edit too, as in every other editor.
    rename("BTNDUZELT", QStringLiteral("F6 Düzelt"));
    // Gives F6 the same editRecord call that the relabelled button makes.
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, [this] { editRecord(); });

    // Every added button is inserted at Kapat's current index, which moves right each time, so
    // they line up in call order just left of Kapat; the stretch inserted last pushes Kapat to the
    // far end.
    QPushButton* close = findChild<QPushButton*>(QStringLiteral("BTNKAPAT"));
    auto add = [&](const char* name, const QString& text, QKeySequence key, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so Enter in a field does not press it; tab focus only, so a click
        // leaves focus in the field being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        if (!key.isEmpty())
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
        buttonBar()->insertWidget(buttonBar()->indexOf(close), b);
        return b;
    };
    add("BTNCOGALT", QStringLiteral("F10 Çoğalt"), QKeySequence(Qt::Key_F10), [this] { copyProduct(); });
    add("BTNFIYATYENILE", QStringLiteral("Fiyatları Yenile"), {}, [this] { refreshPrices(); });
    add("BTNEKYAZICI", QStringLiteral("Ek Yazici Tanimlari"), {}, [this] { openLinks(FUrunDeptYazici::Printers); });
    add("BTNDEPTSATIS", QStringLiteral("Dept. Satış Tanımları"), {}, [this] { openLinks(FUrunDeptYazici::Departments); });
    add("BTNYAZDIR", QStringLiteral("F12 Yazdır"), QKeySequence(Qt::Key_F12), [this] { printSheet(); });
    buttonBar()->insertStretch(buttonBar()->indexOf(close));

    // The options area: its button under the grid and the grid's pop-up menu.
    auto* optionAdd = new QPushButton(QStringLiteral("Ürün Ek Özellik Ekle"), this);
    optionAdd->setObjectName(QStringLiteral("BTNEKOZELLIKEKLE"));
    optionAdd->setAutoDefault(false);
    connect(optionAdd, &QPushButton::clicked, this, &TfUrunKartIsl::addOption);
    m_options->parentWidget()->layout()->addWidget(optionAdd);
    auto* optionMenu = new QMenu(this);
    optionMenu->setObjectName(QStringLiteral("POPUPEKOZELLIK"));
    auto entry = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    entry(optionMenu, "MNEKYENI", QStringLiteral("Yeni Kayıt (Ürün Ek Özellik )"), [this] { addOption(); });
    entry(optionMenu, "MNEKGOSTER", QStringLiteral("Göster (Ürün Ek Özellik )"), [this] { showOption(); });
    entry(optionMenu, "MNEKSIL", QStringLiteral("Seçili Kayıtı Sil (Ürün Ek Özellik )"), [this] { deleteOption(); });
    QMenu* helpers = optionMenu->addMenu(QStringLiteral("Yardımcı İşlemler"));
    entry(helpers, "MNEKMODDEGISTIR", QStringLiteral("Kayıt Mod Değiştir"), [this] { releaseOption(); });
    popupOn(m_options, optionMenu);
    // Activating a row in the options grid opens it just like the Göster entry.
    connect(m_options, &DataGrid::activated, this, &TfUrunKartIsl::showOption);

    // The recipe area: its commands lead to the recipe editor, once it is part of the program.
    const bool recipes = productScreenReady(ProductScreen::Recipe);
    auto* recipeOpen = new QPushButton(QStringLiteral("Reçete İşlemleri"), this);
    recipeOpen->setObjectName(QStringLiteral("BTNRECETE"));
    recipeOpen->setAutoDefault(false);
    recipeOpen->setEnabled(recipes);
    recipeOpen->setToolTip(recipes ? QString() : notYet);
    connect(recipeOpen, &QPushButton::clicked, this, &TfUrunKartIsl::openRecipe);
    m_recipe->parentWidget()->layout()->addWidget(recipeOpen);
    auto* recipeMenu = new QMenu(this);
    recipeMenu->setObjectName(QStringLiteral("POPUPRECETE"));
    entry(recipeMenu, "MNRECETEGOSTER", QStringLiteral("Göster (Reçete İşlemleri)"), [this] { openRecipe(); })
        ->setEnabled(recipes);
    popupOn(m_recipe, recipeMenu);
}

bool TfUrunKartIsl::shownAndFree()
{
    ProductEngine& e = product();
    return e.lockFree(e.id()) && e.mode() == RecordEngine::Show && !e.id().isEmpty();
}

void TfUrunKartIsl::showAgain()
{
    // shownAndFree has already ensured the id is not empty here, so toInt reads a real record id.
    const int id = product().id().toInt();
    showRecord(id);
    emit saved(id); // the list moves to the product and shows what changed
}

bool TfUrunKartIsl::copyProduct()
{
    // Pushes what is typed into the engine first, so the copy takes the unsaved edits; on failure
    // the form is not refreshed.
    copyToEngine();
    if (!product().copyProduct())
        return false;
    refresh();
    field(kName)->setFocus();
    return true;
}

void TfUrunKartIsl::refreshPrices()
{
    if (!shownAndFree())
        return;
    // Recomputes the cost for the product's code, then showAgain reloads the card and lets the
    // list move to it.
    product::updateProductCost(m_session, product().value(kCode));
    showAgain();
}

void TfUrunKartIsl::openLinks(int page)
{
    if (!shownAndFree())
        return;
    // The int page becomes a Page and picks the dialog's starting tab; the dialog lives on the
    // stack, runs through m_runDialog and its result is not read.
    FUrunDeptYazici links(m_session, product().id().toInt(), product().value(kCode), product().value(kName),
                          FUrunDeptYazici::Page(page), this);
    m_runDialog(&links);
}

void TfUrunKartIsl::printSheet()
{
    ProductEngine& e = product();
    // Checks the lock and the YAZDIR permission before the mode, so the permission is asked even
    // for a card still being edited.
    if (!e.lockFree(e.id()) || !m_session.permit(productKind().formKey, QStringLiteral("YAZDIR")))
        return;
    if (e.mode() != RecordEngine::Show || e.id().isEmpty())
        return;
    // The sheet data is built from the product id before the output dialog opens.
    OutputChoiceDialog dialog(m_session, QStringLiteral("UrunReceteFisi"), productRecipeSheet(m_session.db(), e.id().toInt()),
                              this);
    m_runDialog(&dialog);
}

void TfUrunKartIsl::openUnitList()
{
    showDefinitionText(m_session, QStringLiteral("Birim"));
}

void TfUrunKartIsl::addOption()
{
    if (!m_session.permit(productKind().formKey, QStringLiteral("EKLE")) || !shownAndFree())
        return;
    // The product is held while its option is entered, and let go however the editor ends.
    if (!product().holdForOptions())
        return;
    // Runs after the editor below is destroyed, because locals end in reverse order, and also when
    // newRecord fails or the dialog throws; the grid is then reloaded and focused.
    Finally release{[this] {
        product().releaseHold();
        m_options->reload();
        m_options->view()->setFocus();
    }};
    TfUrunEkOzellikIsl editor(m_session, product().value(kCode), product().value(kName), this);
    // Each save inside the editor reloads the grid and moves its cursor to the saved option's id.
    connect(&editor, &RecordEditor::saved, this, [this](int id) {
        m_options->reload();
        m_options->locate(QString::number(id));
    });
    if (editor.newRecord())
        m_runDialog(&editor);
}

void TfUrunKartIsl::showOption()
{
    if (!m_session.permit(productKind().formKey, QStringLiteral("EKLE")) || !shownAndFree())
        return;
    const QString option = m_options->currentKey();
    // The row count check keeps a stale key from an emptied grid from being opened.
    if (option.isEmpty() || m_optionRows->rowCount() == 0)
        return;
    TfUrunEkOzellikIsl editor(m_session, product().value(kCode), product().value(kName), this);
    if (!editor.showRecord(option.toInt()))
        return;
    // Reloads on each save and once more after the dialog, whatever way it closed.
    connect(&editor, &RecordEditor::saved, this, [this](int) { m_options->reload(); });
    m_runDialog(&editor);
    m_options->reload();
}

void TfUrunKartIsl::deleteOption()
{
    if (!m_session.permit(productKind().formKey, QStringLiteral("SIL")) || !shownAndFree())
        return;
    const QString option = m_options->currentKey();
    if (option.isEmpty() || m_optionRows->rowCount() == 0)
        return;
    RecordListCommands commands(m_session, productOptionKind());
    // The grid is reloaded only when the removal reports success; focus returns to the grid in
    // both cases.
    if (commands.remove(option, m_optionRows->rowCount()))
        m_options->reload();
    m_options->view()->setFocus();
}

void TfUrunKartIsl::releaseOption()
{
    // Unlike the other option commands this asks for no permission and no lock check, only a
    // shown, saved product.
    if (product().mode() != RecordEngine::Show || product().id().isEmpty())
        return;
    const QString option = m_options->currentKey();
    if (option.isEmpty() || m_optionRows->rowCount() == 0)
        return;
    RecordListCommands(m_session, productOptionKind()).releaseLock(option, m_optionRows->rowCount());
    // After the option's lock is released the whole card is rejected and closes.
    reject(); // and the card closes, as it always has
}

void TfUrunKartIsl::openRecipe()
{
    // Asks for the "Uretim" form's EKLE permission, not the product form's.
    if (!m_session.permit(QStringLiteral("Uretim"), QStringLiteral("EKLE")) || !shownAndFree())
        return;
    // Reloads the card and moves the list once the recipe editor returns, or while it throws.
    Finally again{[this] { showAgain(); }};
    openRecipeEditor(m_session, this, product().id().toInt());
}

} // namespace zs
