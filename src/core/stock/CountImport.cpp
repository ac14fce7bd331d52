/*
 * Turns a count file into counted quantities by stock code. readCsvRows and readXlsxRows each
 * reduce a file to a FileRow list holding the line number and the cells; for a workbook a row also
 * records whether its quantity is a number cell or a problem one. readCountFile picks the reader
 * by the .xlsx suffix and loads the cards once through Cards. It then walks the rows in order,
 * passing over a header on the first row and stopping at the first faulty row. A failure clears
 * everything gathered, so a CountFile carries either a full result or only an error; summary
 * reports the tallies of a good result.
 */
#include "stock/CountImport.h"

#include "db/Database.h"
#include "services/LimitedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace zs::stock {

namespace {

// The cells of one CSV line: separators inside double quotes belong to the cell, "" is a quote.
QStringList splitCells(const QString& line, QChar separator)
{
    // Walks the line once with one flag for being inside quotes, and trims each cell when it ends.
    // Example with ';': the line "a;b";5;; gives a;b and 5, and the two trailing empty cells are
    // dropped.
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote and skips its partner; a single quote
            // closes the quotes, and anything after it still joins the same cell.
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.trimmed().isEmpty()) {
            quoted = true;
            cell.clear();
        } else if (c == separator) {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell.trimmed();
    // Trailing empties are dropped, so "0101;;" counts as one cell while empty cells in the middle
    // keep their places.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

// The separator of the file: the first line that has one outside quotes decides (";" before a
// tab before ",").
QChar separatorOf(const QStringList& lines)
{
    // Lines without any separator outside quotes are passed over. A semicolon answers at once,
    // while a tab or a comma waits for the end of its line, so a tab wins over a comma found
    // earlier on the same line. A header "Kod,Miktar" decides ',' even when later lines have ';';
    // with no separator anywhere ';' is assumed.
    for (const QString& line : lines) {
        bool quoted = false;
        bool tab = false, comma = false;
        for (QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && c == u';')
                return u';';
            else if (!quoted && c == u'\t')
                tab = true;
            else if (!quoted && c == u',')
                comma = true;
        }
        if (tab)
            return u'\t';
        if (comma)
            return u',';
    }
    return u';';
}

// Only ASCII digits count, and an empty text is not digits, so an empty code never reaches the
// zero-stripped lookup.
bool digitsOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// One part of a zip archive, read whole when its declared size is within the limit; empty when it
// is not there. `tooLarge` is set for a part declared larger (a zip bomb is refused unread).
QByteArray zipEntry(zip_t* archive, const char* name, bool* found, bool* tooLarge)
{
    *found = false;
    // A missing part answers empty with found false and leaves tooLarge as it was.
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return {};
    // The declared size is checked before anything is read, and a part with no declared size
    // counts as too large. tooLarge is only ever set here, never cleared, so a caller can gather
    // it across several parts.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(filelimits::workbookPart)) {
        *tooLarge = true;
        return {};
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, 0), zip_fclose);
    if (!file)
        return {};
    // The buffer is sized from the declared size; a read that returns a different byte count gives
    // an empty result with found still false.
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    if (zip_fread(file.get(), data.data(), st.size) != zip_int64_t(st.size))
        return {};
    *found = true;
    return data;
}

// The shared strings in order, so a cell of type "s" with the value 3 takes the fourth one. An
// item's text joins all its t elements, so rich text made of several runs reads as one string; t
// elements outside an item are ignored.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && inItem && r.name() == QLatin1String("t")) {
            current += r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

// A number format shows a date or a time when it has a day, month, year, hour or second code
// outside its quoted text, brackets and escaped characters.
bool dateFormat(int id, const QString& code)
{
    // Ids in these ranges answer true without looking at the format code.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'[') {
            // A bracketed part is skipped up to its closing bracket, or to the end when nothing
            // closes it, so "[Red]0.00" is no date although a d stands inside the brackets.
            const qsizetype end = code.indexOf(u']', i);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown or repeated as it is
        } else if (QStringLiteral("dDmMyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// For each cell style of the workbook (the "s" of a cell), whether it shows a date.
QList<bool> dateStyles(const QByteArray& xml)
{
    // Custom formats are gathered by id as they are met, so an xf sees only those read before it.
    // An id without a custom format looks up an empty code and counts as a date only through the
    // built-in ranges.
    QHash<int, QString> formats;
    QList<bool> styles;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt")) {
            formats.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                           r.attributes().value(QLatin1String("formatCode")).toString());
        } else if (r.isStartElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && r.isStartElement() && r.name() == QLatin1String("xf")) {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            styles << dateFormat(id, formats.value(id));
        }
    }
    return styles;
}

// "B12" -> column 1.
int columnOf(QStringView ref)
{
    // Letters are read in base 26 with A as 1, stopping at the first non-letter: "B12" gives 2 - 1
    // = 1, and "AA3" gives 1*26 + 1 - 1 = 26. A reference without letters gives -1.
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// The prefix of every error that readCountFile reports, with the line number a person sees.
QString linePrefix(int line)
{
    return QStringLiteral("Satır %1: ").arg(line);
}

// The cards' codes, and those made of digits by their value without leading zeros, for a code a
// spreadsheet turned into a number.
struct Cards {
    QSet<QString> codes;
    // Digit-only codes filed under their value without leading zeros, so cards "0101" and "00101"
    // both sit under "101".
    QHash<QString, QStringList> byDigits;

    // Reads every card's code once; a code stored twice is listed only once under its digits.
    explicit Cards(Database& db)
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK"));
        while (q.next()) {
            const QString code = q.value(0).toString();
            codes.insert(code);
            if (digitsOnly(code)) {
                QStringList& same = byDigits[withoutLeadingZeros(code)];
                if (!same.contains(code))
                    same << code;
            }
        }
    }
    static QString withoutLeadingZeros(QString digits)
    {
        // At least one character is kept, so "000" becomes "0" and never empty.
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        return digits;
    }
    // The card a file's code names: the code itself, else the one card whose code is these
    // digits with leading zeros. Empty when none; `several` when more than one would do.
    QString find(const QString& code, QStringList* several) const
    {
        // An exact code wins before any padding, so a file's "101" names the card "101" even when
        // "0101" also exists.
        if (codes.contains(code))
            return code;
        if (!digitsOnly(code))
            return {};
        // With one candidate, that card is the answer. With none, several gets an empty list and
        // the answer is empty, which means an unknown code. With two or more, they go sorted into
        // several, and the caller reports the code as ambiguous.
        QStringList same = byDigits.value(withoutLeadingZeros(code));
        if (same.size() == 1)
            return same.first();
        same.sort();
        *several = same;
        return {};
    }
};

} // namespace

// Lists at most ten skipped line numbers and five padded codes, each list followed by "..." when
// there are more, and ends with a full stop.
QString CountFile::summary() const
{
    QString text = QStringLiteral("%1 kalem okundu").arg(counted.size());
    if (!skippedLines.isEmpty()) {
        QStringList lines;
        for (int i = 0; i < skippedLines.size() && i < 10; ++i)
            lines << QString::number(skippedLines.at(i));
        if (skippedLines.size() > 10)
            lines << QStringLiteral("...");
        text += QStringLiteral("; %1 satırda miktar yok, sayılmadı (satır %2)")
                    .arg(skippedLines.size())
                    .arg(lines.join(QStringLiteral(", ")));
    }
    if (!paddedCodes.isEmpty()) {
        QStringList pairs;
        for (int i = 0; i < paddedCodes.size() && i < 5; ++i)
            pairs << paddedCodes.at(i).first + QStringLiteral(" → ") + paddedCodes.at(i).second;
        if (paddedCodes.size() > 5)
            pairs << QStringLiteral("...");
        text += QStringLiteral("; %1 kod baştaki sıfırlarıyla bulundu (%2)")
                    .arg(paddedCodes.size())
                    .arg(pairs.join(QStringLiteral(", ")));
    }
    return text + u'.';
}

// Each line with cells becomes a row with its 1-based number; numeric stays false and cellProblem
// stays empty, so every quantity is later read as text.
bool readCsvRows(const QString& path, QList<FileRow>* rows, QString* error, QChar* separator)
{
    const std::optional<QByteArray> bytes = readLimitedFile(path, filelimits::countFile, error);
    if (!bytes)
        return false;
    // Spreadsheet programs write UTF-8 with a byte order mark, older handhelds Windows-1254.
    QString text;
    // Strict UTF-8 is tried first; only a decoding error falls back to Windows-1254, or to Latin-1
    // when that codec is not available.
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(*bytes);
    if (utf8.hasError()) {
        QStringDecoder turkish("windows-1254");
        text = turkish.isValid() ? turkish.decode(*bytes) : QString::fromLatin1(*bytes);
    }
    // The byte order mark is removed after decoding, so it does not stick to the first code or
    // header cell.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    // Carriage returns are removed everywhere, so CRLF files split like LF ones.
    for (QString& line : lines)
        line.remove(u'\r');
    const QChar sep = separatorOf(lines);
    if (separator)
        *separator = sep;
    // Line numbers count every line, blank ones too, so messages match what an editor shows even
    // though blank lines add no row.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = splitCells(lines[i], sep);
        if (!cells.isEmpty())
            rows->append({i + 1, cells, false, {}});
    }
    return true;
}

bool readXlsxRows(const QString& path, QList<FileRow>* rows, QString* error)
{
    const QFileInfo info(path);
    // The archive's size on disk is checked first; zipEntry then checks each part against its own
    // limit once unpacked.
    if (info.isFile() && info.size() > filelimits::workbook) {
        *error = fileTooLargeText(path, info.size(), filelimits::workbook);
        return false;
    }
    int zipError = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zipError), zip_discard);
    if (!archive) {
        *error = QStringLiteral("Tablo dosyası açılamadı: %1").arg(path);
        return false;
    }
    // Each zipEntry call resets found, so after all three it tells only whether the sheet was
    // read, while tooLarge is raised by any of them. Missing shared strings or styles only give
    // empty lists.
    bool found = false, tooLarge = false;
    const QStringList strings = sharedStrings(zipEntry(archive.get(), "xl/sharedStrings.xml", &found, &tooLarge));
    const QList<bool> dates = dateStyles(zipEntry(archive.get(), "xl/styles.xml", &found, &tooLarge));
    // Only the first worksheet part is read.
    const QByteArray sheet = zipEntry(archive.get(), "xl/worksheets/sheet1.xml", &found, &tooLarge);
    if (tooLarge) {
        *error = QStringLiteral("Tablo dosyası çok büyük: %1 (bir bölümü açılınca %2 MB'ı aşıyor).")
                     .arg(path)
                     .arg(filelimits::workbookPart / filelimits::MB);
        return false;
    }
    if (!found) {
        *error = QStringLiteral("Tablo dosyasında sayfa bulunamadı: %1").arg(path);
        return false;
    }
    QXmlStreamReader r(sheet);
    FileRow row;
    // The text of column A and column B for the current row; cells further right are passed over.
    QString cells[2];
    int column = -1;
    QString type;
    int style = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("row")) {
                // Each row resets its cells and its column, and takes its line number from the
                // row's r attribute.
                row = FileRow{r.attributes().value(QLatin1String("r")).toInt(), {}, false, {}};
                cells[0].clear();
                cells[1].clear();
                column = -1;
            } else if (r.name() == QLatin1String("c")) {
                const QStringView ref = r.attributes().value(QLatin1String("r"));
                // A cell without a reference follows the previous one, which is column 0 right
                // after a row starts.
                column = ref.isEmpty() ? column + 1 : columnOf(ref);
                type = r.attributes().value(QLatin1String("t")).toString();
                // A missing s attribute reads as style 0.
                style = r.attributes().value(QLatin1String("s")).toInt();
            } else if ((r.name() == QLatin1String("v") || r.name() == QLatin1String("t")) && column >= 0 &&
                       column <= 1) {
                // Both v and an inline string's t are read, and other cell elements such as a
                // formula are passed over, so a formula without a stored value leaves the cell
                // empty.
                QString value = r.readElementText(QXmlStreamReader::IncludeChildElements);
                // A shared-string cell holds an index, and an index past the list gives an empty
                // text.
                if (type == QLatin1String("s"))
                    value = strings.value(value.toInt());
                // A cell with no type or with type "n" is a number written with a decimal point.
                const bool number = type.isEmpty() || type == QLatin1String("n");
                if (column == 0) {
                    // A numeric code (a barcode-like 1001) is written without a decimal part.
                    cells[0] = number && value.endsWith(QLatin1String(".0")) ? value.chopped(2) : value.trimmed();
                } else {
                    // The quantity's kind is noted here and judged later: a "d" cell or a number
                    // cell with a date style is a date, "e" is an error and "b" a truth value. A
                    // text cell stays non-numeric and is parsed as text.
                    cells[1] = value.trimmed();
                    row.numeric = number;
                    if (type == QLatin1String("d") || (number && dates.value(style)))
                        row.cellProblem = QStringLiteral("miktar hücresi bir tarih");
                    else if (type == QLatin1String("e"))
                        row.cellProblem = QStringLiteral("miktar hücresi hatalı (%1)").arg(cells[1]);
                    else if (type == QLatin1String("b"))
                        row.cellProblem = QStringLiteral("miktar hücresi doğru/yanlış değeri");
                }
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("row")) {
            // Rows with nothing in A and B are dropped. A row with only B keeps an empty code,
            // which readCountFile refuses; a row with only A has one cell, which readCountFile
            // counts as skipped.
            if (!cells[0].isEmpty() || !cells[1].isEmpty()) {
                row.cells = cells[1].isEmpty() ? QStringList{cells[0]} : QStringList{cells[0], cells[1]};
                rows->append(row);
            }
        }
    }
    // A malformed sheet fails the whole read, even after rows were gathered.
    if (r.hasError()) {
        *error = QStringLiteral("Tablo dosyası okunamadı: %1").arg(r.errorString());
        return false;
    }
    return true;
}

CountFile readCountFile(Database& db, const QString& path)
{
    CountFile result;
    QList<FileRow> rows;
    QChar separator;
    // The suffix alone chooses the reader, and anything not .xlsx is read as CSV. For a workbook
    // separator stays a null character, so the decimal-comma repair below never applies to it.
    const bool workbook = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    if (!(workbook ? readXlsxRows(path, &rows, &result.error) : readCsvRows(path, &rows, &result.error, &separator)))
        return result;
    // The cards are loaded only after the file has been read.
    const Cards cards(db);
    // Number cells of a workbook are read with a decimal point and checked against the column's
    // range, so non-finite and too large values are refused. Any other text goes to Amount::read,
    // and an empty text is not a number.
    auto quantityOf = [](const FileRow& row, const QString& text, Amount* out) {
        if (row.numeric) {
            bool ok = false;
            const double v = text.toDouble(&ok);
            if (!ok)
                return Amount::Reading::NotNumber;
            if (!std::isfinite(v) || std::fabs(v) >= Amount::largestColumnValue().toDouble() ||
                !Amount::fromDouble(v).fitsColumn())
                return Amount::Reading::TooLarge;
            *out = Amount::fromDouble(v);
            return Amount::Reading::Ok;
        }
        return text.isEmpty() ? Amount::Reading::NotNumber : Amount::read(text, out);
    };
    // Clears every list so a failed file yields only its error, and returns that cleared result
    // for the caller to return.
    auto fail = [&](const FileRow& row, const QString& what) {
        result.error = linePrefix(row.line) + what;
        result.counted.clear();
        result.skippedLines.clear();
        result.paddedCodes.clear();
        return result;
    };

    // Two cells are allowed unless a header allows more; a header of three cells such as
    // "Kod;Miktar;Not" lets later lines have three.
    int allowed = 2;
    QHash<QString, int> seenOn;
    for (int i = 0; i < rows.size(); ++i) {
        const FileRow& row = rows[i];
        const QString code = row.cells.value(0);
        QString quantity = row.cells.value(1);
        QStringList several;
        const QString card = cards.find(code, &several);
        Amount qty;
        // A first line naming the columns ("Stok Kodu;Miktar") is not a card; the lines after it
        // may have as many cells as it has.
        if (i == 0 && card.isEmpty() && several.isEmpty() && quantityOf(row, quantity, &qty) != Amount::Reading::Ok &&
            row.cellProblem.isEmpty()) {
            // Example: "Stok Kodu;Miktar" names no card and "Miktar" is no number, so the row is
            // passed over and the limit becomes max(2, 2) = 2.
            allowed = std::max<int>(2, int(row.cells.size()));
            continue;
        }
        // Trace: "0101,20,5" splits into three cells. With the limit 2 and ',' as separator, 20
        // and 5 are digits, so the quantity becomes "20,5"; any other excess fails the file.
        if (row.cells.size() > allowed) {
            // "0101,20,5": the comma of a decimal in a comma-separated line.
            if (separator == u',' && row.cells.size() == allowed + 1 && digitsOnly(row.cells.value(1)) &&
                digitsOnly(row.cells.value(2)))
                quantity = row.cells.value(1) + u',' + row.cells.value(2);
            else
                return fail(row, QStringLiteral("%1 hücre var, en çok %2 olabilir. Ondalık sayılarda virgül "
                                                "kullanıyorsanız hücreleri noktalı virgülle (;) ayırınız.")
                                     .arg(row.cells.size())
                                     .arg(allowed));
        }
        // The checks run in this order, so a line with an empty code fails here before its
        // quantity is looked at.
        if (code.isEmpty())
            return fail(row, QStringLiteral("stok kodu boş."));
        if (!several.isEmpty())
            return fail(row, QStringLiteral("\"%1\" birden çok stok koduna uyuyor: %2")
                                 .arg(code, several.join(QStringLiteral(", "))));
        if (card.isEmpty())
            return fail(row, QStringLiteral("stok kodu bulunamadı: \"%1\"").arg(code));
        if (quantity.isEmpty()) {
            // Nothing counted on this line: the card keeps its book figure.
            result.skippedLines << row.line;
            continue;
        }
        // A problem cell fails only once it has text; an empty date-styled cell was already
        // skipped above.
        if (!row.cellProblem.isEmpty())
            return fail(row, QStringLiteral("%1, sayı değil: \"%2\"").arg(row.cellProblem, quantity));
        switch (quantityOf(row, quantity, &qty)) {
        case Amount::Reading::NotNumber:
            return fail(row, QStringLiteral("miktar sayı değil: \"%1\"").arg(quantity));
        case Amount::Reading::TooLarge:
            return fail(row, tooLargeText(QStringLiteral("Miktar")));
        case Amount::Reading::Ok:
            break;
        }
        // Zero is allowed; only amounts below zero fail.
        if (qty < Amount())
            return fail(row, QStringLiteral("sayılan miktar eksi olamaz: \"%1\"").arg(quantity));
        // Duplicates are judged by the card, so "101" and "0101" on two lines both resolve to
        // "0101" and fail on the second, naming the first line.
        if (seenOn.contains(card))
            return fail(row, QStringLiteral("\"%1\" stok kodu %2. satırda da var.").arg(card).arg(seenOn.value(card)));
        seenOn.insert(card, row.line);
        // A code found through its leading zeros is reported by both spellings in the summary.
        if (card != code)
            result.paddedCodes << qMakePair(code, card);
        // Quantities are keyed by the card's stored code, not by the file's text.
        result.counted.insert(card, qty);
    }
    return result;
}

} // namespace zs::stock
