#include "services/SpreadsheetExport.h"

#include "db/Database.h"

#include <xlsxwriter.h>

namespace zs {

QString writeSpreadsheet(const QString& path, const QStringList& captions,
                         const std::function<bool(QVariantList&)>& nextRow)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return QStringLiteral("Dosya oluşturulamadı: %1").arg(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    for (int c = 0; c < captions.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), captions.at(c).toUtf8().constData(), bold);
    QVariantList row;
    lxw_row_t r = 1;
    while (r < LXW_ROW_MAX) {
        row.clear();
        if (!nextRow(row))
            break;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row.at(c);
            if (v.isNull())
                continue;
            const auto type = v.metaType().id();
            if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
                type == QMetaType::UInt || type == QMetaType::ULongLong)
                worksheet_write_number(sheet, r, lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, r, lxw_col_t(c), canonicalText(v).toUtf8().constData(), nullptr);
        }
        ++r;
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, QString::fromUtf8(lxw_strerror(result)));
    return {};
}

} // namespace zs
