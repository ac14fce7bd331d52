/*
 * A product chooser dialog over a ListModel of the URUN table, sorted by name. Typing in the three
 * search boxes rebuilds the model's query. Moving the cursor shows the row's code and name. Enter
 * on a row fills quantity 1 and the product's balance in the given depot. transfer hands the code
 * and the quantity to the caller's callback and steps to the next row once the line is taken, so
 * the dialog stays open between lines. The grid layout is restored from "UrunSec.grid" on the
 * first show, and closing clears the grid filter.
 */
#include "product/ProductChooser.h"

#include "product/ProductList.h"
#include "product/RecipeList.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {

const QList<ListColumn>& chooserColumns()
{
    // Built once and shared by the model and the grid, so the query's columns and the grid's
    // columns come in the same order.
    static const QList<ListColumn> columns = {
        {QStringLiteral("KODU"), QStringLiteral("Ürün Kodu"), ListColumn::Footer::Count, 90},
        {QStringLiteral("BARKOD"), QStringLiteral("Barkod"), ListColumn::Footer::None, 100},
        {QStringLiteral("ADI"), QStringLiteral("Ürün Adı"), ListColumn::Footer::None, 220},
        {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), ListColumn::Footer::None, 80, false, 2},
        {QStringLiteral("MALIYET"), QStringLiteral("Maliyet"), ListColumn::Footer::None, 80, false, 2},
        {QStringLiteral("ORTALAMASATIS"), QStringLiteral("Ort. Satış"), ListColumn::Footer::None, 80, false, 2},
        {QStringLiteral("CDEPART"), QStringLiteral("Üretim Depo"), ListColumn::Footer::None, 80},
        {QStringLiteral("KALAN"), QStringLiteral("Kalan"), ListColumn::Footer::None, 70, false, 3},
        {QStringLiteral("GOSTER"), QStringLiteral("Göster"), ListColumn::Footer::None, 50},
    };
    return columns;
}

ListModel* productModel(Session& session)
{
    QStringList columns, captions;
    for (const ListColumn& c : chooserColumns()) {
        columns << c.column;
        captions << c.caption;
    }
    ListQuery q(QStringLiteral("URUN"), columns);
    q.setSort(QStringLiteral("ADI"));
    captions << QStringLiteral("Id No");
    // The caller owns the returned model; the constructor keeps it in a unique_ptr.
    return new ListModel(session.db(), q, captions);
}

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(readOnly);
    return b;
}

} // namespace

// The initializer order follows the member order in the header. m_model therefore exists before
// m_grid, and every box exists before the body connects its signals.
TfUrunSec::TfUrunSec(Session& session, const QString& voucherType, const QString& depot, const QString& title,
                     Transfer transfer, QWidget* parent)
    : QDialog(parent), m_session(session), m_depot(depot), m_transfer(std::move(transfer)),
      m_model(productModel(session)), m_grid(new DataGrid(this)), m_code(new QLabel(this)), m_name(new QLabel(this)),
      m_balance(box(this, "TXTMEVCUT", true)), m_quantity(box(this, "TXTADET")), m_byName(box(this, "TXTADI")),
      m_byCode(box(this, "TXTKODU")), m_byBarcode(box(this, "TXTBARKOD"))
{
    setObjectName(QStringLiteral("TfUrunSec"));
    setWindowTitle(title);
    m_grid->setModel(m_model.get());
    m_grid->setColumns(chooserColumns());
    m_grid->setFilterHint(QStringLiteral("Arama için tıklayınız"));
    m_grid->setColumnShown(QStringLiteral("ID"), false);
    m_grid->setLayoutFile(QDir::current().filePath(QStringLiteral("UrunSec.grid")));
    m_grid->setChooserKeys([this] { pickCurrent(); });
    // Activating a row only sets the quantity to 1, without the balance lookup and the focus
    // change that pickCurrent adds.
    connect(m_grid, &DataGrid::activated, this, [this] { m_quantity->setText(QStringLiteral("1")); });
    // The code and name labels follow the cursor, so they show the row under it even before Enter.
    connect(m_grid, &DataGrid::currentChanged, this, [this] {
        m_code->setText(m_grid->currentValue(QStringLiteral("KODU")));
        m_name->setText(m_grid->currentValue(QStringLiteral("ADI")));
    });

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_code->setObjectName(QStringLiteral("LBLKODU"));
    m_name->setObjectName(QStringLiteral("LBLADI"));
    m_name->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; }"));
    header->addWidget(m_code);
    header->addWidget(m_name, 1);
    auto* type = new QLabel(voucherType, this);
    type->setObjectName(QStringLiteral("PNLFISTURU"));
    type->setStyleSheet(QStringLiteral("QLabel { background: #1f4e8c; color: white; font-weight: bold; padding: 3px 10px; }"));
    header->addWidget(type);
    auto* depotLabel = new QLabel(depot, this);
    depotLabel->setObjectName(QStringLiteral("LBLDEPO"));
    depotLabel->setToolTip(depot);
    header->addWidget(depotLabel);
    layout->addLayout(header);

    auto* figures = new QHBoxLayout;
    figures->addWidget(new QLabel(QStringLiteral("Stok Mevcudu :"), this));
    m_balance->setAlignment(Qt::AlignRight);
    m_balance->setMaximumWidth(110);
    figures->addWidget(m_balance);
    auto* quantityLabel = new QLabel(QStringLiteral(" Ad&eti :"), this);
    quantityLabel->setBuddy(m_quantity);
    figures->addWidget(quantityLabel);
    m_quantity->setAlignment(Qt::AlignRight);
    m_quantity->setMaximumWidth(90);
    figures->addWidget(m_quantity);
    // autoDefault is off on each button, so Enter in a line edit reaches that edit's returnPressed
    // handler rather than clicking a button.
    auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        figures->addWidget(b);
    };
    // The constructor parameter named transfer hides the member function, so the call needs
    // this->.
    button("BTNAKTAR", QStringLiteral("Ak&tar"), [this] { this->transfer(); });
    button("BTNTUMLISTE", QStringLiteral("&Tüm Liste"), [this] { showAll(); });
    figures->addStretch();
    button("BTNKAPAT", QStringLiteral("Kapat"), [this] { reject(); });
    layout->addLayout(figures);

    auto* searches = new QHBoxLayout;
    // The name box gets stretch 2 and the others 1. Each box reruns search on every keystroke, and
    // Enter in it moves focus to the grid.
    for (auto [label, edit] : {std::pair{"Adı ", m_byName}, std::pair{"Kodu", m_byCode}, std::pair{"Barkod", m_byBarcode}}) {
        searches->addWidget(new QLabel(QString::fromUtf8(label), this));
        searches->addWidget(edit, edit == m_byName ? 2 : 1);
        connect(edit, &QLineEdit::textChanged, this, &TfUrunSec::search);
        connect(edit, &QLineEdit::returnPressed, this, [this] { m_grid->view()->setFocus(); });
    }
    layout->addLayout(searches);
    layout->addWidget(m_grid, 1);
    // Enter in the quantity box does what Ak&tar does.
    connect(m_quantity, &QLineEdit::returnPressed, this, &TfUrunSec::transfer);

    // Pop-up: the product list, the whole list again, and the layout kept in "UrunSec.grid".
    m_runDialog = [](QDialog* d) { return d->exec(); };
    // The two entries are inserted before the menu's first action. If the menu is empty, value(0)
    // gives nullptr and insertAction appends the entries instead.
    QMenu* menu = m_grid->offerLayoutSave();
    QAction* helpers = menu->actions().value(0);
    auto entry = [&](const char* name, const QString& text, auto slot) {
        auto* a = new QAction(text, menu);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        menu->insertAction(helpers, a);
    };
    entry("MNURUNLISTESI", QStringLiteral("Ürün Listesi"), [this] { openProductList(); });
    entry("MNTUMLISTE", QStringLiteral("Tüm Liste"), [this] { showAll(); });
    resize(980, 600);
}

TfUrunSec::~TfUrunSec() = default;

void TfUrunSec::search()
{
    // Names and codes that begin with the text; a barcode as a whole.
    ListQuery& q = m_model->query();
    // The search is cleared first so that only the three current texts apply. For example, "ÇA" in
    // the name box with the other boxes empty keeps only names that begin with "ÇA". The barcode
    // text is trimmed, while the name and code texts are used as typed.
    q.clearSearch();
    q.setSearch(QStringLiteral("ADI"), m_byName->text(), ListQuery::Match::Prefix);
    q.setSearch(QStringLiteral("KODU"), m_byCode->text(), ListQuery::Match::Prefix);
    q.setSearch(QStringLiteral("BARKOD"), m_byBarcode->text().trimmed(), ListQuery::Match::Exact);
    m_model->reload();
}

void TfUrunSec::showAll()
{
    for (QLineEdit* edit : {m_byName, m_byCode, m_byBarcode}) {
        // Signals are blocked so that clearing three boxes does not run search three times; the
        // single reload comes from clearFilter.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    // The query's search is emptied before clearFilter reloads, so the reload reads the whole
    // table.
    m_model->query().clearSearch();
    m_grid->clearFilter(); // reloads
}

void TfUrunSec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The layout is restored only on the first show; later shows keep whatever the user changed in
    // the columns while the dialog lived.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        m_grid->restoreLayout();
    }
}

void TfUrunSec::reject()
{
    m_grid->clearFilter(); // the chooser opens again unfiltered
    QDialog::reject();
}

void TfUrunSec::openProductList()
{
    // The product list as the main window opens it, by group and code; a product added or
    // changed there shows here afterwards.
    TfUrunKartLis list(m_session, this);
    list.setSortColumn(QStringLiteral("GRUP"));
    m_runDialog(&list);
    m_model->reload();
    m_grid->view()->setFocus();
}

void TfUrunSec::pickCurrent()
{
    // With no current row, the quantity and balance boxes keep their old values.
    if (m_grid->currentRow() < 0)
        return;
    m_quantity->setText(QStringLiteral("1"));
    // The balance of the current product's code in this dialog's depot is shown with three
    // decimals, like the Kalan column.
    m_balance->setText(formatTurkish(product::productBalance(m_session.db(), m_depot, m_grid->currentValue(QStringLiteral("KODU"))), 3));
    m_quantity->setFocus();
    m_quantity->selectAll();
}

void TfUrunSec::transfer()
{
    if (m_grid->currentRow() < 0)
        return;
    // A quantity that is empty or only spaces is refused with a warning. Any other text is passed
    // trimmed and unparsed, so checking it is left to the callback.
    if (m_quantity->text().trimmed().isEmpty()) {
        m_session.messages().warning(QStringLiteral("ADET GİRİN"));
        return;
    }
    // With no callback, or when the callback answers false, the cursor stays on the row so the
    // line can be corrected.
    if (!m_transfer || !m_transfer(m_grid->currentValue(QStringLiteral("KODU")), m_quantity->text().trimmed()))
        return;
    // After a taken line the cursor moves to the next product, ready for the next line.
    m_grid->stepToNextRow();
}

} // namespace zs
