#pragma once

#include "db/Schema.h"

#include <QString>

#include <optional>

namespace zs {

// What a column of the period's tables keeps, as the schema declares it: the widest text, the
// range of a whole number. Both engines are held to it, so SQLite stores nothing PostgreSQL
// would refuse.
namespace columnlimits {

// The declared column; nullopt for a table or column the schema does not name.
std::optional<ColumnDef> periodColumn(const QString& table, const QString& column);

// The refusal of a text too long for its column or holding a NUL character, naming the field
// ("Açıklama en çok 150 karakter olabilir; 151 karakter yazıldı."); empty when it fits.
QString textProblem(const QString& field, const QString& text, int width);
// The same against the declared column; empty for a column without a width.
QString textProblem(const QString& field, const QString& text, const QString& table, const QString& column);

// The refusal of a whole number its INTEGER or SMALLINT column cannot keep; empty when it fits.
QString wholeProblem(const QString& field, qint64 value, const QString& table, const QString& column);

} // namespace columnlimits
} // namespace zs
