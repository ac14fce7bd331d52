#include "stock/PriceMaintenance.h"

#include "services/Session.h"
#include "stock/PriceCommands.h"
#include "stock/StockBalances.h"
#include "widgets/WaitNotice.h"

namespace zs::PriceMaintenance {

namespace {

// What a bulk command changed, then the closing words every one of them ends with.
void done(Session& session, const QString& summary)
{
    session.messages().information(summary + QStringLiteral("\nİşlem bitti"));
}

} // namespace

void updateStockCosts(Session& session, QWidget* parent)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    // Every card's prices: one pass over all movement lines, so the wait notice shows it.
    QString summary;
    {
        WaitNotice wait(parent);
        summary = stock::PriceCommands::updateStockCosts(session, [&](qint64 n, qint64 total) { wait.setProgress(n, total); });
    }
    done(session, summary);
}

void rebuildAverageCosts(Session& session, QWidget* parent)
{
    if (!session.messages().question(QString::fromUtf8(rebuildQuestion), QStringLiteral("Dikkat")))
        return;
    {
        WaitNotice wait(parent);
        stock::PriceCommands::rebuildAverageCosts(session, [&](qint64 n, qint64 total) { wait.setProgress(n, total); });
    }
    session.messages().information(QStringLiteral("İşlem bitti"));
}

void writeLastPurchasePrices(Session& session, QWidget*)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    done(session, stock::PriceCommands::writeLastPurchasePrices(session));
}

void updateProductCosts(Session& session, QWidget*) { stock::productCostUpdate(session, QString()); }

} // namespace zs::PriceMaintenance
