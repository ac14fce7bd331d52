/*
 * Builds and drives the stock voucher screen on top of RecordEditor, whose engine is a
 * StockVoucherEngine. The constructor builds the header, the line area, the totals and the menu,
 * then fills the code lists. Values go from the widgets into the engine through copyToEngine and
 * come back through copyFromEngine. copyFromEngine also decides, from editing(), which controls
 * are open and whether the live line grid or the saved lines are shown. newRecord, editRecord and
 * saveRecord wrap the base versions. The vendor, personnel and product pickers and the dialog
 * runner are replaceable function objects.
 */
#include "stock/StockVoucherEditor.h"

#include "product/ProductList.h"

#include "parties/PartyScreens.h"
#include "records/ListModel.h"
#include "reports/ReportActions.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "stock/StockChooser.h"
#include "stock/VoucherDialogs.h"
#include "stock/VoucherGrid.h"
#include "stock/VoucherLookups.h"
#include "stock/VoucherPrint.h"
#include "stock/VoucherTotalsPanel.h"
#include "widgets/CodeNameField.h"
#include "widgets/DataGrid.h"
#include "widgets/DateField.h"
#include "widgets/LineGrid.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/SavedLinesGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>

namespace zs {

using namespace stock;

namespace {
// Each constant names both the form field reached through field() and the engine value of the same
// column, so copyToEngine and copyFromEngine pair them by this one name.
const QString kFisNo = QStringLiteral("FISNO");
const QString kAciklama = QStringLiteral("ACIKLAMA");
const QString kDno = QStringLiteral("DNO");

// Flattens CodeName records into (code, name) pairs in their input order, the shape
// CodeNameField::setChoices takes; an empty list gives an empty list.
QList<std::pair<QString, QString>> pairs(const QList<CodeName>& list)
{
    QList<std::pair<QString, QString>> p;
    for (const CodeName& c : list)
        p.append({c.code, c.name});
    return p;
}

// The caption is parented to the header widget, so it lives and dies with the header grid it is
// placed in.
QLabel* caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

TfStokFisIsl::TfStokFisIsl(Session& session, QWidget* parent)
    : RecordEditor(session, std::make_unique<StockVoucherEngine>(session), parent, FieldPlacement::ByScreen),
      m_session(session)
{
    // By default the dialog runs modally through exec and its result code is returned;
    // setDialogRunner replaces this.
    m_runDialog = [](QDialog* d) { return d->exec(); };
    // The order matters. buildMenu's setProductPicker calls enableCommands, which looks up the
    // "BTNURUNSEC" button made in buildLines, and refillChoices needs the code fields made by
    // buildHeader.
    buildLayout();
    buildMenu();
    refillChoices();
    resize(1060, 680);
    refresh();
}

TfStokFisIsl::~TfStokFisIsl()
{
    // A cell still being typed in is written when its editor goes with the window: nothing of this
    // half-destroyed screen may react to it.
    m_lines->blockSignals(true);
}

DataGrid* TfStokFisIsl::savedLines() const
{
    return m_saved;
}

// The header is a five-row grid of captions and controls. The number, the description and the
// document number are the base editor's own fields placed here through field(); the dates, the
// type and the codes are widgets this editor owns.
QWidget* TfStokFisIsl::buildHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_date = new DateField(QStringLiteral("TXTTARIH"), m_session, this);
    m_documentDate = new DateField(QStringLiteral("TXTDTARIH"), m_session, this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("CBISLEMTIPI"));
    m_type->addItems(VoucherTypes::all());
    m_receiving = new CodeNameField(QStringLiteral("TXTGDEPO"), QStringLiteral("CBGDEPO"), this);
    m_issuing = new CodeNameField(QStringLiteral("TXTCDEPO"), QStringLiteral("CBCDEPO"), this);
    m_vendor = new CodeNameField(QStringLiteral("TXTCARIKODU"), QStringLiteral("CBCARI"), this);
    m_receiver = new CodeNameField(QStringLiteral("TXTTESLIMALAN"), QStringLiteral("CBTESLIMALAN"), this);
    m_deliverer = new CodeNameField(QStringLiteral("TXTTESLIMEDEN"), QStringLiteral("CBTESLIMEDEN"), this);
    // The direction is display only. copyFromEngine writes it from the chosen type while editing,
    // or from the stored direction otherwise, and it never takes focus.
    m_direction = new QLineEdit(this);
    m_direction->setObjectName(QStringLiteral("TXTDURUM"));
    m_direction->setReadOnly(true);
    m_direction->setFocusPolicy(Qt::NoFocus);
    m_direction->setMaximumWidth(70);

    // The document date and the document number share one cell spanning columns 3 to 5 of row 2;
    // the number takes the stretch.
    auto* document = new QWidget(this);
    auto* documentRow = new QHBoxLayout(document);
    documentRow->setContentsMargins(0, 0, 0, 0);
    documentRow->addWidget(m_documentDate);
    documentRow->addWidget(field(kDno), 1);

    grid->addWidget(caption(header, QStringLiteral("İşlem Tipi : ")), 0, 0);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(caption(header, QStringLiteral("Tarih :")), 0, 2);
    grid->addWidget(m_date, 0, 3);
    grid->addWidget(caption(header, QStringLiteral("Fiş No : ")), 0, 4);
    grid->addWidget(field(kFisNo), 0, 5);
    grid->addWidget(caption(header, QStringLiteral("Giriş Deposu : ")), 1, 0);
    grid->addWidget(m_receiving, 1, 1);
    grid->addWidget(caption(header, QStringLiteral("Çıkış Deposu : ")), 1, 2);
    grid->addWidget(m_issuing, 1, 3);
    grid->addWidget(caption(header, QStringLiteral("Durum :")), 1, 4);
    grid->addWidget(m_direction, 1, 5);
    grid->addWidget(caption(header, QStringLiteral("Satıcı Kodu :")), 2, 0);
    grid->addWidget(m_vendor, 2, 1);
    grid->addWidget(caption(header, QStringLiteral("Tarih Evrak No :")), 2, 2);
    grid->addWidget(document, 2, 3, 1, 3);
    grid->addWidget(caption(header, QStringLiteral("Teslim Alan : ")), 3, 0);
    grid->addWidget(m_receiver, 3, 1);
    grid->addWidget(caption(header, QStringLiteral("Teslim Eden : ")), 3, 2);
    grid->addWidget(m_deliverer, 3, 3);
    grid->addWidget(caption(header, QStringLiteral("Açıklama : ")), 4, 0);
    grid->addWidget(field(kAciklama), 4, 1, 1, 5);
    // Columns 1 and 3 hold the main controls and take the extra width, while the caption columns
    // keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // activated is emitted only when the user picks an item, not when copyFromEngine calls
    // setCurrentIndex, so loading a record does not run typeChosen again.
    connect(m_type, &QComboBox::activated, this, [this] { typeChosen(); });
    // The filter acts on the number losing focus; see eventFilter.
    field(kFisNo)->installEventFilter(this);
    return header;
}

void TfStokFisIsl::buildLayout()
{
    QFormLayout* rows = form();
    // Dates, the type and the codes have controls of their own.
    for (const FieldDef& f : engine().kind().fields)
        if (f.objectName.isEmpty())
            field(f.column)->hide();

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildHeader());

    buildLines(body, layout);
    m_totals = new VoucherTotalsPanel(body);
    layout->addWidget(m_totals);
    // The whole body, header, lines and totals, becomes a single row of the base form.
    rows->addRow(body);
    letFormFillWindow();

    addPrintButton([this] { printVoucher(); });
    // The filter turns Enter or Return in the description into a jump to the line grid.
    field(kAciklama)->installEventFilter(this);
}

void TfStokFisIsl::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MENU"));
    // Adds a menu-bar action with an object name, connects it to the given slot and returns it, so
    // the two list actions can be kept for enabling later.
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("MNFIYATHESAPLA", QStringLiteral("&5 Fiyatı Hesapla"), [this] { recomputeCurrentLine(); });
    add("MNADETFIYAT", QStringLiteral("&6 Adet Fiyatı Bul"), [this] { findUnitPrice(); });
    m_personnelList = add("MNISIMLISTESI", QStringLiteral("İsim Listesi"), [this] { openPersonnelList(); });
    m_vendorList = add("MNCARILISTESI", QStringLiteral("Cari Listesi"), [this] { openVendorList(); });
    layout()->setMenuBar(bar);
    // The vendor and personnel lists, each checking its own list permission ("Satici" / "Personel",
    // LISTE); with "Seç Kapat" only while the voucher is being entered.
    setVendorPicker(chooseVendor);
    // Both setters enable m_vendorList and m_personnelList, so they must run after those actions
    // exist.
    setPersonnelPicker(choosePerson);
    // "Ürün Seç": the product list in transfer mode, its balances read in the issuing warehouse.
    setProductPicker([this](Session& session, QWidget* parent) {
        // The issuing warehouse code is read each time the picker runs, not when it is installed.
        return pickProductForTransfer(session, parent, m_issuing->code());
    });
}

void TfStokFisIsl::setVendorPicker(CodePicker picker)
{
    m_pickVendor = std::move(picker);
    // An empty picker disables the menu action; openVendorList also returns at once on it.
    m_vendorList->setEnabled(bool(m_pickVendor));
}

void TfStokFisIsl::setPersonnelPicker(CodePicker picker)
{
    m_pickPersonnel = std::move(picker);
    m_personnelList->setEnabled(bool(m_pickPersonnel));
}

void TfStokFisIsl::setProductPicker(ProductPicker picker)
{
    m_pickProduct = std::move(picker);
    // enableCommands recomputes the product button's state, which stays disabled and gains a
    // tooltip while the picker is empty.
    enableCommands();
}

void TfStokFisIsl::refillChoices()
{
    // Reloads the choice lists from the database. The two warehouse fields share one list, and so
    // do the receiver and the deliverer.
    Database& db = m_session.db();
    const auto warehouses = pairs(warehouseChoices(db));
    m_receiving->setChoices(warehouses);
    m_issuing->setChoices(warehouses);
    m_vendor->setChoices(pairs(vendorChoices(db)));
    const auto personnel = pairs(personnelChoices(db));
    m_receiver->setChoices(personnel);
    m_deliverer->setChoices(personnel);
}

void TfStokFisIsl::setCodes(const QString& gdepo, const QString& cdepo, const QString& vendor, const QString& receiver,
                            const QString& deliverer)
{
    // Only the codes are set; choices and editability are left as they are.
    m_receiving->setCode(gdepo);
    m_issuing->setCode(cdepo);
    m_vendor->setCode(vendor);
    m_receiver->setCode(receiver);
    m_deliverer->setCode(deliverer);
}

void TfStokFisIsl::copyToEngine()
{
    RecordEngine& e = engine();
    // Dates go through formatDate and the type is the combo's visible text. This runs before
    // applyType and before numberFreeOnLeave, so the engine sees what is on screen at that moment.
    e.setValue(kFisNo, field(kFisNo)->text());
    e.setValue(kAciklama, field(kAciklama)->text());
    e.setValue(kDno, field(kDno)->text());
    e.setValue(QStringLiteral("TARIH"), formatDate(m_date->date()));
    e.setValue(QStringLiteral("DTARIH"), formatDate(m_documentDate->date()));
    e.setValue(QStringLiteral("ISLEMTIPI"), m_type->currentText());
    e.setValue(QStringLiteral("GDEPO"), m_receiving->code());
    e.setValue(QStringLiteral("CDEPO"), m_issuing->code());
    e.setValue(QStringLiteral("CARIKODU"), m_vendor->code());
    e.setValue(QStringLiteral("TESLIMALAN"), m_receiver->code());
    e.setValue(QStringLiteral("TESLIMEDEN"), m_deliverer->code());
    voucher().setLineCells(VoucherGrid::lineCells(*m_lines));
}

void TfStokFisIsl::copyFromEngine()
{
    RecordEngine& e = engine();
    for (const QString& column : {kFisNo, kDno})
        field(column)->setText(e.value(column));
    QLineEdit* description = field(kAciklama);
    // The limit is 49 or the stored length if that is longer, so setText never cuts a longer
    // stored description. For example, a 60-character text sets the limit to 60.
    description->setMaxLength(qMax(49, int(e.value(kAciklama).size())));
    description->setText(e.value(kAciklama));
    m_date->setDate(dateValue(e.value(QStringLiteral("TARIH"))));
    m_documentDate->setDate(dateValue(e.value(QStringLiteral("DTARIH"))));
    // A kind the drop-down does not offer (a count's SAYIM voucher) is shown as it is while the
    // voucher is only looked at; entering or editing offers the six types alone.
    const QString storedType = e.value(QStringLiteral("ISLEMTIPI"));
    // Removes any type added by an earlier call, so that only the standard types remain before
    // deciding again.
    while (m_type->count() > VoucherTypes::all().size())
        m_type->removeItem(m_type->count() - 1);
    if (!editing() && !storedType.isEmpty() && VoucherTypes::position(storedType) < 0)
        m_type->addItem(storedType);
    // findText gives -1 for an empty or unlisted type, which leaves the combo with no current item
    // and an empty currentText.
    m_type->setCurrentIndex(m_type->findText(storedType));
    setCodes(e.value(QStringLiteral("GDEPO")), e.value(QStringLiteral("CDEPO")), e.value(QStringLiteral("CARIKODU")),
             e.value(QStringLiteral("TESLIMALAN")), e.value(QStringLiteral("TESLIMEDEN")));

    const bool edit = editing();
    const QString type = m_type->currentText();
    m_date->setEditable(edit);
    m_documentDate->setEditable(edit);
    m_type->setEnabled(edit);
    // The warehouses and the vendor open only while editing and only when the chosen type allows
    // it; the two persons open whenever editing.
    m_receiving->setEditable(edit && VoucherTypes::receivingEditable(type));
    m_issuing->setEditable(edit && VoucherTypes::issuingEditable(type));
    m_vendor->setEditable(edit && VoucherTypes::vendorEditable(type));
    m_receiver->setEditable(edit);
    m_deliverer->setEditable(edit);
    m_direction->setText(edit ? (type.isEmpty() ? QString() : VoucherTypes::direction(type))
                              : voucher().storedDirection());
    // Editing shows the live line grid. Otherwise the saved lines of the shown voucher appear,
    // with their stored totals.
    m_lineArea->setCurrentWidget(edit ? static_cast<QWidget*>(m_lines) : m_saved);
    if (edit)
        updateTotals();
    else
        showSavedLines();
    enableCommands();
}

void TfStokFisIsl::showSavedLines()
{
    // An empty id converts to 0.
    m_saved->showVoucher(engine().id().toInt());
    m_totals->setTotals(voucher().storedTotals());
}

void TfStokFisIsl::enableCommands()
{
    const bool edit = editing();
    // The line buttons follow editing; the product button also needs a product picker.
    for (QPushButton* b : std::as_const(m_lineButtons))
        b->setEnabled(edit);
    if (auto* product = findChild<QPushButton*>(QStringLiteral("BTNURUNSEC"))) {
        product->setEnabled(edit && m_pickProduct);
        product->setToolTip(m_pickProduct ? QString() : QStringLiteral("Ürün listesi bu sürümde henüz yok."));
    }
}

void TfStokFisIsl::updateTotals()
{
    // This runs only while editing. When a record is only shown, the totals come from
    // showSavedLines, and itemChanged on the hidden grid must not overwrite them.
    if (editing())
        m_totals->setTotals(VoucherGrid::totals(*m_lines));
}

bool TfStokFisIsl::newRecord()
{
    // If the base refuses, nothing on the screen changes. markUnchanged comes last so the set-up
    // itself does not count as a change.
    if (!RecordEditor::newRecord())
        return false;
    refillChoices();
    m_lines->clearLines();
    refresh();
    m_type->setFocus();
    markUnchanged();
    return true;
}

bool TfStokFisIsl::editRecord()
{
    if (!RecordEditor::editRecord())
        return false;
    m_lines->clearLines();
    // The grid is refilled row by row from the stored lines before refresh, then marked unchanged.
    for (int r = 0; r < voucher().storedLines().size(); ++r)
        m_lines->setRowCells(r, VoucherGrid::cellsOf(voucher().storedLines().at(r)));
    refillChoices();
    refresh();
    m_lines->setFocus();
    markUnchanged();
    return true;
}

bool TfStokFisIsl::saveRecord()
{
    // Moving focus away ends typing in a grid cell. While m_checkingSave is set, the number
    // field's focus-out does not call copyToEngine or numberFreeOnLeave.
    m_checkingSave = true;
    field(kAciklama)->setFocus(); // ends the typing in a grid cell
    m_checkingSave = false;
    if (RecordEditor::saveRecord())
        return true;
    // On a refused save, focus goes to the control of the field the engine reports.
    switch (voucher().refusedField()) {
    case VoucherField::Type:
        m_type->setFocus();
        break;
    case VoucherField::Number:
        field(kFisNo)->setFocus();
        break;
    case VoucherField::Lines:
        // refusedRow counts from 1: row 3 puts the cursor on grid row 2 in the code column, and 0
        // or less leaves the cursor where it is.
        if (const int row = voucher().refusedRow(); row > 0) {
            LineGrid::Quiet quiet(*m_lines); // the cursor goes to the row at fault, nothing is chosen
            m_lines->setCurrentCell(row - 1, VoucherGrid::Code);
        }
        m_lines->setFocus();
        break;
    case VoucherField::Receiving:
        m_receiving->names()->setFocus();
        break;
    case VoucherField::Issuing:
        m_issuing->names()->setFocus();
        break;
    case VoucherField::Vendor:
        m_vendor->names()->setFocus();
        break;
    case VoucherField::None:
        break;
    }
    return false;
}

void TfStokFisIsl::typeChosen()
{
    if (!editing())
        return;
    // The screen is written to the engine, applyType changes the engine values, and the result is
    // read back. The description is saved and restored so the user's text survives whatever this
    // round trip writes.
    copyToEngine();
    voucher().applyType(m_type->currentText());
    const QString description = field(kAciklama)->text();
    copyFromEngine();
    field(kAciklama)->setText(description);
}

void TfStokFisIsl::openVendorList()
{
    if (!m_pickVendor)
        return;
    // A returned code replaces the current one only while editing. The choices are reloaded from
    // the database after the list closes in every case, then the kept code is set again.
    const std::optional<QString> code = m_pickVendor(m_session, this, editing());
    const QString current = code && editing() ? *code : m_vendor->code();
    m_vendor->setChoices(pairs(vendorChoices(m_session.db())));
    m_vendor->setCode(current);
}

void TfStokFisIsl::openPersonnelList()
{
    if (!m_pickPersonnel)
        return;
    const std::optional<QString> code = m_pickPersonnel(m_session, this, editing());
    // Only the receiver takes a picked code; the deliverer keeps its code across the reload.
    const QString receiver = code && editing() ? *code : m_receiver->code();
    const QString deliverer = m_deliverer->code();
    const auto personnel = pairs(personnelChoices(m_session.db()));
    m_receiver->setChoices(personnel);
    m_deliverer->setChoices(personnel);
    m_receiver->setCode(receiver);
    m_deliverer->setCode(deliverer);
}

void TfStokFisIsl::printVoucher()
{
    // Only a shown record with an id, not one being edited, prints, and only with the "Stok" /
    // "YAZDIR" right; otherwise nothing happens.
    if (editing() || engine().id().isEmpty() || !m_session.permit(QStringLiteral("Stok"), QStringLiteral("YAZDIR")))
        return;
    printStockVoucher(m_session, engine().id().toInt(), this, m_runDialog);
}

void printStockVoucher(Session& session, int id, QWidget* parent, const std::function<int(QDialog*)>& runDialog)
{
    // The workstation chooses: the output choice dialog, or straight to the type's first template.
    ReportActions::printByWorkstation(session, voucherReportName(session.db(), id), voucherPrintData(session.db(), id),
                                      parent, runDialog);
}

bool TfStokFisIsl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field(kAciklama) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter or Return in the description is consumed and moves focus to the grid.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_lines->setFocus(); // from the description straight to the lines
            return true;
        }
    }
    // When the number loses focus, except during saveRecord's focus move or when the window
    // deactivates or a popup opens, the screen is copied to the engine and numberFreeOnLeave is
    // called. Every event still goes on to the base filter.
    if (watched == field(kFisNo) && event->type() == QEvent::FocusOut && !m_checkingSave) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            copyToEngine();
            voucher().numberFreeOnLeave();
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

} // namespace zs
