#include "services/ChangeText.h"

#include "db/Database.h"
#include "services/Amount.h"

namespace zs {

namespace {
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short:
        return true;
    default:
        return false;
    }
}
} // namespace

void ChangeText::compare(const QString& column, const QVariant& stored, const QVariant& written)
{
    QString oldText = canonicalText(stored);
    QString newText = canonicalText(written);
    bool same = oldText == newText;
    if (written.typeId() == QMetaType::QDate || stored.typeId() == QMetaType::QDate) {
        // SQLite hands dates back as ISO text: compare the days, show them dd.MM.yyyy.
        oldText = formatDate(dateValue(stored));
        newText = formatDate(dateValue(written));
        same = oldText == newText;
    } else if (isNumeric(stored) || isNumeric(written)) {
        // A number typed as "18,00" and the stored 18 are the same figure.
        Amount a, b;
        if (Amount::parse(oldText, &a) && Amount::parse(newText, &b) && !oldText.isEmpty() && !newText.isEmpty())
            same = a == b;
    }
    if (same)
        return;
    m_text += column + QStringLiteral(": ") + oldText + QStringLiteral(" --> ") + newText + QStringLiteral("/ ");
}

QString ChangeText::build(const QSqlRecord& stored, const QVariantMap& written, const QStringList& columns)
{
    ChangeText ct;
    for (const QString& column : columns)
        ct.compare(column, stored.value(column), written.value(column));
    return ct.text();
}

QString deletedRecordText(const QSqlRecord& row, const QList<DeletedLine>& lines)
{
    QString text;
    for (const DeletedLine& line : lines) {
        QVariant value = row.value(line.column);
        // SQLite keeps a DATE column as ISO text; the text reads the same as on PostgreSQL.
        if (value.typeId() == QMetaType::QString && value.toString().size() == 10) {
            const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
            if (date.isValid())
                value = date;
        }
        text += line.label + canonicalText(value) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace zs
