/*
 * Edits one stock count: a header of warehouse, date, group and description, and a grid of cards
 * with book quantity, typed counted quantity, difference and its value at unit cost. "Listele"
 * builds the sheet for the header's choices, "Dosyadan Oku" fills counted figures from a file, F5
 * saves a draft and "Onayla" saves and then approves, after which the count is read-only. Grid
 * rows mirror m_lines by index; an edit in the counted column updates its line and the totals
 * unless m_filling is set during bulk writes. Which controls are usable follows only from the
 * count's approved state.
 */
#include "stock/StockCountSheet.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/Session.h"
#include "stock/CountImport.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherLookups.h"
#include "widgets/CellDelegate.h"
#include "widgets/DateField.h"
#include "widgets/ListCommands.h"
#include "widgets/OutputChoiceDialog.h"
#include "widgets/FileDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zs {

namespace {

// Makes a button that is not auto-default, so Enter in the dialog does not click it, and adds it
// to the given layout.
QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// Cells made here are selectable but not editable; only the counted column is built without this
// helper.
QTableWidgetItem* readOnlyItem(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TfStokSayim::TfStokSayim(Session& session, int countId, QWidget* parent)
    : QDialog(parent), m_session(session), m_runDialog([](QDialog* d) { return d->exec(); })
{
    setObjectName(QStringLiteral("TfStokSayim"));
    setWindowTitle(QStringLiteral("Stok Sayımı"));
    // The file prompt is kept in m_askFile and called by readFile; it starts in the documents
    // folder and offers csv, txt and xlsx files.
    m_askFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Sayım Dosyası"), documentsFolder(),
                                            QStringLiteral("Sayım dosyası (*.csv *.txt *.xlsx)"));
    };
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("CBDEPO"));
    for (const stock::CodeName& w : stock::warehouseChoices(session.db()))
        m_warehouse->addItem(w.code + QStringLiteral(" - ") + w.name, w.code);
    m_date = new DateField(QStringLiteral("DTTARIH"), session, this);
    m_date->setDate(session.clock().today());
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("CBGRUP"));
    // The first group entry carries an empty code for all groups; showCount falls back to it for a
    // group no longer listed.
    m_group->addItem(QStringLiteral("(Bütün gruplar)"), QString());
    {
        QSqlQuery q = session.db().exec(QStringLiteral("SELECT KODU, ACIKLAMA FROM SGRUP ORDER BY KODU"));
        while (q.next())
            m_group->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString(),
                             q.value(0).toString());
    }
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("TXTACIKLAMA"));
    m_description->setMaxLength(150);
    header->addWidget(new QLabel(QStringLiteral("Depo :"), this), 0, 0);
    header->addWidget(m_warehouse, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Sayım Tarihi :"), this), 0, 2);
    header->addWidget(m_date, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Grup :"), this), 1, 0);
    header->addWidget(m_group, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Açıklama :"), this), 1, 2);
    header->addWidget(m_description, 1, 3);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    auto* tools = new QHBoxLayout;
    m_list = button(this, tools, "BTNLISTELE", QStringLiteral("Listele"));
    m_read = button(this, tools, "BTNDOSYA", QStringLiteral("Dosyadan Oku"));
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("LBLDURUM"));
    tools->addWidget(m_state, 1);
    layout->addLayout(tools);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("GRDSAYIM"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Grup"), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                       QStringLiteral("Birim"), QStringLiteral("Defter Miktarı"),
                                       QStringLiteral("Sayılan"), QStringLiteral("Fark"),
                                       QStringLiteral("Birim Maliyet"), QStringLiteral("Fark Tutarı")});
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (int c : {Group, Code, Unit, Book, Counted, Difference, Price, DifferenceValue})
        m_grid->setColumnWidth(c, c == Unit ? 55 : 95);
    // Edit triggers are open for every cell, but only the counted cells carry the editable flag;
    // applyState turns the triggers off for an approved count.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // "Sayılan" takes figures only, and Enter goes down the column, the way a clerk types the
    // counted figures off the sheet one card after the other.
    auto* counted = new CellDelegate(Figure::Quantity, m_grid);
    m_grid->setItemDelegateForColumn(Counted, counted);
    connect(counted, &CellDelegate::enterPressed, this, &TfStokSayim::nextCounted);
    m_grid->installEventFilter(this);
    // Only counted-column changes are handled, and none while m_filling is set; such an edit
    // recomputes its row and then the totals.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == Counted) {
            updateRow(item->row());
            updateTotals();
        }
    });
    layout->addWidget(m_grid, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("LBLTOPLAM"));
    layout->addWidget(m_totals);

    auto* buttons = new QHBoxLayout;
    m_save = button(this, buttons, "BTNKAYDET", QStringLiteral("F5 Kaydet"));
    m_approve = button(this, buttons, "BTNONAYLA", QStringLiteral("Onayla"));
    QPushButton* print = button(this, buttons, "BTNYAZDIR", QStringLiteral("F12 Sayım Föyü Yazdır"));
    buttons->addStretch();
    QPushButton* close = button(this, buttons, "BTNKAPAT", QStringLiteral("Kapat"));
    layout->addLayout(buttons);

    connect(m_list, &QPushButton::clicked, this, [this] { listCards(); });
    connect(m_read, &QPushButton::clicked, this, [this] { readFile(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveDraft(); });
    connect(m_approve, &QPushButton::clicked, this, [this] { approve(); });
    connect(print, &QPushButton::clicked, this, [this] { printSheet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { saveDraft(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this, [this] { printSheet(); });
    resize(1000, 640);

    // A count that cannot be loaded leaves m_count as a new one, so the sheet opens empty.
    if (countId > 0) {
        if (std::optional<stock::StockCount> stored = stock::loadCount(session.db(), countId))
            m_count = *stored;
    }
    showCount();
}

TfStokSayim::~TfStokSayim()
{
    // A cell still being typed in is written when its editor goes with the window: nothing of this
    // half-destroyed screen may react to it.
    m_grid->blockSignals(true);
}

stock::StockCount TfStokSayim::headerFromControls() const
{
    // Starts from m_count so the ID and approval fields stay as stored and only the header fields
    // come from the controls.
    stock::StockCount c = m_count;
    c.depo = m_warehouse->currentData().toString();
    c.tarih = m_date->date();
    c.grup = m_group->currentData().toString();
    c.aciklama = m_description->text();
    return c;
}

void TfStokSayim::showCount()
{
    if (m_count.id > 0) {
        // A warehouse code not in the list leaves no selection, while an unknown group falls back
        // to all groups.
        m_warehouse->setCurrentIndex(m_warehouse->findData(m_count.depo));
        m_date->setDate(m_count.tarih);
        m_group->setCurrentIndex(std::max(0, m_group->findData(m_count.grup)));
        m_description->setText(m_count.aciklama);
        WaitCursor wait;
        // A stored count's sheet is read again from the database under the wait cursor; a new
        // count keeps its lines, empty at construction.
        m_lines = stock::countSheetOf(m_session.db(), m_count);
    }
    fillGrid();
    applyState();
}

void TfStokSayim::applyState()
{
    // An approved count freezes every header control, both list buttons, save and approve, the
    // date and grid editing; print and close stay usable.
    const bool approved = m_count.approved();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_warehouse, m_group, m_description, m_list, m_read, m_save, m_approve})
        w->setEnabled(!approved);
    m_date->setEditable(!approved);
    m_grid->setEditTriggers(approved ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    if (approved) {
        // The approval's voucher number is read by the stored voucher ID; an empty result is shown
        // as "no difference", since no voucher carries differences then.
        const QString fisNo = m_session.db()
                                  .scalar(QStringLiteral("SELECT FISNO FROM STOKFIS WHERE ID = :id"),
                                          {{QStringLiteral("id"), m_count.fisId}})
                                  .toString();
        m_state->setText(
            fisNo.isEmpty()
                ? QStringLiteral("Onaylı sayım %1: fark yok.").arg(m_count.id)
                : QStringLiteral("Onaylı sayım %1: farklar %2 numaralı sayım fişinde.").arg(m_count.id).arg(fisNo));
    } else {
        m_state->setText(m_count.id > 0 ? QStringLiteral("Taslak sayım %1").arg(m_count.id)
                                        : QStringLiteral("Yeni sayım: depo ve tarihi seçip Listele'ye basınız."));
    }
}

void TfStokSayim::fillGrid()
{
    // m_filling keeps itemChanged from running updateRow on a half-built row: the counted cell is
    // set before its difference cells exist.
    m_filling = true;
    m_grid->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const stock::CountLine& l = m_lines[row];
        m_grid->setItem(row, Group, readOnlyItem(l.grup, false));
        m_grid->setItem(row, Code, readOnlyItem(l.stokKodu, false));
        m_grid->setItem(row, Name, readOnlyItem(l.stokAdi, false));
        m_grid->setItem(row, Unit, readOnlyItem(l.birim, false));
        m_grid->setItem(row, Book, readOnlyItem(formatFigure(l.book, Figure::Quantity), true));
        // A line with no counted figure gets an empty cell, not zero, so it stays apart from a
        // card counted as 0.
        auto* counted = new QTableWidgetItem(l.counted ? stock::cellNumber(*l.counted) : QString());
        counted->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        counted->setBackground(QColor(255, 253, 225));
        m_grid->setItem(row, Counted, counted);
        m_grid->setItem(row, Difference, readOnlyItem({}, true));
        m_grid->setItem(row, Price, readOnlyItem(formatFigure(l.price, Figure::Price), true));
        m_grid->setItem(row, DifferenceValue, readOnlyItem({}, true));
        // updateRow is called directly once every cell of the row exists, and updateTotals once
        // after all rows.
        updateRow(row);
    }
    m_filling = false;
    updateTotals();
}

void TfStokSayim::updateRow(int row)
{
    stock::CountLine& l = m_lines[row];
    const QString text = m_grid->item(row, Counted)->text().trimmed();
    Amount counted;
    // Empty or unreadable text leaves the line uncounted here; typedQuantities refuses unreadable
    // or negative text only when saving.
    if (text.isEmpty() || !Amount::parse(text, &counted))
        l.counted.reset();
    else
        l.counted = counted;
    const bool shown = l.counted.has_value();
    // Signals are blocked while the computed cells are written, and the earlier state is restored
    // rather than cleared, so a call made while blocked, as in the destructor, stays blocked.
    const bool blocked = m_grid->signalsBlocked();
    m_grid->blockSignals(true);
    m_grid->item(row, Difference)->setText(shown ? formatFigure(l.difference(), Figure::Quantity) : QString());
    m_grid->item(row, DifferenceValue)->setText(shown ? formatTurkish(l.differenceValue(), 2) : QString());
    // The colour follows the quantity difference: black when uncounted or zero, red when negative,
    // green when positive; both difference cells share it.
    const QColor colour = !shown || l.difference().isZero() ? QColor(Qt::black)
                          : l.difference() < Amount()       ? QColor(180, 0, 0)
                                                            : QColor(0, 110, 0);
    m_grid->item(row, Difference)->setForeground(colour);
    m_grid->item(row, DifferenceValue)->setForeground(colour);
    m_grid->blockSignals(blocked);
}

void TfStokSayim::nextCounted()
{
    const int row = m_grid->currentRow() + 1;
    // On the last row the current cell stays where it is.
    if (row < m_grid->rowCount())
        m_grid->setCurrentCell(row, Counted);
}

bool TfStokSayim::eventFilter(QObject* watched, QEvent* event)
{
    // The grid sees keys only while no cell is being typed in (the cell's editor has them then).
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_grid->currentColumn() == Counted) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nextCounted();
            return true;
        }
        // Delete clears the counted cell only while editing is allowed and is consumed either way;
        // the cleared text fires itemChanged, which updates the row and the totals.
        if (key == Qt::Key_Delete && m_grid->editTriggers() != QAbstractItemView::NoEditTriggers) {
            if (QTableWidgetItem* item = m_grid->currentItem())
                item->setText({}); // not counted: the card keeps its book figure
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfStokSayim::updateTotals()
{
    int counted = 0;
    Amount surplus, shortage;
    for (const stock::CountLine& l : std::as_const(m_lines)) {
        if (!l.counted)
            continue;
        ++counted;
        // A positive value is added to the surplus and anything else, zero included, to the
        // shortage, which stays at or below zero; values of +50 and -20 show Fazla 50, Eksik 20
        // and Net fark 30.
        const Amount value = l.differenceValue();
        (value > Amount() ? surplus : shortage) += value;
    }
    // The card count includes uncounted lines; "Sayılan" counts only lines with a figure.
    m_totals->setText(
        QStringLiteral("Kart: %1   Sayılan: %2   Fazla: %3   Eksik: %4   Net fark: %5")
            .arg(m_lines.size())
            .arg(counted)
            .arg(formatTurkish(surplus, 2), formatTurkish(-shortage, 2), formatTurkish(surplus + shortage, 2)));
}

void TfStokSayim::listCards()
{
    const stock::StockCount c = headerFromControls();
    // Listing needs a warehouse and a valid date, each with its own warning; the group may be
    // empty for all groups.
    if (c.depo.isEmpty()) {
        m_session.messages().warning(stock::CountTexts::warehouseMissing);
        return;
    }
    if (!c.tarih.isValid()) {
        m_session.messages().warning(stock::CountTexts::dateMissing);
        return;
    }
    // What was typed so far stays with its card.
    QHash<QString, std::optional<Amount>> typed;
    // Counted figures are kept by card code, and a duplicate code keeps the later row's figure.
    for (const stock::CountLine& l : std::as_const(m_lines))
        typed.insert(l.stokKodu, l.counted);
    {
        WaitCursor wait;
        m_lines = stock::countSheet(m_session.db(), c.depo, c.tarih, c.grup);
    }
    for (stock::CountLine& l : m_lines)
        l.counted = typed.value(l.stokKodu);
    fillGrid();
}

// Collects the counted cells by card code: empty cells are skipped, and the first unreadable or
// negative figure is reported, made current and ends the collection with false, leaving counted
// partly filled.
bool TfStokSayim::typedQuantities(QHash<QString, Amount>* counted)
{
    for (int row = 0; row < m_lines.size(); ++row) {
        const QString text = m_grid->item(row, Counted)->text().trimmed();
        if (text.isEmpty())
            continue;
        Amount qty;
        if (!Amount::parse(text, &qty) || qty < Amount()) {
            m_session.messages().warning(QStringLiteral("%1 (%2): geçersiz sayılan miktar \"%3\".")
                                             .arg(m_lines[row].stokAdi, m_lines[row].stokKodu, text));
            m_grid->setCurrentCell(row, Counted);
            return false;
        }
        counted->insert(m_lines[row].stokKodu, qty);
    }
    return true;
}

void TfStokSayim::readFile()
{
    // Reading a file needs a sheet: an empty one is listed first, and if listing still leaves it
    // empty nothing is asked.
    if (m_lines.isEmpty())
        listCards();
    if (m_lines.isEmpty())
        return;
    const QString path = m_askFile();
    if (path.isEmpty())
        return;
    // A file that fails to read shows its error and changes nothing.
    const stock::CountFile file = stock::readCountFile(m_session.db(), path);
    if (!file.ok()) {
        m_session.messages().warning(file.error);
        return;
    }
    QHash<QString, int> rows;
    for (int row = 0; row < m_lines.size(); ++row)
        rows.insert(m_lines[row].stokKodu, row);
    QStringList outside;
    for (auto it = file.counted.cbegin(); it != file.counted.cend(); ++it)
        if (!rows.contains(it.key()))
            outside << it.key();
    // The file is taken whole or not at all: any code not on the sheet, for example because of the
    // group choice, is named in the warning and no figure is written.
    if (!outside.isEmpty()) {
        outside.sort();
        m_session.messages().warning(
            QStringLiteral(
                "Dosyadaki şu kartlar bu sayım föyünde yok (grup seçimi): %1. Dosyadan hiçbir miktar alınmadı.")
                .arg(outside.join(QStringLiteral(", "))));
        return;
    }
    m_filling = true;
    // File figures overwrite the cards they name while other cards keep what was typed; each row
    // is updated directly and the totals once, since m_filling silences itemChanged.
    for (auto it = file.counted.cbegin(); it != file.counted.cend(); ++it) {
        const int row = rows.value(it.key());
        m_grid->item(row, Counted)->setText(stock::cellNumber(*it));
        updateRow(row);
    }
    m_filling = false;
    updateTotals();
    // Reading only changes the screen; the status line reminds the user that a save is still
    // needed.
    m_state->setText(QStringLiteral("Dosyadan %1 Kaydetmeyi unutmayınız.").arg(file.summary()));
}

bool TfStokSayim::saveDraft()
{
    // An approved count is never saved again, and saving needs the add permission of Sayim.
    if (m_count.approved() || !m_session.permit(QStringLiteral("Sayim"), QStringLiteral("EKLE")))
        return false;
    QHash<QString, Amount> counted;
    if (!typedQuantities(&counted))
        return false;
    try {
        // The returned ID becomes the count's, so a first save turns a new count into a stored
        // draft; a UserError is shown and leaves m_count as it was.
        m_count.id = stock::saveCountDraft(m_session, headerFromControls(), counted);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return false;
    }
    // The stored count is read back so m_count matches what the database now holds.
    if (std::optional<stock::StockCount> stored = stock::loadCount(m_session.db(), m_count.id))
        m_count = *stored;
    applyState();
    m_state->setText(
        QStringLiteral("Taslak sayım %1 kaydedildi: %2 kalem sayıldı.").arg(m_count.id).arg(counted.size()));
    return true;
}

void TfStokSayim::approve()
{
    // Approval needs the renew permission and, through saveDraft, the add permission as well.
    if (m_count.approved() || !m_session.permit(QStringLiteral("Sayim"), QStringLiteral("YENILE")))
        return;
    if (!m_session.messages().confirmDestructive(QStringLiteral("Sayım onaylanacak; farklar depoya SAYIM fişi olarak işlenecek ve "
                                                     "sayım bir daha değiştirilemeyecek. Onaylıyor musunuz?")))
        return;
    // The sheet is saved first so approval works on the figures on screen; a failed save stops the
    // approval.
    if (!saveDraft())
        return;
    try {
        WaitCursor wait;
        stock::approveCount(m_session, m_count.id);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    // After approval the count is reloaded and shown again, which reads its sheet anew and freezes
    // the controls.
    if (std::optional<stock::StockCount> stored = stock::loadCount(m_session.db(), m_count.id))
        m_count = *stored;
    showCount();
}

void TfStokSayim::printSheet()
{
    if (!m_session.permit(QStringLiteral("Sayim"), QStringLiteral("YAZDIR")))
        return;
    // As with reading a file, an empty sheet is listed first; the print uses the header as it is
    // on screen, not as it was saved.
    if (m_lines.isEmpty())
        listCards();
    if (m_lines.isEmpty())
        return;
    OutputChoiceDialog dialog(m_session, stock::countSheetReportName,
                              stock::countSheetData(m_session.db(), headerFromControls(), m_lines), this,
                              QStringLiteral("Stok Sayım Föyü"));
    m_runDialog(&dialog);
}

} // namespace zs
