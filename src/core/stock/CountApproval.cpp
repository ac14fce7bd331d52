#include "stock/StockCount.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "services/ChangeText.h"
#include "services/Session.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherStore.h"

#include <QSqlQuery>

#include <algorithm>

// The writing side of a count: drafts, approval, deletion.
namespace zs::stock {

namespace {

double figure(Amount a, int places = 4)
{
    return a.rounded(places).toDouble();
}

void requireWarehouse(Database& db, const QString& depo)
{
    if (depo.isEmpty())
        throw UserError(CountTexts::warehouseMissing);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}}).toInt() ==
        0)
        throw UserError(QStringLiteral("Depo bulunamadı: %1").arg(depo));
}

// The count's row, locked against a second workstation approving or saving it meanwhile.
StockCount lockedDraft(Database& db, int id)
{
    db.lockUntilCommit(QStringLiteral("SAYIM:%1").arg(id));
    const std::optional<StockCount> stored = loadCount(db, id);
    if (!stored)
        throw UserError(CountTexts::missingCount);
    if (stored->approved())
        throw UserError(CountTexts::alreadyApproved);
    return *stored;
}

QString quantityText(const std::optional<Amount>& a)
{
    return a ? cellNumber(*a) : QString();
}

} // namespace

int saveCountDraft(Session& session, StockCount count, const QHash<QString, Amount>& counted)
{
    Database& db = session.db();
    requireWarehouse(db, count.depo);
    if (!count.tarih.isValid())
        throw UserError(CountTexts::dateMissing);
    Transaction tx(db, Transaction::Mode::Writer);
    const QString stamp = session.stamp();
    QVariantMap header{{QStringLiteral("DEPO"), count.depo},
                       {QStringLiteral("TARIH"), count.tarih},
                       {QStringLiteral("GRUP"), count.grup},
                       {QStringLiteral("ACIKLAMA"), count.aciklama.left(150)}};
    int id = count.id;
    if (id == 0) {
        header[QStringLiteral("DURUM")] = CountState::draft;
        header[QStringLiteral("KULLANICI")] = stamp;
        header[QStringLiteral("MODU")] = 0;
        id = db.insertReturningId(
            QStringLiteral("INSERT INTO SAYIM (DEPO, TARIH, GRUP, ACIKLAMA, DURUM, KULLANICI, MODU) "
                           "VALUES (:DEPO, :TARIH, :GRUP, :ACIKLAMA, :DURUM, :KULLANICI, :MODU) "
                           "RETURNING ID"),
            header);
    } else {
        const StockCount stored = lockedDraft(db, id);
        ChangeText change;
        change.compare(QStringLiteral("DEPO"), stored.depo, count.depo);
        change.compare(QStringLiteral("TARIH"), stored.tarih, count.tarih);
        change.compare(QStringLiteral("ACIKLAMA"), stored.aciklama, count.aciklama.left(150));
        const QHash<QString, Amount> before = countedQuantities(db, id);
        QStringList codes = before.keys() + counted.keys();
        codes.removeDuplicates();
        std::sort(codes.begin(), codes.end());
        for (const QString& sk : codes) {
            const auto was = before.constFind(sk);
            const auto now = counted.constFind(sk);
            const QString oldText = quantityText(was == before.constEnd() ? std::nullopt : std::optional<Amount>(*was));
            const QString newText =
                quantityText(now == counted.constEnd() ? std::nullopt : std::optional<Amount>(*now));
            change.compare(sk, oldText, newText);
        }
        header[QStringLiteral("SonTarihKullanici")] = stamp;
        header[QStringLiteral("ID")] = id;
        db.exec(QStringLiteral("UPDATE SAYIM SET DEPO = :DEPO, TARIH = :TARIH, GRUP = :GRUP, ACIKLAMA = :ACIKLAMA, "
                               "SonTarihKullanici = :SonTarihKullanici WHERE ID = :ID"),
                header);
        db.exec(QStringLiteral("DELETE FROM SAYIMSATIR WHERE SAYIMID = :id"), {{QStringLiteral("id"), id}});
        if (!change.isEmpty() && session.settings().auditOn())
            session.audit().write(QString::number(id), QStringLiteral("DUZENLE"), change.text(),
                                  session.user().display(), QStringLiteral("SAYIM"));
    }
    QSqlQuery& insert =
        db.cached(QStringLiteral("INSERT INTO SAYIMSATIR (SAYIMID, STOKKODU, SAYILAN) VALUES (:id, :sk, :q)"));
    QStringList codes = counted.keys();
    std::sort(codes.begin(), codes.end());
    for (const QString& sk : codes) {
        insert.bindValue(QStringLiteral(":id"), id);
        insert.bindValue(QStringLiteral(":sk"), sk);
        insert.bindValue(QStringLiteral(":q"), figure(counted.value(sk)));
        db.execPrepared(insert);
    }
    tx.commit();
    return id;
}

namespace {

struct CountDifference {
    QString sk;
    QString birim;
    Amount qty; // counted minus book
    Amount price;
};

void insertCountLines(Database& db, int fisId, const QString& fisNo, const StockCount& count,
                      const QList<CountDifference>& lines, const QString& userDisplay)
{
    QSqlQuery& q = db.cached(QStringLiteral(
        "INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, CKODU, GDEPO, CDEPO, STOKKODU, BIRIM, KDVORAN, ADET, FIYAT, "
        "KDVTUTAR, TUTAR, KDVDahilTutar, ISLEM, DURUM, TEDEN, TALAN, AYIR, SICIL_NO, KULLANICI, E_GIREN, E_CIKAN, "
        "SiraNo, IskontaOran, IskontaTutar, SonTarihKullanici, MODU) VALUES (:FISID, :FISNO, :TARIH, '', :GDEPO, "
        ":CDEPO, :STOKKODU, :BIRIM, 0, :ADET, :FIYAT, 0, :TUTAR, :TUTAR2, :ISLEM, :DURUM, '', '', '', '', "
        ":KULLANICI, 0, 0, :SiraNo, 0, 0, '', 0)"));
    int order = 0;
    for (const CountDifference& d : lines) {
        const bool surplus = d.qty > Amount();
        const Amount qty = surplus ? d.qty : -d.qty;
        const Amount tutar = qty * d.price;
        q.bindValue(QStringLiteral(":FISID"), fisId);
        q.bindValue(QStringLiteral(":FISNO"), fisNo);
        q.bindValue(QStringLiteral(":TARIH"), count.tarih);
        q.bindValue(QStringLiteral(":GDEPO"), surplus ? QVariant(count.depo) : QVariant(QMetaType(QMetaType::QString)));
        q.bindValue(QStringLiteral(":CDEPO"), surplus ? QVariant(QMetaType(QMetaType::QString)) : QVariant(count.depo));
        q.bindValue(QStringLiteral(":STOKKODU"), d.sk);
        q.bindValue(QStringLiteral(":BIRIM"), d.birim.left(5));
        q.bindValue(QStringLiteral(":ADET"), figure(qty));
        q.bindValue(QStringLiteral(":FIYAT"), figure(d.price));
        q.bindValue(QStringLiteral(":TUTAR"), figure(tutar));
        q.bindValue(QStringLiteral(":TUTAR2"), figure(tutar));
        q.bindValue(QStringLiteral(":ISLEM"), countVoucherType);
        q.bindValue(QStringLiteral(":DURUM"), countVoucherType);
        q.bindValue(QStringLiteral(":KULLANICI"), userDisplay);
        q.bindValue(QStringLiteral(":SiraNo"), ++order);
        db.execPrepared(q);
    }
}

} // namespace

ApprovedCount approveCount(Session& session, int countId)
{
    Database& db = session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    const StockCount count = lockedDraft(db, countId);
    const QHash<QString, Amount> counted = countedQuantities(db, countId);
    if (counted.isEmpty())
        throw UserError(CountTexts::nothingCounted);
    QStringList codes = counted.keys();
    std::sort(codes.begin(), codes.end());
    // The book is read under the costing lock of the codes, so no save changes it meanwhile.
    lockStockCodes(db, codes);
    const QHash<QString, BookFigures> figures = bookFigures(db, count.depo, count.tarih, codes);

    QHash<QString, QString> units;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, BIRIM FROM STOK"));
        while (q.next())
            units.insert(q.value(0).toString(), q.value(1).toString());
    }
    QList<CountDifference> differences;
    // What the count found against, kept with its lines.
    BatchUpdate keep(db, QStringLiteral("SAYIMSATIR"), QStringLiteral("ID"),
                     {QStringLiteral("DEFTER"), QStringLiteral("FIYAT")});
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, STOKKODU FROM SAYIMSATIR WHERE SAYIMID = :id"),
                              {{QStringLiteral("id"), countId}});
        while (q.next()) {
            const BookFigures f = figures.value(q.value(1).toString());
            keep.add(q.value(0).toInt(), {f.book.rounded(4), f.price.rounded(4)});
        }
    }
    keep.flush();
    // A difference that is the code's last line changes only the quantity the cost table holds
    // (it enters or leaves at the average and moves no cost); any other code is walked again.
    BatchUpdate settled(db, QStringLiteral("STOKMALIYET"), QStringLiteral("ID"), {QStringLiteral("MIKTAR")});
    QStringList walked;
    for (const QString& sk : codes) {
        if (!units.contains(sk))
            throw UserError(QStringLiteral("Stok kartı bulunamadı: %1").arg(sk));
        const BookFigures f = figures.value(sk);
        const Amount diff = counted.value(sk) - f.book;
        if (diff.isZero())
            continue;
        differences.append({sk, units.value(sk), diff, f.price});
        if (f.settledCostRow > 0)
            settled.add(f.settledCostRow, {counted.value(sk).rounded(4)});
        else
            walked << sk;
    }

    ApprovedCount result;
    if (!differences.isEmpty()) {
        QString fisNo;
        lockVoucherNumber(db, &fisNo, true);
        Voucher v;
        v.header.tarih = count.tarih;
        v.header.fisNo = fisNo;
        v.header.aciklama = QStringLiteral("Sayım %1").arg(countId);
        v.header.islemTipi = countVoucherType;
        v.header.gdepo = count.depo;
        v.header.cdepo = count.depo;
        v.kullanici = session.stamp();
        for (const CountDifference& d : differences) {
            const Amount qty = d.qty > Amount() ? d.qty : -d.qty;
            v.lines.append({d.sk, {}, d.birim, {}, qty, d.price, {}, qty * d.price});
            (d.qty > Amount() ? result.surplusLines : result.shortageLines)++;
        }
        QVariantMap values = headerValues(v, totalsOf(v));
        values[QStringLiteral("DURUM")] = countVoucherType;
        result.fisId = insertHeader(db, values);
        result.fisNo = fisNo;
        insertCountLines(db, result.fisId, fisNo, count, differences, session.user().display());
        settled.flush();
        if (!walked.isEmpty())
            costSavedLines(db, walked);
    }
    db.exec(QStringLiteral("UPDATE SAYIM SET DURUM = :s, FISID = :f, SonTarihKullanici = :u WHERE ID = :id"),
            {{QStringLiteral("s"), CountState::approved},
             {QStringLiteral("f"), result.fisId > 0 ? QVariant(result.fisId) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral("u"), session.stamp()},
             {QStringLiteral("id"), countId}});
    if (session.settings().auditOn())
        session.audit().write(
            QString::number(countId), QStringLiteral("ONAY"),
            QStringLiteral("Sayım onaylandı: depo %1, %2, fiş %3, %4 fazla, %5 eksik/ ")
                .arg(count.depo, formatDate(count.tarih), result.fisNo.isEmpty() ? QStringLiteral("yok") : result.fisNo)
                .arg(result.surplusLines)
                .arg(result.shortageLines),
            session.user().display(), QStringLiteral("SAYIM"));
    tx.commit();
    return result;
}

void deleteCount(Session& session, int countId)
{
    Database& db = session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    db.lockUntilCommit(QStringLiteral("SAYIM:%1").arg(countId));
    const std::optional<StockCount> count = loadCount(db, countId);
    if (!count)
        throw UserError(CountTexts::missingCount);
    if (count->approved())
        throw UserError(CountTexts::approvedNotDeleted);
    db.exec(QStringLiteral("DELETE FROM SAYIMSATIR WHERE SAYIMID = :id"), {{QStringLiteral("id"), countId}});
    db.exec(QStringLiteral("DELETE FROM SAYIM WHERE ID = :id"), {{QStringLiteral("id"), countId}});
    if (session.settings().auditOn())
        session.audit().write(QString::number(countId), QStringLiteral("SIL"),
                              QStringLiteral("Depo: %1\r\nTarih: %2\r\n").arg(count->depo, formatDate(count->tarih)),
                              session.user().display(), QStringLiteral("SAYIM"));
    tx.commit();
}

void reopenCountOfVoucher(Database& db, int fisId)
{
    db.exec(QStringLiteral("UPDATE SAYIM SET DURUM = :s, FISID = NULL WHERE FISID = :f"),
            {{QStringLiteral("s"), CountState::draft}, {QStringLiteral("f"), fisId}});
}

} // namespace zs::stock
