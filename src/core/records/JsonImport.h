#pragma once

#include "services/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zs::jsonimport {

// The reading every voucher import shares: a JSON object whose keys are the header table's
// column names, with its lines under "lines", each an object keyed by the line table's columns.
// Numbers are JSON numbers or text with a decimal comma; dates DD.MM.YYYY.

// A refusal of the file itself, before any check of the screen; the text names the line at fault.
struct FileError {
    QString text;
};

// "3. satır: ..."
QString lineText(int lineNumber, const QString& what);

// The document as one object; throws FileError for broken JSON or another shape.
QJsonObject readObject(const QByteArray& json);
// A key's value as trimmed text (a JSON number as its figure); empty when absent.
QString text(const QJsonObject& o, const QString& key);
// A date; `fallback` when absent or empty.
QDate date(const QJsonObject& o, const QString& key, const QDate& fallback);
// A number of line `line`; false when the key is absent or null.
bool number(const QJsonObject& o, const QString& key, int line, Amount* out);
// Keys that are no column of the table are refused; `line` 0 is the header.
void refuseUnknownKeys(const QJsonObject& o, const QStringList& known, int line);
// The "lines" list, each an object (empty when absent).
QList<QJsonObject> lines(const QJsonObject& o);

} // namespace zs::jsonimport
