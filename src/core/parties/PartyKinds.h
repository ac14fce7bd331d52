#pragma once

#include "records/RecordKind.h"

namespace zs {

// Departments (DEPARTMAN): the selling units the tills and the product movements name by code.
const RecordKind& departmentKind();
// Vendors (SATICI): suppliers named by purchase and return vouchers (STOKFIS.CARIKODU).
const RecordKind& vendorKind();
// Personnel (PERSONEL): staff named by vouchers and by their own account.
const RecordKind& personnelKind();
// A vendor's manual account movements (SATCISL); the code is the vendor's.
const RecordKind& vendorMovementKind();
// A person's account movements (PERSISL); the code is the person's.
const RecordKind& personnelMovementKind();

namespace PartyTexts {
inline const QString deleteQuestion = QStringLiteral("Kayıt Silmek\r\nKaydı Silmek İstiyormusunuz");
inline const QString movementsExist = QStringLiteral("-Hareketi Var Silinemez /  ");
inline const QString notFound = QStringLiteral("Depo bulunamadı.");
inline const QString voucherLine = QStringLiteral("İşlem Yapamazsınız !");
inline const QString deleted = QStringLiteral("Silindi");
} // namespace PartyTexts

} // namespace zs
