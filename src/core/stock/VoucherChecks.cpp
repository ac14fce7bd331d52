/*
 * Checks that a voucher may be saved, and turns the grid's rows into voucher lines. checkVoucher()
 * runs header, line, warehouse and card checks in a fixed order and returns the first refusal,
 * carrying the field and grid row to focus. checkSufficiency() compares non-purchase quantities
 * with the working warehouse's balance when the stock-balance setting is on. linesFromCells()
 * converts the "+" rows and records only the first cell problem, which checkVoucher later ranks
 * among its own.
 */
#include "stock/VoucherChecks.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/StockBalances.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherStore.h"

#include <QHash>
#include <QSqlQuery>

namespace zs::stock {

QString VoucherTexts::insufficientStock(const QString& stockName, const QString& warehouse, Amount balance)
{
    // The balance is rounded and then written with a decimal comma. Example: 3,456 shows as
    // "3,46".
    const QString figure = QString::number(balance.rounded(2).toDouble(), 'f', 2).replace(u'.', u',');
    return QStringLiteral("Yetersiz stok. %1 isimli üründen %2 kodlu depoda %3 adet bulunuyor.")
        .arg(stockName, warehouse, figure);
}

QString VoucherTexts::badLineNumber(int lineNumber, const QString& what)
{
    return QStringLiteral("%1. satır: %2").arg(lineNumber).arg(what);
}

QString VoucherTexts::unknownStockOnLine(int lineNumber, const QString& code)
{
    return QStringLiteral("%1. satır, \"%2\": %3").arg(lineNumber).arg(code, unknownStock);
}

int lineNumberOf(const VoucherLine& line, int index)
{
    // Lines without a grid row fall back to their position. Example: index 2 gives line number 3.
    return line.row > 0 ? line.row : index + 1;
}

namespace {

// Run once per line of a voucher: kept prepared by the connection.
int countOf(Database& db, const QString& sql, const QString& code)
{
    QSqlQuery& q = db.execCached(sql, {{QStringLiteral("k"), code}});
    const int n = q.next() ? q.value(0).toInt() : 0;
    // Finishing the query frees its result, so the cached query can run again for the next code.
    q.finish();
    return n;
}

std::optional<VoucherRefusal> refuse(const QString& text, VoucherField field, int row = 0)
{
    return VoucherRefusal{text, field, row};
}

} // namespace

std::optional<VoucherRefusal> checkVoucher(Session& session, const Voucher& v,
                                           const std::optional<VoucherRefusal>& lineProblem, bool numberProposed)
{
    Database& db = session.db();
    const VoucherHeader& h = v.header;
    QString missing;
    if (h.islemTipi.trimmed().isEmpty())
        missing += VoucherTexts::typeMissing;
    if (h.fisNo.trimmed().isEmpty())
        missing += VoucherTexts::numberMissing;
    // When both the type and the number are missing, both texts are joined and the focus goes to
    // the type.
    if (!missing.isEmpty())
        return refuse(missing, h.islemTipi.trimmed().isEmpty() ? VoucherField::Type : VoucherField::Number);
    if (VoucherTypes::position(h.islemTipi) < 0)
        return refuse(VoucherTexts::typeMissing, VoucherField::Type);
    // With numberProposed the taken check is skipped. Otherwise v.id keeps the voucher's own
    // number from counting as taken.
    if (!numberProposed && voucherNumberTaken(db, h.fisNo, v.id))
        return refuse(VoucherTexts::numberTaken, VoucherField::Number);

    // A voucher without lines moves no stock: it would only stand in the lists as an empty number.
    if (v.lines.isEmpty())
        return refuse(VoucherTexts::noLines, VoucherField::Lines);
    for (int i = 0; i < v.lines.size(); ++i) {
        const VoucherLine& l = v.lines.at(i);
        // Exactly one card is required, so a missing code and a code with duplicate cards both
        // refuse.
        if (countOf(db, QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKKODU = :k"), l.stokKodu) != 1)
            return refuse(VoucherTexts::unknownStockOnLine(lineNumberOf(l, i), l.stokKodu), VoucherField::Lines,
                          l.row);
    }
    // A bad cell comes after unknown codes and before negative values.
    if (lineProblem)
        return lineProblem;
    // Stock goes back through a return (IADE) or a count, never through a line below zero: a
    // negative quantity on a consumption would add stock, a negative price on a purchase would
    // pull the average cost down.
    for (int i = 0; i < v.lines.size(); ++i) {
        const VoucherLine& l = v.lines.at(i);
        if (l.adet < Amount())
            return refuse(VoucherTexts::badLineNumber(lineNumberOf(l, i), VoucherTexts::negativeQuantity),
                          VoucherField::Lines, l.row);
        if (l.fiyat < Amount())
            return refuse(VoucherTexts::badLineNumber(lineNumberOf(l, i), VoucherTexts::negativePrice),
                          VoucherField::Lines, l.row);
    }

    const QString& type = h.islemTipi;
    const bool purchase = type == VoucherTypes::purchase;
    if (purchase && h.gdepo.isEmpty())
        return refuse(VoucherTexts::receivingMissing, VoucherField::Receiving);
    // Two empty codes also count as equal, so a voucher naming no warehouse is refused here, with
    // the focus on the issuing field.
    if (h.gdepo == h.cdepo)
        return refuse(VoucherTexts::sameWarehouses,
                      h.cdepo.isEmpty() ? VoucherField::Issuing : VoucherField::Receiving);
    if (purchase && h.cariKodu.isEmpty())
        return refuse(VoucherTexts::vendorMissing, VoucherField::Vendor);
    // A vendor named on any type must have its card: an import may name one the screen clears.
    if (!h.cariKodu.isEmpty() &&
        countOf(db, QStringLiteral("SELECT COUNT(*) FROM SATICI WHERE KODU = :k"), h.cariKodu) != 1)
        return refuse(VoucherTexts::unknownVendor, VoucherField::Vendor);
    if (type == VoucherTypes::transfer && (h.gdepo.isEmpty() || h.cdepo.isEmpty()))
        return refuse(VoucherTexts::warehousesMissing, VoucherField::Receiving);
    if ((type == VoucherTypes::wastage || type == VoucherTypes::consumption) && h.cdepo.isEmpty())
        return refuse(VoucherTexts::issuingMissing, VoucherField::Issuing);
    if (purchase &&
        session.settings().isOn(QStringLiteral("Genel"),
                                QStringLiteral("AnaDepo disinda bir depoya ALIS fisi islenemez")) &&
        h.gdepo !=
            session.settings().read(QStringLiteral("Depo"), QStringLiteral("AnaDepo kodu"), QStringLiteral("01")))
        return refuse(VoucherTexts::mainWarehouseOnly, VoucherField::Receiving);
    // Every warehouse and person the voucher names must have its card, whatever the type: an import
    // may name fields the screen clears, and stock must never move to a warehouse no list shows.
    const QString warehouses = QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k");
    // Only zero rows refuses here. Unlike the stock and vendor checks, a code with two cards
    // passes.
    if (!h.gdepo.isEmpty() && countOf(db, warehouses, h.gdepo) == 0)
        return refuse(VoucherTexts::unknownReceiving.arg(h.gdepo), VoucherField::Receiving);
    if (!h.cdepo.isEmpty() && countOf(db, warehouses, h.cdepo) == 0)
        return refuse(VoucherTexts::unknownIssuing.arg(h.cdepo), VoucherField::Issuing);
    const QString persons = QStringLiteral("SELECT COUNT(*) FROM PERSONEL WHERE KODU = :k");
    if (!h.teslimAlan.isEmpty() && countOf(db, persons, h.teslimAlan) == 0)
        return refuse(VoucherTexts::unknownReceiver.arg(h.teslimAlan), VoucherField::None);
    if (!h.teslimEden.isEmpty() && countOf(db, persons, h.teslimEden) == 0)
        return refuse(VoucherTexts::unknownDeliverer.arg(h.teslimEden), VoucherField::None);
    return std::nullopt;
}

std::optional<VoucherRefusal> checkSufficiency(Session& session, const Voucher& v)
{
    if (v.header.islemTipi == VoucherTypes::purchase ||
        !session.settings().isOn(QStringLiteral("Genel"), QStringLiteral("Stok kalan kontrolü")))
        return std::nullopt;
    const QString depo = workingWarehouse(v.header);
    QHash<QString, Amount> wanted;
    for (const VoucherLine& l : v.lines) {
        // Quantities add up per stock code across lines. Example: with a balance of 5, lines of 3
        // and 3 want 6 at the second line, and the voucher is refused. The refusal carries no row.
        wanted[l.stokKodu] += l.adet;
        const Amount balance = stockBalance(session.db(), depo, l.stokKodu);
        if (balance < wanted[l.stokKodu])
            return refuse(VoucherTexts::insufficientStock(l.stokAdi, depo, balance), VoucherField::Lines);
    }
    return std::nullopt;
}

std::optional<VoucherRefusal> linesFromCells(const QList<LineCells>& rows, QList<VoucherLine>* lines)
{
    // The output list is emptied first.
    lines->clear();
    std::optional<VoucherRefusal> problem;
    for (const LineCells& row : rows) {
        // Rows without the "+" marker or without a code are skipped and take no line number.
        if (row.marker != QLatin1String("+") || row.code.trimmed().isEmpty())
            continue;
        VoucherLine l;
        l.row = row.row;
        const int number = lineNumberOf(l, int(lines->size()));
        // Only the first problem is kept; later rows are still converted.
        auto note = [&](const QString& what) {
            if (!problem)
                problem = VoucherRefusal{VoucherTexts::badLineNumber(number, what), VoucherField::Lines, row.row};
        };
        l.stokKodu = row.code.trimmed();
        l.stokAdi = row.name;
        l.birim = row.unit;
        // Quantity must be filled in, while an empty price or rate reads as 0.
        if (row.quantity.trimmed().isEmpty() || !readCell(row.quantity, &l.adet))
            note(QStringLiteral("Adet boş ya da sayı değil."));
        if (!readCell(row.price, &l.fiyat))
            note(QStringLiteral("Fiyat sayı değil."));
        // Example: "18" passes, while "18,5", "-1" and "100" are refused.
        if (!readCell(row.rate, &l.kdvOran) || l.kdvOran != l.kdvOran.rounded(0) || l.kdvOran < Amount() ||
            l.kdvOran > Amount::fromRaw(99 * Amount::scale))
            note(QStringLiteral("KDV oranı 0 ile 99 arasında tam sayı olmalı."));
        const LineAmounts a = lineAmounts(l.kdvOran, l.adet, l.fiyat);
        l.tutar = a.tutar;
        l.kdvTutar = a.kdvTutar;
        // A row with a problem is still appended. The save is refused anyway through the returned
        // problem.
        lines->append(l);
    }
    return problem;
}

} // namespace zs::stock
