#pragma once

#include "stock/StockVoucher.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zs {
class Session;
}

namespace zs::stock {

namespace VoucherTexts {
inline const QString typeMissing = QStringLiteral("-İşlem Tipi Seçin");
inline const QString numberMissing = QStringLiteral("-Fiş No Girin");
inline const QString numberTaken = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!");
inline const QString unknownStock = QStringLiteral("Stok kodu bulunamadı.");
inline const QString receivingMissing = QStringLiteral("Stok Giriş Deposu Seçilmelidir.");
inline const QString sameWarehouses = QStringLiteral("Giriş ve Çıkış Depoları Aynı Olamaz");
inline const QString vendorMissing = QStringLiteral("Cari Seçilmelidir.");
inline const QString unknownVendor = QStringLiteral("Satıcı bulunamadı.");
inline const QString warehousesMissing = QStringLiteral("Depolar Seçilmelidir.");
inline const QString issuingMissing = QStringLiteral("Stok Çıkış Deposu Seçilmelidir.");
inline const QString mainWarehouseOnly = QStringLiteral("AnaDepo dışında bir depoya ALIS fişi işlenemez.");
inline const QString productionLocked = QStringLiteral("Üretim Fişi Değiştirilemez");
inline const QString tooManyLines = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\n250 satır fazla!");
inline const QString invalidNumber = QStringLiteral("Geçersiz sayı girdiniz.");
inline const QString priceUpdateFailed = QStringLiteral("Stok fiyatları guncellenemedi");
inline const QString changedMeanwhile =
    QStringLiteral("Bu fiş siz düzenlerken başka bir iş istasyonunda değiştirilip kaydedildi.\r\n\r\n"
                   "Yazdıklarınız ekranda duruyor, hiçbiri kaybolmadı.\r\n"
                   "- Diğer değişikliği görmek için kaydetmeden çıkıp fişi yeniden açınız.\r\n"
                   "- Kendi yazdıklarınızı yine de kaydetmek için bir kez daha kaydediniz.");
// A code a voucher names that no card of its table has.
inline const QString unknownReceiving = QStringLiteral("Giriş deposu bulunamadı: %1");
inline const QString unknownIssuing = QStringLiteral("Çıkış deposu bulunamadı: %1");
inline const QString unknownReceiver = QStringLiteral("Teslim alan personel bulunamadı: %1");
inline const QString unknownDeliverer = QStringLiteral("Teslim eden personel bulunamadı: %1");
inline const QString gridFull = QStringLiteral("Fişin bütün satırları dolu: bir fişe en çok 250 satır girilebilir.");
// "Yetersiz stok. ..." with the card's name, the warehouse and the balance.
QString insufficientStock(const QString& stockName, const QString& warehouse, Amount balance);
// A line whose quantity, price or VAT rate cannot be read.
QString badLineNumber(int lineNumber, const QString& what);
// A line whose typed code names no stock card: "3. satır, \"YOK\": Stok kodu bulunamadı."
QString unknownStockOnLine(int lineNumber, const QString& code);
inline const QString noLines =
    QStringLiteral("Fişte hiç stok satırı yok. Kaydetmek için en az bir satır giriniz; fişin kendisini silmek "
                   "için fiş listesinde \"Seçili Kayıtı Sil\"i kullanınız.");
inline const QString negativeQuantity = QStringLiteral("Adet sıfırdan küçük olamaz.");
inline const QString negativePrice = QStringLiteral("Fiyat sıfırdan küçük olamaz.");
} // namespace VoucherTexts

// Where the editor puts the focus after a refusal.
enum class VoucherField { None, Type, Number, Lines, Receiving, Issuing, Vendor };

struct VoucherRefusal {
    QString text;
    VoucherField field = VoucherField::None;
    int row = 0; // the grid row at fault, for the editor's cursor; 0 when none
};

// The number a refusal gives a line: its grid row, or its place among the lines (from 1).
int lineNumberOf(const VoucherLine& line, int index);

// The save's checks, in the order the voucher screen runs them: type and number given, the number
// free (among vouchers other than `v.id` that are not production vouchers), at least one line,
// every line's stock card known (named with its row and code), then `lineProblem` (a line whose
// numbers could not be read), no negative quantity or price, then the warehouses and the vendor
// by type (a vendor named on any type must exist), the main-warehouse rule of purchases, and last
// that every warehouse and person the voucher names exists. The first that fails answers its warning.
// A number the save proposes itself (`numberProposed`) is taken under the save's lock and not
// checked here.
std::optional<VoucherRefusal> checkVoucher(Session& session, const Voucher& v,
                                           const std::optional<VoucherRefusal>& lineProblem = std::nullopt,
                                           bool numberProposed = false);

// The stock chooser's sufficiency check over a whole voucher, for vouchers that come in without
// the chooser: with "Stok kalan kontrolü" on, no line of a type other than a purchase may issue
// more than its warehouse holds (lines of one stock code counted together).
std::optional<VoucherRefusal> checkSufficiency(Session& session, const Voucher& v);

// The grid's text cells of one line: marker, code, name, unit, VAT rate, quantity, price, and the
// grid row they stand in (from 1).
struct LineCells {
    QString marker;
    QString code;
    QString name;
    QString unit;
    QString rate;
    QString quantity;
    QString price;
    int row = 0;
    bool operator==(const LineCells&) const = default;
};
// The saved lines of a grid: rows marked "+" with a stock code, in order, with their amounts
// worked out. Answers the first line whose quantity is empty or not a number, whose price is not
// a number or whose VAT rate is not a whole number from 0 to 99 (for checkVoucher to report).
std::optional<VoucherRefusal> linesFromCells(const QList<LineCells>& rows, QList<VoucherLine>* lines);

} // namespace zs::stock
