#include "stock/StockCount.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/TurkishCollation.h"
#include "services/ChangeText.h"
#include "services/Session.h"
#include "stock/CostChain.h"
#include "stock/CostWriter.h"
#include "stock/CostingLock.h"
#include "stock/StockCosting.h"
#include "stock/VoucherArithmetic.h"
#include "stock/VoucherStore.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zs::stock {

namespace {

double figure(Amount a, int places = 4) { return a.rounded(places).toDouble(); }

// The price the costing gives a count line of `sk` in `depo` at the end of `date`: the walk of the
// code up to that day, issued as the costing issues.
Amount walkedPrice(Database& db, const QString& sk, const QString& depo, const QDate& date)
{
    CostChain chain;
    walkStockCode(db, sk, chain, date);
    for (const WarehouseCost& w : chain.warehouses())
        if (w.depo == depo && w.hasAvg)
            return w.avg;
    return chain.hasPurchase() ? chain.lastPurchase() : Amount();
}

} // namespace

QHash<QString, BookFigures> bookFigures(Database& db, const QString& depo, const QDate& date, const QStringList& codes)
{
    // The cost table holds every code's balance and average after all its lines; what was booked
    // in the warehouse after the count's day is taken back out of the balance, and the average of
    // such a code is walked up to that day. A count of a recent day reads few lines either way.
    const QSet<QString> wanted(codes.cbegin(), codes.cend());
    QHash<QString, BookFigures> figures;
    QSet<QString> unknownCost;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, MIKTAR, ORTMALIYET, ID FROM STOKMALIYET WHERE DEPO = :d"),
                              {{QStringLiteral("d"), depo}});
        while (q.next()) {
            const QString sk = q.value(0).toString();
            if (!wanted.isEmpty() && !wanted.contains(sk))
                continue;
            BookFigures& f = figures[sk];
            f.book += Amount::fromVariant(q.value(1));
            if (q.value(2).isNull()) {
                unknownCost.insert(sk);
            } else {
                f.price = Amount::fromVariant(q.value(2));
                f.settledCostRow = q.value(3).toInt();
            }
        }
    }
    QSet<QString> laterLines;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, GDEPO, ADET FROM STOKHAREKET WHERE TARIH > :t AND "
                                             "(GDEPO = :d OR CDEPO = :d)"),
                              {{QStringLiteral("t"), date}, {QStringLiteral("d"), depo}});
        while (q.next()) {
            const QString sk = q.value(0).toString();
            if (!wanted.isEmpty() && !wanted.contains(sk))
                continue;
            const Amount qty = Amount::fromVariant(q.value(2));
            // A receipt booked later was not on the shelf that day; an issue booked later was.
            BookFigures& f = figures[sk];
            f.book += q.value(1).toString() == depo ? -qty : qty;
            laterLines.insert(sk);
        }
    }
    for (const QString& sk : laterLines + unknownCost) {
        figures[sk].price = walkedPrice(db, sk, depo, date);
        figures[sk].settledCostRow = 0;
    }
    // Codes never booked in the warehouse: nothing on the book, the item's cost from elsewhere.
    for (const QString& sk : codes)
        if (!figures.contains(sk))
            figures[sk].price = walkedPrice(db, sk, depo, date);
    return figures;
}

QList<CountLine> countSheet(Database& db, const QString& depo, const QDate& date, const QString& grup)
{
    QList<CountLine> lines;
    {
        QString sql = QStringLiteral("SELECT STOKKODU, STOKADI, GRUP, BIRIM FROM STOK");
        QVariantMap params;
        if (!grup.isEmpty()) {
            sql += QStringLiteral(" WHERE GRUP = :g");
            params[QStringLiteral("g")] = grup;
        }
        QSqlQuery q = db.exec(sql, params);
        while (q.next())
            lines.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          {}, {}, std::nullopt});
    }
    // The store room is walked shelf by shelf: by group, then by name in Turkish order.
    std::sort(lines.begin(), lines.end(), [](const CountLine& a, const CountLine& b) {
        if (const int g = compareTurkish(a.grup, b.grup); g != 0)
            return g < 0;
        if (const int n = compareTurkish(a.stokAdi, b.stokAdi); n != 0)
            return n < 0;
        return a.stokKodu < b.stokKodu;
    });
    const QHash<QString, BookFigures> figures = bookFigures(db, depo, date);
    for (CountLine& l : lines) {
        const auto it = figures.constFind(l.stokKodu);
        if (it != figures.constEnd()) {
            l.book = it->book;
            l.price = it->price;
        }
    }
    // A card never booked in the warehouse is priced only when a difference is booked for it.
    return lines;
}

std::optional<StockCount> loadCount(Database& db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, DEPO, TARIH, GRUP, ACIKLAMA, DURUM, FISID, KULLANICI, "
                                         "SonTarihKullanici FROM SAYIM WHERE ID = :id"),
                          {{QStringLiteral("id"), id}});
    if (!q.next())
        return std::nullopt;
    StockCount c;
    c.id = q.value(0).toInt();
    c.depo = q.value(1).toString();
    c.tarih = dateValue(q.value(2));
    c.grup = q.value(3).toString();
    c.aciklama = q.value(4).toString();
    c.durum = q.value(5).toString();
    c.fisId = q.value(6).toInt();
    c.kullanici = q.value(7).toString();
    c.sonTarihKullanici = q.value(8).toString();
    return c;
}

QHash<QString, Amount> countedQuantities(Database& db, int id)
{
    QHash<QString, Amount> counted;
    QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, SAYILAN FROM SAYIMSATIR WHERE SAYIMID = :id"),
                          {{QStringLiteral("id"), id}});
    while (q.next())
        counted.insert(q.value(0).toString(), Amount::fromVariant(q.value(1)));
    return counted;
}

QList<CountLine> countSheetOf(Database& db, const StockCount& count)
{
    QList<CountLine> lines = countSheet(db, count.depo, count.tarih, count.grup);
    const QHash<QString, Amount> counted = countedQuantities(db, count.id);
    if (count.approved()) {
        // An approved count shows what it booked, not what the book says today.
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, DEFTER, FIYAT FROM SAYIMSATIR WHERE SAYIMID = :id"),
                              {{QStringLiteral("id"), count.id}});
        QHash<QString, BookFigures> booked;
        while (q.next())
            booked.insert(q.value(0).toString(), {Amount::fromVariant(q.value(1)), Amount::fromVariant(q.value(2))});
        for (CountLine& l : lines)
            if (const auto it = booked.constFind(l.stokKodu); it != booked.constEnd()) {
                l.book = it->book;
                l.price = it->price;
            }
    }
    for (CountLine& l : lines)
        if (const auto it = counted.constFind(l.stokKodu); it != counted.constEnd())
            l.counted = *it;
    return lines;
}

namespace {

void requireWarehouse(Database& db, const QString& depo)
{
    if (depo.isEmpty())
        throw UserError(CountTexts::warehouseMissing);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}}).toInt() == 0)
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

QString quantityText(const std::optional<Amount>& a) { return a ? cellNumber(*a) : QString(); }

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
        id = db.insertReturningId(QStringLiteral("INSERT INTO SAYIM (DEPO, TARIH, GRUP, ACIKLAMA, DURUM, KULLANICI, MODU) "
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
            const QString newText = quantityText(now == counted.constEnd() ? std::nullopt : std::optional<Amount>(*now));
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
    BatchUpdate keep(db, QStringLiteral("SAYIMSATIR"), QStringLiteral("ID"), {QStringLiteral("DEFTER"), QStringLiteral("FIYAT")});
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
        session.audit().write(QString::number(countId), QStringLiteral("ONAY"),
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
