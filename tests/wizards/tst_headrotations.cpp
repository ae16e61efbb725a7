/*
 * Short signals with literal expected results are fed to integrateVelocity and
 * detectHeadRotations. The _data slots fill tables, and the slot of the matching name takes one
 * row, calls the function and compares: positions sample by sample within a tolerance, rotations
 * as text from describe(). The last pair of tests joins both functions, since a stored position
 * that does not fit the velocity gives way to one integrated from it. The tests share no state.
 */
#include "analysisoptions.h"
#include "headrotations.h"

#include <QtTest>
#include <limits>

// Head position integrated from rotation velocity, and the rotations found
// in a velocity signal with its position.
class TestHeadRotations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the bare name once for
    // each row, so the two names must stay paired.
    void integration_data();
    void integration();
    void velocityKept();

    void rotations_data();
    void rotations();
    void positionNotMatching_data();
    void positionNotMatching();
};

using Samples = QVector<double>;
using Rotations = QList<HeadRotation>;
Q_DECLARE_METATYPE(Rotations)

static HeadRotation rotation(int start, int centre, int end, double amplitude, double peak)
{
    return {start, centre, end, end - start, amplitude, peak};
}

// Comparing text lets a failure print the fields of both lists. Twelve significant digits hide
// rounding in the last places of a double. The `arg` calls fill the lowest marker left, so their
// order must match the format.
static QString describe(const Rotations &rotations)
{
    QStringList out;
    for (const HeadRotation &r : rotations)
        out << QStringLiteral("{%1 %2 %3 %4 %5 %6}")
                   .arg(r.start)
                   .arg(r.centre)
                   .arg(r.end)
                   .arg(r.duration)
                   .arg(r.amplitude, 0, 'g', 12)
                   .arg(r.peakVelocity, 0, 'g', 12);
    return out.join(' ');
}

// A failed check returns from this helper only, not from the calling slot, so nothing that relies
// on equal samples should follow the call. NaN fails, as it is never below the tolerance.
static void compareSamples(const Samples &actual, const Samples &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(qAbs(actual[i] - expected[i]) < 1e-9,
                 qPrintable(QStringLiteral("sample %1: %2, expected %3")
                                .arg(i)
                                .arg(actual[i], 0, 'g', 15)
                                .arg(expected[i])));
}

void TestHeadRotations::integration_data()
{
    QTest::addColumn<Samples>("velocity");
    QTest::addColumn<double>("dt");
    QTest::addColumn<Samples>("position");
    // Each step adds the mean of two neighbouring velocities times dt: (0 + 10) / 2 * 0.01 = 0.05,
    // then 10 * 0.01 = 0.10, then 0.05 again.
    QTest::newRow("turn right") << Samples {0, 10, 10, 0} << 0.01 << Samples {0, 0.05, 0.15, 0.20};
    QTest::newRow("turn left") << Samples {0, -10, -10, 0} << 0.01
                               << Samples {0, -0.05, -0.15, -0.20};
    QTest::newRow("250 Hz") << Samples {10, 10, 10, 10} << 0.004 << Samples {0, 0.04, 0.08, 0.12};
    // Up to 1 deg/s either way is rest; -1.5 deg/s is not.
    QTest::newRow("dead band") << Samples {1.0, -1.0, 0.5, -1.5, -1.5} << 1.0
                               << Samples {0, 0, 0, -0.75, -2.25};
    QTest::newRow("first sample moving") << Samples {4, 0} << 0.5 << Samples {0, 1.0};
    QTest::newRow("one sample") << Samples {30} << 0.01 << Samples {0};
    QTest::newRow("empty") << Samples {} << 0.01 << Samples {};
    // A short loss is bridged; a longer one holds the position.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("a lone lost sample in a turn")
        << Samples {0, 10, nan, 10, 0} << 0.01 << Samples {0, 0.05, 0.15, 0.25, 0.30};
    // Two samples of 0.1 s make 200 ms. They count as 0, so the steps into and out of the gap add
    // (10 + 0) / 2 * 0.1 = 0.5 each and the step inside it adds nothing.
    QTest::newRow("a longer loss holds")
        << Samples {0, 10, nan, nan, 10, 0} << 0.1 << Samples {0, 0.5, 1.0, 1.0, 1.5, 2.0};
}

void TestHeadRotations::integration()
{
    QFETCH(Samples, velocity);
    QFETCH(double, dt);
    QFETCH(Samples, position);
    compareSamples(integrateVelocity(velocity, dt), position);
}

void TestHeadRotations::velocityKept()
{
    // The dead band applies inside the sum only.
    const Samples velocity {0.5, -0.9, 3.0};
    const Samples copy = velocity;
    integrateVelocity(velocity, 0.01);
    QCOMPARE(velocity, copy);
}

// The positions need not be the integral of the velocity, so a row can vary peak and amplitude
// apart: the first spans 40 degrees and still fails on its peak of 49. Amplitude is the absolute
// difference between the positions at the two bounds.
void TestHeadRotations::rotations_data()
{
    QTest::addColumn<Samples>("velocity");
    QTest::addColumn<Samples>("position");
    QTest::addColumn<double>("amplitude"); // minimum amplitude; Z = 5, P = 50
    QTest::addColumn<Rotations>("expected");
    QTest::addColumn<double>("msecs"); // per sample: 4, or 100 where a loss is long

    QTest::newRow("peak 49 is no candidate")
        << Samples {0, 20, 49, 20, 0} << Samples {0, 10, 20, 30, 40} << 5.0 << Rotations {} << 4.0;
    QTest::newRow("peak 50 kept") << Samples {0, 20, 50, 20, 0} << Samples {0, 1, 3, 5, 6} << 5.0
                                  << Rotations {rotation(0, 2, 4, 6, 50)} << 4.0;
    QTest::newRow("amplitude exactly the minimum")
        << Samples {0, 20, 50, 20, 0} << Samples {1, 2, 3, 4, 6} << 5.0
        << Rotations {rotation(0, 2, 4, 5, 50)} << 4.0;
    QTest::newRow("amplitude below the minimum")
        << Samples {0, 20, 50, 20, 0} << Samples {0, 1, 2, 3, 4.9} << 5.0 << Rotations {} << 4.0;
    // Amplitude and peak are magnitudes, 8 and 70 here. The centre is the middle of the bounds, (0
    // + 3) / 2 = 1, not the place of the peak at index 2.
    QTest::newRow("turning back") << Samples {0, -60, -70, 0} << Samples {0, -3, -6, -8} << 5.0
                                  << Rotations {rotation(0, 1, 3, 8, 70)} << 4.0;
    // Bounded by speeds of at most Z, which belong to the rotation.
    QTest::newRow("bounded at the zero velocity")
        << Samples {0, 5, 60, 5, 0} << Samples {0, 0, 4, 8, 8} << 5.0
        << Rotations {rotation(1, 2, 3, 8, 60)} << 4.0;
    QTest::newRow("burst at the first sample")
        << Samples {60, 80, 3, 0} << Samples {0, 3, 6, 6} << 5.0
        << Rotations {rotation(0, 1, 2, 6, 80)} << 4.0;
    // The peak is searched from the start up to, but not including, the end. The end is the last
    // sample here, so 60 is reported and not 90.
    QTest::newRow("burst at the last sample") << Samples {0, 0, 60, 90} << Samples {0, 0, 3, 6}
                                              << 5.0 << Rotations {rotation(1, 2, 3, 6, 60)} << 4.0;
    // By the same rule only index 2, at speed 0, is searched, so a burst found by its 90 deg/s
    // reports a peak of 0. The minimum amplitude of 0 lets it through.
    QTest::newRow("last sample alone") << Samples {0, 0, 0, 90} << Samples {0, 0, 0, 0} << 0.0
                                       << Rotations {rotation(2, 2, 3, 0, 0)} << 4.0;
    QTest::newRow("two bursts sharing a sample")
        << Samples {0, 60, 60, 4, 60, 60, 0} << Samples {0, 3, 6, 9, 12, 15, 18} << 5.0
        << Rotations {rotation(0, 1, 3, 9, 60), rotation(3, 4, 6, 9, 60)} << 4.0;
    Samples odd(17, 0.0);
    Samples oddPosition(17, 0.0);
    for (int i = 11; i < 15; ++i)
        odd[i] = 60;
    for (int i = 11; i < 17; ++i)
        oddPosition[i] = qMin(8.0, 2.0 * (i - 10));
    QTest::newRow("odd duration centre rounded down")
        << odd << oddPosition << 5.0 << Rotations {rotation(10, 12, 15, 8, 60)} << 4.0;
    QTest::newRow("at rest") << Samples {0, 4, -4, 0} << Samples {0, 0, 0, 0} << 0.0 << Rotations {}
                             << 4.0;
    QTest::newRow("empty") << Samples {} << Samples {} << 0.0 << Rotations {} << 4.0;
    // A short loss (up to 100 ms, at least one sample) is bridged and splits no rotation; a
    // longer one bounds a rotation and is no peak of its own, an infinity no more than NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("a lone lost sample in a turn")
        << Samples {0, 60, nan, 60, 0} << Samples {0, 3, 6, 9, 12} << 5.0
        << Rotations {rotation(0, 2, 4, 12, 60)} << 4.0;
    QTest::newRow("a lone infinity in a turn")
        << Samples {0, 60, -inf, 60, 0} << Samples {0, 3, 6, 9, 12} << 5.0
        << Rotations {rotation(0, 2, 4, 12, 60)} << 4.0;
    QTest::newRow("a short lost stretch in a turn")
        << Samples {0, 40, 80, nan, nan, nan, 80, 40, 0} << Samples {0, 2, 4, 6, 8, 10, 12, 14, 16}
        << 5.0 << Rotations {rotation(0, 4, 8, 16, 80)} << 4.0;
    // At 100 ms a sample, two lost samples make 200 ms. The second rotation ends on the first lost
    // sample, index 10, with amplitude 14 - 8 = 6.
    QTest::newRow("a long loss bounds a rotation")
        << Samples {0, 60, 0, nan, nan, 20, 4, 0, 60, 70, nan, nan, 0}
        << Samples {0, 3, 6, 6, 6, 7, 8, 8, 11, 14, 14, 14, 14} << 1.0
        << Rotations {rotation(0, 1, 2, 6, 60), rotation(7, 8, 10, 6, 70)} << 100.0;
    QTest::newRow("a long infinite loss is no peak")
        << Samples {0, inf, -inf, 0, 0} << Samples {0, 0, 0, 0, 0} << 0.0 << Rotations {} << 100.0;
    QTest::newRow("an infinity bounds a rotation")
        << Samples {0, 60, 70, inf, inf, 0} << Samples {0, 3, 6, 9, 12, 12} << 1.0
        << Rotations {rotation(0, 1, 3, 9, 70)} << 100.0;
}

void TestHeadRotations::rotations()
{
    QFETCH(Samples, velocity);
    QFETCH(Samples, position);
    QFETCH(double, amplitude);
    QFETCH(Rotations, expected);
    QFETCH(double, msecs);
    AnalysisOptions options;
    options.minimumAmplitude = amplitude;
    // Equal lengths and the same sample time for both signals make the detector use the row's
    // position instead of integrating its own.
    QCOMPARE(describe(detectHeadRotations(velocity, msecs, position, msecs, options)),
             describe(expected));
}

// The stored values are far larger than the integrated ones, so an amplitude of 300 or 1.2 tells
// which position was used.
void TestHeadRotations::positionNotMatching_data()
{
    QTest::addColumn<Samples>("position");
    QTest::addColumn<double>("positionMSecs");
    QTest::addColumn<double>("amplitude");
    // Velocity 0, 60, 60, 0 deg/s at 10 ms a sample integrates to 0, 0.3, 0.9, 1.2 deg.
    QTest::newRow("stored and matching") << Samples {0, 100, 200, 300} << 10.0 << 300.0;
    QTest::newRow("stored shorter") << Samples {0, 100} << 10.0 << 1.2;
    QTest::newRow("stored longer") << Samples {0, 100, 200, 300, 400} << 10.0 << 1.2;
    QTest::newRow("stored of another rate") << Samples {0, 100, 200, 300} << 4.0 << 1.2;
    QTest::newRow("none stored") << Samples {} << 0.0 << 1.2;
}

void TestHeadRotations::positionNotMatching()
{
    QFETCH(Samples, position);
    QFETCH(double, positionMSecs);
    QFETCH(double, amplitude);
    const Samples velocity {0, 60, 60, 0};
    AnalysisOptions options;
    options.minimumAmplitude = 1.0;
    const Rotations found = detectHeadRotations(velocity, 10.0, position, positionMSecs, options);
    QCOMPARE(found.size(), 1);
    QVERIFY2(qAbs(found.first().amplitude - amplitude) < 1e-9, qPrintable(describe(found)));
}

QTEST_APPLESS_MAIN(TestHeadRotations)
#include "tst_headrotations.moc"
