// PolarPlot: drawing on the screen and onto any painter (printing): titles,
// the ring grid, both scales, curves and labels.

#include "curveshared_p.h"
#include "plotmath.h"
#include "polarplot.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

using namespace CurveShared;

namespace {

// Visits grid values from `from` one step `dir` at a time while their
// positions stay inside, numbering every step-th value; the count starts at
// `counter` and a number is due when it reaches 0.
template<typename Pos, typename Inside, typename Visit>
void walkGrid(double from, double dir, int limit, int counter, int step, Pos pos, Inside inside,
              Visit visit)
{
    for (int i = 0; i < limit; ++i, --counter) {
        const double v = from + i * dir;
        const int p = pos(v);
        if (!inside(p))
            break;
        const bool numbered = counter == 0;
        if (numbered)
            counter = step;
        visit(p, v, numbered);
    }
}

// Draws a scale's axis line and, when its grid steps lie at least a pixel
// apart, moves the painter to the scale's corner with the axis font; the
// caller restores the painter either way.
bool startScale(QPainter &painter, const QPen &pen, const QLine &axis, const QRect &rect,
                int gridPx, const QFont &font)
{
    painter.save();
    painter.setPen(pen);
    painter.drawLine(axis);
    if (gridPx < 1)
        return false;
    painter.translate(rect.topLeft());
    painter.setFont(font);
    return true;
}

} // namespace

QColor PolarPlot::lookColor(const QColor &color) const
{
    return isEnabled() ? color : disabledColor();
}

QPen PolarPlot::lookPen(QPen pen) const
{
    pen.setColor(lookColor(pen.color()));
    return pen;
}

void PolarPlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_bFastDrawing)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
    const QRect r = contentsRect();
    calculateRange(false);
    if (!calculateSize(painter.device(), painter.font(), r))
        return;
    drawTitle(painter, m_rcTitle);
    drawHorzTitle(painter, m_rcHorzTitle);
    drawVertTitle(painter, m_rcVertTitle);
    drawGrid(painter, m_rcData);
    drawHorzScale(painter, m_rcHorzScale);
    drawVertScale(painter, m_rcVertScale);
    if (isEnabled()) {
        for (PolarPlotCurve &c : m_listPolars)
            drawPolar(painter, m_rcData, c);
        for (PolarPlotLabel &l : m_listLabels)
            drawLabel(painter, m_rcData, l);
    }
    painter.end();
    if (r != m_rcLastContents) {
        m_rcLastContents = r;
        emit sizeRecalculated();
    }
}

void PolarPlot::updatePolars()
{
    // A painter opens on the widget only inside its paint event: ask for a
    // repaint of the data area when a curve changed since it was drawn.
    if (!isEnabled())
        return;
    for (const PolarPlotCurve &c : qAsConst(m_listPolars)) {
        if (!c.isValid()) {
            update(m_rcData.adjusted(-1, -1, 1, 1));
            return;
        }
    }
}

void PolarPlot::print(QPainter &painter, const QRect &rect, double scale)
{
    painter.setBackground(QBrush(bkgColor()));
    painter.eraseRect(rect);

    const PrintScale ps = printScale(painter.device(), this, scale);
    const QFont fontTitle = m_fontTitle, fontAxisTitle = m_fontAxisTitle, fontAxis = m_fontAxis;
    const QPen penBorder = m_penBorder, penGrid = m_penGrid;
    if (ps.fonts) {
        m_fontTitle = scaledFont(m_fontTitle, ps.f);
        m_fontAxisTitle = scaledFont(m_fontAxisTitle, ps.f);
        m_fontAxis = scaledFont(m_fontAxis, ps.f);
    }
    m_penBorder = scaledPen(m_penBorder, ps.f);
    m_penGrid = scaledPen(m_penGrid, ps.f);

    calculateRange(false);
    const bool laidOut = calculateSize(painter.device(), painter.font(), rect);
    // The layout measures with the painter, which keeps the axis font.
    painter.setFont(m_fontAxis);
    if (laidOut) {
        drawTitle(painter, m_rcTitle);
        drawHorzTitle(painter, m_rcHorzTitle);
        drawVertTitle(painter, m_rcVertTitle);
        drawGrid(painter, m_rcData);
        drawHorzScale(painter, m_rcHorzScale);
        drawVertScale(painter, m_rcVertScale);
        // Printed whether the widget is enabled or not.
        for (PolarPlotCurve &c : m_listPolars)
            drawCurveScaled(c, ps, [&](PolarPlotCurve &sc) { drawPolar(painter, m_rcData, sc); });
        for (PolarPlotLabel &l : m_listLabels)
            drawLabelScaled(l, ps, [&](PolarPlotLabel &sl) { drawLabel(painter, m_rcData, sl); });
    }

    m_fontTitle = fontTitle;
    m_fontAxisTitle = fontAxisTitle;
    m_fontAxis = fontAxis;
    m_penBorder = penBorder;
    m_penGrid = penGrid;
}

// ---------------------------------------------------------------- titles

void PolarPlot::drawTitle(QPainter &painter, QRect rect)
{
    if (m_bShowTitle && !m_sTitle.isEmpty())
        drawTitleText(painter, rect, m_sTitle, m_fontTitle, lookColor(m_crText));
}

void PolarPlot::drawHorzTitle(QPainter &painter, QRect rect)
{
    if (m_bShowHorzTitle && !m_sHorzTitle.isEmpty())
        drawTitleText(painter, rect, m_sHorzTitle, m_fontAxisTitle, lookColor(m_crText));
}

void PolarPlot::drawVertTitle(QPainter &painter, QRect rect)
{
    if (m_bShowVertTitle && !m_sVertTitle.isEmpty())
        drawUpwardTitleText(painter, rect, m_sVertTitle, m_fontAxisTitle, lookColor(m_crText));
}

// ---------------------------------------------------------------- rings

void PolarPlot::drawGrid(QPainter &painter, QRect rect)
{
    if (!m_bShowGrid)
        return;
    const int ringW = truncPx(std::floor(rect.width() * m_fGrid / m_fRange + 0.5));
    const int ringH = truncPx(std::floor(rect.height() * m_fGrid / m_fRange + 0.5));
    if (ringW < 1 || ringH < 1)
        return;
    painter.save();
    const QPointF centre(rect.left() + rect.width() / 2.0, rect.top() + rect.height() / 2.0);
    painter.setPen(lookPen(m_penGrid));
    painter.setBrush(QBrush(m_penGrid.color()));
    painter.drawEllipse(centre, 2.0, 2.0);
    painter.setBrush(Qt::NoBrush);

    // Rings out to half the range; a ring on the edge survives rounding.
    const double half = (m_fMax - m_fMin) / 2;
    const double last = half + half * 1e-12;
    const int limit = stepLimit(half, m_fGrid);
    int rings = 0;
    for (int i = 1; i < limit && i * m_fGrid <= last; ++i, ++rings) {
        const double k = i * m_fGrid;
        painter.drawEllipse(centre, double(truncPx(std::floor(m_fHorzFactor * k + 0.5))),
                            double(truncPx(std::floor(m_fVertFactor * k + 0.5))));
    }
    if (m_bShowGridScale) {
        // Each number where its ring crosses the horizontal through the
        // centre, on the right.
        painter.setFont(m_fontAxis);
        painter.setPen(m_penBorder.color());
        const QFontMetrics fm = painter.fontMetrics();
        const double mid = m_fMin + half;
        // A number on every step-th ring counted from the centre, so that
        // neighbouring numbers stay a ninth of the widest one apart, as on
        // the horizontal scale.
        const int labelW = qMax(fm.horizontalAdvance(numberText(m_fMin)),
                                fm.horizontalAdvance(numberText(m_fMax)));
        const int step = labelStride(labelW, ringW);
        for (int i = step; i <= rings; i += step) {
            const double k = i * m_fGrid;
            const QString text = numberText(m_bHorzScaleInverted ? mid - k : mid + k);
            const int tw = fm.horizontalAdvance(text), fh = fm.height();
            const int rx = truncPx(std::floor(m_fHorzFactor * k + 0.5));
            painter.drawText(
                QRect(truncPx(centre.x() + rx - tw / 2), truncPx(centre.y() - fh / 2), tw, fh),
                Qt::AlignCenter, text);
        }
    }
    painter.restore();
}

// ---------------------------------------------------------------- scales

void PolarPlot::drawHorzScale(QPainter &painter, QRect rect)
{
    if (!m_bShowHorzScale)
        return;
    const QPen pen = lookPen(m_penBorder);
    const int gridPx = truncPx(rect.width() * m_fGrid / m_fRange);
    if (!startScale(painter, pen, QLine(rect.topLeft(), rect.topRight()), rect, gridPx,
                    m_fontAxis)) {
        painter.restore();
        return;
    }
    const QFontMetrics fm = painter.fontMetrics();
    const QColor textColor = lookColor(m_crText);
    const int wm1 = rect.right() - rect.left();
    const int fh = fm.height(), tickArea = m_nGapY + m_nTickLenY;
    const int labelW
        = qMax(fm.horizontalAdvance(numberText(m_fMin)), fm.horizontalAdvance(numberText(m_fMax)));
    // A number every step-th grid line, counted from the centre.
    const int step = labelStride(labelW, gridPx);
    const bool inv = m_bHorzScaleInverted;
    auto pos = [&](double v) { return truncPx((inv ? m_fMax - v : v - m_fMin) * wm1 / m_fRange); };
    auto number = [&](int p, double v) {
        const QString text = numberText(v);
        const int tw = fm.horizontalAdvance(text);
        painter.setPen(textColor);
        painter.drawText(QRect(p - tw, tickArea, 2 * tw, fh), Qt::AlignCenter, text);
        painter.setPen(pen);
    };
    auto tick = [&](int p) { painter.drawLine(p, 0, p, m_nTickLenY); };

    const double centre = m_fMin + (m_fMax - m_fMin) / 2;
    // One grid step toward larger positions.
    const double right = inv ? -m_fGrid : m_fGrid;
    const int limit = stepLimit(m_fRange, m_fGrid);
    bool rightRoom = false;
    walkGrid(
        centre, right, limit, 0, step, pos, [&](int p) { return p <= wm1; },
        [&](int p, double v, bool numbered) {
            if (numbered)
                number(p, v);
            if (p > 0)
                tick(p);
            rightRoom = p < wm1 - labelW;
        });
    bool leftRoom = pos(centre) > labelW;
    walkGrid(
        centre - right, -right, limit, step - 1, step, pos, [](int p) { return p >= 0; },
        [&](int p, double v, bool numbered) {
            if (numbered)
                number(p, v);
            tick(p);
            leftRoom = p > labelW;
        });
    // Each end shows its own value when no grid line came near it.
    if (leftRoom)
        number(0, inv ? m_fMax : m_fMin);
    if (rightRoom)
        number(wm1, inv ? m_fMin : m_fMax);
    tick(0);
    tick(wm1);
    painter.restore();
}

void PolarPlot::drawVertScale(QPainter &painter, QRect rect)
{
    if (!m_bShowVertScale)
        return;
    const QPen pen = lookPen(m_penBorder);
    const int gridPx = truncPx(rect.height() * m_fGrid / m_fRange);
    if (!startScale(painter, pen, QLine(rect.topRight(), rect.bottomRight()), rect, gridPx,
                    m_fontAxis)) {
        painter.restore();
        return;
    }
    const QFontMetrics fm = painter.fontMetrics();
    const QColor textColor = lookColor(m_crText);
    const int ww = rect.width(), hm1 = rect.bottom() - rect.top();
    const int fh = fm.height();
    const int step = labelStride(fh, gridPx);
    const bool inv = m_bVertScaleInverted;
    auto pos = [&](double v) {
        const double d = (v - m_fMin) * hm1 / m_fRange;
        return truncPx(inv ? d : hm1 - d);
    };
    auto number = [&](int p, double v) {
        painter.setPen(textColor);
        painter.drawText(QRect(0, p - fh / 2, ww - m_nGapX - m_nTickLenX, fh),
                         Qt::AlignRight | Qt::AlignVCenter, numberText(v));
        painter.setPen(pen);
    };
    auto tick = [&](int p) { painter.drawLine(ww - 1 - m_nTickLenX, p, ww - 1, p); };

    const double centre = m_fMin + (m_fMax - m_fMin) / 2;
    // One grid step upwards.
    const double up = inv ? -m_fGrid : m_fGrid;
    const int limit = stepLimit(m_fRange, m_fGrid);
    bool topRoom = true;
    walkGrid(
        centre, up, limit, 0, step, pos, [](int p) { return p >= 0; },
        [&](int p, double v, bool numbered) {
            if (p <= hm1) {
                if (numbered)
                    number(p, v);
                tick(p);
            }
            topRoom = p > fh;
        });
    bool bottomRoom = pos(centre) < hm1 - fh;
    walkGrid(
        centre - up, -up, limit, step - 1, step, pos, [&](int p) { return p <= hm1; },
        [&](int p, double v, bool numbered) {
            if (numbered)
                number(p, v);
            tick(p);
            bottomRoom = p < hm1 - 2 * fh;
        });
    // Each end shows its own value when no grid line came near it.
    if (topRoom)
        number(0, inv ? m_fMin : m_fMax);
    if (bottomRoom)
        number(hm1, inv ? m_fMax : m_fMin);
    tick(0);
    tick(hm1);
    painter.restore();
}

// ---------------------------------------------------------------- curves and labels

void PolarPlot::drawPolar(QPainter &painter, QRect data, PolarPlotCurve &curve)
{
    // A null style character shows U+2121.
    CurveShared::drawCurve(painter, data, curve, m_vecPoints, drawMapping(), QChar(0x2121),
                           CharPlacement::LineBox);
}

void PolarPlot::drawLabel(QPainter &painter, QRect data, PolarPlotLabel &label)
{
    CurveShared::drawLabel(painter, data, label, drawMapping());
}
