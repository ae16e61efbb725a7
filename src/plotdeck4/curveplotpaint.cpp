// Drawing of a CurvePlot on the screen and onto any painter (printing).

#include "curveplot.h"
#include "curveshared_p.h"
#include "plotmath.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>
#include <limits>

using namespace CurveShared;

namespace {

QString fromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

} // namespace

// Applied to texts, borders and grid lines. Legend samples use the item's own pen and keep their
// colours while the plot is disabled.
QColor CurvePlot::lookColor(const QColor &color) const
{
    return isEnabled() ? color : disabledColor();
}

// Each paint computes the layout anew, so changed fonts, texts, ranges or sizes need no
// bookkeeping beyond a repaint.
void CurvePlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_bFastDrawing)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
    const QRect r = contentsRect();
    // Must come before the layout, which measures the numbers at the range ends and divides by the
    // ranges.
    calculateRange(false);
    // A refused layout leaves just the frame and background. The contents rectangle is not
    // recorded then, so the signal still comes with the first paint that succeeds.
    if (!calculateSize(painter.device(), r))
        return;
    drawAll(painter, isEnabled());
    // The painter is closed before the signal, because directly connected slots run inside emit,
    // while this method is still active.
    painter.end();
    if (r != m_rcLastContents) {
        // Stored before emitting, so a slot that causes another paint at the same size does not
        // trigger the signal again.
        m_rcLastContents = r;
        emit sizeRecalculated();
    }
}

void CurvePlot::drawAll(QPainter &painter, bool withData)
{
    // The order decides what covers what: grids first, then the axis lines and legend, and the
    // data on top.
    drawTitle(painter, m_rcTitle);
    drawHorzTitle(painter, m_rcHorzTitle);
    drawVertTitle(painter, m_rcVertTitle);
    drawHorzGrid(painter, m_rcData);
    drawVertGrid(painter, m_rcData);
    drawHorzScale(painter, m_rcHorzScale);
    drawVertScale(painter, m_rcVertScale);
    drawLegend(painter, m_rcLegend);
    if (!withData)
        return;
    // List order is drawing order, and labels follow after all curves so that no curve hides them.
    for (Curve &c : m_listCurves)
        drawCurve(painter, m_rcData, c);
    for (CurvePlotLabel &l : m_listLabels)
        drawLabel(painter, m_rcData, l);
}

// A disabled plot shows no curves, so there is nothing to repaint for it. The area is widened by
// one pixel on each side of the data.
void CurvePlot::updateCurves()
{
    // A painter opens on the widget only inside its paint event: ask for a
    // repaint of the data area, which draws the changed curves.
    if (isEnabled())
        update(m_rcData.adjusted(-1, -1, 1, 1));
}

// Lends the plot's members to the print: the originals are saved, scaled versions put in their
// place, the layout and drawing run on the painter's device, and the originals are put back. The
// rectangles and factors are not restored and describe the printed page until the next layout.
void CurvePlot::print(QPainter &painter, const QRect &rect, double scale)
{
    // eraseRect() fills with the painter's background brush, so the brush has to be set first.
    painter.setBackground(QBrush(bkgColor()));
    painter.eraseRect(rect);

    QPaintDevice *device = painter.device();
    const PrintScale ps = printScale(device, this, scale);
    const double f = ps.f;
    // Fonts are scaled only when printScale() asks for it, while pens and mark sizes always are.
    const bool fontsScaled = ps.fonts;

    // Every member changed below needs its copy here and its assignment at the end, or printing
    // would alter the plot on the screen.
    const QFont fontTitle = m_fontTitle, fontAxisTitle = m_fontAxisTitle;
    const QFont fontAxis = m_fontAxis, fontLegend = m_fontLegend;
    const QPen penBorder = m_penBorder, penGrid = m_penGrid;
    const QList<CurvePlotLegendItem> legendItems = m_listLegendItems;

    // Assigned directly and not through the setters, which would notify the parent layout of a
    // change that is undone before returning.
    if (fontsScaled) {
        m_fontTitle = scaledFont(m_fontTitle, f);
        m_fontAxisTitle = scaledFont(m_fontAxisTitle, f);
        m_fontAxis = scaledFont(m_fontAxis, f);
        m_fontLegend = scaledFont(m_fontLegend, f);
    }
    m_penBorder = scaledPen(m_penBorder, f);
    m_penGrid = scaledPen(m_penGrid, f);
    for (CurvePlotLegendItem &item : m_listLegendItems) {
        item.setPen(scaledPen(item.pen(), f));
        item.setDataPointMarkSize(scaledSize(item.dataPointMarkSize(), f));
        if (fontsScaled) {
            item.setStyleFont(scaledFont(item.styleFont(), f));
            item.setDataPointMarkFont(scaledFont(item.dataPointMarkFont(), f));
        }
    }

    // The same order as in paintEvent(), but after the scaling, so that the layout measures the
    // scaled fonts and pens.
    calculateRange(false);
    if (calculateSize(device, rect)) {
        // Curves and labels are held back here, because they are drawn below through scaled
        // versions. They are printed even when the plot is disabled.
        drawAll(painter, false);
        for (Curve &c : m_listCurves)
            drawCurveScaled(c, ps, [&](Curve &sc) { drawCurve(painter, m_rcData, sc); });
        for (CurvePlotLabel &l : m_listLabels)
            drawLabelScaled(l, ps, [&](CurvePlotLabel &sl) { drawLabel(painter, m_rcData, sl); });
    }

    // Reached whether or not the layout was accepted, so a refused print leaves the members
    // unchanged as well.
    m_fontTitle = fontTitle;
    m_fontAxisTitle = fontAxisTitle;
    m_fontAxis = fontAxis;
    m_fontLegend = fontLegend;
    m_penBorder = penBorder;
    m_penGrid = penGrid;
    m_listLegendItems = legendItems;
}

// ---------------------------------------------------------------- titles

void CurvePlot::drawTitle(QPainter &painter, QRect rect)
{
    if (m_bShowTitle && !m_sTitle.isEmpty())
        drawTitleText(painter, rect, m_sTitle, m_fontTitle, lookColor(m_crText));
}

void CurvePlot::drawHorzTitle(QPainter &painter, QRect rect)
{
    if (m_bShowHorzTitle && !m_sHorzTitle.isEmpty())
        drawTitleText(painter, rect, m_sHorzTitle, m_fontAxisTitle, lookColor(m_crText));
}

// The layout leaves no width for a hidden or empty title, so the same condition as in bands() is
// used here.
void CurvePlot::drawVertTitle(QPainter &painter, QRect rect)
{
    if (m_bShowVertTitle && !m_sVertTitle.isEmpty())
        drawUpwardTitleText(painter, rect, m_sVertTitle, m_fontAxisTitle, lookColor(m_crText));
}

// ---------------------------------------------------------------- grids

void CurvePlot::drawHorzGrid(QPainter &painter, QRect rect)
{
    if (!m_bShowHorzGrid)
        return;
    // Pixels run from 0 to w inclusive, so a value at the far end of the range falls on the last
    // column and not one past it.
    const int w = rect.width() - 1, h = rect.height() - 1;
    const double min = m_fHorzMin, max = m_fHorzMax, range = m_fHorzRange, grid = m_fHorzGrid;
    painter.save();
    painter.translate(rect.topLeft());
    QPen pen = m_penGrid;
    pen.setColor(lookColor(pen.color()));
    painter.setPen(pen);

    if (!m_vecHorzReplaceTexts.empty()) {
        // Entries without a partner in the other list are ignored.
        const size_t n = qMin(m_vecHorzReplaceTexts.size(), m_vecHorzReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
            const int x = truncPx((m_vecHorzReplaceValues[i] - min) * w / range);
            painter.drawLine(x, 0, x, h);
        }
        painter.drawLine(w, 0, w, h);
        painter.restore();
        return;
    }
    // Steps below one pixel draw nothing. A grid of zero also leaves here, before the divisions by
    // grid below.
    if (truncPx(rect.width() * grid / range) < 1) {
        painter.restore();
        return;
    }
    double start = m_fGridXStartAt;
    // Moves a start outside the range by whole steps, which keeps the lines on the same values.
    // With a range of 12 to 40 and step 5, start 0 becomes 10, just below the range, and start 50
    // becomes 15.
    if (start < min || start > max)
        start += std::trunc((min - start) / grid) * grid;
    const bool inv = m_bHorzScaleInverted;
    auto xOf = [&](double v) {
        return inv ? truncPx((max - v) * w / range) : truncPx((v - min) * w / range);
    };
    // On an inverted scale pixels rise as values fall. Turning the step round lets both loops keep
    // their direction: the first goes right, the second left.
    const double step = inv ? -grid : grid;
    // Bounds both loops by the number of steps in the range, in case the pixel tests do not end
    // them.
    const int limit = stepLimit(range, grid);
    for (int i = 0; i < limit; ++i) {
        // Computed from the start each time and not by repeated adding, so rounding errors do not
        // build up along the scale.
        const int x = xOf(start + i * step);
        if (x > w)
            break;
        // Columns left of the data are skipped, not treated as the end, since the adjusted start
        // may lie just below the minimum. Column 0 is left to the line of the vertical scale.
        if (x > 0)
            painter.drawLine(x, 0, x, h);
    }
    // Begins at 1, because the first loop has handled the start itself.
    for (int i = 1; i < limit; ++i) {
        const int x = xOf(start - i * step);
        if (x < 0)
            break;
        if (x < w)
            painter.drawLine(x, 0, x, h);
    }
    // Closes the data area on the right whether or not a step falls there. The left edge comes
    // from drawVertScale().
    painter.drawLine(w, 0, w, h);
    painter.restore();
}

void CurvePlot::drawVertGrid(QPainter &painter, QRect rect)
{
    if (!m_bShowVertGrid)
        return;
    const int w = rect.width() - 1, h = rect.height() - 1;
    const double min = m_fVertMin, max = m_fVertMax, range = m_fVertRange, grid = m_fVertGrid;
    painter.save();
    painter.translate(rect.topLeft());
    QPen pen = m_penGrid;
    pen.setColor(lookColor(pen.color()));
    painter.setPen(pen);

    if (!m_vecVertReplaceTexts.empty()) {
        const size_t n = qMin(m_vecVertReplaceTexts.size(), m_vecVertReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
            const int y = truncPx(h - (m_vecVertReplaceValues[i] - min) * h / range);
            painter.drawLine(0, y, w, y);
        }
        painter.drawLine(0, 0, w, 0);
        painter.restore();
        return;
    }
    // As in the horizontal grid, this also keeps a zero grid away from the division that follows.
    if (truncPx(rect.height() * grid / range) < 1) {
        painter.restore();
        return;
    }
    double start = m_fGridYStartAt;
    if (start < min || start > max)
        start += std::trunc((min - start) / grid) * grid;
    const bool inv = m_bVertScaleInverted;
    auto yOf = [&](double v) {
        return inv ? truncPx((v - min) * h / range) : truncPx(h - (v - min) * h / range);
    };
    // The direction in which y falls.
    const double step = inv ? -grid : grid;
    const int limit = stepLimit(range, grid);
    // Goes upward. A start just below the range gives a y beyond h, which is passed over until the
    // lines enter the data area. The bottom row itself is left to the horizontal scale's line.
    for (int i = 0; i < limit; ++i) {
        const int y = yOf(start + i * step);
        if (y < 0)
            break;
        if (y < h)
            painter.drawLine(0, y, w, y);
    }
    // Goes downward from the start and ends at the first line below the data.
    for (int i = 1; i < limit; ++i) {
        const int y = yOf(start - i * step);
        if (y > h)
            break;
        painter.drawLine(0, y, w, y);
    }
    // Closes the data area at the top. The bottom edge comes from drawHorzScale().
    painter.drawLine(0, 0, w, 0);
    painter.restore();
}

// ---------------------------------------------------------------- scales

void CurvePlot::drawHorzScale(QPainter &painter, QRect rect)
{
    painter.save();
    painter.translate(rect.topLeft());
    QPen pen = m_penBorder;
    pen.setColor(lookColor(pen.color()));
    painter.setPen(pen);
    const int w = rect.width() - 1;
    // Drawn even when the scale is hidden, since it is the bottom edge of the data area.
    painter.drawLine(0, 0, w, 0);
    if (!m_bShowHorzScale) {
        painter.restore();
        return;
    }
    painter.setFont(m_fontAxis);
    const QFontMetrics fm = painter.fontMetrics();
    const QColor textColor = lookColor(m_crText);
    const double min = m_fHorzMin, max = m_fHorzMax, range = m_fHorzRange, grid = m_fHorzGrid;
    // Numbers begin below the ticks and one gap. bands() reserves a tick, a gap and one and a half
    // text lines for this.
    const int textY = m_nSpaceY + m_nTickY, fh = fm.height();

    // Draws one number centred on x and then puts the pen back, since callers go on to draw ticks.
    // For a 30 pixel text at x = 100 the exact box spans 85 to 115, the wide one 70 to 130.
    auto drawLabelAt = [&](int x, const QString &text, bool exactWidth) {
        const int tw = fm.horizontalAdvance(text);
        painter.setPen(textColor);
        if (exactWidth)
            painter.drawText(QRect(x - tw / 2, textY, tw, fh), Qt::AlignRight | Qt::AlignVCenter,
                             text);
        else
            painter.drawText(QRect(x - tw, textY, 2 * tw, fh), Qt::AlignCenter, text);
        painter.setPen(pen);
    };

    if (!m_vecHorzReplaceTexts.empty()) {
        const size_t n = qMin(m_vecHorzReplaceTexts.size(), m_vecHorzReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
            const int x = truncPx((m_vecHorzReplaceValues[i] - min) * w / range);
            drawLabelAt(x, fromUtf8(m_vecHorzReplaceTexts[i]), true);
            painter.drawLine(x, 0, x, m_nTickY);
        }
        painter.drawLine(0, 0, 0, m_nTickY);
        painter.drawLine(w, 0, w, m_nTickY);
        painter.restore();
        return;
    }

    const int stepPx = truncPx(rect.width() * grid / range);
    if (stepPx < 1) {
        painter.restore();
        return;
    }
    const QString minText = scaleNumber(min, true);
    const QString maxText = scaleNumber(max, true);
    // The wider of the two end numbers stands for the width of all numbers. It sets both the label
    // stride and the distance kept from the ends.
    const int t = qMax(fm.horizontalAdvance(minText), fm.horizontalAdvance(maxText));
    // Every step gets a tick but only each k-th a number, so that numbers do not run into each
    // other.
    const int k = labelStride(t, stepPx);
    const int limit = stepLimit(range, grid);
    double start = m_fGridXStartAt;
    if (start < min || start > max) {
        start += std::trunc((min - start) / grid) * grid;
        // The jump above can stop just short of the range, so this moves the start inside it: 10
        // becomes 15 for a minimum of 12. Numbers are counted from the start, which should
        // therefore be a visible step.
        for (int i = 0; start < min && i < limit; ++i)
            start += grid;
    }
    const bool inv = m_bHorzScaleInverted;
    auto xOf = [&](double v) {
        return inv ? truncPx((max - v) * w / range) : truncPx((v - min) * w / range);
    };
    const double step = inv ? -grid : grid;
    const int minEnd = inv ? w : 0, maxEnd = inv ? 0 : w;
    // Begin at the largest int, so that when no step is visited both end numbers are still drawn.
    int nearMin = std::numeric_limits<int>::max(), nearMax = nearMin;
    // Records how near the steps come to each end, with or without a number. Since i counts away
    // from the start in both directions, a stride of 3 labels the start and each third step on
    // either side.
    auto visit = [&](int x, int i, double v, bool tick) {
        nearMin = qMin(nearMin, qAbs(x - minEnd));
        nearMax = qMin(nearMax, qAbs(x - maxEnd));
        if (tick)
            painter.drawLine(x, 0, x, m_nTickY);
        if (i % k == 0)
            drawLabelAt(x, scaleNumber(v, true), false);
    };
    for (int i = 0; i < limit; ++i) {
        const double v = start + i * step;
        const int x = xOf(v);
        if (x > w)
            break;
        // A step on column 0 gets its number but no tick here, because the end ticks are drawn
        // after the loops.
        if (x >= 0)
            visit(x, i, v, x > 0);
    }
    for (int i = 1; i < limit; ++i) {
        const double v = start - i * step;
        const int x = xOf(v);
        if (x < 0)
            break;
        visit(x, i, v, true);
    }
    // The range end gets its own number only if no step is closer than a number is wide: with t =
    // 30, a step 12 pixels away suppresses it and one 45 pixels away does not.
    if (nearMin > t)
        drawLabelAt(minEnd, minText, false);
    if (nearMax > t)
        drawLabelAt(maxEnd, maxText, false);
    painter.drawLine(0, 0, 0, m_nTickY);
    painter.drawLine(w, 0, w, m_nTickY);
    painter.restore();
}

void CurvePlot::drawVertScale(QPainter &painter, QRect rect)
{
    painter.save();
    painter.translate(rect.topLeft());
    QPen pen = m_penBorder;
    pen.setColor(lookColor(pen.color()));
    painter.setPen(pen);
    const int w = rect.width() - 1, h = rect.height() - 1;
    // Runs along the right side of the scale, which is the first column of the data, and is drawn
    // even when the scale is hidden.
    painter.drawLine(w, 0, w, h);
    if (!m_bShowVertScale) {
        painter.restore();
        return;
    }
    painter.setFont(m_fontAxis);
    const QFontMetrics fm = painter.fontMetrics();
    const QColor textColor = lookColor(m_crText);
    const double min = m_fVertMin, max = m_fVertMax, range = m_fVertRange, grid = m_fVertGrid;
    const int fh = fm.height();
    // Texts are right-aligned to end one gap before the ticks, so numbers of different length line
    // up at the axis.
    const int textW = rect.width() - m_nSpaceX - m_nTickX;

    auto drawLabelAt = [&](int y, const QString &text) {
        painter.setPen(textColor);
        painter.drawText(QRect(0, y - fh / 2, textW, fh), Qt::AlignRight | Qt::AlignVCenter, text);
        painter.setPen(pen);
    };

    if (!m_vecVertReplaceTexts.empty()) {
        const size_t n = qMin(m_vecVertReplaceTexts.size(), m_vecVertReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
            // Pixel rows grow downward, so the offset is taken from h: with h = 200 and a range of
            // 0 to 100 the value 25 falls on row 150.
            const int y = truncPx(h - (m_vecVertReplaceValues[i] - min) * h / range);
            drawLabelAt(y, fromUtf8(m_vecVertReplaceTexts[i]));
            painter.drawLine(w - m_nTickX, y, w, y);
        }
        painter.drawLine(w - m_nTickX, 0, w, 0);
        painter.drawLine(w - m_nTickX, h, w, h);
        painter.restore();
        return;
    }

    const int stepPx = truncPx(rect.height() * grid / range);
    if (stepPx < 1) {
        painter.restore();
        return;
    }
    // Numbers stand one above another here, so their height and not their width decides the stride
    // and the distance from the ends.
    const int t = fh;
    const int k = labelStride(t, stepPx);
    const int limit = stepLimit(range, grid);
    double start = m_fGridYStartAt;
    if (start < min || start > max) {
        // The same two moves as in the horizontal scale: whole steps towards the range, then on
        // until the start is inside it.
        start += std::trunc((min - start) / grid) * grid;
        for (int i = 0; start < min && i < limit; ++i)
            start += grid;
    }
    const bool inv = m_bVertScaleInverted;
    auto yOf = [&](double v) {
        return inv ? truncPx((v - min) * h / range) : truncPx(h - (v - min) * h / range);
    };
    const double step = inv ? -grid : grid;
    // The minimum is at the bottom unless the scale is inverted, and the end numbers follow it.
    const int minEnd = inv ? 0 : h, maxEnd = inv ? h : 0;
    int nearMin = std::numeric_limits<int>::max(), nearMax = nearMin;
    auto visit = [&](int y, int i, double v) {
        nearMin = qMin(nearMin, qAbs(y - minEnd));
        nearMax = qMin(nearMax, qAbs(y - maxEnd));
        painter.drawLine(w - m_nTickX, y, w, y);
        if (i % k == 0)
            drawLabelAt(y, scaleNumber(v, false));
    };
    for (int i = 0; i < limit; ++i) {
        const double v = start + i * step;
        const int y = yOf(v);
        if (y < 0)
            break;
        if (y <= h)
            visit(y, i, v);
    }
    for (int i = 1; i < limit; ++i) {
        const double v = start - i * step;
        const int y = yOf(v);
        if (y > h)
            break;
        if (y >= 0)
            visit(y, i, v);
    }
    // The end numbers give way to steps closer than one text height, so they do not overlap the
    // regular numbers.
    if (nearMin > t)
        drawLabelAt(minEnd, scaleNumber(min, false));
    if (nearMax > t)
        drawLabelAt(maxEnd, scaleNumber(max, false));
    painter.drawLine(w - m_nTickX, 0, w, 0);
    painter.drawLine(w - m_nTickX, h, w, h);
    painter.restore();
}

// ---------------------------------------------------------------- legend

void CurvePlot::drawLegend(QPainter &painter, QRect rect)
{
    if (!m_bShowLegend || m_listLegendItems.isEmpty())
        return;
    painter.save();
    painter.setFont(m_fontLegend);
    painter.translate(rect.topLeft());
    // One centimetre at the device's resolution. It must equal the sample width that bands()
    // includes in the cell width, or the text would be cut off or leave a gap.
    const int sampleW = qRound(painter.device()->logicalDpiX() / 2.54);
    const int n = m_listLegendItems.size();
    const int cellW = m_nLegendItemWidth, cellH = m_nLegendItemHeight;
    QPen framePen = m_penBorder;
    framePen.setColor(lookColor(framePen.color()));

    if (m_eLegendAlignment == Qt::AlignLeft || m_eLegendAlignment == Qt::AlignRight) {
        // Height of the column with two gaps between items. Three cells of 20 with a gap of 2 make
        // 68, and the frame adds two gaps above and below for 76.
        const int total = n * cellH + (n - 1) * 2 * m_nSpaceY;
        const int x = 2 * m_nSpaceX;
        const int y0 = rect.height() / 2 - total / 2;
        int y = y0;
        for (const CurvePlotLegendItem &item : qAsConst(m_listLegendItems)) {
            drawLegendItem(painter, item, x, y, sampleW, cellH, cellW);
            y += cellH + 2 * m_nSpaceY;
        }
        // drawLegendItem() leaves the clip on its last cell, and the frame around all cells would
        // be cut to it.
        painter.setClipping(false);
        painter.setPen(framePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, y0 - 2 * m_nSpaceY, rect.width() - 1, total + 4 * m_nSpaceY);
    } else {
        // With fewer items than columns only the used columns count, so a short legend is centred
        // with a frame that fits it.
        const int c = qMax(1, qMin(n, m_nLegendColumns));
        const int total = c * cellW + (c - 1) * 2 * m_nSpaceX;
        const int x0 = rect.width() / 2 - total / 2;
        for (int i = 0; i < n; ++i) {
            // Items fill the rows from left to right: with three columns, item 5 stands in column
            // 2 of row 1, both counted from 0.
            const int x = x0 + (i % c) * (cellW + 2 * m_nSpaceX);
            const int y = 2 * m_nSpaceY + (i / c) * (cellH + m_nSpaceY);
            drawLegendItem(painter, m_listLegendItems.at(i), x, y, sampleW, cellH, cellW);
        }
        painter.setClipping(false);
        painter.setPen(framePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(x0 - 2 * m_nSpaceX, 0, total + 4 * m_nSpaceX, rect.height() - 1);
    }
    painter.restore();
}

void CurvePlot::drawLegendItem(QPainter &painter, const CurvePlotLegendItem &item, int x, int y,
                               int sampleWidth, int sampleHeight, int itemWidth)
{
    // Confines thick pens and large glyphs to the sample box, so they do not spill over the text
    // or the next item.
    painter.setClipRect(x, y, sampleWidth, sampleHeight);
    painter.setPen(item.pen());
    const int cx = sampleWidth / 2, cy = sampleHeight / 2;
    switch (item.style()) {
    case Curve::StylePoints:
        painter.drawPoint(x + cx, y + cy);
        break;
    case Curve::StyleSteps:
    case Curve::StyleLines:
        painter.drawLine(x, y + cy, x + sampleWidth, y + cy);
        if (item.dataPointsMarks()) {
            if (!item.dataPointMarkChar().isNull()) {
                painter.setFont(item.dataPointMarkFont());
                drawGlyphCentred(painter, x + cx, y + cy, item.dataPointMarkChar());
            } else {
                // A point drawn with a round-capped pen is a filled dot as wide as the pen, so the
                // mark size is used as pen width.
                painter.setPen(QPen(QBrush(item.pen().color()), item.dataPointMarkSize(),
                                    Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
                painter.drawPoint(x + cx, y + cy);
            }
        }
        break;
    default:
        painter.setFont(item.styleFont());
        drawGlyphCentred(painter, x + cx, y + cy, item.styleChar());
        break;
    }
    // Widened to the whole cell for the box outline and the text. A text too long for the cell is
    // cut there.
    painter.setClipRect(x, y, itemWidth, sampleHeight);
    QPen border = m_penBorder;
    border.setColor(lookColor(border.color()));
    // This pen stays set for the text below, which therefore takes the border colour and not
    // m_crText.
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x, y, sampleWidth, sampleHeight);
    // The sample may have set a mark or style font, so the legend font is put back before the
    // text.
    painter.setFont(m_fontLegend);
    painter.drawText(
        QRect(x + sampleWidth + m_nSpaceX, y, itemWidth - m_nSpaceX - sampleWidth, sampleHeight),
        Qt::AlignLeft | Qt::AlignVCenter, item.text());
}

// ---------------------------------------------------------------- curves and labels

void CurvePlot::drawCurve(QPainter &painter, QRect rect, Curve &curve)
{
    // The rectangle and the mapping must come from the same layout. In print() the curve passed in
    // is a scaled one, while the point buffer is shared with screen drawing.
    CurveShared::drawCurve(painter, rect, curve, m_vecPoints, drawMapping(), QChar('!'),
                           CharPlacement::GlyphBox);
}

void CurvePlot::drawLabel(QPainter &painter, QRect rect, CurvePlotLabel &label)
{
    CurveShared::drawLabel(painter, rect, label, drawMapping());
}
