/*
 * Runs the saccade and blink detector on generated eye positions and checks what it finds. A
 * plain, slow search in the Reference namespace derives speed, acceleration and slope for the
 * whole signal, walks from each speed peak to its onset and offset, and filters the results; the
 * detector must give the same lists, compared as text. Further tests use signals with a known
 * number of movements, limits set exactly at a movement's length, and a long signal where the
 * largest allocation is measured. Positions are in degrees and the speed settings are per sample,
 * so thresholds in degrees a second are divided by the sampling rate.
 */
#include "detectionparams.h"
#include "eyemovementgenerator.h"
#include "failingallocation.h"
#include "lostsample.h"
#include "saccadedetector.h"
#include "seedednoise.h"

#include <QtTest>
#include <cmath>
#include <limits>

// The saccade and blink search on signals that are flat, noisy or drifting: the same saccades
// and blinks as walks that follow every candidate to its ends, and nothing found where the
// signal does not stand out.

namespace {

// The search as it was before its walks were bounded and shared: every candidate walks to
// its onset and offset, however far, and its peaks are looked for over its whole span. Kept
// here as the reference the detector must agree with, on whole-signal derived sequences.
namespace Reference {

// All four sequences have the length of the signal, so one index means the same sample in each.
// For a single signal d15 keeps its sign and s15 is its size; for a horizontal and vertical pair
// both hold the same combined slope, which has no sign.
struct Sequences
{
    std::vector<double> s11, acc, d15, s15;
};

// The output is brought to the length of the input, with zeros for any samples the derivative did
// not give, so that the walks can index it up to the last sample.
std::vector<double> d11(const std::vector<double> &x, bool absolute)
{
    std::vector<double> out;
    SaccadeDetector::derivative11(x, out, absolute);
    out.resize(x.size(), 0.0);
    return out;
}

std::vector<double> d15(const std::vector<double> &x, bool absolute)
{
    std::vector<double> out;
    SaccadeDetector::derivative15(x, out, absolute);
    out.resize(x.size(), 0.0);
    return out;
}

// A null v means a single signal. With both channels the speeds and slopes are joined as the
// length of a vector, for example 3 and 4 give 5.
Sequences sequences(const std::vector<double> &h, const std::vector<double> *v)
{
    Sequences s;
    if (!v) {
        s.s11 = d11(h, true);
        // Acceleration is the derivative of the absolute speed, so it is positive while the eye
        // speeds up, whichever way it moves.
        s.acc = d11(s.s11, false);
        s.d15 = d15(h, false);
        s.s15 = d15(h, true);
        return s;
    }
    const std::vector<double> a = d11(h, true);
    const std::vector<double> b = d11(*v, true);
    const std::vector<double> ah = d11(a, false);
    const std::vector<double> av = d11(b, false);
    const std::vector<double> p = d15(h, false);
    const std::vector<double> q = d15(*v, false);
    const std::size_t n = h.size();
    s.s11.resize(n);
    s.acc.resize(n);
    s.d15.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        s.s11[k] = std::sqrt(a[k] * a[k] + b[k] * b[k]);
        // Left as a sum of squares. The largest square belongs to the largest acceleration, so
        // search takes a single root at the end instead of one for each sample.
        s.acc[k] = ah[k] * ah[k] + av[k] * av[k];
        s.d15[k] = std::sqrt(p[k] * p[k] + q[k] * q[k]);
    }
    s.s15 = s.d15;
    return s;
}

// A slope of exactly zero ends a rising walk but not a falling one, because only d > 0 counts as
// rising. For a pair of channels the slope is never negative, so a walk from a moving peak ends by
// direction only at a zero or lost slope.
bool directionEnds(double d, bool rising)
{
    return isLostSample(d) || (d > 0) != rising;
}

bool above(double value, double than)
{
    return !isLostSample(value) && value > than;
}

// A lost sample passes neither this test nor above, so it can neither be a peak nor rule out a
// neighbour as one.
bool atLeast(double value, double than)
{
    return !isLostSample(value) && value >= than;
}

// A peak that is still lost takes the first good value, so a span of lost samples alone leaves it
// lost and the candidate is later refused by finite().
void takePeak(double &peak, double value)
{
    if (!isLostSample(value) && (isLostSample(peak) || value > peak))
        peak = value;
}

// Walks back from the peak and returns the last sample that still belongs to the movement, which
// is the one after the sample that ended the walk. Reaching the beginning gives 0.
int findStart(const SaccadeDetectionParams &p, int peak, const Sequences &t)
{
    const bool rising = t.d15[peak] > 0;
    for (int k = peak - 1; k >= 1; --k) {
        if (directionEnds(t.d15[k], rising))
            return k + 1;
        // Two things must hold: the slope has stopped shrinking on the way out, and the sample
        // just passed is slower than the onset speed. With slopes 0.02 at k + 1 and 0.03 at k, the
        // onset is k + 1 if its speed is below init_vel; a dip in a still fast movement does not
        // end it.
        if (t.s15[k] >= t.s15[k + 1] && t.s11[k + 1] < p.init_vel)
            return k + 1;
    }
    return 0;
}

// The mirror image of findStart, walking forward; a movement still running at the end of the
// signal ends at its last sample.
int findEnd(const SaccadeDetectionParams &p, int peak, const Sequences &t)
{
    const int n = int(t.s11.size());
    const bool rising = t.d15[peak] > 0;
    for (int k = peak + 1; k <= n - 2; ++k) {
        if (directionEnds(t.d15[k], rising))
            return k - 1;
        if (t.s15[k] >= t.s15[k - 1] && t.s11[k - 1] < p.init_vel)
            return k - 1;
    }
    return n - 1;
}

// Returns the accepted movements in order of time, with start and end as sample indexes, both
// included. A null y means a single signal.
std::vector<VexaSaccade> search(const SaccadeDetectionParams &p, const Sequences &t,
                                const double *x, const double *y)
{
    std::vector<VexaSaccade> list;
    const int n = int(t.s11.size());
    const int local = p.local;
    // The bounds keep i - local and i + local inside the signal. They are computed in 64 bits so
    // that a large local cannot overflow, and then the loop simply does not run.
    for (qint64 i = local; i <= qint64(n) - local - 1;) {
        const double speed = t.s11[i];
        bool peak = atLeast(speed, p.min_speed);
        for (int d = 1; peak && d <= local; ++d) {
            // Earlier samples may equal the peak but later ones may not, so the last sample of a
            // plateau is chosen: of speeds 1, 3, 3, 1 with local 2, the second 3. The sample
            // exactly local places later is not compared.
            if (above(t.s11[i - d], speed) || (d < local && atLeast(t.s11[i + d], speed)))
                peak = false;
        }
        if (!peak) {
            ++i;
            continue;
        }
        const int start = findStart(p, int(i), t);
        const int end = findEnd(p, int(i), t);
        SaccadeEye e;
        e.start = start;
        e.end = end;
        // Both ends count, so samples 2000 to 2040 last 41.
        e.duration = end - start + 1;
        e.startH = x[start];
        e.endH = x[end];
        e.amplitudeH = x[end] - x[start];
        if (y) {
            e.startV = y[start];
            e.endV = y[end];
            e.amplitudeV = y[end] - y[start];
            e.amplitude = std::sqrt(e.amplitudeH * e.amplitudeH + e.amplitudeV * e.amplitudeV);
        } else {
            // A single signal keeps the sign of its amplitude, which is why the velocity and the
            // size limits below use the absolute value.
            e.amplitude = e.amplitudeH;
        }
        e.meanVelocity = std::fabs(e.amplitude) / e.duration;
        double peakVelocity = std::numeric_limits<double>::quiet_NaN();
        double peakAcceleration = peakVelocity;
        // The peaks are taken over the whole span, not at i, because a larger speed may lie
        // further than local samples away.
        for (int k = start; k <= end; ++k) {
            takePeak(peakVelocity, t.s11[k]);
            takePeak(peakAcceleration, t.acc[k]);
        }
        e.peakVelocity = peakVelocity;
        e.peakAcceleration = y ? std::sqrt(peakAcceleration) : peakAcceleration;
        e.extra = e.peakVelocity / e.duration;
        const double size = std::fabs(e.amplitude);
        // The limits on size and duration are inclusive. The peak must also come before the
        // offset, so a walk that ends at once on the right is no movement.
        if (e.finite() && size >= p.min_amp && size <= p.max_amp
            && e.peakAcceleration >= p.min_slope && i < end && e.duration >= p.min_time
            && e.duration <= p.max_time) {
            VexaSaccade s;
            s.eyes[0] = e;
            s.accepted = true;
            list.push_back(s);
            // An accepted movement is left behind whole, so no later peak inside it is tried. A
            // refused one moves on by a single sample, and a later peak may walk over the same
            // span again.
            i = qint64(end) + 1;
        } else {
            ++i;
        }
    }
    return list;
}

// Drops movements that follow the last kept one too closely, then measures the fixation before
// each that remains. With a kept end at 100 and a gap of 10, a start at 110 is dropped if
// inclusive and kept if not.
void gapAndFixations(std::vector<VexaSaccade> &list, int gap, bool inclusive)
{
    std::vector<VexaSaccade> kept;
    for (const VexaSaccade &s : list) {
        if (!kept.empty()) {
            // Measured from the last movement kept, not the last one seen, so a dropped movement
            // does not push the limit further. The sum is made in 64 bits, as a large gap could
            // overflow an int.
            const qint64 limit = qint64(kept.back().eyes[0].end) + gap;
            if (inclusive ? s.eyes[0].start <= limit : s.eyes[0].start < limit)
                continue;
        }
        kept.push_back(s);
    }
    // The first fixation is counted from the beginning of the signal.
    int lastEnd = 0;
    for (VexaSaccade &s : kept) {
        SaccadeEye &e = s.eyes[0];
        e.fixation = e.start > lastEnd ? e.start - lastEnd : 0;
        lastEnd = e.end;
    }
    list = kept;
}

// The single-signal search counts the gap inclusively and also removes a first movement that
// begins within the gap from the start of the signal. The fixation of the next one is not measured
// again: it still counts from the end of the removed movement.
std::vector<VexaSaccade> detectSignal(const SaccadeDetectionParams &p, const std::vector<double> &x)
{
    std::vector<VexaSaccade> list = search(p, sequences(x, nullptr), x.data(), nullptr);
    gapAndFixations(list, p.gap, true);
    if (!list.empty() && list[0].eyes[0].fixation < p.gap)
        list.erase(list.begin());
    return list;
}

// Differs from detectSignal in two ways: a start exactly at the gap is kept, and an early first
// movement stays.
std::vector<VexaSaccade> detectEye(const SaccadeDetectionParams &p, const std::vector<double> &h,
                                   const std::vector<double> &v)
{
    std::vector<VexaSaccade> list = search(p, sequences(h, &v), h.data(), v.data());
    gapAndFixations(list, p.gap, false);
    return list;
}

// A blink is a fast fall followed soon by a fast rise. The pair is found on the 11-point speed,
// then widened on both sides while the 15-point slope stays steep.
std::vector<BlinkRecord> detectBlinks(const BlinkDetectionParams &p, const std::vector<double> &x)
{
    std::vector<BlinkRecord> blinks;
    const int n = int(x.size());
    const std::vector<double> v11 = d11(x, false);
    const std::vector<double> v15 = d15(x, false);
    int i = 0;
    while (i < n) {
        // Written as a negation so that a NaN speed is passed over as well.
        if (!(v11[i] < -p.peak_vel_1)) {
            ++i;
            continue;
        }
        // The window includes the sample of the fall itself: with a distance of 50 and i at 100 it
        // ends at 149, or at the last sample if that comes first.
        const qint64 limit = std::min<qint64>(n - 1, qint64(i) + p.max_peaks_distance - 1);
        int j = -1;
        for (qint64 k = i; k <= limit; ++k) {
            if (v11[k] >= p.peak_vel_2) {
                j = int(k);
                break;
            }
        }
        // With no rise in reach the whole fast run is skipped; its later samples are not tried as
        // new beginnings.
        if (j < 0) {
            while (i < n && v11[i] < -p.peak_vel_1)
                ++i;
            continue;
        }
        // Taken before i and j are moved outwards, so it is the distance between the two threshold
        // crossings and not the length of the blink.
        const int peaksDistance = j - i + 1;
        while (i > 0 && v15[i] < -p.min_vel)
            --i;
        while (j < n - 1 && v15[j] > p.min_vel)
            ++j;
        const int length = j - i + 1;
        if (p.min_duration <= length && length <= p.max_duration) {
            const double lowest = *std::min_element(x.begin() + i, x.begin() + j + 1);
            BlinkRecord b;
            b.start = quint32(i);
            b.end = quint32(j);
            b.length = quint32(length);
            b.peaksDistance = quint32(peaksDistance);
            b.amplitude1 = std::fabs(x[i] - lowest);
            b.amplitude2 = std::fabs(x[j] - lowest);
            // If amplitude1 is zero the division gives infinity or NaN; a NaN fails the
            // comparisons below and the blink is left out.
            b.relation = b.amplitude2 / b.amplitude1;
            if (b.amplitude1 >= p.min_amplitude && p.min_amplitude_relation <= b.relation
                && b.relation <= p.max_amplitude_relation)
                blinks.push_back(b);
        }
        // The search goes on after the widened end even when the blink was refused by its length
        // or amplitudes.
        i = j + 1;
    }
    return blinks;
}

} // namespace Reference

// Every field of a saccade's first block, to the bit.
QStringList texts(const std::vector<VexaSaccade> &list)
{
    QStringList out;
    for (const VexaSaccade &s : list) {
        const SaccadeEye &e = s.eyes[0];
        QStringList parts {QString::number(e.start), QString::number(e.end),
                           QString::number(e.duration), QString::number(e.fixation)};
        // Seventeen significant digits tell apart any two different doubles. Comparing text also
        // lets two NaN figures count as equal, which a comparison of values would not.
        for (double x : {e.amplitude, e.peakVelocity, e.meanVelocity, e.peakAcceleration, e.extra,
                         e.amplitudeH, e.startH, e.endH, e.amplitudeV, e.startV, e.endV})
            parts << QString::number(x, 'g', 17);
        out << parts.join(QLatin1Char(' '));
    }
    return out;
}

// The length is not written, as the reference derives it from start and end.
QStringList texts(const std::vector<BlinkRecord> &list)
{
    QStringList out;
    for (const BlinkRecord &b : list)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(b.start)
                   .arg(b.end)
                   .arg(b.peaksDistance)
                   .arg(b.amplitude1, 0, 'g', 17)
                   .arg(b.amplitude2, 0, 'g', 17)
                   .arg(b.relation, 0, 'g', 17);
    return out;
}

enum class Shape { Clean, Noisy, NoiseOnly, Drift };

// Eye positions in degrees at `rate`: generated fixations, saccades and blinks (clean, or
// with added noise), noise alone about a fixed gaze, or a gaze drifting at 50 deg/s that
// jumps back every 2 s.
EyeSignals signalsOf(Shape shape, double rate, double seconds, double noise, quint32 seed)
{
    EyeSignals s;
    const int n = int(rate * seconds);
    if (shape == Shape::Clean || shape == Shape::Noisy) {
        EyeScenario scenario;
        scenario.fixationMinMs = 200.0;
        s = EyeMovementGenerator::random(rate, seconds, seed, scenario).render();
    } else if (shape == Shape::NoiseOnly) {
        s.h.assign(std::size_t(n), 3.0);
        s.v.assign(std::size_t(n), -2.0);
    } else {
        // At 1000 Hz the period is 2000 samples: the gaze climbs from 0 to 99.95 degrees and falls
        // back to 0 within one sample.
        const int period = int(2.0 * rate);
        for (int k = 0; k < n; ++k) {
            s.h.push_back(50.0 * (k % period) / rate);
            s.v.push_back(1.0);
        }
    }
    // A clean shape ignores the noise figure. The seed is one away from the one that generates the
    // movements.
    if (shape != Shape::Clean) {
        SeededNoise random(seed + 1);
        random.addTo(s.h, noise);
        random.addTo(s.v, noise);
    }
    return s;
}

} // namespace

// Needed for a Shape to travel through a test table, which keeps its cells as QVariant. It has to
// stand at global scope, after the enum and before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Shape)

class TestSaccadeSearch : public QObject
{
    Q_OBJECT
private slots:
    void sameAsFullWalks_data();
    void sameAsFullWalks();
    void standsOut_data();
    void standsOut();
    void longestAccepted_data();
    void longestAccepted();
    void candidatesTheGapDropsAreNeverHeld();
};

void TestSaccadeSearch::sameAsFullWalks_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("noise"); // degrees
    QTest::addColumn<double>("initVel"); // deg/s; the typical thresholds otherwise

    QTest::newRow("clean, 500 Hz") << Shape::Clean << 500.0 << 30.0 << 0.0 << 20.0;
    // A lower onset speed is reached later, so the walks run further from the peak and any bound
    // on them is tried harder.
    QTest::newRow("clean, 1000 Hz, low onset speed")
        << Shape::Clean << 1000.0 << 20.0 << 0.0 << 2.0;
    QTest::newRow("noisy, 1000 Hz") << Shape::Noisy << 1000.0 << 20.0 << 0.4 << 20.0;
    QTest::newRow("noisy, 250 Hz, low onset speed") << Shape::Noisy << 250.0 << 40.0 << 0.3 << 2.0;
    QTest::newRow("noise only, 0.4 deg") << Shape::NoiseOnly << 1000.0 << 10.0 << 0.4 << 20.0;
    QTest::newRow("noise only, 40 deg") << Shape::NoiseOnly << 1000.0 << 10.0 << 40.0 << 20.0;
    QTest::newRow("noise only, 500 Hz") << Shape::NoiseOnly << 500.0 << 20.0 << 5.0 << 20.0;
    QTest::newRow("drift with resets") << Shape::Drift << 1000.0 << 9.0 << 0.0 << 20.0;
    QTest::newRow("drift with resets, noisy") << Shape::Drift << 1000.0 << 9.0 << 0.05 << 20.0;
}

void TestSaccadeSearch::sameAsFullWalks()
{
    QFETCH(Shape, shape);
    QFETCH(double, rate);
    QFETCH(double, seconds);
    QFETCH(double, noise);
    QFETCH(double, initVel);
    const EyeSignals s = signalsOf(shape, rate, seconds, noise, 17);
    SaccadeDetectionParams p = typicalSaccadeParams(rate);
    // From degrees a second to degrees a sample: 20 at 1000 Hz becomes 0.02.
    p.init_vel = initVel / rate;
    const BlinkDetectionParams b = typicalBlinkParams(rate);

    SaccadeDetector d;
    d.saccadeParams = p;
    d.blinkParams = b;
    const QStringList eye = texts(d.detectEye(s.h, s.v));
    QCOMPARE(eye, texts(Reference::detectEye(p, s.h, s.v)));
    QCOMPARE(texts(d.detectSignal(s.h)), texts(Reference::detectSignal(p, s.h)));
    // Blinks are sought in the vertical position, because that is the channel the generated blinks
    // move.
    QCOMPARE(texts(d.detectBlinks(s.v)), texts(Reference::detectBlinks(b, s.v)));
    // The generated movements are found, so the comparison is not one of empty lists.
    if (shape == Shape::Clean)
        QVERIFY(eye.size() > 10);
}

void TestSaccadeSearch::standsOut_data()
{
    QTest::addColumn<QVector<double>>("h");
    QTest::addColumn<int>("saccades");
    QTest::addColumn<int>("blinks");

    const int n = 4000; // 4 s at 1000 Hz
    QTest::newRow("flat") << QVector<double>(n, 5.0) << 0 << 0;

    QVector<double> step(n, 0.0);
    for (int k = 0; k < n; ++k) {
        // One 10-degree minimum-jerk movement over 40 ms at 2 s.
        const double t = std::clamp((k - 2000) / 40.0, 0.0, 1.0);
        // A smooth step from 0 to 10 with no speed or acceleration at either end; halfway, at t =
        // 0.5, it gives 10 * 0.125 * 4 = 5 degrees.
        step[k] = 10.0 * t * t * t * (10.0 - 15.0 * t + 6.0 * t * t);
    }
    QTest::newRow("flat with one saccade") << step << 1 << 0;

    QVector<double> blink(n, 0.0);
    for (int k = 0; k < n; ++k) {
        // Down by 10 degrees over 40 ms, closed 60 ms, up over 60 ms, at 2 s.
        const double down = std::clamp((k - 2000) / 40.0, 0.0, 1.0);
        const double up = std::clamp((k - 2100) / 60.0, 0.0, 1.0);
        // Each sine runs a quarter turn from 0 to 1 and is clamped there. The first takes the
        // position to -10 by sample 2040; the second cancels it between 2100 and 2160.
        blink[k] = -10.0 * (std::sin(M_PI / 2.0 * down) - std::sin(M_PI / 2.0 * up));
    }
    QTest::newRow("flat with one blink") << blink << 0 << 1;

    // Speed noise about the onset speed (20 deg/s) and below the peak speed (50 deg/s).
    QVector<double> noise(n, 0.0);
    SeededNoise random(3);
    random.addTo(noise, 0.06);
    QTest::newRow("noise at the onset speed") << noise << 0 << 0;

    // 30 deg/s, over the onset speed and under the peak speed, back every 500 ms.
    QVector<double> drift(n, 0.0);
    // Climbs by 0.03 degrees a sample up to 14.97, then drops to 0 in one sample; neither the
    // climb nor the drop may count as a movement.
    for (int k = 0; k < n; ++k)
        drift[k] = 0.03 * (k % 500);
    QTest::newRow("drift with resets") << drift << 0 << 0;
}

void TestSaccadeSearch::standsOut()
{
    QFETCH(QVector<double>, h);
    QFETCH(int, saccades);
    QFETCH(int, blinks);
    const double rate = 1000.0;
    // The other channel is held level, so whatever is found comes from h alone.
    const QVector<double> v(h.size(), 1.0);
    std::vector<BlinkRecord> foundBlinks;
    // Horizontal and vertical swapped for the blink row, whose movement is vertical.
    const bool vertical = QByteArray(QTest::currentDataTag()).contains("blink");
    const std::vector<VexaSaccade> found
        = SaccadeDetector::detectMonocular(typicalSaccadeParams(rate), typicalBlinkParams(rate),
                                           vertical ? v : h, vertical ? h : v, foundBlinks, false);
    QCOMPARE(int(found.size()), saccades);
    QCOMPARE(int(foundBlinks.size()), blinks);
    if (saccades == 1) {
        // The movement's samples 2000 to 2040, widened by the 15-point slope.
        QVERIFY(found[0].eyes[0].start >= 1985 && found[0].eyes[0].start <= 2000);
        // The movement ends at sample 2040, and a 15-point slope can see it for some samples more,
        // so the bounds allow 15 on the outer side and none on the inner one.
        QVERIFY(found[0].eyes[0].end >= 2040 && found[0].eyes[0].end <= 2055);
        QVERIFY(std::fabs(found[0].eyes[0].amplitude - 10.0) < 0.01);
    }
    if (blinks == 1)
        QVERIFY(foundBlinks[0].start >= 1985 && foundBlinks[0].end <= 2175);
}

void TestSaccadeSearch::longestAccepted_data()
{
    QTest::addColumn<double>("movementMs");
    QTest::addColumn<double>("noise");
    QTest::newRow("40 ms") << 40.0 << 0.0;
    QTest::newRow("150 ms, noisy") << 150.0 << 0.01;
}

// The walks stop where the longest saccade or blink accepted ends: one exactly that long is
// still found, one a sample longer not.
void TestSaccadeSearch::longestAccepted()
{
    QFETCH(double, movementMs);
    QFETCH(double, noise);
    const double rate = 1000.0;
    EyeMovementGenerator g(rate, 3000);
    g.setNoise(noise, 5);
    g.addSaccade(1000, int(movementMs), 12.0, -4.0);
    g.addBlink(2000, 30, 40, int(movementMs), 12.0);
    const EyeSignals s = g.render();

    SaccadeDetector d;
    d.saccadeParams = typicalSaccadeParams(rate);
    // Far longer than the movement, so the first search shows its full duration before the limit
    // is drawn in around it.
    d.saccadeParams.max_time = 100000;
    d.blinkParams = typicalBlinkParams(rate);
    d.blinkParams.max_duration = 100000;
    // The blink moves the vertical position only.
    const std::vector<double> level(s.h.size(), 0.0);
    for (bool eye : {true, false}) {
        // The lambda holds d by reference, so each call searches with the max_time set just before
        // it.
        const auto found = [&] { return eye ? d.detectEye(s.h, level) : d.detectSignal(s.h); };
        const std::vector<VexaSaccade> all = found();
        QCOMPARE(int(all.size()), 1);
        const int duration = all[0].eyes[0].duration;
        d.saccadeParams.max_time = duration;
        QCOMPARE(texts(found()), texts(all));
        // One sample too short must refuse the movement altogether, not return it cut to the
        // limit.
        d.saccadeParams.max_time = duration - 1;
        QVERIFY(found().empty());
        // Put back for the second pass of the loop, which has to find the movement again with a
        // wide limit.
        d.saccadeParams.max_time = 100000;
    }
    const std::vector<BlinkRecord> blinks = d.detectBlinks(s.v);
    QCOMPARE(int(blinks.size()), 1);
    // The length counts both end samples, just as the limit does, so the blink must be accepted at
    // exactly this value.
    d.blinkParams.max_duration = int(blinks[0].length);
    QCOMPARE(texts(d.detectBlinks(s.v)), texts(blinks));
    d.blinkParams.max_duration = int(blinks[0].length) - 1;
    QVERIFY(d.detectBlinks(s.v).empty());
}

// On noise, the search accepts candidates close one after the other; those
// the gap drops are dropped as they are found: with a gap that keeps a few,
// no allocation of the detection is as large as a list of them all.
void TestSaccadeSearch::candidatesTheGapDropsAreNeverHeld()
{
    const double rate = 1000.0;
    // A gaze jumping 5 degrees to and fro every 30 ms, for 10 minutes: more
    // candidates than the search's blocks of derived samples hold bytes.
    const int period = 30;
    EyeSignals s;
    for (int k = 0; k < int(600 * rate); ++k) {
        const int t = k % (2 * period);
        // Each half period is a ramp of 10 samples followed by a hold of 20: at t % 30 = 5 the
        // gaze is halfway, at 2.5 degrees. The second half runs the ramp downwards.
        const double up = std::min(1.0, std::max(0.0, (t % period) / 10.0));
        s.h.push_back(5.0 * (t < period ? up : 1.0 - up));
        s.v.push_back(1.0);
    }
    SaccadeDetector d;
    d.saccadeParams = typicalSaccadeParams(rate);
    const auto largest = [&](int gap, int *found) {
        d.saccadeParams.gap = gap;
        // The limit is so high that no allocation is made to fail; the object serves only to
        // record the largest one while it lives, so it must be created before the detection and
        // read before the lambda returns.
        const FailingAllocation counting(std::numeric_limits<int>::max());
        *found = int(d.detectEye(s.h, s.v).size());
        return counting.largest();
    };
    int all = 0;
    int few = 0;
    // Run for its count alone: with no gap to speak of, it tells how many candidates the signal
    // holds.
    largest(0, &all);
    // A gap of 1000 samples is one second, in which the gaze jumps about 33 times, so far fewer
    // than one in 20 movements should remain.
    const quint64 holdingFew = largest(int(rate), &few);
    QVERIFY2(all > 20 * few, qPrintable(QStringLiteral("%1 and %2").arg(all).arg(few)));
    // Never so much as the candidates at once.
    const quint64 candidates = quint64(all) * sizeof(SaccadeEye);
    // The bound is low on purpose: it counts one eye's block for each candidate, though a
    // VexaSaccade holds more than that.
    QVERIFY2(holdingFew < candidates,
             qPrintable(QStringLiteral("%1 and %2").arg(holdingFew).arg(candidates)));
}

QTEST_APPLESS_MAIN(TestSaccadeSearch)
#include "tst_saccadesearch.moc"
