/*
 * Lists the stock cards by name for the recipe editor and hands the chosen card back as a recipe
 * line. Typing in the name box sets a STOKADI search and reloads the model. Enter on a card runs
 * pickCurrent, which fills the quantity, balance and price and focuses the quantity box. Enter in
 * the quantity box moves to the price box, and Enter there (or "&Aktar") runs transfer. transfer
 * builds the line through product::stockLine and gives it to the editor's Transfer callback. When
 * the callback accepts, the grid steps to the next card and the dialog stays open.
 */
#include "product/RecipeStockChooser.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockBalances.h"
#include "widgets/DataGrid.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
// Right-aligned and capped at 110 pixels; the balance box is made read-only and the other two
// editable.
QLineEdit* numberBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(readOnly);
    box->setMaximumWidth(110);
    return box;
}

// The cards are sorted by name, the column that both the search and the name label use.
ListQuery stockQuery()
{
    ListQuery q(QStringLiteral("STOK"), {QStringLiteral("STOKADI"), QStringLiteral("STOKKODU"), QStringLiteral("BIRIM"),
                                         QStringLiteral("BARKOD"), QStringLiteral("GRUP")});
    q.setSort(QStringLiteral("STOKADI"));
    return q;
}
} // namespace

TfStokSecRecete::TfStokSecRecete(Session& session, const QString& depot, Transfer transfer, QWidget* parent)
    : QDialog(parent), m_session(session), m_depot(depot), m_transfer(std::move(transfer)),
      m_model(std::make_unique<ListModel>(session.db(), stockQuery(),
                                          QStringList{QStringLiteral("Stok Adı"), QStringLiteral("Stok Kodu"),
                                                      QStringLiteral("Birim"), QStringLiteral("Barkod"),
                                                      QStringLiteral("Grup"), QStringLiteral("Id No")})),
      m_grid(new DataGrid(this)), m_name(new QLabel(this)), m_quantity(numberBox(this, "TXTADET", false)),
      m_balance(numberBox(this, "TXTMEVCUT", true)), m_price(numberBox(this, "TXTFIYAT", false))
{
    setObjectName(QStringLiteral("TfStokSecRecete"));
    setWindowTitle(QStringLiteral("Stok Seçme Urun Kartı"));
    // The tooltip shows the warehouse whose balance and price pickCurrent looks up.
    setToolTip(depot);
    m_grid->setModel(m_model.get());
    // Only name, code and unit are laid out with widths, and the name column's footer counts the
    // cards.
    m_grid->setColumns({{QStringLiteral("STOKADI"), {}, ListColumn::Footer::Count, 260},
                        {QStringLiteral("STOKKODU"), {}, ListColumn::Footer::None, 110},
                        {QStringLiteral("BIRIM"), {}, ListColumn::Footer::None, 60}});
    m_grid->setFilterHint(QStringLiteral("Arama İşlemi için tıklayınız."));
    for (const char* hidden : {"BARKOD", "GRUP", "ID"})
        m_grid->setColumnShown(QString::fromLatin1(hidden), false);
    // The grid layout file is read from the current working directory, not from the program's
    // folder.
    m_grid->setLayoutFile(QDir::current().filePath(QStringLiteral("StoksecRecete.grid")));
    m_grid->setChooserKeys([this] { pickCurrent(); });
    // Activation only resets the quantity to 1; the balance and price boxes keep what pickCurrent
    // last put there.
    connect(m_grid, &DataGrid::activated, this, [this] { m_quantity->setText(QStringLiteral("1")); });

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_name->setObjectName(QStringLiteral("LBLSTOKADI"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; }"));
    header->addWidget(m_name, 1);
    auto* depotLabel = new QLabel(depot, this);
    depotLabel->setObjectName(QStringLiteral("LBLDEPO"));
    header->addWidget(depotLabel);
    auto* all = new QPushButton(QStringLiteral("Tüm Liste"), this);
    all->setObjectName(QStringLiteral("BTNTUMLISTE"));
    // "Tüm Liste" clears the grid's filter; the name box keeps its text.
    connect(all, &QPushButton::clicked, this, [this] { m_grid->clearFilter(); });
    header->addWidget(all);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("BTNKAPAT"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    layout->addLayout(header);

    auto* figures = new QHBoxLayout;
    figures->addWidget(new QLabel(QStringLiteral("Adet :"), this));
    figures->addWidget(m_quantity);
    figures->addWidget(new QLabel(QStringLiteral("Stok Mevcudu :"), this));
    figures->addWidget(m_balance);
    figures->addWidget(new QLabel(QStringLiteral("Fiyat :"), this));
    figures->addWidget(m_price);
    auto* transferButton = new QPushButton(QStringLiteral("&Aktar"), this);
    transferButton->setObjectName(QStringLiteral("BTNAKTAR"));
    connect(transferButton, &QPushButton::clicked, this, &TfStokSecRecete::transfer);
    figures->addWidget(transferButton);
    figures->addStretch();
    layout->addLayout(figures);

    auto* searchRow = new QHBoxLayout;
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("TXTADI"));
    searchRow->addWidget(new QLabel(QStringLiteral("Adı "), this));
    searchRow->addWidget(search, 1);
    connect(search, &QLineEdit::textChanged, this, &TfStokSecRecete::search);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid, 1);

    // No button is an auto-default, so Enter in a box never presses one; Enter in the price box
    // reaches transfer through the connection below.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] { m_price->setFocus(); });
    connect(m_price, &QLineEdit::returnPressed, this, &TfStokSecRecete::transfer);
    // The centred name label follows the current card, whether it is picked or not.
    connect(m_grid, &DataGrid::currentChanged, this,
            [this] { m_name->setText(m_grid->currentValue(QStringLiteral("STOKADI"))); });
    resize(620, 560);
}

TfStokSecRecete::~TfStokSecRecete() = default;

void TfStokSecRecete::search(const QString& text)
{
    // Every keystroke sets the search and reloads the model.
    m_model->query().setSearch(QStringLiteral("STOKADI"), text);
    m_model->reload();
}

void TfStokSecRecete::pickCurrent()
{
    if (m_grid->currentRow() < 0)
        return;
    const QString code = m_grid->currentValue(QStringLiteral("STOKKODU"));
    m_quantity->setText(QStringLiteral("1"));
    // Balance and price are both shown with three decimal places, looked up for this warehouse and
    // code.
    m_balance->setText(formatTurkish(stock::stockBalance(m_session.db(), m_depot, code), 3));
    m_price->setText(formatTurkish(stock::stockPrice(m_session, code, m_depot), 3));
    m_quantity->setFocus();
    m_quantity->selectAll();
}

void TfStokSecRecete::transfer()
{
    if (m_grid->currentRow() < 0)
        return;
    Amount quantity;
    // An unparseable quantity falls back to a default Amount instead of stopping the transfer.
    if (!Amount::parse(m_quantity->text(), &quantity))
        quantity = Amount();
    const auto line = product::stockLine(m_session, m_grid->currentValue(QStringLiteral("STOKKODU")), quantity, m_depot);
    // When stockLine gives no line, or the editor refuses it, the current card stays selected so
    // nothing moves on.
    if (!line || !m_transfer(*line))
        return;
    // On to the next card, for the next line.
    m_grid->stepToNextRow();
}

} // namespace zs
