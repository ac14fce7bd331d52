#pragma once

#include <QString>

namespace zs {

// Where the program's file dialogs open: the user's documents (the home folder when there is
// none), never the program's own folder.
QString documentsFolder();
// A proposed file name in that folder.
QString inDocuments(const QString& fileName);

} // namespace zs
