#ifndef LOSTSAMPLE_H
#define LOSTSAMPLE_H

// The test for a lost sample, beside VexaValue (whose header includes this one). It has a
// header of its own so that the header-only statistics and filters take it without Qt's.

#include <cmath>

// A sample that is not a finite number (NaN, +inf, -inf) carries no value: it is a lost
// sample wherever samples are computed with (statistics, filters, detectors, wizards),
// costs only itself and is counted as lost in reports.
inline bool isLostSample(double v)
{
    return !std::isfinite(v);
}

#endif // LOSTSAMPLE_H
