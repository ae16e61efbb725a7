#include "activityindex.h"
#include "failingallocation.h"
#include "filebytes.h"
#include "midnightclock.h"
#include "seedednoise.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QList<VexaSaccade>)

// The saccadic activity indexes: the window statistics and the fixation
// time integrator against hand-computed values, and the data file that
// holds them with copied signals, read back through the data core.
class TestActivityIndex : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void windowStatistics_data();
    void windowStatistics();
    void fixationsWithoutSaccades();
    void integrator_data();
    void integrator();
    void integratorOfListsOutOfOrder_data();
    void integratorOfListsOutOfOrder();
    void rampsOverEarlierOnesTakeNoMemory();
    void refusedSettings_data();
    void refusedSettings();
    void copiedSignals_data();
    void copiedSignals();
    void copiesFollowTime_data();
    void copiesFollowTime();
    void fileReadBack();
    void indexesOnlyWithoutDataFile();
    void sourceWithoutSamples();
    void cancelKeepsTheOldFile();
    void stampTakesOneReading();
    void sourceChangedWhileCopied_data();
    void sourceChangedWhileCopied();
};

namespace {

VexaSaccade saccade(int start, int end, int fixation, double amplitude, double startH = 0.0,
                    double startV = 0.0, double endH = 0.0, double endV = 0.0)
{
    VexaSaccade s;
    SaccadeEye &e = s.eyes[VexaSaccade::Main];
    e.start = start;
    e.end = end;
    e.duration = end - start + 1;
    e.fixation = fixation;
    e.amplitude = amplitude;
    e.startH = startH;
    e.startV = startV;
    e.endH = endH;
    e.endV = endV;
    // Other blocks must not be read.
    s.eyes[VexaSaccade::Right].start = start + 77;
    s.eyes[VexaSaccade::Right].amplitude = 99.0;
    return s;
}

void compareStep(const ActivityIndex::Step &got, const std::array<double, 5> &expected, int k)
{
    const double values[] = {got.sps, got.sfr, got.mft, got.msa, got.mfa};
    for (int i = 0; i < 5; ++i) {
        if (std::fabs(values[i] - expected[size_t(i)]) > 1e-12)
            QFAIL(qPrintable(QString("step %1, index %2: %3, expected %4")
                                 .arg(k)
                                 .arg(i)
                                 .arg(values[i], 0, 'g', 17)
                                 .arg(expected[size_t(i)], 0, 'g', 17)));
    }
}

TestRecording::Recording sourceRecording()
{
    TestRecording::Recording r;
    TestRecording::Channel eye = TestRecording::channel("Eye H", "EH", 100, 1000, 1, 100, 2);
    eye.calibrated = true;
    eye.factor = 100.0;
    eye.offset = 5.0;
    eye.unit = "deg";
    r.channels = {eye, TestRecording::channel("Slow", "SL", 1, 1000, 1, 1, 2),
                  TestRecording::channel("Odd", "OD", 105, 1000, 1, 105, 2)};
    r.packetCount = 3;
    return r;
}

double rawValue(const TestRecording::Recording &r, int signal, quint64 index)
{
    return double(qint16(TestRecording::rawSample(r, signal, index)));
}

} // namespace

void TestActivityIndex::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("2.5") << 2.5 << qint64(3);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("3.33") << 10.0 / 3.0 << qint64(3);
    QTest::newRow("6.67") << 20.0 / 3.0 << qint64(7);
    QTest::newRow("-5.6") << -5.6 << qint64(-6);
}

void TestActivityIndex::rounding()
{
    QFETCH(double, x);
    QFETCH(qint64, rounded);
    QCOMPARE(ActivityIndex::roundHalfUp(x), rounded);
}

// At 1000 Hz (a millisecond per sample), W 1000, U 500, 2000 ms: seven steps
// at 0, 500, ..., 3000 ms; each counts the saccades that start in [t - W, t)
// and the fixations that begin there.
void TestActivityIndex::windowStatistics_data()
{
    QTest::addColumn<QList<VexaSaccade>>("list");
    QTest::addColumn<QVector<QVector<double>>>("steps"); // SPS, SFR, MFT, MSA, MFA

    // Saccade 1 reaches past the end of the window at 1000 ms and counts
    // only up to it; the fixations begin at 0, 151 and 1201 ms with
    // amplitudes 0, 1 and 5; after the last saccade every step is an empty
    // window.
    QTest::newRow("in order") << QList<VexaSaccade> {saccade(100, 150, 100, 2.4, 0, 0, 2, 0),
                                                     saccade(900, 1200, 749, -5.6, 2, 1, 7, 1),
                                                     saccade(1600, 1620, 399, 3.5, 10, 5, 12, 5)}
                              << QVector<QVector<double>> {
                                     {0, 0, 1000, 0, 0},
                                     {1, 50.0 / 950.0, 950, 2, 0.5},
                                     {2, 150.0 / 850.0, 425, 4, 0.5},
                                     {1, 300.0 / 700.0, 700, 6, 5},
                                     {1, 20.0 / 980.0, 980, 4, 5},
                                     {1, 20.0 / 980.0, 980, 4, 0},
                                     {0, 0, 1000, 0, 0},
                                 };
    // An older binocular file's saccade added inside its neighbour's
    // left-eye block: the list in order of its blocks holds the first
    // blocks' starts 100, 1600, 1450, and the fixations' begins 0, 1481, 151
    // (amplitudes 0, 5 and 10). The saccade at 1450 ms belongs to the
    // windows that end at 1500 and 2000 ms, its fixation to those that end
    // at 500 and 1000 ms.
    QTest::newRow("nested, first blocks out of order")
        << QList<VexaSaccade> {saccade(100, 150, 100, 2.4, 0, 0, 0, 0),
                               saccade(1600, 1700, 119, 5.6, 3, 4, 10, 4),
                               saccade(1450, 1480, 1299, 3.5, 16, 12, 20, 12)}
        << QVector<QVector<double>> {
               {0, 0, 1000, 0, 0},
               {1, 50.0 / 950.0, 950, 2, 5},
               {1, 50.0 / 950.0, 950, 2, 5},
               {1, 30.0 / 970.0, 970, 4, 5},
               {2, 130.0 / 870.0, 435, 5, 5},
               {1, 100.0 / 900.0, 900, 6, 0},
               {0, 0, 1000, 0, 0},
           };
}

void TestActivityIndex::windowStatistics()
{
    QFETCH(QList<VexaSaccade>, list);
    QFETCH(QVector<QVector<double>>, steps);
    ActivityIndex::Series series(list, 1.0, 2000, 1000, 500);
    QVERIFY(series.error().isEmpty());
    QCOMPARE(int(series.stepCount()), steps.size());
    for (quint32 k = 0; k < series.stepCount(); ++k) {
        const QVector<double> &e = steps[int(k)];
        compareStep(series.step(k), {e[0], e[1], e[2], e[3], e[4]}, int(k));
        if (QTest::currentTestFailed())
            return;
    }
}

// A fixation that begins in a window whose saccade starts later: no
// saccade, but a mean fixation amplitude (from (0, 0) to (3, 4)). At 500 Hz
// the millisecond times are twice the sample numbers.
void TestActivityIndex::fixationsWithoutSaccades()
{
    const QList<VexaSaccade> list {saccade(5, 10, 5, 1.0), saccade(1000, 1005, 650, 2.0, 3, 4)};
    ActivityIndex::Series series(list, 2.0, 0, 500, 500);
    // The length comes from the last saccade's end: (2010 + 500) / 500 + 1.
    QCOMPARE(series.stepCount(), 6u);
    compareStep(series.step(0), {0, 0, 500, 0, 0}, 0);
    compareStep(series.step(1), {2, 10.0 / 490.0, 490, 1, 0}, 1);
    compareStep(series.step(2), {0, 0, 500, 0, 5}, 2);
}

void TestActivityIndex::integrator_data()
{
    QTest::addColumn<quint32>("durationMs");
    QTest::addColumn<int>("entries");
    QTest::newRow("whole") << 25u << 40;
    QTest::newRow("cut at the last packet") << 1u << 20;
}

// Saw-teeth: each ramp starts at 0.0 after the previous end and reaches the
// fixation before its saccade at the saccade's end. A saccade ending before
// the one before it only moves the ramp's start back; the next ramp then
// paints over part of the earlier one.
void TestActivityIndex::integrator()
{
    QFETCH(quint32, durationMs);
    QFETCH(int, entries);
    const QList<VexaSaccade> list {saccade(3, 5, 8, 1), saccade(7, 12, 6, 1), saccade(8, 9, 1, 1),
                                   saccade(10, 11, 4, 1), saccade(15, 20, 3, 1)};
    ActivityIndex::Series series(list, 1.0, durationMs, 10, 10);
    QCOMPARE(int(series.stepCount()) * 10, entries);
    QVector<double> expected(40, 0.0);
    const double first[] = {0, 2, 4, 6, 8};
    for (int i = 0; i < 5; ++i)
        expected[1 + i] = first[i];
    for (int i = 0; i < 7; ++i)
        expected[6 + i] = i; // 6 .. 12
    expected[10] = 0.0;
    expected[11] = 4.0;
    for (int i = 0; i < 9; ++i)
        expected[12 + i] = i * 0.375;
    QVector<double> got(entries);
    for (quint32 k = 0; k < series.stepCount(); ++k)
        series.integrator(k, got.data() + k * 10);
    for (int i = 0; i < entries; ++i) {
        if (std::fabs(got[i] - expected[i]) > 1e-12)
            QFAIL(qPrintable(QString("entry %1: %2, expected %3").arg(i).arg(got[i]).arg(expected[i])));
    }
}

// Lists out of order as other tools and older versions wrote them (ends
// that go back a little, or anywhere): the integrator holds, at every
// millisecond, the ramp painted there last, as a painter of each
// millisecond in turn gives it.
namespace {

// Saccades 20 to 80 ms apart whose ends go back by up to `reach` ms (1:
// anywhere; 0: in order); `at` gets the last start.
QList<VexaSaccade> endsOutOfOrder(int count, int reach, quint32 seed, int *at)
{
    SeededNoise random(seed);
    QList<VexaSaccade> list;
    *at = 50;
    for (int i = 0; i < count; ++i) {
        *at += 20 + int(random.uniform() * 60);
        int end = *at + 5;
        if (reach == 1 && random.uniform() < 0.5)
            end = 1 + int(random.uniform() * (*at + 5));
        else if (reach > 1 && random.uniform() < 0.3)
            end = std::max(1, end - int(random.uniform() * reach));
        list.append(saccade(std::max(0, end - 5), end, int(random.uniform() * 300), 1.0));
    }
    return list;
}

} // namespace

void TestActivityIndex::integratorOfListsOutOfOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("reach"); // how far back an end may go, ms; 0: in order
    QTest::addColumn<quint32>("seed");
    QTest::newRow("in order") << 300 << 0 << 1u;
    QTest::newRow("ends back by up to 40 ms") << 300 << 40 << 2u;
    QTest::newRow("ends back by up to 400 ms") << 300 << 400 << 3u;
    QTest::newRow("ends anywhere") << 300 << 1 << 4u;
    QTest::newRow("ends anywhere, another seed") << 300 << 1 << 5u;
}

void TestActivityIndex::integratorOfListsOutOfOrder()
{
    QFETCH(int, count);
    QFETCH(int, reach);
    QFETCH(quint32, seed);
    int at = 0;
    const QList<VexaSaccade> list = endsOutOfOrder(count, reach, seed, &at);
    const quint32 durationMs = quint32(at + 100);
    ActivityIndex::Series series(list, 1.0, durationMs, 10, 10);
    QVERIFY(series.error().isEmpty());
    const int entries = int(series.stepCount()) * 10;

    // Each ramp painted over every millisecond it covers, in list order.
    QVector<qint64> rampStart(entries, -1);
    QVector<double> slope(entries, 0.0);
    qint64 p = 0;
    for (const VexaSaccade &s : list) {
        const qint64 e = s.eyes[VexaSaccade::Main].end;
        if (e > p) {
            const qint64 span = e - p - 1;
            const double rise = span > 0 ? s.eyes[VexaSaccade::Main].fixation / double(span) : 0.0;
            for (qint64 x = p + 1; x <= e && x < entries; ++x) {
                rampStart[int(x)] = p + 1;
                slope[int(x)] = rise;
            }
        }
        p = e;
    }
    QVector<double> got(entries);
    for (quint32 k = 0; k < series.stepCount(); ++k)
        series.integrator(k, got.data() + k * 10);
    for (int x = 0; x < entries; ++x) {
        double want = 0.0;
        for (qint64 i = rampStart[x]; rampStart[x] >= 0 && i < x; ++i)
            want += slope[x];
        if (got[x] != want)
            QFAIL(qPrintable(QString("millisecond %1: %2, painted %3")
                                 .arg(x)
                                 .arg(got[x], 0, 'g', 17)
                                 .arg(want, 0, 'g', 17)));
    }
}

// Ramps painted over earlier ones replace segments in the array reserved at
// once: the series makes as many allocations for ten times the ramps.
void TestActivityIndex::rampsOverEarlierOnesTakeNoMemory()
{
    const auto allocations = [](int count) {
        int at = 0;
        const QList<VexaSaccade> list = endsOutOfOrder(count, 1, 7u, &at);
        const FailingAllocation counting(std::numeric_limits<int>::max());
        const ActivityIndex::Series series(list, 1.0, quint32(at + 100), 10, 10);
        return series.error().isEmpty() ? counting.counted() : -1;
    };
    const int few = allocations(300);
    QVERIFY(few > 0);
    QCOMPARE(allocations(3000), few);
}

void TestActivityIndex::refusedSettings_data()
{
    QTest::addColumn<quint32>("durationMs");
    QTest::addColumn<quint32>("window");
    QTest::addColumn<quint32>("update");
    QTest::newRow("update 0") << 1000u << 3000u << 0u;
    QTest::newRow("window 0") << 1000u << 0u << 300u;
    QTest::newRow("more steps than a file counts") << 0xFFFFFFFFu << 1u << 1u;
}

void TestActivityIndex::refusedSettings()
{
    QFETCH(quint32, durationMs);
    QFETCH(quint32, window);
    QFETCH(quint32, update);
    ActivityIndex::Series series({saccade(1, 2, 1, 1)}, 1.0, durationMs, window, update);
    QVERIFY(!series.error().isEmpty());
    QCOMPARE(series.stepCount(), 0u);
}

void TestActivityIndex::copiedSignals_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<quint32>("update");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<quint32>("perPacket");
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("periodMs");

    QTest::newRow("100 Hz at 300 ms keeps its frequency") << 0 << 300u << true << 30u << 100u << 1000u;
    QTest::newRow("1 Hz at 300 ms gets no sample") << 1 << 300u << false << 0u << 0u << 0u;
    QTest::newRow("1 Hz at 500 ms: one per packet") << 1 << 500u << true << 1u << 1u << 500u;
    QTest::newRow("105 Hz at 300 ms: the packet's rate") << 2 << 300u << true << 32u << 32u << 300u;
}

// The stored frequency always gives exactly the samples of a packet.
void TestActivityIndex::copiedSignals()
{
    QFETCH(int, signal);
    QFETCH(quint32, update);
    QFETCH(bool, copied);
    QFETCH(quint32, perPacket);
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);

    QTemporaryDir dir;
    VexaHeader source;
    QVERIFY(source.load(VexaString(TestRecording::writeInto(dir.path(), sourceRecording()))));
    ActivityIndex::CopiedSignal c;
    QCOMPARE(ActivityIndex::copiedSignal(source, unsigned(signal), update, &c), copied);
    if (!copied)
        return;
    QCOMPARE(c.descriptor.samplesPerPacket, perPacket);
    QCOMPARE(c.descriptor.freqSamples, samples);
    QCOMPARE(c.descriptor.freqPeriodMs, periodMs);
    QCOMPARE(c.descriptor.valueType, 3u);
    QCOMPARE(c.descriptor.sampleSize, 8u);
    QCOMPARE(c.sampleCount, source.signalSampleCount(unsigned(signal)));
}

void TestActivityIndex::copiesFollowTime_data()
{
    QTest::addColumn<quint32>("update");
    QTest::addColumn<quint32>("perPacket");
    QTest::addColumn<int>("written"); // a written sample ...
    QTest::addColumn<int>("source"); // ... and the source sample it holds

    // A 10 Hz source: sample i at i x 100 ms.
    QTest::newRow("350 ms: 42 s") << 350u << 4u << 480 << 420;
    QTest::newRow("350 ms: between two source samples") << 350u << 4u << 481 << 420;
    QTest::newRow("250 ms: 42 s") << 250u << 3u << 504 << 420;
    QTest::newRow("450 ms: 45 s") << 450u << 5u << 500 << 450;
    QTest::newRow("300 ms keeps the source's rate: 42 s") << 300u << 3u << 420 << 420;
}

// A copied signal whose rate gives no whole number of samples per update
// step holds at each written sample the source sample of that time, so it
// runs with the index signals; after the source ends its last sample holds.
void TestActivityIndex::copiesFollowTime()
{
    QFETCH(quint32, update);
    QFETCH(quint32, perPacket);
    QFETCH(int, written);
    QFETCH(int, source);

    QTemporaryDir dir;
    TestRecording::Recording r;
    TestRecording::Channel light = TestRecording::channel("Light", "LI", 10, 1000, 1, 1, 2);
    for (int i = 0; i < 500; ++i)
        light.values.push_back(i);
    r.channels = {light};
    r.packetCount = 500; // 50 s
    const QString sourcePath = TestRecording::writeInto(dir.path(), r);
    VexaHeader sourceHeader;
    QVERIFY(sourceHeader.load(VexaString(sourcePath)));
    std::vector<ActivityIndex::CopiedSignal> copied(1);
    QVERIFY(ActivityIndex::copiedSignal(sourceHeader, 0, update, &copied[0]));
    QCOMPARE(copied[0].descriptor.samplesPerPacket, perPacket);

    ActivityIndex::Series series({saccade(1000, 1020, 1000, 2.0)}, 1.0, 60000, 3000, update);
    VexaReader sourceReader;
    QVERIFY(sourceReader.setFile(VexaString(sourcePath), VexaReader::Access::Held));
    const QString path = dir.filePath("light stat.vexa");
    QString error;
    QCOMPARE(ActivityIndex::write(path, ActivityIndex::outputHeader("d", "p", copied, update,
                                                                    series.stepCount()),
                                  series, copied, &sourceReader, {}, &error),
             ActivityIndex::Outcome::Written);

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path)));
    QVERIFY(reader.checkIntegrity());
    QCOMPARE(reader.getSample(0, written).toDouble(), double(source));
    QCOMPARE(reader.getSample(0, 0).toDouble(), 0.0);
    const int last = int(series.stepCount() * perPacket) - 1;
    QCOMPARE(reader.getSample(0, last).toDouble(), 499.0);
}

// Two copied signals (100 Hz and 105 Hz, both shorter than the 17 packets
// of 300 ms: their last sample repeats) and the six indexes, in table and
// packet order; the copies keep their raw values and calibration.
void TestActivityIndex::fileReadBack()
{
    QTemporaryDir dir;
    const TestRecording::Recording r = sourceRecording();
    const QString sourcePath = TestRecording::writeInto(dir.path(), r);
    VexaHeader source;
    QVERIFY(source.load(VexaString(sourcePath)));
    std::vector<ActivityIndex::CopiedSignal> copied(2);
    QVERIFY(ActivityIndex::copiedSignal(source, 0, 300, &copied[0]));
    QVERIFY(ActivityIndex::copiedSignal(source, 2, 300, &copied[1]));

    const QList<VexaSaccade> list {saccade(500, 520, 400, 3.0, 0, 0, 3, 0),
                                   saccade(1500, 1540, 979, 6.0, 3, 4, 9, 4)};
    ActivityIndex::Series series(list, 1.0, 2000, 3000, 300);
    QCOMPARE(series.stepCount(), 17u);
    const VexaHeader header
        = ActivityIndex::outputHeader("Saccadic activity indexes from x", "VexaManager - SaccadeCenter module",
                                      copied, 300, series.stepCount());
    VexaReader sourceReader;
    QVERIFY(sourceReader.setFile(VexaString(sourcePath), VexaReader::Access::Held));
    const QString path = dir.filePath("rec stat.vexa");
    QString error;
    quint32 told = 0;
    QCOMPARE(ActivityIndex::write(path, header, series, copied, &sourceReader,
                                  [&told](quint32 packet) {
                                      told = packet;
                                      return true;
                                  },
                                  &error),
             ActivityIndex::Outcome::Written);
    QCOMPARE(told, 16u);

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path)));
    QVERIFY(reader.checkIntegrity());
    const VexaHeader &h = reader.header();
    QCOMPARE(h.version(), 12u);
    QCOMPARE(h.packetCount(), 17u);
    QCOMPARE(h.description().toQString(), QString("Saccadic activity indexes from x"));
    QCOMPARE(h.storingProgram().toQString(), QString("VexaManager - SaccadeCenter module"));
    QVERIFY(h.technicalParameters().toQString().isEmpty());
    QCOMPARE(h.signalCount(), 8u);
    QCOMPARE(QFileInfo(path).size(),
             qint64(h.headerSize()) + 17 * 8 * (30 + 32 + 5 + 300));

    const struct
    {
        const char *name, *shortName;
        quint32 samples, periodMs, perPacket;
        bool calibrated;
        double factor, offset;
        const char *unit;
    } table[] = {
        {"Eye H", "EH", 100, 1000, 30, true, 100.0, 5.0, "deg"},
        {"Odd", "OD", 32, 300, 32, false, 1.0, 0.0, ""},
        {"Saccades Per Second index", "SPS", 1, 300, 1, true, 1.0, 0.0, "/s"},
        {"Saccades to Fixations Ratio index", "SFR", 1, 300, 1, false, 1.0, 0.0, ""},
        {"Mean Fixation Time index", "MFT", 1, 300, 1, true, 1.0, 0.0, "ms"},
        {"Mean Saccadic Amplitude index", "MSA", 1, 300, 1, true, 1.0, 0.0, "deg"},
        {"Mean Fixation Amplitude index", "MFA", 1, 300, 1, true, 1.0, 0.0, "deg"},
        {"Fixation Time Integrator", "FTI", 1, 1, 300, true, 1.0, 0.0, "ms"},
    };
    for (unsigned i = 0; i < 8; ++i) {
        const SignalDescriptor s = h.signal(i);
        QCOMPARE(s.name.toQString(), QString(table[i].name));
        QCOMPARE(s.shortName.toQString(), QString(table[i].shortName));
        QCOMPARE(s.freqSamples, table[i].samples);
        QCOMPARE(s.freqPeriodMs, table[i].periodMs);
        QCOMPARE(s.samplesPerPacket, table[i].perPacket);
        QCOMPARE(s.valueType, 3u);
        QCOMPARE(s.sampleSize, 8u);
        QCOMPARE(s.calibrated, table[i].calibrated);
        QCOMPARE(s.calibFactor, table[i].factor);
        QCOMPARE(s.calibOffset, table[i].offset);
        QCOMPARE(s.calibUnit.toQString(), QString(table[i].unit));
    }

    for (int j = 0; j < 17 * 30; ++j)
        QCOMPARE(reader.getSample(0, j).toDouble(), rawValue(r, 0, quint64(qMin(j, 299))));
    // 105 Hz as 32 samples per 300 ms: written sample j is at j x 300 / 32
    // ms, where source sample j x 63 / 64 (rounded down) is in effect.
    for (int j = 0; j < 17 * 32; ++j)
        QCOMPARE(reader.getSample(1, j).toDouble(),
                 rawValue(r, 2, quint64(qMin(j * 63 / 64, 314))));

    ActivityIndex::Series again(list, 1.0, 2000, 3000, 300);
    std::vector<double> fti(300);
    for (quint32 k = 0; k < 17; ++k) {
        const ActivityIndex::Step s = again.step(k);
        const double values[] = {s.sps, s.sfr, s.mft, s.msa, s.mfa};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(reader.getSample(2 + i, int(k)).toDouble(), values[i]);
        again.integrator(k, fti.data());
        for (int j = 0; j < 300; ++j)
            QCOMPARE(reader.getSample(7, int(k * 300 + j)).toDouble(), fti[size_t(j)]);
    }
    // Step 0 is an empty window; the second saccade's ramp ends at its
    // fixation (979 ms) at 1540 ms.
    QCOMPARE(reader.getSample(4, 0).toDouble(), 3000.0);
    QCOMPARE(reader.getSample(7, 1540).toDouble(), 979.0);
    QCOMPARE(reader.getSample(7, 1541).toDouble(), 0.0);
}

void TestActivityIndex::indexesOnlyWithoutDataFile()
{
    QTemporaryDir dir;
    ActivityIndex::Series series({saccade(10, 20, 5, 1.0)}, 1.0, 100, 100, 50);
    const VexaHeader header = ActivityIndex::outputHeader("d", "p", {}, 50, series.stepCount());
    const QString path = dir.filePath("only.vexa");
    QString error;
    QCOMPARE(ActivityIndex::write(path, header, series, {}, nullptr, {}, &error),
             ActivityIndex::Outcome::Written);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path)));
    QVERIFY(reader.checkIntegrity());
    QCOMPARE(reader.header().signalCount(), 6u);
    QCOMPARE(reader.header().signal(0).shortName.toQString(), QString("SPS"));
    QCOMPARE(reader.header().packetCount(), 5u);
}

// A source signal without samples gives 0.0 and is never read.
void TestActivityIndex::sourceWithoutSamples()
{
    QTemporaryDir dir;
    TestRecording::Recording r = sourceRecording();
    r.packetCount = 0;
    const QString sourcePath = TestRecording::writeInto(dir.path(), r);
    VexaHeader source;
    QVERIFY(source.load(VexaString(sourcePath)));
    std::vector<ActivityIndex::CopiedSignal> copied(1);
    QVERIFY(ActivityIndex::copiedSignal(source, 0, 300, &copied[0]));
    QCOMPARE(copied[0].sampleCount, quint64(0));
    ActivityIndex::Series series({saccade(10, 20, 5, 1.0)}, 1.0, 100, 300, 300);
    VexaReader sourceReader;
    QVERIFY(sourceReader.setFile(VexaString(sourcePath), VexaReader::Access::Held));
    const QString path = dir.filePath("empty source.vexa");
    QString error;
    QCOMPARE(ActivityIndex::write(path, ActivityIndex::outputHeader("d", "p", copied, 300,
                                                                    series.stepCount()),
                                  series, copied, &sourceReader, {}, &error),
             ActivityIndex::Outcome::Written);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path)));
    for (int j = 0; j < int(series.stepCount()) * 30; ++j)
        QCOMPARE(reader.getSample(0, j).toDouble(), 0.0);
}

void TestActivityIndex::cancelKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stat.vexa");
    QVERIFY(writeFileBytes(path, "older file"));
    ActivityIndex::Series series({saccade(10, 20, 5, 1.0)}, 1.0, 10000, 3000, 300);
    QString error;
    QCOMPARE(ActivityIndex::write(path, ActivityIndex::outputHeader("d", "p", {}, 300,
                                                                    series.stepCount()),
                                  series, {}, nullptr, [](quint32 packet) { return packet < 3; },
                                  &error),
             ActivityIndex::Outcome::Cancelled);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"stat.vexa"});

    // A folder that does not exist: nothing can be opened.
    QCOMPARE(ActivityIndex::write(dir.filePath("no/stat.vexa"),
                                  ActivityIndex::outputHeader("d", "p", {}, 300, series.stepCount()),
                                  series, {}, nullptr, {}, &error),
             ActivityIndex::Outcome::OpenFailed);
}

// The date and the time of day of the new file's stamp come from one
// reading of the clock, also where it crosses midnight between readings.
void TestActivityIndex::stampTakesOneReading()
{
    const MidnightClock clock;
    const VexaHeader header = ActivityIndex::outputHeader("d", "p", {}, 300, 10);
    QVERIFY2(clock.readings().contains(MidnightClock::stampOf(header)),
             qPrintable(MidnightClock::stampOf(header)));
}

void TestActivityIndex::sourceChangedWhileCopied_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("written");
    QTest::newRow("untouched") << "none" << true;
    QTest::newRow("cut") << "cut" << false;
    QTest::newRow("replaced by another file") << "replaced" << false;
    QTest::newRow("written in place") << "in place" << false;
}

// A data file cut, replaced or written by another program while its signals
// are copied ends the export with the reader's reason, never the program,
// and leaves no file: none of two sources, none cut short.
void TestActivityIndex::sourceChangedWhileCopied()
{
    QFETCH(QString, change);
    QFETCH(bool, written);
    QTemporaryDir dir;
    TestRecording::Recording r;
    TestRecording::Channel light = TestRecording::channel("Light", "LI", 10, 1000, 1, 1, 2);
    r.channels = {light};
    r.packetCount = 600; // 60 s
    const QString sourcePath = TestRecording::writeInto(dir.path(), r);
    QVERIFY(backdateFile(sourcePath));
    VexaHeader sourceHeader;
    QVERIFY(sourceHeader.load(VexaString(sourcePath)));
    std::vector<ActivityIndex::CopiedSignal> copied(1);
    QVERIFY(ActivityIndex::copiedSignal(sourceHeader, 0, 1000, &copied[0]));
    ActivityIndex::Series series({saccade(1000, 1020, 1000, 2.0)}, 1.0, 60000, 3000, 1000);
    VexaReader sourceReader;
    QVERIFY(sourceReader.setFile(VexaString(sourcePath), VexaReader::Access::Held));
    QVERIFY(sourceReader.setReadSize(64)); // windows read after the change
    TestRecording::Recording other = r;
    other.channels[0].values = {5.0};
    const auto changeSource = [&]() {
        if (change == QLatin1String("cut")) {
            QFile f(sourcePath);
            QVERIFY(f.resize(TestRecording::headerBytes(r).size() + 100 * 2));
        } else if (change == QLatin1String("in place")) {
            QVERIFY(TestRecording::writeFile(sourcePath, other));
        } else if (change == QLatin1String("replaced")) {
            const QString beside = dir.filePath("beside.vexa");
            QVERIFY(TestRecording::writeFile(beside, other));
            QVERIFY(QFile::remove(sourcePath));
            QVERIFY(QFile::rename(beside, sourcePath));
        }
    };
    const QString path = dir.filePath("light stat.vexa");
    QString error;
    const ActivityIndex::Outcome outcome = ActivityIndex::write(
        path, ActivityIndex::outputHeader("d", "p", copied, 1000, series.stepCount()), series,
        copied, &sourceReader,
        [&](quint32 packet) {
            if (packet == 20)
                changeSource();
            return true;
        },
        &error);
    if (written) {
        QCOMPARE(outcome, ActivityIndex::Outcome::Written);
        return;
    }
    QCOMPARE(outcome, ActivityIndex::Outcome::ReadFailed);
    QVERIFY2(error.contains(sourcePath), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList {QFileInfo(sourcePath).fileName()});
}

QTEST_GUILESS_MAIN(TestActivityIndex)
#include "tst_activityindex.moc"
