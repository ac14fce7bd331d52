/*
 * Builds the path of a definition text under the session's definitions folder and opens it in the
 * desktop's default program. When the file is missing, the folder and the file are created first
 * from the given lines. Each failure is shown as a warning and answered with false.
 */
#include "widgets/DefinitionText.h"

#include "services/Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace zs {

QString noTextEditor(const QString& path)
{
    return QStringLiteral("Tanım dosyası hazır, ancak bu bilgisayarda metin dosyalarını açacak bir program tanımlı "
                          "değil. Dosyayı bir metin düzenleyiciyle açabilirsiniz:\n%1")
        .arg(QDir::toNativeSeparators(path));
}

QString definitionTextPath(const Session& session, const QString& name)
{
    return QDir(session.folder().definitions()).filePath(name + QStringLiteral(".txt"));
}

bool showDefinitionText(Session& session, const QString& name, const QStringList& startLines)
{
    const QString path = definitionTextPath(session, name);
    // An existing file is left as it is, so startLines never overwrite the user's own edits.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!QDir().mkpath(session.folder().definitions()) || !file.open(QIODevice::WriteOnly)) {
            session.messages().warning(QStringLiteral("Tanım dosyası oluşturulamadı: ") + path);
            return false;
        }
        for (const QString& line : startLines)
            file.write((line + u'\n').toUtf8());
    }
    // The file is there by now; what can fail is finding a program for it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        session.messages().warning(noTextEditor(path));
        return false;
    }
    return true;
}

} // namespace zs
