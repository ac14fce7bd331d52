/*
 * Builds two read-only list definitions with the queries that feed them: the recipe lines, and the
 * product movement lines. Each `RecordKind` is built once inside a function-local static and then
 * returned by reference. Each query function wraps a bracketed subselect as the `ListQuery` source
 * and takes its column list from the matching kind, so the columns a kind lists must be ones its
 * subselect selects.
 */
#include "product/RecipeList.h"

#include "db/Database.h"
#include "stock/PriceTips.h"

#include <QSqlQuery>

namespace zs::product {

namespace {

// Column names are read as Latin-1 and captions as UTF-8, since the captions carry Turkish
// letters. `decimals` stays -1 unless a numeric column gives its own.
ListColumn col(const char* column, const char* caption, int width, ListColumn::Footer footer = ListColumn::Footer::None,
               int decimals = -1)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), footer, width, false, decimals};
}

QStringList columnsOf(const RecordKind& kind)
{
    return kind.listColumnNames();
}

} // namespace

const RecordKind& recipeListKind()
{
    // The lambda runs only on the first call, so every caller shares one kind and later calls do
    // no work.
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "RECETE";
        k.codeColumn = "URUNKODU";
        k.formKey = "Urun";
        k.listTitle = "Reçete Kartları / Listesi";
        k.listHeading = "Reçete Kartları";
        k.listClass = "TfReceteListe";
        k.reportName = "Recetelis";
        k.reportAlias = "DMQRecete";
        k.layoutFile = "ReceteListe.grid";
        k.printHeading = RecordKind::PrintHeading::FilterFirst; // the template prints secenek
        k.exportAction = "YAZDIR";                                 // the export goes with the print right
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.listColumns = {
            col("RECETEID", "Reçete No", 70),
            col("URUNKODU", "Ürün Kodu", 90),
            col("URUNADI", "Ürün Adı", 190),
            col("STOKKODU", "Stok Kodu", 90, ListColumn::Footer::Count),
            col("STOKADI", "Stok Adı", 190),
            col("ORAN", "Oran", 70, ListColumn::Footer::None, 4),
            col("FIRE", "Fire", 70, ListColumn::Footer::None, 4),
            col("XBIRIM", "Birim", 55),
            withTip(col("BMALIYET", "Birim Maliyet", 90, ListColumn::Footer::Sum, 4), stock::PriceTips::stockPrice),
            col("SONBMALIYET", "Satır Maliyeti", 90, ListColumn::Footer::None, 4),
            col("KDVORAN", "KDV %", 50, ListColumn::Footer::None, 0),
            col("SonTarihKullanici", "Son Değişiklik", 170),
            col("MODU", "Mod", 40),
        };
        // The single search box filters on URUNADI, the name joined in the query rather than a
        // column stored in RECETE.
        k.search = {{"URUNADI", "Ürün Adı Ara", "TXTURUNADIARA"}};
        return k;
    }();
    return kind;
}

ListQuery recipeListQuery(const QString& stockCode)
{
    // One name per code even where an older program left two cards of a code.
    QString from = QStringLiteral(
        "(SELECT R.RECETEID, R.URUNKODU, (SELECT MIN(U.ADI) FROM URUN U WHERE U.KODU = R.URUNKODU) AS URUNADI, "
        "R.STOKKODU, (SELECT MIN(S.STOKADI) FROM STOK S WHERE S.STOKKODU = R.STOKKODU) AS STOKADI, R.ORAN, R.FIRE, "
        "R.XBIRIM, R.BMALIYET, R.SONBMALIYET, R.KDVORAN, R.SonTarihKullanici, R.MODU FROM RECETE R%1) RL");
    // The `%1` in `from` must be filled on both branches; otherwise the placeholder would be left
    // in the SQL text.
    QVariantMap params;
    if (!stockCode.isEmpty()) {
        // For example, stockCode "K1" makes the source end in "FROM RECETE R WHERE R.STOKKODU =
        // :rlstok) RL", with rlstok bound to "K1". An empty code makes it end in "FROM RECETE R)
        // RL" with no parameters.
        from = from.arg(QStringLiteral(" WHERE R.STOKKODU = :rlstok"));
        params.insert(QStringLiteral("rlstok"), stockCode);
    } else {
        from = from.arg(QString());
    }
    // RECETEID is passed as the key column beside the columns the kind lists.
    ListQuery q(QString(), columnsOf(recipeListKind()), QStringLiteral("RECETEID"));
    q.setSource(from, params);
    // These columns are marked numeric, matching those the kind gives decimals or footers.
    q.setNumeric({QStringLiteral("ORAN"), QStringLiteral("FIRE"), QStringLiteral("BMALIYET"),
                  QStringLiteral("SONBMALIYET"), QStringLiteral("KDVORAN")});
    q.setSort(QStringLiteral("URUNKODU"));
    return q;
}

const RecordKind& productMovementKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = "URUNHAR";
        k.codeColumn = "KODU";
        k.formKey = "Urun";
        k.listTitle = "Urun Hareketleri";
        k.listClass = "TfUrunHareketleri";
        k.reportName = "UrunDetayRapor";
        k.reportAlias = "DMQURUNHAR";
        k.layoutFile = "urundetay.grid";
        k.filterHint = QStringLiteral("Arama için tıklayınız");
        k.sortChoices = {"TARIH", "KODU"};
        k.listColumns = {
            col("ID", "Id No", 60),
            col("TARIH", "Tarih", 80),
            col("SAAT", "Saat", 55),
            col("BELGENO", "Belge No", 70),
            hiddenColumn("NO", "No", 50), // the same number under the column's own name, for the templates
            col("ISLEMTURU", "İşlem Türü", 90),
            col("CDEPART", "Depo", 60),
            col("KODU", "Ürün Kodu", 90, ListColumn::Footer::Count),
            col("URUNADI", "Ürün Adı", 180),
            col("ADET", "Adet", 70, ListColumn::Footer::Sum, 3),
            col("FIYAT", "Fiyat", 80, ListColumn::Footer::None, 2),
            col("TUTAR", "Tutar", 90, ListColumn::Footer::None, 2),
            col("PKODU", "Personel", 70),
            col("SDEPART", "Satış Departmanı", 90),
            col("FISID", "Fiş Id", 60),
            col("KULLANICI", "Kayıt", 150),
            col("FISNO", "Fiş No", 60),
            col("SonTarihKullanici", "Son Değişiklik", 150),
            col("MODU", "Mod", 40),
        };
        return k;
    }();
    return kind;
}

ListQuery productMovementQuery(const QString& code, const QDate& from, const QDate& to)
{
    QStringList conditions;
    QVariantMap params;
    if (!code.isEmpty()) {
        conditions << QStringLiteral("H.KODU = :uhkodu");
        params.insert(QStringLiteral("uhkodu"), code);
    }
    // The date range applies only when both dates are valid. With only `from` valid, every date is
    // shown, even though a code filter may still apply.
    if (from.isValid() && to.isValid()) {
        conditions << QStringLiteral("H.TARIH BETWEEN :uhbas AND :uhbit");
        params.insert(QStringLiteral("uhbas"), from);
        params.insert(QStringLiteral("uhbit"), to);
    }
    // For example, code "U1" with both dates gives " WHERE H.KODU = :uhkodu AND H.TARIH BETWEEN
    // :uhbas AND :uhbit". With neither filter the text is empty.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The quoted "NO" column is selected twice: once as BELGENO and once under its own name. This
    // matches the visible and hidden columns of the kind.
    const QString source = QStringLiteral(
        "(SELECT H.ID, H.TARIH, H.SAAT, H.\"NO\" AS BELGENO, H.\"NO\", H.ISLEMTURU, H.CDEPART, H.KODU, (SELECT MIN(U.ADI) FROM URUN U "
        "WHERE U.KODU = H.KODU) AS URUNADI, H.ADET, H.FIYAT, H.TUTAR, H.PKODU, H.SDEPART, H.FISID, H.KULLANICI, "
        "H.FISNO, H.SonTarihKullanici, H.MODU FROM URUNHAR H%1) UH")
                               .arg(where);
    // The column list comes from the kind, so adding a column there also needs that column in the
    // subselect above.
    QStringList columns = columnsOf(productMovementKind());
    ListQuery q(QString(), columns, QStringLiteral("ID"));
    q.setSource(source, params);
    // FISNO and FISID are marked numeric along with the amounts. TARIH is the default sort, and it
    // is also the first of the kind's sort choices.
    q.setNumeric({QStringLiteral("ADET"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR"), QStringLiteral("FISNO"),
                  QStringLiteral("FISID")});
    q.setSort(QStringLiteral("TARIH"));
    return q;
}

} // namespace zs::product
