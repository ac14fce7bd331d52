/*
 * A product card: a RecordEditor driven by a ProductEngine whose field controls are placed by this
 * screen. The controls are arranged in three label-and-control pairs, with two read-only grids
 * below for the product's options and recipe lines. Each copy from the engine reloads the printer
 * names, enables the unit and printer drop-downs only outside Show mode, and points both grids at
 * the current product code. Choosing a group copies what was typed to the engine first, then shows
 * the engine's order and code again. The constructor builds the grids, the layout and the commands
 * before it calls refresh.
 */
#include "product/ProductEditor.h"

#include "product/ProductKinds.h"
#include "product/ProductLinks.h"
#include "product/ProductPrint.h"
#include "records/ListModel.h"
#include "services/Amount.h"
#include "services/Session.h"
#include "stock/PriceTips.h"
#include "widgets/DataGrid.h"
#include "widgets/FieldControl.h"
#include "widgets/ReadOnlyLook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
const QString kCode = QStringLiteral("KODU");
const QString kName = QStringLiteral("ADI");

// The read-only look and NoFocus keep these boxes out of Tab and Enter navigation; they show
// values that the engine supplies.
QLineEdit* shownOnly(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    setReadOnlyLook(e, true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A grid of rows that belong to the product: options or recipe lines, read-only.
std::unique_ptr<ListModel> ownedRows(Session& session, const QString& source, const QStringList& columns,
                                     const QStringList& captions)
{
    ListQuery query(source, columns);
    // The query's parameter "u" starts as an empty string and is set to the product's code in
    // reloadGrids. Rows are sorted by ID.
    query.setSource(source, {{QStringLiteral("u"), QString()}});
    query.setSort(QStringLiteral("ID"));
    return std::make_unique<ListModel>(session.db(), query, captions);
}
} // namespace

TfUrunKartIsl::TfUrunKartIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<ProductEngine>(session), parent, FieldPlacement::ByScreen), m_session(session)
{
    // The product card's own dialogs run through this runner, which by default simply executes
    // them.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    buildGrids();
    buildLayout();
    buildCommands();
    // Picking a group in the GRUP control runs groupChosen, which first copies what has been
    // typed.
    connect(control(QStringLiteral("GRUP")), &FieldControl::chosen, this, &TfUrunKartIsl::groupChosen);
    resize(1060, 720);
    // Called last, so every widget made by the three build steps already exists when the screen is
    // filled.
    refresh();
}

TfUrunKartIsl::~TfUrunKartIsl() = default;

void TfUrunKartIsl::buildGrids()
{
    m_optionRows = ownedRows(m_session, productOptionsSource(),
                             {QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), QStringLiteral("EKFIYAT"),
                              QStringLiteral("URUNKODU"), QStringLiteral("MODU")},
                             {QStringLiteral("Id No"), QStringLiteral("Açıklama"), QStringLiteral("Ek Fiyat"),
                              QStringLiteral("Ürün Kodu"), QStringLiteral("Mod")});
    m_options = new DataGrid(this);
    m_options->setObjectName(QStringLiteral("GRIDEKOZELLIK"));
    m_options->setModel(m_optionRows.get());
    m_options->setColumns(productOptionKind().listColumns);
    m_options->setFilterHint(productOptionKind().filterHint);
    // Of the five option columns, only Açıklama and Ek Fiyat stay visible.
    for (const char* hidden : {"ID", "URUNKODU", "MODU"})
        m_options->setColumnShown(QString::fromLatin1(hidden), false);

    m_recipeRows = ownedRows(m_session, recipeLinesSource(),
                             {QStringLiteral("ID"), QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"),
                              QStringLiteral("XBIRIM"), QStringLiteral("ORAN"), QStringLiteral("FIRE"),
                              QStringLiteral("BMALIYET"), QStringLiteral("SONBMALIYET")},
                             {QStringLiteral("Id No"), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                              QStringLiteral("Birim"), QStringLiteral("Oran"), QStringLiteral("Fire"),
                              QStringLiteral("Birim Maliyet"), QStringLiteral("Maliyet")});
    m_recipe = new DataGrid(this);
    m_recipe->setObjectName(QStringLiteral("GRIDRECETE"));
    m_recipe->setModel(m_recipeRows.get());
    // The stock code column counts rows in the footer. Birim Maliyet also carries the stock price
    // tip.
    m_recipe->setColumns({{QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), ListColumn::Footer::Count, 80},
                          {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı"), ListColumn::Footer::None, 150},
                          {QStringLiteral("XBIRIM"), QStringLiteral("Birim"), ListColumn::Footer::None, 50},
                          figureColumn("ORAN", "Oran", Figure::Quantity, 60),
                          figureColumn("FIRE", "Fire", Figure::Quantity, 55),
                          withTip(figureColumn("BMALIYET", "Birim Maliyet", Figure::Price, 85),
                                  stock::PriceTips::stockPrice),
                          figureColumn("SONBMALIYET", "Maliyet", Figure::Price, 75)});
    m_recipe->setFilterHint(productOptionKind().filterHint);
    m_recipe->setColumnShown(QStringLiteral("ID"), false);
}

void TfUrunKartIsl::buildLayout()
{
    // The card arranges the field controls its own way.
    QFormLayout* rows = form();
    // widgetOf gives a control's whole widget, such as GRUP together with its code box, while
    // field gives the line edit alone.
    auto widgetOf = [this](const char* column) { return control(QString::fromLatin1(column))->widget(); };

    // The unit and the printer drop-downs edit their fields' own boxes: their items are a help.
    auto editableList = [this](const char* name, const char* column) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        // The combo takes over the field's own line edit, so anything typed or picked lands in the
        // box the engine reads. NoInsert keeps typed text out of the item list.
        list->setLineEdit(field(QString::fromLatin1(column)));
        return list;
    };
    m_unit = editableList("CBBIRIM", "BIRIM");
    m_unit->addItems(productUnits());
    m_printer = editableList("CBYAZICI", "YAZICI");
    auto* unitList = new QPushButton(QStringLiteral("..."), this);
    unitList->setObjectName(QStringLiteral("BTNBIRIMLISTE"));
    unitList->setToolTip(QStringLiteral("Birim listesi (Tanim\\Birim.txt)"));
    unitList->setFixedWidth(28);
    unitList->setAutoDefault(false);
    unitList->setFocusPolicy(Qt::NoFocus);
    connect(unitList, &QPushButton::clicked, this, &TfUrunKartIsl::openUnitList);
    auto* unitBox = new QWidget(this);
    auto* unitRow = new QHBoxLayout(unitBox);
    unitRow->setContentsMargins(0, 0, 0, 0);
    unitRow->addWidget(m_unit, 1);
    unitRow->addWidget(unitList);

    m_storedVat = shownOnly(this, "TXTKDV");
    m_storedVat->setMaximumWidth(60);
    m_date = shownOnly(this, "TXTTARIH");

    // Three pairs of label and control: names and codes left, sale settings in the middle, cost
    // figures and flags right.
    auto* grid = new QGridLayout;
    // Pair p uses column 2p for its label and 2p+1 for its control; a span of s covers 2s-1
    // columns. For example, place(1, 0, ..., 2) puts the label in column 0 and the control across
    // columns 1 to 3, over pair 1's label column. An empty text adds no label.
    auto place = [&](int row, int pair, const QString& text, QWidget* w, int span = 1) {
        if (!text.isEmpty()) {
            auto* l = new QLabel(text, this);
            l->setBuddy(w);
            grid->addWidget(l, row, pair * 2);
        }
        grid->addWidget(w, row, pair * 2 + 1, 1, span * 2 - 1);
    };
    place(0, 0, QStringLiteral("Ürün Kodu :"), field(kCode));
    place(0, 1, QStringLiteral("Sıra :"), field(QStringLiteral("SIRA")));
    place(1, 0, QStringLiteral("Ürün &Adı :"), field(kName), 2);
    place(2, 0, QStringLiteral("Ek K. :"), field(QStringLiteral("EKKOD")));
    place(2, 1, QStringLiteral("Barkod :"), field(QStringLiteral("BARKOD")));
    place(3, 0, QStringLiteral("Grup Adı : "), widgetOf("GRUP"), 2);
    // The group's code box beside the names carries its own label.
    if (auto* groupRow = qobject_cast<QHBoxLayout*>(widgetOf("GRUP")->layout()))
        groupRow->insertWidget(1, new QLabel(QStringLiteral("Grup Kodu : "), this));
    place(4, 0, QStringLiteral("Birim :"), unitBox);
    place(4, 1, QStringLiteral("Fiyat :"), field(QStringLiteral("FIYAT")));
    place(5, 0, QStringLiteral("Üretim Dep :"), widgetOf("CDEPART"), 2);
    place(6, 0, QStringLiteral("Gelir Grubu :"), widgetOf("GGRUP"), 2);
    place(7, 0, QStringLiteral("Üretim Yazıcısı :"), m_printer);
    place(7, 1, QStringLiteral("İnd.Grb :"), widgetOf("INDGRUP"));
    auto* vatBox = new QGroupBox(QStringLiteral("KDV %"), this);
    auto* vatRow = new QHBoxLayout(vatBox);
    vatRow->setContentsMargins(6, 2, 6, 2);
    vatRow->addWidget(widgetOf("TURU"), 1);
    vatRow->addWidget(new QLabel(QStringLiteral("KDV % :"), vatBox));
    vatRow->addWidget(m_storedVat);
    // Row 8, columns 0 to 3: the VAT box spans the first two pairs.
    grid->addWidget(vatBox, 8, 0, 1, 4);

    place(0, 2, QStringLiteral("Hedef Cost :"), field(QStringLiteral("HEDEFCOST")));
    place(1, 2, QStringLiteral("Ort Satış : "), field(QStringLiteral("ORTALAMASATIS")));
    place(2, 2, QStringLiteral("Maliyet : "), field(QStringLiteral("MALIYET")));
    place(3, 2, QStringLiteral("Cost % :"), field(QStringLiteral("COSTYUZDE")));
    place(4, 2, QStringLiteral("Reçete :"), field(QStringLiteral("RECETEVAR")));
    place(5, 2, QStringLiteral("Tarih :"), m_date);
    auto* flags = new QWidget(this);
    auto* flagGrid = new QGridLayout(flags);
    flagGrid->setContentsMargins(0, 0, 0, 0);
    flagGrid->addWidget(widgetOf("AI"), 0, 0, 1, 2);
    flagGrid->addWidget(widgetOf("HLISTE"), 1, 0);
    flagGrid->addWidget(widgetOf("ODENMEZ"), 1, 1);
    flagGrid->addWidget(widgetOf("GOSTER"), 2, 0);
    // The flags fill rows 6 to 8 in columns 4 and 5, under the third pair's labels.
    grid->addWidget(flags, 6, 4, 3, 2);
    // Only the control columns stretch, so labels keep their width, and the first pair's controls
    // grow most (3 against 2).
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);

    auto* options = new QGroupBox(QStringLiteral("Ürün Ek Özellik İşlemleri"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_options, 1);
    auto* recipe = new QGroupBox(QStringLiteral("Ürün Reçete İşlemleri"), this);
    auto* recipeLayout = new QVBoxLayout(recipe);
    recipeLayout->addWidget(m_recipe, 1);
    auto* related = new QHBoxLayout;
    related->addWidget(options, 2);
    related->addWidget(recipe, 3);
    related->setObjectName(QStringLiteral("ALTLIKLER"));

    auto* page = new QVBoxLayout;
    page->addLayout(grid);
    page->addLayout(related, 1);
    // The whole page, the three-pair grid and the two grids together, is a single row of the form.
    rows->addRow(page);
    // The stretch under the form belongs to the grids now.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        for (int i = 0; i < outer->count(); ++i)
            if (outer->itemAt(i)->layout() == rows)
                outer->setStretch(i, 1);

    // Enter walks the controls in the order they stand on the screen.
    const QList<QWidget*> order{field(kCode), field(QStringLiteral("SIRA")), field(QStringLiteral("EKKOD")),
                                field(kName), m_unit, field(QStringLiteral("FIYAT")), field(QStringLiteral("BARKOD")),
                                m_printer, field(QStringLiteral("HEDEFCOST")), field(QStringLiteral("ORTALAMASATIS")),
                                field(QStringLiteral("COSTYUZDE"))};
    // Each call links one control to the next, so the 11 controls give 10 links. Controls left out
    // of the list keep their default place in the chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void TfUrunKartIsl::copyFromEngine()
{
    // The base copy runs first, so the YAZICI box already holds the engine's value when its text
    // is saved below.
    RecordEditor::copyFromEngine();
    ProductEngine& e = product();
    // Editing means any mode but Show; New counts as editing.
    const bool editing = e.mode() != RecordEngine::Show;
    {
        // The printer names are read again each time: a printer added at the tills shows at once.
        QSignalBlocker block(m_printer);
        const QString printer = field(QStringLiteral("YAZICI"))->text();
        m_printer->clear();
        m_printer->addItems(ProductLinks::printerNames(m_session));
        m_printer->setEditText(printer);
    }
    m_unit->setEnabled(editing);
    m_printer->setEnabled(editing);
    m_storedVat->setText(e.storedVat());
    // An invalid date leaves the box empty rather than showing a formatted invalid date.
    m_date->setText(e.dateShown().isValid() ? formatDate(e.dateShown()) : QString());
    reloadGrids();
}

void TfUrunKartIsl::reloadGrids()
{
    // A new product has no rows yet, whatever the code box shows.
    const QString code = product().mode() == RecordEngine::New ? QString() : product().value(kCode);
    for (ListModel* rows : {m_optionRows.get(), m_recipeRows.get()}) {
        ListQuery& q = rows->query();
        // Both queries keep the table they already read; only the parameter "u" changes.
        q.setSource(q.table(), {{QStringLiteral("u"), code}});
    }
    m_options->reload();
    m_recipe->reload();
}

void TfUrunKartIsl::groupChosen()
{
    copyToEngine(); // what has been typed so far stays
    // Only when the engine's groupChosen answers true are the SIRA and KODU controls shown again
    // from the engine.
    if (product().groupChosen())
        for (const char* column : {"SIRA", "KODU"})
            control(QString::fromLatin1(column))->show(product());
    // In Show mode focus stays where it was; otherwise it moves on to the product name.
    if (product().mode() != RecordEngine::Show)
        field(kName)->setFocus();
}

} // namespace zs
