/*
 * A modal dialog for one product's recipe: a read-only product header, a LineGrid of stock lines
 * with quantity, waste and unit cost, and the recipe cost and target price at the bottom.
 * RecipeEngine holds the mode, the stored lines and saving. editing() switches the grid and
 * buttons, and showRecipe rebuilds everything from the engine after a save or price refresh. Lines
 * arrive from the stock chooser or a copied recipe through place, and cost changes run recompute
 * and then updateTotal. m_unchangedRows is taken when editing starts, and on close it tells the
 * engine whether anything changed.
 */
#include "product/RecipeEditor.h"

#include "product/ProductOpeners.h"
#include "product/RecipeListScreen.h"
#include "services/Session.h"
#include "stock/PriceTips.h"
#include "stock/StockChooser.h"
#include "stock/VoucherArithmetic.h"
#include "widgets/LineGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zs {

namespace {

// The order matches recipeColumns, so these values index the grid's columns directly.
enum Column { Marker, StockCode, StockName, Unit, Vat, Quantity, Waste, UnitCost, LineCost };

QList<LineGrid::Column> recipeColumns()
{
    return {{QStringLiteral("-"), 24, false, false},
            {QStringLiteral("Stok Kodu"), 95, false, true, false, Figure::None, 20},
            {QStringLiteral("Stok Açıklama"), 220, false, true, true},
            {QStringLiteral("Stok Birim"), 70},
            {QStringLiteral("Stok Kdv%"), 70, true, true, false, Figure::Rate},
            {QStringLiteral("Oran"), 75, true, true, false, Figure::Quantity},
            {QStringLiteral("Fire"), 75, true, true, false, Figure::Quantity},
            {QStringLiteral("B.Maliyet"), 85, true, true, false, Figure::Price},
            {QStringLiteral("S.B.Maliyet"), 90, true, true, false, Figure::Price}};
}

// A number as the cells show it: a decimal comma and no trailing zeros ("0,082", "25").
QString cellText(Amount value)
{
    // Trailing zeros are chopped only while a dot remains, so integer zeros survive. For example
    // 0.082 becomes "0.0820", then "0.082", then "0,082"; 100 becomes "100.0000", then "100.",
    // then "100".
    QString text = QString::number(value.toDouble(), 'f', 4);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text.replace(u'.', u',');
}

// A blank or unreadable cell counts as zero.
Amount cellAmount(const LineGrid* grid, int row, int column)
{
    Amount value;
    return Amount::parse(grid->cell(row, column).trimmed(), &value) ? value : Amount();
}

QStringList cellsOf(const product::RecipeRow& r)
{
    return {QStringLiteral("+"),       r.stockCode,           r.stockName,           r.unit,
            cellText(r.vatRate),       cellText(r.quantity),  cellText(r.waste),     cellText(r.unitCost),
            cellText(r.lineCost)};
}

QLineEdit* shownBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

// The grid is created without a parent and attached to the dialog in the body. The constructor
// ends by putting the engine in its showing state and filling the screen from it.
TfUrunRecete::TfUrunRecete(Session& session, int productId, QWidget* parent)
    : QDialog(parent), m_session(session), m_engine(session, productId), m_grid(new LineGrid(recipeColumns())),
      m_mode(new QLabel(this)), m_stamp(new QLabel(this)), m_cost(new QLabel(this)), m_target(new QLabel(this)), m_code(shownBox(this, "TXTKODU")),
      m_name(shownBox(this, "TXTADI")), m_unit(shownBox(this, "TXTBIRIM")), m_depot(shownBox(this, "TXTCDEPART")),
      m_id(shownBox(this, "TXTID"))
{
    setObjectName(QStringLiteral("TfUrunRecete"));
    setWindowTitle(QStringLiteral("Ürün Reçete İşlemleri"));
    setModal(true);
    m_runDialog = [](QDialog* d) { return d->exec(); };
    m_grid->setParent(this);
    m_grid->setObjectName(QStringLiteral("GRIDRECETE"));
    // The tooltip is set only if the header item exists.
    if (QTableWidgetItem* header = m_grid->horizontalHeaderItem(UnitCost))
        header->setToolTip(stock::PriceTips::stockPrice + QStringLiteral(" Ürünün üretim deposunda, satır "
                                                                          "seçildiğinde ya da fiyatlar yenilendiğinde."));
    m_grid->setRecompute([this](int row) { recompute(row); });
    connect(m_grid, &LineGrid::cellEntered, this, &TfUrunRecete::cellEntered);
    connect(m_grid, &LineGrid::chooserRequested, this, [this](int, int column) {
        // In Show mode, requests for the chooser are ignored.
        if (m_engine.mode() != product::RecipeEngine::Show && (column == StockCode || column == StockName))
            openChooser();
    });

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kodu :"), m_code);
    fields->addRow(QStringLiteral("Adı :"), m_name);
    auto* second = new QFormLayout;
    second->addRow(QStringLiteral("Birim :"), m_unit);
    second->addRow(QStringLiteral("Üretim Dep :"), m_depot);
    auto* third = new QFormLayout;
    third->addRow(QStringLiteral("ID :"), m_id);
    third->addRow(QStringLiteral("Son İşlem :"), m_stamp);
    header->addLayout(fields, 2);
    header->addLayout(second, 1);
    header->addLayout(third, 1);
    auto* side = new QVBoxLayout;
    m_mode->setObjectName(QStringLiteral("LBLMOD"));
    m_mode->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; color: #1f4e8c; }"));
    m_mode->setAlignment(Qt::AlignCenter);
    side->addWidget(m_mode);
    auto* refresh = new QPushButton(QStringLiteral("Fiyatları Yenile"), this);
    refresh->setObjectName(QStringLiteral("BTNFIYATYENILE"));
    connect(refresh, &QPushButton::clicked, this, &TfUrunRecete::refreshPrices);
    side->addWidget(refresh);
    header->addLayout(side);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("BTNYENI", QStringLiteral("F2 Yeni "), [this] { newRecipe(); });
    button("BTNKAYDET", QStringLiteral("F5 Kaydet"), [this] { save(); });
    button("BTNDUZELT", QStringLiteral("F6 Düzelt"), [this] { editRecipe(); });
    button("BTNSTOKSEC", QStringLiteral("Reçete Stok Seç"), [this] { chooseStock(); });
    button("BTNSATIRSIL", QStringLiteral("Reçete Satır Sil"), [this] { deleteLine(); });
    button("BTNICERIKSEC", QStringLiteral("Ürün İçerik Seç"), [this] { copyRecipe(); });
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Maliyet : "), this));
    m_cost->setObjectName(QStringLiteral("LBLMALIYET"));
    m_cost->setMinimumWidth(90);
    m_cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cost->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; border: 1px solid #999; padding: 2px 6px; }"));
    buttons->addWidget(m_cost);
    buttons->addWidget(new QLabel(QStringLiteral("Hedef Fiyat : "), this));
    m_target->setObjectName(QStringLiteral("LBLHEDEFFIYAT"));
    m_target->setMinimumWidth(80);
    m_target->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_target->setStyleSheet(m_cost->styleSheet());
    buttons->addWidget(m_target);
    button("BTNKAPAT", QStringLiteral("Kapat"), [this] { reject(); });
    layout->addLayout(buttons);
    // Without this, Enter in a grid cell would press a button of the dialog.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // F2, F5 and F8 run newRecipe, save and editRecipe, the same slots as the buttons.
    for (auto [key, slot] : {std::pair<int, void (TfUrunRecete::*)()>{Qt::Key_F2, &TfUrunRecete::newRecipe},
                             {Qt::Key_F5, &TfUrunRecete::save},
                             {Qt::Key_F8, &TfUrunRecete::editRecipe}})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, slot);

    resize(1000, 620);
    m_engine.show();
    showRecipe();
}

TfUrunRecete::~TfUrunRecete()
{
    // A cell still being typed in is written when its editor goes with the window: nothing of this
    // half-destroyed screen may react to it.
    m_grid->blockSignals(true);
}

QString TfUrunRecete::costText() const
{
    return m_cost->text();
}

void TfUrunRecete::showRecipe()
{
    // The id is shown only when positive. The target price appears when the card has a price or a
    // target cost: a target of 3 on a cost of 4.25 shows 12,75. The screen always ends in view
    // mode.
    const product::RecipeProduct& p = m_engine.product();
    m_code->setText(p.code);
    m_name->setText(p.name);
    m_unit->setText(p.unit);
    m_depot->setText(p.depot);
    m_id->setText(p.id > 0 ? QString::number(p.id) : QString());
    m_mode->setText(m_engine.modeWord());
    fillGrid(m_engine.storedLines());
    m_cost->setText(formatTurkish(p.cost, 4));
    m_target->setText(!p.price.isZero() || !p.targetCost.isZero() ? formatTurkish(p.targetCost * p.cost, 2) : QString());
    editing(false);
}

// Lines beyond the grid's lineRows are not shown.
void TfUrunRecete::fillGrid(const QList<product::RecipeRow>& lines)
{
    LineGrid::Quiet quiet(*m_grid);
    m_grid->clearLines();
    for (int i = 0; i < lines.size() && i < m_grid->lineRows(); ++i)
        m_grid->setRowCells(i, cellsOf(lines[i]));
}

// Save, stock choice, line delete and content copy are enabled only while editing; new, edit and
// price refresh only outside it. findChild relies on the object names the constructor gave the
// buttons.
void TfUrunRecete::editing(bool on)
{
    m_grid->setEditable(on);
    m_mode->setText(m_engine.modeWord());
    m_stamp->setText(on ? m_engine.stamp() : QString());
    for (const char* name : {"BTNKAYDET", "BTNSTOKSEC", "BTNSATIRSIL", "BTNICERIKSEC"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
    for (const char* name : {"BTNYENI", "BTNDUZELT", "BTNFIYATYENILE"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(!on);
}

void TfUrunRecete::newRecipe()
{
    // startNew can leave the engine in Edit mode; then the stored lines are loaded instead of an
    // empty grid.
    if (!m_engine.startNew())
        return;
    {
        LineGrid::Quiet quiet(*m_grid);
        if (m_engine.mode() == product::RecipeEngine::Edit)
            fillGrid(m_engine.storedLines());
        else
            m_grid->clearLines();
    }
    editing(true);
    updateTotal();
    // The cursor is put there, not chosen: the chooser opens when the user selects the cell.
    LineGrid::Quiet quiet(*m_grid);
    m_grid->setCurrentCell(0, StockCode);
    // The snapshot is taken after all setup, so only the user's later changes differ from it on
    // close.
    m_unchangedRows = m_grid->allCells();
}

void TfUrunRecete::editRecipe()
{
    if (!m_engine.startEdit())
        return;
    {
        LineGrid::Quiet quiet(*m_grid);
        fillGrid(m_engine.storedLines());
    }
    editing(true);
    updateTotal();
    m_grid->setFocus();
    m_unchangedRows = m_grid->allCells();
}

// Empty rows are skipped. The line cost is computed again from quantity, waste and unit cost, not
// read from the LineCost cell.
QList<product::RecipeRow> TfUrunRecete::rows() const
{
    QList<product::RecipeRow> result;
    for (int row = 0; row < m_grid->lineRows(); ++row) {
        if (m_grid->isEmptyRow(row))
            continue;
        product::RecipeRow r;
        r.marked = m_grid->isMarked(row);
        r.stockCode = m_grid->cell(row, StockCode).trimmed();
        r.stockName = m_grid->cell(row, StockName);
        r.unit = m_grid->cell(row, Unit);
        r.vatRate = cellAmount(m_grid, row, Vat);
        r.quantity = cellAmount(m_grid, row, Quantity);
        r.waste = cellAmount(m_grid, row, Waste);
        r.unitCost = cellAmount(m_grid, row, UnitCost);
        r.lineCost = product::recipeLineCost(r.quantity, r.waste, r.unitCost);
        result << r;
    }
    return result;
}

void TfUrunRecete::save()
{
    // Recomputing the current row first gives the row still being typed its line cost before the
    // rows are sent.
    if (m_grid->currentRow() >= 0)
        recompute(m_grid->currentRow());
    if (!m_engine.save(rows()))
        return;
    showRecipe();
}

void TfUrunRecete::refreshPrices()
{
    if (m_engine.refreshPrices())
        showRecipe();
}

void TfUrunRecete::recompute(int row)
{
    // Nothing is computed with no row or in Show mode. An empty row with no quantity gets no line
    // cost, but the total is still updated.
    if (row < 0 || m_engine.mode() == product::RecipeEngine::Show)
        return;
    if (!m_grid->isEmptyRow(row) || !m_grid->cell(row, Quantity).isEmpty()) {
        const Amount cost = product::recipeLineCost(cellAmount(m_grid, row, Quantity), cellAmount(m_grid, row, Waste),
                                                    cellAmount(m_grid, row, UnitCost));
        LineGrid::Quiet quiet(*m_grid);
        m_grid->setCell(row, LineCost, cellText(cost));
    }
    updateTotal();
}

void TfUrunRecete::updateTotal()
{
    const Amount total = product::recipeTotal(rows());
    m_cost->setText(formatTurkish(total, 4));
    // The price the target cost asks for: the card's target cost (a multiple of the cost) x the
    // recipe cost, shown while the card has a price or a target; never stored.
    const product::RecipeProduct& p = m_engine.product();
    const bool shown = !p.price.isZero() || !p.targetCost.isZero();
    m_target->setText(shown ? formatTurkish(p.targetCost * total, 2) : QString());
}

void TfUrunRecete::cellEntered(int row, int column)
{
    // Cell entries are ignored in Show mode and while a chooser or list started by this screen is
    // running.
    if (m_engine.mode() == product::RecipeEngine::Show || m_chooserActive)
        return;
    const QString code = m_grid->cell(row, StockCode).trimmed();
    if (column == StockCode && code.isEmpty()) {
        openChooser();
        return;
    }
    LineGrid::Quiet quiet(*m_grid);
    // A code the stock lookup does not find clears the code, name, unit and VAT cells.
    if (column == StockName && !code.isEmpty()) {
        // The card's name, unit and VAT rate; the unit cost stays as it is.
        const auto card = product::stockLine(m_session, code, Amount(), m_engine.product().depot);
        m_grid->setCell(row, StockCode, card ? card->stockCode : QString());
        m_grid->setCell(row, StockName, card ? card->stockName : QString());
        m_grid->setCell(row, Unit, card ? card->unit : QString());
        m_grid->setCell(row, Vat, card ? cellText(card->vatRate) : QString());
    }
    // Any row with a code is marked "+" and gets a quantity of 1 if it has none.
    if (!m_grid->cell(row, StockCode).trimmed().isEmpty()) {
        m_grid->setCell(row, Marker, QStringLiteral("+"));
        if (m_grid->cell(row, Quantity).trimmed().isEmpty())
            m_grid->setCell(row, Quantity, QStringLiteral("1"));
    }
    recompute(row);
}

void TfUrunRecete::openChooser()
{
    m_chooserActive = true;
    const QString depot = m_engine.product().depot;
    TFSTOKSEC chooser(m_session, TFSTOKSEC::Purpose::Recipe, {}, depot, {}, this);
    // The chooser's transfer succeeds only when the card is found and its line fits in the grid.
    chooser.setTarget([this, depot](const ChosenStock& chosen) {
        // The quantity as typed (none counts 0); the card and its price read as a recipe line.
        Amount quantity;
        stock::readCell(chosen.quantity, &quantity);
        const auto line = product::stockLine(m_session, chosen.code, quantity, depot);
        return line && place({*line});
    });
    m_runDialog(&chooser);
}

// A code-only copy of the grid lets placeLines decide whether the lines fit. A negative result
// with lines to place means there is no room: the user is warned and nothing is written.
bool TfUrunRecete::place(const QList<product::RecipeRow>& lines)
{
    int last = -1;
    {
        LineGrid::Quiet quiet(*m_grid);
        QList<product::RecipeRow> grid;
        for (int row = 0; row < m_grid->lineRows(); ++row) {
            product::RecipeRow r;
            r.stockCode = m_grid->cell(row, StockCode);
            grid << r;
        }
        last = product::placeLines(grid, lines);
        if (last < 0 && !lines.isEmpty()) {
            m_session.messages().warning(product::RecipeTexts::tooManyLines);
            return false;
        }
        int next = 0;
        // Each line goes into the next empty row, in order.
        for (const product::RecipeRow& line : lines) {
            while (!m_grid->isEmptyRow(next))
                ++next;
            m_grid->setRowCells(next, cellsOf(line));
        }
    }
    m_chooserActive = false;
    // The cursor lands on the Quantity cell of the row placeLines returned, and that row is
    // recomputed.
    if (last >= 0) {
        m_grid->setCurrentCell(last, Quantity);
        recompute(last);
    }
    m_grid->setFocus();
    return true;
}

void TfUrunRecete::chooseStock()
{
    if (m_engine.mode() == product::RecipeEngine::Show)
        return;
    openChooser();
    // After the chooser, the cursor moves to the Quantity cell of the current row.
    if (m_grid->currentRow() >= 0)
        m_grid->setCurrentCell(m_grid->currentRow(), Quantity);
}

void TfUrunRecete::deleteLine()
{
    // Ignored in Show mode or when no row is current.
    if (m_engine.mode() == product::RecipeEngine::Show || m_grid->currentRow() < 0)
        return;
    m_grid->deleteLine(m_grid->currentRow());
    updateTotal();
}

void TfUrunRecete::copyRecipe()
{
    // Needs the Uretim/LISTE permission. The list opens as a recipe source with the product's
    // name, and the chosen product's recipe is placed into empty rows.
    if (m_engine.mode() == product::RecipeEngine::Show || !m_session.permit(QStringLiteral("Uretim"), QStringLiteral("LISTE")))
        return;
    m_chooserActive = true;
    TfReceteListe list(m_session, TfReceteListe::Opener::RecipeSource, {}, m_engine.product().name, this);
    m_runDialog(&list);
    m_chooserActive = false;
    if (!list.chosenProduct().isEmpty())
        place(product::readRecipe(m_session.db(), list.chosenProduct()));
}

void TfUrunRecete::reject()
{
    // The engine is told whether the grid differs from the snapshot. If it refuses to close, the
    // dialog stays open; Kapat and Escape both come through here.
    if (!m_engine.close(m_grid->allCells() != m_unchangedRows))
        return;
    QDialog::reject();
}

} // namespace zs
