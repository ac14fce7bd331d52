#pragma once

#include <QString>

#include <optional>

namespace zs {
class Session;
}

namespace zs::stock {

namespace StockCodeChangeTexts {
inline const QString chooseBoth = QStringLiteral("İki stokta seçili olmalıdır.");
inline const QString sameCard = QStringLiteral(
    "Eski kod ile yeni kod aynı stok kartı. Kodu değişecek kartı ve yeni kodu taşıyan boş kartı ayrı ayrı "
    "seçiniz.");
// N + ":" + the name of N
inline const QString movementsExist = QStringLiteral("%1:%2 isimli stok kartına ait hareketler var.");
inline const QString question =
    QStringLiteral("Bu işlem sonucunda %1:%2 isimli stoğun kodu %3 'den %4'e değiştirilecektir. \r\n%5 kodlu %6 ise "
                   "SİLİNECEKTİR. İşlemin geri dönüşü yoktur. Emin misiniz?");
inline const QString done = QStringLiteral("Kod değiştirme işlemi başarıyla tamamlandı.");
inline const QString failed = QStringLiteral("Hata oluştu Tekrar deneyin.");
inline const QString cardMissing = QStringLiteral("Stok kartı bulunamadı: %1");
// The audit record of a change: ISLEM the menu entry's name, the text in the form of an edit's.
inline constexpr const char* auditAction = "Stok Kodu Değiştir";
inline const QString auditText = QStringLiteral("STOKKODU: %1 --> %2/ Taşınan hareket satırı: %3/ Reçete satırı: %4/ "
                                                "Maliyet satırı: %5/ Silinen kart: ID %6 %7/ ");
inline const QString oldCardGone =
    QStringLiteral("%1 kodlu stok kartı artık yok: başka bir iş istasyonunda kodu değiştirilmiş ya da silinmiş. "
                   "Hiçbir şey değişmedi; listeler yenilendi.");
} // namespace StockCodeChangeTexts

// "Stok Kodu Değiştir": the card with the old code takes the new code, keeping its ID and every
// other column; its movement lines, recipe lines and cost table rows follow it, and the empty
// card that held the new code is deleted. One transaction: other workstations see the old state
// or the whole change. An audit record (table STOK, the card's ID) says what moved.
class StockCodeChange {
public:
    explicit StockCodeChange(Session& session) : m_session(session) {}

    // The checks before the question: both codes given, two different cards that exist, no
    // movement line on the new code. Warns and answers nullopt on a refusal; otherwise the
    // question to ask.
    std::optional<QString> prepare(const QString& oldCode, const QString& newCode);
    // The change itself, with the costing lock of both codes. Reads both cards again inside the
    // transaction: refuses (warning, nothing changed) when the old card is gone, a movement line
    // reached the new code or an editor holds either card. Database errors
    // are thrown with nothing changed.
    bool apply(const QString& oldCode, const QString& newCode);
    // The dialog's command: prepare, ask, apply, say it is done. A database error is shown with
    // "Hata oluştu Tekrar deneyin." and thrown on.
    bool run(const QString& oldCode, const QString& newCode);

private:
    Session& m_session;
};

} // namespace zs::stock
