#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace zs {

// Writes a list to an .xlsx file: one bold header row of captions, then the rows as the list
// shows them. Numbers stay numbers (decimals shown "#,##0.00"), dates stay dates shown
// "dd.mm.yyyy" (QDate, QDateTime, or the ISO text SQLite stores), everything else is text, so
// codes such as "01" keep their leading zero. Each column is as wide as its widest text, within
// reason. `nextRow` fills the row and answers false at the end. When `fieldNames` is given (the
// database names behind the captions), a second sheet "Alanlar" pairs each caption with its
// name, for whoever maps the file back to the tables. Answers an error text, empty on success.
QString writeSpreadsheet(const QString& path, const QStringList& captions,
                         const std::function<bool(QVariantList&)>& nextRow, const QStringList& fieldNames = {});

// The same for rows already in memory.
QString writeSpreadsheet(const QString& path, const QStringList& captions, const QList<QVariantList>& rows,
                         const QStringList& fieldNames = {});

} // namespace zs
