/*
 * Checks the running filters, the quietest window search, the bridging of lost stretches, the
 * block median baseline and the double sort against results worked out separately here. QtTest
 * calls a slot named with _data to fill a table, then runs the slot of the same name once per row,
 * which fetches its columns with QFETCH. Inputs are literals, formulas or the output of ramp and
 * noise, and the expected value is a literal, a direct sum or sort over each window, or
 * referenceMedian. filterNamed and viaStd give filters of differing signatures one calling form.
 * NaN and both infinities count as lost samples throughout. The slots share no state, so they
 * depend on no order among themselves.
 */
#include "derivativekernels.h"
#include "saccadedetector.h"
#include "signalfilters.h"

#include <QVector>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <list>
#include <random>
#include <utility>

namespace {

// Sample i is offset + slope * i, so the derivative per sample equals slope and the offset must
// drop out of it.
QVector<double> ramp(int n, double slope, double offset = 0.0)
{
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = offset + slope * i;
    return v;
}

// A fixed seed repeats the same samples from run to run with the same standard library, so a
// failing row can be reproduced. With levels 0 the values lie in [-1, 1). With levels above 0 they
// become whole numbers from -levels to levels: 3 leaves only the seven values -3 to 3, which makes
// a long signal full of equal samples.
QVector<double> noise(int n, unsigned seed, int levels = 0)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    QVector<double> v(n);
    for (double &x : v) {
        x = u(gen);
        if (levels > 0) // few distinct values: many ties
            x = std::round(x * levels);
    }
    return v;
}

// The running median exactly as a sorted list of (value, index) would give it.
QVector<double> referenceMedian(const QVector<double> &x, int window)
{
    // An even window is widened by one so that it has a middle: 4 becomes w = 5 with h = 2, while
    // 5 stays 5.
    const int w = window % 2 == 0 ? window + 1 : window;
    const int h = w / 2;
    // Starting from a copy of the input settles the ends: the first h and last h samples never get
    // a full window and keep their own values. A signal shorter than w comes back unchanged for
    // the same reason.
    QVector<double> y = x;
    std::list<std::pair<double, int>> sorted;
    for (int i = 0; i < x.size(); ++i) {
        // The search stops at the first strictly greater value, so an equal sample goes in behind
        // those already there and ties stay in order of arrival. This needs comparable values; a
        // NaN would break the ordering, and the tests with lost samples therefore sort each window
        // themselves.
        auto it = std::find_if(sorted.begin(), sorted.end(),
                               [&](const std::pair<double, int> &e) { return e.first > x[i]; });
        // The index travels with the value because the sample leaving the window has to be removed
        // by position. With ties, removal by value could not tell which of the equal entries is
        // the oldest.
        sorted.insert(it, {x[i], i});
        if (int(sorted.size()) > w)
            sorted.remove_if([&](const std::pair<double, int> &e) { return e.second == i - w; });
        // The window ending at i is centred on i - h, and that is where its middle entry goes.
        // With w = 5 the first result appears at i = 4 and is written to y[2].
        if (int(sorted.size()) == w)
            y[i - h] = std::next(sorted.begin(), h)->first;
    }
    return y;
}

// Runs one of the detector's filters, which take standard vectors.
bool viaStd(bool (*filter)(const std::vector<double> &, std::vector<double> &, bool),
            const QVector<double> &input, QVector<double> &output, bool absolute)
{
    // The output is seeded with the caller's old contents and copied back whatever the filter
    // returns. A filter that refuses its input and leaves its vector alone therefore leaves the
    // caller's values visible, which tooShortLeavesOutput relies on.
    std::vector<double> out(output.begin(), output.end());
    const bool ok = filter(std::vector<double>(input.begin(), input.end()), out, absolute);
    output = QVector<double>(out.begin(), out.end());
    return ok;
}

using Filter = std::function<bool(const QVector<double> &, QVector<double> &)>;

// Turns a row's text into a callable filter, with the window read from the digits after the name:
// "average11" gives 11 and "average-3" gives -3, so that refused windows can be written in a table
// too. The derivative filters are bound to their signed form here; tests of the absolute form call
// them directly.
Filter filterNamed(const QString &name)
{
    if (name == "velocity")
        return [](const QVector<double> &i, QVector<double> &o) {
            return velocityFilter(i, o, false);
        };
    if (name == "derivative15")
        return [](const QVector<double> &i, QVector<double> &o) {
            return viaStd(SaccadeDetector::derivative15, i, o, false);
        };
    if (name == "smoothing")
        return [](const QVector<double> &i, QVector<double> &o) { return smoothingFilter(i, o); };
    if (name.startsWith("average"))
        return [w = name.mid(7).toInt()](const QVector<double> &i, QVector<double> &o) {
            return movingAverageFilter(i, o, w);
        };
    // Any name not matched above is taken as a median, with its first six letters skipped. A
    // misspelt name therefore does not fail here: toInt gives 0 where no number follows, and the
    // row then runs a median of window 0.
    return [w = name.mid(6).toInt()](const QVector<double> &i, QVector<double> &o) {
        return movingMedianFilter(i, o, w);
    };
}

} // namespace

// QtTest finds the private slots through the meta-object and pairs X with X_data by name alone.
// Renaming one of a pair without the other leaves QFETCH with no column to read. A slot without a
// partner runs once.
class TestSignalFilters : public QObject
{
    Q_OBJECT
private slots:
    void derivativesOfRamp_data();
    void derivativesOfRamp();
    void constantSignal_data();
    void constantSignal();
    void tooShortLeavesOutput_data();
    void tooShortLeavesOutput();
    void velocityOfElevenSamples();
    void derivedSignalHoldsExactlyItsSamples();
    void derivative15Weights();
    void smoothingKeepsQuadratic();
    void inPlaceKernels_data();
    void inPlaceKernels();
    void movingAverageWindows_data();
    void movingAverageWindows();
    void movingAverageLostSamples_data();
    void movingAverageLostSamples();
    void movingMedianMatchesSortedList_data();
    void movingMedianMatchesSortedList();
    void movingMedianLostSamples_data();
    void movingMedianLostSamples();
    void kernelsLoseWhatTheirWindowReaches_data();
    void kernelsLoseWhatTheirWindowReaches();
    void quietestWindow_data();
    void quietestWindow();
    void bridgeLostStretches_data();
    void bridgeLostStretches();
    void blockMedianBaseline_data();
    void blockMedianBaseline();
    void quickSort_data();
    void quickSort();
};

// Covers both signs of the slope and the absolute form, then the shortest signals that are
// accepted: 11 samples for velocity and 21 for derivative15. One sample fewer is refused, as the
// rows "velocity 10" and "derivative15 20" of tooShortLeavesOutput show.
void TestSignalFilters::derivativesOfRamp_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<double>("slope");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("length");
    for (const char *f : {"velocity", "derivative15"}) {
        QTest::addRow("%s rising", f) << f << 0.75 << false << 40;
        QTest::addRow("%s falling", f) << f << -2.5 << false << 40;
        QTest::addRow("%s falling absolute", f) << f << -2.5 << true << 40;
    }
    QTest::newRow("velocity shortest") << "velocity" << 3.0 << false << 11;
    QTest::newRow("derivative15 shortest") << "derivative15" << 3.0 << true << 21;
}

void TestSignalFilters::derivativesOfRamp()
{
    QFETCH(QString, filter);
    QFETCH(double, slope);
    QFETCH(bool, absolute);
    QFETCH(int, length);
    const QVector<double> x = ramp(length, slope, 17.0);
    // Three stale values of the wrong length show that an accepted call both resizes and
    // overwrites its output.
    QVector<double> y {1, 2, 3};
    const bool ok = filter == "velocity" ? velocityFilter(x, y, absolute)
                                         : viaStd(SaccadeDetector::derivative15, x, y, absolute);
    QVERIFY(ok);
    // A failed QCOMPARE returns from the test function, so the size check also guards the indexing
    // in the loop below.
    QCOMPARE(y.size(), length);
    const double expected = absolute ? std::fabs(slope) : slope;
    // The loop takes in the ends, where no full window fits. They pass because the ends repeat the
    // nearest full result, and on a ramp that is the same slope.
    for (int i = 0; i < length; ++i)
        QVERIFY2(std::fabs(y[i] - expected) < 1e-9, qPrintable(QString::number(i)));
}

// The average appears only with an odd window. An even one sums window + 1 samples but divides by
// window, so a constant does not survive it: window 10 would turn -3.25 into -3.25 * 11 / 10 =
// -3.575. The median picks a sample instead of summing, so its even window 8 keeps the constant.
void TestSignalFilters::constantSignal_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("isDerivative");
    QTest::newRow("velocity") << "velocity" << true;
    QTest::newRow("derivative15") << "derivative15" << true;
    QTest::newRow("smoothing") << "smoothing" << false;
    QTest::newRow("average 11") << "average11" << false;
    QTest::newRow("median 7") << "median7" << false;
    QTest::newRow("median 8") << "median8" << false;
}

void TestSignalFilters::constantSignal()
{
    QFETCH(QString, filter);
    QFETCH(bool, isDerivative);
    const QVector<double> x(50, -3.25);
    QVector<double> y;
    QVERIFY(filterNamed(filter)(x, y));
    QCOMPARE(y.size(), x.size());
    for (int i = 0; i < y.size(); ++i)
        QVERIFY(std::fabs(y[i] - (isDerivative ? 0.0 : -3.25)) < 1e-12);
}

// Rows sit on either side of each filter's limit. An average needs 2 * (window / 2) + 1 samples,
// so window 10 is refused with 10 and accepted with 11. Windows of zero or less are refused
// however long the signal is.
void TestSignalFilters::tooShortLeavesOutput_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("velocity 10") << "velocity" << 10 << false;
    QTest::newRow("velocity 0") << "velocity" << 0 << false;
    QTest::newRow("smoothing 10") << "smoothing" << 10 << false;
    // The 15-point window would fit 15 samples, yet 21 are needed.
    QTest::newRow("derivative15 15") << "derivative15" << 15 << false;
    QTest::newRow("derivative15 20") << "derivative15" << 20 << false;
    QTest::newRow("average 11 of 10") << "average11" << 10 << false;
    QTest::newRow("average 0") << "average0" << 20 << false;
    QTest::newRow("average -3") << "average-3" << 20 << false;
    // An even window sums one sample more than it holds.
    QTest::newRow("average 10 of 10") << "average10" << 10 << false;
    QTest::newRow("average 10 of 11") << "average10" << 11 << true;
    QTest::newRow("median 5 of 4") << "median5" << 4 << false;
    QTest::newRow("median 0") << "median0" << 20 << false;
    QTest::newRow("median -2") << "median-2" << 20 << false;
    // An even window widened past the signal leaves the input as it is.
    QTest::newRow("median 6 of 6") << "median6" << 6 << true;
}

void TestSignalFilters::tooShortLeavesOutput()
{
    QFETCH(QString, filter);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    const QVector<double> x = noise(length, 5);
    // These values are recognisable and of a different length from the signals, so any resize or
    // write before a refusal shows up in the comparison.
    const QVector<double> before {9, 8, 7};
    QVector<double> y = before;
    QCOMPARE(filterNamed(filter)(x, y), accepted);
    if (!accepted)
        QCOMPARE(y, before);
    else
        QCOMPARE(y.size(), length);
    // Window 6 is widened to 7, more than the 6 samples given, so no position has a full window
    // and each sample passes through as an end.
    if (filter == "median6")
        QCOMPARE(y, x);
}

// A derived signal of hours of samples takes room for exactly its samples: a
// vector grown to them maps up to the next power of two, which a limit of the
// process's address space counts.
void TestSignalFilters::derivedSignalHoldsExactlyItsSamples()
{
    // The length is deliberately not a power of two: growth by doubling would end with room for
    // 4194304 values instead of 3000017, and the capacity checks would catch it.
    const QVector<double> input(3000017, 1.5);
    QVector<double> fresh;
    QVector<double> reused(5, 0.0);
    // Both starting states matter, since an empty vector and one already holding five values may
    // take different paths when resized.
    for (QVector<double> *out : {&fresh, &reused}) {
        QVERIFY(velocityFilter(input, *out, true));
        QCOMPARE(out->size(), input.size());
        QCOMPARE(out->capacity(), input.size());
    }
    std::vector<double> samples(3000017, 1.5), derived;
    QVERIFY(SaccadeDetector::derivative11(samples, derived, true));
    QCOMPARE(derived.capacity(), samples.size());
}

// Eleven samples leave exactly one full window, centred on index 5. Its derivative is written out
// by hand and must fill all eleven outputs, as the five samples at either end repeat the nearest
// full result.
void TestSignalFilters::velocityOfElevenSamples()
{
    const QVector<double> x {0, 1, 4, 9, 3, -2, 8, 8, 1, 0, 5};
    QVector<double> y;
    QVERIFY(velocityFilter(x, y, false));
    // The weights are antisymmetric around x[5] = -2, whose own weight is 0 and which is therefore
    // absent. The sum is -2413, so d5 is about -0.4687; being negative, it makes the absolute
    // check below a real test of the sign being dropped.
    const double d5 = (300.0 * 0 - 294.0 * 1 - 532.0 * 4 - 503.0 * 9 - 296.0 * 3 + 296.0 * 8
                       + 503.0 * 8 + 532.0 * 1 + 294.0 * 0 - 300.0 * 5)
        / 5148.0;
    QCOMPARE(y, QVector<double>(11, d5));
    QVector<double> a;
    QVERIFY(viaStd(SaccadeDetector::derivative11, x, a, true));
    QCOMPARE(a, QVector<double>(11, std::fabs(d5)));
}

void TestSignalFilters::derivative15Weights()
{
    // A single impulse shows each weight k/280 with its sign.
    QVector<double> x(30, 0.0);
    // A height of 280 cancels the divisor, so the outputs are the whole numbers 1 to 7. An output
    // before the impulse sees it on its right and is positive; one after it sees it on its left
    // and is negative.
    x[15] = 280.0;
    QVector<double> y;
    QVERIFY(viaStd(SaccadeDetector::derivative15, x, y, false));
    for (int k = 1; k <= 7; ++k) {
        QCOMPARE(y[15 - k], double(k));
        QCOMPARE(y[15 + k], double(-k));
    }
    QCOMPARE(y[15], 0.0);
    // The window centred on 7 covers samples 0 to 14 and just misses the impulse at 15. It is also
    // the first full window, so the samples before it repeat its 0.
    QCOMPARE(y[7], 0.0);
    QCOMPARE(y[0], y[7]);
    // Index 22 is the last with a full window, samples 15 to 29. It still reaches the impulse, so
    // -7 is held to the end of the signal.
    QCOMPARE(y[29], y[22]);
}

// Smoothing must return a parabola unchanged wherever its 11 samples fit, here from index 5 to 24
// of 30. A plain mean would fail, as it lifts a curve that bends upwards.
void TestSignalFilters::smoothingKeepsQuadratic()
{
    QVector<double> x(30);
    for (int i = 0; i < 30; ++i)
        x[i] = 0.5 * i * i - 3.0 * i + 2.0;
    QVector<double> y;
    QVERIFY(smoothingFilter(x, y));
    for (int i = 5; i <= 24; ++i)
        QVERIFY(std::fabs(y[i] - x[i]) < 1e-9);
    // The ends do not follow the parabola: the five outputs on each side repeat the nearest full
    // result, y[5] or y[24].
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(y[i], y[5]);
        QCOMPARE(y[29 - i], y[24]);
    }
}

// The lengths straddle the kernel's 11 samples: 10 must be refused, 11 has one full window, 12 has
// two, and 1000 runs long enough for overwritten inputs to matter.
void TestSignalFilters::inPlaceKernels_data()
{
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<int>("length");
    for (const char *kernel : {"velocity", "absolute velocity", "smoothing"}) {
        for (int length : {10, 11, 12, 1000})
            QTest::addRow("%s, %d samples", kernel, length) << QString(kernel) << length;
    }
}

// Written over its input, a filter gives the same bits as into a second vector.
void TestSignalFilters::inPlaceKernels()
{
    QFETCH(QString, kernel);
    QFETCH(int, length);
    QVector<double> x(length);
    for (int i = 0; i < length; ++i)
        x[i] = 2048.0 + 300.0 * std::sin(i * 0.37) + (i * 7919 % 13) * 0.1;
    QVector<double> expected;
    // The copy is filtered over itself while x stays intact, both as input for the two-vector
    // filter and as the value to compare with after a refusal.
    QVector<double> inPlace = x;
    bool ok = false;
    bool done = false;
    if (kernel == "smoothing") {
        ok = smoothingFilter(x, expected);
        done = applyKernelInPlace(inPlace, 5, 11, false, smoothing11At);
    } else {
        const bool absolute = kernel.startsWith("absolute");
        ok = velocityFilter(x, expected, absolute);
        done = applyKernelInPlace(inPlace, 5, 11, absolute, derivative11At);
    }
    // Both forms must agree on which lengths they accept, and the next line pins that limit to 11
    // so they cannot be wrong together.
    QCOMPARE(done, ok);
    QCOMPARE(done, length >= 11);
    if (!done) {
        QCOMPARE(inPlace, x);
        return;
    }
    QCOMPARE(inPlace.size(), expected.size());
    // Bytes are compared because QCOMPARE lets doubles differ by a small relative amount, which
    // would hide a sum taken in another order or from a sample already overwritten.
    QVERIFY(std::memcmp(inPlace.constData(), expected.constData(), size_t(length) * sizeof(double))
            == 0);
}

// Window 11 of 11 has a single full position, window 1 has no ends and returns its input, and
// window 4 is the even case: h = 2, so five samples are summed and divided by 4.
void TestSignalFilters::movingAverageWindows_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("length");
    QTest::newRow("11 of 11") << 11 << 11;
    QTest::newRow("11 of 40") << 11 << 40;
    QTest::newRow("1 of 5") << 1 << 5;
    QTest::newRow("4 of 12") << 4 << 12;
}

void TestSignalFilters::movingAverageWindows()
{
    QFETCH(int, window);
    QFETCH(int, length);
    const QVector<double> x = noise(length, 11);
    QVector<double> y;
    QVERIFY(movingAverageFilter(x, y, window));
    const int h = window / 2;
    for (int i = 0; i < length; ++i) {
        if (i < h || i >= length - h) {
            QCOMPARE(y[i], x[i]);
            continue;
        }
        // 2h + 1 samples around i, divided by the window.
        double sum = 0.0;
        for (int k = i - h; k <= i + h; ++k)
            sum += x[k];
        QVERIFY2(std::fabs(y[i] - sum / window) < 1e-12, qPrintable(QString::number(i)));
    }
}

// The loss is placed so that windows lose one sample, several or all of them. With 20 samples lost
// from index 100 and a window of 11, the outputs 105 to 114 see nothing finite. At the end of the
// signal, the window centred on 294 keeps only sample 289.
void TestSignalFilters::movingAverageLostSamples_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lostFrom");
    QTest::addColumn<int>("lostCount");
    QTest::addColumn<double>("lost");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("one sample") << 11 << 300 << 100 << 1 << nan;
    QTest::newRow("20 samples") << 11 << 300 << 100 << 20 << nan;
    QTest::newRow("the first samples") << 11 << 300 << 0 << 8 << nan;
    QTest::newRow("the last samples") << 11 << 300 << 290 << 10 << nan;
    QTest::newRow("infinity") << 11 << 300 << 40 << 3 << std::numeric_limits<double>::infinity();
    QTest::newRow("even window") << 4 << 60 << 20 << 7 << nan;
}

void TestSignalFilters::movingAverageLostSamples()
{
    // A lost stretch costs only the windows that reach it: each mean is that of the
    // window's finite samples, and not a number where the window holds none.
    QFETCH(int, window);
    QFETCH(int, length);
    QFETCH(int, lostFrom);
    QFETCH(int, lostCount);
    QFETCH(double, lost);
    QVector<double> x = noise(length, 11);
    for (int i = lostFrom; i < lostFrom + lostCount; ++i)
        x[i] = lost;
    QVector<double> y;
    QVERIFY(movingAverageFilter(x, y, window));
    const int h = window / 2;
    for (int i = 0; i < length; ++i) {
        if (i < h || i >= length - h) {
            // At the ends the input is passed through, lost samples included. Only finiteness is
            // compared first, since a NaN never equals itself.
            QCOMPARE(std::isfinite(y[i]), std::isfinite(x[i]));
            if (std::isfinite(x[i]))
                QCOMPARE(y[i], x[i]);
            continue;
        }
        double sum = 0.0;
        int count = 0;
        for (int k = i - h; k <= i + h; ++k) {
            if (std::isfinite(x[k])) {
                sum += x[k];
                ++count;
            }
        }
        if (count == 0) {
            QVERIFY2(std::isnan(y[i]), qPrintable(QString::number(i)));
            continue;
        }
        // A whole window divides by the window; fewer samples count as many as a whole one.
        const double expected = sum * (2 * h + 1) / (double(window) * count);
        QVERIFY2(std::fabs(y[i] - expected) < 1e-12,
                 qPrintable(QString("%1: %2 for %3").arg(i).arg(y[i]).arg(expected)));
    }
}

// Rows with levels produce many equal samples, where removing the wrong one of several ties could
// go unnoticed in a signal of distinct values. Window 100 runs as 101, and "window 5 equal length"
// has one full position.
void TestSignalFilters::movingMedianMatchesSortedList_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("levels");
    QTest::newRow("window 1") << 1 << 30 << 0;
    QTest::newRow("window 4 uses 5") << 4 << 30 << 0;
    QTest::newRow("window 5 equal length") << 5 << 5 << 0;
    QTest::newRow("window 31 ties") << 31 << 2000 << 3;
    QTest::newRow("window 101") << 101 << 3000 << 0;
    QTest::newRow("window 100 ties") << 100 << 3000 << 20;
}

void TestSignalFilters::movingMedianMatchesSortedList()
{
    QFETCH(int, window);
    QFETCH(int, length);
    QFETCH(int, levels);
    const QVector<double> x = noise(length, unsigned(window * 7 + length), levels);
    QVector<double> y;
    QVERIFY(movingMedianFilter(x, y, window));
    QCOMPARE(y, referenceMedian(x, window));
    // The half width comes from the widened window, as in referenceMedian. Within it at both ends
    // the output must equal the input.
    const int h = (window % 2 == 0 ? window + 1 : window) / 2;
    for (int i = 0; i < h; ++i) {
        QCOMPARE(y[i], x[i]);
        QCOMPARE(y[length - 1 - i], x[length - 1 - i]);
    }
}

// The stretches are chosen to thin out or empty the windows. Twelve samples lost from 40 leave
// window 7 with nothing finite at outputs 43 to 48. In the last row, 60 lost samples cannot empty
// a window of 101, but the 150 from index 700 empty outputs 750 to 799.
void TestSignalFilters::movingMedianLostSamples_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QVector<int>>("lostAt"); // pairs: first index, count
    QTest::addColumn<QVector<double>>("lostValues"); // used in turn

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("one NaN") << 11 << 200 << 0 << QVector<int> {50, 1} << QVector<double> {nan};
    QTest::newRow("+inf stretch") << 11 << 200 << 0 << QVector<int> {80, 4}
                                  << QVector<double> {inf};
    QTest::newRow("-inf and NaN") << 9 << 300 << 3 << QVector<int> {30, 2, 33, 1, 100, 3}
                                  << QVector<double> {-inf, nan, inf};
    QTest::newRow("a window wholly lost")
        << 7 << 100 << 0 << QVector<int> {40, 12} << QVector<double> {nan};
    QTest::newRow("at both ends") << 5 << 60 << 0 << QVector<int> {0, 3, 57, 3}
                                  << QVector<double> {nan, -inf};
    QTest::newRow("every other sample, ties")
        << 31 << 400 << 4 << QVector<int> {100, 1, 102, 1, 104, 1, 106, 1, 108, 1, 110, 1}
        << QVector<double> {nan, inf, -inf};
    QTest::newRow("even window") << 4 << 80 << 0 << QVector<int> {20, 2, 40, 1}
                                 << QVector<double> {inf, nan};
    QTest::newRow("window 101, long stretches")
        << 101 << 3000 << 20 << QVector<int> {500, 60, 700, 150, 2990, 10}
        << QVector<double> {nan, inf};
}

void TestSignalFilters::movingMedianLostSamples()
{
    // Each window's median is that of its samples that are not lost (the upper middle one of
    // an even number), and not a number where it holds none; the ends keep the input.
    QFETCH(int, window);
    QFETCH(int, length);
    QFETCH(int, levels);
    QFETCH(QVector<int>, lostAt);
    QFETCH(QVector<double>, lostValues);
    QVector<double> x = noise(length, unsigned(length + window), levels);
    // The position in lostValues runs on from one stretch to the next. For "-inf and NaN" samples
    // 30 and 31 become -inf and NaN, 33 becomes +inf, and 100 starts again with -inf.
    int next = 0;
    for (int p = 0; p + 1 < lostAt.size(); p += 2) {
        for (int i = lostAt[p]; i < lostAt[p] + lostAt[p + 1]; ++i)
            x[i] = lostValues[next++ % lostValues.size()];
    }
    QVector<double> y;
    QVERIFY(movingMedianFilter(x, y, window));
    const int w = window % 2 == 0 ? window + 1 : window;
    const int h = w / 2;
    for (int i = 0; i < length; ++i) {
        if (i < h || i >= length - h) {
            // The ends keep lost samples as they came, and NaN needs its own branch because it is
            // unequal to itself. Infinities compare equal, so their sign is checked as well.
            QVERIFY(y[i] == x[i] || (std::isnan(y[i]) && std::isnan(x[i])));
            continue;
        }
        std::vector<double> finite;
        for (int k = i - h; k <= i + h; ++k) {
            if (std::isfinite(x[k]))
                finite.push_back(x[k]);
        }
        std::sort(finite.begin(), finite.end());
        if (finite.empty()) {
            QVERIFY2(std::isnan(y[i]), qPrintable(QString::number(i)));
            continue;
        }
        // Exact equality is right here: the median is one of the input samples, picked without
        // arithmetic. With four finite samples, index 2 is the upper of the two middle ones.
        QVERIFY2(
            y[i] == finite[finite.size() / 2],
            qPrintable(QString("%1: %2 for %3").arg(i).arg(y[i]).arg(finite[finite.size() / 2])));
    }
}

void TestSignalFilters::kernelsLoseWhatTheirWindowReaches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<double>("lost");
    QTest::addColumn<bool>("usesCentre"); // the derivative weighs its centre sample by 0
    const double inf = std::numeric_limits<double>::infinity();
    for (const char *filter : {"velocity", "smoothing"}) {
        const bool centre = QByteArray(filter) == "smoothing";
        QTest::addRow("%s, NaN", filter)
            << filter << std::numeric_limits<double>::quiet_NaN() << centre;
        QTest::addRow("%s, +inf", filter) << filter << inf << centre;
        QTest::addRow("%s, -inf", filter) << filter << -inf << centre;
    }
}

void TestSignalFilters::kernelsLoseWhatTheirWindowReaches()
{
    // A linear filter has no value where its window holds a lost sample: the output is lost
    // there (not finite, as isLostSample reads it) and exact everywhere else.
    QFETCH(QString, filter);
    QFETCH(double, lost);
    QFETCH(bool, usesCentre);
    const Filter f = filterNamed(filter);
    const QVector<double> clean = noise(100, 5);
    QVector<double> x = clean;
    x[50] = lost;
    QVector<double> want, got;
    QVERIFY(f(clean, want));
    QVERIFY(f(x, got));
    for (int i = 0; i < x.size(); ++i) {
        // With 11 samples per window, a loss at 50 reaches outputs 45 to 55. At 50 itself the
        // derivative must still match the signal without the loss, so its centre sample has to be
        // left out of the sum: multiplied by 0, an infinity or a NaN would still give NaN.
        if (i >= 45 && i <= 55 && (i != 50 || usesCentre))
            QVERIFY2(!std::isfinite(got[i]), qPrintable(QString::number(i)));
        else
            QCOMPARE(got[i], want[i]);
    }
}

void TestSignalFilters::quietestWindow_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<unsigned>("window");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("expected");

    // The first half is noise within one unit of zero and the second alternates between 4 and 4 +
    // 1e-6. A window of 20 in the second half holds ten of each, hence the mean 4 + 0.5e-6, which
    // the tolerance of 1e-9 tells apart from a plain 4.
    QVector<double> halves = noise(200, 3);
    for (int i = 100; i < 200; ++i)
        halves[i] = 4.0 + (i % 2) * 1e-6;
    QTest::newRow("flat second half") << halves << 20u << true << 4.0 + 0.5e-6;
    QTest::newRow("fewer than window") << QVector<double> {1, 2, 6} << 10u << false << 3.0;
    QTest::newRow("empty") << QVector<double>() << 10u << false << 0.0;
    // Equal variances: the first window wins.
    QTest::newRow("first of equals") << QVector<double> {1, 2, 5, 6, 9, 10} << 2u << true << 1.5;
    // No half-window step: the mean of everything.
    QTest::newRow("window 1") << QVector<double> {1, 2, 6} << 1u << false << 3.0;
    QTest::newRow("window 0") << QVector<double> {1, 2, 6} << 0u << false << 3.0;
    // An odd window is first tested at the next multiple of its half; before that the one
    // window there is counts.
    QTest::newRow("odd window, one window of samples")
        << QVector<double> {1, 2, 3, 4, 10} << 5u << true << 4.0;
    // Half of window 5 is 2, so the first test comes at the sixth sample, when the window holds 2,
    // 3, 4, 10 and 11. Their mean is 30 / 5 = 6; the first five samples were never tested.
    QTest::newRow("odd window, tested")
        << QVector<double> {1, 2, 3, 4, 10, 11} << 5u << true << 6.0;
    // Lost samples (NaN) are passed over: a window is counted by its finite samples, so a
    // loss costs no more than itself and the windows beside it are tested.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVector<double> lost = halves;
    for (int i = 20; i < 60; ++i)
        lost[i] = nan;
    QTest::newRow("lost stretch before the flat half") << lost << 20u << true << 4.0 + 0.5e-6;
    QVector<double> nearlyLost = halves;
    for (int i = 20; i < 40; ++i)
        nearlyLost[i] = i == 30 ? 7.0 : nan;
    QTest::newRow("one number among lost ones") << nearlyLost << 20u << true << 4.0 + 0.5e-6;
    QTest::newRow("all lost") << QVector<double>(50, nan) << 20u << false << 0.0;
    QTest::newRow("too short, one lost") << QVector<double> {1, nan, 6} << 10u << false << 3.5;
    QVector<double> lostFirst = halves;
    lostFirst[5] = nan;
    lostFirst[50] = nan;
    QTest::newRow("lost samples") << lostFirst << 20u << true << 4.0 + 0.5e-6;
    // Finite samples 1, 2, 6, 7, 9, 12, 20: windows [1, 2, 6, 7] and [6, 7, 9, 12].
    QTest::newRow("lost ones passed over")
        << QVector<double> {nan, 1, 2, 6, 7, 9, 12, nan, 20} << 4u << true << 8.5;
    // A rest at 4 and then movement, a sample lost in every window of 20 samples: the rest
    // is found, not the last window.
    QVector<double> restThenMoving(200);
    for (int i = 0; i < 200; ++i)
        restThenMoving[i] = i < 100 ? 4.0 : 40.0 * std::sin(i * 0.3);
    for (int i = 7; i < 200; i += 10)
        restThenMoving[i] = nan;
    QTest::newRow("a lost sample in every window") << restThenMoving << 20u << true << 4.0;
    // Fewer finite samples than a window: none is tested.
    QVector<double> mostlyLost(200, nan);
    for (int i = 0; i < 15; ++i)
        mostlyLost[i * 13] = 4.0 + i;
    // The 15 finite samples run from 4 to 18 and their mean is 11. The result is not marked as
    // found although the signal has 200 entries, because only finite samples count towards the
    // window.
    QTest::newRow("fewer finite samples than a window") << mostlyLost << 20u << false << 11.0;
    // Infinities are lost samples too: the smoothing turns one into +inf, -inf and NaN.
    const double inf = std::numeric_limits<double>::infinity();
    QVector<double> infinite = halves;
    infinite[5] = inf;
    infinite[6] = -inf;
    QTest::newRow("+inf and -inf in the first window") << infinite << 20u << true << 4.0 + 0.5e-6;
    QVector<double> minusInf = halves;
    minusInf[3] = -inf;
    QTest::newRow("-inf in the first window") << minusInf << 20u << true << 4.0 + 0.5e-6;
    // Where no window is tested the mean leaves them out as well.
    QTest::newRow("too short, infinities")
        << QVector<double> {1, inf, -inf, 6} << 10u << false << 3.5;
    QTest::newRow("window 1, an infinity")
        << QVector<double> {1, inf, nan, 6} << 1u << false << 3.5;
}

void TestSignalFilters::quietestWindow()
{
    QFETCH(QVector<double>, samples);
    QFETCH(unsigned, window);
    QFETCH(bool, found);
    QFETCH(double, expected);
    // The leading :: is needed because the test method has the same name and would hide the free
    // function inside the class. The tests of the bridging and of the baseline do likewise.
    const QuietestWindow q = ::quietestWindow(window, samples.constBegin(), samples.constEnd());
    QCOMPARE(q.found, found);
    QVERIFY2(std::fabs(q.mean - expected) < 1e-9, qPrintable(QString::number(q.mean, 'g', 17)));
    QCOMPARE(quietestWindowMean(window, samples.constBegin(), samples.constEnd()), q.mean);
    // A deque's storage is not one contiguous block, so this fails if the search steps through raw
    // pointers rather than the iterators it is given.
    const std::deque<double> d(samples.begin(), samples.end());
    QCOMPARE(quietestWindowMean(window, d.begin(), d.end()), q.mean);
}

// QtTest stores table cells as QVariant, so the enum must be registered as a metatype at global
// scope before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(LostEnds)

void TestSignalFilters::bridgeLostStretches_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<int>("longest");
    QTest::addColumn<LostEnds>("ends");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<int>("bridged");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const LostEnds kept = LostEnds::Kept;
    const LostEnds held = LostEnds::Held;
    QTest::newRow("a lone lost sample")
        << QVector<double> {1, nan, 3} << 1 << kept << QVector<double> {1, 2, 3} << 1;
    // Both neighbours must be finite for a line to be drawn: from 0 to 6 over three steps it gives
    // 2 and 4. A +inf next to a -inf forms one stretch of two lost samples.
    QTest::newRow("infinities") << QVector<double> {0, inf, -inf, 6, 6} << 2 << kept
                                << QVector<double> {0, 2, 4, 6, 6} << 2;
    QTest::newRow("longer than the longest stays lost")
        << QVector<double> {0, nan, nan, 3, nan, 5} << 1 << kept
        << QVector<double> {0, nan, nan, 3, 4, 5} << 1;
    // Kept leaves a stretch that touches either end lost even though its length of 1 is well under
    // the limit of 5, since it has a neighbour on one side only.
    QTest::newRow("ends kept") << QVector<double> {nan, 1, nan, 3, nan} << 5 << kept
                               << QVector<double> {nan, 1, 2, 3, nan} << 1;
    // Held fills the ends with the nearest finite sample and does so regardless of the limit: the
    // last two samples become 3 although the longest bridge allowed is 1. The count of 4 includes
    // them along with the bridged middle and the first sample.
    QTest::newRow("ends held") << QVector<double> {nan, 1, nan, 3, nan, nan} << 1 << held
                               << QVector<double> {1, 1, 2, 3, 3, 3} << 4;
    // With no finite sample to hold, the fill is 0 and the samples still count as bridged, so
    // markLost can take them back.
    QTest::newRow("nothing finite, held")
        << QVector<double> {nan, inf} << 1 << held << QVector<double> {0, 0} << 2;
    QTest::newRow("nothing finite, kept")
        << QVector<double> {nan, inf} << 1 << kept << QVector<double> {nan, inf} << 0;
    QTest::newRow("nothing lost") << QVector<double> {1, -2} << 1 << kept << QVector<double> {1, -2}
                                  << 0;
    QTest::newRow("empty") << QVector<double>() << 1 << held << QVector<double>() << 0;
}

void TestSignalFilters::bridgeLostStretches()
{
    // Short lost stretches are bridged by the line between their neighbours; markLost
    // takes back exactly what was bridged.
    QFETCH(QVector<double>, samples);
    QFETCH(int, longest);
    QFETCH(LostEnds, ends);
    QFETCH(QVector<double>, expected);
    QFETCH(int, bridged);
    QVector<double> x = samples;
    const QVector<LostStretch> stretches = ::bridgeLostStretches(x, longest, ends);
    // x shares its data with samples until something writes to it. An unchanged data pointer below
    // therefore proves that no write access was taken when there was nothing to bridge.
    QCOMPARE(samplesIn(stretches), qint64(bridged));
    // A signal with nothing to bridge is not copied.
    if (bridged == 0)
        QCOMPARE(x.constData(), samples.constData());
    QCOMPARE(x.size(), expected.size());
    // Values match bit for bit, which also tells +inf from -inf. Two NaNs match whatever their
    // bits, as one written by markLost need not have the pattern of the one in the table.
    const auto same = [](double a, double b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    for (int i = 0; i < x.size(); ++i)
        QVERIFY2(same(x.at(i), expected.at(i)),
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(x.at(i))));
    markLost(x, stretches);
    for (int i = 0; i < x.size(); ++i) {
        // A bridged sample is one whose expected value differs from its input. After markLost it
        // must be NaN, not the original value: in the row "infinities" samples 1 and 2 come back
        // as NaN, while untouched samples keep what they had.
        const bool wasBridged = !same(samples.at(i), expected.at(i));
        QVERIFY2(wasBridged ? std::isnan(x.at(i)) : same(x.at(i), samples.at(i)),
                 qPrintable(QString::number(i)));
    }
}

// Blocks start half a block apart and take the upper middle of their sorted finite samples. For 1
// to 7 with block 4, the blocks at 0 and 2 give 3 and 5, placed at indices 2 and 4; index 3 gets 4
// from the line between them, and the samples outside the centres repeat the nearest median.
void TestSignalFilters::blockMedianBaseline_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<int>("block");
    QTest::addColumn<QVector<double>>("expected");

    QTest::newRow("constant") << QVector<double>(37, 2.5) << 8 << QVector<double>(37, 2.5);
    // One block at 0..3: sorted 1 3 4 9, the upper middle 4.
    QTest::newRow("one block") << QVector<double> {4, 1, 3, 9, 0} << 4 << QVector<double>(5, 4.0);
    // Blocks at 0 and 2: medians 2 and 4 at centres 2 and 4, interpolated between.
    QTest::newRow("two blocks") << QVector<double> {1, 2, 3, 4, 5, 6, 7} << 4
                                << QVector<double> {3, 3, 3, 4, 5, 5, 5};
    // Five blocks: the middle median is smoothed over all five (0 9 9 9 0 -> 5.4).
    QTest::newRow("smoothed medians")
        << QVector<double> {0, 0, 0, 0, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0} << 4
        << QVector<double> {0, 0, 0, 4.5, 9, 7.2, 5.4, 7.2, 9, 4.5, 0, 0, 0, 0};
    // A signal only as long as the block yields no baseline: four samples with block 4 give zeros,
    // whereas the five samples of "one block" give a median.
    QTest::newRow("no complete block")
        << QVector<double> {1, 2, 3, 4} << 4 << QVector<double>(4, 0.0);
    QTest::newRow("block 1") << QVector<double> {1, 2, 3, 4} << 1 << QVector<double>(4, 0.0);
    QTest::newRow("block 0") << QVector<double> {1, 2, 3} << 0 << QVector<double>(3, 0.0);
    QTest::newRow("empty") << QVector<double>() << 4 << QVector<double>();
    // The medians of the finite samples of each block; a block of lost samples has none.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("lost sample") << QVector<double> {4, nan, 3, 9, 0} << 4
                                 << QVector<double>(5, 4.0);
    // The block at 0 holds nothing finite and is passed over. The block at 2 has 5 and 6, whose
    // upper middle 6 then stands for the whole signal.
    QTest::newRow("lost block") << QVector<double> {nan, nan, nan, nan, 5, 6, 7} << 4
                                << QVector<double>(7, 6.0);
    QTest::newRow("all lost") << QVector<double>(9, nan) << 4 << QVector<double>(9, 0.0);
}

void TestSignalFilters::blockMedianBaseline()
{
    QFETCH(QVector<double>, samples);
    QFETCH(int, block);
    QFETCH(QVector<double>, expected);
    const QVector<double> baseline = ::blockMedianBaseline(samples, block);
    QCOMPARE(baseline.size(), expected.size());
    for (int i = 0; i < baseline.size(); ++i)
        QVERIFY2(std::fabs(baseline[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
}

// Besides the smallest sizes, these are the inputs on which a quicksort easily goes wrong or slows
// down: sorted, reversed, all equal, and 1000 samples with only the values -2 to 2.
void TestSignalFilters::quickSort_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::newRow("empty") << QVector<double>();
    QTest::newRow("one") << QVector<double> {3};
    QTest::newRow("two") << QVector<double> {3, 1};
    QTest::newRow("three") << QVector<double> {3, 1, 2};
    QTest::newRow("sorted") << ramp(100, 1.0);
    QTest::newRow("reversed") << ramp(100, -1.0);
    QTest::newRow("all equal") << QVector<double>(64, 7.0);
    QTest::newRow("noise") << noise(1000, 2);
    QTest::newRow("ties") << noise(1000, 9, 2);
}

void TestSignalFilters::quickSort()
{
    QFETCH(QVector<double>, values);
    // The copy is taken before the sort, which works in place on values. Asking values for a
    // mutable begin() detaches it, so the copy is not affected.
    QVector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    quickSortDoubles(values.begin(), values.end());
    QCOMPARE(values, expected);
}

// The tests need no event loop, so the generated main creates no application object. The class is
// defined in a .cpp file, which is why moc's output has to be included after it.
QTEST_APPLESS_MAIN(TestSignalFilters)
#include "tst_signalfilters.moc"
