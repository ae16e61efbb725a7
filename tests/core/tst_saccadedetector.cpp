/*
 * Runs SaccadeDetector on synthetic eye signals whose saccades and blinks are known in advance. A
 * test plants movements in a generator, renders them and compares what the detector finds with the
 * plan, with values the test works out itself, or with an earlier run. In the results, block 0
 * holds the single eye or signal; with two eyes, block 1 is the left, block 2 the right, and block
 * 0 repeats the right. Limits are tested by measuring a movement first, then setting the limit to
 * exactly that measure and one step past it. The tests share no state, so their order does not
 * matter.
 */
#include "detectionparams.h"
#include "eyemovementgenerator.h"
#include "saccadedetector.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// Returned by value, so a test can change single limits without touching those of another test.
SaccadeDetectionParams saccadeParams(double rate)
{
    return typicalSaccadeParams(rate);
}

BlinkDetectionParams blinkParams(double rate)
{
    return typicalBlinkParams(rate);
}

// The 15-point slope spreads a movement by 7 samples each side; noise may add a few.
void verifyFound(const SaccadeEye &e, const PlantedSaccade &p, double rate, bool signedAmplitude)
{
    // The found range may only be wider than the planted one, never narrower: for an onset of 400
    // a start from 386 to 400 passes, 401 does not.
    QVERIFY2(e.start <= p.onset && e.start >= p.onset - 14,
             qPrintable(QString("start %1 for onset %2").arg(e.start).arg(p.onset)));
    QVERIFY2(e.end >= p.offset && e.end <= p.offset + 14,
             qPrintable(QString("end %1 for offset %2").arg(e.end).arg(p.offset)));
    // Both ends belong to the saccade, hence the + 1: samples 293 to 346 make a duration of 54.
    QCOMPARE(e.duration, e.end - e.start + 1);
    // One-signal detection reports a signed amplitude, so a planted -12 must come back near -12
    // and not near 12. The tolerance for it is 0.15 + 0.12 = 0.27.
    const double amplitude = signedAmplitude ? p.amplitudeH : p.amplitude();
    // Noise of 0.02 at both ends.
    QVERIFY2(std::fabs(e.amplitude - amplitude) < 0.15 + 0.01 * std::fabs(amplitude),
             qPrintable(QString("amplitude %1 for %2").arg(e.amplitude).arg(amplitude)));
    // The two components are compared with their signs in both modes, so a movement found in the
    // wrong direction fails even where the total amplitude carries no sign.
    QVERIFY(std::fabs(e.amplitudeH - p.amplitudeH) < 0.15 + 0.01 * std::fabs(p.amplitudeH));
    QVERIFY(std::fabs(e.amplitudeV - p.amplitudeV) < 0.15 + 0.01 * std::fabs(p.amplitudeV));
    QCOMPARE(e.amplitudeH, e.endH - e.startH);
    QCOMPARE(e.amplitudeV, e.endV - e.startV);
    // Velocities are per sample, because the duration counts samples. The absolute value keeps the
    // mean positive for a leftward saccade of one signal.
    QCOMPARE(e.meanVelocity, std::fabs(e.amplitude) / e.duration);
    QCOMPARE(e.extra, e.peakVelocity / e.duration);
    // The 11-point filter flattens the peak of short saccades at low rates.
    const double ratio = e.peakVelocity * rate / p.peakVelocity;
    // The found peak is per sample and the planted one per second, so the ratio needs the rate:
    // 0.3 per sample at 1000 Hz is 300 per second. The floor is 0.6 at 250 Hz, 0.9 at 500 Hz and
    // 0.95 at 1000 Hz.
    const double lowest = rate < 300 ? 0.6 : rate < 600 ? 0.9 : 0.95;
    QVERIFY2(ratio > lowest && ratio < 1.06, qPrintable(QString("velocity ratio %1").arg(ratio)));
    QCOMPARE(e.manual, 0);
}

// Checks that a fixation runs from the end of the previous saccade in the same list to the start
// of this one, the first counting from sample 0. After an end at 346, a start at 593 must give
// 247.
void verifyFixations(const std::vector<VexaSaccade> &list, int block)
{
    int lastEnd = 0;
    for (const VexaSaccade &s : list) {
        QCOMPARE(s.eyes[block].fixation, s.eyes[block].start - lastEnd);
        lastEnd = s.eyes[block].end;
    }
}

// Horizontal position before the k-th planted saccade.
double positionBefore(const EyeMovementGenerator &g, int k, double offset)
{
    double h = offset;
    // Saccade k itself is left out: for k = 2 the result is the offset plus amplitudes 0 and 1.
    for (int j = 0; j < k; ++j)
        h += g.saccades()[j].amplitudeH;
    return h;
}

EyeScenario scenario()
{
    EyeScenario s;
    s.fixationMinMs = 200.0; // longer than the blinks' largest peak distance
    return s;
}

// Saccades of one signal (the right horizontal), one eye (the right) or both eyes.
std::vector<VexaSaccade> detectIn(int eyes, const BinocularSignals &s, double rate)
{
    std::vector<BlinkRecord> blinks;
    const SaccadeDetectionParams p = saccadeParams(rate);
    // All three modes read s.right.h, so a test that changes one sample there reaches each of
    // them. The blink list is dropped, as callers compare saccades only.
    if (eyes == 0)
        return SaccadeDetector::detectOneSignal(p, s.right.h);
    if (eyes == 1)
        return SaccadeDetector::detectMonocular(p, blinkParams(rate), s.right.h, s.right.v, blinks,
                                                false);
    return SaccadeDetector::detectBinocular(p, blinkParams(rate), s.left.h, s.left.v, s.right.h,
                                            s.right.v, blinks, false);
}

// Every field of a block, to the bit.
QString eyeText(const SaccadeEye &e)
{
    QStringList parts {QString::number(e.start), QString::number(e.end),
                       QString::number(e.duration), QString::number(e.fixation)};
    // 17 significant digits tell any two different doubles apart, so equal text means equal
    // values. QCOMPARE on the doubles themselves would let a tiny relative difference pass.
    for (double x : {e.amplitude, e.peakVelocity, e.meanVelocity, e.peakAcceleration, e.extra,
                     e.amplitudeH, e.startH, e.endH, e.amplitudeV, e.startV, e.endV})
        parts << QString::number(x, 'g', 17);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without the suffix then runs once per row, so the two names must stay in step and
// the column names must match the QFETCH names.
class TestSaccadeDetector : public QObject
{
    Q_OBJECT
private slots:
    void monocularFindsPlanted_data();
    void monocularFindsPlanted();
    void oneSignalFindsPlanted_data();
    void oneSignalFindsPlanted();
    void binocularPairsPlanted_data();
    void binocularPairsPlanted();
    void measuresMatchWholeSignalFilters();
    void pairingThreshold();
    void saccadeAcceptanceBounds_data();
    void saccadeAcceptanceBounds();
    void blinkAcceptanceBounds_data();
    void blinkAcceptanceBounds();
    void gapRule();
    void earlyFirstSaccade();
    void directionChangeEndsSaccade();
    void onsetAtFirstSample();
    void lostStretchStopsSaccades_data();
    void lostStretchStopsSaccades();
    void lostSampleBesideSaccade_data();
    void lostSampleBesideSaccade();
    void blinkTouchingSaccadeStays();
    void blinkPeaksDistanceLimit();
    void refusedInputs_data();
    void refusedInputs();
    void rescaleMultipliesFirst();
};

void TestSaccadeDetector::monocularFindsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("blinksFromHorizontal");
    QTest::newRow("250 Hz") << 250.0 << false;
    QTest::newRow("500 Hz") << 500.0 << false;
    QTest::newRow("1000 Hz") << 1000.0 << false;
    QTest::newRow("1000 Hz, blinks of H") << 1000.0 << true;
}

void TestSaccadeDetector::monocularFindsPlanted()
{
    QFETCH(double, rate);
    QFETCH(bool, blinksFromHorizontal);
    const EyeMovementGenerator g = EyeMovementGenerator::random(rate, 40.0, 42, scenario());
    const EyeSignals s = g.render();
    // Guards against an empty plan: with no saccades or blinks planted, the loops below would pass
    // without checking anything.
    QVERIFY(g.saccades().size() > 50);
    QVERIFY(g.blinks().size() > 5);

    // Blinks move the vertical position; to take them from the horizontal signal the two
    // signals swap places.
    QVector<PlantedSaccade> planted = g.saccades();
    // The detector gets the vertical signal as its horizontal one here, so the plan must be
    // swapped too: a saccade planted as H 5, V 1 has to be found as H 1, V 5.
    if (blinksFromHorizontal) {
        for (PlantedSaccade &p : planted)
            std::swap(p.amplitudeH, p.amplitudeV);
    }
    // Starts with three stale records. The size check further down then shows that the detector
    // replaces the contents of the list instead of appending to it.
    std::vector<BlinkRecord> blinks(3);
    const std::vector<VexaSaccade> found = SaccadeDetector::detectMonocular(
        saccadeParams(rate), blinkParams(rate), blinksFromHorizontal ? s.v : s.h,
        blinksFromHorizontal ? s.h : s.v, blinks, blinksFromHorizontal);

    // Must come before the loop: QCOMPARE leaves the test on a mismatch, which keeps planted[k]
    // within range.
    QCOMPARE(int(found.size()), planted.size());
    for (int k = 0; k < int(found.size()); ++k) {
        verifyFound(found[k].eyes[0], planted[k], rate, false);
        // A failing QVERIFY in a helper returns from the helper only. Without this check the loop
        // would go on, and the report would not say which saccade failed.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("saccade %1").arg(k)));
        QVERIFY(found[k].accepted);
        // With one eye only block 0 is filled; an end of 0 shows that the blocks for left and
        // right stayed empty.
        QCOMPARE(found[k].eyes[1].end, 0);
        QCOMPARE(found[k].eyes[2].end, 0);
    }
    verifyFixations(found, 0);

    QCOMPARE(int(blinks.size()), g.blinks().size());
    for (int k = 0; k < int(blinks.size()); ++k) {
        const BlinkRecord &b = blinks[k];
        const PlantedBlink &p = g.blinks()[k];
        // The allowed error grows with the blink: 6 samples up to a length of about 100, then 6
        // percent, so 12 samples for a length of 200.
        const int tolerance = std::max(6, int(0.06 * (p.end - p.start + 1)));
        // Converted to int before subtracting, so a start a few samples early gives a small
        // negative difference for std::abs.
        QVERIFY(std::abs(int(b.start) - p.start) <= tolerance);
        QVERIFY(std::abs(int(b.end) - p.end) <= tolerance);
        QCOMPARE(b.length, b.end - b.start + 1);
        // The peak distance cannot reach back before the found start: with a start of 100 and
        // upPeak at 175, values from 2 to 76 pass.
        QVERIFY(b.peaksDistance > 1 && int(b.peaksDistance) <= p.upPeak - int(b.start) + 1);
        QVERIFY(std::fabs(b.amplitude1 - p.depth) < 0.05 * p.depth);
        // The planted lid returns to where it came from, so the two amplitudes nearly match and
        // their quotient stays close to 1, noise aside.
        QVERIFY(std::fabs(b.relation - 1.0) < 0.1);
        QCOMPARE(b.relation, b.amplitude2 / b.amplitude1);
    }
}

void TestSaccadeDetector::oneSignalFindsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("250 Hz") << 250.0;
    QTest::newRow("500 Hz") << 500.0;
    QTest::newRow("1000 Hz") << 1000.0;
}

void TestSaccadeDetector::oneSignalFindsPlanted()
{
    QFETCH(double, rate);
    EyeMovementGenerator g(rate, int(20 * rate));
    g.setNoise(0.02, 7);
    const double amplitudes[] = {5.0, -12.0, 3.0, 18.0, -8.0, -2.5, 10.0, -15.0};
    int at = g.samples(500);
    // Stops well before the end of the signal, so the last saccade and the filter spread after it
    // still fit.
    for (int k = 0; at < g.sampleCount() - g.samples(600); ++k) {
        const double a = amplitudes[k % 8];
        // Larger movements last longer: an amplitude of 5 gives 2.2 * 5 + 21 = 32, one of 10 gives
        // 43. The sign must not shorten the duration, hence the absolute value.
        const int duration = g.samples(2.2 * std::fabs(a) + 21.0);
        g.addSaccade(at, duration, a, 0.0);
        // The pauses cycle through 250, 287, 324, 361 and 398. With eight amplitudes against five
        // pauses, a combination repeats only after 40 saccades.
        at += duration + g.samples(250 + 37 * (k % 5));
    }
    const EyeSignals s = g.render();
    const std::vector<VexaSaccade> found
        = SaccadeDetector::detectOneSignal(saccadeParams(rate), s.h);
    QCOMPARE(int(found.size()), g.saccades().size());
    for (int k = 0; k < int(found.size()); ++k) {
        // The signed amplitude is expected here, as the plan holds movements in both directions.
        verifyFound(found[k].eyes[0], g.saccades()[k], rate, true);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("saccade %1").arg(k)));
        // There is no vertical signal in this mode, so the vertical fields must be zero. Against
        // 0.0 QCOMPARE has no tolerance left and accepts only zero.
        QCOMPARE(found[k].eyes[0].amplitudeV, 0.0);
        QCOMPARE(found[k].eyes[0].startV, 0.0);
    }
    verifyFixations(found, 0);
}

void TestSaccadeDetector::binocularPairsPlanted_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("250 Hz") << 250.0;
    QTest::newRow("500 Hz") << 500.0;
    QTest::newRow("1000 Hz") << 1000.0;
}

void TestSaccadeDetector::binocularPairsPlanted()
{
    QFETCH(double, rate);
    BinocularGenerator g(rate, int(12 * rate));
    // Different resting positions for the two eyes let the position checks below notice a left eye
    // measured on the right eye's signal.
    g.setLeftOffset(0.8, -0.5);
    g.setNoise(0.02, 3);
    // Rounds to the nearest sample, halves away from zero, so the small shifts survive at low
    // rates: 2 ms at 250 Hz is 0.5 and becomes 1 sample, 3 ms at 500 Hz is 1.5 and becomes 2.
    const auto ms = [rate](double t) { return int(std::lround(t * rate / 1000.0)); };
    // Right/left shifts of a few milliseconds; one saccade in each eye only; one blink.
    g.addSaccade(ms(500), ms(40), 8.0, 2.0, ms(3));
    g.addSaccade(ms(1500), ms(35), -6.0, 1.0, -ms(2));
    g.addRightOnlySaccade(ms(2500), ms(45), 10.0, 0.0);
    g.addSaccade(ms(3500), ms(55), -12.0, -3.0, 0, ms(60));
    g.addLeftOnlySaccade(ms(4500), ms(40), 7.0, 0.0);
    g.addBlink(ms(5500), ms(50), ms(40), ms(110), 15.0);
    g.addSaccade(ms(6500), ms(40), 5.0, 5.0, ms(4));
    g.addSaccade(ms(8000), ms(30), -4.0, 0.0);
    const BinocularSignals s = g.render();

    std::vector<BlinkRecord> blinks;
    const std::vector<VexaSaccade> found
        = SaccadeDetector::detectBinocular(saccadeParams(rate), blinkParams(rate), s.left.h,
                                           s.left.v, s.right.h, s.right.v, blinks, false);
    QCOMPARE(int(blinks.size()), 1);
    // Indices into each eye's own plan. The right-only saccade is number 2 of the right eye and
    // the left-only one is number 3 of the left eye. Neither has a partner, so both are skipped
    // here and must be missing from the result. The fourth shared saccade is thus 4 in both lists,
    // the third 3 on the right and 2 on the left.
    const QVector<int> pairedRight {0, 1, 3, 4, 5};
    const QVector<int> pairedLeft {0, 1, 2, 4, 5};
    QCOMPARE(int(found.size()), pairedRight.size());
    for (int k = 0; k < int(found.size()); ++k) {
        const VexaSaccade &f = found[k];
        verifyFound(f.eyes[2], g.right().saccades()[pairedRight[k]], rate, false);
        verifyFound(f.eyes[1], g.left().saccades()[pairedLeft[k]], rate, false);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("saccade %1").arg(k)));
        // Block 0 repeats the right eye, so code that reads only block 0 gets that eye's values.
        QCOMPARE(f.eyes[0].start, f.eyes[2].start);
        QCOMPARE(f.eyes[0].peakVelocity, f.eyes[2].peakVelocity);
        // Each eye from its own position: the left one offset and moved by its own saccades.
        QVERIFY(std::fabs(f.eyes[1].startH - positionBefore(g.left(), pairedLeft[k], 0.8)) < 0.1);
        QVERIFY(std::fabs(f.eyes[2].startH - positionBefore(g.right(), pairedRight[k], 0.0)) < 0.1);
    }
    for (int block = 0; block < 3; ++block)
        verifyFixations(found, block);
}

void TestSaccadeDetector::measuresMatchWholeSignalFilters()
{
    // Peak velocity and acceleration, to the bit, as the whole-signal derivative filters give
    // them: many saccades, some across the detector's internal block edges.
    const double rate = 1000.0;
    const EyeMovementGenerator g = EyeMovementGenerator::random(rate, 30.0, 9, scenario());
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);

    std::vector<double> a, b, ah, av;
    QVERIFY(SaccadeDetector::derivative11(s.h, a, true));
    QVERIFY(SaccadeDetector::derivative11(s.v, b, true));
    // Acceleration is the same filter run a second time, on the velocities a and b and not on the
    // positions.
    QVERIFY(SaccadeDetector::derivative11(a, ah, false));
    QVERIFY(SaccadeDetector::derivative11(b, av, false));
    const std::vector<VexaSaccade> eye = d.detectEye(s.h, s.v);
    // Enough saccades must be found for some to fall across the internal block edges; a nearly
    // empty result would prove little.
    QVERIFY(int(eye.size()) > 40);
    for (const VexaSaccade &f : eye) {
        const SaccadeEye &e = f.eyes[0];
        // The reference peak is the largest combined speed over start to end, both included:
        // components 0.3 and 0.4 give 0.5. For the acceleration the squares are compared and the
        // root is taken once at the end, which picks the same maximum.
        double speed = 0.0;
        double acc = 0.0;
        for (int k = e.start; k <= e.end; ++k) {
            speed = std::max(speed, std::sqrt(a[k] * a[k] + b[k] * b[k]));
            acc = std::max(acc, ah[k] * ah[k] + av[k] * av[k]);
        }
        QCOMPARE(e.peakVelocity, speed);
        QCOMPARE(e.peakAcceleration, std::sqrt(acc));
    }

    std::vector<double> accH;
    QVERIFY(SaccadeDetector::derivative11(a, accH, false));
    // Changed only after detectEye has run, so the eye half above keeps the usual limit. From here
    // on just the horizontal part of a movement counts towards its amplitude.
    d.saccadeParams.min_amp = 0.5;
    const std::vector<VexaSaccade> one = d.detectSignal(s.h);
    QVERIFY(int(one.size()) > 20);
    for (const VexaSaccade &f : one) {
        const SaccadeEye &e = f.eyes[0];
        // The + 1 is needed because max_element leaves out its end position, while e.end is still
        // part of the saccade.
        QCOMPARE(e.peakVelocity, *std::max_element(a.begin() + e.start, a.begin() + e.end + 1));
        QCOMPARE(e.peakAcceleration,
                 *std::max_element(accH.begin() + e.start, accH.begin() + e.end + 1));
    }
}

void TestSaccadeDetector::pairingThreshold()
{
    // A long right-eye saccade and a short left-eye one slid across it: they pair exactly when
    // the overlap reaches a quarter of each one's duration.
    const double rate = 1000.0;
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    bool sawBelow = false;
    bool sawAt = false;
    // The short left saccade begins at 260 to 390, against a right one planted at 300 to 359. It
    // thus passes from entirely before to entirely after, and one sample per step lets the overlap
    // take each value near the threshold.
    for (int shift = -40; shift <= 90; ++shift) {
        BinocularGenerator g(rate, 800);
        g.setNoise(0.01, 5);
        g.addSaccade(300, 60, 10.0, 0.0, shift, 10);
        const BinocularSignals s = g.render();
        // Detecting each eye alone gives the real ranges, widened by the filter. The expected
        // pairing is worked out from these and not from the planted lengths.
        const std::vector<VexaSaccade> left = d.detectEye(s.left.h, s.left.v);
        const std::vector<VexaSaccade> right = d.detectEye(s.right.h, s.right.v);
        QCOMPARE(int(left.size()), 1);
        QCOMPARE(int(right.size()), 1);
        const SaccadeEye &l = left[0].eyes[0];
        const SaccadeEye &r = right[0].eyes[0];
        // Counts shared samples and is zero or negative when the ranges do not meet. For right 293
        // to 366 and left 353 to 376 it is 366 - 353 + 1 = 14. The durations are 74 and 24, their
        // quarters in whole numbers 18 and 6, and 14 is below the larger one, so these do not
        // pair.
        const int overlap = std::min(l.end, r.end) - std::max(l.start, r.start) + 1;
        const int threshold = std::max(r.duration / 4, l.duration / 4);
        // A single shared sample is never enough, however short the saccades are.
        const bool pairs
            = l.end > r.start && l.start < r.end && overlap > 1 && overlap >= threshold;
        // Records that the sweep really hit the threshold and the value just below it. Without
        // both, a limit off by one could go unnoticed.
        sawBelow |= overlap == threshold - 1;
        sawAt |= overlap == threshold;

        std::vector<BlinkRecord> blinks;
        const std::vector<VexaSaccade> found
            = SaccadeDetector::detectBinocular(d.saccadeParams, blinkParams(rate), s.left.h,
                                               s.left.v, s.right.h, s.right.v, blinks, false);
        // Each eye has one saccade, so the result is one pair or nothing: a saccade without a
        // partner is dropped.
        QVERIFY2(found.size() == (pairs ? 1u : 0u),
                 qPrintable(QString("shift %1 overlap %2 of %3/%4")
                                .arg(shift)
                                .arg(overlap)
                                .arg(r.duration)
                                .arg(l.duration)));
        if (pairs) {
            // A pair keeps each eye's own range; the two are not merged into one.
            QCOMPARE(found[0].eyes[1].start, l.start);
            QCOMPARE(found[0].eyes[2].end, r.end);
        }
    }
    QVERIFY(sawBelow);
    QVERIFY(sawAt);
}

void TestSaccadeDetector::saccadeAcceptanceBounds_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<bool>("beyond");
    // The text is both the row name and the key by which the test picks the limit to change, so a
    // name added here needs its own branch there.
    for (const char *bound :
         {"min_time", "max_time", "min_amp", "max_amp", "min_slope", "min_speed"}) {
        QTest::addRow("%s at the measure", bound) << bound << false;
        QTest::addRow("%s just beyond", bound) << bound << true;
    }
}

void TestSaccadeDetector::saccadeAcceptanceBounds()
{
    // Each bound set exactly to the saccade's own measure accepts it; the next value past it
    // refuses it.
    QFETCH(QString, bound);
    QFETCH(bool, beyond);
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 1000);
    // Components 6 and 8 give a movement of length 10, and without noise both detection runs see
    // the same clean shape.
    g.addSaccade(400, 40, 6.0, 8.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    const std::vector<VexaSaccade> loose = d.detectEye(s.h, s.v);
    QCOMPARE(int(loose.size()), 1);
    const SaccadeEye &e = loose[0].eyes[0];
    const double up = std::numeric_limits<double>::infinity();
    // A reference into the detector, so the limit set below applies to the second detectEye call.
    SaccadeDetectionParams &p = d.saccadeParams;
    // Whole-number limits move by one sample: for a duration of 54, min_time 54 accepts and 55
    // refuses. The others move by nextafter to the neighbouring double, upwards for a minimum and
    // downwards for a maximum, which tells an inclusive comparison from a strict one. Infinity
    // serves only as the direction of the step.
    if (bound == "min_time")
        p.min_time = e.duration + (beyond ? 1 : 0);
    else if (bound == "max_time")
        p.max_time = e.duration - (beyond ? 1 : 0);
    else if (bound == "min_amp")
        p.min_amp = beyond ? std::nextafter(e.amplitude, up) : e.amplitude;
    else if (bound == "max_amp")
        p.max_amp = beyond ? std::nextafter(e.amplitude, 0.0) : e.amplitude;
    else if (bound == "min_slope")
        p.min_slope = beyond ? std::nextafter(e.peakAcceleration, up) : e.peakAcceleration;
    else
        p.min_speed = beyond ? std::nextafter(e.peakVelocity, up) : e.peakVelocity;
    const std::vector<VexaSaccade> found = d.detectEye(s.h, s.v);
    QCOMPARE(int(found.size()), beyond ? 0 : 1);
    if (!beyond)
        QCOMPARE(found[0].eyes[0].start, e.start);
}

void TestSaccadeDetector::blinkAcceptanceBounds_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<bool>("beyond");
    for (const char *bound : {"min_duration", "max_duration", "min_amplitude",
                              "min_amplitude_relation", "max_amplitude_relation"}) {
        QTest::addRow("%s at the measure", bound) << bound << false;
        QTest::addRow("%s just beyond", bound) << bound << true;
    }
}

void TestSaccadeDetector::blinkAcceptanceBounds()
{
    QFETCH(QString, bound);
    QFETCH(bool, beyond);
    const double rate = 500.0;
    EyeMovementGenerator g(rate, 1000);
    g.setNoise(0.02, 4); // the lid does not return exactly: a relation other than 1
    g.addBlink(400, 25, 20, 55, 15.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.blinkParams = blinkParams(rate);
    const std::vector<BlinkRecord> loose = d.detectBlinks(s.v);
    QCOMPARE(int(loose.size()), 1);
    const BlinkRecord &b = loose[0];
    // At exactly 1 the quotient and its inverse are the same, so swapped amplitudes would go
    // unseen.
    QVERIFY(b.relation != 1.0);
    const double up = std::numeric_limits<double>::infinity();
    BlinkDetectionParams &p = d.blinkParams;
    // Same scheme as for saccades: a limit equal to the measure still accepts the blink, the next
    // value past it refuses it.
    if (bound == "min_duration")
        p.min_duration = int(b.length) + (beyond ? 1 : 0);
    else if (bound == "max_duration")
        p.max_duration = int(b.length) - (beyond ? 1 : 0);
    else if (bound == "min_amplitude")
        p.min_amplitude = beyond ? std::nextafter(b.amplitude1, up) : b.amplitude1;
    else if (bound == "min_amplitude_relation")
        p.min_amplitude_relation = beyond ? std::nextafter(b.relation, up) : b.relation;
    else
        p.max_amplitude_relation = beyond ? std::nextafter(b.relation, 0.0) : b.relation;
    // The blink is the only one in the signal, so the count alone shows whether the limit took it
    // out.
    QCOMPARE(int(d.detectBlinks(s.v).size()), beyond ? 0 : 1);
}

void TestSaccadeDetector::gapRule()
{
    // Two saccades; the gap is set to exactly the distance from the first end to the second
    // start: eye detection keeps both, one-signal detection drops the second.
    const double rate = 500.0;
    EyeMovementGenerator g(rate, 1500);
    g.addSaccade(300, 20, 6.0, 0.0);
    g.addSaccade(420, 20, -6.0, 0.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    // With no gap required both saccades survive, and their natural distance can be measured.
    d.saccadeParams.gap = 0;
    const std::vector<VexaSaccade> signal = d.detectSignal(s.h);
    const std::vector<VexaSaccade> eye = d.detectEye(s.h, s.v);
    QCOMPARE(int(signal.size()), 2);
    QCOMPARE(int(eye.size()), 2);
    // Measured separately for the two methods, as each finds its own start and end samples.
    const int signalDistance = signal[1].eyes[0].start - signal[0].eyes[0].end;
    const int eyeDistance = eye[1].eyes[0].start - eye[0].eyes[0].end;
    // The upper bound keeps the gap set below smaller than the start of the first saccade, which
    // lies shortly before 300. Otherwise one-signal detection would drop the first one too, for
    // starting too early, and the count of 1 would mean something else.
    QVERIFY(signalDistance > 10 && signalDistance < 290);

    // For eyes the distance may equal the gap: at a distance of 87 a gap of 87 keeps both and 88
    // drops the second.
    d.saccadeParams.gap = eyeDistance;
    QCOMPARE(d.detectEye(s.h, s.v).size(), 2);
    d.saccadeParams.gap = eyeDistance + 1;
    const std::vector<VexaSaccade> one = d.detectEye(s.h, s.v);
    QCOMPARE(int(one.size()), 1);
    QCOMPARE(one[0].eyes[0].start, eye[0].eyes[0].start);

    // For one signal the distance must exceed the gap: at 87 a gap of 87 already drops the second
    // saccade, and 86 keeps it.
    d.saccadeParams.gap = signalDistance;
    QCOMPARE(int(d.detectSignal(s.h).size()), 1);
    d.saccadeParams.gap = signalDistance - 1;
    QCOMPARE(int(d.detectSignal(s.h).size()), 2);
}

void TestSaccadeDetector::earlyFirstSaccade()
{
    // A saccade starting less than `gap` samples into the signal: one-signal detection drops
    // it, eye detection keeps it with its start as fixation.
    const double rate = 500.0;
    EyeMovementGenerator g(rate, 1000);
    g.addSaccade(20, 20, 6.0, 0.0);
    g.addSaccade(400, 20, -6.0, 0.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    d.saccadeParams.gap = 0;
    const std::vector<VexaSaccade> raw = d.detectSignal(s.h);
    QCOMPARE(int(raw.size()), 2);
    // Raised only after the raw run, which has shown where both saccades lie. The check on the
    // next line makes sure the first one really starts inside the gap.
    d.saccadeParams.gap = 30;
    QVERIFY(raw[0].eyes[0].start < 30);

    const std::vector<VexaSaccade> eye = d.detectEye(s.h, s.v);
    QCOMPARE(int(eye.size()), 2);
    // With no earlier saccade, the fixation counts from sample 0 and therefore equals the start.
    QCOMPARE(eye[0].eyes[0].fixation, eye[0].eyes[0].start);

    const std::vector<VexaSaccade> one = SaccadeDetector::detectOneSignal(d.saccadeParams, s.h);
    QCOMPARE(int(one.size()), 1);
    QCOMPARE(one[0].eyes[0].start, raw[1].eyes[0].start);
    // Its fixation still counts from the dropped saccade.
    QCOMPARE(one[0].eyes[0].fixation, raw[1].eyes[0].start - raw[0].eyes[0].end);
}

void TestSaccadeDetector::directionChangeEndsSaccade()
{
    // Out and straight back: the signed slope changes sign, which ends the first saccade
    // and starts the second.
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 1000);
    g.addSaccade(300, 40, 10.0, 0.0);
    // Begins on the sample after the first one ends, so there is no pause that could separate the
    // two by itself.
    g.addSaccade(340, 40, -10.0, 0.0);
    const EyeSignals s = g.render();
    SaccadeDetectionParams p = saccadeParams(rate);
    // The halves follow each other directly, so a required gap could drop the second one.
    p.gap = 0;
    const std::vector<VexaSaccade> found = SaccadeDetector::detectOneSignal(p, s.h);
    QVERIFY(!found.empty());
    std::vector<double> d15;
    QVERIFY(SaccadeDetector::derivative15(s.h, d15, false));
    for (const VexaSaccade &f : found) {
        const SaccadeEye &e = f.eyes[0];
        // The slope in the middle gives the direction, and the samples after the start up to the
        // end must share it. The start sample itself is not compared.
        const bool rising = d15[(e.start + e.end) / 2] > 0;
        for (int k = e.start + 1; k <= e.end; ++k)
            QCOMPARE(d15[k] > 0, rising);
    }
    // The position turns at about 340, so the first saccade must end there instead of running on
    // into the way back. An amplitude above 8 of the planted 10 shows that it still covers nearly
    // the whole way out.
    QVERIFY(found[0].eyes[0].end <= 340);
    QVERIFY(found[0].eyes[0].amplitude > 8.0);
}

void TestSaccadeDetector::onsetAtFirstSample()
{
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 600);
    // There is no signal before this onset, so the search for the start has to stop at sample 0.
    // The second saccade shows that detection carries on normally afterwards.
    g.addSaccade(0, 40, 10.0, 0.0);
    g.addSaccade(300, 40, -10.0, 0.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    const std::vector<VexaSaccade> found = d.detectEye(s.h, s.v);
    QCOMPARE(int(found.size()), 2);
    QCOMPARE(found[0].eyes[0].start, 0);
    QCOMPARE(found[0].eyes[0].fixation, 0);
}

void TestSaccadeDetector::lostStretchStopsSaccades_data()
{
    QTest::addColumn<int>("eyes"); // 0: one signal, 1: one eye, 2: both eyes
    QTest::addColumn<double>("amplitude");
    const char *names[] = {"one signal", "monocular", "binocular"};
    for (int eyes = 0; eyes < 3; ++eyes) {
        QTest::addRow("%s, rightward", names[eyes]) << eyes << 14.33;
        QTest::addRow("%s, leftward", names[eyes]) << eyes << -14.33;
    }
}

void TestSaccadeDetector::lostStretchStopsSaccades()
{
    // Tracking lost for 100 ms from the middle of the second of three saccades: the two
    // whole ones are found as planted, and nothing spans the lost samples, whichever the
    // direction.
    QFETCH(int, eyes);
    QFETCH(double, amplitude);
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 2400);
    g.setNoise(0.02, 5);
    const PlantedSaccade first = g.addSaccade(400, 53, amplitude, 0.0);
    const PlantedSaccade cut = g.addSaccade(1000, 53, amplitude, 0.0);
    const PlantedSaccade last = g.addSaccade(1700, 53, amplitude, 0.0);
    EyeSignals s = g.render();
    // The saccade lasts 53 samples from 1000, so the loss covers 1026 to 1125 and leaves a half
    // movement before it.
    const int lostFrom = cut.onset + 26;
    const int lostTo = lostFrom + 100;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both components are lost together. The two-eye call below gets the same signals for left and
    // right, so there both eyes lose the same samples.
    for (int i = lostFrom; i < lostTo; ++i)
        s.h[i] = s.v[i] = nan;

    std::vector<VexaSaccade> found;
    std::vector<BlinkRecord> blinks;
    const SaccadeDetectionParams p = saccadeParams(rate);
    if (eyes == 0)
        found = SaccadeDetector::detectOneSignal(p, s.h);
    else if (eyes == 1)
        found = SaccadeDetector::detectMonocular(p, blinkParams(rate), s.h, s.v, blinks, true);
    else
        found = SaccadeDetector::detectBinocular(p, blinkParams(rate), s.h, s.v, s.h, s.v, blinks,
                                                 true);
    // Runs before the count is checked, so a saccade spanning the loss is reported with its range
    // and not just as a wrong number.
    for (const VexaSaccade &f : found) {
        for (int block = 0; block < (eyes == 2 ? 3 : 1); ++block) {
            const SaccadeEye &e = f.eyes[block];
            // A saccade may end at 1025 at the latest or start at 1126 at the earliest.
            QVERIFY2(e.end < lostFrom || e.start >= lostTo,
                     qPrintable(QString("saccade %1..%2 over the lost %3..%4")
                                    .arg(e.start)
                                    .arg(e.end)
                                    .arg(lostFrom)
                                    .arg(lostTo - 1)));
            QVERIFY(std::isfinite(e.amplitude) && std::isfinite(e.meanVelocity));
        }
    }
    // The cut saccade must not appear at all, not even as the half before the loss.
    QCOMPARE(int(found.size()), 2);
    verifyFound(found[0].eyes[0], first, rate, eyes == 0);
    verifyFound(found[1].eyes[0], last, rate, eyes == 0);
    // The jump into and out of the loss must not be taken for a blink either.
    QVERIFY(blinks.empty());
}

void TestSaccadeDetector::lostSampleBesideSaccade_data()
{
    QTest::addColumn<int>("eyes"); // 0: one signal, 1: one eye, 2: both eyes
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("where"); // samples before the start (< 0) or after the end
    const char *names[] = {"one signal", "monocular", "binocular"};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int eyes = 0; eyes < 3; ++eyes) {
        // The 15-point slope reaches 7 samples to a side, so 8 is the nearest distance that leaves
        // start and end alone. The acceleration runs an 11-point filter twice, 5 + 5 = 10 samples,
        // so 10 is the farthest distance at which it still meets the lost sample.
        for (int where : {-10, -8, 8, 10}) {
            // A negative number brings its own minus sign, giving start-10, while the other case
            // needs the plus written out.
            const QByteArray at = where < 0 ? QByteArray("start") + QByteArray::number(where)
                                            : QByteArray("end+") + QByteArray::number(where);
            // The three values behave differently: an infinity can win a search for a maximum or
            // turn into NaN in a difference, while ordered comparisons with NaN are false.
            QTest::addRow("%s, +inf at %s", names[eyes], at.constData()) << eyes << inf << where;
            QTest::addRow("%s, -inf at %s", names[eyes], at.constData()) << eyes << -inf << where;
            QTest::addRow("%s, NaN at %s", names[eyes], at.constData()) << eyes << nan << where;
        }
    }
}

void TestSaccadeDetector::lostSampleBesideSaccade()
{
    // One lost sample just outside a short saccade: the onset and offset walks stop 7 samples
    // short of it, but the acceleration's window reaches 10 samples and the peak search
    // `local` samples. The saccades are found as without it, every value finite (a saccade
    // file holds no other).
    QFETCH(int, eyes);
    QFETCH(double, value);
    QFETCH(int, where);
    const double rate = 1000.0;
    BinocularGenerator g(rate, 3000);
    g.setLeftOffset(0.8, -0.5);
    g.setNoise(0.02, 5);
    const double dv = eyes == 0 ? 0.0 : 1.5;
    g.addSaccade(500, 40, 10.0, dv, 2);
    g.addSaccade(1200, 15, -4.0, -dv, -1);
    g.addSaccade(1900, 40, 8.0, dv, 3);
    BinocularSignals s = g.render();
    // The reference run uses the same noisy signals, so any later difference comes from the one
    // sample changed after it.
    const std::vector<VexaSaccade> clean = detectIn(eyes, s, rate);
    QCOMPARE(int(clean.size()), 3);
    const int blocks = eyes == 2 ? 3 : 1;
    // Taken from the right eye's block when there are two eyes, since the sample is changed in the
    // right horizontal signal. With a start of 1193 and where = -8 it is sample 1185.
    const SaccadeEye &middle = clean[1].eyes[eyes == 2 ? 2 : 0];
    s.right.h[size_t(where < 0 ? middle.start + where : middle.end + where)] = value;

    const std::vector<VexaSaccade> found = detectIn(eyes, s, rate);
    QCOMPARE(int(found.size()), 3);
    for (int k = 0; k < 3; ++k) {
        // The neighbours are compared as well as the middle saccade, so one lost sample must not
        // alter results elsewhere in the signal.
        for (int b = 0; b < blocks; ++b)
            QCOMPARE(eyeText(found[k].eyes[b]), eyeText(clean[k].eyes[b]));
    }
}

void TestSaccadeDetector::blinkTouchingSaccadeStays()
{
    // A horizontal saccade slid past a blink: it is dropped exactly when it meets the blink,
    // and stays when it only touches the blink's first or last sample.
    const double rate = 500.0;
    SaccadeDetector d;
    d.saccadeParams = saccadeParams(rate);
    // Without a required gap, meeting a blink is the only reason left for detectMonocular to drop
    // a saccade that detectEye found.
    d.saccadeParams.gap = 0;
    d.blinkParams = blinkParams(rate);
    bool sawTouch = false;
    bool sawRemoved = false;
    for (int onset = 360; onset <= 640; onset += 1) {
        EyeMovementGenerator g(rate, 1200);
        g.addBlink(450, 25, 20, 55, 15.0);
        // The second blink makes the choice of blink matter: the one to compare with is the first
        // that ends after the saccade starts.
        g.addBlink(900, 25, 20, 55, 15.0);
        g.addSaccade(onset, 20, 8.0, 0.0);
        const EyeSignals s = g.render();
        const std::vector<BlinkRecord> blinks = d.detectBlinks(s.v);
        QCOMPARE(int(blinks.size()), 2);
        std::vector<VexaSaccade> expected;
        for (const VexaSaccade &sacc : d.detectEye(s.h, s.v)) {
            const SaccadeEye &e = sacc.eyes[0];
            bool removed = false;
            for (const BlinkRecord &b : blinks) {
                // Blinks come in order of time, so the first one ending after the saccade's start
                // decides. For a blink from 450 to 549, a saccade ending at 450 stays and one
                // ending at 451 goes; one starting at 549 passes on to the next blink and stays.
                if (int(b.end) > e.start) {
                    removed = int(b.start) < e.end;
                    sawTouch |= int(b.start) == e.end || int(b.end) == e.start;
                    break;
                }
            }
            sawRemoved |= removed;
            if (!removed)
                expected.push_back(sacc);
        }
        std::vector<BlinkRecord> got;
        const std::vector<VexaSaccade> found = SaccadeDetector::detectMonocular(
            d.saccadeParams, d.blinkParams, s.h, s.v, got, false);
        QCOMPARE(int(got.size()), 2);
        QCOMPARE(found.size(), expected.size());
        for (int k = 0; k < int(found.size()); ++k)
            QCOMPARE(found[k].eyes[0].start, expected[k].eyes[0].start);
        // Fixations count between the saccades that are left. One removed for a blink no longer
        // ends a fixation, unlike one dropped by the gap rule of one-signal detection.
        verifyFixations(found, 0);
    }
    // The sweep must have produced both a touch and a removal, or the comparison above would not
    // have tested the border between them.
    QVERIFY(sawTouch);
    QVERIFY(sawRemoved);
}

void TestSaccadeDetector::blinkPeaksDistanceLimit()
{
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 1000);
    g.addBlink(300, 50, 40, 110, 15.0);
    const EyeSignals s = g.render();
    SaccadeDetector d;
    d.blinkParams = blinkParams(rate);
    // As large as the whole signal, so this limit plays no part while the real peak distance is
    // measured.
    d.blinkParams.max_peaks_distance = 1000;
    const std::vector<BlinkRecord> wide = d.detectBlinks(s.v);
    QCOMPARE(int(wide.size()), 1);
    const int distance = int(wide[0].peaksDistance);
    // The limit includes its own value: a distance equal to it is accepted with the start
    // unchanged, and one sample less finds nothing.
    d.blinkParams.max_peaks_distance = distance;
    QCOMPARE(int(d.detectBlinks(s.v).size()), 1);
    QCOMPARE(d.detectBlinks(s.v)[0].start, wide[0].start);
    d.blinkParams.max_peaks_distance = distance - 1;
    QCOMPARE(int(d.detectBlinks(s.v).size()), 0);
    // Zero means that no distance is allowed; it does not switch the limit off.
    d.blinkParams.max_peaks_distance = 0;
    QCOMPARE(int(d.detectBlinks(s.v).size()), 0);
}

void TestSaccadeDetector::refusedInputs_data()
{
    QTest::addColumn<int>("lengthH");
    QTest::addColumn<int>("lengthV");
    QTest::addColumn<int>("local");
    QTest::newRow("unequal") << 2000 << 1999 << 10;
    QTest::newRow("local 0") << 2000 << 2000 << 0;
    QTest::newRow("local -3") << 2000 << 2000 << -3;
    // One sample below the shortest accepted length of 21, with a valid local, so the length alone
    // causes the refusal.
    QTest::newRow("shorter than 21") << 20 << 20 << 2;
    QTest::newRow("empty") << 0 << 0 << 2;
}

void TestSaccadeDetector::refusedInputs()
{
    QFETCH(int, lengthH);
    QFETCH(int, lengthV);
    QFETCH(int, local);
    EyeMovementGenerator g(500.0, std::max(lengthH, lengthV));
    // In the rows with about 2000 samples the signal does hold movements, so an empty result there
    // means a refusal and not a lack of saccades.
    for (int k = 0; k < 4; ++k)
        g.addSaccade(5 + 400 * k, 20, 8.0, 8.0);
    g.addBlink(1500, 25, 20, 55, 15.0);
    EyeSignals s = g.render();
    s.h.resize(lengthH);
    s.v.resize(lengthV);
    SaccadeDetectionParams p = saccadeParams(500.0);
    p.local = local;
    // Keeps the gap rule from dropping the saccade at sample 5, which would blur why a result is
    // empty.
    p.gap = 0;
    // Two stale records show that a refused call also empties the caller's blink list. They are
    // put back before the two-eye call for the same reason.
    std::vector<BlinkRecord> blinks(2);
    QVERIFY(
        SaccadeDetector::detectMonocular(p, blinkParams(500.0), s.h, s.v, blinks, true).empty());
    QVERIFY(blinks.empty());
    blinks.resize(2);
    QVERIFY(
        SaccadeDetector::detectBinocular(p, blinkParams(500.0), s.h, s.v, s.h, s.v, blinks, true)
            .empty());
    QVERIFY(blinks.empty());
    // One signal has no second length to disagree with, so the row with unequal lengths does not
    // apply to it.
    if (lengthH == lengthV)
        QVERIFY(SaccadeDetector::detectOneSignal(p, s.h).empty());
    // Unequal right-eye signals are refused as well.
    if (lengthH != lengthV) {
        // Within each eye the two signals match here, 2000 samples for the left and 1999 for the
        // right. Only the eyes differ from each other, and that must be refused too.
        QVERIFY(SaccadeDetector::detectBinocular(p, blinkParams(500.0), s.h, s.h, s.v, s.v, blinks,
                                                 true)
                    .empty());
    }
}

void TestSaccadeDetector::rescaleMultipliesFirst()
{
    // The first argument is multiplied by the third and then divided by the second: 2 * 10 / 4 =
    // 5.
    QCOMPARE(SaccadeDetector::rescale(2.0, 4.0, 10.0), 5.0);
    // Fixes the order of the two steps: 1e308 * 1e10 overflows to infinity and stays there after
    // the division, while dividing first would give 1e308 back. Swapping the steps can also change
    // the last bits of ordinary results.
    QCOMPARE(SaccadeDetector::rescale(1e308, 1e10, 1e10), std::numeric_limits<double>::infinity());
}

// Provides a main without an application object, as the tests need no event loop. The moc include
// after it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestSaccadeDetector)
#include "tst_saccadedetector.moc"
