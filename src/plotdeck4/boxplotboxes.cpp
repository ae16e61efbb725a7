// The boxes of a BoxPlot: quartile box, whiskers, median and outliers.

#include "boxplot.h"
#include "histplot_p.h"

#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <cmath>

using namespace HistPlotShared;

// Slots are counted over visible series only, so a hidden one leaves no gap: with the second of
// three hidden, the first takes slot 0 and the third slot 1.
void BoxPlot::drawSeries(QPainter &painter, double printFactor)
{
    int slot = 0;
    for (BoxItem &b : m_listSeries) {
        if (!b.visible())
            continue;
        // drawBox reads pen and marker size from the item itself, so for a printout they are
        // changed in place and put back right after. A factor of zero or less draws them as they
        // are.
        if (printFactor > 0.0) {
            const QPen pen = b.pen();
            const int size = b.outliersSize();
            b.setPen(scaledPen(pen, printFactor));
            b.setOutliersSize(scaledSize(size, printFactor));
            drawBox(painter, m_rcData, b, slot);
            b.setPen(pen);
            b.setOutliersSize(size);
        } else {
            drawBox(painter, m_rcData, b, slot);
        }
        ++slot;
    }
}

// Sets the painter for the style's markers; false for a style that draws none.
static bool setOutlierLook(QPainter &painter, BoxItem::OutliersStyle style, const QPen &pen)
{
    switch (style) {
    case BoxItem::OutliersFilledCircle:
    case BoxItem::OutliersFilledSquare:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(pen.color()));
        return true;
    case BoxItem::OutliersCircle:
    case BoxItem::OutliersSquare:
    case BoxItem::OutliersXCross:
    case BoxItem::OutliersCross:
    case BoxItem::OutliersStar:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        return true;
    }
    return false;
}

// Centres the marker on (x, y) in a square of side s: for s = 6 at (10, 20) it spans 7..13 by
// 17..23. The star is both crosses on top of each other. Pen and brush must already be set by
// setOutlierLook.
static void drawOutlier(QPainter &painter, BoxItem::OutliersStyle style, double x, double y,
                        double s)
{
    const double r = s / 2;
    const QRectF square(x - r, y - r, s, s);
    const bool diagonals = style == BoxItem::OutliersXCross || style == BoxItem::OutliersStar;
    const bool straight = style == BoxItem::OutliersCross || style == BoxItem::OutliersStar;
    switch (style) {
    case BoxItem::OutliersFilledCircle:
    case BoxItem::OutliersCircle:
        painter.drawEllipse(square);
        break;
    case BoxItem::OutliersFilledSquare:
    case BoxItem::OutliersSquare:
        painter.drawRect(square);
        break;
    default:
        break;
    }
    if (diagonals) {
        painter.drawLine(QLineF(square.topLeft(), square.bottomRight()));
        painter.drawLine(QLineF(square.bottomLeft(), square.topRight()));
    }
    if (straight) {
        painter.drawLine(QLineF(x - r, y, x + r, y));
        painter.drawLine(QLineF(x, y - r, x, y + r));
    }
}

// Draws one series, category by category, in coordinates relative to the top left of rect. Pixel y
// grows downward, so values are measured up from the bottom: with height 200, minimum 0 and factor
// 2, the value 30 lands at 200 - 60 = 140. Categories without a label are not drawn.
void BoxPlot::drawBox(QPainter &painter, QRect rect, BoxItem &box, int slot)
{
    const QList<double> median = box.data();
    const QList<double> q1 = box.dataQ1();
    const QList<double> q3 = box.dataQ3();
    const QList<QList<double>> outliers = box.dataOutliers();
    const int count = qMin(median.size(), m_listHorzLabels.size());
    const QPen pen = box.pen();
    const int p = pen.width();
    const double S = m_fVertFactor;
    const double heightD = rect.height();
    auto y = [&](double v) { return clampPx(heightD - (v - m_fVertMin) * S); };
    QPen medianPen = pen;
    // The median line is twice as thick as the outline, 6 for a pen of 3. A pen of width 0 still
    // draws a thin line, so it counts as 1 here.
    const int q = p == 0 ? 2 : 2 * p;
    medianPen.setWidth(q);
    const bool markers = m_bDrawWithOutliers && !outliers.isEmpty();

    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    for (int i = 0; i < count; ++i) {
        // With offset 10, category width 60, bar width 20 and gap 5, category 2 in slot 1 starts
        // at 10 + 120 + 25 = 155.
        const double x0 = clampPx(m_nBarOffset + double(i) * m_nCategoryWidth
                                  + double(slot) * (m_nBarWidth + m_nBarGap));
        const double w0 = m_nBarWidth;
        const double xc = x0 + w0 / 2;
        const double iqr = q3.at(i) - q1.at(i);

        double x = x0, w = w0, top = y(q3.at(i)), h = clampPx(S * iqr);
        // A wide pen straddles the line it follows, so the box moves in by half the pen and
        // shrinks to keep its outline close to the bar. For p = 4 and w = 20, x grows by 2 and w
        // becomes 20 - 2 - 1.5 = 16.5.
        if (p > 1) {
            x += p / 2.0;
            top += p / 2.0;
            w -= p / 2.0;
            h -= p / 2.0;
            if (p > 2) {
                w -= (p - 1) / 2.0;
                h -= (p - 1) / 2.0;
            }
        }
        // A value that is not a number stands for a missing one: it draws
        // nothing (a missing quartile: neither box nor whiskers).
        painter.setPen(pen);
        painter.setBrush(box.brush());
        if (!std::isnan(iqr))
            painter.drawRect(QRectF(x, top, w, h));

        // Quartiles that are equal give no whiskers, and a NaN fails this comparison as well.
        if (S * 1.5 * iqr > 0.0) {
            const double upper = y(q3.at(i) + 1.5 * iqr);
            const double lower = y(q1.at(i) - 1.5 * iqr);
            // The cap is a fifth of the box but at least three pen widths: 4 for w = 20 and p = 1,
            // 6 for w = 19 and p = 2.
            const double cap = qMax(w / 5, 3.0 * p);
            painter.drawLine(QLineF(xc, upper, xc, top));
            painter.drawLine(QLineF(xc, lower, xc, top + h));
            painter.drawLine(QLineF(xc - cap / 2, upper, xc + cap / 2, upper));
            painter.drawLine(QLineF(xc - cap / 2, lower, xc + cap / 2, lower));
        }

        if (!std::isnan(median.at(i))) {
            painter.setPen(medianPen);
            const double ym = y(median.at(i));
            // A square pen cap reaches q / 2 past each end, so the line is shortened by that much
            // on both sides to end flush with the bar.
            painter.drawLine(QLineF(x0 + q / 2.0, ym, x0 + w0 - q / 2.0, ym));
        }

        // A list that is not empty has one entry per median, as setData ensures, so at(i) below
        // stays in range.
        if (markers && setOutlierLook(painter, box.outliersStyle(), pen)) {
            const double s = box.outliersSize();
            for (double v : outliers.at(i))
                if (!std::isnan(v))
                    drawOutlier(painter, box.outliersStyle(), xc,
                                heightD - roundPx((v - m_fVertMin) * S), s);
        }
    }
    painter.restore();
}

void BoxPlot::setLegendSymbolLook(QPainter &painter, const ChartLegendItem &item)
{
    if (item.brush().style() != Qt::NoBrush) {
        HistPlotBase::setLegendSymbolLook(painter, item);
        return;
    }
    // A box without fill shows in the legend as a patch of its pen colour.
    painter.setBrush(QBrush(item.pen().color()));
    // Integer division halves the border: a pen of 3 gives 1, and a pen of 1 gives 0, which Qt
    // draws as a hairline.
    painter.setPen(QPen(QBrush(borderPen().color()), item.pen().width() / 2, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
}
