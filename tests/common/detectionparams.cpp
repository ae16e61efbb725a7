#include "detectionparams.h"

#include <cmath>

namespace {

int samples(double ms, double rateHz)
{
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
    b.min_amplitude_relation = 0.5;
    b.max_amplitude_relation = 2.0;
    b.min_duration = samples(50.0, rateHz);
    b.max_duration = samples(500.0, rateHz);
    return b;
}
