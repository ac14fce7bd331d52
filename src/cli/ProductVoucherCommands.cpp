/*
 * Imports a product voucher from a JSON file through the import's own checks, or with --dry-run
 * only runs the checks. It prints the voucher number on stdout, together with the id and the line
 * count when the voucher is saved.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "product/ProductVoucherImport.h"
#include "services/LimitedFile.h"

#include <QFile>
#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

int importCommand(const Options& o)
{
    const QString path = o.text(QStringLiteral("--file"));
    auto cli = CliSession::open(o);
    Session& s = cli->session();
    // The file is read after the session opens, under the size limit set for voucher files.
    const QByteArray json = readLimitedFile(path, filelimits::voucherFile);
    const bool dryRun = o.has(QStringLiteral("--dry-run"));
    // The add right is asked by the import itself, as the screen's "F2 Yeni Kayıt" asks it.
    const product::ProductVoucherImport result = product::importProductVoucher(s, json, dryRun);
    // A refused import answers exit 1 with nothing on stdout. In a dry run, a true saved flag is
    // what marks the checks as passed.
    if (!result.saved)
        return 1;
    QTextStream out(stdout);
    if (dryRun)
        out << "FISNO " << result.fisNo << " (deneme: denetimler geçti, bir şey yazılmadı)\n";
    else
        out << "ID " << result.id << " FISNO " << result.fisNo << " SATIR " << result.lines << '\n';
    return 0;
}

} // namespace

QList<Command> productVoucherCommands()
{
    return {
        {{QStringLiteral("product-voucher"), QStringLiteral("import")},
         QStringLiteral("Bir JSON dosyasındaki ürün fişini (ör. bir günün kasa satışlarını) ekrandaki denetimlerle "
                        "kaydeder; \"ID <id> FISNO <no> SATIR <satır sayısı>\" yazar."),
         {{QStringLiteral("--file"), Kind::Text, true, QStringLiteral("DOSYA"),
           QStringLiteral("başlık alanları ve \"lines\" listesi olan JSON dosyası")},
          {QStringLiteral("--dry-run"), Kind::Flag, false, {}, QStringLiteral("yalnız denetler, bir şey yazmaz")}},
         importCommand},
    };
}

} // namespace zs::cli
