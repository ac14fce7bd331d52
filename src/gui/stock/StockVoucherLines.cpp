/*
 * Holds the line-grid half of TfStokFisIsl. buildLines creates the command buttons, the editable
 * LineGrid and the read-only SavedLinesGrid and stacks them, and copyFromEngine picks which one
 * shows. The stock chooser, a copied voucher and a product's recipe all add lines through
 * placeLine, which writes into the first empty row and updates the totals. m_chooserActive is set
 * while those commands run, so cellEntered ignores the cell moves they cause. Each command does
 * nothing outside editing.
 */
#include "stock/StockVoucherEditor.h"

// The voucher's line grid and the commands that fill it: the stock chooser, a code typed by
// hand, another voucher's lines, a product's recipe, the unit-price calculator.
#include "services/Session.h"
#include "stock/StockChooser.h"
#include "stock/VoucherDialogs.h"
#include "stock/VoucherGrid.h"
#include "stock/VoucherLookups.h"
#include "widgets/CodeNameField.h"
#include "widgets/LineGrid.h"
#include "widgets/SavedLinesGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>

namespace zs {

using namespace stock;

void TfStokFisIsl::buildLines(QWidget* body, QVBoxLayout* layout)
{
    auto* commands = new QHBoxLayout;
    // Each button goes into m_lineButtons so enableCommands can switch them together. autoDefault
    // off keeps Enter from pressing them, and tab-only focus means a click leaves focus in the
    // grid.
    auto command = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, body);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b);
        m_lineButtons << b;
        return b;
    };
    command("BTNURUNSEC", QStringLiteral("Ürün Seç"), [this] { transferProduct(); });
    command("BTNFISICERIK", QStringLiteral("Fiş İçerik Seç"), [this] { copyVoucherLines(); });
    command("BTNSATIRSIL", QStringLiteral("Stok Satır Sil"), [this] { deleteLine(); });
    command("BTNSTOKSEC", QStringLiteral("Stok Seç"), [this] { chooseStock(); });
    commands->addStretch();
    layout->addLayout(commands);

    m_lines = VoucherGrid::create(body);
    connect(m_lines, &LineGrid::cellEntered, this, &TfStokFisIsl::cellEntered);
    // A chooser request from the code or name column opens the stock chooser; requests from other
    // columns are ignored.
    connect(m_lines, &LineGrid::chooserRequested, this, [this](int, int column) {
        if (column == VoucherGrid::Code || column == VoucherGrid::Name)
            chooseStock();
    });
    // Any cell change recomputes the totals; updateTotals ignores this outside editing.
    connect(m_lines, &QTableWidget::itemChanged, this, [this] { updateTotals(); });

    const QList<ListColumn> savedColumns{
        {QStringLiteral("SiraNo"), QStringLiteral("Sıra"), ListColumn::Footer::None, 45},
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), ListColumn::Footer::Count, 100},
        {QStringLiteral("STOKADI"), QStringLiteral("Açıklama"), ListColumn::Footer::None, 220},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim"), ListColumn::Footer::None, 55},
        figureColumn("KDVORAN", "KDV%", Figure::Rate, 50),
        figureColumn("ADET", "Adet", Figure::Quantity, 75, ListColumn::Footer::Sum),
        figureColumn("FIYAT", "Fiyat", Figure::Price, 85),
        figureColumn("KDVTUTAR", "KDV Tutarı", Figure::Money, 85, ListColumn::Footer::Sum),
        figureColumn("TUTAR", "Tutarı", Figure::Money, 95, ListColumn::Footer::Sum)};
    // The saved lines come from STOKHAREKET. The stock name is a subquery that uses MIN, so a code
    // with several cards still yields one name.
    m_saved = new SavedLinesGrid(m_session.db(),
                                 QStringLiteral("(SELECT STOKHAREKET.*, (SELECT MIN(STOKADI) FROM STOK WHERE "
                                                "STOK.STOKKODU = STOKHAREKET.STOKKODU) AS STOKADI FROM STOKHAREKET) "
                                                "SATIRLAR"),
                                 savedColumns, QStringLiteral("SiraNo"), body);
    m_saved->setColumnShown(QStringLiteral("ID"), false);

    // The saved grid is added first, so it is the current page until copyFromEngine switches.
    m_lineArea = new QStackedWidget(body);
    m_lineArea->addWidget(m_saved);
    m_lineArea->addWidget(m_lines);
    layout->addWidget(m_lineArea, 1);
}

QString TfStokFisIsl::workingWarehouse() const
{
    // A purchase works in the receiving warehouse; every other type works in the issuing one.
    return m_type->currentText() == VoucherTypes::purchase ? m_receiving->code() : m_issuing->code();
}

bool TfStokFisIsl::placeLine(const QStringList& cells)
{
    // A negative result means no empty row. The warning and the false result stop the copy loops
    // below.
    if (m_lines->placeInFirstEmptyRow(cells, VoucherGrid::Quantity) < 0) {
        m_session.messages().warning(VoucherTexts::gridFull);
        return false;
    }
    updateTotals();
    return true;
}

bool TfStokFisIsl::takeStock(const ChosenStock& c)
{
    // The cells follow the grid's column order, with "+" first and the price written through
    // cellNumber.
    return placeLine({QStringLiteral("+"), c.code, c.name, c.unit, c.rate, c.quantity, cellNumber(c.price)});
}

void TfStokFisIsl::chooseStock()
{
    // m_chooserActive keeps a second chooser from opening while one runs. Only the "Stok Seç"
    // button asks for "Stok" / "EKLE"; F9 and an empty code cell do not.
    if (!editing() || m_chooserActive)
        return;
    if (sender() && sender()->objectName() == QLatin1String("BTNSTOKSEC") &&
        !m_session.permit(QStringLiteral("Stok"), QStringLiteral("EKLE")))
        return;
    m_chooserActive = true;
    const QString type = m_type->currentText();
    // The other warehouse is the one workingWarehouse did not take.
    const QString other = type == VoucherTypes::purchase ? m_issuing->code() : m_receiving->code();
    TFSTOKSEC chooser(m_session, TFSTOKSEC::Purpose::Voucher, type, workingWarehouse(), other, this);
    // Each pick goes through takeStock, and its false result on a full grid is passed back to the
    // chooser.
    chooser.setTarget([this](const ChosenStock& c) { return takeStock(c); });
    m_runDialog(&chooser);
    // A chooser closed without a transfer leaves the cursor where it was; the next cell the user
    // moves to is theirs again.
    m_chooserActive = false;
    m_lines->setFocus();
}

void TfStokFisIsl::cellEntered(int row, int column)
{
    if (!editing() || m_chooserActive)
        return;
    // Entering an empty code cell opens the chooser. Moving to the name column with a code filled
    // in completes it from the first card by ID. Quiet keeps these writes from triggering further
    // handlers.
    const QString code = m_lines->cell(row, VoucherGrid::Code).trimmed();
    if (column == VoucherGrid::Code && code.isEmpty()) {
        chooseStock();
        return;
    }
    LineGrid::Quiet quiet(*m_lines);
    if (column == VoucherGrid::Name && !code.isEmpty()) {
        // A code typed by hand is completed from its card when the user moves on. A code without
        // a card stays as typed, so the save names it instead of dropping the line.
        QSqlQuery card = m_session.db().exec(
            QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID"),
            {{"k", code}});
        const bool found = card.next();
        m_lines->setCell(row, VoucherGrid::Code, found ? card.value(0).toString() : code);
        m_lines->setCell(row, VoucherGrid::Name, found ? card.value(1).toString() : QString());
        m_lines->setCell(row, VoucherGrid::Unit, found ? card.value(2).toString() : QString());
        // The rate is rounded to a whole number, so 17.6 becomes 18.
        m_lines->setCell(row, VoucherGrid::Rate,
                         found ? cellNumber(Amount::fromVariant(card.value(3)).rounded(0)) : QString());
    }
    m_lines->markEntered(row, VoucherGrid::Quantity);
    updateTotals();
}

void TfStokFisIsl::deleteLine()
{
    if (!editing())
        return;
    m_lines->deleteLine(m_lines->currentRow());
    updateTotals();
}

void TfStokFisIsl::copyVoucherLines()
{
    if (!editing())
        return;
    m_chooserActive = true;
    TfStokFisIcerikSec chooser(m_session, this);
    // Lines are taken only when the dialog is accepted and an id was chosen, and they are placed
    // until the grid is full.
    const bool taken = m_runDialog(&chooser) == QDialog::Accepted && chooser.chosenId();
    if (taken)
        for (const VoucherLine& l : loadVoucherLines(m_session.db(), *chooser.chosenId()))
            if (!placeLine(VoucherGrid::cellsOf(l)))
                break;
    m_chooserActive = false;
    m_lines->setFocus();
}

void TfStokFisIsl::transferProduct()
{
    if (!editing() || !m_pickProduct)
        return;
    m_chooserActive = true;
    const auto picked = m_pickProduct(m_session, this);
    // A cancelled pick or a zero quantity places nothing.
    if (picked && !picked->second.isZero()) {
        QString name;
        for (const VoucherLine& l : recipeLines(m_session, picked->first, picked->second, m_issuing->code(), &name))
            if (!placeLine(VoucherGrid::cellsOf(l)))
                break;
        QLineEdit* description = field(QStringLiteral("ACIKLAMA"));
        // The limit is raised to 150 and the product name is appended to the description, cut to
        // 150 characters.
        description->setMaxLength(150);
        description->setText(QString(description->text() + name).left(150));
    }
    m_chooserActive = false;
}

void TfStokFisIsl::recomputeCurrentLine()
{
    if (!editing() || m_lines->currentRow() < 0)
        return;
    m_lines->recompute(m_lines->currentRow());
    updateTotals();
}

void TfStokFisIsl::findUnitPrice()
{
    if (!editing())
        return;
    const int row = m_lines->currentRow();
    // The calculator opens only when the cursor is in the price column. The current row is
    // recomputed in either case.
    if (row >= 0 && m_lines->currentColumn() == VoucherGrid::Price) {
        TfFiyatHesapla calculator(m_session, this);
        if (m_runDialog(&calculator) == QDialog::Accepted) {
            LineGrid::Quiet quiet(*m_lines);
            m_lines->setCell(row, VoucherGrid::Price, calculator.price());
        }
        m_lines->setFocus();
    }
    recomputeCurrentLine();
}

} // namespace zs
