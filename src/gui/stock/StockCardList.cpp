#include "stock/StockCardList.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockCardEditor.h"
#include "stock/StockCardKind.h"
#include "stock/StockCardListCommands.h"
#include "stock/StockGroupScreens.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace zs {

namespace {
// The movement screen and the recipe list are not part of the program yet: their entries are
// there, where the users will look for them, but cannot be used.
const QString notYet = QStringLiteral("Bu ekran henüz kullanılamıyor.");
} // namespace

TfStokKartLis::TfStokKartLis(Session& session, QWidget* parent)
    : RecordListScreen(session, stockCardKind(), false, parent)
{
    m_commands = std::make_unique<StockCardListCommands>(session);
    model()->query().setNumeric({QStringLiteral("KDVORAN"), QStringLiteral("AFIYAT"), QStringLiteral("SFIYAT")});

    int at = buttonBar()->indexOf(findChild<QPushButton*>(QStringLiteral("BTNTUMLISTE"))) + 1;
    for (const auto& [name, text] : {std::pair{"BTNHAREKETLERI", "Hareketleri"}, std::pair{"BTNKULRECETE", "Kul. Reçeteler"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setEnabled(false);
        b->setToolTip(notYet);
        buttonBar()->insertWidget(at++, b);
    }

    QMenu* menu = popupMenu();
    QAction* before = findChild<QAction*>(QStringLiteral("MNSIL"));
    for (const auto& [name, text] :
         {std::pair{"MNHAREKETLERI", "Hareketleri"}, std::pair{"MNKULRECETE", "Kullanıldığı Reçeteler"}}) {
        auto* a = new QAction(QString::fromUtf8(text), menu);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
        a->setToolTip(notYet);
        menu->insertAction(before, a);
    }
    auto* groups = new QAction(QStringLiteral("Stok Grup Listesi"), menu);
    groups->setObjectName(QStringLiteral("MNSGRUPLISTESI"));
    connect(groups, &QAction::triggered, this, [this] { openStockGroupList(m_session, this); });
    menu->insertAction(before, groups);
}

RecordEditor* TfStokKartLis::createEditor()
{
    auto* editor = new TfStokKartIsl(m_session, this);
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
    if (!session.permit(stockCardKind().formKey, QStringLiteral("LISTE")))
        return;
    TfStokKartLis list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
