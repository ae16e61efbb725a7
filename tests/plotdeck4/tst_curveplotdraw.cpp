/*
 * Paints a curve chart into images and compares single pixels, rows and columns with positions
 * worked out from the data. Most tests first call layOut(), which fits the widget so that values
 * fall on whole pixels, then add a curve or label, grab the widget and probe the result. Grabbing
 * also fits the layout and marks drawn items as valid, so rectangles and validity are read after
 * it. The print tests paint to an image or PDF instead and check that fonts, pens and sizes return
 * to their screen values. Each test creates its own plot, so none depends on another.
 */
#include "plotdeck4/curveplot.h"
#include "widgetimage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pixels are compared for the exact colour, so pure red and blue are used with antialiasing off;
// blended edge pixels would not be counted.
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// A plot whose data area is 201 x 101 pixels over 0..10: one value unit is
// 20 pixels across and 10 pixels up, so curve pixels fall on whole numbers.
void layOut(CurvePlot &plot)
{
    // Fast drawing turns antialiasing off. The plot is then laid out at a trial size and corrected
    // by the difference: if 400 x 300 gave a data area of 340 x 240, the widget would become 400 +
    // 201 - 340 = 261 wide and 300 + 101 - 240 = 161 high. This works as long as the margins stay
    // the same, so anything that widens them has to be set before the call.
    plot.setFastDrawing(true);
    plot.resize(400, 300);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    plot.resize(plot.width() + 201 - d.width(), plot.height() + 101 - d.height());
    plot.updateFactors();
}

int addRedCurve(CurvePlot &plot, const QVector<QPointF> &points,
                Curve::Style style = Curve::StyleLines)
{
    // A pen of width 0 is cosmetic and draws one pixel wide. The null character and default font
    // only fill the arguments of setStyle(), since these tests draw no characters through this
    // helper.
    const int id = plot.addCurve(QString());
    auto c = plot.curve(id);
    c->setData(points);
    c->setPen(QPen(red, 0));
    c->setStyle(style, QChar(), QFont());
    return id;
}

// Pixel (x, y) of the data area, counted from its top-left corner.
QColor dataPixel(const CurvePlot &plot, const QImage &image, int x, int y)
{
    return image.pixelColor(plot.dataRect().left() + x, plot.dataRect().top() + y);
}

// Rows of one column, inside the area, painted in the colour.
int columnRun(const QImage &image, int x, const QRect &area, const QColor &color)
{
    return countColor(image, QRect(x, area.top(), 1, area.height()), color);
}

} // namespace

// Qt Test runs each slot once per row of its "_data" function, if it has one, and otherwise once.
class TestCurvePlotDraw : public QObject
{
    Q_OBJECT

private slots:
    void curveStyles_data();
    void curveStyles();
    void invertedCurve();
    void denseCurveKeepsExtremes();
    void denseCurveDrawnAsAWhole_data();
    void denseCurveDrawnAsAWhole();
    void lostPointsBreakTheCurve_data();
    void lostPointsBreakTheCurve();
    void nullStyleCharacter();
    void degenerateCurves();
    void dataPointMarks();
    void labels();
    void disabledPlot();
    void axesWithoutScalesAndGrids();
    void gridLines_data();
    void gridLines();
    void invertedScaleLabels();
    void endLabels_data();
    void endLabels();
    void titles();
    void longVerticalTitleKeepsItsStart();
    void replaceTexts();
    void legend();
    void sizeRecalculated();
    void updateCurvesRedrawsChanged();

    void printScaleTwo();
    void printAtPrinterResolution();
    void printToPdf();
};

void TestCurvePlotDraw::curveStyles_data()
{
    // Both points are pixels of the data area counted from its top left. One must carry the curve
    // and the other must not, so a wrong style fails even if it happens to cross the first.
    QTest::addColumn<int>("style");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPoint>("painted");
    QTest::addColumn<QPoint>("blank");
    // The ends map to (0, 80) and (200, 20), as a value y lies on row 100 - 10 * y. The straight
    // line passes (100, 50). The staircase stays on row 80 until the last column, so the two
    // styles swap their painted and blank points.
    const QVector<QPointF> rising {{0, 2}, {10, 8}};
    QTest::newRow("lines") << int(Curve::StyleLines) << rising << QPoint(100, 50)
                           << QPoint(100, 80);
    // Horizontal first, then vertical.
    QTest::newRow("steps") << int(Curve::StyleSteps) << rising << QPoint(100, 80)
                           << QPoint(100, 50);
    // The step up to the second point is in column 200 and runs from row 80 to row 20, crossing
    // row 50.
    QTest::newRow("steps last riser")
        << int(Curve::StyleSteps) << rising << QPoint(200, 50) << QPoint(150, 30);
    QTest::newRow("points") << int(Curve::StylePoints) << QVector<QPointF> {{2, 5}, {8, 5}}
                            << QPoint(40, 50) << QPoint(100, 50);
    // Points on the very limits of the scale must still be drawn. They map to the outermost
    // pixels, (0, 100) and (200, 0), which needs an area of 201 x 101 rather than 200 x 100.
    QTest::newRow("minimum and maximum corners")
        << int(Curve::StylePoints) << QVector<QPointF> {{0, 0}, {10, 10}} << QPoint(0, 100)
        << QPoint(100, 50);
    QTest::newRow("maximum corner")
        << int(Curve::StylePoints) << QVector<QPointF> {{0, 0}, {10, 10}} << QPoint(200, 0)
        << QPoint(1, 99);
}

void TestCurvePlotDraw::curveStyles()
{
    QFETCH(int, style);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPoint, painted);
    QFETCH(QPoint, blank);
    CurvePlot plot;
    layOut(plot);
    // Grid lines would cross the probed pixels, so both grids are switched off.
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    const int id = addRedCurve(plot, points, Curve::Style(style));
    // A curve counts as invalid from the moment it is set up until a paint has drawn it; grab()
    // makes it valid.
    QVERIFY(!plot.curve(id)->isValid());
    const QImage image = plot.grab().toImage();
    QCOMPARE(plot.dataRect().size(), QSize(201, 101));
    QCOMPARE(dataPixel(plot, image, painted.x(), painted.y()), red);
    QCOMPARE(dataPixel(plot, image, blank.x(), blank.y()), QColor(Qt::white));
    QVERIFY(plot.curve(id)->isValid());
}

void TestCurvePlotDraw::invertedCurve()
{
    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    // Unmirrored, the point lies at (40, 70). Mirrored on both axes it lands on (200 - 40, 100 -
    // 70) = (160, 30), and it must be the only red pixel.
    addRedCurve(plot, {{2, 3}}, Curve::StylePoints);
    plot.setHorzScaleInverted(true);
    plot.setVertScaleInverted(true);
    const QImage image = plot.grab().toImage();
    QCOMPARE(dataPixel(plot, image, 160, 30), red);
    QCOMPARE(countColor(image, plot.dataRect(), red), 1);
}

void TestCurvePlotDraw::denseCurveKeepsExtremes()
{
    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    // Ten points per pixel column swinging between 3 and 7, one spike to 9.5.
    QVector<QPointF> points;
    // 2001 points, 0.005 apart, cover 0..10, so each column of 0.05 units receives about ten.
    for (int i = 0; i <= 2000; ++i)
        points.append(QPointF(i * 0.005, i == 1234 ? 9.5 : (i % 2 ? 7 : 3)));
    addRedCurve(plot, points);
    const QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    // The values 7 and 3 lie on rows 30 and 70, so a full swing covers 41 rows counting both ends.
    // Drawing only one point per column would leave fewer.
    for (int x : {3, 50, 111, 199})
        QVERIFY(columnRun(image, d.left() + x, d, red) >= 41);
    // The spike sits in column 123 (x = 6.17).
    QCOMPARE(dataPixel(plot, image, 123, 5), red);
    QCOMPARE(dataPixel(plot, image, 123, 4), QColor(Qt::white));
}

void TestCurvePlotDraw::denseCurveDrawnAsAWhole_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<bool>("antialiased");
    // Pens differ in how they would show a curve drawn from separate pieces: dashes run on along
    // the line, and translucent strokes darken where they overlap. Width 0 is marked cosmetic here
    // and other widths are not.
    const auto pen = [](double width, Qt::PenStyle style, int alpha) {
        QPen p(QColor(200, 30, 30, alpha), width, style);
        p.setCosmetic(width == 0.0);
        return p;
    };
    QTest::newRow("cosmetic solid") << pen(0, Qt::SolidLine, 255) << false;
    QTest::newRow("one pixel solid") << pen(1, Qt::SolidLine, 255) << false;
    QTest::newRow("cosmetic solid, antialiased") << pen(0, Qt::SolidLine, 255) << true;
    QTest::newRow("one pixel solid, antialiased") << pen(1, Qt::SolidLine, 255) << true;
    QTest::newRow("dashed") << pen(0, Qt::DashLine, 255) << false;
    QTest::newRow("dotted, antialiased") << pen(1, Qt::DotLine, 255) << true;
    QTest::newRow("three pixels") << pen(3, Qt::SolidLine, 255) << false;
    QTest::newRow("half transparent") << pen(0, Qt::SolidLine, 128) << false;
}

// However dense a line curve, the picture is that of its whole polyline.
void TestCurvePlotDraw::denseCurveDrawnAsAWhole()
{
    QFETCH(QPen, pen);
    QFETCH(bool, antialiased);
    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    // Comes after layOut(), which switches fast drawing on and would otherwise undo the choice.
    plot.setFastDrawing(!antialiased); // the widget antialiases unless drawing fast
    // The plot is grabbed before it has a curve. Axes, scales and background in the expected
    // picture are then the plot's own, and any difference later comes from the curve.
    const QImage empty = plot.grab().toImage();

    // Noise of 4000 points over 201 pixel columns, at fractional positions.
    QVector<QPointF> points;
    quint32 state = 12345;
    // A simple generator with a fixed seed gives the same noise on each run; the unsigned
    // arithmetic wraps at 32 bits by definition. Dropping the low 8 bits leaves 24, so dividing by
    // 2^24 gives 0 up to just under 1 and the values stay within 1..9. About 20 points share a
    // column.
    for (int i = 0; i < 4000; ++i) {
        state = state * 1664525u + 1013904223u;
        points.append(QPointF(i * 10.0 / 3999, 1.0 + 8.0 * (state >> 8) / double(1 << 24)));
    }
    const int id = addRedCurve(plot, points);
    plot.curve(id)->setPen(pen);
    const QImage drawn = plot.grab().toImage();

    QImage expected = empty;
    {
        // The reference is one plain polyline through all points, with the clip, render hints and
        // pen expected of the plot. The inner block ends the painter before the images are
        // compared.
        QPainter p(&expected);
        if (antialiased)
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                             | QPainter::SmoothPixmapTransform);
        const QRect d = plot.dataRect();
        p.setPen(pen);
        p.setClipRect(d);
        p.translate(d.topLeft());
        // The points are mapped at full precision, 20 pixels per unit across and 10 up, and are
        // not rounded: fractional positions affect antialiased pixels.
        QVector<QPointF> mapped;
        for (const QPointF &v : qAsConst(points))
            mapped.append(QPointF(v.x() * 20.0, 100.0 - v.y() * 10.0));
        p.drawPolyline(mapped.constData(), mapped.size());
    }
    int differing = 0;
    // The whole widget is compared, not only the data area, so a curve that paints over an axis or
    // margin is found as well.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    QCOMPARE(differing, 0);
}

using Runs = QVector<QPair<int, int>>; // [first, last] indexes
// Test data travels in QVariant, so the type must be known to Qt's meta-type system before
// addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(Runs)

void TestCurvePlotDraw::lostPointsBreakTheCurve_data()
{
    QTest::addColumn<Runs>("lost");
    QTest::addColumn<bool>("inX"); // the lost coordinate
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("style");
    const int lines = int(Curve::StyleLines), steps = int(Curve::StyleSteps);
    const Runs middle {{400, 599}};
    // Losses at both ends and two runs with the single point 350 left between them. That point has
    // no neighbour to be joined to, yet it may not make the curve bridge the gap.
    const Runs several {{0, 99}, {300, 349}, {351, 500}, {900, 1000}};
    QTest::newRow("NaN run, cosmetic pen") << middle << false << 0 << lines;
    QTest::newRow("NaN run, 2-pixel pen") << middle << false << 2 << lines;
    QTest::newRow("NaN runs and a lone point, 2-pixel pen") << several << false << 2 << lines;
    // A point is lost if either coordinate is NaN, so this row puts the NaN in x instead of y.
    QTest::newRow("NaN run in x, 2-pixel pen") << middle << true << 2 << lines;
    QTest::newRow("NaN first and last, 3-pixel pen")
        << Runs {{0, 0}, {1000, 1000}} << false << 3 << lines;
    QTest::newRow("NaN runs, steps, 2-pixel pen") << several << false << 2 << steps;
    QTest::newRow("NaN runs, points, 2-pixel pen")
        << several << false << 2 << int(Curve::StylePoints);
}

// A lost point (NaN) has no place on the scale and breaks the curve, whatever
// the pen: the scale is that of the finite points, nothing is drawn outside
// their rows nor across a gap.
void TestCurvePlotDraw::lostPointsBreakTheCurve()
{
    QFETCH(Runs, lost);
    QFETCH(bool, inX);
    QFETCH(int, penWidth);
    QFETCH(int, style);
    QVector<QPointF> points;
    // A rising line from 3 to 7 with a ripple of 0.5 on it. The values stay between 2.5 and 7.5,
    // and x is the index times 0.01.
    for (int i = 0; i <= 1000; ++i)
        points.append(QPointF(i * 0.01, 3 + 4.0 * i / 1000 + 0.5 * std::sin(i * 0.05)));
    QVector<bool> kept(points.size(), true);
    // The kept flags record which points survive, so the expected limits below can be found
    // without comparing NaN values, for which each ordering test is false.
    for (const auto &r : qAsConst(lost)) {
        for (int i = r.first; i <= r.second; ++i) {
            (inX ? points[i].rx() : points[i].ry()) = std::nan("");
            kept[i] = false;
        }
    }
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < points.size(); ++i)
        if (kept[i]) {
            lo = std::min(lo, points[i].y());
            hi = std::max(hi, points[i].y());
        }

    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    // The scale has to be fitted to the data here; on a fixed one, a NaN that reached the minimum
    // or maximum would go unnoticed.
    plot.setScaleType(CurvePlot::ScaleAutomatic);
    const int id = addRedCurve(plot, points, Curve::Style(style));
    plot.curve(id)->setPen(QPen(red, penWidth));
    const QImage image = plot.grab().toImage();
    // Without finite limits the mapping from values to pixels would be meaningless, so this is
    // checked before the limits are used in the calculations below.
    for (double v : {plot.horzMin(), plot.horzMax(), plot.vertMin(), plot.vertMax()})
        QVERIFY(std::isfinite(v));
    QVERIFY(plot.horzMin() < plot.horzMax() && plot.vertMin() < plot.vertMax());

    const QRect d = plot.dataRect();
    // The fitted scale no longer has 10 pixels per unit, so rows are computed from the plot's
    // current limits. An area of n rows has n - 1 steps between its first and last, hence the
    // height less one.
    auto row = [&](double v) {
        return d.top() + (plot.vertMax() - v) * (d.height() - 1) / plot.vertRange();
    };
    auto column = [&](double x) {
        return d.left() + (x - plot.horzMin()) * (d.width() - 1) / plot.horzRange();
    };
    // Half the pen's width plus 2 pixels for rounding and line ends: 2 for the cosmetic pen and 3
    // for pens of 2 and 3 pixels.
    const int reach = penWidth / 2 + 2;
    const QRect painted = colorBounds(image, image.rect(), red);
    QVERIFY(!painted.isNull());
    // The red is searched for in the whole image, so a stroke running off to a lost point shows
    // even if it leaves the data area.
    QVERIFY2(painted.top() >= row(hi) - reach && painted.bottom() <= row(lo) + reach
                 && d.contains(painted),
             qPrintable(QString("painted rows %1..%2, finite points %3..%4")
                            .arg(painted.top())
                            .arg(painted.bottom())
                            .arg(row(hi))
                            .arg(row(lo))));
    for (const auto &r : qAsConst(lost)) {
        // A run at either end of the data has points on one side only, so there is no gap to
        // bridge.
        if (r.first == 0 || r.second == points.size() - 1)
            continue;
        // The gap lies between the last point before the run and the first one after it. For
        // 400..599 these are 399 and 600, at x = 3.99 and 6.00. Both sides are pulled in by the
        // reach of the pen, as the strokes ending there may spill over a little.
        const int from = int(std::ceil(column((r.first - 1) * 0.01))) + reach;
        const int to = int(column((r.second + 1) * 0.01)) - reach;
        for (int x = from; x <= to; ++x)
            QVERIFY2(countColor(image, QRect(x, 0, 1, image.height()), red) == 0,
                     qPrintable(QString("column %1 of the gap %2..%3").arg(x).arg(from).arg(to)));
    }
}

void TestCurvePlotDraw::nullStyleCharacter()
{
    // Builds a fresh plot each time with the same geometry, so two images can differ only through
    // the characters passed in. The large font makes a changed glyph plain to see.
    auto render = [](QChar curveChar, QChar legendChar) {
        CurvePlot plot;
        layOut(plot);
        QFont big;
        big.setPixelSize(24);
        auto c = plot.curve(plot.addCurve(QString()));
        c->setData(QVector<QPointF> {{3, 3}, {7, 6}});
        c->setStyle(Curve::StyleChar, curveChar, big);
        plot.setShowLegend(true);
        plot.addLegendItem(CurvePlotLegendItem("x", QPen(), Curve::StyleChar, legendChar, big));
        return plot.grab().toImage();
    };
    // The comparisons change one character at a time against this picture. "W" in the curve serves
    // as a control: it shows that the curve's character really reaches the image, so the equality
    // with "!" means something.
    const QImage nullChars = render(QChar(), QChar());
    // The curve draws "!" for a null character ...
    QCOMPARE(render(QChar('!'), QChar()), nullChars);
    QVERIFY(render(QChar('W'), QChar()) != nullChars);
    // ... the legend sample draws the null character itself.
    QVERIFY(render(QChar(), QChar('!')) != nullChars);
}

void TestCurvePlotDraw::degenerateCurves()
{
    CurvePlot plot;
    layOut(plot);
    // Four curves with little or nothing to draw: a staircase of one point, no points at all,
    // drawing switched off, and a style number outside the known ones.
    const int one = addRedCurve(plot, {{5, 5}}, Curve::StyleSteps);
    const int empty = addRedCurve(plot, {}, Curve::StyleLines);
    const int hidden = addRedCurve(plot, {{0, 0}, {10, 10}});
    plot.curve(hidden)->setDraw(false);
    const int weird = addRedCurve(plot, {{0, 5}, {10, 5}}, Curve::Style(9));
    const QImage image = plot.grab().toImage();
    // Valid means dealt with by a paint, not visible. The curves that leave no mark become valid
    // too, so they do not stay pending for the next update.
    for (int id : {one, empty, hidden, weird})
        QVERIFY(plot.curve(id)->isValid());
    // Only the one-point staircase shows, as a single point.
    QVERIFY(countColor(image, plot.dataRect(), red) <= 1);
}

void TestCurvePlotDraw::dataPointMarks()
{
    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    const int id = addRedCurve(plot, {{2, 5}, {8, 5}});
    QImage image = plot.grab().toImage();
    // The plain line is counted first, as the marks must add red to it and not replace it.
    const int plain = countColor(image, plot.dataRect(), red);
    // With a null character the marks are dots of the given size, not glyphs.
    plot.curve(id)->setDataPointMarks(true, 9, QChar(), QFont());
    image = plot.grab().toImage();
    // Round dots of 9 pixels at both ends of the line.
    const int dot = columnRun(image, plot.dataRect().left() + 40, plot.dataRect(), red);
    QVERIFY2(dot >= 8 && dot <= 10, qPrintable(QString::number(dot)));
    // Halfway between the two points the line must still be one pixel high, so marks are drawn at
    // the data points only.
    QCOMPARE(columnRun(image, plot.dataRect().left() + 100, plot.dataRect(), red), 1);
    QVERIFY(countColor(image, plot.dataRect(), red) > plain);
}

void TestCurvePlotDraw::labels()
{
    CurvePlot plot;
    layOut(plot);
    const int id = plot.addLabel();
    auto l = plot.label(id);
    l->setText("Label");
    l->setPosition(QPointF(2, 8));
    l->setBackgroundBrush(blue);
    l->setFramePen(QPen(blue));
    // Margins of 10 and 6 leave a band of plain background around the text. The probe 4 pixels
    // right and 2 below the corner falls in it, where no letter can hide the blue.
    l->setMargins(10, 6);
    QImage image = plot.grab().toImage();
    QVERIFY(plot.label(id)->isValid());
    // The frame hangs from the position: (40, 20) in the data area.
    QCOMPARE(dataPixel(plot, image, 44, 22), blue);
    // Four pixels to the left and four above the corner must be white, which shows that the
    // position is the top left of the frame and not its centre.
    QCOMPARE(dataPixel(plot, image, 36, 22), QColor(Qt::white));
    QCOMPARE(dataPixel(plot, image, 44, 16), QColor(Qt::white));
    const int blueWithoutShadow = countColor(image, plot.dataRect(), blue);
    QVERIFY(blueWithoutShadow > 0);

    plot.label(id)->setShadow(true);
    image = plot.grab().toImage();
    // The frame's rectangle is asked for after the paint, and 2 pixels beyond its lower right
    // corner can only be shadow. Equal red and blue parts rule out the blue of the frame itself.
    const QRect frame = plot.labelBoundingRectangle(id);
    const QColor shadow = image.pixelColor(frame.right() + 2, frame.bottom() + 2);
    QVERIFY(shadow != QColor(Qt::white));
    QCOMPARE(shadow.red(), shadow.blue());

    plot.label(id)->setDraw(false);
    image = plot.grab().toImage();
    QCOMPARE(countColor(image, plot.dataRect(), blue), 0);
    // As with curves, a label that is not drawn still counts as dealt with.
    QVERIFY(plot.label(id)->isValid());
}

void TestCurvePlotDraw::disabledPlot()
{
    CurvePlot plot;
    layOut(plot);
    plot.setTitle("Title");
    // The border and the label are both blue, so one count at the end shows that the label is
    // missing and that the border has lost its own colour.
    plot.setBorderColor(blue);
    addRedCurve(plot, {{0, 5}, {10, 5}});
    const int lid = plot.addLabel();
    plot.label(lid)->setText("L");
    plot.label(lid)->setBackgroundBrush(blue);
    plot.label(lid)->setPosition(QPointF(5, 5));
    plot.setEnabled(false);
    QImage image = plot.grab().toImage();
    QCOMPARE(countColor(image, plot.dataRect(), red), 0);
    // A disabled plot skips its labels entirely. Unlike a label with drawing switched off, this
    // one stays invalid and is still waiting to be drawn.
    QVERIFY(!plot.label(lid)->isValid());
    // The axis lines take the disabled colour.
    const QColor disabled
        = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    // Column 50 of the last data row lies on the bottom axis line.
    QCOMPARE(image.pixelColor(plot.dataRect().left() + 50, plot.dataRect().bottom()), disabled);
    QCOMPARE(countColor(image, plot.rect(), blue), 0);

    // Printing draws the data of a disabled plot.
    QImage printed(plot.size(), QImage::Format_ARGB32);
    QPainter p(&printed);
    plot.print(p, printed.rect(), 1.0);
    p.end();
    QVERIFY(countColor(printed, plot.dataRect(), red) > 100);
    QVERIFY(countColor(printed, plot.dataRect(), blue) > 0);
}

void TestCurvePlotDraw::axesWithoutScalesAndGrids()
{
    CurvePlot plot;
    layOut(plot);
    plot.setShowHorzGrid(false);
    plot.setShowVertGrid(false);
    plot.setShowHorzScale(false);
    // Hiding the scale changes the layout, so it is computed again before the rectangles are used.
    plot.updateFactors();
    const QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    const QColor black(Qt::black);
    // The axis line stays under the data with the scale hidden.
    QCOMPARE(columnRun(image, d.left() + 77, d, black), 1);
    QCOMPARE(image.pixelColor(d.left() + 77, d.bottom()), black);
    // Only the left and bottom lines: nothing along the top or right edge.
    QCOMPARE(image.pixelColor(d.left(), d.top() + 30), black);
    // Leaving out the first column and the last row removes the two axis lines; what remains must
    // hold no black at all.
    QCOMPARE(countColor(image, d.adjusted(1, 0, 0, -1), black), 0);
    // No numbers below the data.
    const QRect below(d.left() + 1, d.bottom() + 1, d.width() - 1,
                      plot.horizontalScaleRect().height() - 1);
    QCOMPARE(countColor(image, below, QColor(Qt::white)), below.width() * below.height());
}

void TestCurvePlotDraw::gridLines_data()
{
    QTest::addColumn<double>("gridStart");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QList<int>>("columns"); // data columns carrying a grid line
    // A step of 2.5 units is 50 pixels. The line at 0 is missing from the list because the
    // vertical axis occupies column 0.
    QTest::newRow("from the minimum") << 0.0 << false << QList<int> {50, 100, 150, 200};
    // Lines at 1, 3.5, 6 and 8.5 give columns 20, 70, 120 and 170. The right edge gets a line of
    // its own, though 200 is not a multiple of the step from there.
    QTest::newRow("offset start") << 1.0 << false << QList<int> {20, 70, 120, 170, 200};
    // The same values mirrored, 200 - 170 = 30 up to 200 - 20 = 180. The line that closes the area
    // stays on the right edge.
    QTest::newRow("inverted") << 1.0 << true << QList<int> {30, 80, 130, 180, 200};
}

void TestCurvePlotDraw::gridLines()
{
    QFETCH(double, gridStart);
    QFETCH(bool, inverted);
    QFETCH(QList<int>, columns);
    CurvePlot plot;
    plot.setShowVertGrid(false);
    plot.setGridPen(QPen(red, 0, Qt::SolidLine));
    // Laid out after the step, whose numbers (2.5) widen the scale.
    plot.setHorzGrid(2.5);
    plot.setHorzGridStart(gridStart);
    plot.setHorzScaleInverted(inverted);
    layOut(plot);
    const QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    QList<int> found;
    // One row is enough to find the vertical lines, since the other grid is off. Row 40 is away
    // from both ends of the area.
    for (int x = 0; x < d.width(); ++x)
        if (image.pixelColor(d.left() + x, d.top() + 40) == red)
            found.append(x);
    QCOMPARE(found, columns);
    // The line fills the column except for the last row, which belongs to the axis.
    QCOMPARE(columnRun(image, d.left() + columns.first(), d, red), d.height() - 1);
}

void TestCurvePlotDraw::invertedScaleLabels()
{
    auto inkNearLeftEnd = [](bool inverted) {
        CurvePlot plot;
        layOut(plot);
        plot.setHorzMinMax(0, 100000);
        // With a step as long as the range only the two ends are labelled, so there is no other
        // text near the left end.
        plot.setHorzGrid(100000);
        plot.setHorzScaleInverted(inverted);
        const QImage image = plot.grab().toImage();
        const QRect s = plot.horizontalScaleRect();
        // Columns with text below the ticks, around the left end.
        int columns = 0;
        for (int x = s.left() - 40; x <= s.left() + 40; ++x) {
            // Skips the ticks and the space below them. At 96 dpi this is 4 + 6 = 10 pixels, after
            // which anything not white is text.
            const int textTop = plot.logicalDpiY() / 20 + plot.logicalDpiY() / 15;
            const QRect col(x, s.top() + textTop, 1, s.height() - textTop);
            if (countColor(image, col, QColor(Qt::white)) < col.height())
                ++columns;
        }
        return columns;
    };
    // "100000" stands at the left end of an inverted scale, "0" otherwise.
    QVERIFY(inkNearLeftEnd(true) > 2 * inkNearLeftEnd(false));
}

void TestCurvePlotDraw::endLabels_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<bool>("maxLabelled");
    // Lines at 0, 3, 6, 9: the last is 20 px from the end, wider than "10".
    QTest::newRow("last line far from the end") << 3.0 << true;
    // Lines at 0, 3.2, 6.4, 9.6: the last is 8 px from the end.
    QTest::newRow("last line near the end") << 3.2 << false;
}

void TestCurvePlotDraw::endLabels()
{
    QFETCH(double, grid);
    QFETCH(bool, maxLabelled);
    CurvePlot plot;
    QFont small;
    small.setPixelSize(10);
    // Set before layOut(), as the font decides the margins from which the widget's size is worked
    // out.
    plot.setAxisFont(small);
    layOut(plot);
    plot.setHorzGrid(grid);
    const QImage image = plot.grab().toImage();
    const int t = QFontMetrics(plot.axisFont(), &plot).horizontalAdvance("10");
    // Both rows rely on this width: the label must fit into the 20 pixels left by the step 3, but
    // not into the 8 left by 3.2.
    QVERIFY(t > 8 && t < 20);
    const QRect s = plot.horizontalScaleRect();
    const int textTop = plot.logicalDpiY() / 20 + plot.logicalDpiY() / 15;
    // The maximum's label is centred on the end, so half of it lies beyond.
    const QRect beyond(s.right() + 2, s.top() + textTop, 6, s.height() - textTop);
    // Counting blank pixels and comparing with the full area tells whether there is any ink,
    // whatever shades the text is drawn in.
    const int blank = countColor(image, beyond, QColor(Qt::white));
    QCOMPARE(blank < beyond.width() * beyond.height(), maxLabelled);
}

void TestCurvePlotDraw::titles()
{
    CurvePlot plot;
    layOut(plot);
    // One colour serves titles and scale numbers, so each has to be looked for in its own
    // rectangle.
    plot.setTextColor(blue);
    plot.setTitle("Profile");
    plot.setHorzTitle("Time");
    plot.setVertTitle("Velocity");
    plot.resize(plot.width() + 100, plot.height() + 100);
    QImage image = plot.grab().toImage();
    const QRect h = plot.horizontalTitleRect(), v = plot.verticalTitleRect();
    QVERIFY(countColor(image, h, blue) > 0);
    QVERIFY(countColor(image, v, blue) > 0);
    // The vertical title reads upwards: taller than wide.
    int top = v.bottom(), bottom = v.top(), left = v.right(), right = v.left();
    for (int y = v.top(); y <= v.bottom(); ++y)
        for (int x = v.left(); x <= v.right(); ++x)
            if (image.pixelColor(x, y) == blue) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(bottom - top > 2 * (right - left));
    // The plot title sits above the data.
    const int axisH = QFontMetrics(plot.axisFont(), &plot).height();
    const QRect above(0, 0, plot.width(), plot.dataRect().top() - axisH);
    QVERIFY(countColor(image, above, blue) > 0);

    plot.setShowTitle(false);
    plot.setShowHorzTitle(false);
    plot.setShowVertTitle(false);
    // The numbers are checked again to show that blue is still being drawn, so the zero counts
    // that follow mean that the titles are gone.
    image = plot.grab().toImage();
    // Scale numbers still use the text colour; titles are gone.
    QVERIFY(countColor(image, plot.verticalScaleRect(), blue) > 0);
    QCOMPARE(countColor(image, QRect(0, 0, plot.width(), plot.dataRect().top() - axisH), blue), 0);
    QCOMPARE(countColor(image, plot.verticalTitleRect(), blue), 0);
}

void TestCurvePlotDraw::longVerticalTitleKeepsItsStart()
{
    // Titles longer than the plot is high that differ only at their start
    // (digits: the same advance, so a centred cut would look alike).
    auto titleImage = [](const QString &title, int height = 110) {
        // The height is set after the layout and is small enough for the text to be too long. If
        // it would fit after all, the lambda returns a null image, and the checks on isNull()
        // report that the test no longer covers a shortened title.
        CurvePlot plot;
        layOut(plot);
        plot.setTextColor(blue);
        plot.setVertTitle(title);
        plot.resize(plot.width(), height);
        const QImage image = plot.grab().toImage();
        const QRect v = plot.verticalTitleRect();
        const QFontMetrics fm(plot.axisTitleFont(), &plot);
        return fm.horizontalAdvance(title) > v.height() ? image.copy(v) : QImage();
    };
    const QImage one = titleImage("1 eye h position of the recording [deg]");
    const QImage two = titleImage("2 eye h position of the recording [deg]");
    QVERIFY(!one.isNull() && !two.isNull());
    QVERIFY(one != two);
    // The same title rendered twice gives the same image, so the difference above comes from the
    // first digit and not from chance.
    QCOMPARE(titleImage("1 eye h position of the recording [deg]"), one);
    // The side is two lines deep: words that do not fit the first line go on
    // the second, so a difference after the start still shows.
    const QImage h = titleImage("Left eye h position of the recording [deg]", 160);
    const QImage v = titleImage("Left eye v position of the recording [deg]", 160);
    QVERIFY(!h.isNull() && !v.isNull());
    QVERIFY(h != v);
}

void TestCurvePlotDraw::replaceTexts()
{
    CurvePlot plot;
    layOut(plot);
    plot.setGridPen(QPen(red, 0, Qt::SolidLine));
    plot.setShowVertGrid(false);
    // Two texts meet three positions, so 9.0 is dropped and no line appears in column 180. The
    // second text is a letter outside Latin-1, which must survive the conversion to QString.
    plot.setHorzReplaceScale({"L", u8"\u0141"}, {2.5, 7.5, 9.0});
    QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    QList<int> found;
    for (int x = 0; x < d.width(); ++x)
        if (image.pixelColor(d.left() + x, d.top() + 40) == red)
            found.append(x);
    // Only as many entries as both vectors hold, then the right edge.
    QCOMPARE(found, QList<int>({50, 150, 200}));
    const QImage withTexts = image;
    // Going back to ordinary numbers has to change the picture, which also shows that the texts
    // had been drawn.
    plot.clearHorzReplaceScale();
    image = plot.grab().toImage();
    QVERIFY(image != withTexts);
}

void TestCurvePlotDraw::legend()
{
    CurvePlot plot;
    layOut(plot);
    plot.setShowLegend(true);
    plot.addLegendItem(CurvePlotLegendItem("first", QPen(red, 3)));
    plot.addLegendItem(CurvePlotLegendItem("second", QPen(blue, 3), Curve::StylePoints));
    for (Qt::AlignmentFlag side : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom}) {
        plot.setLegendAlignment(side);
        const QImage image = plot.grab().toImage();
        // Read again for each side, since moving the legend shifts and resizes the data area. The
        // sample must be about a centimetre long: at 96 dpi, 3 * (38 - 2) = 108 red pixels.
        const QRect d = plot.dataRect();
        // Samples are drawn outside the data area.
        QVERIFY(countColor(image, image.rect(), red)
                >= 3 * (qRound(plot.logicalDpiX() / 2.54) - 2));
        QCOMPARE(countColor(image, d, red), 0);
        QVERIFY(countColor(image, image.rect(), blue) > 0);
    }
}

void TestCurvePlotDraw::sizeRecalculated()
{
    CurvePlot plot;
    plot.resize(300, 200);
    // The signal tells others that the layout has changed. The first paint sends it, a second one
    // at the same size does not, and a resize brings it back.
    QSignalSpy spy(&plot, &CurvePlot::sizeRecalculated);
    plot.grab();
    QCOMPARE(spy.count(), 1);
    plot.grab();
    QCOMPARE(spy.count(), 1);
    plot.resize(320, 200);
    plot.grab();
    QCOMPARE(spy.count(), 2);
}

void TestCurvePlotDraw::updateCurvesRedrawsChanged()
{
    CurvePlot plot;
    layOut(plot);
    const int id = addRedCurve(plot, {{0, 5}, {10, 5}});
    // updateCurves() works on a visible widget through the event loop, so the window must be
    // exposed first. Validity is awaited with QTRY_VERIFY, because the paint arrives later.
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTRY_VERIFY(plot.curve(id)->isValid());
    plot.curve(id)->setPenColor(blue);
    // Changing the pen takes effect on the flag at once; drawing waits for updateCurves().
    QVERIFY(!plot.curve(id)->isValid());
    plot.updateCurves();
    QTRY_VERIFY(plot.curve(id)->isValid());
}

void TestCurvePlotDraw::printScaleTwo()
{
    CurvePlot plot;
    layOut(plot);
    plot.setTitle("Scaled");
    plot.setShowLegend(true);
    // Width and mark size are 0 on purpose: enlarging 0 for the print needs a replacement value,
    // and the original 0 must be back afterwards.
    plot.addLegendItem(CurvePlotLegendItem("item", QPen(Qt::black, 0)).setDataPointMarkSize(0));
    const int cid = addRedCurve(plot, {{0, 5}, {10, 5}});
    plot.curve(cid)->setDataPointMarks(true, 3, QChar(), QFont());
    const int lid = plot.addLabel();
    plot.label(lid)->setText("L");
    plot.label(lid)->setMargins(4, 3);
    plot.label(lid)->setPosition(QPointF(9, 9));
    // Draws once on screen, so curve and label are valid before printing and their invalid state
    // at the end can be put down to print().
    plot.grab();

    // Copies of the fonts and pens that print() enlarges while it works.
    const QFont fontTitle = plot.titleFont(), fontAxis = plot.axisFont();
    const QFont fontAxisTitle = plot.axisTitleFont(), fontLegend = plot.legendFont();
    const QPen border = plot.borderPen(), grid = plot.gridPen();
    const QPen curvePen = plot.curve(cid)->pen();

    QImage image(2 * plot.width(), 2 * plot.height(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    plot.print(p, image.rect(), 2.0);
    p.end();

    // Laid out with doubled fonts.
    QFont doubled = fontAxis;
    doubled.setPointSizeF(fontAxis.pointSizeF() * 2);
    const QFontMetrics fm(doubled, &image);
    // One and a half lines of text plus the room for ticks. With a line height of 30 at 96 dpi
    // this is 45 + 4 + 6 = 55. The rectangle still describes the printed layout, as print()
    // restores fonts and pens but not the geometry.
    QCOMPARE(plot.horizontalScaleRect().height(),
             3 * fm.height() / 2 + image.logicalDpiY() / 20 + image.logicalDpiY() / 15);
    // Cosmetic pens print two pixels wide.
    const QRect d = plot.dataRect();
    // A third of the way across, the column misses the marks at both ends and the label at the
    // upper right.
    QCOMPARE(columnRun(image, d.left() + d.width() / 3, d, red), 2);

    QCOMPARE(plot.titleFont(), fontTitle);
    QCOMPARE(plot.axisTitleFont(), fontAxisTitle);
    QCOMPARE(plot.axisFont(), fontAxis);
    QCOMPARE(plot.legendFont(), fontLegend);
    QCOMPARE(plot.borderPen(), border);
    QCOMPARE(plot.gridPen(), grid);
    QCOMPARE(plot.legendItems().at(0).pen().width(), 0);
    QCOMPARE(plot.legendItems().at(0).dataPointMarkSize(), 0);
    QCOMPARE(plot.curve(cid)->pen(), curvePen);
    QCOMPARE(plot.curve(cid)->dataPointMarkSize(), 3);
    QCOMPARE(plot.label(lid)->horzMargin(), 4);
    QCOMPARE(plot.label(lid)->vertMargin(), 3);
    // What was changed for the print counts as not drawn.
    QVERIFY(!plot.curve(cid)->isValid());
    QVERIFY(!plot.label(lid)->isValid());

    // At scale 1 on an equal device the pen stays one pixel.
    QImage same(plot.size(), QImage::Format_ARGB32);
    QPainter q(&same);
    plot.print(q, same.rect(), 1.0);
    q.end();
    QCOMPARE(columnRun(same, plot.dataRect().left() + 50, plot.dataRect(), red), 1);
}

void TestCurvePlotDraw::printAtPrinterResolution()
{
    CurvePlot plot;
    layOut(plot);
    addRedCurve(plot, {{0, 5}, {10, 5}});
    const QFont fontAxis = plot.axisFont();
    QImage page(2400, 1800, QImage::Format_ARGB32);
    // 600 dots per inch expressed per metre, the unit QImage uses. The check that follows makes
    // sure that rounding gives back exactly 600.
    page.setDotsPerMeterX(qRound(600 / 0.0254));
    page.setDotsPerMeterY(qRound(600 / 0.0254));
    QCOMPARE(page.logicalDpiX(), 600);
    // The ratio of page to screen resolution. At 96 dpi it is 6.25, so a one-pixel line prints 6
    // pixels wide.
    const double f = 600.0 / plot.logicalDpiX();
    QPainter p(&page);
    plot.print(p, page.rect(), 1.0);
    p.end();
    // Point-size fonts already grow with the device; pens are scaled.
    const QFontMetrics fm(fontAxis, &page);
    QCOMPARE(plot.horizontalScaleRect().height(), 3 * fm.height() / 2 + 600 / 20 + 600 / 15);
    const QRect d = plot.dataRect();
    QCOMPARE(columnRun(page, d.left() + d.width() / 3, d, red), qRound(f));
    QCOMPARE(plot.axisFont(), fontAxis);
    // The width is 0 again, so the pen for the high resolution was in use only during the print.
    QCOMPARE(plot.borderPen().width(), 0);
}

void TestCurvePlotDraw::printToPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("plot.pdf");
    CurvePlot plot;
    layOut(plot);
    plot.setTitle("Main sequence");
    addRedCurve(plot, {{0, 1}, {5, 9}, {10, 4}});
    const QFont fontTitle = plot.titleFont();
    {
        // The block ends painter and printer before the file is opened. The painter is declared
        // second and so is destroyed first, while its device still exists.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter p;
        QVERIFY(p.begin(&printer));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The upper right quarter of the page does not begin at the left edge, so a print that
        // ignored the rectangle's offset would fall outside it.
        const QRect half(page.width() / 2, 0, page.width() / 2, page.height() / 2);
        plot.print(p, half, 1.0);
        QVERIFY(half.contains(plot.dataRect()));
        // More than 1000 pixels shows that the layout used the printer's resolution and not the
        // size of the widget.
        QVERIFY(plot.dataRect().width() > 1000);
        QVERIFY(p.end());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters. The size check below rules out a file that
    // holds little more than its header.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
    QCOMPARE(plot.titleFont(), fontTitle);
    QCOMPARE(plot.borderPen().width(), 0);
}

// Supplies main() with the application object that widgets need. The moc output follows because
// the test class is declared in this source file.
QTEST_MAIN(TestCurvePlotDraw)
#include "tst_curveplotdraw.moc"
