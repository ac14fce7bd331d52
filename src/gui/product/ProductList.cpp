/*
 * A product list screen built on the shared record list that adds product commands and, in a
 * second mode, lets a stock voucher take a product. Both constructors end in build(), which places
 * the extra buttons after "BTNTUMLISTE", puts menu entries before "MNSIL" and hooks Enter in the
 * name search box. In transfer mode build() also hides the record buttons and adds a quantity box
 * with "&Aktar". transfer() stores the current code and the quantity and then accepts the dialog,
 * and pickProductForTransfer reads that pair back afterwards. showCurrent() recalculates the
 * product's cost before the card opens.
 */
#include "product/ProductList.h"

#include "product/ProductCost.h"
#include "product/ProductEditor.h"
#include "product/ProductGroupScreens.h"
#include "product/ProductKinds.h"
#include "product/ProductListCommands.h"
#include "product/ProductOpeners.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace zs {

namespace {
// Tooltip for the buttons that are added disabled, so the user can see why they do nothing.
const QString notYet = QStringLiteral("Bu ekran henüz kullanılamıyor.");
// Column that holds the product code. Each command reads the current row's code through it.
const QString kCode = QStringLiteral("KODU");
} // namespace

TfUrunKartLis::TfUrunKartLis(Session& session, QWidget* parent)
    : RecordListScreen(session, productKind(), false, parent)
{
    build();
}

TfUrunKartLis::TfUrunKartLis(Session& session, const QString& warehouse, QWidget* parent)
    : RecordListScreen(session, productKind(), false, parent), m_transfer(true), m_warehouse(warehouse)
{
    build();
}

void TfUrunKartLis::build()
{
    m_commands = std::make_unique<ProductListCommands>(m_session);
    model()->query().setNumeric({QStringLiteral("KDV"), QStringLiteral("FIYAT"), QStringLiteral("MALIYET"),
                                 QStringLiteral("HEDEFCOST"), QStringLiteral("COSTYUZDE"), QStringLiteral("ID")});

    QPushButton* all = findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"));
    // If "BTNTUMLISTE" is missing, indexOf returns -1 and at becomes 0, so the new buttons go to
    // the front of the bar.
    int at = buttonBar()->indexOf(all) + 1;
    // The lambda captures at by reference and increments it, so the buttons line up in call order.
    // autoDefault is off so none of them becomes the dialog's default button that Enter would
    // press.
    auto add = [&](const char* name, const QString& text, bool ready, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setEnabled(ready);
        b->setToolTip(ready ? QString() : notYet);
        connect(b, &QPushButton::clicked, this, slot);
        buttonBar()->insertWidget(at++, b);
        return b;
    };
    add("BTNHAREKETLERI", QStringLiteral("Hareketleri"), productScreenReady(ProductScreen::Movements),
        [this] { openMovements(); });
    add("BTNMANUELURETIM", QStringLiteral("Manuel Üretim"), productScreenReady(ProductScreen::ManualProduction),
        [this] { openManualProduction(); });
    // Kept where the users know it; it has never had a command behind it.
    add("BTNTOPLU", QStringLiteral("Toplu Ürün İşlemleri"), false, [] {});

    QMenu* menu = popupMenu();
    // The new actions go in before the delete entry. If "MNSIL" is not found, before is null and
    // insertAction appends them at the end of the menu.
    QAction* before = findChild<QAction*>(QStringLiteral("MNSIL"));
    auto* movements = new QAction(QStringLiteral("Hareketleri"), menu);
    movements->setObjectName(QStringLiteral("MNHAREKETLERI"));
    movements->setEnabled(productScreenReady(ProductScreen::Movements));
    connect(movements, &QAction::triggered, this, &TfUrunKartLis::openMovements);
    menu->insertAction(before, movements);
    auto* groups = new QAction(QStringLiteral("Ürün Grup Listesi"), menu);
    groups->setObjectName(QStringLiteral("MNUGRUPLISTESI"));
    connect(groups, &QAction::triggered, this, &TfUrunKartLis::openGroups);
    menu->insertAction(before, groups);

    // The filter on this box is what lets eventFilter catch Enter there.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("TXTADIARA")))
        name->installEventFilter(this);
    // A normal list is finished here. Everything below builds transfer mode only.
    if (!m_transfer)
        return;
    // Transfer mode: the voucher takes a product's recipe; the list's own records stay shut.
    for (const char* hidden : {"BTNYENI", "BTNGOSTER", "BTNHAREKETLERI", "BTNTUMLISTE", "BTNMANUELURETIM", "BTNTOPLU"})
        findChild<QPushButton*>(QString::fromLatin1(hidden))->hide();
    // The quantity starts at 1. The validator allows digits and dots followed by at most one comma
    // and more digits, for example "1.250,5", so a minus sign can never be typed.
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("TXTADET"));
    m_quantity->setAlignment(Qt::AlignRight);
    m_quantity->setMaximumWidth(90);
    m_quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9]*")),
                                                             m_quantity));
    auto* take = new QPushButton(QStringLiteral("&Aktar"), this);
    take->setObjectName(QStringLiteral("BTNAKTAR"));
    take->setAutoDefault(false);
    connect(take, &QPushButton::clicked, this, &TfUrunKartLis::transfer);
    auto* panel = new QHBoxLayout;
    panel->setObjectName(QStringLiteral("PNLAKTAR"));
    panel->addStretch();
    panel->addWidget(new QLabel(QStringLiteral(" Adet :"), this));
    panel->addWidget(m_quantity);
    panel->addWidget(take);
    // The panel goes just above the outer layout's last item. If the layout is not a QVBoxLayout,
    // the panel is never shown.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertLayout(outer->count() - 1, panel);
}

RecordEditor* TfUrunKartLis::createEditor()
{
    return new TfUrunKartIsl(m_session, this);
}

void TfUrunKartLis::showCurrent()
{
    const QString id = grid()->currentKey();
    // mayShow decides from the key and the row count whether there is a row to open.
    if (!m_commands->mayShow(id, model()->rowCount()))
        return;
    // The card opens on the product's cost as its recipe gives it today.
    product::updateProductCost(m_session, grid()->currentValue(kCode));
    // The reload is what makes the grid show the cost that was just recalculated.
    grid()->reload();
    auto* editor = new TfUrunKartIsl(m_session, this);
    // If the record cannot be shown, the editor is deleted instead of run, and the grid is
    // reloaded to match the table as it now stands.
    if (!editor->showRecord(id.toInt())) {
        m_session.messages().warning(RecordTexts::noRecord);
        delete editor;
        grid()->reload();
        return;
    }
    runEditor(editor);
}

void TfUrunKartLis::transfer()
{
    // Taking a product needs the "SEC" right on the list's form.
    if (!m_session.permit(m_kind.formKey, QStringLiteral("SEC")))
        return;
    Amount quantity;
    // The quantity is parsed before any check, and focus goes back to the search box even when
    // nothing is taken, so the user can search again.
    const bool number = Amount::parse(m_quantity->text().trimmed(), &quantity);
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("TXTADIARA")))
        name->setFocus();
    const QString code = grid()->currentValue(kCode);
    // Nothing is taken when there is no current row, the list is empty, the text does not parse,
    // or the quantity is zero, for example "0,00".
    if (grid()->currentKey().isEmpty() || model()->rowCount() == 0 || !number || quantity.isZero())
        return;
    // In this file, this is the only place accept() is called. An accepted dialog therefore always
    // carries a pair.
    m_transferred = std::make_pair(code, quantity);
    accept();
}

void TfUrunKartLis::openMovements()
{
    const QString id = grid()->currentKey();
    // Movements need a current row and the "DETAY" right on the product form.
    if (!m_commands->rowPresent(id, model()->rowCount()) || !m_session.permit(m_kind.formKey, QStringLiteral("DETAY")))
        return;
    openProductMovements(m_session, this, grid()->currentValue(kCode), grid()->currentValue(QStringLiteral("ADI")));
}

void TfUrunKartLis::openManualProduction()
{
    const QString id = grid()->currentKey();
    // Manual production is gated by the "Uretim" form's "EKLE" right, not by the product form.
    if (!m_commands->rowPresent(id, model()->rowCount()) ||
        !m_session.permit(QStringLiteral("Uretim"), QStringLiteral("EKLE")))
        return;
    // The zs:: prefix calls the free opener. Without it, the member function of the same name
    // would hide it and call itself.
    zs::openManualProduction(m_session, this, grid()->currentValue(kCode));
}

void TfUrunKartLis::openGroups()
{
    openProductGroupList(m_session, this);
    grid()->reload(); // a group renamed meanwhile shows its new name
}

ReportData TfUrunKartLis::printData() const
{
    ReportData data = RecordListScreen::printData();
    data.setHeading(model()->query().filterText());
    return data;
}

bool TfUrunKartLis::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box searches again (another workstation may have added a product).
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("TXTADIARA")) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            grid()->reload();
            // Returning true consumes the key, so Enter does not also reach the dialog's default
            // button.
            return true;
        }
    }
    return RecordListScreen::eventFilter(watched, event);
}

void openProductList(Session& session, QWidget* parent)
{
    TfUrunKartLis list(session, parent);
    // The window is maximized before exec(), so it opens at full size.
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

std::optional<std::pair<QString, Amount>> pickProductForTransfer(Session& session, QWidget* parent,
                                                                 const QString& warehouse)
{
    TfUrunKartLis list(session, warehouse, parent);
    // A list closed without "&Aktar" yields nullopt.
    if (list.exec() != QDialog::Accepted)
        return std::nullopt;
    return list.transferred();
}

} // namespace zs
