#include "cli/Commands.h"

#include <QTextStream>

namespace zs::cli {
int report(const QStringList&) { QTextStream(stderr) << "report: not built yet\n"; return 3; }
int exportList(const QStringList&) { QTextStream(stderr) << "export: not built yet\n"; return 3; }
} // namespace zs::cli
