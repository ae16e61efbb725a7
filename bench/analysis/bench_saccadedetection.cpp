// Binocular saccade and blink detection over an hour of four eye signals at 1000 Hz.
// Usage: bench_saccadedetection [seconds]

#include "eyemovementgenerator.h"
#include "saccadedetector.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const double rate = 1000.0;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;

    QElapsedTimer timer;
    timer.start();
    const BinocularGenerator g = BinocularGenerator::random(rate, seconds, 2024);
    const BinocularSignals s = g.render();
    std::printf("generated %d samples per signal, %d saccades, %d blinks in %lld ms\n",
                s.right.h.size(), int(g.right().saccades().size()), int(g.right().blinks().size()),
                timer.elapsed());

    SaccadeDetectionParams p;
    p.local = 20;
    p.gap = 30;
    p.min_time = 10;
    p.max_time = 200;
    p.init_vel = 20.0 / rate;
    p.min_speed = 50.0 / rate;
    p.min_slope = 1000.0 / rate / rate;
    p.min_amp = 1.0;
    p.max_amp = 60.0;
    BlinkDetectionParams b;
    b.peak_vel_1 = 100.0 / rate;
    b.peak_vel_2 = 100.0 / rate;
    b.min_vel = 20.0 / rate;
    b.max_peaks_distance = 150;
    b.min_amplitude = 5.0;
    b.min_amplitude_relation = 0.5;
    b.max_amplitude_relation = 2.0;
    b.min_duration = 50;
    b.max_duration = 500;

    QVector<BlinkRecord> blinks;
    timer.restart();
    const QVector<VexaSaccade> found = SaccadeDetector::detectBinocular(
        p, b, s.left.h, s.left.v, s.right.h, s.right.v, blinks, false);
    const qint64 ms = timer.elapsed();
    std::printf("binocular detection: %d saccades, %d blinks in %lld ms (%s 1000 ms)\n",
                int(found.size()), int(blinks.size()), ms, ms < 1000 ? "under" : "OVER");
    return 0;
}
