#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zs {

class Database;
class ProgramFolder;
class WorkstationSettings;

// One registered template (a row of RAPOR).
struct TemplateEntry {
    int id = 0;
    int fisId = 0;
    QString reportName;
    QString title;
    int order = 0;
    // "12: Depo listesi": the output choice dialog's entry; the number is read back up to ":".
    QString choiceText() const;
};

// Template files live in the program folder as "rapor/<number>.html".
QString templateFileName(int number); // "12.html", also the printer key of the workstation file
QString templatePath(const ProgramFolder& folder, int number);

// Reads a template file; nullopt when it is missing or unreadable. A file above
// filelimits::reportTemplate is refused with a UserError.
std::optional<QString> readTemplateFile(const QString& path);
// Writes atomically, so a failed save keeps the previous file. Answers false on failure.
bool writeTemplateFile(const QString& path, const QString& text, QString* error = nullptr);

// The active templates registered under a report name, by SIRA.
QList<TemplateEntry> activeTemplates(Database& period, const QString& reportName);
std::optional<TemplateEntry> findTemplate(Database& period, int id);

// The printer this workstation prints `fileName` on directly, as remembered under [Yazicilar];
// empty when none is. Reading writes nothing.
QString rememberedPrinter(const WorkstationSettings& workstation, const QString& fileName);
// Remembers the printer a direct print of `fileName` went to, so that the next one asks nothing.
void rememberPrinter(WorkstationSettings& workstation, const QString& fileName, const QString& printer);
// "YaziciBul=1" in the workstation file: vouchers print through the output choice dialog (preview,
// design, print); otherwise straight to the printer of their type's first template.
bool printsThroughChoice(const WorkstationSettings& workstation);

} // namespace zs
