/*
 * Checks the StripMath functions behind the strip chart with plain numbers, without creating a
 * widget. Most checks are pairs: a _data slot fills a table of inputs and expected results, and
 * the slot of the same name runs once for each row. The rows sit mainly at the edges of the
 * arithmetic: rounding, zero widths and amplitudes, window borders, and results at or beyond the
 * limits of int. The tests share no state, so a new case is usually just another row.
 */
#include "plotdeck4/onlinestripmath.h"

#include <QtTest>
#include <limits>

// The strip chart's arithmetic: value pixels, window following, time scale
// and elapsed time.

Q_DECLARE_METATYPE(OnlineStrip::TimeUnit)
Q_DECLARE_METATYPE(StripMath::Move)

namespace {

const int intMax = std::numeric_limits<int>::max();
const int intMin = std::numeric_limits<int>::min();

} // namespace

// Qt Test finds the private slots by name and runs name_data() before name(), so both halves of a
// pair must be renamed together. A slot without a _data partner, such as
// timeScaleLabelsCountBack(), runs once.
class TestOnlineStripMath : public QObject
{
    Q_OBJECT
private slots:
    void valueToX_data();
    void valueToX();
    void xToValue_data();
    void xToValue();
    void followValue_data();
    void followValue();
    void newRows_data();
    void newRows();
    void timeScaleSteps_data();
    void timeScaleSteps();
    void timeScaleLabelsCountBack();
    void timeScaleLabelsKeepApart_data();
    void timeScaleLabelsKeepApart();
    void elapsedText_data();
    void elapsedText();
};

void TestOnlineStripMath::valueToX_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("amp");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");

    // The expected pixel is width * (value - offset) / amp, here 100 * 500 / 1000 = 50. Results
    // outside 0 .. width are held at the nearer edge, so the right edge is width itself, not width
    // - 1.
    QTest::newRow("middle") << 500 << 0 << 1000 << 100 << 50;
    QTest::newRow("below: left edge") << -5 << 0 << 1000 << 100 << 0;
    QTest::newRow("above: right edge") << 2000 << 0 << 1000 << 100 << 100;
    // 100 * 999 / 1000 is 99.9 and the fraction is dropped. A value still inside the window
    // therefore does not land on the right edge.
    QTest::newRow("toward zero") << 999 << 0 << 1000 << 100 << 99;
    QTest::newRow("negative offset") << -150 << -200 << 100 << 100 << 50;
    // Neither v - o nor width * (v - o) fits 32 bits.
    QTest::newRow("int max over int min") << intMax << intMin << intMax << 100 << 100;
    QTest::newRow("int min under int max") << intMin << intMax << 1000 << 100 << 0;
    // The product is about 1000 * 2^31, so it needs 64 bits. The exact quotient lies just under
    // 1000 and is cut to 999; arithmetic that rounds to nearest would give 1000.
    QTest::newRow("wide amplitude") << intMax - 1 << 0 << intMax << 1000 << 999;
    // An amplitude of 0 would be a division by zero in the formula, so this case needs an answer
    // of its own: pixel 0, whatever the value.
    QTest::newRow("amplitude 0 is held at the left") << 50 << 0 << 0 << 100 << 0;
}

void TestOnlineStripMath::valueToX()
{
    // QFETCH looks a column up by the variable's name and type. Both must match the addColumn()
    // call in the _data slot, or the test aborts when it runs.
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(int, amp);
    QFETCH(int, width);
    QFETCH(int, x);
    QCOMPARE(StripMath::valueToX(value, offset, amp, width), x);
}

void TestOnlineStripMath::xToValue_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("amp");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");

    // The inverse mapping: offset + x * amp / width, here 0 + 50 * 1000 / 100 = 500.
    QTest::newRow("middle") << 50 << 0 << 1000 << 100 << 500;
    QTest::newRow("right edge") << 100 << 1000 << 1000 << 100 << 2000;
    // 1 * 999 / 100 is 9.99, cut to 9 before the offset is added: -1000 + 9 = -991. Cutting the
    // finished sum -990.01 toward zero would give -990 instead.
    QTest::newRow("toward zero") << 1 << -1000 << 999 << 100 << -991;
    // With a width of 0 there is nothing to divide by, and the answer is the offset.
    QTest::newRow("one-pixel column") << 0 << 42 << 1000 << 0 << 42;
    QTest::newRow("beyond int max is held") << 100 << intMax << 1000 << 100 << intMax;
    // The product 100 * intMax passes 32 bits although the result does not: intMin + intMax = -1.
    QTest::newRow("wide amplitude") << 100 << intMin << intMax << 100 << -1;
}

void TestOnlineStripMath::xToValue()
{
    QFETCH(int, x);
    QFETCH(int, offset);
    QFETCH(int, amp);
    QFETCH(int, width);
    QFETCH(int, value);
    QCOMPARE(StripMath::xToValue(x, offset, amp, width), value);
}

void TestOnlineStripMath::followValue_data()
{
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("amp");
    QTest::addColumn<StripMath::Move>("move");
    QTest::addColumn<int>("newOffset");
    QTest::addColumn<qint64>("delta");

    using StripMath::Move;
    QTest::newRow("inside") << 500 << 0 << 1000 << Move::None << 0 << qint64(0);
    // The window includes its offset but not offset + amp. A newest value of 0 leaves it alone,
    // while 1000 in the row below already moves it.
    QTest::newRow("at the offset") << 0 << 0 << 1000 << Move::None << 0 << qint64(0);
    // Moving up leaves an eighth of the amplitude free above the newest value: 1000 - 1000 + 125 =
    // 125. Moving down mirrors this below it, so -100 gives -100 - 125 = -225.
    QTest::newRow("at the window end") << 1000 << 0 << 1000 << Move::Up << 125 << qint64(125);
    QTest::newRow("above") << 1200 << 0 << 1000 << Move::Up << 325 << qint64(325);
    QTest::newRow("below") << -100 << 0 << 1000 << Move::Down << -225 << qint64(225);
    // When the shift would be a whole amplitude or more, the newest value goes to the middle of
    // the window instead: 5000 - 500 = 4500.
    QTest::newRow("far above") << 5000 << 0 << 1000 << Move::Recentre << 4500 << qint64(4500);
    QTest::newRow("far below") << -5000 << 0 << 1000 << Move::Recentre << -5500 << qint64(5500);
    // The limit between shifting and recentring is tested on the shift, not on the distance of the
    // value. 1874 - 1000 + 125 = 999 is still a shift; 1875 would need 1000, so it recentres at
    // 1875 - 500 = 1375.
    QTest::newRow("just under a whole amplitude")
        << 1874 << 0 << 1000 << Move::Up << 999 << qint64(999);
    QTest::newRow("a whole amplitude") << 1875 << 0 << 1000 << Move::Recentre << 1375 << qint64(1375);
    // The window cannot leave the int range.
    QTest::newRow("int min from int max")
        << intMin << intMax << 1000 << Move::Recentre << intMin << qint64(intMax) - intMin;
    // The distance is nearly 2^32. The qint64 conversion stands on the first operand so that the
    // whole sum is computed in 64 bits.
    QTest::newRow("int max from int min")
        << intMax << intMin << 1000 << Move::Recentre << intMax - 500 << qint64(intMax) - 500 - intMin;
    // The full shift would be 225, to 125 below intMin. The offset stops at intMin, and delta
    // tells the distance really moved, 100.
    QTest::newRow("down past int min") << intMin << intMin + 100 << 1000 << Move::Down << intMin
                                       << qint64(100);
}

void TestOnlineStripMath::followValue()
{
    QFETCH(int, newest);
    QFETCH(int, offset);
    QFETCH(int, amp);
    QFETCH(StripMath::Move, move);
    QFETCH(int, newOffset);
    QFETCH(qint64, delta);

    // The delta is a distance without sign; the direction is told by move alone. The "below" row
    // goes from 0 to -225 and expects 225.
    const StripMath::WindowFollow f = StripMath::followValue(newest, offset, amp);
    QCOMPARE(f.move, move);
    QCOMPARE(f.offset, newOffset);
    QCOMPARE(f.delta, delta);
}

void TestOnlineStripMath::newRows_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("rows");

    // rest is the number of samples the current row can still take. Only what exceeds it opens new
    // rows, and a row begun counts as one: (10 - 4) / 4 is 1.5, so the next case expects 2.
    QTest::newRow("fits the current row") << 2 << 4 << 4 << 0;
    QTest::newRow("ten after reset, compression 4") << 10 << 4 << 4 << 2;
    QTest::newRow("current row full") << 1 << 0 << 4 << 1;
    QTest::newRow("compression 1") << 20 << 1 << 1 << 19;
    QTest::newRow("no new samples") << 0 << 3 << 4 << 0;
    QTest::newRow("int max") << intMax << 0 << 1 << intMax;
}

void TestOnlineStripMath::newRows()
{
    QFETCH(int, samples);
    QFETCH(int, rest);
    QFETCH(int, compression);
    QFETCH(int, rows);
    QCOMPARE(StripMath::newRows(samples, rest, compression), rows);
}

void TestOnlineStripMath::timeScaleSteps_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("rate");
    QTest::addColumn<OnlineStrip::TimeUnit>("unit");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstLabel"); // of the first labelled tick

    // 0.01 s and 0.02 s are 10 and 20 rows, below 9 % of 400 (36).
    QTest::newRow("1 kHz, seconds, 400 rows")
        << 1 << 1000 << OnlineStrip::Second << 400 << 0.05 << 50 << "-0.05";
    // 9 % of 200 is 18 rows. 0.01 s is only 10 rows, so 0.02 s with its 20 rows is the step.
    QTest::newRow("1 kHz, seconds, 200 rows")
        << 1 << 1000 << OnlineStrip::Second << 200 << 0.02 << 20 << "-0.02";
    // With ten samples to a row a second is 100 rows, so 0.5 s takes 50, while 0.2 s would take
    // 20, under the 36 required.
    QTest::newRow("compression 10")
        << 10 << 1000 << OnlineStrip::Second << 400 << 0.5 << 50 << "-0.50";
    // No step reaches 36 rows: the largest, 10 ms, is 10 rows, less than a
    // text line (14): every second tick is labelled.
    QTest::newRow("milliseconds, none qualifies")
        << 1 << 1000 << OnlineStrip::Milisecond << 400 << 10.0 << 10 << "-20.00";
    // Every eighth tick of 2 rows.
    QTest::newRow("200 Hz, milliseconds")
        << 1 << 200 << OnlineStrip::Milisecond << 400 << 10.0 << 2 << "-80.00";
    // 0.01 min is 600 rows, more than the column.
    QTest::newRow("minutes, a step taller than the column")
        << 1 << 1000 << OnlineStrip::Minute << 400 << 0.01 << 0 << QString();
    // A row is a second: 0.01 h is 36 rows, exactly 9 % of 400.
    QTest::newRow("hours, compression 1000")
        << 1000 << 1000 << OnlineStrip::Hour << 400 << 0.01 << 36 << "-0.01";
    // A row lasts 100 s: even 10 ms is under one row, no tick could advance.
    QTest::newRow("step shorter than a row")
        << 100 << 1 << OnlineStrip::Milisecond << 400 << 10.0 << 0 << QString();
    // 3 Hz: 1 s is 3 rows, 5 s 15, 10 s 30 (under 36).
    QTest::newRow("3 Hz, seconds") << 1 << 3 << OnlineStrip::Second << 400 << 10.0 << 30
                                   << "-10.00";
}

void TestOnlineStripMath::timeScaleSteps()
{
    QFETCH(int, compression);
    QFETCH(int, rate);
    QFETCH(OnlineStrip::TimeUnit, unit);
    QFETCH(int, height);
    QFETCH(double, step);
    QFETCH(int, rows);
    QFETCH(QString, firstLabel);

    // Both ends belong to the column, hence the - 1: 400 rows from 40 end at 439.
    const int top = 40, bottom = top + height - 1;
    const StripMath::TimeScale s = StripMath::timeScale(compression, rate, unit, top, bottom, 14);
    QCOMPARE(s.step, step);
    // The rows column holds 0 where no tick is expected, even if the step itself has a length,
    // such as 600 rows for 0.01 min. Those cases check only the step and the missing ticks.
    if (rows > 0 && rows <= height)
        QCOMPARE(s.rows, rows);
    QCOMPARE(s.ticks.isEmpty(), firstLabel.isEmpty());
    if (!s.ticks.isEmpty()) {
        // The bottom row is now and gets no tick; the first one stands a full step above it, for
        // example 439 - 50 = 389.
        QCOMPARE(s.ticks.first().y, bottom - rows);
        // The first tick may be without a label. With ticks of 10 rows and a 14-pixel line the
        // first text is on the second tick, "-20.00".
        auto labelled
            = std::find_if(s.ticks.begin(), s.ticks.end(),
                           [](const StripMath::TimeTick &t) { return !t.label.isEmpty(); });
        QVERIFY(labelled != s.ticks.end());
        QCOMPARE(labelled->label, firstLabel);
    }
}

void TestOnlineStripMath::timeScaleLabelsKeepApart_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<int>("rows"); // between ticks
    QTest::addColumn<int>("every"); // ticks per label

    // 1 kHz, seconds: under about 11 text lines the ticks come closer than a
    // line (9 % of the column), so only every k-th is labelled.
    QTest::newRow("tall column, every tick") << 400 << 16 << 50 << 1;
    QTest::newRow("ticks over a line and a ninth apart") << 200 << 17 << 20 << 1;
    // The gap must be greater than ten ninths of the font height. For 18 that is exactly 20, so 20
    // rows are not enough and every second tick is labelled; for 17 it is about 18.9 and each tick
    // keeps its label.
    QTest::newRow("ticks a line and a ninth apart") << 200 << 18 << 20 << 2;
    QTest::newRow("100 rows") << 100 << 16 << 10 << 2;
    // Ten ninths of 30 is 33.3 rows: three ticks give 30, four give 40.
    QTest::newRow("60 rows, large font") << 60 << 30 << 10 << 4;
}

// Labels fall on every k-th tick counted from now, at least a ninth of a
// line apart beyond the text's own height; the ticks stay.
void TestOnlineStripMath::timeScaleLabelsKeepApart()
{
    QFETCH(int, height);
    QFETCH(int, fontHeight);
    QFETCH(int, rows);
    QFETCH(int, every);

    const int top = 20, bottom = top + height - 1;
    const StripMath::TimeScale s =
        StripMath::timeScale(1, 1000, OnlineStrip::Second, top, bottom, fontHeight);
    QCOMPARE(s.rows, rows);
    // Fewer ticks than this would leave no labelled one, and the checks on the labels below would
    // pass without testing anything.
    QVERIFY(s.ticks.size() >= every);
    // Ticks stand above the bottom row, so bottom can mean that no label has been seen yet. The
    // first label has no neighbour to be compared with.
    int lastLabelY = bottom;
    for (int i = 0; i < s.ticks.size(); ++i) {
        const StripMath::TimeTick &t = s.ticks.at(i);
        QCOMPARE(t.y, bottom - (i + 1) * rows);
        QCOMPARE(t.label.isEmpty(), (i + 1) % every != 0);
        if (t.label.isEmpty())
            continue;
        // The expected text comes from the default locale, with two decimals. At a step of 0.01, i
        // = 1 gives -0.02.
        QCOMPARE(t.label, QLocale().toString(-(i + 1) * s.step, 'f', 2));
        if (lastLabelY != bottom)
            QVERIFY2(9 * (lastLabelY - t.y) > 10 * fontHeight,
                     qPrintable(QString("%1 %2").arg(lastLabelY).arg(t.y)));
        lastLabelY = t.y;
    }
}

// Ticks every 50 rows upwards, labelled one step more negative each, while
// the label's top stays below the column's top.
void TestOnlineStripMath::timeScaleLabelsCountBack()
{
    const int top = 31, bottom = 430, fontHeight = 16;
    const StripMath::TimeScale s =
        StripMath::timeScale(1, 1000, OnlineStrip::Second, top, bottom, fontHeight);
    QStringList labels;
    QVector<int> ys;
    for (const StripMath::TimeTick &t : s.ticks) {
        labels << t.label;
        ys << t.y;
    }
    QCOMPARE(labels, QStringList({"-0.05", "-0.10", "-0.15", "-0.20", "-0.25", "-0.30", "-0.35"}));
    QCOMPARE(ys, QVector<int>({380, 330, 280, 230, 180, 130, 80}));
    // The next tick, at row 30, would put its label's top above the column.
    const StripMath::TimeScale taller =
        StripMath::timeScale(1, 1000, OnlineStrip::Second, top - 10, bottom, fontHeight);
    QCOMPARE(taller.ticks.size(), 8);
    QCOMPARE(taller.ticks.last().y, 30);
}

void TestOnlineStripMath::elapsedText_data()
{
    QTest::addColumn<qint64>("samples");
    QTest::addColumn<int>("rate");
    QTest::addColumn<OnlineStrip::TimeUnit>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest"); // what the time column makes room for

    // Samples in an hour at 1 kHz. It is 64 bits wide because 1000 * hour below, 3600000000, does
    // not fit an int.
    const qint64 hour = 3600 * 1000;
    // 3723456 ms are 1 h, 2 min, 3 s and 456 ms. Coarser units cut the text off on the right
    // without rounding. The widest text has a 9 for each digit, so it grows only when the hours
    // gain a digit.
    QTest::newRow("ms") << qint64(3723456) << 1000 << OnlineStrip::Milisecond << "01:02:03:456"
                        << "99:99:99:999";
    QTest::newRow("s") << qint64(3723456) << 1000 << OnlineStrip::Second << "01:02:03"
                       << "99:99:99";
    QTest::newRow("m") << qint64(3723456) << 1000 << OnlineStrip::Minute << "01:02"
                       << "99:99";
    QTest::newRow("h") << qint64(3723456) << 1000 << OnlineStrip::Hour << "01"
                       << "99";
    QTest::newRow("nothing yet") << qint64(0) << 1000 << OnlineStrip::Milisecond << "00:00:00:000"
                                 << "99:99:99:999";
    QTest::newRow("an hour at 250 Hz")
        << qint64(900000) << 250 << OnlineStrip::Milisecond << "01:00:00:000"
        << "99:99:99:999";
    // 4 samples at 3 Hz last 1333.3 ms. Multiplying before dividing keeps the 333; whole seconds
    // first would lose it.
    QTest::newRow("3 Hz keeps whole ms")
        << qint64(4) << 3 << OnlineStrip::Milisecond << "00:00:01:333"
        << "99:99:99:999";
    QTest::newRow("beyond 99 hours at 1 Hz")
        << qint64(360000) << 1 << OnlineStrip::Second << "100:00:00"
        << "999:99:99";
    // The hours take as many digits as they need at 1 kHz.
    QTest::newRow("99:59:59") << 100 * hour - 1000 << 1000 << OnlineStrip::Second << "99:59:59"
                              << "99:99:99";
    // The last sample before the hours need a third digit; one more gives the 100 hours of the
    // next case and a wider text.
    QTest::newRow("99:59:59.999") << 100 * hour - 1 << 1000 << OnlineStrip::Milisecond
                                  << "99:59:59:999"
                                  << "99:99:99:999";
    QTest::newRow("100 hours") << 100 * hour << 1000 << OnlineStrip::Second << "100:00:00"
                               << "999:99:99";
    QTest::newRow("100 hours in hours") << 100 * hour << 1000 << OnlineStrip::Hour << "100"
                                        << "999";
    QTest::newRow("833 hours") << qint64(3000000000) << 1000 << OnlineStrip::Second << "833:20:00"
                               << "999:99:99";
    QTest::newRow("1000 hours in minutes")
        << 1000 * hour << 1000 << OnlineStrip::Minute << "1000:00"
        << "9999:99";
    // Past the int range: 25 days at 1 kHz, 2.5 days at 10 kHz.
    QTest::newRow("2^31 samples at 1 kHz")
        << (qint64(1) << 31) << 1000 << OnlineStrip::Milisecond << "596:31:23:648"
        << "999:99:99:999";
    QTest::newRow("2^31 samples at 1 kHz in seconds")
        << (qint64(1) << 31) << 1000 << OnlineStrip::Second << "596:31:23"
        << "999:99:99";
    QTest::newRow("2^31 samples at 10 kHz")
        << (qint64(1) << 31) << 10000 << OnlineStrip::Milisecond << "59:39:08:364"
        << "99:99:99:999";
    QTest::newRow("a year at 10 kHz")
        << qint64(315360000000) << 10000 << OnlineStrip::Hour << "8760"
        << "9999";
}

void TestOnlineStripMath::elapsedText()
{
    QFETCH(qint64, samples);
    QFETCH(int, rate);
    QFETCH(OnlineStrip::TimeUnit, unit);
    QFETCH(QString, text);
    QFETCH(QString, widest);
    // The two functions take the same three values in a different order: the unit comes last here
    // and first in widestTimeText().
    QCOMPARE(StripMath::elapsedText(samples, rate, unit), text);
    QCOMPARE(StripMath::widestTimeText(unit, samples, rate), widest);
}

// No application object is created, which is enough because these tests use only values and text.
// Tests that need a widget cannot be added under this macro.
QTEST_APPLESS_MAIN(TestOnlineStripMath)
#include "tst_onlinestripmath.moc"
