#ifndef CALIBRATIONDEFAULTS_H
#define CALIBRATIONDEFAULTS_H

// The calibration the processing wizard offers for a gyroscope or an
// accelerometer signal, and how a spin box must be set up to hold it.

struct SignalDescriptor;

struct Calibration
{
    double factor = 0.0; // raw units per physical unit
    double offset = 0.0; // raw value of physical zero
};

// The signal's own calibration, or the recorder's usual one when it has none
// (or one with a factor of 0): 5.456 per deg/s around 2048 for a gyroscope,
// 993 per g around 2048 for an accelerometer.
Calibration gyroscopeCalibration(const SignalDescriptor &signal);
Calibration accelerometerCalibration(const SignalDescriptor &signal);

// The range and decimals of a spin box.
struct SpinRange
{
    double minimum = 0.0;
    double maximum = 0.0;
    int decimals = 0;

    bool operator==(const SpinRange &o) const
    {
        return minimum == o.minimum && maximum == o.maximum && decimals == o.decimals;
    }
};

// The form's range widened to take value, with more decimals where the
// form's would lose it (keeping at least four significant digits), so a
// calibration from the file is shown and used as it is, not held at a bound.
SpinRange rangeHolding(const SpinRange &form, double value);

#endif // CALIBRATIONDEFAULTS_H
