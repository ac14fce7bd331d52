#pragma once

#include "stock/ProcedureRow.h"

#include "services/Amount.h"

#include <QHash>
#include <QString>

namespace zs {
class Database;
class Session;
}

namespace zs::product {

// The product cost update (up_UrunMaliyetGuncelle): every recipe line of product `code` (empty:
// of every product) is valued at the stock price of its item in the product's production
// warehouse (URUN.CDEPART of the code's first card): BMALIYET the price, SONBMALIYET =
// (ORAN + FIRE) x BMALIYET, both rounded to four decimals. Every card of the code gets the sum of
// its rounded line costs as MALIYET, 0 without lines. `average` chooses the moving average or the
// last purchase price, as the stock price does.
//
// One read of the recipe lines, one price look-up per stock item and warehouse, and the changed
// lines and cards written with one statement each; rows already right are not written. Runs in
// the caller's transaction when there is one. Answers "OK".
stock::ProcedureRow up_UrunMaliyetGuncelle(Database& db, const QString& code, bool average);

// Every card of product `code` (empty: of every product) gets its code's total in `totals` (0 for
// a code not there) as MALIYET; only cards whose stored cost differs are written, in the caller's
// transaction. Answers how many were written.
int writeProductCosts(Database& db, const QHash<QString, Amount>& totals, const QString& code);

// The call the screens make: the session's stock price setting, and the warning "Maliyetler
// guncellenemedi" when the answer is not "OK". True when it succeeded.
bool updateProductCost(Session& session, const QString& code);

} // namespace zs::product
