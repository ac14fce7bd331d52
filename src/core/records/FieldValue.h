#pragma once

#include "records/RecordKind.h"

#include <QVariant>

namespace zs::fieldvalue {

// The typed value of a field from text as a user types it: "1.500,00" for an amount, "1.500" for
// a whole number, "05.03.2025" for a date, an entry's text for a fixed list, "1"/"0" for a check
// box. Empty text is a null value. `ok` turns false when the text does not fit the type.
QVariant fromText(const FieldDef& field, const QString& text, bool* ok);
// The typed value of a stored column.
QVariant fromStored(const FieldDef& field, const QVariant& stored);
// The value bound to the column: a number, a date, 1/0, the entry's text or position.
QVariant toBound(const FieldDef& field, const QVariant& value);
// The value as a control shows it ("1.500,00", "05.03.2025", "B", "1").
QString display(const FieldDef& field, const QVariant& value);
// The value as plain text for comparisons and for callers that read text ("1500.5", "05.03.2025").
QString plain(const FieldDef& field, const QVariant& value);

// The warning for a value that does not fit the field (bad number, out of range, bad date).
QString invalidMessage(const FieldDef& field);
// True when a whole number lies inside the field's range (or the field has none).
bool inRange(const FieldDef& field, const QVariant& value);
// The label without its colon and accelerator: "İnd % :" -> "İnd %".
QString bareLabel(const QString& label);

} // namespace zs::fieldvalue
