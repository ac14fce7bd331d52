/*
 * Tests for ChangeText, which builds the audit text of an edit as "COLUMN: old --> new/ " entries,
 * and for deletedRecordText, which writes one labelled line per column. A local helper turns a
 * QVariantMap into a QSqlRecord, so stored rows can be faked without a database.
 */
#include "services/ChangeText.h"

#include "support/TestSession.h"

#include <QSqlField>

using zs::ChangeText;

namespace {
// Fields come out in QVariantMap key order, which is sorted by name rather than the order the
// values were written.
QSqlRecord record(const QVariantMap& values)
{
    QSqlRecord r;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QSqlField f(it.key(), it.value().metaType());
        f.setValue(it.value());
        r.append(f);
    }
    return r;
}
} // namespace

TEST(ChangeText, ListsOnlyChangedColumnsInTheScreensOrder)
{
    const QSqlRecord stored = record({{"KODU", "01"}, {"ADI", "Ana Depo"}, {"KULLANICI", "01.01.2025 ADM: Y"},
                                      {"SonTarihKullanici", ""}});
    const QVariantMap written{{"KODU", "01"}, {"ADI", "Merkez Depo"}, {"KULLANICI", "01.01.2025 ADM: Y"},
                              {"SonTarihKullanici", "15.03.2025 ADM: Y"}};
    // Only changed columns appear, in the order of the given list, not the record's. KODU and
    // KULLANICI are equal and left out, and an empty old value leaves nothing between the colon
    // and the arrow.
    EXPECT_EQ(ChangeText::build(stored, written, {"SonTarihKullanici", "ADI", "KODU"}),
              QStringLiteral("SonTarihKullanici:  --> 15.03.2025 ADM: Y/ ADI: Ana Depo --> Merkez Depo/ "));
}

TEST(ChangeText, UnchangedNumbersAndDatesAreNoChange)
{
    ChangeText ct;
    // Values compare by meaning: 18.0 equals "18", 12.5 equals "12,50", and ISO text equals the
    // same QDate.
    ct.compare("KDVORAN", 18.0, QStringLiteral("18"));
    ct.compare("AFIYAT", 12.5, QStringLiteral("12,50"));
    ct.compare("TARIH", QStringLiteral("2025-02-03"), QDate(2025, 2, 3)); // SQLite gives ISO text back
    ct.compare("TARIH2", QDate(2025, 2, 3), QDate(2025, 2, 3));
    EXPECT_TRUE(ct.isEmpty()) << ct.text().toStdString();

    ct.compare("FIYAT", 12.5, QStringLiteral("12,6"));
    ct.compare("TARIH", QStringLiteral("2025-02-03"), QDate(2025, 2, 4));
    // Changed numbers keep each side's own text, while dates on both sides show as dd.MM.yyyy.
    EXPECT_EQ(ct.text(), QStringLiteral("FIYAT: 12.5 --> 12,6/ TARIH: 03.02.2025 --> 04.02.2025/ "));
}

TEST(ChangeText, DeletedRecordTextHasOneLinePerLabel)
{
    const QSqlRecord row = record({{"KODU", "01"}, {"ADI", "Ana"}, {"ID", 7}});
    // Lines follow the order of the label list, each ending in CRLF, and labels are written
    // exactly as given, padding included.
    EXPECT_EQ(zs::deletedRecordText(row, {{"KODU:", "KODU"}, {"ADI:", "ADI"}, {"ID       :", "ID"}}),
              QStringLiteral("KODU:01\r\nADI:Ana\r\nID       :7\r\n"));
}
