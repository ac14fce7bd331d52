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
Amount productCostOf(Database& db, const QString& code)
{
    return Amount::fromVariant(db.scalar(QStringLiteral("SELECT MALIYET FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"),
                                         {{QStringLiteral("k"), code}}));
}
} // namespace

ManualProduction::ManualProduction(Session& session) : date(session.clock().today()), m_session(session) {}

bool ManualProduction::setProduct(const QString& code)
{
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT KODU, ADI, BIRIM, MALIYET FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"),
        {{QStringLiteral("k"), code}});
    const bool found = q.next();
    m_code = found ? q.value(0).toString() : QString();
    m_name = found ? q.value(1).toString() : QString();
    m_unit = found ? q.value(2).toString() : QString();
    m_cost = found ? Amount::fromVariant(q.value(3)) : Amount();
    return found;
}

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
    return Amount::fromDouble(stock::stockPrice(m_session, stokKodu, depo)).rounded(4);
}

QString ManualProduction::generate()
{
    const QString problems = generationProblems();
    if (!problems.isEmpty())
        return problems;
    if (!description.contains(m_name + u','))
        description += m_name + u',';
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
        row.adet = (Amount::fromVariant(q.value(3)) * quantity).rounded(4);
        row.kdvOran = q.value(4).toInt();
        m_rows.append(row);
    }
    q.finish();
    for (IssueRow& row : m_rows) {
        row.fiyat = priceOf(row.stokKodu);
        row.tutar = (row.adet * row.fiyat).rounded(4);
    }
    m_postable = true;
    return {};
}

Amount ManualProduction::listTotal() const
{
    Amount sum;
    for (const IssueRow& r : m_rows)
        sum += r.tutar;
    return sum;
}

void ManualProduction::setRowQuantity(int row, Amount adet)
{
    IssueRow& r = m_rows[row];
    r.adet = adet.rounded(4);
    r.tutar = (r.adet * r.fiyat).rounded(4);
}

void ManualProduction::setRowPrice(int row, Amount fiyat)
{
    IssueRow& r = m_rows[row];
    r.fiyat = fiyat.rounded(4);
    r.tutar = (r.adet * r.fiyat).rounded(4);
}

bool ManualProduction::setRowStock(int row, const QString& stokKodu)
{
    QSqlQuery q = m_session.db().exec(
        QStringLiteral("SELECT STOKKODU, STOKADI, BIRIM, KDVORAN FROM STOK WHERE STOKKODU = :k ORDER BY ID LIMIT 1"),
        {{QStringLiteral("k"), stokKodu}});
    if (!q.next())
        return false;
    IssueRow& r = m_rows[row];
    r.stokKodu = q.value(0).toString();
    r.stokAdi = q.value(1).toString().left(50);
    r.birim = q.value(2).toString().left(5);
    r.kdvOran = q.value(3).toInt();
    q.finish();
    setRowPrice(row, priceOf(r.stokKodu));
    return true;
}

void ManualProduction::addRow()
{
    m_rows.append(IssueRow{});
}

void ManualProduction::removeRow(int row)
{
    m_rows.removeAt(row);
}

void ManualProduction::clearList()
{
    m_rows.clear();
    m_postable = false;
}

std::optional<ManualProductionResult> ManualProduction::post(const std::function<void(const QString&)>& progress)
{
    Messages& messages = m_session.messages();
    if (!m_session.permit(QStringLiteral("Uretim"), QStringLiteral("EKLE")))
        return std::nullopt;
    QList<IssueRow> used;
    for (const IssueRow& r : m_rows)
        if (!r.stokKodu.isEmpty() && !r.adet.isZero())
            used << r;
    if (!m_postable || used.isEmpty()) {
        messages.warning(ManualTexts::emptyList);
        return std::nullopt;
    }
    if (const QString problems = postProblems(); !problems.isEmpty()) {
        messages.warning(problems);
        return std::nullopt;
    }
    if (!messages.confirm(ManualTexts::question))
        return std::nullopt;
    const auto say = [&](const QString& step) {
        if (progress)
            progress(step);
    };

    Database& db = m_session.db();
    Transaction tx(db);
    QStringList codes;
    for (const IssueRow& r : used)
        codes << r.stokKodu;
    codes.removeDuplicates();
    stock::lockStockCodes(db, codes);
    if (const QStringList gone = stock::codesWithoutCard(db, codes); !gone.isEmpty()) {
        messages.warning(stock::StockCardTexts::cardGone.arg(gone.first()));
        return std::nullopt;
    }

    say(ManualTexts::issuing);
    stock::Voucher v;
    v.header.tarih = date;
    v.header.dtarih = date;
    v.header.aciklama = description;
    v.header.cdepo = depo;
    v.kullanici = m_session.stamp();
    v.ayir = ManualTexts::marker;
    for (const IssueRow& r : used) {
        stock::VoucherLine line = issueLine(r.stokKodu, r.birim, r.adet, depo, product::ProductVoucherTypes::production);
        line.fiyat = r.fiyat;
        v.lines.append(line);
    }
    ManualProductionResult result;
    result.stockVoucherId = writeProductionVoucher(ProductionWriter::of(m_session), v);
    result.stockVoucherNo = v.header.fisNo;
    // The lines leave at the warehouse's cost, as every issue does.
    stock::costSavedLines(db, codes);
    result.total = Amount::fromVariant(db.scalar(QStringLiteral("SELECT TUTAR FROM STOKFIS WHERE ID = :id"),
                                                 {{QStringLiteral("id"), result.stockVoucherId}}));

    say(ManualTexts::producing);
    // The product's cost as the recipe gives it now.
    if (!product::updateProductCost(m_session, m_code))
        return std::nullopt;
    m_cost = productCostOf(db, m_code);
    product::ProductVoucher pv;
    pv.tarih = date;
    pv.islemTuru = product::ProductVoucherTypes::production;
    pv.no = QStringLiteral("1");
    pv.cdepart = depo;
    pv.sdepart = department;
    pv.aciklama = QString(ManualTexts::marker + description).left(150);
    pv.lines.append({m_code, m_name, quantity, m_cost, {}});
    product::insertProductVoucher(m_session, pv);
    result.productVoucherId = pv.id;
    result.productVoucherNo = pv.fisNo;
    tx.commit();

    // The list has been used: the next post needs a new generation.
    clearList();
    return result;
}

} // namespace zs::production
