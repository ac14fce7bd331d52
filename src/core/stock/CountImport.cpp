#include "stock/CountImport.h"

#include "db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace zs::stock {

namespace {

QString unquoted(QString cell)
{
    cell = cell.trimmed();
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
    return cell;
}

QChar separatorOf(const QString& line)
{
    if (line.contains(u';'))
        return u';';
    if (line.contains(u'\t'))
        return u'\t';
    return u',';
}

// One entry of a zip archive, read whole; empty when it is not there.
QByteArray zipEntry(zip_t* archive, const char* name, bool* found)
{
    *found = false;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return {};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, 0), zip_fclose);
    if (!file)
        return {};
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    if (zip_fread(file.get(), data.data(), st.size) != zip_int64_t(st.size))
        return {};
    *found = true;
    return data;
}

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

// "B12" -> column 1.
int columnOf(QStringView ref)
{
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

} // namespace

bool readCsvRows(const QString& path, QList<FileRow>* rows, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Dosya açılamadı: %1").arg(path);
        return false;
    }
    QByteArray bytes = f.readAll();
    // Spreadsheet programs write UTF-8 with a byte order mark, older handhelds Windows-1254.
    QString text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder turkish("windows-1254");
        text = turkish.isValid() ? turkish.decode(bytes) : QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.split(separatorOf(line));
        rows->append({i + 1, unquoted(cells.value(0)), unquoted(cells.value(1)), false});
    }
    return true;
}

bool readXlsxRows(const QString& path, QList<FileRow>* rows, QString* error)
{
    int zipError = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zipError), zip_discard);
    if (!archive) {
        *error = QStringLiteral("Tablo dosyası açılamadı: %1").arg(path);
        return false;
    }
    bool found = false;
    const QStringList strings = sharedStrings(zipEntry(archive.get(), "xl/sharedStrings.xml", &found));
    const QByteArray sheet = zipEntry(archive.get(), "xl/worksheets/sheet1.xml", &found);
    if (!found) {
        *error = QStringLiteral("Tablo dosyasında sayfa bulunamadı: %1").arg(path);
        return false;
    }
    QXmlStreamReader r(sheet);
    FileRow row;
    int column = -1;
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("row")) {
                row = FileRow{r.attributes().value(QLatin1String("r")).toInt(), {}, {}, false};
                column = -1;
            } else if (r.name() == QLatin1String("c")) {
                const QStringView ref = r.attributes().value(QLatin1String("r"));
                column = ref.isEmpty() ? column + 1 : columnOf(ref);
                type = r.attributes().value(QLatin1String("t")).toString();
            } else if ((r.name() == QLatin1String("v") || r.name() == QLatin1String("t")) && column >= 0 &&
                       column <= 1) {
                QString value = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (type == QLatin1String("s"))
                    value = strings.value(value.toInt());
                const bool number = type.isEmpty() || type == QLatin1String("n");
                if (column == 0) {
                    // A numeric code (a barcode-like 1001) is written without a decimal part.
                    row.code = number && value.endsWith(QLatin1String(".0")) ? value.chopped(2) : value.trimmed();
                } else {
                    row.quantity = value.trimmed();
                    row.numeric = number;
                }
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("row")) {
            if (!row.code.isEmpty() || !row.quantity.isEmpty())
                rows->append(row);
        }
    }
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
    const bool workbook = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    if (!(workbook ? readXlsxRows(path, &rows, &result.error) : readCsvRows(path, &rows, &result.error)))
        return result;
    QSet<QString> cards;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU FROM STOK"));
        while (q.next())
            cards.insert(q.value(0).toString());
    }
    auto readQuantity = [](const FileRow& row, Amount* out) {
        if (row.numeric) {
            bool ok = false;
            const double v = row.quantity.toDouble(&ok);
            *out = Amount::fromDouble(v);
            return ok;
        }
        return Amount::parse(row.quantity, out);
    };
    QHash<QString, int> seenOn;
    for (int i = 0; i < rows.size(); ++i) {
        const FileRow& row = rows[i];
        Amount qty;
        const bool number = readQuantity(row, &qty);
        // A first line naming the columns ("Stok Kodu;Miktar") is not a card.
        if (i == 0 && !number && !cards.contains(row.code))
            continue;
        if (!cards.contains(row.code)) {
            result.error = QStringLiteral("Satır %1: stok kodu bulunamadı: \"%2\"").arg(row.line).arg(row.code);
            break;
        }
        if (!number) {
            result.error = QStringLiteral("Satır %1: miktar sayı değil: \"%2\"").arg(row.line).arg(row.quantity);
            break;
        }
        if (qty < Amount()) {
            result.error =
                QStringLiteral("Satır %1: sayılan miktar eksi olamaz: \"%2\"").arg(row.line).arg(row.quantity);
            break;
        }
        if (seenOn.contains(row.code)) {
            result.error = QStringLiteral("Satır %1: \"%2\" stok kodu %3. satırda da var.")
                               .arg(row.line)
                               .arg(row.code)
                               .arg(seenOn.value(row.code));
            break;
        }
        seenOn.insert(row.code, row.line);
        result.counted.insert(row.code, qty);
    }
    if (!result.ok())
        result.counted.clear();
    return result;
}

} // namespace zs::stock
