#pragma once

#include "records/RecordKind.h"

namespace zs {

// Product vouchers (URUNFIS with their lines in URUNHAR): the list "Urun Fişleri Listesi" and the
// header fields of the editor "Urun Fiş İşlemi".
const RecordKind& productVoucherKind();

namespace ProductVoucherTexts {
inline const QString productionLocked = QStringLiteral("Üretim Fişi Değiştirilemez");
inline const QString numberTaken = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\nNo Kullanılmış!\r\nYeni Kodu girin!");
inline const QString numberInvalid = QStringLiteral("Fiş No 1 ile 2147483647 arasında bir tam sayı olmalı.");
inline const QString unknownProduct = QStringLiteral("Ürün kodu bulunamadı.");
inline const QString warehouseMissing = QStringLiteral("%1 Kodlu depo bulunamadı.");
inline const QString departmentMissing = QStringLiteral("%1 Kodlu departman bulunamadı.");
inline const QString warehouseNotFound = QStringLiteral("Depo bulunamadı.");
inline const QString departmentNotFound = QStringLiteral("Departman bulunamadı.");
inline const QString personnelNotFound = QStringLiteral("Personel bulunamadı.");
inline const QString quantityMissing = QStringLiteral("ADET GİRİN");
inline const QString invalidNumber = QStringLiteral("Geçersiz sayı girdiniz.");
inline const QString gridFull = QStringLiteral("Fişin bütün satırları dolu: bir fişe en çok 250 satır girilebilir.");
inline const QString tooManyLines = QStringLiteral("İşlem Onaylanmadı Nedeni :\r\n250 satır fazla!");
} // namespace ProductVoucherTexts

} // namespace zs
