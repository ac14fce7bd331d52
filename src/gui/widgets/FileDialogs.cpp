/*
 * Uses the writable documents folder when it is known and exists, else the home folder, and joins
 * file names onto it.
 */
#include "widgets/FileDialogs.h"

#include <QDir>
#include <QStandardPaths>

namespace zs {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString inDocuments(const QString& fileName)
{
    return QDir(documentsFolder()).filePath(fileName);
}

} // namespace zs
