#pragma once

#include <QString>

namespace zs {

class Session;

// Opens "Tanim/<name>.txt" of the program folder in the desktop's text editor, so the users keep
// their own lists (units ...). A missing folder or file is created empty first.
bool showDefinitionText(Session& session, const QString& name);
// The path of a definition text, without touching the disk.
QString definitionTextPath(const Session& session, const QString& name);

} // namespace zs
