/*
 * A frame of six read-only line edits that shows a voucher's totals in a fixed grid of labels.
 * setTotals fills them from a VoucherTotals. Money is written with two decimals, the total
 * quantity as a quantity figure, and the line count as a plain integer. clear() empties all six,
 * for example when no voucher is shown.
 */
#include "stock/VoucherTotalsPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zs {

namespace {
// Every field is read-only and takes no focus, so Tab passes over the panel. Number fields are
// right-aligned and capped at 140 pixels, while the text field is left free to widen.
QLineEdit* figure(QWidget* parent, const char* name, bool number = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (number) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
    }
    return e;
}
} // namespace

VoucherTotalsPanel::VoucherTotalsPanel(QWidget* parent)
    : QFrame(parent), m_tutar(figure(this, "TXTTUTAR")), m_kdv(figure(this, "TXTTUTARKDV")),
      m_gtoplam(figure(this, "TXTGTOPLAM")), m_yazi(figure(this, "TXTYAZI", false)),
      m_adet(figure(this, "TXTTOPLAMADET")), m_kalem(figure(this, "TXTKALEM"))
{
    setObjectName(QStringLiteral("PNLTOPLAM"));
    setFrameShape(QFrame::StyledPanel);
    // Only the grand total is set in bold.
    QFont bold = m_gtoplam->font();
    bold.setBold(true);
    m_gtoplam->setFont(bold);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(new QLabel(QStringLiteral("Yazı ile :"), this), 0, 0);
    // The "Yazı ile" text spans grid columns 1 to 3. Column 1 alone is given stretch below, so the
    // text field takes the spare width.
    grid->addWidget(m_yazi, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tutarı :"), this), 0, 4, Qt::AlignRight);
    grid->addWidget(m_tutar, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Toplam Adet : "), this), 1, 0);
    grid->addWidget(m_adet, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kalem : "), this), 1, 2, Qt::AlignRight);
    grid->addWidget(m_kalem, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kdv Tutar :"), this), 1, 4, Qt::AlignRight);
    grid->addWidget(m_kdv, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Genel Toplam :"), this), 2, 4, Qt::AlignRight);
    grid->addWidget(m_gtoplam, 2, 5);
    grid->setColumnStretch(1, 1);
}

void VoucherTotalsPanel::setTotals(const stock::VoucherTotals& t)
{
    // Amount, VAT and grand total all go through formatTurkish with two decimals.
    m_tutar->setText(formatTurkish(t.tutar, 2));
    m_kdv->setText(formatTurkish(t.kdv, 2));
    m_gtoplam->setText(formatTurkish(t.gtoplam, 2));
    m_yazi->setText(t.yazi);
    m_adet->setText(formatFigure(t.adet, Figure::Quantity));
    // The line count is a plain integer with no grouping.
    m_kalem->setText(QString::number(t.kalem));
}

void VoucherTotalsPanel::clear()
{
    for (QLineEdit* e : {m_tutar, m_kdv, m_gtoplam, m_yazi, m_adet, m_kalem})
        e->clear();
}

} // namespace zs
