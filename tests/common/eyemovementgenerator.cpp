/*
 * Keeps a list of planted movements and turns it into position signals only when rendered.
 * Saccades and blinks are both sums of smooth steps, so they may be added in any order, overlap or
 * run past the ends of the signal. The random recording walks forward in time, alternating
 * fixations with a saccade or a due blink. The binocular generator drives two such eyes and varies
 * only offset, timing and noise between them.
 */
#include "eyemovementgenerator.h"

#include "seedednoise.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Minimum-jerk path from 0 to 1 for tau in [0, 1].
double minimumJerk(double tau)
{
    if (tau <= 0.0)
        return 0.0;
    if (tau >= 1.0)
        return 1.0;
    const double t3 = tau * tau * tau;
    // The slope is 30 tau²(1 - tau)², zero at both ends and 1.875 in the middle, which is the
    // factor addSaccade uses for the peak velocity.
    return t3 * (10.0 - 15.0 * tau + 6.0 * tau * tau);
}

// Adds a minimum-jerk step of `amount` over samples first..first + span - 1 to x; the level
// it reaches is added to every later sample through `after` (a running sum, see render).
void addStep(std::vector<double> &x, std::vector<double> &after, int first, int span, double amount)
{
    const int n = int(x.size());
    // Dividing by span - 1 puts the first sample at 0 and the last at the full amount; the lower
    // bound of 1 avoids dividing by zero. A step of 8 over five samples gives about 0, 0.83, 4,
    // 7.17, 8.
    const double last = std::max(1, span - 1);
    // The sum is taken in 64 bits so that a late onset with a long span cannot overflow.
    const int end = int(std::min<qint64>(n, qint64(first) + span));
    for (int i = std::max(0, first); i < end; ++i)
        x[i] += amount * minimumJerk((i - first) / last);
    // Index n is valid because `after` has one entry more than x. A step lying wholly before
    // sample 0 lands in entry 0 and so shifts the whole signal.
    after[std::max(0, end)] += amount;
}

} // namespace

double PlantedSaccade::amplitude() const
{
    return std::sqrt(amplitudeH * amplitudeH + amplitudeV * amplitudeV);
}

EyeMovementGenerator::EyeMovementGenerator(double rateHz, int sampleCount)
    : rate_(rateHz)
    , count_(std::max(0, sampleCount))
{
}

int EyeMovementGenerator::samples(double ms) const
{
    return int(std::lround(ms * rate_ / 1000.0));
}

void EyeMovementGenerator::setStartPosition(double h, double v)
{
    startH_ = h;
    startV_ = v;
}

void EyeMovementGenerator::setOffset(double h, double v)
{
    offsetH_ = h;
    offsetV_ = v;
}

void EyeMovementGenerator::setNoise(double sd, quint32 seed)
{
    noise_ = sd;
    seed_ = seed;
}

PlantedSaccade EyeMovementGenerator::addSaccade(int onset, int duration, double dh, double dv)
{
    PlantedSaccade s;
    s.onset = onset;
    s.offset = onset + std::max(1, duration) - 1;
    s.amplitudeH = dh;
    s.amplitudeV = dv;
    // Movement time counts the intervals between samples: 43 samples at 1000 Hz last 42 ms, so 10
    // degrees peak at about 446 degrees per second.
    const double seconds = std::max(1, duration - 1) / rate_;
    s.peakVelocity = 1.875 * s.amplitude() / seconds;
    saccades_.append(s);
    return s;
}

PlantedBlink EyeMovementGenerator::addBlink(int start, int down, int closed, int up, double depth)
{
    PlantedBlink b;
    b.start = start;
    // With start 100, down 50, closed 40 and up 110, the peaks fall on samples 124 and 244 and the
    // blink ends at 299. An even span has two middle samples; the earlier is taken.
    b.downPeak = start + (down - 1) / 2;
    const int rise = start + down + closed;
    b.upPeak = rise + (up - 1) / 2;
    b.end = rise + up - 1;
    b.depth = depth;
    b.down = down;
    b.up = up;
    blinks_.append(b);
    return b;
}

EyeSignals EyeMovementGenerator::render() const
{
    EyeSignals s;
    s.h.assign(count_, startH_ + offsetH_);
    s.v.assign(count_, startV_ + offsetV_);
    std::vector<double> afterH(count_ + 1, 0.0);
    std::vector<double> afterV(count_ + 1, 0.0);
    for (const PlantedSaccade &p : saccades_) {
        addStep(s.h, afterH, p.onset, p.duration(), p.amplitudeH);
        addStep(s.v, afterV, p.onset, p.duration(), p.amplitudeV);
    }
    for (const PlantedBlink &b : blinks_) {
        // The two steps are equal and opposite, so the gaze level after a blink is what it was
        // before.
        addStep(s.v, afterV, b.start, b.down, -b.depth);
        addStep(s.v, afterV, b.end - b.up + 1, b.up, b.depth);
    }
    double levelH = 0.0;
    double levelV = 0.0;
    // One running sum carries the levels reached, so no step has to be written into every later
    // sample.
    for (int i = 0; i < count_; ++i) {
        levelH += afterH[i];
        levelV += afterV[i];
        s.h[i] += levelH;
        s.v[i] += levelV;
    }
    // One generator serves both axes; two with the same seed would give them identical noise.
    SeededNoise noise(seed_);
    noise.addTo(s.h, noise_);
    noise.addTo(s.v, noise_);
    return s;
}

EyeMovementGenerator EyeMovementGenerator::random(double rateHz, double seconds, quint32 seed,
                                                  const EyeScenario &scenario)
{
    const int count = int(std::lround(seconds * rateHz));
    EyeMovementGenerator g(rateHz, count);
    g.setNoise(scenario.noise, seed ^ 0x5eedu);
    SeededNoise choice(seed);
    // Each call uses up a draw, so adding, removing or reordering calls changes the recording a
    // seed produces.
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * choice.uniform(); };

    double h = 0.0;
    double v = 0.0;
    double nextBlinkMs
        = scenario.blinkEveryMs > 0.0 ? between(0.5, 1.5) * scenario.blinkEveryMs : -1.0;
    int at = g.samples(between(scenario.fixationMinMs, scenario.fixationMaxMs));
    for (;;) {
        const double nowMs = at * 1000.0 / rateHz;
        // A due blink waits for the end of the current fixation, so it never overlaps a saccade.
        if (nextBlinkMs >= 0.0 && nowMs >= nextBlinkMs) {
            const int down = std::max(2, g.samples(between(40.0, 60.0)));
            const int closed = g.samples(between(20.0, 60.0));
            const int up = std::max(2, g.samples(between(90.0, 130.0)));
            // The first movement that does not fit ends the recording, even if a shorter one
            // would; the rest stays a fixation.
            if (at + down + closed + up >= count)
                break;
            const PlantedBlink b = g.addBlink(at, down, closed, up, scenario.blinkDepth);
            at = b.end + 1 + g.samples(between(scenario.fixationMinMs, scenario.fixationMaxMs));
            nextBlinkMs = nowMs + between(0.5, 1.5) * scenario.blinkEveryMs;
            continue;
        }
        const double amplitude = between(scenario.amplitudeMin, scenario.amplitudeMax);
        // Keep the gaze within +-25 degrees: head back towards the centre when far out.
        double angle = between(0.0, 2.0 * M_PI);
        if (std::hypot(h, v) > 15.0)
            angle = std::atan2(-v, -h) + between(-0.5, 0.5);
        const double dh = amplitude * std::cos(angle);
        const double dv = amplitude * std::sin(angle);
        // Duration grows with amplitude: 10 degrees take 43 ms. Three samples are the least that
        // leave one between the two ends.
        const int duration = std::max(3, g.samples(2.2 * amplitude + 21.0));
        if (at + duration >= count)
            break;
        g.addSaccade(at, duration, dh, dv);
        // Only saccades move the tracked gaze, as a blink returns to where it began.
        h += dh;
        v += dv;
        at += duration + g.samples(between(scenario.fixationMinMs, scenario.fixationMaxMs));
    }
    return g;
}

BinocularGenerator::BinocularGenerator(double rateHz, int sampleCount)
    : left_(rateHz, sampleCount)
    , right_(rateHz, sampleCount)
{
}

void BinocularGenerator::setLeftOffset(double h, double v)
{
    left_.setOffset(h, v);
}

void BinocularGenerator::setNoise(double sd, quint32 seed)
{
    right_.setNoise(sd, seed);
    // The product wraps at 32 bits. As the multiplier is odd, adding 1 flips the seed's parity, so
    // the two eyes' seeds always differ.
    left_.setNoise(sd, seed * 2654435761u + 1u);
}

void BinocularGenerator::addSaccade(int onset, int duration, double dh, double dv, int leftShift,
                                    int leftDuration)
{
    right_.addSaccade(onset, duration, dh, dv);
    left_.addSaccade(onset + leftShift, leftDuration > 0 ? leftDuration : duration, dh, dv);
}

void BinocularGenerator::addRightOnlySaccade(int onset, int duration, double dh, double dv)
{
    right_.addSaccade(onset, duration, dh, dv);
}

void BinocularGenerator::addLeftOnlySaccade(int onset, int duration, double dh, double dv)
{
    left_.addSaccade(onset, duration, dh, dv);
}

void BinocularGenerator::addBlink(int start, int down, int closed, int up, double depth)
{
    right_.addBlink(start, down, closed, up, depth);
    left_.addBlink(start, down, closed, up, depth);
}

BinocularGenerator BinocularGenerator::random(double rateHz, double seconds, quint32 seed,
                                              const EyeScenario &scenario, double leftOffsetH,
                                              double leftOffsetV)
{
    BinocularGenerator g(rateHz, 0);
    g.right_ = EyeMovementGenerator::random(rateHz, seconds, seed, scenario);
    // Copy before setting offset and noise; afterwards the copy would overwrite the left eye's own
    // settings.
    g.left_ = g.right_;
    g.setLeftOffset(leftOffsetH, leftOffsetV);
    g.setNoise(scenario.noise, seed ^ 0x5eedu); // the right eye keeps its noise
    return g;
}

BinocularSignals BinocularGenerator::render() const
{
    return {left_.render(), right_.render()};
}
