// Pictures of the product voucher screens for docs/screenshots, taken on the demo restaurant. Not
// a test: run by hand under a display (xvfb-run build/tests/product_voucher_screens OUTPUT_FOLDER).
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "product/ProductChooser.h"
#include "product/ProductVoucherEditor.h"
#include "product/ProductVoucherList.h"
#include "product/ProductVoucherPrint.h"
#include "records/ListModel.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "widgets/DataGrid.h"

#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace zs;

namespace {

QString out;

// Pending events are processed after show() so the window is laid out and painted before it is
// grabbed.
void save(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(out).filePath(name));
    QTextStream(stdout) << name << '\n';
}

// Makes `row`, column 0, the chooser's current row; the row is not checked against the model's row
// count.
void selectProduct(TfUrunSec& c, int row)
{
    c.grid()->view()->setCurrentIndex(c.grid()->model()->index(row, 0));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    out = app.arguments().value(1, QStringLiteral("."));
    // ZOLTAVIK_HOME is set to the temporary folder before initCompany, so the demo company is made
    // there. The folder is removed when `home` goes out of scope at the end of main.
    QTemporaryDir home;
    qputenv("ZOLTAVIK_HOME", home.path().toUtf8());
    const QDate today(2025, 3, 15);
    const demo::InitResult init = demo::initCompany(ProgramFolder(home.path()), {}, today);
    {
        auto company = Database::open(init.settings, companyCatalog());
        auto period = Database::open(init.settings, periodCatalog(init.companyCode));
        demo::fillDemoCompany(*company, *period, today);
    }
    // Fixed at 21:45:12 on the demo day; the voucher print takes its printed time from it.
    FixedClock clock(QDateTime(today, QTime(21, 45, 12)));
    ScriptedMessages messages;
    Session session(ProgramFolder(home.path()), Database::open(init.settings, companyCatalog()),
                    Database::open(init.settings, periodCatalog(init.companyCode)),
                    LoggedInUser{QStringLiteral("ADM"), QStringLiteral("Yönetici"), true}, init.companyCode, clock, messages);
    QDir::setCurrent(home.path());

    {
        TfUrunFisListe list(session);
        list.resize(1400, 700);
        save(list, QStringLiteral("product-voucher-list.png"));
    }
    {
        TfUrunFisIsl editor(session);
        editor.resize(1000, 680);
        // Only the product chooser is driven; any other dialog returns 0 without being shown. Rows
        // 2, 5, 9 and 14 are picked with quantities 4, 7, 11 and 16. The picture is taken at row 9
        // after its quantity is typed but before its transfer, so it follows two transferred
        // lines.
        editor.setDialogRunner([&](QDialog* d) {
            auto* chooser = qobject_cast<TfUrunSec*>(d);
            if (!chooser)
                return 0;
            chooser->resize(980, 560);
            chooser->show();
            for (int row : {2, 5, 9, 14}) {
                selectProduct(*chooser, row);
                chooser->pickCurrent();
                chooser->quantityBox()->setText(QString::number(row + 2));
                if (row == 9)
                    save(*chooser, QStringLiteral("product-voucher-chooser.png"));
                chooser->transfer();
            }
            return 0;
        });
        editor.show();
        QApplication::processEvents();
        editor.newRecord();
        editor.findChild<QLineEdit*>(QStringLiteral("TXTACIKLAMA"))->setText(QStringLiteral("Akşam servisi"));
        // Opens the chooser through the runner above; its four transfers become the voucher's
        // lines.
        editor.chooseProduct();
        save(editor, QStringLiteral("product-voucher-editor-new.png"));
        editor.saveRecord();
        save(editor, QStringLiteral("product-voucher-editor-show.png"));
        // The saved voucher's id is read from the editor's engine after saveRecord and used for
        // the print data.
        const int saved = editor.engine().id().toInt();

        const QList<TemplateEntry> templates = activeTemplates(session.db(), product::productVoucherReport);
        const std::optional<QString> text = readTemplateFile(templatePath(session.folder(), templates.first().id));
        RenderOptions options;
        options.reportName = product::productVoucherReport;
        options.printedAt = clock.now();
        const RenderedReport rendered = renderTemplate(*text, product::productVoucherPrintData(session.db(), saved), options);
        ReportPages::writePdf(rendered, QDir(out).filePath(QStringLiteral("product-voucher-print.pdf")));
    }
    // Every message the screens raised, on one line.
    QTextStream(stdout) << messages.texts().join(QStringLiteral(" | ")) << '\n';
    return 0;
}
