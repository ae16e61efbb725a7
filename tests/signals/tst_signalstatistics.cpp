/*
 * Checks the calculation chain on plain vectors: derivative turns a stretch of samples into
 * magnitudes of steps, figures reduces values to extremes, mean and variance, the calibrated
 * functions convert those, and noise compares a useful range with a peak-to-peak value. Stretches
 * are given by first and last index, both included. The tests share no state, and those with a
 * _data partner run once for each of its rows.
 */
#include "signalstatistics.h"

#include <QtTest>
#include <limits>

using namespace SignalStatistics;

// The figures of the statistics dialog without its form: derivatives of
// every sample type, robust figures, calibrated units and noise figures.
class TestSignalStatistics : public QObject
{
    Q_OBJECT
private slots:
    void integerDerivativesAreExact_data();
    void integerDerivativesAreExact();
    void floatDerivatives();
    void derivativeCoversTheStretchOnly();
    void figures_data();
    void figures();
    void calibratedUnits_data();
    void calibratedUnits();
    void noise_data();
    void noise();

private:
    template<class T> void checkExtremes();
};

// Steps between the extremes of each integer type: the magnitude needs the
// full unsigned width (2^w - 1 for a signed type).
template<class T> void TestSignalStatistics::checkExtremes()
{
    using U = Derivative<T>;
    static_assert(sizeof(U) == sizeof(T) && !std::is_signed<U>::value, "unsigned of same width");
    const T lo = std::numeric_limits<T>::lowest();
    const T hi = std::numeric_limits<T>::max();
    // The leading hi lies before stretch 1..4 and serves as the start of the first step. For int8
    // the steps are 127 to -128 (255), back again (255), 127 to 0 (127) and 0 to 0.
    const QVector<T> x {hi, lo, hi, T(0), T(0)};
    // Small types are promoted to int for the subtraction, hence the outer cast: for int8, 127 -
    // 128 = -1, which becomes 255.
    const U full = U(U(hi) - U(lo));
    QCOMPARE(derivative(x, 1, 4), (QVector<U> {full, full, U(hi), U(0)}));
    // Sample 0 has no predecessor, so its entry is 0.
    QCOMPARE(derivative(x, 0, 1), (QVector<U> {U(0), full}));
    const QVector<U> d = derivative(x, 1, 4);
    // Qualified, because the test slot of the same name hides the function inside this class.
    const Figures f = SignalStatistics::figures(d.constData(), d.constData() + d.size());
    QCOMPARE(f.maximum, double(full));
    QCOMPARE(f.minimum, 0.0);
    QVERIFY(f.variance >= 0.0);
    if (std::is_signed<T>::value)
        QCOMPARE(full, std::numeric_limits<U>::max());
}

void TestSignalStatistics::integerDerivativesAreExact_data()
{
    QTest::addColumn<int>("type");
    const char *names[]
        = {"int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"};
    // The row's number picks the case in the test's switch, so names and cases must keep the same
    // order.
    for (int t = 0; t < 8; ++t)
        QTest::newRow(names[t]) << t;
}

void TestSignalStatistics::integerDerivativesAreExact()
{
    QFETCH(int, type);
    switch (type) {
    case 0:
        checkExtremes<qint8>();
        break;
    case 1:
        checkExtremes<quint8>();
        break;
    case 2:
        checkExtremes<qint16>();
        break;
    case 3:
        checkExtremes<quint16>();
        break;
    case 4:
        checkExtremes<qint32>();
        break;
    case 5:
        checkExtremes<quint32>();
        break;
    case 6:
        checkExtremes<qint64>();
        break;
    case 7:
        checkExtremes<quint64>();
        break;
    }
    // An 8-bit step from -100 to 100.
    QCOMPARE(derivative(QVector<qint8> {-100, 100}, 0, 1), (QVector<quint8> {0, 200}));
}

void TestSignalStatistics::floatDerivatives()
{
    // Float samples give float steps. These values are exact in binary, so the differences carry
    // no rounding.
    QCOMPARE(derivative(QVector<float> {1.5f, -2.25f, 0.25f, 0.25f}, 1, 3),
             (QVector<float> {3.75f, 2.5f, 0.0f}));
    QCOMPARE(derivative(QVector<double> {1e10, -1e10, 0.5}, 0, 2),
             (QVector<double> {0.0, 2e10, 1e10 + 0.5}));
}

void TestSignalStatistics::derivativeCoversTheStretchOnly()
{
    QVector<qint16> x(100000);
    for (int i = 0; i < x.size(); ++i)
        x[i] = qint16(i % 2 ? 5 : -5);
    // Every step is 10, the one into the stretch's first sample too.
    QCOMPARE(derivative(x, 50000, 50009), QVector<quint16>(10, 10));
    // Outside the samples: nothing.
    QVERIFY(derivative(x, 5, 100000).isEmpty());
    // The last valid index is 99999. A negative start, an end before the start and an empty vector
    // give an empty result too.
    QVERIFY(derivative(x, -1, 3).isEmpty());
    QVERIFY(derivative(x, 9, 8).isEmpty());
    QVERIFY(derivative(QVector<qint16>(), 0, 0).isEmpty());
}

// Values outside the stretch, such as the 49 in the row of four, would change the result if they
// were read. That row drops -40 and -10, so the mean of -30 and -20 is -25 and the variance is (25
// + 25) / 1 = 50.
void TestSignalStatistics::figures_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("variance");
    // Three values: the middle one is the mean, all three spread over n - 1.
    QTest::newRow("three") << QVector<double> {9, 1, 4, 10, 9} << 1 << 3 << 1.0 << 10.0 << 4.0
                           << (9.0 + 0.0 + 36.0) / 2.0;
    // Four: the extremes leave the spread, which divides by n - 3.
    QTest::newRow("four") << QVector<double> {-10, -40, -30, -10, -20, 49} << 1 << 4 << -40.0
                          << -10.0 << -25.0 << 50.0;
    // Dropping the extremes would leave nothing, so both values stay: mean 4, variance (4 + 4) / 1
    // = 8.
    QTest::newRow("two: nothing dropped")
        << QVector<double> {2, 6} << 0 << 1 << 2.0 << 6.0 << 4.0 << 8.0;
    // Index 3 is past the three samples. The result is all zeros, not the figures of the part that
    // exists.
    QTest::newRow("outside the samples")
        << QVector<double> {1, 2, 3} << 1 << 3 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestSignalStatistics::figures()
{
    QFETCH(QVector<double>, x);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, mean);
    QFETCH(double, variance);
    const Figures f = SignalStatistics::figures(x, first, last);
    QCOMPARE(f.minimum, minimum);
    QCOMPARE(f.maximum, maximum);
    QCOMPARE(f.mean, mean);
    QCOMPARE(f.variance, variance);
    QCOMPARE(f.stdDev, std::sqrt(variance));
}

// Values become (raw - offset) / factor, so 20 gives (20 - 10) / 2 = 5, and the variance is
// divided by the factor squared, 16 / 4 = 4. Steps are differences, so the offset cancels out of
// them.
void TestSignalStatistics::calibratedUnits_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QVector<double>>("values"); // min, max, mean, variance, sd
    QTest::addColumn<QVector<double>>("steps");
    // Raw samples 20..30 (mean 24, variance 16, sd 4); steps 1..3 (mean 2, variance 4, sd 2).
    QTest::newRow("factor 2, offset 10")
        << 2.0 << 10.0 << QVector<double> {5, 10, 7, 4, 2} << QVector<double> {0.5, 1.5, 1, 1, 1};
    // 20 and 30 become -5 and -10, so minimum and maximum trade places; deviations use the
    // factor's magnitude.
    QTest::newRow("negative factor: order kept, spreads positive")
        << -2.0 << 10.0 << QVector<double> {-10, -5, -7, 4, 2}
        << QVector<double> {0.5, 1.5, 1, 1, 1};
    QTest::newRow("factor below 1")
        << 0.5 << 0.0 << QVector<double> {40, 60, 48, 64, 8} << QVector<double> {2, 6, 4, 16, 4};
}

void TestSignalStatistics::calibratedUnits()
{
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(QVector<double>, values);
    QFETCH(QVector<double>, steps);
    Figures raw;
    raw.minimum = 20;
    raw.maximum = 30;
    raw.mean = 24;
    raw.variance = 16;
    raw.stdDev = 4;
    const Figures v = calibratedValues(raw, factor, offset);
    QCOMPARE((QVector<double> {v.minimum, v.maximum, v.mean, v.variance, v.stdDev}), values);
    QVERIFY(v.range() >= 0.0);
    Figures d;
    d.minimum = 1;
    d.maximum = 3;
    d.mean = 2;
    d.variance = 4;
    d.stdDev = 2;
    const Figures s = calibratedDifferences(d, factor);
    QCOMPARE((QVector<double> {s.minimum, s.maximum, s.mean, s.variance, s.stdDev}), steps);
    QVERIFY(usableFactor(factor));
}

void TestSignalStatistics::noise_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("peakToPeak");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("bits");
    QTest::addColumn<double>("snr");
    // Bits are log2(range / noise) and the SNR is 20 * log10 of the same quotient: 100 gives about
    // 6.64 and 40.
    QTest::newRow("100 to 1") << 1000.0 << 10.0 << true << std::log2(100.0) << 40.0;
    QTest::newRow("range equals noise") << 4.0 << 4.0 << true << 0.0 << 0.0;
    // Still valid: 1 / 4 gives -2 bits and about -12 dB, not clamped to zero.
    QTest::newRow("range below noise") << 1.0 << 4.0 << true << -2.0 << 20.0 * std::log10(0.25);
    QTest::newRow("no range") << -1.0 << 10.0 << false << 0.0 << 0.0;
    // The quotient would be 10000, but a range of 1e-5 is itself too small to be used.
    QTest::newRow("range at the limit") << 1e-5 << 1e-9 << false << 0.0 << 0.0;
    // With no noise the quotient would divide by zero.
    QTest::newRow("constant stretch") << 1000.0 << 0.0 << false << 0.0 << 0.0;
}

void TestSignalStatistics::noise()
{
    QFETCH(double, range);
    QFETCH(double, peakToPeak);
    QFETCH(bool, valid);
    QFETCH(double, bits);
    QFETCH(double, snr);
    const Noise n = SignalStatistics::noise(range, peakToPeak);
    QCOMPARE(n.valid, valid);
    // The zeros in the invalid rows are fillers and are not compared.
    if (valid) {
        QVERIFY(qAbs(n.usefulBits - bits) < 1e-12);
        QVERIFY(qAbs(n.snr - snr) < 1e-12);
    }
    QVERIFY(!usableFactor(0.0));
    QVERIFY(!usableFactor(std::numeric_limits<double>::quiet_NaN()));
}

QTEST_MAIN(TestSignalStatistics)
#include "tst_signalstatistics.moc"
