// Drawing of a CurvePlot on the screen and onto any painter (printing).

#include "curveplot.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString fromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

// Truncation toward zero into the int range; values come from the scale
// conversions and may be far outside the drawing for points off scale.
int truncPx(double v)
{
    if (!(v == v))
        return 0;
    const double lim = double(std::numeric_limits<int>::max() / 2);
    return int(qBound(-lim, v, lim));
}

// Pen widths grow with the print scale; a cosmetic pen becomes one scaled pixel.
QPen scaledPen(QPen pen, double f)
{
    const double w = pen.widthF();
    pen.setWidth(w == 0.0 ? qRound(f) : qRound(w * f));
    return pen;
}

int scaledSize(int size, double f)
{
    return size == 0 ? qRound(f) : qRound(size * f);
}

QFont scaledFont(QFont font, double f)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * f));
    return font;
}

// Draws a character with the centre of its bounding box on (x, y).
void drawCenteredChar(QPainter &p, double x, double y, QChar ch)
{
    const QRect br = p.fontMetrics().boundingRect(ch);
    p.drawText(QPointF(x - br.width() / 2, y + br.height() / 2), QString(ch));
}

// Upper bound of grid lines a walk may visit: the layout guarantees at least
// one pixel per step, so this never cuts a valid walk short, but it ends the
// walk when the values are too large to advance by one step.
int stepLimit(double range, double grid)
{
    const double n = range / grid;
    return n < 1e7 ? int(n) + 4 : 10000004;
}

// Collapses each run of consecutive points that share one pixel column to
// its first, lowest, highest and last point, in their order: the stroke
// covers the same pixels with far fewer segments. Works in place; returns
// the new count.
int collapseColumns(QPointF *pts, int n)
{
    int r = 0;
    int i = 0;
    while (i < n) {
        const int col = truncPx(std::floor(pts[i].x()));
        int lo = i, hi = i;
        int j = i + 1;
        for (; j < n && truncPx(std::floor(pts[j].x())) == col; ++j) {
            if (pts[j].y() < pts[lo].y())
                lo = j;
            else if (pts[j].y() > pts[hi].y())
                hi = j;
        }
        // Increasing indices, each at or after its write position, so no
        // point is overwritten before it is read.
        const int keep[4] = {i, qMin(lo, hi), qMax(lo, hi), j - 1};
        int prev = -1;
        for (int k : keep) {
            if (k > prev) {
                pts[r++] = pts[k];
                prev = k;
            }
        }
        i = j;
    }
    return r;
}

} // namespace

QColor CurvePlot::disabledColor() const
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

QColor CurvePlot::lookColor(const QColor &color) const
{
    return isEnabled() ? color : disabledColor();
}

void CurvePlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_bFastDrawing)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
    const QRect r = contentsRect();
    calculateRange(false);
    if (!calculateSize(painter.device(), r))
        return;
    drawAll(painter, isEnabled());
    painter.end();
    if (r != m_rcLastContents) {
        m_rcLastContents = r;
        emit sizeRecalculated();
    }
}

void CurvePlot::drawAll(QPainter &painter, bool withData)
{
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
    // One clip and one saved state for all curves: plots with hundreds of
    // short curves (saccades) spent much of their painting on per-curve
    // state changes.
    painter.save();
    painter.setClipRect(m_rcData);
    for (Curve &c : m_listCurves)
        drawCurve(painter, m_rcData, c);
    painter.restore();
    for (CurvePlotLabel &l : m_listLabels)
        drawLabel(painter, m_rcData, l);
}

void CurvePlot::updateCurves()
{
    // A painter opens on the widget only inside its paint event: ask for a
    // repaint of the data area, which draws the changed curves.
    if (isEnabled())
        update(m_rcData.adjusted(-1, -1, 1, 1));
}

void CurvePlot::print(QPainter &painter, const QRect &rect, double scale)
{
    painter.setBackground(QBrush(bkgColor()));
    painter.eraseRect(rect);

    double f = 1.0;
    bool fontsScaled = false;
    if (scale > 1.001) {
        f = scale;
        fontsScaled = true;
    }
    QPaintDevice *device = painter.device();
    if (!fontsScaled && device->logicalDpiX() > logicalDpiX())
        f = double(device->logicalDpiX()) / logicalDpiX();

    const QFont fontTitle = m_fontTitle, fontAxisTitle = m_fontAxisTitle;
    const QFont fontAxis = m_fontAxis, fontLegend = m_fontLegend;
    const QPen penBorder = m_penBorder, penGrid = m_penGrid;
    const QList<CurvePlotLegendItem> legendItems = m_listLegendItems;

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

    calculateRange(false);
    if (calculateSize(device, rect)) {
        drawAll(painter, false);
        painter.save();
        painter.setClipRect(m_rcData);
        for (Curve &c : m_listCurves) {
            const QPen pen = c.pen();
            const int markSize = c.dataPointMarkSize();
            const QFont styleFont = c.styleFont(), markFont = c.dataPointMarkFont();
            c.setPen(scaledPen(pen, f));
            c.setDataPointMarkSize(scaledSize(markSize, f));
            if (fontsScaled) {
                c.setStyleFont(scaledFont(styleFont, f));
                c.setDataPointMarkFont(scaledFont(markFont, f));
            }
            drawCurve(painter, m_rcData, c);
            c.setPen(pen);
            c.setDataPointMarkSize(markSize);
            c.setStyleFont(styleFont);
            c.setDataPointMarkFont(markFont);
        }
        painter.restore();
        for (CurvePlotLabel &l : m_listLabels) {
            const QPen framePen = l.framePen();
            const QFont textFont = l.textFont();
            const int hm = l.horzMargin(), vm = l.vertMargin();
            l.setFramePen(scaledPen(framePen, f));
            l.setMargins(qRound(hm * f), qRound(vm * f));
            if (fontsScaled)
                l.setTextFont(scaledFont(textFont, f));
            drawLabel(painter, m_rcData, l);
            l.setFramePen(framePen);
            l.setMargins(hm, vm);
            l.setTextFont(textFont);
        }
    }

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
    if (!m_bShowTitle || m_sTitle.isEmpty())
        return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setFont(m_fontTitle);
    painter.setPen(lookColor(m_crText));
    painter.drawText(QRect(0, 0, rect.width(), rect.height()), Qt::AlignCenter, m_sTitle);
    painter.restore();
}

void CurvePlot::drawHorzTitle(QPainter &painter, QRect rect)
{
    if (!m_bShowHorzTitle || m_sHorzTitle.isEmpty())
        return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setFont(m_fontAxisTitle);
    painter.setPen(lookColor(m_crText));
    painter.drawText(QRect(0, 0, rect.width(), rect.height()), Qt::AlignCenter, m_sHorzTitle);
    painter.restore();
}

void CurvePlot::drawVertTitle(QPainter &painter, QRect rect)
{
    if (!m_bShowVertTitle || m_sVertTitle.isEmpty())
        return;
    painter.save();
    painter.translate(rect.left(), rect.top() + rect.height());
    painter.rotate(-90);
    painter.setFont(m_fontAxisTitle);
    painter.setPen(lookColor(m_crText));
    painter.drawText(QRect(0, 0, rect.height(), rect.width()), Qt::AlignCenter, m_sVertTitle);
    painter.restore();
}

// ---------------------------------------------------------------- grids

void CurvePlot::drawHorzGrid(QPainter &painter, QRect rect)
{
    if (!m_bShowHorzGrid)
        return;
    const int w = rect.width() - 1, h = rect.height() - 1;
    const double min = m_fHorzMin, max = m_fHorzMax, range = m_fHorzRange, grid = m_fHorzGrid;
    painter.save();
    painter.translate(rect.topLeft());
    QPen pen = m_penGrid;
    pen.setColor(lookColor(pen.color()));
    painter.setPen(pen);

    if (!m_vecHorzReplaceTexts.empty()) {
        const size_t n = qMin(m_vecHorzReplaceTexts.size(), m_vecHorzReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
            const int x = truncPx((m_vecHorzReplaceValues[i] - min) * w / range);
            painter.drawLine(x, 0, x, h);
        }
        painter.drawLine(w, 0, w, h);
        painter.restore();
        return;
    }
    if (truncPx(rect.width() * grid / range) < 1) {
        painter.restore();
        return;
    }
    double start = m_fGridXStartAt;
    if (start < min || start > max)
        start += std::trunc((min - start) / grid) * grid;
    const bool inv = m_bHorzScaleInverted;
    auto xOf = [&](double v) {
        return inv ? truncPx((max - v) * w / range) : truncPx((v - min) * w / range);
    };
    const double step = inv ? -grid : grid;
    const int limit = stepLimit(range, grid);
    for (int i = 0; i < limit; ++i) {
        const int x = xOf(start + i * step);
        if (x > w)
            break;
        if (x > 0)
            painter.drawLine(x, 0, x, h);
    }
    for (int i = 1; i < limit; ++i) {
        const int x = xOf(start - i * step);
        if (x < 0)
            break;
        if (x < w)
            painter.drawLine(x, 0, x, h);
    }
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
    for (int i = 0; i < limit; ++i) {
        const int y = yOf(start + i * step);
        if (y < 0)
            break;
        if (y < h)
            painter.drawLine(0, y, w, y);
    }
    for (int i = 1; i < limit; ++i) {
        const int y = yOf(start - i * step);
        if (y > h)
            break;
        painter.drawLine(0, y, w, y);
    }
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
    painter.drawLine(0, 0, w, 0);
    if (!m_bShowHorzScale) {
        painter.restore();
        return;
    }
    painter.setFont(m_fontAxis);
    const QFontMetrics fm = painter.fontMetrics();
    const QColor textColor = lookColor(m_crText);
    const double min = m_fHorzMin, max = m_fHorzMax, range = m_fHorzRange, grid = m_fHorzGrid;
    const int textY = m_nSpaceY + m_nTickY, fh = fm.height();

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
    const QString minText = m_locale.toString(min, 'f', m_nHorzPrecision);
    const QString maxText = m_locale.toString(max, 'f', m_nHorzPrecision);
    const int t = qMax(fm.horizontalAdvance(minText), fm.horizontalAdvance(maxText));
    const int k = (10 * t / 9) / stepPx + 1;
    const int limit = stepLimit(range, grid);
    double start = m_fGridXStartAt;
    if (start < min || start > max) {
        start += std::trunc((min - start) / grid) * grid;
        for (int i = 0; start < min && i < limit; ++i)
            start += grid;
    }
    const bool inv = m_bHorzScaleInverted;
    auto xOf = [&](double v) {
        return inv ? truncPx((max - v) * w / range) : truncPx((v - min) * w / range);
    };
    const double step = inv ? -grid : grid;
    const int minEnd = inv ? w : 0, maxEnd = inv ? 0 : w;
    int nearMin = std::numeric_limits<int>::max(), nearMax = nearMin;
    auto visit = [&](int x, int i, double v, bool tick) {
        nearMin = qMin(nearMin, qAbs(x - minEnd));
        nearMax = qMin(nearMax, qAbs(x - maxEnd));
        if (tick)
            painter.drawLine(x, 0, x, m_nTickY);
        if (i % k == 0)
            drawLabelAt(x, m_locale.toString(v, 'f', m_nHorzPrecision), false);
    };
    for (int i = 0; i < limit; ++i) {
        const double v = start + i * step;
        const int x = xOf(v);
        if (x > w)
            break;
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
    const int textW = rect.width() - m_nSpaceX - m_nTickX;

    auto drawLabelAt = [&](int y, const QString &text) {
        painter.setPen(textColor);
        painter.drawText(QRect(0, y - fh / 2, textW, fh), Qt::AlignRight | Qt::AlignVCenter, text);
        painter.setPen(pen);
    };

    if (!m_vecVertReplaceTexts.empty()) {
        const size_t n = qMin(m_vecVertReplaceTexts.size(), m_vecVertReplaceValues.size());
        for (size_t i = 0; i < n; ++i) {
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
    const int t = fh;
    const int k = (10 * t / 9) / stepPx + 1;
    const int limit = stepLimit(range, grid);
    double start = m_fGridYStartAt;
    if (start < min || start > max) {
        start += std::trunc((min - start) / grid) * grid;
        for (int i = 0; start < min && i < limit; ++i)
            start += grid;
    }
    const bool inv = m_bVertScaleInverted;
    auto yOf = [&](double v) {
        return inv ? truncPx((v - min) * h / range) : truncPx(h - (v - min) * h / range);
    };
    const double step = inv ? -grid : grid;
    const int minEnd = inv ? 0 : h, maxEnd = inv ? h : 0;
    int nearMin = std::numeric_limits<int>::max(), nearMax = nearMin;
    auto visit = [&](int y, int i, double v) {
        nearMin = qMin(nearMin, qAbs(y - minEnd));
        nearMax = qMin(nearMax, qAbs(y - maxEnd));
        painter.drawLine(w - m_nTickX, y, w, y);
        if (i % k == 0)
            drawLabelAt(y, m_locale.toString(v, 'f', m_nVertPrecision));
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
    if (nearMin > t)
        drawLabelAt(minEnd, m_locale.toString(min, 'f', m_nVertPrecision));
    if (nearMax > t)
        drawLabelAt(maxEnd, m_locale.toString(max, 'f', m_nVertPrecision));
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
    const int sampleW = qRound(painter.device()->logicalDpiX() / 2.54);
    const int n = m_listLegendItems.size();
    const int cellW = m_nLegendItemWidth, cellH = m_nLegendItemHeight;
    QPen framePen = m_penBorder;
    framePen.setColor(lookColor(framePen.color()));

    if (m_eLegendAlignment == Qt::AlignLeft || m_eLegendAlignment == Qt::AlignRight) {
        const int total = n * cellH + (n - 1) * 2 * m_nSpaceY;
        const int x = 2 * m_nSpaceX;
        const int y0 = rect.height() / 2 - total / 2;
        int y = y0;
        for (const CurvePlotLegendItem &item : qAsConst(m_listLegendItems)) {
            drawLegendItem(painter, item, x, y, sampleW, cellH, cellW);
            y += cellH + 2 * m_nSpaceY;
        }
        painter.setClipping(false);
        painter.setPen(framePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, y0 - 2 * m_nSpaceY, rect.width() - 1, total + 4 * m_nSpaceY);
    } else {
        const int c = qMax(1, qMin(n, m_nLegendColumns));
        const int total = c * cellW + (c - 1) * 2 * m_nSpaceX;
        const int x0 = rect.width() / 2 - total / 2;
        for (int i = 0; i < n; ++i) {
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
                drawCenteredChar(painter, x + cx, y + cy, item.dataPointMarkChar());
            } else {
                painter.setPen(QPen(QBrush(item.pen().color()), item.dataPointMarkSize(),
                                    Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
                painter.drawPoint(x + cx, y + cy);
            }
        }
        break;
    default:
        painter.setFont(item.styleFont());
        drawCenteredChar(painter, x + cx, y + cy, item.styleChar());
        break;
    }
    painter.setClipRect(x, y, itemWidth, sampleHeight);
    QPen border = m_penBorder;
    border.setColor(lookColor(border.color()));
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x, y, sampleWidth, sampleHeight);
    painter.setFont(m_fontLegend);
    painter.drawText(
        QRect(x + sampleWidth + m_nSpaceX, y, itemWidth - m_nSpaceX - sampleWidth, sampleHeight),
        Qt::AlignLeft | Qt::AlignVCenter, item.text());
}

// ---------------------------------------------------------------- curves and labels

void CurvePlot::drawCurve(QPainter &painter, QRect rect, Curve &curve)
{
    curve.validate();
    const QVector<QPointF> &data = curve.data();
    if (!curve.draw() || data.isEmpty())
        return;
    // The caller clips to rect and restores the painter's state after all
    // curves; points are placed in rect without a translation.
    painter.setPen(curve.pen());
    const double w = rect.right() - rect.left(), h = rect.bottom() - rect.top();
    const double hMin = m_fHorzMin, vMin = m_fVertMin;
    // Pixels per unit of the drawing, and the offsets of the inverted axes.
    const double sx = (m_bHorzScaleInverted ? -w : w) / m_fHorzRange;
    const double sy = (m_bVertScaleInverted ? h : -h) / m_fVertRange;
    const double ox = rect.left() + (m_bHorzScaleInverted ? w : 0.0);
    const double oy = rect.top() + (m_bVertScaleInverted ? 0.0 : h);

    const int n = data.size();
    const int needed = curve.style() == Curve::StyleSteps ? 2 * n - 1 : n;
    if (m_vecPoints.size() < needed)
        m_vecPoints.resize(needed);
    QPointF *out = m_vecPoints.data();
    const QPointF *in = data.constData();
    if (curve.style() == Curve::StyleSteps) {
        double px = ox + (in[0].x() - hMin) * sx, py = oy + (in[0].y() - vMin) * sy;
        out[0] = QPointF(px, py);
        for (int i = 1; i < n; ++i) {
            const double x = ox + (in[i].x() - hMin) * sx, y = oy + (in[i].y() - vMin) * sy;
            out[2 * i - 1] = QPointF(x, py);
            out[2 * i] = QPointF(x, y);
            py = y;
        }
    } else {
        for (int i = 0; i < n; ++i)
            out[i] = QPointF(ox + (in[i].x() - hMin) * sx, oy + (in[i].y() - vMin) * sy);
    }

    switch (curve.style()) {
    case Curve::StylePoints:
        painter.drawPoints(out, n);
        break;
    case Curve::StyleSteps:
        painter.drawPolyline(out, needed);
        break;
    case Curve::StyleLines:
        // Dense data, over the plot or over the few columns a short curve
        // spans (a saccade of a minute-long window): the marks are off, so
        // the buffer may be thinned.
        if (curve.dataPointMarks()
            || n <= 2 * (int(std::min(w, std::fabs(out[n - 1].x() - out[0].x()))) + 1)) {
            painter.drawPolyline(out, n);
        } else {
            painter.drawPolyline(out, collapseColumns(out, n));
        }
        if (curve.dataPointMarks()) {
            if (!curve.dataPointMarkChar().isNull()) {
                painter.setFont(curve.dataPointMarkFont());
                const QChar ch = curve.dataPointMarkChar();
                for (int i = 0; i < n; ++i)
                    drawCenteredChar(painter, out[i].x(), out[i].y(), ch);
            } else {
                painter.setPen(QPen(QBrush(curve.pen().color()), curve.dataPointMarkSize(),
                                    Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
                painter.drawPoints(out, n);
            }
        }
        break;
    case Curve::StyleChar: {
        painter.setFont(curve.styleFont());
        const QChar ch = curve.styleChar().isNull() ? QChar('!') : curve.styleChar();
        for (int i = 0; i < n; ++i)
            drawCenteredChar(painter, out[i].x(), out[i].y(), ch);
        break;
    }
    default:
        break;
    }
}

void CurvePlot::drawLabel(QPainter &painter, QRect rect, CurvePlotLabel &label)
{
    label.validate();
    if (!label.draw() || label.text().isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    const double w = rect.right() - rect.left(), h = rect.bottom() - rect.top();
    const QPointF pos = label.position();
    const double fx = (pos.x() - m_fHorzMin) / m_fHorzRange;
    const double fy = (pos.y() - m_fVertMin) / m_fVertRange;
    const double x = m_bHorzScaleInverted ? w - w * fx : w * fx;
    const double y = m_bVertScaleInverted ? h * fy : h - h * fy;
    painter.setFont(label.textFont());
    QRectF br
        = painter.boundingRect(QRectF(x, y, 1, 1), Qt::AlignLeft | Qt::AlignTop, label.text());
    br.setWidth(br.width() + label.horzMargin());
    br.setHeight(br.height() + label.vertMargin());
    if (label.shadow()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 128, 128, 128));
        painter.drawRoundedRect(br.translated(4, 4), 5, 5);
    }
    painter.setPen(label.framePen());
    painter.setBrush(label.backgroundBrush());
    painter.drawRoundedRect(br, 5, 5);
    painter.setPen(label.textPen());
    painter.drawText(br, Qt::AlignCenter, label.text());
    painter.restore();
}
