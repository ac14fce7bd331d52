#include "cli/Commands.h"

#include <QTextStream>

namespace zs::cli {
int init(const QStringList&) { QTextStream(stderr) << "init: not built yet\n"; return 3; }
int demo(const QStringList&) { QTextStream(stderr) << "demo: not built yet\n"; return 3; }
} // namespace zs::cli
