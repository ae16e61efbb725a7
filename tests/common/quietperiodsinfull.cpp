/*
 * Tests each window of a signal directly for a small range and standard deviation, and reduces
 * overlapping hits to the one with the lowest sum of both.
 */
#include "quietperiodsinfull.h"

#include "samplestatistics.h"

#include <algorithm>
#include <cmath>

QVector<QPair<int, int>> quietPeriodsInFull(const QVector<double> &values, int window,
                                            double rangeLimit, double sdLimit)
{
    struct Period
    {
        int start;
        int end;
        double score;
    };
    QVector<Period> periods;
    const int n = values.size();
    const double *x = values.constData();
    // The last window still leaves one sample after it, so a period's end is a valid index.
    for (int s = 0; s <= n - window - 1; ++s) {
        if (std::any_of(x + s, x + s + window, [](double v) { return std::isnan(v); }))
            continue;
        const double range = SampleStatistics::max(x + s, x + s + window)
            - SampleStatistics::min(x + s, x + s + window);
        const double sd = std::sqrt(SampleStatistics::variance(x + s, x + s + window, 0, false));
        if (!(range <= rangeLimit && sd <= sdLimit))
            continue;
        const double score = range + sd;
        // A window starting exactly at the last end still competes with it. On equal scores the
        // earlier one stays.
        if (periods.isEmpty() || s > periods.last().end)
            periods.append({s, s + window, score});
        else if (periods.last().score > score)
            periods.last() = {s, s + window, score};
    }
    QVector<QPair<int, int>> result;
    for (const Period &p : periods)
        result.append({p.start, p.end});
    return result;
}
