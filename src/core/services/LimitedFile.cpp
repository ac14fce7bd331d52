/*
 * Reads input files whole only when they stay under a size limit, and words the refusals in
 * Turkish.
 */
#include "services/LimitedFile.h"

#include "db/DbError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zs {

namespace {
QString megabytes(qint64 bytes)
{
    const double mb = double(bytes) / filelimits::MB;
    // Shows one decimal only below 10 MB and only for a fractional size, so 4,5 MB keeps its
    // decimal and 4 MB does not.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(mb, 'f', mb < 10 && mb != qint64(mb) ? 1 : 0) +
           QStringLiteral(" MB");
}
} // namespace

QString fileTooLargeText(const QString& path, qint64 size, qint64 limit)
{
    // A size of -1 marks an unknown size; the text then says only that the file is larger than the
    // limit.
    const QString how = size > limit ? megabytes(size) : QStringLiteral("%1 MB'tan büyük").arg(limit / filelimits::MB);
    return QStringLiteral("Dosya çok büyük: %1 (%2; en çok %3 okunur). Doğru dosyayı seçtiğinizden emin olunuz.")
        .arg(path, how, megabytes(limit));
}

std::optional<QByteArray> readLimitedFile(const QString& path, qint64 limit, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("Dosya açılamadı: %1 (böyle bir dosya yok)").arg(path);
        return std::nullopt;
    }
    if (info.isDir()) {
        *error = QStringLiteral("Dosya değil, klasör: %1").arg(path);
        return std::nullopt;
    }
    // isFile is false for a device or a pipe, so its reported size is not trusted and the read
    // below decides.
    if (info.isFile() && info.size() > limit) {
        *error = fileTooLargeText(path, info.size(), limit);
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, f.errorString());
        return std::nullopt;
    }
    // A device or a pipe has no size to judge by: one byte past the limit is enough to refuse it.
    QByteArray data = f.read(limit + 1);
    // Reading limit + 1 bytes is the least that proves the stream is longer than the limit.
    if (data.size() > limit) {
        *error = fileTooLargeText(path, -1, limit);
        return std::nullopt;
    }
    // A short read with an error must not pass as a complete file.
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Dosya okunamadı: %1 (%2)").arg(path, f.errorString());
        return std::nullopt;
    }
    return data;
}

QByteArray readLimitedFile(const QString& path, qint64 limit)
{
    QString error;
    std::optional<QByteArray> data = readLimitedFile(path, limit, &error);
    if (!data)
        throw UserError(error);
    return *data;
}

} // namespace zs
