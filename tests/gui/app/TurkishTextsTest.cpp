// Qt's own windows speak Turkish and open where the user keeps files; a definition file that no
// program opens says so.
#include "app/TurkishTexts.h"
#include "stock/StockCountSheet.h"
#include "widgets/DefinitionText.h"
#include "widgets/FileDialogs.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

using namespace zs;
using namespace zs::test;

TEST(TurkishTexts, QtsOwnTextsAreTurkishToo)
{
    const QList<QTranslator*> installed = installTurkishTexts(*qApp);
    // The file dialog's list: Qt's Turkish translation leaves the type of a folder in English.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"), "Klasör");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Arama konumu:");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Something Qt never says"), "Something Qt never says");
    for (QTranslator* t : installed)
        QCoreApplication::removeTranslator(t);
}

class FileDialogs : public SessionTest {};

TEST_F(FileDialogs, OpenInTheUsersDocumentsNotTheProgramFolder)
{
    QDir::setCurrent(home()); // where the program's own files are
    db().exec("INSERT INTO DEPO (KODU, ADI, MODU) VALUES ('01', 'Ana Depo', 0)");
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, BIRIM, MODU) VALUES ('UN', 'Un', 'KG', 0)");
    TfStokSayim sheet(session());
    activate(sheet);
    QString openedIn;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            openedIn = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    sheet.readFile(); // lists the cards, then asks for the file
    EXPECT_EQ(openedIn, QDir(documentsFolder()).absolutePath());
    EXPECT_NE(openedIn, QDir(home()).absolutePath());
}

TEST_F(FileDialogs, ADefinitionFileNoProgramOpensSaysSo)
{
    // A handler without the method answers no file URL, as a computer without a program for text
    // files does.
    QObject none;
    QDesktopServices::setUrlHandler("file", &none, "open");
    EXPECT_FALSE(showDefinitionText(session(), "StokBirim", {"KİLO"}));
    QDesktopServices::unsetUrlHandler("file");
    const QString path = definitionTextPath(session(), "StokBirim");
    EXPECT_TRUE(QFile::exists(path)) << "the file is there";
    EXPECT_EQ(messages().warnings(), QStringList{noTextEditor(path)});
}
