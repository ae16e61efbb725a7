/*
 * Checks the arithmetic behind saccade plots with Qt Test, without opening a window. Most tests
 * are table driven: a _data slot fills rows, and the slot of the same name fetches one row per run
 * and compares the result with values worked out by hand. The cases go from grid steps and
 * rounding, to the axis ranges built on them, to the curves cut from signal vectors, and end with
 * the subset and the looks handed to companion windows. The tests share no state; each builds its
 * own input, partly with the helpers eye and ramp.
 */
#include "companionwindows.h"
#include "saccadecentersettings.h"
#include "saccadeprofilecurves.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace SaccadeProfileCurves;

// The profile window's arithmetic without its window: grid steps, ranges,
// the curves of one eye or one signal, and what the Saccades browser hands
// its companion windows and takes back from them.
class TestSaccadeProfileCurves : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in declaration order and pairs them by name: the slot with the
    // _data suffix runs first, then its partner once per row. Renaming only one of a pair leaves
    // QFETCH without data.
    void niceGridStepTable_data();
    void niceGridStepTable();
    void upToStepTable_data();
    void upToStepTable();
    void rangesOfEachKind_data();
    void rangesOfEachKind();
    void zeroRangesKeepPositiveSteps();
    void radialDisplacementAndSpeed();
    void binocularEyeOffset_data();
    void binocularEyeOffset();
    void samplesOutsideTheSignals_data();
    void samplesOutsideTheSignals();
    void oneSignalNormalisation_data();
    void oneSignalNormalisation();
    void subsetAndCurrentPosition_data();
    void subsetAndCurrentPosition();
    void looksFromSettings();
};

namespace {

// Both ends count as part of the saccade, so eye(5, 8) has duration 4. Nothing is checked or
// clipped here: eye(6, 3) gets duration -2 and eye(-4, 1) keeps its negative start, which the
// tests of odd bounds rely on.
SaccadeEye eye(int start, int end)
{
    SaccadeEye e;
    e.start = start;
    e.end = end;
    e.duration = end - start + 1;
    return e;
}

// Element i is offset + slope * i, so the expected value at any sample can be worked out by hand;
// slope 0 gives a constant signal.
QVector<double> ramp(int n, double slope, double offset = 0.0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = offset + slope * i;
    return v;
}

} // namespace

void TestSaccadeProfileCurves::niceGridStepTable_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("step");
    // The finite positive rows expect 1, 2 or 5 times a power of ten, cutting the range into 8 to
    // 15 steps: 800 / 100 = 8, 47 / 5 = 9.4, 300 / 20 = 15.
    QTest::newRow("100") << 100.0 << 10.0;
    QTest::newRow("250") << 250.0 << 20.0;
    QTest::newRow("47") << 47.0 << 5.0;
    QTest::newRow("800") << 800.0 << 100.0;
    QTest::newRow("101 samples") << 101.0 << 10.0;
    QTest::newRow("1.2") << 1.2 << 0.1;
    QTest::newRow("0.03") << 0.03 << 0.002;
    QTest::newRow("20, the XY span of R = 10") << 20.0 << 2.0;
    QTest::newRow("300") << 300.0 << 20.0;
    QTest::newRow("9.9 rounds to 10") << 9.9 << 1.0;
    // From here on the range offers no usable magnitude, and the step falls back to 1, so callers
    // can still divide by it.
    QTest::newRow("0: fixed step") << 0.0 << 1.0;
    QTest::newRow("negative") << -5.0 << 1.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
}

void TestSaccadeProfileCurves::niceGridStepTable()
{
    QFETCH(double, range);
    QFETCH(double, step);
    // The computed step is the failure message, since a bare QVERIFY would only print the
    // expression.
    QVERIFY2(qFuzzyCompare(niceGridStep(range), step),
             qPrintable(QString::number(niceGridStep(range))));
}

void TestSaccadeProfileCurves::upToStepTable_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    QTest::newRow("above a multiple") << 101.0 << 10.0 << 110.0;
    QTest::newRow("on a multiple") << 100.0 << 10.0 << 100.0;
    QTest::newRow("zero") << 0.0 << 1.0 << 0.0;
    // -5 / 2 is -2.5, which goes up to -2 steps and so to -4, not down to -6.
    QTest::newRow("negative truncates toward zero") << -5.0 << 2.0 << -4.0;
    // The quotient is 1e15, far above what a 32-bit int holds, so the number of steps must not
    // pass through one.
    QTest::newRow("quotient beyond 32 bits") << 1e12 << 1e-3 << 1e12;
}

void TestSaccadeProfileCurves::upToStepTable()
{
    QFETCH(double, x);
    QFETCH(double, step);
    QFETCH(double, expected);
    QCOMPARE(upToStep(x, step), expected);
}

void TestSaccadeProfileCurves::rangesOfEachKind_data()
{
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("W");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<double>>("expected"); // hmin hmax hgrid vmin vmax vgrid
    // With T = 101 the step is 10: the maximum goes up to 110 and the minimum lies one step below
    // zero. Vertically R = 10 gives step 1, hence -1 to 10.
    QTest::newRow("position") << 101.0 << 10.0 << 300.0 << int(Position)
                              << QVector<double>{-10, 110, 10, -1, 10, 1};
    QTest::newRow("velocity") << 101.0 << 10.0 << 300.0 << int(Velocity)
                              << QVector<double>{-10, 110, 10, -20, 300, 20};
    // Phase reuses the other two vertical axes: displacement from the position plot runs
    // horizontally, speed from the velocity plot vertically.
    QTest::newRow("phase") << 101.0 << 10.0 << 300.0 << int(Phase)
                           << QVector<double>{-1, 10, 1, -20, 300, 20};
    QTest::newRow("XY") << 101.0 << 10.0 << 300.0 << int(XY)
                        << QVector<double>{-10, 10, 1, -10, 10, 1};
    // 13 is already a multiple of the grid of 1, so the expected 14 shows that the limit is
    // rounded to a coarser step than the grid drawn. Both axes are symmetric about zero.
    QTest::newRow("XY rounds up to its own step") << 50.0 << 13.0 << 40.0 << int(XY)
                                                  << QVector<double>{-14, 14, 1, -14, 14, 1};
    // Signed velocities that all fall: the one-step range of a zero range.
    QTest::newRow("velocity, largest speed negative")
        << 101.0 << 10.0 << -30.0 << int(Velocity) << QVector<double>{-10, 110, 10, -1, 0, 1};
    QTest::newRow("phase, largest speed negative")
        << 101.0 << 10.0 << -30.0 << int(Phase) << QVector<double>{-1, 10, 1, -1, 0, 1};
    QTest::newRow("velocity, largest speed 0")
        << 101.0 << 10.0 << 0.0 << int(Velocity) << QVector<double>{-10, 110, 10, -1, 0, 1};
}

void TestSaccadeProfileCurves::rangesOfEachKind()
{
    QFETCH(double, T);
    QFETCH(double, R);
    QFETCH(double, W);
    QFETCH(int, kind);
    QFETCH(QVector<double>, expected);
    const PlotRanges p = ranges(T, R, W)[size_t(kind)];
    const QVector<double> got{p.horz.min, p.horz.max, p.horz.grid,
                              p.vert.min, p.vert.max, p.vert.grid};
    // qFuzzyCompare is relative and useless around 0, where it accepts nothing but 0 itself.
    // Adding 1000 to both sides turns it into an absolute tolerance of about 1e-9. The printed
    // index follows the column order, hmin to vgrid.
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(qFuzzyCompare(got[i] + 1000.0, expected[i] + 1000.0),
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(got[i])));
}

void TestSaccadeProfileCurves::zeroRangesKeepPositiveSteps()
{
    // No saccade moves: every axis keeps a positive step and a width.
    for (const PlotRanges &p : ranges(3.0, 0.0, 0.0)) {
        for (const Axis &a : {p.horz, p.vert}) {
            QVERIFY(a.grid > 0.0);
            QVERIFY(a.max > a.min);
            // An infinite maximum would still pass the width check above, so finiteness needs its
            // own test.
            QVERIFY(std::isfinite(a.min) && std::isfinite(a.max));
        }
    }
}

void TestSaccadeProfileCurves::radialDisplacementAndSpeed()
{
    // h rises by 3 and v by 4 over the saccade: r ends at 5; the speed is
    // relative to the velocity at the first sample.
    const QVector<double> h = ramp(20, 1.0, 2.0), v = ramp(20, 4.0 / 3.0, -1.0);
    // hv stays at 7 rather than 0 for the same reason: without subtracting the starting velocity,
    // the last speed would be hypot(7, 17), about 18.4, instead of 6.
    const QVector<double> hv = ramp(20, 0.0, 7.0), vv = ramp(20, 2.0, 1.0);
    const EyeCurves c = eyeCurves(eye(5, 8), 0, 2.0, h, v, hv, vv);
    QCOMPARE(c.samples, 4);
    // Times count from the saccade's first sample, not from the recording's: k * 2.0 for k = 0 to
    // 3.
    QCOMPARE(c.x[Position], QVector<double>({0, 2, 4, 6}));
    QCOMPARE(c.y[Position].first(), 0.0);
    QVERIFY(qFuzzyCompare(c.y[Position].last(), 5.0));
    QVERIFY(qFuzzyCompare(c.x[XY].last(), 3.0));
    QVERIFY(qFuzzyCompare(c.y[XY].last(), 4.0));
    QVERIFY(qFuzzyCompare(c.y[Velocity].last(), 6.0)); // vv 17 - 11, hv unchanged
    QCOMPARE(c.x[Phase], c.y[Position]);
    QCOMPARE(c.y[Phase], c.y[Velocity]);
    QVERIFY(qFuzzyCompare(c.displacementMax, 5.0));
    QVERIFY(qFuzzyCompare(c.speedMax, 6.0));

    // A saccade of one sample is one point at the origin.
    const EyeCurves one = eyeCurves(eye(7, 7), 0, 2.0, h, v, hv, vv);
    QCOMPARE(one.samples, 1);
    QCOMPARE(one.y[Position], QVector<double>({0.0}));
    QCOMPARE(one.y[Velocity], QVector<double>({0.0}));
}

void TestSaccadeProfileCurves::binocularEyeOffset_data()
{
    QTest::addColumn<int>("leftStart");
    QTest::addColumn<int>("rightStart");
    QTest::addColumn<double>("leftOrigin");
    QTest::addColumn<double>("rightOrigin");
    // The eye that starts first defines time 0. The other is shifted by the difference in samples
    // times the interval: (13 - 10) * 2.0 = 6.
    QTest::newRow("right eye 3 samples later") << 10 << 13 << 0.0 << 6.0;
    QTest::newRow("left eye 2 samples later") << 12 << 10 << 4.0 << 0.0;
    QTest::newRow("same start") << 10 << 10 << 0.0 << 0.0;
}

void TestSaccadeProfileCurves::binocularEyeOffset()
{
    QFETCH(int, leftStart);
    QFETCH(int, rightStart);
    QFETCH(double, leftOrigin);
    QFETCH(double, rightOrigin);
    // One ramp serves as all four signals because only the time shift matters here. Its 40 samples
    // reach well past the latest end, 18, so no curve is cut.
    const QVector<double> s = ramp(40, 1.0);
    const SaccadeEye l = eye(leftStart, leftStart + 5), r = eye(rightStart, rightStart + 5);
    const EyeOffsets o = eyeOffsets(l, r);
    const EyeCurves left = eyeCurves(l, o.left, 2.0, s, s, s, s);
    const EyeCurves right = eyeCurves(r, o.right, 2.0, s, s, s, s);
    QCOMPARE(left.x[Position].first(), leftOrigin);
    QCOMPARE(right.x[Position].first(), rightOrigin);
    // The offset moves the curve; the displacement still starts at 0.
    QCOMPARE(right.y[Position].first(), 0.0);
    QCOMPARE(right.samples, 6);
}

void TestSaccadeProfileCurves::samplesOutsideTheSignals_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("samples");
    QTest::newRow("inside") << 2 << 5 << 4;
    // The usable samples end at index 9, so 7 to 30 leaves 7, 8 and 9. The duration set by eye is
    // 24 here, so the count must come from the clipped bounds.
    QTest::newRow("end past the signals is cut") << 7 << 30 << 3;
    QTest::newRow("start before 0 is cut") << -4 << 1 << 2;
    QTest::newRow("wholly after the signals") << 12 << 20 << 0;
    QTest::newRow("end before start") << 6 << 3 << 0;
}

void TestSaccadeProfileCurves::samplesOutsideTheSignals()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, samples);
    // One vector shorter than the others: the shortest one bounds the range.
    const QVector<double> s = ramp(12, 1.0), shortV = ramp(10, 1.0);
    const EyeCurves c = eyeCurves(eye(start, end), 0, 1.0, s, shortV, s, s);
    QCOMPARE(c.samples, samples);
    // The x vector of every kind must shrink together with the sample count, also down to empty.
    for (int k = 0; k < KindCount; ++k)
        QCOMPARE(c.x[k].size(), samples);
    // Here the position signal is the short one, and it must bound the range just as the short v
    // did above.
    const EyeCurves one = oneSignalCurves(eye(start, end), 1.0, shortV, s);
    QCOMPARE(one.samples, samples);
    QCOMPARE(one.x[Position].size(), samples);
}

void TestSaccadeProfileCurves::oneSignalNormalisation_data()
{
    QTest::addColumn<QVector<double>>("positions");
    QTest::addColumn<QVector<double>>("displacement");
    QTest::addColumn<QVector<double>>("xy");
    QTest::addColumn<double>("amplitude");
    QTest::newRow("rising") << QVector<double>{1, 2, 4, 5} << QVector<double>{0, 1, 3, 4}
                            << QVector<double>{0, 1, 3, 4} << 4.0;
    // The displacement is 5 minus the sample here, while the rising row subtracts the lowest
    // sample. The XY values keep their sign and count from the first sample.
    QTest::newRow("falling is drawn rising")
        << QVector<double>{5, 4, 2, 1} << QVector<double>{0, 1, 3, 4}
        << QVector<double>{0, -1, -3, -4} << 4.0;
    // The zero of the displacement is the lowest sample, 1, not the starting one, so the curve
    // begins at 1 and the amplitude is 4 - 1 = 3.
    QTest::newRow("overshoot past the start")
        << QVector<double>{2, 1, 3, 4} << QVector<double>{1, 0, 2, 3}
        << QVector<double>{0, -1, 1, 2} << 3.0;
}

void TestSaccadeProfileCurves::oneSignalNormalisation()
{
    QFETCH(QVector<double>, positions);
    QFETCH(QVector<double>, displacement);
    QFETCH(QVector<double>, xy);
    QFETCH(double, amplitude);
    // Two samples precede the saccade, so it starts at index 2. The 9 exceeds all the positions in
    // the table and would change the amplitude if it were read by mistake.
    QVector<double> p{9, 9}, pv{0, 0};
    p += positions;
    const QVector<double> velocity{-3, -7, -2, 0};
    pv += velocity;
    const EyeCurves c = oneSignalCurves(eye(2, 5), 4.0, p, pv);
    QCOMPARE(c.x[Position], QVector<double>({0, 4, 8, 12}));
    QCOMPARE(c.y[Position], displacement);
    QCOMPARE(c.y[Velocity], velocity); // signed, as stored
    QCOMPARE(c.x[Phase], displacement);
    QCOMPARE(c.x[XY], xy);
    // The parentheses matter: they make four zeros, whereas braces would make the two elements 4
    // and 0. One signal has no second coordinate, so XY lies flat.
    QCOMPARE(c.y[XY], QVector<double>(4, 0.0));
    QCOMPARE(c.displacementMax, amplitude);
    QCOMPARE(c.speedMax, 0.0); // the greatest velocity sample
}

void TestSaccadeProfileCurves::subsetAndCurrentPosition_data()
{
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<int>("currentSaccade");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("takenBack");
    // Two numberings meet here: position and chosen count within the subset, while currentSaccade
    // and takenBack are indices into the full list. Position 2 of {3, 7, 9} therefore comes back
    // as 9; -1 means there is nothing to change.
    QTest::newRow("3, 7, 9 with 7 current; 9 chosen") << QList<int>{3, 7, 9} << 7 << 1 << 2 << 9;
    QTest::newRow("chosen is already current") << QList<int>{3, 7, 9} << 7 << 1 << 1 << -1;
    QTest::newRow("current not chosen; none clicked") << QList<int>{3, 9} << 7 << -1 << -1 << -1;
    // The list holds 10 saccades, so -1 and 12 drop out and 4 moves from place 1 to position 0.
    // Positions must be counted after this filtering.
    QTest::newRow("out-of-list indices left out") << QList<int>{-1, 4, 12} << 4 << 0 << 0 << -1;
    QTest::newRow("chosen position beyond the subset") << QList<int>{1, 2} << 1 << 0 << 5 << -1;
}

void TestSaccadeProfileCurves::subsetAndCurrentPosition()
{
    QFETCH(QList<int>, indices);
    QFETCH(int, currentSaccade);
    QFETCH(int, position);
    QFETCH(int, chosen);
    QFETCH(int, takenBack);
    QList<VexaSaccade> all;
    for (int i = 0; i < 10; ++i) {
        VexaSaccade s;
        // The start serves as a tag: record i carries 100 * i, which lets the loop below prove
        // that records and indices stay parallel.
        s.eyes[0].start = 100 * i;
        all << s;
    }
    const CompanionWindows::Subset subset = CompanionWindows::subset(all, indices, currentSaccade);
    QCOMPARE(subset.current, position);
    QCOMPARE(subset.records.size(), subset.indices.size());
    for (int k = 0; k < subset.indices.size(); ++k)
        QCOMPARE(subset.records.at(k).eyes[0].start, 100 * subset.indices.at(k));
    QCOMPARE(CompanionWindows::takenBack(subset, chosen, currentSaccade), takenBack);
}

void TestSaccadeProfileCurves::looksFromSettings()
{
    SaccadeCenterSettings s;
    // The screen and print fonts differ in family and size, so a look that took the wrong one
    // would fail. Titles are expected 2 points larger: 9 gives 11, and 11 gives 13.
    s.plot_font = QFont(QStringLiteral("Sans"), 9);
    s.print_font = QFont(QStringLiteral("Serif"), 11);
    s.updateBoldFonts();
    s.plot_bkg = Qt::yellow;
    s.print_grid = Qt::red;
    const CurvePlotScheme screen = CompanionWindows::screenLook(s);
    const CurvePlotScheme print = CompanionWindows::printLook(s);
    QCOMPARE(screen.title().pointSize(), 11);
    QVERIFY(screen.title().bold());
    QVERIFY(screen.axisTitle().bold());
    QCOMPARE(screen.axis(), s.plot_font);
    QCOMPARE(screen.bkg(), QColor(Qt::yellow));
    QCOMPARE(print.title().pointSize(), 13);
    QCOMPARE(print.axis(), s.print_font);
    QCOMPARE(print.grid().color(), QColor(Qt::red));
    QCOMPARE(print.grid().style(), Qt::DotLine);
    // A QPen of width 0 is cosmetic: it is drawn one pixel wide whatever the painter's scale.
    QCOMPARE(print.grid().widthF(), 0.0);
}

// The test class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// after it; without that the meta-object is undefined at link time.
QTEST_MAIN(TestSaccadeProfileCurves)
#include "tst_saccadeprofilecurves.moc"
