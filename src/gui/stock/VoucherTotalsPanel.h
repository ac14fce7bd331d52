#pragma once

#include "stock/VoucherArithmetic.h"

#include <QFrame>

class QLineEdit;

namespace zs {

// The voucher's read-only totals: "Tutarı :", "Kdv Tutar :", "Genel Toplam :", "Yazı ile :",
// "Toplam Adet : ", "Kalem : ".
class VoucherTotalsPanel : public QFrame {
    Q_OBJECT
public:
    explicit VoucherTotalsPanel(QWidget* parent = nullptr);
    void setTotals(const stock::VoucherTotals& totals);
    void clear();

private:
    QLineEdit* m_tutar;
    QLineEdit* m_kdv;
    QLineEdit* m_gtoplam;
    QLineEdit* m_yazi;
    QLineEdit* m_adet;
    QLineEdit* m_kalem;
};

} // namespace zs
