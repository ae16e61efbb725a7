/*
 * Checks the arithmetic behind grid steps, number labels and size limits, first as plain functions
 * and then through the widgets that use it. A slot ending in _data builds a table, and Qt Test
 * then runs the slot of the same name once per row. The two halves meet only through the column
 * names and types, which addColumn and QFETCH must spell alike. Expected values are mostly
 * literals, so a changed rule shows up as a failing row; the widget tests compare with the plain
 * functions instead. The class has no fields, so tests and rows pass nothing on to each other.
 */
#include "plotdeck4/curveplot.h"
#include "plotdeck4/glstimuliframe.h"
#include "plotdeck4/multiplot.h"
#include "plotdeck4/onlinestrip.h"
#include "plotdeck4/plot.h"
#include "plotdeck4/plotmath.h"
#include "plotdeck4/polarplot.h"
#include "plotdeck4/powergauge.h"
#include "plotdeck4/textlineframe.h"
#include "plotdeck4/visualtarget.h"

#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

// What a widget holds after a setter: a count or a length.
using Reading = std::function<int()>;
// Qt Test keeps table cells by metatype, so addColumn<Reading> and QFETCH(Reading, ...) need this
// declaration, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(Reading)

class TestPlotMath : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void fastSqrtIsClose_data();
    void fastSqrtIsClose();
    void gridSteps_data();
    void gridSteps();
    void widgetsUseTheirRule_data();
    void widgetsUseTheirRule();
    void gridPrecisionByDecade();
    void stepDecimals_data();
    void stepDecimals();
    void negativeZero_data();
    void negativeZero();
    void spansBeyondTheDouble_data();
    void spansBeyondTheDouble();
    void readableNumbers_data();
    void readableNumbers();
    void bounds_data();
    void bounds();
    void widgetsTakeTheBounds_data();
    void widgetsTakeTheBounds();
};

void TestPlotMath::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("down");
    QTest::addColumn<double>("up");
    QTest::newRow("positive") << 7.3 << 2.0 << 6.0 << 8.0;
    QTest::newRow("negative") << -7.3 << 2.0 << -8.0 << -6.0;
    // A value already on a step stays there in both directions; rounding up must not move on to 8.
    QTest::newRow("on step") << 6.0 << 2.0 << 6.0 << 6.0;
    QTest::newRow("above half") << 7.9 << 2.0 << 6.0 << 8.0;
    // 3 * 0.1 is not the same double as 0.3, which is why rounding() compares with a tolerance.
    QTest::newRow("fraction step") << 0.37 << 0.1 << 0.3 << 0.4;
    QTest::newRow("zero") << 0.0 << 5.0 << 0.0 << 0.0;
    // A step of 0 gives 0 both ways instead of the infinity or NaN of a division by it. Either of
    // those would also fail the "< 1e-9" check, since comparisons with NaN are false.
    QTest::newRow("step 0") << 7.3 << 0.0 << 0.0 << 0.0;
    QTest::newRow("step 0, negative") << -2.0 << 0.0 << 0.0 << 0.0;
}

void TestPlotMath::rounding()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, down);
    QFETCH(double, up);
    QVERIFY(qAbs(roundDownToStep(value, step) - down) < 1e-9);
    QVERIFY(qAbs(roundUpToStep(value, step) - up) < 1e-9);
}

void TestPlotMath::fastSqrtIsClose_data()
{
    QTest::addColumn<float>("x");
    for (float x : {0.0f, 1e-4f, 1.0f, 2.0f, 100.0f, 12345.0f, 4.0e6f})
        QTest::newRow(qPrintable(QString::number(double(x)))) << x;
}

void TestPlotMath::fastSqrtIsClose()
{
    QFETCH(float, x);
    const float r = fastSqrt(x);
    // The bound is relative, 1e-4 of the root, plus a small absolute part that lets x = 0 differ
    // by up to 1e-7. For 4.0e6 the root is 2000, so an error of about 0.2 passes.
    QVERIFY(std::fabs(r - std::sqrt(x)) <= 1e-4f * std::sqrt(x) + 1e-7f);
}

// The steps each widget took before the rule became one function.
void TestPlotMath::gridSteps_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("step");
    const QString p = "plot", m = "multiplot", c = "curveplot", s = "selector";
    QTest::newRow("plot 1") << p << 1.0 << 0.1;
    QTest::newRow("plot 1.99") << p << 1.99 << 0.1;
    // A limit belongs to the coarser side: 1.99 still takes 0.1, about 20 steps, while 2 takes
    // 0.2, exactly 10. The rows at 3 and 6 hold the same for the next two changes.
    QTest::newRow("plot 2") << p << 2.0 << 0.2;
    QTest::newRow("plot 2.5") << p << 2.5 << 0.2;
    QTest::newRow("plot 3") << p << 3.0 << 0.5;
    QTest::newRow("plot 5.9") << p << 5.9 << 0.5;
    QTest::newRow("plot 6") << p << 6.0 << 1.0;
    // The step scales with the decade of the range: 150 is 1.5 * 100, so it takes 0.1 * 100 = 10.
    // Likewise 0.04 is 4 * 0.01 and takes 0.5 * 0.01 = 0.005.
    QTest::newRow("plot 150") << p << 150.0 << 10.0;
    QTest::newRow("plot 0.04") << p << 0.04 << 0.005;
    QTest::newRow("multiplot 2.9") << m << 2.9 << 0.1;
    QTest::newRow("multiplot 4") << m << 4.0 << 0.2;
    QTest::newRow("multiplot 5.1") << m << 5.1 << 0.5;
    QTest::newRow("multiplot 9.9") << m << 9.9 << 0.5;
    QTest::newRow("multiplot 3600") << m << 3600.0 << 200.0;
    QTest::newRow("multiplot 10") << m << 10.0 << 1.0;
    QTest::newRow("curveplot 1.5") << c << 1.5 << 0.1;
    QTest::newRow("curveplot 1.6") << c << 1.6 << 0.2;
    QTest::newRow("curveplot 3.4") << c << 3.4 << 0.2;
    QTest::newRow("curveplot 3.6") << c << 3.6 << 0.5;
    QTest::newRow("curveplot 7.4") << c << 7.4 << 0.5;
    QTest::newRow("curveplot 8") << c << 8.0 << 1.0;
    QTest::newRow("curveplot 100") << c << 100.0 << 10.0;
    QTest::newRow("selector 1.5") << s << 1.5 << 0.1;
    QTest::newRow("selector 2.5") << s << 2.5 << 0.2;
    QTest::newRow("selector 4") << s << 4.0 << 0.3;
    QTest::newRow("selector 7") << s << 7.0 << 0.5;
    // The same 3600 gives 200 under the multiplot rule and 300 here, as this rule has a step of 3
    // between 2 and 5.
    QTest::newRow("selector 3600") << s << 3600.0 << 300.0;
}

// Names other than the three tested fall through to the selector's rule, so a new widget name in
// the table needs its own branch here.
static const GridStepRule &ruleOf(const QString &widget)
{
    if (widget == "plot")
        return plotGridRule;
    if (widget == "multiplot")
        return multiPlotGridRule;
    if (widget == "curveplot")
        return curvePlotGridRule;
    return positionSelectorGridRule;
}

void TestPlotMath::gridSteps()
{
    QFETCH(QString, widget);
    QFETCH(double, range);
    QFETCH(double, step);
    QCOMPARE(niceGridStep(range, ruleOf(widget)), step);
}

void TestPlotMath::widgetsUseTheirRule_data()
{
    // A widget wired to another's rule is caught only where the two differ. At 8, for example, the
    // curve plot takes 1 while the multiplot is still at 0.5.
    QTest::addColumn<double>("range");
    // Ranges where the three rules give different steps.
    for (double r : {1.8, 2.5, 3.2, 4.5, 5.5, 7.0, 8.0})
        QTest::newRow(qPrintable(QString::number(r))) << r;
}

void TestPlotMath::widgetsUseTheirRule()
{
    QFETCH(double, range);
    Plot plot;
    plot.setScaleType(Plot::ScaleFixed);
    plot.setAutoGrid(true);
    // The scale starts at 10 so that the step has to come from the span, not from the upper end:
    // for 2.5 the scale is 10 to 12.5 and the grid must be 0.2. With the automatic grid on, no
    // separate adjust call is made, unlike for the widgets below.
    plot.setScale(10.0, 10.0 + range);
    QCOMPARE(plot.grid(), niceGridStep(range, plotGridRule));

    MultiPlot multi;
    multi.setHorzScale(0.0, range);
    // The grid is adjusted after the range is set, so that it is worked out from this range.
    multi.adjustHorzGrid();
    QCOMPARE(multi.horzGrid(), niceGridStep(range, multiPlotGridRule));

    CurvePlot curves;
    curves.setHorzMinMax(0.0, range);
    curves.adjustGrid();
    QCOMPARE(curves.horzGrid(), niceGridStep(range, curvePlotGridRule));

    PolarPlot polar;
    polar.setMinMax(0.0, range);
    polar.adjustGrid();
    QCOMPARE(polar.scaleGrid(), niceGridStep(range, polarPlotGridRule));
}

void TestPlotMath::gridPrecisionByDecade()
{
    QCOMPARE(gridPrecision(5.0), 0);
    QCOMPARE(gridPrecision(1.0), 0);
    QCOMPARE(gridPrecision(0.5), 1);
    QCOMPARE(gridPrecision(0.05), 2);
    QCOMPARE(gridPrecision(0.005), 3);
    QCOMPARE(gridPrecision(0.0005), 4);
    QCOMPARE(gridPrecision(0.00005), 5);
    // Precision grows by one per decade below 1 but stops at 5, so 1e-9 does not ask for 9
    // decimals.
    QCOMPARE(gridPrecision(1e-9), 5);
}

void TestPlotMath::stepDecimals_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::newRow("5") << 5.0 << 0;
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("2.5") << 2.5 << 1;
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("0.1") << 0.1 << 1;
    // The digits of the step count, not just its decade: 0.25 needs 2 decimals, where 0.5 from the
    // same decade needs 1.
    QTest::newRow("0.25") << 0.25 << 2;
    QTest::newRow("0.02") << 0.02 << 2;
    QTest::newRow("0.002") << 0.002 << 3;
    QTest::newRow("0.00005") << 0.00005 << 5;
    QTest::newRow("2e-7, beyond the grid precision") << 2e-7 << 7;
    // A step without a finite decimal form is cut after a few digits: 0.333 here and 333.33 in the
    // next row.
    QTest::newRow("1/3") << 1.0 / 3.0 << 3;
    QTest::newRow("1000/3") << 1000.0 / 3.0 << 2;
    QTest::newRow("0") << 0.0 << 0;
    // Steps that cannot space a grid (zero, negative, NaN, infinite) give 0 decimals, so -0.5
    // gives 0 although 0.5 gives 1.
    QTest::newRow("negative") << -0.5 << 0;
    QTest::newRow("not a number") << std::nan("") << 0;
    QTest::newRow("infinite") << HUGE_VAL << 0;
}

void TestPlotMath::stepDecimals()
{
    QFETCH(double, step);
    QFETCH(int, decimals);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QCOMPARE(::stepDecimals(step), decimals);
}

void TestPlotMath::negativeZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("shown");
    QTest::newRow("-0.04 with 1 decimal") << -0.04 << 1 << 0.0;
    // -0.06 would print as -0.1, a real negative, so it comes back unchanged and not rounded.
    // -0.04 above would print as -0.0 and becomes plain 0.
    QTest::newRow("-0.06 with 1 decimal") << -0.06 << 1 << -0.06;
    QTest::newRow("-0.04 with 2 decimals") << -0.04 << 2 << -0.04;
    // In doubles this difference is about -5.6e-17 rather than 0.
    QTest::newRow("rounding error below 0") << (0.3 - 3 * 0.1) << 1 << 0.0;
    QTest::newRow("-0.0") << -0.0 << 0 << 0.0;
    QTest::newRow("-0.4 with no decimals") << -0.4 << 0 << 0.0;
    QTest::newRow("positive kept") << 0.04 << 2 << 0.04;
}

void TestPlotMath::negativeZero()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, shown);
    const double got = withoutNegativeZero(value, decimals);
    QCOMPARE(got, shown);
    // -0.0 equals 0.0 in the comparison above, so the sign needs a check of its own.
    QCOMPARE(std::signbit(got), std::signbit(shown));
}

void TestPlotMath::spansBeyondTheDouble_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("parts");
    const double big = std::numeric_limits<double>::max();
    QTest::newRow("plain") << -5.0 << 105.25 << 50.0 << 200.0;
    // hi - lo is twice DBL_MAX and overflows to infinity. The value lies 1.5 of those 2 parts
    // above lo, a fraction of 0.75, so 160 parts give 120.
    QTest::newRow("whole double range") << -big << big << big / 2 << 160.0;
    QTest::newRow("whole range, at lo") << -big << big << -big << 160.0;
    QTest::newRow("whole range, at hi") << -big << big << big << 160.0;
    // A finite span whose product with the pixels overflows.
    QTest::newRow("half the range") << -big << -big / 2 << -big * 0.75 << 160.0;
    // The low end is -big / 20, which makes the span 1.05 times DBL_MAX, just enough to overflow.
    QTest::newRow("0 to DBL_MAX") << -big / 20 << big << big / 3 << 1000.0;
}

// The span helpers give what long double arithmetic gives, where the span or its products
// would overflow a double.
void TestPlotMath::spansBeyondTheDouble()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, value);
    QFETCH(double, parts);
    // The reference relies on long double having a wider exponent range than double; where the two
    // are the same type, this span would overflow as well.
    const long double span = (long double)hi - lo;
    const long double fraction = ((long double)value - lo) / span;
    const auto near = [](double got, long double want) {
        // The error is relative for results above 1 and absolute below, so that an expected 0, as
        // at lo, can still be met.
        return std::fabs(got - double(want)) <= 1e-12 * std::max(1.0L, std::fabs(want));
    };
    QCOMPARE(spanOverflows(lo, hi), !std::isfinite(hi - lo));
    QVERIFY(near(fractionOfSpan(value, lo, hi), fraction));
    // Parts per span can be near 4e-307 for the whole double range, far below the absolute
    // tolerance, and even a result of 0 would pass. Scaling both sides by 1e300 makes the
    // comparison count.
    QVERIFY(near(partsPerSpan(parts, lo, hi) * 1e300, parts / span * 1e300L));
    QVERIFY(near(partsAt(parts, value, lo, hi), parts * fraction));
    // Where the direct formula does not overflow, partsAt must agree with it. Only the "plain" row
    // gets here: 200 * 55 / 110.25, about 99.77. The half range row has a finite span, but 160 *
    // big / 4 overflows.
    if (!spanOverflows(lo, hi) && std::isfinite(parts * (value - lo)))
        QCOMPARE(partsAt(parts, value, lo, hi), parts * (value - lo) / (hi - lo));
}

void TestPlotMath::readableNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed") << 1234.5 << "C"
                           << "1234.500";
    QTest::newRow("just below 1e15") << 999999999999999.0 << "C"
                                     << "999999999999999.000";
    // From 1e15 on the text changes to an exponent and the 3 decimals no longer apply; up to 15
    // significant digits are shown, as the -DBL_MAX row has.
    QTest::newRow("1e15") << 1e15 << "C"
                          << "1e+15";
    QTest::newRow("1e200") << 1e200 << "C"
                           << "1e+200";
    QTest::newRow("-DBL_MAX") << -std::numeric_limits<double>::max() << "C"
                              << "-1.79769313486232e+308";
    QTest::newRow("Polish") << 2.5e20 << "pl_PL"
                            << "2,5e+20";
    QTest::newRow("Polish fixed") << -0.5 << "pl_PL"
                                  << "-0,500";
}

void TestPlotMath::readableNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    // QTEST reads the expected value from the "text" column itself, so that column has no QFETCH.
    QTEST(readableNumber(value, 3, QLocale(locale)), "text");
}

void TestPlotMath::bounds_data()
{
    // The functions are called while the table is built; bounds() only compares two ints. Yes or
    // no answers are stored as 1 or 0 to share the column.
    QTest::addColumn<int>("got");
    QTest::addColumn<int>("expected");
    const int most = std::numeric_limits<int>::max();
    QTest::newRow("plots") << boundedCount(most, WidgetCount::Plots) << 1024;
    QTest::newRow("gauge sections") << boundedCount(most, WidgetCount::GaugeSections) << 4096;
    QTest::newRow("strip signals") << boundedCount(most, WidgetCount::StripSignals) << 256;
    QTest::newRow("count at its bound") << boundedCount(256, WidgetCount::StripSignals) << 256;
    QTest::newRow("count below") << boundedCount(3, WidgetCount::Plots) << 3;
    // boundedCount limits only from above, so -5 passes through unchanged.
    QTest::newRow("negative count left to the setter")
        << boundedCount(-5, WidgetCount::GaugeSections) << -5;
    QTest::newRow("pixels") << boundedPixels(most) << QWIDGETSIZE_MAX;
    QTest::newRow("pixels within") << boundedPixels(30) << 30;
    QTest::newRow("negative pixels") << boundedPixels(-1) << 0;
    // The second argument replaces the default lower limit of 0, which turned -1 into 0 in the row
    // above.
    QTest::newRow("negative pixels allowed")
        << boundedPixels(std::numeric_limits<int>::min(), -QWIDGETSIZE_MAX) << -QWIDGETSIZE_MAX;
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("grid step") << int(isGridStep(1e9)) << 1;
    QTest::newRow("largest grid step") << int(isGridStep(std::numeric_limits<double>::max())) << 1;
    QTest::newRow("infinite grid step") << int(isGridStep(inf)) << 0;
    QTest::newRow("NaN grid step") << int(isGridStep(qQNaN())) << 0;
    QTest::newRow("zero grid step") << int(isGridStep(0.0)) << 0;
    QTest::newRow("negative grid step") << int(isGridStep(-1.0)) << 0;
    QTest::newRow("8K screen buffered") << int(isBufferedSize(QSize(7680, 4320))) << 1;
    QTest::newRow("two 8K screens' area buffered") << int(isBufferedSize(QSize(8192, 8192))) << 1;
    // 8192 x 8192, or 67,108,864 pixels, is still buffered; one more row of pixels is too much.
    QTest::newRow("larger not buffered") << int(isBufferedSize(QSize(8192, 8193))) << 0;
    // The product of these sides, about 2.8e14, does not fit an int, so the area has to be
    // computed in a wider type.
    QTest::newRow("largest widget not buffered")
        << int(isBufferedSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))) << 0;
    QTest::newRow("empty not buffered") << int(isBufferedSize(QSize(0, 100))) << 0;
}

void TestPlotMath::bounds()
{
    QFETCH(int, got);
    QFETCH(int, expected);
    QCOMPARE(got, expected);
}

void TestPlotMath::widgetsTakeTheBounds_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<int>("expected");
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // The row stores a function, and the widget is created only when widgetsTakeTheBounds() calls
    // it. By then the locals here are gone, hence the capture by copy. The expected count comes
    // from boundedCount, whose limits bounds_data() pins as numbers.
    QTest::newRow("plots") << Reading([=] {
        MultiPlot w;
        w.setPlotCount(most);
        return w.plotCount();
    }) << boundedCount(most, WidgetCount::Plots);
    QTest::newRow("gauge sections") << Reading([=] {
        PowerGauge w;
        w.setSectionCount(most);
        return w.sectionCount();
    }) << boundedCount(most, WidgetCount::GaugeSections);
    QTest::newRow("strip signals") << Reading([=] {
        OnlineStrip w;
        w.setSignalCount(most);
        return w.signalCount();
    }) << boundedCount(most, WidgetCount::StripSignals);
    QTest::newRow("lamp width") << Reading([=] {
        GlStimuliFrame w;
        w.setStimulusSize(QSize(most, 3));
        return w.stimulusSize().width();
    }) << QWIDGETSIZE_MAX;
    QTest::newRow("negative lamp height") << Reading([=] {
        GlStimuliFrame w;
        w.setStimulusSize(QSize(3, -4));
        return w.stimulusSize().height();
    }) << 0;
    QTest::newRow("target line width") << Reading([=] {
        VisualTarget w;
        w.setActiveLineWidth(most);
        return w.getActiveLineWidth();
    }) << QWIDGETSIZE_MAX;
    QTest::newRow("top margin") << Reading([=] {
        TextLineFrame w;
        w.setTopMargin(most);
        w.setBottomMargin(most);
        return w.topMargin();
    }) << QWIDGETSIZE_MAX;
    // Margins may be negative, so the limit is mirrored below 0, while the lamp height of -4 above
    // becomes 0.
    QTest::newRow("negative left margin") << Reading([=] {
        TextLineFrame w;
        w.setLeftMargin(least);
        return w.leftMargin();
    }) << -QWIDGETSIZE_MAX;
}

// Each widget takes its bound from the one home.
void TestPlotMath::widgetsTakeTheBounds()
{
    QFETCH(Reading, reading);
    QFETCH(int, expected);
    QCOMPARE(reading(), expected);
}

// Widgets need a QApplication, which this main creates before the tests run. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPlotMath)
#include "tst_plotmath.moc"
