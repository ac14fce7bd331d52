#include "stock/CostVariance.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "stock/StockCount.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace zs::stock {

QString VarianceTexts::missingCount(const QString& depo, const QDate& day)
{
    return QStringLiteral("%1 deposunun %2 tarihli onaylanmış sayımı yok.").arg(depo, formatDate(day));
}

namespace {

Amount share(Amount part, Amount whole)
{
    return whole.isZero() ? Amount() : (part * Amount::fromRaw(100 * Amount::scale) / whole).rounded(2);
}

bool hasApprovedCount(Database& db, const QString& depo, const QDate& day)
{
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM SAYIM WHERE DEPO = :d AND TARIH = :t AND DURUM = :s"),
                 {{QStringLiteral("d"), depo}, {QStringLiteral("t"), day}, {QStringLiteral("s"), CountState::approved}})
               .toInt() > 0;
}

} // namespace

Amount VarianceReport::theoreticalShare() const
{
    return share(theoreticalValue, revenue);
}
Amount VarianceReport::actualShare() const
{
    return share(actualValue, revenue);
}

QList<QDate> approvedCountDays(Database& db, const QString& depo)
{
    QList<QDate> days;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT TARIH FROM SAYIM WHERE DEPO = :d AND DURUM = :s ORDER BY TARIH"),
                {{QStringLiteral("d"), depo}, {QStringLiteral("s"), CountState::approved}});
    while (q.next())
        days << dateValue(q.value(0));
    return days;
}

VarianceReport costVariance(Database& db, const QString& depo, const QDate& from, const QDate& to)
{
    VarianceReport r;
    r.depo = depo;
    r.from = from;
    r.to = to;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ADI FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}});
        if (!q.next())
            throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(depo));
        r.depoAdi = q.value(0).toString();
    }
    if (!(from < to))
        throw UserError(VarianceTexts::wrongOrder);
    for (const QDate& day : {from, to})
        if (!hasApprovedCount(db, depo, day))
            throw UserError(VarianceTexts::missingCount(depo, day));

    const QVariantMap period{{QStringLiteral("d"), depo}, {QStringLiteral("a"), from}, {QStringLiteral("b"), to}};
    QHash<QString, VarianceLine> byCode;
    // The stock lines of the warehouse in the period (the date index), summed per item: what left
    // it for use, what a count found over, the wastage vouchers and the count's shortages.
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT STOKKODU, "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM NOT IN ('TRANSFER', 'IADE') THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN GDEPO = :d AND ISLEM = 'SAYIM' THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM = 'ZAYII' THEN ADET ELSE 0 END), "
                           "SUM(CASE WHEN CDEPO = :d AND ISLEM = 'SAYIM' THEN ADET ELSE 0 END) "
                           "FROM STOKHAREKET WHERE TARIH > :a AND TARIH <= :b AND (GDEPO = :d OR CDEPO = :d) "
                           "GROUP BY STOKKODU"),
            period);
        while (q.next()) {
            VarianceLine& l = byCode[q.value(0).toString()];
            const Amount used = Amount::fromVariant(q.value(1));
            const Amount surplus = Amount::fromVariant(q.value(2));
            l.actual = used - surplus;
            l.wastage = Amount::fromVariant(q.value(3));
            l.countDifference = Amount::fromVariant(q.value(4)) - surplus;
        }
    }
    // The product movements of the warehouse by recipe. Production ("URETIM") is left out: its
    // ingredients left by its own issue voucher, and the dish produced is counted when it sells.
    {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT R.STOKKODU, "
                           "SUM(CASE WHEN U.ISLEMTURU = 'ZAYII' THEN 0 ELSE U.ADET * R.ORAN END), "
                           "SUM(CASE WHEN U.ISLEMTURU = 'ZAYII' THEN U.ADET * R.ORAN ELSE 0 END) "
                           "FROM URUNHAR U JOIN RECETE R ON R.URUNKODU = U.KODU "
                           "WHERE U.TARIH > :a AND U.TARIH <= :b AND U.CDEPART = :d AND U.ISLEMTURU <> 'URETIM' "
                           "GROUP BY R.STOKKODU"),
            period);
        while (q.next()) {
            VarianceLine& l = byCode[q.value(0).toString()];
            l.theoretical = Amount::fromVariant(q.value(1)).rounded(4);
            l.wastage += Amount::fromVariant(q.value(2)).rounded(4);
        }
    }
    r.revenue = Amount::fromVariant(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM URUNHAR WHERE TARIH > :a AND TARIH <= :b AND "
                                 "CDEPART = :d AND ISLEMTURU = 'SATIS'"),
                  period));

    const QHash<QString, BookFigures> costs = bookFigures(db, depo, to, byCode.keys());
    QHash<QString, std::pair<QString, QString>> cards;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM FROM STOK"));
        while (q.next())
            cards.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    }
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        VarianceLine& l = it.value();
        if (l.actual.isZero() && l.theoretical.isZero() && l.wastage.isZero() && l.countDifference.isZero())
            continue;
        l.stokKodu = it.key();
        l.stokAdi = cards.value(it.key()).first;
        l.birim = cards.value(it.key()).second;
        l.price = costs.value(it.key()).price.rounded(4);
        r.lines.append(l);
        r.theoreticalValue += l.theoretical * l.price;
        r.wastageValue += l.wastage * l.price;
        r.countDifferenceValue += l.countDifference * l.price;
        r.actualValue += l.actual * l.price;
    }
    std::sort(r.lines.begin(), r.lines.end(), [](const VarianceLine& a, const VarianceLine& b) {
        const Amount lossA = a.variance() * a.price, lossB = b.variance() * b.price;
        return lossA != lossB ? lossA > lossB : a.stokKodu < b.stokKodu;
    });
    return r;
}

ReportData varianceReportData(const VarianceReport& r)
{
    auto money = [](Amount a) { return QVariant(a.rounded(2).toDouble()); };
    auto qty = [](Amount a) { return QVariant(a.rounded(4).toDouble()); };
    ReportData data;
    ReportDataset items{QStringLiteral("DMQSAPMA"),
                        {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"), QStringLiteral("BIRIM"),
                         QStringLiteral("FIYAT"), QStringLiteral("TEORIK"), QStringLiteral("TEORIKTUTAR"),
                         QStringLiteral("ZAYI"), QStringLiteral("ZAYITUTAR"), QStringLiteral("SAYIMFARKI"),
                         QStringLiteral("SAYIMFARKITUTAR"), QStringLiteral("GERCEK"), QStringLiteral("GERCEKTUTAR"),
                         QStringLiteral("SAPMA"), QStringLiteral("SAPMATUTAR")},
                        {},
                        std::nullopt};
    for (const VarianceLine& l : r.lines)
        items.rows.append({l.stokKodu, l.stokAdi, l.birim, qty(l.price), qty(l.theoretical),
                           money(l.theoretical * l.price), qty(l.wastage), money(l.wastage * l.price),
                           qty(l.countDifference), money(l.countDifference * l.price), qty(l.actual),
                           money(l.actual * l.price), qty(l.variance()), money(l.variance() * l.price)});
    data.add(items);

    data.add({QStringLiteral("DMSAPMAOZET"),
              {QStringLiteral("DEPO"), QStringLiteral("DEPOADI"), QStringLiteral("BASLANGIC"), QStringLiteral("BITIS"),
               QStringLiteral("CIRO"), QStringLiteral("TEORIKTUTAR"), QStringLiteral("ZAYITUTAR"),
               QStringLiteral("SAYIMFARKITUTAR"), QStringLiteral("GERCEKTUTAR"), QStringLiteral("SAPMATUTAR"),
               QStringLiteral("TEORIKYUZDE"), QStringLiteral("GERCEKYUZDE")},
              {{r.depo, r.depoAdi, r.from, r.to, money(r.revenue), money(r.theoreticalValue), money(r.wastageValue),
                money(r.countDifferenceValue), money(r.actualValue), money(r.varianceValue()),
                money(r.theoreticalShare()), money(r.actualShare())}},
              std::nullopt});

    // The bars: the ten largest losses, each as wide as its share of the largest.
    ReportDataset chart{
        QStringLiteral("DMSAPMAGRAFIK"),
        {QStringLiteral("STOKADI"), QStringLiteral("SAPMATUTAR"), QStringLiteral("ORAN"), QStringLiteral("KALAN")},
        {},
        std::nullopt};
    const Amount largest = r.lines.isEmpty() ? Amount() : r.lines.first().variance() * r.lines.first().price;
    for (const VarianceLine& l : r.lines) {
        const Amount loss = l.variance() * l.price;
        if (chart.rows.size() == 10 || loss <= Amount())
            break;
        const int width =
            std::max(1, int((loss * Amount::fromRaw(100 * Amount::scale) / largest).rounded(0).toDouble()));
        chart.rows.append({l.stokAdi, money(loss), width, 100 - width});
    }
    data.add(chart);
    data.setHeading(QStringLiteral("Maliyet Sapma Raporu"),
                    QStringLiteral("%1 - %2 : %3 - %4").arg(r.depo, r.depoAdi, formatDate(r.from), formatDate(r.to)));
    return data;
}

const ReportList& varianceList()
{
    using F = ListColumn::Footer;
    static const ReportList list = [] {
        ReportList l;
        l.title = QStringLiteral("Maliyet Sapma Raporu");
        l.objectName = QStringLiteral("TfMaliyetSapma");
        l.reportName = QStringLiteral("MaliyetSapma");
        l.alias = QStringLiteral("DMQSAPMA");
        l.table = QStringLiteral("TMP_SAPMA");
        l.columns = {shownColumn("STOKKODU", "Stok Kodu", 90, F::Count),
                     shownColumn("STOKADI", "Stok Adı", 180),
                     shownColumn("BIRIM", "Birim", 50),
                     shownColumn("FIYAT", "Birim Maliyet", 90, F::None, 4),
                     shownColumn("TEORIK", "Teorik Kullanım", 95, F::None, 3),
                     shownColumn("TEORIKTUTAR", "Teorik Tutar", 95, F::Sum, 2),
                     shownColumn("ZAYI", "Kayıtlı Zayi", 90, F::None, 3),
                     shownColumn("ZAYITUTAR", "Zayi Tutarı", 90, F::Sum, 2),
                     shownColumn("SAYIMFARKI", "Sayım Farkı", 90, F::None, 3),
                     shownColumn("SAYIMFARKITUTAR", "Sayım Farkı Tutarı", 110, F::Sum, 2),
                     shownColumn("GERCEK", "Gerçek Kullanım", 95, F::None, 3),
                     shownColumn("GERCEKTUTAR", "Gerçek Tutar", 95, F::Sum, 2),
                     shownColumn("SAPMA", "Sapma", 80, F::None, 3),
                     shownColumn("SAPMATUTAR", "Sapma Tutarı", 95, F::Sum, 2)};
        l.numeric = {QStringLiteral("FIYAT"),           QStringLiteral("TEORIK"),
                     QStringLiteral("TEORIKTUTAR"),     QStringLiteral("ZAYI"),
                     QStringLiteral("ZAYITUTAR"),       QStringLiteral("SAYIMFARKI"),
                     QStringLiteral("SAYIMFARKITUTAR"), QStringLiteral("GERCEK"),
                     QStringLiteral("GERCEKTUTAR"),     QStringLiteral("SAPMA"),
                     QStringLiteral("SAPMATUTAR")};
        l.codeColumns = {QStringLiteral("STOKKODU")};
        l.printPermission = Permission{QStringLiteral("Sayim"), QStringLiteral("RAPOR")};
        l.exportPermission = Permission{QStringLiteral("Sayim"), QStringLiteral("RAPOR")};
        return l;
    }();
    return list;
}

SnapshotTable varianceSnapshot(Database& db)
{
    using T = ColumnDef::Type;
    QList<ColumnDef> columns{{QStringLiteral("STOKKODU"), T::Text, 20},
                             {QStringLiteral("STOKADI"), T::Text, 50},
                             {QStringLiteral("BIRIM"), T::Text, 5}};
    for (const ListColumn& c : varianceList().columns.mid(3))
        columns.append({c.column, T::Decimal, 4});
    return SnapshotTable(db, varianceList().table, columns);
}

void loadVariance(Database& db, const VarianceReport& report)
{
    SnapshotTable snapshot = varianceSnapshot(db);
    snapshot.clear();
    const QStringList names = snapshot.columnNames();
    QStringList holders;
    for (int i = 0; i < names.size(); ++i)
        holders << QStringLiteral(":v%1").arg(i);
    QSqlQuery q = db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(snapshot.table(), names.join(u','), holders.join(u',')));
    const ReportDataset items = *varianceReportData(report).find(varianceList().alias);
    for (const QVariantList& row : items.rows) {
        for (int i = 0; i < names.size(); ++i)
            q.bindValue(holders[i], row.value(items.columnIndex(names[i])));
        db.execPrepared(q);
    }
}

} // namespace zs::stock
