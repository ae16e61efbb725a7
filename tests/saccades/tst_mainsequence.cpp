/*
 * Checks the numbers behind the main sequence diagram, in which peak velocity or duration is drawn
 * against amplitude. Lists of saccades go through diagram() to become points and maxima, and
 * axisExtent() and axisEnd() turn a maximum into the end of an axis. A click goes through
 * nearest() and then selects(), the first finding the closest saccade at any distance and the
 * second deciding whether it is close enough. The remaining tests cover the pointer's text, the
 * dot sizes for a resolution and the rectangles of the printed page. The default locale is the one
 * state the rows share, and cleanup() resets it.
 */
#include "mainsequence.h"
#include "saccadelists.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace MainSequence;

// The main sequence diagram's arithmetic, without its window: points per eye,
// axis ends, curve visibility, the nearest saccade, the readout and the page.
class TestMainSequence : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void points_data();
    void points();
    void damagedValuesAreLeftOut();
    void axisEnds_data();
    void axisEnds();
    void visibility_data();
    void visibility();
    void nearestSaccade_data();
    void nearestSaccade();
    void selectionDistance_data();
    void selectionDistance();
    void pointerReadout_data();
    void pointerReadout();
    void dotSizes_data();
    void dotSizes();
    void page_data();
    void page();
};

namespace {

using Points = QVector<QPointF>;
using CurvePoints = QVector<Points>; // the six data curves

// Serves both as a damaged amplitude and as the milliseconds per sample of a recording whose rate
// is unknown.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// x and y are parallel arrays: entry i of both makes one point. The loop runs over x, so y must be
// at least as long.
Points pointsOf(const Table &t)
{
    Points p;
    for (int i = 0; i < t.x.size(); ++i)
        p << QPointF(t.x.at(i), t.y.at(i));
    return p;
}

// Data curves 1 to 6 as (velocity, duration) pairs of the first, left and
// right block.
CurvePoints curves(const Points &v, const Points &d, const Points &vl = {}, const Points &dl = {},
                   const Points &vr = {}, const Points &dr = {})
{
    return {v, d, vl, dl, vr, dr};
}

} // namespace

// Reset here and not at the end of pointerReadout(), because a failed check leaves the test
// function at once and a Polish locale would then carry over to the rows after it.
void TestMainSequence::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestMainSequence::points_data()
{
    QTest::addColumn<QList<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<double>("msPerSample");
    QTest::addColumn<CurvePoints>("expected");
    QTest::addColumn<double>("amplitudeMax");
    QTest::addColumn<double>("velocityMax");
    QTest::addColumn<double>("durationMax");

    // The unused blocks of singleSaccade hold figures far above these, so a
    // maximum taken from them would show.
    QTest::newRow("one signal at 1000 Hz")
        << QList<VexaSaccade> {singleSaccade({40, 200, 10.0, 400.0}),
                               singleSaccade({25, 300, 3.5, 180.0})}
        << false << 1.0 << curves({{10.0, 400.0}, {3.5, 180.0}}, {{10.0, 40.0}, {3.5, 25.0}})
        << 10.0 << 400.0 << 40.0;
    QTest::newRow("negative amplitude drawn at its absolute value, velocity as stored")
        << QList<VexaSaccade> {singleSaccade({30, 0, -12.5, 350.0}),
                               singleSaccade({20, 0, 2.0, -50.0})}
        << false << 1.0 << curves({{12.5, 350.0}, {2.0, -50.0}}, {{12.5, 30.0}, {2.0, 20.0}})
        << 12.5 << 350.0 << 30.0;
    QTest::newRow("500 Hz doubles the durations")
        << QList<VexaSaccade> {singleSaccade({20, 0, 5.0, 250.0})} << false << 2.0
        << curves({{5.0, 250.0}}, {{5.0, 40.0}}) << 5.0 << 250.0 << 40.0;
    // The maximum starts from 0 and not from the first value, so -250 leaves it at 0. The point
    // itself is still in the curve.
    QTest::newRow("only negative velocities leave the maximum at 0")
        << QList<VexaSaccade> {singleSaccade({20, 0, 5.0, -250.0})} << false << 1.0
        << curves({{5.0, -250.0}}, {{5.0, 20.0}}) << 5.0 << 0.0 << 20.0;
    QTest::newRow("binocular: left and right blocks")
        << QList<VexaSaccade> {binocularSaccade({30, 0, 8.0, 300.0}, {32, 0, -9.0, 320.0}),
                               binocularSaccade({50, 0, -20.0, 480.0}, {45, 0, 18.0, 450.0})}
        << true << 1.0
        << curves({}, {}, {{8.0, 300.0}, {20.0, 480.0}}, {{8.0, 30.0}, {20.0, 50.0}},
                  {{9.0, 320.0}, {18.0, 450.0}}, {{9.0, 32.0}, {18.0, 45.0}})
        << 20.0 << 480.0 << 50.0;
    // Each maximum is taken on its own and may come from either eye: the velocity 500 from the
    // left, the amplitude 7 and the duration 60 * 2 = 120 ms from the right.
    QTest::newRow("binocular maxima over both eyes")
        << QList<VexaSaccade> {binocularSaccade({30, 0, 4.0, 500.0}, {60, 0, 7.0, 200.0})} << true
        << 2.0 << curves({}, {}, {{4.0, 500.0}}, {{4.0, 60.0}}, {{7.0, 200.0}}, {{7.0, 120.0}})
        << 7.0 << 500.0 << 120.0;
    // Without a rate, samples cannot be turned into milliseconds. The duration curve stays empty
    // and its maximum 0, while the velocity curve does not depend on the rate and is complete.
    QTest::newRow("no rate: velocities only")
        << QList<VexaSaccade> {singleSaccade({20, 0, 5.0, 250.0})} << false << notANumber
        << curves({{5.0, 250.0}}, {}) << 5.0 << 250.0 << 0.0;
}

void TestMainSequence::points()
{
    QFETCH(QList<VexaSaccade>, saccades);
    QFETCH(bool, binocular);
    QFETCH(double, msPerSample);
    QFETCH(CurvePoints, expected);

    const Diagram d = diagram(saccades, binocular, msPerSample);
    CurvePoints actual;
    for (const Table &t : d.tables)
        actual << pointsOf(t);
    QCOMPARE(actual, expected);
    QTEST(d.amplitudeMax, "amplitudeMax");
    QTEST(d.peakVelocityMax, "velocityMax");
    QTEST(d.durationMax, "durationMax");
}

void TestMainSequence::damagedValuesAreLeftOut()
{
    const double inf = std::numeric_limits<double>::infinity();
    // A value that is not finite removes just the points it belongs to. The NaN amplitude is the x
    // of both curves, so the first saccade vanishes from both; the infinite velocity costs the
    // second one its velocity point but not its duration point (4, 30).
    const QList<VexaSaccade> saccades {singleSaccade({20, 0, notANumber, 250.0}),
                                       singleSaccade({30, 0, 4.0, inf}),
                                       singleSaccade({40, 0, 6.0, 300.0})};
    const Diagram d = diagram(saccades, false, 1.0);
    QCOMPARE(pointsOf(d.tables[CurveVelocity]), Points({{6.0, 300.0}}));
    QCOMPARE(pointsOf(d.tables[CurveDuration]), Points({{4.0, 30.0}, {6.0, 40.0}}));
    QCOMPARE(d.amplitudeMax, 6.0);
    QCOMPARE(d.peakVelocityMax, 300.0);
    // Nor can a click select them.
    const Nearest n = nearest(
        saccades, false, AxisPeakVelocity, 1.0,
        [](double x, double y) { return QPoint(int(x), int(y)); }, QPoint(0, 0));
    QCOMPARE(n.position, 2);
}

void TestMainSequence::axisEnds_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("grid");
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("end");
    // 12.3 / 2 is 6.15 grid steps, rounded up to 7, which ends the axis at 14. A maximum already
    // on a line, 450 = 9 * 50, gets no extra step. A grid of 0 has to be caught before the
    // division, and the extent is then used as it is.
    QTest::newRow("rounded up to the grid") << 12.3 << 2.0 << 12.3 << 14.0;
    QTest::newRow("on a grid line") << 450.0 << 50.0 << 450.0 << 450.0;
    QTest::newRow("small values") << 0.37 << 0.05 << 0.37 << 0.4;
    QTest::newRow("nothing above 0 gives 0 to 1") << 0.0 << 0.1 << 1.0 << 1.0;
    QTest::newRow("no grid keeps the extent") << 7.0 << 0.0 << 7.0 << 7.0;
}

void TestMainSequence::axisEnds()
{
    QFETCH(double, maximum);
    QFETCH(double, grid);
    QFETCH(double, extent);
    QCOMPARE(axisExtent(maximum), extent);
    QTEST(axisEnd(extent, grid), "end");
}

void TestMainSequence::visibility_data()
{
    QTest::addColumn<int>("eye");
    QTest::addColumn<bool>("velocity");
    // Flags of curves 1 to 12 as a string of 0 and 1.
    QTest::addColumn<QString>("expected");
    //                                                     curves 123456789012
    QTest::newRow("both eyes, velocity") << int(EyesBoth) << true << "101010111000";
    QTest::newRow("both eyes, duration") << int(EyesBoth) << false << "010101000111";
    QTest::newRow("left eye, velocity") << int(EyeLeft) << true << "001000010000";
    QTest::newRow("left eye, duration") << int(EyeLeft) << false << "000100000010";
    QTest::newRow("right eye, velocity") << int(EyeRight) << true << "000010001000";
    QTest::newRow("right eye, duration") << int(EyeRight) << false << "000001000001";
}

void TestMainSequence::visibility()
{
    QFETCH(int, eye);
    QFETCH(bool, velocity);
    QFETCH(QString, expected);
    std::array<bool, CurveCount> drawn;
    QVERIFY(curvesDrawn(eye, velocity, &drawn));
    QString actual;
    for (const bool d : drawn)
        actual += d ? '1' : '0';
    QCOMPARE(actual, expected);

    // An unknown choice leaves the flags as they are.
    std::array<bool, CurveCount> kept = drawn;
    // The second call asks for the other quantity, so flags written in spite of the refusal would
    // differ from `drawn` and be caught.
    QVERIFY(!curvesDrawn(3, velocity, &kept));
    QVERIFY(!curvesDrawn(-1, !velocity, &kept));
    QVERIFY(kept == drawn);
}

void TestMainSequence::nearestSaccade_data()
{
    QTest::addColumn<QList<VexaSaccade>>("saccades");
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("squaredDistance");

    // The widget mapping of the test: one pixel per degree and per deg/s or ms.
    const QList<VexaSaccade> single {singleSaccade({30, 0, 10.0, 100.0}),
                                     singleSaccade({50, 0, -20.0, 200.0}),
                                     singleSaccade({30, 0, 10.0, 100.0})};
    // The click at (19, 197) is 1 and 3 pixels away from (20, 200), the mapped point of saccade 1
    // with its amplitude taken as positive, hence 1 + 9.
    QTest::newRow("nearest point")
        << single << false << int(AxisPeakVelocity) << QPoint(19, 197) << 1 << qint64(1 + 9);
    // Saccades 0 and 2 map to the same point, so a later one may replace the best so far only if
    // it is strictly nearer.
    QTest::newRow("equal points: the first wins")
        << single << false << int(AxisPeakVelocity) << QPoint(10, 101) << 0 << qint64(1);
    QTest::newRow("duration axis")
        << single << false << int(AxisDuration) << QPoint(20, 45) << 1 << qint64(25);
    QTest::newRow("far away still names the nearest")
        << single << false << int(AxisPeakVelocity) << QPoint(1000, 1000) << 1
        << qint64(980 * 980 + 800 * 800);

    const QList<VexaSaccade> binocular {
        binocularSaccade({30, 0, 10.0, 100.0}, {30, 0, 40.0, 400.0}),
        binocularSaccade({30, 0, 40.0, 400.0}, {30, 0, 10.0, 100.0})};
    // The two saccades have their eyes swapped, so each clicked point belongs to both of them,
    // once through the left eye and once through the right. The tie goes to the earlier saccade in
    // the list.
    QTest::newRow("binocular: the left eye counts")
        << binocular << true << int(AxisPeakVelocity) << QPoint(10, 102) << 0 << qint64(4);
    QTest::newRow("binocular: right before left at equal distance")
        << binocular << true << int(AxisPeakVelocity) << QPoint(40, 400) << 0 << qint64(0);
    // Position -1 marks that nothing was found. A caller has to test it before the distance, since
    // the 0 given here would count as a direct hit in selects().
    QTest::newRow("empty list") << QList<VexaSaccade>() << false << int(AxisPeakVelocity)
                                << QPoint(0, 0) << -1 << qint64(0);
}

void TestMainSequence::nearestSaccade()
{
    QFETCH(QList<VexaSaccade>, saccades);
    QFETCH(bool, binocular);
    QFETCH(int, axis);
    QFETCH(QPoint, click);
    const Nearest n = nearest(
        saccades, binocular, Axis(axis), 1.0,
        [](double x, double y) { return QPoint(qRound(x), qRound(y)); }, click);
    QTEST(n.position, "position");
    QTEST(n.squaredDistance, "squaredDistance");
}

void TestMainSequence::selectionDistance_data()
{
    QTest::addColumn<qint64>("squaredDistance");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("selects");
    // At 254 dots per inch a millimetre is 10 dots.
    QTest::newRow("on the point") << qint64(0) << 254.0 << true;
    QTest::newRow("2.9 mm") << qint64(29 * 29) << 254.0 << true;
    QTest::newRow("3.0 mm") << qint64(30 * 30) << 254.0 << false;
    // 18 and 24 dots make a distance of exactly 30, so 3 mm is refused in a slanted direction as
    // well: the limit itself does not count as a hit.
    QTest::newRow("3 mm diagonal") << qint64(18 * 18 + 24 * 24) << 254.0 << false;
    // 3 mm at 96 dots per inch is 3 * 96 / 25.4 = 11.3 dots, which lies between this row and the
    // next.
    QTest::newRow("11 dots at 96 dpi") << qint64(121) << 96.0 << true;
    QTest::newRow("12 dots at 96 dpi") << qint64(144) << 96.0 << false;
}

void TestMainSequence::selectionDistance()
{
    QFETCH(qint64, squaredDistance);
    QFETCH(double, dpi);
    QTEST(selects(squaredDistance, dpi), "selects");
}

void TestMainSequence::pointerReadout_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("hx");
    QTest::addColumn<double>("vy");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("from");
    QTest::addColumn<QString>("expected");
    // Ranges `from` to 20 deg and `from` to 500.
    QTest::newRow("velocity") << "C" << 12.34 << 250.06 << int(AxisPeakVelocity) << 0.0
                              << "( 12.3 deg ; 250.1 deg/s )";
    QTest::newRow("duration") << "C" << 3.0 << 40.0 << int(AxisDuration) << 0.0
                              << "( 3.0 deg ; 40.0 ms )";
    QTest::newRow("bounds included")
        << "C" << 0.0 << 500.0 << int(AxisDuration) << 0.0 << "( 0.0 deg ; 500.0 ms )";
    // A position outside either range gives an empty text, and even -0.01 counts as outside. It is
    // not rounded to 0.0 first.
    QTest::newRow("left of the axis")
        << "C" << -0.01 << 100.0 << int(AxisPeakVelocity) << 0.0 << "";
    QTest::newRow("above the axis") << "C" << 5.0 << 500.5 << int(AxisPeakVelocity) << 0.0 << "";
    QTest::newRow("decimal comma")
        << "pl_PL" << 7.26 << 40.0 << int(AxisDuration) << 0.0 << "( 7,3 deg ; 40,0 ms )";
    // Rounded to one decimal, -0.04 would read -0.0; the sign is expected to go. The ranges start
    // at -1 here because the values would otherwise be out of range and give no text.
    QTest::newRow("just below zero on axes that start below it")
        << "C" << -0.04 << -0.01 << int(AxisPeakVelocity) << -1.0 << "( 0.0 deg ; 0.0 deg/s )";
}

void TestMainSequence::pointerReadout()
{
    QFETCH(QString, locale);
    QFETCH(double, hx);
    QFETCH(double, vy);
    QFETCH(int, axis);
    QFETCH(double, from);
    // readout() takes no locale argument and formats with the default one, so it has to be set
    // before the call.
    QLocale::setDefault(QLocale(locale));
    QTEST(readout(hx, vy, from, 20.0, from, 500.0, Axis(axis)), "expected");
}

void TestMainSequence::dotSizes_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("frame");
    // The figures fit 1 mm for a data dot and 3 mm for the selection, each rounded by itself: at
    // 600 dpi 23.6 becomes 24 and 70.9 becomes 71, not 3 * 24 = 72. The frame fits 1 + dpi / 100
    // in whole numbers, so it is still 1 dot wide at 72 dpi.
    QTest::newRow("600 dpi") << 600 << 24 << 71 << 7;
    QTest::newRow("1200 dpi") << 1200 << 47 << 142 << 13;
    QTest::newRow("300 dpi") << 300 << 12 << 35 << 4;
    QTest::newRow("72 dpi") << 72 << 3 << 9 << 1;
}

void TestMainSequence::dotSizes()
{
    QFETCH(int, dpi);
    QTEST(dataDots(dpi), "data");
    QTEST(selectionDots(dpi), "selection");
    QTEST(frameWidth(dpi), "frame");
    // The curve plot widens pens by the page's resolution over the screen's,
    // never narrows them.
    QCOMPARE(plotPrintScale(600, 96), 6.25);
    QCOMPARE(plotPrintScale(96, 96), 1.0);
    QCOMPARE(plotPrintScale(72, 96), 1.0);
    // A pen width of 0 is treated like 1, so the dots do not vanish; from there on the size is
    // three times the width.
    QCOMPARE(screenDots(0), 3);
    QCOMPARE(screenDots(1), 3);
    QCOMPARE(screenDots(4), 12);
}

void TestMainSequence::page_data()
{
    QTest::addColumn<bool>("information");
    QTest::addColumn<QRect>("saccades");
    QTest::addColumn<QRect>("data");
    QTest::addColumn<QRect>("info");
    QTest::addColumn<QRect>("plot");
    // Margins 100 and 80, page 3000 wide inside the margins and 2400 high,
    // a font line of 41 dots: lines of 51 dots, each starting on the last
    // row of the one above.
    QTest::newRow("with information")
        << true << QRect(100, 80, 3000, 51) << QRect(100, 130, 3000, 51)
        << QRect(100, 180, 3000, 51) << QRect(QPoint(100, 230), QPoint(3099, 2320));
    // The information line keeps its place but has no size. The last row of such a rectangle is
    // 180 - 1 = 179, and the plot starts there, by the same rule that gives 230 in the row above.
    QTest::newRow("without information")
        << false << QRect(100, 80, 3000, 51) << QRect(100, 130, 3000, 51) << QRect(100, 180, 0, 0)
        << QRect(QPoint(100, 179), QPoint(3099, 2320));
}

void TestMainSequence::page()
{
    QFETCH(bool, information);
    const PageLayout p = pageLayout(100, 80, 3000, 2400, 41, information);
    QTEST(p.saccadesLine, "saccades");
    QTEST(p.dataLine, "data");
    QTEST(p.informationLine, "info");
    QTEST(p.plot, "plot");
}

QTEST_GUILESS_MAIN(TestMainSequence)
#include "tst_mainsequence.moc"
