#include "stock/VoucherImport.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/VoucherLookups.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace zs::stock {

namespace {

const QStringList headerKeys{QStringLiteral("ISLEMTIPI"),  QStringLiteral("TARIH"),      QStringLiteral("FISNO"),
                             QStringLiteral("ACIKLAMA"),   QStringLiteral("GDEPO"),      QStringLiteral("CDEPO"),
                             QStringLiteral("CARIKODU"),   QStringLiteral("DTARIH"),     QStringLiteral("DNO"),
                             QStringLiteral("TESLIMALAN"), QStringLiteral("TESLIMEDEN"), QStringLiteral("lines")};
const QStringList lineKeys{QStringLiteral("STOKKODU"), QStringLiteral("ADET"), QStringLiteral("FIYAT"),
                           QStringLiteral("KDVORAN")};

// A refusal of the file itself, before any check of the screen.
struct FileError {
    QString text;
};

QString text(const QJsonObject& o, const QString& key)
{
    const QJsonValue v = o.value(key);
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (!v.isString() && !v.isUndefined() && !v.isNull())
        throw FileError{QStringLiteral("\"%1\" bir metin olmalı.").arg(key)};
    return v.toString().trimmed();
}

QDate date(const QJsonObject& o, const QString& key, const QDate& fallback)
{
    const QString t = text(o, key);
    if (t.isEmpty())
        return fallback;
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw FileError{QStringLiteral("\"%1\" geçerli bir tarih değil (GG.AA.YYYY): %2").arg(key, t)};
    return d;
}

// A number of the file; answers false when the key is absent.
bool number(const QJsonObject& o, const QString& key, int line, Amount* out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return false;
    if (v.isDouble()) {
        *out = Amount::fromDouble(v.toDouble());
        return true;
    }
    if (!v.isString() || v.toString().trimmed().isEmpty() || !Amount::parse(v.toString(), out))
        throw FileError{
            VoucherTexts::badLineNumber(line, QStringLiteral("%1 %2").arg(key, VoucherTexts::invalidNumber))};
    return true;
}

// `line` 0 is the header.
void refuseUnknownKeys(const QJsonObject& o, const QStringList& known, int line)
{
    for (const QString& key : o.keys())
        if (!known.contains(key))
            throw FileError{
                line == 0 ? QStringLiteral("Bilinmeyen alan: \"%1\"").arg(key)
                          : VoucherTexts::badLineNumber(line, QStringLiteral("bilinmeyen alan: \"%1\"").arg(key))};
}

Voucher readVoucher(Session& session, const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw FileError{QStringLiteral("Dosya okunamadı: %1. karakterde JSON hatası (%2).")
                            .arg(error.offset)
                            .arg(error.errorString())};
    if (!doc.isObject())
        throw FileError{QStringLiteral(
            "Dosya bir fiş değil: başlık alanları ve \"lines\" listesi olan bir JSON nesnesi bekleniyor.")};
    const QJsonObject o = doc.object();
    refuseUnknownKeys(o, headerKeys, 0);
    Voucher v;
    VoucherHeader& h = v.header;
    h.islemTipi = text(o, QStringLiteral("ISLEMTIPI"));
    h.tarih = date(o, QStringLiteral("TARIH"), session.clock().today());
    h.fisNo = text(o, QStringLiteral("FISNO"));
    h.aciklama = text(o, QStringLiteral("ACIKLAMA"));
    h.gdepo = text(o, QStringLiteral("GDEPO"));
    h.cdepo = text(o, QStringLiteral("CDEPO"));
    h.cariKodu = text(o, QStringLiteral("CARIKODU"));
    h.dtarih = date(o, QStringLiteral("DTARIH"), {});
    h.dno = text(o, QStringLiteral("DNO"));
    h.teslimAlan = text(o, QStringLiteral("TESLIMALAN"));
    h.teslimEden = text(o, QStringLiteral("TESLIMEDEN"));
    v.kullanici = session.stamp();

    const QJsonValue lines = o.value(QStringLiteral("lines"));
    if (!lines.isArray() && !lines.isUndefined())
        throw FileError{QStringLiteral("\"lines\" bir liste olmalı.")};
    const QJsonArray rows = lines.toArray();
    if (rows.size() > maxVoucherLines)
        throw FileError{VoucherTexts::tooManyLines};
    const QString depo = workingWarehouse(h);
    int n = 0;
    for (const QJsonValue& row : rows) {
        ++n;
        if (!row.isObject())
            throw FileError{VoucherTexts::badLineNumber(n, QStringLiteral("satır bir JSON nesnesi olmalı."))};
        const QJsonObject l = row.toObject();
        refuseUnknownKeys(l, lineKeys, n);
        VoucherLine line;
        line.stokKodu = text(l, QStringLiteral("STOKKODU"));
        QSqlQuery card = session.db().exec(
            QStringLiteral("SELECT STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID"),
            {{"k", line.stokKodu}});
        if (line.stokKodu.isEmpty() || !card.next())
            throw FileError{VoucherTexts::badLineNumber(n, VoucherTexts::unknownStock)};
        line.stokAdi = card.value(0).toString();
        line.birim = card.value(1).toString();
        if (!number(l, QStringLiteral("KDVORAN"), n, &line.kdvOran))
            line.kdvOran = Amount::fromVariant(card.value(2));
        card.finish();
        if (!number(l, QStringLiteral("ADET"), n, &line.adet))
            throw FileError{VoucherTexts::badLineNumber(n, QStringLiteral("ADET ") + VoucherTexts::invalidNumber)};
        if (!number(l, QStringLiteral("FIYAT"), n, &line.fiyat))
            line.fiyat = stockPriceOf(session, line.stokKodu, depo);
        if (line.kdvOran != line.kdvOran.rounded(0) || line.kdvOran < Amount() ||
            line.kdvOran > Amount::fromRaw(99 * Amount::scale))
            throw FileError{
                VoucherTexts::badLineNumber(n, QStringLiteral("KDV oranı 0 ile 99 arasında tam sayı olmalı."))};
        v.lines.append(line);
    }
    return v;
}

} // namespace

VoucherSaveOutcome importVoucher(Session& session, const QByteArray& json, bool dryRun, QString* fisNo)
{
    VoucherSaveRequest request;
    try {
        request.voucher = readVoucher(session, json);
    } catch (const FileError& e) {
        session.messages().warning(e.text);
        return {VoucherSaveResult::Refused, 0, {}, {e.text, VoucherField::Lines}};
    }
    request.checkSufficiency = true;
    if (request.voucher.header.fisNo.isEmpty()) {
        request.numberProposed = true;
        request.voucher.header.fisNo = nextVoucherNumber(session.db());
    }
    const VoucherSaveOutcome outcome =
        dryRun ? checkVoucherForSave(session, request) : saveVoucher(session, std::move(request));
    if (fisNo)
        *fisNo = outcome.fisNo;
    return outcome;
}

} // namespace zs::stock
