// Repaint time of a curve plot with many points, also as a ratio to the same
// points handed straight to QPainter::drawPolyline in the same run, and
// hit-test time over many curves. Prints the figures; the targets are 30 ms
// per repaint with fast drawing and 10 ms per hit test.

#include "plotdeck4/curveplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Draws ten long curves through CurvePlot and again as bare polylines, then looks for a curve near
// a point among 5,000 short ones, and prints median times. main creates the QApplication before
// either benchmark, as both build a widget. median takes its vector by value, so sorting leaves
// the caller's times in their order; it needs at least one value.
static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static void benchRepaint()
{
    CurvePlot plot;
    plot.resize(800, 600);
    plot.setFastDrawing(true);
    plot.setTitle("Repaint");
    for (int c = 0; c < 10; ++c) {
        const int n = 100000;
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; ++i) {
            x[i] = i * 0.001;
            // The last term is a repeatable jitter from 0 to 0.2: i = 1 gives 7919 % 101 = 41, so
            // 0.082. The product stays below 791,900,000 and fits an int. The polylines below
            // repeat this formula, and both have to change together for the ratio to compare the
            // same points.
            y[i] = c + std::sin(i * 0.0005 + c) * 0.8 + ((i * 7919) % 101) * 0.002;
        }
        auto it = plot.curve(plot.addCurve(QString()));
        it->setData(x.data(), y.data(), n);
        it->setPen(QColor::fromHsv(c * 36, 255, 200), 0, Qt::SolidLine);
    }
    // The polylines take their ranges from the plot, so the scale has to be fitted before they are
    // computed.
    plot.adjustScale();

    QImage target(plot.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int round = 0; round < 11; ++round) {
        QElapsedTimer t;
        t.start();
        plot.render(&target);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    const double repaint = median(times);

    // The plain operation: the same points where the plot puts them, as one
    // polyline per curve.
    const QRect d = plot.dataRect();
    // Pixels per axis unit. horzMin() lands on the left edge and vertMin() on the bottom one; y is
    // subtracted from the bottom because pixel rows grow downwards.
    const double sx = (d.right() - d.left()) / plot.horzRange();
    const double sy = (d.bottom() - d.top()) / plot.vertRange();
    std::vector<std::vector<QPointF>> lines(10);
    for (int c = 0; c < 10; ++c) {
        for (int i = 0; i < 100000; ++i) {
            const double y = c + std::sin(i * 0.0005 + c) * 0.8 + ((i * 7919) % 101) * 0.002;
            lines[size_t(c)].push_back(QPointF(d.left() + (i * 0.001 - plot.horzMin()) * sx,
                                               d.bottom() - (y - plot.vertMin()) * sy));
        }
    }
    // The plot's median is already kept in repaint, so the vector can serve the second series.
    times.clear();
    for (int round = 0; round < 11; ++round) {
        QElapsedTimer t;
        t.start();
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setClipRect(d);
        for (int c = 0; c < 10; ++c) {
            painter.setPen(QPen(QColor::fromHsv(c * 36, 255, 200), 0));
            painter.drawPolyline(lines[size_t(c)].data(), int(lines[size_t(c)].size()));
        }
        // Ended before the clock is read, so that all of the painter's work is counted.
        painter.end();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("repaint, 10 curves x 100000 points, 800 x 600, fast drawing: %.2f ms "
                "(median of 11), %.2f x the plain polylines (%.2f ms)\n",
                repaint, repaint / median(times), median(times));

    plot.setFastDrawing(false);
    times.clear();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        plot.render(&target);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("repaint, same plot, antialiased: %.2f ms (median of %zu)\n", median(times),
                times.size());
}

static void benchHitTest()
{
    CurvePlot plot;
    plot.resize(800, 600);
    // Base heights run from 0 to 99.8 in steps of 0.2 and repeat every 500 curves, so ten curves
    // share each one. With a swing of 3 either way, neighbouring curves overlap heavily.
    for (int c = 0; c < 5000; ++c) {
        QVector<QPointF> points(100);
        for (int i = 0; i < 100; ++i)
            points[i] = QPointF(i, (c % 500) * 0.2 + std::sin(i * 0.1 + c) * 3);
        plot.curve(plot.addCurve(QString::number(c)))->setData(points);
    }
    plot.adjustScale();
    std::vector<double> times;
    int found = 0;
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer t;
        t.start();
        // The x coordinate moves from 50 to 70 over the 21 rounds, so the median covers different
        // places and not one lucky spot.
        auto it = plot.curveFromPoint(50 + round, 40, -1, QString(), false);
        times.push_back(t.nsecsElapsed() / 1e6);
        if (it != plot.curveListEnd())
            ++found;
    }
    std::printf("curveFromPoint, 5000 curves x 100 points: %.3f ms (median of %zu, %d hits)\n",
                median(times), times.size(), found);
}

int main(int argc, char **argv)
{
    // QApplication reads this variable when it is constructed, so it has to be set first. A
    // platform chosen by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchRepaint();
    benchHitTest();
    return 0;
}
