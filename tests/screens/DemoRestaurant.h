#pragma once

// The demo restaurant on 15.03.2025 in a program folder of its own, logged in as the
// administrator: what the programs that take the screens' pictures work on.
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <memory>

namespace zs::test {

struct DemoRestaurant {
    explicit DemoRestaurant(const QTime& time) : clock(QDateTime(today, time))
    {
        qputenv("ZOLTAVIK_HOME", home.path().toUtf8());
        const demo::InitResult init = demo::initCompany(ProgramFolder(home.path()), {}, today);
        {
            auto company = Database::open(init.settings, companyCatalog());
            auto period = Database::open(init.settings, periodCatalog(init.companyCode));
            demo::fillDemoCompany(*company, *period, today);
        }
        session = std::make_unique<Session>(ProgramFolder(home.path()), Database::open(init.settings, companyCatalog()),
                                            Database::open(init.settings, periodCatalog(init.companyCode)),
                                            LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true},
                                            init.companyCode, clock, messages);
        QDir::setCurrent(home.path()); // the .grid layout files live in the working folder
    }

    const QDate today{2025, 3, 15};
    QTemporaryDir home;
    FixedClock clock;
    ScriptedMessages messages;
    std::unique_ptr<Session> session;
};

// Makes the first row whose `column` holds `value` the grid's current row.
inline void selectRow(DataGrid* grid, const QString& column, const QString& value)
{
    ListModel* m = grid->model();
    m->countAll();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, column).toString() == value) {
            grid->view()->setCurrentIndex(m->index(r, 0));
            return;
        }
}

// Shows a window and writes its picture as `name` into `folder`.
inline void saveScreen(QWidget& w, const QString& folder, const QString& name)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(folder).filePath(name));
    QTextStream(stdout) << name << '\n';
}

} // namespace zs::test
