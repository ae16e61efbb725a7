/*
 * Pairs raw values into spans, reduces them to a mean and a deviation through SampleStatistics,
 * and tells whether a factor can be formed from them.
 */
#include "calibrationspans.h"

#include "samplestatistics.h"

#include <cmath>

namespace CalibrationSpans {

namespace {

QVector<double> spanValues(const QVector<Span> &spans)
{
    QVector<double> values;
    values.reserve(spans.size());
    for (const Span &s : spans)
        values.append(s.span);
    return values;
}

struct Tag
{
};

} // namespace

QVector<Span> spans(const QVector<double> &values, Method method)
{
    QVector<Span> result;
    const int step = method == Sequence ? 1 : 2;
    // The values 10, 30, 60, 100 give the spans 20, 30, 40 in sequence, but 20 and 40 as
    // independent pairs. Fewer than two values give none.
    for (int i = 0; i + 1 < values.size(); i += step) {
        Span s;
        s.from = values.at(i);
        s.to = values.at(i + 1);
        s.span = std::fabs(s.to - s.from);
        result.append(s);
    }
    return result;
}

double meanSpan(const QVector<Span> &spans)
{
    const QVector<double> v = spanValues(spans);
    return SampleStatistics::mean(v.cbegin(), v.cend(), Tag(), true);
}

double spanDeviation(const QVector<Span> &spans)
{
    const QVector<double> v = spanValues(spans);
    return SampleStatistics::stdDev(v.cbegin(), v.cend(), Tag(), true);
}

bool rowHasFactor(const Span &span, double range, Method method)
{
    // In a sequence even a zero span shows its factor, 0.
    return range > MinimalRange && (method == Sequence || span.span > MinimalRange);
}

bool hasFactor(double meanSpan, double range)
{
    // The quotient is tested too, since a huge mean over a small range can overflow to infinity.
    return meanSpan > MinimalRange && range > MinimalRange && std::isfinite(meanSpan / range);
}

} // namespace CalibrationSpans
