/*
 * Runs the span functions over tables of hand-worked figures. One test turns a row of values into
 * spans and feeds those same spans to the mean and the deviation, so an error in the spans shows
 * up before the figures built on them. The other asks which spans and ranges give a factor. No
 * state passes between the tests.
 */
#include "calibrationspans.h"

#include <QtTest>

using namespace CalibrationSpans;

// The spans between calibration points, their robust mean and deviation.
class TestCalibrationSpans : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void factorConditions_data();
    void factorConditions();
};

void TestCalibrationSpans::figures_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("method");
    QTest::addColumn<QVector<double>>("spans");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");

    // QTest checks a streamed value against its column's type, and the column is int, so the
    // enumerators are converted here and cast back in figures().
    const int seq = Sequence;
    const int ind = Independent;
    QTest::newRow("three equal spans drop one at each end")
        << QVector<double> {100, 150, 200, 250} << seq << QVector<double> {50, 50, 50} << 50.0
        << 0.0;
    QTest::newRow("independent pairs, nothing dropped")
        << QVector<double> {100, 150, 200, 250} << ind << QVector<double> {50, 50} << 50.0 << 0.0;
    QTest::newRow("independent, odd last value left out")
        << QVector<double> {10, 30, 70} << ind << QVector<double> {20} << 20.0 << 0.0;
    // With three spans the mean drops 10 and 60 and keeps 20, but the deviation uses all three
    // around that mean: (100 + 0 + 1600) / 2 = 850.
    QTest::newRow("three spans: the middle one is the mean, all three spread")
        << QVector<double> {0, 10, 30, 90} << seq << QVector<double> {10, 20, 60} << 20.0
        << std::sqrt(850.0);
    // From four spans on, 10 and 100 leave both figures: the mean of 20 and 30 is 25, the
    // deviation the root of (25 + 25) / 1.
    QTest::newRow("four spans: extremes leave the spread")
        << QVector<double> {0, 10, 30, 60, 160} << seq << QVector<double> {10, 20, 30, 100} << 25.0
        << std::sqrt(50.0);
    QTest::newRow("falling values give positive spans")
        << QVector<double> {300, 200, 150} << seq << QVector<double> {100, 50} << 75.0
        << std::sqrt(1250.0);
    QTest::newRow("one value: no span")
        << QVector<double> {5} << seq << QVector<double> {} << 0.0 << 0.0;
    QTest::newRow("no values") << QVector<double> {} << ind << QVector<double> {} << 0.0 << 0.0;
}

void TestCalibrationSpans::figures()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, method);
    QFETCH(QVector<double>, spans);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    const QVector<Span> rows = CalibrationSpans::spans(values, Method(method));
    QVector<double> got;
    for (const Span &s : rows) {
        got.append(s.span);
        QCOMPARE(s.span, std::fabs(s.to - s.from));
    }
    QCOMPARE(got, spans);
    // Independent pairs share no value, so pair n starts at value 2n: of four values, the second
    // pair starts at index 2.
    if (method == Independent && !rows.isEmpty())
        QCOMPARE(rows.last().from, values.at(2 * (rows.size() - 1)));
    QCOMPARE(meanSpan(rows), mean);
    QVERIFY(qAbs(spanDeviation(rows) - deviation) < 1e-9);
}

void TestCalibrationSpans::factorConditions_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("range");
    QTest::addColumn<bool>("sequenceRow");
    QTest::addColumn<bool>("independentRow");
    QTest::addColumn<bool>("factor"); // with the span as mean span
    QTest::newRow("usual") << 50.0 << 10.0 << true << true << true;
    QTest::newRow("no range yet") << 50.0 << -1.0 << false << false << false;
    // The range has to lie above the limit; being equal to it gives no factor.
    QTest::newRow("range at the limit") << 50.0 << 0.00001 << false << false << false;
    // A zero span is accepted for a Sequence row only, not for an Independent row or as the mean.
    QTest::newRow("zero span") << 0.0 << 10.0 << true << false << false;
    QTest::newRow("tiny factor still counts") << 0.002 << 10.0 << true << true << true;
}

void TestCalibrationSpans::factorConditions()
{
    QFETCH(double, span);
    QFETCH(double, range);
    QFETCH(bool, sequenceRow);
    QFETCH(bool, independentRow);
    QFETCH(bool, factor);
    Span s;
    s.span = span;
    QCOMPARE(rowHasFactor(s, range, Sequence), sequenceRow);
    QCOMPARE(rowHasFactor(s, range, Independent), independentRow);
    QCOMPARE(hasFactor(span, range), factor);
}

QTEST_MAIN(TestCalibrationSpans)
#include "tst_calibrationspans.moc"
