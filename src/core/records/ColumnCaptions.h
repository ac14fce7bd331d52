#pragma once

#include <QString>

namespace zs {

// The Turkish caption of a column name that many tables share (KODU "Kodu", AFIYAT "Alış Fiyatı",
// SonTarihKullanici "Son Değişiklik"), looked up regardless of case; the name itself when the
// table does not know it. A record kind declares its own captions first (RecordKind::caption);
// query reports, whose columns are whatever the user's SQL names, head their columns with this.
QString commonCaption(const QString& column);

} // namespace zs
