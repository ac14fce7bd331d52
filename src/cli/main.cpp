#include "cli/Commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Rendering reports needs fonts and a paint engine but no display. Their charts are graphics
    // widgets drawn off screen, hence a QApplication on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Batch jobs (cron, CI) run without a session; give Qt a private runtime folder.
        const QByteArray runtime = QDir::tempPath().toUtf8() + "/zoltavik-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QList<zs::cli::Command> commands =
        zs::cli::initCommands() + zs::cli::stockCommands() + zs::cli::reportCommands() + zs::cli::voucherCommands() +
        zs::cli::recipeCommands() + zs::cli::productVoucherCommands() + zs::cli::productionCommands() +
        zs::cli::countCommands() + zs::cli::dbCommands();
    return zs::cli::dispatch(commands, app.arguments().mid(1), out, err);
}
