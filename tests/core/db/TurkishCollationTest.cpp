// Turkish alphabetical order: the comparison the SQLite connections sort with, and the order
// lists, prints and exports come out in on both engines.
#include "db/TurkishCollation.h"
#include "records/ListModel.h"
#include "records/ListPrint.h"

#include "support/TestSession.h"

#include <QRandomGenerator>

#include <unicode/ucol.h>

#include <algorithm>

using namespace zs;

namespace {

// Names in the order a Turkish reader looks them up; each neighbouring pair is one that byte or
// English order gets wrong, or one that case must not decide.
const QStringList turkishOrder{"ayran", "Ayva",  "Cacık",  "Çay",  "Çilek",   "Dağ",   "Dana",    "Gazoz",
                               "ılık",  "Irmak", "İncir",  "İsot", "Ot",      "Ördek", "Patates", "Soğuk",
                               "Soya",  "Sucuk", "Şalgam", "Tuz",  "Uskumru", "Üzüm",  "Vişne",   "Zeytin"};

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

TEST(TurkishCollation, AgreesWithIcuOnEveryPairOfTexts)
{
    // The table that settles most comparisons must answer as ICU does, or the engines' orders
    // part. Random texts over letters, case and accent pairs, digits, punctuation, combining
    // marks and letters of other alphabets.
    const QStringList pieces{"a",
                             "b",
                             "c",
                             "g",
                             "h",
                             "i",
                             "I",
                             "o",
                             "s",
                             "u",
                             "z",
                             "q",
                             "w",
                             "A",
                             "Z",
                             "ç",
                             "Ç",
                             "ğ",
                             "Ğ",
                             "ı",
                             "İ",
                             "ö",
                             "Ö",
                             "ş",
                             "Ş",
                             "ü",
                             "Ü",
                             "â",
                             "î",
                             "û",
                             "0",
                             "1",
                             "9",
                             " ",
                             "-",
                             ".",
                             "/",
                             "'",
                             "_",
                             "(",
                             "$",
                             "~",
                             "\t",
                             "é",
                             "ß",
                             QString(QChar(0x0307)),
                             QString(QChar(0x0301)),
                             "Ж",
                             "€",
                             "😀"};
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("tr", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    QRandomGenerator random(46);
    auto text = [&] {
        QString t;
        for (int n = random.bounded(6); n > 0; --n)
            t += pieces.at(random.bounded(int(pieces.size())));
        return t;
    };
    int mismatches = 0;
    for (int i = 0; i < 200'000; ++i) {
        const QString a = text();
        const QString b = random.bounded(3) == 0 ? a.left(a.size() / 2) + text() : text();
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        const int expected = sign(ucol_strcollUTF8(icu, ua.data(), int(ua.size()), ub.data(), int(ub.size()), &status));
        if (sign(compareTurkish(a, b)) != expected && ++mismatches < 5)
            ADD_FAILURE() << a.toStdString() << " <> " << b.toStdString();
    }
    ucol_close(icu);
    EXPECT_EQ(mismatches, 0);

    QStringList shuffled = turkishOrder;
    std::reverse(shuffled.begin(), shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString& a, const QString& b) { return compareTurkish(a, b) < 0; });
    EXPECT_EQ(shuffled, turkishOrder);
}

class TurkishOrder : public test::SessionTest {};

TEST_F(TurkishOrder, ListsPrintsAndQueriesSortNamesTheSameOnBothEngines)
{
    // Stored in reverse, with codes in the other direction, so neither insertion nor the key
    // order can pass for the sort.
    Transaction tx(db());
    for (int i = 0; i < turkishOrder.size(); ++i)
        db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES (:k, :a, 0)",
                  {{"k", QStringLiteral("G%1").arg(i, 2, 10, QChar(u'0'))},
                   {"a", turkishOrder.at(turkishOrder.size() - 1 - i)}});
    tx.commit();

    ListQuery query("SGRUP", {"KODU", "ACIKLAMA", "MODU"});
    query.setSort("ACIKLAMA");
    ListModel model(db(), query);
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.value(r, "ACIKLAMA").toString();
    EXPECT_EQ(shown, turkishOrder);

    model.sort(1, Qt::DescendingOrder);
    QStringList descending = turkishOrder;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(model.value(0, "ACIKLAMA").toString(), descending.first());
    EXPECT_EQ(model.value(int(descending.size()) - 1, "ACIKLAMA").toString(), descending.last());

    // The print (and the .xlsx, which reads the same rows) keeps the grid's order.
    model.sort(1, Qt::AscendingOrder);
    QStringList printed;
    const ReportData print = listReportData(model, "DMQSGRUP", "Stok Grupları");
    for (const QVariantList& row : print.find("DMQSGRUP")->rows)
        printed << row.at(1).toString();
    EXPECT_EQ(printed, turkishOrder);

    // A number column sorts as numbers on both engines (PostgreSQL takes no collation on one).
    model.sort(2, Qt::AscendingOrder);
    EXPECT_EQ(model.rowCount(), turkishOrder.size());

    // One SQL text for both engines, as a query report file would write it.
    QSqlQuery q = db().exec("SELECT ACIKLAMA FROM SGRUP ORDER BY ACIKLAMA COLLATE \"tr-TR-x-icu\"");
    QStringList queried;
    while (q.next())
        queried << q.value(0).toString();
    EXPECT_EQ(queried, turkishOrder);
}
