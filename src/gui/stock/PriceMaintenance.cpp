#include "stock/PriceMaintenance.h"

#include "services/Session.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/StockPrices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace zs::PriceMaintenance {

namespace {

// The wait notice of long commands: the two-line text, real progress, no cancel (a half-done
// rebuild is rolled back as a whole anyway), and input to the window blocked while it runs.
class WaitProgress {
public:
    explicit WaitProgress(QWidget* parent)
        : m_dialog(QStringLiteral("Lütfen bekleyin\nBu işlem birkaç dakika sürebilir"), QString(), 0, 1000, parent)
    {
        m_dialog.setObjectName(QStringLiteral("WaitNotice"));
        m_dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setCancelButton(nullptr);
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
        m_dialog.show();
        QApplication::processEvents();
        m_timer.start();
    }

    void report(qint64 done, qint64 total)
    {
        // Repainting costs more than a few thousand lines: a few times a second is enough.
        if (m_timer.elapsed() < 100 && done < total)
            return;
        m_timer.restart();
        m_dialog.setValue(total > 0 ? int(done * 1000 / total) : 0);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_timer;
};

} // namespace

void updateStockCosts(Session& session, QWidget* parent)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    // Every card's prices: one pass over all movement lines, so the wait notice shows it.
    bool ok = false;
    {
        WaitProgress wait(parent);
        ok = stock::up_StokFiyatGuncelle(session.db(), QString(), [&](qint64 done, qint64 total) {
                 wait.report(done, total);
             }).isOk();
    }
    if (!ok)
        session.messages().warning(QStringLiteral("Stok fiyatları guncellenemedi"));
}

void rebuildAverageCosts(Session& session, QWidget* parent)
{
    if (!session.messages().question(QString::fromUtf8(rebuildQuestion)))
        return;
    {
        WaitProgress wait(parent);
        stock::up_StokCikisDuzenleTamamen(session.db(), [&](qint64 done, qint64 total) { wait.report(done, total); });
    }
    session.messages().information(QStringLiteral("İşlem bitti"));
}

void writeLastPurchasePrices(Session& session, QWidget*)
{
    if (!session.permit(QStringLiteral("Stok"), QStringLiteral("YENILE")))
        return;
    stock::writeLastPurchasePricesToCards(session.db());
}

void updateProductCosts(Session& session, QWidget*) { stock::productCostUpdate(session, QString()); }

} // namespace zs::PriceMaintenance
