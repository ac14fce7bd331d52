/*
 * Maps column names shared by many tables to Turkish captions, using one table built on first use.
 * A lookup upper-cases the column name, so "fisno", "FisNo" and "FISNO" all find "Fiş No". A name
 * the table does not hold comes back unchanged, so any column can be captioned without failing.
 */
#include "records/ColumnCaptions.h"

#include <QHash>

namespace zs {

namespace {
// The static local is built once on the first call and shared by every later call; a
// function-local static is initialised thread-safely in C++11 and later. Several names share one
// caption: ADET and MIKTAR both read "Miktar", and BIRIM and XBIRIM both read "Birim".
const QHash<QString, QString>& captions()
{
    // Keys in upper case; PostgreSQL hands column names back in lower case.
    static const QHash<QString, QString> table{
        {QStringLiteral("ID"), QStringLiteral("Id No")},
        {QStringLiteral("KODU"), QStringLiteral("Kodu")},
        {QStringLiteral("ADI"), QStringLiteral("Adı")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("KULLANICI"), QStringLiteral("Kayıt")},
        {QStringLiteral("SONTARIHKULLANICI"), QStringLiteral("Son Değişiklik")},
        {QStringLiteral("MODU"), QStringLiteral("Mod")},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("SAAT"), QStringLiteral("Saat")},
        {QStringLiteral("SIRA"), QStringLiteral("Sıra No")},
        {QStringLiteral("TIPI"), QStringLiteral("Tipi")},
        {QStringLiteral("GRUP"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("GRUPADI"), QStringLiteral("Grup Adı")},
        {QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("STOKADI"), QStringLiteral("Stok Adı")},
        {QStringLiteral("URUNKODU"), QStringLiteral("Ürün Kodu")},
        {QStringLiteral("URUNADI"), QStringLiteral("Ürün Adı")},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("BIRIM2"), QStringLiteral("Birim 2")},
        {QStringLiteral("BIRIM3"), QStringLiteral("Birim 3")},
        {QStringLiteral("KATSAYI"), QStringLiteral("Katsayı")},
        {QStringLiteral("KATSAYI2"), QStringLiteral("Katsayı 2")},
        {QStringLiteral("KATSAYI3"), QStringLiteral("Katsayı 3")},
        {QStringLiteral("BARKOD"), QStringLiteral("Barkod")},
        {QStringLiteral("KDVORAN"), QStringLiteral("KDV Oranı")},
        {QStringLiteral("KDV"), QStringLiteral("KDV")},
        {QStringLiteral("AFIYAT"), QStringLiteral("Alış Fiyatı")},
        {QStringLiteral("SFIYAT"), QStringLiteral("Satış Fiyatı")},
        {QStringLiteral("FIYAT"), QStringLiteral("Fiyat")},
        {QStringLiteral("ADET"), QStringLiteral("Miktar")},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
        {QStringLiteral("TOPLAM"), QStringLiteral("Toplam")},
        {QStringLiteral("GTOPLAM"), QStringLiteral("Genel Toplam")},
        {QStringLiteral("VERGILERDAHILTOPLAM"), QStringLiteral("Vergiler Dahil Toplam")},
        {QStringLiteral("ISKONTAORAN"), QStringLiteral("İskonto Oranı")},
        {QStringLiteral("DKODU1"), QStringLiteral("D Kodu 1")},
        {QStringLiteral("DKODU2"), QStringLiteral("D Kodu 2")},
        {QStringLiteral("SICILNO"), QStringLiteral("Sicil No")},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
        {QStringLiteral("FISID"), QStringLiteral("Fiş Id")},
        {QStringLiteral("ISLEM"), QStringLiteral("İşlem")},
        {QStringLiteral("ISLEMTIPI"), QStringLiteral("İşlem Tipi")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("DEPO"), QStringLiteral("Depo")},
        {QStringLiteral("GDEPO"), QStringLiteral("Giriş Deposu")},
        {QStringLiteral("CDEPO"), QStringLiteral("Çıkış Deposu")},
        {QStringLiteral("GDEPOADI"), QStringLiteral("Giriş Deposu Adı")},
        {QStringLiteral("CDEPOADI"), QStringLiteral("Çıkış Deposu Adı")},
        {QStringLiteral("CARIKODU"), QStringLiteral("Cari Kodu")},
        {QStringLiteral("DEPARTMAN"), QStringLiteral("Departman")},
        {QStringLiteral("DEPOKODU"), QStringLiteral("Depo Kodu")},
        {QStringLiteral("DEPARTKODU"), QStringLiteral("Departman Kodu")},
        {QStringLiteral("GADET"), QStringLiteral("Adet")},
        {QStringLiteral("TUKETILEN"), QStringLiteral("Tüketilen")},
        {QStringLiteral("MALIYET"), QStringLiteral("Maliyet")},
        {QStringLiteral("XBIRIM"), QStringLiteral("Birim")},
        {QStringLiteral("ORAN"), QStringLiteral("Oran")},
        {QStringLiteral("FIRE"), QStringLiteral("Fire")},
        {QStringLiteral("BMALIYET"), QStringLiteral("B.Maliyet")},
        {QStringLiteral("SONBMALIYET"), QStringLiteral("S.B.Maliyet")},
        {QStringLiteral("TEL"), QStringLiteral("Telefon")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("TABLO"), QStringLiteral("Tablo")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
        {QStringLiteral("DEGISIKLIK"), QStringLiteral("Değişiklik")},
        {QStringLiteral("RAPORADI"), QStringLiteral("Rapor Adı")},
        {QStringLiteral("RAPORICERIK"), QStringLiteral("Rapor İçerik")},
        {QStringLiteral("AKTIF"), QStringLiteral("Aktif")},
        {QStringLiteral("TEORIK"), QStringLiteral("Teorik Kullanım")},
        {QStringLiteral("TEORIKTUTAR"), QStringLiteral("Teorik Tutar")},
        {QStringLiteral("TESLIMAT"), QStringLiteral("Teslimat")},
        {QStringLiteral("TESLIMATTUTAR"), QStringLiteral("Teslimat Tutarı")},
    };
    // A reference to the static is returned, so lookups do not copy the table.
    return table;
}
} // namespace

// Keys are compared after toUpper, so the caller's casing never matters; the fallback is the
// original string with its own casing, e.g. "SonAlis" stays "SonAlis".
QString commonCaption(const QString& column)
{
    // QHash::value with a default answers the column itself when there is no entry, so unknown
    // columns still get a readable heading.
    return captions().value(column.toUpper(), column);
}

} // namespace zs
