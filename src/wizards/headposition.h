#ifndef HEADPOSITION_H
#define HEADPOSITION_H

// Head position from the smoothed signal of a head gyroscope: the
// gyroscope's offset, fixed or found in the signal itself (the quietest
// second of a short recording, or the mean of all its samples where it holds
// less than a second, the quiet stretches of a long one, block medians when
// it has too few), and the integration of what remains.

#include "processingsteps.h"
#include "signalfilters.h"

#include <QVector>

// Adds value to every double of [first, last).
void addToRange(double *first, double *last, double value);

// A quiet stretch: a window of the signal whose range and standard
// deviation stay within the limits; score = range + standard deviation.
struct QuietPeriod
{
    int start = 0;
    int end = 0; // one past the last sample
};

// The quiet windows of `window` samples, none holding a lost sample (not
// finite), at most one of any run of windows
// that overlap or touch: the one of smallest score, the earliest on equal
// scores. Windows start at 0 .. n - window - 1. Each window's range is kept
// up to date as it slides and its deviation estimated from running sums;
// the exact deviation is computed only where the estimate cannot decide,
// so the result is that of testing every window in full.
QVector<QuietPeriod> findQuietPeriods(const QVector<double> &values, int window, double rangeLimit,
                                      double sdLimit);

// The baseline of values through the means of the given quiet periods (see
// quietPeriodBaseline).
QVector<double> baselineThrough(const QVector<double> &values, const QVector<QuietPeriod> &periods);

// The baseline through the means of the quiet periods (each but the first
// two and last two averaged with its four neighbours when there are more
// than four), linear between their centres and level before the first and
// after the last. All zeros when there is none. count receives the number
// of periods.
QVector<double> quietPeriodBaseline(const QVector<double> &values, int window, double rangeLimit,
                                    double sdLimit, int &count);

// How the offset was taken out of a head velocity signal.
enum class OffsetMethod {
    Fixed, // the offset given
    QuietestWindow, // below 60 s: the mean of the quietest second
    QuietPeriods, // the baseline of quiet periods
    BlockMedians, // too few quiet periods: the 10-second block median baseline
    NotRemoved, // sampled below 2 Hz: no window of two samples to search with
    MeanOfAll, // below 60 s, fewer samples with a value than one second: their mean
    NoValues // no sample has a value: nothing to remove
};

struct OffsetRemoval
{
    OffsetMethod method = OffsetMethod::Fixed;
    QVector<int> periodsFound; // of each try of the quiet-period search
};

// Takes the offset out of velocity (raw units, sampled at rateHz), the fixed
// one or, with automaticOffset, the one found in the signal, and reports
// each stage. Give it the velocity with its short losses bridged
// (bridgeHeadVelocityLoss): a quiet period holds no lost sample, so a loss
// every second would leave none. Below 60 s without one second of samples
// with a value to search, the offset is the mean of those there are, and the
// report says so.
OffsetRemoval removeHeadVelocityOffset(QVector<double> &velocity, double rateHz,
                                       const SensorSettings &gyro, const ReportLine &report);

// The longest stretch of lost samples (not finite) of a head velocity sampled
// at rateHz that is bridged: 100 ms, at least one sample. A gyroscope that
// loses a few samples in a turn loses only them, not the turn.
int longestBridgedHeadLoss(double rateHz);

// Bridges the stretches of lost samples of a head velocity that are no
// longer than longestBridgedHeadLoss (see bridgeLostStretches); longer ones
// stay lost.
QVector<LostStretch> bridgeHeadVelocityLoss(QVector<double> &velocity, double rateHz);

// Head position from velocity by the trapezoid rule (dt = 1 / rateHz), short
// lost stretches bridged, velocities within +-deadBand and lost ones counting
// as 0; the first position is 0. A step too large for a double holds the
// position as a lost sample does.
QVector<double> integrateHeadVelocity(const QVector<double> &velocity, double rateHz,
                                      double deadBand);

#endif // HEADPOSITION_H
