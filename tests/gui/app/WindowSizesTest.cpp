// Every window keeps its buttons and labels whole however far the user shrinks it.
#include "app/SettingsWindow.h"
#include "parties/DepartmentScreens.h"
#include "product/ProductEditor.h"
#include "product/ProductList.h"
#include "product/ProductVoucherEditor.h"
#include "product/ProductVoucherList.h"
#include "production/AutoProductionScreen.h"
#include "reports/AuditLogScreen.h"
#include "reports/QueryReportWindow.h"
#include "stock/ConsumptionLedgerScreen.h"
#include "stock/CostVarianceScreen.h"
#include "stock/StockCardEditor.h"
#include "stock/StockCardList.h"
#include "stock/StockCodeChangeDialog.h"
#include "stock/StockCountListScreen.h"
#include "stock/StockCountSheet.h"
#include "stock/StockTotalsScreens.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherList.h"
#include "stock/WarehouseMovementScreen.h"
#include "stock/WarehouseScreens.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <memory>

using namespace zs;
using namespace zs::test;

namespace {

// What of a window the user can no longer read when it is as small as it goes.
QStringList clipped(QWidget& window)
{
    // Lists each visible, non-empty button or label narrower than its text needs, with its width
    // and the width it needs; an empty list means the window reads whole.
    QStringList out;
    // The text and a little frame; a narrow button whose text fits ("=") is whole.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // Mnemonic ampersands are not drawn, so they are removed before measuring, and 6 pixels
        // are added for the frame; a button labelled "=" therefore needs the width of one "=" plus
        // 6.
        const int needed = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 6;
        // Hidden buttons and those showing no text are not checked.
        if (b->isVisibleTo(&window) && !b->text().isEmpty() && b->width() < needed)
            out << QStringLiteral("button \"%1\" %2 < %3").arg(b->text()).arg(b->width()).arg(needed);
    }
    // Word-wrapping labels and labels with an Ignored horizontal policy are left out, since both
    // may be narrower than their single-line text; the others are compared with their
    // minimumSizeHint width.
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window) && !l->text().isEmpty() && !l->wordWrap() &&
            l->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored && l->width() < l->minimumSizeHint().width())
            out << QStringLiteral("label \"%1\" %2 < %3").arg(l->text()).arg(l->width()).arg(l->minimumSizeHint().width());
    return out;
}

class WindowSizes : public SessionTest {};

} // namespace

TEST_F(WindowSizes, ShrunkWindowsKeepEveryButtonAndLabelWhole)
{
    using Make = std::function<std::unique_ptr<QWidget>(Session&)>;
    // Each entry pairs a name for the failure message with a factory that builds a fresh window on
    // the test's session.
    const QList<std::pair<const char*, Make>> windows{
        {"stock cards", [](Session& s) { return std::make_unique<TfStokKartLis>(s); }},
        {"stock card", [](Session& s) { return std::make_unique<TfStokKartIsl>(s); }},
        {"stock vouchers", [](Session& s) { return std::make_unique<TfStokFisListe>(s); }},
        {"stock voucher", [](Session& s) { return std::make_unique<TfStokFisIsl>(s); }},
        {"warehouses", [](Session& s) { return std::make_unique<TFDepoListesi>(s); }},
        {"warehouse", [](Session& s) { return std::make_unique<TfDepoIsl>(s); }},
        {"departments", [](Session& s) { return std::make_unique<TFDepartmanListesi>(s); }},
        {"department", [](Session& s) { return std::make_unique<TfDepartmanIsl>(s); }},
        {"products", [](Session& s) { return std::make_unique<TfUrunKartLis>(s); }},
        {"product", [](Session& s) { return std::make_unique<TfUrunKartIsl>(s); }},
        {"product vouchers", [](Session& s) { return std::make_unique<TfUrunFisListe>(s); }},
        {"product voucher", [](Session& s) { return std::make_unique<TfUrunFisIsl>(s); }},
        {"counts", [](Session& s) { return std::make_unique<TfStokSayimListe>(s); }},
        {"count sheet", [](Session& s) { return std::make_unique<TfStokSayim>(s); }},
        {"variance", [](Session& s) { return std::make_unique<TfMaliyetSapma>(s); }},
        {"automatic production", [](Session& s) { return std::make_unique<TfOtoUret>(s); }},
        {"stock value", [](Session& s) { return std::make_unique<StockValueScreen>(s); }},
        {"in out remaining", [](Session& s) { return std::make_unique<InOutRemainingScreen>(s); }},
        {"consumption ledger", [](Session& s) { return std::make_unique<ConsumptionLedgerScreen>(s); }},
        {"warehouse movements", [](Session& s) { return std::make_unique<WarehouseMovementScreen>(s); }},
        {"code change", [](Session& s) { return std::make_unique<StockCodeChangeDialog>(s); }},
        {"audit log", [](Session& s) { return std::make_unique<AuditLogScreen>(s); }},
        {"query reports", [](Session& s) { return std::make_unique<QueryReportWindow>(s); }},
        {"settings", [](Session& s) { return std::make_unique<SettingsWindow>(s); }},
    };
    // The warehouse is stored before the loop, so every window is built with it present.
    db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> w = make(session());
        activate(*w);
        // A window with a layout cannot go below its layout's minimum size, so this leaves it at
        // that minimum, the size the user reaches by dragging.
        w->resize(1, 1); // as small as the user can drag it
        // Lets the layout place the children at the new size before they are measured.
        QApplication::processEvents();
        // The message names the window and the size it actually took.
        EXPECT_EQ(clipped(*w), QStringList()) << name << " at " << w->width() << "x" << w->height();
        // Each window is closed before the next one is made.
        w->close();
    }
}
