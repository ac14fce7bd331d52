#include "stock/PriceMaintenance.h"

#include "product/ProductCost.h"
#include "services/Session.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"
#include "widgets/WaitNotice.h"


namespace zs::PriceMaintenance {

void updateStockCosts(Session& session, QWidget* parent)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    // Every card's prices: one pass over all movement lines, so the wait notice shows it.
    bool ok = false;
    {
        WaitNotice wait(parent);
        ok = stock::up_StokFiyatGuncelle(session.db(), QString(), [&](qint64 done, qint64 total) {
                 wait.setProgress(done, total);
             }).isOk();
    }
    if (!ok)
        session.messages().warning(QStringLiteral("Stok fiyatları guncellenemedi"));
}

void rebuildAverageCosts(Session& session, QWidget* parent)
{
    if (!session.messages().question(QString::fromUtf8(rebuildQuestion), QStringLiteral("Dikkat")))
        return;
    {
        WaitNotice wait(parent);
        stock::up_StokCikisDuzenleTamamen(session.db(), [&](qint64 done, qint64 total) { wait.setProgress(done, total); });
    }
    session.messages().information(QStringLiteral("İşlem bitti"));
}

void writeLastPurchasePrices(Session& session, QWidget*)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    stock::writeLastPurchasePricesToCards(session.db());
}

void updateProductCosts(Session& session, QWidget*) { product::updateProductCost(session, QString()); }

} // namespace zs::PriceMaintenance
