#include "stock/CostVarianceScreen.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "records/ListModel.h"
#include "services/Session.h"
#include "stock/VoucherLookups.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zs {

VarianceChart::VarianceChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GRAFIK"));
    setMinimumHeight(190);
}

void VarianceChart::setLines(const QList<stock::VarianceLine>& lines)
{
    m_bars.clear();
    for (const stock::VarianceLine& l : lines) {
        const Amount loss = l.variance() * l.price;
        if (m_bars.size() == 10 || loss <= Amount())
            break;
        m_bars.append({l.stokAdi, loss});
    }
    update();
}

void VarianceChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().text().color());
    if (m_bars.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Dönemde tarifin üstünde kayıp yok."));
        return;
    }
    const QFontMetrics fm(font());
    const int rowHeight = std::max(fm.height() + 4, (height() - 8) / int(m_bars.size()));
    const int nameWidth = std::min(220, width() / 4);
    const int valueWidth = fm.horizontalAdvance(QStringLiteral("999.999,99 ")) + 8;
    const int barWidth = std::max(10, width() - nameWidth - valueWidth - 16);
    const double largest = m_bars.first().second.toDouble();
    int y = 4;
    for (const auto& [name, loss] : m_bars) {
        const QRect nameRect(8, y, nameWidth - 8, rowHeight);
        p.setPen(palette().text().color());
        p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(name, Qt::ElideRight, nameRect.width()));
        const int w = std::max(2, int(barWidth * loss.toDouble() / largest));
        p.fillRect(QRect(nameWidth, y + 3, w, rowHeight - 6), QColor(192, 57, 43));
        p.drawText(QRect(nameWidth + w + 6, y, valueWidth, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   formatTurkish(loss, 2));
        y += rowHeight;
    }
}

TfMaliyetSapma::TfMaliyetSapma(Session& session, QWidget* parent)
    : ReportListScreen(
          session,
          [&session]() -> const ReportList& {
              stock::varianceSnapshot(session.db()).clear();
              return stock::varianceList();
          }(),
          parent)
{
    setHeaderText(stock::varianceList().title);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("CBDEPO"));
    for (const stock::CodeName& w : stock::warehouseChoices(session.db()))
        m_warehouse->addItem(w.code + QStringLiteral(" - ") + w.name, w.code);
    toolStrip()->addWidget(m_warehouse);
    toolStrip()->addWidget(new QLabel(QStringLiteral("İlk Sayım :"), this));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("CBILKSAYIM"));
    toolStrip()->addWidget(m_from);
    toolStrip()->addWidget(new QLabel(QStringLiteral("Son Sayım :"), this));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("CBSONSAYIM"));
    toolStrip()->addWidget(m_to);
    addButton("BTNHESAPLA", QStringLiteral("Hesapla"), {}, [this] { compute(); });
    addButton("BTNYAZDIR", QStringLiteral("F12 Yazdır"), QKeySequence(Qt::Key_F12), [this] { print(); });
    toolStrip()->addStretch();
    addButton("BTNKAPAT", QStringLiteral("Kapat"), {}, [this] { reject(); });
    connect(m_warehouse, &QComboBox::currentIndexChanged, this, [this] { fillCountDays(); });
    fillCountDays();

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LBLOZET"));
    m_summary->setTextFormat(Qt::RichText);
    m_chart = new VarianceChart(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_summary);
    top->addWidget(m_chart, 1);
    mainLayout()->insertLayout(mainLayout()->count() - 1, top);
    resize(1200, 720);
}

void TfMaliyetSapma::fillCountDays()
{
    const QList<QDate> days = stock::approvedCountDays(m_session.db(), m_warehouse->currentData().toString());
    m_from->clear();
    m_to->clear();
    for (const QDate& d : days) {
        m_from->addItem(formatDate(d), d);
        m_to->addItem(formatDate(d), d);
    }
    // The latest period: the last two counts.
    m_from->setCurrentIndex(std::max(0, int(days.size()) - 2));
    m_to->setCurrentIndex(int(days.size()) - 1);
}

void TfMaliyetSapma::compute()
{
    if (m_from->count() < 2) {
        m_session.messages().warning(
            QStringLiteral("Bu depoda iki onaylanmış sayım yok: rapor iki sayım arasındaki dönemi karşılaştırır."));
        return;
    }
    try {
        m_report = stock::costVariance(m_session.db(), m_warehouse->currentData().toString(),
                                       m_from->currentData().toDate(), m_to->currentData().toDate());
        stock::loadVariance(m_session.db(), m_report);
    } catch (const UserError& e) {
        m_session.messages().warning(e.message());
        return;
    }
    m_chart->setLines(m_report.lines);
    m_summary->setText(summaryText());
    model()->query().setCondition({});
    showLoaded();
}

QString TfMaliyetSapma::summaryText() const
{
    const stock::VarianceReport& r = m_report;
    if (!r.from.isValid())
        return {};
    auto money = [](Amount a) { return formatTurkish(a, 2); };
    return QStringLiteral("<b>%1 - %2</b><br>%3 - %4<br><br>")
               .arg(r.depo, r.depoAdi, formatDate(r.from), formatDate(r.to)) +
           QStringLiteral("Satış cirosu: <b>") + money(r.revenue) +
           QStringLiteral("</b><br>Teorik gıda maliyeti: <b>") + money(r.theoreticalValue) + QStringLiteral("</b> (%") +
           money(r.theoreticalShare()) + QStringLiteral(")<br>Gerçek gıda maliyeti: <b>") + money(r.actualValue) +
           QStringLiteral("</b> (%") + money(r.actualShare()) + QStringLiteral(")<br>Kayıtlı zayi: ") +
           money(r.wastageValue) + QStringLiteral("<br>Sayım farkı: ") + money(r.countDifferenceValue) +
           QStringLiteral("<br><b>Sapma: ") + money(r.varianceValue()) + QStringLiteral("</b>");
}

ReportData TfMaliyetSapma::printData() const
{
    return stock::varianceReportData(m_report);
}

void openCostVariance(Session& session, QWidget* parent)
{
    TfMaliyetSapma screen(session, parent);
    screen.exec();
}

} // namespace zs
