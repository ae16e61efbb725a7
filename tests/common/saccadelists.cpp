/*
 * Builds saccade records whose figures a test picks or a seed determines. The two detection
 * builders fill the eye blocks through fill(), saccadeSpan() sets its times directly, and
 * mainSequenceSaccades() draws figures from one noise generator and hands them to the detection
 * builders. The end sample belongs to the saccade, so a duration is end - start + 1.
 */
#include "saccadelists.h"

#include "seedednoise.h"

#include <cmath>

namespace {

// Takes block.start as it finds it and derives the end from it: 40 samples from start 0 end at
// sample 39.
void fill(SaccadeEye &block, const EyeFigures &eye)
{
    block.duration = eye.duration;
    block.end = block.start + eye.duration - 1;
    block.fixation = eye.fixation;
    block.amplitude = eye.amplitude;
    block.peakVelocity = eye.peakVelocity;
    block.meanVelocity = eye.peakVelocity / 2.0;
}

// Figures no test expects, in the blocks a detection leaves unused.
const EyeFigures unused {9999, 9999, 999.0, 9999.0};

} // namespace

VexaSaccade singleSaccade(const EyeFigures &eye)
{
    VexaSaccade s;
    fill(s.eyes[VexaSaccade::Main], eye);
    fill(s.eyes[VexaSaccade::Left], unused);
    fill(s.eyes[VexaSaccade::Right], unused);
    return s;
}

VexaSaccade binocularSaccade(const EyeFigures &left, const EyeFigures &right)
{
    VexaSaccade s;
    fill(s.eyes[VexaSaccade::Main], right);
    fill(s.eyes[VexaSaccade::Left], left);
    fill(s.eyes[VexaSaccade::Right], right);
    return s;
}

VexaSaccade saccadeSpan(int start, int end, int fixation, int leftShift)
{
    VexaSaccade s;
    for (int b = 0; b < 3; ++b) {
        SaccadeEye &e = s.eyes[size_t(b)];
        const int shift = b == VexaSaccade::Left ? leftShift : 0;
        e.start = start + shift;
        e.end = end + shift;
        // The shift moves both ends and so cancels out: 100 to 149 is 50 samples in the left block
        // too.
        e.duration = end - start + 1;
        e.fixation = fixation;
    }
    return s;
}

QList<VexaSaccade> mainSequenceSaccades(int count, bool binocular, double rateHz, quint32 seed)
{
    SeededNoise noise(seed);
    QList<VexaSaccade> list;
    list.reserve(count);
    auto eye = [&noise, rateHz](double amplitude) {
        EyeFigures e;
        const double sign = noise.uniform() < 0.5 ? -1.0 : 1.0;
        e.amplitude = sign * amplitude * (1.0 + 0.05 * noise.next());
        // About 2.2 ms per degree plus 21 ms, and a velocity saturating near 500 deg/s.
        const double ms = (2.2 * amplitude + 21.0) * (1.0 + 0.1 * noise.next());
        // Without scatter, 10 degrees last 43 ms, which is 43 samples at 1000 Hz. The floor of 1
        // keeps a low rate from rounding a short saccade down to no samples.
        e.duration = qMax(1, int(std::lround(ms * rateHz / 1000.0)));
        // Uses the unsigned amplitude, so the direction has no effect; 14 degrees give 500 * (1 -
        // 1/e), about 316 deg/s, before scatter.
        e.peakVelocity = 500.0 * (1.0 - std::exp(-amplitude / 14.0)) * (1.0 + 0.1 * noise.next());
        e.fixation = int(std::lround((150.0 + 450.0 * noise.uniform()) * rateHz / 1000.0));
        return e;
    };
    for (int i = 0; i < count; ++i) {
        const double amplitude = 0.5 + 29.5 * noise.uniform();
        list.append(binocular ? binocularSaccade(eye(amplitude), eye(amplitude))
                              : singleSaccade(eye(amplitude)));
    }
    return list;
}
