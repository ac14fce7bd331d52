#pragma once

#include "services/Amount.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zs {
class Database;
class Session;
} // namespace zs

namespace zs::stock {

// A par level of a stock card in a warehouse (STOKSEVIYE): when what is on hand falls to the
// reorder point ("Asgari") or below, order up to the full level ("Azami").
struct ParLevel {
    QString stokKodu;
    QString depo;
    Amount asgari;
    Amount azami;
};

namespace ParTexts {
inline const QString minBelowZero = QStringLiteral("Asgari miktar sıfırdan küçük olamaz.");
inline const QString maxBelowMin = QStringLiteral("Azami miktar asgari miktardan küçük olamaz.");
// "Stok kartı bulunamadı: 0101", "Depo bulunamadı: 09"
QString unknownCard(const QString& sk);
QString unknownWarehouse(const QString& depo);
} // namespace ParTexts

// The card's levels, by warehouse code.
QList<ParLevel> parLevelsOfCard(Database& db, const QString& sk);
// The levels of one warehouse, by stock code; every warehouse's when `depo` is empty.
QList<ParLevel> parLevels(Database& db, const QString& depo = {});

// Sets a card's level in a warehouse, replacing the one it had; checks the card, the warehouse and
// the figures first (UserError with the refusal) and writes the change to the audit log when
// "LogKaydet" is on. Two workstations setting the same level at once write one row.
void setParLevel(Session& session, const ParLevel& level);
// Removes it; answers false when there was none.
bool removeParLevel(Session& session, const QString& sk, const QString& depo);

// A card's level in one warehouse as a screen edits it: both figures, or neither (no level).
struct ParEdit {
    QString depo;
    std::optional<Amount> asgari;
    std::optional<Amount> azami;
};
// Writes a card's levels in one transaction: each warehouse gets its level, or loses it. A refused
// row (one figure without the other, a figure the level refuses) names its warehouse and nothing
// is written.
void saveCardParLevels(Session& session, const QString& sk, const QList<ParEdit>& rows);

} // namespace zs::stock
