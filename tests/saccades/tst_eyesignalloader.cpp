/*
 * Writes small recordings with known positions into a temporary directory, loads them through
 * EyeSignalLoader::load and compares the tracks, error texts and prompts with what the recording
 * must give. Eight tracks form four pairs, a position at an even index and its velocity at the
 * next odd one, in the order right horizontal, right vertical, left horizontal, left vertical.
 * Most tests use the load() helper, which reads the header, sets the four sources and answers
 * prompts from a queue. Tests that change the file, count its reads or make them fail call the
 * loader directly, because they must step in after the header is read and before the signals are.
 */
#include "eyerecording.h"
#include "eyesignalloader.h"
#include "faultydisk.h"
#include "signalfilters.h"
#include "vexaheader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

// Reading the eye signals of a data file into the Saccades browser's slots:
// positions in degrees, velocities in degrees per second, calibration from
// the file, the user or a saccade file, and the signals refused before
// anything is read.
class TestEyeSignalLoader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onePair_data();
    void onePair();
    void storedCalibration();
    void negativeFactorKeepsVelocities_data();
    void negativeFactorKeepsVelocities();
    void slotsLoaded_data();
    void slotsLoaded();
    void promptsInSlotOrder();
    void cancelledPrompt();
    void shortSignalLeavesVelocityEmpty();
    void refused_data();
    void refused();
    void damagedFile();
    void fileChangedSinceItsHeaderWasRead_data();
    void fileChangedSinceItsHeaderWasRead();
    void readsTheFileOnce_data();
    void readsTheFileOnce();
    void failedReadSaysSo_data();
    void failedReadSaysSo();

private:
    // What one run of the load() helper left behind. tracksInUse starts at 0, so a test of a
    // refusal can see that the loader did not raise it, and `asked` keeps the prompted names in
    // the order the loader asked for them.
    struct Loaded
    {
        QString error;
        QString reason; // the box's detail
        QList<EyeSignalTrack> tracks;
        int tracksInUse = 0;
        QStringList asked;
    };
    QString write(const TestRecording::Recording &r);
    Loaded load(const QString &path, const std::array<int, 4> &sources, double rate,
                bool stored = false, const QList<QVariant> &answers = {},
                QList<EyeSignalTrack> tracks = QList<EyeSignalTrack>());

    // Owned by the test object: made in init() and deleted in cleanup(), so it is null between
    // rows.
    QTemporaryDir *m_dir = nullptr;
};

namespace {

// A second of fixation and a few saccades.
std::vector<double> movements(double rate, int count, double start)
{
    EyeMovementGenerator g(rate, count);
    g.setStartPosition(start, 0.0);
    g.setNoise(0.02, 11);
    g.addSaccade(g.samples(300), g.samples(40), 8.0, 0.0);
    g.addSaccade(g.samples(900), g.samples(50), -12.0, 0.0);
    g.addSaccade(g.samples(1500), g.samples(30), 4.0, 0.0);
    // The horizontal trace also serves as the vertical signal in these tests. What tells the
    // signals of one file apart is the start position, so tests that could mix up signals pass a
    // different start for each.
    return g.render().h;
}

// An uncalibrated signal still needs a factor, because its raw samples are made with it. A test
// gets the same degrees back only if it answers the prompt with that factor; another answer scales
// the positions.
EyeRecording::Signal eyeSignal(const char *name, std::vector<double> degrees, bool calibrated,
                               double factor = 100.0, double offset = 0.0)
{
    EyeRecording::Signal s;
    s.name = name;
    s.degrees = std::move(degrees);
    s.calibrated = calibrated;
    s.factor = factor;
    s.offset = offset;
    return s;
}

// The index alone says what a track holds: d / 2 is the slot and d % 2 tells position from
// velocity. Track 5, for example, is the velocity of slot 2, the left horizontal signal. Tracks 4
// to 7 belong to the left eye.
QList<EyeSignalTrack> emptyTracks()
{
    QList<EyeSignalTrack> tracks;
    for (int d = 0; d < 8; ++d) {
        EyeSignalTrack t;
        t.leftEye = d >= 4;
        tracks << t;
    }
    return tracks;
}

// The size check comes first and leaves the function on a mismatch, so indexing `expected` by the
// loop stays in range. A failure here returns only from this helper: the row is marked failed, but
// the calling test runs on to its next line.
void compareSamples(const QVector<double> &actual, const std::vector<double> &expected)
{
    QCOMPARE(size_t(actual.size()), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // The tolerance is absolute near zero and relative for large values: 1e-9 for an expected
        // 0, about 5e-7 for an expected 500. The message prints 17 digits, enough to tell any two
        // different doubles apart.
        if (std::fabs(actual[i] - expected[size_t(i)]) > 1e-9 * (1.0 + std::fabs(expected[i])))
            QFAIL(qPrintable(QStringLiteral("sample %1: %2 for %3")
                                 .arg(i)
                                 .arg(actual[i], 0, 'g', 17)
                                 .arg(expected[size_t(i)], 0, 'g', 17)));
    }
}

// Expected velocities in degrees per second. The filter's result is per sample, so multiplying by
// the rate makes it per second: 0.5 degrees per sample at 500 Hz is 250 degrees per second. Since
// velocityFilter itself is used here, these tests check which positions the loader differentiates
// and how it scales the result, not the filter.
std::vector<double> speeds(const std::vector<double> &positions, double rate)
{
    QVector<double> out;
    velocityFilter(QVector<double>(positions.begin(), positions.end()), out, true);
    std::vector<double> v(out.begin(), out.end());
    for (double &x : v)
        x *= rate;
    return v;
}

} // namespace

// Qt Test calls this before each data row, not once per test function, so every row starts with an
// empty directory of its own and cannot pick up a file written by another row.
void TestEyeSignalLoader::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestEyeSignalLoader::cleanup()
{
    // Deleting the QTemporaryDir also removes the directory and the recordings in it. This runs
    // after failed rows too, which is why the tests do not clean up for themselves.
    delete m_dir;
    m_dir = nullptr;
}

// TestRecording::writeInto chooses the file's name inside the directory. Expected messages further
// down spell that name out as rec.vexa, so the two have to change together.
QString TestEyeSignalLoader::write(const TestRecording::Recording &r)
{
    return TestRecording::writeInto(m_dir->path(), r);
}

TestEyeSignalLoader::Loaded
TestEyeSignalLoader::load(const QString &path, const std::array<int, 4> &sources, double rate,
                          bool stored, const QList<QVariant> &answers, QList<EyeSignalTrack> tracks)
{
    // Runs the whole path a user takes: read the header, choose signals, answer the prompts, load.
    // If the header cannot be read, the error is set to a text of the helper's own, so a test
    // expecting success or a loader message fails instead of going on with an empty header.
    Loaded result;
    VexaHeader header;
    if (!header.load(VexaString(path))) {
        result.error = QStringLiteral("header not loaded");
        return result;
    }
    // Tracks passed in keep their samples and calibration, which is how tests hand over a stored
    // calibration or leftovers of an earlier load. Only the position tracks 0, 2, 4 and 6 get a
    // source here; the loader has to copy it to the velocity tracks, and the tests check that.
    result.tracks = tracks.isEmpty() ? emptyTracks() : tracks;
    for (int r = 0; r < 4; ++r)
        result.tracks[2 * r].sourceIndex = sources[size_t(r)];
    // A copy, because each prompt takes its answer off the front and `answers` is const.
    QList<QVariant> queue = answers;
    // An invalid QVariant stands for the user cancelling, and so does an empty queue. A prompt
    // that a test did not plan for therefore ends in the loader's cancel error rather than in some
    // leftover factor.
    const auto prompt = [&](const QString &name, double *factor) {
        result.asked << name;
        const QVariant answer = queue.isEmpty() ? QVariant() : queue.takeFirst();
        if (!answer.isValid())
            return false;
        *factor = answer.toDouble();
        return true;
    };
    result.error = EyeSignalLoader::load(result.tracks, result.tracksInUse, path, header, rate,
                                         stored, prompt, {}, &result.reason);
    return result;
}

// The uncalibrated rows have offset 0 because the prompt asks for a factor and nothing else: there
// is no way to enter an offset, and the test expects the tracks to carry 0.
void TestEyeSignalLoader::onePair_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::newRow("250 Hz calibrated") << 250 << true << 40.0 << -150.0;
    QTest::newRow("500 Hz calibrated") << 500 << true << 120.5 << 800.0;
    QTest::newRow("1000 Hz calibrated") << 1000 << true << 100.0 << 0.0;
    QTest::newRow("250 Hz uncalibrated") << 250 << false << 100.0 << 0.0;
    QTest::newRow("1000 Hz uncalibrated") << 1000 << false << 100.0 << 0.0;
}

// One signal: the positions as the file's calibration (or the factor the
// user enters) gives them, the velocity as the absolute derivative of those
// positions times the rate.
void TestEyeSignalLoader::onePair()
{
    QFETCH(int, rate);
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    QFETCH(double, offset);
    const EyeRecording::Signal s
        = eyeSignal("eye position", movements(rate, 2 * rate, 3.0), calibrated, factor, offset);
    const QString path = write(EyeRecording::recording({s}, quint32(rate)));
    // The user enters the factor the raw samples were made with.
    const Loaded l = load(path, {{0, -1, -1, -1}}, rate, false, {QVariant(factor)});
    QCOMPARE(l.error, QString());
    QCOMPARE(l.tracksInUse, 2);
    QCOMPARE(l.asked, calibrated ? QStringList() : QStringList {"eye position"});
    // The expected velocities are computed from the same stored positions as the expected samples,
    // not from s.degrees, so both comparisons rest on what the file holds.
    const std::vector<double> positions = EyeRecording::stored(s);
    compareSamples(l.tracks[0].samples, positions);
    compareSamples(l.tracks[1].samples, speeds(positions, rate));
    // The velocity track must carry the source, factor and offset of its position track, so both
    // members of the pair are checked alike.
    for (int d = 0; d < 2; ++d) {
        QCOMPARE(l.tracks[d].sourceIndex, 0);
        QCOMPARE(l.tracks[d].calibFactor, factor);
        QCOMPARE(l.tracks[d].calibOffset, offset);
    }
    for (int d = 2; d < 8; ++d)
        QVERIFY(l.tracks[d].samples.isEmpty());
}

// A saccade file's calibration: every position read raw and calibrated with
// the stored factor and offset, also a signal the file calibrates itself.
void TestEyeSignalLoader::storedCalibration()
{
    const int rate = 500;
    const EyeRecording::Signal h
        = eyeSignal("eye movement - horizontal", movements(rate, rate, 1.0), true, 50.0, 10.0);
    const EyeRecording::Signal v
        = eyeSignal("eye movement - vertical", movements(rate, rate, -2.0), false, 100.0, 0.0);
    const QString path = write(EyeRecording::recording({h, v}, quint32(rate)));
    QList<EyeSignalTrack> tracks = emptyTracks();
    tracks[0].calibFactor = 25.0;
    tracks[0].calibOffset = -4.0;
    tracks[2].calibFactor = 100.0;
    tracks[2].calibOffset = 3.0;
    const Loaded l = load(path, {{0, 1, -1, -1}}, rate, true, {}, tracks);
    QCOMPARE(l.error, QString());
    QVERIFY(l.asked.isEmpty());
    QCOMPARE(l.tracksInUse, 4);
    const std::vector<double> hPositions = EyeRecording::stored(h, 25.0, -4.0);
    compareSamples(l.tracks[0].samples, hPositions);
    compareSamples(l.tracks[1].samples, speeds(hPositions, rate));
    compareSamples(l.tracks[2].samples, EyeRecording::stored(v, 100.0, 3.0));
    QCOMPARE(l.tracks[1].calibFactor, 25.0);
    QCOMPARE(l.tracks[3].calibOffset, 3.0);
    QCOMPARE(l.tracks[3].sourceIndex, 1);
}

void TestEyeSignalLoader::negativeFactorKeepsVelocities_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("saccade file, -100") << true << -100.0;
    QTest::newRow("saccade file, -0.5") << true << -0.5;
    QTest::newRow("entered, -100") << false << -100.0;
}

// A negative factor turns the positions round; their velocity is the size of
// their change, the same as with the factor's size.
void TestEyeSignalLoader::negativeFactorKeepsVelocities()
{
    QFETCH(bool, stored);
    QFETCH(double, factor);
    const int rate = 500;
    const EyeRecording::Signal s
        = eyeSignal("eye position", movements(rate, rate, 2.0), false, 100.0, 0.0);
    const QString path = write(EyeRecording::recording({s}, quint32(rate)));
    // With `stored` set the factor comes from the track, otherwise from the prompt. Supplying it
    // both ways lets one lambda serve either kind of row.
    auto loadWith = [&](double f) {
        QList<EyeSignalTrack> tracks = emptyTracks();
        tracks[0].calibFactor = f;
        return load(path, {{0, -1, -1, -1}}, rate, stored, {QVariant(f)}, tracks);
    };
    const Loaded negative = loadWith(factor);
    const Loaded positive = loadWith(-factor);
    QCOMPARE(negative.error, QString());
    QCOMPARE(positive.error, QString());
    std::vector<double> turned(positive.tracks[0].samples.begin(),
                               positive.tracks[0].samples.end());
    for (double &p : turned)
        p = -p;
    compareSamples(negative.tracks[0].samples, turned);
    const QVector<double> &speed = positive.tracks[1].samples;
    // Without this check two velocity tracks full of zeros would match each other and the
    // comparison below would prove nothing.
    QVERIFY(*std::max_element(speed.begin(), speed.end()) > 0);
    compareSamples(negative.tracks[1].samples, std::vector<double>(speed.begin(), speed.end()));
    // The sign is dropped from the speeds but not from the calibration: the velocity track still
    // records the factor as given, for example -100.
    QCOMPARE(negative.tracks[1].calibFactor, factor);
}

// The values are signal numbers in the file, their places are the slots: {2, -1, -1, -1} puts
// signal 2 into the right horizontal slot. Each loaded signal takes two tracks, and the left eye
// counts only when both its slots are filled, so {0, 1, 2, -1} gives 4 tracks, not 6.
void TestEyeSignalLoader::slotsLoaded_data()
{
    QTest::addColumn<QVector<int>>("sources");
    QTest::addColumn<int>("tracksInUse");
    QTest::newRow("one signal") << QVector<int> {2, -1, -1, -1} << 2;
    QTest::newRow("one eye") << QVector<int> {0, 1, -1, -1} << 4;
    QTest::newRow("both eyes") << QVector<int> {0, 1, 2, 3} << 8;
    QTest::newRow("left horizontal alone is not read") << QVector<int> {0, 1, 2, -1} << 4;
    QTest::newRow("left vertical alone is not read") << QVector<int> {3, -1, -1, 1} << 2;
}

void TestEyeSignalLoader::slotsLoaded()
{
    QFETCH(QVector<int>, sources);
    QFETCH(int, tracksInUse);
    const int rate = 250;
    QVector<EyeRecording::Signal> eyeSignals;
    // Starts of 0, 5, 10 and 15 degrees make the four signals differ, so one loaded into the wrong
    // slot fails the comparison.
    for (int i = 0; i < 4; ++i)
        eyeSignals << eyeSignal("eye", movements(rate, rate, i * 5.0), true);
    const QString path = write(EyeRecording::recording(eyeSignals, quint32(rate)));
    // Samples of an earlier load in every slot.
    QList<EyeSignalTrack> tracks = emptyTracks();
    for (EyeSignalTrack &t : tracks)
        t.samples = QVector<double>(7, 99.0);
    const Loaded l
        = load(path, {{sources[0], sources[1], sources[2], sources[3]}}, rate, false, {}, tracks);
    QCOMPARE(l.error, QString());
    QCOMPARE(l.tracksInUse, tracksInUse);
    for (int d = 0; d < 8; ++d) {
        // Tracks past tracksInUse must have lost the seven samples of 99 put in above. Otherwise
        // the data of an earlier, larger selection would stay behind the new one.
        if (d >= tracksInUse) {
            QVERIFY2(l.tracks[d].samples.isEmpty(), qPrintable(QString::number(d)));
            continue;
        }
        const int source = sources[d / 2];
        QCOMPARE(l.tracks[d].sourceIndex, source);
        if (d % 2 == 0)
            compareSamples(l.tracks[d].samples, EyeRecording::stored(eyeSignals[source]));
    }
}

// Each uncalibrated pair is asked for separately, in slot order, by the
// signal's name as stored.
void TestEyeSignalLoader::promptsInSlotOrder()
{
    const int rate = 500;
    const EyeRecording::Signal rv
        = eyeSignal(" right eye - vertical", movements(rate, rate, 0), false);
    const EyeRecording::Signal rh
        = eyeSignal("right eye - horizontal", movements(rate, rate, 1), true);
    const EyeRecording::Signal lh
        = eyeSignal("left eye - horizontal", movements(rate, rate, 2), false);
    const EyeRecording::Signal lv
        = eyeSignal("left eye - vertical", movements(rate, rate, 3), false);
    const QString path = write(EyeRecording::recording({rv, rh, lh, lv}, quint32(rate)));
    const Loaded l = load(path, {{1, 0, 2, 3}}, rate, false, {50.0, 200.0, 100.0});
    QCOMPARE(l.error, QString());
    QCOMPARE(
        l.asked,
        QStringList({" right eye - vertical", "left eye - horizontal", "left eye - vertical"}));
    QCOMPARE(l.tracksInUse, 8);
    compareSamples(l.tracks[2].samples, EyeRecording::stored(rv, 50.0, 0.0));
    compareSamples(l.tracks[4].samples, EyeRecording::stored(lh, 200.0, 0.0));
    QCOMPARE(l.tracks[5].calibFactor, 200.0);
    QCOMPARE(l.tracks[7].calibFactor, 100.0);
}

void TestEyeSignalLoader::cancelledPrompt()
{
    const int rate = 250;
    const EyeRecording::Signal h = eyeSignal("h", movements(rate, rate, 0), false);
    const EyeRecording::Signal v = eyeSignal("v", movements(rate, rate, 1), false);
    const QString path = write(EyeRecording::recording({h, v}, quint32(rate)));
    // The first prompt is answered with 100 and the second is cancelled. One cancelled factor ends
    // the whole load, even though the horizontal signal already had its own.
    const Loaded l = load(path, {{0, 1, -1, -1}}, rate, false, {100.0, QVariant()});
    QCOMPARE(l.error, QStringLiteral("Calibration factor not entered. Cannot proceed."));
    QCOMPARE(l.asked, QStringList({"h", "v"}));
}

// Ten samples are too few for a velocity and eleven are enough, as the last line shows with a
// constant signal whose velocity is 0 throughout. A short signal is not an error: its positions
// load, both tracks count as in use, and the velocity track still gets its calibration.
void TestEyeSignalLoader::shortSignalLeavesVelocityEmpty()
{
    const int rate = 1000;
    const std::vector<double> ten {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const EyeRecording::Signal s = eyeSignal("eye position", ten, false);
    const QString path = write(EyeRecording::recording({s}, quint32(rate), 10));
    const Loaded l = load(path, {{0, -1, -1, -1}}, rate, false, {100.0});
    QCOMPARE(l.error, QString());
    QCOMPARE(l.tracksInUse, 2);
    compareSamples(l.tracks[0].samples, EyeRecording::stored(s));
    QVERIFY(l.tracks[1].samples.isEmpty());
    QCOMPARE(l.tracks[1].calibFactor, 100.0);
    QCOMPARE(EyeSignalLoader::velocities(QVector<double>(11, 1.0)), QVector<double>(11, 0.0));
}

void TestEyeSignalLoader::refused_data()
{
    QTest::addColumn<QVector<int>>("sources");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    // Signals: 0 and 1 at 250 Hz, 2 at 500 Hz, 3 at 250 Hz with half the
    // samples, 4 calibrated with factor 0.
    QTest::newRow("no horizontal signal") << QVector<int> {-1, 0, 1, -1} << false
                                          << "Error while loading horizontal eye position samples!";
    // The table holds five signals, 0 to 4, so 9 here and 12 in the next row point past its end.
    // The message names the slot, since there is no signal name to show.
    QTest::newRow("signal outside the table")
        << QVector<int> {0, 9, -1, -1} << false
        << "Error while loading vertical eye position samples!";
    QTest::newRow("left eye outside the table")
        << QVector<int> {0, 1, 0, 12} << false
        << "Error while loading vertical left eye position samples!";
    QTest::newRow("left eye without right vertical")
        << QVector<int> {0, -1, 1, 0} << false
        << "The left eye signals cannot be used without the right eye vertical signal: "
           "binocular detection needs all four eye signals.";
    QTest::newRow("other rate") << QVector<int> {0, 2, -1, -1} << false
                                << "Signals a and c differ in sampling rate or length and cannot "
                                   "be analysed together.";
    QTest::newRow("other length") << QVector<int> {0, 1, 1, 3} << false
                                  << "Signals a and d differ in sampling rate or length and "
                                     "cannot be analysed together.";
    QTest::newRow("zero factor in the file")
        << QVector<int> {0, 4, -1, -1} << false
        << "Signal e has the calibration factor 0 and cannot be calibrated.";
    // The zero comes from tracks[0].calibFactor, which refused() sets for all rows. It matters
    // only here, where `stored` makes the loader use the track's calibration.
    QTest::newRow("zero factor stored") << QVector<int> {1, -1, -1, -1} << true
                                        << "Signal b has the calibration factor 0 and cannot be "
                                           "calibrated.";
}

// Refused before any signal is read or any factor asked; the tracks keep
// what they held.
void TestEyeSignalLoader::refused()
{
    QFETCH(QVector<int>, sources);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    // Signals c and d have no positions at all. That is enough because the refusal has to follow
    // from the header's table alone, before a sample is needed.
    TestRecording::Recording r = EyeRecording::recording(
        {eyeSignal("a", movements(250, 250, 0), true),
         eyeSignal("b", movements(250, 250, 0), false), eyeSignal("c", {}, true),
         eyeSignal("d", {}, true), eyeSignal("e", movements(250, 250, 0), true, 0.0)},
        250, 25);
    // Twice the samples at 50 per packet span the same time as the other signals but make c a 500
    // Hz signal, which cannot share a sample index with a at 250 Hz.
    r.channels[2].samples = 500;
    r.channels[2].samplesPerPacket = 50;
    r.channels[3].samplesPerPacket = 12;
    const QString path = write(r);
    QList<EyeSignalTrack> tracks = emptyTracks();
    tracks[0].samples = {1.0, 2.0};
    tracks[0].calibFactor = 0.0;
    // Two valid answers are queued so that a prompt coming too early would succeed and be noticed
    // in `asked`, not be hidden behind a cancel.
    const Loaded l = load(path, {{sources[0], sources[1], sources[2], sources[3]}}, 250, stored,
                          {100.0, 100.0}, tracks);
    QCOMPARE(l.error, message);
    QVERIFY(l.asked.isEmpty());
    QCOMPARE(l.tracksInUse, 0);
    QCOMPARE(l.tracks[0].samples, QVector<double>({1.0, 2.0}));
}

void TestEyeSignalLoader::damagedFile()
{
    TestRecording::Recording r
        = EyeRecording::recording({eyeSignal("eye position", movements(250, 250, 0), true)}, 250);
    // The header of the damaged file still loads, and the fault shows up only when the packets are
    // counted: two fewer than the header says. The loader's error stays general, while the
    // reader's own text travels through the last argument.
    const QString path = write(TestRecording::damaged(r, TestRecording::Damage::MissingPackets));
    const Loaded l = load(path, {{0, -1, -1, -1}}, 250);
    QCOMPARE(l.error, QStringLiteral("Error while loading horizontal eye position samples!"));
    // The reader's reason is the box's detail.
    QCOMPARE(l.reason,
             QStringLiteral("VexaReader::checkIntegrity() - the file holds %1 packets, "
                            "its header says %2")
                 .arg(r.packetCount - 2)
                 .arg(r.packetCount));
}

void TestEyeSignalLoader::fileChangedSinceItsHeaderWasRead_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("untouched") << "none" << false;
    QTest::newRow("another calibration saved") << "calibration" << true;
    QTest::newRow("replaced by a recording of other signals") << "replaced" << true;
    QTest::newRow("removed") << "removed" << true;
}

// The window reads the header, asks the user which signals to use, and only
// then loads them: signals of a file whose header is no longer the one read
// would be calibrated and placed by the wrong table, so they are refused.
void TestEyeSignalLoader::fileChangedSinceItsHeaderWasRead()
{
    QFETCH(QString, change);
    QFETCH(bool, refused);
    const int rate = 250;
    const EyeRecording::Signal h
        = eyeSignal("eye movement - horizontal", movements(rate, rate, 1.0), true, 50.0, 10.0);
    const EyeRecording::Signal v
        = eyeSignal("eye movement - vertical", movements(rate, rate, -2.0), true, 100.0, 0.0);
    TestRecording::Recording r = EyeRecording::recording({h, v}, quint32(rate));
    // The header is read between the first write and the change, and load() gets that older copy.
    // The helper cannot be used here because it reads the header right before loading and would
    // never see a difference.
    const QString path = write(r);
    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    if (change == QLatin1String("calibration")) {
        r.channels[0].factor = 20.0;
        QVERIFY(TestRecording::writeFile(path, r));
    } else if (change == QLatin1String("replaced")) {
        // The same two signals in the opposite order: rate and number of signals are unchanged,
        // but index 0 now means the vertical signal. Comparing only those figures would miss it.
        QVERIFY(TestRecording::writeFile(path, EyeRecording::recording({v, h}, quint32(rate))));
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }
    QList<EyeSignalTrack> tracks = emptyTracks();
    tracks[0].sourceIndex = 0;
    tracks[2].sourceIndex = 1;
    int tracksInUse = 0;
    // Both signals are calibrated, so no prompt is due. If one came it would cancel, and the
    // cancel message would not match the text expected below.
    const QString error = EyeSignalLoader::load(tracks, tracksInUse, path, header, rate, false,
                                                [](const QString &, double *) { return false; });
    QCOMPARE(error,
             refused ? QStringLiteral("The file rec.vexa changed while it was read.") : QString());
    QCOMPARE(tracksInUse, refused ? 0 : 4);
}

void TestEyeSignalLoader::readsTheFileOnce_data()
{
    QTest::addColumn<QVector<int>>("sources");
    QTest::newRow("one signal") << QVector<int> {2, -1, -1, -1};
    QTest::newRow("one eye") << QVector<int> {0, 1, -1, -1};
    QTest::newRow("both eyes") << QVector<int> {0, 1, 2, 3};
}

// The eye signals come from one pass over the packets, block by block, each
// block told to the progress; the samples are those each signal holds.
void TestEyeSignalLoader::readsTheFileOnce()
{
    QFETCH(QVector<int>, sources);
    const int rate = 1000;
    // Four signals of 200,000 samples at two bytes each make the 1.6 MB. The file must be larger
    // than one block, or the check for at least three progress steps could not hold.
    const int count = 200 * rate; // 1.6 MB of packets: four blocks
    QVector<EyeRecording::Signal> eyeSignals;
    for (int i = 0; i < 4; ++i)
        eyeSignals << eyeSignal("eye", movements(rate, count, i * 5.0), i % 2 == 0, 40.0, 2.0);
    const QString path = write(EyeRecording::recording(eyeSignals, quint32(rate)));
    const qint64 fileSize = QFileInfo(path).size();
    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    QList<EyeSignalTrack> tracks = emptyTracks();
    for (int r = 0; r < 4; ++r)
        tracks[2 * r].sourceIndex = sources[r];
    int tracksInUse = 0;
    QVector<quint64> steps;
    quint64 total = 0;
    const auto progress = [&](quint64 done, quint64 of) {
        steps << done;
        total = of;
    };
    // Filled beforehand to show that a successful load clears the reason, so that a text from an
    // earlier failure is not shown again.
    QString reason = QStringLiteral("stale");
    QString error;
    {
        // The inner block limits the counting to the load. The header was read before it, so the
        // bytes counted are those load() reads itself, including its own look at the header.
        CountedReads counted(path);
        QVERIFY(counted.isActive());
        error = EyeSignalLoader::load(
            tracks, tracksInUse, path, header, rate, false,
            [](const QString &, double *factor) {
                *factor = 40.0;
                return true;
            },
            progress, &reason);
        // The header, then the packets once; four signals read one by one
        // took the packets four times.
        QVERIFY2(
            CountedReads::bytes() >= fileSize && CountedReads::bytes() < fileSize + 65536,
            qPrintable(
                QStringLiteral("%1 bytes read of %2").arg(CountedReads::bytes()).arg(fileSize)));
    }
    QCOMPARE(error, QString());
    QCOMPARE(reason, QString());
    // Progress is counted in packets, not bytes. The steps may repeat a value but not go back, and
    // the last one has to reach the total so that a progress bar ends full.
    QCOMPARE(total, quint64(header.packetCount()));
    QVERIFY2(steps.size() >= 3, qPrintable(QString::number(steps.size())));
    QCOMPARE(steps.last(), total);
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    for (int d = 0; d < tracksInUse; d += 2) {
        const EyeRecording::Signal &s = eyeSignals[sources[d / 2]];
        // The uncalibrated ones by the factor given, with no offset.
        compareSamples(tracks[d].samples,
                       s.calibrated ? EyeRecording::stored(s) : EyeRecording::stored(s, 40.0, 0.0));
    }
}

void TestEyeSignalLoader::failedReadSaysSo_data()
{
    QTest::addColumn<double>("at"); // where the reads fail, as a part of the file
    QTest::newRow("first packets") << 0.1;
    QTest::newRow("middle") << 0.5;
    QTest::newRow("last packet") << 0.999;
}

// A read that fails is no change of the file: the user is told it could not
// be read, and why.
void TestEyeSignalLoader::failedReadSaysSo()
{
    QFETCH(double, at);
    const int rate = 1000;
    const EyeRecording::Signal h
        = eyeSignal("eye movement - horizontal", movements(rate, 100 * rate, 1.0), true);
    const EyeRecording::Signal v
        = eyeSignal("eye movement - vertical", movements(rate, 100 * rate, -2.0), true);
    const QString path = write(EyeRecording::recording({h, v}, quint32(rate)));
    VexaHeader header;
    QVERIFY(header.load(VexaString(path)));
    QList<EyeSignalTrack> tracks = emptyTracks();
    tracks[0].sourceIndex = 0;
    tracks[2].sourceIndex = 1;
    int tracksInUse = 0;
    QString reason;
    // Set up after the file is written and its header read, because from here on reads of this
    // path fail from the given offset. With 0.5 the first half of the file can still be read, so
    // the loader has samples in hand when the error comes.
    FailingReads failing(path, qint64(at * QFileInfo(path).size()));
    QVERIFY(failing.isActive());
    const QString error = EyeSignalLoader::load(
        tracks, tracksInUse, path, header, rate, false,
        [](const QString &, double *) { return false; }, {}, &reason);
    QCOMPARE(error, QStringLiteral("The file rec.vexa could not be read."));
    // This is the system's text for EIO. Finding it in the reason shows that the cause was passed
    // on and not replaced by a general message.
    QVERIFY2(reason.contains(QStringLiteral("Input/output error")), qPrintable(reason));
    // A load that fails part of the way must not announce tracks, whatever it had read by then.
    QCOMPARE(tracksInUse, 0);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEyeSignalLoader)
#include "tst_eyesignalloader.moc"
