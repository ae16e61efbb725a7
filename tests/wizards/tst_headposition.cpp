#include "headposition.h"
#include "quietperiodsinfull.h"
#include "samplestatistics.h"
#include "seedednoise.h"
#include "signalfilters.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

// The head position from a gyroscope without the wizard: the quiet-period
// search and its baseline, the ways of taking the offset out, and the
// integration.
class TestHeadPosition : public QObject
{
    Q_OBJECT
private slots:
    void searchAsInFull_data();
    void searchAsInFull();
    void searchAsInFullOnManySignals();
    void periodsCompete_data();
    void periodsCompete();
    void windowsEndBeforeTheEnd();
    void baselineThroughMeans();
    void baselineSmoothsInnerMeans();

    void offsetRemoval_data();
    void offsetRemoval();
    void fixedOffset();
    void lostSamplesInOffsetRemoval_data();
    void lostSamplesInOffsetRemoval();

    void integration_data();
    void integration();
};

using Periods = QVector<QPair<int, int>>;

static Periods pairs(const QVector<QuietPeriod> &periods)
{
    Periods out;
    for (const QuietPeriod &p : periods)
        out.append({p.start, p.end});
    return out;
}

static bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(double)) == 0;
}

// Rest with noise, moves of random size and now and then a flat stretch;
// smoothed like the wizard's gyroscope signal.
static QVector<double> restless(int n, double offset, double noise, quint32 seed, bool flats)
{
    SeededNoise random(seed);
    QVector<double> x(n);
    double level = offset;
    for (int i = 0; i < n; ++i) {
        if (i % 97 == 0)
            level = offset + (random.uniform() < 0.5 ? 0.0 : 60.0 * (random.uniform() - 0.5));
        x[i] = level + noise * random.next();
    }
    QVector<double> smooth;
    smoothingFilter(x, smooth);
    if (flats) {
        for (int i = n / 3; i < n / 3 + 150 && i < n; ++i)
            smooth[i] = 2048.25;
        for (int i = n / 2; i < n / 2 + 80 && i < n; ++i)
            smooth[i] = 0.1;
    }
    return smooth;
}

void TestHeadPosition::searchAsInFull_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("rangeLimit");
    QTest::addColumn<double>("sdLimit");

    QTest::newRow("noisy rest and moves")
        << restless(3000, 2048.0, 2.0, 1, false) << 60 << 20.0 << 5.0;
    QTest::newRow("deviation decides")
        << restless(3000, 2048.0, 4.0, 2, false) << 40 << 40.0 << 4.0;
    QTest::newRow("flat stretches") << restless(2000, 2048.0, 1.0, 3, true) << 30 << 20.0 << 5.0;
    QTest::newRow("negative, far from zero")
        << restless(2500, -1.0e6, 3.0, 4, false) << 50 << 60.0 << 15.0;
    // Repeating values give windows of equal score side by side.
    QVector<double> periodic(1200);
    for (int i = 0; i < periodic.size(); ++i)
        periodic[i] = 2048.0 + (i % 10) * 0.5;
    QTest::newRow("equal scores") << periodic << 20 << 20.0 << 5.0;
    QVector<double> integers(1500);
    SeededNoise random(5);
    for (double &v : integers)
        v = std::round(2048.0 + 3.0 * random.next());
    QTest::newRow("whole numbers") << integers << 25 << 20.0 << 3.0;
    QTest::newRow("flat") << QVector<double>(500, 7.5) << 40 << 20.0 << 5.0;
    QTest::newRow("window of one") << restless(300, 0.0, 1.0, 6, false) << 1 << 20.0 << 5.0;
    QTest::newRow("window of two") << restless(300, 0.0, 3.0, 7, false) << 2 << 5.0 << 2.0;
    // Lost samples: at the start, alone, in a stretch, and in a flat stretch.
    QVector<double> lost = restless(3000, 2048.0, 2.0, 8, true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i : {0, 1, 700, 1005, 1006, 1007, 1500, 2400})
        lost[i] = nan;
    for (int i = 1800; i < 1830; ++i)
        lost[i] = nan;
    lost[2600] = std::numeric_limits<double>::infinity();
    QTest::newRow("lost samples") << lost << 60 << 20.0 << 5.0;
}

// Whatever the estimate decides must be what testing every window in full
// decides.
void TestHeadPosition::searchAsInFull()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, window);
    QFETCH(double, rangeLimit);
    QFETCH(double, sdLimit);
    const Periods expected = quietPeriodsInFull(values, window, rangeLimit, sdLimit);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(pairs(findQuietPeriods(values, window, rangeLimit, sdLimit)), expected);
}

// Short signals of few distinct values, where equal windows and scores
// abound, with limits on either side of what they hold.
void TestHeadPosition::searchAsInFullOnManySignals()
{
    SeededNoise random(11);
    for (int k = 0; k < 300; ++k) {
        const int n = 50 + int(random.uniform() * 250);
        const int window = 2 + int(random.uniform() * 30);
        const double step = k % 3 == 0 ? 0.1 : k % 3 == 1 ? 0.5 : 1.0;
        QVector<double> values(n);
        double level = 2048.0;
        for (double &v : values) {
            if (random.uniform() < 0.02)
                level += 50.0 * (random.uniform() - 0.5);
            v = level + step * std::floor(random.uniform() * 4.0);
        }
        const double rangeLimit = step * (1 + k % 4);
        const double sdLimit = step * 0.5 * (1 + k % 5) / 2.0;
        QCOMPARE(pairs(findQuietPeriods(values, window, rangeLimit, sdLimit)),
                 quietPeriodsInFull(values, window, rangeLimit, sdLimit));
    }
}

void TestHeadPosition::periodsCompete_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<Periods>("expected");

    // Window 3, limits 1 and 1; the head moves (+-100) after the stretches.
    QTest::newRow("a quieter later window replaces the earlier")
        << QVector<double> {0.0, 0.8, 0.0, 0.1, 0.1, 100.0, -100.0, 100.0, -100.0, 100.0}
        << Periods {{2, 5}};
    // Each window holds 0, 0.75 and 0.75: scores equal to the last bit.
    QTest::newRow("equal scores keep the earlier")
        << QVector<double> {0.0, 0.75, 0.75, 0.0, 0.75, 100.0, -100.0, 100.0, -100.0, 100.0}
        << Periods {{0, 3}};
    // Windows [0,3) and [3,6): the second starts at the first's end.
    QTest::newRow("touching windows compete")
        << QVector<double> {0.0, 0.9, 0.0, 5.0, 5.0, 5.0, 100.0, -100.0, 100.0, -100.0}
        << Periods {{3, 6}};
    QTest::newRow("one sample apart both stay")
        << QVector<double> {0.0, 0.9, 0.0, 100.0, 5.0, 5.0, 5.0, -100.0, 100.0, -100.0}
        << Periods {{0, 3}, {4, 7}};
    // A lost sample leaves the window's figures to fewer samples: never quiet.
    QTest::newRow("a window holding a lost sample")
        << QVector<double> {0.0, 0.9, 0.0, 100.0, 5.0, qQNaN(), 5.0, -100.0, 100.0, -100.0}
        << Periods {{0, 3}};
    QTest::newRow("one sample left in a window")
        << QVector<double> {0.0, 0.9, 0.0, 100.0, qQNaN(), qQNaN(), 5.0, -100.0, 100.0, -100.0}
        << Periods {{0, 3}};
}

void TestHeadPosition::periodsCompete()
{
    QFETCH(QVector<double>, values);
    QFETCH(Periods, expected);
    QCOMPARE(pairs(findQuietPeriods(values, 3, 1.0, 1.0)), expected);
    QCOMPARE(quietPeriodsInFull(values, 3, 1.0, 1.0), expected);
}

void TestHeadPosition::windowsEndBeforeTheEnd()
{
    // Only the very last window would be quiet: it is never tested.
    const QVector<double> values {100.0, 0.0, 0.0, 0.0};
    int count = -1;
    QCOMPARE(quietPeriodBaseline(values, 3, 1.0, 1.0, count), QVector<double>(4, 0.0));
    QCOMPARE(count, 0);
    const QVector<double> longer {100.0, 0.0, 0.0, 0.0, 100.0};
    QCOMPARE(pairs(findQuietPeriods(longer, 3, 1.0, 1.0)), (Periods {{1, 4}}));
    QCOMPARE(quietPeriodBaseline(values, 4, 1000.0, 1000.0, count), QVector<double>(4, 0.0));
    QCOMPARE(count, 0);
}

void TestHeadPosition::baselineThroughMeans()
{
    // Quiet at 10 over [0,4) and at 20 over [10,14), moving elsewhere; window 4.
    QVector<double> values(20);
    for (int i = 0; i < 20; ++i)
        values[i] = i % 2 ? 500.0 : -500.0;
    for (int i = 0; i < 4; ++i)
        values[i] = 10.0;
    for (int i = 10; i < 14; ++i)
        values[i] = 20.0;
    int count = 0;
    const QVector<double> b = quietPeriodBaseline(values, 4, 1.0, 1.0, count);
    QCOMPARE(count, 2);
    // Centres 2 and 12: level before the first, linear between, level after.
    QVector<double> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[i] = i < 2 ? 10.0 : i < 12 ? 10.0 + (i - 2) * 10.0 / 10 : 20.0;
    QVERIFY(sameBits(b, expected));
}

void TestHeadPosition::baselineSmoothsInnerMeans()
{
    // Six quiet periods of window 2 at the levels below, each between moves.
    const double levels[] = {0.0, 10.0, 20.0, 30.0, 40.0, 100.0};
    QVector<double> values;
    for (double level : levels)
        values << level << level << 1000.0 << -1000.0;
    int count = 0;
    const QVector<double> b = quietPeriodBaseline(values, 2, 1.0, 1.0, count);
    QCOMPARE(count, 6);
    // Centres at 1, 5, 9, ...: the first two and the last two keep their
    // means, the others take the mean of five.
    QCOMPARE(b[1], 0.0);
    QCOMPARE(b[5], 10.0);
    QCOMPARE(b[9], (0.0 + 10.0 + 20.0 + 30.0 + 40.0) / 5.0);
    QCOMPARE(b[13], (10.0 + 20.0 + 30.0 + 40.0 + 100.0) / 5.0);
    QCOMPARE(b[17], 40.0);
    QCOMPARE(b[21], 100.0);
    QCOMPARE(b[23], 100.0);
}

// Rest at `offset` (range well within every try's limits) with a noise of
// sd 1, and `quiet` stretches of `quietSeconds` at rest between moves that
// leave no quiet window of any try; rate 20 Hz. Given `levels`, stretch k
// is flat at offset + levels[k] instead.
static QVector<double> rests(double seconds, int quiet, double quietSeconds, double offset,
                             const QVector<double> &levels = {})
{
    const double rate = 20.0;
    const int n = int(std::lround(seconds * rate));
    SeededNoise random(9);
    QVector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = offset + 400.0 * std::sin(i * 0.7) + random.next();
    const int stretch = int(std::lround(quietSeconds * rate));
    for (int k = 0; k < quiet; ++k) {
        const int start = (k + 1) * n / (quiet + 1) - stretch / 2;
        for (int i = start; i < start + stretch; ++i)
            v[i] = offset + (levels.isEmpty() ? random.next() : levels.at(k));
    }
    return v;
}

void TestHeadPosition::offsetRemoval_data()
{
    QTest::addColumn<QVector<double>>("velocity");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("method");
    QTest::addColumn<QVector<int>>("tries");
    QTest::addColumn<QStringList>("lines");

    const QString calculating = QStringLiteral("Calculating head velocity signal offset...");
    const QString removing = QStringLiteral("Removing head velocity signal offset...");
    const QString removed = QStringLiteral("Offset removed");
    const auto repeating = [](int n) {
        return QStringLiteral("Not enough offset caculation periods found (%1). Repeating with "
                              "more tolerant thresholds...")
            .arg(n);
    };
    const auto found
        = [](int n) { return QStringLiteral("Found %1 offset calculation periods").arg(n); };

    QTest::newRow("59.9 s: the quietest second")
        << rests(59.9, 6, 4.0, 2048.0) << 20.0 << int(OffsetMethod::QuietestWindow)
        << QVector<int>() << QStringList {calculating, removing, removed};
    QTest::newRow("60 s: quiet periods at the first try")
        << rests(60.0, 6, 4.0, 2048.0) << 20.0 << int(OffsetMethod::QuietPeriods)
        << QVector<int> {6} << QStringList {calculating, found(6), removing, removed};
    // Quiet periods at different steady speeds: the spread of their means
    // beyond the range limit tells that turning may have been taken as offset.
    QTest::newRow("means 30 apart: a warning")
        << rests(60.0, 6, 4.0, 2048.0, {0.0, 0.0, 30.0, 30.0, 0.0, 0.0}) << 20.0
        << int(OffsetMethod::QuietPeriods) << QVector<int> {6}
        << QStringList {calculating, found(6),
                        QStringLiteral("Warning! The means of the offset calculation periods "
                                       "spread over 30.0 a.u. (5.5 deg/s), more than the range "
                                       "limit of 20 a.u. Steady turning may have been taken as "
                                       "offset: choose a fixed offset if the head position "
                                       "drifts."),
                        removing, removed};
    QTest::newRow("means 20 apart: no warning")
        << rests(60.0, 6, 4.0, 2048.0, {0.0, 20.0, 0.0, 20.0, 0.0, 20.0}) << 20.0
        << int(OffsetMethod::QuietPeriods) << QVector<int> {6}
        << QStringList {calculating, found(6), removing, removed};
    QTest::newRow("four periods: the second try")
        << rests(80.0, 4, 3.5, 2048.0) << 20.0 << int(OffsetMethod::QuietPeriods)
        << QVector<int> {4, 4}
        << QStringList {calculating, repeating(4), found(4), removing, removed};
    // 1.75 s hold no window of two seconds but one of one second each.
    QTest::newRow("short stretches: the third try")
        << rests(80.0, 3, 1.75, 2048.0) << 20.0 << int(OffsetMethod::QuietPeriods)
        << QVector<int> {0, 0, 3}
        << QStringList {calculating, repeating(0), repeating(0), found(3), removing, removed};
    QTest::newRow("no quiet window: block medians")
        << rests(90.0, 0, 0.0, 2048.0) << 20.0 << int(OffsetMethod::BlockMedians)
        << QVector<int> {0, 0, 0}
        << QStringList {calculating,
                        repeating(0),
                        repeating(0),
                        QStringLiteral("Not enough offset caculation periods found (0). Using "
                                       "alternate approach..."),
                        removing,
                        removed};
    // Below 60 s without a second of samples with a value there is no quiet second to
    // take: the offset is the mean of the samples there are, and the report says so.
    const auto meanOfAll = [&](int values) {
        return QStringList {calculating,
                            QStringLiteral("Less than one second of samples with a value (%1 "
                                           "samples) - the offset is their mean")
                                .arg(values),
                            removing, removed};
    };
    const auto withLost = [](QVector<double> v, int from, int count) {
        for (int i = from; i < from + count; ++i)
            v[i] = std::numeric_limits<double>::quiet_NaN();
        return v;
    };
    // At rest throughout: one quiet stretch as long as the recording.
    const auto atRest = [](double seconds) { return rests(seconds, 1, seconds, 2048.0); };
    QTest::newRow("0.5 s: the mean of all")
        << atRest(0.5) << 20.0 << int(OffsetMethod::MeanOfAll) << QVector<int>() << meanOfAll(10);
    QTest::newRow("0.5 s, lost samples") << withLost(atRest(0.5), 2, 3) << 20.0
                                         << int(OffsetMethod::MeanOfAll) << QVector<int>()
                                         << meanOfAll(7);
    QTest::newRow("0.9 s: the mean of all")
        << atRest(0.9) << 20.0 << int(OffsetMethod::MeanOfAll) << QVector<int>() << meanOfAll(18);
    QTest::newRow("0.9 s, moving") << rests(0.9, 0, 0.0, 2048.0) << 20.0
                                   << int(OffsetMethod::MeanOfAll) << QVector<int>()
                                   << meanOfAll(18);
    QTest::newRow("1.4 s: the quietest second")
        << atRest(1.4) << 20.0 << int(OffsetMethod::QuietestWindow) << QVector<int>()
        << QStringList {calculating, removing, removed};
    QTest::newRow("1.4 s, 0.5 s lost: the mean of the rest")
        << withLost(atRest(1.4), 5, 10) << 20.0 << int(OffsetMethod::MeanOfAll) << QVector<int>()
        << meanOfAll(18);
    QVector<double> mostlyLost = rests(30.0, 3, 4.0, 2048.0);
    for (int i = 0; i < mostlyLost.size(); ++i) {
        if (i % 50 != 0)
            mostlyLost[i] = std::numeric_limits<double>::quiet_NaN();
    }
    QTest::newRow("fewer than a second's samples with a value")
        << mostlyLost << 20.0 << int(OffsetMethod::MeanOfAll) << QVector<int>() << meanOfAll(12);
    QTest::newRow("no sample with a value")
        << withLost(atRest(0.9), 0, 18) << 20.0 << int(OffsetMethod::NoValues) << QVector<int>()
        << QStringList {calculating,
                        QStringLiteral("No head velocity sample has a value - head velocity "
                                       "signal offset not removed")};
    QTest::newRow("below 2 Hz") << rests(100.0, 3, 10.0, 2048.0).mid(0, 150) << 1.5
                                << int(OffsetMethod::NotRemoved) << QVector<int>()
                                << QStringList {calculating,
                                                QStringLiteral("Sampling frequency below 2 Hz - "
                                                               "head velocity signal offset not "
                                                               "removed")};
}

void TestHeadPosition::offsetRemoval()
{
    QFETCH(QVector<double>, velocity);
    QFETCH(double, rate);
    QFETCH(int, method);
    QFETCH(QVector<int>, tries);
    QFETCH(QStringList, lines);

    SensorSettings gyro;
    gyro.factor = 5.456;
    gyro.offset = 1000.0; // not used
    gyro.automaticOffset = true;
    QStringList report;
    QVector<double> v = velocity;
    const OffsetRemoval r
        = removeHeadVelocityOffset(v, rate, gyro, [&](const QString &l) { report << l; });
    QCOMPARE(int(r.method), method);
    QCOMPARE(r.periodsFound, tries);
    QCOMPARE(report, lines);

    // What was taken away.
    QVector<double> expected = velocity;
    const int n = velocity.size();
    switch (OffsetMethod(method)) {
    case OffsetMethod::QuietestWindow: {
        const double m
            = quietestWindowMean(unsigned(rate), velocity.constBegin(), velocity.constEnd());
        QVERIFY(std::fabs(m - 2048.0) < 1.0);
        addToRange(expected.data(), expected.data() + n, -m);
        break;
    }
    case OffsetMethod::MeanOfAll: {
        QVector<double> finite;
        for (double value : velocity) {
            if (std::isfinite(value))
                finite.append(value);
        }
        addToRange(expected.data(), expected.data() + n,
                   -SampleStatistics::mean(finite.cbegin(), finite.cend(), 0, false));
        break;
    }
    case OffsetMethod::QuietPeriods: {
        const int window = int(std::lround((4 - tries.size()) * rate));
        const double limits[][2] = {{20.0, 5.0}, {40.0, 10.0}, {60.0, 15.0}};
        int count = 0;
        const QVector<double> b = quietPeriodBaseline(velocity, window, limits[tries.size() - 1][0],
                                                      limits[tries.size() - 1][1], count);
        for (int i = 0; i < n; ++i)
            expected[i] -= b[i];
        break;
    }
    case OffsetMethod::BlockMedians: {
        const QVector<double> b = blockMedianBaseline(velocity, int(std::lround(10 * rate)));
        for (int i = 0; i < n; ++i)
            expected[i] -= b[i];
        break;
    }
    default:
        break;
    }
    QVERIFY(sameBits(v, expected));
}

void TestHeadPosition::fixedOffset()
{
    SensorSettings gyro;
    gyro.factor = 5.456;
    gyro.offset = 2048.0;
    QStringList report;
    // Long enough for the quiet-period search, which must not run.
    const QVector<double> velocity = rests(90.0, 4, 4.0, 2050.5);
    QVector<double> v = velocity;
    const OffsetRemoval r
        = removeHeadVelocityOffset(v, 20.0, gyro, [&](const QString &l) { report << l; });
    QCOMPARE(int(r.method), int(OffsetMethod::Fixed));
    QVERIFY(r.periodsFound.isEmpty());
    QCOMPARE(report,
             (QStringList {QStringLiteral("Calculating head velocity signal offset..."),
                           QStringLiteral("Removing head velocity signal offset..."),
                           QStringLiteral("Offset removed")}));
    for (int i = 0; i < v.size(); ++i)
        QCOMPARE(v[i], velocity[i] - 2048.0);
}

void TestHeadPosition::lostSamplesInOffsetRemoval_data()
{
    QTest::addColumn<QVector<double>>("velocity");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("lostFrom");
    QTest::addColumn<int>("lostCount");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("infinite"); // +inf and -inf in turn, else NaN

    // 20 Hz; the first samples lie in the first window every search tests.
    QTest::newRow("fixed") << rests(90.0, 4, 4.0, 2050.5) << false << int(OffsetMethod::Fixed)
                           << 100 << 4 << 0.0 << false;
    QTest::newRow("the quietest second")
        << rests(59.9, 6, 4.0, 2048.0) << true << int(OffsetMethod::QuietestWindow) << 3 << 4 << 1.0
        << false;
    QTest::newRow("the quietest second, infinities")
        << rests(59.9, 6, 4.0, 2048.0) << true << int(OffsetMethod::QuietestWindow) << 3 << 4 << 1.0
        << true;
    QTest::newRow("quiet periods") << rests(60.0, 6, 4.0, 2048.0) << true
                                   << int(OffsetMethod::QuietPeriods) << 3 << 4 << 1.0 << false;
    QTest::newRow("quiet periods, infinities")
        << rests(60.0, 6, 4.0, 2048.0) << true << int(OffsetMethod::QuietPeriods) << 3 << 4 << 1.0
        << true;
    QTest::newRow("a quiet period cut")
        << rests(60.0, 6, 4.0, 2048.0) << true << int(OffsetMethod::QuietPeriods)
        << int(1200 / 7 - 20) << 2 << 1.0 << false;
    QTest::newRow("block medians") << rests(90.0, 0, 0.0, 2048.0) << true
                                   << int(OffsetMethod::BlockMedians) << 3 << 4 << 30.0 << false;
    QTest::newRow("block medians, infinities")
        << rests(90.0, 0, 0.0, 2048.0) << true << int(OffsetMethod::BlockMedians) << 3 << 4 << 30.0
        << true;
}

void TestHeadPosition::lostSamplesInOffsetRemoval()
{
    // A lost stretch stays lost and costs the offset found elsewhere no more than what the
    // search loses with it: the rest of the velocity is what the clean signal gives.
    QFETCH(QVector<double>, velocity);
    QFETCH(bool, automatic);
    QFETCH(int, method);
    QFETCH(int, lostFrom);
    QFETCH(int, lostCount);
    QFETCH(double, tolerance);
    QFETCH(bool, infinite);
    SensorSettings gyro;
    gyro.factor = 5.456;
    gyro.offset = 2048.0;
    gyro.automaticOffset = automatic;
    const ReportLine ignore = [](const QString &) {};
    QVector<double> clean = velocity;
    removeHeadVelocityOffset(clean, 20.0, gyro, ignore);
    QVector<double> v = velocity;
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = lostFrom; i < lostFrom + lostCount; ++i)
        v[i] = !infinite ? std::numeric_limits<double>::quiet_NaN() : i % 2 == 0 ? inf : -inf;
    QCOMPARE(int(removeHeadVelocityOffset(v, 20.0, gyro, ignore).method), method);
    for (int i = 0; i < v.size(); ++i) {
        const bool lost = i >= lostFrom && i < lostFrom + lostCount;
        QVERIFY2(lost ? !std::isfinite(v[i]) : std::fabs(v[i] - clean[i]) <= tolerance,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(i).arg(v[i]).arg(clean[i])));
    }
    // Integrated, a stretch too long to be bridged holds the position.
    const QVector<double> p = integrateHeadVelocity(v, 20.0, gyro.factor);
    if (lostCount > longestBridgedHeadLoss(20.0)) {
        for (int i = lostFrom + 1; i < lostFrom + lostCount; ++i)
            QCOMPARE(p[i], p[lostFrom]);
    }
    for (double value : p)
        QVERIFY(std::isfinite(value));
}

void TestHeadPosition::integration_data()
{
    QTest::addColumn<QVector<double>>("velocity");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("deadBand");
    QTest::addColumn<QVector<double>>("position");

    // 10 F with F = 5.456 at 200 Hz: 10 degrees a second, times F.
    QVector<double> steady(400, 54.56);
    QVector<double> ramp(400);
    for (int i = 0; i < 400; ++i)
        ramp[i] = 54.56 * i / 200.0;
    QTest::newRow("10 deg/s") << steady << 200.0 << 5.456 << ramp;
    QTest::newRow("at the dead band's edges") << QVector<double> {5.456, -5.456, 5.456, 6.0} << 2.0
                                              << 5.456 << QVector<double> {0.0, 0.0, 0.0, 1.5};
    QTest::newRow("trapezoids") << QVector<double> {10.0, 20.0, -20.0, 0.0} << 10.0 << 1.0
                                << QVector<double> {0.0, 1.5, 1.5, 0.5};
    QTest::newRow("a negative factor's band")
        << QVector<double> {-3.0, 3.0, 5.0} << 1.0 << -4.0 << QVector<double> {0.0, 0.0, 2.5};
    QTest::newRow("one sample") << QVector<double> {100.0} << 1.0 << 1.0 << QVector<double> {0.0};
    QTest::newRow("none") << QVector<double>() << 1.0 << 1.0 << QVector<double>();
    // A lost velocity counts as no movement.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("lost samples") << QVector<double> {10.0, nan, nan, 20.0, 20.0} << 10.0 << 1.0
                                  << QVector<double> {0.0, 0.5, 0.5, 1.5, 3.5};
    QTest::newRow("infinity") << QVector<double> {-inf, 10.0, inf} << 10.0 << 1.0
                              << QVector<double> {0.0, 0.5, 1.0};
    QTest::newRow("lost first") << QVector<double> {nan, 10.0} << 10.0 << 1.0
                                << QVector<double> {0.0, 0.5};
    // A short loss (up to 100 ms, at least one sample) is bridged: it costs the turn nothing.
    QTest::newRow("a lone lost sample in a turn")
        << QVector<double> {10.0, 20.0, nan, 20.0, 10.0} << 10.0 << 1.0
        << QVector<double> {0.0, 1.5, 3.5, 5.5, 7.0};
    QTest::newRow("a lone infinity in a turn")
        << QVector<double> {10.0, 20.0, inf, 20.0, 10.0} << 10.0 << 1.0
        << QVector<double> {0.0, 1.5, 3.5, 5.5, 7.0};
    QVector<double> shortLoss = steady;
    QVector<double> longLoss = steady;
    QVector<double> heldRamp = ramp;
    for (int i = 100; i < 121; ++i) {
        if (i < 120)
            shortLoss[i] = nan;
        longLoss[i] = nan;
    }
    // 21 lost samples at 200 Hz: the position holds over 20 steps and half of two more.
    for (int i = 100; i < 400; ++i)
        heldRamp[i] = 54.56 * (i <= 120 ? 99.5 : i - 21.0) / 200.0;
    QTest::newRow("20 lost samples at 200 Hz") << shortLoss << 200.0 << 5.456 << ramp;
    QTest::newRow("21 lost samples at 200 Hz") << longLoss << 200.0 << 5.456 << heldRamp;
    // A step that a double cannot hold is lost as well.
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("a step beyond the double's range")
        << QVector<double> {largest, largest, 10.0} << 0.5 << 1.0
        << QVector<double> {0.0, 0.0, largest};
    QTest::newRow("a position beyond the double's range")
        << QVector<double> {largest, largest, largest} << 1.0 << 1.0
        << QVector<double> {0.0, largest, largest};
}

void TestHeadPosition::integration()
{
    QFETCH(QVector<double>, velocity);
    QFETCH(double, rate);
    QFETCH(double, deadBand);
    QFETCH(QVector<double>, position);
    const QVector<double> p = integrateHeadVelocity(velocity, rate, deadBand);
    QCOMPARE(p.size(), position.size());
    for (int i = 0; i < p.size(); ++i)
        QVERIFY2(std::fabs(p[i] - position[i]) <= 1e-9 * (1.0 + std::fabs(position[i])),
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(i).arg(p[i]).arg(position[i])));
}

QTEST_GUILESS_MAIN(TestHeadPosition)
#include "tst_headposition.moc"
