/*
 * Builds the list screen of stock vouchers on DatedListScreen with the stock voucher kind. It
 * moves the new-record button after the filter button and adds a popup print action. Its editor is
 * a TfStokFisIsl, with the codes taken in advance from the current row. openStockVoucherList runs
 * the list maximized and modal.
 */
#include "stock/StockVoucherList.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherKind.h"
#include "stock/StockVoucherListCommands.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace zs {

TfStokFisListe::TfStokFisListe(Session& session, QWidget* parent)
    : DatedListScreen(session, stockVoucherKind(), parent)
{
    m_commands = std::make_unique<StockVoucherListCommands>(session);
    // The amount columns are marked numeric for the list query.
    model()->query().setNumeric({QStringLiteral("TUTAR"), QStringLiteral("TUTARKDV"), QStringLiteral("GTOPLAM")});

    // The list's order: "F6 Göster", "Tüm Liste", "Tarih Filtrele", "F2 Yeni Kayıt", "F12 Yazdır".
    QHBoxLayout* bar = buttonBar();
    auto* add = findChild<QPushButton*>(QStringLiteral("BTNYENI"));
    bar->removeWidget(add);
    bar->insertWidget(bar->indexOf(filterButton()) + 1, add);

    auto* printOne = new QAction(QStringLiteral("Stok İşlem Fişi Yazdır"), popupMenu());
    printOne->setObjectName(QStringLiteral("MNFISYAZDIR"));
    connect(printOne, &QAction::triggered, this, &TfStokFisListe::printVoucher);
    popupMenu()->addAction(printOne);
}

RecordEditor* TfStokFisListe::createEditor()
{
    auto* editor = new TfStokFisIsl(m_session, this);
    editor->voucher().listCheckedAddRight(); // "F2 Yeni Kayıt" here asked for Stokfis / EKLE
    // The codes are copied only when the list has rows and a current row; otherwise the editor
    // keeps its empty codes.
    if (model()->rowCount() > 0 && grid()->currentRow() >= 0)
        editor->setCodes(grid()->currentValue(QStringLiteral("GDEPO")), grid()->currentValue(QStringLiteral("CDEPO")),
                         grid()->currentValue(QStringLiteral("CARIKODU")),
                         grid()->currentValue(QStringLiteral("TESLIMALAN")),
                         grid()->currentValue(QStringLiteral("TESLIMEDEN")));
    return editor;
}

void TfStokFisListe::printVoucher()
{
    const QString id = grid()->currentKey();
    // Printing needs the "Stok" / "YAZDIR" right, the row present and its lock free; if any of
    // these fails, nothing happens.
    if (!m_session.permit(QStringLiteral("Stok"), QStringLiteral("YAZDIR")) ||
        !m_commands->rowPresent(id, model()->rowCount()) || !m_commands->lockFree(id))
        return;
    // The list's own runDialog is passed, so dialogs open the way the list runs them.
    printStockVoucher(m_session, id.toInt(), this, [this](QDialog* d) { return runDialog(d); });
}

void openStockVoucherList(Session& session, QWidget* parent)
{
    TfStokFisListe list(session, parent);
    list.setWindowState(list.windowState() | Qt::WindowMaximized);
    list.exec();
}

} // namespace zs
