// The bar chart on screen and in print: bars, whiskers, floating bars, the
// automatic range, grid, scales, titles, legend and the layouts that fail.

#include "histplotfixture.h"
#include "plotdeck4/histplot.h"

#include <QPainter>
#include <QtTest>

using namespace HistFixture;
using DoubleList = QList<double>;

namespace {

// A fixed 0..100 chart whose data area is 500 x 200: categories are 100
// pixels wide and a value unit is 2 pixels high. No grid lines.
void fixedChart(HistPlot &plot, double grid = 50)
{
    // The scale comes first and the size last. A range of 100 over 200 rows gives the 2 pixels per
    // unit that the tests reckon with. A test needing another height or a visible grid sets it
    // after this call, as gridRows does.
    plot.setScaleType(HistPlot::ScaleFixed);
    plot.setVertMinMax(0, 100);
    plot.setVertGrid(grid);
    plot.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(plot, 500, 200);
}

// A series of plain coloured bars without outline.
int addBars(HistPlot &plot, const DoubleList &values, const QColor &color)
{
    // The returned id goes to hist(), while histAt() takes the position of a series. With an empty
    // list the series exists without bars, and callers then fill it through setData or setBoxData,
    // or leave it empty to keep the data area free.
    const int id = plot.addHist(QString());
    auto h = plot.hist(id);
    h->setData(values);
    // Without an outline the brush colour reaches the bar's edges, so the bounds of that colour
    // are the bar's exact place.
    h->setPen(QPen(Qt::NoPen));
    h->setBrush(color);
    return id;
}

// The first and last column of a colour's run in one row, from column x0 on.
QPair<int, int> runInRow(const QImage &image, int y, int x0, int x1, const QColor &color)
{
    // Both x0 and x1 belong to the searched row, hence the + 1 in the width. A colour that is
    // absent gives (-1, -1), which barSlots uses to recognise a hidden series.
    const QRect b = colorBounds(image, QRect(x0, y, x1 - x0 + 1, 1), color);
    return b.isNull() ? qMakePair(-1, -1) : qMakePair(b.left(), b.right());
}

// Everything painted is the background: no scale, title, grid or bar.
bool onlyBackground(QWidget &chart)
{
    const QImage image = renderOver(chart, green);
    // A single pixel in any other colour makes the count fall short, whether something was drawn
    // there or the background did not reach it.
    return countColor(image, image.rect(), white) == image.width() * image.height();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH. The class has no
// fields, so a test shares no chart with another.
class TestHistPlotDraw : public QObject
{
    Q_OBJECT

private slots:
    void barSlots_data();
    void barSlots();
    void barTopEdges();
    void thickOutlineStaysInside();
    void valuesBeyondCategories();
    void whiskers_data();
    void whiskers();
    void floatingBars();
    void barsBelowTheirBase_data();
    void barsBelowTheirBase();
    void missingValues();
    void automaticRange();
    void mappingAtTheEdges();
    void failedLayouts_data();
    void failedLayouts();
    void gridRows();
    void gridStartOutsideRange();
    void scaleLabelsEveryKthLine();
    void categoryLabels();
    void titles();
    void legendSymbol_data();
    void legendSymbol();
    void wideTopLegendOneColumn();

    void printOffsetRect_data();
    void printOffsetRect();
    void printScaleTwo();
    void printRestoresAfterFailedLayout();
    void printWithoutSeries();
    void printOnFinerDevice();
};

void TestHistPlotDraw::barSlots_data()
{
    // One character per series in the order they are added, '1' for shown and '0' for hidden. The
    // starts list has entries for the shown series alone, counted from the category's left edge.
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<int>("width");

    // Category 100, gap 5: n bars of min(50, (100 - 20 - 5 (n - 1)) / n),
    // the group centred with at least two gaps on each side.
    QTest::newRow("one") << "1" << QList<int> {25} << 50;
    QTest::newRow("two") << "11" << QList<int> {10, 52} << 37;
    // A hidden series takes no slot and leaves no hole, so the expected places are those of the
    // plain pair above.
    QTest::newRow("two visible, one hidden between") << "101" << QList<int> {10, 52} << 37;
    QTest::newRow("hidden first") << "011" << QList<int> {10, 52} << 37;
    QTest::newRow("three") << "111" << QList<int> {10, 38, 66} << 23;
}

void TestHistPlotDraw::barSlots()
{
    QFETCH(QString, visible);
    QFETCH(QList<int>, starts);
    QFETCH(int, width);
    const QList<QColor> colors {red, green, blue};
    HistPlot plot;
    for (int s = 0; s < visible.size(); ++s) {
        const int id = addBars(plot, {60, 60, 60, 60, 60}, colors.at(s));
        plot.hist(id)->setVisible(visible.at(s) == '1');
    }
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    QCOMPARE(d.size(), QSize(500, 200));
    // The bars are 60 high, so the row of 30 crosses them halfway, away from the top edge and the
    // value axis.
    const int y = rowOf(plot, 30);
    // Looking at a later category besides the first shows that the 100 pixel step holds across the
    // chart and that the group sits alike in both.
    for (int category : {0, 3}) {
        // Counts shown series, while s counts all of them. For "101" the third series is compared
        // with starts.at(1), which is 52.
        int slot = 0;
        for (int s = 0; s < visible.size(); ++s) {
            const int x0 = d.left() + 100 * category;
            const auto run = runInRow(image, y, x0, x0 + 99, colors.at(s));
            if (visible.at(s) == '0') {
                QCOMPARE(run.first, -1);
                continue;
            }
            QCOMPARE(run.first - x0, starts.at(slot));
            // Both ends of the run are inside the bar, so the width is their difference plus one.
            QCOMPARE(run.second - run.first + 1, width);
            ++slot;
        }
    }
}

void TestHistPlotDraw::barTopEdges()
{
    HistPlot plot;
    // The values cover a fraction that still falls on a whole row (37.5 x 2 = 75 pixels), one just
    // under the maximum (99 ends 2 rows below the top) and the maximum itself, which must reach
    // the first row.
    addBars(plot, {10, 37.5, 50, 99, 100}, red);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    QCOMPARE(factor(plot), 2.0);
    const DoubleList values = plot.histAt(0)->data();
    for (int i = 0; i < values.size(); ++i) {
        // The middle of the category. A single bar covers columns 25 to 74 of it, so column 50 is
        // certain to cross the bar.
        const int xc = d.left() + 100 * i + 50;
        const QRect column = colorBounds(image, QRect(xc, d.top(), 1, d.height()), red);
        QCOMPARE(column.top(), rowOf(plot, values.at(i)));
        // Down to the row above the value axis, which is drawn over the bars.
        QCOMPARE(column.bottom(), d.bottom() - 1);
        QCOMPARE(image.pixelColor(xc, d.bottom()), black);
    }
}

void TestHistPlotDraw::thickOutlineStaysInside()
{
    // A wide outline is drawn inside the bar's place: it starts at the bar's
    // left column and its value row, not half a pen width outside them.
    HistPlot plot;
    const int id = addBars(plot, {40, 40, 40, 40, 40}, red);
    // Square caps and a miter join keep the outline's corners full, so the bounds of the blue
    // pixels show its outermost reach.
    plot.hist(id)->setPen(QPen(QBrush(blue), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    // The first category without its last row, where the value axis is drawn.
    const QRect area(d.left(), d.top(), 100, d.height() - 1);
    const QRect outline = colorBounds(image, area, blue);
    QCOMPARE(outline.left(), d.left() + 25);
    QCOMPARE(outline.top(), rowOf(plot, 40));
    // The bar's own columns are 25 to 74. The limit of 75 leaves one column of tolerance on the
    // right, whereas the left and top edges must match exactly.
    QVERIFY(outline.right() <= d.left() + 25 + 50);
    // Column 50 at half the bar's height must still show the fill, so the wide pen frames the bar
    // and does not cover it.
    QVERIFY(image.pixelColor(d.left() + 50, rowOf(plot, 20)) == red);
}

void TestHistPlotDraw::valuesBeyondCategories()
{
    HistPlot plot;
    // Seven values meet five categories. The last two, 60 and 90, have no place of their own.
    addBars(plot, {10, 20, 30, 40, 50, 60, 90}, red);
    // A shorter series leaves its remaining slots empty.
    addBars(plot, {70, 70}, blue);
    plot.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(plot, 500, 200);
    const QImage image = paint(plot);
    // The two extra values widen the automatic range, but draw no bar.
    QCOMPARE(plot.vertMin(), 10.0);
    // The fifth value is 50, so a maximum of 90 can come from nothing but the seventh, which has
    // no bar.
    QCOMPARE(plot.vertMax(), 90.0);
    const QRect d = plot.dataRect();
    QCOMPARE(colorBounds(image, d, red).right() < d.left() + 500, true);
    // Columns 200 to 499 are the third to fifth categories, for which the blue series has no
    // values. The next two checks show that the last category with data still has its bar in each
    // series.
    QCOMPARE(countColor(image, QRect(d.left() + 200, d.top(), 300, d.height()), blue), 0);
    QVERIFY(countColor(image, QRect(d.left() + 100, d.top(), 100, d.height()), blue) > 0);
    QVERIFY(countColor(image, QRect(d.left() + 400, d.top(), 100, d.height()), red) > 0);
}

void TestHistPlotDraw::whiskers_data()
{
    // A length of 0 stands for no whisker at all. Otherwise length is the distance in rows from
    // the bar's top to the cap, and minCap the least width the coloured area must have.
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("sd");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("minCap");

    // Two pixels per value unit; the bar is 50 wide, so its cap is 10 unless
    // three pen widths are more.
    QTest::newRow("one pixel") << true << 0.5 << 1 << 1 << 10;
    QTest::newRow("below one pixel") << true << 0.49 << 1 << 0 << 0;
    QTest::newRow("twenty pixels") << true << 10.0 << 1 << 20 << 10;
    // 3 x 5 = 15, drawn from 7 left to 7 right of the centre.
    QTest::newRow("cap of three pen widths") << true << 10.0 << 5 << 20 << 14;
    QTest::newRow("whiskers off") << false << 10.0 << 1 << 0 << 0;
    // A deviation below zero draws nothing. It is not turned into a whisker pointing down.
    QTest::newRow("negative deviation") << true << -10.0 << 1 << 0 << 0;
}

void TestHistPlotDraw::whiskers()
{
    QFETCH(bool, on);
    QFETCH(double, sd);
    QFETCH(int, penWidth);
    QFETCH(int, length);
    QFETCH(int, minCap);
    HistPlot plot;
    const int id = addBars(plot, {}, red);
    plot.hist(id)->setData(DoubleList {50, 50, 50, 50, 50}, DoubleList {sd, sd, sd, sd, sd});
    // Flat caps end the shaft and the cap line at their exact lengths. Square ones would add half
    // a pen width at each end and upset the limits below.
    plot.hist(id)->setPenSD(QPen(QBrush(green), penWidth, Qt::SolidLine, Qt::FlatCap));
    plot.setDrawWithSD(on);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    const QRect category(d.left(), d.top(), 100, d.height());
    const QRect whisker = colorBounds(image, category, green);
    if (length == 0) {
        // A colour that does not occur has null bounds, and there is nothing further to measure.
        QVERIFY(whisker.isNull());
        return;
    }
    const int top = rowOf(plot, 50);
    // The single bar starts at column 25 and is 50 wide, so its centre is column 50.
    const int xc = d.left() + 25 + 25;
    // The shaft stands on the bar's top and ends under the cap.
    QVERIFY(image.pixelColor(xc, top - 1) == green);
    QVERIFY(colorNear(image, xc, top - length, green, penWidth / 2));
    // The cap line is centred on the whisker's end, so a wide pen reaches above it. With length 20
    // and pen 5 the top may lie between 20 + 2 + 1 = 23 and 20 rows above the bar's top.
    QVERIFY(whisker.top() >= top - length - penWidth / 2 - 1);
    QVERIFY(whisker.top() <= top - length);
    QVERIFY(whisker.width() >= minCap);
    // The upper limit keeps the cap from growing with the bar or the pen: with pen 5 the width
    // must lie between 14 and 14 + 5 + 1 = 20.
    QVERIFY(whisker.width() <= minCap + penWidth + 1);
    // The bar's top row keeps the fill colour, so the shaft begins one row above it.
    QCOMPARE(image.pixelColor(xc, top), red);
}

void TestHistPlotDraw::floatingBars()
{
    HistPlot plot;
    const int id = addBars(plot, {}, red);
    // The first list holds the low ends and the second the high ends, so the first bar spans 20 to
    // 70 and the second 55 to 65.
    QVERIFY(plot.hist(id)->setBoxData(DoubleList {20, 55, 0, 0, 0}, DoubleList {70, 65, 0, 0, 0}));
    fixedChart(plot);
    QImage image = paint(plot);
    const QRect d = plot.dataRect();
    QRect bar = colorBounds(image, QRect(d.left(), d.top(), 100, d.height()), red);
    QCOMPARE(bar.top(), rowOf(plot, 70));
    // The row of the low end is no longer part of the bar. From 20 to 70 the bar fills rows 60 to
    // 159 of the data area: 100 rows for 50 units.
    QCOMPARE(bar.bottom(), rowOf(plot, 20) - 1);
    bar = colorBounds(image, QRect(d.left() + 100, d.top(), 100, d.height()), red);
    QCOMPARE(bar.top(), rowOf(plot, 65));
    QCOMPARE(bar.bottom(), rowOf(plot, 55) - 1);

    // Plain values stand on zero again.
    plot.hist(id)->setData(DoubleList {70});
    image = paint(plot);
    bar = colorBounds(image, QRect(d.left(), d.top(), 100, d.height()), red);
    QCOMPARE(bar.top(), rowOf(plot, 70));
    // This bar stands on the bottom edge, where the value axis covers the last row, so red ends
    // one row above it.
    QCOMPARE(bar.bottom(), d.bottom() - 1);
}

void TestHistPlotDraw::barsBelowTheirBase_data()
{
    // An empty low list selects plain values standing on zero, otherwise the bar floats between
    // low and value. The upper and lower columns give the ends as seen on the chart, whichever of
    // the two is the base.
    QTest::addColumn<DoubleList>("low");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");

    QTest::newRow("negative value") << DoubleList {} << -20.0 << 0.0 << -20.0;
    // The ends arrive in the wrong order, yet the bar must cover the same span from 10 to 30 as if
    // they had been given the other way round.
    QTest::newRow("high end below low end") << DoubleList {30} << 10.0 << 30.0 << 10.0;
    QTest::newRow("positive value") << DoubleList {} << 20.0 << 20.0 << 0.0;
}

void TestHistPlotDraw::barsBelowTheirBase()
{
    QFETCH(DoubleList, low);
    QFETCH(double, value);
    QFETCH(double, upper);
    QFETCH(double, lower);
    // The same chart is needed twice, with and without an outline. It is handed in by reference
    // because the caller asks it for rows and its data area after painting.
    auto draw = [&](HistPlot &plot, const QPen &pen) {
        const int id = addBars(plot, {}, red);
        if (low.isEmpty())
            plot.hist(id)->setData(DoubleList {value});
        else
            plot.hist(id)->setBoxData(low, DoubleList {value});
        // Comes after addBars, which has already switched the outline off.
        plot.hist(id)->setPen(pen);
        plot.setScaleType(HistPlot::ScaleFixed);
        // Puts zero in the middle of the area, still at 2 pixels per unit, so bars can stand on
        // either side of it and their lower edges are clear of the value axis.
        plot.setVertMinMax(-50, 50);
        plot.setVertGrid(50);
        plot.setGridPen(QPen(Qt::NoPen));
        sizeDataArea(plot, 500, 200);
        return paint(plot);
    };
    HistPlot plot;
    const QImage image = draw(plot, QPen(Qt::NoPen));
    const QRect bar = colorBounds(image, plot.dataRect(), red);
    // For the value -20 the base is the upper edge: zero is at row 100 and -20 at row 140, so the
    // fill covers rows 100 to 139.
    QCOMPARE(bar.top(), rowOf(plot, upper));
    QCOMPARE(bar.bottom(), rowOf(plot, lower) - 1);
    QCOMPARE(bar.left(), plot.dataRect().left() + 25);
    QCOMPARE(bar.width(), 50);

    // A wide outline stays inside the bar's place, whichever way it stands.
    HistPlot outlined;
    const QImage withPen
        = draw(outlined, QPen(QBrush(blue), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRect outline = colorBounds(withPen, outlined.dataRect(), blue);
    QCOMPARE(outline.top(), rowOf(outlined, upper));
    // The outline closes on the row of the lower value itself, one row further down than the fill
    // without a pen: 140 against 139 for the value -20.
    QCOMPARE(outline.bottom(), rowOf(outlined, lower));
    QCOMPARE(outline.left(), outlined.dataRect().left() + 25);
}

void TestHistPlotDraw::missingValues()
{
    // A value that is not a number leaves its slot empty, whisker included,
    // and does not move the automatic range of the others.
    HistPlot plot;
    const int id = addBars(plot, {}, red);
    plot.hist(id)->setData(DoubleList {20, 40, qQNaN(), 60, 30},
                           DoubleList {5, 5, 5, 5, qQNaN()});
    // Blue tells the whiskers from the red bars, so the two can be searched for separately in one
    // category.
    plot.hist(id)->setPenSD(QPen(QBrush(blue), 1));
    plot.setDrawWithSD(true);
    const QImage image = paintWithoutGrid(plot);
    // The lowest value counts without its deviation: 20 - 5 = 15 does not lower the minimum. At
    // the other end 60 + 5 = 65 becomes the maximum, since whiskers point up.
    QCOMPARE(plot.vertMin(), 20.0);
    QCOMPARE(plot.vertMax(), 65.0);
    QCOMPARE(colorBounds(image, categoryArea(plot, 1), red).top(), rowOf(plot, 40));
    QCOMPARE(colorBounds(image, categoryArea(plot, 1), blue).top(), rowOf(plot, 45));
    // The third category has a deviation of 5 but no number as its value, so neither colour may
    // appear there.
    QCOMPARE(countColor(image, categoryArea(plot, 2), red), 0);
    QCOMPARE(countColor(image, categoryArea(plot, 2), blue), 0);
    // A missing deviation leaves its bar without a whisker.
    QCOMPARE(colorBounds(image, categoryArea(plot, 4), red).top(), rowOf(plot, 30));
    QCOMPARE(countColor(image, categoryArea(plot, 4), blue), 0);
}

void TestHistPlotDraw::automaticRange()
{
    HistPlot plot;
    const int a = addBars(plot, {12, 35, 20}, red);
    const int b = addBars(plot, {18, 30}, blue);
    plot.setGridPen(QPen(Qt::NoPen));
    // With the automatic scale these limits have no effect. The range checked below comes from the
    // data alone.
    plot.setVertMinMax(-500, 500);
    sizeDataArea(plot, 500, 200);
    QImage image = paint(plot);
    QCOMPARE(plot.vertMin(), 12.0);
    QCOMPARE(plot.vertMax(), 35.0);
    QCOMPARE(plot.vertRange(), 23.0);
    // A range of 23 gives a grid of 2. The other automatic ranges in these tests give 3 for 30 and
    // 10 for 100, so the step is close to a tenth of the range and whole.
    QCOMPARE(plot.vertGrid(), 2.0);
    // The highest bar reaches the data area's top row.
    QCOMPARE(colorBounds(image, plot.dataRect(), red).top(), plot.dataRect().top());

    // Whiskers count when they are drawn; hidden series do not count.
    plot.hist(a)->setData(DoubleList {12, 35, 20}, DoubleList {1, 1, 10});
    // The deviations are present but not yet drawn, so the maximum stays at 35. The chart is
    // painted again before each reading because the range follows from the layout.
    paint(plot);
    QCOMPARE(plot.vertMax(), 35.0);
    plot.setDrawWithSD(true);
    plot.hist(b)->setVisible(false);
    image = paint(plot);
    QCOMPARE(plot.vertMin(), 12.0);
    // The sum is taken value by value: 35 + 1 = 36 exceeds 20 + 10 = 30. The largest value plus
    // the largest deviation would wrongly give 45.
    QCOMPARE(plot.vertMax(), 36.0);
    QCOMPARE(countColor(image, plot.dataRect(), blue), 0);

    // Without a visible series with data the range is 0 to 100.
    plot.hist(a)->clearData();
    paint(plot);
    // The second series still has its values 18 and 30, but it is hidden and so does not stop the
    // range from falling back to the default.
    QCOMPARE(plot.vertMin(), 0.0);
    QCOMPARE(plot.vertMax(), 100.0);
    QCOMPARE(plot.vertGrid(), 10.0);
}

void TestHistPlotDraw::mappingAtTheEdges()
{
    HistPlot plot;
    addBars(plot, {1}, red);
    plot.setScaleType(HistPlot::ScaleFixed);
    plot.setVertMinMax(-20, 80);
    sizeDataArea(plot, 300, 400);
    const QRect d = plot.dataRect();
    // QRect::bottom() is the last row inside the rectangle, so the lower edge lies one further
    // down, and there the value is exactly vertMin. With 400 rows for 100 units each row is worth
    // 0.25, and the top row is the full 400 steps up, at 80.
    QCOMPARE(plot.vertScaleValue(d.bottom() + 1), -20.0);
    QCOMPARE(plot.vertScaleValue(d.bottom()), -20.0 + 0.25);
    QCOMPARE(plot.vertScaleValue(d.top()), 80.0);
}

void TestHistPlotDraw::failedLayouts_data()
{
    // The text selects a branch in failedLayouts and has to match it letter for letter. A text
    // without a branch there would leave an ordinary chart on the fixed scale.
    QTest::addColumn<QString>("setup");

    QTest::newRow("all values equal") << "equal";
    QTest::newRow("fixed range of zero") << "zero range";
    QTest::newRow("fixed range reversed") << "reversed";
    QTest::newRow("grid of zero") << "zero grid";
    QTest::newRow("grid lines closer than a pixel") << "dense grid";
    QTest::newRow("no room for the data area") << "tiny";
    QTest::newRow("no room for the bars") << "narrow";
    QTest::newRow("range without end") << "infinite";
}

void TestHistPlotDraw::failedLayouts()
{
    QFETCH(QString, setup);
    HistPlot plot;
    plot.setFastDrawing(true);
    // Gives the chart something to draw besides bars, so the final check shows that a failed
    // layout leaves out the title as well.
    plot.setTitle("Title");
    plot.resize(400, 300);
    addBars(plot, {40, 40, 40}, red);
    // Three equal values make the automatic range zero, so that case keeps the automatic scale.
    // The others start from a sound 0 to 100, and one setting is then spoiled.
    if (setup != "equal") {
        plot.setScaleType(HistPlot::ScaleFixed);
        plot.setVertMinMax(0, 100);
    }
    // A grid of 0.01 would mean 10000 lines in a chart 300 pixels high. Sixty categories in at
    // most 400 pixels have under 7 each, less than the 20 that the gaps beside a group of bars
    // take.
    if (setup == "zero range")
        plot.setVertMinMax(5, 5);
    else if (setup == "reversed")
        plot.setVertMinMax(100, 0);
    else if (setup == "zero grid")
        plot.setVertGrid(0);
    else if (setup == "dense grid")
        plot.setVertGrid(0.01);
    else if (setup == "tiny")
        plot.resize(12, 12);
    else if (setup == "narrow")
        plot.setHistCount(60);
    else if (setup == "infinite")
        plot.setVertMax(qInf());
    QVERIFY(onlyBackground(plot));
}

void TestHistPlotDraw::gridRows()
{
    HistPlot plot;
    // A series without values leaves the column free of bars. With no series at all there would be
    // no grid to look at, as printWithoutSeries shows.
    addBars(plot, {}, red);
    fixedChart(plot, 25);
    // Has to follow fixedChart, which sets the grid pen to none. The height of 201 below makes the
    // distance from first to last row a round 200.
    plot.setGridPen(QPen(red));
    sizeDataArea(plot, 500, 201);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    // Rows (int)(h - v h / range) with h = 200.
    QList<int> rows;
    for (int y = d.top(); y <= d.bottom(); ++y)
        if (image.pixelColor(d.left() + 250, y) == red)
            rows << y - d.top();
    // 100 falls on row 0, 75 on row 50, 50 on row 100 and 25 on row 150. The line of 0 would be
    // row 200, the last one.
    QCOMPARE(rows, QList<int>({0, 50, 100, 150}));
    // The line of vertMin lies under the value axis.
    QCOMPARE(image.pixelColor(d.left() + 250, d.bottom()), black);
}

void TestHistPlotDraw::gridStartOutsideRange()
{
    // Automatic range 50..80 with the grid start left at 0: the lines below
    // the range are not drawn over the category scale and titles.
    HistPlot plot;
    // Two values fill the first two categories. Column 250, where the lines are counted, is in the
    // third and stays free.
    addBars(plot, {50, 80}, blue);
    plot.setGridPen(QPen(red));
    // Green separates the axes and ticks from the red grid lines, which are searched for by
    // colour.
    plot.setBorderPen(QPen(green));
    plot.setHorzTitle("Categories");
    sizeDataArea(plot, 500, 200);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    QCOMPARE(plot.vertGridStart(), 0.0);
    // With a start of 0 and a step of 3, the lines from 0 to 48 would fall below the data area if
    // they were drawn.
    QCOMPARE(countColor(image, QRect(0, d.bottom() + 1, image.width(), image.height()), red), 0);
    QCOMPARE(countColor(image, QRect(0, 0, image.width(), d.top()), red), 0);
    // Inside, a line every 3 from 51 to 78 (range 30, grid 3), and the top edge.
    QCOMPARE(plot.vertGrid(), 3.0);
    int lines = 0;
    for (int y = d.top(); y < d.bottom(); ++y)
        if (image.pixelColor(d.left() + 250, y) == red)
            ++lines;
    // From 51 to 78 in steps of 3 there are ten lines. The edge at 80 is not a multiple of 3 and
    // adds the eleventh. The count stops before the last row, which belongs to the axis.
    QCOMPARE(lines, 11);
    // Every tick of the value scale stays beside the data area too.
    const QRect left(0, 0, d.left(), image.height());
    const QRect ticks = colorBounds(image, left, green);
    QVERIFY(ticks.top() >= d.top() && ticks.bottom() <= d.bottom());
}

void TestHistPlotDraw::scaleLabelsEveryKthLine()
{
    HistPlot plot;
    addBars(plot, {}, red);
    QFont font = plot.axisFont();
    // A size in pixels keeps the labels' height nearly independent of the screen's resolution, on
    // which the expected spacing rests.
    font.setPixelSize(12);
    plot.setAxisFont(font);
    plot.setTextColor(red);
    // Removes axis and ticks, so that what is found beside the data area is label text.
    plot.setBorderPen(QPen(Qt::NoPen));
    fixedChart(plot, 5);
    sizeDataArea(plot, 500, 201);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    // Lines every 10 pixels; with this font height a label every second one.
    const int fh = QFontMetrics(font, &plot).height();
    // Lines are 10 pixels apart, so labels on every second line have 20 pixels each. The step of
    // two is expected for font heights from 9 to 17; another font fails here and reports its
    // height, not later with a puzzling label.
    QVERIFY2(fh >= 9 && fh <= 17, qPrintable(QString::number(fh)));
    const QRect scale(0, 0, d.left(), image.height());
    // A label is centred on its line, so its glyphs cross the three rows around it. An unlabelled
    // line is 10 rows from the nearest label's centre, which keeps those rows empty.
    auto textNear = [&](double v) {
        const int y = rowOf(plot, v);
        return countColor(image, QRect(scale.left(), y - 1, scale.width(), 3), red) > 0;
    };
    for (double v : {10.0, 30.0, 50.0, 70.0, 90.0})
        QVERIFY2(textNear(v), qPrintable(QString::number(v)));
    for (double v : {15.0, 45.0, 65.0})
        QVERIFY2(!textNear(v), qPrintable(QString::number(v)));
    // vertMax at the top edge; vertMin's place is taken by the grid start's label.
    QVERIFY(countColor(image, QRect(0, d.top() - 2, d.left(), 3), red) > 0);
}

void TestHistPlotDraw::categoryLabels()
{
    HistPlot plot;
    addBars(plot, {}, red);
    // Three labels go with three categories, so in a data area 300 wide each has 100 columns and
    // the inner boundaries are at 100 and 200.
    plot.setHorzLabels({"Monday", "Tue", "Wednesday"});
    plot.setTextColor(red);
    plot.setBorderPen(QPen(blue));
    fixedChart(plot);
    plot.setHorzLabelsOrientation(Qt::Horizontal);
    sizeDataArea(plot, 300, 200);
    QImage image = paint(plot);
    QRect d = plot.dataRect();
    const QRect below(d.left(), d.bottom() + 1, d.width(), image.height() - d.bottom() - 1);
    QRect first = colorBounds(image, below & QRect(d.left(), 0, 100, image.height()), red);
    QVERIFY(first.width() > first.height());
    // The bounds are those of the glyphs, whose side margins differ, so the centre may be off by
    // two pixels.
    QVERIFY(qAbs(first.center().x() - (d.left() + 50)) <= 2);
    // Ticks hang from the axis at the inner category boundaries.
    QCOMPARE(image.pixelColor(d.left() + 100, d.bottom() + 2), blue);
    QCOMPARE(image.pixelColor(d.left() + 200, d.bottom() + 2), blue);
    QCOMPARE(image.pixelColor(d.left() + 150, d.bottom() + 2), white);
    // Kept from the horizontal layout, to be compared once the labels are turned.
    const int horizontalBand = image.height() - d.bottom();

    // Turned labels read upward and make the band as deep as the longest.
    plot.setHorzLabelsOrientation(Qt::Vertical);
    // The labels' band changes with the orientation, so the data area is brought back to 300 x
    // 200. Both bands are then measured against the same area.
    sizeDataArea(plot, 300, 200);
    image = paint(plot);
    d = plot.dataRect();
    // The third label is the longest and sets the depth of the band. The rectangle is built anew
    // because the image and the data area have both changed.
    const QRect third = colorBounds(
        image, QRect(d.left() + 200, d.bottom() + 1, 100, image.height() - d.bottom() - 1), red);
    QVERIFY(third.height() > third.width());
    QVERIFY(qAbs(third.center().x() - (d.left() + 250)) <= 2);
    QVERIFY(image.height() - d.bottom() > horizontalBand);
}

void TestHistPlotDraw::titles()
{
    HistPlot plot;
    addBars(plot, {}, red);
    plot.setTextColor(red);
    plot.setTitle("Mean reaction time");
    plot.setHorzTitle("Session");
    plot.setVertTitle("Milliseconds");
    // Without the value scale, the vertical title is the one red thing left of the data area, and
    // its shape can be measured.
    plot.setShowVertScale(false);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    const QRect top = colorBounds(image, QRect(0, 0, image.width(), d.top()), red);
    QVERIFY(top.width() > top.height());
    const QRect bottom
        = colorBounds(image, QRect(0, d.bottom() + 1, image.width(), image.height()), red);
    QVERIFY(bottom.width() > bottom.height());
    // The vertical title reads upward.
    const QRect left = colorBounds(image, QRect(0, d.top(), d.left(), d.height()), red);
    QVERIFY(left.height() > left.width());

    // Hidden titles take no room.
    plot.setShowTitle(false);
    plot.setShowHorzTitle(false);
    plot.setShowVertTitle(false);
    // The widget keeps its size, so the room freed by the titles goes to the data area. A new
    // paint is needed before reading it; d still holds the earlier layout.
    paint(plot);
    QVERIFY(plot.dataRect().top() < d.top());
    QVERIFY(plot.dataRect().height() > d.height());
    QVERIFY(plot.dataRect().width() > d.width());
}

void TestHistPlotDraw::legendSymbol_data()
{
    // The alignment travels as an int and is cast back in the test. printOffsetRect_data fills its
    // table from here too, so a row added here runs in both tests.
    QTest::addColumn<int>("alignment");
    QTest::newRow("right") << int(Qt::AlignRight);
    QTest::newRow("left") << int(Qt::AlignLeft);
    QTest::newRow("top") << int(Qt::AlignTop);
    QTest::newRow("bottom") << int(Qt::AlignBottom);
}

void TestHistPlotDraw::legendSymbol()
{
    QFETCH(int, alignment);
    HistPlot plot;
    const int id = addBars(plot, {30}, red);
    // The outline is set before the legend entry is built from the series, so the entry is made
    // from the blue pen and not from none.
    plot.hist(id)->setPen(QPen(blue, 0));
    plot.setShowLegend(true);
    plot.setLegendAlignment(Qt::AlignmentFlag(alignment));
    plot.addLegendItem(HistPlotLegendItem("Series", *plot.hist(id)));
    plot.setBorderPen(QPen(green, 0));
    fixedChart(plot);
    sizeDataArea(plot, 300, 200);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    // The strip on the legend's side of the data area, where red can come from nothing but the
    // symbol. On the left and at the bottom 40 pixels are left out for the scale next to the data
    // area.
    QRect outside;
    switch (alignment) {
    case Qt::AlignRight:
        outside = QRect(d.right() + 1, 0, image.width(), image.height());
        break;
    case Qt::AlignLeft:
        outside = QRect(0, 0, d.left() - 40, image.height());
        break;
    case Qt::AlignTop:
        outside = QRect(0, 0, image.width(), d.top());
        break;
    default:
        outside = QRect(0, d.bottom() + 40, image.width(), image.height());
        break;
    }
    // The symbol: the entry's fill framed by the entry's pen, one centimetre wide.
    const QRect fill = colorBounds(image, outside, red);
    QVERIFY(!fill.isNull());
    // Dots per inch divided by 2.54 are dots per centimetre: at 96 dpi that is 37.8, rounded to
    // 38. The frame accounts for the one column added to the fill.
    QCOMPARE(fill.width() + 1, qRound(plot.logicalDpiX() / 2.54));
    QCOMPARE(image.pixelColor(fill.left() - 1, fill.center().y()), blue);
    QCOMPARE(image.pixelColor(fill.center().x(), fill.top() - 1), blue);
    // The text right of it in the border pen's colour, and the legend's frame.
    QVERIFY(countColor(image, QRect(fill.right() + 3, fill.top(), 200, fill.height()), green) > 0);
}

void TestHistPlotDraw::wideTopLegendOneColumn()
{
    // Paints a chart of the given width with three equally worded entries and returns where each
    // symbol's colour was found. The widget itself is resized here, since its width decides how
    // many entries fit side by side.
    auto symbols = [](int width, const QString &text) {
        HistPlot plot;
        plot.setFastDrawing(true);
        plot.setShowLegend(true);
        plot.setLegendAlignment(Qt::AlignTop);
        plot.setBorderPen(QPen(green));
        addBars(plot, {1}, red);
        for (const QColor &c : {red, blue, QColor(255, 255, 0)})
            plot.addLegendItem(HistPlotLegendItem(text, QBrush(c), QPen(Qt::NoPen)));
        plot.resize(width, 500);
        const QImage image = paint(plot);
        QList<QRect> found;
        // The search ends above the data area because the bar is red as well and would be taken
        // for the first symbol.
        for (const QColor &c : {red, blue, QColor(255, 255, 0)})
            found << colorBounds(image, QRect(0, 0, width, plot.dataRect().top()), c);
        return found;
    };
    const QList<QRect> row = symbols(900, "a");
    // Short entries share a row: the same top, and the second symbol to the right of the first.
    QCOMPARE(row.at(1).top(), row.at(0).top());
    QVERIFY(row.at(1).left() > row.at(0).right());
    // Entries wider than the chart: one column, one row per entry.
    const QList<QRect> column = symbols(200, QString(60, 'W'));
    QCOMPARE(column.at(1).left(), column.at(0).left());
    QCOMPARE(column.at(2).left(), column.at(0).left());
    QVERIFY(column.at(1).top() > column.at(0).bottom());
    QVERIFY(column.at(2).top() > column.at(1).bottom());
}

// ---------------------------------------------------------------- printing

namespace {

void dressForPrint(HistPlot &plot, Qt::AlignmentFlag legend)
{
    plot.setTitle("Title");
    plot.setHorzTitle("Horizontal");
    plot.setVertTitle("Vertical");
    const int a = addBars(plot, {}, red);
    // The highest whisker ends at 40 + 5 = 45, level with the second series' largest value.
    // printScaleTwo relies on the pair 40 and 5 for its measuring row.
    plot.hist(a)->setData(DoubleList {10, 40, 25}, DoubleList {3, 5, 2});
    addBars(plot, {30, 15, 45}, blue);
    plot.setDrawWithSD(true);
    plot.setShowLegend(true);
    plot.setLegendAlignment(legend);
    plot.addLegendItem(HistPlotLegendItem("First", *plot.histAt(0)));
    plot.addLegendItem(HistPlotLegendItem("Second", *plot.histAt(1)));
}

// Columns of the value axis (the border pen's line left of the data area),
// the fewest over the rows between the scale's ticks.
int axisThickness(const QImage &image, const QRect &d)
{
    // A tick or other black mark near the edge adds to the count in some rows. The smallest count
    // over the rows is the thickness of the bare line.
    int fewest = image.width();
    for (int y = d.top() + 3; y < d.bottom() - 3; ++y) {
        int n = 0;
        // Nine columns around the edge are enough for the line at scale two. The comparison counts
        // as 1 for a black pixel, so the border pen must be black here.
        for (int x = d.left() - 4; x <= d.left() + 4; ++x)
            n += image.pixelColor(x, y) == black;
        fewest = qMin(fewest, n);
    }
    return fewest;
}

QImage printed(HistPlot &plot, const QSize &size, const QRect &rect, double scale)
{
    QImage image(size, QImage::Format_RGB32);
    // Green marks what the print has not touched. The callers count it to prove that drawing
    // stayed within the rectangle.
    image.fill(green);
    QPainter painter(&image);
    plot.print(painter, rect, scale);
    // The painter has to be finished before the image it paints on is handed back.
    painter.end();
    return image;
}

} // namespace

void TestHistPlotDraw::printOffsetRect_data()
{
    legendSymbol_data();
}

void TestHistPlotDraw::printOffsetRect()
{
    QFETCH(int, alignment);
    HistPlot plot;
    dressForPrint(plot, Qt::AlignmentFlag(alignment));
    const QImage atOrigin = printed(plot, QSize(400, 300), QRect(0, 0, 400, 300), 1.0);
    // Copied at once, because the second print replaces the chart's data area with that of the
    // shifted rectangle.
    const QRect originData = plot.dataRect();
    const QRect rect(130, 70, 400, 300);
    const QImage offset = printed(plot, QSize(600, 450), rect, 1.0);
    QCOMPARE(plot.dataRect(), originData.translated(rect.topLeft()));
    // Titles, scales, legend and bars all move with the rectangle...
    QCOMPARE(offset.copy(rect), atOrigin);
    QVERIFY(countColor(atOrigin, atOrigin.rect(), red) > 0);
    // ... and nothing is drawn outside it.
    QCOMPARE(countColor(offset, offset.rect(), green), 600 * 450 - 400 * 300);
}

void TestHistPlotDraw::printScaleTwo()
{
    HistPlot plot;
    dressForPrint(plot, Qt::AlignRight);
    // Three pixels at scale one can be told apart from six at scale two, and the flat caps keep
    // the shaft's ends plain.
    plot.histAt(0)->setPenSD(QPen(QBrush(Qt::black), 3, Qt::SolidLine, Qt::FlatCap));
    plot.setGridPen(QPen(Qt::NoPen));
    // Copies of the settings as they are before printing, compared at the end with what the chart
    // then reports.
    const QFont title = plot.titleFont(), axisTitle = plot.axisTitleFont();
    const QFont axis = plot.axisFont(), legend = plot.legendFont();
    const QPen border = plot.borderPen(), sd = plot.histAt(0)->penSD();
    const QPen bar = plot.histAt(0)->pen();

    auto shaftWidth = [&](const QImage &image) {
        // The whisker over the second category's first bar (40 + 5), halfway up.
        const QRect d = plot.dataRect();
        // Halfway between the bar's top at 40 and the whisker's end at 45, so neither the bar nor
        // the cap is in the measured row.
        const int y = rowOf(plot, 42.5);
        // The second of five equal categories. Black in this row is the shaft alone, as the second
        // bar is blue, has no deviation and ends at 15.
        const QRect b
            = colorBounds(image, QRect(d.left() + d.width() / 5, y, d.width() / 5, 1), black);
        return b.width();
    };

    const QImage single = printed(plot, QSize(800, 600), QRect(0, 0, 800, 600), 1.0001);
    const QRect singleData = plot.dataRect();
    // Both measurements use the chart's current data area and must be taken before the next print
    // changes it.
    const int singleAxis = axisThickness(single, plot.dataRect()), singleShaft = shaftWidth(single);
    const QImage twice = printed(plot, QSize(800, 600), QRect(0, 0, 800, 600), 2.0);
    QCOMPARE(singleAxis, 1);
    // The border pen has width 0, which draws one pixel at scale one. It must still double, so a
    // plain multiplication of the width would not be enough.
    QCOMPARE(axisThickness(twice, plot.dataRect()), 2);
    QCOMPARE(singleShaft, 3);
    QCOMPARE(shaftWidth(twice), 6);
    // Doubled fonts: a deeper title band and a wider value scale.
    QVERIFY(plot.dataRect().top() > singleData.top() + singleData.top() / 2);
    QVERIFY(plot.dataRect().left() > singleData.left());

    // The larger fonts and pens are meant for the print alone. Left in place they would change the
    // chart on screen and grow again with the next print.
    QCOMPARE(plot.titleFont(), title);
    QCOMPARE(plot.axisTitleFont(), axisTitle);
    QCOMPARE(plot.axisFont(), axis);
    QCOMPARE(plot.legendFont(), legend);
    QCOMPARE(plot.borderPen(), border);
    QCOMPARE(plot.gridPen(), QPen(Qt::NoPen));
    QCOMPARE(plot.histAt(0)->penSD(), sd);
    QCOMPARE(plot.histAt(0)->pen(), bar);
}

void TestHistPlotDraw::printRestoresAfterFailedLayout()
{
    HistPlot plot;
    // Equal values give a range of zero, one of the layouts that fail in failedLayouts.
    addBars(plot, {7, 7, 7}, red);
    plot.setGridPen(QPen(Qt::red, 0));
    plot.setBkgColor(blue);
    const QFont title = plot.titleFont(), legend = plot.legendFont();
    const QImage image = printed(plot, QSize(300, 200), QRect(10, 10, 200, 100), 2.0);
    // The rectangle is filled with the background even though no chart can be drawn. The same
    // total over the whole image shows that no background lies outside it.
    QCOMPARE(countColor(image, QRect(10, 10, 200, 100), blue), 200 * 100);
    QCOMPARE(countColor(image, image.rect(), blue), 200 * 100);
    // Printing at scale two ends early here, and the settings must come back on that path as well.
    QCOMPARE(plot.titleFont(), title);
    QCOMPARE(plot.legendFont(), legend);
    QCOMPARE(plot.gridPen(), QPen(Qt::red, 0));
    QCOMPARE(plot.borderPen().width(), 0);
}

void TestHistPlotDraw::printWithoutSeries()
{
    HistPlot plot;
    plot.setTitle("Nothing to show");
    const QImage image = printed(plot, QSize(300, 200), QRect(50, 20, 100, 80), 1.0);
    // The title is set but not drawn: without a series the whole rectangle is plain background.
    QCOMPARE(countColor(image, QRect(50, 20, 100, 80), white), 100 * 80);
    QCOMPARE(countColor(image, image.rect(), green), 300 * 200 - 100 * 80);
    // A hidden series is still a series.
    addBars(plot, {5, 9}, red);
    plot.histAt(0)->setVisible(false);
    const QImage hidden = printed(plot, QSize(300, 200), QRect(0, 0, 300, 200), 1.0);
    // The black pixels are the title, axes and scale, which are drawn although the bars are not.
    QVERIFY(countColor(hidden, hidden.rect(), black) > 0);
    QCOMPARE(countColor(hidden, hidden.rect(), red), 0);
}

void TestHistPlotDraw::printOnFinerDevice()
{
    // A device of twice the widget's resolution widens the pens, not the fonts.
    HistPlot plot;
    addBars(plot, {10, 20}, red);
    plot.setGridPen(QPen(Qt::NoPen));
    QImage image(1200, 900, QImage::Format_RGB32);
    // An inch is 0.0254 metres, so this is twice the screen's dots per inch expressed per metre:
    // 96 dpi gives 192 / 0.0254, rounded to 7559.
    const int dpm = qRound(plot.logicalDpiX() * 2 / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(green);
    QPainter painter(&image);
    plot.print(painter, image.rect(), 1.0);
    painter.end();
    // The scale is 1, so the second pixel of the axis comes from the device's resolution alone.
    // The pen itself keeps its width of 0 afterwards.
    QCOMPARE(axisThickness(image, plot.dataRect()), 2);
    QCOMPARE(plot.borderPen().width(), 0);
}

// Supplies main() with the application object that widgets need. The class is declared in this
// source file, so its generated meta-object code has to be included below, after the declaration.
QTEST_MAIN(TestHistPlotDraw)
#include "tst_histplotdraw.moc"
