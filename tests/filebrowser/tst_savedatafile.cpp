/*
 * Tests DataFileCopy, which writes a range of packets with chosen signals from an open source into
 * a new data file. A test writes a generated recording with writeSource, which also opens it in
 * m_source, builds the copy from the header read back and calls write once for each fragment. The
 * result is opened with a fresh reader and compared with the generator's own samples in
 * verifyCopy. A SaveSteps object goes along with the writes, counts finished packets and can
 * cancel them. The helpers that cut fragments to the packets really in the file, and the step size
 * of the reports, are tested on their own.
 */
#include "filebytes.h"
#include "filesizelimit.h"
#include "savedatafile.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

// The save wizard's data files without the wizard: packets of fragments
// copied with the chosen signals, read back through the data core; the new
// header; cancels, short sources and failures; and the progress count.
class TestSaveDataFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void samplesAsTheSource_data();
    void samplesAsTheSource();
    void severalFragments();
    void headerFromTheSource();
    void unknownKindsRefused_data();
    void unknownKindsRefused();
    void cancelRewritesThePacketCount_data();
    void cancelRewritesThePacketCount();
    void sourceShorterThanItsHeader();
    void failedWriteKeepsTheOldFile();
    void openAndReadFailures();
    void progressSteps_data();
    void progressSteps();

private:
    // Writes r as the source and opens it as the wizard does (m_source,
    // held), its header read back.
    QString writeSource(const TestRecording::Recording &r, VexaHeader &header);

    QScopedPointer<QTemporaryDir> m_dir;
    // Shared by the tests and opened anew by writeSource. It is declared after m_dir and so
    // destroyed before it, while the directory still exists.
    VexaReader m_source;
};

namespace {

TestRecording::Recording standard(quint32 packets)
{
    TestRecording::Recording r = TestRecording::standard();
    r.packetCount = packets;
    return r;
}

// The output file is a sound data file whose signal j holds the source
// signal outputs[j]'s samples of packets first .. first + packets - 1, byte
// for byte.
void verifyCopy(const QString &path, const TestRecording::Recording &r, const QVector<int> &outputs,
                qint64 first, qint64 packets)
{
    VexaReader out;
    QVERIFY2(out.setFile(VexaString(path)), out.lastError().c_str());
    QVERIFY2(out.checkIntegrity(), out.lastError().c_str());
    QCOMPARE(qint64(out.header().packetCount()), packets);
    // The output has the current version whatever the source had, so a source of the old variant
    // must come out converted.
    QCOMPARE(out.header().version(), VexaHeader::CurrentVersion);
    QCOMPARE(int(out.signalCount()), outputs.size());
    for (int j = 0; j < outputs.size(); ++j) {
        const TestRecording::Channel &c = r.channels.at(outputs[j]);
        QCOMPARE(out.header().signal(unsigned(j)).name.toStdString(), c.name.toStdString());
        const qint64 perPacket = c.samplesPerPacket;
        for (qint64 k = 0; k < packets * perPacket; ++k) {
            const VexaValue &v = out.getSample(j, int(k));
            // Starts at zero because a sample may be shorter than 8 bytes; the bytes that memcpy
            // leaves alone must then compare as zero.
            quint64 bits = 0;
            std::memcpy(&bits, v.rawData(), v.size());
            // Sample k of the output is sample first * perPacket + k of the source. With first =
            // 10 and four samples per packet, for example, the output begins at source sample 40.
            const quint64 expected
                = TestRecording::rawSample(r, outputs[j], quint64(first * perPacket + k));
            if (bits != expected)
                QFAIL(qPrintable(QString("signal %1, sample %2: %3 instead of %4")
                                     .arg(j)
                                     .arg(k)
                                     .arg(bits, 0, 16)
                                     .arg(expected, 0, 16)));
        }
    }
}

} // namespace

QString TestSaveDataFile::writeSource(const TestRecording::Recording &r, VexaHeader &header)
{
    // Writes the recording, opens it in m_source and returns its path. A header that cannot be
    // read only gives a warning here, since QVERIFY cannot be used in a function that returns a
    // value.
    const QString source = TestRecording::writeInto(m_dir->path(), r);
    m_source.close();
    if (!m_source.setFile(VexaString(source), VexaReader::Access::Held))
        qWarning("the source's header cannot be read: %s", m_source.lastError().c_str());
    header = m_source.header();
    return source;
}

void TestSaveDataFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestSaveDataFile::samplesAsTheSource_data()
{
    QTest::addColumn<int>("recording"); // 0 standard, 1 old variant, 2 packets beyond 1 MiB
    QTest::addColumn<QVector<int>>("outputs");
    // Packets count from 0 and both ends belong to the fragment, so 10 to 29 is 20 packets.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("whole file, every kind and size")
        << 0 << QVector<int> {0, 1, 2, 3, 4, 5} << 0 << 49;
    QTest::newRow("range of some signals") << 0 << QVector<int> {1, 3, 5} << 10 << 29;
    QTest::newRow("one packet, the last") << 0 << QVector<int> {0, 5} << 49 << 49;
    // The order of the list is the order of the signals in the output, so the samples of a packet
    // have to be rearranged and not just left out.
    QTest::newRow("signals in another order") << 0 << QVector<int> {4, 0, 2} << 5 << 7;
    QTest::newRow("neighbours and a gap") << 0 << QVector<int> {1, 2, 3, 5} << 0 << 49;
    // Little-endian samples of the old variant become big-endian.
    QTest::newRow("old variant") << 1 << QVector<int> {0, 9, 3} << 3 << 12;
    QTest::newRow("old variant, every signal")
        << 1 << QVector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 0 << 19;
    // A packet of this recording has 4 * 2 + 300000 * 4 = 1,200,008 bytes, more than the 1,048,576
    // of 1 MiB, so not even one packet fits into the window at once.
    QTest::newRow("packets beyond the read window") << 2 << QVector<int> {0, 1} << 1 << 2;
    QTest::newRow("packets beyond the read window, one signal") << 2 << QVector<int> {1} << 0 << 2;
}

void TestSaveDataFile::samplesAsTheSource()
{
    QFETCH(int, recording);
    QFETCH(QVector<int>, outputs);
    QFETCH(int, first);
    QFETCH(int, last);
    TestRecording::Recording r = recording == 1 ? TestRecording::format20(20) : standard(50);
    if (recording == 2) {
        r.channels = {TestRecording::channel("Small", "s", 1000, 1000, 2, 4, 2),
                      TestRecording::channel("Large", "l", 1000, 1000, 1, 300000, 4)};
        r.packetCount = 3;
    }
    VexaHeader header;
    const QString source = writeSource(r, header);
    const DataFileCopy copy(header, outputs);
    QCOMPARE(copy.signalOfUnknownKind(), -1);
    const SaveFragment f {m_dir->filePath("out.vexa"), first, last};
    SaveSteps steps(fragmentPackets(f));
    const SaveOutcome outcome = copy.write(m_source, f, "copied", steps);
    QCOMPARE(outcome.status, SaveOutcome::Written);
    // The units of the outcome and of the step count are packets, not samples or bytes: one for
    // each packet of the fragment.
    QCOMPARE(outcome.units, qint64(last - first + 1));
    QCOMPARE(steps.done(), qint64(last - first + 1));
    verifyCopy(f.outputName, r, outputs, first, last - first + 1);
}

// Label fragments: one file after another, each with its own packets.
void TestSaveDataFile::severalFragments()
{
    const TestRecording::Recording r = standard(60);
    VexaHeader header;
    const QString source = writeSource(r, header);
    const QVector<int> outputs {0, 2, 4};
    const DataFileCopy copy(header, outputs);
    // The fragments overlap and do not only go forward: the third starts at packet 15, after the
    // second has read packet 25. Each write must find its own place in the source.
    const QList<SaveFragment> fragments {{m_dir->filePath("rec F00 a.vexa"), 10, 20},
                                         {m_dir->filePath("rec F01 b.vexa"), 25, 25},
                                         {m_dir->filePath("rec F02 c.vexa"), 15, 59}};
    // One count runs through all three files, 11 + 1 + 45 = 57 packets, so progress does not start
    // again with each file.
    SaveSteps steps(11 + 1 + 45);
    for (const SaveFragment &f : fragments)
        QCOMPARE(copy.write(m_source, f, QString(), steps).status, SaveOutcome::Written);
    QCOMPARE(steps.done(), qint64(57));
    for (const SaveFragment &f : fragments)
        verifyCopy(f.outputName, r, outputs, f.firstPacket, fragmentPackets(f));
}

void TestSaveDataFile::headerFromTheSource()
{
    TestRecording::Recording r = standard(30);
    r.hour = 23;
    VexaHeader in;
    const QString source = writeSource(r, in);
    // The signals are taken in reverse order, so output signal 0 must carry the description of
    // source signal 2, and output signal 1 that of source signal 0.
    const DataFileCopy copy(in, {2, 0});
    const SaveFragment f {m_dir->filePath("header.vexa"), 20, 29};
    SaveSteps steps(10);
    // The description is given to write and may hold a line break. The storing program comes from
    // the source, while the technical parameters are left empty.
    QCOMPARE(copy.write(m_source, f, "Described\nin two lines", steps).status,
             SaveOutcome::Written);

    VexaHeader out;
    QVERIFY(out.load(VexaString(f.outputName)));
    QCOMPARE(out.version(), quint32(12));
    QCOMPARE(out.storingProgram().toStdString(), std::string("Test recorder 1.0"));
    QCOMPARE(out.description().toStdString(), std::string("Described\nin two lines"));
    QVERIFY(out.technicalParameters().isEmpty());
    // The source's moment of storing, not moved by the fragment's start.
    QCOMPARE(out.dateString().toStdString(), in.dateString().toStdString());
    QCOMPARE(out.timeString().toStdString(), std::string("23:05:07.045"));
    QCOMPARE(out.packetCount(), quint32(10));
    QCOMPARE(out.signalCount(), 2u);
    for (unsigned j = 0; j < 2; ++j) {
        const SignalDescriptor a = out.signal(j);
        const SignalDescriptor b = in.signal(j == 0 ? 2 : 0);
        QCOMPARE(a.name.toStdString(), b.name.toStdString());
        QCOMPARE(a.shortName.toStdString(), b.shortName.toStdString());
        QCOMPARE(a.freqPeriodMs, b.freqPeriodMs);
        QCOMPARE(a.freqSamples, b.freqSamples);
        QCOMPARE(a.valueType, b.valueType);
        QCOMPARE(a.samplesPerPacket, b.samplesPerPacket);
        QCOMPARE(a.sampleSize, b.sampleSize);
        QCOMPARE(a.calibrated, b.calibrated);
        QCOMPARE(a.calibFactor, b.calibFactor);
        QCOMPARE(a.calibOffset, b.calibOffset);
        QCOMPARE(a.calibUnit.toStdString(), b.calibUnit.toStdString());
    }
    QCOMPARE(copy.outputHeader(f, QString()).sourceName().toQString(), f.outputName);
}

void TestSaveDataFile::unknownKindsRefused_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::newRow("object") << quint32(0);
    QTest::newRow("unknown") << quint32(7);
}

void TestSaveDataFile::unknownKindsRefused()
{
    QFETCH(quint32, kind);
    TestRecording::Recording r = standard(5);
    r.channels[3].valueType = kind;
    VexaHeader header;
    const QString source = writeSource(r, header);
    // The result is the position in the list of outputs, not the signal's number in the source:
    // signal 3 stands at index 2. Without signal 3 in the list the answer is -1, so an unknown
    // kind matters only when it is chosen.
    QCOMPARE(DataFileCopy(header, {0, 1, 3, 4}).signalOfUnknownKind(), 2);
    QCOMPARE(DataFileCopy(header, {0, 1, 2, 4}).signalOfUnknownKind(), -1);
}

void TestSaveDataFile::cancelRewritesThePacketCount_data()
{
    QTest::addColumn<QVector<int>>("outputs");
    QTest::addColumn<int>("packets");
    // Has to be a multiple of the step, as reports come only then. 30 packets give a step of 1 and
    // 400 a step of 4, so 12 is the third report.
    QTest::addColumn<int>("stopAt"); // the report that cancels
    QTest::newRow("some signals, a step of 1") << QVector<int> {0, 3, 5} << 30 << 7;
    QTest::newRow("every signal, a step of 4") << QVector<int> {0, 1, 2, 3, 4, 5} << 400 << 12;
}

// A cancelled file keeps its packets, and its header claims no more.
void TestSaveDataFile::cancelRewritesThePacketCount()
{
    QFETCH(QVector<int>, outputs);
    QFETCH(int, packets);
    QFETCH(int, stopAt);
    const TestRecording::Recording r = standard(quint32(packets) + 10);
    VexaHeader header;
    const QString source = writeSource(r, header);
    const DataFileCopy copy(header, outputs);
    // Packets 5 to packets + 4 are exactly as many as the step count expects. The start is not 0,
    // so the kept part must also come from the right place.
    const SaveFragment f {m_dir->filePath("cancelled.vexa"), 5, packets + 4};
    SaveSteps steps(packets, [stopAt](qint64 done) { return done < stopAt; });
    const SaveOutcome outcome = copy.write(m_source, f, QString(), steps);
    QCOMPARE(outcome.status, SaveOutcome::Cancelled);
    // The packet whose report cancels is already written and counts, so the file holds stopAt
    // packets and not one less.
    QCOMPARE(outcome.units, qint64(stopAt));
    verifyCopy(f.outputName, r, outputs, 5, stopAt);
}

void TestSaveDataFile::sourceShorterThanItsHeader()
{
    TestRecording::Recording r = standard(50);
    r.packetsWritten = 30;
    r.trailingBytes = 5;
    VexaHeader header;
    const QString source = writeSource(r, header);
    // The five trailing bytes make no whole packet and are ignored. A file shorter than its header
    // gives 0, and one with data for 80 packets gives the 50 that the header claims.
    QCOMPARE(packetsInFile(header, QFileInfo(source).size()), qint64(30));
    QCOMPARE(packetsInFile(header, 10), qint64(0));
    QCOMPARE(packetsInFile(header, qint64(header.headerSize() + 80 * header.frameSize())),
             qint64(50));

    // With 30 packets the last one is number 29. The first fragment is cut there, the second is
    // untouched, and 29 to 35 keeps one packet. A fragment wholly beyond the end stays in the list
    // with no packets, so the positions in the list do not shift.
    const QList<SaveFragment> cut
        = fragmentsInFile({{"a", 0, 49}, {"b", 10, 20}, {"c", 40, 45}, {"d", 29, 35}}, 30);
    QCOMPARE(cut.size(), 4);
    QCOMPARE(cut[0].lastPacket, 29);
    QCOMPARE(cut[1].lastPacket, 20);
    QCOMPARE(fragmentPackets(cut[2]), qint64(0));
    QCOMPARE(fragmentPackets(cut[3]), qint64(1));

    const DataFileCopy copy(header, {0, 1});
    SaveFragment f = cut[0];
    f.outputName = m_dir->filePath("short.vexa");
    SaveSteps steps(30);
    QCOMPARE(copy.write(m_source, f, QString(), steps).status, SaveOutcome::Written);
    verifyCopy(f.outputName, r, {0, 1}, 0, 30);
}

void TestSaveDataFile::failedWriteKeepsTheOldFile()
{
    const TestRecording::Recording r = standard(400);
    VexaHeader header;
    const QString source = writeSource(r, header);
    const DataFileCopy copy(header, {0, 1, 2, 3, 4, 5});
    const SaveFragment f {m_dir->filePath("full.vexa"), 0, 399};
    QVERIFY(writeFileBytes(f.outputName, "the earlier file"));
    SaveOutcome outcome;
    {
        // The limit holds only inside this block, so that the checks after it read and list files
        // under normal conditions.
        FileSizeLimit limit(8192);
        QVERIFY(limit.isActive());
        SaveSteps steps(400);
        outcome = copy.write(m_source, f, QString(), steps);
    }
    QCOMPARE(outcome.status, SaveOutcome::WriteFailed);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(fileBytes(f.outputName), QByteArray("the earlier file"));
    // The pattern would also find a temporary file named after the target, so a single match shows
    // that the failed write left none behind.
    QCOMPARE(QDir(m_dir->path()).entryList({"full.vexa*"}, QDir::Files), QStringList("full.vexa"));
}

void TestSaveDataFile::openAndReadFailures()
{
    const TestRecording::Recording r = standard(10);
    VexaHeader header;
    const QString source = writeSource(r, header);
    const DataFileCopy copy(header, {0});
    // A folder already has the name of the output, so a file of that name cannot be opened.
    QVERIFY(QDir(m_dir->path()).mkpath("folder.vexa"));
    // All the attempts share this count. It is still 0 after the first two, since neither of them
    // finished a packet.
    SaveSteps steps(20);
    SaveOutcome outcome
        = copy.write(m_source, {m_dir->filePath("folder.vexa"), 0, 9}, QString(), steps);
    QCOMPARE(outcome.status, SaveOutcome::OpenFailed);
    QVERIFY(!outcome.error.isEmpty());

    // The source lost its data after its header was read: nothing more is read.
    QVERIFY(QFile::resize(source, TestRecording::headerBytes(r).size()));
    outcome = copy.write(m_source, {m_dir->filePath("empty.vexa"), 0, 9}, QString(), steps);
    QCOMPARE(outcome.status, SaveOutcome::ReadFailed);
    QVERIFY(!QFile::exists(m_dir->filePath("empty.vexa")));
    QCOMPARE(steps.done(), qint64(0));

    // The source went away after its header was read: what the open file
    // still gave is not put in place.
    writeSource(r, header);
    QVERIFY(QFile::remove(source));
    outcome = copy.write(m_source, {m_dir->filePath("gone.vexa"), 0, 9}, QString(), steps);
    QCOMPARE(outcome.status, SaveOutcome::ReadFailed);
    // The message has to name the source, as the failure lies there and not in the file being
    // written.
    QVERIFY2(outcome.error.contains(source), qPrintable(outcome.error));
    QVERIFY(!QFile::exists(m_dir->filePath("gone.vexa")));
}

// The step is a hundredth of the total, rounded down but at least 1: 199 / 100 gives 1, 200 gives
// 2 and 36000 gives 360. A total of 0 still needs a step of 1.
void TestSaveDataFile::progressSteps_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("step");
    QTest::newRow("none") << qint64(0) << qint64(1);
    QTest::newRow("below 200: every unit") << qint64(199) << qint64(1);
    QTest::newRow("200") << qint64(200) << qint64(2);
    QTest::newRow("an hour of packets") << qint64(36000) << qint64(360);
}

void TestSaveDataFile::progressSteps()
{
    QFETCH(qint64, total);
    QFETCH(qint64, step);
    QList<qint64> reports;
    SaveSteps steps(total, [&](qint64 done) {
        reports << done;
        // Says no at the third report, which makes count() return false and ends the loop below.
        return reports.size() < 3;
    });
    QCOMPARE(steps.step(), step);
    qint64 counted = 0;
    while (steps.count())
        ++counted;
    QCOMPARE(reports, QList<qint64>({step, 2 * step, 3 * step}));
    // The call that cancels returns false and is not counted by the loop, hence one less than
    // three steps: 1079 for a step of 360.
    QCOMPARE(counted, 3 * step - 1);
    // A total beyond 32 bits must not be cut off when the step is worked out.
    QCOMPARE(SaveSteps(qint64(1) << 40).step(), (qint64(1) << 40) / 100);
}

QTEST_MAIN(TestSaveDataFile)
#include "tst_savedatafile.moc"
