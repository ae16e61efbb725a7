// Label search and redraw on a MultiPlot with many labels: the search runs on
// every mouse move, the redraw on every view change.
//
// Targets: findLabelByTime under 0.1 ms and a redraw with all 10,000 labels
// visible under 20 ms.

#include "plotdeck4/multiplot.h"
#include "plotdeck4/vexalabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVector>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

const int labelCount = 10000;
const int plotCount = 8;
const double windowSeconds = 600.0;

void addLabels(MultiPlot &w, std::mt19937 &rng)
{
    std::uniform_int_distribution<uint> time(1, uint(windowSeconds * 1000) - 1000);
    std::uniform_int_distribution<uint> signal(0, plotCount - 1);
    std::uniform_real_distribution<double> value(-90, 90);
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 160, 0, 90), QColor(0, 0, 255),
                              QColor(200, 120, 0, 90), QColor(120, 0, 120)};
    for (int i = 0; i < labelCount; ++i) {
        const uint t = time(rng);
        const uint s = signal(rng);
        const QColor c = colours[i % 5];
        VexaLabel l;
        switch (i % 5) {
        case 0:
            l.setupPoint(s, t, value(rng), QStringLiteral("p"), QString(), c);
            break;
        case 1:
            l.setupSignalPeriod(s, t, t + 200, QStringLiteral("sp"), QString(), c);
            break;
        case 2:
            l.setupTimeLine(t, QStringLiteral("tl"), QString(), c);
            break;
        case 3:
            l.setupTimePeriod(t, t + 500, QStringLiteral("tp"), QString(), c);
            break;
        default:
            l.setupSignalLine(s, t, QStringLiteral("sl"), QString(), c);
            break;
        }
        w.addLabel(l);
    }
}

double redrawMs(MultiPlot &w, int runs)
{
    w.redraw(false); // warm-up
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        w.redraw(false);
    return timer.nsecsElapsed() / 1e6 / runs;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    MultiPlot w;
    w.setPlotCount(plotCount);
    QVector<double> data(6000);
    for (int i = 0; i < data.size(); ++i)
        data[i] = 80.0 * std::sin(i * 0.01);
    for (int i = 0; i < plotCount; ++i) {
        Plot *p = w.plot(i);
        p->setScaleType(Plot::ScaleFixed);
        p->setScale(-100, 100);
        p->setTimePerSample(0.1);
        p->setData(data);
    }
    w.setHorzScale(0, windowSeconds);
    w.adjustHorzGrid();
    w.resize(1600, 900);
    w.show();
    QApplication::processEvents();

    const double bare = redrawMs(w, 20);

    std::mt19937 rng(12345);
    addLabels(w, rng);

    std::uniform_real_distribution<double> when(0, windowSeconds);
    std::uniform_int_distribution<uint> which(0, plotCount - 1);
    const int searches = 20000;
    QVector<double> times(searches);
    QVector<uint> plots(searches);
    for (int i = 0; i < searches; ++i) {
        times[i] = when(rng);
        plots[i] = which(rng);
    }
    uint sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < searches; ++i)
        sink += w.findLabelByTime(plots[i], times[i], 2.0);
    const double searchMs = timer.nsecsElapsed() / 1e6 / searches;

    const double labelled = redrawMs(w, 20);
    w.setShowMarkers(false);
    const double bandsOnly = redrawMs(w, 20);
    w.setShowMarkers(true);

    std::printf("labels: %d on %d plots, window %.0f s, widget %dx%d\n", labelCount, plotCount,
                windowSeconds, w.width(), w.height());
    std::printf("findLabelByTime: %.4f ms per call (target < 0.1 ms) %s [checksum %u]\n", searchMs,
                searchMs < 0.1 ? "OK" : "SLOW", sink);
    std::printf("redraw without labels: %.2f ms\n", bare);
    std::printf("redraw with period bands only: %.2f ms\n", bandsOnly);
    std::printf("redraw with all labels visible: %.2f ms (target < 20 ms) %s\n", labelled,
                labelled < 20.0 ? "OK" : "SLOW");
    return 0;
}
