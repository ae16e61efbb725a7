/*
 * Converts raw figures to calibrated units and derives the noise figures, by arithmetic that keeps
 * no state. The conversions divide by the factor untested, so it must pass usableFactor() first.
 */
#include "signalstatistics.h"

#include <utility>

namespace SignalStatistics {

bool usableFactor(double factor)
{
    return factor != 0.0 && std::isfinite(factor);
}

Figures calibratedValues(const Figures &raw, double factor, double offset)
{
    Figures f;
    f.minimum = (raw.minimum - offset) / factor;
    f.maximum = (raw.maximum - offset) / factor;
    // With factor -2 and offset 0, raw 10 to 20 becomes -5 to -10 and is swapped to -10 to -5.
    if (f.minimum > f.maximum)
        std::swap(f.minimum, f.maximum);
    f.mean = (raw.mean - offset) / factor;
    f.variance = raw.variance / (factor * factor);
    f.stdDev = raw.stdDev / std::fabs(factor);
    f.lost = raw.lost;
    return f;
}

Figures calibratedDifferences(const Figures &raw, double factor)
{
    // The offset cancels out in a difference, so only the factor matters.
    const double m = std::fabs(factor);
    Figures f;
    f.minimum = raw.minimum / m;
    f.maximum = raw.maximum / m;
    f.mean = raw.mean / m;
    f.variance = raw.variance / (factor * factor);
    f.stdDev = raw.stdDev / m;
    f.lost = raw.lost;
    return f;
}

Noise noise(double usefulRange, double peakToPeak)
{
    Noise n;
    // Written as negations so that NaN is turned away too.
    if (!(usefulRange > 1e-5) || !(peakToPeak > 0.0))
        return n;
    const double ratio = usefulRange / peakToPeak;
    n.valid = std::isfinite(ratio);
    // A ratio of 1024 gives 10 bits and about 60.2 dB.
    n.usefulBits = std::log(ratio) / std::log(2.0);
    n.snr = 20.0 * std::log10(ratio);
    return n;
}

} // namespace SignalStatistics
