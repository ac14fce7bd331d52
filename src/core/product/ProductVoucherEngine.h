#pragma once

#include "product/ProductVoucher.h"
#include "records/RecordEngine.h"

#include <optional>

namespace zs {

// The flow of "Urun Fiş İşlemi" on the common record flow (modes, edit lock, stamps, audit of the
// header, one transaction per save), with what a product voucher adds: a new voucher's number and
// defaults, the refusal to edit a production voucher, the lines and the checks of a save. The
// screen copies its header controls into setValue() and its grid into setLineCells() first.
class ProductVoucherEngine : public RecordEngine {
public:
    explicit ProductVoucherEngine(Session& session);

    // The grid's rows that are marked and have a code, as cells: code, name, quantity, price.
    void setLineCells(QList<QStringList> cells) { m_cells = std::move(cells); }
    // The lines of the voucher as the edit found them (what the editor copies into its grid).
    const QList<product::ProductVoucherLine>& storedLines() const { return m_storedLines; }

    // The voucher the header and the grid describe (lines without their amounts checked).
    product::ProductVoucher voucher() const;

    // A product chosen for a line of this voucher: its name and the price its type puts on it;
    // nullopt when no product has the code.
    struct ChosenProduct {
        QString code;
        QString name;
        Amount price;
    };
    std::optional<ChosenProduct> chooseProduct(const QString& code) const;

    // The lines count as part of the record: a voucher whose grid changed asks before closing.
    void markUnchanged() override;
    bool changed() const override;

    // Where the last refusal of save() wants the focus.
    enum class Focus { None, Number, Lines, Warehouse, Department };
    Focus refusedFocus() const { return m_focus; }

protected:
    void beginNew() override;
    bool mayEdit(int id) override;
    std::optional<SaveResult> validate() override;
    QVariantMap writtenValues() const override;
    void writeDetails(int id) override;

private:
    std::optional<SaveResult> refuse(const QString& text, Focus focus, SaveResult result = SaveResult::Refused);
    QList<int> lineIds(int id) const;

    QList<QStringList> m_cells;
    QList<QStringList> m_unchangedCells;
    QList<product::ProductVoucherLine> m_storedLines;
    QList<int> m_storedLineIds;
    QList<product::ProductVoucherLine> m_checkedLines; // the lines validate() read, for writeDetails
    int m_proposedNumber = 0;
    Focus m_focus = Focus::None;
};

} // namespace zs
