#ifndef PROCESSINGRECORDING_H
#define PROCESSINGRECORDING_H

// A recording for the processing wizard with known content, in packets of
// 100 ms: both eyes' position at 1 kHz with planted saccades (calibrated,
// 100 per degree), three gyroscopes at 200 Hz that rest with a slow offset
// drift except for one 30-degree turn about Z, three accelerometers at 200 Hz
// holding known tilts, a pulse of 72 beats a minute at 100 Hz, and the light
// at 10 Hz; the gyroscopes and accelerometers are uncalibrated, so the wizard
// offers the recorder's usual calibrations (5.456 per deg/s and 993 per g
// around 2048).

#include "eyemovementgenerator.h"
#include "testrecording.h"

#include <QVector>

namespace ProcessingRecording {

enum Signal { EyeH, EyeV, GyroX, GyroY, GyroZ, AccX, AccY, AccZ, Pulse, Light, SignalCount };

// A stretch of constant head tilt on one accelerometer axis.
struct Tilt
{
    double from = 0.0; // seconds
    double to = 0.0;
    double degrees = 0.0;
};

struct Truth
{
    double eyeFactor = 100.0; // raw units per degree
    QVector<PlantedSaccade> saccades;
    double gyroFactor = 5.456; // raw units per deg/s
    double gyroOffset = 2048.0; // at the start; it drifts by driftPerSecond
    double driftPerSecond = 0.05;
    double turnStart = 30.0; // seconds; about Z only
    double turnSeconds = 1.0;
    double turnDegrees = 30.0;
    double accFactor = 993.0; // raw units per g
    double accOffset = 2048.0;
    QVector<Tilt> tilts[3];
    double beatsPerMinute = 72.0;
    QVector<int> beats; // samples of the pulse signal
};

// `seconds` of recording (rounded to whole packets); the gyroscopes rest
// throughout when `turn` is false.
TestRecording::Recording make(double seconds, Truth *truth = nullptr, bool turn = true);

// The head's rotation velocity about Z, deg/s, at t seconds.
double turnVelocity(const Truth &truth, double t);

} // namespace ProcessingRecording

#endif // PROCESSINGRECORDING_H
