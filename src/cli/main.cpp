#include "cli/Commands.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

const char* usage = R"(zoltavik-cli: batch commands of Zoltavik Stok (data folder: $ZOLTAVIK_HOME)

  init  [--code 01] [--name NAME] [--year YYYY]      company, administrator and period database
  demo  [--scale N]                                  the demo restaurant (N movement lines for benchmarks)
  stock balance --stock C --depo W                   balance of a stock item in a warehouse
  stock price   --stock C --depo W                   stock price by the costing setting
  stock avgcost --stock C --depo W --date DD.MM.YYYY average cost as of a date
  costs rebuild                                      rebuild every average cost, with progress
  report --name REPORTNAME [--template N] --pdf FILE render a list's template to PDF
  export --name REPORTNAME --xlsx FILE               export a list to a spreadsheet
  voucher import --file V.json [--dry-run]           a stock voucher from a JSON file, checked, saved, costed
  voucher show --id N [--json]                       one voucher with its lines
  voucher list [--from D --to D | --all]             the vouchers of this month, of a range, or all
  voucher delete --id N --yes                        a voucher with its lines; its stock is costed again
  voucher print --id N [--template T] --pdf FILE     a voucher through its type's template

Common options: --company CODE (default: newest period), --user CODE (default: first administrator)
)";

} // namespace

int main(int argc, char** argv)
{
    // Rendering reports needs fonts and a paint engine but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Batch jobs (cron, CI) run without a session; give Qt a private runtime folder.
        const QByteArray runtime = QDir::tempPath().toUtf8() + "/zoltavik-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        QTextStream(stdout) << usage;
        return args.isEmpty() ? 2 : 0;
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands{
        {QStringLiteral("init"), zs::cli::init},       {QStringLiteral("demo"), zs::cli::demo},
        {QStringLiteral("stock"), zs::cli::stock},     {QStringLiteral("costs"), zs::cli::costs},
        {QStringLiteral("report"), zs::cli::report},   {QStringLiteral("export"), zs::cli::exportList},
        {QStringLiteral("voucher"), zs::cli::voucher},
    };
    const QString name = args.takeFirst();
    const auto it = commands.find(name);
    if (it == commands.end()) {
        err << "Unknown command: " << name << "\n\n" << usage;
        return 2;
    }
    try {
        return it->second(args);
    } catch (const zs::DbError& e) {
        err << e.details() << '\n';
    } catch (const zs::UserError& e) {
        err << e.message() << '\n';
    } catch (const std::exception& e) {
        err << e.what() << '\n';
    }
    return 1;
}
