/*
 * Builds the main window's list of buttons and menu entries and runs them on request. standard()
 * returns a fixed table of ScreenEntry values, and the constructor keeps its own list that find,
 * openerOf, setOpener and run search by key. run first resolves the opener, following sameAs one
 * step. It then checks the permission form and action, then the administrator password, and only
 * then calls the opener with the session and parent. An entry whose opener cannot be resolved is
 * never run, and enabled() in the header uses the same resolution, so such an entry shows
 * disabled.
 */
#include "app/ScreenCatalog.h"

#include "app/SettingsWindow.h"
#include "owner/DaySummaryScreen.h"
#include "owner/MenuEngineeringScreen.h"
#include "owner/OrderSuggestionScreen.h"
#include "owner/PriceWatchScreen.h"
#include "parties/AccountScreens.h"
#include "parties/GroupScreens.h"
#include "parties/PartyScreens.h"
#include "product/ProductGroupScreens.h"
#include "product/ProductList.h"
#include "product/ProductMovementsScreen.h"
#include "product/ProductVoucherList.h"
#include "product/RecipeCommands.h"
#include "product/RecipeListScreen.h"
#include "production/AutoProductionScreen.h"
#include "production/ManualProductionScreen.h"
#include "reports/AuditLogScreen.h"
#include "reports/QueryReportWindow.h"
#include "services/Session.h"
#include "stock/ConsumptionLedgerScreen.h"
#include "stock/CostVarianceScreen.h"
#include "stock/PriceMaintenance.h"
#include "stock/StockCardList.h"
#include "stock/StockCodeChangeDialog.h"
#include "stock/StockCountListScreen.h"
#include "stock/StockGroupScreens.h"
#include "stock/StockMovementScreen.h"
#include "stock/StockTotalsScreens.h"
#include "stock/StockVoucherList.h"
#include "stock/WarehouseMovementScreen.h"
#include "stock/WarehouseScreens.h"
#include "widgets/AdminPasswordDialog.h"

#include <QCoreApplication>

namespace zs {

namespace {

using Place = ScreenEntry::Place;

// Guarded by adminPassword on the "system.settings" entry, so run has already asked for the
// password; the window is modal and lives only until exec returns.
void openSettings(Session& session, QWidget* parent)
{
    SettingsWindow window(session, parent);
    window.exec();
}

// The parent is unused; the text goes through the session's messages, with %1 the application
// version and %2 the Qt version the program runs against.
void openAbout(Session& session, QWidget*)
{
    session.messages().information(
        QStringLiteral("Zoltavik Stok %1\n\nRestoran ve ziyafet işletmeleri için stok, reçete ve üretim yönetimi.\n\n"
                       "Qt %2 ile hazırlanmıştır.")
            .arg(QCoreApplication::applicationVersion(), QString::fromLatin1(qVersion())));
}

// Modal, like the settings window; this returns when the report window is closed.
void openQueryReports(Session& session, QWidget* parent)
{
    QueryReportWindow window(session, parent);
    window.exec();
}

} // namespace

// The order of the returned list is the order shown: the button-bar entries left to right, then
// the menu entries in menu order. The designated initialisers must name the ScreenEntry fields in
// their declaration order (for example .separatorBefore before .open, and .sameAs after
// .shortcut), or the table does not compile. An entry that gives no .place is a menu entry, and
// "userReports" has an empty menuPath, so it sits directly on the menu bar.
QList<ScreenEntry> ScreenCatalog::standard()
{
    // Each list is the chain of menus above an entry, outermost first. "system", "definitions" and
    // "prices" share "Sistem İşlemleri" as their first element, so their entries land in submenus
    // of that one menu.
    const QStringList system{QStringLiteral("Sistem İşlemleri"), QStringLiteral("Sistem İşlemleri")};
    const QStringList definitions{QStringLiteral("Sistem İşlemleri"), QStringLiteral("Tanımlar ")};
    const QStringList prices{QStringLiteral("Sistem İşlemleri"), QStringLiteral("Fiyat Güncelle")};
    // A one-element path puts an entry straight into the top menu itself, next to the submenus
    // named above.
    const QStringList systemTop{QStringLiteral("Sistem İşlemleri")};
    const QStringList stockGroups{QStringLiteral("Stok Grup İşlemleri")};
    const QStringList products{QStringLiteral("Ürün İşlemleri")};
    const QStringList reports{QStringLiteral("Raporlar")};

    // clang-format off
    return {
        // The button bar, left to right ("Kapat" is the window's own).
        {.key = "stock.cards", .place = Place::ButtonBar, .caption = "&Stok Kart", .form = "Stok", .action = "LISTE",
         .shortcut = QKeySequence(Qt::Key_F2), .open = openStockCardList},
        {.key = "stock.vouchers", .place = Place::ButtonBar, .caption = "Stok &Fişleri", .form = "Stok", .action = "LISTE",
         .open = openStockVoucherList},
        {.key = "stock.valueReport", .place = Place::ButtonBar, .caption = "Stok &Değer", .open = openStockValue},
        {.key = "vendors", .place = Place::ButtonBar, .caption = "S&atıcı", .form = "Satici", .action = "LISTE",
         .open = openVendorList},
        {.key = "personnel", .place = Place::ButtonBar, .caption = "&Personel", .form = "Personel", .action = "LISTE",
         .open = openPersonnelList},
        {.key = "products", .place = Place::ButtonBar, .caption = "Ürü&n Kart", .form = "Urun", .action = "LISTE",
         .open = openProductList},
        {.key = "product.vouchers", .place = Place::ButtonBar, .caption = "Ürün Fiş&leri", .form = "UrunFis", .action = "LISTE",
         .open = openProductVoucherList},
        {.key = "production.automatic", .place = Place::ButtonBar, .caption = "Üretim", .open = openAutoProduction},

        // The main menu, in menu order.
        {.key = "system.settings", .menuPath = system, .caption = "Sistem Ayarları", .adminPassword = true,
         .open = openSettings},
        // No command behind it: kept where the users know it, disabled.
        {.key = "system.tidyVouchers", .menuPath = system,
         .caption = "Stok Fişlerini Düzenle (İçeriği olmayan fişleri sil)",
         .note = "Satırı olmayan fiş artık kaydedilemez; eskilerden kalan boş fişleri Stok Fişleri listesinden "
                 "silebilirsiniz."},
        {.key = "system.recipeCheck", .menuPath = system, .caption = "Reçete Kontrolu (Reçetesi olanları işaretle)",
         .form = "Urun", .action = "YENILE", .open = RecipeCommands::markProductsWithRecipes},
        {.key = "definitions.warehouses", .menuPath = definitions, .caption = "Depo Tanımları / Listesi",
         .form = "Tanimlar", .action = "LISTE", .open = openWarehouseList},
        {.key = "definitions.departments", .menuPath = definitions, .caption = "Departman Tanımları / Listesi",
         .form = "Tanimlar", .action = "LISTE", .open = openDepartmentList},
        {.key = "definitions.revenueGroups", .menuPath = definitions, .caption = "Gelir Grup Tanımları",
         .open = openRevenueGroups},
        {.key = "definitions.signGroups", .menuPath = definitions, .caption = "Tabela Grup Tanımları",
         .open = openSignGroups},
        {.key = "prices.productCosts", .menuPath = prices, .caption = "Ürün Maliyetlerini Güncelle", .hidden = true,
         .open = PriceMaintenance::updateProductCosts},
        {.key = "prices.stockCosts", .menuPath = prices, .caption = "Stok Maliyetlerini Güncelle",
         .form = "Stok", .action = "YENILE", .open = PriceMaintenance::updateStockCosts},
        {.key = "prices.recipeCosts", .menuPath = prices, .caption = "Reçete Maliyetlerini Güncelle",
         .form = "Uretim", .action = "YENILE", .open = RecipeCommands::updateRecipeCosts},
        {.key = "prices.averageCostRebuild", .menuPath = prices,
         .caption = "Stok Ağırlıklı ortalama maliyet tablosunu düzenle", .open = PriceMaintenance::rebuildAverageCosts},
        {.key = "prices.lastPrices", .menuPath = prices, .caption = "Stok Son Fiyatları İşle",
         .form = "Stok", .action = "YENILE", .open = PriceMaintenance::writeLastPurchasePrices},
        {.key = "prices.stockCodeChange", .menuPath = prices, .caption = "Stok Kodu Değiştir",
         .form = "Stok", .action = "YENILE", .open = openStockCodeChange},
        {.key = "system.about", .menuPath = systemTop, .caption = "Hakkımızda", .separatorBefore = true,
         .open = openAbout},
        {.key = "system.auditLog", .menuPath = systemTop, .caption = "Log Listesi", .form = "Tanimlar", .action = "LISTE",
         .open = openAuditLog},

        {.key = "stock.groups", .menuPath = stockGroups, .caption = "Stok Grup Tanımları", .form = "Stok", .action = "LISTE",
         .open = openStockGroupList},

        {.key = "counts.list", .menuPath = stockGroups, .caption = "Stok Sayımları", .form = "Sayim",
         .action = "LISTE", .separatorBefore = true, .open = openStockCountList},

        {.key = "product.groups", .menuPath = products, .caption = "Ürün Grup Tanımları", .form = "Urun", .action = "LISTE",
         .open = openProductGroupList},
        {.key = "production.manual", .menuPath = products, .caption = "Manuel Üretim",
         .open = [](Session& s, QWidget* p) { showManualProduction(s, p); }},
        {.key = "menu.production.automatic", .menuPath = products, .caption = "Otomatik Üretim",
         .sameAs = "production.automatic"},

        {.key = "reports.warehouseMovements", .menuPath = reports, .caption = "Stok - Depo Rapor Detaylı",
         .form = "Rapor", .action = "LISTE", .open = openWarehouseMovements},
        {.key = "reports.inOutRemaining", .menuPath = reports, .caption = "Stok - Giriş Çıkış Kalan",
         .form = "Rapor", .action = "LISTE", .open = openInOutRemaining},
        {.key = "reports.consumptionLedger", .menuPath = reports, .caption = "Stok - Tüketim Malzeme Defteri",
         .form = "Rapor", .action = "LISTE", .open = openConsumptionLedger},
        {.key = "reports.stockInventory", .menuPath = reports, .caption = "Stok - Envanteri Depo Bazında",
         .form = "Rapor", .action = "LISTE", .sameAs = "stock.valueReport"},
        {.key = "counts.variance", .menuPath = reports, .caption = "Stok - Maliyet Sapma Raporu", .form = "Sayim",
         .action = "RAPOR", .open = openCostVariance},
        {.key = "reports.stockMovements", .menuPath = reports, .caption = "Stok - Hareketleri Detaylı",
         .form = "Rapor", .action = "LISTE", .open = openStockMovements},
        {.key = "reports.recipeList", .menuPath = reports, .caption = "Reçete - Reçete Listesi",
         .form = "Rapor", .action = "LISTE", .open = openRecipeList},
        {.key = "reports.productMovements", .menuPath = reports, .caption = "Ürün - Hareketleri Detaylı",
         .form = "Rapor", .action = "LISTE", .open = openAllProductMovements},
        {.key = "reports.vendorMovements", .menuPath = reports, .caption = "Satıcı - Hareketleri Detaylı",
         .form = "Satici", .action = "DETAY", .open = openVendorStatement},
        {.key = "reports.personnelMovements", .menuPath = reports, .caption = "Personel - Hareketleri Detaylı",
         .form = "Personel", .action = "LISTE", .open = openAllPersonnelMovements},
        // What the owner looks at: the day, the menu, the prices, what to order.
        {.key = "owner.daySummary", .menuPath = reports, .caption = "Günün Özeti", .form = "Rapor",
         .action = "LISTE", .separatorBefore = true, .open = openDaySummary},
        {.key = "owner.menuEngineering", .menuPath = reports, .caption = "Ürün - Menü Mühendisliği", .form = "Rapor",
         .action = "LISTE", .open = openMenuEngineering},
        {.key = "owner.priceWatch", .menuPath = reports, .caption = "Stok - Alış Fiyat Değişimi", .form = "Rapor",
         .action = "LISTE", .open = openPriceWatch},
        {.key = "owner.orderSuggestion", .menuPath = reports, .caption = "Stok - Sipariş Önerisi", .form = "Rapor",
         .action = "LISTE", .open = openOrderSuggestion},

        {.key = "userReports", .caption = "Kullanıcı Raporları", .form = "Rapor", .action = "LISTE",
         .open = openQueryReports},
    };
    // clang-format on
}

// The default argument is standard(); tests pass their own list.
ScreenCatalog::ScreenCatalog(QList<ScreenEntry> entries) : m_entries(std::move(entries)) {}

// A linear search that returns the first entry with this key, or nullptr when none matches; the
// pointer refers into the catalog's own list.
const ScreenEntry* ScreenCatalog::find(const QString& key) const
{
    for (const ScreenEntry& e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

// An entry's own opener always wins. Otherwise sameAs is followed exactly one step and only the
// target's own open is taken, not the target's sameAs. For example, "menu.production.automatic"
// has no opener and names "production.automatic", so it gets openAutoProduction. A missing target,
// or a target without its own opener, gives an empty Opener and a disabled entry.
Opener ScreenCatalog::openerOf(const ScreenEntry& entry) const
{
    // Also covers the plain case of an entry that has neither an opener nor sameAs: its empty
    // opener is returned as is.
    if (entry.open || entry.sameAs.isEmpty())
        return entry.open;
    const ScreenEntry* other = find(entry.sameAs);
    return other ? other->open : Opener();
}

// Replaces the opener of every entry with this key and does nothing for an unknown key. Because
// openerOf resolves at call time, entries that name this key in sameAs pick up the new opener too.
void ScreenCatalog::setOpener(const QString& key, Opener open)
{
    for (ScreenEntry& e : m_entries)
        if (e.key == key)
            e.open = std::move(open);
}

// The guard is always this entry's own, even when the opener is borrowed through sameAs. For
// example, "reports.stockInventory" checks form "Rapor", action "LISTE" before running the
// "stock.valueReport" opener, while the button itself has no form and so skips that check.
void ScreenCatalog::run(const ScreenEntry& entry, Session& session, QWidget* parent) const
{
    const Opener open = openerOf(entry);
    // A disabled entry that is triggered anyway ends here without any message.
    if (!open)
        return;
    // The permission check runs only for entries that name a form; a false answer from permit ends
    // the run.
    if (!entry.form.isEmpty() && !session.permit(entry.form, entry.action))
        return;
    // The password is asked only after the permission passes, so a user without the permission is
    // never prompted.
    if (entry.adminPassword && !checkAdminPassword(session, parent))
        return;
    // Runs the resolved opener with the same session and parent that run received.
    open(session, parent);
}

} // namespace zs
