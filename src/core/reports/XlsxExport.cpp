/*
 * Writes one dataset as a single worksheet: a bold header row of column names, then one row per
 * record, each cell typed as a number, a date or text. libxlsxwriter writes the file out at
 * workbook_close, so both the creation and the close are checked and either failure answers false
 * with a message.
 */
#include "reports/XlsxExport.h"

#include "reports/ReportFormat.h"

#include <QDateTime>

#include <xlsxwriter.h>

namespace zs {

namespace {
lxw_datetime toLxw(const QDate& d) { return {d.year(), d.month(), d.day(), 0, 0, 0}; }
} // namespace

bool writeXlsx(const ReportDataset& data, const QString& path, QString* error)
{
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("Dosya oluşturulamadı: %1").arg(path);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* decimal = workbook_add_format(book);
    format_set_num_format(decimal, "#,##0.00");

    // Data rows start at row 1, below the header at row 0.
    for (int c = 0; c < data.columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), data.columns.at(c).toUtf8().constData(), bold);
    for (int r = 0; r < data.rows.size(); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < data.columns.size(); ++c) {
            const QVariant v = data.rows.at(r).value(c);
            const lxw_col_t col = lxw_col_t(c);
            // Null and invalid values, including those past the end of a short row, leave the cell
            // blank.
            if (v.isNull() || !v.isValid())
                continue;
            if (isReportNumber(v)) {
                // Only decimal numbers get the two-place thousands format; other numbers are
                // written unformatted.
                worksheet_write_number(sheet, row, col, v.toDouble(), isReportDecimal(v) ? decimal : nullptr);
            } else if (const QDate d = reportDate(v); d.isValid()) {
                lxw_datetime dt = toLxw(d);
                worksheet_write_datetime(sheet, row, col, &dt, date);
            } else {
                worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace zs
