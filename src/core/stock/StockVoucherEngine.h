#pragma once

#include "records/RecordEngine.h"
#include "stock/VoucherChecks.h"
#include "stock/VoucherStore.h"

#include <optional>

namespace zs {

// The flow of "Stok İşlemleri": the record modes, the edit lock and stamps of every editor, and
// what a voucher adds: a new voucher's number and defaults, the refusals of an edit (production
// vouchers, more lines than the grid holds), the save with its checks, lines and costing, and
// the type's rules for the warehouse and vendor fields. The screen copies its header controls
// into setValue() and its grid into setLineCells() before a command.
class StockVoucherEngine : public RecordEngine {
public:
    explicit StockVoucherEngine(Session& session);

    bool show(int id) override;
    bool newRecord() override; // "F2 Yeni Kayıt" on the editor: permission Stok / EKLE
    // The voucher list checked its own add right (Stokfis / EKLE) before it asks for the new
    // voucher it opens the editor with: that first new voucher asks no other right.
    void listCheckedAddRight() { m_listCheckedAdd = true; }
    SaveResult save() override;

    // The grid as the user left it.
    void setLineCells(QList<stock::LineCells> cells) { m_cells = std::move(cells); }
    // The lines of the voucher as the edit found them (what the editor copies into its grid).
    const QList<stock::VoucherLine>& storedLines() const { return m_storedLines; }
    // The stored totals of the shown voucher.
    stock::VoucherTotals storedTotals() const;
    QString storedDirection() const;

    // The voucher the header fields and the grid describe.
    stock::Voucher voucher() const;
    // Where the last refusal of save() wants the focus, and the grid row at fault (0: none).
    stock::VoucherField refusedField() const { return m_refusedField; }
    int refusedRow() const { return m_refusedRow; }

    // The lines count as part of the record: a voucher whose grid changed asks before closing.
    void markUnchanged() override;
    bool changed() const override;

    // Leaving the number field while editing or entering: false (and the warning) when the
    // number is used by another voucher.
    bool numberFreeOnLeave();
    // A new type chosen: clears the fields the type does not use.
    void applyType(const QString& type);

    // The main warehouse (Depo / AnaDepo kodu).
    QString mainWarehouse();

protected:
    void beginNew() override;
    bool mayEdit(int id) override;

private:
    QList<stock::LineCells> m_cells;
    QList<stock::LineCells> m_unchangedCells;
    QList<stock::VoucherLine> m_storedLines;
    std::optional<stock::VoucherSnapshot> m_snapshot;
    stock::VoucherField m_refusedField = stock::VoucherField::None;
    int m_refusedRow = 0;
    bool m_listCheckedAdd = false;
};

} // namespace zs
