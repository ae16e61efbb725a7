// Mean time of OnlineStrip::updateData for an 800 x 600 strip of 16 signals
// at 1 kHz fed in batches of 20 samples (compression 1: every batch scrolls
// the full strip by 20 rows), against drawing the same line segments with
// QPainter into an image of the strip's size in the same run.
//
// Run on the offscreen platform from a build without sanitizers:
//   QT_QPA_PLATFORM=offscreen build/bench/bin/bench_onlinestrip

#include "plotdeck4/onlinestrip.h"
#include "plotdeck4/onlinestripmath.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const int Signals = 16;
const int Rate = 1000;
const int Batch = 20;
const int Batches = 1500; // 30 s of recording
const int Amp = 2000;

// Sample i of signal s: a sine of its own period with some hash noise.
int sample(int s, long i)
{
    const double phase = 2 * M_PI * double(i) / (300.0 + 37.0 * s);
    const unsigned h = unsigned(i * 2654435761u) ^ unsigned(s * 40503u);
    return int(800 * std::sin(phase)) + int(h % 61) - 30;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Mean milliseconds per batch of one pass over all batches.
template<typename F> double meanPerBatch(F batch)
{
    QElapsedTimer t;
    t.start();
    for (int b = 0; b < Batches; ++b)
        batch(b);
    return t.nsecsElapsed() / 1e6 / Batches;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    OnlineStrip strip;
    strip.setSignalCount(Signals);
    std::vector<std::vector<int>> buffers(Signals, std::vector<int>(Batch));
    for (int s = 0; s < Signals; ++s) {
        strip.setSignalBuffer(s, buffers[s].data());
        strip.setSignalAmp(s, Amp);
        strip.setSignalOffset(s, -Amp / 2);
    }
    strip.setBaseFreq(Rate);
    strip.resize(800, 600);
    strip.show();
    if (!QTest::qWaitForWindowExposed(&strip))
        std::printf("the strip was not exposed: repaints are not measured\n");
    QApplication::processEvents();
    strip.restart();

    // The samples are made once: the passes time drawing, not sines.
    std::vector<std::vector<int>> samples(Signals, std::vector<int>(long(Batches) * Batch));
    for (int s = 0; s < Signals; ++s)
        for (long i = 0; i < long(Batches) * Batch; ++i)
            samples[s][i] = sample(s, i);
    const auto fill = [&](int b) {
        for (int s = 0; s < Signals; ++s)
            std::copy_n(samples[s].begin() + long(b) * Batch, Batch, buffers[s].begin());
    };
    const auto feed = [&](int b) {
        fill(b);
        strip.updateData(Batch);
    };

    // The peer: the same segments, mapped into the same columns, rows
    // running down and wrapping at the bottom, with the strip's pen and hints.
    QVector<QRect> columns;
    for (int s = 0; s < Signals; ++s) {
        const QRect h = strip.signalHeaderRect(s);
        columns << QRect(QPoint(h.left(), h.bottom() + 3), QPoint(h.right(), strip.height() - 1));
    }
    const int rows = columns.first().height();
    QImage plain(strip.size(), QImage::Format_RGB32);
    plain.fill(Qt::black);
    std::vector<QPoint> last(Signals, QPoint(-1, -1));
    long row = 0;
    QPolygon points;
    const auto segments = [&](int b) {
        fill(b);
        QPainter p(&plain);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                         | QPainter::SmoothPixmapTransform);
        p.translate(0.5, 0.5);
        p.setPen(QPen(Qt::white, 0));
        for (int s = 0; s < Signals; ++s) {
            const QRect &c = columns[s];
            points.clear();
            if (last[s].y() >= 0 && row % rows != 0)
                points << last[s];
            for (int i = 0; i < Batch; ++i)
                points << QPoint(c.left()
                                     + StripMath::valueToX(buffers[s][i], -Amp / 2, Amp,
                                                           c.right() - c.left()),
                                 c.top() + int((row + i) % rows));
            p.drawPolyline(points);
            last[s] = points.last();
        }
        row += Batch;
    };

    // Warm up both, then alternate the measured passes.
    meanPerBatch(feed);
    meanPerBatch(segments);
    std::vector<double> shown, hidden, plainRuns;
    for (int r = 0; r < 5; ++r) {
        shown.push_back(meanPerBatch(feed));
        plainRuns.push_back(meanPerBatch(segments));
    }
    // Without the repaint: the widget is not on screen.
    strip.hide();
    for (int r = 0; r < 5; ++r)
        hidden.push_back(meanPerBatch(feed));

    const double peer = median(plainRuns);
    std::printf("strip chart, %d signals at %d Hz, batches of %d, 800 x 600, %d batches per pass\n",
                Signals, Rate, Batch, Batches);
    std::printf("  same segments, QPainter into an image:  %7.3f ms per batch  (1)\n", peer);
    std::printf("  updateData, shown (repaint included):  %7.3f ms per batch  (%.2f x, goal at "
                "most 2)\n",
                median(shown), median(shown) / peer);
    std::printf("  updateData, hidden (drawing only):     %7.3f ms per batch  (%.2f x)\n",
                median(hidden), median(hidden) / peer);
    return 0;
}
