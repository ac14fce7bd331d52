#include "stock/VoucherLookups.h"

#include "product/ProductCost.h"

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

QString nameOfCode(const QList<CodeName>& list, const QString& code)
{
    for (const CodeName& c : list)
        if (c.code == code)
            return c.name;
    return {};
}

Amount stockPriceOf(Session& session, const QString& sk, const QString& depo)
{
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
    if (quantityText.trimmed().isEmpty() || !readCell(quantityText, &t.quantity)) {
        t.refusal = VoucherTexts::invalidNumber;
        return t;
    }
    if (voucherType != VoucherTypes::purchase &&
        session.settings().isOn(QStringLiteral("Genel"), QStringLiteral("Stok kalan kontrolü")) && balance < t.quantity)
        t.refusal = VoucherTexts::insufficientStock(stockName, depo, balance);
    return t;
}

QList<VoucherLine> recipeLines(Session& session, const QString& productCode, Amount quantity, const QString& depo,
                               QString* productName)
{
    Database& db = session.db();
    product::updateProductCost(session, productCode);
    if (productName)
        *productName =
            db.scalar(QStringLiteral("SELECT MIN(ADI) FROM URUN WHERE KODU = :k"), {{"k", productCode}}).toString();
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT R.STOKKODU, (SELECT MIN(STOKADI) FROM STOK WHERE STOK.STOKKODU = R.STOKKODU), "
                               "R.XBIRIM, R.KDVORAN, R.ORAN, R.FIRE FROM RECETE R WHERE R.URUNKODU = :k "
                               "ORDER BY R.RECETEID"),
                {{QStringLiteral("k"), productCode}});
    QList<VoucherLine> lines;
    while (q.next()) {
        VoucherLine l;
        l.stokKodu = q.value(0).toString();
        l.stokAdi = q.value(1).toString();
        l.birim = q.value(2).toString();
        l.kdvOran = Amount::fromVariant(q.value(3));
        l.adet = quantity * (Amount::fromVariant(q.value(4)) + Amount::fromVariant(q.value(5)));
        lines.append(l);
    }
    // Priced once the recipe is read: a connection runs one statement at a time.
    for (VoucherLine& l : lines) {
        l.fiyat = stockPriceOf(session, l.stokKodu, depo);
        const LineAmounts a = lineAmounts(l.kdvOran, l.adet, l.fiyat);
        l.tutar = a.tutar;
        l.kdvTutar = a.kdvTutar;
    }
    return lines;
}

} // namespace zs::stock
