/*
 * Defines two code tables edited in place, revenue groups and sign groups. Each is an InPlaceKind
 * built once on first call and returned by reference. Two helpers build the common field shapes,
 * and both kinds share one delete question.
 */
#include "parties/GroupKinds.h"

namespace zs {

namespace {
// A plain text field of at most `limit` characters, with a required message only when one is
// passed.
FieldDef text(const char* column, const char* label, int limit, const char* required = "")
{
    return {.column = column, .label = label, .limit = limit, .requiredText = required};
}
// An amount shown with two decimals at scale 4; the sign group uses it for its morning, noon and
// evening figures.
FieldDef figure(const char* column, const char* label)
{
    return {.column = column, .label = label, .type = FieldType::Amount, .decimals = 2, .scale = 4};
}
const QString deleteQuestion = QStringLiteral("KAYIT SİLME\r\nKayıt Silinecek...! SİLİNSİN Mİ");
} // namespace

const InPlaceKind& revenueGroupKind()
{
    static const InPlaceKind kind = [] {
        InPlaceKind k;
        k.table = "GELIRGRUP";
        k.codeColumn = "KODU";
        // clang-format off
        k.fields = {text("KODU", "Kodu", 20, "Kodu boş bırakılamaz Kodu giriniz."),
                    text("ADI", "Adı", 50),
                    {.column = "KDV", .label = "KDV", .type = FieldType::Whole, .minimum = 0, .maximum = 100},
                    text("MUHHESAP1", "Muhasebe Hesabı 1", 20),
                    text("MUHHESAP2", "Muhasebe Hesabı 2", 20),
                    text("MUHHESAP3", "Muhasebe Hesabı 3", 20),
                    text("MUHHESAP4", "Muhasebe Hesabı 4", 20)
        };
        // clang-format on
        k.usageSql = "SELECT COUNT(*) FROM URUN WHERE GGRUP = :c1";
        k.deleteQuestion = deleteQuestion;
        // Given when the usage query counts any product whose GGRUP names this group; that query
        // counts every matching row rather than stopping at the first.
        k.usedRefusal = "Alt ürünler tanımlı olduğu için silinemez";
        k.takenText = RecordTexts::duplicateCode;
        return k;
    }();
    return kind;
}

const InPlaceKind& signGroupKind()
{
    static const InPlaceKind kind = [] {
        InPlaceKind k;
        k.table = "TABELAGRUP";
        k.codeColumn = "ACIKLAMA";
        // The description is the code itself, and TABELAKISI rows refer to a group by that same
        // ACIKLAMA, which the usage query matches.
        k.codeIsName = true;
        // clang-format off
        k.fields = {text("ACIKLAMA", "Açıklama", 30, "Açıklama boş bırakılamaz, giriniz."), figure("SABAH", "Sabah"),
                    figure("OGLEN", "Öğlen"), figure("AKSAM", "Akşam")};
        // clang-format on
        k.usageSql = "SELECT COUNT(*) FROM TABELAKISI WHERE ACIKLAMA = :c1";
        k.deleteQuestion = deleteQuestion;
        k.usedRefusal = "Hareket Görmüş Önce hareketlerini silin";
        // Its own duplicate-code text, where the revenue group uses the shared
        // RecordTexts::duplicateCode.
        k.takenText = "İşlem Onaylanmadı Nedeni :\r\nKodu Kullanılmış!\r\nYeni Kodu girin!";
        k.newCodeUnused = true;
        k.cancelQuestion = "KAYIT İPTAL\r\nKAYIT İPTAL Ediliyor...! Edilsin mi";
        k.reportName = "TabelaListesi";
        k.reportAlias = "DMTabelaGrup";
        return k;
    }();
    return kind;
}

} // namespace zs
