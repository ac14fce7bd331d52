#pragma once

#include <QList>
#include <QString>

namespace zs {
class Database;
class ProgramFolder;
}

namespace zs::reports {

// One template the program ships: registered under `reportName` with the title `title`.
struct DefaultTemplate {
    QString reportName;
    QString title;
    QString resource; // file under :/zs/templates
};

// Every shipped template; each list adds its own here.
const QList<DefaultTemplate>& defaultTemplates();
// The text of a shipped template or sample file.
QString defaultTemplateText(const QString& resource);

// Copies the program's default templates into the "rapor" folder (never overwriting a user's
// edited file) and registers the missing ones in RAPOR; installs the sample query files into
// "OzelRapor" the same way. Run by `zoltavik-cli init` and `demo`. Running it again changes
// nothing.
void installDefaultTemplates(Database& period, const ProgramFolder& folder);

} // namespace zs::reports
