/*
 * Sets up a company without logging in. init creates the company, its administrator and the period
 * database. demo does the same and then fills the period: with the demo restaurant, or with
 * --scale N, with N generated movement lines that are costed afterwards. Both go through runInit,
 * so the setup report comes first either way.
 */
#include "cli/Commands.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "demo/ScaleData.h"
#include "services/Clock.h"
#include "services/ProgramFolder.h"
#include "stock/StockCosting.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// Starts from InitOptions' own defaults and overrides only what was given. --year has no fallback
// here, so an empty year is left to initCompany. Answers the result so demo can open the same
// databases.
demo::InitResult runInit(const Options& opts, QTextStream& out)
{
    const ProgramFolder folder(ProgramFolder::resolve());
    demo::InitOptions o;
    o.code = opts.text(QStringLiteral("--code"), o.code);
    o.name = opts.text(QStringLiteral("--name"), o.name);
    o.year = opts.text(QStringLiteral("--year"));
    o.adminCode = opts.text(QStringLiteral("--admin"), o.adminCode);
    Clock clock;
    const demo::InitResult r = demo::initCompany(folder, o, clock.today());
    // A SQLite connection is described by its server setting alone; any other by host and port.
    const QString where = r.settings.isSqlite()
                              ? r.settings.server
                              : QStringLiteral("PostgreSQL %1:%2").arg(r.settings.server).arg(r.settings.port);
    out << QStringLiteral(
               "Şirket %1, %2 dönemi hazır. Veritabanı: %3; bağlantı ayarları: %4; yönetici: %5 (şifresiz).\n")
               .arg(r.companyCode, r.year, where, r.iniPath, r.adminCode);
    // initCompany keeps the year of a company already set up; when a different --year was asked,
    // this line tells the user it was not applied.
    if (!o.year.isEmpty() && o.year.trimmed() != r.year)
        out << QStringLiteral("Şirket %1 daha önce %2 dönemiyle kurulmuş; dönem değiştirilmedi.\n")
                   .arg(r.companyCode, r.year);
    if (r.settingsCreated > 0)
        out << QStringLiteral("%1 ayar varsayılan değeriyle oluşturuldu.\n").arg(r.settingsCreated);
    out.flush();
    return r;
}

int init(const Options& opts)
{
    QTextStream out(stdout);
    runInit(opts, out);
    return 0;
}

int demo(const Options& opts)
{
    QTextStream out(stdout);
    // number() answers 0 when --scale is absent, and parse refuses 0 or less. So a positive value
    // means the scale run and 0 means the demo restaurant.
    const int scale = opts.number(QStringLiteral("--scale"));
    const demo::InitResult r = runInit(opts, out);
    // Both databases are opened before the timer starts, so the printed seconds cover only the
    // writing.
    auto company = Database::open(r.settings, companyCatalog());
    auto period = Database::open(r.settings, periodCatalog(r.companyCode));
    QElapsedTimer timer;
    timer.start();
    if (scale > 0) {
        // Generated data goes only into an empty period; a filled one is refused with exit 1.
        if (demo::periodHasData(*period))
            throw UserError(QStringLiteral("Şirket %1 zaten veri içeriyor; toplu veri yalnız boş bir şirkete yazılır.")
                                .arg(r.companyCode));
        demo::ScaleOptions so;
        so.lines = scale;
        int lastPercent = -1;
        demo::generateScaleData(*period, so, [&](qint64 done, qint64 total) {
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            // lastPercent starts at -1, and -1 / 10 is 0 in integer division, so nothing is
            // printed below 10 percent. After that a line appears each time the tens digit grows
            // (10, 20 ... 100). A total of 0 counts as 100 percent.
            if (percent / 10 != lastPercent / 10) {
                out << QStringLiteral("%1 / %2 satır (%%3)\n").arg(done).arg(total).arg(percent);
                out.flush();
                lastPercent = percent;
            }
        });
        // The lines are costed as saved vouchers would be, so the cost table and the reports that
        // read it hold them.
        out << QStringLiteral("Maliyetler hesaplanıyor...\n");
        out.flush();
        stock::rebuildAllCosts(*period);
        out << QStringLiteral("Toplu veri yazıldı: %1 satır, %2 sn.\n")
                   .arg(scale)
                   .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        return 0;
    }
    Clock clock;
    const demo::DemoResult d = demo::fillDemoCompany(*company, *period, clock.today());
    // Running demo a second time leaves the first data in place and still exits 0.
    if (d.alreadyFilled) {
        out << QStringLiteral("Şirket %1 zaten veri içeriyor; demo verisi tekrar yazılmadı.\n").arg(r.companyCode);
        return 0;
    }
    out << QStringLiteral(
               "Demo restoran yazıldı (%1 sn): %2 stok kartı, %3 ürün, %4 reçete satırı, %5 stok fişi / %6 satır, "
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

} // namespace

QList<Command> initCommands()
{
    const OptionSpec code{QStringLiteral("--code"), Kind::Text, false, QStringLiteral("KOD"),
                          QStringLiteral("şirket kodu (verilmezse 01)")};
    Command init{{QStringLiteral("init")},
                 QStringLiteral("Şirketi, yöneticiyi ve dönem veritabanını kurar; yeniden çalıştırmak zararsızdır."),
                 {code,
                  {QStringLiteral("--name"), Kind::Text, false, QStringLiteral("AD"), QStringLiteral("şirketin adı")},
                  {QStringLiteral("--year"), Kind::Text, false, QStringLiteral("YYYY"),
                   QStringLiteral("dönem yılı (verilmezse bu yıl)")},
                  {QStringLiteral("--admin"), Kind::Text, false, QStringLiteral("KOD"),
                   QStringLiteral("yönetici kullanıcı kodu (verilmezse ADM)")}},
                 cli::init};
    // Not a session command: the company may not exist yet, so the command takes no --company or
    // --user and opens no login.
    init.session = false;
    Command demo{{QStringLiteral("demo")},
                 QStringLiteral("Demo restoranı yazar; --scale ile hız ölçümü için N hareket satırı üretir."),
                 {code,
                  {QStringLiteral("--scale"), Kind::Number, false, QStringLiteral("N"),
                   QStringLiteral("üretilecek hareket satırı sayısı")}},
                 cli::demo};
    demo.session = false;
    return {init, demo};
}

} // namespace zs::cli
