#include "multiplotfixture.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/plot.h"
#include "sampletypes.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

// Dense views are drawn column by column from the block summaries; the picture
// must stay the one of every sample drawn in turn.

namespace {

const QSize ImageSize(150, 90);
const QPen Pen(Qt::blue, 1);

// A random walk with spikes, spread over the type's range; the type's own
// extremes appear at a few places.
template<typename T> QVector<T> samples(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QVector<T> v(n);
    const double lo = double(std::numeric_limits<T>::lowest());
    const double hi = double(std::numeric_limits<T>::max());
    const bool wide = std::numeric_limits<T>::is_integer && sizeof(T) <= 2;
    const double span = wide ? hi - lo : 2e6;
    const double mid = wide ? lo + span / 2 : 0;
    double level = 0;
    for (int i = 0; i < n; ++i) {
        level = qBound(-0.4, level + (gen.generateDouble() - 0.5) * 0.01, 0.4);
        double x = mid + span * (level + (gen.generateDouble() - 0.5) * 0.1);
        if (gen.bounded(500) == 0)
            x = mid + span * (gen.generateDouble() - 0.5) * 0.98;
        const bool extreme = std::numeric_limits<T>::is_integer && (i == n / 3 || i == n / 3 + 1);
        if (extreme)
            v[i] = i == n / 3 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
        else
            v[i] = T(qBound(lo, x, hi));
    }
    return v;
}

struct View
{
    int first;
    int count;
    double timeOffset;
    double from;
    double to;
};

int pixel(double v)
{
    return int(std::floor(v + 0.5));
}

// Every shown sample as a point: the reference for the column reduction.
QVector<PlotPoint> everySample(const Plot &p, const QTransform &m)
{
    const QVector<double> v = p.getData();
    QVector<PlotPoint> pts;
    for (int i = p.firstSample(); i <= p.lastSample(); ++i)
        pts.append(PlotPoint {pixel(m.m11() * (p.timeOffset() + i * p.timePerSample()) + m.dx()),
                              pixel(m.m22() * v[i] + m.dy())});
    return pts;
}

void drawSegments(QImage &img, const QRect &clip, const QVector<PlotPoint> &pts)
{
    QPainter painter(&img);
    painter.setClipRect(clip);
    painter.setPen(Pen);
    for (int i = 1; i < pts.size(); ++i)
        painter.drawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    if (pts.size() == 1)
        painter.drawPoint(pts[0].x, pts[0].y);
}

// Every shown finite sample as a point, in lines broken where samples that
// are not finite lie between finite ones more than a pixel apart; nearer
// ones are joined, as dots that close show. A line of one point is a dot.
QVector<QVector<PlotPoint>> everyLine(const Plot &p, const QTransform &m)
{
    const QVector<double> v = p.getData();
    const double pixelsPerSample = p.timePerSample() * m.m11();
    QVector<QVector<PlotPoint>> lines(1);
    int lastFinite = -1;
    bool lost = false;
    for (int i = p.firstSample(); i <= p.lastSample(); ++i) {
        if (!std::isfinite(v[i])) {
            lost = true;
            continue;
        }
        const PlotPoint point {pixel(m.m11() * (p.timeOffset() + i * p.timePerSample()) + m.dx()),
                               pixel(m.m22() * v[i] + m.dy())};
        if (lost && lastFinite >= 0 && point.x != lines.last().last().x
            && double(i - lastFinite) * pixelsPerSample > 1.0)
            lines.append(QVector<PlotPoint>());
        lines.last().append(point);
        lastFinite = i;
        lost = false;
    }
    return lines;
}

void drawLines(QImage &img, const QRect &clip, const QVector<QVector<PlotPoint>> &lines)
{
    for (const QVector<PlotPoint> &line : lines)
        if (!line.isEmpty())
            drawSegments(img, clip, line);
}

void setUp(MultiPlot &w)
{
    setUpSinglePlot(w, Pen, MultiPlotScheme::DrawLines);
}

// The samples shown as the view says, at 1 ms each, drawn fast.
template<typename T> bool showView(MultiPlot &w, const QVector<T> &samples, const View &view)
{
    setUp(w);
    w.setFastDrawing(true);
    Plot &p = *w.plot(0);
    p.setTimePerSample(0.001);
    p.setTimeOffset(view.timeOffset);
    return p.setData(samples, view.first, view.count);
}

// A printed signal: noise over the whole scale, or a slow wave with a little noise.
QVector<qint16> printedSignal(int n, bool noise)
{
    QRandomGenerator gen(17);
    QVector<qint16> v(n);
    for (int i = 0; i < n; ++i) {
        const double wave = 12000 * std::sin(2 * M_PI * 3.0 * i / n);
        v[i] = noise ? qint16(gen.bounded(-15000, 15001))
                     : qint16(wave + gen.bounded(-40, 41));
    }
    return v;
}

// The size of a PDF of one A4 page at 600 dpi with the plot on the whole page.
qint64 pdfSize(MultiPlot &w, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(pdf);
    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    w.print(painter, QRect(QPoint(0, 0),
                           printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    if (!painter.end())
        return -1;
    return QFileInfo(pdf).size();
}

} // namespace

Q_DECLARE_METATYPE(View)

class TestPlotColumns : public QObject
{
    Q_OBJECT
private slots:
    void sameImageAsEverySample_data();
    void sameImageAsEverySample();
    void automaticScaleOverAnyRange_data();
    void automaticScaleOverAnyRange();
    void unsuitableViewsAreRefused();
    void lostSamplesBreakTheColumns_data();
    void lostSamplesBreakTheColumns();
    void printedAsEverySample_data();
    void printedAsEverySample();
    void pdfFollowsThePage_data();
    void pdfFollowsThePage();

private:
    template<typename T> void check(const View &view, bool calibrated);
};

void TestPlotColumns::sameImageAsEverySample_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<View>("view");
    QTest::addColumn<bool>("calibrated");

    // 240,000 samples at 1 ms over a 150 pixel image: well over ColumnDensity per column.
    const QVector<QPair<const char *, View>> views {
        {"whole", {0, 240000, 0.0, 0.0, 240.0}},
        {"unaligned range", {1001, 230000, 0.0, 1.0, 231.5}},
        {"offset, data past both edges", {0, 240000, -3.7, 2.0, 220.0}},
        {"zoomed in, sparse", {100000, 2000, 0.0, 100.0, 102.0}},
    };
    for (int type = Plot::Int8; type <= Plot::Double; ++type) {
        for (const auto &v : views) {
            QTest::newRow(qPrintable(QString("%1 %2").arg(sampleTypeName(type), v.first)))
                << type << v.second << false;
        }
        // A calibration with a negative factor turns the picture upside down.
        QTest::newRow(qPrintable(QString("%1 calibrated").arg(sampleTypeName(type))))
            << type << views[1].second << true;
    }
}

template<typename T> void TestPlotColumns::check(const View &view, bool calibrated)
{
    MultiPlot w;
    QVERIFY(showView(w, samples<T>(240000, 5), view));
    Plot &p = *w.plot(0);
    if (calibrated) {
        p.setCalibFactor(-2.5);
        p.setCalibOffset(1000);
        p.setCalibUse(true);
    }
    p.setScaleType(Plot::ScaleAutomatic);
    w.setHorzScale(view.from, view.to);
    const QImage drawn = printed(w, ImageSize);

    // The same frame without samples, then every sample segment by segment.
    const auto [frame, frameRect] = frameOnly(w, Pen, MultiPlotScheme::DrawLines, ImageSize);
    QCOMPARE(frameRect, w.plotsRect());
    const QTransform m = singlePlotMapping(w);
    const QVector<PlotPoint> all = everySample(p, m);
    QImage expected = frame;
    drawSegments(expected, w.plotsRect(), all);

    // The column points drawn the same way, whatever the density.
    QVector<PlotPoint> columns;
    const int n = p.getColumnData(w.plotsRect(), m, columns);
    QVERIFY(n > 0);
    QCOMPARE(n, columns.size());
    const int spanned = all.last().x - all.first().x + 1;
    QVERIFY2(n <= 4 * spanned, qPrintable(QString("%1 points, %2 columns").arg(n).arg(spanned)));
    QImage byColumns = frame;
    drawSegments(byColumns, w.plotsRect(), columns);
    QCOMPARE(byColumns, expected);

    // Dense views are drawn by columns by the widget itself.
    if (p.sampleCount() >= MultiPlot::ColumnDensity * w.plotsRect().width())
        QCOMPARE(drawn, expected);
}

void TestPlotColumns::sameImageAsEverySample()
{
    QFETCH(int, type);
    QFETCH(View, view);
    QFETCH(bool, calibrated);
    withSampleType(type, [&](auto tag) { check<decltype(tag)>(view, calibrated); });
}

void TestPlotColumns::automaticScaleOverAnyRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("one sample") << 70 << 1;
    QTest::newRow("inside one block") << 65 << 20;
    QTest::newRow("block edges") << 64 << 64;
    QTest::newRow("across big blocks") << 4000 << 9000;
    QTest::newRow("whole") << 0 << 20000;
    QTest::newRow("to the partial end") << 12289 << 7711;
}

void TestPlotColumns::automaticScaleOverAnyRange()
{
    // The scale found from the summaries is the one of a scan of the range.
    QFETCH(int, first);
    QFETCH(int, count);
    const QVector<qint16> v = samples<qint16>(20000, 9);
    Plot p;
    p.setScaleType(Plot::ScaleAutomatic);
    QVERIFY(p.setData(v, first, count));
    const auto range = std::minmax_element(v.begin() + first, v.begin() + first + count);
    Plot reference;
    reference.setScaleType(Plot::ScaleAutomatic);
    QVERIFY(reference.setData(QVector<double> {double(*range.first), double(*range.second)}));
    QCOMPARE(p.scaleMin(), reference.scaleMin());
    QCOMPARE(p.scaleMax(), reference.scaleMax());
}

void TestPlotColumns::unsuitableViewsAreRefused()
{
    QVector<float> v(5000, 1.0f);
    Plot p;
    QVERIFY(p.setData(v));
    QTransform m;
    m.scale(0.01, -1);
    QVector<PlotPoint> pts;
    const QRect rect(0, 0, 100, 100);
    QVERIFY(p.getColumnData(rect, m, pts) > 0);
    QTransform sheared = m;
    sheared.shear(0.1, 0);
    QCOMPARE(p.getColumnData(rect, sheared, pts), -1);
    QTransform mirrored;
    mirrored.scale(-0.01, -1);
    QCOMPARE(p.getColumnData(rect, mirrored, pts), -1);
    // Most columns far right of the rect.
    QTransform stretched;
    stretched.scale(100, -1);
    QCOMPARE(p.getColumnData(rect, stretched, pts), -1);
    // Lost samples wider than a pixel break the line: only a caller that
    // takes the breaks gets columns.
    std::fill(v.begin() + 2500, v.begin() + 2700, std::numeric_limits<float>::quiet_NaN());
    QVERIFY(p.setData(v));
    QCOMPARE(p.getColumnData(rect, m, pts), -1);
    QVector<int> breaks;
    QVERIFY(p.getColumnData(rect, m, pts, &breaks) > 0);
    QCOMPARE(breaks.size(), 1);
}

using Runs = QVector<QPair<int, int>>; // [first, last] samples
Q_DECLARE_METATYPE(Runs)

void TestPlotColumns::lostSamplesBreakTheColumns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Runs>("nan");
    QTest::addColumn<Runs>("inf");
    QTest::addColumn<View>("view");
    const View whole {0, 240000, 0.0, 0.0, 240.0};
    const View unaligned {1001, 230000, 0.0, 1.0, 231.5};
    const View sparse {100000, 2000, 0.0, 100.0, 102.0};
    // Whole big blocks and blocks lost, partly lost blocks, lone lost samples
    // and lone finite ones, at the start and the end.
    const Runs many {{0, 5000},        {8192, 16383},   {20000, 20000}, {30001, 30063},
                     {40960, 41023},   {50000, 70000},  {70002, 90000}, {120000, 120500},
                     {150031, 150031}, {239000, 239999}};
    // Every other sample lost: dots closer than a pixel, one span per column.
    Runs everyOther;
    for (int i = 0; i < 240000; i += 2)
        everyOther.append({i, i});
    // Gaps from a sample to a few pixels wide (sparse: about 15 samples a pixel).
    Runs nearAPixel;
    for (int length = 1, at = 100050; at + length < 102000; length += 3, at += length + 40)
        nearAPixel.append({at, at + length - 1});
    for (int type : {int(Plot::Float), int(Plot::Double)}) {
        const char *name = sampleTypeName(type);
        QTest::addRow("%s every other sample lost, whole", name)
            << type << everyOther << Runs() << whole;
        QTest::addRow("%s every other sample lost, sparse", name)
            << type << everyOther << Runs() << sparse;
        QTest::addRow("%s gaps near a pixel wide, sparse", name)
            << type << nearAPixel << Runs() << sparse;
        QTest::addRow("%s NaN runs, whole", name) << type << many << Runs() << whole;
        QTest::addRow("%s NaN runs, unaligned", name) << type << many << Runs() << unaligned;
        QTest::addRow("%s NaN runs, sparse", name)
            << type << Runs {{100500, 100700}, {101000, 101000}} << Runs() << sparse;
        QTest::addRow("%s infinities and NaN", name)
            << type << Runs {{8192, 16383}} << Runs {{3, 70}, {100000, 100000}, {200000, 210000}}
            << unaligned;
        QTest::addRow("%s all lost", name) << type << Runs {{0, 239999}} << Runs() << whole;
    }
}

// Columns broken where samples are not finite draw the picture of every
// finite sample drawn in turn, line by line, with the same breaks.
void TestPlotColumns::lostSamplesBreakTheColumns()
{
    QFETCH(int, type);
    QFETCH(Runs, nan);
    QFETCH(Runs, inf);
    QFETCH(View, view);
    withSampleType(type, [&](auto tag) {
        using T = decltype(tag);
        QVector<T> v = samples<T>(240000, 5);
        for (const auto &r : qAsConst(nan))
            std::fill(v.begin() + r.first, v.begin() + r.second + 1,
                      std::numeric_limits<T>::quiet_NaN());
        for (const auto &r : qAsConst(inf))
            for (int i = r.first; i <= r.second; ++i)
                v[i] = (i % 2 ? 1 : -1) * std::numeric_limits<T>::infinity();
        MultiPlot w;
        QVERIFY(showView(w, v, view));
        Plot &p = *w.plot(0);
        p.setScaleType(Plot::ScaleAutomatic);
        QVERIFY(std::isfinite(p.scaleMin()) && p.scaleMin() < p.scaleMax());
        w.setHorzScale(view.from, view.to);
        const QImage drawn = printed(w, ImageSize);

        const auto [frame, frameRect] = frameOnly(w, Pen, MultiPlotScheme::DrawLines, ImageSize);
        QCOMPARE(frameRect, w.plotsRect());
        const QTransform m = singlePlotMapping(w);
        QImage expected = frame;
        drawLines(expected, w.plotsRect(), everyLine(p, m));

        QVector<PlotPoint> columns;
        QVector<int> breaks;
        QVERIFY(p.getColumnData(w.plotsRect(), m, columns, &breaks) >= 0);
        // A column's finite samples are one span, however many gaps part them.
        QMap<int, int> perColumn;
        for (const PlotPoint &point : qAsConst(columns))
            QVERIFY2(++perColumn[point.x] <= 4, qPrintable(QString("column %1").arg(point.x)));
        QVector<QVector<PlotPoint>> lines(1);
        for (int i = 0; i < columns.size(); ++i) {
            if (breaks.contains(i) && !lines.last().isEmpty())
                lines.append(QVector<PlotPoint>());
            lines.last().append(columns.at(i));
        }
        QImage byColumns = frame;
        drawLines(byColumns, w.plotsRect(), lines);
        QCOMPARE(byColumns, expected);
        // Dense views are drawn by columns by the widget itself.
        if (p.sampleCount() >= MultiPlot::ColumnDensity * w.plotsRect().width())
            QCOMPARE(drawn, expected);
    });
}

// A printout draws thin opaque lines at the device's resolution exactly as
// every sample drawn in turn, at any density, though the plot is printed
// without fast drawing.
void TestPlotColumns::printedAsEverySample_data()
{
    QTest::addColumn<bool>("noise");
    QTest::addColumn<int>("perColumn"); // samples per pixel column, negative: columns per sample
    QTest::addColumn<QPen>("pen");
    const QPen cosmetic(Qt::black, 0);
    for (bool noise : {true, false}) {
        const char *kind = noise ? "noise" : "smooth";
        for (int perColumn : {160, 20, 3, -4}) {
            QTest::newRow(qPrintable(QString("%1, %2 per column").arg(kind).arg(perColumn)))
                << noise << perColumn << Pen;
        }
        QTest::newRow(qPrintable(QString("%1, cosmetic pen").arg(kind)))
            << noise << 160 << cosmetic;
    }
}

void TestPlotColumns::printedAsEverySample()
{
    QFETCH(bool, noise);
    QFETCH(int, perColumn);
    QFETCH(QPen, pen);
    // A strip of a page at 600 dpi.
    const QSize size(1500, 300);
    const int n = perColumn > 0 ? perColumn * size.width() : size.width() / -perColumn;
    MultiPlot w;
    setUpSinglePlot(w, pen, MultiPlotScheme::DrawLines);
    w.setFastDrawing(false); // as the Signals browser prints
    Plot &p = *w.plot(0);
    p.setTimePerSample(1.0 / n);
    QVERIFY(p.setData(printedSignal(n, noise)));
    p.setScaleType(Plot::ScaleFixed);
    p.setScale(-16000, 16000);
    w.setHorzScale(0, 1);
    const QImage drawn = printed(w, size, 600);

    const auto [frame, frameRect] = frameOnly(w, pen, MultiPlotScheme::DrawLines, size, 600);
    QCOMPARE(frameRect, w.plotsRect());
    QImage expected = frame;
    QPainter painter(&expected);
    painter.setClipRect(w.plotsRect());
    painter.setPen(pen);
    const QVector<PlotPoint> all = everySample(p, singlePlotMapping(w));
    for (int i = 1; i < all.size(); ++i)
        painter.drawLine(all[i - 1].x, all[i - 1].y, all[i].x, all[i].y);
    painter.end();
    QCOMPARE(drawn, expected);
}

// A page's PDF grows with its pixels, not with the samples: ten times the
// samples on the same page give about the same file.
void TestPlotColumns::pdfFollowsThePage_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<bool>("noise");
    QTest::newRow("thin lines, noise") << QPen(Qt::blue, 1) << true;
    QTest::newRow("thin lines, smooth") << QPen(Qt::blue, 1) << false;
    QTest::newRow("3-pixel lines, noise")
        << QPen(QBrush(Qt::black), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin) << true;
    QTest::newRow("round-capped lines, smooth")
        << QPen(QBrush(Qt::black), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) << false;
}

void TestPlotColumns::pdfFollowsThePage()
{
    QFETCH(QPen, pen);
    QFETCH(bool, noise);
    QTemporaryDir dir;
    qint64 sizes[2] = {0, 0};
    const int counts[2] = {100000, 1000000};
    for (int k = 0; k < 2; ++k) {
        MultiPlot w;
        setUpSinglePlot(w, pen, MultiPlotScheme::DrawLines);
        w.setFastDrawing(false);
        Plot &p = *w.plot(0);
        p.setTimePerSample(1.0 / counts[k]);
        QVERIFY(p.setData(printedSignal(counts[k], noise)));
        w.setHorzScale(0, 1);
        sizes[k] = pdfSize(w, dir.filePath(QStringLiteral("page%1.pdf").arg(k)));
        QVERIFY(sizes[k] > 0);
    }
    QVERIFY2(sizes[1] < sizes[0] * 3 / 2,
             qPrintable(QString("%1 bytes, then %2").arg(sizes[0]).arg(sizes[1])));
}

QTEST_MAIN(TestPlotColumns)
#include "tst_plotcolumns.moc"
