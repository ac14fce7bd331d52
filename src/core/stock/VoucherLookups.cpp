/*
 * Supplies the lookups a voucher screen uses: code-and-name lists for its drop-downs, a card's
 * balance and stock price in a warehouse, the check behind the chooser's transfer, and the lines a
 * product recipe gives. The price follows stockPriceUsesAverage, using the average price or the
 * last purchase price in the warehouse. checkChooserTransfer parses the quantity first and checks
 * the balance only when the setting is on and the voucher is not a purchase.
 */
#include "stock/VoucherLookups.h"

#include "product/ProductTransfer.h"

#include "db/Database.h"
#include "db/TurkishCollation.h"
#include "services/Session.h"
#include "stock/StockBalances.h"
#include "stock/StockPrices.h"
#include "stock/VoucherArithmetic.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {
// The codes and names of a table, by name in Turkish alphabetical order, then by code.
QList<CodeName> choices(Database& db, const QString& table, const QString& name)
{
    // Table and column are placed straight into the SQL, so callers pass fixed names; the code
    // breaks ties between equal names so the order is stable.
    QSqlQuery q = db.exec(QStringLiteral("SELECT KODU, %1 FROM %2 ORDER BY %3, KODU")
                              .arg(name, table, collateTurkish(name)));
    QList<CodeName> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}
} // namespace

QList<CodeName> warehouseChoices(Database& db)
{
    return choices(db, QStringLiteral("DEPO"), QStringLiteral("ADI"));
}

QList<CodeName> vendorChoices(Database& db)
{
    return choices(db, QStringLiteral("SATICI"), QStringLiteral("UNVANI"));
}

QList<CodeName> personnelChoices(Database& db)
{
    return choices(db, QStringLiteral("PERSONEL"), QStringLiteral("ADISOYADI"));
}

QList<CodeName> departmentChoices(Database& db)
{
    return choices(db, QStringLiteral("DEPARTMAN"), QStringLiteral("ADI"));
}

QList<CodeName> stockGroupChoices(Database& db)
{
    return choices(db, QStringLiteral("SGRUP"), QStringLiteral("ACIKLAMA"));
}

QString nameOfCode(const QList<CodeName>& list, const QString& code)
{
    // A linear scan that returns the first match, so an unknown code and a code with an empty name
    // both answer empty.
    for (const CodeName& c : list)
        if (c.code == code)
            return c.name;
    return {};
}

Amount stockPriceOf(Session& session, const QString& sk, const QString& depo)
{
    // Decided on each call, so a change of the setting takes effect on the next lookup.
    return stockPriceUsesAverage(session) ? averagePrice(session.db(), sk, depo)
                                          : lastPurchasePrice(session.db(), sk, depo);
}

StockOffer stockOffer(Session& session, const QString& sk, const QString& depo)
{
    return {stockBalance(session.db(), depo, sk), stockPriceOf(session, sk, depo)};
}

ChooserTransfer checkChooserTransfer(Session& session, const QString& voucherType, const QString& quantityText,
                                     Amount balance, const QString& stockName, const QString& depo)
{
    ChooserTransfer t;
    // A blank or whitespace-only quantity is refused before parsing.
    if (quantityText.trimmed().isEmpty() || !readCell(quantityText, &t.quantity)) {
        t.refusal = VoucherTexts::invalidNumber;
        return t;
    }
    // Purchases skip the check. Taking exactly the balance passes: with balance 5, 5 passes and
    // 5.5 is refused. A refusal still keeps the parsed quantity.
    if (voucherType != VoucherTypes::purchase &&
        session.settings().isOn(QStringLiteral("Genel"), QStringLiteral("Stok kalan kontrolü")) && balance < t.quantity)
        t.refusal = VoucherTexts::insufficientStock(stockName, depo, balance);
    return t;
}

QList<VoucherLine> recipeLines(Session& session, const QString& productCode, Amount quantity, const QString& depo,
                               QString* productName)
{
    // The recipe transfer supplies each stock item's quantity, price, unit and rate; this code
    // only maps them into lines.
    const product::RecipeTransfer transfer = product::recipeTransfer(session, productCode, quantity, depo);
    if (productName)
        *productName = transfer.productName;
    QList<VoucherLine> lines;
    for (const product::TransferLine& t : transfer.lines) {
        VoucherLine l;
        l.stokKodu = t.stockCode;
        l.stokAdi = t.stockName;
        l.birim = t.unit;
        l.kdvOran = t.vatRate;
        l.adet = t.quantity;
        l.fiyat = t.price;
        // The amounts are worked out here, so the lines arrive ready to show without
        // recomputation.
        const LineAmounts a = lineAmounts(l.kdvOran, l.adet, l.fiyat);
        l.tutar = a.tutar;
        l.kdvTutar = a.kdvTutar;
        lines.append(l);
    }
    return lines;
}

} // namespace zs::stock
