// Moving median with a 3-second window over an hour of a 1000 Hz pulse signal, and a check
// against a plain sorted-window median on a stretch of it.
// Usage: bench_movingmedian [seconds] [checked seconds]

#include "pulsegenerator.h"
#include "signalfilters.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The window kept sorted in a plain vector: insert the new sample, drop the oldest.
QVector<double> plainMedian(const QVector<double> &x, int window)
{
    const int w = window % 2 == 0 ? window + 1 : window;
    const int h = w / 2;
    QVector<double> y = x;
    std::vector<double> sorted;
    for (int i = 0; i < x.size(); ++i) {
        sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), x[i]), x[i]);
        if (int(sorted.size()) > w)
            sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), x[i - w]));
        if (int(sorted.size()) == w)
            y[i - h] = sorted[h];
    }
    return y;
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const double checked = argc > 2 ? std::atof(argv[2]) : 300.0;
    const int n = int(seconds * 1000.0);
    const int window = 3000;

    PulseGenerator g(1.0);
    g.setDicroticWave(0.3);
    g.setNoise(0.05, 11);
    g.addRate(72.0, n);
    const QVector<double> x = g.render(n);

    QVector<double> y;
    QElapsedTimer timer;
    timer.start();
    movingMedianFilter(x, y, window);
    const qint64 ms = timer.elapsed();
    std::printf("moving median, window %d, %d samples: %lld ms (%s 1000 ms)\n", window, n, ms,
                ms < 1000 ? "under" : "OVER");

    const QVector<double> part = x.mid(0, std::min(n, int(checked * 1000.0)));
    QVector<double> fast;
    movingMedianFilter(part, fast, window);
    timer.restart();
    const QVector<double> plain = plainMedian(part, window);
    std::printf("plain sorted window over %d samples: %lld ms; results %s\n", part.size(),
                timer.elapsed(), fast == plain ? "identical" : "DIFFERENT");
    return fast == plain ? 0 : 1;
}
