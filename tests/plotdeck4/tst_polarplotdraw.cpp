/*
 * Renders PolarPlot widgets with known settings and checks the result pixel by pixel, both through
 * grab() and through print(). A typical test sets up a plot with prepare(), adds curves or labels,
 * grabs an image and then counts or locates pure colours at positions the plot itself maps from
 * values. The order matters: geometry such as dataRect() is read after the layout has run, either
 * by updateFactors() or by the painting. After print(), the same accessors describe the printed
 * layout instead of the one on screen. Tests share no plot, so each one starts from the default
 * scales of 0 to 10 with grid 1.
 */
#include "paintedtexts.h"
#include "plotdeck4/polarplot.h"
#include "widgetimage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

namespace {

// Pixels are compared with these colours for exact equality, which works because nothing blends at
// the edges while antialiasing is off. A test gives a different colour to each element it must
// tell apart.
const QColor red(255, 0, 0);
const QColor green(0, 160, 0);
const QColor blue(0, 0, 255);
const QColor white(Qt::white);

// A plot drawn without antialiasing, so that lines hit whole pixels.
void prepare(PolarPlot &plot, QSize size = QSize(420, 360))
{
    // The layout is computed at once, so callers can read dataRect() and map values before the
    // first paint. A setting changed later that affects the layout needs another updateFactors()
    // or a paint before the geometry is read.
    plot.setFastDrawing(true);
    plot.resize(size);
    plot.updateFactors();
}

// Returns the id for plot.polar(). The default pen has width 0, which Qt treats as cosmetic and
// draws one pixel wide, so tests can expect exact pixel counts from it.
int addCurve(PolarPlot &plot, const QVector<QPointF> &points,
             PolarPlotCurve::Style style = PolarPlotCurve::StyleLines, QPen pen = QPen(red, 0))
{
    const int id = plot.addPolar(QString());
    auto c = plot.polar(id);
    c->setData(points);
    c->setPen(pen);
    c->setStyle(style, QChar(), QFont());
    return id;
}

// Painted pixels, anything but the background.
int countInk(const QImage &image, const QRect &area)
{
    // Clipping to the image keeps parts of the area that lie outside from being counted as ink,
    // since they have no background pixels to subtract.
    const QRect a = area.intersected(image.rect());
    return a.width() * a.height() - countColor(image, a, white);
}

// Columns (or rows) of one line of the image painted in the colour.
QList<int> columnsIn(const QImage &image, int y, const QColor &color)
{
    // The positions come out in ascending order without duplicates. Callers rely on this when they
    // take first() and last(), count runs of neighbours or compare with a sorted list.
    QList<int> found;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == color)
            found << x;
    return found;
}

QList<int> rowsIn(const QImage &image, int x, const QColor &color)
{
    QList<int> found;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == color)
            found << y;
    return found;
}

// One pixel of tolerance absorbs the rounding between a fractional mapped position and the whole
// pixel that was painted. With 100.4, for instance, columns 100 and 101 match and 99 does not.
bool containsNear(const QList<int> &list, double value)
{
    for (int v : list)
        if (qAbs(v - value) <= 1.0)
            return true;
    return false;
}

QImage printed(PolarPlot &plot, QImage image, double scale)
{
    // Black differs from the plot's white background, so any part of the page that print() fails
    // to erase stays visible to the tests.
    image.fill(Qt::black);
    QPainter p(&image);
    plot.print(p, image.rect(), scale);
    // The painter has to finish before the image is returned, because it must not remain active on
    // an image that is handed on.
    p.end();
    return image;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row and reads the
// columns with QFETCH.
class TestPolarPlotDraw : public QObject
{
    Q_OBJECT

private slots:
    void ringsCrossTheCentreLines();
    void ratioMakesCircles();
    void ringNumbers();
    void ringNumbersKeepApart_data();
    void ringNumbersKeepApart();
    void ringsOfAnAutomaticEmptyPlot();
    void curvePointOnMappedPixel_data();
    void curvePointOnMappedPixel();
    void curveStyles_data();
    void curveStyles();
    void styleCharacters();
    void dataPointMarks();
    void degenerateCurves();
    void labels();
    void disabledPlot();
    void invalidLayoutDrawsOnlyFrame_data();
    void invalidLayoutDrawsOnlyFrame();
    void scaleTicks_data();
    void scaleTicks();
    void endNumbers_data();
    void endNumbers();
    void hiddenScalesAndTitles();
    void sizeRecalculated();
    void updatePolarsRedrawsChanged();

    void printScaleTwo();
    void printAtHigherResolution();
};

// Scans the pixel row and the pixel column through the centre, where a ring crosses at its full
// horizontal or vertical radius, and compares the crossings with the radii the plot computes.
void TestPolarPlotDraw::ringsCrossTheCentreLines()
{
    PolarPlot plot;
    prepare(plot);
    plot.setGridPen(QPen(red, 0, Qt::SolidLine));
    // The ring numbers stand on the horizontal centre line and would disturb the crossings read
    // from that row.
    plot.setShowGridScale(false);
    const QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    const double cx = d.left() + d.width() / 2.0, cy = d.top() + d.height() / 2.0;
    const QList<int> across = columnsIn(image, int(cy), red);
    const QList<int> down = rowsIn(image, int(cx), red);
    // Five rings for 0 .. 10 with grid 1, and the centre dot.
    for (int k = 1; k <= 5; ++k) {
        QVERIFY2(containsNear(across, cx + plot.horzScale2Points(k)),
                 qPrintable(QString::number(k)));
        QVERIFY(containsNear(down, cy + plot.vertScale2Points(k)));
        QVERIFY(containsNear(down, cy - plot.vertScale2Points(k)));
        if (k < 5)
            QVERIFY(containsNear(across, cx - plot.horzScale2Points(k)));
    }
    // The outer ring meets the vertical scale's line on the left column.
    QCOMPARE(qRound(cx - plot.horzScale2Points(5)), d.left());
    // Halfway between rings 4 and 5 nothing may be painted, which shows that the matches above are
    // not due to a row full of red.
    QVERIFY(!containsNear(across, cx + plot.horzScale2Points(4.5)));
    QVERIFY(containsNear(across, cx));
    // Neighbouring red columns count as one run, since a flat part of a ring can cover several
    // pixels of the row.
    int runs = 0;
    for (int i = 0; i < across.size(); ++i)
        if (i == 0 || across.at(i) != across.at(i - 1) + 1)
            ++runs;
    // Four rings left of the centre, the centre dot and five rings to the right give ten runs. The
    // fifth ring on the left is missing because the vertical scale's line covers it.
    QCOMPARE(runs, 4 + 1 + 5);
    // The factors differ in a wide rectangle: the rings are ellipses.
    QVERIFY(plot.horzScale2Points(5) != plot.vertScale2Points(5));
}

// With a ratio of 1 the data rectangle must become square even in a widget of 700 by 320, and the
// width left over is shared equally between both sides.
void TestPolarPlotDraw::ratioMakesCircles()
{
    PolarPlot plot;
    prepare(plot, QSize(700, 320));
    plot.setGridPen(QPen(red, 0, Qt::SolidLine));
    plot.setShowGridScale(false);
    plot.setWidth2HeightRatio(1.0);
    // No scale line over the outer ring's left end.
    plot.setShowVertScale(false);
    const QImage image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    QCOMPARE(d.width(), d.height());
    // The group of vertical scale, data and the padding right of the data
    // is centred in the widget.
    const int leftRoom = d.left() - plot.verticalScaleRect().width() + 1;
    const QFontMetrics fm(plot.axisFont(), &plot);
    // The padding is two thirds of the larger of number width and font height, in integer
    // arithmetic. A "10" that is 14 wide in a font 16 high gives 2 * 16 / 3 = 10.
    const int rightPad = 2 * qMax(fm.horizontalAdvance("10"), fm.height()) / 3;
    QVERIFY(leftRoom > 100);
    QVERIFY(qAbs(leftRoom - (plot.contentsRect().right() - d.right() - rightPad - 1)) <= 1);
    const int cx = d.left() + d.width() / 2, cy = d.top() + d.height() / 2;
    const QList<int> across = columnsIn(image, cy, red);
    const QList<int> down = rowsIn(image, cx, red);
    // The outer ring reaches as far each way.
    const int right = across.last() - cx, left = cx - across.first();
    const int bottom = down.last() - cy, top = cy - down.first();
    // The four reaches are compared in pairs with one pixel of slack, since the centre is rounded
    // down to a whole pixel here.
    QVERIFY2(qAbs(right - left) <= 1 && qAbs(top - bottom) <= 1 && qAbs(right - top) <= 1,
             qPrintable(QString("%1 %2 %3 %4").arg(left).arg(right).arg(top).arg(bottom)));
    QVERIFY(qAbs(right - plot.horzScale2Points(5)) <= 1);
}

// Ring numbers are checked without reading text: two plots that should show the same number at the
// same ring must produce identical pixels there, and different numbers must not.
void TestPolarPlotDraw::ringNumbers()
{
    auto render = [](double min, bool inverted) {
        PolarPlot plot;
        prepare(plot);
        // The range stays 10 wide for any minimum, so the rings lie at the same pixels in all the
        // renderings.
        plot.setMinMax(min, min + 10);
        plot.setHorzScaleInverted(inverted);
        // The same layout whatever the numbers.
        plot.setVertScaleWidthTemplate("00000");
        plot.setBorderColor(blue);
        return plot.grab().toImage();
    };
    PolarPlot plot;
    // This plot is not rendered. It supplies the geometry for the images, so it needs the same
    // width template as the plots in render(), set before prepare() computes the layout.
    plot.setVertScaleWidthTemplate("00000");
    prepare(plot);
    const QRect d = plot.dataRect();
    const double cx = d.left() + d.width() / 2.0, cy = d.top() + d.height() / 2.0;
    const int fh = QFontMetrics(plot.axisFont(), &plot).height();
    // A square of two font heights, centred on the point where ring k crosses the horizontal
    // centre line on the right.
    auto numberBox = [&](int k) {
        const int x = qRound(cx + plot.horzScale2Points(k));
        return QRect(x - fh, int(cy) - fh, 2 * fh, 2 * fh);
    };
    const QImage plain = render(0, false);
    // The numbers take the border pen's colour, on each ring.
    for (int k = 1; k <= 5; ++k)
        QVERIFY(countColor(plain, numberBox(k), blue) > 3);
    // Inverted, the numbers count down from the centre: 4, 3, ... where
    // 0 .. 10 shows them, and -2 .. 8 shows 4, 5, ...
    const QImage inverted = render(0, true);
    const QImage shifted = render(-2, false);
    // The centre of 0 .. 10 is 5, so ring 1 inverted shows 5 - 1 = 4. The centre of -2 .. 8 is 3,
    // so ring 1 shows 3 + 1 = 4 as well.
    QCOMPARE(inverted.copy(numberBox(1)), shifted.copy(numberBox(1)));
    // At ring 2 the two directions part: 5 - 2 = 3 against 3 + 2 = 5.
    QVERIFY(inverted.copy(numberBox(2)) != shifted.copy(numberBox(2)));
    // Without inversion ring 1 shows 6, with it 4.
    QVERIFY(plain.copy(numberBox(1)) != inverted.copy(numberBox(1)));
}

void TestPolarPlotDraw::ringNumbersKeepApart_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("numbers"); // when every ring keeps its number, else 0

    QTest::newRow("rings wide apart") << 0.0 << 10.0 << 1.0 << 5;
    // The ring count is half the range divided by the grid: 50 / 1 = 50 here, 1000 / 20 = 50 in
    // the next row and 1 / 0.05 = 20 in the last. How many numbers fit depends on the font, hence
    // the 0.
    QTest::newRow("rings closer than a number") << 0.0 << 100.0 << 1.0 << 0;
    QTest::newRow("wide negative numbers") << -1000.0 << 1000.0 << 20.0 << 0;
    QTest::newRow("decimals") << 0.0 << 2.0 << 0.05 << 0;
}

// Where rings lie closer than a number is wide, only every k-th ring counted
// from the centre keeps its number, so that no two numbers touch.
void TestPolarPlotDraw::ringNumbersKeepApart()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    QFETCH(int, numbers);

    PolarPlot plot;
    plot.setMinMax(min, max);
    plot.setGrid(grid);
    // A grid of 0.05 needs two decimals, which also makes the numbers wider.
    plot.setPrecision(grid < 1 ? 2 : 0);
    prepare(plot);
    const QVector<PaintedText> texts = paintedTextBoxes(&plot);

    // The ring numbers: the texts right of the centre on its horizontal.
    const QRect d = plot.dataRect();
    const double cx = d.left() + d.width() / 2.0, cy = d.top() + d.height() / 2.0;
    QVector<QRectF> boxes;
    // A ring number's box starts right of the centre and is cut by the horizontal centre line.
    // This leaves out the numbers of both scales, which lie below or to the left.
    for (const PaintedText &t : texts)
        if (t.box.left() > cx && t.box.top() < cy && t.box.bottom() > cy)
            boxes << t.box;
    std::sort(boxes.begin(), boxes.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    // With fewer than two boxes the loop below would compare nothing and pass without testing
    // anything.
    QVERIFY(boxes.size() >= 2);
    // Boxes may share an edge but not overlap. After the sort it is enough to compare direct
    // neighbours.
    for (int i = 1; i < boxes.size(); ++i)
        QVERIFY2(boxes.at(i).left() >= boxes.at(i - 1).right(),
                 qPrintable(QString("%1 over %2")
                                .arg(boxes.at(i).left())
                                .arg(boxes.at(i - 1).right())));
    if (numbers > 0)
        QCOMPARE(boxes.size(), numbers);
}

// Without any curve the automatic scale has no data to go by and falls back to 0 .. 100 with grid
// 1.
void TestPolarPlotDraw::ringsOfAnAutomaticEmptyPlot()
{
    PolarPlot plot;
    prepare(plot, QSize(500, 500));
    plot.setScaleType(PolarPlot::ScaleAutomatic);
    plot.setGridPen(QPen(red, 0, Qt::SolidLine));
    plot.setShowGridScale(false);
    const QImage image = plot.grab().toImage();
    QCOMPARE(plot.scaleMin(), 0.0);
    QCOMPARE(plot.scaleMax(), 100.0);
    QCOMPARE(plot.scaleGrid(), 1.0);
    const QRect d = plot.dataRect();
    // Half of 200 pixels shared by 50 rings leaves 2 pixels per ring. Any closer and neighbouring
    // rings would merge into one run, which would spoil the count.
    QVERIFY(d.width() >= 200 && d.height() >= 200);
    // Fifty rings: their crossings right of the centre, at least 2 px apart.
    const double cx = d.left() + d.width() / 2.0;
    QList<int> across = columnsIn(image, int(d.top() + d.height() / 2.0), red);
    int runs = 0;
    // Starting more than 2 pixels right of the centre leaves out the centre dot.
    for (int i = 0; i < across.size(); ++i)
        if (across.at(i) > cx + 2 && (i == 0 || across.at(i) != across.at(i - 1) + 1))
            ++runs;
    QCOMPARE(runs, 50);
}

void TestPolarPlotDraw::curvePointOnMappedPixel_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("horzInverted");
    QTest::addColumn<bool>("vertInverted");
    QTest::newRow("inside") << QPointF(2.5, 7) << false << false;
    QTest::newRow("minimum corner") << QPointF(0, 0) << false << false;
    QTest::newRow("maximum corner") << QPointF(10, 10) << false << false;
    // Inverted, 2.5 lands where 10 - 2.5 = 7.5 lies otherwise.
    QTest::newRow("horizontal inverted") << QPointF(2.5, 7) << true << false;
    QTest::newRow("both inverted") << QPointF(8, 1.5) << true << true;
}

void TestPolarPlotDraw::curvePointOnMappedPixel()
{
    QFETCH(QPointF, point);
    QFETCH(bool, horzInverted);
    QFETCH(bool, vertInverted);
    PolarPlot plot;
    prepare(plot);
    plot.setShowGrid(false);
    plot.setHorzScaleInverted(horzInverted);
    plot.setVertScaleInverted(vertInverted);
    const int id = addCurve(plot, {point}, PolarPlotCurve::StylePoints);
    // A curve counts as valid once a paint has dealt with it, so it must be invalid before the
    // grab and valid after it.
    QVERIFY(!plot.polar(id)->isValid());
    const QImage image = plot.grab().toImage();
    QVERIFY(plot.polar(id)->isValid());
    // One point with a cosmetic pen paints exactly one pixel, so a stray copy elsewhere would show
    // up here.
    QCOMPARE(countColor(image, image.rect(), red), 1);
    const int x = plot.horzScalePoints(point.x()), y = plot.vertScalePoints(point.y());
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            near = near || image.pixelColor(x + dx, y + dy) == red;
    QVERIFY2(near, qPrintable(QString("%1 %2").arg(x).arg(y)));
    // A value at the end of a scale may map one pixel past the right or bottom edge of the
    // rectangle, which the widened rectangle allows for.
    QVERIFY(plot.dataRect().contains(x, y) || plot.dataRect().adjusted(0, 0, 1, 1).contains(x, y));
}

void TestPolarPlotDraw::curveStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPointF>("painted"); // values whose pixels are painted
    QTest::addColumn<QPointF>("blank");
    // The points are (2, 2) and (8, 8), so (5, 5) lies on the straight line between them and (5,
    // 3) below it.
    QTest::newRow("lines") << int(PolarPlotCurve::StyleLines) << QPointF(5, 5) << QPointF(5, 3);
    // Horizontal first, then vertical.
    QTest::newRow("steps") << int(PolarPlotCurve::StyleSteps) << QPointF(5, 2) << QPointF(5, 5);
    // The staircase runs from (2, 2) along to (8, 2) and then up to (8, 8). The riser therefore
    // passes (8, 5), while (2, 5) would be painted if the vertical part came first.
    QTest::newRow("steps riser") << int(PolarPlotCurve::StyleSteps) << QPointF(8, 5)
                                 << QPointF(2, 5);
    QTest::newRow("points") << int(PolarPlotCurve::StylePoints) << QPointF(2, 2) << QPointF(5, 5);
    // A negative x in the painted column tells the test to expect no curve pixels at all.
    QTest::newRow("unknown style draws nothing") << 7 << QPointF(-1, -1) << QPointF(5, 5);
}

void TestPolarPlotDraw::curveStyles()
{
    QFETCH(int, style);
    QFETCH(QPointF, painted);
    QFETCH(QPointF, blank);
    PolarPlot plot;
    prepare(plot, QSize(400, 400));
    plot.setShowGrid(false);
    plot.setWidth2HeightRatio(1.0);
    // The ratio was set after prepare(), so the factors are computed again before they are used.
    plot.updateFactors();
    // A pen three pixels wide covers the mapped pixel even if rounding moves the line by one.
    addCurve(plot, {{2, 2}, {8, 8}}, PolarPlotCurve::Style(style), QPen(red, 3));
    const QImage image = plot.grab().toImage();
    auto at = [&](QPointF v) {
        return image.pixelColor(plot.horzScalePoints(v.x()), plot.vertScalePoints(v.y()));
    };
    if (painted.x() >= 0)
        QCOMPARE(at(painted), red);
    else
        QCOMPARE(countColor(image, image.rect(), red), 0);
    QCOMPARE(at(blank), white);
}

void TestPolarPlotDraw::styleCharacters()
{
    auto render = [](PolarPlotCurve::Style style, QChar ch, bool marks) {
        PolarPlot plot;
        prepare(plot);
        plot.setShowGrid(false);
        QFont big;
        big.setPixelSize(24);
        const int id = addCurve(plot, {{3, 3}, {7, 6}}, style);
        // Replaces the null character that addCurve() has set, while the style itself stays the
        // same.
        plot.polar(id)->setStyle(style, ch, big);
        if (marks)
            plot.polar(id)->setDataPointMarks(true, 1, ch, big);
        return plot.grab().toImage();
    };
    const QImage nullChar = render(PolarPlotCurve::StyleChar, QChar(), false);
    // A null character draws U+2121, not "!".
    QCOMPARE(render(PolarPlotCurve::StyleChar, QChar(0x2121), false), nullChar);
    // The low byte of 0x2121 is 0x21, the code of "!", so this shows that the full 16-bit
    // character is drawn.
    QVERIFY(render(PolarPlotCurve::StyleChar, QChar('!'), false) != nullChar);
    QVERIFY(countColor(nullChar, nullChar.rect(), red) > 20);

    // A character is centred on its point, in the box of its line.
    PolarPlot plot;
    // Serves for mapping values to pixels. It has the same size and scales as the plots in
    // render(), so its positions hold for their images.
    prepare(plot);
    const QImage w = render(PolarPlotCurve::StyleChar, QChar('W'), false);
    QFont big;
    big.setPixelSize(24);
    const QFontMetrics fm(big, &plot);
    auto box = [&](QPointF v) {
        const int cw = fm.horizontalAdvance('W');
        return QRect(plot.horzScalePoints(v.x()) - cw / 2 - 2,
                     plot.vertScalePoints(v.y()) - fm.height() / 2 - 2, cw + 4, fm.height() + 4);
    };
    const int first = countColor(w, box(QPointF(3, 3)), red);
    const int second = countColor(w, box(QPointF(7, 6)), red);
    QVERIFY(first > 20);
    // The same glyph drawn whole at two points has the same number of pixels, so a clipped or
    // displaced one would differ.
    QCOMPARE(first, second);
    // Both boxes together hold all the red there is, so no line joins the points and no glyph
    // leaves its box.
    QCOMPARE(countColor(w, w.rect(), red), first + second);
    // Marks draw their character over the line.
    const QImage marked = render(PolarPlotCurve::StyleLines, QChar('W'), true);
    const QImage line = render(PolarPlotCurve::StyleLines, QChar('W'), false);
    QVERIFY(countColor(marked, marked.rect(), red) > countColor(line, line.rect(), red) + 20);
}

void TestPolarPlotDraw::dataPointMarks()
{
    PolarPlot plot;
    prepare(plot);
    plot.setShowGrid(false);
    const int id = addCurve(plot, {{2, 5}, {8, 5}});
    QImage image = plot.grab().toImage();
    const int plain = countColor(image, image.rect(), red);
    plot.polar(id)->setDataPointMarks(true, 9, QChar(), QFont());
    image = plot.grab().toImage();
    // Round dots of 9 pixels at both ends of the line.
    int dot = 0;
    // The tallest column within three pixels of the point gives the dot's diameter, even if its
    // centre is off by a pixel.
    for (int dx = -3; dx <= 3; ++dx)
        dot = qMax(dot, int(rowsIn(image, plot.horzScalePoints(2) + dx, red).size()));
    QVERIFY2(dot >= 8 && dot <= 10, qPrintable(QString::number(dot)));
    // Halfway between the points there is just the line, one pixel thick.
    QCOMPARE(rowsIn(image, plot.horzScalePoints(5), red).size(), 1);
    // A dot of diameter 9 has about 64 pixels. Two dots make roughly 127, less some ten that the
    // line had painted already.
    QVERIFY(countColor(image, image.rect(), red) > plain + 100);
}

// A curve with nothing to draw must still be marked as drawn, or it would remain pending after
// each paint.
void TestPolarPlotDraw::degenerateCurves()
{
    PolarPlot plot;
    prepare(plot);
    plot.setShowGrid(false);
    const int one = addCurve(plot, {{5, 5}}, PolarPlotCurve::StyleSteps);
    const int empty = addCurve(plot, {});
    // If setDraw(false) were ignored, this diagonal would add far more red than the one pixel
    // allowed at the end.
    const int hidden = addCurve(plot, {{0, 0}, {10, 10}});
    plot.polar(hidden)->setDraw(false);
    const QImage image = plot.grab().toImage();
    for (int id : {one, empty, hidden})
        QVERIFY(plot.polar(id)->isValid());
    // Only the one-point staircase shows, as a single point.
    QVERIFY(countColor(image, image.rect(), red) <= 1);
}

void TestPolarPlotDraw::labels()
{
    PolarPlot plot;
    prepare(plot);
    const int id = plot.addLabel();
    auto l = plot.label(id);
    l->setText("Target");
    l->setPosition(QPointF(2, 8));
    l->setBackgroundBrush(blue);
    l->setFramePen(QPen(blue));
    // The margins are totals, not amounts per side: the frame below is the text's width plus 10
    // and its height plus 6.
    l->setMargins(10, 6);
    QImage image = plot.grab().toImage();
    QVERIFY(plot.label(id)->isValid());
    // The frame hangs from the position, right and down.
    const QRect frame = plot.labelBoundingRectangle(id);
    const QFontMetrics fm(QFont(), &plot);
    QCOMPARE(frame.size(), QSize(fm.horizontalAdvance("Target") + 10, fm.height() + 6));
    const int x = plot.horzScalePoints(2), y = plot.vertScalePoints(8);
    QVERIFY(qAbs(frame.left() - x) <= 1 && qAbs(frame.top() - y) <= 1);
    // Close to the corner there is background but no text yet, so the brush colour shows unmixed.
    QCOMPARE(image.pixelColor(frame.left() + 3, frame.top() + 2), blue);
    QCOMPARE(image.pixelColor(frame.left() - 3, frame.top() + 2), white);
    QCOMPARE(image.pixelColor(frame.left() + 3, frame.top() - 3), white);
    QVERIFY(countColor(image, frame.adjusted(-1, -1, 1, 1), blue) > frame.width() * 3);

    plot.label(id)->setShadow(true);
    image = plot.grab().toImage();
    // The position and text have not changed, so the frame read earlier still applies. Just beyond
    // its bottom right corner lies the shadow.
    const QColor shadow = image.pixelColor(frame.right() + 2, frame.bottom() + 2);
    QVERIFY(shadow != white);
    QVERIFY(isGrey(shadow));

    // Clipped to the data rectangle.
    plot.label(id)->setPosition(QPointF(9.9, 9));
    image = plot.grab().toImage();
    const QRect d = plot.dataRect();
    QVERIFY(countColor(image, d, blue) > 0);
    QCOMPARE(countColor(image, QRect(d.right() + 1, d.top(), 40, d.height()), blue), 0);

    plot.label(id)->setDraw(false);
    image = plot.grab().toImage();
    QCOMPARE(countColor(image, image.rect(), blue), 0);
    // A label that is switched off still becomes valid by the paint, as a hidden curve does, but
    // has no bounding rectangle.
    QVERIFY(plot.label(id)->isValid());
    QVERIFY(plot.labelBoundingRectangle(id).isNull());
    plot.label(id)->setDraw(true);
    plot.label(id)->setText(QString());
    QVERIFY(plot.labelBoundingRectangle(id).isNull());
}

// On screen a disabled plot keeps its frame of reference but leaves out curves and labels, which
// therefore stay invalid. Printing ignores the disabled state.
void TestPolarPlotDraw::disabledPlot()
{
    PolarPlot plot;
    prepare(plot);
    plot.setTitle("Title");
    plot.setTextColor(green);
    plot.setBorderColor(blue);
    plot.setGridPen(QPen(green, 0, Qt::SolidLine));
    const int cid = addCurve(plot, {{0, 5}, {10, 5}});
    const int lid = plot.addLabel();
    plot.label(lid)->setText("L");
    plot.label(lid)->setBackgroundBrush(red);
    plot.label(lid)->setPosition(QPointF(5, 5));
    plot.setEnabled(false);
    const QImage image = plot.grab().toImage();
    QCOMPARE(countColor(image, image.rect(), red), 0);
    QVERIFY(!plot.polar(cid)->isValid());
    QVERIFY(!plot.label(lid)->isValid());
    // Titles, numbers, lines and rings in the disabled colour ...
    const QColor disabled
        = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    const QRect d = plot.dataRect();
    // The centre dot alone keeps the grid pen's colour inside.
    const QPoint centre(d.left() + d.width() / 2, d.top() + d.height() / 2);
    // The green inside the 7 by 7 square around the centre equals the green in the whole image, so
    // there is none anywhere else.
    QCOMPARE(countColor(image, QRect(centre - QPoint(3, 3), QSize(7, 7)), green),
             countColor(image, image.rect(), green));
    // The bottom row of the data rectangle carries the horizontal scale's line.
    QCOMPARE(image.pixelColor(d.left() + 50, d.bottom()), disabled);
    QVERIFY(countColor(image, QRect(0, 0, plot.width(), d.top() - 4), disabled) > 0);
    // ... but the ring numbers keep the border pen's colour.
    QVERIFY(countColor(image, d, blue) > 0);
    QCOMPARE(countColor(image, plot.horizontalScaleRect(), blue), 0);

    // Printing draws the data of a disabled plot.
    const QImage paper = printed(plot, QImage(plot.size(), QImage::Format_ARGB32), 1.0);
    QVERIFY(countColor(paper, plot.dataRect(), red) > 100);
}

void TestPolarPlotDraw::invalidLayoutDrawsOnlyFrame_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("one point, automatic") << "point";
    QTest::newRow("grid 0") << "grid";
    QTest::newRow("minimum above maximum") << "range";
}

// When the layout cannot be computed, the paint must stop after the frame: no title, no scales, no
// curve, no signal. Each case expects its own warning, and ignoreMessage() fails the test if that
// warning does not come.
void TestPolarPlotDraw::invalidLayoutDrawsOnlyFrame()
{
    QFETCH(QString, fault);
    PolarPlot plot;
    prepare(plot);
    plot.setFrameStyle(QFrame::Box | QFrame::Plain);
    plot.setTitle("Title");
    addCurve(plot, {{2, 2}});
    // The title takes room from the data, so the layout is computed again before its width is used
    // in the expected message.
    plot.updateFactors();
    const int w = plot.dataRect().width();
    if (fault == "point") {
        // One point spans no range in either direction, so both ranges in the warning are 0.
        plot.setScaleType(PolarPlot::ScaleAutomatic);
        QTest::ignoreMessage(QtWarningMsg,
                             "PolarPlot::calculateSize() - invalid ranges (horz 0,vert 0)");
    } else if (fault == "grid") {
        plot.setGrid(0);
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QString("PolarPlot::calculateSize() - invalid horz grid size (factorX "
                               "%1,grid 0)")
                           .arg(w / 10.0)));
    } else {
        // The maximum is still 10, so the range becomes 10 - 12 = -2 on both scales.
        plot.setMin(12);
        QTest::ignoreMessage(QtWarningMsg,
                             "PolarPlot::calculateSize() - invalid ranges (horz -2,vert -2)");
    }
    QSignalSpy spy(&plot, &PolarPlot::sizeRecalculated);
    const QImage image = plot.grab().toImage();
    const QRect inside = plot.contentsRect();
    QCOMPARE(countInk(image, inside), 0);
    // A frame one pixel wide around 420 by 360 has 2 * 780 - 4 = 1556 pixels, the four corners
    // being counted once.
    QVERIFY(countInk(image, image.rect()) >= 2 * (plot.width() + plot.height()) - 4);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!plot.polarAt(0)->isValid());
}

void TestPolarPlotDraw::scaleTicks_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<bool>("inverted");
    QTest::newRow("grid 1") << 1.0 << false;
    QTest::newRow("grid 1.5") << 1.5 << false;
    QTest::newRow("grid 1.5 inverted") << 1.5 << true;
}

// Computes the expected tick positions independently and compares complete lists, so a missing,
// extra or shifted tick fails the test.
void TestPolarPlotDraw::scaleTicks()
{
    QFETCH(double, grid);
    QFETCH(bool, inverted);
    PolarPlot plot;
    prepare(plot);
    plot.setBorderColor(blue);
    plot.setGrid(grid);
    plot.setHorzScaleInverted(inverted);
    plot.setVertScaleInverted(inverted);
    const QImage image = plot.grab().toImage();
    const QRect hs = plot.horizontalScaleRect(), vs = plot.verticalScaleRect();
    const int wm1 = hs.width() - 1, hm1 = vs.height() - 1;
    // Ticks from the centre outward at every grid step, and at both ends.
    QList<int> columns {hs.left(), hs.right()}, rows {vs.top(), vs.bottom()};
    // Ten steps each way reach beyond both ends for the grids used, and values outside 0 .. 10 are
    // skipped.
    for (int i = -10; i <= 10; ++i) {
        const double v = 5 + i * grid;
        if (v < 0 || v > 10)
            continue;
        const double f = (inverted ? 10 - v : v) / 10;
        // Fractions are cut off. With wm1 = 333, the value 8 gives 0.8 * 333 = 266.4 and column
        // 266, while inverted it gives 66.6 and column 66.
        columns << hs.left() + int(f * wm1);
        // Rows count down from the top, and the cut comes after the subtraction. With hm1 = 256,
        // the value 8 gives 256 - 204.8 = 51.2 and row 51; cutting the product first would give
        // 52.
        rows << vs.top() + int(hm1 - (inverted ? 10 - v : v) * hm1 / 10);
    }
    std::sort(columns.begin(), columns.end());
    // With grid 1 the lines at 0 and 10 coincide with the end ticks, while a pixel scan reports
    // each column once.
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Two pixels off the scale's own line, just the ticks cross this row. The column read for the
    // vertical scale is chosen the same way.
    QCOMPARE(columnsIn(image, hs.top() + 2, blue), columns);
    QCOMPARE(rowsIn(image, vs.right() - 2, blue), rows);
}

void TestPolarPlotDraw::endNumbers_data()
{
    QTest::addColumn<double>("grid");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("endNumber");
    // Lines at 5, 8 and 2: the ends are far from them.
    QTest::newRow("lines far from the ends") << 3.0 << false << true;
    // Lines at 5, 7.4, 9.8, 2.6, 0.2: a line sits near each end.
    QTest::newRow("lines near the ends") << 2.4 << false << false;
    QTest::newRow("inverted, far") << 3.0 << true << true;
    QTest::newRow("inverted, near") << 2.4 << true << false;
}

// A scale writes the number at its end unless a grid line's number is too close. The test looks
// for ink in narrow strips that an end number alone can reach.
void TestPolarPlotDraw::endNumbers()
{
    QFETCH(double, grid);
    QFETCH(bool, inverted);
    QFETCH(bool, endNumber);
    PolarPlot plot;
    QFont small;
    small.setPixelSize(10);
    plot.setAxisFont(small);
    plot.setPrecision(1);
    plot.setGrid(grid);
    plot.setHorzScaleInverted(inverted);
    plot.setVertScaleInverted(inverted);
    prepare(plot);
    const QImage image = plot.grab().toImage();
    const QFontMetrics fm(small, &plot);
    const QRect hs = plot.horizontalScaleRect(), vs = plot.verticalScaleRect();
    // The numbers start below the ticks. At 96 dpi the offset is 96 / 20 + 96 / 15 = 4 + 6 = 10
    // pixels.
    const int textTop = hs.top() + plot.logicalDpiY() / 20 + plot.logicalDpiY() / 15;
    // An end number is centred on its end, so half of it lies beyond; the
    // number of a grid line within a few pixels of the end stays short of
    // these strips.
    const int leftW = fm.horizontalAdvance(inverted ? "10.0" : "0.0");
    const int rightW = fm.horizontalAdvance(inverted ? "0.0" : "10.0");
    // With a number 16 wide the strip starts 7 pixels left of the end and is 4 wide, so it stops
    // short of the end itself.
    const QRect left(hs.left() - leftW / 2 + 1, textTop, leftW / 2 - 4, fm.height());
    const QRect right(hs.right() + 4, textTop, rightW / 2 - 4, fm.height());
    // An empty strip could hold no ink, and the rows that expect none would pass for the wrong
    // reason.
    QVERIFY(left.width() > 1 && right.width() > 1);
    QCOMPARE(countInk(image, left) > 0, endNumber);
    QCOMPARE(countInk(image, right) > 0, endNumber);
    // Vertically they stand centred on the top and the bottom row.
    const int textW = vs.width() - plot.logicalDpiX() / 20 - plot.logicalDpiX() / 15;
    const QRect top(vs.left(), vs.top() - 4, textW, 3);
    const QRect bottom(vs.left(), vs.bottom() + 1, textW, 3);
    QCOMPARE(countInk(image, top) > 0, endNumber);
    QCOMPARE(countInk(image, bottom) > 0, endNumber);
}

void TestPolarPlotDraw::hiddenScalesAndTitles()
{
    PolarPlot plot;
    prepare(plot);
    plot.setTitle("Title");
    plot.setHorzTitle("Horizontal");
    plot.setVertTitle("Vertical");
    plot.setTextColor(blue);
    plot.setShowGrid(false);
    plot.setShowGridScale(false);
    QImage image = plot.grab().toImage();
    QVERIFY(countColor(image, plot.horizontalTitleRect(), blue) > 0);
    QVERIFY(countColor(image, plot.verticalTitleRect(), blue) > 0);
    QVERIFY(countColor(image, plot.horizontalScaleRect(), blue) > 0);
    QVERIFY(countColor(image, plot.verticalScaleRect(), blue) > 0);
    // The left column and the bottom row are left out because the scale lines run there.
    QCOMPARE(countInk(image, plot.dataRect().adjusted(1, 0, 0, -1)), 0);
    // The vertical title reads upwards: taller than wide.
    const QRect v = plot.verticalTitleRect();
    // The limits start at the opposite edges, so the first blue pixel sets all four. Without any
    // blue pixel the height would be negative and the check below would fail.
    int top = v.bottom(), bottom = v.top(), leftmost = v.right(), rightmost = v.left();
    for (int y = v.top(); y <= v.bottom(); ++y)
        for (int x = v.left(); x <= v.right(); ++x)
            if (image.pixelColor(x, y) == blue) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                leftmost = qMin(leftmost, x);
                rightmost = qMax(rightmost, x);
            }
    QVERIFY(bottom - top > 2 * (rightmost - leftmost));

    plot.setShowHorzScale(false);
    plot.setShowVertScale(false);
    plot.setShowTitle(false);
    plot.setShowHorzTitle(false);
    plot.setShowVertTitle(false);
    image = plot.grab().toImage();
    // Nothing at all: hidden scales draw not even their lines.
    QCOMPARE(countInk(image, image.rect()), 0);
}

// The signal belongs to a paint on screen that finds a changed size. Neither updateFactors(), nor
// a second paint at the same size, nor a print emits it.
void TestPolarPlotDraw::sizeRecalculated()
{
    PolarPlot plot;
    plot.resize(300, 200);
    QSignalSpy spy(&plot, &PolarPlot::sizeRecalculated);
    plot.updateFactors();
    QCOMPARE(spy.count(), 0);
    plot.grab();
    QCOMPARE(spy.count(), 1);
    plot.grab();
    QCOMPARE(spy.count(), 1);
    QImage image(600, 400, QImage::Format_ARGB32);
    QPainter p(&image);
    plot.print(p, image.rect(), 1.0);
    p.end();
    QCOMPARE(spy.count(), 1);
    plot.resize(320, 200);
    plot.grab();
    QCOMPARE(spy.count(), 2);
}

void TestPolarPlotDraw::updatePolarsRedrawsChanged()
{
    PolarPlot plot;
    prepare(plot);
    const int id = addCurve(plot, {{0, 5}, {10, 5}});
    // The redraw is observed on a window that is really exposed, and QTRY_VERIFY keeps the event
    // loop running until the paint has happened.
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTRY_VERIFY(plot.polar(id)->isValid());
    plot.polar(id)->setPenColor(blue);
    // Changing the pen makes the curve invalid, which marks it for updatePolars().
    QVERIFY(!plot.polar(id)->isValid());
    plot.updatePolars();
    QTRY_VERIFY(plot.polar(id)->isValid());

    // A disabled plot draws no curves.
    plot.setEnabled(false);
    plot.polar(id)->setPenColor(red);
    plot.updatePolars();
    // repaint() paints before it returns, so the curve's state can be checked without waiting.
    plot.repaint();
    QVERIFY(!plot.polar(id)->isValid());
}

// Printing enlarges fonts, pens, marks and margins for its duration. The test checks the enlarged
// output first and then that the plot has its own values back.
void TestPolarPlotDraw::printScaleTwo()
{
    PolarPlot plot;
    prepare(plot);
    plot.setTitle("Scaled");
    plot.setShowGrid(false);
    const int cid = addCurve(plot, {{0, 5}, {10, 5}});
    plot.polar(cid)->setDataPointMarks(true, 3, QChar(), QFont());
    QFont styleFont;
    styleFont.setPointSize(9);
    plot.polar(cid)->setStyleFont(styleFont);
    const int lid = plot.addLabel();
    plot.label(lid)->setText("L");
    plot.label(lid)->setMargins(4, 3);
    plot.label(lid)->setPosition(QPointF(9, 9));
    // Painting once makes the curve and label valid, so finding them invalid at the end is due to
    // the print.
    plot.grab();

    const QFont fontTitle = plot.titleFont(), fontAxis = plot.axisFont();
    const QFont fontAxisTitle = plot.axisTitleFont();
    const QPen border = plot.borderPen(), grid = plot.gridPen();
    const QPen curvePen = plot.polar(cid)->pen();

    const QImage image
        = printed(plot, QImage(2 * plot.width(), 2 * plot.height(), QImage::Format_ARGB32), 2.0);
    // Laid out with doubled fonts.
    QFont doubled = fontAxis;
    doubled.setPointSizeF(fontAxis.pointSizeF() * 2);
    const QFontMetrics fm(doubled, &image);
    QCOMPARE(plot.horizontalScaleRect().height(),
             3 * fm.height() / 2 + image.logicalDpiY() / 20 + image.logicalDpiY() / 15);
    // The cosmetic curve pen prints two pixels wide, the scale line too.
    const QRect d = plot.dataRect();
    // Geometry read after the print is in the image's pixels. A third of the way along, the column
    // meets the curve but neither its end marks nor the label.
    QCOMPARE(rowsIn(image, d.left() + d.width() / 3, red).size(), 2);
    const QRect across(d.left() + d.width() / 3, d.bottom() - 3, 1, 7);
    QCOMPARE(countColor(image, across, QColor(Qt::black)), 2);

    QCOMPARE(plot.titleFont(), fontTitle);
    QCOMPARE(plot.axisTitleFont(), fontAxisTitle);
    QCOMPARE(plot.axisFont(), fontAxis);
    QCOMPARE(plot.borderPen(), border);
    QCOMPARE(plot.gridPen(), grid);
    QCOMPARE(plot.polar(cid)->pen(), curvePen);
    // QPen has a square cap by default and addCurve() does not change it, yet the curve's pen
    // reads back with a round one, before and after printing.
    QCOMPARE(plot.polar(cid)->pen().capStyle(), Qt::RoundCap);
    QCOMPARE(plot.polar(cid)->dataPointMarkSize(), 3);
    QCOMPARE(plot.polar(cid)->styleFont(), styleFont);
    QCOMPARE(plot.label(lid)->horzMargin(), 4);
    QCOMPARE(plot.label(lid)->vertMargin(), 3);
    // What was changed for the print counts as not drawn.
    QVERIFY(!plot.polar(cid)->isValid());
    QVERIFY(!plot.label(lid)->isValid());

    // At scale 1 on an equal device the pen stays one pixel.
    const QImage same = printed(plot, QImage(plot.size(), QImage::Format_ARGB32), 1.0);
    QCOMPARE(rowsIn(same, plot.dataRect().left() + 50, red).size(), 1);
}

// Uses a page with four times the widget's resolution at scale 1, so any enlargement comes from
// the device and not from the scale argument.
void TestPolarPlotDraw::printAtHigherResolution()
{
    PolarPlot plot;
    prepare(plot);
    plot.setShowGrid(false);
    const int thin = addCurve(plot, {{0, 3}, {10, 3}});
    const int wide = addCurve(plot, {{0, 7}, {10, 7}}, PolarPlotCurve::StyleLines, QPen(blue, 2));
    const QFont fontAxis = plot.axisFont();
    const int dpi = 4 * plot.logicalDpiX();
    QImage page(4 * plot.width(), 4 * plot.height(), QImage::Format_ARGB32);
    // QImage stores its resolution in dots per metre. 384 dpi gives 384 / 0.0254 = 15118.1, stored
    // as 15118, which converts back to 384; the check below guards this rounding.
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    QCOMPARE(page.logicalDpiX(), dpi);
    QPainter p(&page);
    QFont painterFont;
    // A font sized in pixels reports a point size of -1, so the comparison after the print shows
    // that the painter's font was really replaced.
    painterFont.setPixelSize(7);
    p.setFont(painterFont);
    p.fillRect(page.rect(), Qt::black);
    plot.print(p, page.rect(), 1.0);
    // The painter keeps the background and the axis font of the layout.
    QCOMPARE(p.background().color(), white);
    QCOMPARE(p.font().family(), fontAxis.family());
    QCOMPARE(p.font().pointSizeF(), fontAxis.pointSizeF());
    p.end();
    // Point-size fonts already grow with the device; pens are scaled.
    const QFontMetrics fm(fontAxis, &page);
    QCOMPARE(plot.horizontalScaleRect().height(), 3 * fm.height() / 2 + dpi / 20 + dpi / 15);
    const QRect d = plot.dataRect();
    // The factor is the ratio of the resolutions: the cosmetic pen prints 1 * 4 = 4 pixels wide
    // and the pen of width 2 prints 2 * 4 = 8.
    QCOMPARE(rowsIn(page, d.left() + d.width() / 3, red).size(), 4);
    QCOMPARE(rowsIn(page, d.left() + d.width() / 3, blue).size(), 8);
    QCOMPARE(plot.axisFont(), fontAxis);
    QCOMPARE(plot.borderPen().width(), 0);
    QCOMPARE(plot.polar(thin)->pen().width(), 0);
    QCOMPARE(plot.polar(wide)->pen().width(), 2);
    for (auto it = plot.polarAt(0); it != plot.polarListEnd(); ++it)
        QCOMPARE(it->pen().capStyle(), Qt::RoundCap);

    // A layout that fails leaves only the erased rectangle.
    plot.setGrid(0);
    // The expected warning has to be registered before the print that causes it. A pattern is used
    // because the full text contains a factor that depends on the layout.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid horz grid size"));
    const QImage blank = printed(plot, QImage(plot.size(), QImage::Format_ARGB32), 1.0);
    // The page was black before, so an all-white result means that the whole rectangle was erased
    // and nothing was drawn on it.
    QCOMPARE(countColor(blank, blank.rect(), white), blank.width() * blank.height());
    // The fonts are put back on this path too, although the layout failed.
    QCOMPARE(plot.axisFont(), fontAxis);
}

// Supplies main(), which runs the slots above. The class is declared in a source file, so the
// output of moc has to be included after it.
QTEST_MAIN(TestPolarPlotDraw)
#include "tst_polarplotdraw.moc"
