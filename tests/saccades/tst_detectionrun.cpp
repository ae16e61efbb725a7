/*
 * Checks a saccade and blink detection driver in two layers. The first tests hand it bare numbers:
 * entered thresholds turned into per-sample ones, results turned back, recording lengths in
 * milliseconds and the mode for a track count. The later ones render signals with movements
 * planted at known places, run a mode on them and hold what comes back against the generator's own
 * list. Those runs pass thresholds in user units, so they lean on the conversions: a failure among
 * the first tests can explain failures in the later ones.
 */
#include "detectionparams.h"
#include "detectionrun.h"
#include "eyemovementgenerator.h"
#include "plantedchecks.h"

#include <QtTest>
#include <cmath>

// The Saccades browser's detection driver: the user's thresholds in the
// detector's per-sample units, the detector of each mode, and the results
// back in degrees per second.
class TestDetectionRun : public QObject
{
    Q_OBJECT
private slots:
    void unitsPerSample_data();
    void unitsPerSample();
    void userUnitsMatchTheDetectorsTypicalOnes_data();
    void userUnitsMatchTheDetectorsTypicalOnes();
    void resultsPerSecond();
    void durationMs_data();
    void durationMs();
    void modeForTracks_data();
    void modeForTracks();

    void oneSignalFindsPlanted_data();
    void oneSignalFindsPlanted();
    void monocularFindsPlanted_data();
    void monocularFindsPlanted();
    void binocularFindsPlanted_data();
    void binocularFindsPlanted();
    void nothingWithoutItsSignals_data();
    void nothingWithoutItsSignals();
};

namespace {

// Thresholds as a user enters them (ms, deg/s, deg/s²); local in samples.
SaccadeDetectionParams userSaccadeParams(int local)
{
    // Keep these values in step with typicalSaccadeParams, because
    // userUnitsMatchTheDetectorsTypicalOnes compares the converted set for equality at three
    // rates. At 500 Hz min_speed becomes 50 / 500 = 0.1 deg per sample and min_slope 1000 / 500² =
    // 0.004.
    SaccadeDetectionParams p;
    p.local = local;
    p.gap = 30;
    p.min_time = 10;
    p.max_time = 200;
    p.init_vel = 20.0;
    p.min_speed = 50.0;
    p.min_slope = 1000.0;
    p.min_amp = 1.0;
    p.max_amp = 60.0;
    return p;
}

// Tied in the same way to typicalBlinkParams. The peak distance and the two durations are in ms,
// the velocities in deg/s, the amplitude in degrees, and the relations are plain ratios.
BlinkDetectionParams userBlinkParams()
{
    BlinkDetectionParams b;
    b.peak_vel_1 = 100.0;
    b.peak_vel_2 = 100.0;
    b.min_vel = 20.0;
    b.max_peaks_distance = 150;
    b.min_amplitude = 5.0;
    b.min_amplitude_relation = 0.5;
    b.max_amplitude_relation = 2.0;
    b.min_duration = 50;
    b.max_duration = 500;
    return b;
}

// Positions holds pointers to QVector while the generators render std::vector, so the samples are
// copied. Callers keep the copy in a named local, which has to outlive the call to run().
QVector<double> qvector(const std::vector<double> &v)
{
    return QVector<double>(v.begin(), v.end());
}

// A QVERIFY2 that fails here returns from this helper, not from the test that called it. The test
// is marked as failed but goes on, unless it asks QTest::currentTestFailed() itself.
void verifyPlanted(const SaccadeEye &e, const PlantedSaccade &p, double rate)
{
    const QString mismatch = plantedSaccadeMismatch(e, p, rate);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void verifyBlink(const BlinkRecord &b, const PlantedBlink &p)
{
    const QString mismatch = plantedBlinkMismatch(b, p);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Rounds to the nearest sample, so a planted time can shift by up to half a sample: 35 ms at 250
// Hz is 8.75 and becomes 9, 45 ms is 11.25 and becomes 11.
int msAt(double rate, double ms)
{
    return int(std::lround(ms * rate / 1000.0));
}

} // namespace

// Times are multiplied by rate / 1000 and rounded, velocities divided by the rate, the slope by
// its square. At 250 Hz the gap of 50 ms is 12.5 samples and becomes 13, the blink peak distance
// of 150 ms is 37.5 and becomes 38, and the slope is 15000 / 62500 = 0.24. The local count, the
// amplitudes and the relations stay as entered.
void TestDetectionRun::unitsPerSample_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<SaccadeDetectionParams>("saccade");
    QTest::addColumn<BlinkDetectionParams>("blink");
    // From local 7, gap 50, 20 to 300 ms, 35 deg/s, 100 deg/s, 15000 deg/s², 0 to 500 deg;
    // and 200, 100 and 20 deg/s, 150 ms, 15 deg, 0.6 to 1.4, 100 to 500 ms.
    QTest::newRow("250 Hz") << 250.0
                            << SaccadeDetectionParams {7, 13, 5, 75, 0.14, 0.4, 0.24, 0.0, 500.0}
                            << BlinkDetectionParams {0.8, 0.4, 0.08, 38, 15.0, 0.6, 1.4, 25, 125};
    QTest::newRow("500 Hz") << 500.0
                            << SaccadeDetectionParams {7, 25, 10, 150, 0.07, 0.2, 0.06, 0.0, 500.0}
                            << BlinkDetectionParams {0.4, 0.2, 0.04, 75, 15.0, 0.6, 1.4, 50, 250};
    QTest::newRow("1000 Hz")
        << 1000.0 << SaccadeDetectionParams {7, 50, 20, 300, 0.035, 0.1, 0.015, 0.0, 500.0}
        << BlinkDetectionParams {0.2, 0.1, 0.02, 150, 15.0, 0.6, 1.4, 100, 500};
}

void TestDetectionRun::unitsPerSample()
{
    QFETCH(double, rate);
    QFETCH(SaccadeDetectionParams, saccade);
    QFETCH(BlinkDetectionParams, blink);
    // The braces fill the parameters by position, here and in the rows above, so a change in the
    // order of the fields has to be carried into each of these lists.
    const SaccadeDetectionParams userSaccade {7, 50, 20, 300, 35.0, 100.0, 15000.0, 0.0, 500.0};
    const BlinkDetectionParams userBlink {200.0, 100.0, 20.0, 150, 15.0, 0.6, 1.4, 100, 500};
    // Each value is one product or quotient of the entered one: exactly the literal.
    QVERIFY(DetectionRun::perSample(userSaccade, rate) == saccade);
    QVERIFY(DetectionRun::perSample(userBlink, rate) == blink);
}

void TestDetectionRun::userUnitsMatchTheDetectorsTypicalOnes_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("250 Hz") << 250.0;
    QTest::newRow("500 Hz") << 500.0;
    QTest::newRow("1000 Hz") << 1000.0;
}

// The thresholds the detector's own tests find planted movements with, as
// a user would enter them.
void TestDetectionRun::userUnitsMatchTheDetectorsTypicalOnes()
{
    QFETCH(double, rate);
    const SaccadeDetectionParams typical = typicalSaccadeParams(rate);
    // The local count is already in samples and passes through unconverted, so it is taken from
    // the typical set of this rate instead of being a fixed entry.
    QVERIFY(DetectionRun::perSample(userSaccadeParams(typical.local), rate) == typical);
    QVERIFY(DetectionRun::perSample(userBlinkParams(), rate) == typicalBlinkParams(rate));
}

void TestDetectionRun::resultsPerSecond()
{
    // Velocities are multiplied by the rate and the acceleration by its square: 1.2 * 500 = 600,
    // 0.01 * 500² = 2500. Amplitude and start carry no time unit to convert and must come back
    // untouched.
    VexaSaccade s;
    for (SaccadeEye &eye : s.eyes) {
        eye.start = 10;
        eye.peakVelocity = 1.2;
        eye.meanVelocity = 0.5;
        eye.peakAcceleration = 0.01;
        eye.amplitude = 3.5;
    }
    // Two entries, each with all its eyes filled, show that the conversion reaches the whole list
    // and not just its first element.
    std::vector<VexaSaccade> list {s, s};
    DetectionRun::perSecond(list, 500.0);
    for (const VexaSaccade &r : list) {
        for (const SaccadeEye &eye : r.eyes) {
            QCOMPARE(eye.peakVelocity, 600.0);
            QCOMPARE(eye.meanVelocity, 250.0);
            QCOMPARE(eye.peakAcceleration, 2500.0);
            QCOMPARE(eye.amplitude, 3.5);
            QCOMPARE(eye.start, 10);
        }
    }
}

void TestDetectionRun::durationMs_data()
{
    QTest::addColumn<quint64>("samples");
    QTest::addColumn<double>("rate");
    QTest::addColumn<quint32>("ms");
    QTest::newRow("500 Hz") << quint64(1000) << 500.0 << quint32(2000);
    // 1000 samples at 300 Hz last 3333.33 ms; the fraction is dropped.
    QTest::newRow("300 Hz, truncated") << quint64(1000) << 300.0 << quint32(3333);
    QTest::newRow("1000 Hz, an hour") << quint64(3600000) << 1000.0 << quint32(3600000);
    QTest::newRow("empty") << quint64(0) << 250.0 << quint32(0);
    // One sample at 1e-7 Hz lasts 1e10 ms, more than a quint32 holds, so the result stops at the
    // largest value instead of wrapping round.
    QTest::newRow("beyond 32 bits") << quint64(1) << 1e-7 << quint32(0xFFFFFFFF);
}

void TestDetectionRun::durationMs()
{
    QFETCH(quint64, samples);
    QFETCH(double, rate);
    QFETCH(quint32, ms);
    // The second argument is the sample interval in ms, not the rate: 500 Hz is passed as 2.0.
    QCOMPARE(DetectionRun::durationMs(samples, 1000.0 / rate), ms);
}

void TestDetectionRun::modeForTracks_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("mode");
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("4") << 4 << 2;
    QTest::newRow("8") << 8 << 3;
    // Track counts other than 2, 4 and 8 fall back to mode 1, both below and between the known
    // ones.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("6") << 6 << 1;
}

void TestDetectionRun::modeForTracks()
{
    QFETCH(int, tracks);
    QFETCH(int, mode);
    QCOMPARE(DetectionRun::modeForTracks(tracks), mode);
}

void TestDetectionRun::oneSignalFindsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("250 Hz") << 250.0;
    QTest::newRow("500 Hz") << 500.0;
    QTest::newRow("1000 Hz") << 1000.0;
}

void TestDetectionRun::oneSignalFindsPlanted()
{
    QFETCH(double, rate);
    EyeMovementGenerator g(rate, int(8 * rate));
    g.setNoise(0.02, 7);
    const double amplitudes[] = {5.0, -12.0, 3.0, 18.0, -8.0, 10.0};
    // The saccades start 1200 ms apart, the last at 6500 ms of the 8 s signal. Each lasts longer
    // the larger it is: 5 deg gives 2.2 * 5 + 21 = 32 ms, which is 8 samples at 250 Hz.
    for (int k = 0; k < 6; ++k)
        g.addSaccade(msAt(rate, 500 + 1200 * k), msAt(rate, 2.2 * std::fabs(amplitudes[k]) + 21),
                     amplitudes[k], 0.0);
    const QVector<double> h = qvector(g.render().h);
    DetectionRun::Positions positions;
    positions.slot[0] = &h;
    // Starts with two stale records, so the check below proves that a mode 1 run empties the list
    // it is given.
    std::vector<BlinkRecord> blinks(2);
    const std::vector<VexaSaccade> found = DetectionRun::run(
        1, rate, userSaccadeParams(typicalSaccadeParams(rate).local), userBlinkParams(), positions,
        blinks, false);
    QVERIFY(blinks.empty());
    QCOMPARE(int(found.size()), 6);
    for (int k = 0; k < 6; ++k) {
        verifyPlanted(found[k].eyes[0], g.saccades()[k], rate);
        // Stops at the first mismatch and adds which saccade it was, since the helper's own
        // message does not carry the index.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("saccade %1").arg(k)));
    }
}

void TestDetectionRun::monocularFindsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("blinksFromHorizontal");
    QTest::addColumn<bool>("blinkInHorizontal");
    QTest::newRow("250 Hz") << 250.0 << false << false;
    QTest::newRow("500 Hz") << 500.0 << false << false;
    QTest::newRow("1000 Hz") << 1000.0 << false << false;
    QTest::newRow("1000 Hz, blinks from slot 0") << 1000.0 << true << true;
    QTest::newRow("blinks from slot 0, blink in slot 2") << 1000.0 << true << false;
    QTest::newRow("blinks from slot 2, blink in slot 0") << 500.0 << false << true;
}

// Blinks come from the slot the flag names: 0 (horizontal) or 2 (vertical).
void TestDetectionRun::monocularFindsPlanted()
{
    QFETCH(double, rate);
    QFETCH(bool, blinksFromHorizontal);
    QFETCH(bool, blinkInHorizontal);
    EyeMovementGenerator g(rate, int(6 * rate));
    g.setNoise(0.02, 5);
    g.addSaccade(msAt(rate, 500), msAt(rate, 40), 8.0, 3.0);
    g.addSaccade(msAt(rate, 1500), msAt(rate, 50), -10.0, -4.0);
    g.addBlink(msAt(rate, 2500), msAt(rate, 50), msAt(rate, 40), msAt(rate, 110), 20.0);
    g.addSaccade(msAt(rate, 3800), msAt(rate, 35), 6.0, 0.0);
    g.addSaccade(msAt(rate, 4800), msAt(rate, 45), -3.0, 7.0);
    const EyeSignals s = g.render();
    // The generator blinks on its vertical signal.
    const QVector<double> h = qvector(blinkInHorizontal ? s.v : s.h);
    const QVector<double> v = qvector(blinkInHorizontal ? s.h : s.v);
    DetectionRun::Positions positions;
    positions.slot[0] = &h;
    // Index i of this array is the slot numbered 2 * i in the row names: index 1 is slot 2.
    positions.slot[1] = &v;
    std::vector<BlinkRecord> blinks;
    const std::vector<VexaSaccade> found
        = DetectionRun::run(2, rate, userSaccadeParams(typicalSaccadeParams(rate).local),
                            userBlinkParams(), positions, blinks, blinksFromHorizontal);
    // Where the flags differ, the blink lies in the signal that is not searched, so none may be
    // reported. The saccades found are left unchecked in that case.
    if (blinksFromHorizontal != blinkInHorizontal) {
        QVERIFY(blinks.empty());
        return;
    }
    QCOMPARE(int(blinks.size()), 1);
    verifyBlink(blinks[0], g.blinks()[0]);
    QCOMPARE(int(found.size()), 4);
    for (int k = 0; k < 4; ++k)
        verifyPlanted(found[k].eyes[0], g.saccades()[k], rate);
}

void TestDetectionRun::binocularFindsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("blinksFromHorizontal");
    QTest::newRow("250 Hz") << 250.0 << false;
    QTest::newRow("500 Hz") << 500.0 << false;
    QTest::newRow("1000 Hz") << 1000.0 << false;
    QTest::newRow("1000 Hz, blinks from the horizontal signal") << 1000.0 << true;
}

// Slots 4 and 6 are the left eye, 0 and 2 the right: a saccade of the left
// eye only is not paired, and the left-eye block follows the left eye.
void TestDetectionRun::binocularFindsPlanted()
{
    QFETCH(double, rate);
    QFETCH(bool, blinksFromHorizontal);
    BinocularGenerator g(rate, int(6 * rate));
    g.setLeftOffset(0.8, -0.5);
    g.setNoise(0.02, 3);
    g.addSaccade(msAt(rate, 500), msAt(rate, 40), 8.0, 2.0, msAt(rate, 8));
    g.addLeftOnlySaccade(msAt(rate, 1500), msAt(rate, 40), 7.0, 0.0);
    g.addBlink(msAt(rate, 2500), msAt(rate, 50), msAt(rate, 40), msAt(rate, 110), 20.0);
    g.addSaccade(msAt(rate, 3800), msAt(rate, 55), -12.0, -3.0);
    const BinocularSignals s = g.render();
    const QVector<double> rh = qvector(s.right.h), rv = qvector(s.right.v);
    const QVector<double> lh = qvector(s.left.h), lv = qvector(s.left.v);
    DetectionRun::Positions positions;
    positions.slot[0] = &rh;
    positions.slot[1] = &rv;
    // Indexes 2 and 3 are slots 4 and 6, the left eye.
    positions.slot[2] = &lh;
    positions.slot[3] = &lv;
    std::vector<BlinkRecord> blinks;
    const std::vector<VexaSaccade> found
        = DetectionRun::run(3, rate, userSaccadeParams(typicalSaccadeParams(rate).local),
                            userBlinkParams(), positions, blinks, blinksFromHorizontal);
    if (blinksFromHorizontal) {
        // The blink lies in the vertical signals.
        QVERIFY(blinks.empty());
        return;
    }
    // The counts are compared before the lists are indexed; QCOMPARE leaves the test on a
    // difference, so a short list is not read past its end.
    QCOMPARE(int(blinks.size()), 1);
    verifyBlink(blinks[0], g.right().blinks()[0]);
    QCOMPARE(int(found.size()), 2);
    // The left eye's planted list has the unpaired saccade at index 1, so the second pair is its
    // entry 2, while the right eye's list holds the pairs at 0 and 1.
    const int pairedLeft[] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        verifyPlanted(found[k].eyes[0], g.right().saccades()[k], rate);
        // eyes[0] and eyes[2] are both held against the right eye's saccade, eyes[1] against the
        // left eye's.
        verifyPlanted(found[k].eyes[2], g.right().saccades()[k], rate);
        verifyPlanted(found[k].eyes[1], g.left().saccades()[pairedLeft[k]], rate);
    }
}

void TestDetectionRun::nothingWithoutItsSignals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("signalCount");
    // The unknown modes get all four signals, so the mode alone is the reason for an empty result;
    // the known modes below get one signal or one eye too few.
    QTest::newRow("unknown mode") << 0 << 4;
    QTest::newRow("mode 4") << 4 << 4;
    QTest::newRow("monocular with one signal") << 2 << 1;
    QTest::newRow("binocular with one eye") << 3 << 2;
}

void TestDetectionRun::nothingWithoutItsSignals()
{
    QFETCH(int, mode);
    QFETCH(int, signalCount);
    EyeMovementGenerator g(500, 2000);
    g.addSaccade(500, 20, 10.0, 0.0);
    g.addBlink(1200, 25, 20, 55, 20.0);
    const QVector<double> h = qvector(g.render().h);
    const QVector<double> v = qvector(g.render().v);
    DetectionRun::Positions positions;
    // Fills the slots from the front, horizontal at even indexes and vertical at odd ones. A count
    // of 2 therefore gives the right eye whole and the left eye nothing.
    for (int i = 0; i < signalCount; ++i)
        positions.slot[i] = i % 2 ? &v : &h;
    // Stale records again: a run that is refused must still empty the list, or the caller would
    // take old blinks for new ones.
    std::vector<BlinkRecord> blinks(3);
    QVERIFY(DetectionRun::run(mode, 500, userSaccadeParams(10), userBlinkParams(), positions,
                              blinks, false)
                .empty());
    QVERIFY(blinks.empty());
}

QTEST_APPLESS_MAIN(TestDetectionRun)
#include "tst_detectionrun.moc"
