#pragma once

#include <QString>
#include <QStringList>

namespace zs {

class Session;

// Opens "Tanim/<name>.txt" of the program folder in the desktop's text editor, so the users keep
// their own lists (units ...). A missing folder or file is created first, with `startLines`
// (the entries the screen offers, one a line) so the user starts from the list already known.
bool showDefinitionText(Session& session, const QString& name, const QStringList& startLines = {});
// The warning when the file is there but the computer has no program that opens text files.
QString noTextEditor(const QString& path);
// The path of a definition text, without touching the disk.
QString definitionTextPath(const Session& session, const QString& name);

} // namespace zs
