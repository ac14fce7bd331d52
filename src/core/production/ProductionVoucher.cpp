/*
 * Writes and deletes stock consumption vouchers for production inside the caller's transaction.
 * ProductionWriter carries the database, the user text, the stamp and an optional audit log.
 * writeProductionVoucher sets the voucher type, recomputes the lines and numbers new vouchers. For
 * an existing voucher it first saves the stored header and drops the old lines, then prices the
 * issues when asked, derives the totals, audits the header change, updates or inserts the header
 * and writes the lines.
 */
#include "production/ProductionVoucher.h"

#include "db/Database.h"
#include "services/AuditLog.h"
#include "services/ChangeText.h"
#include "services/Session.h"
#include "stock/StockCosting.h"
#include "stock/VoucherStore.h"
#include "stock/VoucherTotals.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zs::production {

ProductionWriter ProductionWriter::of(Session& session)
{
    // The audit pointer is null when the session's audit setting is off; costNow keeps its default
    // of true.
    return {session.db(), session.user().display(), session.stamp(),
            session.settings().auditOn() ? &session.audit() : nullptr};
}

stock::VoucherLine issueLine(const QString& stokKodu, const QString& birim, Amount qty, const QString& depo,
                             const QString& kind)
{
    stock::VoucherLine l;
    l.stokKodu = stokKodu;
    l.birim = birim;
    l.adet = qty;
    l.cdepo = depo;
    l.talan = kind;
    return l;
}

int writeProductionVoucher(const ProductionWriter& writer, stock::Voucher& v)
{
    Database& db = writer.db;
    v.header.islemTipi = stock::VoucherTypes::consumption;
    stock::recomputeLines(v);
    // Only a new voucher without a number takes one; a number set by the caller is kept.
    if (v.id == 0 && v.header.fisNo.isEmpty())
        stock::lockVoucherNumber(db, &v.header.fisNo, true);
    QSqlRecord stored;
    if (v.id > 0) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), v.id}});
        // The stored header is read before anything changes so the audit can compare old and new
        // values; a missing row gives an empty record.
        stored = q.next() ? q.record() : QSqlRecord();
        q.finish();
        db.exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), v.id}});
    }
    // Written at the costing's figures, so the costing that follows has no line to rewrite.
    if (writer.costNow)
        stock::priceNewIssues(db, v.header.tarih, v.lines);
    const stock::VoucherTotals totals = stock::totalsOf(v);
    QVariantMap values = stock::headerValues(v, totals);
    // Production keeps its amount at two places, as its grand total: the three totals agree.
    values[QStringLiteral("TUTAR")] = stock::headerTotalsOf({totals.tutar, totals.kdv, true}).tutar.toDouble();
    if (v.id > 0) {
        if (writer.audit) {
            const QString change = ChangeText::build(stored, values, stock::auditedHeaderColumns());
            // An edit that changed no audited column leaves no audit entry.
            if (!change.isEmpty())
                writer.audit->write(QString::number(v.id), QStringLiteral("DUZENLE"), change, writer.user,
                                    QStringLiteral("STOKFIS"));
        }
        stock::updateHeader(db, v.id, values);
    } else {
        v.id = stock::insertHeader(db, values);
    }
    stock::writeLines(db, v.id, v, writer.user);
    return v.id;
}

void deleteProductionVoucher(const ProductionWriter& writer, int id)
{
    Database& db = writer.db;
    if (writer.audit) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT FISNO, TARIH, ACIKLAMA FROM STOKFIS WHERE ID = :id"),
                              {{QStringLiteral("id"), id}});
        // The audit entry is made from the header before it is deleted; a missing voucher logs
        // nothing.
        if (q.next())
            writer.audit->write(QString::number(id), QStringLiteral("SIL"),
                                  QStringLiteral("FISNO: %1/ TARIH: %2/ ACIKLAMA: %3/ ")
                                      .arg(q.value(0).toString(), canonicalText(q.value(1)), q.value(2).toString()),
                                writer.user, QStringLiteral("STOKFIS"));
    }
    // Lines go before their header, so no line is left pointing at a removed voucher.
    db.exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    db.exec(QStringLiteral("DELETE FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
}

} // namespace zs::production
