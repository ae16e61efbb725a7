// The analysis periods, their statistics and the results table, without the
// dialog.

#include "analysisinputs.h"
#include "analysisperiods.h"
#include "eyemovementgenerator.h"
#include "plotdeck4/vexalabel.h"
#include "samplestatistics.h"
#include "signalfilters.h"
#include "vexasaccheader.h"

#include <QtTest>
#include <cmath>
#include <limits>

// Checks how a recording is cut into analysis periods, how a period's figures are computed, and
// how they are printed as tab-separated results. The helpers in the unnamed namespace build option
// sets, ramps, periods and saccade tables; a typical test points an AnalysisData at local vectors,
// passes it with a period to analysePeriod and reads the period's result arrays by index.
// AnalysisData takes addresses, so those vectors and tables must live as long as the calls that
// use them. Data-driven tests take their inputs from the function of the same name ending in
// _data. AnalysisOptions is registered as a metatype because headerColumns fetches it from a data
// column.
Q_DECLARE_METATYPE(AnalysisOptions)

namespace {

// Flattens each period to "name:begin-end", so that one list comparison covers the names, the
// limits, the order and the number of periods.
QStringList bounds(const QList<AnalysisPeriod> &periods)
{
    QStringList out;
    for (const AnalysisPeriod &p : periods)
        out << QStringLiteral("%1:%2-%3").arg(p.name).arg(p.begin).arg(p.end);
    return out;
}

// Equals only() with six true arguments. headerColumns counts on all six flags here for its 114
// columns.
AnalysisOptions allOptions()
{
    AnalysisOptions o;
    o.includeEyeMovements = o.includeSaccades = o.includeFixations = o.includeBlinks = true;
    o.includeHeadTilt = o.includeHeadRotations = true;
    return o;
}

// Callers pass bare booleans, so the parameter order is a contract: eye movements, saccades,
// fixations, blinks, head tilt, head rotations. Swapping two of them would still compile and
// quietly change what the tests ask for.
AnalysisOptions only(bool eye, bool sacc, bool fix, bool blink, bool tilt, bool rot)
{
    AnalysisOptions o;
    o.includeEyeMovements = eye;
    o.includeSaccades = sacc;
    o.includeFixations = fix;
    o.includeBlinks = blink;
    o.includeHeadTilt = tilt;
    o.includeHeadRotations = rot;
    return o;
}

// 0, 1/divisor, 2/divisor, ... : a signal whose every sample tells its index.
QVector<double> ramp(int size, double divisor = 1.0)
{
    // With divisor 1 the minimum and maximum of a cut are its first and last index, and its mean
    // is their midpoint: samples 1000 to 1999 give 1499.5. A cut wrong by one sample therefore
    // shows in the figures.
    QVector<double> v(size);
    for (int i = 0; i < size; ++i)
        v[i] = i / divisor;
    return v;
}

// Both limits are milliseconds and both belong to the period, so 0 to 9999 is ten seconds. The
// name stays unset.
AnalysisPeriod period(int begin, int end)
{
    AnalysisPeriod p;
    p.begin = begin;
    p.end = end;
    return p;
}

// A saccade table at msecs per sample from (start, end, amplitude, velocity).
SaccadeTable saccades(double msecs, const QVector<QVector<double>> &rows)
{
    // Rows are stored in the order given, without sorting, whereas saccadeTable orders by start.
    // Each row needs at least its start and end.
    SaccadeTable t;
    t.msecs = msecs;
    for (const QVector<double> &r : rows) {
        t.start.push_back(int(r[0]));
        t.end.push_back(int(r[1]));
        // The start and end samples both belong to the saccade: 500 to 599 lasts 100 samples.
        t.duration.push_back(int(r[1] - r[0] + 1));
        // value() yields 0.0 when a row stops short, so amplitude and velocity may be left out of
        // a row.
        t.amplitude.push_back(r.value(2));
        t.peakVelocity.push_back(r.value(3));
    }
    return t;
}

HeadRotation rotation(int start, int end, double amplitude, double velocity)
{
    HeadRotation r;
    r.start = start;
    r.end = end;
    // Unlike the saccade durations above, no 1 is added: 190 to 208 lasts 18 samples, and 200 to
    // 200 lasts 0.
    r.duration = end - start;
    // Half the duration is an integer division. 90 to 100 has its centre at 95, and 190 to 208 at
    // 199.
    r.centre = start + r.duration / 2;
    r.amplitude = amplitude;
    r.peakVelocity = velocity;
    return r;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a test with a _data partner runs once
// for each row of it. The class has no data members, so no test depends on what another one left
// behind.
class TestAnalysisPeriods : public QObject
{
    Q_OBJECT

private slots:
    void automatic_data();
    void automatic();
    void fromLabels();
    void recordingLengthRounds();
    void saccadeTableInStartOrder();
    void saccadeTableRate_data();
    void saccadeTableRate();

    void trimmedStatistics_data();
    void trimmedStatistics();
    void eventsBySample_data();
    void eventsBySample();
    void fixations();
    void fixationsReadNothingOutsideVectors();
    void fixationSpeedsAsWhenCopied_data();
    void fixationSpeedsAsWhenCopied();
    void eyeAndTiltPerSignalRate();
    void rotationsByCentre();
    void blinks();
    void missingDataGivesZeros();
    void lostSamplesCostOnlyThemselves_data();
    void lostSamplesCostOnlyThemselves();
    void hugePositions_data();
    void hugePositions();

    void headerColumns_data();
    void headerColumns();
    void totalLine_data();
    void totalLine();
    void numberFormats();
};

// Length and duration are in milliseconds. Periods are numbered from the earliest one with either
// alignment: 25000 ms cut from the end leaves out the first 5000 ms, and No. 1 is then 5000-14999.
void TestAnalysisPeriods::automatic_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("alignBegin");
    QTest::addColumn<QStringList>("expected");
    // The first arg() fills in the number and the second the limits, which gives the same text as
    // bounds() makes of a period.
    const QString n = QStringLiteral("Period No. %1:%2");
    QTest::newRow("begin, remainder dropped at the end")
        << 25000 << 10000 << true
        << QStringList{n.arg(1).arg("0-9999"), n.arg(2).arg("10000-19999")};
    QTest::newRow("end, remainder dropped at the begin")
        << 25000 << 10000 << false
        << QStringList{n.arg(1).arg("5000-14999"), n.arg(2).arg("15000-24999")};
    // The last full period is kept with either alignment.
    QTest::newRow("begin, exact multiple")
        << 30000 << 10000 << true
        << QStringList{n.arg(1).arg("0-9999"), n.arg(2).arg("10000-19999"),
                       n.arg(3).arg("20000-29999")};
    QTest::newRow("end, exact multiple")
        << 30000 << 10000 << false
        << QStringList{n.arg(1).arg("0-9999"), n.arg(2).arg("10000-19999"),
                       n.arg(3).arg("20000-29999")};
    QTest::newRow("begin, duration equals length") << 10000 << 10000 << true
                                                   << QStringList{n.arg(1).arg("0-9999")};
    QTest::newRow("end, duration equals length") << 10000 << 10000 << false
                                                 << QStringList{n.arg(1).arg("0-9999")};
    // One millisecond short of a full period gives an empty list, not a shortened period.
    QTest::newRow("begin, duration above length") << 9999 << 10000 << true << QStringList();
    QTest::newRow("end, duration above length") << 9999 << 10000 << false << QStringList();
    // The length cannot be divided by a duration of 0, so an empty list is expected.
    QTest::newRow("zero duration") << 9999 << 0 << true << QStringList();
}

void TestAnalysisPeriods::automatic()
{
    QFETCH(int, length);
    QFETCH(int, duration);
    QFETCH(bool, alignBegin);
    QFETCH(QStringList, expected);
    QCOMPARE(bounds(automaticPeriods(length, duration, alignBegin)), expected);
    // The total ends at the length itself, while an automatic period ends one millisecond before
    // the next begins: a length of 25000 gives Total:0-25000. It exists even for the rows in which
    // no automatic period fits.
    const AnalysisPeriod total = wholeRecordingPeriod(length);
    QCOMPARE(bounds({total}), QStringList{QStringLiteral("Total:0-%1").arg(length)});
}

void TestAnalysisPeriods::fromLabels()
{
    const QColor c(Qt::blue);
    // Each label stands for one case: a point and a line without extent, a range one millisecond
    // too short, one of exactly 1000 ms, one with its limits reversed, one tied to a signal, and
    // two that meet or pass a recording end of 10000 ms.
    const QList<VexaLabel> labels{
        VexaLabel(1u, 500u, 2.5, "point", "", c),
        VexaLabel(3000, "line", "", c),
        VexaLabel(1000, 1999, "999 ms", "", c, true),
        VexaLabel(2000, 3000, "", "", c, true), // exactly 1000 ms, unnamed
        VexaLabel(8000, 7000, "reversed", "", c, true),
        VexaLabel(2u, 4000u, 6000u, "signal", "", c),
        VexaLabel(5000, 7500, "", "", c, true),
        VexaLabel(9000, 20000, "past the end", "", c, true),
        VexaLabel(12000, 15000, "beyond", "", c, true),
    };
    // The number in a default name counts the periods kept, named ones included: the second
    // unnamed label is No. 3 because "signal" took the second place. The label from 9000 to 20000
    // is cut to 9000-10000 and still reaches the 1000 ms needed, while the one starting at 12000
    // is left out.
    QCOMPARE(bounds(labelPeriods(labels, 10000)),
             (QStringList{"Label No. 1:2000-3000", "signal:4000-6000", "Label No. 3:5000-7500",
                          "past the end:9000-10000"}));
    QVERIFY(labelPeriods({}, 10000).isEmpty());
    // The wizard's list names each period as the results do.
    const QList<AnalysisPeriod> periods = labelPeriods(labels, 20000);
    // labelPeriodRows takes no recording length, so the periods were asked for with 20000 ms, long
    // enough to hold all the labels. With 10000 ms the label "beyond" would be missing from the
    // periods and the two lists would differ.
    const QList<LabelPeriodRow> rows = labelPeriodRows(labels, "Label No. %1");
    // A failed QCOMPARE leaves the test function, so the indexing below cannot run past the
    // shorter list.
    QCOMPARE(periods.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(periods[i].name, rows[i].name);
}

void TestAnalysisPeriods::recordingLengthRounds()
{
    QCOMPARE(recordingLength(15000, 4.0), 60000);
    QCOMPARE(recordingLength(3, 2.5), 8); // 7.5 rounds up
    QCOMPARE(recordingLength(0, 4.0), 0);
    // The largest 32-bit unsigned count, more than a signed int can hold. Times 0.25 it is
    // 1073741823.75, which rounds up to a value that fits an int again.
    QCOMPARE(recordingLength(0xFFFFFFFFu, 0.25), 1073741824);
}

// Saccade durations carry the trimmed statistics; amplitudes the sum.
// A saccade file out of order gives its saccades and blinks in ascending
// start, equal starts in file order, every field moved with its start.
void TestAnalysisPeriods::saccadeTableInStartOrder()
{
    VexaSaccHeader header;
    // One sample in 4 ms, which the table must report as 4.0 ms per sample.
    header.samplingSamples = 1;
    header.samplingPeriodMs = 4;
    // The value 100 occurs at k = 1 and k = 3. Their ends, 111 and 113, tell the two saccades
    // apart, so a sort that does not keep equal starts in file order can be caught.
    const int starts[] = {300, 100, 200, 100};
    for (int k = 0; k < 4; ++k) {
        VexaSaccade s;
        SaccadeEye &e = s.eyes[VexaSaccade::Main];
        e.start = starts[k];
        // The end, duration, amplitude and velocity all depend on k, so a field left behind by the
        // sort shows up in one of the comparisons below.
        e.end = starts[k] + 10 + k;
        e.duration = e.end - e.start + 1;
        e.amplitude = k + 1.0;
        e.peakVelocity = 10.0 * (k + 1);
        header.saccades.push_back(s);
    }
    for (quint32 start : {50u, 10u, 30u}) {
        BlinkRecord b;
        b.start = start;
        // The length is a tenth of the start, so 50, 10 and 30 get 5, 1 and 3. The loop at the end
        // can then tell from the length alone whether a record moved together with its start.
        b.length = start / 10;
        header.blinks.push_back(b);
    }
    const SaccadeTable t = saccadeTable(header);
    QCOMPARE(t.msecs, 4.0);
    QCOMPARE(t.start, (std::vector<int>{100, 100, 200, 300}));
    QCOMPARE(t.end, (std::vector<int>{111, 113, 212, 310}));
    QCOMPARE(t.duration, (std::vector<int>{12, 14, 13, 11}));
    QCOMPARE(t.amplitude, (std::vector<double>{2.0, 4.0, 3.0, 1.0}));
    QCOMPARE(t.peakVelocity, (std::vector<double>{20.0, 40.0, 30.0, 10.0}));
    QCOMPARE(t.blinkStart, (std::vector<qint64>{10, 30, 50}));
    // Checked before the loop indexes the blinks; the cast avoids comparing a size_t with an int.
    QCOMPARE(int(t.blinks.size()), 3);
    for (size_t k = 0; k < 3; ++k)
        QCOMPARE(qint64(t.blinks[k].length) * 10, t.blinkStart[k]);
}

// A rate an older file kept rounded gives way to the eye signals' own where
// it fits to the file's precision: 333 Hz kept for 1000/3 would put the
// saccades of an hour 3.6 s off. An exact rate, or one that does not fit,
// is the file's.
void TestAnalysisPeriods::saccadeTableRate_data()
{
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("periodMs");
    // Largest error of the stored rate in hertz; 0 marks an exact pair of samples and period.
    QTest::addColumn<double>("precision");
    QTest::addColumn<double>("eyeMSecs");
    QTest::addColumn<double>("msecs");
    // 3 ms per eye sample is 333.33 Hz, within 1 Hz of the stored 333, so the eyes' 3.0 ms is
    // taken in place of 1000 / 333 = 3.003 ms.
    QTest::newRow("whole hertz, 1000/3 Hz eyes") << 333u << 1000u << 1.0 << 3.0 << 3.0;
    // 333333 samples in 1000000 ms is 333.333 Hz, about 0.0003 Hz from the eyes' rate and so
    // within the precision of 0.001.
    QTest::newRow("a thousandth, 1000/3 Hz eyes") << 333333u << 1000000u << 0.001 << 3.0 << 3.0;
    QTest::newRow("whole hertz, eyes of another rate")
        << 333u << 1000u << 1.0 << 2.0 << 1000.0 / 333.0;
    // An eye interval of 0 means there is no eye signal to take the rate from, and the file's own
    // rate stays.
    QTest::newRow("whole hertz, no eye signal") << 333u << 1000u << 1.0 << 0.0 << 1000.0 / 333.0;
    // The eyes' 4.0004 ms is close, but a precision of 0 leaves no room for a replacement.
    QTest::newRow("exact pair") << 1u << 4u << 0.0 << 4.0004 << 4.0;
}

void TestAnalysisPeriods::saccadeTableRate()
{
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);
    QFETCH(double, precision);
    QFETCH(double, eyeMSecs);
    VexaSaccHeader header;
    header.samplingSamples = samples;
    header.samplingPeriodMs = periodMs;
    header.ratePrecision = precision;
    // QTEST compares with the value in the data column of the given name, so "msecs" needs no
    // QFETCH.
    QTEST(saccadeTable(header, eyeMSecs).msecs, "msecs");
}

// From four values on, one smallest and one largest value are left out of the mean and the
// standard deviation. The minimum and maximum are still those of all values.
void TestAnalysisPeriods::trimmedStatistics_data()
{
    QTest::addColumn<QVector<double>>("durations");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("sd");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Dropping 1 and 10 leaves 2 and 3: mean 2.5, and with n - 1 in the divisor the deviation is
    // sqrt((0.25 + 0.25) / 1).
    QTest::newRow("four, extremes dropped") << QVector<double>{1, 2, 3, 10} << 2.5 << std::sqrt(0.5)
                                            << 1.0 << 10.0;
    // Only one of the four twos goes, together with the 8, which leaves 2, 2, 2.
    QTest::newRow("equal extremes drop once") << QVector<double>{2, 2, 2, 2, 8} << 2.0 << 0.0 << 2.0
                                              << 8.0;
    // The mean is the middle value 5, but the deviation is taken over all three values about it:
    // (1 - 5)² + 0 + (30 - 5)² = 641, divided by 2.
    QTest::newRow("three: middle value") << QVector<double>{1, 5, 30} << 5.0
                                         << std::sqrt((16.0 + 0 + 625) / 2) << 1.0 << 30.0;
    QTest::newRow("two: plain") << QVector<double>{4, 6} << 5.0 << std::sqrt(2.0) << 4.0 << 6.0;
    QTest::newRow("one") << QVector<double>{7} << 7.0 << 0.0 << 7.0 << 7.0;
    QTest::newRow("none") << QVector<double>{} << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestAnalysisPeriods::trimmedStatistics()
{
    QFETCH(QVector<double>, durations);
    QFETCH(double, mean);
    QFETCH(double, sd);
    QFETCH(double, min);
    QFETCH(double, max);
    QVector<QVector<double>> rows;
    int at = 100;
    for (double d : durations) {
        // The end at + d - 1 makes the saccade last exactly d samples, which is d ms at the
        // table's 1 ms. The amplitude is d too, and the velocity 100 * d, so one set of expected
        // figures serves for both durations and velocities.
        rows.append({double(at), at + d - 1, d, 100 * d});
        at += 100;
    }
    const SaccadeTable table = saccades(1.0, rows);
    AnalysisData data;
    data.saccades = &table;
    AnalysisPeriod p = period(0, 9999);
    analysePeriod(p, only(true, true, false, false, false, false), data);
    QCOMPARE(p.saccadeCount, durations.size());
    // Saccades per second: the period 0 to 9999 lasts ten seconds.
    QCOMPARE(p.saccade[0], durations.size() / 10.0);
    const double expected[] = {mean, sd, min, max};
    for (int i = 0; i < 4; ++i) {
        // Cells 2 to 5 hold the mean, deviation, minimum and maximum of the durations, and cells
        // 10 to 13 the same for the peak velocities. The tolerance for the velocities is 100 times
        // wider because the values are.
        QVERIFY2(qAbs(p.saccade[size_t(2 + i)] - expected[i]) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY(qAbs(p.saccade[size_t(10 + i)] - 100 * expected[i]) < 1e-7);
    }
    double sum = 0;
    for (double d : durations)
        sum += d;
    // The amplitudes are summed without trimming, so even the extreme values count here.
    QCOMPARE(p.saccade[1], sum);
}

// The period's limits are in milliseconds, but the starts are samples of the saccade file, so each
// row also tests the conversion between the two.
void TestAnalysisPeriods::eventsBySample_data()
{
    QTest::addColumn<double>("msecs");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<int>>("starts");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("durationMax"); // ms
    QTest::newRow("first and last sample belong") << 1.0 << 10000 << 19999
                                                  << QVector<int>{9999, 10000, 19999, 20000} << 2
                                                  << 5.0;
    // At 4 ms per sample the period covers samples 2500 (10000 ms) to 4999 (19996 ms); sample 5000
    // falls at 20000 ms, just outside. Five samples last 20 ms.
    QTest::newRow("250 Hz file") << 4.0 << 10000 << 19999
                                 << QVector<int>{2499, 2500, 4999, 5000} << 2 << 20.0;
    QTest::newRow("period before all") << 1.0 << 0 << 999 << QVector<int>{5000, 6000} << 0 << 0.0;
    QTest::newRow("period after all") << 1.0 << 9000 << 9999 << QVector<int>{5000, 6000} << 0
                                      << 0.0;
}

// A saccade at a period's last sample counts there, and in no other period.
void TestAnalysisPeriods::eventsBySample()
{
    QFETCH(double, msecs);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QVector<int>, starts);
    QFETCH(int, count);
    QFETCH(double, durationMax);
    // Each saccade runs from s to s + 4, five samples, so the longest duration is 5 * msecs
    // whenever one is counted.
    QVector<QVector<double>> rows;
    for (int s : starts)
        rows.append({double(s), double(s + 4), 1.0, 100.0});
    const SaccadeTable table = saccades(msecs, rows);
    AnalysisData data;
    data.saccades = &table;
    AnalysisPeriod p = period(begin, end);
    analysePeriod(p, only(true, true, false, false, false, false), data);
    QCOMPARE(p.saccadeCount, count);
    QCOMPARE(p.saccade[5], durationMax);
}

void TestAnalysisPeriods::fixations()
{
    // 1 kHz eye positions: horizontal = sample / 100, vertical 0; speed 1 at
    // even samples, 3 at odd ones.
    QVector<double> horz(20000), vert(20000, 0.0), velH(20000), velV(20000, 2.0);
    // The position grows by 1 in 100 samples, so a fixation's amplitude is its number of samples
    // divided by 100.
    for (int i = 0; i < horz.size(); ++i) {
        horz[i] = i / 100.0;
        velH[i] = i % 2 ? 3.0 : 1.0;
    }
    // Saccades (start-end): 500-599, 1000-1099, 1099-1100 (no time before
    // it), 3000-3099.
    const SaccadeTable table = saccades(
        1.0, {{500, 599, 1, 1}, {1000, 1099, 1, 1}, {1099, 1100, 1, 1}, {3000, 3099, 1, 1}});
    AnalysisData data;
    data.eyeHorzMSecs = data.eyeVertMSecs = 1.0;
    data.eyeHorz = &horz;
    data.eyeVert = &vert;
    data.eyeHorzVel = &velH;
    data.eyeVertVel = &velV;
    data.saccades = &table;
    const AnalysisOptions options = only(true, false, true, false, false, false);

    // [800, 1999]: 800..999 (200 ms), then 1099..1098 skipped, 1100..1999
    // closed at the period's end (900 ms) by the saccade at 3000.
    AnalysisPeriod p = period(800, 1999);
    analysePeriod(p, options, data);
    QCOMPARE(p.fixation[0], 550.0); // two values: plain mean
    // In the fixation array, cells 0 to 3 describe the duration (mean, deviation, minimum,
    // maximum), 4 to 7 the amplitude in the same order, 8 to 10 the horizontal speed (mean,
    // deviation, maximum) and 11 to 13 the vertical speed.
    QCOMPARE(p.fixation[2], 200.0);
    QCOMPARE(p.fixation[3], 900.0);
    QCOMPARE(p.fixation[6], 2.0); // (1000 - 800) / 100
    QCOMPARE(p.fixation[7], 9.0); // (2000 - 1100) / 100
    QCOMPARE(p.fixation[10], 3.0);
    QCOMPARE(p.fixation[13], 2.0);
    QCOMPARE(p.fixation[11], 2.0);

    // No saccade inside: the next one closes one fixation from the period's
    // first sample (previous saccade ended at 1100).
    p = period(2000, 2499);
    analysePeriod(p, options, data);
    // The saccade at 3000 lies outside, so the fixation is cut at the period's end: 2500 - 2000 =
    // 500 ms. Being the single one, it is both minimum and maximum.
    QCOMPARE(p.fixation[2], 500.0);
    QCOMPARE(p.fixation[3], 500.0);

    // After the file's last saccade: no fixation.
    p = period(5000, 5999);
    analysePeriod(p, options, data);
    // A fixation is closed by the saccade that follows it, and no saccade follows 3099 in this
    // table.
    QCOMPARE(p.fixation[3], 0.0);
    QCOMPARE(p.fixation[10], 0.0);
}

// A 250 Hz saccade file against 1 kHz eye vectors, and vectors shorter than
// the period: the fixation bounds are converted and clipped.
void TestAnalysisPeriods::fixationsReadNothingOutsideVectors()
{
    const QVector<double> horz = ramp(4000, 1000.0), velH(4000, 5.0);
    // In milliseconds these saccades start at 1000 and 10000, the second far beyond the 4000 ms
    // that the eye vectors cover.
    const SaccadeTable table = saccades(4.0, {{250, 300, 1, 1}, {2500, 2600, 1, 1}});
    AnalysisData data;
    // The vertical signal is left unset, so the amplitudes below come from the horizontal
    // positions alone.
    data.eyeHorzMSecs = 1.0;
    data.eyeHorz = &horz;
    data.eyeHorzVel = &velH;
    data.saccades = &table;
    AnalysisPeriod p = period(0, 1999);
    analysePeriod(p, only(true, false, true, false, false, false), data);
    // Fixations 0..249 and 300..499 in saccade samples: 1000 ms and 800 ms.
    QCOMPARE(p.fixation[3], 1000.0);
    QCOMPARE(p.fixation[2], 800.0);
    QCOMPARE(p.fixation[7], 1.0); // eye samples 0 to 1000
    QCOMPARE(p.fixation[10], 5.0);

    // The whole recording reaches past the eye vectors' end.
    p = period(0, 20000);
    analysePeriod(p, allOptions(), data);
    // The second fixation runs from saccade sample 300 to 2500. Its duration is taken from the
    // saccade table in full, although just its eye samples below 4000 can be read.
    QCOMPARE(p.fixation[3], 2200.0 * 4);
    // The last element of the ramp, 3999 / 1000.
    QCOMPARE(p.eye[3], 3.999);
}

// The fixation speeds, taken in one pass as they are read, give the results table the
// figures it had when every fixation's speeds were copied and the copies summed: on a few
// minutes of generated eye movements at 1 kHz and 250 Hz (saccades, fixations and blinks),
// over the whole recording and minutes of it, with a saccade file at the eyes' rate and at a
// quarter of it, and with lost samples.
void TestAnalysisPeriods::fixationSpeedsAsWhenCopied_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("perSaccadeSample"); // eye samples per saccade-file sample
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("lost");
    QTest::newRow("1 kHz") << 1000.0 << 1 << 7u << false;
    QTest::newRow("1 kHz, another seed") << 1000.0 << 1 << 8u << false;
    QTest::newRow("1 kHz, saccades at 250 Hz") << 1000.0 << 4 << 9u << false;
    QTest::newRow("250 Hz, lost samples") << 250.0 << 1 << 10u << true;
}

void TestAnalysisPeriods::fixationSpeedsAsWhenCopied()
{
    QFETCH(double, rate);
    QFETCH(int, perSaccadeSample);
    QFETCH(quint32, seed);
    QFETCH(bool, lost);
    const double seconds = 240.0;
    const EyeMovementGenerator g = EyeMovementGenerator::random(rate, seconds, seed);
    const EyeSignals eyes = g.render();
    QVector<double> horz(eyes.h.cbegin(), eyes.h.cend()), vert(eyes.v.cbegin(), eyes.v.cend());
    if (lost) {
        // The two axes lose neighbouring samples, not the same one. The gaps are made before the
        // velocity filter runs, so the speeds come from positions that already have them.
        for (int i = 1000; i < horz.size(); i += 7919)
            horz[i] = vert[i + 1] = std::numeric_limits<double>::quiet_NaN();
    }
    const double msecs = 1000.0 / rate;
    QVector<double> velH, velV;
    QVERIFY(velocityFilter(horz, velH, true));
    QVERIFY(velocityFilter(vert, velV, true));
    // 1000 / msecs is the number of samples in a second, 1000 at 1 ms and 250 at 4 ms.
    multiplyRange(velH.begin(), velH.end(), 1000.0 / msecs);
    multiplyRange(velV.begin(), velV.end(), 1000.0 / msecs);
    // Dividing by perSaccadeSample turns eye samples into samples of the saccade file, and the
    // table's interval grows by the same factor, so the times stay the same to within the
    // rounding.
    QVector<QVector<double>> rows;
    for (const PlantedSaccade &planted : g.saccades())
        rows.append({double(planted.onset / perSaccadeSample),
                     double(planted.offset / perSaccadeSample), planted.amplitude(),
                     planted.peakVelocity});
    // Guards against a generator run with so few saccades that the comparison would prove little.
    QVERIFY(rows.size() > 300);
    const SaccadeTable table = saccades(msecs * perSaccadeSample, rows);
    AnalysisData data;
    data.eyeHorzMSecs = data.eyeVertMSecs = msecs;
    data.eyeHorz = &horz;
    data.eyeVert = &vert;
    data.eyeHorzVel = &velH;
    data.eyeVertVel = &velV;
    data.saccades = &table;
    const AnalysisOptions options = only(true, true, true, true, false, false);
    const int length = int(seconds * 1000.0);
    QList<AnalysisPeriod> periods {wholeRecordingPeriod(length)};
    // 240 seconds give four periods of one minute after the total.
    periods += automaticPeriods(length, 60000, true);
    for (AnalysisPeriod &p : periods) {
        analysePeriod(p, options, data);
        // The fixations' speeds as they were copied, from the same bounds.
        std::vector<double> copies[2];
        // From here the test works out the fixations on its own, in saccade samples. The last
        // sample of the range is exclusive: 0 to 999 ms at 4 ms per sample ends at 250.
        const SampleRange r = periodSamples(p.begin, p.end, table.msecs);
        // The first saccade that starts inside the period. The binary search needs the starts in
        // ascending order.
        const auto from = size_t(std::lower_bound(table.start.begin(), table.start.end(), r.first)
                                 - table.start.begin());
        // The first fixation opens where the saccade before the period ended, or at 0 if there is
        // none.
        qint64 previousEnd = from > 0 ? table.end[from - 1] : 0;
        for (size_t k = from; k < table.start.size(); ++k) {
            // Both limits are clipped to the period, so a fixation that reaches over an edge
            // counts just with the part inside.
            const qint64 fixStart = std::max(previousEnd, r.first);
            const qint64 fixEnd = std::min<qint64>(table.start[k], r.last);
            // Skips a saccade that starts no later than the previous one ended, since there is no
            // time between them.
            if (fixEnd > fixStart) {
                for (int axis = 0; axis < 2; ++axis) {
                    const QVector<double> &v = axis == 0 ? velH : velV;
                    // Saccade samples become eye samples by way of milliseconds: sample 100 at 4
                    // ms is eye sample 400 at 1 ms. Clamping keeps both iterators inside the
                    // vector, and the lower limit of first for last keeps the range from running
                    // backwards.
                    const qint64 first
                        = std::clamp<qint64>(qRound64(fixStart * table.msecs / msecs), 0, v.size());
                    const qint64 last = std::clamp<qint64>(qRound64(fixEnd * table.msecs / msecs),
                                                           first, v.size());
                    copies[axis].insert(copies[axis].end(), v.begin() + first, v.begin() + last);
                }
            }
            previousEnd = table.end[k];
            // This saccade has already closed the last fixation at the period's end, so later ones
            // have nothing to add.
            if (table.start[k] >= r.last)
                break;
        }
        // Starting from a copy of the period leaves the nine other cells and groups equal, so the
        // printed lines can differ just in the speeds replaced below.
        AnalysisPeriod copied = p;
        for (int axis = 0; axis < 2; ++axis) {
            const std::vector<double> &c = copies[axis];
            QVERIFY(c.size() > 1000);
            // 8 is the first cell of the horizontal speeds and 11 that of the vertical ones; each
            // takes a mean, a deviation and a maximum.
            double *out = &copied.fixation[size_t(8 + 3 * axis)];
            out[0] = SampleStatistics::mean(c.begin(), c.end(), 0, true);
            out[1] = SampleStatistics::stdDev(c.begin(), c.end(), 0, true);
            out[2] = SampleStatistics::max(c.begin(), c.end());
            // The tolerance is relative, so an expected 0 must be met exactly. A NaN on either
            // side fails too, because comparing with it is false.
            for (int i = 0; i < 3; ++i)
                QVERIFY2(std::fabs(p.fixation[size_t(8 + 3 * axis + i)] - out[i])
                             <= 1e-12 * std::fabs(out[i]),
                         qPrintable(QStringLiteral("%1: %2, copied %3")
                                        .arg(p.name)
                                        .arg(p.fixation[size_t(8 + 3 * axis + i)], 0, 'g', 17)
                                        .arg(out[i], 0, 'g', 17)));
        }
        // The printed text must match exactly, in a locale with a decimal point and in one with a
        // comma.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)})
            QCOMPARE(resultsLine(p, options, locale), resultsLine(copied, options, locale));
    }
}

// Each signal is cut at its own rate.
void TestAnalysisPeriods::eyeAndTiltPerSignalRate()
{
    // At 1, 2, 10 and 20 ms per sample all four ramps last 2000 ms, so the period from 1000 to
    // 1999 is the second half of each. An interval taken from the wrong signal would give other
    // figures.
    const QVector<double> horz = ramp(2000), vert = ramp(1000), roll = ramp(200),
                          pitch = ramp(100);
    // An empty vector, as opposed to an unset pointer: the speed cells must read 0.
    const QVector<double> noSpeed;
    AnalysisData data;
    data.eyeHorzMSecs = 1.0;
    data.eyeVertMSecs = 2.0;
    data.eyeHorz = &horz;
    data.eyeVert = &vert;
    data.eyeHorzVel = &noSpeed;
    data.eyeVertVel = &noSpeed;
    data.tiltRollMSecs = 10.0;
    data.tiltPitchMSecs = 20.0;
    data.tiltRoll = &roll;
    data.tiltPitch = &pitch;
    AnalysisPeriod p = period(1000, 1999);
    analysePeriod(p, only(true, false, false, false, true, false), data);
    QCOMPARE(p.eye[2], 1000.0);
    QCOMPARE(p.eye[3], 1999.0);
    QCOMPARE(p.eye[4], 999.0);
    // The vertical cut is samples 500 to 999, at 2 ms each.
    QCOMPARE(p.eye[7], 500.0);
    QCOMPARE(p.eye[8], 999.0);
    // Roll samples 100 to 199 average 149.5, and pitch samples 50 to 99 average 74.5.
    QCOMPARE(p.tilt[0], 149.5);
    QCOMPARE(p.tilt[2], 74.5);
    QCOMPARE(p.eye[10], 0.0);
}

void TestAnalysisPeriods::rotationsByCentre()
{
    // Centres 95 (starts before the period), 150, 199 (last sample), 200.
    const QList<HeadRotation> rotations{rotation(90, 100, 6.0, 60.0), rotation(140, 160, 8.0, 80.0),
                                        rotation(190, 208, 10.0, 100.0),
                                        rotation(200, 200, 12.0, 120.0)};
    RotationStatistics s;
    // The range is in samples, with the last one exclusive, and 10.0 is the milliseconds per
    // sample. Centre 95 is counted although its rotation starts at 90, and centre 200 is not.
    rotationStatistics(95, 200, rotations, 10.0, s);
    QCOMPARE(s.count, 3);
    QCOMPARE(s.values[0], 180.0); // durations 100, 200, 180 ms: middle value
    QCOMPARE(s.values[2], 100.0);
    QCOMPARE(s.values[3], 200.0);
    QCOMPARE(s.values[4], 8.0);
    QCOMPARE(s.values[5], 2.0); // plain SD of 6, 8, 10
    // The squared distances from 8 are 4, 0 and 4; divided by 2 and rooted they give 2.
    QCOMPARE(s.values[11], 100.0);

    // Centre 95 lies before the range and 150 on its exclusive end. The same structure is passed
    // again, so the figures of the first call must be cleared.
    rotationStatistics(96, 150, rotations, 10.0, s);
    QCOMPARE(s.count, 0);
    QCOMPARE(s.values[4], 0.0);
}

void TestAnalysisPeriods::blinks()
{
    SaccadeTable table = saccades(2.0, {});
    // At 2 ms per sample these starts are 198, 200, 300 and 1200 ms, of which the middle two fall
    // in the period from 200 to 1199.
    for (quint32 start : {99u, 100u, 150u, 600u}) {
        BlinkRecord b;
        b.start = start;
        b.length = 50;
        b.peaksDistance = start == 150 ? 20 : 10;
        b.amplitude1 = 4.0;
        b.amplitude2 = 2.0;
        b.relation = 0.5;
        // blinkStart and blinks are parallel, so both must grow together.
        table.blinkStart.push_back(start);
        table.blinks.push_back(b);
    }
    AnalysisData data;
    data.saccades = &table;
    AnalysisPeriod p = period(200, 1199); // samples 100 to 599 at 2 ms
    analysePeriod(p, only(true, false, false, true, false, false), data);
    QCOMPARE(p.blinkCount, 2);
    // Two blinks in 1000 ms make 120 in a minute.
    QCOMPARE(p.blink[0], 120.0); // per minute
    // 50 samples of 2 ms. The peak distances of 10 and 20 samples likewise become the 20 and 40 ms
    // below, while the amplitudes and the relation are not scaled.
    QCOMPARE(p.blink[1], 100.0);
    QCOMPARE(p.blink[7], 20.0);
    QCOMPARE(p.blink[8], 40.0);
    QCOMPARE(p.blink[9], 0.5);
    QCOMPARE(p.blink[13], 4.0);
    QCOMPARE(p.blink[17], 2.0);
}

// A group none of whose signals was loaded keeps zeros, not a range from an
// unset rate.
void TestAnalysisPeriods::missingDataGivesZeros()
{
    AnalysisData data;
    AnalysisPeriod p = period(0, 60000);
    analysePeriod(p, allOptions(), data);
    for (double v : p.eye)
        QCOMPARE(v, 0.0);
    QCOMPARE(p.saccadeCount, 0);
    QCOMPARE(p.blinkCount, 0);
    for (double v : p.fixation)
        QCOMPARE(v, 0.0);
    QCOMPARE(p.rotationsYaw.count, 0);
    // An interval of 0 cannot convert milliseconds to samples, so the range must come back empty.
    QCOMPARE(periodSamples(0, 999, 0.0).last, qint64(0));
    QCOMPARE(periodSamples(0, 999, 4.0).last, qint64(250));
}

// Float signals hold NaN (or an infinity) where the recorder lost them: a period's
// figures are those of the samples that are numbers, and a period with none reads as an
// empty one, never as "inf" or "nan" cells.
void TestAnalysisPeriods::lostSamplesCostOnlyThemselves_data()
{
    QTest::addColumn<QVector<int>>("lost"); // [from, to) pairs
    QTest::addColumn<QVector<double>>("lostValues"); // used in turn
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("mean");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Lost stretches placed symmetrically about the period's centre keep the
    // ramp's mean.
    QTest::newRow("none") << QVector<int> {} << QVector<double> {nan} << 1000.0 << 1999.0 << 1499.5;
    QTest::newRow("middle") << QVector<int> {1495, 1505} << QVector<double> {nan} << 1000.0
                            << 1999.0 << 1499.5;
    QTest::newRow("both ends") << QVector<int> {990, 1100, 1900, 2010} << QVector<double> {nan}
                               << 1100.0 << 1899.0 << 1499.5;
    QTest::newRow("whole period") << QVector<int> {1000, 2000} << QVector<double> {nan} << 0.0
                                  << 0.0 << 0.0;
    QTest::newRow("whole recording")
        << QVector<int> {0, 4000} << QVector<double> {nan} << 0.0 << 0.0 << 0.0;
    QTest::newRow("middle, infinities")
        << QVector<int> {1495, 1505} << QVector<double> {inf, -inf, nan} << 1000.0 << 1999.0
        << 1499.5;
    QTest::newRow("both ends, +inf") << QVector<int> {990, 1100, 1900, 2010}
                                     << QVector<double> {inf} << 1100.0 << 1899.0 << 1499.5;
    QTest::newRow("whole period, -inf")
        << QVector<int> {1000, 2000} << QVector<double> {-inf} << 0.0 << 0.0 << 0.0;
}

void TestAnalysisPeriods::lostSamplesCostOnlyThemselves()
{
    QFETCH(QVector<int>, lost);
    QFETCH(QVector<double>, lostValues);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, mean);
    QVector<double> horz = ramp(4000), speed(4000, 5.0), roll(4000, 2.0);
    int next = 0;
    for (int k = 0; k + 1 < lost.size(); k += 2) {
        // Cycles through lostValues with one running counter, so the row with infinities fills the
        // gap with +inf, -inf, NaN, +inf and so on. Position, speed and roll lose the same sample.
        for (int i = lost[k]; i < lost[k + 1]; ++i)
            horz[i] = speed[i] = roll[i] = lostValues[next++ % lostValues.size()];
    }
    // The saccades split the period into fixations 1000 to 1200 and 1299 to 1700, so the lost
    // stretches of the rows touch the fixation figures as well.
    const SaccadeTable table = saccades(1.0, {{1200, 1299, 1, 1}, {1700, 1799, 1, 1}});
    AnalysisData data;
    data.eyeHorzMSecs = data.eyeVertMSecs = data.tiltRollMSecs = data.tiltPitchMSecs = 1.0;
    data.eyeHorz = &horz;
    data.eyeHorzVel = &speed;
    data.eyeVert = &horz;
    data.eyeVertVel = &speed;
    data.tiltRoll = &roll;
    data.tiltPitch = &roll;
    data.saccades = &table;
    AnalysisPeriod p = period(1000, 1999);
    analysePeriod(p, allOptions(), data);
    for (double v : p.eye)
        QVERIFY(std::isfinite(v));
    for (double v : p.tilt)
        QVERIFY(std::isfinite(v));
    for (double v : p.fixation)
        QVERIFY(std::isfinite(v));
    QCOMPARE(p.eye[2], min);
    QCOMPARE(p.eye[3], max);
    QCOMPARE(p.eye[0], mean);
    QCOMPARE(p.eye[4], max - min);
    // Rows that expect both 0 as minimum and 0 as maximum have no number left in the period, and
    // there the constant speed of 5 and roll of 2 must read 0 too.
    const bool any = min != 0.0 || max != 0.0;
    QCOMPARE(p.eye[10], any ? 5.0 : 0.0);
    QCOMPARE(p.tilt[0], any ? 2.0 : 0.0);
    QCOMPARE(p.tilt[1], 0.0);

    // The whole recording's line likewise.
    AnalysisPeriod total = wholeRecordingPeriod(3999);
    // A total ending at 3999 ms takes in all 4000 samples.
    analysePeriod(total, allOptions(), data);
    for (double v : total.eye)
        QVERIFY(std::isfinite(v));
    for (double v : total.fixation)
        QVERIFY(std::isfinite(v));
    for (const AnalysisPeriod *line : {&p, &total}) {
        // The period p has no name and the other is called Total, so a match for "inf" or "nan"
        // can come just from a number cell.
        const QString text = resultsLine(*line, allOptions(), QLocale::c());
        QVERIFY2(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
                     && !text.contains(QLatin1String("nan"), Qt::CaseInsensitive),
                 qPrintable(text));
    }
}

// Eye positions far from zero keep every figure a double holds: a fixation's amplitude of
// 3e200 degrees is no lost value, and the spread of a constant 1e200 is 0.
void TestAnalysisPeriods::hugePositions_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("plain") << 1.0;
    QTest::newRow("1e150") << 1e150;
    // From this scale on, squaring an amplitude overflows: (3e200)² is 9e400, past the largest
    // double of about 1.8e308. At 1e150 the square, 9e300, still fits.
    QTest::newRow("1e200") << 1e200;
    QTest::newRow("1e300") << 1e300;
    // The largest position, 5 / 8 of the maximum, is still finite, but adding up the period's 2000
    // samples would overflow.
    QTest::newRow("up to DBL_MAX") << std::numeric_limits<double>::max() / 8;
}

void TestAnalysisPeriods::hugePositions()
{
    QFETCH(double, scale);
    // Horizontal positions step within the fixations, vertical ones stay at the scale.
    QVector<double> horz(4000), vert(4000, scale), speed(4000, 1.0);
    // The steps at 800 and 1500 lie inside the fixations, and the one at 1050 inside the first
    // saccade. The first fixation goes from 0 to 1 and the second from 2 to 5.
    for (int i = 0; i < horz.size(); ++i)
        horz[i] = (i < 800 ? 0.0 : i < 1050 ? 1.0 : i < 1500 ? 2.0 : 5.0) * scale;
    const SaccadeTable table = saccades(1.0, {{1000, 1099, 1, 1}, {2000, 2099, 1, 1}});
    AnalysisData data;
    data.eyeHorzMSecs = data.eyeVertMSecs = 1.0;
    data.eyeHorz = &horz;
    data.eyeVert = &vert;
    data.eyeHorzVel = data.eyeVertVel = &speed;
    data.saccades = &table;
    AnalysisPeriod p = period(500, 2499);
    analysePeriod(p, only(true, false, true, false, false, false), data);
    const auto near
        = [](double got, double want) { return std::fabs(got - want) <= 1e-12 * std::fabs(want); };
    // Fixations 500..1000 (amplitude 1) and 1099..2000 (amplitude 5 - 2).
    QVERIFY2(near(p.fixation[4], 2.0 * scale), qPrintable(QString::number(p.fixation[4])));
    QVERIFY2(near(p.fixation[6], 1.0 * scale), qPrintable(QString::number(p.fixation[6])));
    QVERIFY2(near(p.fixation[7], 3.0 * scale), qPrintable(QString::number(p.fixation[7])));
    // The vertical eye position's figures through the eye columns' statistics.
    AnalysisData vertical = data;
    // Puts the constant vertical position in the horizontal place, so that eye cells 0 to 4
    // describe it.
    vertical.eyeHorz = &vert;
    AnalysisPeriod q = period(500, 2499);
    analysePeriod(q, only(true, false, false, false, false, false), vertical);
    QVERIFY2(near(q.eye[0], scale), qPrintable(QString::number(q.eye[0])));
    // Exactly 0 is asked for here, with no tolerance, even though the mean above may be off by a
    // rounding error.
    QCOMPARE(q.eye[1], 0.0);
    QCOMPARE(q.eye[4], 0.0);
}

void TestAnalysisPeriods::headerColumns_data()
{
    QTest::addColumn<AnalysisOptions>("options");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("lastField");
    // Four columns for the period, 16 for eye movements, 15 for saccades, 14 for fixations, 22 for
    // blinks, 4 for tilt, and 13 for each of three rotation axes.
    QTest::newRow("all") << allOptions() << 114 << "Rot_YawVelMax [deg/s]";
    // Saccades, fixations and blinks are parts of the eye movement group: with that flag off their
    // own flags add no columns.
    QTest::newRow("none") << only(false, true, true, true, false, false) << 4 << "Duration [s]";
    QTest::newRow("eye only") << only(true, false, false, false, false, false) << 20
                              << "EyeVel_VertMax [deg/s]";
    QTest::newRow("blinks") << only(true, false, false, true, false, false) << 42
                            << "Blink_AmpRelMax [deg]";
    QTest::newRow("tilt") << only(false, false, false, false, true, false) << 8
                          << "Tilt_PitchSD [deg]";
}

void TestAnalysisPeriods::headerColumns()
{
    QFETCH(AnalysisOptions, options);
    QFETCH(int, fields);
    QFETCH(QString, lastField);
    const QString header = resultsHeader(options);
    // The closing tab makes split() return one empty part at the end, hence the size less one
    // below and the fields + 1 for the line.
    QVERIFY(header.endsWith('\t'));
    const QStringList parts = header.split('\t');
    QCOMPARE(parts.size() - 1, fields);
    QCOMPARE(parts.at(fields - 1), lastField);
    QCOMPARE(parts.mid(0, 4), (QStringList{"Period", "Begin [s]", "End [s]", "Duration [s]"}));
    AnalysisPeriod p = wholeRecordingPeriod(1000);
    // The header and a line are built separately, so this check keeps the cells under their titles
    // for each set of options.
    QCOMPARE(resultsLine(p, options, QLocale::c()).split('\t').size(), fields + 1);
}

void TestAnalysisPeriods::totalLine_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // The duration counts both end milliseconds: 0 to 60000 is 60001 ms.
    QTest::newRow("C") << QLocale::c() << "Total\t0.000\t60.000\t60.001\t";
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    QTest::newRow("Polish") << polish << "Total\t0,000\t60,000\t60,001\t";
}

void TestAnalysisPeriods::totalLine()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(resultsLine(wholeRecordingPeriod(60000), only(false, false, false, false, false, false),
                         locale),
             expected);
}

void TestAnalysisPeriods::numberFormats()
{
    AnalysisPeriod p = period(1000, 1999);
    p.name = "P";
    // Each group is filled with a value of its own, so a cell read at the wrong offset would
    // mostly show a foreign number.
    p.eye.fill(1.24);
    p.saccadeCount = 12345;
    p.saccade.fill(2.4);
    p.blinkCount = 3;
    // The value tells the index in the array, which shows how the printed order differs from the
    // stored one.
    for (size_t i = 0; i < p.blink.size(); ++i)
        p.blink[i] = 100 + double(i);
    p.rotationsRoll.count = 7;
    p.rotationsRoll.values.fill(1234.56);
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QStringList f = resultsLine(p, allOptions(), locale).split('\t');
    QCOMPARE(f.mid(0, 4), (QStringList{"P", "1.000", "1.999", "1.000"}));
    QCOMPARE(f.at(4), "1.2"); // position: 1 decimal
    QCOMPARE(f.at(14), "1"); // speed: none
    QCOMPARE(f.at(20), "12345"); // count: plain digits
    QCOMPARE(f.at(21), "2.4");
    QCOMPARE(f.at(23), "2"); // duration average: no decimals
    // Blinks: frequency, duration, peaks, amplitude 1, amplitude 2, relation.
    const int b = 4 + 16 + 15 + 14;
    QCOMPARE(f.at(b), "3");
    QCOMPARE(f.at(b + 1), "100.0");
    // Amplitude 1 comes from array cell 13 and amplitude 2 from cell 17. The relation, stored
    // before them in cells 9 to 12, is printed after them and with two decimals.
    QCOMPARE(f.at(b + 10), "113.0");
    QCOMPARE(f.at(b + 14), "117.0");
    QCOMPARE(f.at(b + 18), "109.00");
    QCOMPARE(f.at(b + 21), "112.00");
    // Skips the 22 blink columns and the 4 tilt columns, to column 75, where roll opens the
    // rotations with its count.
    const int r = b + 22 + 4;
    QCOMPARE(f.at(r), "7");
    // The same 1234.56 is printed without decimals as a duration and a velocity, and with one as
    // an amplitude.
    QCOMPARE(f.at(r + 1), "1235");
    QCOMPARE(f.at(r + 5), "1234.6");
    QCOMPARE(f.at(r + 9), "1235");
}

// Supplies a main() without a GUI application. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAnalysisPeriods)
#include "tst_analysisperiods.moc"
