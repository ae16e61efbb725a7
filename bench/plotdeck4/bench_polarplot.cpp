// Repaint time of an 800 x 800 polar plot with 10 curves of 100,000 gaze
// positions each, against drawing the same pixel points as one
// QPainter::drawPolyline per curve into an image of the same size.
//
// Run on the offscreen platform from a build without sanitizers:
//   QT_QPA_PLATFORM=offscreen build/bench/bin/bench_polarplot

#include "plotdeck4/polarplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int Curves = 10;
const int Points = 100000;

// Takes a copy, so sorting leaves the caller's list in its order. The list must not be empty. The
// odd round counts used here have a true middle: 15 times give index 7, 3 give index 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Includes lo but not hi, as bounded() on a double leaves out its upper end.
double uniform(QRandomGenerator &g, double lo, double hi)
{
    return lo + g.bounded(hi - lo);
}

// Gaze positions in degrees: fixations of 150 .. 700 samples with tremor,
// joined by saccades of a few samples.
QVector<QPointF> gaze(QRandomGenerator &g)
{
    QVector<QPointF> v(Points);
    double x = 0, y = 0, tx = 0, ty = 0;
    int left = 0, moving = 0;
    for (int i = 0; i < Points; ++i) {
        // Both counters start at 0, so the first sample already picks a target. The test reads
        // left before lowering it: a draw of 150 keeps the target for 151 samples, this one
        // included.
        if (left-- <= 0) {
            tx = qBound(-20.0, x + uniform(g, -15, 15), 20.0);
            ty = qBound(-15.0, y + uniform(g, -10, 10), 15.0);
            left = g.bounded(150, 700);
            moving = 8;
        }
        if (moving > 0) {
            // Dividing the remaining way by the remaining steps makes equal steps, and the last
            // one, divided by 1, lands on the target. From 0 to 8 the eight steps are 1 each.
            x += (tx - x) / moving;
            y += (ty - y) / moving;
            --moving;
        }
        // The tremor goes into the stored point only, not into x and y, so it doesn't add up to a
        // drift.
        v[i] = QPointF(x + uniform(g, -0.05, 0.05), y + uniform(g, -0.05, 0.05));
    }
    return v;
}

template<typename F> double timed(int rounds, F f)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform when constructed. A platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The fixed seed gives the same curves on every run.
    QRandomGenerator g(38);
    PolarPlot plot;
    plot.resize(800, 800);
    plot.setTitle("Gaze");
    plot.setFastDrawing(true);
    for (int c = 0; c < Curves; ++c) {
        auto it = plot.polar(plot.addPolar(QString()));
        it->setData(gaze(g));
        // Ten curves take the hues 0 to 324. An eleventh would reach 360, past the hue range of 0
        // to 359.
        it->setPen(QColor::fromHsv(c * 36, 255, 200), 0, Qt::SolidLine);
    }
    plot.adjustScale();

    QImage target(plot.size(), QImage::Format_ARGB32_Premultiplied);
    // One render outside the timing keeps first-time work out of the measured rounds.
    plot.render(&target);
    const double repaint = timed(15, [&] { plot.render(&target); });

    // The same pixel points the plot draws: the data rectangle, one scale.
    const QRect d = plot.dataRect();
    const double w = d.width() - 1, h = d.height() - 1;
    const double min = plot.scaleMin(), range = plot.scaleRange();
    std::vector<QVector<QPointF>> mapped;
    std::vector<QPen> pens;
    for (auto it = plot.polarAt(0); it != plot.polarListEnd(); ++it) {
        QVector<QPointF> pts(it->data().size());
        for (int i = 0; i < pts.size(); ++i) {
            const QPointF p = it->data().at(i);
            // Pixel rows grow downwards, so y is flipped: the scale's minimum falls on d.top() +
            // h, its maximum on d.top().
            pts[i] = QPointF(d.left() + w * (p.x() - min) / range,
                             d.top() + h - h * (p.y() - min) / range);
        }
        mapped.push_back(pts);
        pens.push_back(it->pen());
    }
    QImage plain(plot.size(), QImage::Format_ARGB32_Premultiplied);
    // Clearing the image and setting up the painter count towards the time; mapping the points,
    // done above, does not.
    const double polylines = timed(15, [&] {
        plain.fill(Qt::white);
        QPainter p(&plain);
        p.setClipRect(d);
        for (size_t c = 0; c < mapped.size(); ++c) {
            p.setPen(pens[c]);
            p.drawPolyline(mapped[c].constData(), mapped[c].size());
        }
    });

    plot.setFastDrawing(false);
    const double antialiased = timed(3, [&] { plot.render(&target); });

    std::printf("polar plot, %d curves x %d points, 800 x 800\n", Curves, Points);
    std::printf("  plain drawPolyline per curve:   %8.2f ms  (1)\n", polylines);
    std::printf("  repaint, fast drawing:          %8.2f ms  (%.2f x plain, goal at most 2)\n",
                repaint, repaint / polylines);
    std::printf("  repaint, antialiased:           %8.2f ms  (%.2f x plain)\n", antialiased,
                antialiased / polylines);
    return 0;
}
