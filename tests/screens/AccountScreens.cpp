// Pictures of a vendor's account for docs/screenshots, taken on the demo restaurant. Not a test:
// run by hand under a display (xvfb-run -a build/tests/account_screens OUTPUT_FOLDER).
#include "parties/AccountScreens.h"
#include "parties/PartyKinds.h"
#include "records/ListModel.h"
#include "records/RecordEngine.h"
#include "widgets/DataGrid.h"

#include "db/Database.h"

#include "DemoRestaurant.h"

#include <QApplication>
#include <QTableView>
#include <QThread>

using namespace zs;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    test::DemoRestaurant demo(QTime(17, 30));
    Session& session = *demo.session;
    Database& db = session.db();

    // The vendor with the most purchases; a payment booked today after today's delivery.
    QSqlQuery busiest = db.exec(QStringLiteral(
        "SELECT CARIKODU, MAX(TARIH) FROM STOKFIS WHERE ISLEMTIPI = 'ALIS' GROUP BY CARIKODU ORDER BY COUNT(*) DESC"));
    busiest.next();
    const QString vendor = busiest.value(0).toString();
    const QDate lastDelivery = dateValue(busiest.value(1));
    RecordEngine payment(session, vendorMovementKind());
    payment.setParentCode(vendor);
    payment.newRecord();
    payment.setValue(QStringLiteral("TARIH"), formatDate(lastDelivery));
    payment.setValue(QStringLiteral("ENO"), QStringLiteral("EFT-0315"));
    payment.setValue(QStringLiteral("BORC"), QStringLiteral("5000"));
    payment.setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Havale"));
    payment.save();

    TFSaticiHarListesi list(session, vendor, *accountOwnerName(db, AccountStatement::Owner::Vendor, vendor));
    list.resize(1280, 640);
    list.show();
    list.model()->countAll();
    list.grid()->view()->scrollToBottom();
    list.grid()->view()->selectRow(list.model()->rowCount() - 1);
    test::saveScreen(list, out, QStringLiteral("vendor-account.png"));
    return 0;
}
