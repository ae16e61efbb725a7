#ifndef HISTPLOTFIXTURE_H
#define HISTPLOTFIXTURE_H

// Helpers of the bar and box chart tests: charts with a data area of a known
// size and the pixel rows the chart's own mapping gives for values.

#include "widgetimage.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QWidget>

namespace HistFixture {

const QColor white(Qt::white);
const QColor black(Qt::black);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);

// The chart as it paints itself (a paint also lays it out).
inline QImage paint(QWidget &chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Resizes the chart until its data area is w x h pixels, without smoothing so
// that pixels are either painted or not. Set range and data first: the width
// of the value scale follows the range's labels.
template<typename Chart> void sizeDataArea(Chart &chart, int w, int h)
{
    chart.setFastDrawing(true);
    chart.resize(500, 400);
    paint(chart);
    for (int i = 0; i < 3; ++i) {
        const QRect d = chart.dataRect();
        if (d.size() == QSize(w, h))
            return;
        chart.resize(chart.width() + w - d.width(), chart.height() + h - d.height());
        paint(chart);
    }
}

// The chart painted without grid lines on a data area of 500 x 200, so that
// its categories are 100 pixels wide.
template<typename Chart> QImage paintWithoutGrid(Chart &chart)
{
    chart.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(chart, 500, 200);
    return paint(chart);
}

// Pixels per value unit of the last layout, read back through the chart's
// own mapping: the bottom row of the data area holds vertMin + 1 / factor.
template<typename Chart> double factor(const Chart &chart)
{
    return 1.0 / (chart.vertScaleValue(chart.dataRect().bottom()) - chart.vertMin());
}

// The widget row where value v begins: the inverse of vertScaleValue.
template<typename Chart> int rowOf(const Chart &chart, double v)
{
    return qRound(chart.dataRect().bottom() + 1 - (v - chart.vertMin()) * factor(chart));
}

// Category i of a data area whose categories are 100 pixels wide, above the
// value axis (its bottom row).
template<typename Chart> QRect categoryArea(const Chart &chart, int i)
{
    const QRect d = chart.dataRect();
    return QRect(d.left() + 100 * i, d.top(), 100, d.height() - 1);
}

// Whether a pixel of the colour lies within radius of (x, y).
inline bool colorNear(const QImage &image, int x, int y, const QColor &color, int radius)
{
    return countColor(image, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1), color)
        > 0;
}

} // namespace HistFixture

#endif // HISTPLOTFIXTURE_H
