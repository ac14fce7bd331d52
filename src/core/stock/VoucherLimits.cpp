/*
 * Checks that a voucher's texts and figures fit their columns before anything is written. The
 * header texts are checked first, in table order, and the first problem focuses its field. Then
 * each line is checked in turn: its code, quantity, price, quantity times price, VAT and
 * VAT-inclusive amount. After that come the running totals, so the first figure too large names
 * its line, or the voucher when a total overflows.
 */
#include "stock/VoucherLimits.h"

#include "db/ColumnLimits.h"
#include "stock/VoucherArithmetic.h"

namespace zs::stock {

namespace {

std::optional<VoucherRefusal> refuse(const QString& text, VoucherField field)
{
    return VoucherRefusal{text, field};
}

// A figure of a line, or of the voucher when `line` is 0.
QString figureTooLarge(int line, const QString& field)
{
    return line > 0 ? VoucherTexts::badLineNumber(line, tooLargeText(field)) : tooLargeText(field);
}

} // namespace

std::optional<VoucherRefusal> checkVoucherLimits(const Voucher& v)
{
    const VoucherHeader& h = v.header;
    // The field name shown, the text, its width and where the focus goes; the order of the rows
    // decides which fault is reported first.
    const struct {
        const char* field;
        const QString& text;
        int width;
        VoucherField focus;
    } texts[] = {
        {"Fiş No", h.fisNo, 20, VoucherField::Number},
        {"Açıklama", h.aciklama, voucherDescriptionWidth, VoucherField::None},
        {"Evrak No", h.dno, 20, VoucherField::None},
        {"Satıcı Kodu", h.cariKodu, 20, VoucherField::Vendor},
        {"Giriş Deposu", h.gdepo, 2, VoucherField::Receiving},
        {"Çıkış Deposu", h.cdepo, 2, VoucherField::Issuing},
        {"Teslim Alan", h.teslimAlan, 20, VoucherField::None},
        {"Teslim Eden", h.teslimEden, 20, VoucherField::None},
    };
    for (const auto& t : texts)
        if (const QString problem = columnlimits::textProblem(QString::fromUtf8(t.field), t.text, t.width);
            !problem.isEmpty())
            return refuse(problem, t.focus);

    // Each figure is checked before it is added, so no sum can leave the fixed-point range.
    Amount tutar, kdv, adet;
    // Lines are numbered from 1 in their stored order, matching the numbers the other voucher
    // checks give.
    int n = 0;
    for (const VoucherLine& l : v.lines) {
        ++n;
        if (const QString problem = columnlimits::textProblem(VoucherTexts::badLineNumber(n, QStringLiteral("Stok kodu")),
                                                              l.stokKodu, 20);
            !problem.isEmpty())
            return refuse(problem, VoucherField::Lines);
        if (!l.adet.fitsColumn())
            return refuse(figureTooLarge(n, QStringLiteral("Adet")), VoucherField::Lines);
        if (!l.fiyat.fitsColumn())
            return refuse(figureTooLarge(n, QStringLiteral("Fiyat")), VoucherField::Lines);
        // An empty answer means the product left the column's range.
        const std::optional<Amount> amount = columnProduct(l.adet, l.fiyat);
        if (!amount)
            return refuse(figureTooLarge(n, QStringLiteral("Tutar")), VoucherField::Lines);
        // A rate outside 0..99 is refused by the voucher's checks; here it only must not overflow.
        const bool rateValid = l.kdvOran >= Amount() && l.kdvOran <= Amount::fromRaw(99 * Amount::scale);
        const LineAmounts a = lineAmounts(rateValid ? l.kdvOran : Amount(), l.adet, l.fiyat);
        if (!a.kdvTutar.fitsColumn() || !(a.tutar + a.kdvTutar).fitsColumn())
            return refuse(figureTooLarge(n, QStringLiteral("KDV dahil tutar")), VoucherField::Lines);
        // The sums are updated in place and checked at once; the grand total is checked as tutar
        // plus kdv, since each part fitting does not make their sum fit.
        if (!(tutar += a.tutar).fitsColumn() || !(kdv += a.kdvTutar).fitsColumn() ||
            !(tutar + kdv).fitsColumn())
            return refuse(figureTooLarge(0, QStringLiteral("Fişin toplamı")), VoucherField::Lines);
        // Quantities across lines are summed separately from money, with the same column limit.
        if (!(adet += l.adet).fitsColumn())
            return refuse(figureTooLarge(0, QStringLiteral("Fişin toplam adedi")), VoucherField::Lines);
    }
    return std::nullopt;
}

} // namespace zs::stock
