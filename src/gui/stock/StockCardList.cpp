/*
 * Builds the stock card list on the shared record list screen and adds the card-specific entries:
 * a movements button and menu entry, a recipes-used-in button and menu entry, and a stock group
 * list menu entry. Each card entry works on the grid's current row and first asks the list
 * commands whether that row is present. The editor it creates is given the current row's group
 * description, and a printed list carries the grid's filter text as its heading.
 */
#include "stock/StockCardList.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockCardEditor.h"
#include "stock/StockCardKind.h"
#include "stock/StockCardListCommands.h"
#include "stock/StockGroupScreens.h"
#include "product/RecipeListScreen.h"
#include "stock/StockMovementScreen.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace zs {

namespace {
// The recipe list is not part of the program yet: its entries are there, where the users will
// look for them, but cannot be used.
const QString notYet = QStringLiteral("Bu ekran henüz kullanılamıyor.");
} // namespace

TfStokKartLis::TfStokKartLis(Session& session, QWidget* parent)
    : RecordListScreen(session, stockCardKind(), false, parent)
{
    m_commands = std::make_unique<StockCardListCommands>(session);
    // The VAT rate and both price columns are declared numeric to the list's query.
    model()->query().setNumeric({QStringLiteral("KDVORAN"), QStringLiteral("AFIYAT"), QStringLiteral("SFIYAT")});

    // The new buttons go right after "Tüm Liste", in order, because at is advanced after each
    // insert.
    int at = buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1;
    auto* movementsButton = new QPushButton(QStringLiteral("Hareketleri"), this);
    movementsButton->setObjectName(QStringLiteral("BTNHAREKETLERI"));
    movementsButton->setAutoDefault(false);
    connect(movementsButton, &QPushButton::clicked, this, [this] { showMovements(); });
    buttonBar()->insertWidget(at++, movementsButton);
    auto* recipes = new QPushButton(QStringLiteral("Kul. Reçeteler"), this);
    recipes->setObjectName(QStringLiteral("BTNKULRECETE"));
    recipes->setAutoDefault(false);
    // The recipes button starts disabled with the not-yet tooltip; further down it is found again
    // by its object name, its tooltip cleared and it is enabled once its handler is connected.
    recipes->setEnabled(false);
    recipes->setToolTip(notYet);
    buttonBar()->insertWidget(at++, recipes);

    QMenu* menu = popupMenu();
    // The new menu entries are placed before the delete entry; QMenu appends an entry when the
    // action it should go before is null.
    QAction* before = findChild<QAction*>(QStringLiteral("MNSIL"));
    auto* movements = new QAction(QStringLiteral("Hareketleri"), menu);
    movements->setObjectName(QStringLiteral("MNHAREKETLERI"));
    connect(movements, &QAction::triggered, this, [this] { showMovements(); });
    menu->insertAction(before, movements);
    auto* usedInEntry = new QAction(QStringLiteral("Kullanıldığı Reçeteler"), menu);
    usedInEntry->setObjectName(QStringLiteral("MNKULRECETE"));
    menu->insertAction(before, usedInEntry);
    // "Kul. Reçeteler": the recipes the current card is used in.
    const auto usedIn = [this] {
        // Nothing opens when the grid has no current row or its key is not among the loaded rows;
        // code and name come from the current row.
        if (m_commands->rowPresent(grid()->currentKey(), model()->rowCount()))
            openStockRecipes(m_session, grid()->currentValue(QStringLiteral("STOKKODU")),
                             grid()->currentValue(QStringLiteral("STOKADI")), this);
    };
    auto* usedInButton = findChild<QPushButton*>(QStringLiteral("BTNKULRECETE"));
    usedInButton->setToolTip({});
    usedInButton->setEnabled(true);
    connect(usedInButton, &QPushButton::clicked, this, usedIn);
    connect(usedInEntry, &QAction::triggered, this, usedIn);

    auto* groups = new QAction(QStringLiteral("Stok Grup Listesi"), menu);
    groups->setObjectName(QStringLiteral("MNSGRUPLISTESI"));
    connect(groups, &QAction::triggered, this, [this] { openStockGroupList(m_session, this); });
    menu->insertAction(before, groups);
}

void TfStokKartLis::showMovements()
{
    // Movements need a present row and both the list and the detail permission of the stock card
    // form; any missing one ends the call without a message.
    if (!m_commands->rowPresent(grid()->currentKey(), model()->rowCount()) ||
        !m_session.permit(stockCardKind().formKey, QStringLiteral("LISTE")) ||
        !m_session.permit(stockCardKind().formKey, QStringLiteral("DETAY")))
        return;
    const QString name = grid()->currentValue(QStringLiteral("STOKADI"));
    // The card's name is passed for both text arguments, and the movements screen runs through
    // runDialog, so the list's dialog runner is used.
    openCardMovements(m_session, grid()->currentValue(QStringLiteral("STOKKODU")), name, name, this,
                      [this](QDialog* d) { return runDialog(d); });
}

RecordEditor* TfStokKartLis::createEditor()
{
    auto* editor = new TfStokKartIsl(m_session, this);
    // The editor takes the group description from the row that is current when it is created,
    // since it shows it beside the group code.
    editor->setGroupName(grid()->currentValue(QStringLiteral("GRUPADI")));
    return editor;
}

ReportData TfStokKartLis::printData() const
{
    ReportData data = RecordListScreen::printData();
    data.setHeading(model()->filterText());
    return data;
}

void openStockCardList(Session& session, QWidget* parent)
{
    // Without the list permission nothing is shown; otherwise the list runs modal on the stack and
    // is destroyed when exec returns.
    if (!session.permit(stockCardKind().formKey, QStringLiteral("LISTE")))
        return;
    TfStokKartLis list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
