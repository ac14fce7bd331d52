#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zs {

// A chart as data: what a report wants drawn, without drawing it. Core builds it beside the rows
// it belongs to; the screens turn it into a live chart and printing into a picture inside the
// page (src/charts), so the screen and the paper show the same chart.
struct ChartSpec {
    enum class Kind {
        Bars,           // one bar per category, a bar set per series
        HorizontalBars, // the same lying down: long names read better
        Lines,          // a line per series over the categories, or over `dates`
        Scatter,        // named points, with optional threshold lines
    };

    struct Series {
        QString name;
        QList<double> values; // one per category (or date); NaN: nothing to show there
    };

    struct Point {
        double x = 0;
        double y = 0;
        QString label; // written beside the dot
        int group = 0; // index into `groups`: the dot's colour and legend entry
    };

    Kind kind = Kind::Bars;
    QString title;
    QString xTitle;
    QString yTitle;
    QStringList categories; // Bars, HorizontalBars, Lines
    QList<QDate> dates;     // Lines over time instead of categories
    QList<Series> series;
    QStringList groups; // Scatter: the legend's names, in colour order
    QList<Point> points;
    std::optional<double> xLine; // Scatter: a vertical threshold at this x
    std::optional<double> yLine; // Scatter: a horizontal threshold at this y
    QString xLineName;
    QString yLineName;
    int decimals = 0;     // of the value axis' labels
    bool fromZero = true; // the value axis starts at zero (a price history zooms in on its prices)
    // Its size on paper, in CSS pixels (96 to the inch); the picture is drawn finer than that.
    int width = 640;
    int height = 320;

    bool isEmpty() const
    {
        if (kind == Kind::Scatter)
            return points.isEmpty();
        for (const Series& s : series)
            if (!s.values.isEmpty())
                return false;
        return true;
    }
};

} // namespace zs
