/*
 * Streams rows into an .xlsx workbook through libxlsxwriter: a bold caption row, then one sheet
 * row per nextRow call, with each cell written as a number, a date or text according to its
 * variant type. Column widths are tracked while writing and set once at the end. An optional
 * second sheet pairs captions with field names. The in-memory overload wraps its list in a nextRow
 * callback. Errors come back as text, empty on success.
 */
#include "services/SpreadsheetExport.h"

#include "db/Database.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

#include <xlsxwriter.h>

namespace zs {

namespace {

bool isWhole(int type)
{
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
           type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::UShort;
}

bool isDecimal(int type) { return type == QMetaType::Double || type == QMetaType::Float; }

// A date as either engine hands it over: QDate, QDateTime, or ISO text (SQLite's DATE columns).
QDateTime dateOf(const QVariant& v, bool* withTime)
{
    *withTime = false;
    // A QDate becomes midnight, which the caller writes as a date without a time.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A QDateTime counts as having a time unless that time is exactly midnight.
    if (v.typeId() == QMetaType::QDateTime) {
        *withTime = v.toDateTime().time() != QTime(0, 0);
        return v.toDateTime();
    }
    if (v.typeId() != QMetaType::QString)
        return {};
    // Accepts yyyy-MM-dd, optionally followed by T or a space and then hh:mm or hh:mm:ss. Any
    // other string is not a date and is written as text.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}:\d{2}(?::\d{2})?))?$)"));
    const auto m = iso.match(v.toString());
    if (!m.hasMatch())
        return {};
    const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
    const QTime t = m.captured(2).isEmpty() ? QTime(0, 0) : QTime::fromString(m.captured(2), Qt::ISODate);
    *withTime = t.isValid() && t != QTime(0, 0);
    // A string that fits the pattern but is not a real date, such as one with month 13, fails here
    // and is written as text.
    return d.isValid() ? QDateTime(d, t.isValid() ? t : QTime(0, 0)) : QDateTime();
}

// Width in characters a column needs for a text; a spreadsheet column wider than this cap is
// more scrolling than reading.
constexpr double narrowest = 6, widest = 60;
double widthOf(const QString& text)
{
    // Allows about 1.1 units per character plus 2 of margin, then clamps. For example, 3
    // characters give 5.3, which is raised to 6, and 60 characters give 68, which is cut to 60.
    return std::clamp(text.size() * 1.1 + 2, narrowest, widest);
}

void writeFieldNames(lxw_workbook* book, lxw_format* bold, const QStringList& captions, const QStringList& names)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Alanlar");
    worksheet_write_string(sheet, 0, 0, "Başlık", bold);
    worksheet_write_string(sheet, 0, 1, "Alan", bold);
    double captionWidth = narrowest, nameWidth = narrowest;
    // Stops at the shorter of the two lists, so a caption or name without a partner is left out.
    for (int c = 0; c < captions.size() && c < names.size(); ++c) {
        worksheet_write_string(sheet, lxw_row_t(c + 1), 0, captions.at(c).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(c + 1), 1, names.at(c).toUtf8().constData(), nullptr);
        captionWidth = std::max(captionWidth, widthOf(captions.at(c)));
        nameWidth = std::max(nameWidth, widthOf(names.at(c)));
    }
    worksheet_set_column(sheet, 0, 0, captionWidth, nullptr);
    worksheet_set_column(sheet, 1, 1, nameWidth, nullptr);
}

} // namespace

QString writeSpreadsheet(const QString& path, const QStringList& captions,
                         const std::function<bool(QVariantList&)>& nextRow, const QStringList& fieldNames)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return QStringLiteral("Dosya oluşturulamadı: %1").arg(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd.mm.yyyy hh:mm");
    lxw_format* decimal = workbook_add_format(book);
    format_set_num_format(decimal, "#,##0.00");
    // Widths start from the captions and only grow as cells are written.
    QList<double> widths;
    for (int c = 0; c < captions.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), captions.at(c).toUtf8().constData(), bold);
        widths << widthOf(captions.at(c));
    }
    QVariantList row;
    lxw_row_t r = 1;
    // Writing stops at the sheet's row limit, and nextRow is not called again after that.
    while (r < LXW_ROW_MAX) {
        row.clear();
        if (!nextRow(row))
            break;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row.at(c);
            const lxw_col_t col = lxw_col_t(c);
            // Null and invalid values leave the cell empty and do not widen the column.
            if (!v.isValid() || v.isNull())
                continue;
            const int type = v.typeId();
            bool withTime = false;
            int shownLength = 0; // about what the cell shows, for the column's width
            if (isWhole(type)) {
                worksheet_write_number(sheet, r, col, v.toDouble(), nullptr);
                shownLength = int(QString::number(v.toLongLong()).size());
            } else if (isDecimal(type)) {
                worksheet_write_number(sheet, r, col, v.toDouble(), decimal);
                // The plain digits are widened by a third to leave room for the group separators
                // that "#,##0.00" shows. For example, 1234567.89 has 10 characters and is counted
                // as 13.
                shownLength = int(QString::number(v.toDouble(), 'f', 2).size() * 4 / 3);
            } else if (const QDateTime d = dateOf(v, &withTime); d.isValid()) {
                lxw_datetime dt{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                                double(d.time().second())};
                worksheet_write_datetime(sheet, r, col, &dt, withTime ? dateTime : date);
                shownLength = withTime ? 16 : 10;
            } else {
                // Everything that is not numeric or a date, digit strings such as "01" included,
                // is written as text.
                const QString text = canonicalText(v);
                worksheet_write_string(sheet, r, col, text.toUtf8().constData(), nullptr);
                shownLength = int(text.size());
            }
            // A row may be wider than the captions; its extra columns start at the narrowest
            // width.
            while (widths.size() <= c)
                widths << narrowest;
            // A string of zeros of the shown length lets a cell's content use the same width rule
            // as a caption.
            widths[c] = std::max(widths.at(c), widthOf(QString(shownLength, u'0')));
        }
        ++r;
    }
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr);
    // The field sheet is added after the data sheet, so the data stays the first sheet of the
    // workbook.
    if (!fieldNames.isEmpty())
        writeFieldNames(book, bold, captions, fieldNames);
    // Closing the workbook is what writes the file, so write failures show up here along with the
    // library's message.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, QString::fromUtf8(lxw_strerror(result)));
    return {};
}

QString writeSpreadsheet(const QString& path, const QStringList& captions, const QList<QVariantList>& rows,
                         const QStringList& fieldNames)
{
    // next is captured by reference, so each call of the callback hands over the following row and
    // answers false after the last one.
    int next = 0;
    return writeSpreadsheet(
        path, captions,
        [&](QVariantList& row) {
            if (next >= rows.size())
                return false;
            row = rows.at(next++);
            return true;
        },
        fieldNames);
}

} // namespace zs
