#pragma once

#include <QString>
#include <QStringList>

namespace zs {

// The per-workstation file (printer per template in [Yazicilar], and the plain line
// "YaziciBul=0/1" wherever it stands). Edited line by line so that whatever else the file holds,
// and its order, survive every write.
class WorkstationSettings {
public:
    explicit WorkstationSettings(QString path) : m_path(std::move(path)) {}

    // Empty section or key become "X"; an empty value becomes the default, which is written back.
    QString read(const QString& section, const QString& key, const QString& defaultValue);
    void write(const QString& section, const QString& key, const QString& value);
    // The value of the first line "name=..." anywhere in the file; appended with the default when
    // absent or empty.
    QString readLine(const QString& name, const QString& defaultValue);
    // The same two reads without writing anything: empty when the key or line is absent or empty.
    // Printing uses these, so that a print that went nowhere leaves the file as it was.
    QString value(const QString& section, const QString& key) const;
    QString lineValue(const QString& name) const;

    QString path() const { return m_path; }

private:
    QStringList load() const;
    void save(const QStringList& lines) const;
    QString m_path;
};

} // namespace zs
