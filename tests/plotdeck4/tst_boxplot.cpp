// The box chart: its series, their range, and boxes, whiskers, medians,
// outliers and legend symbols on screen and in print.

#include "histplotfixture.h"
#include "plotdeck4/boxplot.h"

#include <QPainter>
#include <QtTest>

using namespace HistFixture;
using DoubleList = QList<double>;
using OutlierLists = QList<QList<double>>;

namespace {

// A fixed 0..100 chart whose data area is 500 x 200: categories are 100
// pixels wide, one box of 50 starts 25 into its category, and a value unit is
// 2 pixels high. No grid lines.
void fixedChart(BoxPlot &plot)
{
    // The fixed scale keeps the 0..100 range whatever the boxes hold, so a value maps to a known
    // row: 60 lies 2 * (100 - 60) = 80 pixels below the value 100. The data area is sized last,
    // once range and grid step are settled.
    plot.setScaleType(BoxPlot::ScaleFixed);
    plot.setVertMinMax(0, 100);
    plot.setVertGrid(50);
    plot.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(plot, 500, 200);
}

// A red box series of one category: median, quartiles and outliers.
int addBox(BoxPlot &plot, double median, double q1, double q3, const DoubleList &outliers = {})
{
    // The id returned here is the handle for plot.hist(), through which callers restyle the series
    // afterwards.
    const int id = plot.addBox(QString());
    auto b = plot.hist(id);
    // No outliers means an empty list of lists, not one empty list; setData() accepts either,
    // since the outer list must be empty or have one entry per category. Its result can go unread
    // here because the three one-value lists have equal lengths.
    b->setData(DoubleList {median}, DoubleList {q1}, DoubleList {q3},
               outliers.isEmpty() ? OutlierLists {} : OutlierLists {outliers});
    // The pen is 2 pixels wide, which fixes the numbers probed later: quartile edges 2 rows thick
    // and a median line of 4.
    b->setPen(QPen(QBrush(red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    return id;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the
// function that shares its name plus "_data". Each test builds its own BoxItem or BoxPlot, so no
// state passes from one to the next.
class TestBoxPlot : public QObject
{
    Q_OBJECT

private slots:
    void newSeries();
    void setData_data();
    void setData();
    void vectorSetters();
    void seriesRange_data();
    void seriesRange();

    void boxWhiskersAndMedian();
    void flatBoxHasNoWhiskers();
    void outliers_data();
    void outliers();
    void automaticRangeReachesTopRow_data();
    void automaticRangeReachesTopRow();
    void slotsOfVisibleSeries();
    void clearedSeriesDrawsNothing();
    void missingValuesDrawNothing();
    void mediansBeyondCategories();
    void legendSymbols();
    void printScalesBoxes();
    void printRestoresLegendAfterFailedLayout();
};

void TestBoxPlot::newSeries()
{
    // A const item shows that the getters can be called without changing the series. These
    // defaults are also what an unstyled series gives its legend symbol in legendSymbols(), where
    // the patch is black.
    const BoxItem b;
    QCOMPARE(b.name(), QString("Box"));
    QCOMPARE(b.brush().style(), Qt::NoBrush);
    QCOMPARE(b.pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(b.outliersStyle(), BoxItem::OutliersFilledCircle);
    // The number behind the enumerator matters as well as its name: outliers() casts the plain
    // numbers 0 to 6 to this type, beginning with the filled circle.
    QCOMPARE(int(b.outliersStyle()), 0);
    QCOMPARE(b.outliersSize(), 3);
    QVERIFY(b.visible());
    QVERIFY(b.data().isEmpty() && b.dataOutliers().isEmpty());
}

void TestBoxPlot::setData_data()
{
    // The rows cover one rule: medians, first and third quartiles need equal lengths, and the
    // outliers are either absent altogether or hold one list per category.
    QTest::addColumn<DoubleList>("data");
    QTest::addColumn<DoubleList>("q1");
    QTest::addColumn<DoubleList>("q3");
    QTest::addColumn<OutlierLists>("outliers");
    QTest::addColumn<bool>("accepted");

    const DoubleList four {1, 2, 3, 4};
    QTest::newRow("four without outliers") << four << four << four << OutlierLists {} << true;
    // Inner lists may be empty or of different lengths; only the outer count of four has to match.
    QTest::newRow("four with four outlier lists")
        << four << four << four << OutlierLists {{}, {9}, {}, {7, 8}} << true;
    QTest::newRow("three outlier lists for four")
        << four << four << four << OutlierLists {{}, {9}, {}} << false;
    QTest::newRow("short first quartiles")
        << four << DoubleList {1, 2, 3} << four << OutlierLists {} << false;
    QTest::newRow("short third quartiles")
        << four << four << DoubleList {1} << OutlierLists {} << false;
    QTest::newRow("empty") << DoubleList {} << DoubleList {} << DoubleList {} << OutlierLists {}
                           << true;
}

void TestBoxPlot::setData()
{
    QFETCH(DoubleList, data);
    QFETCH(DoubleList, q1);
    QFETCH(DoubleList, q3);
    QFETCH(OutlierLists, outliers);
    QFETCH(bool, accepted);
    BoxItem b;
    // A known good set goes in first, so that a refused call can be told from one that empties the
    // item or stores part of its arguments.
    QVERIFY(b.setData(DoubleList {5}, DoubleList {4}, DoubleList {6}, OutlierLists {{10}}));
    QCOMPARE(b.setData(data, q1, q3, outliers), accepted);
    if (accepted) {
        QCOMPARE(b.data(), data);
        QCOMPARE(b.dataQ1(), q1);
        QCOMPARE(b.dataQ3(), q3);
        QCOMPARE(b.dataOutliers(), outliers);
    } else {
        // After a refusal the earlier median 5 and its outlier 10 are still there: setData() takes
        // all lists or none.
        QCOMPARE(b.data(), DoubleList {5});
        QCOMPARE(b.dataOutliers(), OutlierLists {{10}});
    }
    // Clearing is checked after both outcomes, so it works on newly stored data as well as on data
    // kept through a refusal.
    b.clearData();
    QVERIFY(b.data().isEmpty() && b.dataQ1().isEmpty() && b.dataQ3().isEmpty()
            && b.dataOutliers().isEmpty());
}

void TestBoxPlot::vectorSetters()
{
    BoxItem b;
    // The QVector overload stores into the same lists as the QList one, so the values can be read
    // back in either form.
    QVERIFY(b.setData(QVector<double> {5, 6}, QVector<double> {4, 5}, QVector<double> {7, 8},
                      QVector<QVector<double>> {{1}, {2, 3}}));
    QCOMPARE(b.dataOutliers(), OutlierLists({{1}, {2, 3}}));
    QCOMPARE(b.data_vector(), QVector<double>({5, 6}));
    QCOMPARE(b.dataQ1_vector(), QVector<double>({4, 5}));
    QCOMPARE(b.dataQ3_vector(), QVector<double>({7, 8}));
    // One outlier list for two medians is refused here too: the length rule holds for this
    // overload as well.
    QVERIFY(!b.setData(QVector<double> {5, 6}, QVector<double> {4, 5}, QVector<double> {7, 8},
                       QVector<QVector<double>> {{1}}));

    // The std::vector overload replaces the previous two categories with one, and its empty outer
    // list also removes the old outliers.
    QVERIFY(b.setData(std::vector<double> {1}, std::vector<double> {0}, std::vector<double> {2},
                      std::vector<std::vector<double>> {}));
    QCOMPARE(b.data_std_vector(), std::vector<double>({1}));
    QCOMPARE(b.dataQ1_std_vector(), std::vector<double>({0}));
    QCOMPARE(b.dataQ3_std_vector(), std::vector<double>({2}));
    QVERIFY(b.dataOutliers().isEmpty());
    // Two first quartiles against one median fail, and the median read below is still the 1 stored
    // by the previous call.
    QVERIFY(!b.setData(std::vector<double> {1}, std::vector<double> {0, 1}, std::vector<double> {2},
                       std::vector<std::vector<double>> {}));
    QCOMPARE(b.data(), DoubleList {1});
}

void TestBoxPlot::seriesRange_data()
{
    QTest::addColumn<DoubleList>("q1");
    QTest::addColumn<DoubleList>("q3");
    QTest::addColumn<OutlierLists>("outliers");
    QTest::addColumn<bool>("withOutliers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");

    // With no data the result is false, yet both bounds are set to 0. The caller starts them at
    // 99, so untouched variables would not match this row.
    QTest::newRow("empty") << DoubleList {} << DoubleList {} << OutlierLists {} << true << false
                           << 0.0 << 0.0;
    // Fences 1.5 interquartile ranges beyond each box.
    QTest::newRow("one box") << DoubleList {40} << DoubleList {60} << OutlierLists {} << false
                             << true << 10.0 << 90.0;
    // The box 40..60 is 20 high, giving fences 40 - 30 = 10 and 60 + 30 = 90. The box 0..2 gives 0
    // - 3 = -3 and 2 + 3 = 5. The range joins the lowest and the highest of them, -3 and 90, which
    // come from different categories.
    QTest::newRow("lowest and highest fence of different boxes")
        << DoubleList {40, 0} << DoubleList {60, 2} << OutlierLists {} << false << true << -3.0
        << 90.0;
    // Stored outliers do not count unless they are asked for, so 500 and -7 leave the fences 10
    // and 90 as they are.
    QTest::newRow("outliers off") << DoubleList {40} << DoubleList {60} << OutlierLists {{500, -7}}
                                  << false << true << 10.0 << 90.0;
    QTest::newRow("outliers on") << DoubleList {40} << DoubleList {60} << OutlierLists {{500, -7}}
                                 << true << true << -7.0 << 500.0;
    // Outliers can only widen the range: 80 lies within 10..90, and the upper bound stays at the
    // fence instead of dropping to 80.
    QTest::newRow("outliers inside the fences")
        << DoubleList {40} << DoubleList {60} << OutlierLists {{80}} << true << true << 10.0
        << 90.0;
    // Values that are not numbers stand for missing ones and are left out.
    const double nan = qQNaN();
    // The middle category lacks its first quartile, so its third quartile 5 gives no fence either.
    // The others give -3..5 and 10..90, hence -3 and 90.
    QTest::newRow("missing quartile") << DoubleList {0, nan, 40} << DoubleList {2, 5, 60}
                                      << OutlierLists {} << false << true << -3.0 << 90.0;
    QTest::newRow("missing outlier") << DoubleList {40} << DoubleList {60}
                                     << OutlierLists {{nan, 95}} << true << true << 10.0 << 95.0;
    // If no category has usable quartiles, the result is the same as for an empty series: false,
    // with both bounds 0.
    QTest::newRow("all quartiles missing") << DoubleList {nan} << DoubleList {nan}
                                           << OutlierLists {} << true << false << 0.0 << 0.0;
}

void TestBoxPlot::seriesRange()
{
    QFETCH(DoubleList, q1);
    QFETCH(DoubleList, q3);
    QFETCH(OutlierLists, outliers);
    QFETCH(bool, withOutliers);
    BoxItem b;
    // The first quartiles double as medians, because setData() needs three lists of equal length
    // and this test looks at fences and outliers only.
    QVERIFY(b.setData(q1, q1, q3, outliers));
    // 99 differs from every expected bound in the table, so a bound that vertRange() failed to
    // write would show up in the comparison.
    double min = 99, max = 99;
    QTEST(b.vertRange(min, max, withOutliers), "result");
    QTEST(min, "min");
    QTEST(max, "max");
}

void TestBoxPlot::boxWhiskersAndMedian()
{
    BoxPlot plot;
    addBox(plot, 50, 40, 60);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    QCOMPARE(d.size(), QSize(500, 200));
    // Two probe columns: 35 lies inside the box, which spans 25..75, but clear of the whisker; 50
    // is the centre, where whiskers and caps are.
    const int xSide = d.left() + 35, xc = d.left() + 50;

    // Quartile edges, with nothing beyond them away from the whisker.
    QVERIFY(colorNear(image, xSide, rowOf(plot, 60), red, 1));
    QVERIFY(colorNear(image, xSide, rowOf(plot, 40), red, 1));
    // Four rows are two value units, beyond the 2-pixel edge. A whisker drawn at the wrong column
    // or a filled area above the box would colour this pixel.
    QCOMPARE(image.pixelColor(xSide, rowOf(plot, 60) - 4), white);
    QCOMPARE(image.pixelColor(xSide, rowOf(plot, 40) + 4), white);
    const QRect box = colorBounds(image, QRect(d.left(), d.top(), 100, d.height()), red);
    QVERIFY(qAbs(box.left() - (d.left() + 25)) <= 1);
    QVERIFY(qAbs(box.right() - (d.left() + 75)) <= 1);

    // The median: a line twice the pen's width; no fill inside the box.
    QCOMPARE(image.pixelColor(xSide, rowOf(plot, 50)), red);
    QCOMPARE(image.pixelColor(xSide, rowOf(plot, 50) - 6), white);
    QCOMPARE(image.pixelColor(xSide, rowOf(plot, 50) + 6), white);
    // The strip is one pixel wide and starts at value 56, 12 rows above the median. Its 20 rows
    // end well before the box edges, which lie 20 rows to either side, so the red found is the
    // median alone.
    const QRect median = colorBounds(image, QRect(xSide, rowOf(plot, 56), 1, 20), red);
    QVERIFY(median.height() >= 4 && median.height() <= 5);

    // Whiskers reach the fences 90 and 10, each under a cap.
    QVERIFY(colorNear(image, xc, rowOf(plot, 90), red, 1));
    QVERIFY(colorNear(image, xc, rowOf(plot, 10), red, 1));
    QCOMPARE(image.pixelColor(xc, rowOf(plot, 90) - 4), white);
    QCOMPARE(image.pixelColor(xc, rowOf(plot, 10) + 4), white);
    // The value 75 is halfway between the box top 60 and the fence 90, where only the whisker can
    // be red; 6 pixels to the side must be blank.
    QCOMPARE(image.pixelColor(xc, rowOf(plot, 75)), red);
    QCOMPARE(image.pixelColor(xc + 6, rowOf(plot, 75)), white);
    // The cap is wider than the whisker but short: it covers 4 pixels from the centre and has
    // ended by 9.
    QVERIFY(colorNear(image, xc + 4, rowOf(plot, 90), red, 1));
    QCOMPARE(image.pixelColor(xc + 9, rowOf(plot, 90)), white);
    // The topmost red of the whole category equals the topmost red within 5 pixels of the centre,
    // so nothing else is drawn as high as the cap.
    QCOMPARE(box.top(), colorBounds(image, QRect(xc - 5, d.top(), 11, d.height()), red).top());
}

void TestBoxPlot::flatBoxHasNoWhiskers()
{
    BoxPlot plot;
    // Equal quartiles leave a range of 0 between them, so both fences fall on 50 too. Box edges
    // and the 4-pixel median share one row, and red may extend no more than 3 rows from it.
    addBox(plot, 50, 50, 50);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    const QRect drawn = colorBounds(image, d, red);
    QVERIFY(!drawn.isNull());
    QVERIFY(drawn.top() >= rowOf(plot, 50) - 3);
    QVERIFY(drawn.bottom() <= rowOf(plot, 50) + 3);
}

void TestBoxPlot::outliers_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("diagonal");

    // An 8-pixel marker around the value 95, probed at its centre, 2 pixels
    // right of it and 2 right and 2 down: 1 red, 0 not, -1 not looked at
    // (the circle's outline passes near that pixel).
    QTest::newRow("off") << false << 0 << 0 << 0 << 0;
    QTest::newRow("filled circle") << true << 0 << 1 << 1 << 1;
    QTest::newRow("circle") << true << 1 << 0 << 0 << -1;
    QTest::newRow("filled square") << true << 2 << 1 << 1 << 1;
    QTest::newRow("square") << true << 3 << 0 << 0 << 0;
    // The two crosses are told apart by the probes: diagonal arms hit the pixel 2 right and 2 down
    // but miss the one 2 right, and upright arms do the reverse.
    QTest::newRow("x-cross") << true << 4 << 1 << 0 << 1;
    QTest::newRow("cross") << true << 5 << 1 << 1 << 0;
    QTest::newRow("star") << true << 6 << 1 << 1 << 1;
    // The styles end at 6. A larger number draws no marker, while the box itself must still
    // appear.
    QTest::newRow("no such style") << true << 7 << 0 << 0 << 0;
    QTest::newRow("far beyond the styles") << true << 1000 << 0 << 0 << 0;
}

void TestBoxPlot::outliers()
{
    QFETCH(bool, on);
    QFETCH(int, style);
    QFETCH(int, centre);
    QFETCH(int, side);
    QFETCH(int, diagonal);
    BoxPlot plot;
    // The box 45..55 has fences at 30 and 70, which puts the upper cap 50 rows below the outlier
    // at 95. The marker can then be examined without red from the whisker.
    const int id = addBox(plot, 50, 45, 55, {95});
    plot.hist(id)->setOutliersStyle(BoxItem::OutliersStyle(style));
    plot.hist(id)->setOutliersSize(8);
    // This replaces the 2-pixel pen from addBox(). An outline of one pixel leaves the middle of
    // the hollow styles blank and keeps an 8-pixel marker within 9 pixels.
    plot.hist(id)->setPen(QPen(QBrush(red), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    plot.setDrawWithOutliers(on);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    const int xc = d.left() + 50, y = rowOf(plot, 95);
    // A square of 6 pixels to each side of the centre is large enough for the marker and shows an
    // oversized one as well.
    const QRect marker(xc - 6, y - 6, 13, 13);
    const QRect drawn = colorBounds(image, marker, red);
    QCOMPARE(!drawn.isNull(), on && style < 7);
    if (!drawn.isNull())
        QVERIFY(drawn.width() >= 8 && drawn.width() <= 9 && drawn.height() <= 9);
    QCOMPARE(int(image.pixelColor(xc, y) == red), centre);
    QCOMPARE(int(image.pixelColor(xc + 2, y) == red), side);
    if (diagonal >= 0)
        QCOMPARE(int(image.pixelColor(xc + 2, y + 2) == red), diagonal);
    // The box is drawn whatever the style.
    QCOMPARE(image.pixelColor(d.left() + 35, rowOf(plot, 50)), red);
}

void TestBoxPlot::automaticRangeReachesTopRow_data()
{
    QTest::addColumn<bool>("outliersOn");
    QTest::addColumn<double>("max");
    QTest::newRow("highest fence") << false << 90.0;
    QTest::newRow("highest outlier") << true << 130.0;
}

void TestBoxPlot::automaticRangeReachesTopRow()
{
    QFETCH(bool, outliersOn);
    QFETCH(double, max);
    BoxPlot plot;
    plot.setGridPen(QPen(Qt::NoPen));
    // The fences are 10 and 90 and the outlier is 130, so the switch for outliers decides whether
    // the scale ends at 90 or 130.
    const int a = addBox(plot, 50, 40, 60, {130});
    plot.hist(a)->setOutliersStyle(BoxItem::OutliersFilledSquare);
    const int b = plot.addBox(QString());
    // The box 25..35 gives fences 10 and 50, and the box 20..32 gives 2 and 50. The minimum of the
    // chart therefore comes from the second category of this series, and the maximum from the
    // other series.
    plot.hist(b)->setData(DoubleList {30, 30}, DoubleList {25, 20}, DoubleList {35, 32},
                          OutlierLists {});
    plot.hist(b)->setPen(QPen(QBrush(blue), 2));
    plot.setDrawWithOutliers(outliersOn);
    // The grid start lies below the computed minimum 2. Fitting the range must not move it, as the
    // last check confirms.
    plot.setVertGridStart(-3);
    sizeDataArea(plot, 500, 200);
    const QImage image = paint(plot);
    // The limits are read after painting, with the data in place and the range fitted to it.
    QCOMPARE(plot.vertMin(), 2.0);
    QCOMPARE(plot.vertMax(), max);
    const QRect d = plot.dataRect();
    const QRect red0 = colorBounds(image, d, red);
    QVERIFY(red0.top() <= d.top() + 1);
    // The lowest fence (32 - 1.5 * 12 = 2) on the bottom row, under the value axis.
    const QRect blue0 = colorBounds(image, d, blue);
    QVERIFY(blue0.bottom() >= d.bottom() - 2);
    QCOMPARE(plot.vertGridStart(), -3.0);
}

void TestBoxPlot::slotsOfVisibleSeries()
{
    BoxPlot plot;
    const int a = addBox(plot, 50, 40, 60);
    const int hidden = addBox(plot, 50, 40, 60);
    const int c = addBox(plot, 50, 40, 60);
    // A hidden series takes no slot: the category is shared by two boxes, 10..47 and 52..89, not
    // by three narrower ones.
    plot.hist(hidden)->setVisible(false);
    plot.hist(c)->setPen(QPen(QBrush(blue), 2));
    plot.hist(c)->setBrush(QBrush(green));
    Q_UNUSED(a);
    fixedChart(plot);
    const QImage image = paint(plot);
    const QRect d = plot.dataRect();
    // Two boxes of 37 at 10 and 52 in the category.
    const QRect first = colorBounds(image, QRect(d.left(), d.top(), 100, d.height()), red);
    const QRect second = colorBounds(image, QRect(d.left(), d.top(), 100, d.height()), blue);
    QVERIFY(qAbs(first.left() - (d.left() + 10)) <= 1);
    QVERIFY(qAbs(second.left() - (d.left() + 52)) <= 1);
    QVERIFY(qAbs(second.right() - (d.left() + 89)) <= 1);
    // Column 60 is within the second box and left of its whisker, and 45 lies between its first
    // quartile 40 and its median 50, so only the fill can be there.
    QCOMPARE(image.pixelColor(d.left() + 60, rowOf(plot, 45)), green);
}

void TestBoxPlot::clearedSeriesDrawsNothing()
{
    BoxPlot plot;
    // The fences are 400 - 300 = 100 and 600 + 300 = 900 here and 1 and 9 for the other series, so
    // the chart maximum tells which series took part.
    const int a = addBox(plot, 500, 400, 600);
    const int b = addBox(plot, 5, 4, 6);
    plot.hist(b)->setPen(QPen(QBrush(blue), 2));
    plot.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(plot, 500, 200);
    paint(plot);
    QCOMPARE(plot.vertMax(), 900.0);
    // The series stays in the plot but no longer has data. The next paint must refit the range to
    // 1..9 and leave no red, not even from the earlier picture.
    plot.hist(a)->clearData();
    const QImage image = paint(plot);
    QCOMPARE(plot.vertMax(), 9.0);
    QCOMPARE(countColor(image, image.rect(), red), 0);
    QVERIFY(countColor(image, image.rect(), blue) > 0);
}

void TestBoxPlot::missingValuesDrawNothing()
{
    // A missing quartile takes the box and whiskers of its category, a
    // missing median its line and a missing outlier its marker; the rest of
    // the series is drawn on the range of the values that are there.
    BoxPlot plot;
    const int id = plot.addBox(QString());
    const double nan = qQNaN();
    // The five categories are: complete, without first quartile, without median, all missing with
    // a missing outlier, and complete again. The complete ones set the range to 10..90.
    plot.hist(id)->setData(DoubleList {50, 50, nan, nan, 50}, DoubleList {40, nan, 40, nan, 40},
                           DoubleList {60, 60, 60, nan, 60},
                           OutlierLists {{}, {}, {}, {nan}, {}});
    plot.hist(id)->setPen(QPen(QBrush(red), 2));
    plot.setDrawWithOutliers(true);
    const QImage image = paintWithoutGrid(plot);
    QCOMPARE(plot.vertMin(), 10.0);
    QCOMPARE(plot.vertMax(), 90.0);
    const QRect d = plot.dataRect();
    // The upper fence of the first category is the chart maximum, so its cap lies on the top row.
    // A missing value counted as a number would have moved the scale.
    QCOMPARE(colorBounds(image, categoryArea(plot, 0), red).top(), d.top());
    // The second category keeps its median only.
    const QRect median = colorBounds(image, categoryArea(plot, 1), red);
    QVERIFY(qAbs(median.center().y() - rowOf(plot, 50)) <= 2);
    QVERIFY(median.height() <= 5);
    // The third keeps box and whiskers without a median line.
    QCOMPARE(image.pixelColor(d.left() + 235, rowOf(plot, 50)), white);
    QVERIFY(colorNear(image, d.left() + 235, rowOf(plot, 60), red, 1));
    // A category of missing values only is empty, with no marker at an edge.
    QCOMPARE(countColor(image, categoryArea(plot, 3).adjusted(0, 0, 0, 1), red), 0);
}

void TestBoxPlot::mediansBeyondCategories()
{
    BoxPlot plot;
    // Two labels make two categories, each 200 pixels wide here, while the series below has data
    // for three.
    plot.setHorzLabels({"a", "b"});
    const int id = plot.addBox(QString());
    // The third box, 4..200, is 196 high, so its upper fence is 200 + 294 = 494. That is why the
    // maximum exceeds 400 although this box has no place on the chart.
    plot.hist(id)->setData(DoubleList {5, 5, 5}, DoubleList {4, 4, 4}, DoubleList {6, 6, 200},
                           OutlierLists {});
    plot.hist(id)->setPen(QPen(QBrush(red), 2));
    plot.setGridPen(QPen(Qt::NoPen));
    sizeDataArea(plot, 400, 200);
    const QImage image = paint(plot);
    // The third category's fences widen the range, its box is not drawn.
    QVERIFY(plot.vertMax() > 400);
    const QRect d = plot.dataRect();
    QCOMPARE(colorBounds(image, d, red).right() < d.left() + 400, true);
    QVERIFY(countColor(image, QRect(d.left() + 200, d.top(), 200, d.height()), red) > 0);
}

void TestBoxPlot::legendSymbols()
{
    BoxPlot plot;
    const int id = plot.addBox(QString());
    plot.hist(id)->setData(DoubleList {5}, DoubleList {4}, DoubleList {6}, OutlierLists {});
    const int filled = plot.addBox(QString());
    plot.hist(filled)->setData(DoubleList {5}, DoubleList {4}, DoubleList {6}, OutlierLists {});
    plot.hist(filled)->setBrush(QBrush(red));
    plot.hist(filled)->setPen(QPen(QBrush(green), 0));
    plot.setBorderPen(QPen(QBrush(blue), 0));
    plot.setShowLegend(true);
    // The symbols take pen and brush from the series, so these are set before the items are built.
    plot.addLegendItem(BoxPlotLegendItem("Default", *plot.hist(id)));
    plot.addLegendItem(BoxPlotLegendItem("Filled", *plot.hist(filled)));
    sizeDataArea(plot, 300, 200);
    const QImage image = paint(plot);
    const QRect right(plot.dataRect().right() + 1, 0, image.width(), image.height());
    // A box without fill: a patch of its pen colour outlined in the border's.
    const QRect patch = colorBounds(image, right, black);
    QVERIFY(!patch.isNull());
    // Dots per inch divided by 2.54 is one centimetre in pixels. At 96 dpi that is 38, of which
    // the patch inside the outline fills 37.
    QCOMPARE(patch.width() + 1, qRound(plot.logicalDpiX() / 2.54));
    QCOMPARE(image.pixelColor(patch.left() - 1, patch.center().y()), blue);
    QCOMPARE(image.pixelColor(patch.center().x(), patch.bottom() + 1), blue);
    // A filled box: its own fill and pen.
    const QRect fill = colorBounds(image, right, red);
    QVERIFY(fill.top() > patch.bottom());
    QCOMPARE(image.pixelColor(fill.left() - 1, fill.center().y()), green);
}

void TestBoxPlot::printScalesBoxes()
{
    BoxPlot plot;
    const int id = addBox(plot, 50, 40, 60, {95});
    plot.hist(id)->setOutliersStyle(BoxItem::OutliersFilledSquare);
    plot.hist(id)->setOutliersSize(4);
    plot.setDrawWithOutliers(true);
    plot.setScaleType(BoxPlot::ScaleFixed);
    plot.setVertMinMax(0, 100);
    plot.setGridPen(QPen(Qt::NoPen));
    plot.setShowLegend(true);
    plot.addLegendItem(BoxPlotLegendItem("Box", *plot.hist(id)));
    // These copies are taken before printing, which enlarges pens and markers for the page and has
    // to put them back afterwards.
    const QPen pen = plot.hist(id)->pen();
    const QList<BoxPlotLegendItem> legend = plot.legendItems();

    // Prints at the given scale and measures two heights. The data area is read after print(),
    // which lays the chart out anew for the image, so positions from the screen would not fit.
    auto measure = [&](double scale, int &edge, int &marker) {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(white);
        QPainter painter(&image);
        plot.print(painter, image.rect(), scale);
        painter.end();
        const QRect d = plot.dataRect();
        // The column is an eighth of a category left of the centre. A box alone in its category
        // reaches a quarter to each side, so this is inside the box and clear of the whisker.
        const int xSide = d.left() + d.width() / 5 / 2 - d.width() / 5 / 8;
        // The top edge of the box, and the outlier's square.
        edge = colorBounds(image,
                           QRect(xSide, rowOf(plot, 70), 1, rowOf(plot, 55) - rowOf(plot, 70)), red)
                   .height();
        // The search ends at the value 92, above the fence at 90, so the cap cannot add to the
        // height of the square around 95.
        marker = colorBounds(
                     image, QRect(d.left(), d.top(), d.width() / 5, rowOf(plot, 92) - d.top()), red)
                     .height();
    };
    int edge1, marker1, edge2, marker2;
    measure(1.0001, edge1, marker1);
    measure(2.0, edge2, marker2);
    // At scale 1 the sizes are those set, pen 2 and marker 4. At scale 2 both double.
    QCOMPARE(edge1, 2);
    QCOMPARE(edge2, 4);
    QCOMPARE(marker1, 4);
    QCOMPARE(marker2, 8);
    QCOMPARE(plot.hist(id)->pen(), pen);
    QCOMPARE(plot.hist(id)->outliersSize(), 4);
    QCOMPARE(plot.legendItems().first().pen(), legend.first().pen());
}

void TestBoxPlot::printRestoresLegendAfterFailedLayout()
{
    BoxPlot plot;
    // All three values are 5, so the fences are 5 as well and the fitted range has no height to
    // map onto rows.
    addBox(plot, 5, 5, 5);
    plot.setShowLegend(true);
    plot.addLegendItem(BoxPlotLegendItem("Flat", QBrush(red), QPen(QBrush(blue), 0)));
    const QFont axis = plot.axisFont();
    QImage image(300, 200, QImage::Format_RGB32);
    // Green stands for whatever was on the page before, so each pixel that print() erases can be
    // counted as white.
    image.fill(green);
    QPainter painter(&image);
    plot.print(painter, QRect(0, 0, 300, 200), 3.0);
    painter.end();
    // Nothing but the erased rectangle: the range of one value has no scale.
    QCOMPARE(countColor(image, image.rect(), white), 300 * 200);
    // Leaving early must still undo the enlargement. A scale of 3 makes any forgotten pen or font
    // differ from its original.
    QCOMPARE(plot.legendItems().first().pen(), QPen(QBrush(blue), 0));
    QCOMPARE(plot.axisFont(), axis);
    QCOMPARE(plot.borderPen().width(), 0);
}

// Supplies main(). The moc output is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(TestBoxPlot)
#include "tst_boxplot.moc"
