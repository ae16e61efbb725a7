/*
 * Checks the Plot class on its own, without a widget: how it picks a scale and grid, how it stores
 * samples of different number types, and how it thins them to screen points. setData feeds a plot,
 * and the scale follows from samples, scale type and calibration. getPlotData then emits a point
 * where time or value has moved by more than a pixel, and streamPlotData has to give the same
 * points in batches. Expected results are hand-worked rows or come from a plain loop written here.
 * Slots ending in `_data` fill the tables for the slots they are named after.
 */
#include "plotdeck4/plot.h"
#include "sampletypes.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(QVector<double>)
Q_DECLARE_METATYPE(QVector<int>)

namespace {

template<typename T> QVector<T> ramp(int n)
{
    QVector<T> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = T(i);
    return v;
}

// Fills a plot with values of the type with the given index.
bool setTyped(Plot &plot, int type, const QVector<double> &values)
{
    // withSampleType turns the run-time type into a value of the matching C++ type; only the type
    // of `tag` is used. The values go in by a plain cast, so a row may hold just what its type can
    // represent, and NaN only for float and double.
    return withSampleType(type, [&](auto tag) {
        using T = decltype(tag);
        QVector<T> v;
        for (double d : values)
            v.append(T(d));
        return plot.setData(v, 0, -1);
    });
}

// Indexes of the samples that getPlotData emits, found through a matrix that
// maps time to x = sample index.
QVector<int> emittedIndexes(Plot &plot, const QRect &rect, double timeSpan, int capacity = 1000,
                            int *result = nullptr)
{
    // Time divided by the sample period gives the index as x, as long as the time offset is 0. The
    // y factor of 0 sets every y to 0, so the matrix plays no part in which samples pass: the
    // thresholds come from the rectangle, the time span and the scale.
    QTransform m;
    m.scale(1 / plot.timePerSample(), 0);
    QVector<PlotPoint> buf(qMax(capacity, 1));
    PlotPoint *p = buf.data();
    const int n = plot.getPlotData(rect, m, p, capacity, timeSpan);
    if (result)
        *result = n;
    QVector<int> idx;
    // When the capacity does not suffice, n is -1 and the loop adds nothing; a caller that needs
    // the number itself asks for `result`.
    for (int i = 0; i < n; ++i)
        idx.append(p[i].x);
    return idx;
}

} // namespace

class TestPlot : public QObject
{
    Q_OBJECT
private slots:
    void newPlotDefaults();
    void automaticScale_data();
    void automaticScale();
    void automaticScaleOfEveryType_data();
    void automaticScaleOfEveryType();
    void tracingScale_data();
    void tracingScale();
    void tracingScaleSkipsLostSamples_data();
    void tracingScaleSkipsLostSamples();
    void fixedScaleAndGrid_data();
    void fixedScaleAndGrid();
    void hiddenPlotKeepsScale();
    void manualGridWithoutAutoGrid();
    void calibration();
    void copyKeepsEverything();

    void setDataRejects_data();
    void setDataRejects();
    void setDataFromArray();
    void onlyOneTypedVectorHoldsSamples();
    void dataRange();
    void getData_data();
    void getData();

    void reductionTimeThreshold();
    void reductionValueThresholdPerType_data();
    void reductionValueThresholdPerType();
    void reductionCalibratedThreshold_data();
    void reductionCalibratedThreshold();
    void reductionCapacity_data();
    void reductionCapacity();
    void reductionMapsAndRounds();
    void reductionMatchesPlainLoop_data();
    void reductionMatchesPlainLoop();
    void streamedReductionMatchesWhole_data();
    void streamedReductionMatchesWhole();
    void streamedLinesBreakAtLostSamples_data();
    void streamedLinesBreakAtLostSamples();
};

void TestPlot::newPlotDefaults()
{
    Plot p;
    QCOMPARE(p.scaleMin(), 0.0);
    QCOMPARE(p.scaleMax(), 10.0);
    QCOMPARE(p.grid(), 1.0);
    QCOMPARE(p.precision(), 0);
    QVERIFY(p.showPlot());
    QVERIFY(p.autoGrid());
    QVERIFY(!p.isData());
    QCOMPARE(p.dataType(), Plot::Double);
    QCOMPARE(p.scaleType(), Plot::ScaleAutomatic);
    QCOMPARE(p.timePerSample(), 1.0);
    QCOMPARE(p.sampleCount(), 0);
}

void TestPlot::automaticScale_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<bool>("calibUse");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("grid"); // negative: not checked
    QTest::addColumn<int>("precision");

    // Margins of a twentieth are added in turn: 0 - 100 / 20 = -5 first, then 100 + (100 + 5) / 20
    // = 105.25, the upper one taken from the span already widened.
    QTest::newRow("0..100") << QVector<double> {0, 50, 100} << false << 1.0 << 0.0 << -5.0 << 105.25
                            << 10.0 << 0;
    QTest::newRow("constant") << QVector<double> {3, 3, 3} << false << 1.0 << 0.0 << 2.999 << 3.001
                              << -1.0 << 4;
    // The margins are taken in raw units and calibrated afterwards as (raw - offset) / factor: -5
    // / 2 = -2.5 and 105.25 / 2 = 52.625.
    QTest::newRow("calibrated") << QVector<double> {100, 0} << true << 2.0 << 0.0 << -2.5 << 52.625
                                << 5.0 << 0;
    QTest::newRow("calibrated offset")
        << QVector<double> {4, 24} << true << 2.0 << 4.0 << -0.5 << 10.525 << 1.0 << 0;
    QTest::newRow("single sample")
        << QVector<double> {-7} << false << 1.0 << 0.0 << -7.001 << -6.999 << -1.0 << 4;
    // A negative factor turns the calibrated ends round: they stay in order.
    QTest::newRow("calibrated, factor -2")
        << QVector<double> {100, 0} << true << -2.0 << 0.0 << -52.625 << 2.5 << 5.0 << 0;
    // Raw 4 to 24 widens to 3 to 25.05; (3 - 4) / -0.5 = 2 becomes the maximum and (25.05 - 4) /
    // -0.5 = -42.1 the minimum.
    QTest::newRow("calibrated, factor -0.5, offset")
        << QVector<double> {4, 24} << true << -0.5 << 4.0 << -42.1 << 2.0 << 5.0 << 0;
    // Lost samples (NaN) and infinities have no place on the scale.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // An ordering comparison with NaN is false, so a search that starts from the first sample
    // would never leave it; the range has to start from a finite one.
    QTest::newRow("NaN first") << QVector<double> {nan, 0, 50, 100} << false << 1.0 << 0.0 << -5.0
                               << 105.25 << 10.0 << 0;
    QTest::newRow("NaN and infinities between")
        << QVector<double> {0, inf, nan, 50, -inf, 100} << false << 1.0 << 0.0 << -5.0 << 105.25
        << 10.0 << 0;
    QTest::newRow("only NaN: the scale without data")
        << QVector<double> {nan, nan, -inf} << false << 1.0 << 0.0 << 0.0 << 10.0 << 1.0 << 0;
    // Finite samples near the double's limits: the margins are taken without overflow and
    // the ends kept within the double's range; the grid step fits the span all the same.
    const double big = std::numeric_limits<double>::max();
    QTest::newRow("-DBL_MAX and DBL_MAX")
        << QVector<double> {-big, 0, big} << false << 1.0 << 0.0 << -big << big << 5e307 << 0;
    QTest::newRow("0 and DBL_MAX")
        << QVector<double> {0, big} << false << 1.0 << 0.0 << -big / 20 << big << 1e307 << 0;
    // The lower end is cut off at -DBL_MAX first, and the upper margin is measured from that end:
    // (big / 2) / 20 = big / 40.
    QTest::newRow("-DBL_MAX and -DBL_MAX/2") << QVector<double> {-big / 2, -big} << false << 1.0
                                             << 0.0 << -big << -big / 2 + big / 40 << 1e307 << 0;
    // A constant far from zero, where 0.001 vanishes: a billionth of the value instead.
    QTest::newRow("constant 1e200") << QVector<double> {1e200, 1e200} << false << 1.0 << 0.0
                                    << 1e200 - 1e191 << 1e200 + 1e191 << -1.0 << 0;
    QTest::newRow("constant DBL_MAX")
        << QVector<double> {big} << false << 1.0 << 0.0 << big - big * 1e-9 << big << -1.0 << 0;
    // The raw maximum divided by 0.5 would be twice DBL_MAX, so the upper end is held at DBL_MAX
    // after calibration.
    QTest::newRow("DBL_MAX, calibrated 0.5")
        << QVector<double> {big / 4, big} << true << 0.5 << 0.0
        << (big / 4 - (big - big / 4) / 20) / 0.5 << big << -1.0 << 0;
    QTest::newRow("only NaN, calibrated: the scale without data")
        << QVector<double> {nan} << true << -2.0 << 0.0 << 0.0 << 10.0 << 1.0 << 0;
}

void TestPlot::automaticScale()
{
    QFETCH(QVector<double>, samples);
    QFETCH(bool, calibUse);
    QFETCH(double, factor);
    QFETCH(double, offset);
    Plot p;
    // Calibration goes in before the samples, because its setters do not recompute the scale;
    // setData does.
    p.setCalibUse(calibUse);
    p.setCalibFactor(factor);
    p.setCalibOffset(offset);
    QVERIFY(p.setData(samples, 0, -1));
    QTEST(p.scaleMin(), "min");
    QTEST(p.scaleMax(), "max");
    QFETCH(double, grid);
    if (grid >= 0)
        QCOMPARE(p.grid(), grid);
    QTEST(p.precision(), "precision");
}

void TestPlot::automaticScaleOfEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");

    QTest::newRow("int8") << int(Plot::Int8) << QVector<double> {-128, 5, 127} << -128.0 << 127.0;
    QTest::newRow("uint8") << int(Plot::UInt8) << QVector<double> {200, 255, 1} << 1.0 << 255.0;
    QTest::newRow("int16") << int(Plot::Int16) << QVector<double> {-32768, 32767} << -32768.0
                           << 32767.0;
    QTest::newRow("uint16") << int(Plot::UInt16) << QVector<double> {65535, 0} << 0.0 << 65535.0;
    QTest::newRow("int32") << int(Plot::Int32) << QVector<double> {-2147483648.0, 1}
                           << -2147483648.0 << 1.0;
    QTest::newRow("uint32 unsigned")
        << int(Plot::UInt32) << QVector<double> {4294967295.0, 7} << 7.0 << 4294967295.0;
    QTest::newRow("int64") << int(Plot::Int64) << QVector<double> {-1e15, 1e15} << -1e15 << 1e15;
    // 1e19 lies above the signed 64-bit maximum of about 9.2e18, so a detour through qint64 would
    // lose it.
    QTest::newRow("uint64 unsigned")
        << int(Plot::UInt64) << QVector<double> {1e19, 2} << 2.0 << 1e19;
    QTest::newRow("float") << int(Plot::Float) << QVector<double> {-0.5, 0.25} << -0.5 << 0.25;
    QTest::newRow("double") << int(Plot::Double) << QVector<double> {1e-3, -2e-3} << -2e-3 << 1e-3;
}

void TestPlot::automaticScaleOfEveryType()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, samples);
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    Plot p;
    QVERIFY(setTyped(p, type, samples));
    QCOMPARE(int(p.dataType()), type);
    QCOMPARE(p.dataSize(), samples.size());
    // The same rule as in the automatic scale table. For int8: -128 - 255 / 20 = -140.75, then 127
    // + 267.75 / 20 = 140.3875. Neither the span nor the ends fit an int8, so the reckoning cannot
    // be done in the sample's own type.
    const double lo = dataMin - (dataMax - dataMin) / 20;
    QCOMPARE(p.scaleMin(), lo);
    QCOMPARE(p.scaleMax(), dataMax + (dataMax - lo) / 20);
}

void TestPlot::tracingScale_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("calibUse");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("half"); // of the width

    // Samples equal their index, so the mean is the middle of the window.
    QTest::newRow("3000 shown: all") << 3000 << 0 << 3000 << false << 1499.5 << 1.0;
    // The mean is taken over 3000 samples around the middle of the shown range: 10000 / 2 - 1500 =
    // 3500 is the first.
    QTest::newRow("10000 shown: 3500..6499") << 10000 << 0 << 10000 << false << 4999.5 << 1.0;
    QTest::newRow("5000 from 1000: 2000..4999") << 8000 << 1000 << 5000 << false << 3499.5 << 1.0;
    // The odd count tells the window apart from the whole range: 0 to 2999 average 1499.5, all
    // 3001 samples would average 1500.
    QTest::newRow("3001 shown: 1500 centred") << 3001 << 0 << 3001 << false << 1499.5 << 1.0;
    // raw mean 10 -> (10-4)/2
    QTest::newRow("calibrated") << 21 << 0 << 21 << true << 3.0 << 1.0;
    // The width of -DBL_MAX..DBL_MAX exceeds a double; the ends stay finite.
    QTest::newRow("width beyond a double")
        << 3000 << 0 << 3000 << false << 1499.5 << std::numeric_limits<double>::max();
}

void TestPlot::tracingScale()
{
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, calibUse);
    QFETCH(double, centre);
    QFETCH(double, half);
    Plot p;
    // The tracing scale keeps the width set here, 2 * half, and moves only its centre.
    p.setScale(-half, half);
    p.setCalibUse(calibUse);
    p.setCalibFactor(2);
    p.setCalibOffset(4);
    p.setScaleType(Plot::ScaleTracing);
    QVERIFY(p.setData(ramp<double>(size), first, count));
    // With half at DBL_MAX the centre of 1499.5 disappears in rounding, so the expected ends are
    // exactly -DBL_MAX and DBL_MAX.
    QCOMPARE(p.scaleMin(), centre - half);
    QCOMPARE(p.scaleMax(), centre + half);
}

void TestPlot::tracingScaleSkipsLostSamples_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<double>("centre");
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN first") << QVector<double> {nan, 2, 4} << 3.0;
    QTest::newRow("NaN and infinities") << QVector<double> {2, inf, nan, -inf, 4} << 3.0;
    // Without a finite sample there is no mean, and the scale of -1 to 1 set in the test stays,
    // which has its centre at 0.
    QTest::newRow("only NaN: the fixed scale") << QVector<double> {nan, nan} << 0.0;
}

void TestPlot::tracingScaleSkipsLostSamples()
{
    QFETCH(QVector<double>, samples);
    QFETCH(double, centre);
    Plot p;
    p.setScale(-1, 1);
    p.setScaleType(Plot::ScaleTracing);
    QVERIFY(p.setData(samples));
    QCOMPARE(p.scaleMin(), centre - 1);
    QCOMPARE(p.scaleMax(), centre + 1);
}

void TestPlot::fixedScaleAndGrid_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expMin");
    QTest::addColumn<double>("expMax");
    QTest::addColumn<double>("grid");
    QTest::addColumn<int>("precision");

    QTest::newRow("span 10") << 0.0 << 10.0 << 0.0 << 10.0 << 1.0 << 0;
    QTest::newRow("span 110.25") << -5.0 << 105.25 << -5.0 << 105.25 << 10.0 << 0;
    // Grid steps in this table are 1, 2 or 5 times a power of ten: a span of 3 gets 0.5, six
    // steps, and a span of 2.5 gets 0.2. The precision counts decimals up to the step's first
    // digit: 0.05 needs two, 0.0002 four.
    QTest::newRow("span 3") << 1.0 << 4.0 << 1.0 << 4.0 << 0.5 << 1;
    QTest::newRow("span 6") << 0.0 << 6.0 << 0.0 << 6.0 << 1.0 << 0;
    QTest::newRow("span 0.5") << 0.0 << 0.5 << 0.0 << 0.5 << 0.05 << 2;
    QTest::newRow("span 2.5") << 0.0 << 2.5 << 0.0 << 2.5 << 0.2 << 1;
    QTest::newRow("reversed ends put in order") << 10.0 << 0.0 << 0.0 << 10.0 << 1.0 << 0;
    // Equal ends leave no height to draw in; each moves by 0.001, and the span of 0.002 gets a
    // grid of 0.0002.
    QTest::newRow("5 to 5 widened") << 5.0 << 5.0 << 4.999 << 5.001 << 0.0002 << 4;
    // Refused: the scale set before (-20..20) stays.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN ends kept out") << nan << nan << -20.0 << 20.0 << 5.0 << 0;
    // A refused call takes over neither end: the usable 0 is dropped together with the infinite
    // maximum.
    QTest::newRow("infinite maximum kept out") << 0.0 << inf << -20.0 << 20.0 << 5.0 << 0;
    QTest::newRow("infinite ends kept out") << inf << -inf << -20.0 << 20.0 << 5.0 << 0;
}

void TestPlot::fixedScaleAndGrid()
{
    QFETCH(double, min);
    QFETCH(double, max);
    Plot p;
    QVERIFY(p.setData(QVector<double> {1000, -1000}));
    p.setScaleType(Plot::ScaleFixed);
    p.setScale(-20, 20);
    p.setScale(min, max);
    QTEST(p.scaleMin(), "expMin");
    QTEST(p.scaleMax(), "expMax");
    QFETCH(double, grid);
    // Steps such as 0.05 have no exact binary form, so the grid is compared within a billionth of
    // its value.
    QVERIFY(qAbs(p.grid() - grid) < grid * 1e-9);
    QTEST(p.precision(), "precision");
}

void TestPlot::hiddenPlotKeepsScale()
{
    Plot p;
    p.setScaleType(Plot::ScaleFixed);
    p.setShowPlot(false);
    p.setScale(-20, 20);
    QVERIFY(p.setData(QVector<double> {1, 2, 3}));
    // While hidden, the plot keeps the scale it had, here the default 0 to 10, although a new one
    // was set and samples came in. Showing it again applies the stored -20 to 20 together with its
    // grid.
    QCOMPARE(p.scaleMin(), 0.0);
    QCOMPARE(p.scaleMax(), 10.0);
    p.setShowPlot(true);
    QCOMPARE(p.scaleMin(), -20.0);
    QCOMPARE(p.scaleMax(), 20.0);
    QCOMPARE(p.grid(), 5.0);
}

void TestPlot::manualGridWithoutAutoGrid()
{
    Plot p;
    p.setAutoGrid(false);
    p.setScaleType(Plot::ScaleFixed);
    p.setGrid(0.25);
    QCOMPARE(p.precision(), 1);
    // With the automatic grid off a new scale leaves the grid alone; switching it on below
    // recomputes it at once, 1000 / 10 = 100.
    p.setScale(0, 1000);
    QCOMPARE(p.grid(), 0.25);
    QCOMPARE(p.precision(), 1);
    p.setAutoGrid(true);
    QCOMPARE(p.grid(), 100.0);
    QCOMPARE(p.precision(), 0);

    // The automatic scale always sets its own grid.
    p.setAutoGrid(false);
    p.setGrid(3);
    p.setScaleType(Plot::ScaleAutomatic);
    QCOMPARE(p.grid(), 100.0); // the fixed 0..1000 without data
}

void TestPlot::calibration()
{
    Plot p;
    p.setCalibFactor(2);
    p.setCalibOffset(4);
    QCOMPARE(p.calib(10), 3.0);
    QCOMPARE(p.invCalib(3), 10.0);
    // Calibration setters change nothing derived.
    QVERIFY(p.setData(QVector<double> {0, 100}));
    const double min = p.scaleMin();
    p.setCalibUse(true);
    QCOMPARE(p.scaleMin(), min);
    // Setting the type recomputes the scale even though it is already automatic. From the raw
    // minimum of -5 this gives (-5 - 4) / 2 = -4.5.
    p.setScaleType(Plot::ScaleAutomatic);
    QCOMPARE(p.scaleMin(), (min - 4) / 2);
}

void TestPlot::copyKeepsEverything()
{
    Plot p;
    p.setTitle("Eye");
    p.setCalibUnit("deg");
    p.setTimePerSample(0.001);
    QVERIFY(p.setData(ramp<qint16>(50), 10, 20));
    Plot c(p);
    Plot a;
    a = p;
    for (const Plot *q : {&c, &a}) {
        QCOMPARE(q->title(), QString("Eye"));
        QCOMPARE(q->calibUnit(), QString("deg"));
        QCOMPARE(q->dataType(), Plot::Int16);
        QCOMPARE(q->getDataInt16(), ramp<qint16>(50));
        QCOMPARE(q->firstSample(), 10);
        QCOMPARE(q->lastSample(), 29);
        QCOMPARE(q->scaleMin(), p.scaleMin());
        QCOMPARE(q->timePerSample(), 0.001);
    }
}

void TestPlot::setDataRejects_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("warning");

    QTest::newRow("empty") << 0 << 0 << -1
                           << "Plot::setData(QVector<unsigned __int16>) - invalid table size (0)";
    QTest::newRow("negative first")
        << 1000 << -1 << 5
        << "Plot::setData(QVector<unsigned __int16>,int,int) - invalid first sample value (-1)";
    QTest::newRow("first beyond")
        << 1000 << 1001 << 1
        << "Plot::setData(QVector<unsigned __int16>,int,int) - invalid first sample value "
           "(1001)";
    // A count of 0 is replaced by the size of the table, 1000, and not by the rest after first, so
    // 10 + 1000 runs past the end; the warning shows the replaced count.
    QTest::newRow("count 0 with first 10")
        << 1000 << 10 << 0
        << "Plot::setData(QVector<unsigned __int16>,int,int) - invalid sample count value "
           "(1000)";
    // A first sample equal to the size still passes the check of first, which refuses 1001, and
    // fails on the count instead.
    QTest::newRow("first at end")
        << 1000 << 1000 << 1
        << "Plot::setData(QVector<unsigned __int16>,int,int) - invalid sample count value (1)";
    // 10 + 2147483647 does not fit an int; summed that way it could wrap to a negative number and
    // slip under the size.
    QTest::newRow("count overflowing int")
        << 1000 << 10 << std::numeric_limits<int>::max()
        << "Plot::setData(QVector<unsigned __int16>,int,int) - invalid sample count value "
           "(2147483647)";
}

void TestPlot::setDataRejects()
{
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, warning);
    Plot p;
    QVERIFY(p.setData(QVector<double> {1, 2, 3}, 1, 2));
    // The messages are matched in full: ignoreMessage fails the test when the expected warning
    // does not come, so their wording is fixed by the rows.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(!p.setData(ramp<quint16>(size), first, count));
    // A failed call changes nothing.
    QCOMPARE(p.dataType(), Plot::Double);
    QCOMPARE(p.getDataDouble(), (QVector<double> {1, 2, 3}));
    QCOMPARE(p.firstSample(), 1);
    QCOMPARE(p.sampleCount(), 2);
}

void TestPlot::setDataFromArray()
{
    Plot p;
    QVERIFY(p.setData(ramp<qint8>(5)));
    const double raw[] = {4, -4, 2};
    QVERIFY(p.setData(raw, 3));
    QCOMPARE(p.dataType(), Plot::Double);
    QVERIFY(p.getDataInt8().isEmpty());
    QCOMPARE(p.getDataDouble(), (QVector<double> {4, -4, 2}));
    QCOMPARE(p.lastSample(), 2);
    QCOMPARE(p.sampleCount(), 3);

    QTest::ignoreMessage(QtWarningMsg, "Plot::setData(...) - null table pointers");
    QVERIFY(!p.setData(static_cast<const double *>(nullptr), 3));
    QTest::ignoreMessage(QtWarningMsg, "Plot::setData(int*,int*,count) - invalid table size (0)");
    QVERIFY(!p.setData(raw, 0));
    QCOMPARE(p.dataSize(), 3);
}

void TestPlot::onlyOneTypedVectorHoldsSamples()
{
    Plot p;
    QVERIFY(p.setData(ramp<qint16>(1000), 0, -1));
    QCOMPARE(p.sampleCount(), 1000);
    QCOMPARE(p.lastSample(), 999);
    QVERIFY(p.getDataDouble().isEmpty());
    QCOMPARE(p.getDataInt16().size(), 1000);
    QVERIFY(p.setData(ramp<double>(10)));
    QVERIFY(p.getDataInt16().isEmpty());
    QCOMPARE(p.dataSize(), 10);

    // Handing a plot its own vector back keeps the samples.
    QVERIFY(p.setData(p.getDataDouble(), 2, 3));
    // The range 2, 3 limits what is shown, not what is stored: all ten samples are still there.
    // Clearing the typed vectors before taking the argument would empty it if it were the plot's
    // own.
    QCOMPARE(p.getDataDouble(), ramp<double>(10));

    p.clearData();
    QVERIFY(!p.isData());
    QCOMPARE(p.dataType(), Plot::Double);
    QCOMPARE(p.scaleMin(), 0.0); // back to the fixed scale
    QCOMPARE(p.scaleMax(), 10.0);
}

void TestPlot::dataRange()
{
    Plot p;
    // Without samples the reset still succeeds and leaves an empty range, with a last sample of
    // -1.
    QVERIFY(p.resetDataRange());
    QCOMPARE(p.lastSample(), -1);
    QCOMPARE(p.sampleCount(), 0);

    QVERIFY(p.setData(ramp<quint8>(100)));
    QVERIFY(p.setDataRange(10, 5));
    QCOMPARE(p.firstSample(), 10);
    QCOMPARE(p.lastSample(), 14);
    QCOMPARE(p.scaleMin(), 10 - 0.2); // the automatic scale follows the shown range

    QTest::ignoreMessage(QtWarningMsg,
                         "Plot::setDataRange(int,int) - invalid sample count value (0)");
    // Unlike setData, setDataRange does not read a count of 0 as everything.
    QVERIFY(!p.setDataRange(0, 0));
    QTest::ignoreMessage(QtWarningMsg,
                         "Plot::setDataRange(int,int) - invalid sample count value (2)");
    QVERIFY(!p.setDataRange(99, 2));
    QTest::ignoreMessage(QtWarningMsg,
                         "Plot::setDataRange(int,int) - invalid first sample value (101)");
    QVERIFY(!p.setDataRange(101, 1));
    QCOMPARE(p.firstSample(), 10);
    QCOMPARE(p.sampleCount(), 5);

    QVERIFY(p.resetDataRange());
    QCOMPARE(p.firstSample(), 0);
    QCOMPARE(p.lastSample(), 99);
    QCOMPARE(p.sampleCount(), 100);
}

void TestPlot::getData_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("size");

    QTest::newRow("negative first: all") << -5 << 0 << 0 << 1000;
    QTest::newRow("cut at the end") << 990 << 50 << 990 << 10;
    QTest::newRow("middle") << 100 << 3 << 100 << 3;
    QTest::newRow("beyond the end") << 1500 << 0 << 0 << 0;
}

void TestPlot::getData()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, size);
    Plot p;
    QVector<quint32> v = ramp<quint32>(1000);
    // The largest quint32 shows whether the conversion to double treats the samples as unsigned.
    v[999] = 4294967295u;
    QVERIFY(p.setData(v));
    const QVector<double> d = p.getData(first, count);
    QCOMPARE(d.size(), size);
    for (int i = 0; i < size; ++i)
        QCOMPARE(d[i], double(v[start + i]));
}

void TestPlot::reductionTimeThreshold()
{
    // A constant signal only moves in time: with a threshold of exactly 0.5 s
    // and 0.25 s per sample every third sample is emitted.
    Plot p;
    // A quarter has an exact binary form, so two steps are exactly 0.5 and not above the
    // threshold; the third, 0.75, is the first to pass.
    p.setTimePerSample(0.25);
    QVERIFY(p.setData(QVector<double>(20, 3.0)));
    // The threshold is the time span over right - left, 5 / 10 = 0.5 s, which is why the rectangle
    // is 11 wide.
    const QRect rect(0, 0, 11, 11); // right - left = 10
    QCOMPARE(emittedIndexes(p, rect, 5.0), (QVector<int> {0, 3, 6, 9, 12, 15, 18}));

    // Only the shown range is reduced; its first sample is always emitted.
    QVERIFY(p.setDataRange(5, 10));
    QCOMPARE(emittedIndexes(p, rect, 5.0), (QVector<int> {5, 8, 11, 14}));
}

void TestPlot::reductionValueThresholdPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<QVector<int>>("emitted");

    // Threshold 1.0: only differences above one unit from the last emitted
    // sample count, and extreme values must not overflow the difference.
    const QVector<int> e {0, 2, 3, 6, 7};
    // Traced: 1 is one unit from 0 and stays out, 2 passes; 10 passes, the second 10 and 11 do
    // not; -128 is 138 away from 10 and 127 is 255 away from -128, both too far for int8
    // arithmetic.
    QTest::newRow("int8") << int(Plot::Int8) << QVector<double> {0, 1, 2, 10, 10, 11, -128, 127}
                          << e;
    QTest::newRow("uint8") << int(Plot::UInt8) << QVector<double> {0, 1, 2, 10, 10, 11, 255, 0}
                           << e;
    QTest::newRow("int16") << int(Plot::Int16)
                           << QVector<double> {0, 1, 2, 10, 10, 11, -32768, 32767} << e;
    QTest::newRow("uint16") << int(Plot::UInt16) << QVector<double> {0, 1, 2, 10, 10, 11, 65535, 0}
                            << e;
    QTest::newRow("int32") << int(Plot::Int32)
                           << QVector<double> {0, 1, 2, 10, 10, 11, -2147483648.0, 2147483647.0}
                           << e;
    QTest::newRow("uint32") << int(Plot::UInt32)
                            << QVector<double> {0, 1, 2, 10, 10, 11, 4294967295.0, 0} << e;
    QTest::newRow("int64") << int(Plot::Int64)
                           << QVector<double> {0, 1, 2, 10, 10, 11, -9.2e18, 9.2e18} << e;
    QTest::newRow("uint64") << int(Plot::UInt64) << QVector<double> {0, 1, 2, 10, 10, 11, 1.8e19, 0}
                            << e;
    QTest::newRow("float") << int(Plot::Float) << QVector<double> {0, 1, 2, 10, 10, 11, -3e38, 3e38}
                           << e;
    QTest::newRow("double") << int(Plot::Double)
                            << QVector<double> {0, 1, 2, 10, 10, 11, -1.7e308, 1.7e308} << e;
    // Fractions must count in the difference: 1.5, 2.75, 0.5 and 3 pass, while 1.0 and 2.0 lie at
    // most one unit from the sample emitted before them.
    QTest::newRow("float fraction")
        << int(Plot::Float) << QVector<double> {0, 1.0, 1.5, 2.75, 2.75, 2.0, 0.5, 3}
        << QVector<int> {0, 2, 3, 6, 7};
}

void TestPlot::reductionValueThresholdPerType()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, samples);
    Plot p;
    QVERIFY(setTyped(p, type, samples));
    // Switching to the fixed scale gives 10 / (11 - 1) = 1 unit a pixel. The huge time span in the
    // next line keeps the time threshold out of reach, so value alone decides.
    p.setScaleType(Plot::ScaleFixed); // span 10 over 10 pixels
    QTEST(emittedIndexes(p, QRect(0, 0, 100, 11), 1e9), "emitted");
}

void TestPlot::reductionCalibratedThreshold_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("automatic");

    // Whatever the factor's sign, one pixel is the same size in raw units.
    for (int type : {int(Plot::Double), int(Plot::Int16)}) {
        const char *name = sampleTypeName(type);
        for (double factor : {2.0, -2.0}) {
            QTest::addRow("%s factor %g, fixed scale", name, factor) << type << factor << false;
            QTest::addRow("%s factor %g, automatic scale", name, factor) << type << factor << true;
        }
    }
}

void TestPlot::reductionCalibratedThreshold()
{
    QFETCH(int, type);
    QFETCH(double, factor);
    QFETCH(bool, automatic);
    // The displayed span of 10 is 20 raw units: the threshold is 2 raw units.
    // The automatic scale of 0..20 raw reaches a twentieth further either way
    // (0.1 more a pixel): the same samples pass.
    const QVector<double> raw {0, 2, 4.5, 6, 7, 20};
    Plot p;
    withSampleType(type, [&](auto tag) {
        using T = decltype(tag);
        QVector<T> v;
        // The int16 cast turns 4.5 into 4: then 4, 7 and 20 still pass, while 2 and 6 are exactly
        // two raw units from the point before them and do not.
        for (double r : raw)
            v.append(T(factor < 0 ? -r : r));
        QVERIFY(p.setData(v));
    });
    p.setCalibUse(true);
    p.setCalibFactor(factor);
    // The calibration setters have left the scale as it was, so setting the automatic type once
    // more is what brings the calibration in. Its raw threshold is 22.05 / 10 = 2.205, and 7 - 4.5
    // = 2.5 still passes.
    if (automatic)
        p.setScaleType(Plot::ScaleAutomatic);
    else
        p.setScale(factor < 0 ? -10 : 0, factor < 0 ? 0 : 10);
    if (!automatic)
        p.setScaleType(Plot::ScaleFixed);
    QVERIFY(p.scaleMin() < p.scaleMax());
    QCOMPARE(emittedIndexes(p, QRect(0, 0, 100, 11), 1e9), (QVector<int> {0, 2, 4, 5}));
}

void TestPlot::reductionCapacity_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("result");

    QTest::newRow("capacity 0") << QVector<double> {1} << 0 << -1;
    // The first sample is emitted without a test and fills the buffer; the jump to 5 then needs a
    // second place, and the call returns -1 instead of a shortened count.
    QTest::newRow("capacity 1, second point due") << QVector<double> {0, 5} << 1 << -1;
    // A buffer that is just full is no failure as long as no further point is due.
    QTest::newRow("capacity 1, nothing moves") << QVector<double> {5, 5, 5} << 1 << 1;
    QTest::newRow("exact fit") << QVector<double> {0, 5, 0} << 3 << 3;
    QTest::newRow("one short") << QVector<double> {0, 5, 0, 5} << 3 << -1;
}

void TestPlot::reductionCapacity()
{
    QFETCH(QVector<double>, samples);
    QFETCH(int, capacity);
    Plot p;
    QVERIFY(p.setData(samples));
    p.setScaleType(Plot::ScaleFixed);
    int result = 0;
    emittedIndexes(p, QRect(0, 0, 100, 11), 1e9, capacity, &result);
    QTEST(result, "result");
}

void TestPlot::reductionMapsAndRounds()
{
    // x = 2t + 0.5 (t = -0.25 + i), y = -v + 3.5: halves round up.
    Plot p;
    p.setTimeOffset(-0.25);
    QVERIFY(p.setData(QVector<qint64> {0, 2, std::numeric_limits<qint64>::max()}));
    p.setScaleType(Plot::ScaleFixed);
    QTransform m(2, 0, 0, -1, 0.5, 3.5);
    PlotPoint buf[4];
    PlotPoint *pts = buf;
    QCOMPARE(p.getPlotData(QRect(0, 0, 1000, 1000), m, pts, 4, 1e9), 3);
    QCOMPARE(pts[0].x, 0); // 2 * -0.25 + 0.5 = 0
    QCOMPARE(pts[0].y, 4); // 3.5 rounds up
    QCOMPARE(pts[1].x, 2);
    QCOMPARE(pts[1].y, 2); // 1.5 rounds up
    QCOMPARE(pts[2].x, 4);
    QCOMPARE(pts[2].y, std::numeric_limits<int>::min()); // far off screen, kept in range
}

namespace {

// The reduction written as plainly as possible: one addition per sample.
QVector<PlotPoint> plainReduction(const QVector<qint16> &s, int first, int last, double tps,
                                  double offset, double timeThr, double valueThr,
                                  const QTransform &m)
{
    // floor(x + 0.5) rounds halves up for negative numbers too, -1.5 to -1, where std::round would
    // give -2.
    auto map = [&](double t, double v) {
        return PlotPoint {int(std::floor(m.m11() * t + m.m21() * v + m.dx() + 0.5)),
                          int(std::floor(m.m12() * t + m.m22() * v + m.dy() + 0.5))};
    };
    QVector<PlotPoint> out;
    // Time is summed up step by step in the loop, with the rounding of every addition. getPlotData
    // must agree point for point, so times taken as i * tps could move a borderline one.
    double t = first * tps + offset;
    double lastT = t;
    int lastV = s[first];
    out << map(t, lastV);
    for (int i = first + 1; i <= last; ++i) {
        t += tps;
        if (std::fabs(t - lastT) > timeThr || std::abs(s[i] - lastV) > valueThr) {
            out << map(t, s[i]);
            // The reference moves only with an emitted point; slow drift therefore adds up until
            // it crosses a threshold instead of being lost.
            lastT = t;
            lastV = s[i];
        }
    }
    return out;
}

} // namespace

void TestPlot::reductionMatchesPlainLoop_data()
{
    QTest::addColumn<double>("tps");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("first");
    QTest::addColumn<double>("timeSpan");
    QTest::addColumn<int>("jumpEvery"); // quiet signal with jumps; 0: noise

    QTest::newRow("1 kHz from 0") << 0.001 << 0.0 << 0 << 600.0 << 997;
    QTest::newRow("1 kHz later") << 0.001 << 0.0 << 150000 << 20.0 << 0;
    QTest::newRow("8 kHz, quiet") << 1 / 8000.0 << 0.0 << 3 << 25.0 << 5000;
    QTest::newRow("thirds") << 1 / 3.0 << 0.0 << 11 << 50000.0 << 301;
    QTest::newRow("negative offset") << 0.001 << -70.3 << 0 << 300.0 << 1500;
    // Steps of 1e-7 on top of 3600 are rounded at each addition, so summed times drift from i *
    // tps + offset.
    QTest::newRow("large offset") << 1e-7 << 3600.0 << 5 << 0.02 << 0;
    QTest::newRow("exact quarters") << 0.25 << 1.0 << 0 << 50000.0 << 700;
    // Near 1e15 neighbouring doubles are 0.125 apart; 7.5 is a multiple of that, so every sum is
    // exact here.
    QTest::newRow("steps above the offset's ulp") << 7.5 << 1e15 << 0 << 1e6 << 0;
}

void TestPlot::reductionMatchesPlainLoop()
{
    QFETCH(double, tps);
    QFETCH(double, offset);
    QFETCH(int, first);
    QFETCH(double, timeSpan);
    QFETCH(int, jumpEvery);
    QRandomGenerator gen(42);
    const int n = 300000;
    QVector<qint16> v(n);
    int level = 0;
    for (int i = 0; i < n; ++i) {
        if (jumpEvery ? i % jumpEvery == 0 : true)
            level = gen.bounded(-3000, 3000);
        // The noise of -2 to 2 stays far below the value threshold, about 55 for levels spread
        // over 6000, so between jumps the time threshold alone emits points.
        v[i] = qint16(level + gen.bounded(-2, 3));
    }
    Plot p;
    p.setTimePerSample(tps);
    p.setTimeOffset(offset);
    QVERIFY(p.setData(v, first, n - first));
    const QRect rect(0, 0, 1000, 121);
    // The calls apply to a point from the last to the first: take off the offset and scaleMin,
    // scale, flip, then shift down by 120. scaleMin lands on row 120 and scaleMax on row 0.
    QTransform m;
    m.translate(0, 120);
    m.scale(1, -1);
    m.scale(999 / timeSpan, 120 / p.range());
    m.translate(-offset, -p.scaleMin());
    QVector<PlotPoint> got(n);
    PlotPoint *buf = got.data();
    const int count = p.getPlotData(rect, m, buf, n, timeSpan);
    QVERIFY(count > 0);
    got.resize(count);
    // The thresholds are the time and the value of one pixel, over 1000 - 1 columns and 121 - 1
    // rows.
    const QVector<PlotPoint> want
        = plainReduction(v, first, n - 1, tps, offset, timeSpan / 999, p.range() / 120, m);
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < count; ++i) {
        QCOMPARE(got[i].x, want[i].x);
        QCOMPARE(got[i].y, want[i].y);
    }
}

void TestPlot::streamedReductionMatchesWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("jumpEvery"); // quiet signal with jumps; 0: noise

    for (int type = Plot::Int8; type <= Plot::Double; ++type) {
        for (int capacity : {Plot::MinBatchCapacity, 65, 1000}) {
            for (int jumpEvery : {0, 5}) {
                QTest::newRow(qPrintable(QString("%1, %2 a batch, %3")
                                             .arg(sampleTypeName(type))
                                             .arg(capacity)
                                             .arg(jumpEvery ? "jumps" : "noise")))
                    << type << capacity << jumpEvery;
            }
        }
    }
}

void TestPlot::streamedReductionMatchesWhole()
{
    QFETCH(int, type);
    QFETCH(int, capacity);
    QFETCH(int, jumpEvery);
    // Values within every type's range; noise makes nearly every sample a point
    // (the dense runs), jumps leave quiet blocks between points.
    QRandomGenerator gen(5);
    const int n = 20000;
    QVector<double> values(n);
    int level = 60;
    for (int i = 0; i < n; ++i) {
        if (jumpEvery == 0 || i % jumpEvery == 0)
            level = gen.bounded(0, 121);
        values[i] = level;
    }
    Plot p;
    p.setTimePerSample(0.001);
    QVERIFY(setTyped(p, type, values));
    // The shown range 7 to 19986 starts and ends inside the stored samples, so both methods have
    // to respect its ends.
    QVERIFY(p.setDataRange(7, n - 20));
    const QRect rect(0, 0, 700, 121);
    QTransform m;
    m.translate(0, 120);
    m.scale(1, -1);
    m.scale(699 / 20.0, 120 / p.range());
    m.translate(0, -p.scaleMin());

    QVector<PlotPoint> whole(n);
    PlotPoint *buf = whole.data();
    const int count = p.getPlotData(rect, m, buf, n, 20.0);
    // More than two batches' worth of points, so that the streaming has to carry its state across
    // at least two borders between batches.
    QVERIFY(count > 2 * capacity);
    whole.resize(count);

    QVector<PlotPoint> buffer(capacity);
    QVector<PlotPoint> streamed;
    int batches = 0;
    const qint64 total = p.streamPlotData(
        rect, m, buffer.data(), capacity, 20.0, [&](const PlotPoint *points, int k) {
            // Each batch arrives at the start of the same buffer and overwrites the one before, so
            // the points are copied out inside the callback.
            QCOMPARE(points, buffer.constData());
            QVERIFY(k > 0 && k <= capacity);
            ++batches;
            for (int i = 0; i < k; ++i)
                streamed.append(points[i]);
        });
    QCOMPARE(total, qint64(count));
    QVERIFY(batches > 1);
    QCOMPARE(streamed.size(), whole.size());
    for (int i = 0; i < count; ++i) {
        QCOMPARE(streamed[i].x, whole[i].x);
        QCOMPARE(streamed[i].y, whole[i].y);
    }
    // Too small a buffer hands over nothing.
    QCOMPARE(p.streamPlotData(rect, m, buffer.data(), Plot::MinBatchCapacity - 1, 20.0,
                              [](const PlotPoint *, int) { QFAIL("no batch expected"); }),
             qint64(0));
}

void TestPlot::streamedLinesBreakAtLostSamples_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<QString>("lines"); // sample indexes of each line's points
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // The integer types cannot hold NaN or infinity, so the rows cover only float and double.
    for (int type : {int(Plot::Float), int(Plot::Double)}) {
        const char *name = sampleTypeName(type);
        // Several lost samples in a row make one break, not one each: samples 2 and 3 vanish, and
        // the next line starts at index 4.
        QTest::addRow("%s NaN between", name)
            << type << QVector<double> {0, 1, nan, nan, 2, 3} << QString("0 1|4 5");
        QTest::addRow("%s NaN first and last", name)
            << type << QVector<double> {nan, 1, 2, nan} << QString("1 2");
        QTest::addRow("%s -inf first", name)
            << type << QVector<double> {-inf, inf, 1, 2} << QString("2 3");
        // An infinity on either side leaves sample 2 as a line of a single point, which is still
        // handed over.
        QTest::addRow("%s infinities and a lone sample", name)
            << type << QVector<double> {0, inf, 1, -inf, 2, 3} << QString("0|2|4 5");
        QTest::addRow("%s only NaN", name) << type << QVector<double> {nan, nan} << QString();
    }
}

// Every finite sample moves at least a pixel here, so it is a point; lines
// break where samples are not finite.
void TestPlot::streamedLinesBreakAtLostSamples()
{
    QFETCH(int, type);
    QFETCH(QVector<double>, samples);
    QFETCH(QString, lines);
    Plot p;
    QVERIFY(setTyped(p, type, samples));
    QVERIFY(std::isfinite(p.scaleMin()) && p.scaleMin() < p.scaleMax());
    // Samples are 1 s apart and a pixel is 1 / 999 s, so the time threshold alone lets each finite
    // sample through.
    const QRect rect(0, 0, 1000, 1000);
    QTransform m;
    m.scale(1, 0); // x: the sample index
    QVector<PlotPoint> buffer(Plot::MinBatchCapacity);
    // Starts with one empty line; batches add to the last line and a break opens the next, so a
    // line that spans two batches stays in one piece.
    QStringList streamed {QString()};
    const qint64 total = p.streamPlotData(
        rect, m, buffer.data(), buffer.size(), 1.0,
        [&](const PlotPoint *points, int k) {
            for (int i = 0; i < k; ++i)
                streamed.last()
                    += (streamed.last().isEmpty() ? "" : " ") + QString::number(points[i].x);
        },
        [&] { streamed.append(QString()); });
    // A break after the last point, or no point at all, leaves an empty entry at the end; it goes
    // so that the text holds lines with points only.
    if (streamed.last().isEmpty())
        streamed.removeLast();
    QCOMPARE(streamed.join('|'), lines);
    // The total counts points and not breaks: "0|2|4 5" gives 4, and the empty text gives 0
    // through SkipEmptyParts.
    QCOMPARE(total, qint64(QString(lines).replace('|', ' ').split(' ', Qt::SkipEmptyParts).size()));
    // One buffer: the same points without the breaks.
    QCOMPARE(emittedIndexes(p, rect, 1.0).size(), int(total));
}

QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
