#include "samplestatistics.h"

#include <QList>
#include <QVector>
#include <QtTest>
#include <deque>
#include <limits>

class TestSampleStatistics : public QObject
{
    Q_OBJECT
private slots:
    void meanAndVariance_data();
    void meanAndVariance();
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

    QTest::newRow("plain") << QVector<double> {1, 2, 3, 10} << false << 4.0 << 50.0 / 3.0;
    QTest::newRow("trimmed four") << QVector<double> {1, 2, 3, 10} << true << 2.5 << 0.5;
    QTest::newRow("trimmed outliers first") << QVector<double> {10, 3, 2, 1} << true << 2.5 << 0.5;
    // Three samples: the middle one is the mean, all three terms count.
    QTest::newRow("trimmed three") << QVector<double> {1.5, 2.5, 3.5} << true << 2.5 << 1.0;
    QTest::newRow("trimmed constant") << QVector<double> {4, 4, 4, 4} << true << 4.0 << 0.0;
    // One and two samples: nothing is dropped.
    QTest::newRow("trimmed two") << QVector<double> {1, 3} << true << 2.0 << 2.0;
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
    QCOMPARE(SampleStatistics::mean(b, e, 0, drop), mean);
    QCOMPARE(SampleStatistics::variance(b, e, 0, drop), variance);
    QCOMPARE(SampleStatistics::stdDev(b, e, 0, drop), std::sqrt(variance));
}

void TestSampleStatistics::emptyAndSingle()
{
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
    QCOMPARE(SampleStatistics::mean(u32, u32 + 2, 0, false), 4294967296.0 / 2.0);

    const quint64 u64[] = {std::numeric_limits<quint64>::max(), 0};
    QVERIFY(SampleStatistics::max(u64, u64 + 2) > 1.8e19);

    const qint8 s8[] = {-128, 127, 0};
    QCOMPARE(SampleStatistics::min(s8, s8 + 3), -128.0);
    QCOMPARE(SampleStatistics::max(s8, s8 + 3), 127.0);
    QCOMPARE(SampleStatistics::mean(s8, s8 + 3, 0, true), 0.0);

    const quint8 u8[] = {255, 0};
    QCOMPARE(SampleStatistics::max(u8, u8 + 2), 255.0);
    const quint16 u16[] = {65535, 1};
    QCOMPARE(SampleStatistics::mean(u16, u16 + 2, 0, false), 32768.0);
    const float f[] = {0.5f, -1.5f};
    QCOMPARE(SampleStatistics::min(f, f + 2), -1.5);
    const qint64 s64[] = {-3, 3, 6};
    QCOMPARE(SampleStatistics::variance(s64, s64 + 3, 0, false), 21.0);
}

void TestSampleStatistics::containersAgree()
{
    const QVector<double> v {3, 9, 1, 4, 4, 12, 0.5};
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
    QCOMPARE(SampleStatistics::absDiff(quint8(3), quint8(250)), 247u);
    QCOMPARE(SampleStatistics::absDiff(quint8(250), quint8(3)), 247u);
    QCOMPARE(SampleStatistics::absDiff(quint16(0), quint16(65535)), 65535u);
    QCOMPARE(SampleStatistics::absDiff(quint32(4294967295u), quint32(0)), 4294967295u);
    QCOMPARE(SampleStatistics::absDiff(quint64(5), quint64(7)), quint64(2));
    QCOMPARE(SampleStatistics::absDiff(qint64(-5), qint64(7)), quint64(12));
    // The full signed range still fits.
    QCOMPARE(SampleStatistics::absDiff(std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max()),
             std::numeric_limits<quint64>::max());
}

void TestSampleStatistics::multiplyRangeScalesInPlace()
{
    QVector<double> v {1, -2, 0.5, 4};
    multiplyRange(v.begin() + 1, v.begin() + 3, 2.0);
    QCOMPARE(v, (QVector<double> {1, -4, 1, 4}));
}

QTEST_APPLESS_MAIN(TestSampleStatistics)
#include "tst_samplestatistics.moc"
