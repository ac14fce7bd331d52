#pragma once

#include "services/Amount.h"
#include "stock/StockVoucher.h"
#include "stock/VoucherChecks.h"

#include <QList>
#include <QString>

#include <optional>

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::stock {

// A code with the name a drop-down shows for it. Drop-downs carry the code, so two vendors with
// the same title stay two choices.
struct CodeName {
    QString code;
    QString name;
};
QList<CodeName> warehouseChoices(Database& db); // DEPO by name
QList<CodeName> vendorChoices(Database& db);    // SATICI by title
QList<CodeName> personnelChoices(Database& db); // PERSONEL by name
QList<CodeName> departmentChoices(Database& db); // DEPARTMAN by name
QList<CodeName> stockGroupChoices(Database& db); // SGRUP by description
// The name of a code in one of the lists above; empty when there is no such code.
QString nameOfCode(const QList<CodeName>& choices, const QString& code);

// What a stock chooser shows for a card in its working warehouse: the balance and the stock price
// of the "Ortalama fiyat hesapla" setting, at four decimals.
struct StockOffer {
    Amount balance;
    Amount price;
};
StockOffer stockOffer(Session& session, const QString& sk, const QString& depo);
// The stock price alone, at four decimals (the look-up answers a 4-byte float nowhere here).
Amount stockPriceOf(Session& session, const QString& sk, const QString& depo);

// "&Aktar" of the voucher's stock chooser: the quantity must read as a number ("Geçersiz sayı
// girdiniz."), and with "Stok kalan kontrolü" on a voucher other than a purchase may not take more
// than the balance shown (the "Yetersiz stok." warning). Answers the quantity, or the refusal.
struct ChooserTransfer {
    Amount quantity;
    std::optional<QString> refusal;
};
ChooserTransfer checkChooserTransfer(Session& session, const QString& voucherType, const QString& quantityText,
                                     Amount balance, const QString& stockName, const QString& depo);

// "Ürün Seç": the lines a product's recipe gives for `quantity` products, priced at the stock
// price in `depo`: quantity x (ORAN + FIRE) of each stock item. The product's cost is brought up
// to date first. `productName` receives the product's name (appended to the description).
QList<VoucherLine> recipeLines(Session& session, const QString& productCode, Amount quantity, const QString& depo,
                               QString* productName = nullptr);

} // namespace zs::stock
