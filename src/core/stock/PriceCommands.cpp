/*
 * Runs the bulk price commands. Each one opens a writer transaction on the session's database,
 * calls a costing function, builds the summary sentence from the counts it returns, writes one
 * audit record through finish and then commits. Because the audit record is written before the
 * commit, it is part of the same transaction as the changes it describes. Each command returns the
 * sentence for the caller to show.
 */
#include "stock/PriceCommands.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/StockPrices.h"

namespace zs::stock::PriceCommands {

namespace {

// Writes the audit record with an empty record name, the command's name as its action and the
// summary as its text. There is no check of the audit setting here, unlike the par-level writes.
QString finish(Session& session, const char* command, const QString& table, const QString& summary)
{
    session.audit().write(QString(), QString::fromUtf8(command), summary, session.user().display(), table);
    return summary;
}

} // namespace

QString updateStockCosts(Session& session, const CostProgress& progress)
{
    Transaction tx(session.db(), Transaction::Mode::Writer);
    // The same rebuild as rebuildAverageCosts, called with its last argument false; only the card
    // and cost-row counts enter this sentence.
    const RebuildStats s = rebuildAllCosts(session.db(), progress, false);
    const QString summary =
        QStringLiteral("%1 stok kartının son alış fiyatı ve %2 maliyet satırı değişti.").arg(s.cards).arg(s.costRows);
    finish(session, updateStockCostsName, QStringLiteral("STOK"), summary);
    tx.commit();
    return summary;
}

QString rebuildAverageCosts(Session& session, const CostProgress& progress, RebuildStats* stats)
{
    Transaction tx(session.db(), Transaction::Mode::Writer);
    const RebuildStats s = rebuildAllCosts(session.db(), progress, true);
    const QString summary =
        QStringLiteral("%1 hareket satırının fiyatı, %2 fişin toplamı, %3 maliyet satırı, %4 maliyet noktası ve %5 stok "
                       "kartının son alış fiyatı değişti (%6 satır okundu).")
            .arg(s.repricedLines)
            .arg(s.vouchers)
            .arg(s.costRows)
            .arg(s.checkpoints)
            .arg(s.cards)
            .arg(s.lines);
    finish(session, rebuildName, QStringLiteral("STOKHAREKET"), summary);
    tx.commit();
    // Filled only after the commit, and only when the caller passed a pointer.
    if (stats)
        *stats = s;
    return summary;
}

QString writeLastPurchasePrices(Session& session)
{
    Transaction tx(session.db(), Transaction::Mode::Writer);
    const int changed = writeLastPurchasePricesToCards(session.db());
    const QString summary = QStringLiteral("%1 stok kartının S Fiyat değeri değişti.").arg(changed);
    finish(session, lastPricesName, QStringLiteral("STOK"), summary);
    tx.commit();
    return summary;
}

} // namespace zs::stock::PriceCommands
