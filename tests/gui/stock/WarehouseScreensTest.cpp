// The warehouse editor and list driven through their real widgets: keys, buttons and menu entries.
#include "stock/WarehouseScreens.h"
#include "records/Kinds.h"
#include "records/ListModel.h"
#include "widgets/DataGrid.h"
#include "widgets/HeaderPanel.h"
#include "widgets/OutputChoiceDialog.h"

#include "support/ScreenDriver.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

using namespace zs;
using namespace zs::test;

namespace {
// This warning is shown when a record is held in edit mode elsewhere; the lock test expects it
// once per refused action.
const QString locked = QStringLiteral("Kayıt İşlem Modunda");

// The column name is pasted into the SQL text while the id is bound, so callers pass only column
// names; the result comes back as text, e.g. MODU 1 reads "1".
QString stored(Database& db, const QString& column, int id)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM DEPO WHERE ID = :id").arg(column), {{"id", id}}).toString();
}

// The codes come in the model's row order, which lets tests check both the filtering and the
// sorting of the grid.
QStringList gridCodes(const RecordListScreen& list)
{
    QStringList codes;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        codes << list.model()->value(r, "KODU").toString();
    return codes;
}

// This only moves the grid's current index. With no matching code the current row stays, and with
// duplicate codes the last match wins.
void selectCode(RecordListScreen& list, const QString& code)
{
    for (int r = 0; r < list.model()->rowCount(); ++r)
        if (list.model()->value(r, "KODU").toString() == code)
            list.grid()->view()->setCurrentIndex(list.model()->index(r, 0));
}
} // namespace

class WarehouseScreens : public SessionTest {
protected:
    // The lock value goes into MODU. The tests below read it as 1 while a record is being edited
    // and 0 otherwise.
    int add(const QString& code, const QString& name, int lock = 0)
    {
        return db().insertReturningId(
            "INSERT INTO DEPO (KODU, ADI, KULLANICI, MODU) VALUES (:k, :a, 'eski', :m) RETURNING ID",
            {{"k", code}, {"a", name}, {"m", lock}});
    }
};

TEST_F(WarehouseScreens, EditorRunsOnItsKeys)
{
    TfDepoIsl editor(session());
    EXPECT_EQ(editor.objectName(), QStringLiteral("TfDepoIsl"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Depo Tanımlama İşlemleri"));
    activate(editor);
    // An existing record is shown first, so F2 is exercised from "Göster" and not from an empty
    // editor.
    ASSERT_TRUE(editor.showRecord(add("99", "Eski")));
    press(editor, Qt::Key_F2);
    auto* header = child<HeaderPanel>(editor, "PNLBASLIK");
    EXPECT_EQ(header->title(), QStringLiteral("Yeni Kayıt"));
    // A new record shows MODU 1 and an empty ID until it is saved.
    EXPECT_EQ(child<QLineEdit>(editor, "TXTMODU")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(editor, "TXTID")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(editor, "TXTKULLANICI")->text(), QStringLiteral("15.03.2025 ADM: Yönetici"));

    type(editor, "TXTKODU", "012");
    EXPECT_EQ(child<QLineEdit>(editor, "TXTKODU")->text(), QStringLiteral("01")) << "a third character cannot be typed";
    QTest::keyClick(child<QLineEdit>(editor, "TXTKODU"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(editor, "TXTADI")) << "Enter moves to the next control";
    // The apostrophe and the "%1" check that the name reaches the database unchanged by quoting or
    // argument substitution.
    QTest::keyClicks(QApplication::focusWidget(), "O'Neil %1");
    press(editor, Qt::Key_F5);
    EXPECT_EQ(header->title(), QStringLiteral("Göster"));
    const int id = child<QLineEdit>(editor, "TXTID")->text().toInt();
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("O'Neil %1"));
    // Saving releases the lock in the database and on the screen alike.
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    EXPECT_EQ(child<QLineEdit>(editor, "TXTMODU")->text(), QStringLiteral("0"));

    // A second F5 on a record that is only shown changes nothing and just warns.
    press(editor, Qt::Key_F5);
    EXPECT_EQ(messages().warnings(), QStringList{"Kayitli"});
    // F8 writes the lock to the database at once, not at save time.
    press(editor, Qt::Key_F8);
    EXPECT_EQ(header->title(), QStringLiteral("Duzenle"));
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(editor, "TXTKODU"));
    press(editor, Qt::Key_F2);
    EXPECT_EQ(header->title(), QStringLiteral("Duzenle")) << "no new record while editing";

    type(editor, "TXTADI", "Ana Depo");
    // Escape while editing asks a question. Answering no keeps the editor open and the lock held.
    messages().answerNext(false);
    press(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("1"));
    // Answering yes on close hides the editor and puts MODU back to 0.
    messages().answerNext(true);
    click(editor, "BTNKAPAT");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    EXPECT_FALSE(messages().unexpectedQuestion());
}

TEST_F(WarehouseScreens, ReadOnlyFieldsLookItAndAUsedCodeSaysWhyItStays)
{
    const int id = add("01", "Ana");
    // A movement whose GDEPO is '01' makes the warehouse count as used.
    db().exec("INSERT INTO STOKHAREKET (STOKKODU, GDEPO, ADET) VALUES ('S', '01', 1)");
    TfDepoIsl editor(session());
    activate(editor);
    ASSERT_TRUE(editor.showRecord(id));
    auto* code = child<QLineEdit>(editor, "TXTKODU");
    auto* name = child<QLineEdit>(editor, "TXTADI");
    // Read-only here means both refusing input and being painted with the window colour instead of
    // the editing base colour.
    auto looksReadOnly = [](QLineEdit* e) {
        return e->isReadOnly() && e->palette().color(QPalette::Base) == e->palette().color(QPalette::Window);
    };
    EXPECT_TRUE(looksReadOnly(code) && looksReadOnly(name)) << "\"Göster\" shows, it does not take typing";
    EXPECT_TRUE(looksReadOnly(child<QLineEdit>(editor, "TXTID")));

    // Even in edit mode a used warehouse keeps its code frozen, explained by the kind's tooltip,
    // while the name takes focus.
    press(editor, Qt::Key_F8);
    EXPECT_TRUE(looksReadOnly(code)) << "a warehouse with movements keeps its code";
    EXPECT_EQ(code->toolTip(), warehouseKind().frozenCodeTip);
    EXPECT_FALSE(looksReadOnly(name));
    EXPECT_EQ(QApplication::focusWidget(), name);
    press(editor, Qt::Key_Escape);

    // With the movements gone, a fresh editor reads the record again and leaves the code open with
    // no tooltip.
    db().exec("DELETE FROM STOKHAREKET");
    TfDepoIsl unused(session());
    activate(unused);
    ASSERT_TRUE(unused.showRecord(id));
    press(unused, Qt::Key_F8);
    EXPECT_FALSE(child<QLineEdit>(unused, "TXTKODU")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(unused, "TXTKODU")->toolTip().isEmpty());
    press(unused, Qt::Key_Escape);
}

TEST_F(WarehouseScreens, ListShowsEditsAndFollowsTheSavedRow)
{
    add("02", "Bar");
    const int id = add("01", "Ana");
    TFDepoListesi list(session());
    activate(list);
    // Rows come sorted by code even though '02' was inserted first, and the footer counts the
    // rows.
    EXPECT_EQ(gridCodes(list), (QStringList{"01", "02"}));
    EXPECT_EQ(list.grid()->footerText("KODU"), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(list, "FILTRE_KODU")->placeholderText(), QStringLiteral("Arama İşlemi için tıklayınız."));
    EXPECT_FALSE(child<QWidget>(list, "BTNSEC")->isVisible());

    bool ran = false;
    // F6 opens the editor on the current row, which is '01' after sorting. The runner edits and
    // saves it there.
    list.setDialogRunner([&](QDialog* d) {
        ran = true;
        auto* editor = qobject_cast<TfDepoIsl*>(d);
        EXPECT_TRUE(editor);
        activate(*editor);
        EXPECT_EQ(child<QLineEdit>(*editor, "TXTADI")->text(), QStringLiteral("Ana"));
        press(*editor, Qt::Key_F8);
        type(*editor, "TXTADI", "Ana Depo");
        press(*editor, Qt::Key_F5);
        press(*editor, Qt::Key_Escape);
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F6);
    ASSERT_TRUE(ran);
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Ana Depo"));
    // The grid shows the new name on its current row, so the list reloaded and stayed on the saved
    // record.
    EXPECT_EQ(list.grid()->currentValue("ADI"), QStringLiteral("Ana Depo"));
    // The audit log gets exactly one DUZENLE entry for the edit.
    EXPECT_EQ(count("\"LOG\"", "ISLEM = 'DUZENLE'"), 1);

    // F2 on the list opens a fresh editor on a new record.
    ran = false;
    // After F2 and a save, the list moves to the new row and its count grows from 2 to 3.
    list.setDialogRunner([&](QDialog* d) {
        ran = true;
        auto* editor = qobject_cast<TfDepoIsl*>(d);
        activate(*editor);
        EXPECT_EQ(child<HeaderPanel>(*editor, "PNLBASLIK")->title(), QStringLiteral("Yeni Kayıt"));
        type(*editor, "TXTKODU", "03");
        type(*editor, "TXTADI", "Mutfak");
        press(*editor, Qt::Key_F5);
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F2);
    ASSERT_TRUE(ran);
    EXPECT_EQ(list.grid()->currentValue("KODU"), QStringLiteral("03"));
    EXPECT_EQ(list.grid()->footerText("KODU"), QStringLiteral("3"));
    EXPECT_TRUE(messages().log().empty());
}

TEST_F(WarehouseScreens, LockHoldsBetweenTwoWorkstationsUntilReleased)
{
    const int id = add("01", "Ana");
    ScriptedMessages otherMessages;
    // The second session has its own scripted messages, so the warnings of each workstation are
    // kept apart.
    auto other = openSecondSession(otherMessages);
    TFDepoListesi mine(session());
    TFDepoListesi theirs(*other);

    // While this workstation edits, the other can neither show, edit nor delete the record.
    mine.setDialogRunner([&](QDialog* d) -> int {
        auto* editor = static_cast<TfDepoIsl*>(d);
        activate(*editor);
        press(*editor, Qt::Key_F8);
        EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("1"));
        activate(theirs);
        press(theirs, Qt::Key_F6);
        // Both F6 and MNSIL are refused on the other side, which gives two lock warnings.
        trigger(theirs, "MNSIL");
        EXPECT_EQ(otherMessages.warnings(), (QStringList{locked, locked}));
        TfDepoIsl second(*other);
        // The other workstation may still show the record but cannot start editing it.
        EXPECT_TRUE(second.showRecord(id));
        EXPECT_FALSE(second.editRecord());
        return 0; // the editor ends without closing: the lock stays behind
    });
    activate(mine);
    press(mine, Qt::Key_F6);
    // The lock outlives the editor, and the refused delete left the record in place.
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("1"));
    EXPECT_EQ(count("DEPO"), 1);

    otherMessages.answerNext(true); // "the record may be open on another workstation": yes
    // MNMODDEGISTIR clears the lock after the question above is answered yes.
    trigger(theirs, "MNMODDEGISTIR");
    EXPECT_EQ(stored(db(), "MODU", id), QStringLiteral("0"));
    bool opened = false;
    // The assignment inside int() both records the opening and returns 1.
    theirs.setDialogRunner([&](QDialog*) { return int(opened = true); });
    otherMessages.clear();
    activate(theirs);
    press(theirs, Qt::Key_F6);
    EXPECT_TRUE(opened);
    // Once unlocked, F6 opens the editor with no warning or question.
    EXPECT_TRUE(otherMessages.log().empty());
}

TEST_F(WarehouseScreens, AnEditorRefusedForAChangeElsewhereKeepsWhatWasTyped)
{
    const int id = add("01", "Ana");
    TfDepoIsl editor(session());
    ASSERT_TRUE(editor.showRecord(id));
    activate(editor);
    press(editor, Qt::Key_F8);
    // The text is set directly on the field, so no typing events are involved.
    editor.field("ADI")->setText("Benim");
    // Another workstation freed the lock ("Kayıt Mod Değiştir"), edited and saved.
    db().exec("UPDATE DEPO SET ADI = 'Onların', MODU = 0 WHERE ID = :id", {{"id", id}});

    // The save is refused with the changed column's old and new values, e.g. "ADI: Ana -->
    // Onların". The typed text stays and the editor stays in "Duzenle".
    press(editor, Qt::Key_F5);
    EXPECT_TRUE(messages().last().contains("ADI: Ana --> Onların")) << messages().last().toStdString();
    EXPECT_EQ(editor.field("ADI")->text(), QStringLiteral("Benim"));
    EXPECT_EQ(child<HeaderPanel>(editor, "PNLBASLIK")->title(), QStringLiteral("Duzenle"));
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Onların"));
    press(editor, Qt::Key_F5); // the second save is the user's choice
    EXPECT_EQ(stored(db(), "ADI", id), QStringLiteral("Benim"));
}

TEST_F(WarehouseScreens, DeleteRefusesAWarehouseWithMovements)
{
    add("01", "Ana");
    const int id = add("02", "Bar");
    db().exec("INSERT INTO STOKHAREKET (STOKKODU, GDEPO, ADET) VALUES ('S', '01', 1)");
    TFDepoListesi list(session());
    selectCode(list, "01");
    trigger(list, "MNSIL");
    // Deleting '01' is refused because of its movement, and no confirmation is asked.
    EXPECT_EQ(messages().warnings(), QStringList{"-Ürün Kart Hareketi Var Hareketlerini Silin /"});
    selectCode(list, "02");
    // Deleting '02' asks for confirmation first; answering yes removes it and logs the deletion
    // under its id as text.
    messages().answerNext(true);
    trigger(list, "MNSIL");
    EXPECT_EQ(count("DEPO"), 1);
    EXPECT_EQ(count("\"LOG\"", "ISLEM = 'SIL' AND KAYITNO = :id", {{"id", QString::number(id)}}), 1);
    EXPECT_EQ(gridCodes(list), QStringList{"01"});

    // An empty list refuses with "Kayıt Yok".
    db().exec("DELETE FROM DEPO");
    // BTNTUMLISTE reloads the now empty list.
    click(list, "BTNTUMLISTE");
    messages().clear();
    trigger(list, "MNSIL");
    trigger(list, "MNMODDEGISTIR");
    trigger(list, "MNEXCEL");
    // Each of the three menu entries is refused on the empty list with the same warning.
    EXPECT_EQ(messages().warnings(), (QStringList{"Kayıt Yok", "Kayıt Yok", "Kayıt Yok"}));
}

TEST_F(WarehouseScreens, PrintOffersActiveTemplatesAndTheFilteredRows)
{
    add("01", "Ana Depo");
    add("02", "Bar");
    add("03", "Yan depo");
    // Only active 'DepoListesi' templates are offered, ordered by SIRA: 9 (SIRA 1) before 7 (SIRA
    // 2). Inactive 8 and template 10 of another report are left out.
    db().exec("INSERT INTO RAPOR (ID, FISID, RAPORADI, RAPORICERIK, AKTIF, SIRA) VALUES "
              "(7, 7, 'DepoListesi', 'Liste', 1, 2), (8, 8, 'DepoListesi', 'Kapalı', 0, 1), "
              "(9, 9, 'DepoListesi', 'Özet', 1, 1), (10, 10, 'StokGrup', 'Grup', 1, 0)");
    TFDepoListesi list(session());
    activate(list);
    // The name filter matches "Ana Depo" and "Yan depo" regardless of case and drops "Bar".
    type(list, "FILTRE_ADI", "depo");
    EXPECT_EQ(gridCodes(list), (QStringList{"01", "03"}));
    bool shown = false;
    list.setDialogRunner([&](QDialog* d) {
        shown = true;
        auto* dialog = qobject_cast<OutputChoiceDialog*>(d);
        EXPECT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Çıktı Seçimi"));
        QStringList entries;
        for (int i = 0; i < dialog->templates()->count(); ++i)
            entries << dialog->templates()->item(i)->text();
        EXPECT_EQ(entries, (QStringList{"9: Özet", "7: Liste"}));
        EXPECT_EQ(dialog->chosenTemplateId(), 9);
        // The dialog's data holds only the two filtered rows, plus a heading that describes the
        // filter.
        const ReportDataset* rows = dialog->data().find("DMQDEPO");
        EXPECT_TRUE(rows && rows->rows.size() == 2);
        EXPECT_EQ(dialog->data().find("DMTBLBASLIK")->value(0, "secenek2").toString(),
                  QStringLiteral("Depo Adı içinde \"depo\""));
        EXPECT_TRUE(child<QWidget>(*dialog, "BTNONIZLEME")->isEnabled()) << "template output is available";
        return 0;
    });
    activate(list);
    press(list, Qt::Key_F12);
    EXPECT_TRUE(shown);

    // The export writes the filtered rows; closing the list clears the grid's filter.
    const QString file = home() + "/depo.xlsx";
    // The path asker returns a fixed file, so no file dialog opens.
    list.setPathAsker([&] { return file; });
    trigger(list, "MNEXCEL");
    QFile xlsx(file);
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and every zip archive begins with "PK".
    EXPECT_TRUE(xlsx.read(2) == "PK");
    EXPECT_EQ(messages().last(), "Excel dosyası kaydedildi:\n" + QDir::toNativeSeparators(file));
    EXPECT_EQ(list.proposedFileName(), "Depo Listesi 15.03.2025.xlsx");
    // The contents of the archive are checked only where an unzip program is installed.
    if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
        auto member = [&](const char* name) {
            QProcess unzip;
            unzip.start("unzip", {"-p", file, QString::fromLatin1(name)});
            unzip.waitForFinished();
            return QString::fromUtf8(unzip.readAllStandardOutput());
        };
        // Captions head the sheet, the columns are sized, and the names stay on the second sheet.
        EXPECT_TRUE(member("xl/sharedStrings.xml").contains("Depo Adı"));
        EXPECT_TRUE(member("xl/worksheets/sheet1.xml").contains("<cols>"));
        EXPECT_TRUE(member("xl/workbook.xml").contains("name=\"Alanlar\""));
        EXPECT_TRUE(member("xl/worksheets/sheet2.xml").contains("<c r=\"B2\""));
    }
    // Closing the list brings back all three rows and an empty filter.
    list.reject();
    EXPECT_EQ(list.model()->rowCount(), 3);
    EXPECT_TRUE(list.grid()->filterText().isEmpty());
}

TEST_F(WarehouseScreens, RefusedPermissionsLeaveTheListAsItWas)
{
    add("01", "Ana");
    // Granting only LISTE lets the list open but refuses every other action.
    grant("Tanimlar", {"LISTE"});
    relogin();
    TFDepoListesi list(session());
    list.setDialogRunner([](QDialog*) -> int {
        ADD_FAILURE() << "nothing may open";
        return 0;
    });
    activate(list);
    // Three keys plus two menu entries give the five refusals counted below.
    for (int key : {Qt::Key_F2, Qt::Key_F6, Qt::Key_F12})
        press(list, key);
    trigger(list, "MNSIL");
    trigger(list, "MNEXCEL");
    EXPECT_EQ(messages().warnings(), QStringList(5, "Bu işlem için yetkiniz bulunmamaktadır."));
    EXPECT_EQ(count("DEPO"), 1);

    // With no rights at all, even opening the list is refused with the same message.
    grant("Tanimlar", {});
    relogin();
    openWarehouseList(session(), nullptr);
    EXPECT_EQ(messages().last(), QStringLiteral("Bu işlem için yetkiniz bulunmamaktadır."));
}
