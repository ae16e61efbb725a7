/*
 * Checks the conversion of milliseconds to clock text and of floating-point milliseconds to whole
 * ones. Both tests are tables whose rows sit at the edges: zero, negative times, counts past 2^32
 * and the limits of qint64. QTEST compares each result with the column named in it.
 */
#include "plotdeck4/timetext.h"

#include <QtTest>
#include <limits>

Q_DECLARE_METATYPE(ClockFields)
Q_DECLARE_METATYPE(MsRounding)

class TestTimeText : public QObject
{
    Q_OBJECT
private slots:
    void clockTexts_data();
    void clockTexts();
    void milliseconds_data();
    void milliseconds();
};

void TestTimeText::clockTexts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<ClockFields>("fields");
    QTest::addColumn<int>("leadingDigits");
    QTest::addColumn<QString>("text");
    const ClockFields m = ClockFields::Minutes;
    const ClockFields h = ClockFields::Hours;

    // 75500 ms is 1 minute and 15500 ms. The leading field is padded to leadingDigits only, the
    // later ones to their fixed widths.
    QTest::newRow("minutes") << qint64(75500) << m << 1 << "1:15.500";
    QTest::newRow("hours") << qint64(3725250) << h << 1 << "1:02:05.250";
    QTest::newRow("zero") << qint64(0) << h << 1 << "0:00:00.000";
    QTest::newRow("two hour digits") << qint64(90000) << h << 2 << "00:01:30.000";
    // Counts run on: past a day, past 2^32 ms (which once froze or wrapped).
    QTest::newRow("25 hours") << qint64(90000000) << h << 2 << "25:00:00.000";
    // The leading field takes the whole count and never carries over: 25 hours are 1500 minutes.
    QTest::newRow("25 hours in minutes") << qint64(90000000) << m << 1 << "1500:00.000";
    // 1193 hours take 4294800000 ms; the 167296 ms left are 2 minutes and 47.296 seconds.
    QTest::newRow("2^32 ms") << qint64(4294967296) << h << 1 << "1193:02:47.296";
    QTest::newRow("past 2^32 ms") << qint64(4329642500) << h << 1 << "1202:40:42.500";
    // A time before the start (a leftward distance) keeps its sign.
    QTest::newRow("negative hours") << qint64(-42024170) << h << 1 << "-11:40:24.170";
    QTest::newRow("negative minutes") << qint64(-42024170) << m << 1 << "-700:24.170";
    QTest::newRow("under a second back") << qint64(-500) << m << 1 << "-0:00.500";
    // Its magnitude, 2^63, does not fit in qint64, so plain negation would overflow. The text ends
    // one millisecond above that of the largest value.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << h << 1 << "-2562047788015:12:55.808";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << h << 1
                             << "2562047788015:12:55.807";
}

void TestTimeText::clockTexts()
{
    QFETCH(qint64, ms);
    QFETCH(ClockFields, fields);
    QFETCH(int, leadingDigits);
    QTEST(clockTimeText(ms, fields, leadingDigits), "text");
}

void TestTimeText::milliseconds_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<MsRounding>("rounding");
    QTest::addColumn<bool>("held");
    QTest::addColumn<qint64>("whole");
    const MsRounding zero = MsRounding::TowardZero;
    const MsRounding nearest = MsRounding::Nearest;
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("truncated") << 1234.9 << zero << true << qint64(1234);
    QTest::newRow("truncated back") << -1234.9 << zero << true << qint64(-1234);
    QTest::newRow("half up") << 1234.5 << nearest << true << qint64(1235);
    // Halves go up, not away from zero: -1234.5 becomes -1234, while 1234.5 becomes 1235.
    QTest::newRow("half back up") << -1234.5 << nearest << true << qint64(-1234);
    QTest::newRow("past 2^32") << 4329642500.4 << nearest << true << qint64(4329642500);
    // A double holds both bounds exactly: -2^63 is the lowest qint64, 2^63 is one past the highest
    // and is refused.
    QTest::newRow("-2^63") << -0x1p63 << zero << true << std::numeric_limits<qint64>::min();
    QTest::newRow("2^63") << 0x1p63 << zero << false << qint64(0);
    QTest::newRow("1e300") << 1e300 << nearest << false << qint64(0);
    QTest::newRow("-inf") << -inf << zero << false << qint64(0);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << nearest << false
                         << qint64(0);
}

void TestTimeText::milliseconds()
{
    QFETCH(double, ms);
    QFETCH(MsRounding, rounding);
    qint64 whole = 0;
    QTEST(wholeMilliseconds(ms, rounding, &whole), "held");
    QTEST(whole, "whole");
}

QTEST_MAIN(TestTimeText)
#include "tst_timetext.moc"
