/*
 * Turns database values into the text printed reports show and sums numeric columns for footers.
 * formatReportValue picks a form by the value's type and, for text, recognizes ISO dates through
 * the shared isoDate pattern, which reportDate also uses to read a date from either engine.
 * Decimals go through the fixed-point Amount and formatDecimal both as single values and as
 * columnTotal's sums, so a cell and its total print alike.
 */
#include "reports/ReportFormat.h"

#include "services/Amount.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zs {

namespace {
const QRegularExpression& isoDate()
{
    // Group 1 is the date, group 2 the optional HH:mm; seconds and a fraction may follow but are
    // not captured, so "2025-03-01 14:30:15.5" gives 2025-03-01 and 14:30.
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}:\d{2})(?::\d{2}(?:\.\d+)?)?)?$)"));
    return re;
}

QString formatDecimal(double value)
{
    const Amount a = Amount::fromDouble(value);
    // When the last two raw digits are zero the value prints with two decimals; otherwise with
    // four, then trailing zeros are cut.
    if (a.raw() % 100 == 0)
        return formatTurkish(a, 2);
    QString text = formatTurkish(a, 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}
} // namespace

bool isReportDecimal(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::Double || t == QMetaType::Float;
}

bool isReportNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString columnTotal(const QList<QVariantList>& rows, int column)
{
    bool numeric = false, decimal = false;
    Amount sum;
    qlonglong whole = 0;
    for (const QVariantList& row : rows) {
        const QVariant v = row.value(column);
        // A row shorter than the column gives an invalid value and is skipped like a NULL.
        if (v.isNull() || !v.isValid())
            continue;
        // One non-numeric value, even after numbers, empties the whole total.
        if (!isReportNumber(v))
            return {};
        numeric = true;
        decimal = decimal || isReportDecimal(v);
        sum += Amount::fromDouble(v.toDouble());
        // Both sums are kept; whole is used only when no value was decimal, so 2 and 3 print "5"
        // while 2 and 1.5 go through formatDecimal.
        whole += v.toLongLong();
    }
    if (!numeric)
        return {};
    return decimal ? formatDecimal(sum.toDouble()) : QString::number(whole);
}

QDate reportDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const auto m = isoDate().match(value.toString());
    return m.hasMatch() ? QDate::fromString(m.captured(1), Qt::ISODate) : QDate();
}

QString formatReportValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDecimal(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QString: {
        const QString text = value.toString();
        const auto m = isoDate().match(text);
        if (!m.hasMatch())
            return text;
        const QString date = formatDate(QDate::fromString(m.captured(1), Qt::ISODate));
        // "00:00" counts as no time, like a QDateTime at midnight above.
        if (m.captured(2).isEmpty() || m.captured(2) == QLatin1String("00:00"))
            return date;
        return date + u' ' + m.captured(2);
    }
    default:
        return value.toString();
    }
}

} // namespace zs
