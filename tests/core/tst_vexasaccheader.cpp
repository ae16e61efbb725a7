/*
 * Checks how VexaSaccHeader reads and writes .sacc files, largely against bytes that
 * SaccFileBuilder lays out independently. Many current-version tests start from sampleHeader(),
 * which contentOf() translates for the builder; old-version tests build a file from oldContent()
 * and compare the loaded header with expectedOld(). Both paths meet in difference(), which returns
 * an empty array for equal headers and otherwise names the first field that differs. init() gives
 * each test run a fresh temporary folder, so no files pass from one to the next. A new stored
 * field has to be added to content, expectation and comparison, or it goes untested.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "saccfilebuilder.h"
#include "vexasaccheader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {

// Gives the fields of one block different values, so that two swapped fields show up in a
// comparison. The fractions are multiples of 1/8, which a double holds exactly, so sameEye() can
// compare with ==. eye(1000) runs from 1000 to 1040, a duration of 41 with both ends counted, and
// has manual 1000 % 3 - 1 = 0, while 1100 gives 1 and 1200 gives -1.
SaccadeEye eye(int base)
{
    SaccadeEye e;
    e.start = base;
    e.end = base + 40;
    e.duration = 41;
    e.fixation = base - 7;
    e.manual = base % 3 - 1;
    e.amplitude = base + 0.125;
    e.peakVelocity = base + 0.25;
    e.meanVelocity = base + 0.375;
    e.peakAcceleration = base + 0.5;
    e.extra = base + 0.625;
    e.amplitudeH = -base - 0.75;
    e.startH = base + 0.875;
    e.endH = base + 1.125;
    e.amplitudeV = base + 1.25;
    e.startV = -base - 1.375;
    e.endV = base + 1.5;
    return e;
}

// As in eye(), the length counts both end samples: 5000 to 5090 makes 91. The fractions are exact
// in binary, so sameBlink() can use ==.
BlinkRecord blink(unsigned base)
{
    BlinkRecord b;
    b.start = base;
    b.end = base + 90;
    b.length = 91;
    b.peaksDistance = 33;
    b.amplitude1 = base + 0.25;
    b.amplitude2 = base + 0.5;
    b.relation = 0.75;
    return b;
}

// A header whose every stored field differs from the initial state.
VexaSaccHeader sampleHeader()
{
    VexaSaccHeader h;
    // The byte 0xE9 followed by 't' is not valid UTF-8, so these paths come back unchanged only if
    // they are stored byte for byte, with no conversion of text encoding.
    h.setDataFile("/data/rec/\xE9t\xE9 01.vexa", "rec/\xE9t\xE9 01.vexa");
    // The line break and the percent signs must survive too: text passed through a formatting step
    // would lose "%1".
    h.notes = "first line\r\nsecond 100% and %1";
    h.blinksFromHorizontal = true;
    h.mode = VexaSaccHeader::Binocular;
    // Channels 1 to 4 land in blocks 0 to 3 in memory, as channels_data() tabulates. Each gets its
    // own index, factor and offset, so that a wrong block order cannot go unnoticed.
    h.setChannel(1, 4, 12.5, -3.25); // right horizontal
    h.setChannel(2, 5, 13.5, 4.25); // right vertical
    h.setChannel(3, 2, 14.5, -5.25); // left horizontal
    h.setChannel(4, 3, 15.5, 6.25); // left vertical
    h.detectionParams.local = 7;
    h.detectionParams.gap = 30;
    h.detectionParams.min_time = 15;
    h.detectionParams.max_time = 300;
    h.detectionParams.init_vel = 0.0125;
    h.detectionParams.min_speed = 0.05;
    h.detectionParams.min_slope = 0.001;
    h.samplingPeriodMs = 4;
    h.samplingSamples = 1000;
    h.durationMs = 3600000;
    for (int i = 0; i < 3; ++i) {
        VexaSaccade s;
        // The bases are 1000, 1100, 1200 for the first saccade, then 2000 and so on up to 3200.
        // Every block ends after it starts and starts above zero, which saveAs() demands of the
        // blocks that the mode uses.
        for (int b = 0; b < 3; ++b)
            s.eyes[size_t(b)] = eye(1000 * (i + 1) + 100 * b);
        // The middle saccade is marked as not accepted although the file does not keep this flag:
        // roundTrip() expects all of them accepted after loading, and difference() leaves the flag
        // out.
        s.accepted = i != 1;
        h.saccades.push_back(s);
    }
    h.blinks = {blink(5000), blink(9000)};
    return h;
}

// The same content as the builder writes it.
SaccFileContent contentOf(const VexaSaccHeader &h)
{
    SaccFileContent c;
    c.dataFileAbsolute = h.dataFileAbsolute.c_str();
    c.dataFileRelative = h.dataFileRelative.c_str();
    c.notes = h.notes.c_str();
    c.blinksFromHorizontal = h.blinksFromHorizontal;
    c.samplingPeriodMs = h.samplingPeriodMs;
    c.samplingSamples = h.samplingSamples;
    c.mode = h.mode;
    // The file holds the left eye's pair before the right eye's, while memory has them the other
    // way round. The first stored block is therefore channels[2], here signal 2 with factor 14.5,
    // and the third is channels[0], signal 4 with factor 12.5.
    const int fileOrder[4] = {2, 3, 0, 1};
    for (int k = 0; k < 4; ++k) {
        c.signalIndex[k] = h.channels[size_t(fileOrder[k])].signalIndex;
        c.factor[k] = h.channels[size_t(fileOrder[k])].factor;
        c.offset[k] = h.channels[size_t(fileOrder[k])].offset;
    }
    c.local = h.detectionParams.local;
    c.gap = h.detectionParams.gap;
    c.minTime = h.detectionParams.min_time;
    c.maxTime = h.detectionParams.max_time;
    c.initVel = h.detectionParams.init_vel;
    c.minSpeed = h.detectionParams.min_speed;
    c.minSlope = h.detectionParams.min_slope;
    c.durationMs = h.durationMs;
    c.saccades = h.saccades;
    c.blinks = h.blinks;
    return c;
}

// The comparison is exact, without a tolerance, because a stored double has to come back bit for
// bit. A NaN differs from itself, so a block holding one would be reported as different.
bool sameEye(const SaccadeEye &a, const SaccadeEye &b)
{
    return a.start == b.start && a.end == b.end && a.duration == b.duration
        && a.fixation == b.fixation && a.manual == b.manual && a.amplitude == b.amplitude
        && a.peakVelocity == b.peakVelocity && a.meanVelocity == b.meanVelocity
        && a.peakAcceleration == b.peakAcceleration && a.extra == b.extra
        && a.amplitudeH == b.amplitudeH && a.startH == b.startH && a.endH == b.endH
        && a.amplitudeV == b.amplitudeV && a.startV == b.startV && a.endV == b.endV;
}

bool sameBlink(const BlinkRecord &a, const BlinkRecord &b)
{
    return a.start == b.start && a.end == b.end && a.length == b.length
        && a.peaksDistance == b.peaksDistance && a.amplitude1 == b.amplitude1
        && a.amplitude2 == b.amplitude2 && a.relation == b.relation;
}

// Compares everything the file stores; returns the first difference.
QByteArray difference(const VexaSaccHeader &a, const VexaSaccHeader &b)
{
    // Some members are deliberately outside this comparison: version, fileName, lastError,
    // min_amp, max_amp and each saccade's accepted flag. Tests that care about them check them one
    // by one.
    if (!(a.dataFileAbsolute == b.dataFileAbsolute))
        return "dataFileAbsolute";
    if (!(a.dataFileRelative == b.dataFileRelative))
        return "dataFileRelative";
    if (!(a.notes == b.notes))
        return "notes";
    if (a.blinksFromHorizontal != b.blinksFromHorizontal)
        return "blinksFromHorizontal";
    if (a.mode != b.mode)
        return "mode";
    // The block number in the result is the index in memory, not the position in the file; block 0
    // is the third one stored.
    for (size_t k = 0; k < 4; ++k)
        if (a.channels[k].signalIndex != b.channels[k].signalIndex
            || a.channels[k].factor != b.channels[k].factor
            || a.channels[k].offset != b.channels[k].offset)
            return "channel block " + QByteArray::number(int(k));
    const SaccadeDetectionParams &p = a.detectionParams, &q = b.detectionParams;
    if (p.local != q.local || p.gap != q.gap || p.min_time != q.min_time || p.max_time != q.max_time
        || p.init_vel != q.init_vel || p.min_speed != q.min_speed || p.min_slope != q.min_slope)
        return "detectionParams";
    if (a.samplingPeriodMs != b.samplingPeriodMs || a.samplingSamples != b.samplingSamples)
        return "sampling";
    // The current version has no place for this value: after a resave it reads back as 0.0,
    // whatever the old file gave. It is compared so that loading an old version is checked for it.
    if (a.ratePrecision != b.ratePrecision)
        return "ratePrecision";
    if (a.durationMs != b.durationMs)
        return "durationMs";
    // The sizes must be known to agree before the loop below, which indexes both lists with the
    // range of the first.
    if (a.saccades.size() != b.saccades.size())
        return "saccade count";
    // Saccades and blocks count from 0 in this result, whereas the messages of saveAs() count
    // saccades from 1.
    for (size_t i = 0; i < a.saccades.size(); ++i)
        for (size_t e = 0; e < 3; ++e)
            if (!sameEye(a.saccades[i].eyes[e], b.saccades[i].eyes[e]))
                return "saccade " + QByteArray::number(int(i)) + " block "
                    + QByteArray::number(int(e));
    if (a.blinks.size() != b.blinks.size())
        return "blink count";
    for (size_t i = 0; i < a.blinks.size(); ++i)
        if (!sameBlink(a.blinks[i], b.blinks[i]))
            return "blink " + QByteArray::number(int(i));
    return QByteArray();
}

// Reads four bytes with the most significant first, so 00 00 00 13 (hex) gives 19. The caller must
// make sure that offset + 3 lies inside the array.
quint32 wordAt(const QByteArray &bytes, int offset)
{
    quint32 v = 0;
    // The cast to quint8 matters where char is signed: a byte such as 0xA0 would otherwise be
    // widened to 0xFFFFFFA0 and overwrite the bytes already collected.
    for (int k = 0; k < 4; ++k)
        v = (v << 8) | quint8(bytes.at(offset + k));
    return v;
}

VexaString local(const QString &path)
{
    return VexaString(path);
}

// Old-version content shared by the version table: values that each version
// stores in its own way.
SaccFileContent oldContent(quint32 version)
{
    // Both generations of fields are filled whatever the version is: the single signal and
    // oldSaccades count up to version 16, the four blocks and saccades from version 17 on. Which
    // of them a version really keeps is spelled out in expectedOld().
    SaccFileContent c;
    c.version = version;
    c.dataFileAbsolute = "/abs/eyes.vexa";
    c.dataFileRelative = "eyes.vexa";
    c.notes = "old notes";
    c.blinksFromHorizontal = 1;
    // Three rates that differ on purpose, so that a reader using the wrong field is caught: 1000
    // samples in 2000 ms is 500 Hz from version 10 on, 500.25 Hz belongs to versions 7 to 9, and
    // 250 Hz to versions up to 6.
    c.samplingPeriodMs = 2000;
    c.samplingSamples = 1000;
    c.rateHz = 500.25;
    c.rateHzInt = 250;
    c.mode = VexaSaccHeader::Monocular;
    const qint32 indices[4] = {6, 7, 8, 9};
    for (int k = 0; k < 4; ++k) {
        c.signalIndex[k] = indices[k];
        c.factor[k] = 10.5 + k;
        c.offset[k] = -1.5 - k;
    }
    // These two describe the only signal of versions up to 16. Index 3 does not occur among the
    // four blocks above, so a mix-up of the two layouts shows.
    c.signalIndex0 = 3;
    c.factor0 = 200.0;
    c.unit = "deg";
    c.divisorX = 4;
    c.local = 6;
    c.gap = 20;
    c.minTime = 10;
    c.maxTime = 250;
    c.initVel = 0.0625;
    c.minSpeed = 0.03125;
    // Versions up to 6 hold the minimum speed as this whole number, which the reader divides by
    // twice divisorX: 40 / (2 * 4) = 5.
    c.minSpeedInt = 40;
    c.minSlope = 0.0078125;
    c.durationMs = 123456;
    OldSaccadeRecord r;
    r.start = 100;
    r.end = 140;
    r.duration = 41;
    r.fixation = 100;
    r.manual = 1;
    // Halves are chosen because early versions keep whole numbers here: the lost .5 shows whether
    // the reader applied the right layout.
    r.amplitudeH = 12.5;
    r.startH = -3.5;
    r.endH = 9.5;
    r.peakVelocity = 400.5;
    r.meanVelocity = 24.0;
    r.peakAcceleration = 7.25;
    r.extra = 0.125;
    c.oldSaccades = {r, r};
    // The second record differs in its ends only, which is enough to notice records that are read
    // twice or in the wrong order.
    c.oldSaccades[1].start = 300;
    c.oldSaccades[1].end = 340;
    c.saccades = {VexaSaccade(), VexaSaccade()};
    c.saccades[0].eyes = {eye(100), eye(200), eye(300)};
    c.saccades[1].eyes = {eye(400), eye(500), eye(600)};
    c.blinks = {blink(700)};
    return c;
}

// What the reader must make of oldContent(version), field by field from the
// layout of each version.
VexaSaccHeader expectedOld(quint32 v)
{
    // The thresholds below state when a field entered the format or changed its form. A field that
    // a version lacks keeps the value of a newly constructed header, so nothing is assigned for
    // it.
    const SaccFileContent c = oldContent(v);
    VexaSaccHeader h;
    if (v >= 11)
        h.dataFileAbsolute = c.dataFileAbsolute.constData();
    h.dataFileRelative = c.dataFileRelative.constData();
    h.notes = c.notes.constData();
    if (v >= 10) {
        h.samplingPeriodMs = 2000;
        h.samplingSamples = 1000;
    } else {
        // A rate in hertz becomes a number of samples over a period of 1000000 ms, which keeps
        // three decimals: 500.25 Hz turns into 500250 samples and 250 Hz into 250000.
        h.samplingPeriodMs = 1000000;
        h.samplingSamples = v >= 7 ? 500250 : 250000;
        // Known to a thousandth as read, or in whole hertz.
        h.ratePrecision = v >= 7 ? 0.001 : 1.0;
    }
    if (v >= 17) {
        h.mode = c.mode;
        // The stored blocks 0 to 3 belong to channels 3, 4, 1 and 2, the same left-before-right
        // order that contentOf() applies. Signals 6 and 7 are thus the left eye's, 8 and 9 the
        // right eye's.
        h.setChannel(3, 6, 10.5, -1.5);
        h.setChannel(4, 7, 11.5, -2.5);
        h.setChannel(1, 8, 12.5, -3.5);
        h.setChannel(2, 9, 13.5, -4.5);
    } else {
        // Versions up to 6 store the inverse of the factor, so the 200.0 in the file becomes 1 /
        // 200 = 0.005. There is no stored offset, hence 0.0.
        h.setChannel(0, 3, v <= 6 ? 0.005 : 200.0, 0.0);
    }
    h.detectionParams.local = 6;
    h.detectionParams.gap = 20;
    h.detectionParams.min_time = 10;
    h.detectionParams.max_time = 250;
    h.detectionParams.init_vel = v >= 14 ? 0.0625 : 0.0;
    h.detectionParams.min_speed = v >= 7 ? 0.03125 : 5.0; // 40 / (2 * 4)
    h.detectionParams.min_slope = 0.0078125;
    h.durationMs = v >= 4 ? 123456 : 0;
    if (v >= 17) {
        h.saccades = c.saccades;
    } else {
        for (const OldSaccadeRecord &r : c.oldSaccades) {
            VexaSaccade s;
            // One old record fills block 0 alone; the other two blocks keep their initial values.
            SaccadeEye &e = s.eyes[0];
            e.start = qint32(r.start);
            e.end = qint32(r.end);
            e.duration = qint32(r.duration);
            e.fixation = qint32(r.fixation);
            e.manual = qint32(r.manual);
            // Before version 8 the position values are whole numbers, cut towards zero: 12.5
            // becomes 12, and -3.5 below becomes -3 rather than -4.
            e.amplitudeH = v >= 8 ? 12.5 : 12.0;
            // Without the calibration flag the values are already in the
            // signal's units: a one-signal saccade's amplitude is its
            // horizontal one.
            e.amplitude = e.amplitudeH;
            e.startH = v >= 8 ? -3.5 : -3.0;
            e.endH = v >= 8 ? 9.5 : 9.0;
            // Before version 7 velocities are whole numbers as well, and are divided by twice
            // divisorX, 2 * 4 = 8. The fraction of 400.5 is already gone when the division takes
            // place.
            e.peakVelocity = v >= 7 ? 400.5 : 50.0; // 400 / 8
            e.meanVelocity = v >= 7 ? 24.0 : 3.0; // 24 / 8
            e.peakAcceleration = 7.25;
            e.extra = v >= 3 ? 0.125 : 0.0;
            h.saccades.push_back(s);
        }
    }
    if (v >= 18)
        h.blinks = c.blinks;
    return h;
}

} // namespace

// The private slots are run by Qt Test: a slot whose name ends in _data supplies the rows for the
// test of the same name, and init() runs before each test and before each of its rows.
class TestVexaSaccHeader : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void initialState();
    void roundTrip();
    void writtenLayout();
    void texts_data();
    void texts();
    void resaveWritesCurrentVersion();

    void olderVersions_data();
    void olderVersions();
    void rawCalibratedSaccades_data();
    void rawCalibratedSaccades();
    void oldAmplitudes_data();
    void oldAmplitudes();
    void damagedRatesStayDefined();
    void samplingRate_data();
    void samplingRate();

    void refused_data();
    void refused();
    void damaged_data();
    void damaged();
    void unreadableFiles();
    void trailingBytesAreIgnored();

    void saveNeedsFileName();
    void saveAsFailureKeepsTarget_data();
    void saveAsFailureKeepsTarget();
    void failedWriteIsReported();
    void writesOnlyWhatOpens_data();
    void writesOnlyWhatOpens();
    void replacesLongerFile();
    void followsLink();
    void longNames_data();
    void longNames();

    void channels_data();
    void channels();
    void modeNames();
    void checkValues();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList leftovers() const;

    // Owns the folder of the running test. Replacing or destroying the object removes the folder
    // with its contents, so a path from path() is of no use after the next init().
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVexaSaccHeader::init()
{
    // A new folder for every row lets tests reuse fixed names such as "run.sacc" and lets
    // leftovers() start from an empty folder.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QStringList TestVexaSaccHeader::leftovers() const
{
    // Finds temporary files that a save left beside its target. Hidden files have to be asked for,
    // because QDir omits them by default, and subfolders are not searched.
    return QDir(m_dir->path()).entryList(QStringList() << "*.tmp", QDir::Files | QDir::Hidden);
}

void TestVexaSaccHeader::initialState()
{
    VexaSaccHeader h = sampleHeader();
    // These values differ from the initial ones so that the checks below can tell what reset()
    // overwrites and what it leaves alone.
    h.detectionParams.min_amp = 2.5;
    h.detectionParams.max_amp = 45.0;
    h.fileName = "x.sacc";
    h.lastError = "kept";
    h.version = 7;
    h.reset();
    QCOMPARE(h.version, 19u);
    QVERIFY(h.fileName.isEmpty());
    QCOMPARE(h.mode, 1u);
    // Index -1 means that no signal is assigned. Channels 3 and 4 are asked because sampleHeader()
    // had set both.
    QCOMPARE(h.signalIndex(3), -1);
    QCOMPARE(h.calibrationFactor(4), 1.0);
    QCOMPARE(h.samplingPeriodMs, 1u);
    QCOMPARE(h.samplingSamples, 1u);
    QCOMPARE(difference(h, VexaSaccHeader()), QByteArray());
    // Not held by the file, so reset leaves them; nor does it clear the error.
    QCOMPARE(h.detectionParams.min_amp, 2.5);
    QCOMPARE(h.detectionParams.max_amp, 45.0);
    QCOMPARE(QByteArray(h.lastError.c_str()), QByteArray("kept"));
}

void TestVexaSaccHeader::roundTrip()
{
    VexaSaccHeader h = sampleHeader();
    const QString file = path("run.sacc");
    QVERIFY2(h.saveAs(local(file)), h.lastError.c_str());
    QCOMPARE(h.fileName.toQString(), file);
    QVERIFY(h.lastError.isEmpty());

    VexaSaccHeader back;
    // The amplitude limits are not in the file, so load() must leave them as they are, while the
    // version set to 3 here must end up as 19.
    back.detectionParams.min_amp = 1.25;
    back.detectionParams.max_amp = 77.0;
    back.version = 3;
    QVERIFY2(back.load(local(file)), back.lastError.c_str());
    QCOMPARE(difference(back, h), QByteArray());
    QCOMPARE(back.version, 19u);
    QCOMPARE(back.fileName.toQString(), file);
    // The saccade that sampleHeader() marked as not accepted comes back accepted, since load() has
    // no stored flag to go by.
    for (const VexaSaccade &s : back.saccades)
        QVERIFY(s.accepted);
    QCOMPARE(back.detectionParams.min_amp, 1.25);
    QCOMPARE(back.detectionParams.max_amp, 77.0);
}

void TestVexaSaccHeader::writtenLayout()
{
    // Our writer must produce exactly the bytes of the layout, written
    // independently by the builder.
    const VexaSaccHeader h = sampleHeader();
    VexaSaccHeader writer = h;
    const QString file = path("layout.sacc");
    QVERIFY2(writer.saveAs(local(file)), writer.lastError.c_str());
    const QByteArray bytes = fileBytes(file);
    // The header takes 16541 bytes. A saccade adds 3 blocks of 5 four-byte integers and 11
    // doubles, 3 * (20 + 88) = 324, and a blink 4 integers and 3 doubles, 16 + 24 = 40. Together
    // that is 17593 bytes.
    QCOMPARE(bytes.size(), 16541 + 3 * 324 + 2 * 40);
    QCOMPARE(wordAt(bytes, 0), 0xA0C27D9Fu);
    QCOMPARE(wordAt(bytes, 4), 19u);
    // The third word is a check value and not the header's length: it is 4096 less than the 16541
    // bytes the header really takes.
    QCOMPARE(wordAt(bytes, 8), 12445u);
    const QByteArray expected = SaccFileBuilder::build(contentOf(h));
    // Looking for the first unequal byte by hand gives its offset, which leads to the field at
    // once; a failed comparison of arrays this long would not.
    for (int k = 0; k < expected.size(); ++k)
        if (bytes.at(k) != expected.at(k))
            QFAIL(qPrintable(QString("first difference at byte %1").arg(k)));
    QCOMPARE(bytes, expected);
}

void TestVexaSaccHeader::texts_data()
{
    QTest::addColumn<QByteArray>("absolute");
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<QByteArray>("storedAbsolute");
    QTest::addColumn<QByteArray>("storedNotes");

    // The end is made of another letter so that the kept part can be told apart: the first 8191
    // bytes are 8000 times 'n' and then 191 times 'm'.
    const QByteArray longNotes = QByteArray(8000, 'n') + QByteArray(500, 'm');
    QTest::newRow("notes cut to 8191 bytes")
        << QByteArray("/a.vexa") << longNotes << QByteArray("/a.vexa") << longNotes.left(8191);
    // The longest text that fits: 8191 bytes and one zero fill the field of 8192, so nothing is
    // cut.
    QTest::newRow("notes of 8191 bytes kept") << QByteArray("/a.vexa") << longNotes.left(8191)
                                              << QByteArray("/a.vexa") << longNotes.left(8191);
    // The path field has 4096 bytes, of which the last must remain zero, so 4095 of the 5000 bytes
    // are kept.
    QTest::newRow("path cut to 4095 bytes")
        << QByteArray(5000, 'p') << QByteArray() << QByteArray(4095, 'p') << QByteArray();
    QTest::newRow("percent signs verbatim")
        << QByteArray("/d/%1%2.vexa") << QByteArray("%1 %% 100% %s") << QByteArray("/d/%1%2.vexa")
        << QByteArray("%1 %% 100% %s");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TestVexaSaccHeader::texts()
{
    QFETCH(QByteArray, absolute);
    QFETCH(QByteArray, notes);
    QFETCH(QByteArray, storedAbsolute);
    QFETCH(QByteArray, storedNotes);

    VexaSaccHeader h;
    h.setDataFile(VexaString(absolute.constData()), VexaString("rel.vexa"));
    h.notes = VexaString(notes.constData());
    const QString file = path("texts.sacc");
    QVERIFY2(h.saveAs(local(file)), h.lastError.c_str());
    const QByteArray bytes = fileBytes(file);
    // With no saccades and no blinks the file consists of the header alone, and its size must not
    // depend on the length of the texts.
    QCOMPARE(bytes.size(), 16541);
    // Every field ends with at least one zero byte.
    QCOMPARE(bytes.mid(12, storedAbsolute.size()), storedAbsolute);
    // The unused rest has to be zero right up to the end of the field. For the path that was cut
    // this is exactly one byte, 4096 - 4095.
    QCOMPARE(bytes.mid(12 + storedAbsolute.size(), 4096 - storedAbsolute.size()),
             QByteArray(4096 - storedAbsolute.size(), '\0'));
    // The notes begin at 8204 = 12 + 2 * 4096, after the three leading words and 8192 bytes of
    // paths.
    QCOMPARE(bytes.mid(8204, storedNotes.size()), storedNotes);
    QCOMPARE(bytes.mid(8204 + storedNotes.size(), 8192 - storedNotes.size()),
             QByteArray(8192 - storedNotes.size(), '\0'));

    VexaSaccHeader back;
    QVERIFY2(back.load(local(file)), back.lastError.c_str());
    QCOMPARE(QByteArray(back.dataFile(true).c_str()), storedAbsolute);
    QCOMPARE(QByteArray(back.dataFile(false).c_str()), QByteArray("rel.vexa"));
    QCOMPARE(QByteArray(back.notes.c_str()), storedNotes);
}

void TestVexaSaccHeader::resaveWritesCurrentVersion()
{
    // All versions run in one test and so share a folder, which is why the version is part of both
    // file names.
    for (quint32 v = 1; v <= 18; ++v) {
        const QString old = path(QString("v%1.sacc").arg(v));
        QVERIFY(SaccFileBuilder::writeFile(old, SaccFileBuilder::build(oldContent(v))));
        VexaSaccHeader h;
        QVERIFY2(h.load(local(old)), h.lastError.c_str());
        const QString file = path(QString("v%1-new.sacc").arg(v));
        QVERIFY2(h.saveAs(local(file)), h.lastError.c_str());
        const QByteArray bytes = fileBytes(file);
        QCOMPARE(wordAt(bytes, 4), 19u);
        QCOMPARE(wordAt(bytes, 8), 12445u);
        VexaSaccHeader back;
        QVERIFY2(back.load(local(file)), back.lastError.c_str());
        // The copy holds the pair as read, which a pair states exactly.
        VexaSaccHeader expected = expectedOld(v);
        expected.ratePrecision = 0.0;
        QCOMPARE(difference(back, expected), QByteArray());
    }
}

void TestVexaSaccHeader::olderVersions_data()
{
    QTest::addColumn<quint32>("version");
    for (quint32 v = 1; v <= 18; ++v)
        QTest::addRow("version %u", v) << v;
}

void TestVexaSaccHeader::olderVersions()
{
    QFETCH(quint32, version);
    // The builder's layout must agree with the check values: the header is
    // as long as the value up to version 10, 4096 longer from version 11 on,
    // 4092 longer for versions 16 and 17.
    const int extra = version < 11 ? 0 : (version == 16 || version == 17) ? 4092 : 4096;
    // For version 9 the check value and the length are both 12429. From version 11 on the
    // difference is mostly 4096, the size of the absolute path field that came in with that
    // version.
    QCOMPARE(SaccFileBuilder::headerLength(version),
             int(SaccFileBuilder::checkValue(version)) + extra);

    const QString file = path("old.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, SaccFileBuilder::build(oldContent(version))));
    VexaSaccHeader h;
    QVERIFY2(h.load(local(file)), h.lastError.c_str());
    // Loading converts to the current version in memory, so the number found in the file is not
    // kept.
    QCOMPARE(h.version, 19u);
    QCOMPARE(difference(h, expectedOld(version)), QByteArray());
    // Compares with plain constants instead of expectedOld(), so that a mistake in that function
    // cannot hide a wrong amplitude.
    if (version <= 16) {
        for (const VexaSaccade &s : h.saccades)
            QCOMPARE(s.eyes[0].amplitude, version >= 8 ? 12.5 : 12.0);
    }
    // Only the newest version knows where blinks were detected.
    QVERIFY(!h.blinksFromHorizontal);
}

void TestVexaSaccHeader::rawCalibratedSaccades_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<double>("storedFactor");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("rate");

    // Versions up to 6 keep the inverse factor and the rate in whole Hz.
    QTest::newRow("version 2") << 2u << 0.25 << 4.0 << 250.0;
    QTest::newRow("version 6") << 6u << 0.25 << 4.0 << 250.0;
    // A factor this small is taken as it stands and not inverted, otherwise 1 / 0.000001 would
    // give 1000000. The saccades are then divided by the tiny factor itself, so 12 becomes
    // 12000000.
    QTest::newRow("version 6, tiny factor kept") << 6u << 0.000001 << 0.000001 << 250.0;
    QTest::newRow("version 8") << 8u << 4.0 << 4.0 << 500.25;
    QTest::newRow("version 12") << 12u << 4.0 << 4.0 << 500.0;
    QTest::newRow("version 16") << 16u << 4.0 << 4.0 << 500.0;
}

void TestVexaSaccHeader::rawCalibratedSaccades()
{
    QFETCH(quint32, version);
    QFETCH(double, storedFactor);
    QFETCH(double, factor);
    QFETCH(double, rate);

    SaccFileContent c = oldContent(version);
    // With this flag set the saccade values are raw, and the reader has to convert them: positions
    // by the factor, velocities and accelerations by the sampling rate as well.
    c.oldCalibration = 1;
    c.factor0 = storedFactor;
    c.samplingPeriodMs = 2000; // 500 Hz from version 10 on
    c.samplingSamples = 1000;
    c.oldSaccades.resize(1);
    const QString file = path("raw.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, SaccFileBuilder::build(c)));
    VexaSaccHeader h;
    QVERIFY2(h.load(local(file)), h.lastError.c_str());
    QCOMPARE(h.calibrationFactor(0), factor);
    QCOMPARE(h.saccades.size(), size_t(1));

    // Taken as a copy because the header returned by expectedOld() is gone at the end of this
    // statement; a reference into it would dangle.
    const SaccadeEye plain = expectedOld(version).saccades.at(0).eyes[0];
    const SaccadeEye &e = h.saccades[0].eyes[0];
    QCOMPARE(e.start, plain.start);
    QCOMPARE(e.duration, plain.duration);
    // For version 8 this is 12.5 / 4 = 3.125. For version 2 the stored 12.5 has first lost its
    // fraction, giving 12 / 4 = 3.
    QCOMPARE(e.amplitudeH, plain.amplitudeH / factor);
    QCOMPARE(e.startH, plain.startH / factor);
    QCOMPARE(e.endH, plain.endH / factor);
    QCOMPARE(e.amplitude, e.amplitudeH);
    // The single signal serves both directions here: the vertical values repeat the horizontal
    // ones, which does not happen when the flag is off.
    QCOMPARE(e.amplitudeV, e.amplitudeH);
    QCOMPARE(e.startV, e.startH);
    QCOMPARE(e.endV, e.endH);
    // Raw velocities are per sample, so the rate turns them into values per second: for version 12
    // that is 400.5 / 4 * 500 = 50062.5. QCOMPARE allows for rounding between doubles, so the
    // order of the operations is not critical.
    QCOMPARE(e.peakVelocity, plain.peakVelocity / factor * rate);
    QCOMPARE(e.meanVelocity, plain.meanVelocity / factor * rate);
    // An acceleration is per sample twice over, hence the rate squared: for version 12, 7.25 / 4 *
    // 500 * 500 = 453125.
    QCOMPARE(e.peakAcceleration, plain.peakAcceleration / factor * rate * rate);
    QCOMPARE(e.extra, plain.extra);
}

// A one-signal saccade's amplitude is its horizontal one, whether the old
// file kept raw values (converted with the factor) or values in the
// signal's units.
void TestVexaSaccHeader::oldAmplitudes_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("amplitude");
    for (quint32 v : {8u, 12u, 16u}) {
        // Both rows must end at 5.0: with the flag off the value is taken as stored, with the flag
        // set 20 is divided by the factor 4. Applying the factor regardless would give 1.25 in the
        // first row.
        QTest::addRow("version %u, calibration flag off", v) << v << false << 5.0 << 5.0;
        QTest::addRow("version %u, calibration flag set", v) << v << true << 20.0 << 5.0;
    }
    // The sign gives the direction and must survive in the amplitude; taking an absolute value
    // would turn this into 5.0.
    QTest::newRow("version 12, flag off, leftwards") << 12u << false << -5.0 << -5.0;
    QTest::newRow("version 4, flag off, whole degrees") << 4u << false << 5.0 << 5.0;
}

void TestVexaSaccHeader::oldAmplitudes()
{
    QFETCH(quint32, version);
    QFETCH(bool, raw);
    QFETCH(double, stored);
    QFETCH(double, amplitude);
    SaccFileContent c = oldContent(version);
    c.oldCalibration = raw ? 1 : 0;
    // Both numbers mean a factor of 4, because versions up to 6 store its inverse.
    c.factor0 = version <= 6 ? 0.25 : 4.0;
    for (OldSaccadeRecord &r : c.oldSaccades)
        r.amplitudeH = stored;
    const QString file = path("amplitudes.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, SaccFileBuilder::build(c)));
    VexaSaccHeader h;
    QVERIFY2(h.load(local(file)), h.lastError.c_str());
    QCOMPARE(h.saccades.size(), size_t(2));
    for (const VexaSaccade &s : h.saccades) {
        QCOMPARE(s.eyes[0].amplitudeH, amplitude);
        QCOMPARE(s.eyes[0].amplitude, amplitude);
    }
}

void TestVexaSaccHeader::damagedRatesStayDefined()
{
    // Damaged rates must not make the conversion to an integer count undefined.
    const double rates[] = {-5.0, 1e300, std::numeric_limits<double>::quiet_NaN()};
    // The expected counts in the same order: a negative rate gives 0, a huge one the largest
    // 32-bit value, and NaN gives 0. Loading still succeeds in all three cases.
    const quint32 counts[] = {0u, 4294967295u, 0u};
    for (int k = 0; k < 3; ++k) {
        // Version 8 is one of those that hold the rate as a double, so such values can really
        // occur in the file.
        SaccFileContent c = oldContent(8);
        c.rateHz = rates[k];
        const QString file = path("rate.sacc");
        QVERIFY(SaccFileBuilder::writeFile(file, SaccFileBuilder::build(c)));
        VexaSaccHeader h;
        QVERIFY2(h.load(local(file)), h.lastError.c_str());
        QCOMPARE(h.samplingSamples, counts[k]);
    }
}

void TestVexaSaccHeader::samplingRate_data()
{
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("period");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("ms");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("1000 Hz") << 1000u << 1000u << 1000.0 << 1.0;
    QTest::newRow("500 Hz") << 1u << 2u << 500.0 << 2.0;
    QTest::newRow("250 Hz") << 1u << 4u << 250.0 << 4.0;
    // The rate is samples * 1000 / period, here 300 * 1000 / 1000 = 300, and the time per sample
    // is its inverse in milliseconds, about 3.33.
    QTest::newRow("300 samples in a second") << 300u << 1000u << 300.0 << 1000.0 / 300.0;
    QTest::newRow("old file's rate in Hz") << 250000u << 1000000u << 250.0 << 4.0;
    // A rate of 0 has no time per sample, so the answer is NaN and not the infinity that 1000 / 0
    // would give.
    QTest::newRow("no samples") << 0u << 1000u << 0.0 << nan;
    // Likewise an infinite rate gives NaN and not 0 ms, which a caller could mistake for a usable
    // step.
    QTest::newRow("no period") << 1000u << 0u << inf << nan;
    QTest::newRow("neither") << 0u << 0u << nan << nan;
}

void TestVexaSaccHeader::samplingRate()
{
    QFETCH(quint32, samples);
    QFETCH(quint32, period);
    QFETCH(double, rate);
    QFETCH(double, ms);
    VexaSaccHeader h;
    h.samplingSamples = samples;
    h.samplingPeriodMs = period;
    // QCOMPARE takes two NaNs for equal.
    QCOMPARE(h.samplingRate(), rate);
    QCOMPARE(h.msPerSample(), ms);
}

void TestVexaSaccHeader::refused_data()
{
    QTest::addColumn<quint32>("magic");
    QTest::addColumn<quint32>("version");
    QTest::addColumn<qint64>("check");
    QTest::addColumn<QByteArray>("error");

    const QByteArray prefix = "VexaSaccHeader::load(const VexaString&) - ";
    QTest::newRow("magic") << 0x12345678u << 19u << qint64(-1)
                           << prefix + "invalid magic number (0x12345678)";
    // The number is padded to eight places with blanks and not with zeros: three digits leave five
    // blanks.
    QTest::newRow("small magic padded with blanks")
        << 0xABCu << 19u << qint64(-1) << prefix + "invalid magic number (0x     abc)";
    QTest::newRow("version 0") << 0xA0C27D9Fu << 0u << qint64(12382)
                               << prefix + "unknown header version (0)";
    // The check value is the valid one of version 19, so it must be the version number alone that
    // causes the refusal.
    QTest::newRow("version 20") << 0xA0C27D9Fu << 20u << qint64(12445)
                                << prefix + "unknown header version (20)";
    // 16541 is what the header really measures, yet the field has to hold 12445; a writer that
    // stored the true length would be refused.
    QTest::newRow("true header length") << 0xA0C27D9Fu << 19u << qint64(16541)
                                        << prefix + "invalid header size (16541), should be 12445";
    // A check value has to match the version in the same file: 12433 is refused here because
    // version 9 requires 12429.
    QTest::newRow("value of another version")
        << 0xA0C27D9Fu << 9u << qint64(12433)
        << prefix + "invalid header size (12433), should be 12429";
}

void TestVexaSaccHeader::refused()
{
    QFETCH(quint32, magic);
    QFETCH(quint32, version);
    QFETCH(qint64, check);
    QFETCH(QByteArray, error);

    // Versions 0 and 20 have no layout of their own, so the content of version 19 is taken and the
    // wanted number is put in below.
    SaccFileContent c = oldContent(version >= 1 && version <= 19 ? version : 19);
    c.magic = magic;
    c.version = version;
    c.checkValue = check;
    const QString file = path("refused.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, SaccFileBuilder::build(c)));

    // The header starts out full, so that the comparison below shows whether a refused file
    // changed even one of its fields. A load takes effect completely or not at all.
    VexaSaccHeader h = sampleHeader();
    h.fileName = "before.sacc";
    const VexaSaccHeader before = h;
    QVERIFY(!h.load(local(file)));
    QCOMPARE(QByteArray(h.lastError.c_str()), error);
    QCOMPARE(difference(h, before), QByteArray());
    QCOMPARE(QByteArray(h.fileName.c_str()), QByteArray("before.sacc"));
}

void TestVexaSaccHeader::damaged_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<qint64>("saccadeCount"); // -1: as many as written; 0: none written
    QTest::addColumn<qint64>("blinkCount");
    QTest::addColumn<int>("keep"); // bytes kept from the start; -1: all
    QTest::addColumn<int>("drop"); // bytes then removed from the end

    QTest::newRow("empty file") << 19u << qint64(-1) << qint64(-1) << 0 << 0;
    // Ten bytes end inside the third of the three four-byte words at the start.
    QTest::newRow("inside the first words") << 19u << qint64(-1) << qint64(-1) << 10 << 0;
    // The notes occupy bytes 8204 to 16395, so a cut at 9000 lies well within them.
    QTest::newRow("inside the notes") << 19u << qint64(-1) << qint64(-1) << 9000 << 0;
    // Without saccades and blinks the file ends with the header, so dropping one byte leaves 16540
    // of the 16541 needed.
    QTest::newRow("last header byte missing") << 19u << qint64(0) << qint64(0) << -1 << 1;
    // The last 100 bytes are the one blink of 40 bytes and 60 bytes of the second saccade.
    QTest::newRow("inside the saccades") << 19u << qint64(-1) << qint64(-1) << -1 << 100;
    QTest::newRow("last blink byte missing") << 19u << qint64(-1) << qint64(-1) << -1 << 1;
    // At 324 bytes for each saccade this count calls for more than a terabyte, so the reader must
    // report a short file instead of preparing room for that many.
    QTest::newRow("huge saccade count") << 19u << qint64(0xFFFFFFFF) << qint64(-1) << -1 << 0;
    QTest::newRow("huge blink count") << 19u << qint64(-1) << qint64(0xFFFFFFFF) << -1 << 0;
    // Two saccades are written, so a third would need 324 bytes where just the 40 bytes of the
    // blink follow.
    QTest::newRow("saccade count one too high") << 19u << qint64(3) << qint64(-1) << -1 << 0;
    QTest::newRow("old header cut") << 6u << qint64(0) << qint64(-1) << -1 << 3;
    QTest::newRow("old saccade cut") << 6u << qint64(-1) << qint64(-1) << -1 << 1;
    QTest::newRow("old huge count") << 12u << qint64(0x7FFFFFFF) << qint64(-1) << -1 << 0;
    QTest::newRow("version 18 blink cut") << 18u << qint64(-1) << qint64(-1) << -1 << 8;
}

void TestVexaSaccHeader::damaged()
{
    QFETCH(quint32, version);
    QFETCH(qint64, saccadeCount);
    QFETCH(qint64, blinkCount);
    QFETCH(int, keep);
    QFETCH(int, drop);

    SaccFileContent c = oldContent(version);
    // Zero removes the records themselves, so that the header is the end of the file. Other values
    // change the stored count alone, and the records written stay as they are.
    if (saccadeCount == 0) {
        c.saccades.clear();
        c.oldSaccades.clear();
    } else {
        c.saccadeCount = saccadeCount;
    }
    if (blinkCount == 0)
        c.blinks.clear();
    else
        c.blinkCount = blinkCount;
    QByteArray bytes = SaccFileBuilder::build(c);
    // Cutting to a length comes before dropping bytes from the end; rows use one or the other, and
    // a drop of 0 changes nothing.
    if (keep >= 0)
        bytes.truncate(keep);
    bytes.chop(drop);
    const QString file = path("damaged.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, bytes));

    VexaSaccHeader h = sampleHeader();
    h.fileName = "before.sacc";
    const VexaSaccHeader before = h;
    QVERIFY(!h.load(local(file)));
    const QString error = h.lastError.toQString();
    QVERIFY2(error.startsWith("VexaSaccHeader::load(const VexaString&) - file (" + file + ")"),
             qPrintable(error));
    // Either wording will do, since the place of the damage decides which one the reader reports.
    QVERIFY2(error.contains("short") || error.contains("truncated"), qPrintable(error));
    QCOMPARE(difference(h, before), QByteArray());
    QCOMPARE(QByteArray(h.fileName.c_str()), QByteArray("before.sacc"));
}

void TestVexaSaccHeader::unreadableFiles()
{
    VexaSaccHeader h;
    QVERIFY(!h.load(local(path("missing.sacc"))));
    QCOMPARE(h.lastError.toQString(),
             QString("VexaSaccHeader::load(const VexaString&) - can't open file (%1) (%2)")
                 .arg(path("missing.sacc"), QString::fromLocal8Bit(std::strerror(ENOENT))));

    // A folder can be found but not read as a file. Whether opening or reading fails is left open,
    // so the checks ask for the prefix and the path and not for the exact text.
    QVERIFY(QDir(m_dir->path()).mkdir("folder.sacc"));
    QVERIFY(!h.load(local(path("folder.sacc"))));
    QVERIFY2(h.lastError.toQString().startsWith("VexaSaccHeader::load(const VexaString&) - "),
             h.lastError.c_str());
    QVERIFY2(h.lastError.toQString().contains(path("folder.sacc")), h.lastError.c_str());
}

void TestVexaSaccHeader::trailingBytesAreIgnored()
{
    const QString file = path("long.sacc");
    QByteArray bytes = SaccFileBuilder::build(contentOf(sampleHeader()));
    // The bytes are not zero, so a reader that took them for further records would end up with a
    // different header.
    bytes.append(QByteArray(100, '\x7F'));
    QVERIFY(SaccFileBuilder::writeFile(file, bytes));
    VexaSaccHeader h;
    QVERIFY2(h.load(local(file)), h.lastError.c_str());
    QCOMPARE(difference(h, sampleHeader()), QByteArray());
}

void TestVexaSaccHeader::saveNeedsFileName()
{
    // sampleHeader() sets no file name, which is the case save() has to refuse. The old error text
    // is there to show that it gets replaced.
    VexaSaccHeader h = sampleHeader();
    h.lastError = "old";
    QVERIFY(!h.save());
    QCOMPARE(QByteArray(h.lastError.c_str()),
             QByteArray("VexaSaccHeader::save() - file name is empty!"));

    // Once a name is set, save() needs no argument, and success clears the error left by the
    // failed attempt.
    h.fileName = local(path("named.sacc"));
    QVERIFY2(h.save(), h.lastError.c_str());
    QVERIFY(h.lastError.isEmpty());
    VexaSaccHeader back;
    QVERIFY(back.load(local(path("named.sacc"))));
    QCOMPARE(difference(back, h), QByteArray());
}

void TestVexaSaccHeader::saveAsFailureKeepsTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QString>("reason"); // the system's
    // The reasons are compared literally with the system's messages for a missing path and for a
    // folder, so these rows depend on messages in English.
    QTest::newRow("missing folder")
        << "nofolder/x.sacc" << QByteArray("can't open file") << "No such file or directory";
    QTest::newRow("target is a folder")
        << "folder.sacc" << QByteArray("can't open file") << "Is a directory";
}

void TestVexaSaccHeader::saveAsFailureKeepsTarget()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, error);
    QFETCH(QString, reason);
    QVERIFY(QDir(m_dir->path()).mkdir("folder.sacc"));
    // A file inside the folder makes it possible to see afterwards that the folder was neither
    // replaced nor emptied.
    QVERIFY(SaccFileBuilder::writeFile(path("folder.sacc/inside"), "keep"));

    VexaSaccHeader h = sampleHeader();
    // A failed saveAs() must not take over the new name, or a later save() would write to the
    // place that has just failed.
    h.fileName = "earlier.sacc";
    QVERIFY(!h.saveAs(local(path(target))));
    QVERIFY2(h.lastError.toQString().startsWith("VexaSaccHeader::saveAs(const VexaString&) - "
                                                + QString(error) + " (" + path(target) + ")"),
             h.lastError.c_str());
    QCOMPARE(h.lastReason.toQString(), reason);
    QCOMPARE(QByteArray(h.fileName.c_str()), QByteArray("earlier.sacc"));
    QCOMPARE(fileBytes(path("folder.sacc/inside")), QByteArray("keep"));
    QCOMPARE(leftovers(), QStringList());
}

void TestVexaSaccHeader::failedWriteIsReported()
{
    // A file-size limit makes the writes fail part way, as a full disk would.
    const QString file = path("full.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, "previous content"));
    VexaSaccHeader h = sampleHeader();
    h.fileName = "earlier.sacc";

    bool saved = true;
    {
        // 6000 bytes are well below the 17593 of the sample, so writing stops inside the header.
        // The block keeps the limit object alive for the save alone.
        FileSizeLimit limit(6000);
        QVERIFY(limit.isActive());
        saved = h.saveAs(local(file));
    }

    QVERIFY(!saved);
    QCOMPARE(
        h.lastError.toQString(),
        QString("VexaSaccHeader::saveAs(const VexaString&) - writing file (%1) failed").arg(file));
    QCOMPARE(h.lastReason.toQString(), QStringLiteral("File too large"));
    QCOMPARE(QByteArray(h.fileName.c_str()), QByteArray("earlier.sacc"));
    // The old content can survive a broken write because the new content is written to a file of
    // its own and replaces the target only when complete.
    QCOMPARE(fileBytes(file), QByteArray("previous content"));
    QCOMPARE(leftovers(), QStringList());
}

void TestVexaSaccHeader::writesOnlyWhatOpens_data()
{
    QTest::addColumn<quint32>("mode");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal"); // empty: written
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString notFinite = "saccade 2 holds a value that is not a finite number";
    const QString outside = "saccade 2 spans no samples";
    // The mode decides which blocks are checked: in these rows block 0 for one signal and for
    // monocular, and blocks 0, 1 and 2 for binocular.
    QTest::newRow("one signal, infinite peak acceleration")
        << 1u << 0 << "peakAcceleration" << inf << notFinite;
    QTest::newRow("monocular, -inf peak velocity")
        << 2u << 0 << "peakVelocity" << -inf << notFinite;
    QTest::newRow("monocular, NaN position") << 2u << 0 << "endV" << nan << notFinite;
    QTest::newRow("binocular, infinite left eye")
        << 3u << 1 << "peakAcceleration" << inf << notFinite;
    QTest::newRow("binocular, NaN third block") << 3u << 2 << "amplitude" << nan << notFinite;
    // The chosen saccade starts at 2000 in block 0, so an end of 900 leaves no sample between the
    // two.
    QTest::newRow("one signal, end before start") << 1u << 0 << "end" << 900.0 << outside;
    QTest::newRow("binocular, left eye before the first sample")
        << 3u << 1 << "start" << -1.0 << outside;
    // Blocks the mode does not use are not read back either.
    QTest::newRow("monocular, infinite left block") << 2u << 1 << "peakAcceleration" << inf << "";
    QTest::newRow("one signal, third block ends before it starts") << 1u << 2 << "end" << 0.0 << "";
}

// What the Saccades browser would refuse to open is never written: the
// file keeps its content and the error names the saccade.
void TestVexaSaccHeader::writesOnlyWhatOpens()
{
    QFETCH(quint32, mode);
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    const QString file = path("checked.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, "previous content"));
    VexaSaccHeader h = sampleHeader();
    h.mode = mode;
    h.fileName = "earlier.sacc";
    // Index 1 is the second saccade, which the error text calls "saccade 2" because it counts from
    // 1.
    SaccadeEye &e = h.saccades[1].eyes[size_t(block)];
    // The sample positions are integers, so rows for "start" and "end" must give a finite value
    // that fits an int; a cast from NaN or infinity is undefined. A name not listed here changes
    // the amplitude.
    if (field == "start")
        e.start = int(value);
    else if (field == "end")
        e.end = int(value);
    else if (field == "peakAcceleration")
        e.peakAcceleration = value;
    else if (field == "peakVelocity")
        e.peakVelocity = value;
    else if (field == "endV")
        e.endV = value;
    else
        e.amplitude = value;

    const bool saved = h.saveAs(local(file));
    // Rows without a refusal end in this branch: the file must be written and must open again with
    // all three saccades.
    if (refusal.isEmpty()) {
        QVERIFY2(saved, h.lastError.c_str());
        VexaSaccHeader back;
        QVERIFY2(back.load(local(file)), back.lastError.c_str());
        QCOMPARE(back.saccades.size(), size_t(3));
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(h.lastError.toQString(),
             QString("VexaSaccHeader::saveAs(const VexaString&) - %1, file (%2) not written")
                 .arg(refusal, file));
    // No system call failed, so there is no system reason to pass on, and the text in lastError
    // has to explain the refusal by itself.
    QVERIFY(h.lastReason.isEmpty());
    QCOMPARE(QByteArray(h.fileName.c_str()), QByteArray("earlier.sacc"));
    QCOMPARE(fileBytes(file), QByteArray("previous content"));
    QCOMPARE(leftovers(), QStringList());
}

void TestVexaSaccHeader::replacesLongerFile()
{
    const QString file = path("replace.sacc");
    // The old file is more than twice as long as the new one, so a save that overwrote it in place
    // without cutting it would leave a tail of old bytes.
    QVERIFY(SaccFileBuilder::writeFile(file, QByteArray(40000, 'x')));
    // An unusual set of rights, reading for the group and nothing for others, shows whether the
    // new file takes over the rights of the one it replaces.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    VexaSaccHeader h;
    h.notes = "short";
    QVERIFY2(h.saveAs(local(file)), h.lastError.c_str());
    QCOMPARE(fileBytes(file).size(), 16541);
    // The mask is needed because Qt also reports the rights of the current user as separate flags,
    // which would make a direct comparison fail.
    QCOMPARE(QFile::permissions(file)
                 & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                    | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QCOMPARE(leftovers(), QStringList());
}

void TestVexaSaccHeader::followsLink()
{
    const QString file = path("real.sacc");
    QVERIFY(SaccFileBuilder::writeFile(file, "old"));
    QVERIFY(QFile::link(file, path("link.sacc")));
    VexaSaccHeader h = sampleHeader();
    // Saving through a link must write to the file it points to. Replacing the link itself would
    // leave "real.sacc" with its old content and break the connection.
    QVERIFY2(h.saveAs(local(path("link.sacc"))), h.lastError.c_str());
    QVERIFY(QFileInfo(path("link.sacc")).isSymLink());
    QCOMPARE(fileBytes(file).size(), 16541 + 3 * 324 + 2 * 40);
    QCOMPARE(leftovers(), QStringList());
}

// Any name the system takes is written, new and over an older file: the
// file written beside it has no longer name.
void TestVexaSaccHeader::longNames_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("235 bytes") << 235;
    QTest::newRow("255 bytes") << 255;
}

void TestVexaSaccHeader::longNames()
{
    QFETCH(int, length);
    // The extension takes 5 of the bytes, so 250 letters make a name of 255 bytes, a common limit
    // for a file name. A temporary name formed by adding a suffix to it would be too long.
    const QString file = path(QString(length - 5, QLatin1Char('r')) + QStringLiteral(".sacc"));
    VexaSaccHeader h = sampleHeader();
    QVERIFY2(h.saveAs(local(file)), h.lastError.c_str());
    // One saccade fewer makes the second save differ from the first, so the count read back proves
    // that the existing file was really replaced.
    h.saccades.pop_back();
    QVERIFY2(h.save(), h.lastError.c_str());
    VexaSaccHeader back;
    QVERIFY2(back.load(local(file)), back.lastError.c_str());
    QCOMPARE(back.saccades.size(), h.saccades.size());
    // Lists everything in the folder and not just *.tmp, so that a temporary file under any other
    // name is noticed as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QFileInfo(file).fileName()});
}

void TestVexaSaccHeader::channels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("block");
    QTest::newRow("one signal") << 0 << 0;
    // Channels 1 and 2 share blocks 0 and 1 with channels 5 and 6: a single eye uses the same
    // place as the right eye of a binocular recording. Setting one of a pair therefore changes the
    // other.
    QTest::newRow("eye horizontal") << 1 << 0;
    QTest::newRow("eye vertical") << 2 << 1;
    QTest::newRow("left horizontal") << 3 << 2;
    QTest::newRow("left vertical") << 4 << 3;
    QTest::newRow("right horizontal") << 5 << 0;
    QTest::newRow("right vertical") << 6 << 1;
    // Numbers outside 0 to 6 fall back to block 0 and do not index outside the four blocks.
    QTest::newRow("above 6") << 7 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestVexaSaccHeader::channels()
{
    QFETCH(int, channel);
    QFETCH(int, block);
    VexaSaccHeader h;
    h.setChannel(channel, 11, 2.5, -0.5);
    // The three other blocks must still hold the initial state, index -1, factor 1 and offset 0,
    // which shows that setChannel() touches a single block.
    for (int b = 0; b < 4; ++b) {
        const VexaSaccHeader::Channel &c = h.channels[size_t(b)];
        QCOMPARE(c.signalIndex, b == block ? 11 : -1);
        QCOMPARE(c.factor, b == block ? 2.5 : 1.0);
        QCOMPARE(c.offset, b == block ? -0.5 : 0.0);
    }
    // The separate setters and getters have to map the channel as setChannel() does; the last
    // check looks into the block directly, since a mapping that was wrong in both directions would
    // cancel out.
    h.setSignalIndex(channel, 12);
    h.setCalibrationFactor(channel, 3.5);
    h.setCalibrationOffset(channel, 4.5);
    QCOMPARE(h.signalIndex(channel), 12);
    QCOMPARE(h.calibrationFactor(channel), 3.5);
    QCOMPARE(h.calibrationOffset(channel), 4.5);
    QCOMPARE(h.channels[size_t(block)].signalIndex, 12);
}

void TestVexaSaccHeader::modeNames()
{
    QCOMPARE(QByteArray(VexaSaccHeader::modeName(1).c_str()), QByteArray("One signal"));
    QCOMPARE(QByteArray(VexaSaccHeader::modeName(2).c_str()), QByteArray("Monocular"));
    QCOMPARE(QByteArray(VexaSaccHeader::modeName(3).c_str()), QByteArray("Binocular"));
    // The numbers just below and just above the valid range 1 to 3 give a text instead of failing.
    QCOMPARE(QByteArray(VexaSaccHeader::modeName(0).c_str()), QByteArray("unknown!"));
    QCOMPARE(QByteArray(VexaSaccHeader::modeName(4).c_str()), QByteArray("unknown!"));
}

void TestVexaSaccHeader::checkValues()
{
    VexaSaccHeader h;
    // For a new header, whose version is 19, the argument 0 yields the value of version 19.
    QCOMPARE(h.headerSize(0), 12445u);
    for (quint32 v = 1; v <= 19; ++v)
        QCOMPARE(h.headerSize(v), SaccFileBuilder::checkValue(v));
    // Without an argument the header's own version decides, so changing it to 5 changes the
    // answer.
    h.version = 5;
    QCOMPARE(h.headerSize(), 12425u);
    // A version that does not exist yields 0, which equals none of the real check values.
    QCOMPARE(h.headerSize(20), 0u);
}

// Supplies main() with a core application only, so the tests run without a display. The moc
// include after it is needed because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestVexaSaccHeader)
#include "tst_vexasaccheader.moc"
