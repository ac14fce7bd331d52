#include "cli/Commands.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "demo/ScaleData.h"
#include "services/Clock.h"
#include "services/ProgramFolder.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace zs::cli {

namespace {

// "--name value" pairs; anything else is refused so a typing mistake is not silently ignored.
QMap<QString, QString> options(const QStringList& args, const QStringList& known)
{
    QMap<QString, QString> result;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!known.contains(a))
            throw UserError(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
        if (i + 1 >= args.size())
            throw UserError(QStringLiteral("%1 bir değer bekliyor.").arg(a));
        result.insert(a, args[++i]);
    }
    return result;
}

demo::InitResult runInit(const QMap<QString, QString>& opts, QTextStream& out)
{
    const ProgramFolder folder(ProgramFolder::resolve());
    demo::InitOptions o;
    o.code = opts.value(QStringLiteral("--code"), o.code);
    o.name = opts.value(QStringLiteral("--name"), o.name);
    o.year = opts.value(QStringLiteral("--year"));
    o.adminCode = opts.value(QStringLiteral("--admin"), o.adminCode);
    Clock clock;
    const demo::InitResult r = demo::initCompany(folder, o, clock.today());
    const QString where = r.settings.isSqlite()
                              ? r.settings.server
                              : QStringLiteral("PostgreSQL %1:%2").arg(r.settings.server).arg(r.settings.port);
    out << QStringLiteral("Şirket %1, %2 dönemi hazır. Veritabanı: %3; bağlantı ayarları: %4; yönetici: %5 (şifresiz).\n")
               .arg(r.companyCode, r.year, where, r.iniPath, r.adminCode);
    if (!o.year.isEmpty() && o.year.trimmed() != r.year)
        out << QStringLiteral("Şirket %1 daha önce %2 dönemiyle kurulmuş; dönem değiştirilmedi.\n").arg(r.companyCode, r.year);
    if (r.settingsCreated > 0)
        out << QStringLiteral("%1 ayar varsayılan değeriyle oluşturuldu.\n").arg(r.settingsCreated);
    out.flush();
    return r;
}

} // namespace

int init(const QStringList& args)
{
    QTextStream out(stdout);
    runInit(options(args, {QStringLiteral("--code"), QStringLiteral("--name"), QStringLiteral("--year"), QStringLiteral("--admin")}), out);
    return 0;
}

int demo(const QStringList& args)
{
    QTextStream out(stdout);
    const auto opts = options(args, {QStringLiteral("--scale"), QStringLiteral("--code")});
    int scale = 0;
    if (opts.contains(QStringLiteral("--scale"))) {
        bool ok = false;
        scale = opts.value(QStringLiteral("--scale")).toInt(&ok);
        if (!ok || scale <= 0)
            throw UserError(QStringLiteral("--scale pozitif bir satır sayısı bekliyor: %1").arg(opts.value(QStringLiteral("--scale"))));
    }
    QMap<QString, QString> initOpts;
    if (opts.contains(QStringLiteral("--code")))
        initOpts.insert(QStringLiteral("--code"), opts.value(QStringLiteral("--code")));
    const demo::InitResult r = runInit(initOpts, out);
    auto company = Database::open(r.settings, companyCatalog());
    auto period = Database::open(r.settings, periodCatalog(r.companyCode));
    QElapsedTimer timer;
    timer.start();
    if (scale > 0) {
        if (demo::periodHasData(*period)) {
            out << QStringLiteral("Şirket %1 zaten veri içeriyor; toplu veri yalnız boş bir şirkete yazılır.\n").arg(r.companyCode);
            return 1;
        }
        demo::ScaleOptions so;
        so.lines = scale;
        int lastPercent = -1;
        demo::generateScaleData(*period, so, [&](qint64 done, qint64 total) {
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (percent / 10 != lastPercent / 10) {
                out << QStringLiteral("%1 / %2 satır (%%3)\n").arg(done).arg(total).arg(percent);
                out.flush();
                lastPercent = percent;
            }
        });
        out << QStringLiteral("Toplu veri yazıldı: %1 satır, %2 sn.\n").arg(scale).arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        return 0;
    }
    Clock clock;
    const demo::DemoResult d = demo::fillDemoCompany(*company, *period, clock.today());
    if (d.alreadyFilled) {
        out << QStringLiteral("Şirket %1 zaten veri içeriyor; demo verisi tekrar yazılmadı.\n").arg(r.companyCode);
        return 0;
    }
    out << QStringLiteral("Demo restoran yazıldı (%1 sn): %2 stok kartı, %3 ürün, %4 reçete satırı, %5 stok fişi / %6 satır, "
                          "%7 ürün fişi / %8 satır, %9 adisyon.\n")
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
               .arg(d.rows.value(QStringLiteral("STOK")))
               .arg(d.rows.value(QStringLiteral("URUN")))
               .arg(d.rows.value(QStringLiteral("RECETE")))
               .arg(d.rows.value(QStringLiteral("STOKFIS")))
               .arg(d.rows.value(QStringLiteral("STOKHAREKET")))
               .arg(d.rows.value(QStringLiteral("URUNFIS")))
               .arg(d.rows.value(QStringLiteral("URUNHAR")))
               .arg(d.rows.value(QStringLiteral("A_Adisyon")));
    out << QStringLiteral("Giriş: ADM (Yönetici, şifresiz) veya KSY (Kasiyer, şifre 1234).\n");
    return 0;
}

} // namespace zs::cli
