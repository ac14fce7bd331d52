/*
 * Maps a template number to its file in the program folder, reads and writes those files, reads
 * rows of the RAPOR registry as TemplateEntry values, and keeps each workstation's printer choice
 * in its settings, keyed by the template's file name.
 */
#include "reports/TemplateStore.h"

#include "db/Database.h"
#include "services/LimitedFile.h"
#include "services/ProgramFolder.h"
#include "services/WorkstationSettings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zs {

// The number shown is the row's ID, not its FISID.
QString TemplateEntry::choiceText() const { return QStringLiteral("%1: %2").arg(id).arg(title); }

// No padding: 7 gives "7.html".
QString templateFileName(int number) { return QStringLiteral("%1.html").arg(number); }

QString templatePath(const ProgramFolder& folder, int number)
{
    return folder.reports() + u'/' + templateFileName(number);
}

std::optional<QString> readTemplateFile(const QString& path)
{
    QFile f(path);
    // The open test answers nullopt for a missing or unreadable file before the size-limited read.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    f.close();
    return QString::fromUtf8(readLimitedFile(path, filelimits::reportTemplate));
}

bool writeTemplateFile(const QString& path, const QString& text, QString* error)
{
    // Creates the reports folder on a first save; if that fails, the open below fails and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // The three steps stop at the first failure and errorString reports it; the existing file is
    // replaced only by a successful commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

namespace {
TemplateEntry entryOf(const QSqlQuery& q)
{
    TemplateEntry e;
    // Columns are read by name, so each query feeding this must select all five.
    e.id = q.value(QStringLiteral("ID")).toInt();
    e.fisId = q.value(QStringLiteral("FISID")).toInt();
    e.reportName = q.value(QStringLiteral("RAPORADI")).toString();
    e.title = q.value(QStringLiteral("RAPORICERIK")).toString();
    e.order = q.value(QStringLiteral("SIRA")).toInt();
    return e;
}
} // namespace

QList<TemplateEntry> activeTemplates(Database& period, const QString& reportName)
{
    QSqlQuery q = period.exec(QStringLiteral("SELECT ID, FISID, RAPORADI, RAPORICERIK, SIRA FROM RAPOR "
                                             "WHERE RAPORADI = :n AND AKTIF = 1 ORDER BY SIRA, ID"),
                              {{QStringLiteral("n"), reportName}});
    QList<TemplateEntry> out;
    while (q.next())
        out << entryOf(q);
    return out;
}

std::optional<TemplateEntry> findTemplate(Database& period, int id)
{
    QSqlQuery q = period.exec(QStringLiteral("SELECT ID, FISID, RAPORADI, RAPORICERIK, SIRA FROM RAPOR WHERE ID = :id"),
                              {{QStringLiteral("id"), id}});
    // No row with that ID answers nullopt.
    if (!q.next())
        return std::nullopt;
    return entryOf(q);
}

QString rememberedPrinter(const WorkstationSettings& workstation, const QString& fileName)
{
    return workstation.value(QStringLiteral("Yazicilar"), fileName);
}

void rememberPrinter(WorkstationSettings& workstation, const QString& fileName, const QString& printer)
{
    workstation.write(QStringLiteral("Yazicilar"), fileName, printer);
}

bool printsThroughChoice(const WorkstationSettings& workstation)
{
    // Only the exact text "1" turns the choice dialog on; any other value, or none, means straight
    // printing.
    return workstation.lineValue(QStringLiteral("YaziciBul")) == QLatin1String("1");
}

} // namespace zs
