/*
 * Reads a voucher from JSON and passes it to the voucher save path. readVoucher parses the header
 * and its lines, throwing FileError on an unknown key, too many lines, a stock code with no card,
 * an unreadable quantity or a VAT rate that is not a whole number from 0 to 99. importVoucher
 * catches that error, shows it through the session and answers a Refused outcome. Each line takes
 * its name and unit from the STOK card; a missing FIYAT or KDVORAN comes from the stock price in
 * the working warehouse or from the card. An empty FISNO becomes the next voucher number, marked
 * as proposed.
 */
#include "stock/VoucherImport.h"

#include "db/Database.h"
#include "records/JsonImport.h"
#include "services/Session.h"
#include "stock/VoucherLookups.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

using namespace jsonimport;

// The keys a header may carry; anything else is refused before a field is read.
const QStringList headerKeys{QStringLiteral("ISLEMTIPI"),  QStringLiteral("TARIH"),      QStringLiteral("FISNO"),
                             QStringLiteral("ACIKLAMA"),   QStringLiteral("GDEPO"),      QStringLiteral("CDEPO"),
                             QStringLiteral("CARIKODU"),   QStringLiteral("DTARIH"),     QStringLiteral("DNO"),
                             QStringLiteral("TESLIMALAN"), QStringLiteral("TESLIMEDEN"), QStringLiteral("lines")};
const QStringList lineKeys{QStringLiteral("STOKKODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT"),
                           QStringLiteral("KDVORAN")};

Voucher readVoucher(Session& session, const QByteArray& json)
{
    const QJsonObject o = readObject(json);
    // The header is checked with 0 as its number; the lines below are checked with their place,
    // counted from 1.
    refuseUnknownKeys(o, headerKeys, 0);
    Voucher v;
    VoucherHeader& h = v.header;
    h.islemTipi = text(o, QStringLiteral("ISLEMTIPI"));
    // A missing TARIH falls back to the session's today, while a missing DTARIH stays an empty
    // date.
    h.tarih = date(o, QStringLiteral("TARIH"), session.clock().today());
    h.fisNo = text(o, QStringLiteral("FISNO"));
    h.aciklama = text(o, QStringLiteral("ACIKLAMA"));
    h.gdepo = text(o, QStringLiteral("GDEPO"));
    h.cdepo = text(o, QStringLiteral("CDEPO"));
    h.cariKodu = text(o, QStringLiteral("CARIKODU"));
    h.dtarih = date(o, QStringLiteral("DTARIH"), {});
    h.dno = text(o, QStringLiteral("DNO"));
    h.teslimAlan = text(o, QStringLiteral("TESLIMALAN"));
    h.teslimEden = text(o, QStringLiteral("TESLIMEDEN"));
    v.kullanici = session.stamp();

    const QList<QJsonObject> rows = lines(o);
    // Counted before any card is looked up, so an oversized file costs no queries.
    if (rows.size() > maxVoucherLines)
        throw FileError{VoucherTexts::tooManyLines};
    const QString depo = workingWarehouse(h);
    int n = 0;
    for (const QJsonObject& l : rows) {
        ++n;
        refuseUnknownKeys(l, lineKeys, n);
        VoucherLine line;
        line.stokKodu = text(l, QStringLiteral("STOKKODU"));
        // ORDER BY ID makes the first card win when a code has more than one.
        QSqlQuery card = session.db().exec(
            QStringLiteral("SELECT STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID"),
            {{"k", line.stokKodu}});
        // An empty code is refused even if some card has an empty code, and the message carries
        // the line's place and the code as typed.
        if (line.stokKodu.isEmpty() || !card.next())
            throw FileError{VoucherTexts::unknownStockOnLine(n, line.stokKodu)};
        line.stokAdi = card.value(0).toString();
        line.birim = card.value(1).toString();
        // The card's rate is read before finish() releases the query, and only when the JSON gives
        // no KDVORAN.
        if (!number(l, QStringLiteral("KDVORAN"), n, &line.kdvOran))
            line.kdvOran = Amount::fromVariant(card.value(2));
        card.finish();
        // ADET is the only line number without a fallback.
        if (!number(l, QStringLiteral("ADET"), n, &line.adet))
            throw FileError{VoucherTexts::badLineNumber(n, QStringLiteral("ADET ") + VoucherTexts::invalidNumber)};
        if (!number(l, QStringLiteral("FIYAT"), n, &line.fiyat))
            line.fiyat = stockPriceOf(session, line.stokKodu, depo);
        // The rate is checked whether it came from the file or from the card, so 18.5 (not equal
        // to its rounding) or 100 is refused.
        if (line.kdvOran != line.kdvOran.rounded(0) || line.kdvOran < Amount() ||
            line.kdvOran > Amount::fromRaw(99 * Amount::scale))
            throw FileError{
                VoucherTexts::badLineNumber(n, QStringLiteral("KDV oranı 0 ile 99 arasında tam sayı olmalı."))};
        v.lines.append(line);
    }
    return v;
}

} // namespace

VoucherSaveOutcome importVoucher(Session& session, const QByteArray& json, bool dryRun, QString* fisNo)
{
    VoucherSaveRequest request;
    try {
        request.voucher = readVoucher(session, json);
    } catch (const FileError& e) {
        session.messages().warning(e.text);
        // The outcome carries id 0 and no number, with the focus on the lines.
        return {VoucherSaveResult::Refused, 0, {}, {e.text, VoucherField::Lines}};
    }
    // An import has no chooser to stop an issue beyond the balance, so sufficiency is always
    // checked.
    request.checkSufficiency = true;
    if (request.voucher.header.fisNo.isEmpty()) {
        // A proposed number is re-taken under the save's lock if another workstation uses it
        // first.
        request.numberProposed = true;
        request.voucher.header.fisNo = nextVoucherNumber(session.db());
    }
    const VoucherSaveOutcome outcome =
        dryRun ? checkVoucherForSave(session, request) : saveVoucher(session, std::move(request));
    if (fisNo)
        *fisNo = outcome.fisNo;
    return outcome;
}

} // namespace zs::stock
