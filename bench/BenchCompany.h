#pragma once
// The generated company the data benchmarks share: a program folder kept between runs, on the
// engine the environment names, with its Database.ini (so zoltavik-cli can be pointed at it with
// ZOLTAVIK_HOME) and a logged-in administrator.
//
//   ZOLTAVIK_BENCH_ENGINE=sqlite|pg   (default sqlite)
//   ZOLTAVIK_BENCH_PG="host=127.0.0.1 port=5432 user=postgres"
//   ZOLTAVIK_BENCH_HOME=<folder>      program folder (default /tmp/zoltavik-bench[-<name>]-<engine>)
#include "BenchSupport.h"
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "services/Clock.h"
#include "services/Session.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace zs::benchdata {

inline const QString companyCode = QStringLiteral("BN");

inline bool postgres() { return benchOnPostgres(); }

struct BenchCompany {
    ConnectionSettings settings;
    QString home;
    std::unique_ptr<Session> session;
    FixedClock clock{QDateTime(QDate(2025, 12, 31), QTime(12, 0))};
    ScriptedMessages messages;

    // `name` tells apart the data sets of benches that generate different amounts.
    explicit BenchCompany(const QString& name = {})
    {
        home = qEnvironmentVariable(
            "ZOLTAVIK_BENCH_HOME", QStringLiteral("/tmp/zoltavik-bench-") + (name.isEmpty() ? QString() : name + u'-') +
                                       (postgres() ? QStringLiteral("pg") : QStringLiteral("sqlite")));
        QDir().mkpath(home);
        settings = benchConnection(home);
        const ConnectionSettings& s = settings;
        {
            QSettings ini(home + QStringLiteral("/Database.ini"), QSettings::IniFormat);
            ini.beginGroup(QStringLiteral("Database"));
            ini.setValue(QStringLiteral("Driver"), s.driver);
            ini.setValue(QStringLiteral("Server"), s.server);
            ini.setValue(QStringLiteral("Database"), QStringLiteral("ZOLTAVIK"));
            ini.setValue(QStringLiteral("User"), s.user);
            ini.setValue(QStringLiteral("Pass"), s.password);
            if (s.port > 0)
                ini.setValue(QStringLiteral("Port"), s.port);
            else
                ini.remove(QStringLiteral("Port"));
        }
        CompanySetup setup(s);
        setup.createCompany({companyCode, QStringLiteral("Ölçek"), QStringLiteral("2025")});
        setup.addUser({QStringLiteral("ADM"), QStringLiteral("Yönetici"), QString(), true, CompanySetup::allForms()});
        auto company = Database::open(s, companyCatalog());
        auto period = Database::open(s, periodCatalog(companyCode));
        session = std::make_unique<Session>(ProgramFolder(home), std::move(company), std::move(period),
                                            LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                            companyCode, clock, messages);
    }

    Database& db() { return session->db(); }
};

} // namespace zs::benchdata
