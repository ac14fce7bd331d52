/*
 * Builds the editing screen for one product voucher on top of RecordEditor, with a
 * ProductVoucherEngine holding the record. A grid of header field controls sits above a stacked
 * area, which shows an editable LineGrid while a record is entered or edited and a SavedLinesGrid
 * of stored lines otherwise, with a bold total underneath. copyToEngine sends grid rows to the
 * engine as four text cells per filled row, and editRecord loads the stored lines back into the
 * grid. Products enter rows through a chooser dialog run by the replaceable m_runDialog, which
 * hands each product to takeProduct. While that dialog runs, m_chooserActive stops cell entries
 * from reopening the chooser.
 */
#include "product/ProductVoucherEditor.h"

#include "parties/PartyScreens.h"
#include "product/ProductChooser.h"
#include "product/ProductVoucherKind.h"
#include "product/ProductVoucherPrint.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/VoucherArithmetic.h"
#include "widgets/DataGrid.h"
#include "widgets/FieldControl.h"
#include "widgets/LineGrid.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/SavedLinesGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

namespace zs {

using namespace product;
using stock::cellNumber;
using stock::readCell;

namespace {
// Names the total field, and in copyFromEngine it also reads the engine's stored total for a saved
// voucher.
const QString kToplam = QStringLiteral("TOPLAM");

// Right-aligned so each caption in grid columns 0 and 2 sits against the control beside it.
QLabel* caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

// The header and the line area are laid out and added to the form before refresh is called.
TfUrunFisIsl::TfUrunFisIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<ProductVoucherEngine>(session), parent, FieldPlacement::ByScreen),
      m_session(session)
{
    // By default a dialog runs modally through exec, and the personnel button calls choosePerson
    // with false; setDialogRunner and setPersonnelViewer replace these.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    m_viewPersonnel = [](Session& s, QWidget* p) { choosePerson(s, p, false); };

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildHeader());
    buildLines(body, layout);
    form()->addRow(body);
    letFormFillWindow();

    addPrintButton([this] { printVoucher(); });
    resize(900, 640);
    refresh();
}

TfUrunFisIsl::~TfUrunFisIsl()
{
    // A cell still being typed in is written when its editor goes with the window: nothing of this
    // half-destroyed screen may react to it.
    m_lines->blockSignals(true);
}

DataGrid* TfUrunFisIsl::savedLines() const
{
    return m_saved;
}

// Captions go in columns 0 and 2 and controls in columns 1 and 3, and the description spans three
// columns on row 3. Date and time share one cell, and stretching columns 1 and 3 lets the controls
// grow with the window.
QWidget* TfUrunFisIsl::buildHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    auto place = [&](const char* column, int row, int col, int span = 1) {
        grid->addWidget(control(QString::fromLatin1(column))->widget(), row, col, 1, span);
    };
    auto* when = new QWidget(header);
    auto* whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    whenRow->addWidget(control(QStringLiteral("TARIH"))->widget());
    // Capped at 80 pixels so the time box stays narrow beside the date control.
    field(QStringLiteral("SAAT"))->setMaximumWidth(80);
    whenRow->addWidget(field(QStringLiteral("SAAT")));
    // NO is hidden rather than left out, so it is still a field of the form.
    field(QStringLiteral("NO"))->hide();

    grid->addWidget(caption(header, QStringLiteral("Tarih :")), 0, 0);
    grid->addWidget(when, 0, 1);
    grid->addWidget(caption(header, QStringLiteral("Fiş No :")), 0, 2);
    place("FISNO", 0, 3);
    grid->addWidget(caption(header, QStringLiteral("İşlem Türü :")), 1, 0);
    place("ISLEMTURU", 1, 1);
    grid->addWidget(caption(header, QStringLiteral("Çıkış Deposu :")), 1, 2);
    place("CDEPART", 1, 3);
    grid->addWidget(caption(header, QStringLiteral("Satış Departmanı :")), 2, 0);
    place("SDEPART", 2, 1);
    grid->addWidget(caption(header, QStringLiteral("Personel :")), 2, 2);
    place("PKODU", 2, 3);
    grid->addWidget(caption(header, QStringLiteral("Açıklama :")), 3, 0);
    place("ACIKLAMA", 3, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return header;
}

// The caller must pass a QVBoxLayout, because the static_casts below depend on it.
void TfUrunFisIsl::buildLines(QWidget* body, QLayout* layout)
{
    auto* commands = new QHBoxLayout;
    // With setAutoDefault(false), Enter in a grid cell never presses these buttons, and
    // Qt::TabFocus keeps a mouse click from taking focus away from the cell being typed in.
    auto command = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, body);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        return b;
    };
    // Only this button and the delete button go into m_lineButtons, which copyFromEngine enables
    // only while editing. The personnel button is never disabled. The chooser opens only with the
    // session's Urun/LISTE permission.
    m_lineButtons << command("BTNURUNSEC", QStringLiteral("Ürün Seç"), [this] {
        if (m_session.permit(QStringLiteral("Urun"), QStringLiteral("LISTE")))
            chooseProduct();
    });
    m_lineButtons << command("BTNSATIRSIL", QStringLiteral("Ürün Satır Sil"), [this] { deleteLine(); });
    command("BTNPERSONEL", QStringLiteral("Personel Listesi"), [this] { openPersonnelList(); });
    commands->addStretch();
    static_cast<QVBoxLayout*>(layout)->addLayout(commands);

    // The six columns follow the order of the Column enum, so Code through LineAmount index them
    // directly.
    const QList<LineGrid::Column> columns{
        {QStringLiteral("-"), 24, false, false},
        {QStringLiteral("Kodu"), 100, false, true, false, Figure::None, 20},
        {QStringLiteral("Açıklama"), 260, false, true, true},
        {QStringLiteral("Adet"), 80, true, true, false, Figure::Quantity},
        {QStringLiteral("Fiyat"), 90, true, true, false, Figure::Price},
        {QStringLiteral("Tutarı"), 100, true, false, false, Figure::Money},
    };
    m_lines = new LineGrid(columns, maxProductVoucherLines, Code, body);
    m_lines->setObjectName(QStringLiteral("GRIDSATIR"));
    // The grid calls this hook to derive a row's LineAmount again from its quantity and price.
    m_lines->setRecompute([this](int row) { recomputeRow(row); });
    connect(m_lines, &LineGrid::cellEntered, this, &TfUrunFisIsl::cellEntered);
    // Only the Code and Name columns open the chooser when the grid asks for it.
    connect(m_lines, &LineGrid::chooserRequested, this, [this](int, int column) {
        if (column == Code || column == Name)
            chooseProduct();
    });
    connect(m_lines, &QTableWidget::itemChanged, this, [this] { updateTotal(); });

    const QList<ListColumn> savedColumns{
        {QStringLiteral("CDEPART"), QStringLiteral("Depo"), ListColumn::Footer::None, 55},
        {QStringLiteral("SDEPART"), QStringLiteral("Departman"), ListColumn::Footer::None, 75},
        {QStringLiteral("ID"), QStringLiteral("Id No"), ListColumn::Footer::None, 60},
        {QStringLiteral("KODU"), QStringLiteral("Kodu"), ListColumn::Footer::Count, 100},
        {QStringLiteral("URUNADI"), QStringLiteral("Açıklama"), ListColumn::Footer::None, 240},
        figureColumn("ADET", "Adet", Figure::Quantity, 80, ListColumn::Footer::Sum),
        figureColumn("FIYAT", "Fiyat", Figure::Price, 90),
        figureColumn("TUTAR", "Tutarı", Figure::Money, 100, ListColumn::Footer::Sum)};
    // Each saved line comes from URUNHAR with the smallest product name for its code. MIN keeps
    // one name per line even when several URUN rows share a code. Rows are keyed by ID.
    m_saved = new SavedLinesGrid(m_session.db(),
                                 QStringLiteral("(SELECT URUNHAR.*, (SELECT MIN(ADI) FROM URUN WHERE URUN.KODU = "
                                                "URUNHAR.KODU) AS URUNADI FROM URUNHAR) SATIRLAR"),
                                 savedColumns, QStringLiteral("ID"), body);

    // The saved grid is added first and the line grid second; copyFromEngine picks which one is
    // visible.
    m_lineArea = new QStackedWidget(body);
    m_lineArea->addWidget(m_saved);
    m_lineArea->addWidget(m_lines);
    layout->addWidget(m_lineArea);
    static_cast<QVBoxLayout*>(layout)->setStretchFactor(m_lineArea, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    auto* totalCaption = new QLabel(QStringLiteral("TOPLAM :"), body);
    totalCaption->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    totalRow->addWidget(totalCaption);
    // The form's own TOPLAM field is moved into this row rather than built anew.
    QLineEdit* total = field(kToplam);
    total->setMaximumWidth(140);
    total->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; }"));
    totalRow->addWidget(total);
    static_cast<QVBoxLayout*>(layout)->addLayout(totalRow);
}

// Each filled row sends its code, name, quantity and price as text, in the order filledRows gives.
// The marker and LineAmount are not sent.
void TfUrunFisIsl::copyToEngine()
{
    RecordEditor::copyToEngine();
    QList<QStringList> cells;
    for (int r : m_lines->filledRows())
        cells.append(
            {m_lines->cell(r, Code), m_lines->cell(r, Name), m_lines->cell(r, Quantity), m_lines->cell(r, Price)});
    voucher().setLineCells(std::move(cells));
}

// While editing, the line grid is shown and the total is summed from it. Otherwise the saved grid
// loads the lines of this record's id, and the total is the engine's stored TOPLAM, formatted with
// 2 decimals.
void TfUrunFisIsl::copyFromEngine()
{
    RecordEditor::copyFromEngine();
    const bool edit = editing();
    m_lineArea->setCurrentWidget(edit ? static_cast<QWidget*>(m_lines) : m_saved);
    for (QPushButton* b : std::as_const(m_lineButtons))
        b->setEnabled(edit);
    if (edit) {
        updateTotal();
        return;
    }
    m_saved->showVoucher(engine().id().toInt());
    field(kToplam)->setText(formatTurkish(Amount::fromVariant(engine().typedValue(kToplam)), 2));
}

// The amount is quantity times price, rounded to 4 decimals: 3 and 1.23456 give 3.70368, which is
// stored as 3.7037. If either cell fails to read, the amount cell is emptied.
void TfUrunFisIsl::recomputeRow(int row)
{
    Amount quantity, price;
    const bool ok = readCell(m_lines->cell(row, Quantity), &quantity) && readCell(m_lines->cell(row, Price), &price);
    LineGrid::Quiet quiet(*m_lines);
    m_lines->setCell(row, LineAmount, ok ? cellNumber((quantity * price).rounded(4)) : QString());
}

// Outside editing it returns at once, leaving the stored total that copyFromEngine wrote. Unmarked
// rows and empty or unreadable amounts are skipped. For example, 3.7037 plus 10.5 gives 14.2037,
// which is shown as 14.20.
void TfUrunFisIsl::updateTotal()
{
    if (!editing())
        return;
    // Every marked row with an amount counts, as the save will count it.
    Amount total;
    for (int r = 0; r < m_lines->lineRows(); ++r) {
        Amount amount;
        if (m_lines->isMarked(r) && !m_lines->cell(r, LineAmount).isEmpty() &&
            readCell(m_lines->cell(r, LineAmount), &amount))
            total += amount;
    }
    field(kToplam)->setText(formatTurkish(total.rounded(2), 2));
}

bool TfUrunFisIsl::newRecord()
{
    if (!RecordEditor::newRecord())
        return false;
    // The grid is cleared only after the base class has accepted the new record, so a refused
    // start leaves the old lines in place.
    m_lines->clearLines();
    refresh();
    // The cursor waits on the first code cell; the chooser opens when the user goes there.
    {
        // Blocking signals keeps cellEntered from firing, so the chooser does not open by itself.
        const QSignalBlocker quiet(m_lines);
        m_lines->setCurrentCell(0, Code);
    }
    // Called last, so the clearing and cursor placement above do not count as user changes.
    markUnchanged();
    return true;
}

bool TfUrunFisIsl::editRecord()
{
    if (!RecordEditor::editRecord())
        return false;
    m_lines->clearLines();
    // Stored lines fill rows from 0 in order, each marked "+" with its stored amount.
    const QList<ProductVoucherLine>& stored = voucher().storedLines();
    for (int r = 0; r < stored.size(); ++r) {
        const ProductVoucherLine& l = stored.at(r);
        m_lines->setRowCells(
            r, {QStringLiteral("+"), l.kodu, l.urunAdi, cellNumber(l.adet), cellNumber(l.fiyat), cellNumber(l.tutar)});
    }
    refresh();
    m_lines->setFocus();
    markUnchanged();
    return true;
}

bool TfUrunFisIsl::saveRecord()
{
    // Taking focus commits the cell editor, so the typed value is in the grid before the base save
    // copies it.
    setFocus(); // ends the typing in a grid cell
    if (RecordEditor::saveRecord())
        return true;
    // When the engine refuses the save, focus moves to whatever it names; for warehouse and
    // department that is the control's first focus target.
    switch (voucher().refusedFocus()) {
    case ProductVoucherEngine::Focus::Number:
        field(QStringLiteral("FISNO"))->setFocus();
        break;
    case ProductVoucherEngine::Focus::Lines:
        m_lines->setFocus();
        break;
    case ProductVoucherEngine::Focus::Warehouse:
        control(QStringLiteral("CDEPART"))->focusTargets().constFirst()->setFocus();
        break;
    case ProductVoucherEngine::Focus::Department:
        control(QStringLiteral("SDEPART"))->focusTargets().constFirst()->setFocus();
        break;
    case ProductVoucherEngine::Focus::None:
        break;
    }
    return false;
}

bool TfUrunFisIsl::takeProduct(const QString& code, const QString& quantity)
{
    // The engine looks up the code, and an unknown code returns false without touching the grid.
    const auto product = voucher().chooseProduct(code);
    if (!product)
        return false;
    // A negative result means no empty row was left. The user is warned and the product is not
    // placed.
    if (m_lines->placeInFirstEmptyRow(
            {QStringLiteral("+"), product->code, product->name, quantity, cellNumber(product->price)}, Quantity) < 0) {
        m_session.messages().warning(ProductVoucherTexts::gridFull);
        return false;
    }
    updateTotal();
    return true;
}

void TfUrunFisIsl::chooseProduct(const QString& title)
{
    // A second call while the chooser is open returns at once, which cuts off nested opens caused
    // by cell selections.
    if (!editing() || m_chooserActive)
        return;
    // This makes the ISLEMTURU and CDEPART values given to the chooser include choices not yet
    // saved.
    copyToEngine(); // the type and the warehouse as chosen now
    m_chooserActive = true;
    TfUrunSec chooser(
        m_session, voucher().value(QStringLiteral("ISLEMTURU")), voucher().value(QStringLiteral("CDEPART")), title,
        [this](const QString& code, const QString& quantity) { return takeProduct(code, quantity); }, this);
    m_runDialog(&chooser);
    // A chooser closed without a transfer leaves the cursor where it was; the next cell the user
    // moves to is theirs again.
    m_chooserActive = false;
    m_lines->setFocus();
}

// The title joins the warehouse code typed in CDEPART and the name the engine finds for it, e.g.
// "Urun Seçme İşlemi " + code + " - " + name.
void TfUrunFisIsl::chooseProduct()
{
    const QString depot = control(QStringLiteral("CDEPART"))->lineEdit()->text();
    chooseProduct(QStringLiteral("Urun Seçme İşlemi ") + depot + QStringLiteral(" - ") +
                  engine().nameForCode(QStringLiteral("CDEPART"), depot));
}

// Entering an empty Code cell opens the chooser. Entering Name with a code completes that code.
// Any other entry only re-marks the row and updates the total.
void TfUrunFisIsl::cellEntered(int row, int column)
{
    if (!editing() || m_chooserActive)
        return;
    const QString code = m_lines->cell(row, Code).trimmed();
    if (column == Code && code.isEmpty()) {
        // qobject_cast gives null when the ISLEMTURU widget is not a combo box, and then the title
        // ends at the dash.
        const auto* type = qobject_cast<QComboBox*>(control(QStringLiteral("ISLEMTURU"))->widget());
        chooseProduct(QStringLiteral("Urun Seçme İşlemi-") + (type ? type->currentText() : QString()));
        return;
    }
    LineGrid::Quiet quiet(*m_lines);
    if (column == Name && !code.isEmpty()) {
        // A code typed by hand is completed from its card when the user moves on, with the price
        // its type puts on a line (the sale price on SATIS), as the chooser does. A price the
        // clerk typed stays; one an earlier code brought follows the new code. A code without a
        // card stays as typed, for the save to name.
        copyToEngine(); // the type as chosen now
        const auto product = voucher().chooseProduct(code);
        m_lines->setCell(row, Code, product ? product->code : code);
        m_lines->setCell(row, Name, product ? product->name : QString());
        const QString price = m_lines->cell(row, Price).trimmed();
        QTableWidgetItem* priceCell = m_lines->item(row, Price);
        // The price cell's UserRole keeps the last price a card brought. Example: code A brings
        // 12.50. If the cell still reads 12.50 when code B is entered, B's price replaces it; if
        // the clerk changed it to 11, 11 stays.
        const bool brought = priceCell && priceCell->data(Qt::UserRole).toString() == price;
        if (product && (price.isEmpty() || brought)) {
            m_lines->setCell(row, Price, cellNumber(product->price));
            m_lines->item(row, Price)->setData(Qt::UserRole, cellNumber(product->price));
        }
    }
    m_lines->markEntered(row, Quantity);
    updateTotal();
}

void TfUrunFisIsl::deleteLine()
{
    // Does nothing outside editing, so a shown voucher's lines cannot be deleted.
    if (!editing())
        return;
    m_lines->deleteLine(m_lines->currentRow());
    updateTotal();
}

void TfUrunFisIsl::openPersonnelList()
{
    // The viewer is checked before the call, so an empty function simply skips the list.
    if (m_viewPersonnel)
        m_viewPersonnel(m_session, this);
    // A person added in the list is offered at once.
    if (editing()) {
        // Copying first keeps header values the user has typed in the engine before the person
        // control is shown again.
        copyToEngine();
        control(QStringLiteral("PKODU"))->show(engine());
    }
}

void TfUrunFisIsl::printVoucher()
{
    // Printing needs a saved voucher that is not being edited, with an id and the UrunFis/YAZDIR
    // permission. Otherwise nothing happens.
    if (editing() || engine().id().isEmpty() || !m_session.permit(QStringLiteral("UrunFis"), QStringLiteral("YAZDIR")))
        return;
    printProductVoucher(m_session, engine().id().toInt(), this, m_runDialog);
}

// The result of the runner is ignored; what to do with the output is left to the dialog.
void printProductVoucher(Session& session, int id, QWidget* parent, const std::function<int(QDialog*)>& runDialog)
{
    OutputChoiceDialog dialog(session, productVoucherReport, productVoucherPrintData(session.db(), id), parent);
    runDialog(&dialog);
}

} // namespace zs
