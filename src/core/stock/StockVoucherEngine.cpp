/*
 * Drives the stock voucher editor on top of the generic record engine. beginNew() fills a new
 * voucher's defaults. mayEdit() refuses production, count and overlong vouchers, and otherwise
 * loads the stored lines and a snapshot of the voucher. save() builds a Voucher from the header
 * values and the grid cells the screen handed over through setLineCells(), then passes it with
 * that snapshot to saveVoucher(). It turns the outcome into a record result and keeps where a
 * refusal wants the focus. The grid cells, their unchanged copy, the stored lines and the snapshot
 * are shared between these steps, and a show or a new voucher clears them.
 */
#include "stock/StockVoucherEngine.h"

#include "db/Database.h"
#include "services/Session.h"
#include "stock/StockCount.h"
#include "stock/StockVoucherKind.h"
#include "stock/VoucherSave.h"

#include <utility>

namespace zs {

using namespace stock;

StockVoucherEngine::StockVoucherEngine(Session& session) : RecordEngine(session, stockVoucherKind()) {}

QString StockVoucherEngine::mainWarehouse()
{
    // checkVoucher reads the same setting with the same default for its main-warehouse-only rule,
    // so the two must stay in step.
    return m_session.settings().read(QStringLiteral("Depo"), QStringLiteral("AnaDepo kodu"), QStringLiteral("01"));
}

bool StockVoucherEngine::show(int id)
{
    // A show between listCheckedAddRight() and newRecord() drops the waiver. Only the new voucher
    // that the list opens straight away skips the Stok / EKLE right.
    m_listCheckedAdd = false;
    if (!RecordEngine::show(id))
        return false;
    // These are cleared only after the base show succeeds. A failed show leaves the previous
    // edit's lines, snapshot and cells as they were.
    m_storedLines.clear();
    m_snapshot.reset();
    m_cells.clear();
    return true;
}

bool StockVoucherEngine::newRecord()
{
    // Reading and resetting in one step means the waiver is used at most once, even when the mode
    // check below refuses.
    const bool checked = std::exchange(m_listCheckedAdd, false);
    // While editing or entering, a new record is refused outright. In Show mode the Stok / EKLE
    // right is asked unless the list already checked its own.
    if (mode() != Show || (!checked && !m_session.permit(QStringLiteral("Stok"), QStringLiteral("EKLE"))))
        return false;
    beginNew();
    return true;
}

void StockVoucherEngine::beginNew()
{
    RecordEngine::beginNew();
    const QString today = formatDate(m_session.clock().today());
    setValue(QStringLiteral("TARIH"), today);
    setValue(QStringLiteral("DTARIH"), today);
    // Purchase is the starting type, and checkVoucher requires both a receiving warehouse and a
    // vendor for it. The main warehouse set below covers the first of these.
    setValue(QStringLiteral("ISLEMTIPI"), VoucherTypes::purchase);
    setValue(QStringLiteral("FISNO"), nextVoucherNumber(m_session.db()));
    setValue(QStringLiteral("GDEPO"), mainWarehouse());
    // These are cleared after the base beginNew(), so a new voucher starts with an empty grid and
    // without an old snapshot.
    m_storedLines.clear();
    m_cells.clear();
    m_snapshot.reset();
}

bool StockVoucherEngine::mayEdit(int id)
{
    Database& db = m_session.db();
    const QString type =
        db.scalar(QStringLiteral("SELECT ISLEMTIPI FROM STOKFIS WHERE ID = :id"), {{"id", id}}).toString();
    // Production writes its own vouchers; changing one here would part it from its production.
    if (type == VoucherTypes::production || producedAutomatically(db, id)) {
        m_session.messages().warning(VoucherTexts::productionLocked);
        return false;
    }
    // A count's differences are corrected on the count: deleting the voucher re-opens it.
    if (type == countVoucherType) {
        m_session.messages().warning(CountTexts::countVoucherLocked);
        return false;
    }
    // The checks run in a fixed order: production, then count, then line count. Each refusal warns
    // and returns before anything is loaded.
    if (voucherLineCount(db, id) > maxVoucherLines) {
        m_session.messages().warning(VoucherTexts::tooManyLines);
        return false;
    }
    // What the edit starts from: the lines it copies into the grid and the state a save must
    // still find.
    m_storedLines = loadVoucherLines(db, id);
    // save() sends this snapshot as editedFrom, so the save can tell whether the stored voucher
    // changed after the edit began.
    m_snapshot = takeSnapshot(db, id);
    // The screen fills its grid from storedLines() and sends it back through setLineCells().
    m_cells.clear();
    return true;
}

void StockVoucherEngine::applyType(const QString& type)
{
    // Fields the new type does not use are emptied first. ISLEMTIPI is written last.
    if (!VoucherTypes::receivingEditable(type))
        setValue(QStringLiteral("GDEPO"), {});
    if (type == VoucherTypes::purchase)
        setValue(QStringLiteral("CDEPO"), {});
    if (!VoucherTypes::vendorEditable(type))
        setValue(QStringLiteral("CARIKODU"), {});
    setValue(QStringLiteral("ISLEMTIPI"), type);
}

Voucher StockVoucherEngine::voucher() const
{
    Voucher v;
    // While entering, the id is 0 and only the stored ID marks the voucher as this one.
    // numberFreeOnLeave() passes the id to voucherNumberTaken() the same way.
    v.id = mode() == Edit ? id().toInt() : 0;
    VoucherHeader& h = v.header;
    // Typed as dd.MM.yyyy, read back from SQLite as ISO text: either is a date.
    h.tarih = dateValue(value(QStringLiteral("TARIH")));
    h.fisNo = value(QStringLiteral("FISNO"));
    h.aciklama = value(QStringLiteral("ACIKLAMA"));
    h.islemTipi = value(QStringLiteral("ISLEMTIPI"));
    h.gdepo = value(QStringLiteral("GDEPO"));
    h.cdepo = value(QStringLiteral("CDEPO"));
    h.cariKodu = value(QStringLiteral("CARIKODU"));
    h.dtarih = dateValue(value(QStringLiteral("DTARIH")));
    h.dno = value(QStringLiteral("DNO"));
    h.teslimAlan = value(QStringLiteral("TESLIMALAN"));
    h.teslimEden = value(QStringLiteral("TESLIMEDEN"));
    // The lines stay empty here; save() fills them from the grid cells.
    v.kullanici = created();
    v.sonTarihKullanici = lastEdit();
    return v;
}

RecordEngine::SaveResult StockVoucherEngine::save()
{
    // The refusal position is reset before the Show-mode return too, so a save with nothing to
    // save keeps no focus target from an earlier refusal.
    m_refusedField = VoucherField::None;
    m_refusedRow = 0;
    if (mode() == Show)
        return SaveResult::NothingToSave;
    VoucherSaveRequest request;
    request.voucher = voucher();
    // A bad cell does not stop the save here. Its problem travels in the request, and checkVoucher
    // returns it only after the header and stock-code checks have passed.
    request.lineProblem = linesFromCells(m_cells, &request.voucher.lines);
    if (mode() == Edit)
        request.editedFrom = m_snapshot;
    const VoucherSaveOutcome outcome = saveVoucher(m_session, request);
    m_refusedField = outcome.refusal.field;
    m_refusedRow = outcome.refusal.row;
    switch (outcome.result) {
    case VoucherSaveResult::Saved:
        // Reloading the saved voucher returns the engine to Show mode and clears the cells, stored
        // lines and snapshot.
        show(outcome.id);
        return SaveResult::Saved;
    case VoucherSaveResult::DuplicateNumber:
        return SaveResult::DuplicateCode;
    case VoucherSaveResult::ChangedMeanwhile:
        // As for every record: the typed voucher stays, and a second save writes it over knowingly.
        m_snapshot = takeSnapshot(m_session.db(), id().toInt());
        return SaveResult::ChangedMeanwhile;
    default:
        // Refusals and any other outcome land here; refusedField() and refusedRow() tell the
        // screen where to go.
        return SaveResult::Refused;
    }
}

void StockVoucherEngine::markUnchanged()
{
    RecordEngine::markUnchanged();
    // The grid's baseline is kept next to the header's, so changed() also sees edits made only in
    // the grid.
    m_unchangedCells = m_cells;
}

bool StockVoucherEngine::changed() const
{
    return RecordEngine::changed() || m_cells != m_unchangedCells;
}

bool StockVoucherEngine::numberFreeOnLeave()
{
    if (mode() == Show)
        return true;
    if (voucherNumberTaken(m_session.db(), value(QStringLiteral("FISNO")), mode() == Edit ? id().toInt() : 0)) {
        m_session.messages().warning(VoucherTexts::numberTaken);
        return false;
    }
    return true;
}

VoucherTotals StockVoucherEngine::storedTotals() const
{
    VoucherTotals t;
    const QSqlRecord& r = shownRow();
    // When no voucher is shown, every total stays zero and the text stays empty.
    if (r.isEmpty())
        return t;
    t.tutar = Amount::fromVariant(r.value(QStringLiteral("TUTAR")));
    t.kdv = Amount::fromVariant(r.value(QStringLiteral("TUTARKDV")));
    t.gtoplam = Amount::fromVariant(r.value(QStringLiteral("GTOPLAM")));
    // ADET is read as text and parsed, while the money columns go through fromVariant.
    Amount::parse(r.value(QStringLiteral("ADET")).toString(), &t.adet);
    t.kalem = r.value(QStringLiteral("KALEM")).toInt();
    t.yazi = r.value(QStringLiteral("YAZI")).toString();
    return t;
}

QString StockVoucherEngine::storedDirection() const
{
    // When no row is shown, the missing field yields an invalid value and so empty text.
    return shownRow().value(QStringLiteral("DURUM")).toString();
}

} // namespace zs
