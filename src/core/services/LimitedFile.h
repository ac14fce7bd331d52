#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zs {

// The most the program reads of each kind of file it takes in. A file above its limit is refused
// before it is read into memory: a wrong path (/dev/zero, a backup archive) must not fill the
// machine's memory, and no real file of these kinds comes near.
namespace filelimits {
constexpr qint64 MB = 1024 * 1024;
constexpr qint64 voucherFile = 4 * MB;    // a voucher's JSON: 250 lines take some 50 KB
constexpr qint64 countFile = 16 * MB;     // a count's CSV: a line a card
constexpr qint64 workbook = 32 * MB;      // a count's .xlsx, compressed
constexpr qint64 workbookPart = 64 * MB;  // one part of it as declared unpacked (a sheet, the strings)
constexpr qint64 queryReport = 1 * MB;    // one SELECT
constexpr qint64 reportTemplate = 8 * MB; // an HTML template, pictures included
} // namespace filelimits

// "Dosya çok büyük: F (12,5 MB; en çok 4 MB okunur)."
QString fileTooLargeText(const QString& path, qint64 size, qint64 limit);

// The whole file when it is no larger than `limit`: a regular file is judged by its size before
// a byte is read; anything else (a pipe, a device) is read up to the limit and refused past it.
// nullopt with `error` set (missing, unreadable, too large) otherwise.
std::optional<QByteArray> readLimitedFile(const QString& path, qint64 limit, QString* error);

// The same, throwing UserError with the message.
QByteArray readLimitedFile(const QString& path, qint64 limit);

} // namespace zs
