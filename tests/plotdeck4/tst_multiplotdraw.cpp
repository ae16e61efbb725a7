/*
 * Checks how a MultiPlot turns samples into pixels, from the two point filters up to whole
 * rendered widgets. The filter tests compare integer point lists with hand-worked results, and
 * their streaming forms with the whole-array functions. Most drawing tests render a one-plot
 * widget, then either build the expected image with plain QPainter calls over a picture of the
 * empty frame, or look for blue pixels where the curve must or must not be. The widget is rendered
 * before its geometry is read, since the expected places come from the plot rectangle and scales
 * of that layout. Random input comes from fixed seeds, so a failure repeats.
 */
#include "multiplotfixture.h"
#include "paintedtexts.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/plotpoints.h"
#include "plotdeck4/plotpoints_p.h"
#include "widgetimage.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using Points = QVector<PlotPoint>;
// Lets a point list be a column type: addColumn and QFETCH carry values by their metatype.
Q_DECLARE_METATYPE(Points)

static bool operator==(const PlotPoint &a, const PlotPoint &b)
{
    // QCOMPARE and QTEST on Points come down to this comparison of the elements; both coordinates
    // are integers, so it is exact.
    return a.x == b.x && a.y == b.y;
}

namespace QTest {
// Qt Test calls this to show both lists when a comparison fails. It frees the result with
// delete[], so the text must be a new[] copy, which qstrdup makes; a pointer into the temporary
// byte array would dangle.
template<> char *toString(const Points &pts)
{
    QStringList l;
    for (const PlotPoint &p : pts)
        l << QString("(%1,%2)").arg(p.x).arg(p.y);
    return qstrdup(qPrintable(l.join(' ')));
}
} // namespace QTest

namespace {

// The index becomes x and the value y, one pixel column per entry: row({0, 9, 0}) is (0,0) (1,9)
// (2,0).
Points row(const QVector<int> &ys)
{
    Points pts;
    for (int i = 0; i < ys.size(); ++i)
        pts.append(PlotPoint {i, ys[i]});
    return pts;
}

// An index may come twice, which the expected results of the simplifier need, as it can emit the
// same point twice. Each index must lie within the source list.
Points pick(const Points &from, const QVector<int> &indexes)
{
    Points pts;
    for (int i : indexes)
        pts.append(from[i]);
    return pts;
}

void setUp(MultiPlot &w, const QPen &pen, MultiPlotScheme::DrawStyle style)
{
    setUpSinglePlot(w, pen, style);
}

// The data area of the single plot: the plot row without its columns.
QRect dataArea(MultiPlot &w)
{
    return w.plotsRect();
}

// Where a sample lands, by the mapping the widget promises.
QPoint expectedPixel(MultiPlot &w, double t, double v)
{
    // QRect's right() and bottom() are the last pixels inside, so the scale spans width - 1
    // columns and height - 1 rows. Rows grow downwards, hence the value's share is taken off the
    // bottom. Adding 0.5 before floor rounds halves upwards, also below zero, where a plain cast
    // would cut towards zero.
    const QRect d = dataArea(w);
    const Plot *p = w.plot(0);
    double c = p->calibUse() ? p->calib(v) : v;
    const double x = d.left()
        + (t - w.horzScaleMin()) * (d.right() - d.left()) / (w.horzScaleMax() - w.horzScaleMin());
    const double y = d.bottom() - (c - p->scaleMin()) * (d.bottom() - d.top()) / p->range();
    return QPoint(int(std::floor(x + 0.5)), int(std::floor(y + 0.5)));
}

// The single plot on its automatic scale (finite ends in order, a grid), drawn on the screen
// at 400 x 200 or printed at the screen's resolution, which gets the same layout.
void drawOnItsScale(MultiPlot &w, const QString &mode, QImage &drawn)
{
    // A failed QVERIFY returns from this helper only, not from the test that called it. Callers
    // therefore ask QTest::currentTestFailed() straight afterwards and stop, as the image may
    // still be null.
    const Plot &p = *w.plot(0);
    QVERIFY2(std::isfinite(p.scaleMin()) && std::isfinite(p.scaleMax())
                 && p.scaleMin() < p.scaleMax(),
             qPrintable(QString("%1..%2").arg(p.scaleMin()).arg(p.scaleMax())));
    QVERIFY(p.grid() > 0 && std::isfinite(p.grid()));
    const QSize size(400, 200);
    const QImage screen = onScreen(w, size);
    drawn = mode == "print" ? printed(w, size) : screen;
}

// A random walk with jitter on top. The walk is held within 20000 either way, so with the
// amplitude of 300 used here a sample reaches at most 20300 and fits a qint16. bounded() leaves
// out its upper end, hence the + 1. Equal seeds give equal samples.
QVector<qint16> noise(int n, int amplitude, quint32 seed)
{
    QRandomGenerator gen(seed);
    QVector<qint16> v(n);
    int level = 0;
    for (int i = 0; i < n; ++i) {
        level += gen.bounded(-amplitude, amplitude + 1);
        level = qBound(-20000, level, 20000);
        v[i] = qint16(level + gen.bounded(-amplitude, amplitude + 1));
    }
    return v;
}

// Every reduced point of the single plot, mapped as the widget maps it.
Points reducedPoints(MultiPlot &w)
{
    // The buffer has one slot per sample and is taken before the list is cut to the count that
    // getPlotData returns. A negative count becomes an empty list, which the callers' checks on
    // the size then catch. It reads the current layout and time scale, so the widget must have
    // been rendered first.
    Plot &p = *w.plot(0);
    const double span = w.horzScaleMax() - w.horzScaleMin();
    Points pts(p.sampleCount());
    PlotPoint *buf = pts.data();
    pts.resize(qMax(0, p.getPlotData(dataArea(w), singlePlotMapping(w), buf, pts.size(), span)));
    return pts;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. Before a slot it calls the one
// of the same name with _data, and then repeats the test for each row of that table, with QFETCH
// reading the row's values by column name.
class TestMultiPlotDraw : public QObject
{
    Q_OBJECT
private slots:
    void thinning_data();
    void thinning();
    void simplification_data();
    void simplification();
    void batchesGiveTheWholeResult_data();
    void batchesGiveTheWholeResult();
    void pointsAsPixelsOrSquares_data();
    void pointsAsPixelsOrSquares();
    void linesMatchSegmentBySegment_data();
    void linesMatchSegmentBySegment();
    void calibrationOnlyChangesTheMapping();
    void longSignalsPassInBatches_data();
    void longSignalsPassInBatches();
    void samplesThatAreNotFinite_data();
    void samplesThatAreNotFinite();
    void loneSamplesShow_data();
    void loneSamplesShow();
    void everyOtherLostAsItsFiniteSamples_data();
    void everyOtherLostAsItsFiniteSamples();
    void samplesNearTheDoublesLimits_data();
    void samplesNearTheDoublesLimits();
};

void TestMultiPlotDraw::thinning_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<Points>("kept");

    // Distances are compared squared: one pixel gives 1 <= 1.5 * 1.5 = 2.25, so the second point
    // goes. In the next row two pixels give 4 > 2.25, and both stay.
    QTest::newRow("one pixel apart") << row({0, 0}) << 1.5 << row({0});
    QTest::newRow("two pixels apart") << Points {{0, 0}, {2, 0}} << 1.5 << Points {{0, 0}, {2, 0}};
    // (1,1) lies 1 + 1 = 2 from the first point, squared, and is dropped; (1,2) lies 1 + 4 = 5
    // away and stays.
    QTest::newRow("diagonal neighbour 2 <= 2.25")
        << Points {{0, 0}, {1, 1}, {1, 2}} << 1.5 << Points {{0, 0}, {1, 2}};
    // Point 1 is dropped, point 2 is two pixels from point 0 and stays, and so on. Were the
    // distance taken from the previous point, dropped or not, each step would be one pixel and
    // only point 0 would remain.
    QTest::newRow("measured from the last kept")
        << row({0, 0, 0, 0, 0}) << 1.5 << pick(row({0, 0, 0, 0, 0}), {0, 2, 4});
    // The limit is inclusive: distance 0 <= 0 drops the repeat, while the neighbour one pixel away
    // stays.
    QTest::newRow("zero tolerance drops repeats")
        << Points {{3, 3}, {3, 3}, {4, 3}} << 0.0 << Points {{3, 3}, {4, 3}};
    QTest::newRow("empty") << Points() << 1.5 << Points();
}

void TestMultiPlotDraw::thinning()
{
    QFETCH(Points, points);
    QFETCH(double, tolerance);
    // The points are thinned in place and the count of those kept is returned; what lies beyond
    // that count is no part of the result, so only the first n are compared.
    const int n = thinPlotPoints(points.data(), points.size(), tolerance);
    QTEST(points.mid(0, n), "kept");
}

void TestMultiPlotDraw::simplification_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<Points>("simplified");

    const Points flat = row(QVector<int>(21, 5));
    // A long level run keeps more than its ends: of the points 0 to 20 the pairs 7, 8 and 14, 15
    // stay as well. The short diagonal in the last row keeps only its two ends.
    QTest::newRow("flat run: far points deviate")
        << flat << 1.5 << pick(flat, {0, 7, 8, 14, 15, 20});
    const Points spike = row({0, 0, 0, 0, 0, -10, 0, 0, 0, 0});
    // The peak at index 5 and the points on both sides of it survive, so the spike keeps its
    // height and its steep flanks. Points 5 and 6 come out twice, which adds segments of no
    // length.
    QTest::newRow("spike keeps its neighbours")
        << spike << 1.5 << pick(spike, {0, 4, 5, 5, 6, 6, 7, 9});
    QTest::newRow("one point") << row({4}) << 1.5 << row({4});
    QTest::newRow("two points") << row({4, 9}) << 1.5 << row({4, 9});
    // The middle point goes although it lies nine rows off the line between the ends, so the shape
    // of so short a line is not preserved.
    QTest::newRow("three points: middle dropped")
        << row({0, 9, 0}) << 1.5 << pick(row({0, 9, 0}), {0, 2});
    // Many deviating points in a row make the output longer than the input;
    // every output point is still one of the input points, in order.
    const Points zigzag = row({0, 20, 0, 20, 0, 20, 0, 20});
    // Eight points go in and twelve come out. Code that sizes a buffer for the result cannot take
    // the input's length as the limit.
    QTest::newRow("zigzag grows") << zigzag << 1.5
                                  << pick(zigzag, {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7});
    QTest::newRow("straight diagonal collapses")
        << Points {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}} << 1.5 << Points {{0, 0}, {4, 4}};
}

void TestMultiPlotDraw::simplification()
{
    QFETCH(Points, points);
    QFETCH(double, tolerance);
    QTEST(simplifyPlotLine(points, tolerance), "simplified");
}

void TestMultiPlotDraw::batchesGiveTheWholeResult_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("batch");
    // The small counts cover lines that end before a filter has much to decide on. Batches longer
    // than the line give a single short push, and 500 by 7 ends with a push of 3 after 71 full
    // ones.
    for (int count : {1, 2, 3, 4, 500})
        for (int batch : {1, 2, 3, 7, 64})
            QTest::newRow(qPrintable(QString("%1 points by %2").arg(count).arg(batch)))
                << count << batch;
}

void TestMultiPlotDraw::batchesGiveTheWholeResult()
{
    QFETCH(int, count);
    QFETCH(int, batch);
    // Runs in one column, steps and jumps: every decision of both filters.
    QRandomGenerator gen {quint32(count)};
    Points line;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        // About one point in three moves on by 1 to 3 columns; the others stay in the column of
        // the point before.
        if (gen.bounded(3) == 0)
            x += gen.bounded(1, 4);
        line.append(PlotPoint {x, gen.bounded(0, 40)});
    }
    const double tolerance = 1.5;

    Points simplified;
    auto out = [&](const PlotPoint &p) { simplified.append(p); };
    // Points flow from streamed through core into out, which appends them. All three objects must
    // live until finish() has run.
    LineSimplifier<decltype(out)> core(tolerance, out);
    StreamedLine<decltype(core)> streamed(core);
    for (int i = 0; i < count; i += batch)
        streamed.push(line.constData() + i, qMin(batch, count - i));
    // The last point of a line is kept even where it would otherwise be dropped, and only this
    // call tells the stream which point is the last. The comparison has to wait for it.
    streamed.finish();
    QCOMPARE(simplified, simplifyPlotLine(line, tolerance));

    Points thinned = line;
    // One thinner serves all batches, as it must remember the last point kept. A new one for each
    // batch would keep the first point of every batch, and with batches of one nothing would be
    // dropped.
    PointThinner thinner(tolerance);
    int kept = 0;
    for (int i = 0; i < count; i += batch) {
        const int k = qMin(batch, count - i);
        // push() thins in place, so it gets a copy of the batch and the line itself stays whole
        // for the comparison.
        Points part = line.mid(i, k);
        const int n = thinner.push(part.data(), k);
        for (int j = 0; j < n; ++j)
            thinned[kept++] = part[j];
    }
    thinned.resize(kept);
    Points thinnedWhole = line;
    thinnedWhole.resize(thinPlotPoints(thinnedWhole.data(), count, tolerance));
    QCOMPARE(thinned, thinnedWhole);
}

void TestMultiPlotDraw::pointsAsPixelsOrSquares_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("side");
    // A pen of width 0 is cosmetic in Qt and paints one pixel, so its side is 1 as for width 1.
    QTest::newRow("width 0") << 0 << 1;
    QTest::newRow("width 1") << 1 << 1;
    QTest::newRow("width 3") << 3 << 3;
    QTest::newRow("width 4") << 4 << 4;
}

void TestMultiPlotDraw::pointsAsPixelsOrSquares()
{
    QFETCH(int, width);
    QFETCH(int, side);
    MultiPlot w;
    setUp(w, QPen(Qt::blue, width), MultiPlotScheme::DrawPoints);
    // The values stay within 10 to 90 on a scale of 0 to 100, and the times 0 to 6 within -1 to 7,
    // so even the largest squares do not reach the edge of the data area.
    const QVector<double> v {20, 80, 35, 60, 50, 10, 90};
    QVERIFY(w.plot(0)->setData(v));
    w.plot(0)->setScaleType(Plot::ScaleFixed);
    w.plot(0)->setScale(0, 100);
    w.setHorzScale(-1, 7);
    const QImage img = printed(w, QSize(321, 221));

    QSet<QPair<int, int>> expected;
    for (int i = 0; i < v.size(); ++i) {
        // The index is passed as the time, which holds while a sample lasts one unit of the time
        // scale.
        const QPoint c = expectedPixel(w, i, v[i]);
        // The square starts side / 2 before the centre: side 3 covers -1 to +1, side 4 covers -2
        // to +1, so an even square leans to the upper left.
        for (int dx = 0; dx < side; ++dx)
            for (int dy = 0; dy < side; ++dy)
                expected.insert({c.x() - side / 2 + dx, c.y() - side / 2 + dy});
    }
    // The check goes both ways: a pixel is blue exactly when it belongs to a square. The leftmost
    // column and the bottom row of the area are left out.
    const QRect d = dataArea(w);
    for (int y = d.top(); y < d.bottom(); ++y)
        for (int x = d.left() + 1; x <= d.right(); ++x)
            QCOMPARE(img.pixel(x, y) == qRgb(0, 0, 255), expected.contains({x, y}));
}

void TestMultiPlotDraw::linesMatchSegmentBySegment_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("pure"); // noise without a walk: every sample moves pixels

    const QPen thin(Qt::blue, 0);
    const QPen one(Qt::blue, 1);
    QPen flat(Qt::blue, 1);
    flat.setCapStyle(Qt::FlatCap);
    const QPen dashed(Qt::blue, 1, Qt::DashLine);
    const QPen seeThrough(QColor(0, 0, 255, 90), 1);
    const QPen wide(Qt::blue, 3);
    // Each kind of pen is drawn with and without fast drawing. The smooth rows use small steps on
    // a view of 640, so neighbouring samples often share a row; the others use large steps on a
    // view 4000 wide.
    for (bool fast : {false, true}) {
        const char *f = fast ? "fast" : "full";
        QTest::newRow(qPrintable(QString("cosmetic %1").arg(f)))
            << thin << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("width 1 %1").arg(f)))
            << one << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("flat cap %1").arg(f)))
            << flat << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("dashed %1").arg(f)))
            << dashed << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("translucent %1").arg(f)))
            << seeThrough << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("width 3 %1").arg(f)))
            << wide << fast << 300 << 4000 << 1.5 << false;
        QTest::newRow(qPrintable(QString("smooth %1").arg(f)))
            << one << fast << 3 << 640 << 1.5 << false;
    }
    // About a hundred points per pixel column, where fast drawing collapses each column.
    for (double tolerance : {1.5, 0.0, 4.0, -1.0}) {
        QTest::newRow(qPrintable(QString("narrow cosmetic fast %1").arg(tolerance)))
            << thin << true << 300 << 300 << tolerance << true;
        QTest::newRow(qPrintable(QString("narrow width 3 fast %1").arg(tolerance)))
            << wide << true << 300 << 300 << tolerance << true;
    }
    QTest::newRow("narrow walk fast") << one << true << 300 << 300 << 1.5 << false;
}

void TestMultiPlotDraw::linesMatchSegmentBySegment()
{
    QFETCH(QPen, pen);
    QFETCH(bool, fast);
    QFETCH(int, amplitude);
    QFETCH(int, width);
    QFETCH(double, tolerance);
    QFETCH(bool, pure);
    const QSize size(width, 200); // 4000 wide: points enough for several batches
    // The narrow views stay below the density where lines go column by column.
    const int count = width < 1000 ? 25000 : 60000;
    QVector<qint16> samples = noise(count, amplitude, 7);
    // The walk is replaced by independent values over the whole amplitude, so neighbours usually
    // lie many rows apart.
    if (pure) {
        QRandomGenerator gen(11);
        for (qint16 &v : samples)
            v = qint16(gen.bounded(-amplitude, amplitude + 1));
    }

    MultiPlot w;
    setUp(w, pen, MultiPlotScheme::DrawLines);
    w.setFastDrawing(fast);
    w.setFastDrawingTolerance(tolerance);
    // The samples fill 60 units of time whatever their count, and the view from -1 to 61 leaves
    // one unit free at either end.
    w.plot(0)->setTimePerSample(60.0 / count);
    QVERIFY(w.plot(0)->setData(samples));
    w.setHorzScale(-1, 61);
    const QImage drawn = onScreen(w, size);
    // Guards the premise of the test: at this density or above, lines are drawn by column and need
    // not equal single segments. It needs the plot's width, so it follows the rendering.
    QVERIFY(count < MultiPlot::ColumnDensity * w.plotsRect().width());

    // The same picture without samples, then the segments one by one.
    const auto frame = frameOnly(w, pen, MultiPlotScheme::DrawLines, size);
    // The expected lines are painted onto the empty frame at coordinates taken from w, which is
    // right only if both have the same plot rectangle.
    QCOMPARE(frame.second, w.plotsRect());
    QImage expected = frame.first;
    const QRect d = dataArea(w);
    Points pts = reducedPoints(w);
    QVERIFY(!pts.isEmpty());
    // The tolerance is read back from the widget rather than taken from the row, so the expected
    // line uses the value the widget holds, also for the row with -1.
    if (fast)
        pts = simplifyPlotLine(pts, w.fastDrawingTolerance());
    // Makes sure that the busy rows really give a long list of points. The smooth rows and the
    // narrow walk are exempt, as many of their samples fall on the same pixels.
    if (amplitude > 100 && (pure || width >= 4000))
        QVERIFY2(pts.size() > 4096 + 100, qPrintable(QString::number(pts.size())));

    QPainter painter(&expected);
    painter.setClipRect(d);
    // Separate drawLine calls matter for two of the pens: a dash pattern starts anew with each
    // segment, and a translucent pen blends twice where two segments meet. One polyline would look
    // different.
    painter.setPen(pen);
    for (int i = 1; i < pts.size(); ++i)
        painter.drawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    painter.end();
    QCOMPARE(drawn, expected);
}

// Two widgets with the same fixed scale are compared, one with raw samples and a calibration, the
// other with values calibrated beforehand. An automatic scale would bring the scaling into the
// comparison as well.
void TestMultiPlotDraw::calibrationOnlyChangesTheMapping()
{
    // Raw samples with a calibration draw like their calibrated values without one.
    const QVector<double> raw {4, 24, 10, 0, 30, 14, 8};
    QVector<double> calibrated;
    // Calibrated = (raw - offset) / factor with offset 4 and factor 2: 24 becomes 10, 0 becomes -2
    // and 30 becomes 13, all inside the scale of -3 to 14.
    for (double r : raw)
        calibrated << (r - 4) / 2;

    MultiPlot a;
    setUp(a, QPen(Qt::blue, 1), MultiPlotScheme::DrawLines);
    a.setHorzScale(0, 6);
    QVERIFY(a.plot(0)->setData(raw));
    a.plot(0)->setCalibFactor(2);
    a.plot(0)->setCalibOffset(4);
    a.plot(0)->setCalibUse(true);
    a.plot(0)->setScaleType(Plot::ScaleFixed);
    a.plot(0)->setScale(-3, 14);

    MultiPlot b;
    setUp(b, QPen(Qt::blue, 1), MultiPlotScheme::DrawLines);
    b.setHorzScale(0, 6);
    QVERIFY(b.plot(0)->setData(calibrated));
    b.plot(0)->setScaleType(Plot::ScaleFixed);
    b.plot(0)->setScale(-3, 14);

    const QImage withCalibration = printed(a, QSize(300, 200));
    QCOMPARE(withCalibration, printed(b, QSize(300, 200)));
    // Without the calibration the raw values up to 30 run off the scale, so the picture must
    // change. This also shows that the equality above was not that of two empty plots.
    a.plot(0)->setCalibUse(false);
    QVERIFY(printed(a, QSize(300, 200)) != withCalibration);
}

void TestMultiPlotDraw::longSignalsPassInBatches_data()
{
    // The style travels as an int and is cast back by the test, so the enum needs no metatype.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("alpha"); // a translucent point shows each time it is drawn
    for (bool fast : {false, true}) {
        const char *f = fast ? "fast" : "full";
        QTest::newRow(qPrintable(QString("points %1").arg(f)))
            << int(MultiPlotScheme::DrawPoints) << fast << 1 << 255;
        QTest::newRow(qPrintable(QString("translucent points %1").arg(f)))
            << int(MultiPlotScheme::DrawPoints) << fast << 1 << 60;
        QTest::newRow(qPrintable(QString("squares %1").arg(f)))
            << int(MultiPlotScheme::DrawPoints) << fast << 3 << 255;
        QTest::newRow(qPrintable(QString("translucent squares %1").arg(f)))
            << int(MultiPlotScheme::DrawPoints) << fast << 3 << 60;
        QTest::newRow(qPrintable(QString("lines %1").arg(f)))
            << int(MultiPlotScheme::DrawLines) << fast << 1 << 255;
        QTest::newRow(qPrintable(QString("wide lines %1").arg(f)))
            << int(MultiPlotScheme::DrawLines) << fast << 3 << 255;
    }
}

void TestMultiPlotDraw::longSignalsPassInBatches()
{
    QFETCH(int, style);
    QFETCH(bool, fast);
    QFETCH(int, penWidth);
    QFETCH(int, alpha);
    // Far more points than the buffer a 600-pixel view gets, yet fewer per
    // column than where lines go column by column: the picture must be that of
    // all points reduced and simplified at once.
    const int n = 50000;
    QVector<qint16> v(n);
    QRandomGenerator gen(3);
    for (qint16 &x : v)
        x = qint16(gen.bounded(-3000, 3001));
    const QPen pen(QColor(0, 0, 255, alpha), penWidth);
    const auto drawStyle = MultiPlotScheme::DrawStyle(style);

    MultiPlot w;
    setUp(w, pen, drawStyle);
    w.setFastDrawing(fast);
    w.plot(0)->setTimePerSample(0.001);
    QVERIFY(w.plot(0)->setData(v));
    // 50000 samples of 0.001 fill the view from 0 to 50 from end to end.
    w.setHorzScale(0, 50);
    const QSize size(600, 160);
    const QImage drawn = onScreen(w, size);
    // Both premises are checked, not assumed: here that the signal is too sparse for drawing by
    // column, and further down that its reduced points far exceed PointsPerPixel for each column.
    QVERIFY(n < MultiPlot::ColumnDensity * w.plotsRect().width());

    const auto frame = frameOnly(w, pen, drawStyle, size);
    QCOMPARE(frame.second, w.plotsRect());
    QImage expected = frame.first;
    const QRect d = dataArea(w);
    Points pts = reducedPoints(w);
    QVERIFY(pts.size() > 4 * MultiPlot::PointsPerPixel * d.width());

    QPainter painter(&expected);
    painter.setClipRect(d);
    painter.setPen(pen);
    if (drawStyle == MultiPlotScheme::DrawPoints) {
        // Fast drawing reduces points and lines by different filters: points are thinned by
        // distance, lines are simplified by shape. Each runs over the whole list at once, so a
        // point lost or repeated where two batches meet makes the images differ.
        if (fast)
            pts.resize(thinPlotPoints(pts.data(), pts.size(), w.fastDrawingTolerance()));
        for (const PlotPoint &q : qAsConst(pts)) {
            // A thin pen sets single points; from width 2 on each sample is a filled square,
            // starting penWidth / 2 before its centre. Drawing point by point lets translucent
            // ones add up where they overlap.
            if (penWidth < 2)
                painter.drawPoint(q.x, q.y);
            else
                painter.fillRect(q.x - penWidth / 2, q.y - penWidth / 2, penWidth, penWidth,
                                 pen.color());
        }
    } else {
        if (fast)
            pts = simplifyPlotLine(pts, w.fastDrawingTolerance());
        for (int i = 1; i < pts.size(); ++i)
            painter.drawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    }
    painter.end();
    QCOMPARE(drawn, expected);
}

using Gaps = QVector<QPair<double, double>>; // [from, to) as parts of the samples
// The alias is needed here: the comma inside the QPair would split the macro's argument in two.
Q_DECLARE_METATYPE(Gaps)

void TestMultiPlotDraw::samplesThatAreNotFinite_data()
{
    QTest::addColumn<Gaps>("nan");
    QTest::addColumn<Gaps>("inf");
    QTest::addColumn<double>("factor"); // raw = factor * physical; 0: no calibration
    QTest::addColumn<QString>("mode");
    for (const char *mode : {"full", "fast", "print"}) {
        QTest::addRow("NaN first, %s", mode) << Gaps {{0.0, 0.2}} << Gaps() << 0.0 << mode;
        QTest::addRow("NaN in the middle, %s", mode) << Gaps {{0.4, 0.6}} << Gaps() << 0.0 << mode;
        // Between 0.3 and 0.30002 a sliver of about two samples in 100000 stays finite, with a gap
        // on each side.
        QTest::addRow("NaN runs and a lone sample, %s", mode)
            << Gaps {{0.1, 0.3}, {0.30002, 0.5}, {0.9, 1.0}} << Gaps() << 0.0 << mode;
        QTest::addRow("all NaN, %s", mode) << Gaps {{0.0, 1.0}} << Gaps() << 0.0 << mode;
        QTest::addRow("+inf, %s", mode) << Gaps() << Gaps {{0.5, 0.50002}} << 0.0 << mode;
        QTest::addRow("inf runs, %s", mode)
            << Gaps() << Gaps {{0.0, 0.1}, {0.6, 0.7}} << 0.0 << mode;
        QTest::addRow("factor -2, %s", mode) << Gaps() << Gaps() << -2.0 << mode;
        QTest::addRow("factor -2 and NaN, %s", mode) << Gaps {{0.4, 0.6}} << Gaps() << -2.0 << mode;
    }
}

// Lost samples (NaN) and infinities have no place on the scale and break the
// line; a negative factor keeps the scale in order and the curve the right
// way up. The physical values rise from 40 to 60 over the samples.
void TestMultiPlotDraw::samplesThatAreNotFinite()
{
    QFETCH(Gaps, nan);
    QFETCH(Gaps, inf);
    QFETCH(double, factor);
    QFETCH(QString, mode);
    const int n = 100000; // dense enough for the column drawing
    const QColor blue(0, 0, 255);
    QVector<float> v(n);
    QVector<bool> finite(n, true);
    for (int i = 0; i < n; ++i) {
        // A slow ripple of 2 rides on the rise from 40 to 60. With factor -2 the raw values fall
        // from about -80 to -120 while the calibrated ones still rise, so a scale taken from raw
        // values would turn the curve over.
        const double physical = 40 + 20.0 * i / n + 2 * std::sin(i * 0.002);
        v[i] = float(factor != 0 ? physical * factor : physical);
    }
    auto fill = [&](const Gaps &gaps, float value) {
        // The bounds are cut to whole samples and the end is left out. The finite flags are
        // cleared along with the samples, as the test later asks whether any finite one is left.
        for (const auto &g : gaps)
            for (int i = int(g.first * n); i < int(g.second * n); ++i) {
                v[i] = value;
                finite[i] = false;
            }
    };
    fill(nan, std::numeric_limits<float>::quiet_NaN());
    fill(inf, std::numeric_limits<float>::infinity());

    MultiPlot w;
    setUp(w, QPen(blue, 1), MultiPlotScheme::DrawLines);
    w.setFastDrawing(mode == "fast");
    Plot &p = *w.plot(0);
    p.setTimePerSample(1e-4);
    p.setScaleType(Plot::ScaleAutomatic);
    if (factor != 0) {
        p.setCalibFactor(factor);
        p.setCalibUse(true);
    }
    QVERIFY(p.setData(v));
    w.setHorzScale(0, n * 1e-4);
    QImage drawn;
    drawOnItsScale(w, mode, drawn);
    if (QTest::currentTestFailed())
        return;
    const QRect d = dataArea(w);
    // The counterpart of the segment tests: this signal must be dense enough for drawing by
    // column. The product is taken in 64 bits so that it cannot overflow an int.
    QVERIFY(qint64(n) >= qint64(MultiPlot::ColumnDensity) * d.width());
    const QRect painted = colorBounds(drawn, drawn.rect(), blue);
    // With every sample lost the plot still needed a usable scale, checked in drawOnItsScale, but
    // no blue may appear. The checks below need a curve, so the test ends here.
    if (!finite.contains(true)) {
        QVERIFY(painted.isNull());
        return;
    }
    QVERIFY(!painted.isNull());
    // The scale reaches a twentieth beyond the finite samples at either end:
    // nothing is drawn in the strips beyond them, nor outside the data area.
    const int margin = d.height() / 25;
    // The margin, a 25th of the height, is a little less than the empty strip, which leaves room
    // for rounding: 8 rows for a height of 200.
    QVERIFY2(painted.top() > d.top() + margin && painted.bottom() < d.bottom() - margin
                 && painted.left() >= d.left() && painted.right() <= d.right(),
             qPrintable(QString("painted %1,%2..%3,%4 in %5,%6..%7,%8")
                            .arg(painted.left())
                            .arg(painted.top())
                            .arg(painted.right())
                            .arg(painted.bottom())
                            .arg(d.left())
                            .arg(d.top())
                            .arg(d.right())
                            .arg(d.bottom())));
    // Nothing in the columns of a gap, away from its edges.
    auto column = [&](double part) { return d.left() + part * (d.right() - d.left()); };
    for (const Gaps &gaps : {nan, inf}) {
        for (const auto &g : gaps) {
            // Two columns at either edge are spared for rounding and the line's width. In an area
            // of columns 0 to 399 a gap from 0.4 to 0.6 is checked from 162 to 237. For a gap of
            // two samples from ends up beyond to, and the loop does nothing.
            const int from = int(std::ceil(column(g.first))) + 2;
            const int to = int(column(g.second)) - 2;
            for (int x = from; x <= to; ++x)
                QVERIFY2(
                    countColor(drawn, QRect(x, d.top(), 1, d.height()), blue) == 0,
                    qPrintable(QString("column %1 of the gap %2..%3").arg(x).arg(from).arg(to)));
        }
    }
    // The right way up: the curve rises from its left end to its right end.
    auto meanRow = [&](int x) {
        double sum = 0;
        int count = 0;
        for (int y = painted.top(); y <= painted.bottom(); ++y)
            if (drawn.pixelColor(x, y) == blue) {
                sum += y;
                ++count;
            }
        // A column without blue gives NaN. Any comparison with NaN is false, so the check below
        // then fails instead of passing by chance.
        return count ? sum / count : std::nan("");
    };
    // Rows count downwards, so a rising curve has the larger mean row on its left. A quarter of
    // the height is asked for, as lost samples may take away part of the rise.
    QVERIFY2(meanRow(painted.left()) > meanRow(painted.right()) + d.height() / 4,
             qPrintable(QString("left %1, right %2")
                            .arg(meanRow(painted.left()))
                            .arg(meanRow(painted.right()))));
}

void TestMultiPlotDraw::samplesNearTheDoublesLimits_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("asFloat");
    QTest::addColumn<QString>("mode");
    const double big = std::numeric_limits<double>::max();
    const double bigFloat = std::numeric_limits<float>::max();
    for (const char *mode : {"full", "fast", "print"}) {
        // Here to - from is beyond the largest double and gives infinity. In the row from -DBL_MAX
        // to -DBL_MAX/2 the span is finite, but no double lies below the lower end to leave a
        // margin there.
        QTest::addRow("-DBL_MAX to DBL_MAX, %s", mode) << -big << big << false << mode;
        QTest::addRow("0 to DBL_MAX, %s", mode) << 0.0 << big << false << mode;
        QTest::addRow("-DBL_MAX to -DBL_MAX/2, %s", mode) << -big << -big / 2 << false << mode;
        QTest::addRow("float -FLT_MAX to FLT_MAX, %s", mode)
            << -bigFloat << bigFloat << true << mode;
    }
}

// Finite samples up to the double's limits are drawn on a scale that holds them, although
// the scale's span is beyond a double: a rising line from the bottom of the strip to its top,
// with the scale's numbers beside it.
void TestMultiPlotDraw::samplesNearTheDoublesLimits()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, asFloat);
    QFETCH(QString, mode);
    const int n = 100000; // dense enough for the column drawing
    QVector<double> v(n);
    for (int i = 0; i < n; ++i) {
        // The weighted sum never forms to - from, which would be infinite in the widest row. The
        // last sample has t = 1 and is exactly the upper end.
        const double t = double(i) / (n - 1);
        v[i] = from * (1 - t) + to * t;
    }
    const QColor blue(0, 0, 255);
    MultiPlot w;
    setUp(w, QPen(blue, 1), MultiPlotScheme::DrawLines);
    w.setShowPlotScale(true);
    w.setFastDrawing(mode == "fast");
    Plot &p = *w.plot(0);
    p.setTimePerSample(1e-4);
    p.setScaleType(Plot::ScaleAutomatic);
    if (asFloat)
        QVERIFY(p.setData(QVector<float>(v.begin(), v.end())));
    else
        QVERIFY(p.setData(v));
    w.setHorzScale(0, n * 1e-4);
    // Checked before any drawing: the automatic scale must enclose the samples even where there is
    // no room to widen it.
    QVERIFY2(p.scaleMin() <= from && p.scaleMax() >= to,
             qPrintable(QString("%1..%2").arg(p.scaleMin()).arg(p.scaleMax())));
    const QSize size(400, 200);
    QImage drawn;
    drawOnItsScale(w, mode, drawn);
    if (QTest::currentTestFailed())
        return;
    const QRect d = dataArea(w);
    const QRect painted = colorBounds(drawn, drawn.rect(), blue);
    QVERIFY(!painted.isNull());
    // The data lie right of the scale column, over the time scale's width.
    const int width = w.horizontalScaleRect().width();
    QVERIFY2(painted.height() > d.height() * 3 / 4 && painted.width() > width * 3 / 4,
             qPrintable(QString("painted %1 x %2 of %3 x %4")
                            .arg(painted.width())
                            .arg(painted.height())
                            .arg(width)
                            .arg(d.height())));
    // It rises: low on the left, high on the right.
    const auto rowsIn = [&](int x) {
        // Gives the middle row of the blue pixels in a column, or -1 if there are none, which the
        // check below turns down. It is asked two columns inside the curve's ends.
        const QRect c = colorBounds(drawn, QRect(x, d.top(), 1, d.height()), blue);
        return c.isNull() ? -1 : c.center().y();
    };
    const int left = rowsIn(painted.left() + 2);
    const int right = rowsIn(painted.right() - 2);
    QVERIFY2(left >= 0 && right >= 0 && left > right + d.height() / 2,
             qPrintable(QString("left %1, right %2").arg(left).arg(right)));
    // The pointer's value and a point's place agree with the scale.
    // (In long double the span is a number.)
    const double value = from / 2 + to / 2;
    const long double f = ((long double)value - p.scaleMin())
        / ((long double)p.scaleMax() - (long double)p.scaleMin());
    // The data area is counted from the contents rectangle, while the point asked for next is in
    // the widget's coordinates, so the top of the contents is added.
    const int expectedY = w.contentsRect().top() + d.bottom()
        - int(std::lround(double((d.bottom() - d.top()) * f)));
    // The time is n * 0.5e-4 = 5, the middle of the view from 0 to 10.
    const QPoint middle = w.getScreenPoint(0, QPointF(n * 0.5e-4, value));
    QVERIFY2(std::abs(middle.y() - expectedY) <= 1,
             qPrintable(QString("%1 for %2").arg(middle.y()).arg(expectedY)));
    QPointF real;
    int plot = -1;
    QVERIFY(w.getRealPoint(middle, plot, real));
    QCOMPARE(plot, 0);
    QVERIFY(std::isfinite(real.y()));
    // The way back may miss by a fortieth of the samples' span, as a pixel row stands for a range
    // of values. The ends are halved first so that the limit stays finite.
    QVERIFY(std::fabs(real.y() - value) <= (to / 2 - from / 2) / 20);
    // The scale has its numbers, in a form that fits beside the strip.
    const QVector<PaintedText> texts = paintedTextBoxes(
        size, [&](QPainter &painter) { w.print(painter, QRect(QPoint(), size)); });
    QStringList all;
    int numbers = 0;
    // Numbers in both halves of the scale (beyond the time scale's 0 to 10): its upper half
    // too has its lines.
    const double half = p.scaleMin() / 2 + p.scaleMax() / 2;
    int below = 0;
    int above = 0;
    for (const PaintedText &b : texts) {
        const QString &t = b.text;
        all << t;
        bool isNumber = false;
        const double v = t.toDouble(&isNumber);
        if (isNumber && std::isfinite(v) && v >= p.scaleMin() && v <= p.scaleMax()) {
            ++numbers;
            // The time scale's labels are among the texts too. They reach at most n * 1e-4 = 10,
            // so only larger magnitudes count as labels of the value scale.
            const bool onValueScale = std::fabs(v) > n * 1e-4;
            below += onValueScale && v < half ? 1 : 0;
            above += onValueScale && v > half ? 1 : 0;
            // Written in full, -1.7976931348623157e+308 takes 24 characters, so a label of the
            // widest scale has to be shortened to pass.
            QVERIFY2(t.size() <= 22, qPrintable(t));
        }
    }
    QVERIFY2(numbers >= 2, qPrintable(all.join(QLatin1Char('|'))));
    QVERIFY2(below >= 1 && above >= 1, qPrintable(all.join(QLatin1Char('|'))));
}

void TestMultiPlotDraw::loneSamplesShow_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("alternate"); // else one finite sample amid lost ones
    QTest::addColumn<QString>("mode");
    for (const char *mode : {"full", "fast", "print"}) {
        // At 400 pixels 2000 samples give about 5 to a column and 100000 about 250, so lone
        // samples are tried at a low and a high density.
        for (int n : {2000, 100000}) {
            QTest::addRow("every other sample lost, %d, %s", n, mode) << n << true << mode;
            QTest::addRow("one sample in a gap, %d, %s", n, mode) << n << false << mode;
        }
    }
}

// A finite sample between lost ones starts and ends its line at once: it
// shows as a dot, as the samples around a gap show their line.
void TestMultiPlotDraw::loneSamplesShow()
{
    QFETCH(int, samples);
    QFETCH(bool, alternate);
    QFETCH(QString, mode);
    const int n = samples;
    const QColor blue(0, 0, 255);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QVector<float> v(n);
    for (int i = 0; i < n; ++i) {
        v[i] = float(40 + 20.0 * i / n);
        // With 2000 samples the alternating case loses the even ones from 800 to 1199; the other
        // loses all from 400 to 1599 except sample 1000.
        if (alternate ? i >= n * 2 / 5 && i < n * 3 / 5 && i % 2 == 0
                      : i >= n / 5 && i < n * 4 / 5 && i != n / 2)
            v[i] = nan;
    }
    MultiPlot w;
    setUp(w, QPen(blue, 1), MultiPlotScheme::DrawLines);
    w.setFastDrawing(mode == "fast");
    Plot &p = *w.plot(0);
    p.setTimePerSample(1.0 / n);
    p.setScaleType(Plot::ScaleAutomatic);
    QVERIFY(p.setData(v));
    w.setHorzScale(0, 1);
    const QSize size(400, 200);
    const QImage screen = onScreen(w, size);
    const QImage drawn = mode == "print" ? printed(w, size) : screen;
    const QRect d = dataArea(w);
    auto column = [&](double part) { return d.left() + part * (d.right() - d.left()); };
    auto painted = [&](int x) { return countColor(drawn, QRect(x, d.top(), 1, d.height()), blue); };
    if (alternate) {
        // Even the sparse signal has two or more finite samples in a column, so no column of this
        // stretch may be empty.
        for (int x = int(std::ceil(column(0.4))) + 1; x <= int(column(0.6)) - 1; ++x)
            QVERIFY2(painted(x) > 0, qPrintable(QString("column %1").arg(x)));
    } else {
        // The sample left in the gap lies at time 0.5. Its dot may fall one column to either side
        // through rounding; farther off the gap must be blank.
        const int x = int(std::lround(column(0.5)));
        QVERIFY(painted(x - 1) + painted(x) + painted(x + 1) > 0);
        // Nothing else in the gap.
        for (int c = int(std::ceil(column(0.2))) + 2; c <= int(column(0.8)) - 2; ++c)
            if (std::abs(c - x) > 1)
                QCOMPARE(painted(c), 0);
    }
}

void TestMultiPlotDraw::everyOtherLostAsItsFiniteSamples_data()
{
    QTest::addColumn<int>("samples"); // a power of two, so that times add up exactly
    QTest::addColumn<bool>("fast");
    QTest::addColumn<bool>("dots"); // the finite samples lie more than a pixel apart
    for (const bool fast : {false, true}) {
        const char *mode = fast ? "fast" : "full";
        // Over 400 pixels the finite samples lie 400 * 2 / 256 = 3.1 pixels apart here and 0.78 in
        // the next row, on either side of the one pixel at which the line breaks up into dots.
        QTest::addRow("finite samples 3 px apart, %s", mode) << 256 << fast << true;
        QTest::addRow("finite samples 0.8 px apart, %s", mode) << 1024 << fast << false;
        QTest::addRow("10 finite samples a pixel, %s", mode) << 8192 << fast << false;
        QTest::addRow("330 finite samples a pixel, %s", mode) << 262144 << fast << false;
    }
}

// Every other sample lost (the first one too) draws what its finite samples
// alone draw: lost samples between finite ones closer than a pixel do not
// break the line; farther apart each finite sample is a dot.
void TestMultiPlotDraw::everyOtherLostAsItsFiniteSamples()
{
    QFETCH(int, samples);
    QFETCH(bool, fast);
    QFETCH(bool, dots);
    const QColor blue(0, 0, 255);
    QVector<float> everyOther(samples);
    QVector<float> finite(samples / 2);
    for (int k = 0; k < finite.size(); ++k) {
        // Neighbours many rows apart, so a line and its dots differ.
        finite[k] = float(100 * std::sin(k * 0.157) + 5 * std::sin(k * 2.1));
        // The finite samples take the odd places: sample k sits at 2k + 1, after a lost one.
        everyOther[2 * k] = std::numeric_limits<float>::quiet_NaN();
        everyOther[2 * k + 1] = finite[k];
    }
    const double timePerSample = 1.0 / samples;
    const auto drawn = [&](const QVector<float> &v, double perSample, double offset,
                           MultiPlotScheme::DrawStyle style) {
        // Each picture gets a widget of its own, so nothing carries over from one to the other.
        // The fixed scale holds the samples, which stay within 105 of zero, and is the same for
        // both.
        MultiPlot w;
        setUp(w, QPen(blue, 1), style);
        w.setFastDrawing(fast);
        Plot &p = *w.plot(0);
        p.setTimePerSample(perSample);
        p.setTimeOffset(offset);
        p.setScaleType(Plot::ScaleFixed);
        p.setScale(-110, 110);
        p.setData(v);
        w.setHorzScale(0, 1);
        return onScreen(w, QSize(400, 200));
    };
    const QImage lost = drawn(everyOther, timePerSample, 0.0, MultiPlotScheme::DrawLines);
    // Sample k lay at (2k + 1) * T in the full signal. Twice the sample time and an offset of T
    // give T + k * 2T, the same instant, and with T a power of two it is exactly the same number.
    const QImage expected = drawn(finite, 2 * timePerSample, timePerSample,
                                  dots ? MultiPlotScheme::DrawPoints : MultiPlotScheme::DrawLines);
    QCOMPARE(lost.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < lost.height(); ++y)
        for (int x = 0; x < lost.width(); ++x)
            differing += lost.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    // Two empty pictures would be equal as well, so the expected one must contain some of the
    // curve.
    QVERIFY(countColor(expected, expected.rect(), blue) > 0);
    QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ").arg(differing)));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestMultiPlotDraw)
#include "tst_multiplotdraw.moc"
