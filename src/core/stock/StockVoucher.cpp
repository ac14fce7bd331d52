/*
 * Works out from a voucher type's place in all() which header fields a voucher of that type may
 * edit, and the DURUM direction its lines carry.
 */
#include "stock/StockVoucher.h"

namespace zs::stock::VoucherTypes {

const QStringList& all()
{
    static const QStringList types{purchase, transfer, consumption, wastage, vendorReturn, production};
    return types;
}

int position(const QString& type)
{
    // indexOf gives -1 for an unknown type, so each editable check below answers false for it.
    return int(all().indexOf(type));
}

bool receivingEditable(const QString& type)
{
    const int p = position(type);
    return p == 0 || p == 1;
}

bool issuingEditable(const QString& type)
{
    return position(type) >= 1;
}

bool vendorEditable(const QString& type)
{
    const int p = position(type);
    return p == 0 || p == 4;
}

QString direction(const QString& type)
{
    return type == purchase ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
}

} // namespace zs::stock::VoucherTypes
