// Pictures of the recipe screens for docs/screenshots, taken on the demo restaurant. Not a test:
// run by hand under a display (xvfb-run build/tests/recipe_screens OUTPUT_FOLDER).
#include "db/DatabaseIni.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "product/ProductChooser.h"
#include "product/ProductCost.h"
#include "product/ProductMovementsScreen.h"
#include "product/RecipeEditor.h"
#include "product/RecipeListScreen.h"
#include "stock/StockChooser.h"
#include "records/ListModel.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/LineGrid.h"

#include "support/ScriptedMessages.h"

#include "DemoRestaurant.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zs;

namespace {

QString out;

// The names passed here already carry ".png".
void save(QWidget& w, const QString& name)
{
    test::saveScreen(w, out, name);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    out = app.arguments().value(1, QStringLiteral("."));
    test::DemoRestaurant demo(QTime(10, 30));
    Session& session = *demo.session;
    FixedClock& clock = demo.clock;
    ScriptedMessages& messages = demo.messages;
    Database& db = session.db();
    product::updateProductCost(session, QString());
    const int adana = db.scalar(QStringLiteral("SELECT ID FROM URUN WHERE ADI = 'Adana Kebap'")).toInt();
    const int kofte = db.scalar(QStringLiteral("SELECT ID FROM URUN WHERE ADI = 'Izgara Köfte'")).toInt();

    {
        TfUrunRecete editor(session, adana);
        save(editor, QStringLiteral("recipe-show.png"));
    }
    {
        // A copy of the köfte's recipe taken into the Adana, a line from the chooser, the waste typed.
        TfUrunRecete editor(session, adana);
        // Only the stock chooser is driven; any other dialog returns 0 unshown. It filters by
        // "Kaşar", takes its first row and types a quantity with a decimal comma. The picture is
        // taken before transfer() moves the line into the recipe.
        editor.setDialogRunner([&](QDialog* d) {
            if (auto* chooser = qobject_cast<TFSTOKSEC*>(d)) {
                chooser->findChild<QLineEdit*>(QStringLiteral("TXTADI"))->setText(QStringLiteral("Kaşar"));
                chooser->grid()->view()->setCurrentIndex(chooser->grid()->model()->index(0, 0));
                chooser->chooseCurrent();
                chooser->findChild<QLineEdit*>(QStringLiteral("TXTADET"))->setText(QStringLiteral("0,03"));
                save(*chooser, QStringLiteral("recipe-stock-chooser.png"));
                chooser->transfer();
            }
            return 0;
        });
        editor.editRecipe();
        editor.chooseStock();
        LineGrid* grid = editor.grid();
        // The cell is made current before its value is set, so the picture shows the focus on the
        // edited cell.
        grid->setCurrentCell(0, 6);
        grid->setCell(0, 6, QStringLiteral("0,02"));
        save(editor, QStringLiteral("recipe-edit.png"));
        // Queued before reject() so that any question reject() puts is answered yes by the
        // scripted messages instead of waiting for a click.
        messages.answerNext(true);
        editor.reject();
    }
    {
        const QString sk = db.scalar(QStringLiteral("SELECT STOKKODU FROM STOK WHERE STOKADI = 'Domates'")).toString();
        // Opened from a stock item, so the list holds the recipes that use the tomatoes; the
        // amount is typed with a decimal comma.
        TfReceteListe list(session, TfReceteListe::Opener::StockItem, sk, QStringLiteral("Domates"), nullptr);
        list.amountBox()->setText(QStringLiteral("0,0100"));
        save(list, QStringLiteral("recipe-list-stock.png"));
        // "F12 Yazdır" through the list's default template.
        const QList<TemplateEntry> templates = activeTemplates(db, QStringLiteral("Recetelis"));
        // The print uses the first active "Recetelis" template and the list's own printData, with
        // the fixed clock's time.
        const std::optional<QString> text = readTemplateFile(templatePath(session.folder(), templates.first().id));
        RenderOptions options;
        options.reportName = QStringLiteral("Recetelis");
        options.printedAt = clock.now();
        ReportPages::writePdf(renderTemplate(*text, list.printData(), options), QDir(out).filePath(QStringLiteral("recipe-list.pdf")));
    }
    {
        // Opened from the main window with an empty code and name, for the picture of the full
        // list.
        TfReceteListe list(session, TfReceteListe::Opener::MainWindow, {}, {}, nullptr);
        save(list, QStringLiteral("recipe-list.png"));
    }
    {
        const QString code = db.scalar(QStringLiteral("SELECT KODU FROM URUN WHERE ID = :id"), {{QStringLiteral("id"), kofte}}).toString();
        TfUrunHareketleri movements(session, code, QStringLiteral("Izgara Köfte"), nullptr);
        // The movements are loaded before the picture is taken.
        movements.reloadAll();
        save(movements, QStringLiteral("product-movements.png"));
    }
    {
        const QString depot = db.scalar(QStringLiteral("SELECT CDEPART FROM URUN WHERE ID = :id"), {{QStringLiteral("id"), kofte}}).toString();
        // The chooser works on the köfte's department and on "SATIS"; the callback accepts every
        // product.
        TfUrunSec chooser(session, QStringLiteral("SATIS"), depot, QStringLiteral("Ürün Seçme İşlemleri"),
                          [](const QString&, const QString&) { return true; });
        chooser.findChild<QLineEdit*>(QStringLiteral("TXTADI"))->setText(QStringLiteral("ız"));
        // selectRow loads all rows with countAll before it searches the ADI column, so the match
        // is found even past the first rows.
        test::selectRow(chooser.grid(), QStringLiteral("ADI"), QStringLiteral("Izgara Köfte"));
        chooser.pickCurrent();
        save(chooser, QStringLiteral("product-chooser.png"));
        // The pop-up on the rows, with its helpers' submenu open.
        auto* menu = chooser.grid()->findChild<QMenu*>(QStringLiteral("POPUP"));
        // The pop-up is placed at (200, 160) inside the chooser, mapped to screen coordinates.
        menu->popup(chooser.mapToGlobal(QPoint(200, 160)));
        auto* helpers = menu->findChild<QMenu*>(QStringLiteral("MNYARDIMCI"));
        // The helpers entry is highlighted and its submenu opened at the menu's right edge, level
        // with its top.
        menu->setActiveAction(helpers->menuAction());
        helpers->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
        QApplication::processEvents();
        // Menus are windows of their own, so each is grabbed separately and both are drawn side by
        // side on one white picture as wide as both and as tall as the taller. The file is saved
        // here, not through save(), and its name printed the same way.
        QPixmap both(menu->width() + helpers->width(), std::max(menu->height(), helpers->height()));
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, menu->grab());
        painter.drawPixmap(menu->width(), 0, helpers->grab());
        painter.end();
        both.save(QDir(out).filePath(QStringLiteral("product-chooser-menu.png")));
        QTextStream(stdout) << "product-chooser-menu.png\n";
    }
    return 0;
}
