/*
 * Converts the user's thresholds to per-sample units, picks one of three detectors by mode, and
 * scales what it finds back to per-second units. run() ties the steps together, and both
 * conversions must use the same fs or the results come out mis-scaled. The remaining functions are
 * arithmetic for estimating memory and for signal length.
 */
#include "detectionrun.h"

#include "saccadedetector.h"
#include "saccadefile.h"
#include "vectorstate.h"

#include <cmath>
#include <limits>

namespace DetectionRun {

int modeForTracks(int tracksInUse)
{
    switch (tracksInUse) {
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return 1;
    }
}

int samples(int ms, double fs)
{
    // A settings file may hold any count: keep the result an int.
    const double n = ms * fs / 1000.0;
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    // 10 ms at 250 samples per second gives 2.5, which rounds to 3.
    return qRound(qBound(double(std::numeric_limits<int>::min()), n,
                         double(std::numeric_limits<int>::max())));
}

SaccadeDetectionParams perSample(const SaccadeDetectionParams &params, double fs)
{
    // Times become sample counts, speeds divide by fs and the slope by fs squared; fields not
    // reassigned keep the user's value. At 500 samples per second an init_vel of 30 becomes 0.06.
    SaccadeDetectionParams p = params;
    p.gap = samples(params.gap, fs);
    p.min_time = samples(params.min_time, fs);
    p.max_time = samples(params.max_time, fs);
    p.init_vel = params.init_vel / fs;
    p.min_speed = params.min_speed / fs;
    p.min_slope = params.min_slope / (fs * fs);
    return p;
}

BlinkDetectionParams perSample(const BlinkDetectionParams &params, double fs)
{
    BlinkDetectionParams b = params;
    b.peak_vel_1 = params.peak_vel_1 / fs;
    b.peak_vel_2 = params.peak_vel_2 / fs;
    b.min_vel = params.min_vel / fs;
    b.max_peaks_distance = samples(params.max_peaks_distance, fs);
    b.min_duration = samples(params.min_duration, fs);
    b.max_duration = samples(params.max_duration, fs);
    return b;
}

// Scales in place, so a second call on the same list would multiply by fs again.
void perSecond(std::vector<VexaSaccade> &saccades, double fs)
{
    for (VexaSaccade &s : saccades) {
        for (SaccadeEye &eye : s.eyes) {
            eye.peakVelocity *= fs;
            eye.meanVelocity *= fs;
            eye.peakAcceleration *= fs * fs;
        }
    }
}

quint64 bytesPerSaccade(int mode)
{
    const quint64 lists = SaccadeFile::recordBytes(1, 0) + SaccadeFile::shownBytes(1, 0);
    return mode == 3 ? lists * 5 / 4 : lists * 11 / 10;
}

quint64 expectedSaccades(quint64 samples, double fs)
{
    // Written as a negation so that NaN is refused too. 30,000 samples at 500 per second last 60 s
    // and give 300.
    if (!(fs > 0.0) || !std::isfinite(fs))
        return 0;
    return quint64(std::ceil(double(samples) / fs * 5.0));
}

quint64 detectionWorkingBytes()
{
    // Nine units of 128 KiB: eight hold the 4 x 8 x 4,096 doubles, the ninth the speeds.
    return 9 << 17;
}

quint32 durationMs(quint64 sampleCount, double msPerSample)
{
    const double ms = std::trunc(double(sampleCount) * msPerSample);
    if (!(ms > 0.0))
        return 0;
    // Tested before the cast, which is undefined for values beyond the type's range.
    if (ms >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(ms);
}

std::vector<VexaSaccade> run(int mode, double fs, const SaccadeDetectionParams &params,
                             const BlinkDetectionParams &blinkParams, const Positions &positions,
                             std::vector<BlinkRecord> &blinks, bool blinksFromHorizontal)
{
    // Cleared first, so one-signal mode and refused runs leave no blinks from an earlier call.
    blinks.clear();
    const SaccadeDetectionParams p = perSample(params, fs);
    const BlinkDetectionParams b = perSample(blinkParams, fs);
    const auto has = [&positions](int count) {
        for (int i = 0; i < count; ++i) {
            if (!positions.slot[i])
                return false;
        }
        return true;
    };
    std::vector<VexaSaccade> found;
    clearUpperVectorState();
    if (mode == 1 && has(1)) {
        found = SaccadeDetector::detectOneSignal(p, *positions.slot[0]);
    } else if (mode == 2 && has(2)) {
        found = SaccadeDetector::detectMonocular(p, b, *positions.slot[0], *positions.slot[1],
                                                 blinks, blinksFromHorizontal);
    } else if (mode == 3 && has(4)) {
        // Elements 2 and 3 are position slots 4 and 6, so the left eye is passed before the right.
        found = SaccadeDetector::detectBinocular(p, b, *positions.slot[2], *positions.slot[3],
                                                 *positions.slot[0], *positions.slot[1], blinks,
                                                 blinksFromHorizontal);
    }
    perSecond(found, fs);
    return found;
}

} // namespace DetectionRun
