#include "cli/Commands.h"

#include <QTextStream>

namespace zs::cli {
int stock(const QStringList&) { QTextStream(stderr) << "stock: not built yet\n"; return 3; }
int costs(const QStringList&) { QTextStream(stderr) << "costs: not built yet\n"; return 3; }
} // namespace zs::cli
