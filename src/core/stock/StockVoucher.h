#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zs::stock {

// The six kinds of stock voucher, in the order the type drop-down offers them; the rules of each
// (which warehouse receives, which issues, whether a vendor is named) hang on this order.
namespace VoucherTypes {
inline const QString purchase = QStringLiteral("ALIS");
inline const QString transfer = QStringLiteral("TRANSFER");
inline const QString consumption = QStringLiteral("TUKETIM");
inline const QString wastage = QStringLiteral("ZAYII");
inline const QString vendorReturn = QStringLiteral("IADE");
inline const QString production = QStringLiteral("URETIM");

const QStringList& all();                    // ALIS, TRANSFER, TUKETIM, ZAYII, IADE, URETIM
int position(const QString& type);           // -1 for a type that is not one of them
bool receivingEditable(const QString& type); // ALIS, TRANSFER
bool issuingEditable(const QString& type);   // every type but ALIS
bool vendorEditable(const QString& type);    // ALIS, IADE
// DURUM of the header and its lines: "GIRIS" for a purchase, "CIKIS" for the others.
QString direction(const QString& type);
} // namespace VoucherTypes

// One line of a voucher as the grid holds it and STOKHAREKET keeps it.
struct VoucherLine {
    QString stokKodu;
    QString stokAdi;
    QString birim;
    Amount kdvOran;
    Amount adet;
    Amount fiyat;
    Amount kdvTutar;
    Amount tutar;
    // Production writes one voucher over several warehouses and product movement kinds: the
    // line's own issuing warehouse and receiver text, empty for the header's.
    QString cdepo{};
    QString talan{};
    // The grid row a screen's line was typed in (from 1), so a refusal names the row the clerk
    // sees; 0 for lines from elsewhere, named by their place among the lines.
    int row = 0;
};

// The header fields a user fills; the totals are computed from the lines.
struct VoucherHeader {
    QDate tarih;
    QString fisNo;
    QString aciklama;
    QString islemTipi;
    QString gdepo;
    QString cdepo;
    QString cariKodu;
    QDate dtarih;
    QString dno;
    QString teslimAlan;
    QString teslimEden;
};

struct Voucher {
    int id = 0; // 0 for a voucher not yet saved
    VoucherHeader header;
    QList<VoucherLine> lines;
    QString kullanici;         // creation stamp
    QString sonTarihKullanici; // last-edit stamp
    QString ayir{};            // AYIR of every line: "OtoUret"/"ManuelUret" for production, else empty
};

// The most lines one voucher holds: what the line grid shows and an edit accepts.
constexpr int maxVoucherLines = 250;

// The warehouse the choosers and the sufficiency check look at: the receiving warehouse of a
// purchase, the issuing warehouse of every other type.
inline QString workingWarehouse(const VoucherHeader& h)
{
    return h.islemTipi == VoucherTypes::purchase ? h.gdepo : h.cdepo;
}

} // namespace zs::stock
