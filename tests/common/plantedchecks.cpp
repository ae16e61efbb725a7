/*
 * Detected movements are compared with planted ones one property at a time, positions first, and
 * the first property out of tolerance is returned as text. An empty string therefore means that
 * every comparison passed.
 */
#include "plantedchecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QString plantedSaccadeMismatch(const SaccadeEye &e, const PlantedSaccade &p, double rate)
{
    // The detector's slope spreads a movement by up to 14 samples each side.
    if (e.start > p.onset || e.start < p.onset - 14)
        return QStringLiteral("start %1 for onset %2").arg(e.start).arg(p.onset);
    // The end may come late but not early: for an offset at 500, ends from 500 to 514 pass.
    if (e.end < p.offset || e.end > p.offset + 14)
        return QStringLiteral("end %1 for offset %2").arg(e.end).arg(p.offset);
    // Signs are dropped, so direction is not checked. For 10 degrees the tolerance is 0.15 + 0.1,
    // so 9.75 to 10.25 pass.
    if (std::fabs(std::fabs(e.amplitude) - p.amplitude()) > 0.15 + 0.01 * p.amplitude())
        return QStringLiteral("amplitude %1 deg for %2").arg(e.amplitude).arg(p.amplitude());
    // The 11-point filter flattens the peak of short saccades at low rates.
    const double ratio = e.peakVelocity / p.peakVelocity;
    const double lowest = rate < 300 ? 0.6 : rate < 600 ? 0.9 : 0.95;
    // Written as a negated range so that a ratio that is not a number also counts as a mismatch.
    if (!(ratio > lowest && ratio < 1.06))
        return QStringLiteral("peak velocity %1 deg/s for %2").arg(e.peakVelocity).arg(p.peakVelocity);
    // The duration counts in samples: 10 degrees over 50 samples at 1000 Hz make 200 deg/s.
    const double mean = std::fabs(e.amplitude) / e.duration * rate;
    if (std::fabs(e.meanVelocity - mean) > 1e-9 * mean)
        return QStringLiteral("mean velocity %1 deg/s for %2").arg(e.meanVelocity).arg(mean);
    return QString();
}

QString plantedBlinkMismatch(const BlinkRecord &b, const PlantedBlink &p)
{
    // Six percent of the blink's length, both end samples included, but at least 6 samples: a
    // blink of 210 samples allows 12, one of 50 allows 6.
    const int tolerance = std::max(6, int(0.06 * (p.end - p.start + 1)));
    if (std::abs(int(b.start) - p.start) > tolerance || std::abs(int(b.end) - p.end) > tolerance)
        return QStringLiteral("blink %1 to %2 for %3 to %4")
            .arg(b.start)
            .arg(b.end)
            .arg(p.start)
            .arg(p.end);
    if (std::fabs(b.amplitude1 - p.depth) > 0.05 * p.depth)
        return QStringLiteral("blink amplitude %1 for %2").arg(b.amplitude1).arg(p.depth);
    return QString();
}
