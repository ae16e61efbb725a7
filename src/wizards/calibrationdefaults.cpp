#include "calibrationdefaults.h"

#include "vexaheader.h"

#include <cmath>

namespace {

constexpr double GyroFactor = 5.456;
constexpr double AccFactor = 993.0;
constexpr double SensorOffset = 2048.0;
// Beyond this a spin box's text grows longer than any real calibration needs.
constexpr int MaxDecimals = 10;

Calibration ownOr(const SignalDescriptor &signal, double factor, double offset)
{
    // A damaged header's NaN would make the spin box meaningless, and a
    // factor of 0 cannot be divided by.
    if (signal.calibrated && std::isfinite(signal.calibFactor) && signal.calibFactor != 0.0
        && std::isfinite(signal.calibOffset))
        return {signal.calibFactor, signal.calibOffset};
    return {factor, offset};
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

Calibration gyroscopeCalibration(const SignalDescriptor &signal)
{
    return ownOr(signal, GyroFactor, SensorOffset);
}

Calibration accelerometerCalibration(const SignalDescriptor &signal)
{
    return ownOr(signal, AccFactor, SensorOffset);
}

SpinRange rangeHolding(const SpinRange &form, double value)
{
    SpinRange range = form;
    if (!std::isfinite(value))
        return range;
    range.minimum = std::fmin(range.minimum, value);
    range.maximum = std::fmax(range.maximum, value);
    // 5.4567 may read 5.457, but 0.0004 must not read 0.000.
    while (range.decimals < MaxDecimals
           && std::fabs(roundTo(value, range.decimals) - value) > std::fabs(value) * 5e-4)
        ++range.decimals;
    return range;
}
