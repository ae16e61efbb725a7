/*
 * Recordings are written to a temporary folder, a list of output signals is built from their
 * signal table, derived signals are inserted, and the result is written and read back. The usual
 * path is source(), tableOf(), sourceSignals(), insertDerived(), processedHeader() and then
 * writeFrom(); the header must be made after the last insertion, because it is built from the
 * finished list. The failure tests damage one part of that path and check the result code, the
 * files in the folder and the source's bytes. The folder is the only state the tests share, and it
 * is new for each run.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "midnightclock.h"
#include "processedfile.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cerrno>
#include <cstring>

// The processing wizard's output file without the wizard: where derived
// signals go, the header, the samples, and what a failed write leaves.
class TestProcessedFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. Resetting the
    // pointer deletes the previous folder with its files, so rows cannot see each other's output.
    void init();

    void insertion();
    void header();
    void stampTakesOneReading();
    void samples_data();
    void samples();
    void noPackets();

    void failures_data();
    void failures();
    void fullDisk();
    void replacesOlderFile();

private:
    QString source(const TestRecording::Recording &r);
    // Derived signals of `source` for the recording's signal `signal`.
    static DerivedSignal derived(const TestRecording::Recording &r, int signal, double first);
    QStringList leftovers() const;
    // writeProcessedFile from the source file, read as the run reads it.
    static ProcessedWrite writeFrom(const QString &in, const QString &out, const VexaHeader &h,
                                    const QVector<OutputSignal> &output, QString *reason = nullptr);

    QScopedPointer<QTemporaryDir> m_dir;
};

// The result of setFile is not looked at here, so a source that does not open still reaches
// writeProcessedFile, which has to report it as CannotOpenSource. Each call has its own reader, so
// a second write in one test starts afresh.
ProcessedWrite TestProcessedFile::writeFrom(const QString &in, const QString &out,
                                            const VexaHeader &h,
                                            const QVector<OutputSignal> &output, QString *reason)
{
    VexaReader source;
    source.setFile(VexaString(in), VexaReader::Access::Held);
    return writeProcessedFile(source, out, h, output, reason);
}

void TestProcessedFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TestProcessedFile::source(const TestRecording::Recording &r)
{
    return TestRecording::writeInto(m_dir->path(), r, QStringLiteral("source.vexa"));
}

// The rate and samples per packet are those of the source channel, so the derived signal fits the
// same packets. It needs exactly samplesPerPacket * packetCount values; failures() removes one to
// break that. The values rise by 0.5, which a double holds exactly, so they can be compared
// without a tolerance.
DerivedSignal TestProcessedFile::derived(const TestRecording::Recording &r, int signal,
                                         double first)
{
    const TestRecording::Channel &c = r.channels.at(signal);
    DerivedSignal d;
    d.descriptor.name = VexaString((c.name + " derived").constData());
    d.descriptor.shortName = VexaString(("D_" + c.shortName).constData());
    d.descriptor.index = quint32(signal);
    d.descriptor.freqSamples = c.samples;
    d.descriptor.freqPeriodMs = c.periodMs;
    d.descriptor.samplesPerPacket = c.samplesPerPacket;
    d.descriptor.valueType = 3;
    d.descriptor.sampleSize = 8;
    d.descriptor.calibrated = true;
    d.descriptor.calibFactor = 2.5;
    d.descriptor.calibUnit = VexaString("deg");
    for (quint32 i = 0; i < c.samplesPerPacket * r.packetCount; ++i)
        d.data.append(first + i * 0.5);
    return d;
}

// Hidden files are included so that a temporary file with a dotted name would show too. Folders
// are not listed, and the names come sorted, so two calls can be compared directly.
QStringList TestProcessedFile::leftovers() const
{
    return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
}

static QVector<SignalDescriptor> tableOf(const QString &path)
{
    VexaHeader h;
    h.load(VexaString(path));
    return QVector<SignalDescriptor>(h.signalList().begin(), h.signalList().end());
}

static QStringList ids(const QVector<OutputSignal> &output)
{
    QStringList out;
    for (const OutputSignal &s : output)
        out << QString::number(s.descriptor.index);
    return out;
}

void TestProcessedFile::insertion()
{
    QVector<SignalDescriptor> table(4);
    QVector<OutputSignal> output = sourceSignals(table);
    QCOMPARE(ids(output), QStringList({"0", "1", "2", "3"}));

    DerivedSignal a;
    a.descriptor.index = 1;
    a.data = {1.0};
    DerivedSignal b = a;
    b.data = {2.0};
    DerivedSignal velocity = a;
    velocity.descriptor.index = 3;
    DerivedSignal position = velocity;
    // Two steps on signal 1 (the later one first), a two-signal step on 3.
    insertDerived(output, 1, {a});
    insertDerived(output, 1, {b});
    // Signal 3 stands at position 5 by now, so the argument is a signal number and not a position
    // in the list.
    insertDerived(output, 3, {velocity, position});
    QCOMPARE(ids(output),
             QStringList({"0", "1", "100001", "100001", "2", "3", "100003", "200003"}));
    QCOMPARE(output[2].data, QVector<double>({2.0}));
    QCOMPARE(output[3].data, QVector<double>({1.0}));
    QVERIFY(output[1].isSource());
    QVERIFY(!output[2].isSource());
}

void TestProcessedFile::header()
{
    const TestRecording::Recording r = TestRecording::standard();
    QVector<OutputSignal> output = sourceSignals(tableOf(source(r)));
    insertDerived(output, 0, {derived(r, 0, 0.0)});
    const QString out = m_dir->filePath(QStringLiteral("out.vexa"));
    // The stamp holds whole seconds, so it can lie up to a second before the moment it was taken.
    // The margin here and the one in the comparison below allow for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const VexaHeader h = processedHeader(output, r.packetCount, out);
    QCOMPARE(writeFrom(m_dir->filePath("source.vexa"), out, h, output), ProcessedWrite::Written);

    VexaHeader back;
    QVERIFY(back.load(VexaString(out)));
    QCOMPARE(back.version(), 12u);
    QCOMPARE(back.storingProgram().toQString(), QStringLiteral("VexaManager - VodaDiviDidazu"));
    QVERIFY(back.description().isEmpty());
    QVERIFY(back.technicalParameters().isEmpty());
    QCOMPARE(back.packetCount(), r.packetCount);
    const QDateTime stamp(QDate(back.year(), back.month(), back.day()),
                          QTime(back.hour(), back.minute(), back.second()));
    QVERIFY(stamp >= before.addSecs(-1) && stamp <= QDateTime::currentDateTime());
    QCOMPARE(int(back.signalCount()), r.channels.size() + 1);
    // The derived signal was inserted behind signal 0, so it has place 1 in the stored table.
    const SignalDescriptor d = back.signal(1);
    QCOMPARE(d.name.toQString(), QString::fromLatin1(r.channels[0].name + " derived"));
    QCOMPARE(d.calibFactor, 2.5);
    QCOMPARE(d.calibUnit.toQString(), QStringLiteral("deg"));
    QCOMPARE(d.valueType, 3u);
    QCOMPARE(d.sampleSize, 8u);
    QCOMPARE(h.sourceName().toQString(), out);
}

// The date and the time of day of the stamp come from one reading of the
// clock, also where the clock crosses midnight between readings.
void TestProcessedFile::stampTakesOneReading()
{
    const TestRecording::Recording r = TestRecording::standard();
    const QVector<OutputSignal> output = sourceSignals(tableOf(source(r)));
    // The source is written before the clock is set up, which leaves processedHeader as the step
    // under test. A date from before midnight joined to a time after it would be a day behind and
    // match none of the readings.
    const MidnightClock clock;
    const VexaHeader h = processedHeader(output, r.packetCount, m_dir->filePath("out.vexa"));
    QVERIFY2(clock.readings().contains(MidnightClock::stampOf(h)),
             qPrintable(MidnightClock::stampOf(h)));
}

void TestProcessedFile::samples_data()
{
    QTest::addColumn<quint32>("version");
    QTest::newRow("current version") << 12u;
    QTest::newRow("version 5") << 5u;
    QTest::newRow("little-endian 2.0") << 2u;
}

// Every kind and size of sample, signals of different samples per packet,
// and derived doubles between them.
void TestProcessedFile::samples()
{
    QFETCH(quint32, version);
    const TestRecording::Recording r
        = version < 3 ? TestRecording::format20(7) : TestRecording::standard(version);
    const QString in = source(r);
    QVector<OutputSignal> output = sourceSignals(tableOf(in));
    const int last = r.channels.size() - 1;
    insertDerived(output, 0, {derived(r, 0, 10.0)});
    // `last` is a signal number and stays valid although the insertion above has moved that signal
    // one place on. With these two the output has three signals more than the source.
    insertDerived(output, quint32(last), {derived(r, last, -3.0), derived(r, last, 7.25)});
    const QString out = m_dir->filePath(QStringLiteral("out.vexa"));
    QCOMPARE(writeFrom(in, out, processedHeader(output, r.packetCount, out), output),
             ProcessedWrite::Written);

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(out)));
    QVERIFY(reader.checkIntegrity());
    QCOMPARE(int(reader.signalCount()), output.size());
    for (int s = 0; s < output.size(); ++s) {
        const SignalDescriptor &d = output[s].descriptor;
        const quint64 n = quint64(d.samplesPerPacket) * r.packetCount;
        for (quint64 i = 0; i < n; ++i) {
            const double value = reader.getSample(s, int(i)).toDouble();
            // Output positions no longer match source positions, so a source signal is looked up
            // by the index in its descriptor, and a derived one by its own data.
            const double expected = output[s].isSource()
                ? TestRecording::expectedValue(r, int(d.index), i)
                : output[s].data[int(i)];
            QCOMPARE(value, expected);
        }
    }
    // In the current version the source's sample bytes are copied as they are.
    if (version == 12) {
        const QByteArray a = fileBytes(in);
        const QByteArray b = fileBytes(out);
        const int headerA = TestRecording::headerBytes(r).size();
        VexaHeader h;
        h.load(VexaString(out));
        const int headerB = int(h.headerSize());
        const int frameA = TestRecording::frameSize(r);
        const int frameB = int(h.frameSize());
        // A source packet is signal 0 followed by the rest; an output packet has the derived
        // samples between the two. With 4 samples of 2 bytes the spans are 8 and 32, so the rest
        // moves from byte 8 to byte 40. The last signal's derived samples come after the compared
        // bytes.
        const int firstSpan = int(r.channels[0].samplesPerPacket * r.channels[0].sampleSize);
        const int derivedSpan = int(r.channels[0].samplesPerPacket) * 8;
        for (quint32 p = 0; p < r.packetCount; ++p) {
            const QByteArray packetA = a.mid(headerA + int(p) * frameA, frameA);
            const QByteArray packetB = b.mid(headerB + int(p) * frameB, frameB);
            QCOMPARE(packetB.left(firstSpan), packetA.left(firstSpan));
            QCOMPARE(packetB.mid(firstSpan + derivedSpan, frameA - firstSpan),
                     packetA.mid(firstSpan));
            // The first derived value of the packet, a big-endian double.
            const quint64 bits = qFromBigEndian<quint64>(packetB.constData() + firstSpan);
            double v;
            std::memcpy(&v, &bits, sizeof v);
            // Packet p starts at sample p * samplesPerPacket of the ramp that begins at 10. With 4
            // samples per packet, packet 2 starts at 10 + 8 * 0.5 = 14.
            QCOMPARE(v, 10.0 + p * r.channels[0].samplesPerPacket * 0.5);
        }
    }
}

void TestProcessedFile::noPackets()
{
    TestRecording::Recording r = TestRecording::standard();
    r.packetCount = 0;
    const QString in = source(r);
    const QVector<OutputSignal> output = sourceSignals(tableOf(in));
    const QString out = m_dir->filePath(QStringLiteral("out.vexa"));
    const VexaHeader h = processedHeader(output, 0, out);
    QCOMPARE(writeFrom(in, out, h, output), ProcessedWrite::Written);
    // Without packets the write still succeeds and the file ends where its header ends.
    QCOMPARE(QFileInfo(out).size(), qint64(h.headerSize()));
}

// The text in the first column picks the branch in failures() that does the damage, so both places
// must use the same words. A text without a branch would damage nothing.
void TestProcessedFile::failures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("result");

    QTest::newRow("destination is the source") << "same" << int(ProcessedWrite::SameAsSource);
    QTest::newRow("destination folder missing")
        << "no folder" << int(ProcessedWrite::CannotOpenDestination);
    QTest::newRow("destination folder read-only")
        << "read-only" << int(ProcessedWrite::CannotOpenDestination);
    QTest::newRow("destination folder is a file")
        << "file folder" << int(ProcessedWrite::CannotOpenDestination);
    QTest::newRow("source gone") << "source gone" << int(ProcessedWrite::CannotOpenSource);
    QTest::newRow("source lost packets") << "short" << int(ProcessedWrite::CannotReadSource);
    QTest::newRow("source has other signals")
        << "other signals" << int(ProcessedWrite::SourceChanged);
    QTest::newRow("derived signal too short")
        << "short derived" << int(ProcessedWrite::SourceChanged);
    QTest::newRow("more than 255 signals") << "too many" << int(ProcessedWrite::CannotSaveHeader);
}

void TestProcessedFile::failures()
{
    QFETCH(QString, damage);
    QFETCH(int, result);
    TestRecording::Recording r = TestRecording::standard();
    const QString in = source(r);
    QVector<OutputSignal> output = sourceSignals(tableOf(in));
    DerivedSignal d = derived(r, 1, 0.0);
    QString out = m_dir->filePath(QStringLiteral("out.vexa"));

    if (damage == "same") {
        // The path differs in its text but names the same file, so comparing the strings would not
        // be enough to notice it.
        out = m_dir->path() + QStringLiteral("/./source.vexa");
    } else if (damage == "no folder") {
        out = m_dir->filePath(QStringLiteral("missing/out.vexa"));
    } else if (damage == "file folder") {
        out = in + QStringLiteral("/out.vexa");
    } else if (damage == "read-only") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(m_dir->filePath(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        // Root may write despite the permissions, so the failure cannot be provoked and the row is
        // skipped.
        if (QFileInfo(m_dir->filePath(QStringLiteral("locked"))).isWritable())
            QSKIP("file permissions do not apply to this user (root)");
        out = m_dir->filePath(QStringLiteral("locked/out.vexa"));
    } else if (damage == "source gone") {
        QVERIFY(QFile::remove(in));
    } else if (damage == "short") {
        // The file is replaced after its signal table was read into `output`. The signals still
        // match, so the loss shows only when packets are read.
        TestRecording::Recording cut
            = TestRecording::damaged(r, TestRecording::Damage::MissingPackets);
        QVERIFY(TestRecording::writeFile(in, cut));
    } else if (damage == "other signals") {
        TestRecording::Recording other = r;
        other.channels.removeLast();
        QVERIFY(TestRecording::writeFile(in, other));
    } else if (damage == "short derived") {
        d.data.removeLast();
    } else if (damage == "too many") {
        // The insertion below brings the list to 257. It no longer matches the source's signals
        // either, yet CannotSaveHeader is expected, so that result takes precedence over
        // SourceChanged.
        while (output.size() < 256)
            output.append(output.first());
    }
    insertDerived(output, 1, {d});
    // Both are recorded after the damage is done, so the checks below see only what the write
    // itself changed.
    const QByteArray sourceBytes = fileBytes(in);
    const QStringList before = leftovers();
    QCOMPARE(int(writeFrom(in, out, processedHeader(output, r.packetCount, out), output)), result);
    // Nothing written, nothing left behind, the source as it was.
    QCOMPARE(leftovers(), before);
    QVERIFY(damage == "same" || !QFile::exists(out));
    QCOMPARE(fileBytes(in), sourceBytes);
    // Write permission is given back so that the clean-up can delete whatever the folder holds. In
    // the other rows the folder does not exist and the call has no effect.
    QFile::setPermissions(m_dir->filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestProcessedFile::fullDisk()
{
    TestRecording::Recording r = TestRecording::standard();
    // One derived double per packet already makes 20000 * 8 = 160000 bytes, well above the limit
    // of 65536, so the write must fail part of the way through.
    r.packetCount = 20000;
    const QString in = source(r);
    QVector<OutputSignal> output = sourceSignals(tableOf(in));
    insertDerived(output, 0, {derived(r, 0, 0.0)});
    const QString out = m_dir->filePath(QStringLiteral("out.vexa"));
    const QStringList before = leftovers();
    ProcessedWrite result;
    QString reason;
    {
        // The limit is set after the source is written, since that file would exceed it as well.
        // The block ends its lifetime before the results are checked.
        FileSizeLimit limit(64 * 1024);
        if (!limit.isActive())
            QSKIP("the file size limit cannot be set");
        result = writeFrom(in, out, processedHeader(output, r.packetCount, out), output, &reason);
    }
    QCOMPARE(int(result), int(ProcessedWrite::CannotWrite));
    // The system's reason, though the disk took part of the write first.
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QVERIFY(!QFile::exists(out));
    QCOMPARE(leftovers(), before);
}

void TestProcessedFile::replacesOlderFile()
{
    const TestRecording::Recording r = TestRecording::standard();
    const QString in = source(r);
    const QString out = m_dir->filePath(QStringLiteral("out.vexa"));
    QVERIFY(writeFileBytes(out, "older file"));
    QVector<OutputSignal> output = sourceSignals(tableOf(in));
    // A failed write keeps the older file whole.
    QVector<OutputSignal> broken = output;
    // One value short makes this write fail with SourceChanged. `broken` is a copy, so `output`
    // stays usable for the second write.
    DerivedSignal d = derived(r, 2, 1.0);
    d.data.removeLast();
    insertDerived(broken, 2, {d});
    QCOMPARE(writeFrom(in, out, processedHeader(broken, r.packetCount, out), broken),
             ProcessedWrite::SourceChanged);
    QCOMPARE(fileBytes(out), QByteArray("older file"));
    // One written to its end takes its place.
    QCOMPARE(writeFrom(in, out, processedHeader(output, r.packetCount, out), output),
             ProcessedWrite::Written);
    VexaHeader h;
    QVERIFY(h.load(VexaString(out)));
    // Just the source and the new output remain; a temporary file left by either write would make
    // it three.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

QTEST_GUILESS_MAIN(TestProcessedFile)
#include "tst_processedfile.moc"
