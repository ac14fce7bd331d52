#pragma once

#include "services/Amount.h"
#include "services/ChangeText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zs {

class ListQuery;
class Session;

// What a field holds and how it is bound: never the text a control shows ("1.500,00" reaches a
// numeric column as 1500, "05.03.2025" a date column as a date).
enum class FieldType {
    Text,   // a line of text, stored as typed
    Check,  // a check box, stored 1 or 0
    Choice, // a fixed list of entries (`choices`), stored as `choiceStore` says
    Whole,  // a whole number, shown with thousands separators ("1.500")
    Amount, // money or a quantity, shown with `decimals` ("1.500,00"), stored rounded to `scale`
    Date,   // a day, typed and shown dd.MM.yyyy
    Code,   // a code of another table, chosen by its name (`lookup`)
};

// How a fixed list's choice is stored.
enum class ChoiceStore {
    Text,     // the entry's text ("B")
    Position, // its position in the list, 0 for the first
    Number,   // the entry's text read as a whole number ("3" -> 3)
};

// Where a code field finds its codes: the names offered, the code stored.
struct FieldLookup {
    QString table;        // DEPO
    QString codeColumn;   // KODU
    QString nameColumn;   // ADI
    QString notFoundText; // warning when the chosen name (or nothing) matches no row
    QString missingCodeText; // a save's warning for a code no row has, "%1" the code; empty: notFoundText
};

// One editable field of a record kind: its column, label, type and rules.
struct FieldDef {
    QString column;        // KODU, ADI ...
    QString label;         // "Kodu :"
    int limit = 0;         // maximum length typed, 0 for none; never cuts a longer stored text
    QString requiredText;  // appended to the warning when empty; empty text: optional field
    QString defaultValue;  // put into a new record, as typed ("0", "B", "1" for a ticked box)
    QString objectName;    // TXTKODU ...
    bool readOnly = false; // filled by a chooser or a command, never typed
    FieldType type = FieldType::Text;
    QStringList choices; // Choice: the entries, in order
    ChoiceStore choiceStore = ChoiceStore::Text;
    int decimals = 2;                       // Amount: decimals shown
    int scale = 4;                          // Amount: decimals the column keeps
    std::optional<qint64> minimum, maximum; // Whole: the range accepted
    FieldLookup lookup;                     // Code
    bool todayByDefault = false;            // Date: a new record starts on today
    QStringList reserved;                   // values the field may not take ("FIS": a voucher's line)
    QString reservedText;                   // warning for a reserved value, "%1" standing for the value
    QString invalidText;                    // warning for a value that does not fit the type; empty: made of the label
    bool radio = false;                     // Choice: a row of radio buttons instead of a drop-down list

    bool isNumber() const { return type == FieldType::Whole || type == FieldType::Amount; }
};

// A query that tells whether the record's code is used elsewhere. The SQL counts rows and binds
// the code under every placeholder it names (:c1, :c2 ...).
struct UsageCheck {
    QString countSql;
    QString deleteRefusal;   // warning when a delete is refused because of this use
    bool freezesCode = true; // a used code is kept through every edit
};

// A column of the list grid with its caption and the footer summary it shows. The caption is
// what a person reads wherever the column is named: grid header, column chooser, "Listeleme",
// the printed filter line, the spreadsheet's header ("Stok Kodu", "Alış Fiyatı").
struct ListColumn {
    QString column;
    QString caption; // empty: the common caption of the name (commonCaption), else the name
    enum class Footer { None, Count, Sum } footer = Footer::None;
    int width = 0;       // designed width in pixels, 0 for the default
    bool hidden = false; // present (filter, layout, export on demand) but not shown at first
    int decimals = -1;   // a number shown the Turkish way ("1.234,56"), right-aligned; -1: as read
    bool date = false;   // a date shown dd.MM.yyyy on both engines (SQLite keeps ISO text)
    int minDecimals = -1; // fewer decimals than `decimals` where the value has none; -1: always `decimals`
    QString tip{};       // the header's tooltip: what the figure is, where the caption is too short to say
};

// The same column with the header tooltip that says what its figure is.
ListColumn withTip(ListColumn column, const QString& tip);

// List columns as kinds and choosers declare them: the column's name, its Turkish caption (UTF-8).
ListColumn shownColumn(const char* column, const char* caption, int width = 0,
                       ListColumn::Footer footer = ListColumn::Footer::None, int decimals = -1);
// Present but shown only when the user asks for it; `width` is its width then.
ListColumn hiddenColumn(const char* column, const char* caption, int width = 0, int decimals = -1);
ListColumn dateColumn(const char* column, const char* caption, int width = 80);
// A money, quantity, price or rate column, shown as that figure is everywhere (formatFigure).
ListColumn figureColumn(const char* column, const char* caption, Figure figure, int width = 0,
                        ListColumn::Footer footer = ListColumn::Footer::None);

// A search field above a list: every change reloads the list with a substring condition.
struct SearchField {
    QString column;
    QString label;      // "&Kodu ara"
    QString objectName; // TXTKODUARA
};

// Where the steps of one kind's commands depart from the common order.
struct FlowOrder {
    bool permissionBeforeLockOnEdit = false;    // "F8": permission, then lock check
    bool permissionBeforeRowCheckOnShow = true; // "F6": permission, row check, lock check
    bool usageBeforeLockOnDelete = false;       // delete: usage checks before the lock check
    bool rowCheckOnExport = true;               // export needs a current row
    bool rowCheckOnPrint = true;                // print needs a current row
    bool warnSavedInShowMode = true;            // "F5" on a saved record warns "Kayitli"
    bool requiredBeforeSavedCheck = false;      // "F5": the required fields are checked even in mode 0
    bool showNeedsPermission = true;            // "F6" asks for SEC
    bool chooseNeedsPermission = true;          // "Seç" asks for SEC
    bool permissionBeforeRowCheckOnDelete = false; // delete: SIL asked before the row check too

    // The order the stock group and stock card screens share.
    static FlowOrder stockLists()
    {
        return {.permissionBeforeLockOnEdit = true,
                .permissionBeforeRowCheckOnShow = false,
                .usageBeforeLockOnDelete = true,
                .rowCheckOnExport = false,
                .warnSavedInShowMode = false};
    }
};

// Everything that makes one kind of record (a warehouse, a stock group ...) different from
// another. The engine and the generic screens run the same flow on any of these.
struct RecordKind {
    QString table;       // DEPO
    QString listSource;  // FROM of the list when it shows more than the table's columns; empty: table
    QString codeColumn;  // KODU
    QString formKey;     // permission form key: Tanimlar, Stok ...
    QString listTitle;   // window title of the list
    QString listHeading; // title panel of the list, empty for none
    QString editorTitle;
    QString editorClass; // object name of the editor window (TfDepoIsl)
    QString listClass;   // object name of the list window (TFDepoListesi)
    QList<FieldDef> fields;
    QStringList changeColumns;       // compared for the audit text, in order
    QString editAuditTable;          // table name of an edit's audit record; empty: the table
    QList<DeletedLine> deletedLines; // lines of the deleted-record text
    QList<UsageCheck> usage;
    bool joinUsageRefusals = false; // a delete runs every check and names every use in one warning
    // Columns the editor does not show: a new record stores them empty, an edit leaves them as
    // stored (another program may keep values there), and the change text never names them.
    QStringList keptColumns;
    // The code names the record's owner (a vendor's account movements): it is set by the opener,
    // shared by many records, and never checked for uniqueness or frozen.
    bool codeIsParent = false;
    QStringList requiredOrder; // order the required-field texts are joined in; empty: field order
    QString duplicateCodeMessage;
    // Tooltip of the code field while an edit keeps a used code.
    QString frozenCodeTip = QStringLiteral("Bu kod başka kayıtlarda kullanıldığı için değiştirilemez.");
    QString deleteQuestion;
    QString reportName;  // RAPORADI of the list's templates
    QString reportAlias; // the list's dataset as templates see it (DMQDEPO)
    QString exportAction = QStringLiteral("RAPOR"); // the permission action of "Liste > Ecxel Aktar"
    QString layoutFile;  // grid layout file in the working folder, empty: none
    QString entryTimeColumn; // set to the database's time when a row is inserted; empty: none
    QList<ListColumn> listColumns;
    QStringList sortChoices;   // "Listeleme" chooser, column names shown by caption; empty: sorted by the code
    QList<SearchField> search; // search panel; empty: none
    QString filterHint = QStringLiteral("Arama İşlemi için tıklayınız.");
    QString chooseCaption = QStringLiteral("Seç"); // the choose-and-close button of a chooser list
    // What the print's heading record holds: the list title in secenek and the grid's filter in
    // secenek2; secenek left empty and the filter in secenek2; or the filter in secenek.
    enum class PrintHeading { TitleAndFilter, FilterSecond, FilterFirst } printHeading = PrintHeading::TitleAndFilter;
    bool wholeListKeepsSearch = false;             // "Tüm Liste" clears the filter row but not the search fields
    bool maximizedList = false;
    bool newInPopup = false; // the list's pop-up menu offers "Yeni Kayıt" too
    // Sets the condition the list opens on (the current month ...) before its first read.
    std::function<void(Session&, ListQuery&)> openingCondition;
    bool newInEditor = true; // the editor has its own "F2 Yeni Kayıt"
    FlowOrder order;

    const FieldDef* field(const QString& column) const;
    QStringList listColumnNames() const;
    // The Turkish caption of a column: the list column's own, else the common one, else the name.
    QString caption(const QString& column) const;
};

namespace RecordTexts {
inline const QString noRecord = QStringLiteral("Kayıt Yok");
inline const QString locked = QStringLiteral("Kayıt İşlem Modunda");
inline const QString saved = QStringLiteral("Kayitli");
inline const QString leaveUnsaved = QStringLiteral("Değişiklikleri kaydetmeden çıkmak istediğinize emin misiniz?");
inline const QString duplicateCode = QStringLiteral("İşlem Onaylanmadı Nedeni ?\r\nNo Kullanılmış!\r\nYeni Kodu giriniz!");
inline const QString changedMeanwhile =
    QStringLiteral("Bu kayıt siz düzenlerken başka bir iş istasyonunda değiştirilip kaydedildi:\r\n\r\n%1\r\n"
                   "Yazdıklarınız ekranda duruyor, hiçbiri kaybolmadı.\r\n"
                   "- Diğer değişikliği görmek için kaydetmeden çıkıp kaydı yeniden açınız.\r\n"
                   "- Kendi yazdıklarınızı yine de kaydetmek için bir kez daha kaydediniz.");
inline const QString modeShow = QStringLiteral("Göster");
inline const QString modeEdit = QStringLiteral("Duzenle");
inline const QString modeNew = QStringLiteral("Yeni Kayıt");
inline const QString notLocked = QStringLiteral("Kayıt kilitli değil; kimse düzenlemiyor.");
inline const QString releaseLockQuestion = QStringLiteral(
    "Kaydın kilidi açılsın mı?\r\nKayıt şu anda başka bir iş istasyonunda açık olabilir. Kilidi yalnızca "
    "o ekran kapandığı hâlde kayıt kilitli kaldıysa açın.");
inline const QString releaseLockAction = QStringLiteral("KILIT AC"); // LOG.ISLEM of a freed lock
} // namespace RecordTexts

} // namespace zs
