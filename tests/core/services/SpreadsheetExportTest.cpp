/*
 * Checks writeSpreadsheet() by writing small xlsx files and reading their parts back with the
 * unzip tool. Column widths follow their content, and numbers and dates become numeric cells.
 * Codes and Turkish text go to the shared strings, and an unwritable path returns an error text.
 * Passing field names adds a second sheet, Alanlar, that pairs each caption with its field.
 */
#include "services/SpreadsheetExport.h"

#include <QDate>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zs;

namespace {
// Returns one archive member as text through unzip -p, waiting up to ten seconds. A missing tool
// or member gives an empty string, so the caller's contains checks fail.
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
    // The first row gives its date as a string and the second as a QDate with a null name cell.
    // Both come out as serial numbers, so the text date is recognised too.
    const QList<QVariantList> rows{{QStringLiteral("01"), QStringLiteral("Şarküteri Çiğ"), QStringLiteral("2025-03-03"), 1234.56},
                                   {QStringLiteral("02"), QVariant(), QDate(2025, 3, 10), qlonglong(7)}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    const QString error = writeSpreadsheet(path, captions, rows);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString sheet = member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Each column as wide as its widest text: the name column wider than the code column.
    static const QRegularExpression col(QStringLiteral(R"re(<col min="(\d+)" max="\d+" width="([\d.]+)")re"));
    QMap<int, double> widths;
    for (auto it = col.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        widths[m.captured(1).toInt()] = m.captured(2).toDouble();
    }
    ASSERT_EQ(widths.size(), 4);
    // Column 2 holds the long Turkish name and column 1 a two-character code, so the name column
    // must be more than five units wider.
    EXPECT_GT(widths[2], widths[1] + 5);
    EXPECT_TRUE(member(path, QStringLiteral("xl/workbook.xml")).count(QStringLiteral("<sheet ")) == 1)
        << "no names given, one sheet";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.56</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>7</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45719</v>"))); // 03.03.2025 as a date serial
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45726</v>")));
    const QString strings = member(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Şarküteri Çiğ")));
    EXPECT_TRUE(strings.contains(QStringLiteral(">01<"))); // codes stay text

    // The folders in this path do not exist, so the file can't be written and a non-empty error
    // comes back.
    EXPECT_FALSE(writeSpreadsheet(dir.filePath(QStringLiteral("yok/klasor/liste.xlsx")), captions, rows).isEmpty());

    // Captions for people on the first sheet, the database names beside them on "Alanlar".
    const QString named = dir.filePath(QStringLiteral("adli.xlsx"));
    // The fourth argument gives the database field names. The Alanlar sheet then carries a
    // Başlık/Alan heading and each caption beside its field, as the shared-string checks below
    // expect.
    ASSERT_TRUE(writeSpreadsheet(named, {QStringLiteral("Kodu"), QStringLiteral("Depo Adı")}, rows,
                                 {QStringLiteral("KODU"), QStringLiteral("ADI")})
                    .isEmpty());
    EXPECT_TRUE(member(named, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Alanlar\"")));
    const QString names = member(named, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"Başlık", "Alan", "Depo Adı", "ADI"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(text))) << text;
}
