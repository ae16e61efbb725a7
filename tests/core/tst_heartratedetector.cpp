#include "heartratedetector.h"
#include "pulsegenerator.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

HeartRateParams params(quint32 window, quint32 minInterval, quint32 maxInterval)
{
    HeartRateParams p;
    p.windowMs = window;
    p.minIntervalMs = minInterval;
    p.maxIntervalMs = maxInterval;
    return p;
}

} // namespace

class TestHeartRateDetector : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void sinePulse();
    void generatedRates_data();
    void generatedRates();
    void shortIntervalIgnored();
    void longPauseKeepsRate();
    void plateauPeaks();
    void lostSamples_data();
    void lostSamples();
    void tooShortOrBadTime_data();
    void tooShortOrBadTime();
};

void TestHeartRateDetector::defaults()
{
    HeartRateDetector d;
    QCOMPARE(d.parameters().windowMs, 200u);
    QCOMPARE(d.parameters().minIntervalMs, 500u);
    QCOMPARE(d.parameters().maxIntervalMs, 2000u);
    d.setParameters(params(400, 400, 1500));
    QCOMPARE(d.parameters().maxIntervalMs, 1500u);
}

void TestHeartRateDetector::sinePulse()
{
    // Period 800 ms, 4 ms per sample: peaks every 200 samples, the first at sample 50.
    QVector<double> x(2000);
    for (int i = 0; i < x.size(); ++i)
        x[i] = std::sin(2.0 * M_PI * i / 200.0);
    HeartRateDetector d;
    d.setParameters(params(400, 400, 2000));
    QVector<double> out {1, 2};
    QVector<int> peaks {99};
    QCOMPARE(&d.detect(out, x, 4.0, &peaks), &out);
    QCOMPARE(out.size(), x.size());
    QCOMPARE(peaks, (QVector<int> {50, 250, 450, 650, 850, 1050, 1250, 1450, 1650, 1850}));
    const int h = 50; // window of 100 samples
    for (int i = 0; i < x.size(); ++i) {
        const double expected = (i < h || i >= x.size() - h) ? 0.0 : (i < 250 ? 70.0 : 75.0);
        QVERIFY2(out[i] == expected, qPrintable(QString("%1: %2").arg(i).arg(out[i])));
    }
}

void TestHeartRateDetector::generatedRates_data()
{
    QTest::addColumn<double>("msPerSample");
    QTest::addColumn<double>("bpm");
    QTest::addColumn<double>("noise");
    QTest::addColumn<double>("dicrotic");
    QTest::newRow("4 ms, 60 bpm") << 4.0 << 60.0 << 0.0 << 0.0;
    QTest::newRow("4 ms, 96 bpm, dicrotic wave") << 4.0 << 96.0 << 0.0 << 0.4;
    QTest::newRow("1 ms, 75 bpm, dicrotic wave") << 1.0 << 75.0 << 0.0 << 0.5;
    QTest::newRow("10 ms, 50 bpm") << 10.0 << 50.0 << 0.0 << 0.3;
    QTest::newRow("4 ms, 72 bpm, faint noise") << 4.0 << 72.0 << 1e-6 << 0.3;
}

void TestHeartRateDetector::generatedRates()
{
    QFETCH(double, msPerSample);
    QFETCH(double, bpm);
    QFETCH(double, noise);
    QFETCH(double, dicrotic);
    PulseGenerator g(msPerSample);
    g.setDicroticWave(dicrotic);
    g.setNoise(noise, 7);
    const int n = g.samples(30000.0);
    g.addRate(bpm, n - g.samples(1000.0));
    const QVector<double> x = g.render(n);

    HeartRateDetector d;
    d.setParameters(params(400, 400, 2000));
    QVector<double> out;
    QVector<int> peaks;
    d.detect(out, x, msPerSample, &peaks);
    QCOMPARE(peaks, g.beats());
    const int interval = g.beats()[1] - g.beats()[0];
    for (int i = g.beats()[1]; i < n - g.samples(200.0); ++i)
        QCOMPARE(out[i], 60000.0 / (interval * msPerSample));
    for (int i = g.samples(200.0); i < g.beats()[1]; ++i)
        QCOMPARE(out[i], 70.0);
}

void TestHeartRateDetector::shortIntervalIgnored()
{
    // Beats at 100, 175 (300 ms after: ignored), 300 (800 ms after the first).
    PulseGenerator g(4.0);
    for (int b : {100, 175, 300, 500})
        g.addBeat(b);
    HeartRateDetector d;
    d.setParameters(params(200, 400, 2000));
    QVector<double> out;
    QVector<int> peaks;
    d.detect(out, g.render(700), 4.0, &peaks);
    QCOMPARE(peaks, (QVector<int> {100, 300, 500}));
    QCOMPARE(out[299], 70.0);
    QCOMPARE(out[300], 75.0);
    QCOMPARE(out[600], 75.0);
}

void TestHeartRateDetector::longPauseKeepsRate()
{
    // 800 ms intervals, a 3 s pause, then 600 ms intervals.
    PulseGenerator g(4.0);
    for (int b : {100, 300, 500, 1250, 1400, 1550})
        g.addBeat(b);
    HeartRateDetector d;
    d.setParameters(params(400, 400, 2000));
    QVector<double> out;
    QVector<int> peaks;
    d.detect(out, g.render(1700), 4.0, &peaks);
    QCOMPARE(peaks, g.beats());
    QCOMPARE(out[1300], 75.0); // the pause kept the rate
    QCOMPARE(out[1400], 100.0); // measured from the peak after the pause
    QCOMPARE(out[1600], 100.0);
}

void TestHeartRateDetector::plateauPeaks()
{
    // A sine clipped at 0.99: samples 46 to 54 of each 200-sample period form a flat top, and
    // each of them is a peak; only those at least 4 samples after the last accepted count.
    QVector<double> x(300);
    for (int i = 0; i < x.size(); ++i)
        x[i] = std::min(0.99, std::sin(2.0 * M_PI * i / 200.0));
    HeartRateDetector d;
    d.setParameters(params(40, 4, 2000)); // 1 ms per sample
    QVector<double> out;
    QVector<int> peaks;
    d.detect(out, x, 1.0, &peaks);
    QCOMPARE(peaks, (QVector<int> {46, 50, 54, 246, 250, 254}));
    QCOMPARE(out[49], 70.0);
    QCOMPARE(out[50], 15000.0);
    QCOMPARE(out[246], 60000.0 / 192.0);
    QCOMPARE(out[279], 15000.0);
    QCOMPARE(out[280], 0.0);
}

void TestHeartRateDetector::lostSamples_data()
{
    // Where the stretch lies, from the sixth beat, and how long it is (4 ms per sample).
    QTest::addColumn<int>("fromBeat");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lost");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("between beats") << 60 << 20 << nan;
    QTest::newRow("over a beat") << -10 << 20 << nan;
    QTest::newRow("one sample at a beat") << 0 << 1 << nan;
    QTest::newRow("two seconds") << 20 << 500 << nan;
    QTest::newRow("infinity") << -5 << 10 << std::numeric_limits<double>::infinity();
    // Below every value, -inf would pass the peak test of the beat before it.
    QTest::newRow("-infinity after a beat") << 10 << 5 << -std::numeric_limits<double>::infinity();
    QTest::newRow("-infinity over a beat") << -5 << 10 << -std::numeric_limits<double>::infinity();
}

void TestHeartRateDetector::lostSamples()
{
    // 72 beats per minute with a dicrotic wave and one lost stretch: no lost sample is taken
    // as a beat, the beats whose window holds no lost sample are found, and the rate stays
    // that of the pulse, since no interval across the loss is measured.
    QFETCH(int, fromBeat);
    QFETCH(int, count);
    QFETCH(double, lost);
    const double ms = 4.0;
    PulseGenerator g(ms);
    g.setDicroticWave(0.3);
    const int n = g.samples(30000.0);
    g.addRate(72.0, n - g.samples(1000.0));
    QVector<double> x = g.render(n);
    const int from = g.beats()[5] + fromBeat;
    for (int i = from; i < from + count; ++i)
        x[i] = lost;

    HeartRateDetector d;
    d.setParameters(params(400, 400, 2000));
    QVector<double> out;
    QVector<int> peaks;
    d.detect(out, x, ms, &peaks);
    const int h = 50; // window of 100 samples
    QVector<int> expected;
    // A beat may be lost with the stretch: the minimum interval (100 samples) after it
    // holds no beat either, where the dicrotic wave would otherwise be taken for one.
    for (int b : g.beats()) {
        if (b + h <= from || (b - h >= from + count && b - (from + count - 1) >= 100))
            expected << b;
    }
    QCOMPARE(peaks, expected);
    const int interval = g.beats()[1] - g.beats()[0];
    for (int i = g.beats()[1]; i < n - h; ++i)
        QVERIFY2(out[i] == 60000.0 / (interval * ms),
                 qPrintable(QString("%1: %2").arg(i).arg(out[i])));
}

void TestHeartRateDetector::tooShortOrBadTime_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("msPerSample");
    QTest::newRow("empty") << 0 << 4.0;
    QTest::newRow("one sample") << 1 << 4.0;
    QTest::newRow("exactly the window") << 50 << 4.0; // h = 25: 2h samples
    QTest::newRow("zero time") << 300 << 0.0;
    QTest::newRow("negative time") << 300 << -4.0;
}

void TestHeartRateDetector::tooShortOrBadTime()
{
    QFETCH(int, length);
    QFETCH(double, msPerSample);
    PulseGenerator g(4.0);
    g.addBeat(length / 2);
    HeartRateDetector d;
    QVector<double> out {5};
    QVector<int> peaks {1, 2};
    d.detect(out, g.render(length), msPerSample, &peaks);
    QCOMPARE(out, QVector<double>(length, 0.0));
    QVERIFY(peaks.isEmpty());
}

QTEST_APPLESS_MAIN(TestHeartRateDetector)
#include "tst_heartratedetector.moc"
