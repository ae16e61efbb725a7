#include "plotmath.h"

#include <QPaintDevice>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

// Multiple of step near value: the quotient truncated, plus one above a half.
static double roundToStep(double value, double step)
{
    const double q = value / step;
    double n = std::trunc(q);
    if (q - n > 0.5)
        n += 1.0;
    return n * step;
}

double roundDownToStep(double value, double step)
{
    if (step == 0.0)
        return 0.0;
    const double r = roundToStep(value, step);
    return r > value ? r - step : r;
}

double roundUpToStep(double value, double step)
{
    if (step == 0.0)
        return 0.0;
    const double r = roundToStep(value, step);
    return value > r ? r + step : r;
}

float fastSqrt(float x)
{
    return fastSqrtInline(x);
}

const GridStepRule plotGridRule{{{2, false, 1}, {3, false, 2}, {6, false, 5}}, 10};
const GridStepRule multiPlotGridRule{{{3, true, 1}, {5, true, 2}, {10, true, 5}}, 10};
const GridStepRule curvePlotGridRule{{{1.5, true, 1}, {3.5, true, 2}, {7.5, true, 5}}, 10};
const GridStepRule positionSelectorGridRule{
    {{2, false, 1}, {3, false, 2}, {5, false, 3}, {10, false, 5}}, 10};
const GridStepRule polarPlotGridRule{{{1.5, true, 1}, {3.5, true, 2}, {7.5, true, 5}}, 10};
const GridStepRule histPlotGridRule{
    {{1.5, true, 1}, {2.5, true, 2}, {3.5, true, 3}, {4.5, true, 4}, {5.5, true, 5}}, 10};

double niceGridStep(double range, const GridStepRule &rule)
{
    const double x = std::log10(range);
    const double e = std::floor(x);
    const double m = std::pow(10.0, x - e);
    double factor = rule.otherwise;
    for (const GridStepThreshold &t : rule.thresholds) {
        if (t.inclusive ? m <= t.limit : m < t.limit) {
            factor = t.factor;
            break;
        }
    }
    return std::pow(10.0, e) * factor / 10;
}

bool spanOverflows(double lo, double hi)
{
    return std::isinf(hi - lo) && std::isfinite(lo) && std::isfinite(hi);
}

double partsPerSpan(double parts, double lo, double hi)
{
    if (spanOverflows(lo, hi))
        return (parts / 2) / (hi / 2 - lo / 2);
    return parts / (hi - lo);
}

double fractionOfSpan(double value, double lo, double hi)
{
    if (spanOverflows(lo, hi))
        return (value / 2 - lo / 2) / (hi / 2 - lo / 2);
    return (value - lo) / (hi - lo);
}

double partsAt(double parts, double value, double lo, double hi)
{
    if (!spanOverflows(lo, hi)) {
        const double plain = parts * (value - lo) / (hi - lo);
        if (std::isfinite(plain) || !std::isfinite(value) || !std::isfinite(lo)
            || !std::isfinite(hi))
            return plain;
    }
    return parts * fractionOfSpan(value, lo, hi);
}

double gridLineAt(double first, int i, double step)
{
    const double plain = first + i * step;
    if (std::isfinite(plain) || !std::isfinite(first) || !std::isfinite(step))
        return plain;
    // Halving is exact, so the halves' sum rounds as the whole would.
    return 2 * (first / 2 + i * (step / 2));
}

bool fixedFormTooLong(double value)
{
    return std::fabs(value) >= 1e15;
}

QString readableNumber(double value, int decimals, const QLocale &locale)
{
    if (fixedFormTooLong(value))
        return locale.toString(value, 'g', 15);
    return locale.toString(value, 'f', decimals);
}

int stepDecimals(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    const int decade = step >= 1.0 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    const int most = std::min(decade + 2, 20);
    for (int d = 0; d < most; ++d) {
        const double x = step * std::pow(10.0, d);
        if (std::fabs(x - std::round(x)) <= 1e-9 * x)
            return d;
    }
    return most;
}

double withoutNegativeZero(double value, int decimals)
{
    return std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

int labelStride(int labelSize, int tickSpacing)
{
    return (10 * labelSize / 9) / tickSpacing + 1;
}

int boundedPrecision(int decimals, int lowest)
{
    return std::max(lowest, std::min(decimals, 20));
}

int boundedCount(int count, WidgetCount what)
{
    switch (what) {
    case WidgetCount::Plots:
        // Four times a recording's most signals; each plot needs rows of its own.
        return std::min(count, 1024);
    case WidgetCount::GaugeSections:
        // A section shows as one row of the bar at least: more rows than a tall screen has.
        return std::min(count, 4096);
    case WidgetCount::StripSignals:
        // Each takes a column of 25 pixels: 256 need most of an 8K screen's width.
        return std::min(count, 256);
    }
    return count;
}

int boundedPixels(int pixels, int lowest)
{
    return std::max(lowest, std::min(pixels, QWIDGETSIZE_MAX));
}

PlotSpacing plotSpacing(const QPaintDevice *device)
{
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    return {dpiX / 15, dpiY / 15, dpiX / 20, dpiY / 20};
}

QSize plotMinimumSize(qint64 bandsWidth, qint64 bandsHeight, int scaleFontHeight)
{
    const qint64 across = std::max<qint64>(20, scaleFontHeight);
    // Upward, room for two labels of the vertical scale: with one, its ticks
    // crowd into a comb and a vertical title beside it keeps no more than its
    // first word (the Saccades browser's four eye plots read alike).
    const qint64 upward = std::max<qint64>(20, 2 * qint64(scaleFontHeight));
    const auto bounded = [](qint64 length) {
        return int(std::max<qint64>(0, std::min<qint64>(length, QWIDGETSIZE_MAX)));
    };
    return QSize(bounded(bandsWidth + across), bounded(bandsHeight + upward));
}

bool isBufferedSize(const QSize &size)
{
    return !size.isEmpty() && qint64(size.width()) * size.height() <= (qint64(1) << 26);
}

bool isGridStep(double step)
{
    return step > 0.0 && step <= std::numeric_limits<double>::max();
}

int gridPrecision(double step)
{
    if (step < 0.0001)
        return 5;
    if (step < 0.001)
        return 4;
    if (step < 0.01)
        return 3;
    if (step < 0.1)
        return 2;
    if (step < 1)
        return 1;
    return 0;
}
