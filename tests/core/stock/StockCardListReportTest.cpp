// "Stok Listesi" printed without a screen (batch output): the shipped template finds every name it
// asks for in the list's rows, the group's description included.
#include "catalog/ListReports.h"
#include "reports/DefaultTemplates.h"
#include "reports/TemplateRenderer.h"
#include "reports/TemplateStore.h"

#include "support/TestSession.h"

using namespace zs;

class StockCardListReport : public test::SessionTest {};

TEST_F(StockCardListReport, DefaultTemplatePrintsTheCardsWithTheirGroup)
{
    db().exec("INSERT INTO SGRUP (KODU, ACIKLAMA, MODU) VALUES ('ET', 'Et ürünleri', 0)");
    // UN01 names group UN, which has no SGRUP row, so its group description must print empty.
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, GRUP, SIRA, KDVORAN, BIRIM, AFIYAT, SFIYAT, MODU) "
              "VALUES ('ET01', 'Dana kıyma', 'ET', '01', 8, 'KİLO', 412.5, 0, 0), "
              "('UN01', 'Un', 'UN', '01', 1, 'KİLO', 18, 0, 0)");
    // The shipped templates go into this session's database and folder, which activeTemplates and
    // templatePath read below.
    reports::installDefaultTemplates(db(), session().folder());

    const auto list = findListReport(QStringLiteral("Stok Listesi"));
    ASSERT_TRUE(list.has_value());
    const QList<TemplateEntry> entries = activeTemplates(db(), list->reportName);
    // With exactly one active template, first() is the shipped one.
    ASSERT_EQ(entries.size(), 1);
    const auto text = readTemplateFile(templatePath(session().folder(), entries.first().id));
    ASSERT_TRUE(text.has_value());
    // The list's rows for both cards are rendered, with the list's report name and the current
    // time as context.
    const RenderedReport r =
        renderTemplate(*text, listReportData(db(), *list), {list->reportName, clock().now()});
    EXPECT_FALSE(r.error.has_value());
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(u',').toStdString();
    EXPECT_TRUE(r.landscape);
    EXPECT_TRUE(r.body.contains(QStringLiteral("<td>ET01</td><td>Dana kıyma</td><td>ET</td><td>Et ürünleri</td>")));
    // 412.5 must print with a decimal comma and two decimals.
    EXPECT_TRUE(r.body.contains(QStringLiteral("412,50")));
    EXPECT_TRUE(r.body.contains(QStringLiteral("<td>UN</td><td></td>"))) << "a card whose group is gone";
    // The footer counts both cards, the one whose group is missing included.
    EXPECT_TRUE(r.body.contains(QStringLiteral("Toplam 2 stok kartı.")));
}
