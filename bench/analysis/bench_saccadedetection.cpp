// Binocular saccade and blink detection over an hour of four eye signals at 1000 Hz.
// Usage: bench_saccadedetection [seconds]

#include "detectionparams.h"
#include "eyemovementgenerator.h"
#include "saccadedetector.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

// Renders a random two-eye recording, then times a single pass of binocular detection over its
// four signals and judges it against 1000 ms. Rendering has its own printed time, and the exit
// code is 0 even when the target is missed.
int main(int argc, char **argv)
{
    const double rate = 1000.0;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;

    QElapsedTimer timer;
    timer.start();
    const BinocularGenerator g = BinocularGenerator::random(rate, seconds, 2024);
    const BinocularSignals s = g.render();
    std::printf("generated %d samples per signal, %d saccades, %d blinks in %lld ms\n",
                int(s.right.h.size()), int(g.right().saccades().size()),
                int(g.right().blinks().size()), timer.elapsed());

    const SaccadeDetectionParams p = typicalSaccadeParams(rate);
    const BlinkDetectionParams b = typicalBlinkParams(rate);

    std::vector<BlinkRecord> blinks;
    // Restarted here so that neither rendering nor the parameter setup counts as detection time.
    // The call hands back the saccades as its result and the blinks through the vector.
    timer.restart();
    const std::vector<VexaSaccade> found = SaccadeDetector::detectBinocular(
        p, b, s.left.h, s.left.v, s.right.h, s.right.v, blinks, false);
    const qint64 ms = timer.elapsed();
    std::printf("binocular detection: %d saccades, %d blinks in %lld ms (%s 1000 ms)\n",
                int(found.size()), int(blinks.size()), ms, ms < 1000 ? "under" : "OVER");
    return 0;
}
