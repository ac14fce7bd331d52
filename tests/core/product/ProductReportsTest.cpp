// The product templates the program ships render every name they ask for.
#include "catalog/ListReports.h"
#include "product/ProductPrint.h"
#include "reports/DefaultTemplates.h"
#include "reports/TemplateRenderer.h"

#include "support/TestSession.h"

using namespace zs;

class ProductReports : public test::SessionTest {
protected:
    // Renders the shipped template text with the data and fails the test on a render error or on
    // any name the template asks for but the data lacks, listing the missing names comma-joined.
    RenderedReport render(const QString& resource, const ReportData& data)
    {
        // The test clock supplies the time passed to the renderer alongside the resource name.
        const RenderedReport r = renderTemplate(reports::defaultTemplateText(resource), data, {resource, clock().now()});
        EXPECT_FALSE(r.error.has_value()) << resource.toStdString();
        EXPECT_TRUE(r.missing.isEmpty()) << resource.toStdString() << ": " << r.missing.join(u',').toStdString();
        return r;
    }
};

TEST_F(ProductReports, TheRecipeSheetAndTheListsFillEveryField)
{
    db().exec("INSERT INTO UGRUP (KODU, ADI, MODU) VALUES ('04', 'Izgara', 0)");
    db().exec("INSERT INTO STOK (STOKKODU, STOKADI, MODU) VALUES ('KIYMA', 'Dana Kıyma', 0)");
    const int id = db().insertReturningId("INSERT INTO URUN (KODU, ADI, GRUP, CDEPART, FIYAT, MALIYET, HEDEFCOST, "
                                          "BIRIM, MODU) VALUES ('0401', 'Adana Kebap', '04', '02', 420, 75.5, 120, "
                                          "'Pors', 0) RETURNING ID");
    // Two recipe lines, the second with a stock code that has no STOK row, so the sheet must still
    // render a line whose stock name is absent.
    db().exec("INSERT INTO RECETE (URUNKODU, STOKKODU, XBIRIM, ORAN, FIRE, BMALIYET, SONBMALIYET) VALUES "
              "('0401', 'KIYMA', 'KİLO', 0.15, 0.01, 450, 72), ('0401', 'TUZ', 'KİLO', 0.002, 0, 1750, 3.5)");
    db().exec("INSERT INTO UGRUPOZELLIK (GRUPKODU, ACIKLAMA, EKFIYAT, MODU) VALUES ('04', 'Az pişmiş', 0, 0)");

    const RenderedReport sheet = render("UrunReceteFisi.html", productRecipeSheet(db(), id));
    EXPECT_TRUE(sheet.body.contains("Adana Kebap"));
    EXPECT_TRUE(sheet.body.contains("Dana Kıyma"));
    // The footer counts both recipe lines, including the TUZ line that has no stock card.
    EXPECT_TRUE(sheet.body.contains("Toplam (2 kalem)"));
    // Each entry holds a registered list report's name, its template resource and a text the
    // rendered body must contain.
    const QList<std::tuple<QString, QString, QString>> lists{{"Urun Listesi", "UrunListesi.html", "Izgara"},
                                                            {"UrunGrupListesi", "UrunGrupListesi.html", "Izgara"},
                                                            {"UrunGrupEkListesi", "UrunGrupEkListesi.html", "Az pişmiş"}};
    for (const auto& [name, resource, shown] : lists) {
        const auto list = findListReport(name);
        // Stops the loop if the name is not registered as a list report.
        ASSERT_TRUE(list) << name.toStdString();
        const RenderedReport r = render(resource, listReportData(db(), *list));
        EXPECT_TRUE(r.body.contains(shown)) << name.toStdString();
    }
}
