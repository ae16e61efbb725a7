/*
 * Runs the SaccadeEdit functions on small hand-built lists and signals, with no state shared
 * between tests. Where a test has a data function, that supplies the rows, and the test fetches
 * one row, builds its input afresh and compares. Lists are compared as strings of starts and
 * fixations, so one comparison covers count, order and values. Many expected numbers follow one
 * rule: a fixation is the saccade's start minus the end of the one before in the same eye block,
 * or minus 0 for the first. A drawn saccade is covered in steps: span gives range and index,
 * measure the values, measurable the verdict, insert the repaired list.
 */
#include "saccadeedit.h"
#include "saccadelists.h"

#include <QtTest>
#include <limits>

// Editing the saccade list without the window: steps of the current
// saccade, removals with their fixations, and a drawn saccade checked,
// measured and inserted.
class TestSaccadeEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two must be renamed together. Column names and types must match the QFETCH lines.
    void stepped_data();
    void stepped();
    void removeAt_data();
    void removeAt();
    void removeIndices();
    void removeIndicesAsOneByOne_data();
    void removeIndicesAsOneByOne();
    void removalKeepsTheDetectionFixations();
    void span_data();
    void span();
    void spanAmongNestedSaccades_data();
    void spanAmongNestedSaccades();
    void measurePeak_data();
    void measurePeak();
    void measureOneSignal();
    void measureBinocular();
    void measurable_data();
    void measurable();
    void insertRepairsTheFollowingFixation_data();
    void insertRepairsTheFollowingFixation();
};

namespace {

// Reads the first block only, so a change to another block's start does not show here. An empty
// list gives an empty string.
QString starts(const QList<VexaSaccade> &list)
{
    QStringList parts;
    for (const VexaSaccade &s : list)
        parts << QString::number(s.eyes[0].start);
    return parts.join(QLatin1Char(' '));
}

// The block is an index into eyes, 0 to 2, and is not range-checked here.
QString fixations(const QList<VexaSaccade> &list, int block)
{
    QStringList parts;
    for (const VexaSaccade &s : list)
        parts << QString::number(s.eyes[size_t(block)].fixation);
    return parts.join(QLatin1Char(' '));
}

// Tracks of eight slots with the given samples in slots 0, 1, 2 (and 4, 5, 6).
QList<EyeSignalTrack> tracksOf(const QVector<QVector<double>> &slotSamples)
{
    // All eight tracks are made even when fewer are given: {h, speed, v} fills slots 0 to 2 and
    // leaves 3 to 7 without samples. Vectors past the eighth would be dropped.
    QList<EyeSignalTrack> tracks;
    for (int d = 0; d < 8; ++d) {
        EyeSignalTrack t;
        if (d < slotSamples.size())
            t.samples = slotSamples.at(d);
        tracks << t;
    }
    return tracks;
}

} // namespace

void TestSaccadeEdit::stepped_data()
{
    // Indices count from 0, so 4 is the last of five saccades. A step past either end stays where
    // it is instead of wrapping round.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // Five saccades.
    QTest::newRow("next at the last") << 4 << int(SaccadeEdit::Next) << 4;
    QTest::newRow("last at the last") << 4 << int(SaccadeEdit::Last) << 4;
    QTest::newRow("previous at the last") << 4 << int(SaccadeEdit::Previous) << 3;
    QTest::newRow("first from the middle") << 2 << int(SaccadeEdit::First) << 0;
    QTest::newRow("previous at the first") << 0 << int(SaccadeEdit::Previous) << 0;
    QTest::newRow("first at the first") << 0 << int(SaccadeEdit::First) << 0;
    QTest::newRow("next from the first") << 0 << int(SaccadeEdit::Next) << 1;
    QTest::newRow("last from the first") << 0 << int(SaccadeEdit::Last) << 4;
}

void TestSaccadeEdit::stepped()
{
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(int, expected);
    // The 5 is the number of saccades. The step travels through the table as an int and is cast
    // back here.
    QCOMPARE(SaccadeEdit::stepped(current, 5, SaccadeEdit::Step(step)), expected);
}

void TestSaccadeEdit::removeAt_data()
{
    // The lists start with 7 in every fixation, a value the distances here never give, so a 7 in
    // the expected strings means the fixation was left alone.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("binocular");
    // The index that removeAt must return, not an input.
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("startsLeft");
    QTest::addColumn<QString>("mainFixations");
    QTest::addColumn<QString>("leftFixations");
    // A 900-1000, B 1100-1150, C 1300-1350 (left eye 5 samples later).
    QTest::newRow("middle: the next measured from the one before")
        << 1 << false << 1 << "900 1300" << "7 300" << "7 7";
    QTest::newRow("first: the next measured from 0")
        << 0 << false << 0 << "1100 1300" << "1100 7" << "7 7";
    QTest::newRow("last: the one before becomes current")
        << 2 << false << 1 << "900 1100" << "7 7" << "7 7";
    // Left blocks run 905 to 1005 and 1305 to 1355, so the left fixation is 1305 - 1005 = 300. It
    // equals the main one because both eyes are shifted by the same 5 samples.
    QTest::newRow("binocular middle: left from the left end")
        << 1 << true << 1 << "900 1300" << "7 300" << "7 300";
    // With nothing before it, the left block counts from 0 to its own start, 1105, and not to the
    // main start 1100.
    QTest::newRow("binocular first: left from its own start")
        << 0 << true << 0 << "1100 1300" << "1100 7" << "1105 7";
}

// Saccades A (end 1000), B (start 1100) and C (start 1300): removing B
// gives C 1300 - 1000 = 300, the fixation the detection measures.
void TestSaccadeEdit::removeAt()
{
    QFETCH(int, index);
    QFETCH(bool, binocular);
    QFETCH(int, current);
    QFETCH(QString, startsLeft);
    QFETCH(QString, mainFixations);
    QFETCH(QString, leftFixations);
    QList<VexaSaccade> list = {saccadeSpan(900, 1000, 7, 5), saccadeSpan(1100, 1150, 7, 5),
                               saccadeSpan(1300, 1350, 7, 5)};
    // The list is edited in place. The result is the removed index while a saccade still stands
    // there, otherwise the new last one: removing 2 of 0 to 2 gives 1.
    QCOMPARE(SaccadeEdit::removeAt(list, index, binocular), current);
    QCOMPARE(starts(list), startsLeft);
    QCOMPARE(fixations(list, VexaSaccade::Main), mainFixations);
    QCOMPARE(fixations(list, VexaSaccade::Left), leftFixations);
    // The third block follows the first in binocular data only.
    QCOMPARE(fixations(list, VexaSaccade::Right), binocular ? mainFixations : QString("7 7"));

    // Removing the only saccade leaves nothing to be current, which is reported as -1.
    QList<VexaSaccade> one = {saccadeSpan(10, 20, 10)};
    QCOMPARE(SaccadeEdit::removeAt(one, 0, binocular), -1);
    QVERIFY(one.isEmpty());
}

// Indices 2 and 5 of seven: 5 goes first (the one from 6 is measured from
// 4), then 2 (the one from 3 from 1); the first becomes current.
void TestSaccadeEdit::removeIndices()
{
    QList<VexaSaccade> list;
    // Saccade k starts at 1000 * (k + 1) and lasts 10 * (k + 1), so each end is different and a
    // fixation measured from the wrong neighbour gives another number. The 99 marks fixations that
    // were not touched.
    for (int k = 0; k < 7; ++k)
        list << saccadeSpan(1000 * (k + 1), 1000 * (k + 1) + 10 * (k + 1), 99);
    // Both indices refer to the list as it was before the call: 2 is the saccade at 3000, 5 the
    // one at 6000.
    QCOMPARE(SaccadeEdit::removeIndices(list, {2, 5}, false), 0);
    QCOMPARE(starts(list), QString("1000 2000 4000 5000 7000"));
    // 4000 - (2000 + 20); 7000 - (5000 + 50); the others untouched.
    QCOMPARE(fixations(list, VexaSaccade::Main), QString("99 99 1980 99 1950"));

    // The five that remained are removed together, so no saccade is left to repair or to become
    // current.
    QCOMPARE(SaccadeEdit::removeIndices(list, {0, 1, 2, 3, 4}, false), -1);
    QVERIFY(list.isEmpty());
}

void TestSaccadeEdit::removeIndicesAsOneByOne_data()
{
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<bool>("binocular");
    // Twelve saccades.
    QTest::newRow("one in the middle") << QList<int> {5} << false;
    QTest::newRow("runs at both ends") << QList<int> {0, 1, 2, 9, 10, 11} << false;
    QTest::newRow("every other") << QList<int> {0, 2, 4, 6, 8, 10} << true;
    // After a run the survivor is measured from the last saccade kept before it. With 1 to 3 gone,
    // saccade 4 starts at 5112 and saccade 0 ends at 1030, giving 4082; in the left eye it is 5112
    // - 1029 = 4083.
    QTest::newRow("runs, binocular") << QList<int> {1, 2, 3, 7, 8} << true;
    QTest::newRow("all but the last") << QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true;
    // Twelve saccades have indices 0 to 11, so only 4 is removed.
    QTest::newRow("outside the list ignored") << QList<int> {-1, 4, 12, 40} << false;
    // With no indices the fixations all stay at 99, and the result is still 0 because the list is
    // not empty.
    QTest::newRow("none") << QList<int>() << true;
}

// The one pass gives what removing the saccades one by one from the back
// gives, fixations and all.
void TestSaccadeEdit::removeIndicesAsOneByOne()
{
    QFETCH(QList<int>, indices);
    QFETCH(bool, binocular);
    QList<VexaSaccade> list;
    // The squared term and the growing length make the gaps unequal, and the left shift cycles
    // through -1, 0 and 1. A fixation taken from the wrong saccade or the wrong eye therefore
    // shows as a different number.
    for (int k = 0; k < 12; ++k)
        list << saccadeSpan(1000 * (k + 1) + 7 * k * k, 1000 * (k + 1) + 7 * k * k + 30 + k, 99,
                            k % 3 - 1);
    QList<VexaSaccade> oneByOne = list;
    // Going from the back keeps the lower indices pointing at the same saccades. This relies on
    // the rows listing their indices in ascending order.
    for (int k = indices.size() - 1; k >= 0; --k) {
        if (indices.at(k) >= 0 && indices.at(k) < oneByOne.size())
            SaccadeEdit::removeAt(oneByOne, indices.at(k), binocular);
    }
    // The first saccade becomes current whichever ones were removed, unlike removeAt, which stays
    // near the removed one.
    QCOMPARE(SaccadeEdit::removeIndices(list, indices, binocular), oneByOne.isEmpty() ? -1 : 0);
    QCOMPARE(starts(list), starts(oneByOne));
    for (int block = 0; block < 3; ++block)
        QCOMPARE(fixations(list, block), fixations(oneByOne, block));
}

// Removing a saccade and adding it back restores the fixations the
// detection gave.
void TestSaccadeEdit::removalKeepsTheDetectionFixations()
{
    // These fixations already follow the rule: 900 - 0, 1100 - 1000 and 1300 - 1150.
    QList<VexaSaccade> list = {saccadeSpan(900, 1000, 900), saccadeSpan(1100, 1150, 100),
                               saccadeSpan(1300, 1350, 150)};
    const QList<VexaSaccade> detected = list;
    // The third saccade is now measured from the first: 1300 - 1000 = 300.
    SaccadeEdit::removeAt(list, 1, false);
    SaccadeEdit::Span span;
    span.start = 1100;
    span.end = 1150;
    // The index is the place the saccade takes in the list, here between the other two.
    span.index = 1;
    // The added saccade brings its own fixation of 100, and the one after it goes back from 300 to
    // 1300 - 1150 = 150.
    SaccadeEdit::insert(list, span, detected.at(1), false);
    QCOMPARE(fixations(list, VexaSaccade::Main), fixations(detected, VexaSaccade::Main));
    // The saccade at 1100 is now first and counts from 0. The one at 1300 keeps 150 because its
    // predecessor is still there.
    SaccadeEdit::removeAt(list, 0, false);
    QCOMPARE(fixations(list, VexaSaccade::Main), QString("1100 150"));
}

void TestSaccadeEdit::span_data()
{
    // The drawn begin and end are in seconds; start and last are the sample numbers expected from
    // them.
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("minTime");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("index");
    // The limit in milliseconds that span applies and reports, the larger of minTime and 5.
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("leftShift");
    QTest::addColumn<bool>("binocular");
    const int ok = SaccadeEdit::Span::Accepted;
    const int shortSpan = SaccadeEdit::Span::TooShort;
    const int overlap = SaccadeEdit::Span::Overlap;
    // 1000 samples per second, one saccade at 980 to 1010, 5000 samples.
    QTest::newRow("4 ms") << 1.000 << 1.004 << 20 << shortSpan << 1000 << 1004 << 0 << 20 << 0 << false;
    // Length is end minus start, not the number of samples: 2019 - 2000 = 19 is below 20, although
    // both ends included make 20 samples.
    QTest::newRow("below min_time") << 2.000 << 2.019 << 20 << shortSpan << 2000 << 2019 << 0 << 20 << 0 << false;
    QTest::newRow("min_time below 5 ms") << 2.000 << 2.004 << 3 << shortSpan << 2000 << 2004 << 0 << 5 << 0 << false;
    QTest::newRow("5 ms with min_time 3") << 2.000 << 2.005 << 3 << ok << 2000 << 2005 << 1 << 5 << 0 << false;
    QTest::newRow("30 ms") << 1.100 << 1.130 << 20 << ok << 1100 << 1130 << 1 << 20 << 0 << false;
    // The index counts the saccades that start before the new one: 980 is before 1005, so it is 1
    // even though the span is refused.
    QTest::newRow("inside the saccade's end") << 1.005 << 1.040 << 20 << overlap << 1005 << 1040 << 1 << 20 << 0 << false;
    QTest::newRow("right after it") << 1.011 << 1.040 << 20 << ok << 1011 << 1040 << 1 << 20 << 0 << false;
    // Both ends belong to a saccade, so sharing the single sample 980 is already an overlap;
    // ending at 979 is not.
    QTest::newRow("ending on its start") << 0.950 << 0.980 << 20 << overlap << 950 << 980 << 0 << 20 << 0 << false;
    QTest::newRow("ending before it") << 0.950 << 0.979 << 20 << ok << 950 << 979 << 0 << 20 << 0 << false;
    // Neither end of the new span lies inside the saccade, so testing the two ends alone would
    // miss this case.
    QTest::newRow("around it") << 0.900 << 1.100 << 20 << overlap << 900 << 1100 << 0 << 20 << 0 << false;
    QTest::newRow("before the first sample") << -0.5 << 0.030 << 20 << ok << 0 << 30 << 0 << 20 << 0 << false;
    // The end is cut to 4999, the last of 5000 samples, and the length is judged after the cut.
    QTest::newRow("beyond the last sample") << 4.970 << 6.0 << 20 << ok << 4970 << 4999 << 1 << 20 << 0 << false;
    // Binocular: the left eye's block at 1000 to 1030 (or 940 to 970) is part
    // of the saccade; one-eye lists have the first block only.
    QTest::newRow("binocular: inside the left eye's end") << 1.015 << 1.040 << 20 << overlap << 1015 << 1040 << 1 << 20 << 20 << true;
    QTest::newRow("one eye: the left block is not compared") << 1.015 << 1.040 << 20 << ok << 1015 << 1040 << 1 << 20 << 20 << false;
    // The left block, 940 to 970, lies wholly before the main one at 980, so only the left eye is
    // touched here.
    QTest::newRow("binocular: ending on the left eye's start") << 0.920 << 0.940 << 20 << overlap << 920 << 940 << 0 << 20 << -40 << true;
    QTest::newRow("binocular: right after both eyes") << 1.031 << 1.060 << 20 << ok << 1031 << 1060 << 1 << 20 << 20 << true;
    // The cut applies to the end and not to the start, so the end lands before the start and the
    // length is negative, which counts as too short.
    QTest::newRow("after the last sample") << 5.100 << 5.200 << 20 << shortSpan << 5100 << 4999 << 0 << 20 << 0 << false;
}

void TestSaccadeEdit::span()
{
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(int, minTime);
    QFETCH(int, status);
    QFETCH(int, start);
    QFETCH(int, last);
    QFETCH(int, index);
    QFETCH(int, shortest);
    QFETCH(int, leftShift);
    QFETCH(bool, binocular);
    const QList<VexaSaccade> list = {saccadeSpan(980, 1010, 0, leftShift)};
    const SaccadeEdit::Span s = SaccadeEdit::span(list, begin, end, 1.0, 5000, minTime, binocular);
    QCOMPARE(int(s.status), status);
    QCOMPARE(s.start, start);
    QCOMPARE(s.end, last);
    QCOMPARE(s.shortestMs, shortest);
    // For spans that are too short the index column is only a filler and is not compared.
    if (status != SaccadeEdit::Span::TooShort)
        QCOMPARE(s.index, index);
}

void TestSaccadeEdit::spanAmongNestedSaccades_data()
{
    QTest::addColumn<QList<VexaSaccade>>("list");
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<double>("begin");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("index");
    const int ok = SaccadeEdit::Span::Accepted;
    const int overlap = SaccadeEdit::Span::Overlap;
    // Written by an older version: a saccade added at 1050 to 1100 inside
    // its neighbour's left-eye block (right eye 1000 to 1040, left eye 1010
    // to 1200), then one at 3000 to 3020.
    VexaSaccade neighbour = saccadeSpan(1000, 1040);
    neighbour.eyes[VexaSaccade::Left].start = 1010;
    neighbour.eyes[VexaSaccade::Left].end = 1200;
    const QList<VexaSaccade> old {neighbour, saccadeSpan(1050, 1100), saccadeSpan(3000, 3020)};
    // Two saccades start before 1150, hence index 2. The nearer one ends at 1100, but the
    // neighbour's left eye goes on to 1200.
    QTest::newRow("binocular: the neighbour's left eye after the nested saccade")
        << old << true << 1.150 << 1.180 << overlap << 2;
    QTest::newRow("binocular: touching the neighbour's left end")
        << old << true << 1.200 << 1.230 << overlap << 2;
    QTest::newRow("binocular: after both") << old << true << 1.201 << 1.230 << ok << 2;
    // Samples 1041 to 1049 are free in the first blocks, but the neighbour's left eye covers 1010
    // to 1200.
    QTest::newRow("binocular: between the nested one and the neighbour's right end")
        << old << true << 1.041 << 1.049 << overlap << 1;
    // One eye: a first block inside another's.
    const QList<VexaSaccade> nested {saccadeSpan(1000, 1200), saccadeSpan(1050, 1100)};
    QTest::newRow("one eye: after the inner, inside the outer")
        << nested << false << 1.150 << 1.180 << overlap << 2;
    QTest::newRow("one eye: after the outer") << nested << false << 1.201 << 1.230 << ok << 2;
}

// A list opened from a file may hold a saccade inside a neighbour's span:
// every saccade before the new one may reach into it, not just the last.
void TestSaccadeEdit::spanAmongNestedSaccades()
{
    QFETCH(QList<VexaSaccade>, list);
    QFETCH(bool, binocular);
    QFETCH(double, begin);
    QFETCH(double, end);
    QFETCH(int, status);
    QFETCH(int, index);
    // The minimum of 5 lets the shortest row, 1041 to 1049, pass the length check and reach the
    // overlap check.
    const SaccadeEdit::Span s = SaccadeEdit::span(list, begin, end, 1.0, 5000, 5, binocular);
    QCOMPARE(int(s.status), status);
    QCOMPARE(s.index, index);
}

void TestSaccadeEdit::measurePeak_data()
{
    QTest::addColumn<QVector<double>>("speeds");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("acceleration");
    // Acceleration is the peak times the sample rate over the samples from the start to the peak:
    // 40 * 1000 / 1 = 40000. The first time the peak is reached counts; the second would give
    // 20000.
    QTest::newRow("peak on the second sample, reached twice")
        << QVector<double> {10, 40, 40, 30} << 40.0 << 40000.0;
    // No samples lie between the start and the peak, so the acceleration is 0 instead of a
    // division by zero.
    QTest::newRow("peak on the first sample") << QVector<double> {50, 40, 30, 20} << 50.0 << 0.0;
    // The peak lies three samples after the start: 60 * 1000 / 3 = 20000. The last sample of the
    // span is part of the search.
    QTest::newRow("peak on the last sample") << QVector<double> {10, 20, 30, 60} << 60.0 << 20000.0;
}

// Speeds from s to s + 3 at 1000 samples per second.
void TestSaccadeEdit::measurePeak()
{
    QFETCH(QVector<double>, speeds);
    QFETCH(double, peak);
    QFETCH(double, acceleration);
    // Both position signals are constant, so only the speeds, placed from sample 10 on, vary.
    QVector<double> h(20, 1.0);
    QVector<double> v(20, 0.0);
    QVector<double> speed(20, 0.0);
    for (int i = 0; i < speeds.size(); ++i)
        speed[10 + i] = speeds.at(i);
    const VexaSaccade s = SaccadeEdit::measure(tracksOf({h, speed, v}), 10, 13, 2, 1000.0, nullptr);
    QCOMPARE(s.eyes[0].peakVelocity, peak);
    QCOMPARE(s.eyes[0].peakAcceleration, acceleration);
    // The span 10 to 13 holds four samples, so a peak of 40 gives 10.
    QCOMPARE(s.eyes[0].extra, peak / 4);
}

// One signal: no vertical values, the amplitude the absolute horizontal one.
void TestSaccadeEdit::measureOneSignal()
{
    QVector<double> h(100);
    for (int i = 0; i < h.size(); ++i)
        h[i] = 10.0 - 0.1 * i;
    QVector<double> speed(100, 5.0);
    // A vertical signal that one-signal mode must not read.
    QVector<double> v(100, 7.0);
    VexaSaccade previous = saccadeSpan(5, 15);
    // At 500 samples per second a sample is 2 ms, so mixing up samples and milliseconds would show
    // in the results below.
    const VexaSaccade s = SaccadeEdit::measure(tracksOf({h, speed, v}), 20, 49, 1, 500.0, &previous);
    const SaccadeEye &e = s.eyes[0];
    QCOMPARE(e.start, 20);
    QCOMPARE(e.end, 49);
    // Counted in samples with both ends included: 49 - 20 + 1 = 30, not 60 ms.
    QCOMPARE(e.duration, 30);
    // Also in samples: 20 minus the previous end at 15.
    QCOMPARE(e.fixation, 5);
    QCOMPARE(e.manual, 0);
    QCOMPARE(e.startH, h[20]);
    QCOMPARE(e.endH, h[49]);
    // The position at sample 20 is 8.0 and at 49 it is 5.1, so the amplitude keeps its sign, about
    // -2.9; only the total amplitude is absolute.
    QCOMPARE(e.amplitudeH, h[49] - 8.0);
    QCOMPARE(e.startV, 0.0);
    QCOMPARE(e.amplitudeV, 0.0);
    QCOMPARE(e.amplitude, std::fabs(h[49] - 8.0));
    // Amplitude over the duration in seconds: about 2.9 * 500 / 30 = 48.3.
    QCOMPARE(e.meanVelocity, e.amplitude * 500.0 / 30);
    QVERIFY(s.accepted);
    // The other blocks stay empty.
    QCOMPARE(s.eyes[1].start, 0);
    QCOMPARE(s.eyes[2].duration, 0);
}

// Binocular: the third block copies the first, the second is measured on
// the left eye's slots with its fixation from the left block before.
void TestSaccadeEdit::measureBinocular()
{
    const QVector<double> rightH(50, 1.0), rightSpeed(50, 2.0), leftSpeed(50, 3.0);
    QVector<double> rightV(50), leftH(50), leftV(50);
    for (int i = 0; i < 50; ++i) {
        rightV[i] = 0.5 * i;
        leftH[i] = -0.3 * i;
        leftV[i] = 0.2 * i;
    }
    QVector<double> leftSpeedPeak = leftSpeed;
    // A single spike five samples after the start, present in the left eye only, so a peak read
    // from the wrong eye's slot would be noticed.
    leftSpeedPeak[25] = 90.0;
    VexaSaccade previous = saccadeSpan(2, 8, 0, 3); // left block ends at 11
    // The empty vector holds slot 3, which measure does not use, so that the left eye's signals
    // land in slots 4 to 6.
    const VexaSaccade s = SaccadeEdit::measure(
        tracksOf({rightH, rightSpeed, rightV, {}, leftH, leftSpeedPeak, leftV}), 20, 30, 3, 1000.0,
        &previous);
    const SaccadeEye &right = s.eyes[VexaSaccade::Main];
    const SaccadeEye &left = s.eyes[VexaSaccade::Left];
    // Each eye is measured from its own previous end: 20 - 8 = 12 here, 20 - 11 = 9 for the left.
    QCOMPARE(right.fixation, 12);
    QCOMPARE(left.fixation, 9);
    QCOMPARE(right.amplitudeV, 5.0);
    QCOMPARE(right.peakVelocity, 2.0);
    QCOMPARE(left.amplitudeH, -3.0);
    QCOMPARE(left.amplitudeV, 2.0);
    // Horizontal and vertical parts combined: 3 squared plus 2 squared is 13.
    QCOMPARE(left.amplitude, std::sqrt(13.0));
    QCOMPARE(left.peakVelocity, 90.0);
    QCOMPARE(left.peakAcceleration, 1000.0 * 90.0 / 5);
    // The left block gets the same sample range as the right one; the previous saccade's shift of
    // 3 is not carried over.
    QCOMPARE(left.start, 20);
    QCOMPARE(left.duration, 11);
    const SaccadeEye &third = s.eyes[VexaSaccade::Right];
    QCOMPARE(third.fixation, right.fixation);
    QCOMPARE(third.amplitude, right.amplitude);
    QCOMPARE(third.peakAcceleration, right.peakAcceleration);
}

void TestSaccadeEdit::measurable_data()
{
    // Mode 1 needs slots 0 and 1, mode 2 also slot 2, and mode 3 also slots 4 to 6. A value lost
    // in any other slot must not matter.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A saccade of samples 20 to 30; slot -1: nothing lost.
    QTest::newRow("all samples tracked") << 3 << -1 << 0 << 0.0 << true;
    QTest::newRow("position lost at the start") << 3 << 0 << 20 << nan << false;
    QTest::newRow("position lost at the end") << 2 << 0 << 30 << nan << false;
    // The ends are finite, so the amplitude would be; the stretch between is not.
    QTest::newRow("position lost inside") << 1 << 0 << 25 << nan << false;
    QTest::newRow("speed lost inside") << 1 << 1 << 25 << nan << false;
    QTest::newRow("speed lost at the start") << 2 << 1 << 20 << nan << false;
    QTest::newRow("vertical lost") << 2 << 2 << 27 << nan << false;
    QTest::newRow("left eye lost") << 3 << 4 << 22 << nan << false;
    QTest::newRow("left speed lost") << 3 << 5 << 29 << nan << false;
    QTest::newRow("left vertical infinite") << 3 << 6 << 30 << inf << false;
    // The samples right beside the span, 19 and 31, may be lost, which pins the check to 20 to 30
    // inclusive.
    QTest::newRow("lost just before") << 3 << 0 << 19 << nan << true;
    QTest::newRow("lost just after") << 3 << 5 << 31 << nan << true;
    // Slots the mode does not measure from.
    QTest::newRow("one signal: vertical not used") << 1 << 2 << 25 << nan << true;
    QTest::newRow("monocular: left eye not used") << 2 << 4 << 25 << nan << true;
    QTest::newRow("vertical speed not used") << 3 << 3 << 25 << nan << true;
    // Finite positions whose amplitude overflows.
    QTest::newRow("amplitude beyond a double") << 1 << 0 << 30 << -1.0e308 << false;
}

// Float eye signals hold NaN where tracking was lost: a saccade measured
// over such samples, or with a value that is not finite, never joins the
// list (its file could not be opened again).
void TestSaccadeEdit::measurable()
{
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(int, sample);
    QFETCH(double, value);
    QFETCH(bool, expected);
    // Each slot gets finite samples first, so the one value planted below is the only possible
    // reason for a refusal.
    QVector<QVector<double>> bySlot(8, QVector<double>(50, 0.0));
    for (int i = 0; i < 50; ++i) {
        bySlot[0][i] = 0.3 * i;
        bySlot[1][i] = 10.0 + i;
        bySlot[2][i] = 0.1 * i;
        bySlot[4][i] = -0.1 * i;
        bySlot[5][i] = 20.0;
        bySlot[6][i] = 0.2 * i;
    }
    if (slot >= 0)
        bySlot[slot][sample] = value;
    const QList<EyeSignalTrack> tracks = tracksOf(bySlot);
    const VexaSaccade s = SaccadeEdit::measure(tracks, 20, 30, mode, 1000.0, nullptr);
    // The verdict needs both the tracks and the measured result. A gap inside leaves the end
    // positions finite, so only the samples reveal it. With -1.0e308 at sample 30 each sample is
    // finite, but the mean velocity, about 1.0e308 * 1000 / 11, is beyond a double.
    QCOMPARE(SaccadeEdit::measurable(tracks, s, mode), expected);
    // An accepted saccade must also hold finite values itself; the left eye is asked for in mode 3
    // only.
    if (expected)
        QVERIFY(s.finite(mode == 3));
}

void TestSaccadeEdit::insertRepairsTheFollowingFixation_data()
{
    QTest::addColumn<bool>("binocular");
    QTest::addColumn<QString>("leftFixations");
    // One-eye data leaves the left block of the following saccade at its old value, 1.
    QTest::newRow("one eye") << false << "1 1";
    // The following left block starts at 2035 and the new one ends at 1020, which gives 1015.
    QTest::newRow("binocular") << true << "0 1015";
}

// A new saccade at 1000 to 1020 before one at 2030 (left block 2035):
// the following fixations are measured from the new end.
void TestSaccadeEdit::insertRepairsTheFollowingFixation()
{
    QFETCH(bool, binocular);
    QFETCH(QString, leftFixations);
    QList<VexaSaccade> list = {saccadeSpan(2030, 2050, 1, 5)};
    SaccadeEdit::Span span;
    span.start = 1000;
    span.end = 1020;
    span.index = 0;
    VexaSaccade added = saccadeSpan(1000, 1020, 1000);
    // The added saccade's own fixation is kept as given, not recomputed: the 0 must come back as
    // the first left value in the binocular row.
    added.eyes[VexaSaccade::Left].fixation = binocular ? 0 : 1;
    // Only the saccade after the new one is repaired: 2030 - 1020 = 1010 in the main block, and in
    // the other two blocks only when binocular.
    SaccadeEdit::insert(list, span, added, binocular);
    QCOMPARE(starts(list), QString("1000 2030"));
    QCOMPARE(fixations(list, VexaSaccade::Main), QString("1000 1010"));
    QCOMPARE(fixations(list, VexaSaccade::Left), leftFixations);
    QCOMPARE(fixations(list, VexaSaccade::Right), binocular ? QString("1000 1010") : "1000 1");
}

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaccadeEdit)
#include "tst_saccadeedit.moc"
