#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace zs {

// Writes a list to an .xlsx file: one header row of captions, then the rows as the list shows
// them. Numbers stay numbers, everything else is text. `nextRow` fills the row and answers false
// at the end. Answers an error text, empty on success.
QString writeSpreadsheet(const QString& path, const QStringList& captions,
                         const std::function<bool(QVariantList&)>& nextRow);

} // namespace zs
