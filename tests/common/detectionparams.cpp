/*
 * Builds the threshold records for saccade and blink detection, either from fixed values in
 * degrees, seconds and milliseconds or from fields given one by one. The typical sets scale with
 * the sampling rate: durations become sample counts, velocities are divided by the rate once and
 * the slope twice, while amplitudes stay as they are. The text functions let a failed comparison
 * print a whole record.
 */
#include "detectionparams.h"

#include "vexastring.h"

#include <QByteArray>
#include <cmath>

namespace {

int samples(double ms, double rateHz)
{
    // Rounds to the nearest sample, halves upwards: 30 ms at 250 Hz is 7.5 and gives 8. A very low
    // rate can give 0, as 10 ms at 40 Hz does.
    return int(std::lround(ms * rateHz / 1000.0));
}

} // namespace

SaccadeDetectionParams typicalSaccadeParams(double rateHz)
{
    SaccadeDetectionParams p;
    p.local = samples(20.0, rateHz);
    p.gap = samples(30.0, rateHz);
    p.min_time = samples(10.0, rateHz);
    p.max_time = samples(200.0, rateHz);
    p.init_vel = 20.0 / rateHz;
    p.min_speed = 50.0 / rateHz;
    // Degrees per second squared need the rate twice: at 500 Hz this is 0.004 degrees per sample
    // squared.
    p.min_slope = 1000.0 / rateHz / rateHz;
    p.min_amp = 1.0;
    p.max_amp = 60.0;
    return p;
}

BlinkDetectionParams typicalBlinkParams(double rateHz)
{
    BlinkDetectionParams b;
    b.peak_vel_1 = 100.0 / rateHz;
    b.peak_vel_2 = 100.0 / rateHz;
    b.min_vel = 20.0 / rateHz;
    // Shorter than the briefest fixation between two saccades, so a saccade and the next
    // one back never pass for a blink.
    b.max_peaks_distance = samples(150.0, rateHz);
    b.min_amplitude = 5.0;
    // Ratios have no unit, so neither limit depends on the rate; the two are reciprocals.
    b.min_amplitude_relation = 0.5;
    b.max_amplitude_relation = 2.0;
    b.min_duration = samples(50.0, rateHz);
    b.max_duration = samples(500.0, rateHz);
    return b;
}

SaccadeDetectionParams saccadeParams(int local, int gap, int minTime, int maxTime, double initVel,
                                     double minSpeed, double minSlope, double minAmp, double maxAmp)
{
    SaccadeDetectionParams p;
    p.local = local;
    p.gap = gap;
    p.min_time = minTime;
    p.max_time = maxTime;
    p.init_vel = initVel;
    p.min_speed = minSpeed;
    p.min_slope = minSlope;
    p.min_amp = minAmp;
    p.max_amp = maxAmp;
    return p;
}

BlinkDetectionParams blinkParams(double peakVel1, double peakVel2, double minVel,
                                 int maxPeaksDistance, double minAmplitude, double minRelation,
                                 double maxRelation, int minDuration, int maxDuration)
{
    BlinkDetectionParams p;
    p.peak_vel_1 = peakVel1;
    p.peak_vel_2 = peakVel2;
    p.min_vel = minVel;
    p.max_peaks_distance = maxPeaksDistance;
    p.min_amplitude = minAmplitude;
    p.min_amplitude_relation = minRelation;
    p.max_amplitude_relation = maxRelation;
    p.min_duration = minDuration;
    p.max_duration = maxDuration;
    return p;
}

char *toString(const SaccadeDetectionParams &params)
{
    // The std::string dies with this statement, so its text is copied to the heap; whoever
    // receives it must free it with delete[], as QCOMPARE does.
    return qstrdup(SaccadeDetectionParams::toString(params).c_str());
}

char *toString(const BlinkDetectionParams &params)
{
    return qstrdup(BlinkDetectionParams::toString(params).c_str());
}
