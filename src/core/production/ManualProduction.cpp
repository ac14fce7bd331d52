/*
 * Holds one manual production run and turns it into two database writes. setProduct loads the
 * product, and generate checks the inputs, refreshes the product cost and rebuilds the in-memory
 * issue list from the recipe scaled by quantity. Each later row edit re-prices the whole list
 * through price(), which writes the would-be stock voucher in an uncommitted writer transaction,
 * costs it and reads the line prices back. A post is confirmPost then write: write locks the stock
 * codes, writes and costs the issue voucher, inserts the product voucher, commits, and clears the
 * list so a new generate is needed before the next post.
 */
#include "production/ManualProduction.h"

#include "db/Database.h"
#include "product/ProductCost.h"
#include "product/ProductVoucher.h"
#include "production/ProductionVoucher.h"
#include "services/Session.h"
#include "stock/CostingLock.h"
#include "stock/StockCards.h"
#include "stock/StockBalances.h"
#include "stock/StockCosting.h"
#include "stock/VoucherStore.h"

#include <QSqlQuery>

namespace zs::production {

namespace {
// Reads the cost on the lowest-ID product row with this code; the callers run it right after
// updateProductCost so they see the refreshed value.
Amount productCostOf(Database& db, const QString& code)
{
    return Amount::fromVariant(db.scalar(QStringLiteral("SELECT MALIYET FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"),
                                         {{QStringLiteral("k"), code}}));
}
} // namespace

// Only the date gets a default, the session's today; every other input starts empty or zero.
ManualProduction::ManualProduction(Session& session) : date(session.clock().today()), m_session(session) {}

bool ManualProduction::setProduct(const QString& code)
{
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT KODU, ADI, BIRIM, MALIYET FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"),
        {{QStringLiteral("k"), code}});
    // On a miss every product field is emptied, so generationProblems reports no product instead
    // of a stale one being produced.
    const bool found = q.next();
    m_code = found ? q.value(0).toString() : QString();
    m_name = found ? q.value(1).toString() : QString();
    m_unit = found ? q.value(2).toString() : QString();
    m_cost = found ? Amount::fromVariant(q.value(3)) : Amount();
    return found;
}

// Appends one text per missing input in a fixed order, e.g. zero quantity and no product give
// "-Adet 0 olamaz-Ürün No Girin".
QString ManualProduction::generationProblems() const
{
    QString text;
    if (quantity.isZero())
        text += ManualTexts::zeroQuantity;
    if (m_code.isEmpty())
        text += ManualTexts::noProduct;
    if (depo.isEmpty())
        text += ManualTexts::noWarehouse;
    return text;
}

QString ManualProduction::postProblems() const
{
    QString text = generationProblems();
    if (department.isEmpty())
        text += ManualTexts::noDepartment;
    // Codes the screen's lists hold exist; a batch call or an old list may name one that does not.
    Database& db = m_session.db();
    // Existence is checked only for non-empty codes, so an empty warehouse reports just the
    // missing text and not also "not found".
    if (!depo.isEmpty() &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KODU = :k"), {{QStringLiteral("k"), depo}}).toInt() == 0)
        text += ManualTexts::unknownWarehouse.arg(depo);
    if (!department.isEmpty() && db.scalar(QStringLiteral("SELECT COUNT(*) FROM DEPARTMAN WHERE KODU = :k"),
                                           {{QStringLiteral("k"), department}})
                                         .toInt() == 0)
        text += ManualTexts::unknownDepartment.arg(department);
    return text;
}

Amount ManualProduction::priceOf(const QString& stokKodu) const
{
    // This is the price the line is written with before costing; price() later replaces it with
    // the costing's figure.
    return Amount::fromDouble(stock::stockPrice(m_session, stokKodu, depo)).rounded(4);
}

QString ManualProduction::generate()
{
    const QString problems = generationProblems();
    if (!problems.isEmpty())
        return problems;
    // The product name and a comma are appended only once, so generating repeatedly does not pile
    // the name up in the description.
    if (!description.contains(m_name + u','))
        description += m_name + u',';
    // updateProductCost must run before productCostOf so m_cost holds the refreshed cost.
    product::updateProductCost(m_session, m_code);
    m_cost = productCostOf(m_session.db(), m_code);

    // The list is made anew: generating twice must not consume the stock twice.
    m_rows.clear();
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT r.STOKKODU, (SELECT MIN(STOKADI) FROM STOK s WHERE s.STOKKODU = r.STOKKODU), "
                       "r.XBIRIM, r.ORAN, r.KDVORAN FROM RECETE r WHERE r.URUNKODU = :k ORDER BY r.RECETEID"),
        {{QStringLiteral("k"), m_code}});
    while (q.next()) {
        IssueRow row;
        row.stokKodu = q.value(0).toString();
        row.stokAdi = q.value(1).toString().left(50);
        row.birim = q.value(2).toString().left(5);
        // Each recipe ratio is scaled by the production quantity, e.g. ORAN 0.25 and quantity 40
        // give adet 10.0000.
        row.adet = (Amount::fromVariant(q.value(3)) * quantity).rounded(4);
        row.kdvOran = q.value(4).toInt();
        m_rows.append(row);
    }
    // The recipe result is released before priceOf and price() run their own statements on the
    // same database.
    q.finish();
    for (IssueRow& row : m_rows)
        row.fiyat = priceOf(row.stokKodu);
    price();
    // Set only after a generation that passed its checks; clearList is what resets it.
    m_postable = true;
    return {};
}

// Reflects the amounts of the last price() run, or of the plain quantity × price fallback.
Amount ManualProduction::listTotal() const
{
    Amount sum;
    for (const IssueRow& r : m_rows)
        sum += r.tutar;
    return sum;
}

void ManualProduction::setRowQuantity(int row, Amount adet)
{
    // The whole list is re-priced because price() writes every row into one voucher and reads all
    // lines back.
    m_rows[row].adet = adet.rounded(4);
    price();
}

bool ManualProduction::setRowStock(int row, const QString& stokKodu)
{
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID LIMIT 1"),
        {{QStringLiteral("k"), stokKodu}});
    // With no matching card the row is left untouched and the caller gets false.
    if (!q.next())
        return false;
    IssueRow& r = m_rows[row];
    r.stokKodu = q.value(0).toString();
    r.stokAdi = q.value(1).toString().left(50);
    r.birim = q.value(2).toString().left(5);
    r.kdvOran = q.value(3).toInt();
    q.finish();
    r.fiyat = priceOf(r.stokKodu);
    price();
    return true;
}

void ManualProduction::addRow()
{
    // An empty row has no stock code, so issueVoucher skips it and price() zeroes its price and
    // amount until setRowStock fills it.
    m_rows.append(IssueRow{});
}

void ManualProduction::removeRow(int row)
{
    m_rows.removeAt(row);
}

void ManualProduction::clearList()
{
    m_rows.clear();
    // canPost turns false here, so a used or emptied list cannot be posted without a new generate.
    m_postable = false;
}

stock::Voucher ManualProduction::issueVoucher(const QList<IssueRow>& rows) const
{
    stock::Voucher v;
    v.header.tarih = date;
    v.header.dtarih = date;
    v.header.aciklama = description;
    v.header.cdepo = depo;
    v.kullanici = m_session.stamp();
    v.ayir = ManualTexts::marker;
    // Rows without a stock code are skipped, so the voucher's lines follow the coded rows in
    // order; price() relies on that order to match lines back to rows.
    for (const IssueRow& r : rows) {
        if (r.stokKodu.isEmpty())
            continue;
        stock::VoucherLine line = issueLine(r.stokKodu, r.birim, r.adet, depo, product::ProductVoucherTypes::production);
        line.fiyat = r.fiyat;
        v.lines.append(line);
    }
    return v;
}

// Rows with a code but zero quantity are dropped here, while price() still prices them;
// confirmPost refuses when nothing is left.
QList<IssueRow> ManualProduction::postedRows() const
{
    QList<IssueRow> used;
    for (const IssueRow& r : m_rows)
        if (!r.stokKodu.isEmpty() && !r.adet.isZero())
            used << r;
    return used;
}

void ManualProduction::price()
{
    QStringList codes;
    for (const IssueRow& r : m_rows)
        if (!r.stokKodu.isEmpty())
            codes << r.stokKodu;
    codes.removeDuplicates();
    // Without codes, a warehouse or a valid date the voucher cannot be costed, so amounts are
    // plain quantity × current price, e.g. 2.5 × 12.3456 = 30.8640.
    if (codes.isEmpty() || depo.isEmpty() || !date.isValid()) {
        for (IssueRow& r : m_rows)
            r.tutar = (r.adet * r.fiyat).rounded(4);
        return;
    }
    // The post's own stock voucher, costed and taken back: whatever the costing does with an issue
    // on that day in that warehouse (its average then, the item's last purchase price when the
    // warehouse never had it), the list shows it. Never committed.
    Database& db = m_session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    // Locks, writes and costs in the same order as write(), so the list shows exactly what the
    // post would book.
    stock::lockStockCodes(db, codes);
    stock::Voucher v = issueVoucher(m_rows);
    const int id = writeProductionVoucher(ProductionWriter::of(m_session), v);
    stock::costSavedLines(db, codes);
    // Ordering by SiraNo then ID follows the voucher's line order; code-less rows are zeroed
    // without consuming a line, and if lines run out the remaining rows keep their earlier values.
    QSqlQuery q = db.exec(QStringLiteral("SELECT FIYAT, TUTAR FROM STOKHAREKET WHERE FISID = :id ORDER BY SiraNo, ID"),
                          {{QStringLiteral("id"), id}});
    for (IssueRow& r : m_rows) {
        if (r.stokKodu.isEmpty()) {
            r.fiyat = r.tutar = Amount();
            continue;
        }
        if (!q.next())
            break;
        r.fiyat = Amount::fromVariant(q.value(0));
        r.tutar = Amount::fromVariant(q.value(1));
    }
}

bool ManualProduction::confirmPost()
{
    Messages& messages = m_session.messages();
    // Permission is checked first; on refusal this returns false without any warning of its own.
    if (!m_session.permit(QStringLiteral("Uretim"), QStringLiteral("EKLE")))
        return false;
    if (!m_postable || postedRows().isEmpty()) {
        messages.warning(ManualTexts::emptyList);
        return false;
    }
    // The list checks come before postProblems, so an empty list is reported alone.
    if (const QString problems = postProblems(); !problems.isEmpty()) {
        messages.warning(problems);
        return false;
    }
    return messages.confirm(ManualTexts::question);
}

std::optional<ManualProductionResult> ManualProduction::post(const std::function<void(const QString&)>& progress)
{
    if (!confirmPost())
        return std::nullopt;
    // write runs only after the user accepted the question in confirmPost.
    return write(progress);
}

std::optional<ManualProductionResult> ManualProduction::write(const std::function<void(const QString&)>& progress)
{
    // Lets callers pass no progress function.
    const auto say = [&](const QString& step) {
        if (progress)
            progress(step);
    };
    const QList<IssueRow> used = postedRows();
    Database& db = m_session.db();
    // Each early return below leaves the transaction uncommitted, so a failure writes neither
    // voucher.
    Transaction tx(db);
    QStringList codes;
    for (const IssueRow& r : used)
        codes << r.stokKodu;
    codes.removeDuplicates();
    stock::lockStockCodes(db, codes);
    // A stock card deleted since generation stops the post; only the first missing code is named.
    if (const QStringList gone = stock::codesWithoutCard(db, codes); !gone.isEmpty()) {
        m_session.messages().warning(stock::StockCardTexts::cardGone.arg(gone.first()));
        return std::nullopt;
    }

    say(ManualTexts::issuing);
    stock::Voucher v = issueVoucher(used);
    ManualProductionResult result;
    result.stockVoucherId = writeProductionVoucher(ProductionWriter::of(m_session), v);
    // writeProductionVoucher filled fisNo while assigning the new voucher's number.
    result.stockVoucherNo = v.header.fisNo;
    result.lines = int(v.lines.size());
    // The lines leave at the warehouse's cost, as every issue does.
    stock::costSavedLines(db, codes);
    // Read back from the header after costing, so the total is the costed amount and not the
    // list's estimate.
    result.total = Amount::fromVariant(db.scalar(QStringLiteral("SELECT TUTAR FROM STOKFIS WHERE ID = :id"),
                                                 {{QStringLiteral("id"), result.stockVoucherId}}));

    say(ManualTexts::producing);
    // The product's cost as the recipe gives it now; a failed update (warned) writes nothing.
    if (!product::updateProductCost(m_session, m_code))
        return std::nullopt;
    m_cost = productCostOf(db, m_code);
    product::ProductVoucher pv;
    pv.tarih = date;
    pv.islemTuru = product::ProductVoucherTypes::production;
    pv.no = QStringLiteral("1");
    // The issuing warehouse goes in cdepart and the department in sdepart; the single line is the
    // product, its quantity and its refreshed cost.
    pv.cdepart = depo;
    pv.sdepart = department;
    pv.aciklama = QString(ManualTexts::marker + description).left(150);
    pv.lines.append({m_code, m_name, quantity, m_cost, {}});
    product::insertProductVoucher(m_session, pv);
    result.productVoucherId = pv.id;
    result.productVoucherNo = pv.fisNo;
    // The only commit: both vouchers and their costing become visible together.
    tx.commit();

    // The list has been used: the next post needs a new generation.
    clearList();
    return result;
}

} // namespace zs::production
