#include "stock/VoucherSave.h"

#include "db/Database.h"
#include "records/RecordKind.h"
#include "services/Session.h"
#include "stock/CostingLock.h"
#include "stock/StockCards.h"
#include "stock/StockCosting.h"
#include "stock/VoucherLimits.h"

#include <QSqlQuery>

namespace zs::stock {

namespace {

VoucherSaveOutcome refused(Session& session, VoucherSaveResult result, const VoucherRefusal& refusal)
{
    session.messages().warning(refusal.text);
    return {result, 0, {}, refusal};
}

} // namespace

VoucherSaveOutcome checkVoucherForSave(Session& session, const VoucherSaveRequest& request)
{
    std::optional<VoucherRefusal> refusal = checkVoucherLimits(request.voucher);
    if (!refusal)
        refusal = checkVoucher(session, request.voucher, request.lineProblem, request.numberProposed);
    if (!refusal && request.checkSufficiency)
        refusal = checkSufficiency(session, request.voucher);
    if (refusal)
        return refused(session,
                       refusal->text == VoucherTexts::numberTaken ? VoucherSaveResult::DuplicateNumber
                                                                  : VoucherSaveResult::Refused,
                       *refusal);
    return {VoucherSaveResult::Saved, request.voucher.id, request.voucher.header.fisNo, {}};
}

VoucherSaveOutcome saveVoucher(Session& session, VoucherSaveRequest request)
{
    const VoucherSaveOutcome checked = checkVoucherForSave(session, request);
    if (!checked.saved())
        return checked;
    Voucher& v = request.voucher;
    recomputeLines(v);
    const VoucherTotals totals = totalsOf(v);

    Database& db = session.db();
    Transaction tx(db, Transaction::Mode::Writer);
    // Every stock code the voucher had or has: a code dropped by an edit is costed again too. The
    // costing locks come before the number's, in the order production and a count's approval take
    // them, so two writers never wait for each other's.
    QStringList codes = v.id > 0 ? voucherStockCodes(db, v.id) : QStringList();
    for (const VoucherLine& l : v.lines)
        if (!codes.contains(l.stokKodu))
            codes << l.stokKodu;
    lockStockCodes(db, codes);
    // Another workstation may have taken the number since the check: a proposed number moves on
    // to the next free one, a number given is refused.
    lockVoucherNumber(db, &v.header.fisNo, request.numberProposed);
    if (voucherNumberTaken(db, v.header.fisNo, v.id))
        return refused(session, VoucherSaveResult::DuplicateNumber, {VoucherTexts::numberTaken, VoucherField::Number});
    // The cards as they stand under the lock: a code change may have taken one away since the checks.
    QStringList lineCodes;
    for (const VoucherLine& l : v.lines)
        lineCodes << l.stokKodu;
    if (const QStringList gone = codesWithoutCard(db, lineCodes); !gone.isEmpty())
        return refused(session, VoucherSaveResult::Refused,
                       {VoucherTexts::badLineNumber(int(lineCodes.indexOf(gone.first())) + 1,
                                                    VoucherTexts::unknownStock + QStringLiteral(" (") + gone.first() +
                                                        u')'),
                        VoucherField::Lines});
    // Built once the number is final: the header and its lines carry the same one.
    const QVariantMap values = headerValues(v, totals);
    int id = v.id;
    if (id > 0) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM STOKFIS WHERE ID = :id"), {{QStringLiteral("id"), id}});
        if (!q.next())
            return refused(session, VoucherSaveResult::Missing, {RecordTexts::noRecord, VoucherField::None});
        const QSqlRecord stored = q.record();
        q.finish();
        if (request.editedFrom && takeSnapshot(db, id) != *request.editedFrom)
            return refused(session, VoucherSaveResult::ChangedMeanwhile,
                           {VoucherTexts::changedMeanwhile, VoucherField::None});
        if (session.settings().auditOn()) {
            const QString change = ChangeText::build(stored, values, auditedHeaderColumns());
            if (!change.isEmpty())
                session.audit().write(QString::number(id), QStringLiteral("DUZENLE"), change, session.user().display(),
                                      QStringLiteral("STOKFIS"));
        }
        updateHeader(db, id, values);
        db.exec(QStringLiteral("DELETE FROM STOKHAREKET WHERE FISID = :id"), {{QStringLiteral("id"), id}});
    } else {
        id = insertHeader(db, values);
    }
    writeLines(db, id, v, session.user().display());
    costSavedLines(db, codes);
    tx.commit();
    return {VoucherSaveResult::Saved, id, v.header.fisNo, {}};
}

} // namespace zs::stock
