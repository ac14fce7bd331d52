/*
 * Shows the stock cards in a filterable grid and hands a chosen card, with quantity and price, to
 * a target callback set by the opening screen. Enter on a card calls chooseCurrent, which fetches
 * the card's balance and stock price for the working warehouse and remembers which card and price
 * it offered; transfer then checks the quantity (voucher use only), settles the price and calls
 * the target. Moving to another card clears the offered figures, so a transfer only uses an offer
 * made for its own card. The same dialog serves voucher and recipe lines, differing in columns,
 * sort, layout file, a name search row and the price rule.
 */
#include "stock/StockChooser.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/PriceTips.h"
#include "stock/StockCardKind.h"
#include "stock/StockCardList.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherChecks.h"
#include "stock/VoucherLookups.h"
#include "widgets/CaptionStrip.h"
#include "widgets/DataGrid.h"
#include "widgets/InputLimits.h"

#include <QDir>
#include <QGridLayout>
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
// A right-aligned figure box at most 120 pixels wide; a read-only one is also kept out of focus,
// so the keyboard moves only between quantity and price.
QLineEdit* figureEdit(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(120);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

TFSTOKSEC::TFSTOKSEC(Session& session, Purpose purpose, const QString& voucherType, const QString& warehouse,
                     const QString& otherWarehouse, QWidget* parent)
    : QDialog(parent), m_session(session), m_purpose(purpose), m_type(voucherType), m_warehouse(warehouse),
      m_grid(new DataGrid(this)), m_cardName(new QLabel(this))
{
    const bool recipe = purpose == Purpose::Recipe;
    setObjectName(QStringLiteral("TFSTOKSEC"));
    setWindowTitle(recipe ? QStringLiteral("Stok Seçme Urun Kartı")
                          : QStringLiteral("Stok Seçme İşlemi-") + voucherType);
    setModal(true);

    // A recipe chooser leads with the name and hides barcode, group and VAT rate; a voucher
    // chooser leads with the code and shows all eight columns. KDVORAN is in both lists because
    // transfer reads it from the model.
    const QList<ListColumn> columns =
        recipe ? QList<ListColumn>{shownColumn("STOKADI", "Stok Adı", 240), shownColumn("STOKKODU", "Stok Kodu", 110),
                                   shownColumn("BIRIM", "Birim", 60),       hiddenColumn("BARKOD", "Barkod", 110),
                                   hiddenColumn("GRUP", "Grup", 70),   hiddenColumn("KDVORAN", "KDV %", 50)}
               : QList<ListColumn>{shownColumn("STOKKODU", "Stok Kodu", 110), shownColumn("STOKADI", "Stok Adı", 240),
                                   shownColumn("GRUP", "Grup", 70),           shownColumn("GRUPADI", "Grup Adı", 150),
                                   shownColumn("SIRA", "Sıra", 50),           shownColumn("KDVORAN", "KDV %", 50),
                                   shownColumn("BIRIM", "Birim", 60),         shownColumn("BARKOD", "Barkod", 110)};
    QStringList names, captions;
    for (const ListColumn& c : columns) {
        names << c.column;
        captions << c.caption;
    }
    // The query selects from the stock list select as a subquery named STOKLISTE, limited to the
    // column names gathered above; recipe lists sort by name, voucher lists by code.
    ListQuery query(QStringLiteral("(") + stockListSelect() + QStringLiteral(") STOKLISTE"), names);
    query.setSort(recipe ? QStringLiteral("STOKADI") : QStringLiteral("STOKKODU"));
    query.setCodeColumns({QStringLiteral("STOKKODU")});
    m_model = std::make_unique<ListModel>(session.db(), query, captions);
    m_grid->setModel(m_model.get());
    m_grid->setColumns(columns);
    for (const ListColumn& c : columns)
        if (c.hidden)
            m_grid->setColumnShown(c.column, false);
    m_grid->setColumnShown(QStringLiteral("ID"), false);
    m_grid->setFilterHint(QStringLiteral("Arama İşlemi için tıklayınız."));
    // Each purpose keeps its own grid layout file in the current working directory, so an
    // arrangement saved for one does not change the other.
    m_grid->setLayoutFile(
        QDir::current().filePath(recipe ? QStringLiteral("StoksecRecete.grid") : QStringLiteral("Stoksec.grid")));
    // The view's keys go through eventFilter, where Enter chooses the card and Ctrl+Delete is
    // swallowed.
    m_grid->view()->installEventFilter(this);
    connect(m_grid, &DataGrid::currentChanged, this, [this] {
        m_cardName->setText(m_grid->currentValue(QStringLiteral("STOKADI")));
        // The figures belong to the card they were offered for: another card starts without them,
        // so a second "Aktar" never carries the last card's price.
        if (m_grid->currentKey() != m_offeredFor)
            clearFigures();
    });
    // Activation only proposes a quantity of 1 and fetches no offer, so a transfer right after, on
    // a card not offered before, takes the freshly fetched stock price.
    connect(m_grid, &DataGrid::activated, this, [this] { m_quantity->setText(QStringLiteral("1")); });

    // Header strip: the card's name, the warehouses, the list buttons.
    auto* header = new QHBoxLayout;
    m_cardName->setObjectName(QStringLiteral("LBLSTOKADI"));
    m_cardName->setAlignment(Qt::AlignCenter);
    m_cardName->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 11pt; }"));
    auto* depo = new QLabel(warehouse, this);
    depo->setObjectName(QStringLiteral("LBLDEPO1"));
    depo->setToolTip(QStringLiteral("Çalışılan depo"));
    auto* other = new QLabel(otherWarehouse, this);
    other->setObjectName(QStringLiteral("LBLDEPO2"));
    header->addWidget(m_cardName, 1);
    header->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    header->addWidget(depo);
    header->addWidget(other);
    // Helper for the header and figure buttons: none is an auto-default button, so Enter in the
    // dialog does not click one through default-button handling.
    auto button = [this](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    header->addWidget(button("BTNTUMLISTE", QStringLiteral("Tüm Liste"), [this] { reloadAll(); }));
    header->addWidget(button("BTNSTOKLISTESI", QStringLiteral("Stok Listesi"), [this] { openStockList(); }));
    header->addWidget(button("BTNKAPAT", QStringLiteral("Kapat"), [this] { reject(); }));

    // Quantity strip.
    auto* figures = new QHBoxLayout;
    m_quantity = figureEdit(this, "TXTADET", false);
    m_balance = figureEdit(this, "TXTMEVCUT", true);
    m_price = figureEdit(this, "TXTFIYAT", false);
    m_price->setToolTip(stock::PriceTips::stockPrice);
    // Enter in the quantity moves to the price and Enter in the price transfers; both are handled
    // in eventFilter.
    m_quantity->installEventFilter(this);
    m_price->installEventFilter(this);
    limitToFigure(m_quantity, Figure::Quantity);
    limitToFigure(m_price, Figure::Price);
    figures->addWidget(new QLabel(QStringLiteral("Adet :"), this));
    figures->addWidget(m_quantity);
    figures->addWidget(new QLabel(QStringLiteral("Stok Mevcudu :"), this));
    figures->addWidget(m_balance);
    figures->addWidget(new QLabel(QStringLiteral("Fiyat :"), this));
    figures->addWidget(m_price);
    figures->addWidget(button("BTNAKTAR", QStringLiteral("&Aktar"), [this] { transfer(); }));
    figures->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeCaptionStrip(QStringLiteral("Stok Seçme İşlemleri"), this));
    layout->addLayout(header);
    layout->addLayout(figures);
    if (recipe) {
        // A recipe's cook looks cards up by name as well as through the filter row.
        auto* searchRow = new QHBoxLayout;
        auto* byName = new QLineEdit(this);
        byName->setObjectName(QStringLiteral("TXTADI"));
        searchRow->addWidget(new QLabel(QStringLiteral("Adı "), this));
        searchRow->addWidget(byName, 1);
        // Each change of the name box sets a search on STOKADI and reloads the model at once;
        // reloadAll clears it again.
        connect(byName, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_model->query().setSearch(QStringLiteral("STOKADI"), text);
            m_model->reload();
        });
        connect(byName, &QLineEdit::returnPressed, this, [this] { m_grid->view()->setFocus(); });
        layout->addLayout(searchRow);
    }
    layout->addWidget(m_grid, 1);

    m_grid->offerLayoutSave();
    resize(900, 560);
}

TFSTOKSEC::~TFSTOKSEC() = default;

void TFSTOKSEC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The saved column layout is restored on the first show only, once the dialog is built; later
    // shows keep whatever the user arranged meanwhile.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        m_grid->restoreLayout();
        m_grid->view()->setFocus();
    }
}

void TFSTOKSEC::chooseCurrent()
{
    const QString code = m_grid->currentValue(QStringLiteral("STOKKODU"));
    // With no current card nothing is offered and the figures stay as they were.
    if (m_grid->currentKey().isEmpty())
        return;
    m_quantity->setText(QStringLiteral("1"));
    // Balance and stock price are looked up for the working warehouse given at construction.
    const stock::StockOffer offer = stock::stockOffer(m_session, code, m_warehouse);
    m_balance->setText(formatTurkish(offer.balance, 3));
    // Key, exact price and its cell text are kept together; transfer compares the price field with
    // m_offeredText to tell an untouched proposal from a typed price.
    m_offeredFor = m_grid->currentKey();
    m_offeredPrice = offer.price;
    m_offeredText = stock::cellNumber(offer.price);
    m_price->setText(m_offeredText);
    // Focus goes to the quantity with its 1 selected, so typing replaces it.
    m_quantity->setFocus();
    m_quantity->selectAll();
}

bool TFSTOKSEC::transfer()
{
    // Without a current card the user is warned and nothing reaches the target.
    if (m_grid->currentKey().isEmpty()) {
        m_session.messages().warning(QStringLiteral("Kayıt Yok"));
        return false;
    }
    ChosenStock chosen;
    chosen.code = m_grid->currentValue(QStringLiteral("STOKKODU"));
    chosen.name = m_grid->currentValue(QStringLiteral("STOKADI"));
    chosen.unit = m_grid->currentValue(QStringLiteral("BIRIM"));
    // The VAT rate is taken from the model at the grid's current row and converted after the price
    // is settled.
    const QVariant rate = m_model->value(m_grid->currentRow(), QStringLiteral("KDVORAN"));
    chosen.quantity = m_quantity->text().trimmed();
    // The offer is fetched again at transfer time, so the balance checked and the fallback price
    // are current even when Enter was never pressed on this card.
    const stock::StockOffer offer = stock::stockOffer(m_session, chosen.code, m_warehouse);
    if (m_purpose == Purpose::Recipe) {
        // A recipe line is costed at the stock price, whatever the price field shows.
        chosen.price = offer.price;
    } else {
        // Voucher lines are checked against the voucher type, the typed quantity and the fetched
        // balance; a refusal is shown and nothing is transferred.
        const stock::ChooserTransfer check =
            stock::checkChooserTransfer(m_session, m_type, chosen.quantity, offer.balance, chosen.name, m_warehouse);
        if (check.refusal) {
            m_session.messages().warning(*check.refusal);
            return false;
        }
        // The proposal is carried at four places; a price the user typed is taken as typed. No
        // price at all (a card taken by a double click) takes the stock price.
        const QString typed = m_price->text().trimmed();
        // Worked cases: an untouched proposal (field text equal to m_offeredText) keeps
        // m_offeredPrice; an empty field keeps the offered price, or the fresh stock price for a
        // card not offered; any other text must read as a number and then replaces the price,
        // otherwise the invalid-number warning ends the transfer.
        chosen.price = m_offeredFor == m_grid->currentKey() ? m_offeredPrice : offer.price;
        if (!typed.isEmpty() && typed != m_offeredText && !stock::readCell(typed, &chosen.price)) {
            m_session.messages().warning(stock::VoucherTexts::invalidNumber);
            return false;
        }
    }
    Amount r;
    stock::readCell(rate.toString(), &r);
    // The rate is rounded to whole units and written back as cell text, so a stored 8.4 becomes 8.
    chosen.rate = stock::cellNumber(r.rounded(0));
    // No target, or a target that refuses the card because its grid has no room, is a failed
    // transfer; the counter and the cursor move only on success.
    if (!m_target || !m_target(chosen))
        return false;
    ++m_transfers;
    // On to the next card, for the next transfer.
    const int next = m_grid->currentRow() + 1;
    // On the last row the cursor stays, so a further "Aktar" would hand over the same card;
    // elsewhere the current column is kept on the next row.
    if (next < m_model->rowCount())
        m_grid->view()->setCurrentIndex(m_model->index(next, m_grid->view()->currentIndex().column()));
    m_grid->view()->setFocus();
    return true;
}

void TFSTOKSEC::clearFigures()
{
    // The offered key is cleared so transfer no longer treats any card as offered and falls back
    // to the stock price.
    m_offeredFor.clear();
    m_offeredPrice = {};
    m_offeredText.clear();
    m_quantity->clear();
    m_balance->clear();
    m_price->clear();
}

void TFSTOKSEC::reloadAll()
{
    // The name box exists only in a recipe chooser; its signals are blocked while clearing so the
    // clear does not run its own search and reload before the full reload below.
    if (auto* byName = findChild<QLineEdit*>(QStringLiteral("TXTADI"))) {
        const QSignalBlocker quiet(byName);
        byName->clear();
    }
    // Both the name search and the grid's filter row are dropped before the single reload.
    m_model->query().clearSearch();
    m_grid->clearFilter();
    m_model->reload();
    m_grid->view()->setFocus();
}

void TFSTOKSEC::openStockList()
{
    // Opening the list needs the list permission of the Stok form; the list runs through
    // m_runDialog.
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("LISTE")))
        return;
    TfStokKartLis list(m_session, this);
    m_runDialog(&list);
    m_model->reload(); // cards added or changed in the list show here
    m_grid->view()->setFocus();
}

bool TFSTOKSEC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only Enter and Ctrl+Delete are taken from the grid's view; every other key, and every
        // other event, goes on to QDialog.
        if (watched == m_grid->view()) {
            if (enter) {
                chooseCurrent();
                return true;
            }
            if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier)
                return true; // the list is never edited here
        } else if (enter && watched == m_quantity) {
            m_price->setFocus();
            m_price->selectAll();
            return true;
        } else if (enter && watched == m_price) {
            // Enter in the price runs transfer; its result is not used because the warnings it
            // shows are the only feedback.
            transfer();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zs
