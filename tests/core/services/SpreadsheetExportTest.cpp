#include "services/SpreadsheetExport.h"

#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zs;

namespace {
QString member(const QString& xlsx, const QString& name)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("unzip")), {QStringLiteral("-p"), xlsx, name});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(SpreadsheetExport, WritesNumbersAndDatesAsSuchAndKeepsTurkishText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QStringList captions{QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("TARIH"), QStringLiteral("TUTAR")};
    const QList<QVariantList> rows{{QStringLiteral("01"), QStringLiteral("Şarküteri Çiğ"), QStringLiteral("2025-03-03"), 1234.56},
                                   {QStringLiteral("02"), QVariant(), QDate(2025, 3, 10), qlonglong(7)}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    const QString error = writeSpreadsheet(path, captions, rows);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.56</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>7</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45719</v>"))); // 03.03.2025 as a date serial
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45726</v>")));
    const QString strings = member(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Şarküteri Çiğ")));
    EXPECT_TRUE(strings.contains(QStringLiteral(">01<"))); // codes stay text

    EXPECT_FALSE(writeSpreadsheet(dir.filePath(QStringLiteral("yok/klasor/liste.xlsx")), captions, rows).isEmpty());
}
