#pragma once

#include "records/RecordEngine.h"

#include <QDate>

namespace zs {

// The product card's flow: the common one, plus the group that proposes a new product's sequence
// and code, the copy of a product, the VAT choice that sets KDV and TURU together, the columns
// only the tills use (written once, on insert), and the cost update after every save.
class ProductEngine : public RecordEngine {
public:
    explicit ProductEngine(Session& session);

    // After a group was chosen: a new product (or an edited one whose code was emptied) takes the
    // group's next sequence and the code made of both. False when nothing was proposed; a code
    // longer than a product code can be is refused with a warning.
    bool groupChosen();
    // "F10 Çoğalt": a new product with the shown product's values, the group's next sequence, no
    // name, no cost and no recipe. False when refused or when no saved product is shown.
    bool copyProduct();
    // The stored KDV the "KDV % :" box shows (10 for a new product).
    QString storedVat() const;
    // The date box: today for a new or copied product, empty otherwise.
    QDate dateShown() const { return m_date; }

    // Saves, then brings the cost of the code written up to date from its recipe and shows it.
    SaveResult save() override;

    // While an option editor is open the product is held with its edit lock; false (and the
    // warning) when another workstation holds it.
    bool holdForOptions();
    void releaseHold();

protected:
    void beginNew() override;
    QVariantMap writtenValues() const override;
    QStringList guardedColumns() const override;

private:
    QDate m_date;
};

} // namespace zs
