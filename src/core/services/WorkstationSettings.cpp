/*
 * Edits a small INI-style file as a list of lines. Every call loads the whole file, and each write
 * replaces it through QSaveFile, so lines it does not touch keep their text and order. Section
 * lookups are case-insensitive and look only in the first section of the given name. Plain name=
 * lines match anywhere by exact prefix. The read calls write their default back; the value calls
 * never write.
 */
#include "services/WorkstationSettings.h"

#include "db/DbError.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace zs {

namespace {
bool isSectionLine(const QString& line) { return line.trimmed().startsWith(u'[') && line.trimmed().endsWith(u']'); }
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}
// Index of "key=" inside the section, the end of the section (insert point), or -1 for both when
// the section is missing.
struct Location {
    int keyLine = -1;
    int sectionEnd = -1;
};
// For example, with the lines "[Yazicilar]", "a=1", "", "[B]" and a missing key b, sectionEnd ends
// at 2. A new key therefore goes after "a=1" and before the blank line.
Location locate(const QStringList& lines, const QString& section, const QString& key)
{
    Location loc;
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (isSectionLine(line)) {
            // Leaving the matching section ends the search, so later sections with the same name
            // are never read.
            if (inside)
                return loc;
            inside = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            if (inside)
                loc.sectionEnd = i + 1;
            continue;
        }
        if (!inside)
            continue;
        const int eq = line.indexOf(u'=');
        // eq > 0 skips lines that start with "=", since they have no key.
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            loc.keyLine = i;
            return loc;
        }
        if (!line.trimmed().isEmpty())
            loc.sectionEnd = i + 1;
    }
    return loc;
}
} // namespace

QStringList WorkstationSettings::load() const
{
    QFile f(m_path);
    // A missing or unreadable file reads as empty, so the first write creates the file with just
    // its section and entry.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

void WorkstationSettings::save(const QStringList& lines) const
{
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw UserError(QStringLiteral("%1 dosyası yazılamadı.").arg(m_path));
    QTextStream out(&f);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    // commit replaces the file only after all lines are written; if it fails, the old file stays
    // as it was.
    if (!f.commit())
        throw UserError(QStringLiteral("%1 dosyası yazılamadı.").arg(m_path));
}

QString WorkstationSettings::value(const QString& section, const QString& key) const
{
    // An empty section or key is looked up as "X", the same name that write stores it under.
    const QString s = section.isEmpty() ? QStringLiteral("X") : section;
    const QString k = key.isEmpty() ? QStringLiteral("X") : key;
    const QStringList lines = load();
    const Location loc = locate(lines, s, k);
    if (loc.keyLine < 0)
        return {};
    const QString& line = lines.at(loc.keyLine);
    // The value is the text after the first "=", trimmed, so a value may itself contain "=".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

QString WorkstationSettings::read(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString stored = value(section, key);
    // A key that is present with an empty value counts as absent, and the default is written over
    // it.
    if (!stored.isEmpty())
        return stored;
    write(section, key, defaultValue);
    return defaultValue;
}

QString WorkstationSettings::lineValue(const QString& name) const
{
    const QString prefix = name + u'=';
    // The match is case-sensitive and untrimmed, unlike value: " YaziciBul=1" does not match
    // YaziciBul.
    for (const QString& line : load())
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

void WorkstationSettings::write(const QString& section, const QString& key, const QString& value)
{
    const QString s = section.isEmpty() ? QStringLiteral("X") : section;
    const QString k = key.isEmpty() ? QStringLiteral("X") : key;
    QStringList lines = load();
    const Location loc = locate(lines, s, k);
    const QString entry = k + u'=' + value;
    if (loc.keyLine >= 0)
        lines[loc.keyLine] = entry;
    else if (loc.sectionEnd >= 0)
        lines.insert(loc.sectionEnd, entry);
    else
        lines << u'[' + s + u']' << entry;
    save(lines);
}

QString WorkstationSettings::readLine(const QString& name, const QString& defaultValue)
{
    QStringList lines = load();
    const QString prefix = name + u'=';
    int found = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(prefix)) {
            found = i;
            break;
        }
    QString value = found >= 0 ? lines.at(found).mid(prefix.size()) : QString();
    // An empty value is replaced in place when the line exists; otherwise a new line is appended
    // at the end of the file.
    if (value.isEmpty()) {
        value = defaultValue;
        if (found >= 0)
            lines[found] = prefix + defaultValue;
        else
            lines << prefix + defaultValue;
    }
    // The file is saved on every call, even when nothing changed.
    save(lines);
    return value;
}

} // namespace zs
