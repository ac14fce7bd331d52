// Pictures of the voucher screens for docs/screenshots, taken on the demo restaurant. Not a test:
// run by hand under a display (xvfb-run build/tests/voucher_screens OUTPUT_FOLDER).
#include "db/CompanySetup.h"
#include "db/Database.h"
#include "db/DatabaseIni.h"
#include "demo/CompanyInit.h"
#include "demo/DemoCompany.h"
#include "reports/ReportPages.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"
#include "services/Session.h"
#include "stock/StockChooser.h"
#include "stock/StockVoucherEditor.h"
#include "stock/StockVoucherList.h"
#include "stock/VoucherDialogs.h"
#include "stock/VoucherPrint.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/LineGrid.h"

#include "support/ScriptedMessages.h"

#include "DemoRestaurant.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace zs;

namespace {

// Folder that receives every picture and the PDF. main sets it from the first program argument, or
// uses "." when no argument is given.
QString out;

// Passes the widget to test::saveScreen under `name`, placing the file in `out`.
void save(QWidget& w, const QString& name)
{
    test::saveScreen(w, out, name);
}

// setCurrentText does not emit activated, because Qt emits that signal only on user interaction.
// Emitting it by hand makes the editor react as if the type had been picked from the list.
void chooseType(TfStokFisIsl& e, const QString& type)
{
    auto* combo = e.findChild<QComboBox*>(QStringLiteral("CBISLEMTIPI"));
    combo->setCurrentText(type);
    emit combo->activated(combo->currentIndex());
}

// Picks the item whose data equals `code`. If there is no match, findData gives -1, which clears
// the selection and then emits activated(-1).
void chooseCode(TfStokFisIsl& e, const QString& list, const QString& code)
{
    auto* combo = e.findChild<QComboBox*>(list);
    const int i = combo->findData(code);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Scans every row of the chooser's grid and makes the matching row current. The loop does not stop
// at the first match, so with duplicate codes the last matching row wins.
void selectCard(TFSTOKSEC& c, const QString& code)
{
    ListModel* m = c.grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, QStringLiteral("STOKKODU")).toString() == code)
            c.grid()->view()->setCurrentIndex(m->index(r, 0));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    out = app.arguments().value(1, QStringLiteral("."));
    test::DemoRestaurant demo(QTime(10, 30));
    Session& session = *demo.session;
    FixedClock& clock = demo.clock;

    // The list of the month.
    {
        TfStokFisListe list(session);
        list.resize(1400, 700);
        save(list, QStringLiteral("voucher-list.png"));
    }
    // A purchase entered through the chooser, then the other types as they open.
    {
        TfStokFisIsl editor(session);
        editor.resize(1180, 720);
        // Every dialog the editor runs goes through this lambda instead of running modally. Only
        // the stock chooser is filled in; any other dialog gets 0 and is never shown.
        editor.setDialogRunner([&](QDialog* d) {
            auto* chooser = qobject_cast<TFSTOKSEC*>(d);
            if (!chooser)
                return 0;
            chooser->resize(1000, 560);
            chooser->show();
            // The five cards are entered in this order. Each quantity is typed the way a user
            // would type it, with a decimal comma.
            for (const auto& [code, quantity] : QList<std::pair<QString, QString>>{
                     {"0101", "12,5"}, {"0103", "8"}, {"0302", "30"}, {"0501", "25"}, {"0805", "24"}}) {
                selectCard(*chooser, code);
                chooser->chooseCurrent();
                chooser->findChild<QLineEdit*>(QStringLiteral("TXTADET"))->setText(quantity);
                // The chooser picture is taken once, on the fourth card, before its transfer. By
                // then the first three cards have already been transferred.
                if (code == QLatin1String("0501"))
                    save(*chooser, QStringLiteral("voucher-stock-chooser.png"));
                chooser->transfer();
            }
            return 0;
        });
        // The order matters: a new record first, then the header fields, then show. chooseStock
        // then opens the chooser through the runner above, so the lines come from the lambda.
        editor.newRecord();
        chooseCode(editor, QStringLiteral("CBCARI"), QStringLiteral("S001"));
        chooseCode(editor, QStringLiteral("CBTESLIMALAN"), QStringLiteral("P014"));
        editor.findChild<QLineEdit*>(QStringLiteral("TXTDNO"))->setText(QStringLiteral("EA2025000417"));
        editor.findChild<QLineEdit*>(QStringLiteral("TXTACIKLAMA"))->setText(QStringLiteral("Haftalık et ve kuru gıda"));
        editor.show();
        editor.chooseStock();
        save(editor, QStringLiteral("voucher-editor-alis.png"));
        editor.saveRecord();
        save(editor, QStringLiteral("voucher-editor-show.png"));
        // The id exists only after saveRecord, and the print data is read for that id.
        const int saved = editor.engine().id().toInt();

        // The printed voucher, through the type's default template.
        const QList<TemplateEntry> templates = activeTemplates(session.db(), QStringLiteral("ALIS"));
        // The default template is the first active entry for the type; its file is read from the
        // session's folder.
        const std::optional<QString> text = readTemplateFile(templatePath(session.folder(), templates.first().id));
        RenderOptions options;
        options.reportName = QStringLiteral("ALIS");
        // The print time comes from the demo's fixed clock, so every run prints the same time.
        options.printedAt = clock.now();
        const RenderedReport rendered = renderTemplate(*text, stock::voucherPrintData(session.db(), saved), options);
        ReportPages::writePdf(rendered, QDir(out).filePath(QStringLiteral("voucher-print.pdf")));
    }
    // Each type gets a fresh editor whose runner answers 0 to every dialog without showing it. The
    // file name uses the lowercased type, e.g. "voucher-editor-transfer.png".
    for (const QString& type : {QStringLiteral("TRANSFER"), QStringLiteral("TUKETIM"), QStringLiteral("ZAYII"),
                                QStringLiteral("IADE"), QStringLiteral("URETIM")}) {
        TfStokFisIsl editor(session);
        editor.resize(1180, 560);
        editor.setDialogRunner([](QDialog*) { return 0; });
        editor.newRecord();
        chooseType(editor, type);
        // TRANSFER and IADE use "01" and every other type uses "02". TRANSFER also gets "02" in
        // CBGDEPO, and IADE gets account "S004".
        chooseCode(editor, QStringLiteral("CBCDEPO"), type == QLatin1String("TRANSFER") || type == QLatin1String("IADE")
                                                          ? QStringLiteral("01")
                                                          : QStringLiteral("02"));
        if (type == QLatin1String("TRANSFER"))
            chooseCode(editor, QStringLiteral("CBGDEPO"), QStringLiteral("02"));
        if (type == QLatin1String("IADE"))
            chooseCode(editor, QStringLiteral("CBCARI"), QStringLiteral("S004"));
        save(editor, QStringLiteral("voucher-editor-%1.png").arg(type.toLower()));
    }
    // The recipe's chooser and the copy of another voucher.
    {
        // This chooser is built directly for a recipe on "02", with no editor behind it.
        TFSTOKSEC chooser(session, TFSTOKSEC::Purpose::Recipe, {}, QStringLiteral("02"), {}, nullptr);
        chooser.resize(800, 520);
        chooser.show();
        selectCard(chooser, QStringLiteral("0101"));
        chooser.chooseCurrent();
        // The quantity is typed but never transferred, so the picture shows the filled-in line.
        chooser.findChild<QLineEdit*>(QStringLiteral("TXTADET"))->setText(QStringLiteral("0,15"));
        save(chooser, QStringLiteral("voucher-recipe-chooser.png"));
        TfStokFisIcerikSec contents(session);
        contents.resize(1200, 520);
        save(contents, QStringLiteral("voucher-content-chooser.png"));
    }
    // There is no event loop: each picture is taken synchronously while its widget is alive, so
    // main just returns.
    return 0;
}
