/*
 * Turns the samples of one saccade into point lists for the four plot kinds, and turns the largest
 * extents into axis ranges. Both curve builders first clip the saccade's start and end to the
 * shortest input vector, then walk that span once and append one point per sample to each kind.
 * The maxima they gather on the way have the form that ranges() takes for R and W. The functions
 * keep no state between calls.
 */
#include "saccadeprofilecurves.h"

#include "plotdeck4/plotmath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace SaccadeProfileCurves {

double niceGridStep(double range)
{
    // The test is negated so that NaN, which fails each comparison, also gets the step 1. The
    // leading :: on the call below reaches the global function; without it this function would
    // call itself.
    if (!(range > 0.0) || !std::isfinite(range))
        return 1.0;
    // The profile's plots step their grids as every curve plot does.
    return ::niceGridStep(range, curvePlotGridRule);
}

double upToStep(double x, double step)
{
    const double q = x / step;
    // Casting a double outside the int range is undefined, so such quotients leave here, as do the
    // infinity or NaN that a step of 0 gives.
    if (!std::isfinite(q) || q >= double(INT_MAX) || q <= double(INT_MIN))
        return x;
    const double product = double(int(q)) * step;
    // The cast truncates toward zero, so only a positive remainder needs another step. For step 2,
    // x = 7.3 gives product 6 and returns 8, while x = -3 gives product -2 and returns it.
    return x > product ? product + step : product;
}

SampleRange clippedRange(const SaccadeEye &eye, int length)
{
    SampleRange r;
    if (length <= 0 || eye.start > eye.end)
        return r;
    // A saccade wholly past the data comes out reversed: start 120, end 130 and length 100 give
    // 120..99, which count() reports as 0.
    r.first = std::max(eye.start, 0);
    r.last = std::min(eye.end, length - 1);
    return r;
}

namespace {

int commonLength(std::initializer_list<const QVector<double> *> vectors)
{
    int n = INT_MAX;
    for (const QVector<double> *v : vectors)
        n = std::min(n, v->size());
    return n;
}

void reserve(EyeCurves &c, int n)
{
    for (int k = 0; k < KindCount; ++k) {
        c.x[k].reserve(n);
        c.y[k].reserve(n);
    }
}

void append(EyeCurves &c, Kind kind, double x, double y)
{
    c.x[kind].append(x);
    c.y[kind].append(y);
}

} // namespace

EyeCurves eyeCurves(const SaccadeEye &eye, int offset, double msPerSample, const QVector<double> &h,
                    const QVector<double> &v, const QVector<double> &hv, const QVector<double> &vv)
{
    EyeCurves c;
    const SampleRange range = clippedRange(eye, commonLength({&h, &v, &hv, &vv}));
    c.samples = range.count();
    reserve(c, c.samples);
    // With no samples s0 may lie outside the vectors; it is used as an index only inside the loop,
    // which then does not run.
    const int s0 = range.first;
    for (int k = 0; k < c.samples; ++k) {
        const int s = s0 + k;
        const double t = (offset + k) * msPerSample;
        const double dh = h[s] - h[s0];
        const double dv = v[s] - v[s0];
        const double r = std::sqrt(dh * dh + dv * dv);
        const double wh = hv[s] - hv[s0];
        const double wv = vv[s] - vv[s0];
        const double w = std::sqrt(wh * wh + wv * wv);
        append(c, Position, t, r);
        append(c, Velocity, t, w);
        append(c, Phase, r, w);
        append(c, XY, dh, dv);
        // The running maximum stands first because std::max then keeps it when r is NaN.
        c.displacementMax = std::max(c.displacementMax, r);
        c.speedMax = std::max(c.speedMax, w);
    }
    return c;
}

EyeCurves oneSignalCurves(const SaccadeEye &eye, double msPerSample, const QVector<double> &p,
                          const QVector<double> &pv)
{
    EyeCurves c;
    const SampleRange range = clippedRange(eye, commonLength({&p, &pv}));
    c.samples = range.count();
    // The code below indexes p[range.last] and dereferences the extremes, so it needs at least one
    // sample.
    if (c.samples == 0)
        return c;
    reserve(c, c.samples);
    const auto first = p.cbegin() + range.first;
    const auto last = p.cbegin() + range.last + 1;
    const auto extremes = std::minmax_element(first, last);
    const double pMin = *extremes.first;
    const double pMax = *extremes.second;
    const bool rising = p[range.last] > p[range.first];
    c.displacementMax = pMax - pMin;
    c.speedMax = *std::max_element(pv.cbegin() + range.first, pv.cbegin() + range.last + 1);
    for (int k = 0; k < c.samples; ++k) {
        const int s = range.first + k;
        const double t = k * msPerSample;
        // A fall from 10 to 4 is mirrored: 10 becomes 0 and 4 becomes 6. Equal end values count as
        // falling.
        const double d = rising ? p[s] - pMin : pMax - p[s];
        append(c, Position, t, d);
        append(c, Velocity, t, pv[s]);
        append(c, Phase, d, pv[s]);
        append(c, XY, p[s] - p[range.first], 0.0);
    }
    return c;
}

EyeOffsets eyeOffsets(const SaccadeEye &left, const SaccadeEye &right)
{
    EyeOffsets o;
    // Left start 100 and right start 104 give right = 4, so at 2 ms per sample eyeCurves() begins
    // the right eye's curve at 8 ms.
    if (right.start > left.start)
        o.right = right.start - left.start;
    else if (left.start > right.start)
        o.left = left.start - right.start;
    return o;
}

namespace {

Axis fromZero(double low, double high)
{
    // A maximum at or below zero (signed velocities that all fall) gets the
    // one-step range of a zero range.
    if (!(high > low))
        high = low;
    Axis a;
    a.grid = niceGridStep(high - low);
    a.min = -a.grid;
    a.max = upToStep(high, a.grid);
    return a;
}

} // namespace

std::array<PlotRanges, KindCount> ranges(double T, double R, double W)
{
    std::array<PlotRanges, KindCount> p;
    p[Position] = {fromZero(0.0, T), fromZero(0.0, R)};
    p[Velocity] = {fromZero(0.0, T), fromZero(0.0, W)};
    p[Phase] = {fromZero(0.0, R), fromZero(0.0, W)};
    // XY: both axes -R..R, then one symmetric range for both.
    const double top = upToStep(R, niceGridStep(2.0 * R));
    // The step is picked again from the rounded extent, and end is then a multiple of it. For R =
    // 0 top is 0, step is 1 and the axes become -1..1.
    const double step = niceGridStep(top);
    double end = upToStep(top, step);
    if (!(end > 0.0))
        end = step; // no saccade moves: keep the plot one step wide each way
    p[XY].horz = {-end, end, step};
    p[XY].vert = p[XY].horz;
    return p;
}

} // namespace SaccadeProfileCurves
