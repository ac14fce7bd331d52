/*
 * Screen for one product's manual production. Before each action takeFields copies the date,
 * warehouse, department, quantity, product code and description into m_work. m_work holds the
 * issue rows and does the pricing, checks and voucher writing; the screen only displays its state.
 * generate builds the list of stocks to consume once generationProblems comes back empty. The
 * list's code and quantity cells can be edited, and post writes both vouchers after confirmPost,
 * under a WaitNotice. After each change showRows rebuilds the whole table from m_work, with
 * m_filling set so its own setItem calls do not reach cellEdited.
 */
#include "production/ManualProductionScreen.h"

#include "db/Database.h"
#include "reports/DatasetModel.h"
#include "services/Session.h"
#include "stock/PriceTips.h"
#include "widgets/CaptionStrip.h"
#include "widgets/DateField.h"
#include "widgets/EnterKey.h"
#include "widgets/WaitNotice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zs {

namespace {

// The enum values are column indices and follow the order of listCaptions' eight captions.
enum Column { SiraNo, StokKodu, StokAdi, Birim, Adet, Fiyat, Tutar, KdvOran };
// The price is the one the stock voucher will book, so its caption says which price it is.
const QStringList listCaptions{"Sıra",  "Stok Kodu", "Stok Adı", "Birim", "Adet", "Birim Maliyet (Ort.)",
                               "Tutar", "KDV %"};

// The shaded background marks fields the screen fills and the user cannot type in.
QLineEdit* readOnly(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #eef1f5; }"));
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false); // Enter in a field moves on; it never presses a button
    return b;
}

// Every cell is built here: editable ones keep the default flags, and number cells are
// right-aligned.
QTableWidgetItem* cell(const QString& text, bool editable, bool number)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfManuelUret::TfManuelUret(Session& session, const QString& productCode, QWidget* parent)
    : QDialog(parent), m_session(session), m_work(session)
{
    setObjectName(QStringLiteral("TfManuelUret"));
    setWindowTitle(production::ManualTexts::title);
    resize(1240, 660);

    m_hint = makeHintLine(production::ManualTexts::hint, this);

    m_date = new DateField(QStringLiteral("DTTARIH"), session, this);
    m_date->setDate(session.clock().today());
    m_depo = codeBox("CBDEPO", QStringLiteral("DEPO"));
    // The production quantity starts as "0" and is parsed into m_work by takeFields.
    m_quantity = new QLineEdit(QStringLiteral("0"), this);
    m_quantity->setObjectName(QStringLiteral("TXTADET"));
    m_department = codeBox("CBDEPARTMAN", QStringLiteral("DEPARTMAN"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("TXTURUNKODU"));
    m_code->setPlaceholderText(QStringLiteral("kodu yazıp Enter"));
    m_name = readOnly(this, "TXTURUNADI");
    m_unit = readOnly(this, "TXTBIRIM");
    m_cost = readOnly(this, "TXTMALIYET");
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("TXTACIKLAMA"));
    m_description->setMaxLength(250);
    // The event filter below eats Enter in this box and moves the focus on. The lookup therefore
    // comes from editingFinished when the focus leaves, and an unchanged code returns early in
    // chooseProduct.
    connect(m_code, &QLineEdit::editingFinished, this, [this] { chooseProduct(m_code->text().trimmed()); });
    // Enter moves to the next field, as in every entry screen; in "Ürün Kodu" it looks the code up.
    for (QWidget* w : std::initializer_list<QWidget*>{m_date->editor(), m_depo, m_quantity, m_department, m_code,
                                                       m_description})
        w->installEventFilter(this);

    auto* productBox = new QGroupBox(QStringLiteral("Üretimi yapılacak ürün bilgisi"), this);
    auto* form = new QFormLayout(productBox);
    form->addRow(QStringLiteral("Tarih :"), m_date);
    form->addRow(QStringLiteral("Depo :"), m_depo);
    form->addRow(QStringLiteral("Üret.Adet :"), m_quantity);
    form->addRow(QStringLiteral("Satış Departmanı :"), m_department);
    form->addRow(QStringLiteral("Ürün Kodu : "), m_code);
    form->addRow(QStringLiteral("Ürün Adı : "), m_name);
    form->addRow(QStringLiteral("Birim : "), m_unit);
    form->addRow(QStringLiteral("Maliyet :"), m_cost);
    form->addRow(QStringLiteral("Açıklama :"), m_description);

    m_recipe = new DatasetModel(this);
    auto* recipeGrid = new QTableView(this);
    recipeGrid->setObjectName(QStringLiteral("GRIDRECETE"));
    recipeGrid->setModel(m_recipe);
    recipeGrid->verticalHeader()->hide();
    recipeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recipeGrid->horizontalHeader()->setMinimumSectionSize(40);
    auto* recipeBox = new QGroupBox(QStringLiteral("Reçete Bilgisi"), this);
    (new QVBoxLayout(recipeBox))->addWidget(recipeGrid);

    auto* left = new QVBoxLayout;
    left->addWidget(productBox);
    left->addWidget(recipeBox, 1);

    // The column count comes from the captions, so adding a caption also needs a matching Column
    // value.
    m_list = new QTableWidget(0, listCaptions.size(), this);
    m_list->setObjectName(QStringLiteral("GRIDLISTE"));
    m_list->setHorizontalHeaderLabels(listCaptions);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{SiraNo, 40}, {StokKodu, 75}, {StokAdi, 160}, {Birim, 50}, {Adet, 75},
                                        {Fiyat, 140}, {Tutar, 90}, {KdvOran, 45}})
        m_list->setColumnWidth(column, width);
    // The price column's header tooltip says which price the stock voucher books.
    m_list->horizontalHeaderItem(Fiyat)->setToolTip(stock::PriceTips::bookedAverage);
    connect(m_list, &QTableWidget::cellChanged, this, &TfManuelUret::cellEdited);
    auto* insert = button(this, "BTNEKLE", QStringLiteral("+ Satır"));
    auto* remove = button(this, "BTNSATIRSIL", QStringLiteral("- Satır"));
    // The new row is added in m_work first, and after the rebuild its code cell is made current so
    // the next typed stock code goes there.
    connect(insert, &QPushButton::clicked, this, [this] {
        m_work.addRow();
        showRows();
        m_list->setCurrentCell(m_list->rowCount() - 1, StokKodu);
    });
    // Without a current row nothing is removed.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_list->currentRow() < 0)
            return;
        m_work.removeRow(m_list->currentRow());
        showRows();
    });
    auto* navigator = new QHBoxLayout;
    navigator->addWidget(insert);
    navigator->addWidget(remove);
    navigator->addStretch();
    auto* listBox = new QGroupBox(QStringLiteral("Tüketilecek Stokların Adet Fiyat ve Toplamları"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_list);
    listLayout->addLayout(navigator);

    auto* generateButton = button(this, "BTNOLUSTUR", QStringLiteral("Gerekli Stok Miktarını Oluştur"));
    auto* clearButton = button(this, "BTNLISTESIL", QStringLiteral("Listeyi Sil"));
    m_post = button(this, "BTNURETIM", QStringLiteral("Stoktan Düş Üretim Girişini Yap"));
    m_total = readOnly(this, "TXTTOPLAM");
    m_total->setAlignment(Qt::AlignRight);
    m_total->setMaximumWidth(140);
    m_total->setToolTip(QStringLiteral("Stok fişinin tutarı: listenin satırları, fişe yazılacak birim maliyetlerle."));
    auto* stockIssue = button(this, "BTNSTOKTUKETIM", QStringLiteral("Stok  Tüketim  Girişi"));
    stockIssue->setEnabled(false);
    auto* close = button(this, "BTNKAPAT", QStringLiteral("Kapat"));
    connect(generateButton, &QPushButton::clicked, this, &TfManuelUret::generate);
    connect(clearButton, &QPushButton::clicked, this, &TfManuelUret::clearList);
    connect(m_post, &QPushButton::clicked, this, &TfManuelUret::post);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes through reject, like "Kapat".
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(generateButton);
    buttons->addWidget(clearButton);
    buttons->addStretch();
    buttons->addWidget(m_post);
    buttons->addWidget(m_total);
    buttons->addWidget(stockIssue);
    buttons->addWidget(close);

    auto* panels = new QHBoxLayout;
    panels->addLayout(left, 2);
    panels->addWidget(listBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(panels, 1);
    layout->addLayout(buttons);

    // The prices are those of the production date and warehouse: a change prices the list again.
    connect(m_date->editor(), &QDateTimeEdit::dateChanged, this, &TfManuelUret::placeChanged);
    // A warehouse change reprices the list just as a date change does.
    connect(m_depo, &QComboBox::currentIndexChanged, this, &TfManuelUret::placeChanged);

    // The constructor looks up the given code, which may be empty. showRows then sets the total
    // and the enabled state of the posting button.
    chooseProduct(productCode);
    showRows();
}

bool TfManuelUret::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows Enter, so the watched widget never sees it and no button is pressed.
    if (isEnterPress(event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfManuelUret::placeChanged()
{
    // An empty list has nothing to reprice. Otherwise only the date and warehouse are copied in
    // before m_work.price, not the whole form.
    if (m_work.rows().isEmpty())
        return;
    m_work.date = m_date->date();
    m_work.depo = m_depo->currentData().toString();
    m_work.price();
    showRows();
}

QComboBox* TfManuelUret::codeBox(const char* name, const QString& table)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // The empty first item has empty data, which is what currentData gives when nothing is chosen.
    box->addItem(QString(), QString());
    // The table name is one of two fixed names, never typed.
    QSqlQuery q = m_session.db().exec(QStringLiteral("SELECT KODU, ADI FROM %1 ORDER BY KODU").arg(table));
    while (q.next())
        box->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(), q.value(0).toString());
    return box;
}

void TfManuelUret::chooseProduct(const QString& code)
{
    // Only a non-empty repeat of the current code is skipped, so an emptied code box always resets
    // the product.
    if (!code.isEmpty() && code == m_work.productCode())
        return;
    m_work.setProduct(code);
    // When m_work does not know the code, the typed text stays in the box; otherwise the box shows
    // the code as m_work holds it.
    m_code->setText(m_work.productCode().isEmpty() ? code : m_work.productCode());
    m_name->setText(m_work.productName());
    m_unit->setText(m_work.productUnit());
    m_cost->setText(formatTurkish(m_work.productCost(), 4));
    showRecipe();
}

void TfManuelUret::showRecipe()
{
    ReportDataset recipe{QStringLiteral("RECETE"),
                         {"STOKKODU", "STOKADI", "ORAN", "FIRE", "XBIRIM", "BMALIYET", "SONBMALIYET", "KDVORAN"},
                         {},
                         {}};
    // Lines come in RECETEID order. The stock name uses MIN(STOKADI), so a code on several STOK
    // rows gives one name and a missing card gives none.
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT r.STOKKODU, (SELECT MIN(STOKADI) FROM STOK s WHERE s.STOKKODU = r.STOKKODU), r.ORAN, "
                       "r.FIRE, r.XBIRIM, r.BMALIYET, r.SONBMALIYET, r.KDVORAN FROM RECETE r WHERE r.URUNKODU = :k "
                       "ORDER BY r.RECETEID"),
        {{QStringLiteral("k"), m_work.productCode()}});
    while (q.next()) {
        QVariantList row;
        // The eight values are copied in the same order as the dataset's column list above.
        for (int i = 0; i < 8; ++i)
            row << q.value(i);
        recipe.rows << row;
    }
    m_recipe->setDataset(recipe);
    // Every figure and caption whole; a narrow panel scrolls sideways instead of cutting them.
    if (auto* grid = findChild<QTableView*>(QStringLiteral("GRIDRECETE")))
        grid->resizeColumnsToContents();
}

void TfManuelUret::takeFields()
{
    // The product is looked up first, so a code typed but not yet confirmed is used by the action
    // that follows.
    chooseProduct(m_code->text().trimmed());
    m_work.date = m_date->date();
    m_work.depo = m_depo->currentData().toString();
    m_work.department = m_department->currentData().toString();
    Amount quantity;
    // An unparseable quantity becomes a default Amount, and generationProblems and confirmPost
    // judge that value.
    m_work.quantity = Amount::parse(m_quantity->text(), &quantity) ? quantity : Amount();
    m_work.description = m_description->text();
}

void TfManuelUret::generate()
{
    // Moving the focus ends editing in the code box, whose editingFinished then runs chooseProduct
    // before takeFields repeats it; the repeat returns early on the same code.
    m_description->setFocus();
    takeFields();
    // When m_work reports problems, they are shown and nothing in the list or the fields changes.
    if (const QString problems = m_work.generationProblems(); !problems.isEmpty()) {
        m_session.messages().warning(problems);
        return;
    }
    // The title is set to the generating text here and is not set back in this method.
    setWindowTitle(production::ManualTexts::generatingTitle);
    m_work.generate();
    // generate can rewrite the description, so the box shows m_work's text afterwards.
    m_description->setText(m_work.description);
    m_cost->setText(formatTurkish(m_work.productCost(), 4));
    showRecipe(); // with the prices the cost update put on its lines
    showRows();
}

void TfManuelUret::clearList()
{
    m_work.clearList();
    showRows();
}

void TfManuelUret::post()
{
    takeFields();
    // The question comes first, on its own: the wait notice shows only while the vouchers are written.
    if (!m_work.confirmPost())
        return;
    // An empty result after writing means nothing to report, though the list is still redrawn
    // first.
    std::optional<production::ManualProductionResult> result;
    {
        WaitNotice wait(this);
        result = m_work.write([&](const QString& step) {
            m_hint->setText(step);
            wait.keepAlive();
        });
    }
    showRows(); // the list has been used: empty, and its total with it
    if (!result)
        return;
    // The hint names both voucher numbers, the stock voucher's line count and its total.
    m_hint->setText(production::ManualTexts::done +
                    QStringLiteral(" Stok fişi %1 (%2 satır, %3), üretim fişi %4.")
                        .arg(result->stockVoucherNo)
                        .arg(result->lines)
                        .arg(formatTurkish(result->total))
                        .arg(result->productVoucherNo));
    m_session.messages().information(production::ManualTexts::done);
}

void TfManuelUret::showRows()
{
    // The flag is held across the whole rebuild, since each setItem emits cellChanged.
    m_filling = true;
    const QList<production::IssueRow>& rows = m_work.rows();
    m_list->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const production::IssueRow& r = rows.at(i);
        // Row numbers are shown from 1, while m_work's rows are indexed from 0.
        m_list->setItem(i, SiraNo, cell(QString::number(i + 1), false, true));
        // Only the stock code and quantity cells are editable; cellEdited reacts to nothing else.
        m_list->setItem(i, StokKodu, cell(r.stokKodu, true, false));
        m_list->setItem(i, StokAdi, cell(r.stokAdi, false, false));
        m_list->setItem(i, Birim, cell(r.birim, false, false));
        // Quantity and price are shown with four places and the amount with two.
        m_list->setItem(i, Adet, cell(formatTurkish(r.adet, 4), true, true));
        m_list->setItem(i, Fiyat, cell(formatTurkish(r.fiyat, 4), false, true));
        m_list->setItem(i, Tutar, cell(formatTurkish(r.tutar, 2), false, true));
        m_list->setItem(i, KdvOran, cell(QString::number(r.kdvOran), false, true));
    }
    m_total->setText(formatTurkish(m_work.listTotal()));
    // The posting button follows m_work.canPost, so an emptied or unpriced list can turn it off.
    m_post->setEnabled(m_work.canPost());
    m_filling = false;
}

void TfManuelUret::cellEdited(int row, int column)
{
    // Changes made by showRows itself return here.
    if (m_filling)
        return;
    const QString text = m_list->item(row, column)->text().trimmed();
    takeFields(); // the list is priced for the date and warehouse on the screen
    Amount value;
    // A quantity that does not parse changes nothing in m_work, and the rebuild then puts the old
    // value back.
    if (column == StokKodu)
        m_work.setRowStock(row, text);
    else if (column == Adet && Amount::parse(text, &value))
        m_work.setRowQuantity(row, value);
    showRows(); // a value that is not a number goes back to what the list holds
}

void showManualProduction(Session& session, QWidget* parent, const QString& productCode)
{
    TfManuelUret screen(session, productCode, parent);
    screen.exec();
}

} // namespace zs
