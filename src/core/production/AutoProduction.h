#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::production {

// Automatic production: the product movements of one day (sales, unpaid and complimentary items,
// staff meals, waste) become the stock their recipes used, in one stock issue voucher a day.

namespace AutoTexts {
inline const QString hint = QStringLiteral("Üretim Tarih ve Ürün kodları seçip başlata tıklayınız ...");
inline const QString question =
    QStringLiteral("Belirlenen Aralıklardaki Eski Üretim İşlemleri Silinecek; Onaylıyor musunuz ?");
inline const QString deleting = QStringLiteral("Eski İşlemler Siliniyor...");
inline const QString computingSales = QStringLiteral("Eski İşlemler Silindi; Satışlar Hesaplanıyor...");
inline const QString producing = QStringLiteral("Satışlar Hesaplandı ; Üretim Yapılıyor ...");
inline const QString issuing = QStringLiteral("Üretim Tamamlandı ; Stoklardan Düşülüyor...");
inline const QString done = QStringLiteral("Otomatik Üretim Başarıyla Tamamlandı ...");
inline const QString notRun = QStringLiteral("İşlem yapılmadı.");
inline const QString nothingFound =
    QStringLiteral("Bu koşullara uyan bir satış veya reçetelere göre bir hammadde hareketi bulunamadi..");
// The voucher's description; a run over chosen products adds their codes.
inline const QString marker = QStringLiteral("OtoUret");
// Product movements of the tills in a warehouse that has no card: nothing leaves a warehouse no
// list shows.
inline const QString unknownWarehouse =
    QStringLiteral("Ürün hareketlerindeki %1 kodlu depo tanımlı değil; bu günün üretimi yapılmadı. Depoyu "
                   "tanımlayınız ya da hareketlerin deposunu düzeltiniz.");
} // namespace AutoTexts

// A product's movements of the day in one warehouse ("Satılan Ürünlerin ... Günlük Toplamları").
struct ProductTotal {
    QString depo;
    QString kodu;
    QString adi;
    Amount gadet;
};

// The stock one warehouse used for one product movement kind ("Tüketilen Hammadlerin ...").
// The departments are not split: DEPARTKODU is the warehouse, as the stock leaves from there.
struct ConsumptionRow {
    QString islemTuru;
    QString depo;
    QString stokKodu;
    QString birim;
    Amount tuketilen;
    // Planned: the card's valuation price (STOK.SFIYAT). After a run, the unit cost the voucher
    // booked on the row's line (the warehouse's moving average of the day) and its amount, so a
    // screen shows what was written.
    Amount maliyet;
    Amount tutar; // tuketilen × maliyet
};

// What a day's product movements consume, read without writing anything. Production lines
// (URETIM) are left out: manual production issued their stock itself. An empty `products` takes
// every product; otherwise the chosen ones.
struct AutoProductionPlan {
    QDate day;
    QStringList products;
    QList<ProductTotal> totals;
    QList<ConsumptionRow> consumption;
};
AutoProductionPlan planAutoProduction(Database& db, const QDate& day, const QStringList& products);

struct AutoProductionResult {
    AutoProductionPlan plan;
    int voucherId = 0; // 0: nothing to consume, nothing written
    QString fisNo;
    int lines = 0;
    Amount total;      // the voucher's total after costing
    bool replaced = false; // an earlier run of the day was replaced
};

// True when an earlier run of the day covers one of these products (any, for an empty list): a
// new run replaces it, so the screen asks first.
bool earlierRunExists(Database& db, const QDate& day, const QStringList& products);

using ProductionProgress = std::function<void(const QString& step)>;

// One run for one day, in one transaction with its costing and audit: the day's earlier automatic
// production of these products (or of all products, for a run over all of them) is replaced by the
// new voucher, which keeps the earlier voucher's number and ID. An earlier run over other chosen
// products that overlap these is merged into this one, so no product is consumed twice. Two runs
// at once (a screen and the nightly job) follow one another. With `dryRun` everything is worked
// out, costing included, and rolled back.
AutoProductionResult runAutoProduction(Session& session, const QDate& day, const QStringList& products,
                                       bool dryRun = false, const ProductionProgress& progress = {});
struct ProductionWriter;
// The same for a writer without a session (the demo).
AutoProductionResult runAutoProduction(const ProductionWriter& writer, const QDate& day, const QStringList& products,
                                       bool dryRun = false, const ProductionProgress& progress = {});

} // namespace zs::production
