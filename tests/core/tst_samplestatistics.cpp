/*
 * Checks the mean, variance, standard deviation, extremes and lost-sample count of ranges of
 * samples, whole and trimmed, and the running form that takes samples one at a time. Small rows
 * have results worked out by hand; larger ones are compared with a plain calculation in long
 * double on sorted values. Trimming leaves out one smallest and one largest sample once there are
 * at least three, and samples that are not finite take no part. The running figures are then held
 * against those of the whole range, on the same rows and more.
 */
#include "samplestatistics.h"

#include <QList>
#include <QVector>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

class TestSampleStatistics : public QObject
{
    Q_OBJECT
private slots:
    void meanAndVariance_data();
    void meanAndVariance();
    void exactAgainstOutliersAndLostSamples_data();
    void exactAgainstOutliersAndLostSamples();
    void runningAgreesWithTheWholeRange_data();
    void runningAgreesWithTheWholeRange();
    void emptyAndSingle();
    void typedRangesConvertByValue();
    void containersAgree();
    void absDiffEitherWay();
    void multiplyRangeScalesInPlace();
};

void TestSampleStatistics::meanAndVariance_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("variance");

    // The mean is 16 / 4 = 4 and the squared distances are 9, 4, 1 and 36; their sum of 50 is
    // divided by n - 1 = 3.
    QTest::newRow("plain") << QVector<double> {1, 2, 3, 10} << false << 4.0 << 50.0 / 3.0;
    // Leaving out 1 and 10 keeps 2 and 3: mean 2.5, and 0.25 + 0.25 over 1 gives 0.5.
    QTest::newRow("trimmed four") << QVector<double> {1, 2, 3, 10} << true << 2.5 << 0.5;
    QTest::newRow("trimmed outliers first") << QVector<double> {10, 3, 2, 1} << true << 2.5 << 0.5;
    // Three samples: the middle one is the mean, all three terms count.
    QTest::newRow("trimmed three") << QVector<double> {1.5, 2.5, 3.5} << true << 2.5 << 1.0;
    QTest::newRow("trimmed constant") << QVector<double> {4, 4, 4, 4} << true << 4.0 << 0.0;
    // One and two samples: nothing is dropped.
    QTest::newRow("trimmed two") << QVector<double> {1, 3} << true << 2.0 << 2.0;
    // A single sample has no spread; the division by n - 1 = 0 must not be made.
    QTest::newRow("trimmed one") << QVector<double> {7} << true << 7.0 << 0.0;
    // Ties: only one smallest and one largest sample are left out.
    QTest::newRow("trimmed ties") << QVector<double> {1, 1, 5, 5, 3} << true << 3.0
                                  << (4.0 + 4.0 + 0.0) / 2.0;
}

void TestSampleStatistics::meanAndVariance()
{
    QFETCH(QVector<double>, samples);
    QFETCH(bool, drop);
    QFETCH(double, mean);
    QFETCH(double, variance);
    const double *b = samples.constData();
    const double *e = b + samples.size();
    // Drop is passed to all three calls, so the deviation must be the root of the variance that is
    // trimmed in the same way.
    QCOMPARE(SampleStatistics::mean(b, e, 0, drop), mean);
    QCOMPARE(SampleStatistics::variance(b, e, 0, drop), variance);
    QCOMPARE(SampleStatistics::stdDev(b, e, 0, drop), std::sqrt(variance));
}

namespace {

// A plain enum, so that its values convert to the int kept in the table; the number picks the
// sample type a row is converted to.
enum Kind { Float, Double, Int32, Int64 };

// Noise of about SD 3 around a level, with some samples replaced.
QVector<double> noise(int n, double level, QVector<QPair<int, double>> replaced = {})
{
    QVector<double> v;
    quint32 state = 12345u;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at 2^32, which makes the sequence the same on every platform
        // and in every run.
        state = state * 1664525u + 1013904223u;
        // Uses the top eight bits, as the low bits of such a generator repeat after short periods.
        // The remainder less 5 gives whole numbers from -5 to 5.
        v.append(level + double(int(state >> 24) % 11 - 5));
    }
    // Replaced after all samples are drawn, so an outlier does not change the noise around it. The
    // indexes must be below n.
    for (const auto &r : replaced)
        v[r.first] = r.second;
    return v;
}

// Every sample times factor.
QVector<double> scaled(QVector<double> v, double factor)
{
    for (double &x : v)
        x *= factor;
    return v;
}

// n samples alternating between a and b.
QVector<double> alternating(int n, double a, double b)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v.append(i % 2 == 0 ? a : b);
    return v;
}

// The figures computed apart, in long double (whose range holds the squares of any double):
// lost samples (not finite) dropped, then with trim one
// smallest and one largest value (the sorted ends) left out; the spread of three trimmed
// samples keeps all three terms.
struct Reference
{
    // The zeros are also the expected figures of a range that is empty or wholly lost.
    long double mean = 0, variance = 0, min = 0, max = 0;
    int lost = 0;
};

// Simple rather than fast: it sorts a copy, so the smallest and largest values are the two ends
// and trimming is cutting one value off each.
Reference reference(const QVector<double> &samples, bool trim)
{
    std::vector<long double> x;
    Reference r;
    for (double v : samples) {
        if (!std::isfinite(v))
            ++r.lost;
        else
            x.push_back(v);
    }
    if (x.empty())
        return r;
    std::sort(x.begin(), x.end());
    r.min = x.front();
    r.max = x.back();
    std::vector<long double> m = x;
    // With three values this leaves one, so the mean below never divides by zero; with one or two
    // nothing is cut.
    if (trim && x.size() >= 3)
        m = std::vector<long double>(x.begin() + 1, x.end() - 1);
    long double sum = 0;
    for (long double v : m)
        sum += v;
    r.mean = sum / m.size();
    // For 1.5, 2.5 and 3.5 the mean is that of the middle value, 2.5, but the spread takes all
    // three: (1 + 0 + 1) / 2 = 1. The single value left by trimming would give no spread at all.
    const std::vector<long double> &spread = trim && x.size() == 3 ? x : m;
    long double q = 0;
    for (long double v : spread)
        q += (v - r.mean) * (v - r.mean);
    r.variance = spread.size() > 1 ? q / (spread.size() - 1) : 0;
    return r;
}

bool close(double got, long double want)
{
    // A figure too large for a double is wanted as infinity, and only the equal infinity will do;
    // the relative test below would have nothing to measure against.
    if (!std::isfinite(double(want)))
        return got == double(want);
    // Relative: figures of samples near 1e-200 are as exact as any.
    return std::fabs(got - double(want)) <= 1e-9 * double(std::fabs(want));
}

template<class T> QVector<T> as(const QVector<double> &v)
{
    QVector<T> out;
    for (double x : v)
        out.append(T(x));
    return out;
}

// Runs one set of samples through the functions as type T, trimmed and whole, and compares each
// figure with the long double one.
template<class T> void checkFigures(const QVector<double> &given)
{
    const QVector<T> typed = as<T>(given);
    QVector<double> samples;
    // The reference must see what the functions see: 1e20 as a float is not quite the double 1e20,
    // so the samples are converted back from T and not taken from the row.
    for (T x : typed)
        samples.append(double(x));
    const T *b = typed.constData();
    const T *e = b + typed.size();
    for (bool trim : {true, false}) {
        const Reference want = reference(samples, trim);
        const double mean = SampleStatistics::mean(b, e, 0, trim);
        const double variance = SampleStatistics::variance(b, e, 0, trim);
        const double sd = SampleStatistics::stdDev(b, e, 0, trim);
        QVERIFY2(
            close(mean, want.mean),
            qPrintable(
                QString("trim %1: mean %2, exact %3").arg(trim).arg(mean).arg(double(want.mean))));
        QVERIFY2(close(variance, want.variance),
                 qPrintable(QString("trim %1: variance %2, exact %3")
                                .arg(trim)
                                .arg(variance)
                                .arg(double(want.variance))));
        // The root is taken in long double, so it is finite even where the variance is beyond a
        // double. Alternating 1e160 and -1e160 gives a variance near 1e320 but a deviation near
        // 1e160.
        QVERIFY(close(sd, std::sqrt(want.variance)));
        // The extremes ignore trimming: the outlier left out of the mean must still be reported
        // here.
        QCOMPARE(SampleStatistics::min(b, e), double(want.min));
        QCOMPARE(SampleStatistics::max(b, e), double(want.max));
        QCOMPARE(int(SampleStatistics::lostCount(b, e)), want.lost);
    }
}

} // namespace

void TestSampleStatistics::exactAgainstOutliersAndLostSamples_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<double>>("samples");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One outlier at an end is what the trimmed figures exist for: it must not swallow the
    // other terms on its way in and out of the sums.
    QTest::newRow("float, one 1e20") << int(Float) << noise(200, 0.0, {{70, 1e20}});
    // The outlier is the very first sample, so sums that start from it would lose the small terms
    // that follow.
    QTest::newRow("float, one -1e20") << int(Float) << noise(200, 0.0, {{0, -1e20}});
    // Infinities are lost samples (these rows once took them as values at the ends).
    QTest::newRow("float, one +inf") << int(Float) << noise(200, 0.0, {{5, inf}});
    QTest::newRow("float, one -inf") << int(Float) << noise(200, 0.0, {{199, -inf}});
    QTest::newRow("float, +inf and -inf") << int(Float) << noise(50, 0.0, {{5, inf}, {9, -inf}});
    // Three of the four samples are lost, so every figure must come from 2.5 alone, with no
    // spread.
    QTest::newRow("float, only infinities and one value")
        << int(Float) << QVector<double> {inf, -inf, 2.5, inf};
    QTest::newRow("int32, one INT32_MAX")
        << int(Int32) << noise(200, 0.0, {{100, double(std::numeric_limits<qint32>::max())}});
    QTest::newRow("int32, one INT32_MIN")
        << int(Int32) << noise(200, 0.0, {{3, double(std::numeric_limits<qint32>::min())}});
    QTest::newRow("int64, one 2^40") << int(Int64) << noise(200, 0.0, {{150, std::ldexp(1.0, 40)}});
    // The level is large beside the spread of about 3, so squaring the samples before taking the
    // mean away would lose the digits that matter.
    QTest::newRow("int64, large level") << int(Int64) << noise(200, 1e12, {{20, 1e12 + 1e9}});
    // Lost samples take no part in any figure.
    QTest::newRow("float, NaN in the middle")
        << int(Float) << noise(100, 7.0, {{40, nan}, {41, nan}, {42, nan}});
    QTest::newRow("float, NaN at the start")
        << int(Float) << noise(100, -3.0, {{0, nan}, {1, nan}});
    QTest::newRow("float, NaN at the end") << int(Float) << noise(100, 2.0, {{99, nan}});
    QTest::newRow("float, NaN and an outlier")
        << int(Float) << noise(100, 0.0, {{0, nan}, {50, 1e20}});
    // Three samples remain after the loss, not six: the special case for three has to go by the
    // samples that count.
    QTest::newRow("float, three left")
        << int(Float) << QVector<double> {nan, 1.5, nan, 2.5, 3.5, nan};
    QTest::newRow("float, one left") << int(Float) << QVector<double> {nan, 4.0, nan};
    QTest::newRow("float, all lost") << int(Float) << QVector<double> {nan, nan, nan, nan};
    // Finite samples whose sums or squares leave the double's range: the figures a double
    // holds come out all the same (the variance beyond it is infinite, its root is not).
    const double big = std::numeric_limits<double>::max();
    QTest::newRow("double, constant 1e200") << int(Double) << QVector<double>(50, 1e200);
    // The sum stays near zero, but each square would be 1e320, beyond the largest double of about
    // 1.8e308.
    QTest::newRow("double, 1e160 alternating") << int(Double) << alternating(10, 1e160, -1e160);
    // Here the plain sum already overflows, although the mean lies well within range.
    QTest::newRow("double, near DBL_MAX")
        << int(Double) << QVector<double> {big, big * 0.75, big, big * 0.5, big * 0.875};
    QTest::newRow("double, DBL_MAX and -DBL_MAX") << int(Double) << alternating(8, big, -big);
    QTest::newRow("double, noise at 1e300")
        << int(Double) << scaled(noise(200, 1000.0, {{3, 1e4}}), 1e297);
    // The opposite end: squares near 1e-400 vanish to zero in a double. The variance is then
    // wanted as exactly 0, while the deviation must still come out near 1e-200.
    QTest::newRow("double, noise at 1e-200") << int(Double) << scaled(noise(200, 0.0), 1e-200);
    QTest::newRow("double, huge outlier, NaN and inf")
        << int(Double) << noise(100, 4.0, {{7, big}, {8, nan}, {60, -inf}});
}

void TestSampleStatistics::exactAgainstOutliersAndLostSamples()
{
    QFETCH(int, kind);
    QFETCH(QVector<double>, samples);
    switch (kind) {
    case Float:
        checkFigures<float>(samples);
        break;
    case Double:
        checkFigures<double>(samples);
        break;
    case Int32:
        checkFigures<qint32>(samples);
        break;
    case Int64:
        checkFigures<qint64>(samples);
        break;
    }
}

// The running figures, samples given one at a time in order, are those of the whole range:
// the same bits up to three samples, to the last bits of a rounding beyond (the exact rows
// above, and samples of the eye speeds that take them in fixations).
void TestSampleStatistics::runningAgreesWithTheWholeRange_data()
{
    // Brings in the columns and rows of the exact test. Their kind is not fetched by the running
    // test, which takes all samples as doubles.
    exactAgainstOutliersAndLostSamples_data();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QVector<double> &few : {QVector<double> {},
                                       {3.25},
                                       {2.0, 2.0},
                                       {4.0, 6.0},
                                       {6.0, 4.0},
                                       {1.0, 5.0, 30.0},
                                       {30.0, 1.0, 5.0},
                                       {5.0, 30.0, 1.0},
                                       {2.0, 2.0, 2.0},
                                       {2.0, 2.0, 7.0},
                                       {7.0, 2.0, 2.0},
                                       {2.0, 7.0, 2.0},
                                       {2.0, 2.0, 2.0, 2.0, 8.0},
                                       {8.0, 2.0, 2.0, 2.0, 2.0},
                                       {2.0, 2.0, 1.0, 2.0},
                                       {1.0, 2.0, 3.0, 10.0},
                                       {10.0, 3.0, 2.0, 1.0},
                                       {nan, 1.0, nan, 9.0},
                                       {1e300, -1e300, 1e300},
                                       {1e-300, 3e-300}}) {
        // The name is made of the samples themselves, so a failure shows its input at once.
        QString name = QStringLiteral("few:");
        for (double v : few)
            name += QLatin1Char(' ') + QString::number(v);
        QTest::newRow(qPrintable(name)) << int(Double) << few;
    }
    // Eye speeds in degrees a second: a fixation's slow drift and the saccades around it.
    QVector<double> speeds;
    for (int i = 0; i < 20000; ++i) {
        // The drift stays between 0.3 and 5.7, far below the saccades.
        const double drift = 3.0 + 2.0 * std::sin(i * 0.013) + 0.7 * std::sin(i * 1.7);
        // Of every 400 samples the first 40 form half a sine wave, peaking at 350 plus the drift
        // where i % 400 is 20.
        speeds.append(i % 400 < 40 ? 350.0 * std::sin(M_PI * (i % 400) / 40.0) + drift : drift);
    }
    QTest::newRow("eye speeds") << int(Double) << speeds;
    // The row above already holds its own copy of the samples, so the spike and the lost sample
    // appear only in the next one.
    speeds[12345] = 1e6; // a spike where tracking slipped
    speeds[77] = nan;
    QTest::newRow("eye speeds, a spike and a lost sample") << int(Double) << speeds;
}

void TestSampleStatistics::runningAgreesWithTheWholeRange()
{
    QFETCH(QVector<double>, samples);
    const double *b = samples.constData();
    const double *e = b + samples.size();
    SampleStatistics::Running running;
    for (double v : samples)
        running.add(v);
    const double mean = SampleStatistics::mean(b, e, 0, true);
    const double sd = SampleStatistics::stdDev(b, e, 0, true);
    // Lost samples may be handed to add like any others; they must not be counted.
    QCOMPARE(running.count(), samples.size() - SampleStatistics::lostCount(b, e));
    // The running form keeps its largest sample to leave it out of the trimmed figures, and
    // reports it even so.
    QCOMPARE(running.largest(), SampleStatistics::max(b, e));
    if (running.count() <= 3) {
        QCOMPARE(running.trimmedMean(), mean);
        QCOMPARE(running.trimmedStdDev(), sd);
        return;
    }
    // A mean to the last bits of the samples' magnitude, a deviation as near as the whole
    // range's is to the exact one (a level of 1e12 leaves a deviation of 3 fewer bits).
    double magnitude = 0.0;
    // The tolerance of the mean goes by the largest finite sample and not by the mean, since large
    // values of both signs can cancel to a mean near 0, where a relative tolerance would allow
    // nothing.
    for (double v : samples) {
        if (std::isfinite(v))
            magnitude = std::max(magnitude, std::fabs(v));
    }
    // Equality is tried first because two equal infinities have a difference of NaN, which would
    // fail the comparison.
    const auto near = [](double got, double want, double within) {
        return got == want || std::fabs(got - want) <= within;
    };
    QVERIFY2(near(running.trimmedMean(), mean, 1e-12 * magnitude),
             qPrintable(QString("mean %1, whole range %2")
                            .arg(running.trimmedMean(), 0, 'g', 17)
                            .arg(mean, 0, 'g', 17)));
    // Relative to the deviation itself, so if the whole range has none, the running one must be
    // exactly 0.
    QVERIFY2(near(running.trimmedStdDev(), sd, 1e-9 * sd),
             qPrintable(QString("SD %1, whole range %2")
                            .arg(running.trimmedStdDev(), 0, 'g', 17)
                            .arg(sd, 0, 'g', 17)));
}

void TestSampleStatistics::emptyAndSingle()
{
    // An empty range gives 0 for every figure, with no sample read and no division by a count of
    // zero.
    const QVector<qint16> none;
    QCOMPARE(SampleStatistics::max(none.begin(), none.end()), 0.0);
    QCOMPARE(SampleStatistics::min(none.begin(), none.end()), 0.0);
    QCOMPARE(SampleStatistics::mean(none.begin(), none.end(), 'x', true), 0.0);
    QCOMPARE(SampleStatistics::variance(none.begin(), none.end(), 'x', false), 0.0);
    QCOMPARE(SampleStatistics::stdDev(none.begin(), none.end(), 'x', false), 0.0);

    const QVector<qint16> one {-5};
    QCOMPARE(SampleStatistics::max(one.begin(), one.end()), -5.0);
    QCOMPARE(SampleStatistics::variance(one.begin(), one.end(), 1, false), 0.0);
    QCOMPARE(SampleStatistics::stdDev(one.begin(), one.end(), 1, true), 0.0);
}

void TestSampleStatistics::typedRangesConvertByValue()
{
    const quint32 u32[] = {4294967295u, 1u};
    QCOMPARE(SampleStatistics::max(u32, u32 + 2), 4294967295.0);
    // The sum is 4294967296, one more than 32 bits hold; added in the sample type it would wrap to
    // 0.
    QCOMPARE(SampleStatistics::mean(u32, u32 + 2, 0, false), 4294967296.0 / 2.0);

    const quint64 u64[] = {std::numeric_limits<quint64>::max(), 0};
    // Only a lower bound, as 2^64 - 1 has no exact double. A signed reading would give -1 and
    // fail.
    QVERIFY(SampleStatistics::max(u64, u64 + 2) > 1.8e19);

    const qint8 s8[] = {-128, 127, 0};
    QCOMPARE(SampleStatistics::min(s8, s8 + 3), -128.0);
    QCOMPARE(SampleStatistics::max(s8, s8 + 3), 127.0);
    // Trimming leaves out -128 and 127 and keeps the 0; the whole mean would be -1/3.
    QCOMPARE(SampleStatistics::mean(s8, s8 + 3, 0, true), 0.0);

    const quint8 u8[] = {255, 0};
    QCOMPARE(SampleStatistics::max(u8, u8 + 2), 255.0);
    const quint16 u16[] = {65535, 1};
    QCOMPARE(SampleStatistics::mean(u16, u16 + 2, 0, false), 32768.0);
    const float f[] = {0.5f, -1.5f};
    QCOMPARE(SampleStatistics::min(f, f + 2), -1.5);
    const qint64 s64[] = {-3, 3, 6};
    // The mean is 2, the squares are 25, 1 and 16, and 42 / 2 = 21.
    QCOMPARE(SampleStatistics::variance(s64, s64 + 3, 0, false), 21.0);
}

void TestSampleStatistics::containersAgree()
{
    const QVector<double> v {3, 9, 1, 4, 4, 12, 0.5};
    // A deque is not one block of memory, so this passes only if the functions go through
    // iterators and not pointers.
    const std::deque<double> d(v.begin(), v.end());
    QList<double> l;
    for (double x : v)
        l.append(x);
    for (bool drop : {false, true}) {
        const double m = SampleStatistics::mean(v.begin(), v.end(), 0, drop);
        const double var = SampleStatistics::variance(v.begin(), v.end(), 0, drop);
        QCOMPARE(SampleStatistics::mean(d.begin(), d.end(), 0, drop), m);
        QCOMPARE(SampleStatistics::mean(l.begin(), l.end(), 0, drop), m);
        QCOMPARE(SampleStatistics::variance(d.begin(), d.end(), 0, drop), var);
        QCOMPARE(SampleStatistics::variance(l.begin(), l.end(), 0, drop), var);
    }
}

void TestSampleStatistics::absDiffEitherWay()
{
    // The order of the arguments must not matter: 3 - 250 taken as unsigned would wrap instead of
    // giving 247.
    QCOMPARE(SampleStatistics::absDiff(quint8(3), quint8(250)), 247u);
    QCOMPARE(SampleStatistics::absDiff(quint8(250), quint8(3)), 247u);
    QCOMPARE(SampleStatistics::absDiff(quint16(0), quint16(65535)), 65535u);
    QCOMPARE(SampleStatistics::absDiff(quint32(4294967295u), quint32(0)), 4294967295u);
    QCOMPARE(SampleStatistics::absDiff(quint64(5), quint64(7)), quint64(2));
    // Signed arguments give an unsigned distance, which has room for twice the largest signed
    // value and more.
    QCOMPARE(SampleStatistics::absDiff(qint64(-5), qint64(7)), quint64(12));
    // The full signed range still fits.
    QCOMPARE(SampleStatistics::absDiff(std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max()),
             std::numeric_limits<quint64>::max());
}

void TestSampleStatistics::multiplyRangeScalesInPlace()
{
    QVector<double> v {1, -2, 0.5, 4};
    // The end is exclusive, as usual for iterators: only the samples at 1 and 2 are doubled, and
    // the first and last stay as they were.
    multiplyRange(v.begin() + 1, v.begin() + 3, 2.0);
    QCOMPARE(v, (QVector<double> {1, -4, 1, 4}));
}

QTEST_APPLESS_MAIN(TestSampleStatistics)
#include "tst_samplestatistics.moc"
