#pragma once

#include "services/Amount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::product {

// Product vouchers: movements of finished products in one warehouse. The header is a row of
// URUNFIS, the lines rows of URUNHAR carrying the header's number, date, warehouse, department,
// person and stamps. Production adds to a warehouse's product balance, every other type takes.
//
// Production writes its product voucher with insertProductVoucher inside its own transaction,
// beside its stock issue voucher; the editor and the import save through ProductVoucherSave.

// The six types in the order the "İşlem Türü" drop-down offers them.
namespace ProductVoucherTypes {
inline const QString sale = QStringLiteral("SATIS");
inline const QString unpaid = QStringLiteral("ODENMEZ");
inline const QString complimentary = QStringLiteral("IKRAM");
inline const QString staffMeal = QStringLiteral("PERSONEL");
inline const QString waste = QStringLiteral("ZAYII");
inline const QString production = QStringLiteral("URETIM");

const QStringList& all(); // SATIS, ODENMEZ, IKRAM, PERSONEL, ZAYII, URETIM
bool isType(const QString& type);
// The unit price a line of this type takes when a product is chosen: a sale the product's sale
// price (URUN.FIYAT), unpaid and complimentary items nothing, the others the product's cost.
Amount linePrice(const QString& type, Amount salePrice, Amount cost);
} // namespace ProductVoucherTypes

struct ProductVoucherLine {
    QString kodu;
    QString urunAdi; // read with the line, never written
    Amount adet;
    Amount fiyat;
    Amount tutar; // adet x fiyat, worked out again by every write
};

struct ProductVoucher {
    int id = 0;    // 0 until written
    int fisNo = 0; // 0: the writer takes the next free number
    QDate tarih;
    QString saat; // time text of the header
    QString no;   // "NO" of the lines; the header always says "1"
    QString islemTuru;
    QString cdepart; // warehouse code (DEPO)
    QString sdepart; // selling department code (DEPARTMAN)
    QString pkodu;   // personnel code, may be empty
    QString aciklama;
    QString kullanici;         // creation stamp
    QString sonTarihKullanici; // last-edit stamp
    QList<ProductVoucherLine> lines;
};

constexpr int firstProductVoucherNumber = 1000001;
constexpr int maxProductVoucherLines = 250;

// The time of day as the voucher's SAAT holds it, in the long time format ("14:05:09").
QString voucherTime(const QTime& time);

// "Fiş No" as typed: a positive whole number that fits the integer column; nullopt otherwise.
std::optional<int> parseProductVoucherNumber(const QString& text);

// The number proposed for a new voucher: one after the newest voucher's number (1000001 for the
// first), passing over numbers already used.
int nextProductVoucherNumber(Database& db);
// True when a voucher other than `exceptId` has this number.
bool productVoucherNumberTaken(Database& db, int fisNo, int exceptId = 0);

// Line amounts worked out again; the total is their sum at two places.
void recomputeProductVoucher(ProductVoucher& voucher);
Amount productVoucherTotal(const ProductVoucher& voucher);

// Inside the caller's transaction (it joins one, commits nothing of its own): holds the number
// lock until that transaction ends, takes the next free number when `fisNo` is 0, writes the
// header and the lines and fills `id` and `fisNo`. A number given that another voucher holds
// answers false and writes nothing. The lines' SAAT is `savedAt`, else the header's time.
bool insertProductVoucher(Database& db, ProductVoucher& voucher, const QString& savedAt = {});
// The same with what the session knows filled in where empty: the creation stamp, today's date
// and the time of day.
bool insertProductVoucher(Session& session, ProductVoucher& voucher);

// Inside the caller's transaction: an edited voucher's header rewritten and its lines replaced.
// A number another voucher holds answers false and writes nothing.
bool updateProductVoucher(Database& db, ProductVoucher& voucher, const QString& savedAt = {});

// Inside the caller's transaction: the voucher's lines (of `voucher.id`) replaced by its lines,
// carrying its header. The lines' SAAT is `savedAt`, else the header's time.
void writeProductVoucherLines(Database& db, const ProductVoucher& voucher, const QString& savedAt = {});

// Inside a transaction, before a voucher number is checked: holds every other save of a product
// voucher (screen, import, production) until the transaction ends, so a number is taken once.
void lockProductVoucherNumbers(Database& db);

// A saved voucher with its lines in their order and the products' names; nullopt when missing.
std::optional<ProductVoucher> loadProductVoucher(Database& db, int id);

// Inside the caller's transaction: the lines, then the header.
void deleteProductVoucher(Database& db, int id);

// The product balance of warehouse `depot`: the quantity produced there (URETIM) minus every
// other movement of the product there; up to and including `asOf` when it is valid, else of
// every date. Codes are compared exactly.
Amount productBalance(Database& db, const QString& depot, const QString& code, const QDate& asOf = {});

} // namespace zs::product
