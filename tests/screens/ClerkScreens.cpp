// Pictures of what a clerk meets on the demo restaurant, for docs/screenshots: the figures of a
// voucher's lines while typed and when shown, windows shrunk as far as they go, a greyed menu
// entry with the mouse on it, the file dialog. It also lists every button, label and column
// caption it finds cut. Not a test: run by hand under a display
// (xvfb-run -a build/tests/clerk_screens OUTPUT_FOLDER).
#include "app/MainWindow.h"
#include "db/Database.h"
#include "reports/AuditLogScreen.h"
#include "stock/ConsumptionLedgerScreen.h"
#include "stock/StockCardList.h"
#include "stock/StockCountSheet.h"
#include "stock/StockTotalsScreens.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherList.h"
#include "stock/WarehouseMovementScreen.h"
#include "parties/DepartmentScreens.h"
#include "product/ProductList.h"
#include "product/ProductVoucherList.h"

#if __has_include("app/TurkishTexts.h")
#include "app/TurkishTexts.h"
#define ZS_TURKISH_TEXTS 1
#endif

#include "DemoRestaurant.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

using namespace zs;

namespace {

QString out;

void save(QWidget& w, const QString& name)
{
    test::saveScreen(w, out, name);
}

// What of a window cannot be read whole: buttons and labels narrower than their text, column
// captions wider than their column.
QStringList clipped(QWidget& window)
{
    QStringList found;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window) && !b->text().isEmpty() &&
            b->width() < b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 6)
            found << QStringLiteral("button \"%1\"").arg(b->text());
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window) && !l->text().isEmpty() && !l->wordWrap() &&
            l->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored && l->width() < l->minimumSizeHint().width())
            found << QStringLiteral("label \"%1\"").arg(l->text());
    for (QHeaderView* h : window.findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(&window) || !h->model())
            continue;
        for (int c = 0; c < h->count(); ++c) {
            const QString caption = h->model()->headerData(c, Qt::Horizontal).toString();
            if (!h->isSectionHidden(c) && h->sectionSize(c) < h->fontMetrics().horizontalAdvance(caption) + 12)
                found << QStringLiteral("column \"%1\"").arg(caption);
        }
    }
    return found;
}

void report(QWidget& w, const QString& name)
{
    const QStringList cut = clipped(w);
    QTextStream(stdout) << name << " " << w.width() << "x" << w.height() << ": "
                        << (cut.isEmpty() ? QStringLiteral("whole") : cut.join(QStringLiteral(", "))) << '\n';
}

// The window with the popups and the tooltip that stand over it, as the user sees them.
QPixmap withPopups(QWidget& window)
{
    QPixmap picture = window.grab();
    QPainter p(&picture);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible() &&
            (qobject_cast<QMenu*>(top) || QString::fromLatin1(top->metaObject()->className()) == "QTipLabel"))
            p.drawPixmap(top->pos() - window.pos(), top->grab());
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    // A user's home with documents to show in the file dialog.
    QTemporaryDir user;
    QDir(user.path()).mkpath(QStringLiteral("Documents/Sayımlar"));
    QDir(user.path()).mkpath(QStringLiteral("Documents/Faturalar"));
    QFile sheet(QDir(user.path()).filePath(QStringLiteral("Documents/sayim-mart.csv")));
    sheet.open(QIODevice::WriteOnly);
    sheet.write("0101;12,5\n0102;4\n");
    sheet.close();
    qputenv("HOME", user.path().toUtf8());
#ifdef ZS_TURKISH_TEXTS
    prepareTurkishLocale();
#endif
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
#ifdef ZS_TURKISH_TEXTS
    installTurkishTexts(app);
#else
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
#endif
    out = app.arguments().value(1, QStringLiteral("."));
    test::DemoRestaurant demo(QTime(10, 30));
    Session& session = *demo.session;

    // The figures of a purchase's lines: typed in the grid, and shown once saved.
    {
        const int id = session.db()
                           .scalar(QStringLiteral("SELECT ID FROM STOKFIS WHERE ISLEMTIPI = 'ALIS' ORDER BY "
                                                  "GTOPLAM DESC, ID LIMIT 1"))
                           .toInt();
        TfStokFisIsl editor(session);
        editor.resize(1180, 640);
        editor.setDialogRunner([](QDialog*) { return 0; });
        editor.showRecord(id);
        save(editor, QStringLiteral("numbers-voucher-shown.png"));
        editor.editRecord();
        save(editor, QStringLiteral("numbers-voucher-lines.png"));
        editor.engine().close();
    }

    // Windows as small as the user can drag them.
    {
        TfStokKartLis list(session);
        list.show();
        list.resize(1, 1);
        QApplication::processEvents();
        report(list, QStringLiteral("stock cards, shrunk"));
        save(list, QStringLiteral("shrunk-stock-card-list.png"));
    }
    {
        TfStokFisListe list(session);
        list.show();
        list.resize(1, 1);
        QApplication::processEvents();
        report(list, QStringLiteral("stock vouchers, shrunk"));
        save(list, QStringLiteral("shrunk-stock-voucher-list.png"));
    }
    {
        TfStokFisIsl editor(session);
        editor.setDialogRunner([](QDialog*) { return 0; });
        editor.show();
        editor.resize(1, 1);
        QApplication::processEvents();
        report(editor, QStringLiteral("stock voucher, shrunk"));
        save(editor, QStringLiteral("shrunk-stock-voucher.png"));
    }
    // Other windows at their opening size, to find what is cut there.
    {
        auto look = [&](QWidget&& w, const QString& name, const QString& picture = {}) {
            w.show();
            QApplication::processEvents();
            report(w, name);
            if (!picture.isEmpty())
                save(w, picture);
        };
        look(AuditLogScreen(session), QStringLiteral("audit log"), QStringLiteral("labels-audit-log.png"));
        look(StockValueScreen(session), QStringLiteral("stock value"), QStringLiteral("labels-stock-value.png"));
        look(InOutRemainingScreen(session), QStringLiteral("in out remaining"));
        look(ConsumptionLedgerScreen(session), QStringLiteral("consumption ledger"));
        look(WarehouseMovementScreen(session), QStringLiteral("warehouse movements"));
        look(TFDepartmanListesi(session), QStringLiteral("departments"));
        look(TfUrunKartLis(session), QStringLiteral("products"));
        look(TfUrunFisListe(session), QStringLiteral("product vouchers"));
        look(TfStokFisListe(session), QStringLiteral("stock vouchers"));
    }

    // A greyed menu entry with the mouse resting on it.
    {
        Tanaform window(session);
        window.setGeometry(0, 0, 1000, 560);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        QMenu* top = window.topMenu(QStringLiteral("Sistem İşlemleri"));
        const QRect entry = window.menuBar()->actionGeometry(top->menuAction());
        top->popup(window.menuBar()->mapToGlobal(entry.bottomLeft()));
        QApplication::processEvents();
        QMenu* system = window.findChild<QMenu*>(QStringLiteral("/Sistem İşlemleri/Sistem İşlemleri"));
        system->popup(top->mapToGlobal(top->actionGeometry(system->menuAction()).topRight()));
        QApplication::processEvents();
        QAction* tidy = nullptr;
        for (QAction* a : system->actions())
            if (a->text().startsWith(QStringLiteral("Stok Fişlerini Düzenle")))
                tidy = a;
        const QPoint at = system->actionGeometry(tidy).center();
        system->setActiveAction(tidy);
        QHelpEvent help(QEvent::ToolTip, at, system->mapToGlobal(at));
        QApplication::sendEvent(system, &help);
        QApplication::processEvents();
        withPopups(window).save(QDir(out).filePath(QStringLiteral("menu-disabled-entry.png")));
        QTextStream(stdout) << "menu-disabled-entry.png\n";
        system->hide();
        top->hide();
    }

    // The file dialog of the count sheet's "Dosyadan Oku".
    {
        TfStokSayim sheet(session);
        sheet.show();
        QTimer::singleShot(300, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->resize(960, 480);
                QTimer::singleShot(700, dialog, [dialog] {
                    dialog->grab().save(QDir(out).filePath(QStringLiteral("file-dialog.png")));
                    QTextStream(stdout) << "file-dialog.png: " << dialog->directory().absolutePath() << '\n';
                    dialog->reject();
                });
            }
        });
        sheet.readFile();
    }
    return 0;
}
