/*
 * Keeps a warehouse's stock counts: saves drafts with their counted quantities, approves them into
 * a voucher of differences, deletes drafts and reopens a count whose voucher goes. Each public
 * call runs in one writer transaction. Each first takes the count's own lock, so a save, an
 * approval and a deletion of one count queue behind each other. Approval reads the book figures
 * under the costing lock of the counted codes and stores them on the count's lines. It books each
 * difference as a voucher line: a surplus enters the warehouse and a shortage leaves it. It then
 * adjusts each cost row in place or has the code costed again before marking the count approved.
 * Any UserError thrown before the commit leaves nothing written.
 */
#include "stock/StockCount.h"

#include "db/ColumnLimits.h"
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

// Rounds to four places unless told otherwise, then converts to double for binding.
double figure(Amount a, int places = 4)
{
    return a.rounded(places).toDouble();
}

// An empty code and an unknown code are refused with different messages.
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
    // The lock is keyed by the count's ID and held until commit, and the count is loaded only
    // after taking it, so a second workstation's save or approval of the same count is already
    // committed or still waiting.
    db.lockUntilCommit(QStringLiteral("SAYIM:%1").arg(id));
    const std::optional<StockCount> stored = loadCount(db, id);
    if (!stored)
        throw UserError(CountTexts::missingCount);
    // An approved count can be neither edited nor approved again.
    if (stored->approved())
        throw UserError(CountTexts::alreadyApproved);
    return *stored;
}

QString quantityText(const std::optional<Amount>& a)
{
    // A code with no quantity shows as empty text, so the change log records codes added or
    // removed as going from or to nothing.
    return a ? cellNumber(*a) : QString();
}

} // namespace

// A count with ID 0 becomes a new draft; otherwise the stored draft is overwritten. The counted
// quantities replace all of its lines, and the count's ID is returned.
int saveCountDraft(Session& session, StockCount count, const QHash<QString, Amount>& counted)
{
    Database& db = session.db();
    requireWarehouse(db, count.depo);
    if (!count.tarih.isValid())
        throw UserError(CountTexts::dateMissing);
    if (const QString problem = columnlimits::textProblem(QStringLiteral("Açıklama"), count.aciklama, 150);
        !problem.isEmpty())
        throw UserError(problem);
    // Quantities are checked before the transaction opens, so a value too large for its column
    // fails without writing anything.
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        if (!it.value().fitsColumn())
            throw UserError(tooLargeText(QStringLiteral("%1 kodunun sayılan miktarı").arg(it.key())));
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
        // Compared against the truncated text, since that is what gets stored.
        change.compare(QStringLiteral("ACIKLAMA"), stored.aciklama, count.aciklama.left(150));
        const QHash<QString, Amount> before = countedQuantities(db, id);
        // The union of old and new codes, sorted, so the log is in a stable order. With before
        // {A:5} and counted {A:5, B:2}, only B is logged, as "" to "2".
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
        // Every line goes; all of them are written again below from `counted`.
        db.exec(QStringLiteral("DELETE FROM SAYIMSATIR WHERE SAYIMID = :id"), {{QStringLiteral("id"), id}});
        // The audit row is written only when something changed and auditing is on.
        if (!change.isEmpty() && session.settings().auditOn())
            session.audit().write(QString::number(id), QStringLiteral("DUZENLE"), change.text(),
                                  session.user().display(), QStringLiteral("SAYIM"));
    }
    QSqlQuery& insert =
        db.cached(QStringLiteral("INSERT INTO SAYIMSATIR (SAYIMID, STOKKODU, SAYILAN) VALUES (:id, :sk, :q)"));
    // Codes are inserted in sorted order, so the lines' order does not depend on hash order.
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

// One stock code's difference between what was counted and what the book holds.
struct CountDifference {
    QString sk;
    QString birim;
    // Positive means a surplus, negative a shortage.
    Amount qty; // counted minus book
    Amount price;
};

// The lines go in rows of a few hundred a statement: a count of thousands of cards would
// otherwise cost a server round trip per line.
void insertCountLines(Database& db, int fisId, const QString& fisNo, const StockCount& count,
                      const QList<CountDifference>& lines, const QString& userDisplay)
{
    // 200 rows of 15 bound values each make 3000 parameters per statement.
    constexpr int rowsPerStatement = 200;
    const QStringList fields{QStringLiteral("FISID"), QStringLiteral("FISNO"),         QStringLiteral("TARIH"),
                             QStringLiteral("GDEPO"), QStringLiteral("CDEPO"),         QStringLiteral("STOKKODU"),
                             QStringLiteral("BIRIM"), QStringLiteral("ADET"),          QStringLiteral("FIYAT"),
                             QStringLiteral("TUTAR"), QStringLiteral("KDVDahilTutar"), QStringLiteral("ISLEM"),
                             QStringLiteral("DURUM"), QStringLiteral("KULLANICI"),     QStringLiteral("SiraNo")};
    // A typed null string, for the warehouse column a line does not use.
    const QVariant noWarehouse{QMetaType(QMetaType::QString)};
    for (qsizetype from = 0; from < lines.size(); from += rowsPerStatement) {
        // The last chunk takes what is left: 450 lines go as 200, 200 and 50.
        const qsizetype rows = std::min<qsizetype>(rowsPerStatement, lines.size() - from);
        QStringList values;
        for (qsizetype r = 0; r < rows; ++r) {
            QStringList holders;
            for (qsizetype f = 0; f < fields.size(); ++f)
                holders << QStringLiteral(":p%1_%2").arg(r).arg(f);
            // The template follows the INSERT's 28 columns, with fixed literals for CKODU,
            // KDVORAN, KDVTUTAR, TEDEN, TALAN, AYIR, SICIL_NO, E_GIREN, E_CIKAN, IskontaOran,
            // IskontaTutar, SonTarihKullanici and MODU. The 15 bound values are in the order of
            // `fields`, split over two `arg` calls.
            values << QStringLiteral(
                          "(%1, %2, %3, '', %4, %5, %6, %7, 0, %8, %9, 0, %10, %11, %12, %13, '', '', '', '', "
                          "%14, 0, 0, %15, 0, 0, '', 0)")
                          .arg(holders[0], holders[1], holders[2], holders[3], holders[4], holders[5], holders[6],
                               holders[7], holders[8])
                          .arg(holders[9], holders[10], holders[11], holders[12], holders[13], holders[14]);
        }
        // The SQL depends only on how many rows the chunk holds, so full chunks share one cached
        // statement.
        QSqlQuery& q = db.cached(QStringLiteral("INSERT INTO STOKHAREKET (FISID, FISNO, TARIH, CKODU, GDEPO, CDEPO, "
                                                "STOKKODU, BIRIM, KDVORAN, ADET, FIYAT, "
                                                "KDVTUTAR, TUTAR, KDVDahilTutar, ISLEM, DURUM, TEDEN, TALAN, AYIR, "
                                                "SICIL_NO, KULLANICI, E_GIREN, E_CIKAN, "
                                                "SiraNo, IskontaOran, IskontaTutar, SonTarihKullanici, MODU) VALUES ") +
                                 values.join(QStringLiteral(", ")));
        for (qsizetype r = 0; r < rows; ++r) {
            const CountDifference& d = lines[from + r];
            // A surplus enters the warehouse as GDEPO and a shortage leaves it as CDEPO, always
            // with a positive quantity: a difference of -3 writes ADET 3 with CDEPO set.
            const bool surplus = d.qty > Amount();
            const Amount qty = surplus ? d.qty : -d.qty;
            // TUTAR and KDVDahilTutar are the same amount, since KDVTUTAR is written as 0.
            const Amount tutar = qty * d.price;
            // The entries follow `fields` one for one; reordering either one misplaces columns.
            const QVariantList row{fisId,
                                   fisNo,
                                   count.tarih,
                                   surplus ? QVariant(count.depo) : noWarehouse,
                                   surplus ? noWarehouse : QVariant(count.depo),
                                   d.sk,
                                   d.birim.left(5),
                                   figure(qty),
                                   figure(d.price),
                                   figure(tutar),
                                   figure(tutar),
                                   countVoucherType,
                                   countVoucherType,
                                   userDisplay,
                                   int(from + r + 1)};
            for (qsizetype f = 0; f < fields.size(); ++f)
                q.bindValue(QStringLiteral(":p%1_%2").arg(r).arg(f), row[f]);
        }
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
    // A count with no lines cannot be approved.
    if (counted.isEmpty())
        throw UserError(CountTexts::nothingCounted);
    // Sorted codes give the same lock order and processing order on every workstation.
    QStringList codes = counted.keys();
    std::sort(codes.begin(), codes.end());
    // The book is read under the costing lock of the codes, so no save changes it meanwhile. A
    // count of a whole store room takes the costing as a whole for its second, as a rebuild does:
    // thousands of locks of their own would crowd PostgreSQL's lock table.
    if (codes.size() > 500)
        lockAllCosting(db);
    else
        lockStockCodes(db, codes);
    // Book figures at the count's day, read only once the locks above are held.
    const QHash<QString, BookFigures> figures = bookFigures(db, count.depo, count.tarih, codes);

    QHash<QString, QString> units;
    {
        // Every card's unit; also used below to refuse a code that has no card.
        QSqlQuery q = db.exec(QStringLiteral("SELECT STOKKODU, BIRIM FROM STOK"));
        while (q.next())
            units.insert(q.value(0).toString(), q.value(1).toString());
    }
    QList<CountDifference> differences;
    // What the count found against, kept with its lines.
    BatchUpdate keep(db, QStringLiteral("SAYIMSATIR"), QStringLiteral("ID"),
                     {QStringLiteral("DEFTER"), QStringLiteral("FIYAT")});
    {
        // Read whole before writing: a batch written while the read is open would end it.
        std::vector<std::pair<int, QString>> lines;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, STOKKODU FROM SAYIMSATIR WHERE SAYIMID = :id"),
                              {{QStringLiteral("id"), countId}});
        while (q.next())
            lines.emplace_back(q.value(0).toInt(), q.value(1).toString());
        // The read is finished before `keep` writes, as the comment above requires.
        q.finish();
        for (const auto& [id, sk] : lines) {
            // A code missing from `figures` gets default-constructed figures.
            const BookFigures f = figures.value(sk);
            // Rounded to four places, since `BatchUpdate` sends values as given.
            keep.add(id, {f.book.rounded(4), f.price.rounded(4)});
        }
    }
    keep.flush();
    // A difference that is the code's last line changes only the quantity the cost table holds
    // (it enters or leaves at the average and moves no cost); any other code is walked again.
    BatchUpdate settled(db, QStringLiteral("STOKMALIYET"), QStringLiteral("ID"),
                        {QStringLiteral("MIKTAR"), QStringLiteral("GIRENADET"), QStringLiteral("GIRENTUTAR"),
                         QStringLiteral("CIKANADET"), QStringLiteral("CIKANTUTAR"), QStringLiteral("GIRISFIYATTOPLAM"),
                         QStringLiteral("GIRISFIYATSAYI")});
    QStringList walked;
    for (const QString& sk : codes) {
        // An unknown card aborts the approval before the commit, so nothing is kept.
        if (!units.contains(sk))
            throw UserError(QStringLiteral("Stok kartı bulunamadı: %1").arg(sk));
        const BookFigures f = figures.value(sk);
        // Counted 8 against a book of 10 gives -2, a shortage of 2; a zero difference books
        // nothing.
        const Amount diff = counted.value(sk) - f.book;
        if (diff.isZero())
            continue;
        differences.append({sk, units.value(sk), diff, f.price});
        // A positive `settledCostRow` marks a cost row that can be updated in place.
        if (f.settledCostRow > 0) {
            // The line the voucher below books, added as the costing would add it.
            MovedTotals m = f.moved;
            const Amount qty = diff > Amount() ? diff : -diff;
            // A surplus is received at the book price; a shortage is issued at the same price.
            if (diff > Amount())
                m.receive(qty, qty * f.price, f.price);
            else
                m.issue(qty, qty * f.price);
            // The values follow `settled`'s column order. MIKTAR becomes the counted quantity, and
            // the integer receipt count is carried as an Amount through raw × scale.
            settled.add(f.settledCostRow,
                        {counted.value(sk).rounded(4), m.receivedQty, m.receivedAmount, m.issuedQty, m.issuedAmount,
                         m.receiptPriceSum, Amount::fromRaw(m.receiptPriceCount * Amount::scale)});
        } else
            walked << sk;
    }

    ApprovedCount result;
    if (!differences.isEmpty()) {
        QString fisNo;
        // A voucher number is taken only when there are differences, so a count that matches the
        // book gets neither a voucher nor a number.
        lockVoucherNumber(db, &fisNo, true);
        Voucher v;
        v.header.tarih = count.tarih;
        v.header.fisNo = fisNo;
        v.header.aciklama = QStringLiteral("Sayım %1").arg(countId);
        v.header.islemTipi = countVoucherType;
        // Both warehouse fields name the count's warehouse; each line's own side says which way it
        // moves.
        v.header.gdepo = count.depo;
        v.header.cdepo = count.depo;
        v.kullanici = session.stamp();
        for (const CountDifference& d : differences) {
            const Amount qty = d.qty > Amount() ? d.qty : -d.qty;
            v.lines.append({d.sk, {}, d.birim, {}, qty, d.price, {}, qty * d.price});
            (d.qty > Amount() ? result.surplusLines : result.shortageLines)++;
        }
        QVariantMap values = headerValues(v, totalsOf(v));
        // DURUM is overwritten with the count voucher's type after `headerValues`.
        values[QStringLiteral("DURUM")] = countVoucherType;
        result.fisId = insertHeader(db, values);
        result.fisNo = fisNo;
        // The lines need the header's ID, so they are written after it.
        insertCountLines(db, result.fisId, fisNo, count, differences, session.user().display());
        // The cost rows and the walk of the other codes come after the voucher's lines exist, so
        // the costing sees those lines.
        settled.flush();
        if (!walked.isEmpty())
            costSavedLines(db, walked);
    }
    // With no voucher, `fisId` stays 0 and FISID is written as a typed null.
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

// Only a draft may be deleted: its lines first, then its header, under the same lock key that
// saving and approval take.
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

// Every count pointing at this voucher goes back to draft with no voucher; a voucher that no count
// points at changes nothing. It runs inside whatever transaction the caller holds.
void reopenCountOfVoucher(Database& db, int fisId)
{
    db.exec(QStringLiteral("UPDATE SAYIM SET DURUM = :s, FISID = NULL WHERE FISID = :f"),
            {{QStringLiteral("s"), CountState::draft}, {QStringLiteral("f"), fisId}});
}

} // namespace zs::stock
