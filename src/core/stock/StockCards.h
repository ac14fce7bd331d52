#pragma once

#include <QString>
#include <QStringList>

namespace zs {
class Database;
}

namespace zs::stock {

namespace StockCardTexts {
// A card that was there when the work was prepared and is gone when it is written.
inline const QString cardGone =
    QStringLiteral("%1 kodlu stok kartı artık yok: başka bir iş istasyonunda kodu değiştirilmiş ya da silinmiş. "
                   "Hiçbir şey kaydedilmedi; yeniden deneyiniz.");
} // namespace StockCardTexts

// The codes among `codes` that no stock card has, in the order given (each once).
//
// Every writer of movement lines asks it inside its write transaction, after taking the costing
// lock of its codes: "Stok Kodu Değiştir" takes the same lock, so a card found here cannot be
// renamed or deleted before the lines commit, and a line is never booked on a code whose card is
// gone (the card was checked earlier, before the transaction, by the screen or the import).
QStringList codesWithoutCard(Database& db, const QStringList& codes);

} // namespace zs::stock
