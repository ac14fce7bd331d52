/*
 * Lists stock counts through the shared record list screen, newest first by ID, and opens each in
 * a count sheet dialog. After a sheet closes the grid reloads and, when the sheet holds a saved
 * count, moves to it, so a count saved for the first time is found by its new ID.
 */
#include "stock/StockCountListScreen.h"

#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/StockCountList.h"
#include "stock/StockCountSheet.h"
#include "widgets/DataGrid.h"

namespace zs {

TfStokSayimListe::TfStokSayimListe(Session& session, QWidget* parent)
    : RecordListScreen(session, stockCountKind(), false, parent)
{
    m_commands = std::make_unique<StockCountListCommands>(session);
    model()->query().setSort(QStringLiteral("ID"), false);
    model()->reload();
}

void TfStokSayimListe::openSheet(int countId)
{
    TfStokSayim sheet(m_session, countId, this);
    runDialog(&sheet);
    // The grid is reloaded before locating, since the sheet may have saved, approved or created a
    // count.
    grid()->reload();
    if (sheet.countId() > 0)
        grid()->locate(QString::number(sheet.countId()));
}

void TfStokSayimListe::newRecord()
{
    // A new sheet needs the add permission of Sayim; ID 0 makes the sheet start as a new, empty
    // count.
    if (m_session.permit(QStringLiteral("Sayim"), QStringLiteral("EKLE")))
        openSheet(0);
}

void TfStokSayimListe::showCurrent()
{
    const QString id = grid()->currentKey();
    if (m_commands->rowPresent(id, model()->rowCount()))
        openSheet(id.toInt());
}

void openStockCountList(Session& session, QWidget* parent)
{
    TfStokSayimListe list(session, parent);
    list.exec();
}

} // namespace zs
