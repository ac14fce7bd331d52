#pragma once

#include <QString>

namespace zs {

class Database;

// What a value typed into the settings window must be, for the settings the program reads: an
// on/off switch takes "0" or "1"; a warehouse, department or revenue group code must name one
// that exists. Answers why a value is refused, or an empty text when it is accepted; settings
// the program does not know take any value.
QString checkSettingValue(Database& period, const QString& section, const QString& key, const QString& value);

} // namespace zs
