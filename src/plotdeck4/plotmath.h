#ifndef PLOTMATH_H
#define PLOTMATH_H

#include "plotdeck4_global.h"

#include <QLocale>
#include <QSize>
#include <QString>
#include <cstdint>
#include <cstring>
#include <initializer_list>

class QPaintDevice;

// Numeric helpers shared by the plot widgets.

// Largest multiple of step not above value (to floating-point accuracy);
// 0 for a step of 0.
PLOTDECK4_EXPORT double roundDownToStep(double value, double step);
// Smallest multiple of step not below value; 0 for a step of 0.
PLOTDECK4_EXPORT double roundUpToStep(double value, double step);
// A grid step rule: the mantissa m of a range (1 <= m < 10) takes the factor of
// the first threshold it meets (m < limit, or m <= limit when inclusive), else
// `otherwise`; the step is 10^floor(log10(range)) * factor / 10.
struct GridStepThreshold
{
    double limit;
    bool inclusive;
    double factor;
};

struct GridStepRule
{
    std::initializer_list<GridStepThreshold> thresholds;
    double otherwise;
};

// Each widget's own thresholds.
PLOTDECK4_EXPORT extern const GridStepRule plotGridRule;            // Plot: 1, 2, 5 below 2, 3, 6
PLOTDECK4_EXPORT extern const GridStepRule multiPlotGridRule;       // MultiPlot: up to 3, 5, 10
PLOTDECK4_EXPORT extern const GridStepRule curvePlotGridRule;       // CurvePlot: up to 1.5, 3.5, 7.5
PLOTDECK4_EXPORT extern const GridStepRule positionSelectorGridRule; // 1, 2, 3, 5 below 2, 3, 5, 10
PLOTDECK4_EXPORT extern const GridStepRule polarPlotGridRule;       // PolarPlot: up to 1.5, 3.5, 7.5
PLOTDECK4_EXPORT extern const GridStepRule histPlotGridRule;        // HistPlot: 1 to 5 up to n.5, 10

// The nice step of a range by a rule. Not a number for ranges that are not positive.
PLOTDECK4_EXPORT double niceGridStep(double range, const GridStepRule &rule);

// Every how many ticks a scale puts a label so that labels labelSize pixels
// long, on ticks tickSpacing (at least 1) pixels apart, keep a ninth of their
// size between them: 1 where every tick has room.
PLOTDECK4_EXPORT int labelStride(int labelSize, int tickSpacing);

// A value scale whose ends lie near both ends of the double's range spans more than a double
// holds; these take such a span by its halves, and are plain arithmetic otherwise.
// parts / (hi - lo): pixels per unit, for one.
PLOTDECK4_EXPORT double partsPerSpan(double parts, double lo, double hi);
// (value - lo) / (hi - lo): where value lies between the ends.
PLOTDECK4_EXPORT double fractionOfSpan(double value, double lo, double hi);
// Whether hi - lo lies beyond the double's range while both ends are finite.
PLOTDECK4_EXPORT bool spanOverflows(double lo, double hi);
// parts * (value - lo) / (hi - lo): how far value lies from lo, in parts (pixels) of the span.
// The plain formula where it overflows nowhere (so its bits), else by fractionOfSpan.
PLOTDECK4_EXPORT double partsAt(double parts, double value, double lo, double hi);
// first + i * step: the i-th grid line from first, also where i * step alone lies beyond the
// double's range (a scale from near its lower end to near its upper one).
PLOTDECK4_EXPORT double gridLineAt(double first, int i, double step);

// Numbers shown to the user are fixed-point below 1e15; from there on fixed digits only
// lengthen the text (to 309 digits near the double's limit), and the exponent form serves.
PLOTDECK4_EXPORT bool fixedFormTooLong(double value);
// The fixed-point form with the given decimals, or the exponent form with 15 significant
// digits where the fixed one is too long.
PLOTDECK4_EXPORT QString readableNumber(double value, int decimals, const QLocale &locale);

// Decimals that show a grid step: 0 from 1 up, one more per decade below, at most 5.
PLOTDECK4_EXPORT int gridPrecision(double step);
// Decimals that write a grid step exactly (0.25 needs 2), so that scale numbers
// one step apart never read alike; at most two more than the step's decade
// needs (1/3 gets 3). 0 for a step that is not a positive number.
PLOTDECK4_EXPORT int stepDecimals(double step);
// The value a number written with that many decimals shows: 0.0 for one that
// rounds to zero, so that no "-0.0" is written.
PLOTDECK4_EXPORT double withoutNegativeZero(double value, int decimals);

// Decimals a widget takes for its numbers: `lowest` up to 20. More would only
// cost time, and Qt's number formatting gives up on huge counts.
PLOTDECK4_EXPORT int boundedPrecision(int decimals, int lowest = 0);

// Counts and pixel lengths that a widget takes from a form or a caller are
// bounded in its setter, as precision is: past the bound a widget shows
// nothing more and would only spend memory and time, or overflow its hints.
// The counts: a MultiPlot's plots, a PowerGauge's sections, an OnlineStrip's signals.
enum class WidgetCount { Plots, GaugeSections, StripSignals };
// The count taken for `count`: at most the bound of its kind. Below, each
// setter keeps its own rule.
PLOTDECK4_EXPORT int boundedCount(int count, WidgetCount what);
// A length in pixels (a margin, a line width, a lamp's side): `lowest` up to
// QWIDGETSIZE_MAX, as large as a widget can be.
PLOTDECK4_EXPORT int boundedPixels(int pixels, int lowest = 0);

// The ticks and gaps of a plot's scales and titles on a device: a fifteenth
// and a twentieth of an inch at its logical resolution, on screen and in print.
struct PlotSpacing
{
    int tickX, tickY, gapX, gapY;

    // Into a widget's own members of them.
    void store(qint32 &ticksX, qint32 &ticksY, qint32 &gapsX, qint32 &gapsY) const
    {
        ticksX = tickX;
        ticksY = tickY;
        gapsX = gapX;
        gapsY = gapY;
    }
};
PLOTDECK4_EXPORT PlotSpacing plotSpacing(const QPaintDevice *device);

// The minimum size of a plot that lays out titles, scales and gaps (its
// bands, summed in 64 bits) around its data: the data keep a line of its
// scale font across and two upward, and at least 20 pixels each way, so
// that the grid steps of an adjusted grid (at most 20 across a range) lie a
// pixel or more apart and the plot draws. As large as a widget can be at most.
PLOTDECK4_EXPORT QSize plotMinimumSize(qint64 bandsWidth, qint64 bandsHeight, int scaleFontHeight);

// Whether a widget of that size keeps an image of its whole contents: up to
// the area of two 8K screens (256 MiB at 32 bits a pixel). A form's minimum
// size can make a widget as large as a widget can be, whose image would ask
// for petabytes; past the bound it has none and shows nothing.
PLOTDECK4_EXPORT bool isBufferedSize(const QSize &size);

// A step a grid can be walked by: finite and positive.
PLOTDECK4_EXPORT bool isGridStep(double step);

// Approximate square root for x >= 0, good enough for line simplification.
PLOTDECK4_EXPORT float fastSqrt(float x);

// The same approximation, inlined for inner loops.
inline float fastSqrtInline(float x)
{
    if (x <= 0.0f)
        return 0.0f;
    const float h = 0.5f * x;
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = 0x5F3759DFu - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    y = y * (1.5f - h * y * y);
    y = y * (1.5f - h * y * y);
    return y * x;
}

#endif // PLOTMATH_H
