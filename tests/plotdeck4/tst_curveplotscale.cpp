/*
 * Checks how a CurvePlot sets its ranges, grid steps and number precision, and how it turns them,
 * together with fonts and screen resolution, into pixel rectangles and a mapping between values
 * and pixels. The layout tests set up a plot, have it lay itself out through updateFactors(),
 * grab() or print(), and compare its rectangles with sizes that Metrics recomputes from the same
 * font and resolution, so the expectations are not tied to one screen. A layout that fails shows
 * as a warning and as a missing sizeRecalculated signal. Plots are not shared between tests; the
 * default locale set in scaleNumbers() is the one setting that outlives its test.
 */
#include "paintedtexts.h"
#include "plotdeck4/curveplot.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

// Sizes the layout derives from the fonts and resolution the plot sees.
struct Metrics
{
    // Whole pixels cut down from a twentieth and a fifteenth of an inch: at 96 dpi the spaces are
    // 96 / 20 = 4 and the ticks 96 / 15 = 6.
    int spaceX, spaceY, tickX, tickY;
    // With an axis font 15 pixels high at 96 dpi, vertGap is 2 * 15 / 3 = 10 and horzScaleH is 3 *
    // 15 / 2 + 4 + 6 = 32. The products are formed before the division, so the rounding must stay
    // in this order to match the plot to the pixel.
    int sideGap, vertGap, horzScaleH, axisH;

    // Reads the plot's font, upper horizontal end and precision once and keeps no link to it, so
    // build it after these are set. Without a device the plot itself supplies the resolution.
    explicit Metrics(const CurvePlot &plot, QPaintDevice *device = nullptr)
    {
        QPaintDevice *d = device ? device : const_cast<CurvePlot *>(&plot);
        const QFontMetrics fm(plot.axisFont(), d);
        spaceX = d->logicalDpiX() / 20;
        spaceY = d->logicalDpiY() / 20;
        tickX = d->logicalDpiX() / 15;
        tickY = d->logicalDpiY() / 15;
        axisH = fm.height();
        // The side gap grows with the number at the right end of the horizontal scale, but its
        // base is never less than the font height, so a short number such as "1" still leaves a
        // gap. The text uses the default locale, which can change its width.
        const int a = qMax(
            fm.horizontalAdvance(QLocale().toString(plot.horzMax(), 'f', plot.horzPrecision())),
            axisH);
        sideGap = 2 * a / 3;
        vertGap = 2 * axisH / 3;
        horzScaleH = 3 * axisH / 2 + spaceY + tickY;
    }
};

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name without the ending, which then runs once for
// each row.
class TestCurvePlotScale : public QObject
{
    Q_OBJECT

private slots:
    void rangeSettersMoveGridStart();
    void gridAndPrecisionSetters();
    void adjustGrid_data();
    void adjustGrid();
    void adjustScale_data();
    void adjustScale();
    void adjustScaleOnFlatData();
    void automaticRange_data();
    void automaticRange();
    void fixedRangeIgnoresCurves();
    void lookSetters();
    void mapping_data();
    void mapping();

    void bandsWithoutTitles();
    void hiddenHorizontalScale_data();
    void hiddenHorizontalScale();
    void titlesTakeRoom();
    void widthTemplateAlignsPlots();
    void replaceTextsSetScaleWidth();
    void widthToHeightRatio_data();
    void widthToHeightRatio();
    void gridTooDenseFails();
    void zeroGridNeverDraws();
    void invalidRanges();
    void topLegendRows();
    void sideLegendTakesWidth();
    void layoutInsideOffsetRect();
    void scaleNumbers_data();
    void scaleNumbers();

private:
    // Resizes the plot so that its data area becomes w x h without a ratio.
    static void sizeDataArea(CurvePlot &plot, int w, int h);
};

// Lays the plot out at 400 x 300, measures the data area and resizes the widget by the difference.
// If the first layout gives 330 x 250 and 100 x 50 is wanted, the widget becomes 170 x 100. One
// correction is enough because the margins around the data come from fonts and resolution, not
// from the widget size. Range and grid must already allow a valid layout, since the measured
// rectangle is the basis of the correction.
void TestCurvePlotScale::sizeDataArea(CurvePlot &plot, int w, int h)
{
    plot.resize(400, 300);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    plot.resize(plot.width() + w - d.width(), plot.height() + h - d.height());
    plot.updateFactors();
}

void TestCurvePlotScale::rangeSettersMoveGridStart()
{
    CurvePlot plot;
    // The start 2 lies below the new minimum 5, so it has to move up to 5. The range is then 10 -
    // 5, with the default maximum of 10.
    plot.setHorzGridStart(2);
    plot.setHorzMin(5);
    QCOMPARE(plot.horzGridStart(), 5.0);
    QCOMPARE(plot.horzRange(), 5.0);
    plot.setHorzGridStart(2);
    // Now the start has to come down to the new maximum 1, although that maximum is below the
    // minimum 5.
    plot.setHorzMax(1);
    QCOMPARE(plot.horzGridStart(), 1.0);
    // Nothing checks the order.
    QCOMPARE(plot.horzRange(), -4.0);

    plot.setVertGridStart(3);
    // Setting both ends at once must pull the grid start along as the single setters do: 3 is
    // below 4 and becomes 4.
    plot.setVertMinMax(4, 6);
    QCOMPARE(plot.vertGridStart(), 4.0);
    plot.setVertGridStart(9);
    plot.setVertMax(7);
    QCOMPARE(plot.vertGridStart(), 7.0);
    QCOMPARE(plot.vertMin(), 4.0);
    QCOMPARE(plot.vertRange(), 3.0);
    // Ends and grid starts that are not finite are refused.
    plot.setHorzMin(qQNaN());
    plot.setVertMax(-qInf());
    plot.setHorzGridStart(qInf());
    // These are the values left by the earlier steps: minimum 5, vertical range 7 - 4 = 3 and grid
    // start 1.
    QCOMPARE(plot.horzMin(), 5.0);
    QCOMPARE(plot.vertRange(), 3.0);
    QCOMPARE(plot.horzGridStart(), 1.0);
}

void TestCurvePlotScale::gridAndPrecisionSetters()
{
    CurvePlot plot;
    // A negative step becomes 0, a step with which the plot cannot be drawn until a new one is
    // set; see zeroGridNeverDraws().
    plot.setHorzGrid(-1);
    QCOMPARE(plot.horzGrid(), 0.0);
    plot.setVertGrid(0.25);
    QCOMPARE(plot.vertGrid(), 0.25);
    // Unlike a range end that is not finite, an infinite step is not simply refused: the earlier
    // 0.25 is replaced by 0.
    plot.setVertGrid(qInf());
    QCOMPARE(plot.vertGrid(), 0.0);
    // Precisions are held within 0..20, so -3 becomes 0 and 25 becomes 20. The horizontal one
    // comes first.
    plot.setPrecision(-3, 25);
    QCOMPARE(plot.horzPrecision(), 0);
    QCOMPARE(plot.vertPrecision(), 20);
    plot.setHorzPrecision(7);
    QCOMPARE(plot.horzPrecision(), 7);
}

// The expected steps are 1, 2 or 5 times a power of ten and divide the range into 8 to 15 parts: 7
// / 0.5 = 14, 80 / 10 = 8, 0.03 / 0.002 = 15. The precision is the number of decimals the step
// needs, so 0.002 gives 3. A range of zero or less has no usable step and expects grid 0 with
// precision 5.
void TestCurvePlotScale::adjustGrid_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");
    QTest::newRow("7") << 7.0 << 0.5 << 1;
    QTest::newRow("20") << 20.0 << 2.0 << 0;
    QTest::newRow("80") << 80.0 << 10.0 << 0;
    QTest::newRow("10") << 10.0 << 1.0 << 0;
    QTest::newRow("1") << 1.0 << 0.1 << 1;
    QTest::newRow("0.03") << 0.03 << 0.002 << 3;
    QTest::newRow("0.0004") << 0.0004 << 0.00005 << 5;
    QTest::newRow("zero") << 0.0 << 0.0 << 5;
    QTest::newRow("negative") << -3.0 << 0.0 << 5;
}

void TestCurvePlotScale::adjustGrid()
{
    QFETCH(double, range);
    QFETCH(double, grid);
    QFETCH(int, precision);
    CurvePlot plot;
    // Both axes get the same width at different places, 100 upwards and up to 0, so the result may
    // depend on the width alone. Adding a small range to 100 also brings a rounding error into the
    // horizontal range, which must not change the step.
    plot.setHorzMinMax(100, 100 + range);
    plot.setVertMinMax(-range, 0);
    plot.adjustGrid();
    QCOMPARE(plot.horzGrid(), grid);
    QCOMPARE(plot.vertGrid(), grid);
    QCOMPARE(plot.horzPrecision(), precision);
    QCOMPARE(plot.vertPrecision(), precision);
}

// The ends are multiples of the step, moved out by one more step when the data come too close.
// With step 1 the margin is 0.25: a minimum of 0.2 is too near 0 and gives -1, while 0.3 keeps 0.
// A maximum of 9.7 is 0.3 below 10 and keeps it, but 9.8 is only 0.2 below and gives 11. Data that
// lie exactly on a multiple, such as 0 and 10, gain a step at both ends.
void TestCurvePlotScale::adjustScale_data()
{
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    // Data keep a quarter grid step away from the ends.
    QTest::newRow("0.2..9.7") << 0.2 << 9.7 << -1.0 << 10.0 << 1.0;
    QTest::newRow("0.3..9.7") << 0.3 << 9.7 << 0.0 << 10.0 << 1.0;
    QTest::newRow("0.3..9.8") << 0.3 << 9.8 << 0.0 << 11.0 << 1.0;
    QTest::newRow("-33..61") << -33.0 << 61.0 << -40.0 << 70.0 << 10.0;
    QTest::newRow("exact ends") << 0.0 << 10.0 << -1.0 << 11.0 << 1.0;
}

void TestCurvePlotScale::adjustScale()
{
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    CurvePlot plot;
    plot.resize(500, 400);
    const int id = plot.addCurve(QString());
    // The points have equal x and y, so one set of expected numbers serves both axes.
    plot.curve(id)->setData(QVector<QPointF> {{dataMin, dataMin}, {dataMax, dataMax}});
    plot.adjustScale();
    QCOMPARE(plot.horzMin(), min);
    QCOMPARE(plot.horzMax(), max);
    QCOMPARE(plot.horzGrid(), grid);
    QCOMPARE(plot.vertMin(), min);
    QCOMPARE(plot.vertMax(), max);
    QCOMPARE(plot.horzGridStart(), min);
    QCOMPARE(plot.vertGridStart(), min);
    // The layout follows at once.
    QCOMPARE(plot.horzScalePoints(min), plot.dataRect().left());
    // The maximum maps to one pixel past right(), because QRect::right() is left() + width() - 1
    // and the scale spans the full width.
    QCOMPARE(plot.horzScalePoints(max), plot.dataRect().right() + 1);
}

void TestCurvePlotScale::adjustScaleOnFlatData()
{
    CurvePlot plot;
    plot.resize(500, 400);
    const int id = plot.addCurve(QString());
    // Both points have y = 5, so the vertical data range is zero, from which adjustGrid() alone
    // would expect a step of 0.
    plot.curve(id)->setData(QVector<QPointF> {{1, 5}, {3, 5}});
    plot.adjustScale();
    // The flat axis still gets a usable step and contains the data.
    QVERIFY(plot.vertGrid() > 0);
    QVERIFY(plot.vertMin() < 5 && plot.vertMax() > 5);
    // The signal is taken as proof that the layout was accepted during painting; a refused layout
    // does not send it, as gridTooDenseFails() checks.
    QSignalSpy spy(&plot, &CurvePlot::sizeRecalculated);
    plot.grab();
    QCOMPARE(spy.count(), 1);
}

// Rows pair a list of curves with a list of draw flags of the same length. With nothing to draw,
// both axes are expected to run from 0 to 100.
void TestCurvePlotScale::automaticRange_data()
{
    QTest::addColumn<QList<QVector<QPointF>>>("curves");
    QTest::addColumn<QList<bool>>("drawn");
    // QRectF::right() is exactly x + width, without the one pixel offset of QRect, so the
    // rectangle can carry both ranges.
    QTest::addColumn<QRectF>("expected"); // x: horz min, width: horz range, etc.
    QTest::newRow("no curves") << QList<QVector<QPointF>>() << QList<bool>()
                               << QRectF(0, 0, 100, 100);
    QTest::newRow("nothing drawn") << QList<QVector<QPointF>> {{{5, 5}, {8, 8}}}
                                   << QList<bool> {false} << QRectF(0, 0, 100, 100);
    // The empty curve adds the point (0, 0), which pulls the ranges to 0..8 and 0..7 instead of
    // 5..8 and 6..7.
    QTest::newRow("empty curve counts as origin") << QList<QVector<QPointF>> {{}, {{5, 6}, {8, 7}}}
                                                  << QList<bool> {true, true} << QRectF(0, 0, 8, 7);
    // The hidden point at -50 must not count. The two drawn curves together cover x from 2 to 8
    // and y from 6 to 9, hence the width 6 and the height 3.
    QTest::newRow("hidden curve ignored")
        << QList<QVector<QPointF>> {{{-50, -50}}, {{5, 6}, {8, 7}}, {{2, 9}}}
        << QList<bool> {false, true, true} << QRectF(2, 6, 6, 3);
    // Lost points (NaN) and infinities have no place on the scale, first or later.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN first point") << QList<QVector<QPointF>> {{{nan, nan}, {5, 6}, {8, 7}}}
                                     << QList<bool> {true} << QRectF(5, 6, 3, 1);
    // Coordinates are judged one by one: x = 1 still widens the horizontal range to 1..8 although
    // its y is lost.
    QTest::newRow("NaN y first") << QList<QVector<QPointF>> {{{1, nan}, {5, 6}, {8, 7}}}
                                 << QList<bool> {true} << QRectF(1, 6, 7, 1);
    // The point (-inf, 9) loses its x but its y counts, so the vertical range reaches 9 while the
    // horizontal one stays 5..8.
    QTest::newRow("NaN and infinities later")
        << QList<QVector<QPointF>> {{{5, 6}, {nan, inf}, {-inf, 9}, {8, 7}}} << QList<bool> {true}
        << QRectF(5, 6, 3, 3);
    // A curve without one usable coordinate is treated like an empty one and adds the origin.
    QTest::newRow("only NaN counts as origin")
        << QList<QVector<QPointF>> {{{nan, nan}}, {{5, 6}, {8, 7}}} << QList<bool> {true, true}
        << QRectF(0, 0, 8, 7);
}

void TestCurvePlotScale::automaticRange()
{
    QFETCH(QList<QVector<QPointF>>, curves);
    QFETCH(QList<bool>, drawn);
    QFETCH(QRectF, expected);
    CurvePlot plot;
    plot.setScaleType(CurvePlot::ScaleAutomatic);
    // Curves and flags are read by the same index, so a row needs as many flags as curves.
    for (int i = 0; i < curves.size(); ++i) {
        auto it = plot.curve(plot.addCurve(QString()));
        it->setData(curves.at(i));
        it->setDraw(drawn.at(i));
    }
    // The argument false leaves the decision to the scale type, here automatic.
    // fixedRangeIgnoresCurves() covers the fixed type and the forced call.
    plot.calculateRange(false);
    QCOMPARE(plot.horzMin(), expected.left());
    QCOMPARE(plot.horzMax(), expected.right());
    QCOMPARE(plot.vertMin(), expected.top());
    QCOMPARE(plot.vertMax(), expected.bottom());
}

void TestCurvePlotScale::fixedRangeIgnoresCurves()
{
    CurvePlot plot;
    QCOMPARE(plot.scaleType(), CurvePlot::ScaleFixed);
    plot.curve(plot.addCurve(QString()))->setData(QVector<QPointF> {{50, 60}, {70, 80}});
    // calculateRange() has to run after a direct write, since no setter is there to bring the
    // range and the mapping up to date.
    plot.m_fHorzMax = 20; // clients write the ends directly; the range follows
    plot.calculateRange(false);
    QCOMPARE(plot.horzMin(), 0.0);
    QCOMPARE(plot.horzMax(), 20.0);
    plot.resize(400, 300);
    plot.updateFactors();
    QCOMPARE(plot.horzScalePoints(20), plot.dataRect().right() + 1);
    // Forced, the curves decide.
    plot.calculateRange(true);
    // Taken from the points (50, 60) and (70, 80): the lowest x and the highest y.
    QCOMPARE(plot.horzMin(), 50.0);
    QCOMPARE(plot.vertMax(), 80.0);
}

void TestCurvePlotScale::lookSetters()
{
    CurvePlot plot;
    QCOMPARE(plot.bkgColor(), QColor(Qt::white));
    QVERIFY(plot.autoFillBackground());
    plot.setBkgColor(Qt::yellow);
    QCOMPARE(plot.bkgColor(), QColor(Qt::yellow));
    // The inactive colour group is checked as well, so that the background does not change when
    // the window loses focus.
    QCOMPARE(plot.palette().brush(QPalette::Inactive, QPalette::Window).color(),
             QColor(Qt::yellow));
    QCOMPARE(plot.property("m_crBkg").value<QColor>(), QColor(Qt::yellow));

    QCOMPARE(plot.legendAlignment(), Qt::AlignRight);
    // AlignHCenter is not a side a legend can take, so the second call must leave the first choice
    // in place.
    plot.setLegendAlignment(Qt::AlignTop);
    plot.setLegendAlignment(Qt::AlignHCenter);
    QCOMPARE(plot.legendAlignment(), Qt::AlignTop);

    // A ratio below 0.01 is refused: the flag stays off and the number stays at its default of 1.
    plot.setWidth2HeightRatio(0.005);
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.0);
    plot.setWidth2HeightRatio(1.5);
    QVERIFY(plot.hasWidth2HeightRatio());
    // Clearing switches the ratio off but keeps the number, so the getter still gives 1.5. Callers
    // need the flag to know whether the ratio applies.
    plot.clearWidth2HeightRatio();
    QVERIFY(!plot.hasWidth2HeightRatio());
    QCOMPARE(plot.width2HeightRatio(), 1.5);

    const QPen border = plot.borderPen();
    QCOMPARE(border, QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Setting a colour must change only the colour of the pen and keep its line style.
    plot.setBorderColor(Qt::red);
    QCOMPARE(plot.borderPen().color(), QColor(Qt::red));
    QCOMPARE(plot.borderPen().style(), Qt::SolidLine);
    QCOMPARE(plot.gridPen(), QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    // The property takes a colour although its name speaks of a pen. setProperty() returns true
    // only for a declared property that accepts the value, and the dotted style must survive.
    QVERIFY(plot.setProperty("m_penGrid", QColor(Qt::blue)));
    QCOMPARE(plot.gridPen().color(), QColor(Qt::blue));
    QCOMPARE(plot.gridPen().style(), Qt::DotLine);
    // propertyCount() includes inherited properties, so those up to QFrame are subtracted. Adding
    // or removing a declared property of the plot changes this number and needs an update here.
    QCOMPARE(plot.metaObject()->propertyCount() - QFrame::staticMetaObject.propertyCount(), 29);
}

void TestCurvePlotScale::mapping_data()
{
    QTest::addColumn<bool>("horzInverted");
    QTest::addColumn<bool>("vertInverted");
    QTest::newRow("plain") << false << false;
    QTest::newRow("horizontal inverted") << true << false;
    QTest::newRow("vertical inverted") << false << true;
    QTest::newRow("both inverted") << true << true;
}

void TestCurvePlotScale::mapping()
{
    QFETCH(bool, horzInverted);
    QFETCH(bool, vertInverted);
    CurvePlot plot;
    // An area of 100 x 50 pixels over the default 0..10 gives 10 pixels per unit across and 5
    // down, which keeps the expected positions whole. The inversions are set afterwards without a
    // new updateFactors(), so the mapping has to follow the setters at once.
    sizeDataArea(plot, 100, 50);
    plot.setHorzScaleInverted(horzInverted);
    plot.setVertScaleInverted(vertInverted);
    const QRect d = plot.dataRect();
    QCOMPARE(d.size(), QSize(100, 50));
    // Defaults 0..10 on both axes.
    QCOMPARE(plot.horzScalePoints(0), horzInverted ? d.right() : d.left());
    // An inverted axis starts on the last pixel inside the area and runs 100 pixels left, so 10
    // falls on left() - 1. A plain axis ends on right() + 1 instead.
    QCOMPARE(plot.horzScalePoints(10), horzInverted ? d.right() - 100 : d.right() + 1);
    // Pixel rows count downwards, so the plain vertical axis has its 0 at the bottom, just past
    // the last row, and its 10 on the top row.
    QCOMPARE(plot.vertScalePoints(0), vertInverted ? d.top() : d.bottom() + 1);
    QCOMPARE(plot.vertScalePoints(10), vertInverted ? d.top() + 50 : d.top());
    QCOMPARE(plot.horzScalePoints(2.5), horzInverted ? d.right() - 25 : d.left() + 25);
    QCOMPARE(plot.vertScalePoints(2), vertInverted ? d.top() + 10 : d.bottom() + 1 - 10);
    // Going from pixel to value and back must return the same pixel, including the one just past
    // the edge; an error in rounding would shift it by one.
    for (int x : {d.left(), d.left() + 37, d.right() + 1})
        QCOMPARE(plot.horzScalePoints(plot.horzScaleValue(x)), x);
    for (int y : {d.top(), d.top() + 11, d.bottom() + 1})
        QCOMPARE(plot.vertScalePoints(plot.vertScaleValue(y)), y);
    QCOMPARE(plot.horzScaleValue(horzInverted ? d.right() : d.left()), 0.0);
    QCOMPARE(plot.vertScaleValue(vertInverted ? d.top() : d.bottom() + 1), 0.0);
    // These convert lengths, not positions, so the results are the same for both directions: 3
    // units are 3 * 10 and 3 * 5 pixels.
    QCOMPARE(plot.horzScale2Points(3), 30);
    QCOMPARE(plot.vertScale2Points(3), 15);
    QCOMPARE(plot.horzPoints2Scale(30), 3.0);
    QCOMPARE(plot.vertPoints2Scale(15), 3.0);
}

void TestCurvePlotScale::bandsWithoutTitles()
{
    CurvePlot plot;
    plot.resize(500, 400);
    plot.updateFactors();
    const Metrics m(plot);
    QCOMPARE(plot.horizontalScaleRect().height(), m.horzScaleH);
    QCOMPARE(plot.horizontalTitleRect().height(), 0);
    QCOMPARE(plot.verticalTitleRect().width(), 0);
    const QRect d = plot.dataRect();
    // Both scales share the data's edge row and column.
    QCOMPARE(plot.horizontalScaleRect().top(), d.bottom());
    QCOMPARE(plot.horizontalScaleRect().width(), d.width());
    QCOMPARE(plot.verticalScaleRect().right(), d.left());
    QCOMPARE(plot.verticalScaleRect().height(), d.height());

    const QRect c = plot.contentsRect();
    // Two gaps and the number band are all that is taken from the height when there are no titles
    // and no legend.
    QCOMPARE(d.height(), c.height() - 2 * m.vertGap - m.horzScaleH);
    // Centred: the block sits half a gap below and left of its first placement.
    QCOMPARE(d.top(), c.top() - 1 + m.vertGap + m.vertGap / 2);
    QCOMPARE(d.right(), c.right() - m.sideGap - 1 - m.sideGap / 2);
    const QFontMetrics fm(plot.axisFont(), &plot);
    // The default scale runs from 0 to 10 without decimals, so the wider of its two end numbers
    // decides the width of the band. The side gap is the lower limit.
    const int textW = qMax(fm.horizontalAdvance("0"), fm.horizontalAdvance("10"));
    const int leftW = qMax(textW + 3 * m.spaceX + m.tickX, m.sideGap);
    QCOMPARE(plot.verticalScaleRect().width(), leftW);
    QCOMPARE(d.width(), c.width() - 2 * m.sideGap - leftW);
}

void TestCurvePlotScale::hiddenHorizontalScale_data()
{
    QTest::addColumn<QString>("horzTitle");
    QTest::newRow("no axis title") << QString();
    QTest::newRow("axis title") << QString("Time [s]");
}

void TestCurvePlotScale::hiddenHorizontalScale()
{
    QFETCH(QString, horzTitle);
    CurvePlot plot;
    plot.resize(500, 400);
    // The large title font makes the two expected heights differ, which shows which font the plot
    // used.
    QFont big = plot.titleFont();
    big.setPointSize(30);
    plot.setTitleFont(big);
    plot.setHorzTitle(horzTitle);
    plot.setShowHorzScale(false);
    plot.updateFactors();
    // A hidden scale still keeps half a text height below the data. It comes from the axis title
    // font when there is an axis title and from the main title font otherwise, even with no main
    // title set.
    const int expected = horzTitle.isEmpty()
        ? QFontMetrics(big, &plot).height() / 2
        : QFontMetrics(plot.axisTitleFont(), &plot).height() / 2;
    QCOMPARE(plot.horizontalScaleRect().height(), expected);
}

void TestCurvePlotScale::titlesTakeRoom()
{
    CurvePlot plot;
    plot.resize(500, 400);
    plot.setTitle("Main sequence");
    plot.setHorzTitle("Amplitude");
    plot.setVertTitle("Peak velocity");
    plot.updateFactors();
    // One and a half text heights, multiplied before dividing: a height of 15 gives 45 / 2 = 22,
    // whereas 3 * (15 / 2) would give 21.
    const int titleH = 3 * QFontMetrics(plot.titleFont(), &plot).height() / 2;
    const int axisTitleH = QFontMetrics(plot.axisTitleFont(), &plot).height();
    const Metrics m(plot);
    QCOMPARE(plot.horizontalTitleRect().height(), 3 * axisTitleH / 2);
    QCOMPARE(plot.horizontalTitleRect().top(), plot.horizontalScaleRect().bottom());
    QCOMPARE(plot.verticalTitleRect().width(), 2 * axisTitleH);
    // The vertical title stands directly beside its scale without overlapping, unlike the
    // horizontal title, which shares the bottom row of its scale.
    QCOMPARE(plot.verticalTitleRect().right() + 1, plot.verticalScaleRect().left());
    const QRect c = plot.contentsRect();
    QCOMPARE(plot.dataRect().height(),
             c.height() - 2 * m.vertGap - m.horzScaleH - 3 * axisTitleH / 2 - titleH);
    QCOMPARE(plot.dataRect().top(), c.top() + titleH - 1 + m.vertGap + m.vertGap / 2);

    // Hidden or empty titles give their room back.
    plot.setShowTitle(false);
    // Hiding a title and emptying its text must have the same effect, so both ways are used here.
    // The earlier Metrics stay valid because font, range and precision have not changed.
    plot.setShowVertTitle(false);
    plot.setHorzTitle(QString());
    plot.updateFactors();
    QCOMPARE(plot.horizontalTitleRect().height(), 0);
    QCOMPARE(plot.verticalTitleRect().width(), 0);
    QCOMPARE(plot.dataRect().height(), c.height() - 2 * m.vertGap - m.horzScaleH);
}

void TestCurvePlotScale::widthTemplateAlignsPlots()
{
    CurvePlot a, b;
    for (CurvePlot *p : {&a, &b}) {
        p->resize(600, 200);
        p->setVertScaleWidthTemplate("99 999.99");
    }
    a.setVertMinMax(0, 5);
    b.setVertMinMax(-25000, 50000);
    // The plot is only 200 pixels high, so the default step of 1 over a range of 75000 would be
    // refused as too dense.
    b.setVertGrid(10000);
    a.updateFactors();
    b.updateFactors();
    // Both plots reserve the width of the same template, so their data line up although one shows
    // numbers up to 5 and the other up to 50000.
    QCOMPARE(a.dataRect().left(), b.dataRect().left());
    QCOMPARE(a.dataRect().width(), b.dataRect().width());

    // Without the template the wider numbers push the data right.
    a.setVertScaleWidthTemplate(QString());
    b.setVertScaleWidthTemplate(QString());
    a.updateFactors();
    b.updateFactors();
    QVERIFY(b.dataRect().left() > a.dataRect().left());
}

void TestCurvePlotScale::replaceTextsSetScaleWidth()
{
    CurvePlot plot;
    plot.resize(600, 300);
    // The longest text stands in the middle, so a width that counted it would not match the one
    // expected below.
    plot.setVertReplaceScale({"left eye", u8"prawe oko \u0142", "x"}, {0, 5, 10});
    plot.updateFactors();
    const Metrics m(plot);
    const QFontMetrics fm(plot.axisFont(), &plot);
    // The first and the last text count, decoded as UTF-8.
    const int textW = qMax(fm.horizontalAdvance("left eye"), fm.horizontalAdvance("x"));
    QCOMPARE(plot.verticalScaleRect().width(), qMax(textW + 3 * m.spaceX + m.tickX, m.sideGap));
    // A template takes precedence over the replacement texts and sets the width by itself.
    plot.setVertScaleWidthTemplate(QString::fromUtf8(u8"prawe oko \u0142"));
    plot.updateFactors();
    QCOMPARE(plot.verticalScaleRect().width(),
             fm.horizontalAdvance(QString::fromUtf8(u8"prawe oko \u0142")) + 3 * m.spaceX
                 + m.tickX);
    plot.setVertScaleWidthTemplate(QString());
    plot.clearVertReplaceScale();
    plot.setShowVertScale(false);
    plot.updateFactors();
    // With the numbers hidden, the band shrinks to the side gap but does not vanish.
    QCOMPARE(plot.verticalScaleRect().width(), m.sideGap);
}

// The area may only shrink. For 400 x 300 and ratio 2 the height drops to 400 / 2 = 200. For 400 x
// 150 a height of 200 would not fit, so the width drops to 150 * 2 = 300.
void TestCurvePlotScale::widthToHeightRatio_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("height shrinks") << QSize(400, 300) << 2.0 << QSize(400, 200);
    QTest::newRow("width shrinks") << QSize(400, 150) << 2.0 << QSize(300, 150);
    // Refused: the area stays as it is.
    QTest::newRow("below 0.01") << QSize(400, 300) << 0.005 << QSize(400, 300);
    QTest::newRow("not a number") << QSize(400, 300) << std::numeric_limits<double>::quiet_NaN()
                                  << QSize(400, 300);
    QTest::newRow("infinite") << QSize(400, 300) << std::numeric_limits<double>::infinity()
                              << QSize(400, 300);
    // Taken: the height rounds to nothing.
    QTest::newRow("huge") << QSize(400, 300) << 1e300 << QSize(400, 0);
}

void TestCurvePlotScale::widthToHeightRatio()
{
    QFETCH(QSize, area);
    QFETCH(double, ratio);
    QFETCH(QSize, expected);
    CurvePlot plot;
    sizeDataArea(plot, area.width(), area.height());
    QCOMPARE(plot.dataRect().size(), area);
    const QRect before = plot.dataRect();
    plot.setWidth2HeightRatio(ratio);
    // Refused rows are recognised by an expected size equal to the area. A row whose area already
    // has the wanted ratio, such as 400 x 200 with 2, would be misread as refused.
    const bool taken = expected != area;
    QCOMPARE(plot.hasWidth2HeightRatio(), taken);
    QCOMPARE(plot.width2HeightRatio(), taken ? ratio : 1.0);
    plot.updateFactors();
    const QRect d = plot.dataRect();
    QCOMPARE(d.size(), expected);
    // The freed room is shared: the data move by half of it.
    const Metrics m(plot);
    // The gap and the freed room are added first and halved as one sum, so the rounding agrees
    // with the plot. With a vertical gap of 10 and 100 freed pixels, ey is 110 and the top moves
    // down by 55 - 5 = 50.
    const int ex = m.sideGap + area.width() - expected.width();
    const int ey = m.vertGap + area.height() - expected.height();
    QCOMPARE(d.right(), before.right() + m.sideGap / 2 - ex / 2);
    QCOMPARE(d.top(), before.top() - m.vertGap / 2 + ey / 2);
    QCOMPARE(plot.horizontalScaleRect().top(), d.bottom());
    QCOMPARE(plot.verticalScaleRect().right(), d.left());
}

void TestCurvePlotScale::gridTooDenseFails()
{
    CurvePlot plot;
    plot.setHorzMinMax(0, 1000);
    plot.setHorzGrid(100);
    // The area must be sized while the step is still 100, or 30 pixels; with a step of 1 this
    // layout would already fail.
    sizeDataArea(plot, 300, 200);
    plot.setHorzGrid(1);
    // At 300 / 1000 = 0.3 pixels per unit, a step of 1 is too narrow to draw. The expected message
    // must be registered before the call, covers one occurrence and fails the test if it does not
    // arrive.
    QTest::ignoreMessage(
        QtWarningMsg, "CurvePlot::calculateSize() - invalid horz grid size (factorX 0.3,grid 1)");
    plot.updateFactors();
    QSignalSpy spy(&plot, &CurvePlot::sizeRecalculated);
    // Painting lays the plot out again and so warns a second time, which needs its own
    // registration.
    QTest::ignoreMessage(
        QtWarningMsg, "CurvePlot::calculateSize() - invalid horz grid size (factorX 0.3,grid 1)");
    plot.grab();
    QCOMPARE(spy.count(), 0);

    // The horizontal step is made valid again so that the vertical check is reached. There the
    // default step of 1 meets 200 / 1000 = 0.2 pixels per unit.
    plot.setHorzGrid(100);
    plot.setVertMinMax(0, 1000);
    QTest::ignoreMessage(
        QtWarningMsg, "CurvePlot::calculateSize() - invalid vert grid size (factorX 0.2,grid 1)");
    plot.updateFactors();
}

void TestCurvePlotScale::zeroGridNeverDraws()
{
    CurvePlot plot;
    sizeDataArea(plot, 300, 200);
    // Set after sizeDataArea(), which needs a valid grid. The factor in the message is 300 pixels
    // / 10 units = 30.
    plot.setHorzGrid(0);
    QSignalSpy spy(&plot, &CurvePlot::sizeRecalculated);
    QTest::ignoreMessage(QtWarningMsg,
                         "CurvePlot::calculateSize() - invalid horz grid size (factorX 30,grid 0)");
    plot.grab();
    QCOMPARE(spy.count(), 0);
    // A range of 10 gives a step of 1 again, and the same plot draws without further repair.
    plot.adjustGrid();
    plot.grab();
    QCOMPARE(spy.count(), 1);
}

void TestCurvePlotScale::invalidRanges()
{
    CurvePlot plot;
    plot.resize(400, 300);
    plot.setHorzMinMax(3, 3);
    QTest::ignoreMessage(QtWarningMsg,
                         "CurvePlot::calculateSize() - invalid ranges (horz 0,vert 10)");
    plot.updateFactors();
    // After a failed layout both axes convert one unit to one pixel, even though the vertical
    // range of 10 was valid.
    QCOMPARE(plot.horzScale2Points(7), 7);
    QCOMPARE(plot.vertScale2Points(7), 7);
    // One bad range is enough to fail, and the message names both: 0.125 is valid, while -1.5 - 1
    // = -2.5 is not.
    plot.setHorzMinMax(0, 0.125);
    plot.setVertMinMax(1, -1.5);
    QTest::ignoreMessage(QtWarningMsg,
                         "CurvePlot::calculateSize() - invalid ranges (horz 0.125,vert -2.5)");
    plot.updateFactors();
    // The numbers are the shortest texts that read back exactly.
    plot.setHorzMinMax(0, 1234567.25);
    plot.setVertMinMax(0.5, 0.5 - 1.0 / 3);
    QTest::ignoreMessage(QtWarningMsg, "CurvePlot::calculateSize() - invalid ranges "
                                       "(horz 1234567.25,vert -0.3333333333333333)");
    plot.updateFactors();
}

void TestCurvePlotScale::topLegendRows()
{
    CurvePlot plot;
    plot.setShowLegend(true);
    plot.setLegendAlignment(Qt::AlignTop);
    for (int i = 0; i < 5; ++i)
        plot.addLegendItem(CurvePlotLegendItem(QString("item %1").arg(i)));
    const Metrics m(plot);
    const QFontMetrics fm(plot.legendFont(), &plot);
    // A legend cell holds the text, five spaces and one centimetre for the line sample, since 2.54
    // cm make an inch. The text "item 0" stands for the five items, which differ in one digit.
    const int itemW
        = 5 * m.spaceX + fm.horizontalAdvance("item 0") + qRound(plot.logicalDpiX() / 2.54);
    const int cellH = fm.height();
    // Two cells and a half across.
    plot.resize(2 * m.sideGap + 2 * itemW + itemW / 2 + 2 * plot.frameWidth(), 400);
    plot.updateFactors();
    // Two whole cells fit side by side, so five items need three rows.
    const int rows = 3;
    // Three rows have four spaces around them. With cells 15 high, a space of 4 and a gap of 10
    // the legend takes 45 + 16 + 20 = 81 pixels.
    const int legendH = cellH * rows + (rows + 1) * m.spaceY + 2 * m.vertGap;
    const QRect c = plot.contentsRect();
    QCOMPARE(plot.dataRect().height(), c.height() - 2 * m.vertGap - legendH - m.horzScaleH);
    // Without a title the data start below the legend.
    QCOMPARE(plot.dataRect().top(), c.top() - 1 + m.vertGap + legendH + m.vertGap / 2);

    // Legends that are switched off take no room.
    plot.setShowLegend(false);
    // The items are still in the plot, so only the switch can give the room back.
    plot.updateFactors();
    QCOMPARE(plot.dataRect().height(), c.height() - 2 * m.vertGap - m.horzScaleH);
}

void TestCurvePlotScale::sideLegendTakesWidth()
{
    CurvePlot plot;
    plot.resize(600, 300);
    plot.updateFactors();
    const int plainW = plot.dataRect().width();
    plot.setShowLegend(true);
    // A tall mark makes the cell taller than the font.
    plot.addLegendItem(
        CurvePlotLegendItem("long legend text").setDataPointsMarks(true).setDataPointMarkSize(80));
    plot.updateFactors();
    const Metrics m(plot);
    const QFontMetrics fm(plot.legendFont(), &plot);
    const int itemW = 5 * m.spaceX + fm.horizontalAdvance("long legend text")
        + qRound(plot.logicalDpiX() / 2.54);
    // A side legend takes exactly one cell width from the data. The size of the mark has no part
    // in this width.
    QCOMPARE(plot.dataRect().width(), plainW - itemW);
    for (Qt::AlignmentFlag side : {Qt::AlignRight, Qt::AlignLeft}) {
        plot.setLegendAlignment(side);
        plot.updateFactors();
        QCOMPARE(plot.dataRect().width(), plainW - itemW);
        QVERIFY(plot.verticalScaleRect().left() >= plot.contentsRect().left());
    }
    // Left legend: the scale sits right of the legend column.
    QVERIFY(plot.verticalScaleRect().left() > plot.contentsRect().left() + itemW);

    plot.setLegendAlignment(Qt::AlignBottom);
    plot.updateFactors();
    // The single row is as high as the 80 pixel mark, not the font, with one space above and one
    // below it.
    const int legendH = 80 + 2 * m.spaceY + 2 * m.vertGap;
    QCOMPARE(plot.dataRect().height(),
             plot.contentsRect().height() - 2 * m.vertGap - legendH - m.horzScaleH);
}

void TestCurvePlotScale::layoutInsideOffsetRect()
{
    CurvePlot plot;
    plot.resize(300, 200);
    plot.setTitle("Left and right");
    plot.setHorzTitle("x");
    plot.setVertTitle("y");
    plot.setShowLegend(true);
    plot.addLegendItem(CurvePlotLegendItem("one"));
    QImage image(1200, 500, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // The rectangle is offset in both directions, so a layout that started at the origin of the
    // image would fall outside it.
    const QRect right(600, 50, 600, 400);
    for (Qt::AlignmentFlag side : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignTop, Qt::AlignBottom}) {
        plot.setLegendAlignment(side);
        QPainter p(&image);
        plot.print(p, right, 1.0);
        p.end();
        // print() leaves the plot with the layout made for this rectangle, so the getters now
        // answer in image coordinates.
        for (const QRect &r :
             {plot.dataRect(), plot.horizontalScaleRect(), plot.horizontalTitleRect(),
              plot.verticalScaleRect(), plot.verticalTitleRect()})
            QVERIFY2(
                right.contains(r),
                qPrintable(
                    QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }
    // The print erased only its own rectangle.
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
    // One pixel inside the corner the default white background must have replaced the black fill.
    QCOMPARE(image.pixelColor(601, 51), QColor(Qt::white));
}

// Decimals must be added when the step needs them: with one decimal, 0.02 would read "0.0" like
// its neighbour 0. In binary arithmetic 0.3 less three steps of 0.1 is slightly negative and would
// read "-0.0", as would the end -0.004. Both must be written "0.0".
void TestCurvePlotScale::scaleNumbers_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid");
    QTest::addColumn<double>("gridStart");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QStringList>("expected"); // painted among the numbers

    // A grid step finer than a precision set by hand.
    QTest::newRow("step 0.02, precision 1")
        << -0.02 << 0.26 << 0.02 << 0.0 << 1 << QStringList{"-0.02", "0.00", "0.02", "0.26"};
    QTest::newRow("step 0.25, precision 0")
        << -0.25 << 2.0 << 0.25 << 0.0 << 0 << QStringList{"-0.25", "0.00", "0.25", "1.75"};
    // Grid lines counted down from a start above 0 meet 0 a rounding error below it.
    QTest::newRow("rounding error below 0") << -0.5 << 0.5 << 0.1 << 0.3 << 1
                                            << QStringList{"-0.1", "0.0", "0.1"};
    // The lower end away from every grid line is written at its own value.
    QTest::newRow("lower end just below 0") << -0.004 << 0.996 << 0.1 << 0.05 << 1
                                            << QStringList{"0.0", "0.1"};
    // A step of 1 needs no decimals, but the precision set by hand is higher and must not be
    // reduced.
    QTest::newRow("coarser precision kept")
        << 0.0 << 10.0 << 1.0 << 0.0 << 2 << QStringList{"0.00", "1.00", "10.00"};
}

// Scale numbers one grid step apart never read alike, and none reads "-0".
void TestCurvePlotScale::scaleNumbers()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, grid);
    QFETCH(double, gridStart);
    QFETCH(int, precision);
    QFETCH(QStringList, expected);
    // The expected texts have a decimal point, so the locale must not depend on the machine. The
    // setting holds for the whole process from here on.
    QLocale::setDefault(QLocale::c());
    CurvePlot plot;
    plot.setScaleType(CurvePlot::ScaleFixed);
    // Numbers of the horizontal scale would mix with the vertical ones in the painted texts and
    // could repeat them.
    plot.setShowHorzScale(false);
    plot.setVertMinMax(min, max);
    plot.setVertGrid(grid);
    // The start comes after the range, because the range setters can move it.
    plot.setVertGridStart(gridStart);
    plot.setVertPrecision(precision);
    plot.resize(300, 500);
    const QStringList numbers = paintedTexts(&plot);
    QVERIFY(!numbers.isEmpty());
    // A set drops duplicates, so equal sizes prove that no two numbers read alike.
    QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size());
    // Matches "-0" and "-0.00" but not "-0.02", as only zeros may follow the point.
    const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    for (const QString &n : numbers)
        QVERIFY2(!negativeZero.match(n).hasMatch(), qPrintable(numbers.join(' ')));
    // The rows list only some of the painted numbers, so each is looked up and the others are not
    // compared.
    for (const QString &e : expected)
        QVERIFY2(numbers.contains(e), qPrintable(e + " not in " + numbers.join(' ')));
}

// The macro supplies main() with the application object that widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCurvePlotScale)
#include "tst_curveplotscale.moc"
