#ifndef PROCESSINGSTEPS_H
#define PROCESSINGSTEPS_H

// The steps of the processing wizard's run without its form: each loads its
// source signal whole from the data file (through the run's one reader,
// which holds the file: VexaReader::Access::Held), derives its signal (eye velocity,
// heart rate, head velocity and position, head tilt) or the accelerometer's
// calibration in g, and tells what it does line by line. A step that fails
// says why and gives nothing; it never stops the run.

#include "vexaheader.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <functional>

class VexaReader;

// The run's report lines are texts of the processing wizard.
class ProcessingText
{
    Q_DECLARE_TR_FUNCTIONS(DataProcessingDlg)
};

// Receives each report line, translated, as the step writes it.
using ReportLine = std::function<void(const QString &)>;

// A signal the run derived: its table entry (index still the source's) and
// one value per sample of the source.
struct DerivedSignal
{
    SignalDescriptor descriptor;
    QVector<double> data;
};

// A gyroscope's or accelerometer's calibration as the wizard's controls hold it.
struct SensorSettings
{
    double factor = 1.0; // raw units per deg/s or per g
    double offset = 0.0; // raw units
    bool automaticOffset = false; // gyroscope: find the offset in the signal
};

// What a step holds at its height, in doubles per sample of its source (a
// bool counts an eighth): the signals it keeps for the file, and every array
// it holds at once at its height, those kept included. A new array in a step
// raises its figure: the processing run checks its memory by these
// (processingRunBytes, runmemory.h) before it loads anything.
struct StepMemory
{
    double kept;
    double height;
};

// Steps 1 and 2: the velocity of eye position signal `signal` (-1: none
// chosen) in raw units per sample, named after its source.
bool eyeVelocityStep(VexaReader &reader, const VexaHeader &header, int signal,
                     const ReportLine &report, DerivedSignal &velocity);
// The positions, the derivative written over them.
constexpr StepMemory eyeVelocityMemory {1.0, 1.0};

// Step 12: the heart rate in beats per minute from pulse signal `signal`.
bool heartRateStep(VexaReader &reader, const VexaHeader &header, int signal,
                   const ReportLine &report, DerivedSignal &rate);
// heartRate()'s arrays beside the pulse it is given: see heartRateMemory.

// Steps 3 to 5: gyroscope `signal` smoothed and freed of its offset (in raw
// units, calibrated by the factor) and the head position integrated from it.
// The names are the caller's.
bool headPositionStep(VexaReader &reader, const VexaHeader &header,
                      const QVector<SignalDescriptor> &outputSignals, int signal,
                      const SensorSettings &gyro, const ReportLine &report, DerivedSignal &velocity,
                      DerivedSignal &position);
// The velocity, and either its offset baseline (block medians) or the
// position with the integration's bridged copy.
constexpr StepMemory headPositionMemory {2.0, 3.0};

// Steps 6, 8 and 10: entry `signal` of the output list becomes calibrated in g.
bool calibrateAccelerometerStep(QVector<SignalDescriptor> &outputSignals, int signal,
                                const SensorSettings &acc, const ReportLine &report);

// Steps 7, 9 and 11: the head tilt in degrees from accelerometer `signal`.
// The names are the caller's.
bool headTiltStep(VexaReader &reader, const QVector<SignalDescriptor> &outputSignals, int signal,
                  const SensorSettings &acc, const ReportLine &report, DerivedSignal &tilt);
// The tilt written over the samples.
constexpr StepMemory headTiltMemory {1.0, 1.0};

// The arithmetic of the steps.

// The eye velocity's table entry: calibrated in the source's unit per second
// (raw points per millisecond for a source without a usable calibration).
SignalDescriptor eyeVelocityDescriptor(const SignalDescriptor &source, double rateHz);
// What a calibrated reading of such a stored eye velocity is multiplied by to
// be per second: 1000 for raw points per millisecond, else 1.
double eyeVelocityPerSecond(const SignalDescriptor &stored);
// Whether the derived signal `stored` that a file holds is the entry the run
// would write now, `expected`: the same rate and packets and the same
// calibration. What was derived from a signal calibrated, recalibrated or
// resampled after processing is in the old units, to be derived afresh.
bool storedSignalFits(const SignalDescriptor &stored, const SignalDescriptor &expected);
// Whether `stored` is the entry eyeVelocityDescriptor gives for `source` as
// it is calibrated now, at its rate rateHz.
bool eyeVelocityFits(const SignalDescriptor &stored, const SignalDescriptor &source, double rateHz);
// The head position's entry for the head velocity entry `velocity`: its
// calibration, in degrees.
SignalDescriptor headPositionDescriptor(const SignalDescriptor &velocity);
// Whether `stored` is the head position integrated from the head velocity
// `velocity` as it is calibrated now. The run writes the velocity without an
// offset, so one set afterwards moves the velocity away from the position.
bool headPositionFits(const SignalDescriptor &stored, const SignalDescriptor &velocity);

// What heartRate() made of a pulse signal.
enum class HeartRateOutcome {
    Calculated,
    NotSmoothed, // fewer samples than the smoothing's 11
    NoMedian, // shorter than the 3-second median window
    Lost, // no sample has a value
    NoBeat, // no two beats in a row stand out from the signal's noise: no pulse
    TooFast, // no interval measured, as the pulse is faster than 150 a minute where it is found
};

// Heart rate per sample from raw pulse values: smoothed over 11 samples, the 3-second running
// median taken away, beats found with a 400 ms window and intervals of 400 to 2000 ms. A beat
// is only where the smoothed signal, less its median over a second, rises within the window
// 6.5 times its own noise (from its second differences) above the trough before it: a sensor
// that is off, saturated or gives only noise holds none. The detector decides which beats it
// takes; a maximum less than 400 ms after a beat that rises clearly less far is that beat's
// crest, and so, on a clear pulse, is one of any height and delay that rises from a notch
// above the foot or far less steeply and recurs after the beats beside it; one the detector
// took is taken out of its input. A rate comes only from an interval between two beats with
// no possible beat between them, at least 400 ms long; where one may lie, the rate is lost
// from there until an interval is measured again. Where the pulse stands clear of the margin,
// only a maximum passed over as too soon that rises from the foot about as far as the beats
// beside it is one; in intervals in a row, the pulse is faster than the window measures
// (tooFastSamples, when given, receives how many samples that left out, each once). Where it
// is weak, a maximum that may be a beat hidden by the flicker, or an interval more than a
// tenth off those beside it, is one too.
// A pulse is two beats or more, each interval measured and at most 2000 ms; its rate reaches
// 2000 ms beyond its first and last beats, and every other sample but the zero half window at
// each end is lost (no pulse there). The start value 70 stands only before a pulse found
// first, with nothing left out before it; a pulse beginning more than 2000 ms after the one
// before has no rate before its first interval. rate is filled only where the outcome is
// Calculated; measured, when given, receives every beat whose interval to the beat before
// gave the rate.
HeartRateOutcome heartRate(const QVector<double> &pulse, double msPerSample, QVector<double> &rate,
                           QVector<int> *measured = nullptr, int *tooFastSamples = nullptr);
// The step at heartRate()'s height: the pulse, the smoothed pulse, its bridged
// copy (then the pulse above its one-second median, which is held only beside
// the three before it), the median, the pulse above it, the rise, the rate, and
// the beat and window-maximum flags. Every array heartRate() adds counts here.
constexpr StepMemory heartRateMemory {1.0, 7.25};

// The angle in degrees whose sine is the acceleration (x - offset) / factor
// in g, held at +-90 beyond +-1 g; the raw values are turned into it in place.
// clamped, when given, receives the number of samples held.
QVector<double> headTilt(QVector<double> raw, double factor, double offset, int *clamped = nullptr);

// Halves rounded upward, as the run turns durations into sample counts.
int roundHalfUp(double value);

#endif // PROCESSINGSTEPS_H
