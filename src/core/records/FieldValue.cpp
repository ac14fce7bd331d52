/*
 * Converts a field's value between four forms: the text a user types (fromText), a stored column
 * (fromStored), the value bound on writing (toBound) and text for a control or a comparison
 * (display, plain). A null QVariant stands for "nothing entered" in every form. Text, Code and
 * Check are handled before the emptiness test, so they never turn null on the way in. inRange and
 * invalidMessage are the checks a caller runs once fromText has produced a value.
 */
#include "records/FieldValue.h"

#include "db/Database.h"
#include "services/Amount.h"

#include <QDate>

namespace zs::fieldvalue {

namespace {

// "1.500" and "1.500,00" are fifteen hundred; "1,5" is no whole number.
std::optional<qint64> parseWhole(QString text)
{
    // Every dot is dropped as a thousands mark wherever it stands: "1.500,00" becomes "1500,00",
    // and "1.5" becomes "15".
    text.remove(u'.');
    // Only zeros may follow the comma. "1500,00" is truncated to "1500", while "1,5" returns
    // nullopt at the '5'.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
        for (QChar c : text.mid(comma + 1))
            if (c != u'0')
                return std::nullopt;
        text.truncate(comma);
    }
    bool ok = false;
    // toLongLong fails on an empty or non-digit remainder, for example a lone ",", which leaves
    // nothing after truncation.
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The check is case-insensitive after trimming, so " Evet " counts as true. Every other text, the
// empty one included, counts as false.
bool truthy(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("evet") ||
           t == QLatin1String("e");
}

} // namespace

// "&İnd % :" loses '&' to give "İnd % :", then the trailing ':' is chopped and the rest trimmed to
// "İnd %". The loop also strips runs such as ".:".
QString bareLabel(const QString& label)
{
    QString t = label;
    t.remove(u'&');
    t = t.trimmed();
    while (t.endsWith(u':') || t.endsWith(u'.'))
        t = t.chopped(1).trimmed();
    return t;
}

QVariant fromText(const FieldDef& field, const QString& input, bool* ok)
{
    *ok = true;
    // Only Text keeps the spaces exactly as typed; every other type is read trimmed.
    const QString text = field.type == FieldType::Text ? input : input.trimmed();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Code:
        return text;
    case FieldType::Check:
        // A check box never fails: any text that truthy does not accept reads as unchecked.
        return truthy(text);
    default:
        break;
    }
    // Empty input is a valid null with ok left true, so a blank Whole, Amount, Date or Choice is
    // accepted here, and required fields are enforced elsewhere.
    if (text.isEmpty())
        return {};
    switch (field.type) {
    case FieldType::Choice:
        // The text must equal one of the list's entries exactly.
        if (field.choices.contains(text))
            return text;
        break;
    case FieldType::Whole:
        if (const auto n = parseWhole(text))
            return *n;
        break;
    case FieldType::Amount: {
        Amount a;
        if (Amount::parse(text, &a))
            return a.toDouble();
        break;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            return d;
        break;
    }
    default:
        break;
    }
    *ok = false;
    return {};
}

QVariant fromStored(const FieldDef& field, const QVariant& stored)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Code:
        return canonicalText(stored);
    case FieldType::Check:
        // A NULL column reads as unchecked, and any nonzero integer reads as checked.
        return !stored.isNull() && stored.toInt() != 0;
    default:
        break;
    }
    // An empty stored text is treated like NULL for every remaining type.
    if (stored.isNull() || canonicalText(stored).isEmpty())
        return {};
    switch (field.type) {
    case FieldType::Choice:
        // Position stores the entry's index. With choices {"A","B"}, a stored 1 reads "B", while a
        // stored 5 or -1 reads null.
        if (field.choiceStore == ChoiceStore::Position) {
            const int position = stored.toInt();
            return position >= 0 && position < field.choices.size() ? QVariant(field.choices.at(position)) : QVariant();
        }
        return canonicalText(stored);
    case FieldType::Whole:
        // The stored double is rounded to a whole number, so 2.5 gives 3.
        return qint64(qRound64(stored.toDouble()));
    case FieldType::Amount:
        return stored.toDouble();
    case FieldType::Date: {
        const QDate d = dateValue(stored);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    default:
        return stored;
    }
}

QVariant toBound(const FieldDef& field, const QVariant& value)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Code:
        return value.toString();
    case FieldType::Check:
        // A check box is written as 1 or 0 and is never NULL.
        return value.toBool() ? 1 : 0;
    default:
        break;
    }
    if (value.isNull())
        return QVariant(); // nothing typed: NULL, never a zero made up
    switch (field.type) {
    case FieldType::Choice:
        if (field.choiceStore == ChoiceStore::Position)
            return int(field.choices.indexOf(value.toString()));
        if (field.choiceStore == ChoiceStore::Number)
            return value.toString().toInt();
        return value.toString();
    case FieldType::Whole:
        return value.toLongLong();
    case FieldType::Amount:
        // An amount is written after roundToScale with the field's scale.
        return roundToScale(value.toDouble(), field.scale);
    case FieldType::Date:
        return value.toDate();
    default:
        return value;
    }
}

QString display(const FieldDef& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Whole:
        // Whole numbers go through formatTurkish with no decimals; Amount uses the field's own
        // decimals.
        return formatTurkish(value.toDouble(), 0);
    case FieldType::Amount:
        return formatTurkish(value.toDouble(), field.decimals);
    default:
        return plain(field, value);
    }
}

QString plain(const FieldDef& field, const QVariant& value)
{
    // An empty check box reads "0" rather than empty, so it compares equal to an unchecked one.
    if (value.isNull())
        return field.type == FieldType::Check ? QStringLiteral("0") : QString();
    switch (field.type) {
    case FieldType::Check:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Whole:
        return QString::number(value.toLongLong());
    case FieldType::Amount:
        return canonicalText(value.toDouble());
    default:
        return canonicalText(value);
    }
}

bool inRange(const FieldDef& field, const QVariant& value)
{
    // Only Whole fields carry a range. Null values and every other type pass.
    if (field.type != FieldType::Whole || value.isNull())
        return true;
    const qint64 n = value.toLongLong();
    // An absent bound leaves that side open: with a minimum of 1, a maximum of 12 and a value of
    // 13 the result is false.
    return (!field.minimum || n >= *field.minimum) && (!field.maximum || n <= *field.maximum);
}

QString invalidMessage(const FieldDef& field)
{
    // A field's own invalidText always wins over the generated message.
    if (!field.invalidText.isEmpty())
        return field.invalidText;
    const QString name = bareLabel(field.label);
    switch (field.type) {
    case FieldType::Whole:
        // The range is named only when both bounds are set; otherwise the plain whole-number
        // message is used.
        if (field.minimum && field.maximum)
            return QStringLiteral("%1 %2 ile %3 arasında bir tam sayı olmalı.")
                .arg(name)
                .arg(*field.minimum)
                .arg(*field.maximum);
        return QStringLiteral("%1 bir tam sayı olmalı.").arg(name);
    case FieldType::Amount:
        return QStringLiteral("%1 geçerli bir tutar değil.").arg(name);
    case FieldType::Date:
        return QStringLiteral("%1 geçerli bir tarih değil (gg.aa.yyyy).").arg(name);
    case FieldType::Choice:
        return QStringLiteral("%1 listedekilerden biri olmalı: %2").arg(name, field.choices.join(QStringLiteral(", ")));
    default:
        return QStringLiteral("%1 geçersiz.").arg(name);
    }
}

} // namespace zs::fieldvalue
