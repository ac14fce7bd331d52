#include "charts/ChartBuilder.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zs::charts {

namespace {

// Calm colours that stay apart on paper and on screen; a scatter's groups take them in order.
const QList<QColor> palette{QColor(0x2e, 0x7d, 0x32), QColor(0x15, 0x65, 0xc0), QColor(0xef, 0x6c, 0x00),
                            QColor(0x9e, 0x9e, 0x9e), QColor(0x6a, 0x1b, 0x9a), QColor(0xc6, 0x28, 0x28)};
const QColor barColour(0x2f, 0x5f, 0x8f);

QString labelFormat(int decimals)
{
    return QStringLiteral("%.%1f").arg(decimals);
}

QFont smaller(const QFont& f, qreal points)
{
    QFont out = f;
    out.setPointSizeF(points);
    return out;
}

QValueAxis* valueAxis(const ChartSpec& spec, const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setLabelFormat(labelFormat(spec.decimals));
    axis->setTitleText(title);
    axis->setLabelsFont(smaller(axis->labelsFont(), 7.5));
    axis->setTitleFont(smaller(axis->titleFont(), 8));
    return axis;
}

// The range of every value with a little room above the highest, from zero unless the `ChartSpec` zooms in.
std::pair<double, double> valueRange(const ChartSpec& spec)
{
    double lo = spec.fromZero ? 0 : qInf(), hi = spec.fromZero ? 0 : -qInf();
    for (const ChartSpec::Series& s : spec.series)
        for (double v : s.values)
            if (!std::isnan(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = 0, hi = 1;
    if (hi <= lo)
        hi = lo + std::max(1.0, std::abs(lo) * 0.1);
    const double room = (hi - lo) * 0.12;
    return {spec.fromZero ? lo : lo - room, hi + room};
}

void addBars(QChart* chart, const ChartSpec& spec, bool horizontal)
{
    QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : static_cast<QAbstractBarSeries*>(new QBarSeries);
    QStringList categories = spec.categories;
    // A lying chart draws its first category at the bottom: the first (largest) goes on top.
    if (horizontal)
        std::reverse(categories.begin(), categories.end());
    for (qsizetype i = 0; i < spec.series.size(); ++i) {
        auto* set = new QBarSet(spec.series[i].name);
        set->setColor(spec.series.size() == 1 ? barColour : palette[i % palette.size()]);
        set->setBorderColor(set->color());
        QList<double> values = spec.series[i].values;
        if (horizontal)
            std::reverse(values.begin(), values.end());
        set->append(values);
        set->setLabelFont(smaller(set->labelFont(), 7));
        set->setLabelColor(QColor(0x30, 0x30, 0x30)); // beside the bar, on white
        series->append(set);
    }
    series->setBarWidth(categories.size() < 4 ? 0.45 : 0.7);
    if (horizontal) {
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
    }
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    names->setLabelsFont(smaller(names->labelsFont(), categories.size() > 12 ? 6.5 : 7.5));
    if (!horizontal && categories.size() > 12) {
        names->setLabelsAngle(-90);
        names->setTruncateLabels(false); // dates stand on end; cut short they say nothing
    }
    QValueAxis* values = valueAxis(spec, spec.yTitle);
    const auto [lo, hi] = valueRange(spec);
    // Lying bars carry their figure past their end: room for it after the longest.
    values->setRange(lo, horizontal ? hi + (hi - lo) * 0.2 : hi);
    if (horizontal)
        values->setTickCount(4); // the value labels lie side by side: few of them
    values->applyNiceNumbers();
    chart->addAxis(names, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(names);
    series->attachAxis(values);
}

// A text beside a point of a series.
struct PointLabel {
    QPointF at;
    QXYSeries* series;
    QString text;
};

// Writes the texts beside their points (to the right, or centred above), following the plot when
// it is resized; a point off the plot hides its text.
void labelPoints(QChart* chart, const QList<PointLabel>& labels, bool above)
{
    struct Placed {
        QGraphicsSimpleTextItem* item;
        PointLabel label;
    };
    auto placed = std::make_shared<QList<Placed>>();
    QFont font = chart->font();
    font.setPointSizeF(6.5);
    for (const PointLabel& l : labels) {
        auto* item = new QGraphicsSimpleTextItem(l.text, chart);
        item->setFont(font);
        item->setBrush(QColor(0x30, 0x30, 0x30));
        item->setZValue(20);
        placed->append({item, l});
    }
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, placed, above](const QRectF& plot) {
        for (const Placed& p : *placed) {
            const QPointF dot = chart->mapToPosition(p.label.at, p.label.series);
            const QRectF box = p.item->boundingRect();
            p.item->setPos(dot +
                           (above ? QPointF(-box.width() / 2, -box.height() - 3) : QPointF(6, -box.height() / 2)));
            p.item->setVisible(plot.contains(dot));
        }
    });
}

void addLines(QChart* chart, const ChartSpec& spec)
{
    QAbstractAxis* along = nullptr;
    if (!spec.dates.isEmpty()) {
        auto* axis = new QDateTimeAxis;
        const QDate first = spec.dates.first(), last = spec.dates.last();
        axis->setFormat(first.daysTo(last) > 300 ? QStringLiteral("MM.yyyy") : QStringLiteral("dd.MM"));
        axis->setLabelsFont(smaller(axis->labelsFont(), 7));
        axis->setTickCount(std::min<int>(6, std::max<int>(2, int(spec.dates.size()))));
        // A single day still gets a span to stand in.
        axis->setRange(first.addDays(-1).startOfDay(), (last > first ? last : first).addDays(1).startOfDay());
        along = axis;
    } else {
        auto* axis = new QBarCategoryAxis;
        axis->append(spec.categories);
        axis->setLabelsFont(smaller(axis->labelsFont(), 7.5));
        along = axis;
    }
    along->setTitleText(spec.xTitle);
    chart->addAxis(along, Qt::AlignBottom);
    QValueAxis* values = valueAxis(spec, spec.yTitle);
    const auto [lo, hi] = valueRange(spec);
    values->setRange(lo, hi);
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    for (qsizetype i = 0; i < spec.series.size(); ++i) {
        auto* line = new QLineSeries;
        line->setName(spec.series[i].name);
        QPen pen(palette[(i + 1) % palette.size()], 2);
        line->setPen(pen);
        line->setPointsVisible(true);
        QList<PointLabel> labels;
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        for (qsizetype k = 0; k < spec.series[i].values.size(); ++k) {
            if (std::isnan(spec.series[i].values[k]))
                continue; // nothing there: the line goes from the point before to the next
            const double x =
                spec.dates.isEmpty() ? double(k) : double(spec.dates.value(k).startOfDay().toMSecsSinceEpoch());
            line->append(x, spec.series[i].values[k]);
            labels.append(
                {{x, spec.series[i].values[k]}, line, turkish.toString(spec.series[i].values[k], 'f', spec.decimals)});
        }
        chart->addSeries(line);
        line->attachAxis(along);
        line->attachAxis(values);
        // A few points carry their figure; many would only smudge the line.
        if (labels.size() <= 16)
            labelPoints(chart, labels, true);
    }
}

// A line across the plot at a threshold, for the legend to name.
QLineSeries* threshold(const QString& name, QPointF from, QPointF to)
{
    auto* line = new QLineSeries;
    line->setName(name);
    QPen pen(QColor(0x55, 0x55, 0x55), 1.2, Qt::DashLine);
    line->setPen(pen);
    line->append(from);
    line->append(to);
    return line;
}

void addScatter(QChart* chart, const ChartSpec& spec)
{
    double xMax = spec.xLine.value_or(0), yMin = std::min(0.0, spec.yLine.value_or(0)), yMax = spec.yLine.value_or(0);
    for (const ChartSpec::Point& p : spec.points) {
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    const double ySpan = std::max(1.0, yMax - yMin);
    QValueAxis* x = valueAxis(spec, spec.xTitle);
    QValueAxis* y = valueAxis(spec, spec.yTitle);
    x->setRange(0, xMax <= 0 ? 1 : xMax * 1.12);
    y->setRange(yMin < 0 ? yMin - ySpan * 0.08 : 0, yMax + ySpan * 0.12);
    x->applyNiceNumbers();
    y->applyNiceNumbers();
    const double xHi = x->max(), yLo = y->min(), yHi = y->max();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    QList<QScatterSeries*> groups;
    for (qsizetype g = 0; g < std::max<qsizetype>(1, spec.groups.size()); ++g) {
        auto* s = new QScatterSeries;
        s->setName(spec.groups.value(g));
        s->setMarkerSize(9);
        s->setColor(palette[g % palette.size()]);
        s->setBorderColor(palette[g % palette.size()].darker(130));
        groups << s;
    }
    for (const ChartSpec::Point& p : spec.points)
        groups[std::clamp<qsizetype>(p.group, 0, groups.size() - 1)]->append(p.x, p.y);
    for (QScatterSeries* s : groups) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    QList<QLineSeries*> lines;
    if (spec.xLine)
        lines << threshold(spec.xLineName, {*spec.xLine, yLo}, {*spec.xLine, yHi});
    if (spec.yLine)
        lines << threshold(spec.yLineName, {0, *spec.yLine}, {xHi, *spec.yLine});
    for (QLineSeries* l : lines) {
        chart->addSeries(l);
        l->attachAxis(x);
        l->attachAxis(y);
    }

    // Each dot is named beside it.
    QList<PointLabel> labels;
    for (const ChartSpec::Point& p : spec.points)
        labels.append({{p.x, p.y}, groups[std::clamp<qsizetype>(p.group, 0, groups.size() - 1)], p.label});
    labelPoints(chart, labels, false);
}

} // namespace

QChart* buildChart(const ChartSpec& spec)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(spec.title);
    QFont title = chart->titleFont();
    title.setPointSizeF(10);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Figures the Turkish way on the axes and labels: 1.234,5.
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    chart->setLocalizeNumbers(true);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(smaller(chart->legend()->font(), 7.5));
    if (spec.isEmpty()) {
        // Nothing to draw: the title and a word, not axes that count nothing.
        auto* note = new QGraphicsSimpleTextItem(QStringLiteral("Gösterilecek bir şey yok."), chart);
        note->setBrush(QColor(0x60, 0x60, 0x60));
        QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, [chart, note] {
            const QRectF box = note->boundingRect();
            note->setPos(chart->size().width() / 2 - box.width() / 2, chart->size().height() / 2 - box.height() / 2);
        });
        chart->legend()->setVisible(false);
        return chart;
    }
    switch (spec.kind) {
    case ChartSpec::Kind::Bars:
        addBars(chart, spec, false);
        break;
    case ChartSpec::Kind::HorizontalBars:
        addBars(chart, spec, true);
        break;
    case ChartSpec::Kind::Lines:
        addLines(chart, spec);
        break;
    case ChartSpec::Kind::Scatter:
        addScatter(chart, spec);
        break;
    }
    // One series names itself in the title; the legend is for telling several apart.
    chart->legend()->setVisible(spec.kind == ChartSpec::Kind::Scatter || spec.series.size() > 1);
    return chart;
}

QImage renderChart(const ChartSpec& spec, qreal scale)
{
    const QSizeF size(spec.width, spec.height);
    QGraphicsScene scene; // owns the chart from here on
    QChart* chart = buildChart(spec);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // A chart lays itself out on the layout request its resize posted; settle it before drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (chart->layout())
        chart->layout()->activate();
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    painter.end();
    return image;
}

QString chartDataUrl(const ChartSpec& spec)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    renderChart(spec).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace zs::charts
