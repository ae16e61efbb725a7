// PolarPlot: the range and grid rules, the layout of titles, scales and the
// data rectangle for one paint device, and the conversions between pixels
// and scale values.

#include "curveshared_p.h"
#include "plotmath.h"
#include "polarplot.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <cmath>

using namespace CurveShared;

// With x from 2 to 8 and y from -3 to 5 the scale becomes -3 to 8 and m_fRange 11.
void PolarPlot::calculateRange(bool force)
{
    if (m_eScaleType == ScaleAutomatic || force) {
        if (m_listPolars.isEmpty()) {
            m_fMin = 0.0;
            m_fMax = 100.0;
        } else {
            // One scale for both axes: the union of the x and the y values.
            // A curve without points reports 0..0 and so widens to 0.
            double lo, hi;
            // Starting from a real curve keeps an invented start value out of the union: data from
            // 40 to 60 stay 40 to 60.
            m_listPolars.first().horzRange(lo, hi);
            for (const PolarPlotCurve &c : qAsConst(m_listPolars)) {
                double a, b;
                c.horzRange(a, b);
                lo = qMin(lo, a);
                hi = qMax(hi, b);
                c.vertRange(a, b);
                lo = qMin(lo, a);
                hi = qMax(hi, b);
            }
            m_fMin = lo;
            m_fMax = hi;
        }
    }
    // Outside the condition, because setters may have moved the ends of a fixed range.
    m_fRange = m_fMax - m_fMin;
}

double PolarPlot::calculateGrid(double range)
{
    return niceGridStep(range, polarPlotGridRule);
}

void PolarPlot::adjustGrid()
{
    // Uses the ends rather than m_fRange, which is still the old value when adjustScale() calls
    // this.
    const double g = calculateGrid(m_fMax - m_fMin);
    // Also catches not-a-number.
    m_fGrid = g > 0.0 ? g : 0.0;
    m_nPrec = gridPrecision(m_fGrid);
}

void PolarPlot::adjustScale()
{
    calculateRange(true);
    // Data of one value give no grid step to round to: open the scale by one
    // unit on each side first.
    if (!(m_fMax - m_fMin > 0.0)) {
        // Saved because the first assignment overwrites it: a single value 5 opens to 4 and 6.
        const double v = m_fMin;
        m_fMin = v - 1.0;
        m_fMax = v + 1.0;
    }
    // The unrounded ends are needed again for the quarter-step test.
    const double lo = m_fMin, hi = m_fMax;
    adjustGrid();
    const double g = m_fGrid;
    if (g > 0.0) {
        // With a step of 10, data from 1 to 97 first round to 0 and 100. The lower gap of 1 is
        // under 2.5, so the minimum drops to -10; the upper gap of 3 is enough.
        m_fMin = roundDownToStep(lo, g);
        m_fMax = roundUpToStep(hi, g);
        // Data never sit within a quarter step of either end.
        if (lo - m_fMin < g / 4)
            m_fMin -= g;
        if (m_fMax - hi < g / 4)
            m_fMax += g;
    }
    // Must precede the layout, which divides by it.
    m_fRange = m_fMax - m_fMin;
    calculateSize(this, font(), contentsRect());
}

void PolarPlot::updateFactors()
{
    calculateRange(false);
    calculateSize(this, font(), contentsRect());
}

QString PolarPlot::numberText(double v) const
{
    // Fixed notation, so all numbers of a scale show the same count of decimals.
    return m_locale.toString(v, 'f', m_nPrec);
}

// What a layout puts around the data on one device.
struct PolarPlot::Bands
{
    PlotSpacing spacing;
    int titleH, horzTitleH, horzScaleH, vertTitleW, rightPad, topPad, leftW;

    // Widening the first operand makes the whole sum 64-bit, so wide texts cannot overflow int.
    qint64 width() const { return qint64(rightPad) + leftW + vertTitleW; }
    qint64 height() const { return qint64(topPad) + horzScaleH + horzTitleH + titleH; }
};

PolarPlot::Bands PolarPlot::bands(const QPaintDevice *device, const QFont &painterFont) const
{
    auto *dev = const_cast<QPaintDevice *>(device);
    Bands b;
    b.spacing = plotSpacing(device);

    // Metrics are bound to the device, so the bands come out in its own pixels, on paper as on
    // screen.
    const QFontMetrics fmTitle(m_fontTitle, dev);
    const QFontMetrics fmAxisTitle(m_fontAxisTitle, dev);
    const QFontMetrics fmAxis(m_fontAxis, dev);

    // Height of the font measured last, which sizes a hidden horizontal scale.
    int lastH = QFontMetrics(painterFont, dev).height();
    b.titleH = 0;
    if (m_bShowTitle && !m_sTitle.isEmpty()) {
        lastH = fmTitle.height();
        b.titleH = 3 * lastH / 2;
    }
    b.horzTitleH = 0;
    if (m_bShowHorzTitle && !m_sHorzTitle.isEmpty()) {
        lastH = fmAxisTitle.height();
        b.horzTitleH = 3 * lastH / 2;
    }
    // A hidden scale still leaves half a text line below the data. The order of the measurements
    // above matters: a shown axis title decides that height before the main title, and the
    // painter's font only when neither is shown.
    b.horzScaleH
        = m_bShowHorzScale ? 3 * fmAxis.height() / 2 + b.spacing.gapY + b.spacing.tickY : lastH / 2;
    // The title runs upwards, so its font height sets the width.
    b.vertTitleW = m_bShowVertTitle && !m_sVertTitle.isEmpty() ? 2 * fmAxisTitle.height() : 0;
    int vertScaleW = 0;
    if (m_bShowVertScale) {
        const int textW = !m_sVertScaleWidthTemplate.isEmpty()
            ? fmAxis.horizontalAdvance(m_sVertScaleWidthTemplate)
            : qMax(fmAxis.horizontalAdvance(numberText(m_fMin)),
                   fmAxis.horizontalAdvance(numberText(m_fMax)));
        vertScaleW = textW + b.spacing.tickX + 2 * b.spacing.gapX;
    }
    // The end number is centred on the data's right edge and hangs over by half. A number 30 wide
    // in a font 15 high gets 20 pixels, more than the 15 it needs.
    b.rightPad = 2 * qMax(fmAxis.horizontalAdvance(numberText(m_fMax)), fmAxis.height()) / 3;
    b.topPad = 2 * fmAxis.height() / 3;
    // At least the right padding, so the number at the left end has room even without a vertical
    // scale.
    b.leftW = qMax(b.rightPad, vertScaleW);
    return b;
}

QSize PolarPlot::minimumSizeHint() const
{
    // The frame is added because the layout works inside contentsRect().
    const QMargins frame = contentsMargins();
    const Bands b = bands(this, font());
    return plotMinimumSize(b.width() + frame.left() + frame.right(),
                           b.height() + frame.top() + frame.bottom(),
                           QFontMetrics(m_fontAxis, const_cast<PolarPlot *>(this)).height());
}

// Stores the rectangles even when it returns false; callers that draw must check the result.
bool PolarPlot::calculateSize(const QPaintDevice *device, const QFont &painterFont, QRect rect)
{
    const int w = rect.width(), h = rect.height();
    const Bands b = bands(device, painterFont);
    b.spacing.store(m_nTickLenX, m_nTickLenY, m_nGapX, m_nGapY);

    // Without a ratio, a rect smaller than its bands gives a size of zero or less here, and a
    // positive grid step then fails the one-pixel test below.
    int plotW = w - b.rightPad - b.leftW - b.vertTitleW;
    int plotH = h - b.topPad - b.horzScaleH - b.horzTitleH - b.titleH;
    if (m_bHasWidth2HeightRatio)
        keepRatio(plotW, plotH, m_fWidth2HeightRatio);

    m_rcTitle = QRect(rect.left(), rect.top(), w, b.titleH);
    m_rcData
        = QRect(rect.right() - b.rightPad - plotW, m_rcTitle.bottom() + b.topPad, plotW, plotH);
    // Neighbours share the data rectangle's bottom row and left column.
    m_rcHorzScale = QRect(m_rcData.left(), m_rcData.bottom(), plotW, b.horzScaleH);
    // The 1 makes the last column the data's first: data at 79 and a width of 50 give columns 30
    // to 79.
    m_rcVertScale = QRect(m_rcData.left() - b.leftW + 1, m_rcData.top(), b.leftW, plotH);
    m_rcHorzTitle = QRect(m_rcData.left(), m_rcHorzScale.bottom(), plotW, b.horzTitleH);
    m_rcVertTitle = QRect(m_rcVertScale.left() - b.vertTitleW, m_rcData.top(), b.vertTitleW, plotH);

    // A ratio leaves room around the group: centre it.
    const int freeX
        = w - m_rcVertTitle.width() - m_rcVertScale.width() - m_rcData.width() - b.rightPad;
    const int freeY = h - m_rcHorzTitle.height() - m_rcHorzScale.height() - m_rcData.height()
        - m_rcTitle.height() - b.topPad;
    // The data were placed from the right edge, so spare width lies on the left and the group
    // moves left by half of it; spare height lies below, so it moves down.
    const int dx = freeX > 1 ? -(freeX / 2) : 0;
    const int dy = freeY > 1 ? freeY / 2 : 0;
    for (QRect *r : {&m_rcData, &m_rcHorzScale, &m_rcVertScale, &m_rcHorzTitle, &m_rcVertTitle})
        r->translate(dx, dy);

    // Written as a negation so that not-a-number fails too.
    if (!(m_fRange > 0.0)) {
        qWarning("%s",
                 qPrintable(QStringLiteral("PolarPlot::calculateSize() - invalid ranges "
                                           "(horz %1,vert %2)")
                                .arg(m_fRange)
                                .arg(m_fRange)));
        // Keeps the conversions from dividing by zero.
        m_fHorzFactor = 1.0;
        m_fVertFactor = 1.0;
        return false;
    }
    // A width of 300 pixels over a range of 100 gives 3 pixels per unit, and a step of 10 covers
    // 30.
    m_fHorzFactor = plotW / m_fRange;
    m_fVertFactor = plotH / m_fRange;
    if (m_fGrid * m_fHorzFactor < 1.0) {
        qWarning("%s",
                 qPrintable(QStringLiteral("PolarPlot::calculateSize() - invalid horz grid "
                                           "size (factorX %1,grid %2)")
                                .arg(m_fHorzFactor)
                                .arg(m_fGrid)));
        return false;
    }
    if (m_fGrid * m_fVertFactor < 1.0) {
        qWarning("%s",
                 qPrintable(QStringLiteral("PolarPlot::calculateSize() - invalid vert grid "
                                           "size (factorX %1,grid %2)")
                                .arg(m_fVertFactor)
                                .arg(m_fGrid)));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- mapping

ScaleMapping PolarPlot::scaleMapping() const
{
    // The minimum stands twice because both axes share one scale.
    return {m_rcData,
            m_fMin,
            m_fMin,
            m_fHorzFactor,
            m_fVertFactor,
            m_bHorzScaleInverted,
            m_bVertScaleInverted};
}

DrawMapping PolarPlot::drawMapping() const
{
    return {m_fMin, m_fRange, m_fMin, m_fRange, m_bHorzScaleInverted, m_bVertScaleInverted};
}

double PolarPlot::horzScaleSize(int pixels) const
{
    return pixels / m_fHorzFactor;
}

double PolarPlot::horzPoints2Scale(int pixels) const
{
    return horzScaleSize(pixels);
}

double PolarPlot::vertScaleSize(int pixels) const
{
    return pixels / m_fVertFactor;
}

double PolarPlot::vertPoints2Scale(double pixels) const
{
    return pixels / m_fVertFactor;
}

int PolarPlot::horzScale2Points(double value) const
{
    return qRound(m_fHorzFactor * value);
}

int PolarPlot::vertScale2Points(double value) const
{
    return qRound(m_fVertFactor * value);
}

double PolarPlot::horzScaleValue(int x) const
{
    return scaleMapping().valueAtX(x);
}

double PolarPlot::vertScaleValue(int y) const
{
    return scaleMapping().valueAtY(y);
}

int PolarPlot::horzScalePoints(double value) const
{
    // Adding a half before floor rounds halves towards the larger pixel on both sides of zero: 2.5
    // gives 3 and -2.5 gives -2.
    return truncPx(std::floor(scaleMapping().toX(value) + 0.5));
}

int PolarPlot::vertScalePoints(double value) const
{
    return truncPx(std::floor(scaleMapping().toY(value) + 0.5));
}
