// Count files as phones, handhelds and spreadsheet programs really write them: an empty cell is
// not a count of zero, a decimal comma in a comma-separated line, a code a spreadsheet turned into
// a number, a date or a formula where a quantity belongs, and a file too large to read.
#include "VoucherFixture.h"

#include "services/LimitedFile.h"
#include "services/SpreadsheetExport.h"
#include "stock/CountImport.h"
#include "stock/StockCount.h"

#include <QFile>

#include <zip.h>

using namespace zs;
using namespace zs::stock;

namespace {

class CountFiles : public VoucherFixture {
protected:
    void SetUp() override
    {
        VoucherFixture::SetUp();
        if (IsSkipped())
            return;
        card("0101", "Domates");
        card("0102", "Biber");
    }
    // A workbook as a spreadsheet program leaves it: the sheet's cells as given, and a style sheet
    // whose second cell style shows a date.
    QString workbook(const QByteArray& rows, const QByteArray& bigPart = {})
    {
        const QString path = home() + "/sayim.xlsx";
        QFile::remove(path);
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        parts.clear();
        parts << "<?xml version=\"1.0\"?><worksheet><sheetData>" + rows + "</sheetData></worksheet>"
              << R"(<?xml version="1.0"?><styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/>
                    </numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>)"
              << R"(<?xml version="1.0"?><sst><si><t>Stok Kodu</t></si><si><t>Sayılan</t></si></sst>)";
        if (!bigPart.isEmpty())
            parts[0] = bigPart;
        const char* names[] = {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml"};
        for (int i = 0; i < 3; ++i)
            zip_file_add(z, names[i], zip_source_buffer(z, parts[i].constData(), zip_uint64_t(parts[i].size()), 0),
                         ZIP_FL_OVERWRITE);
        zip_close(z);
        return path;
    }
    QList<QByteArray> parts;
};

} // namespace

TEST_F(CountFiles, AnEmptyQuantityIsNotCountedAndTheFileSaysHowMany)
{
    const struct {
        const char* name;
        QByteArray csv;
        QHash<QString, double> counted;
        QList<int> skipped;
    } cases[] = {
        {"an empty cell and a code alone", "UN;12\r\nSEKER;\r\nYAG\r\n0101;3\r\n", {{"UN", 12}, {"0101", 3}}, {2, 3}},
        {"quoted, a trailing separator", "Stok Kodu,Miktar\n\"UN\",\"7,5\",\nSEKER,\"\"\n", {{"UN", 7.5}}, {3}},
        {"a decimal comma split by the separator", "UN,20,5\nSEKER,3\n", {{"UN", 20.5}, {"SEKER", 3}}, {}},
        {"a spreadsheet's number for a code", "101;4\n102;1,5\n", {{"0101", 4}, {"0102", 1.5}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CountFile file = readCountFile(db(), homeFile("sayim.csv", c.csv));
        ASSERT_EQ(file.error, QString());
        EXPECT_EQ(file.counted.size(), c.counted.size());
        for (auto it = c.counted.cbegin(); it != c.counted.cend(); ++it)
            EXPECT_EQ(file.counted.value(it.key()), Amount::fromDouble(it.value())) << it.key().toStdString();
        EXPECT_EQ(file.skippedLines, c.skipped);
    }
    const CountFile padded = readCountFile(db(), homeFile("sayim.csv", "101;4\nSEKER;\n"));
    EXPECT_EQ(padded.summary(), QStringLiteral("1 kalem okundu; 1 satırda miktar yok, sayılmadı (satır 2); 1 kod "
                                                "baştaki sıfırlarıyla bulundu (101 → 0101)."));
}

TEST_F(CountFiles, WhatIsNoCountOfItsCardIsRefusedByLine)
{
    card("00101", "Domates (eski kod)");
    const struct {
        QByteArray csv;
        QString error;
    } cases[] = {
        {"UN,20,5,1\n", "Satır 1: 4 hücre var, en çok 2 olabilir. Ondalık sayılarda virgül kullanıyorsanız hücreleri "
                        "noktalı virgülle (;) ayırınız."},
        {"UN;20;5\n", "Satır 1: 3 hücre var, en çok 2 olabilir. Ondalık sayılarda virgül kullanıyorsanız hücreleri "
                      "noktalı virgülle (;) ayırınız."},
        {"101;4\n", "Satır 1: \"101\" birden çok stok koduna uyuyor: 00101, 0101"},
        {"UN;1e20\n", "Satır 1: Miktar çok büyük: en çok 99.999.999.999.999,9999 olabilir."},
        {";4\n", "Satır 1: stok kodu boş."},
    };
    for (const auto& c : cases) {
        const CountFile file = readCountFile(db(), homeFile("sayim.csv", c.csv));
        EXPECT_EQ(file.error, c.error) << c.csv.constData();
        EXPECT_TRUE(file.counted.isEmpty());
    }
}

TEST_F(CountFiles, AWorkbookOfAPhonesSpreadsheet)
{
    // A caption row, a code typed 0101 kept as the number 101, a formula that has no value yet,
    // a formula whose value is empty text, a quantity as a number.
    const CountFile file = readCountFile(db(), workbook(R"(
        <row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>
        <row r="2"><c r="A2"><v>101</v></c><c r="B2"><v>2.5</v></c></row>
        <row r="3"><c r="A3" t="inlineStr"><is><t>UN</t></is></c><c r="B3"><f>C3*2</f></c></row>
        <row r="4"><c r="A4" t="inlineStr"><is><t>SEKER</t></is></c><c r="B4" t="str"><f>IF(C4="","",C4)</f><v></v></c></row>
        <row r="5"><c r="A5" t="inlineStr"><is><t>YAG</t></is></c><c r="B5" s="2"><v>4</v></c></row>)"));
    ASSERT_EQ(file.error, QString());
    EXPECT_EQ(file.counted, (QHash<QString, Amount>{{"0101", Amount::fromDouble(2.5)}, {"YAG", Amount::fromDouble(4)}}));
    EXPECT_EQ(file.skippedLines, (QList<int>{3, 4}));
    // A date where the quantity belongs: the spreadsheet took "1.3" for the first of March.
    EXPECT_EQ(readCountFile(db(), workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>UN</t></is></c>
                                              <c r="B1" s="1"><v>45717</v></c></row>)"))
                  .error,
              QStringLiteral("Satır 1: miktar hücresi bir tarih, sayı değil: \"45717\""));
    EXPECT_EQ(readCountFile(db(), workbook(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>UN</t></is></c>
                                              <c r="B2" t="e"><v>#DIV/0!</v></c></row>)"))
                  .error,
              QStringLiteral("Satır 2: miktar hücresi hatalı (#DIV/0!), sayı değil: \"#DIV/0!\""));
}

TEST_F(CountFiles, TheExportedSheetComesBackWithItsCodesAsText)
{
    const QString path = home() + "/foy.xlsx";
    const CountSheetTable sheet = countSheetTable(db(), "01", d("15.03.2025"));
    ASSERT_EQ(sheet.captions.value(0), QStringLiteral("Stok Kodu"));
    ASSERT_EQ(sheet.captions.value(1), QStringLiteral("Sayılan"));
    QList<QVariantList> filled = sheet.rows;
    for (QVariantList& row : filled)
        if (row.value(0) == "0101" || row.value(0) == "UN")
            row[1] = 6.25; // what the tablet's user typed; the other cards stay empty
    ASSERT_EQ(writeSpreadsheet(path, sheet.captions, filled), QString());
    const CountFile file = readCountFile(db(), path);
    ASSERT_EQ(file.error, QString());
    EXPECT_EQ(file.counted, (QHash<QString, Amount>{{"0101", Amount::fromDouble(6.25)}, {"UN", Amount::fromDouble(6.25)}}));
    EXPECT_EQ(file.skippedLines.size(), sheet.rows.size() - 2);
    EXPECT_TRUE(file.paddedCodes.isEmpty()) << "the codes went out as text";
}

TEST_F(CountFiles, AFileTooLargeIsRefusedUnread)
{
    // A sparse file: its size is declared, nothing is written to the disk.
    const QString big = home() + "/buyuk.csv";
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(filelimits::countFile + 1));
    }
    EXPECT_TRUE(readCountFile(db(), big).error.startsWith(QStringLiteral("Dosya çok büyük: ")));
    // A device has no size: it is read up to the limit and no further.
    QString error;
    EXPECT_FALSE(readLimitedFile(QStringLiteral("/dev/zero"), filelimits::voucherFile, &error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Dosya çok büyük: /dev/zero")));
    // A workbook part that unpacks beyond its limit (a zip bomb) is refused before it is unpacked.
    const CountFile bomb = readCountFile(db(), workbook({}, QByteArray(filelimits::workbookPart + 1, ' ')));
    EXPECT_TRUE(bomb.error.startsWith(QStringLiteral("Tablo dosyası çok büyük"))) << bomb.error.toStdString();
}
