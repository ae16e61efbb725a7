/*
 * Checks how a PolarPlot turns its curves and settings into a value range, a grid step, a set of
 * layout rectangles and a mapping between pixels and values. Each test builds its own plot,
 * changes it through setters, triggers the work with calculateRange(), adjustGrid(), adjustScale()
 * or updateFactors(), and reads the result back through getters. Layout tests recompute the
 * expected rectangles from font metrics and screen resolution, so they do not depend on the fonts
 * a machine has. Setters come before updateFactors(), because the rectangles and factors read
 * afterwards are those of the last layout, be it a measuring, a paint or a print.
 */
#include "plotdeck4/plotmath.h"
#include "plotdeck4/polarplot.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// Adds a nameless curve: addPolar() hands back the key with which polar() finds the curve to fill.
void addCurve(PolarPlot &plot, const QVector<QPointF> &points)
{
    plot.polar(plot.addPolar(QString()))->setData(points);
}

// Sizes the font in pixels instead of points, so the size asked for does not depend on the screen
// resolution.
QFont pixelFont(int px)
{
    QFont f;
    f.setPixelSize(px);
    return f;
}

// The rectangles a layout leaves.
QList<QRect> layoutRects(const PolarPlot &plot)
{
    // The data rectangle has to stay first, because measuringEqualsPainting() takes first() as the
    // data area.
    return {plot.dataRect(), plot.horizontalScaleRect(), plot.horizontalTitleRect(),
            plot.verticalScaleRect(), plot.verticalTitleRect()};
}

} // namespace

using Points = QVector<QPointF>;
// Test columns keep their values in a QVariant, which needs the list type declared as a metatype.
Q_DECLARE_METATYPE(QList<Points>)

class TestPolarPlotScale : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there, so the two names must change together.
    void calculateRange_data();
    void calculateRange();
    void gridSteps_data();
    void gridSteps();
    void adjustScale_data();
    void adjustScale();

    void layoutAroundTheData();
    void hiddenHorzScaleTakesLastFont_data();
    void hiddenHorzScaleTakesLastFont();
    void vertScaleWidth();
    void ratioCentresTheGroup_data();
    void ratioCentresTheGroup();
    void measuringEqualsPainting();
    void layoutWarnings();

    void mapping_data();
    void mapping();
};

// The range follows the curves when the scale is automatic or the call is forced. With both flags
// false the plot keeps its initial 0 to 10.
void TestPolarPlotScale::calculateRange_data()
{
    QTest::addColumn<QList<Points>>("curves");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("force");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("automatic without curves") << QList<Points>() << true << false << 0.0 << 100.0;
    QTest::newRow("forced without curves") << QList<Points>() << false << true << 0.0 << 100.0;
    QTest::newRow("fixed keeps the range")
        << QList<Points>({{{0, 0}, {7, 3}}}) << false << false << 0.0 << 10.0;
    // x spans 0 to 7 and y only 0 to 3. One range serves both axes, so the result is 0 to 7.
    QTest::newRow("x and y share the scale")
        << QList<Points>({{{0, 0}, {7, 3}}}) << true << false << 0.0 << 7.0;
    QTest::newRow("y beyond x") << QList<Points>({{{2, -3}, {5, 9}}}) << true << false << -3.0
                                << 9.0;
    QTest::newRow("union of curves")
        << QList<Points>({{{2, 3}, {5, 4}}, {{-1, 6}}}) << false << true << -1.0 << 6.0;
    // The first curve alone would give 2 to 5; the empty one adds the value 0 and pulls the
    // minimum down to it.
    QTest::newRow("a curve without points counts as 0")
        << QList<Points>({{{2, 3}, {5, 4}}, {}}) << true << false << 0.0 << 5.0;
    QTest::newRow("one point") << QList<Points>({{{2, 2}}}) << true << false << 2.0 << 2.0;
    // Lost points (NaN) and infinities have no place on the scale, first or later.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN first point")
        << QList<Points>({{{nan, nan}, {2, 3}, {5, 4}}}) << true << false << 2.0 << 5.0;
    QTest::newRow("NaN x first") << QList<Points>({{{nan, 3}, {2, 4}, {5, 4}}}) << true << false
                                 << 2.0 << 5.0;
    // If the lost point were counted, its y would drag the minimum to minus infinity.
    QTest::newRow("NaN and infinity later")
        << QList<Points>({{{2, 3}, {nan, -inf}, {5, 4}}}) << true << false << 2.0 << 5.0;
    // A curve whose points are all lost behaves like an empty one: it adds 0, so 2 to 5 becomes 0
    // to 5.
    QTest::newRow("only NaN counts as 0")
        << QList<Points>({{{2, 3}, {5, 4}}, {{nan, nan}}}) << true << false << 0.0 << 5.0;
}

void TestPolarPlotScale::calculateRange()
{
    QFETCH(QList<Points>, curves);
    QFETCH(bool, automatic);
    QFETCH(bool, force);
    QFETCH(double, min);
    QFETCH(double, max);
    PolarPlot plot;
    plot.setScaleType(automatic ? PolarPlot::ScaleAutomatic : PolarPlot::ScaleFixed);
    for (const Points &c : curves)
        addCurve(plot, c);
    // Hidden curves count too.
    if (!curves.isEmpty())
        plot.polarAt(0)->setDraw(false);
    plot.calculateRange(force);
    QCOMPARE(plot.scaleMin(), min);
    QCOMPARE(plot.scaleMax(), max);
    QCOMPARE(plot.scaleRange(), max - min);
    // Finding the range leaves the grid step alone, even for 0 to 100, where adjustGrid() would
    // choose 10.
    QCOMPARE(plot.scaleGrid(), 1.0);
}

// The steps are 1, 2 or 5 times a power of ten, and no row ends up with more than 15 of them. A
// range of 1.5 fits 15 steps of 0.1, while 1.6 would need 16 and moves on to 0.2. The precision is
// the number of decimals the step needs, such as 3 for 0.002. An empty or negative range gives
// step 0 and precision 5.
void TestPolarPlotScale::gridSteps_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");
    QTest::newRow("10") << 10.0 << 1.0 << 0;
    QTest::newRow("3") << 3.0 << 0.2 << 1;
    QTest::newRow("7") << 7.0 << 0.5 << 1;
    QTest::newRow("100") << 100.0 << 10.0 << 0;
    QTest::newRow("1.5") << 1.5 << 0.1 << 1;
    QTest::newRow("1.6") << 1.6 << 0.2 << 1;
    QTest::newRow("7.6") << 7.6 << 1.0 << 0;
    QTest::newRow("0.03") << 0.03 << 0.002 << 3;
    QTest::newRow("nothing") << 0.0 << 0.0 << 5;
    QTest::newRow("negative") << -4.0 << 0.0 << 5;
}

void TestPolarPlotScale::gridSteps()
{
    QFETCH(double, range);
    QFETCH(double, grid);
    QFETCH(int, precision);
    PolarPlot plot;
    // Starting at 20 shows that the step depends on the width of the range and not on where it
    // lies.
    plot.setMinMax(20, 20 + range);
    plot.adjustGrid();
    // An absolute tolerance also works for the rows that expect 0, where a relative comparison
    // would accept nothing but an exact 0.
    QVERIFY2(qAbs(plot.scaleGrid() - grid) < 1e-12, qPrintable(QString::number(plot.scaleGrid())));
    QCOMPARE(plot.precision(), precision);
    QCOMPARE(plot.scaleMin(), 20.0);
    if (range > 0)
        QCOMPARE(plot.scaleGrid(), niceGridStep(range, polarPlotGridRule));
}

// Both ends are rounded outwards to a multiple of the grid step, and an end that then lies within
// a quarter step of the data moves out by one more step. For 0 to 7 the step is 0.5 and both ends
// already touch the data, so the scale becomes -0.5 to 7.5. For -24 to 60 the step is 10: -30
// leaves enough room and stays, while 60 moves on to 70.
void TestPolarPlotScale::adjustScale_data()
{
    QTest::addColumn<QList<Points>>("curves");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");
    QTest::newRow("no curves") << QList<Points>() << -10.0 << 110.0 << 10.0 << 0;
    QTest::newRow("(0, 0) to (7, 3)")
        << QList<Points>({{{0, 0}, {7, 3}}}) << -0.5 << 7.5 << 0.5 << 1;
    // Ends more than a quarter step from the data stay where they are.
    QTest::newRow("room at both ends")
        << QList<Points>({{{-0.6, 1}, {8.3, 2}}}) << -1.0 << 9.0 << 1.0 << 0;
    QTest::newRow("two curves") << QList<Points>({{{1, 2}}, {{-24, 60}}}) << -30.0 << 70.0 << 10.0
                                << 0;
    // One value only: opened by one unit each way before rounding.
    QTest::newRow("one point") << QList<Points>({{{2, 2}}}) << 0.8 << 3.2 << 0.2 << 1;
}

// No updateFactors() follows adjustScale() here, so the checks on the mapping show that it renews
// the layout itself.
void TestPolarPlotScale::adjustScale()
{
    QFETCH(QList<Points>, curves);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    QFETCH(int, precision);
    PolarPlot plot;
    plot.resize(300, 300);
    for (const Points &c : curves)
        addCurve(plot, c);
    // Even a fixed scale follows the curves.
    plot.adjustScale();
    QVERIFY(qAbs(plot.scaleMin() - min) < 1e-9);
    QVERIFY(qAbs(plot.scaleMax() - max) < 1e-9);
    QVERIFY(qAbs(plot.scaleGrid() - grid) < 1e-12);
    QCOMPARE(plot.precision(), precision);
    QCOMPARE(plot.scaleType(), PolarPlot::ScaleFixed);
    // The mapping fits the new scale at once.
    const QRect d = plot.dataRect();
    QVERIFY(d.width() > 100);
    QVERIFY(qAbs(plot.horzScaleValue(d.left()) - min) < 1e-9);
    // The maximum belongs to the column just after the data rectangle, because the range is spread
    // over the full width and QRect::right() is left() + width() - 1.
    QVERIFY(qAbs(plot.horzScaleValue(d.left() + d.width()) - max) < 1e-9);
}

// Compares each rectangle with sums built from the font heights, label widths and resolution.
// QRect::right() and bottom() name the last pixel inside, so equal edges such as hs.top() and
// d.bottom() mean that the neighbours share one row or column. Whoever changes a margin in the
// layout has to change the matching sum here.
void TestPolarPlotScale::layoutAroundTheData()
{
    PolarPlot plot;
    plot.setTitle("Gaze");
    plot.setHorzTitle("x");
    plot.setVertTitle("y");
    plot.resize(400, 330);
    plot.updateFactors();
    const QRect c = plot.contentsRect();
    // The plot is passed as the paint device so that the fonts are measured at its resolution.
    const QFontMetrics fa(plot.axisFont(), &plot);
    const QFontMetrics fat(plot.axisTitleFont(), &plot);
    const QFontMetrics ft(plot.titleFont(), &plot);
    const int dpiX = plot.logicalDpiX(), dpiY = plot.logicalDpiY();
    // "10" is the widest label of the initial scale, 0 to 10 without decimals. The padding is two
    // thirds of its width or of the font height, whichever is larger.
    const int rightPad = 2 * qMax(fa.horizontalAdvance("10"), fa.height()) / 3;
    const int topPad = 2 * fa.height() / 3;
    const QRect d = plot.dataRect();
    const QRect hs = plot.horizontalScaleRect(), ht = plot.horizontalTitleRect();
    const QRect vs = plot.verticalScaleRect(), vt = plot.verticalTitleRect();

    QCOMPARE(d.right(), c.right() - rightPad - 1);
    QCOMPARE(d.top(), c.top() + 3 * ft.height() / 2 - 1 + topPad);
    QCOMPARE(hs.top(), d.bottom());
    QCOMPARE(hs.left(), d.left());
    QCOMPARE(hs.width(), d.width());
    QCOMPARE(hs.height(), 3 * fa.height() / 2 + dpiY / 20 + dpiY / 15);
    QCOMPARE(ht.top(), hs.bottom());
    QCOMPARE(ht.height(), 3 * fat.height() / 2);
    // Three rows are shared, and the data start on the title's last row.
    QCOMPARE(ht.bottom(), c.bottom() - 3);
    QCOMPARE(vs.right(), d.left());
    QCOMPARE(vs.top(), d.top());
    QCOMPARE(vs.height(), d.height());
    // The left side needs the wider of the two end labels plus resolution-dependent gaps, but at
    // least as much as the padding on the right.
    QCOMPARE(vs.width(),
             qMax(rightPad,
                  qMax(fa.horizontalAdvance("0"), fa.horizontalAdvance("10")) + dpiX / 15
                      + 2 * (dpiX / 20)));
    QCOMPARE(vt.right(), vs.left() - 1);
    QCOMPARE(vt.width(), 2 * fat.height());
    QCOMPARE(vt.left(), c.left());
    // Without a ratio the two factors differ with the sides.
    QVERIFY(d.width() != d.height());
    // The full width and the full height both stand for the whole range of 10, which only works
    // with a separate factor for each direction.
    QCOMPARE(plot.horzScaleSize(d.width()), 10.0);
    QCOMPARE(plot.vertScaleSize(d.height()), 10.0);

    // Hidden texts take no room.
    plot.setShowTitle(false);
    plot.setHorzTitle(QString());
    plot.setShowVertTitle(false);
    plot.updateFactors();
    QCOMPARE(plot.dataRect().top(), c.top() - 1 + topPad);
    QCOMPARE(plot.horizontalTitleRect().height(), 0);
    // Without the axis title one shared row fewer is lost, so the scale ends 2 rows above the
    // bottom instead of 3.
    QCOMPARE(plot.horizontalScaleRect().bottom(), c.bottom() - 2);
    QCOMPARE(plot.verticalTitleRect().width(), 0);
    QCOMPARE(plot.verticalScaleRect().left(), c.left());
}

// A hidden horizontal scale still keeps half a line of height, taken from the font that was
// measured last. The plot title (30) is measured before the axis title (20), and the widget's own
// font (12) counts when neither is measured. The three sizes differ so that the height tells which
// font was used.
void TestPolarPlotScale::hiddenHorzScaleTakesLastFont_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("horzTitle");
    QTest::addColumn<int>("measured"); // pixel size of the font measured last
    QTest::newRow("both titles") << "t"
                                 << "h" << 20;
    QTest::newRow("plot title only") << "t"
                                     << "" << 30;
    QTest::newRow("hidden axis title") << "t"
                                       << "-" << 30;
    QTest::newRow("no titles: the widget's font") << ""
                                                  << "" << 12;
}

void TestPolarPlotScale::hiddenHorzScaleTakesLastFont()
{
    QFETCH(QString, title);
    QFETCH(QString, horzTitle);
    QFETCH(int, measured);
    PolarPlot plot;
    plot.setTitleFont(pixelFont(30));
    plot.setAxisTitleFont(pixelFont(20));
    plot.setFont(pixelFont(12));
    plot.setTitle(title);
    // A dash in the row stands for an axis title that is set but switched off; it must not be
    // measured, so 30 is expected.
    plot.setHorzTitle(horzTitle == "-" ? QString("h") : horzTitle);
    plot.setShowHorzTitle(horzTitle != "-");
    plot.setShowHorzScale(false);
    plot.resize(300, 300);
    plot.updateFactors();
    QCOMPARE(plot.horizontalScaleRect().height(),
             QFontMetrics(pixelFont(measured), &plot).height() / 2);
    // A paint measures the same way.
    const QList<QRect> rects = layoutRects(plot);
    // grab() renders the widget and so runs a real paint, after which the rectangles must be
    // unchanged.
    plot.grab();
    QCOMPARE(layoutRects(plot), rects);
}

void TestPolarPlotScale::vertScaleWidth()
{
    PolarPlot plot;
    plot.resize(300, 300);
    plot.setMinMax(-1000, 1000);
    // With a grid of 1, 2000 units on fewer than 300 pixels would put the lines less than a pixel
    // apart, which layoutWarnings() shows to raise a warning.
    plot.setGrid(100);
    plot.setPrecision(2);
    plot.updateFactors();
    const QFontMetrics fa(plot.axisFont(), &plot);
    const int extra = plot.logicalDpiX() / 15 + 2 * (plot.logicalDpiX() / 20);
    // The minimum has the longer label because of its minus sign, so it decides the width.
    QCOMPARE(plot.verticalScaleRect().width(),
             fa.horizontalAdvance(QLocale().toString(-1000.0, 'f', 2)) + extra);
    plot.setVertScaleWidthTemplate("WWWWWWWWWWWW");
    plot.updateFactors();
    QCOMPARE(plot.verticalScaleRect().width(), fa.horizontalAdvance("WWWWWWWWWWWW") + extra);
    plot.setShowVertScale(false);
    plot.updateFactors();
    // The room on the left never falls below the padding on the right.
    QCOMPARE(plot.verticalScaleRect().width(),
             2 * qMax(fa.horizontalAdvance(QLocale().toString(1000.0, 'f', 2)), fa.height()) / 3);
}

// The ratio is width divided by height. The wide widget has to give up width, the tall ones
// height.
void TestPolarPlotScale::ratioCentresTheGroup_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("square in a wide widget") << QSize(700, 300) << 1.0;
    QTest::newRow("square in a tall widget") << QSize(300, 700) << 1.0;
    QTest::newRow("twice as wide in a tall widget") << QSize(300, 700) << 2.0;
}

void TestPolarPlotScale::ratioCentresTheGroup()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    PolarPlot plot;
    plot.resize(size);
    plot.updateFactors();
    // The layout without a ratio shows how much room there is; the second one must fit into it and
    // centre what is left over.
    const QRect free = plot.dataRect();
    const int leftRoom = plot.verticalScaleRect().width();
    plot.setWidth2HeightRatio(ratio);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    QVERIFY(qAbs(d.width() - qRound(d.height() * ratio)) <= 1);
    QVERIFY(qAbs(plot.horzScale2Points(3) - qRound(plot.vertScale2Points(3) * ratio)) <= 1);
    if (d.width() < free.width()) {
        // Shrunk sideways: the same room left and right of the group.
        QCOMPARE(d.top(), free.top());
        // The vertical scale shares its last column with the data, so this is the scale's first
        // column and hence the room left of the group of scale and data.
        const int left = d.left() - leftRoom + 1;
        const int right = free.right() - d.right();
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 %2").arg(left).arg(right)));
    } else {
        QCOMPARE(d.width(), free.width());
        const int above = d.top() - free.top();
        const int below = free.bottom() - d.bottom();
        QVERIFY(qAbs(above - below) <= 1);
    }
    QCOMPARE(plot.horizontalScaleRect().top(), d.bottom());
    QCOMPARE(plot.verticalScaleRect().right(), d.left());
}

// Measuring with updateFactors() and painting have to arrive at the same rectangles, or positions
// computed between two paints would not match the picture.
void TestPolarPlotScale::measuringEqualsPainting()
{
    PolarPlot plot;
    plot.setTitle("T");
    plot.setVertTitle("V");
    plot.setScaleType(PolarPlot::ScaleAutomatic);
    addCurve(plot, {{-3, 1}, {4, 12}});
    plot.resize(333, 271);
    plot.setWidth2HeightRatio(1.0);
    plot.updateFactors();
    const QList<QRect> measured = layoutRects(plot);
    const double value = plot.horzScaleValue(100);
    plot.grab();
    QCOMPARE(layoutRects(plot), measured);
    QCOMPARE(plot.horzScaleValue(100), value);
    plot.adjustScale();
    const QList<QRect> adjusted = layoutRects(plot);
    // The curve spans -3 to 12 and adjustScale() widens that to -4 to 13. An automatic scale would
    // go back to the span of the curve at the next updateFactors(), so the type is fixed first.
    plot.setScaleType(PolarPlot::ScaleFixed);
    plot.grab();
    QCOMPARE(layoutRects(plot), adjusted);

    // A print lays out its own rectangle until the next measuring.
    QImage image(2 * plot.width(), 2 * plot.height(), QImage::Format_ARGB32);
    QPainter p(&image);
    plot.print(p, image.rect(), 1.0);
    p.end();
    // The image is twice as large as the widget, so a wider data area proves that print() replaced
    // the stored layout.
    QVERIFY(plot.dataRect().width() > adjusted.first().width());
    plot.updateFactors();
    QCOMPARE(layoutRects(plot), adjusted);
}

// ignoreMessage() has to precede the call that warns, and the test fails if the announced text
// does not appear exactly as written.
void TestPolarPlotScale::layoutWarnings()
{
    PolarPlot plot;
    plot.resize(300, 260);
    plot.updateFactors();
    const int w = plot.dataRect().width(), h = plot.dataRect().height();

    plot.setScaleType(PolarPlot::ScaleAutomatic);
    addCurve(plot, {{2, 2}});
    QTest::ignoreMessage(QtWarningMsg,
                         "PolarPlot::calculateSize() - invalid ranges (horz 0,vert 0)");
    plot.updateFactors();
    // With no usable range both factors fall back to 1, so 7 pixels are worth 7 units.
    QCOMPARE(plot.horzScaleSize(7), 7.0);
    QCOMPARE(plot.vertPoints2Scale(7), 7.0);

    plot.clear();
    plot.setScaleType(PolarPlot::ScaleFixed);
    plot.setMinMax(0, 10);
    plot.setGrid(0);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QString("PolarPlot::calculateSize() - invalid horz grid size "
                                            "(factorX %1,grid 0)")
                                        .arg(w / 10.0)));
    plot.updateFactors();
    // The factors are those of the layout all the same.
    QCOMPARE(plot.horzScale2Points(10), w);

    // Room for the range across but not upwards.
    plot.setGrid(1);
    // With h + 1 units a grid step is slightly less than a pixel high but still more than a pixel
    // wide, so the vertical check is the one to fail. Its message says factorX too, and the
    // expected text has to keep that.
    QVERIFY(w > h + 1);
    plot.setMinMax(0, h + 1);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QString("PolarPlot::calculateSize() - invalid vert grid size "
                                            "(factorX %1,grid 1)")
                                        .arg(h / double(h + 1))));
    plot.updateFactors();

    plot.setMinMax(5, 5);
    QTest::ignoreMessage(QtWarningMsg,
                         "PolarPlot::calculateSize() - invalid ranges (horz 0,vert 0)");
    plot.updateFactors();
    // Reversed ends are not swapped, so the range in the message is 1 - 5 = -4.
    plot.setMinMax(5, 1);
    QTest::ignoreMessage(QtWarningMsg,
                         "PolarPlot::calculateSize() - invalid ranges (horz -4,vert -4)");
    plot.updateFactors();
}

void TestPolarPlotScale::mapping_data()
{
    QTest::addColumn<bool>("horzInverted");
    QTest::addColumn<bool>("vertInverted");
    QTest::newRow("plain") << false << false;
    QTest::newRow("horizontal inverted") << true << false;
    QTest::newRow("vertical inverted") << false << true;
}

void TestPolarPlotScale::mapping()
{
    QFETCH(bool, horzInverted);
    QFETCH(bool, vertInverted);
    PolarPlot plot;
    plot.resize(320, 240);
    plot.setMinMax(-2, 6);
    plot.setHorzScaleInverted(horzInverted);
    plot.setVertScaleInverted(vertInverted);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    // The range -2 to 6 is 8 units wide, which makes these the pixels per unit in each direction.
    const double hf = d.width() / 8.0, vf = d.height() / 8.0;
    QCOMPARE(plot.horzScaleSize(40), 40 / hf);
    QCOMPARE(plot.horzPoints2Scale(40), 40 / hf);
    QCOMPARE(plot.vertScaleSize(40), 40 / vf);
    QCOMPARE(plot.vertPoints2Scale(40.5), 40.5 / vf);
    QCOMPARE(plot.horzScale2Points(2.5), qRound(2.5 * hf));
    QCOMPARE(plot.vertScale2Points(2.5), qRound(2.5 * vf));

    // The minimum sits on the left column (right when inverted) and just
    // below the bottom row (on the top row when inverted).
    QCOMPARE(plot.horzScaleValue(horzInverted ? d.right() : d.left()), -2.0);
    QCOMPARE(plot.vertScaleValue(vertInverted ? d.top() : d.bottom() + 1), -2.0);
    QCOMPARE(plot.horzScaleValue(horzInverted ? d.right() - 30 : d.left() + 30), -2 + 30 / hf);
    QCOMPARE(plot.vertScaleValue(vertInverted ? d.top() + 30 : d.bottom() + 1 - 30), -2 + 30 / vf);
    // Converting a pixel to its value and back must return the same pixel at both edges and in
    // between.
    for (int x : {d.left(), d.left() + 17, d.right()})
        QCOMPARE(plot.horzScalePoints(plot.horzScaleValue(x)), x);
    for (int y : {d.top(), d.top() + 17, d.bottom()})
        QCOMPARE(plot.vertScalePoints(plot.vertScaleValue(y)), y);
}

// Supplies main() with the QApplication that widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPolarPlotScale)
#include "tst_polarplotscale.moc"
