// Repaint time of a crowded bar chart and box chart, each as a ratio to a
// plain painter drawing as many bars or boxes of the same size with their
// lines into the same data area in the same run: what the chart adds is its
// layout, scales, titles, legend and per-bar arithmetic.
// Run with QT_QPA_PLATFORM=offscreen.

#include "plotdeck4/boxplot.h"
#include "plotdeck4/histplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int seriesCount = 8;
const int categoryCount = 60;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

double value(int s, int c)
{
    return 20 + (s * 37 + c * 11) % 60;
}

QStringList categories()
{
    QStringList labels;
    for (int c = 0; c < categoryCount; ++c)
        labels << QString("Period %1").arg(c + 1);
    return labels;
}

// The peers: the same bars or boxes, with their lines, drawn by a plain
// painter at the chart's own places in its data area; no layout, scale, text
// or legend.
struct Slot
{
    double x, w;
};

Slot slotOf(const QRect &d, int s, int c)
{
    const double cat = double(d.width()) / categoryCount;
    const double w = cat / (seriesCount + 3);
    return {d.left() + c * cat + (s + 1.5) * w, w};
}

double yOf(const QRect &d, double v)
{
    return d.bottom() + 1 - v * d.height() / 100.0;
}

void plainBars(QImage &target, const QRect &d, bool fast)
{
    QPainter p(&target);
    if (!fast)
        p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(target.rect(), Qt::white);
    p.setClipRect(d);
    for (int s = 0; s < seriesCount; ++s) {
        p.setBrush(QColor::fromHsv(s * 40, 200, 220));
        for (int c = 0; c < categoryCount; ++c) {
            const Slot b = slotOf(d, s, c);
            const double top = yOf(d, value(s, c));
            p.setPen(QPen(Qt::black, 3));
            p.drawLine(QLineF(b.x + b.w / 2, top, b.x + b.w / 2, top - 20));
            p.drawLine(QLineF(b.x + b.w / 4, top - 20, b.x + 3 * b.w / 4, top - 20));
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(QRectF(b.x, top, b.w, d.bottom() - top));
        }
    }
}

void plainBoxes(QImage &target, const QRect &d, bool fast)
{
    QPainter p(&target);
    if (!fast)
        p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(target.rect(), Qt::white);
    p.setClipRect(d);
    for (int s = 0; s < seriesCount; ++s) {
        const QColor color = QColor::fromHsv(s * 40, 200, 160);
        for (int c = 0; c < categoryCount; ++c) {
            const Slot b = slotOf(d, s, c);
            const double v = value(s, c), xc = b.x + b.w / 2;
            const double q3 = yOf(d, v + 8), q1 = yOf(d, v - 6);
            const double hi = yOf(d, v + 29), lo = yOf(d, v - 27);
            p.setPen(QPen(color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(b.x, q3, b.w, q1 - q3));
            p.drawLine(QLineF(xc, hi, xc, q3));
            p.drawLine(QLineF(xc, lo, xc, q1));
            p.drawLine(QLineF(xc - 3, hi, xc + 3, hi));
            p.drawLine(QLineF(xc - 3, lo, xc + 3, lo));
            p.setPen(QPen(color, 4));
            p.drawLine(QLineF(b.x + 2, yOf(d, v), b.x + b.w - 2, yOf(d, v)));
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            for (double o : {v + 30, v - 28, v + 35})
                p.drawEllipse(QPointF(xc, yOf(d, o)), 1.5, 1.5);
        }
    }
}

template<typename Chart>
void report(const char *what, Chart &chart,
            void (*plain)(QImage &target, const QRect &data, bool fast))
{
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (bool fast : {true, false}) {
        chart.setFastDrawing(fast);
        chart.render(&target);
        const QRect d = chart.dataRect();
        plain(target, d, fast);
        const double own = medianMs(15, [&] { chart.render(&target); });
        const double peer = medianMs(15, [&] { plain(target, d, fast); });
        std::printf("%s, %s: %.2f ms, %.2f x the same shapes drawn plainly (%.2f ms)\n", what,
                    fast ? "fast drawing" : "antialiased", own, own / peer, peer);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("%d series x %d categories, 1600 x 900\n", seriesCount, categoryCount);

    HistPlot hist;
    hist.resize(1600, 900);
    hist.setTitle("Bars");
    hist.setHorzLabels(categories());
    hist.setDrawWithSD(true);
    hist.setShowLegend(true);
    for (int s = 0; s < seriesCount; ++s) {
        auto h = hist.hist(hist.addHist(QString()));
        QList<double> data, sd;
        for (int c = 0; c < categoryCount; ++c) {
            data << value(s, c);
            sd << 3 + c % 5;
        }
        h->setData(data, sd);
        h->setBrush(QColor::fromHsv(s * 40, 200, 220));
        hist.addLegendItem(HistPlotLegendItem(h->name(), *h));
    }
    report("bar chart with whiskers", hist, plainBars);

    BoxPlot box;
    box.resize(1600, 900);
    box.setTitle("Boxes");
    box.setHorzLabels(categories());
    box.setDrawWithOutliers(true);
    box.setShowLegend(true);
    for (int s = 0; s < seriesCount; ++s) {
        auto b = box.hist(box.addBox(QString()));
        QList<double> median, q1, q3;
        QList<QList<double>> outliers;
        for (int c = 0; c < categoryCount; ++c) {
            median << value(s, c);
            q1 << value(s, c) - 6;
            q3 << value(s, c) + 8;
            outliers << QList<double> {value(s, c) + 30, value(s, c) - 28, value(s, c) + 35};
        }
        b->setData(median, q1, q3, outliers);
        b->setPen(QPen(QColor::fromHsv(s * 40, 200, 160), 2));
        box.addLegendItem(BoxPlotLegendItem(b->name(), *b));
    }
    report("box chart with outliers", box, plainBoxes);
    return 0;
}
