// Redraw times of a full-screen MultiPlot showing every signal of a one-hour
// recording, and the resident memory an empty MultiPlot adds.
//
// Run on the offscreen platform from a build without sanitizers:
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_multiplot

#include "plotdeck4/multiplot.h"
#include "realistichour.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

const double Seconds = 3600;

long residentKiB()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Median time of a redraw in milliseconds.
double timeRedraw(MultiPlot &w, int runs)
{
    QVector<double> t;
    // redraw() renders with the next paint: repaint() asks for it at once.
    w.redraw(true); // the first one commits the point buffer
    w.repaint();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        w.redraw(true);
        w.repaint();
        t << timer.nsecsElapsed() / 1e6;
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Screen points of every plot after the reduction (before fast drawing).
void printPointCounts(MultiPlot &w)
{
    QVector<PlotPoint> buffer(1 << 23); // every point of the densest signal
    std::printf("  points per plot:");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < w.plotCount(); ++i) {
        Plot *p = w.plot(i);
        const QRect d(0, 0, 1800, 60);
        QTransform m;
        m.translate(0, 59);
        m.scale(1, -1);
        m.scale(1799 / (w.horzScaleMax() - w.horzScaleMin()), 59 / p->range());
        m.translate(-w.horzScaleMin(), -p->scaleMin());
        PlotPoint *b = buffer.data();
        std::printf(" %d",
                    p->getPlotData(d, m, b, buffer.size(), w.horzScaleMax() - w.horzScaleMin()));
    }
    std::printf("  (reduction alone %.2f ms)\n", timer.nsecsElapsed() / 1e6);
}

void showWindow(MultiPlot &w, double from, double to)
{
    for (int i = 0; i < w.plotCount(); ++i) {
        Plot *p = w.plot(i);
        const double rate = 1 / p->timePerSample();
        const int first = int(from * rate);
        const int count = std::min(p->dataSize() - first, int((to - from) * rate));
        p->setDataRange(first, count);
    }
    w.setHorzScale(from, to);
    w.adjustHorzGrid();
    printPointCounts(w);
}

// The hour's four eye signals as floats, clean or with every other sample
// lost (a 500 Hz tracker stored at 1 kHz), the whole hour drawn fast or in full.
double floatEyesHour(const QVector<RealisticHour::Signal> &hour, bool everyOtherLost, bool fast)
{
    MultiPlot w;
    w.resize(1920, 1080);
    w.show();
    QCoreApplication::processEvents();
    w.setPlotCount(4);
    int k = 0;
    for (const RealisticHour::Signal &s : hour) {
        if (k == w.plotCount() || s.rate != 1000 || s.wide.isEmpty())
            continue;
        QVector<float> v(s.wide.size());
        for (int i = 0; i < v.size(); ++i)
            v[i] = everyOtherLost && i % 2 ? std::numeric_limits<float>::quiet_NaN()
                                           : float(s.wide.at(i));
        Plot *p = w.plot(k++);
        p->setTitle(s.name);
        p->setTimePerSample(1.0 / s.rate);
        p->setData(v);
    }
    w.setHorzScale(0, Seconds);
    w.adjustHorzGrid();
    w.setFastDrawing(fast);
    return timeRedraw(w, fast ? 9 : 5);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // Qt's own start-up (style, fonts) comes with the first widget of any kind.
    delete new QFrame;
    const long before = residentKiB();
    auto *empty = new MultiPlot;
    const long after = residentKiB();
    std::printf("empty MultiPlot adds %ld KiB resident (goal: under 1024)\n", after - before);
    delete empty;

    MultiPlot w;
    w.resize(1920, 1080);
    w.show();
    app.processEvents();
    const long beforeData = residentKiB(); // the widget with its back buffer
    const QVector<RealisticHour::Signal> hour = RealisticHour::generate(Seconds);
    const int count = hour.size();
    qint64 sampleBytes = 0;
    for (const RealisticHour::Signal &s : hour)
        sampleBytes += s.bytes();
    const qint64 total = RealisticHour::show(w, hour);
    app.processEvents();
    std::printf("%d signals, %lld samples, widget %dx%d\n", count, total, w.width(), w.height());

    showWindow(w, 0, Seconds);
    if (qEnvironmentVariableIsSet("BENCH_PROFILE")) { // long run of one case for a profiler
        w.setFastDrawing(qEnvironmentVariableIntValue("BENCH_PROFILE") == 2);
        std::printf("profiled case: %8.2f ms\n", timeRedraw(w, 40));
        return 0;
    }
    w.setFastDrawing(true);
    const double hourFast = timeRedraw(w, 9);
    std::printf("full hour, fast drawing:    %8.2f ms (goal: under 100)\n", hourFast);
    w.setFastDrawing(false);
    std::printf("full hour, full drawing:    %8.2f ms\n", timeRedraw(w, 5));
    {
        MultiPlotScheme points = w.scheme();
        points.setDrawStyle(MultiPlotScheme::DrawPoints);
        w.setScheme(points);
        w.setFastDrawing(true);
        const double hourPoints = timeRedraw(w, 5);
        std::printf("full hour, points, fast drawing: %8.2f ms (%.2f x the lines)\n", hourPoints,
                    hourPoints / hourFast);
        points.setDrawStyle(MultiPlotScheme::DrawLines);
        w.setScheme(points);
    }

    for (const bool fast : {true, false}) {
        const double clean = floatEyesHour(hour, false, fast);
        const double lost = floatEyesHour(hour, true, fast);
        std::printf("full hour of 4 float eye signals, every other sample lost, %s drawing: "
                    "%8.2f ms = %.2f x the clean ones (%.2f ms)\n",
                    fast ? "fast" : "full", lost, lost / clean, clean);
    }

    showWindow(w, 1800, 1810);
    w.setFastDrawing(true);
    const double windowFast = timeRedraw(w, 21);
    std::printf("10 s window, fast drawing:  %8.2f ms (goal: under 10)\n", windowFast);
    std::printf("full hour / 10 s window, fast drawing: %.2f (goal: at most 5)\n",
                hourFast / windowFast);
    w.setFastDrawing(false);
    std::printf("10 s window, full drawing:  %8.2f ms\n", timeRedraw(w, 21));
    // Samples, their summaries and whatever the redraws above kept.
    const double grown = double(residentKiB() - beforeData) * 1024;
    std::printf("memory grown by the samples and all redraws: %.1f MB = %.2f x the samples "
                "(goal at most 1.3)\n",
                grown / 1e6, grown / double(sampleBytes));
    return 0;
}
