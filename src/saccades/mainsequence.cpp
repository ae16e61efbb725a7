/*
 * Turns saccade records into the numbers a diagram draws, and keeps no state between calls. Both
 * diagram and nearest obtain their points from pointOf, so a point left out of the plot cannot be
 * found by a click either. The mappings dataCurve and selectionCurve tie an eye block and an axis
 * to a curve, and curvesDrawn sets its flags through them. The remaining functions are arithmetic
 * on axis ends, pixel distances, dot sizes and page rectangles.
 */
#include "mainsequence.h"

#include "plotdeck4/plotmath.h"
#include "saccadetexts.h"

#include <QCoreApplication>
#include <cmath>

namespace MainSequence {

namespace {

constexpr std::array<Axis, 2> axes {AxisPeakVelocity, AxisDuration};
constexpr std::array<int, 3> blocks {VexaSaccade::Main, VexaSaccade::Left, VexaSaccade::Right};

// The Main block belongs to neither eye, so only EyesBoth shows it.
bool blockShown(int eye, int block)
{
    switch (eye) {
    case EyesBoth:
        return true;
    case EyeLeft:
        return block == VexaSaccade::Left;
    default:
        return block == VexaSaccade::Right;
    }
}

} // namespace

QVector<int> shownBlocks(bool binocular)
{
    if (binocular)
        return {VexaSaccade::Left, VexaSaccade::Right};
    return {VexaSaccade::Main};
}

// Durations are stored in samples: 25 samples at 2 ms each give y = 50. The outputs are written
// even when the result is false, so callers must test it before using them.
bool pointOf(const SaccadeEye &eye, Axis axis, double msPerSample, double *x, double *y)
{
    *x = std::abs(eye.amplitude);
    *y = axis == AxisPeakVelocity ? eye.peakVelocity : eye.duration * msPerSample;
    return std::isfinite(*x) && std::isfinite(*y);
}

Diagram diagram(const QList<VexaSaccade> &saccades, bool binocular, double msPerSample)
{
    Diagram d;
    const QVector<int> shown = shownBlocks(binocular);
    for (const int block : shown) {
        for (const Axis axis : axes) {
            // The six data curves come first in CurveIndex, which keeps this index inside the
            // table array.
            Table &t = d.tables[dataCurve(block, axis)];
            t.x.reserve(saccades.size());
            t.y.reserve(saccades.size());
        }
    }
    for (const VexaSaccade &s : saccades) {
        for (const int block : shown) {
            for (const Axis axis : axes) {
                double x, y;
                // Each axis is tested on its own: a saccade with an infinite peak velocity but a
                // finite duration still gets its duration point.
                if (!pointOf(s.eyes[block], axis, msPerSample, &x, &y))
                    continue;
                Table &t = d.tables[dataCurve(block, axis)];
                t.x.append(x);
                t.y.append(y);
                d.amplitudeMax = qMax(d.amplitudeMax, x);
                // The maxima start at 0 and cover both eyes, so the axis ranges do not depend on
                // the eye shown.
                double &yMax = axis == AxisPeakVelocity ? d.peakVelocityMax : d.durationMax;
                yMax = qMax(yMax, y);
            }
        }
    }
    return d;
}

CurveIndex dataCurve(int block, Axis axis)
{
    const bool v = axis == AxisPeakVelocity;
    switch (block) {
    case VexaSaccade::Left:
        return v ? CurveVelocityLeft : CurveDurationLeft;
    case VexaSaccade::Right:
        return v ? CurveVelocityRight : CurveDurationRight;
    default:
        return v ? CurveVelocity : CurveDuration;
    }
}

CurveIndex selectionCurve(int block, Axis axis)
{
    const bool v = axis == AxisPeakVelocity;
    switch (block) {
    case VexaSaccade::Left:
        return v ? CurveSelVelocityLeft : CurveSelDurationLeft;
    case VexaSaccade::Right:
        return v ? CurveSelVelocityRight : CurveSelDurationRight;
    default:
        return v ? CurveSelVelocity : CurveSelDuration;
    }
}

double axisExtent(double maximum)
{
    // A NaN fails the first comparison and an infinity the second test; both give 1.
    return maximum > 0.0 && std::isfinite(maximum) ? maximum : 1.0;
}

double axisEnd(double extent, double gridStep)
{
    // An extent of 430 with a step of 100 ends at 500; without a positive step the extent stays
    // unrounded.
    return gridStep > 0.0 ? roundUpToStep(extent, gridStep) : extent;
}

bool curvesDrawn(int eye, bool velocityAxis, std::array<bool, CurveCount> *drawn)
{
    // Rejected before any flag is written, because blockShown would treat an unknown choice as the
    // right eye.
    if (eye != EyesBoth && eye != EyeLeft && eye != EyeRight)
        return false;
    // Three blocks, two axes and two curves for each pair set all twelve flags.
    for (const int block : blocks) {
        for (const Axis axis : axes) {
            const bool on = blockShown(eye, block) && (axis == AxisPeakVelocity) == velocityAxis;
            (*drawn)[dataCurve(block, axis)] = on;
            (*drawn)[selectionCurve(block, axis)] = on;
        }
    }
    return true;
}

Nearest nearest(const QList<VexaSaccade> &saccades, bool binocular, Axis axis, double msPerSample,
                const std::function<QPoint(double, double)> &toWidget, const QPoint &at)
{
    // The right eye's point is visited before the left eye's.
    const QVector<int> order = binocular ? QVector<int> {VexaSaccade::Right, VexaSaccade::Left}
                                         : QVector<int> {VexaSaccade::Main};
    Nearest best;
    for (int i = 0; i < saccades.size(); ++i) {
        for (const int block : order) {
            double x, y;
            if (!pointOf(saccades.at(i).eyes[block], axis, msPerSample, &x, &y))
                continue;
            const QPoint p = toWidget(x, y);
            // Widened to 64 bits before subtracting and squaring: 50000 pixels squared is already
            // beyond a 32-bit int.
            const qint64 dx = qint64(p.x()) - at.x(), dy = qint64(p.y()) - at.y();
            const qint64 d2 = dx * dx + dy * dy;
            if (best.position < 0 || d2 < best.squaredDistance) {
                best.position = i;
                best.squaredDistance = d2;
            }
        }
    }
    return best;
}

bool selects(qint64 squaredDistance, double dotsPerInch)
{
    // At 96 dots per inch, 11 pixels are 2.91 mm and select, while 12 pixels are 3.18 mm and do
    // not.
    const double mm = std::sqrt(double(squaredDistance)) * 25.4 / dotsPerInch;
    return mm < 3.0;
}

QString readout(double hx, double vy, double hMin, double hMax, double vMin, double vMax, Axis axis)
{
    // Written as a negated test so that a NaN value or bound also gives the empty text.
    if (!(hx >= hMin && hx <= hMax && vy >= vMin && vy <= vMax))
        return QString();
    // The macro only marks the units for translation; the lookup happens in the translate call
    // below.
    const char *unit = axis == AxisPeakVelocity ? QT_TRANSLATE_NOOP("MainSequenceProfile", "deg/s")
                                                : QT_TRANSLATE_NOOP("MainSequenceProfile", "ms");
    return QStringLiteral("( %1 %2 ; %3 %4 )")
        .arg(
            SaccadeTexts::oneDecimal(hx), QCoreApplication::translate("MainSequenceProfile", "deg"),
            SaccadeTexts::oneDecimal(vy), QCoreApplication::translate("MainSequenceProfile", unit));
}

int dataDots(int dotsPerInch)
{
    // Dots per centimetre times 0.1 cm: 600 dots per inch give 23.6, rounded to 24.
    return qRound(dotsPerInch / 2.54 * 0.1);
}

int selectionDots(int dotsPerInch)
{
    return qRound(dotsPerInch / 2.54 * 0.3);
}

int frameWidth(int dotsPerInch)
{
    return dotsPerInch / 100 + 1;
}

double plotPrintScale(int deviceDpi, int plotDpi)
{
    // The cast keeps the fraction: 600 onto 96 gives 6.25, not 6.
    return deviceDpi > plotDpi ? double(deviceDpi) / plotDpi : 1.0;
}

int screenDots(int penWidth)
{
    return penWidth == 0 ? 3 : 3 * penWidth;
}

PageLayout pageLayout(int marginLeft, int marginTop, int width, int pageHeight, int fontLineHeight,
                      bool withInformation)
{
    // A line is a quarter taller than the font; each box starts on the last
    // row of the one above.
    const int line = 5 * fontLineHeight / 4;
    PageLayout page;
    page.saccadesLine = QRect(marginLeft, marginTop, width, line);
    // QRect::bottom() is top + height - 1, hence the shared row: with a top margin of 100 and a
    // line of 25, the first box covers rows 100 to 124 and this one starts at 124.
    page.dataLine = QRect(marginLeft, page.saccadesLine.bottom(), width, line);
    // The empty box has height 0, so its bottom lies one row above its top and the plot then
    // starts one row above the last row of the data line.
    page.informationLine = withInformation ? QRect(marginLeft, page.dataLine.bottom(), width, line)
                                           : QRect(marginLeft, page.dataLine.bottom(), 0, 0);
    page.plot = QRect(QPoint(marginLeft, page.informationLine.bottom()),
                      QPoint(marginLeft + width - 1, pageHeight - marginTop));
    return page;
}

} // namespace MainSequence
