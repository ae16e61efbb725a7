// Saccade detection on eye signals that never settle, against clean ones of the same length:
// binocular at 1000 Hz with the window's usual thresholds, on 2 and 8 minutes of generated
// eye movements (clean), of noise alone (0.4 and 40 degrees: an uncalibrated channel given a
// factor of 1) and of a gaze drifting at 50 deg/s that jumps back every 2 s. Each figure is
// printed as a ratio to the clean signal of its length: the cost grows with the length, not
// its square, so the ratios stay the same from 2 to 8 minutes.

#include "benchtiming.h"
#include "detectionparams.h"
#include "detectionrun.h"
#include "eyemovementgenerator.h"
#include "saccadedetector.h"
#include "seedednoise.h"

#include <QVector>
#include <cstdio>

namespace {

const double rate = 1000.0;

// The window's default thresholds as a user enters them.
const SaccadeDetectionParams userParams {20, 30, 10, 200, 20.0, 50.0, 1000.0, 1.0, 60.0};
const BlinkDetectionParams userBlinks {100.0, 100.0, 20.0, 150, 5.0, 0.5, 2.0, 50, 500};

struct Eyes
{
    QVector<double> signal[4];
};

enum class Kind { Clean, Noise, Drift };

Eyes eyes(Kind kind, double seconds, double noise)
{
    Eyes e;
    const int n = int(seconds * rate);
    if (kind == Kind::Clean) {
        const EyeSignals s = EyeMovementGenerator::random(rate, seconds, 7).render();
        for (int k = 0; k < 4; ++k)
            e.signal[k] = QVector<double>(k % 2 ? s.v.cbegin() : s.h.cbegin(),
                                          k % 2 ? s.v.cend() : s.h.cend());
        return e;
    }
    SeededNoise random(11);
    for (int k = 0; k < 4; ++k) {
        e.signal[k].resize(n);
        for (int i = 0; i < n; ++i)
            e.signal[k][i] = kind == Kind::Drift && k % 2 == 0 ? 50.0 * (i % 2000) / rate : 0.0;
        random.addTo(e.signal[k], noise);
    }
    return e;
}

double detect(const Eyes &e, int *found)
{
    DetectionRun::Positions positions;
    for (int k = 0; k < 4; ++k)
        positions.slot[k] = &e.signal[k];
    std::vector<BlinkRecord> blinks;
    return bestMilliseconds(3, [&] {
        *found = int(
            DetectionRun::run(3, rate, userParams, userBlinks, positions, blinks, false).size());
    });
}

} // namespace

int main()
{
    std::printf("binocular detection at 1000 Hz, best of 3\n");
    for (double minutes : {2.0, 8.0}) {
        const double seconds = minutes * 60.0;
        int found = 0;
        const double clean = detect(eyes(Kind::Clean, seconds, 0.0), &found);
        std::printf("%.0f min clean: %.1f ms (%d saccades) = 1\n", minutes, clean, found);
        const struct
        {
            const char *name;
            Kind kind;
            double noise;
        } cases[] = {{"noise 0.4 deg", Kind::Noise, 0.4},
                     {"noise 40 deg", Kind::Noise, 40.0},
                     {"drift 50 deg/s, back every 2 s", Kind::Drift, 0.0}};
        for (const auto &c : cases) {
            const double ms = detect(eyes(c.kind, seconds, c.noise), &found);
            std::printf("%.0f min %s: %.1f ms (%d saccades) = %.2f x clean\n", minutes, c.name, ms,
                        found, ms / clean);
        }
    }
    return 0;
}
