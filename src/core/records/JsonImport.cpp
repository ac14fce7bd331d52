/*
 * Reads a voucher import: it parses the document into one object, reads header and line keys as
 * trimmed text, dates or Amounts, collects the "lines" array and refuses keys that are no column.
 * Every problem throws FileError with a Turkish message, which names the line through lineText
 * when a line is known. The functions keep no state and may be called in any order on the parsed
 * object.
 */
#include "records/JsonImport.h"

#include <QJsonDocument>

#include <cmath>

namespace zs::jsonimport {

namespace {
const QString invalidNumber = QStringLiteral("Geçersiz sayı girdiniz.");
}

QString lineText(int lineNumber, const QString& what)
{
    return QStringLiteral("%1. satır: %2").arg(lineNumber).arg(what);
}

QJsonObject readObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // error.offset is the character position where parsing stopped and is reported to the user.
    if (error.error != QJsonParseError::NoError)
        throw FileError{QStringLiteral("Dosya okunamadı: %1. karakterde JSON hatası (%2).")
                            .arg(error.offset)
                            .arg(error.errorString())};
    if (!doc.isObject())
        throw FileError{QStringLiteral(
            "Dosya bir fiş değil: başlık alanları ve \"lines\" listesi olan bir JSON nesnesi bekleniyor.")};
    return doc.object();
}

QString text(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    // A JSON number is turned into text with up to 15 significant digits, so 12 reads "12" and 1.5
    // reads "1.5".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    // Booleans, arrays and objects are refused, while an absent or null key reads as empty text.
    if (!v.isString() && !v.isUndefined() && !v.isNull())
        throw FileError{QStringLiteral("\"%1\" bir metin olmalı.").arg(key)};
    // NUL is checked on the untrimmed text, so it is refused wherever it appears.
    if (v.toString().contains(QChar(0)))
        throw FileError{QStringLiteral("\"%1\" metninde boş karakter (NUL) var; bu karakter saklanamaz.").arg(key)};
    return v.toString().trimmed();
}

QDate date(const QJsonObject& o, const QString& key, const QDate& fallback)
{
    const QString t = text(o, key);
    // A blank value gives the fallback; any other text must parse as dd.MM.yyyy or it throws.
    if (t.isEmpty())
        return fallback;
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw FileError{QStringLiteral("\"%1\" geçerli bir tarih değil (GG.AA.YYYY): %2").arg(key, t)};
    return d;
}

bool number(const QJsonObject& o, const QString& key, int line, Amount* out)
{
    const QJsonValue v = o.value(key);
    // An absent or null key returns false and leaves *out unchanged.
    if (v.isUndefined() || v.isNull())
        return false;
    // A JSON number may be any double: only what a quantity or money column keeps is taken.
    Amount::Reading reading = Amount::Reading::NotNumber;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A double must be finite, below largestColumnValue in magnitude and fit the column after
        // conversion; otherwise, NaN included, it is TooLarge.
        reading = std::isfinite(d) && std::fabs(d) < Amount::largestColumnValue().toDouble() &&
                          Amount::fromDouble(d).fitsColumn()
                      ? Amount::Reading::Ok
                      : Amount::Reading::TooLarge;
        if (reading == Amount::Reading::Ok)
            *out = Amount::fromDouble(d);
    } else if (v.isString() && !v.toString().trimmed().isEmpty()) {
        // Text is parsed by Amount::read. A blank string, a boolean or any other shape keeps
        // NotNumber and throws the invalid-number error below.
        reading = Amount::read(v.toString(), out);
    }
    if (reading == Amount::Reading::TooLarge)
        throw FileError{lineText(line, tooLargeText(key))};
    if (reading != Amount::Reading::Ok)
        throw FileError{lineText(line, QStringLiteral("%1 %2").arg(key, invalidNumber))};
    return true;
}

void refuseUnknownKeys(const QJsonObject& o, const QStringList& known, int line)
{
    for (const QString& key : o.keys())
        if (!known.contains(key))
            throw FileError{line == 0 ? QStringLiteral("Bilinmeyen alan: \"%1\"").arg(key)
                                      : lineText(line, QStringLiteral("bilinmeyen alan: \"%1\"").arg(key))};
}

QList<QJsonObject> lines(const QJsonObject& o)
{
    const QJsonValue value = o.value(QStringLiteral("lines"));
    // An absent "lines" is allowed: toArray() of an undefined value is empty, so the result is an
    // empty list.
    if (!value.isArray() && !value.isUndefined())
        throw FileError{QStringLiteral("\"lines\" bir liste olmalı.")};
    QList<QJsonObject> rows;
    int n = 0;
    for (const QJsonValue& row : value.toArray()) {
        // Rows are counted from 1 before the check, so error messages number lines as a user
        // counts them.
        ++n;
        if (!row.isObject())
            throw FileError{lineText(n, QStringLiteral("satır bir JSON nesnesi olmalı."))};
        rows.append(row.toObject());
    }
    return rows;
}

} // namespace zs::jsonimport
