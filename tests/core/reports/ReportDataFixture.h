/*
 * Seeds the shared report test data through a single Database: four DEPO rows, two SGRUP rows and
 * three STOKFIS vouchers, all inserted with named parameters. Tests that count rows, filter by
 * date or compare rendered templates depend on these exact values.
 */
#pragma once

#include "db/Database.h"

#include <QDate>

namespace zs::test {

// A small restaurant's lists with Turkish characters: the rows the default templates are
// compared on.
inline void insertReportRows(Database& db)
{
    const QList<QPair<QString, QString>> depots{{QStringLiteral("01"), QStringLiteral("Ana Depo")},
                                                {QStringLiteral("02"), QStringLiteral("Mutfak Soğuk Oda")},
                                                {QStringLiteral("03"), QStringLiteral("Bar İçecek Dolabı")},
                                                {QStringLiteral("04"), QStringLiteral("Şarküteri & Çiğ Köfte")}};
    // Only depot 02 gets a SonTarihKullanici stamp. The other depots bind a null QVariant, so the
    // column stays NULL for them.
    for (const auto& [code, name] : depots)
        db.exec(QStringLiteral("INSERT INTO DEPO (KODU, ADI, KULLANICI, SonTarihKullanici, MODU) VALUES (:k, :a, :u, :s, 0)"),
                {{QStringLiteral("k"), code}, {QStringLiteral("a"), name},
                 {QStringLiteral("u"), QStringLiteral("01.03.2025 ADM: Yönetici")},
                 {QStringLiteral("s"), code == QLatin1String("02") ? QVariant(QStringLiteral("15.03.2025 ADM: Yönetici")) : QVariant()}});
    db.exec(QStringLiteral("INSERT INTO SGRUP (KODU, ACIKLAMA, KULLANICI) VALUES ('100', 'Sebze ve Meyve', '01.03.2025 ADM: Yönetici')"));
    db.exec(QStringLiteral("INSERT INTO SGRUP (KODU, ACIKLAMA, KULLANICI) VALUES ('200', 'Et, Tavuk ve Balık', '01.03.2025 ADM: Yönetici')"));
    // Vouchers dated 3, 10 and 15 March 2025 let a date filter show that it keeps or drops each
    // end of a range.
    const struct {
        QDate date;
        const char* no;
        const char* type;
        const char* in;
        const char* out;
        const char* text;
        // The totals include 0.1, which a double cannot hold exactly.
        double total;
    } vouchers[] = {
        {QDate(2025, 3, 3), "1000001", "ALIS", "01", "", "Haftalık sebze alımı", 1234.56},
        {QDate(2025, 3, 10), "1000002", "TRANSFER", "02", "01", "Mutfağa aktarım", 250.5},
        {QDate(2025, 3, 15), "1000003", "FIRE", "", "02", "Bozulan ıspanak", 0.1},
    };
    for (const auto& v : vouchers)
        db.exec(QStringLiteral("INSERT INTO STOKFIS (TARIH, FISNO, ISLEMTIPI, GDEPO, CDEPO, ACIKLAMA, GTOPLAM) "
                               "VALUES (:t, :n, :i, :g, :c, :a, :tt)"),
                {{QStringLiteral("t"), v.date}, {QStringLiteral("n"), QString::fromUtf8(v.no)},
                 {QStringLiteral("i"), QString::fromUtf8(v.type)}, {QStringLiteral("g"), QString::fromUtf8(v.in)},
                 {QStringLiteral("c"), QString::fromUtf8(v.out)}, {QStringLiteral("a"), QString::fromUtf8(v.text)},
                 {QStringLiteral("tt"), v.total}});
}

} // namespace zs::test
