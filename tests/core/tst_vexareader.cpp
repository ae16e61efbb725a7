/*
 * Checks VexaReader by describing a recording in memory, writing it to a file in a temporary
 * directory, reading it back and comparing each value with the one computed from the same
 * description. Reads go through getSample with its refilled window, and through readSignal,
 * forEachSample and readPackets. Many tests change, cut, rename or limit the file after setFile,
 * because the reader must then report an error, stop fatally or keep its data consistent,
 * depending on the call. Functions ending in _data supply the rows for the test of the same name,
 * and QFETCH picks up their columns.
 */
#include "fatalcatcher.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "testrecording.h"
#include "vexareader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace TestRecording;

namespace {

// The cast widens before the multiplication, so the product is formed in 64 bits. With 2000
// samples per packet and 2200000 packets it is 4.4 billion, which no longer fits in 32 bits.
quint64 sampleCount(const Recording &r, int signal)
{
    return quint64(r.channels[signal].samplesPerPacket) * r.packetCount;
}

// Works on a closed file by name, so a test can change the length while a reader already has the
// file set. A larger size extends the file, as the integrity test does by one byte.
bool resizeFile(const QString &path, qint64 size)
{
    QFile f(path);
    return f.resize(size);
}

} // namespace

// Each private slot without the _data ending runs as a test, once per row where a data function
// exists. The rows share m_dir, so a file left by one row is still there for the next unless it is
// overwritten or renamed.
class TestVexaReader : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. When the check fails, Qt Test does not run
    // that test, so no test works with a directory that could not be created.
    void init() { QVERIFY(m_dir.isValid()); }
    void readsEverySampleOfEveryVersion_data();
    void readsEverySampleOfEveryVersion();
    void samplePositions();
    void refillReadsOnlyTheMissingPart_data();
    void refillReadsOnlyTheMissingPart();
    void windowsAndAccessOrders_data();
    void windowsAndAccessOrders();
    void integrity_data();
    void integrity();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void setFileErrors();
    void sizeErrors();
    void programmingErrorsAreFatal();
    void failedRefillForgetsTheBuffer();
    void readSignal_data();
    void readSignal();
    void readSignalRefusesShortFiles();
    void readSignalAcrossWindows();
    void heldFileIsReadAsOneFile_data();
    void heldFileIsReadAsOneFile();
    void forEachSample_data();
    void forEachSample();
    void forEachSampleErrors();
    void updateHeaderInPlace();
    void updateHeaderMovesData_data();
    void updateHeaderMovesData();
    void updateHeaderFailureKeepsTheFile();
    void updateHeaderErrors();
    void failedUpdateWritesAreReported_data();
    void failedUpdateWritesAreReported();
    void offsetsBeyond4GiB();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // With the default name a second call in the same test writes to the same path. A test that
    // needs two files side by side must pass a name, as sizeErrors does with second.vexa.
    QString written(const Recording &r, const QString &name = "rec.vexa")
    {
        return writeInto(m_dir.path(), r, name);
    }
    // Every sample of every signal in packets [first, end), in packet order as
    // the Signals browser reads them.
    static void verifyPackets(VexaReader &reader, const Recording &r, quint32 first, quint32 end);
    // Covers packets 0 to packetCount - 1. Trailing bytes of a partial packet are not counted in
    // packetCount, so they are not asked for.
    static void verifyAllSamples(VexaReader &reader, const Recording &r)
    {
        verifyPackets(reader, r, 0, r.packetCount);
    }
    // Lives as long as the test object, and the directory is deleted with its contents when the
    // object is destroyed.
    QTemporaryDir m_dir;
};

// QFAIL returns from this helper only. The test is marked as failed, but the calling test function
// goes on with its next statement.
void TestVexaReader::verifyPackets(VexaReader &reader, const Recording &r, quint32 first,
                                   quint32 end)
{
    for (quint32 p = first; p < end; ++p) {
        for (int s = 0; s < r.channels.size(); ++s) {
            const quint32 n = r.channels[s].samplesPerPacket;
            for (quint32 j = 0; j < n; ++j) {
                // Samples are numbered through the whole signal, not per packet: with 4 samples
                // per packet, packet 50 holds samples 200 to 203. The cast of p keeps the product
                // in 64 bits, while getSample takes an int, so callers must stay within that
                // range.
                const quint64 k = quint64(p) * n + j;
                const double got = reader.getSample(s, int(k)).toDouble();
                // Values are compared exactly, because getSample has to return what was stored
                // without any rounding. The text is built only for a mismatch, which keeps the
                // loop over many samples quick.
                if (got != expectedValue(r, s, k)) {
                    QFAIL(qPrintable(QString("signal %1 sample %2: %3 instead of %4")
                                         .arg(s)
                                         .arg(k)
                                         .arg(got)
                                         .arg(expectedValue(r, s, k))));
                }
            }
        }
    }
}

void TestVexaReader::readsEverySampleOfEveryVersion_data()
{
    QTest::addColumn<quint32>("version");
    // Row value 2 is a marker that makes the test build its recording with format20; the values 3
    // to 12 go to standard() as they are.
    QTest::newRow("2.0 variant") << 2u;
    for (quint32 v = 3; v <= 12; ++v)
        QTest::addRow("version %u", v) << v;
}

void TestVexaReader::readsEverySampleOfEveryVersion()
{
    QFETCH(quint32, version);
    Recording r = version == 2 ? format20(30) : standard(version);
    r.packetCount = 30;
    r.trailingBytes = 5; // a partial packet is never read
    const QString file = written(r);
    VexaReader reader;
    QVERIFY2(reader.setFile(VexaString(file)), reader.lastError().c_str());
    QVERIFY(reader.lastError().isEmpty());
    QCOMPARE(reader.signalCount(), unsigned(r.channels.size()));
    QCOMPARE(reader.fileName().toQString(), file);
    QVERIFY(reader.writable());
    QVERIFY2(reader.checkIntegrity(), reader.lastError().c_str());
    QVERIFY(reader.setReadSize(64)); // small: many refills
    verifyAllSamples(reader, r);
    // The raw bytes arrive in host order whatever the file's order.
    const VexaValue &v = reader.getSample(0, 7);
    // The value may be narrower than 8 bytes, and memcpy fills only v.size() of them. Starting
    // from zero leaves the others at 0, so that the whole integer can be compared with rawSample.
    quint64 raw = 0;
    memcpy(&raw, v.rawData(), v.size());
    QCOMPARE(raw, rawSample(r, 0, 7));
    QCOMPARE(v.kind(), r.channels[0].valueType);
}

// Compares with bytes taken from the file at positions worked out by hand, so a mistake shared by
// the reader and expectedValue would still show here.
void TestVexaReader::samplePositions()
{
    // Signals of 4 x 2 bytes and 1 x 4 bytes: 12-byte packets. Sample 5 of
    // signal 0 lies at data position 12 + 2, sample 3 of signal 1 at 36 + 8.
    Recording r;
    r.channels = {channel("a", "a", 1000, 1000, 1, 4, 2), channel("b", "b", 250, 1000, 2, 1, 4)};
    r.packetCount = 5;
    const QString file = written(r);
    // Removing the header makes offset 0 the start of packet 0, so the offsets below are data
    // positions.
    const QByteArray data = fileBytes(file).mid(headerBytes(r).size());
    QCOMPARE(data.size(), 60);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    // Sample 5 of signal 0 is sample 1 of packet 1, as 5 / 4 = 1 with remainder 1, which gives 12
    // + 2 = 14. The returned reference is used before the next getSample call, so the check does
    // not depend on how long it stays valid.
    const VexaValue &a = reader.getSample(0, 5);
    QCOMPARE(qint16(a.toInt16()), qFromBigEndian<qint16>(data.constData() + 14));
    // Signal 1 has one sample per packet, so sample 3 is in packet 3 at 3 * 12 = 36, after the 8
    // bytes of signal 0: position 44.
    const VexaValue &b = reader.getSample(1, 3);
    QCOMPARE(b.toUInt32(), qFromBigEndian<quint32>(data.constData() + 44));
}

// In the forward row packet 72 lies at 72 * 41 = 2952, just past the buffered 2949. Its window is
// 2852..3851, so 2852..2949 can be kept. Packet 70 at 2870 falls in that kept part, and packet 72
// has to come from the file.
void TestVexaReader::refillReadsOnlyTheMissingPart_data()
{
    QTest::addColumn<int>("nextPacket"); // the packet asked for after packet 50
    QTest::addColumn<int>("keptPacket"); // a packet served from the kept bytes
    QTest::addColumn<int>("readPacket"); // a packet read again from the file
    // 41-byte packets, window of 1000 bytes with 100 before the sample: packet
    // 50 (position 2050) buffers 1950..2949.
    QTest::newRow("forward: starts inside the buffer") << 72 << 70 << 72;
    // Packet 47 lies at 1927, below the buffered 1950. Its window is 1827..2826, so the file has
    // to supply 1827..1949, while packet 48 at 1968 comes from the kept part.
    QTest::newRow("backward: ends inside the buffer") << 47 << 48 << 47;
}

void TestVexaReader::refillReadsOnlyTheMissingPart()
{
    QFETCH(int, nextPacket);
    QFETCH(int, keptPacket);
    QFETCH(int, readPacket);
    Recording r = standard(12);
    r.packetCount = 200;
    const QString file = written(r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(reader.setReadSize(100, 900));
    // Fills the buffer around packet 50. Signal 0 comes first in a packet and has 4 samples there,
    // so sample 4 * p lies exactly at the start of packet p.
    QCOMPARE(reader.getSample(0, 4 * 50).toDouble(), expectedValue(r, 0, 200));

    // Change every data byte on disk: bytes kept from the buffer keep the old
    // values, bytes read again show the new ones.
    QByteArray bytes = fileBytes(file);
    const int headerSize = headerBytes(r).size();
    for (int i = headerSize; i < bytes.size(); ++i)
        bytes[i] = char(~bytes[i]);
    // WriteOnly truncates the file and writes it anew with the same length, so the positions the
    // reader works with still hold.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
    f.close();
    // Decodes the first sample of signal 0 in a packet from the inverted bytes, so the expected
    // value does not come from the reader.
    const auto onDisk = [&](int packet) {
        return double(qFromBigEndian<qint16>(bytes.constData() + headerSize + 41 * packet));
    };

    // This call does the refill, and its value is not needed here. The two comparisons that follow
    // ask for packets inside the new window, so they show which bytes were kept and which were
    // read.
    reader.getSample(0, 4 * nextPacket);
    QCOMPARE(reader.getSample(0, 4 * keptPacket).toDouble(),
             expectedValue(r, 0, quint64(4 * keptPacket)));
    QCOMPARE(reader.getSample(0, 4 * readPacket).toDouble(), onDisk(readPacket));
    // Inverting all bits of an integer always changes it, so the disk must hold another value for
    // the kept packet. Otherwise the earlier comparison would pass even if the reader had read
    // that packet again.
    QVERIFY(onDisk(keptPacket) != expectedValue(r, 0, quint64(4 * keptPacket)));
}

// The cases run from a window of one byte, smaller than an int16 sample, to one of 1 MiB, larger
// than the 200 * 41 = 8200 bytes of data. The reader must return whole, correct samples in all of
// them.
void TestVexaReader::windowsAndAccessOrders_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("after");
    QTest::addColumn<int>("order"); // 0 forward, 1 backward, 2 random
    const struct
    {
        uint before, after;
        const char *name;
    } windows[] = {
        {0, 1, "one byte"},  {0, 7, "smaller than a packet"}, {100, 900, "100 before, 1000 window"},
        {3, 5, "odd sizes"}, {1000, 24, "mostly before"},     {0, 1 << 20, "whole file"}};
    const char *orders[] = {"forward", "backward", "random"};
    for (const auto &w : windows) {
        // The loop index o doubles as the order code, so the names in orders must stay in the
        // sequence 0 forward, 1 backward, 2 random.
        for (int o = 0; o < 3; ++o)
            QTest::addRow("%s, %s", w.name, orders[o]) << w.before << w.after << o;
    }
}

void TestVexaReader::windowsAndAccessOrders()
{
    QFETCH(uint, before);
    QFETCH(uint, after);
    QFETCH(int, order);
    Recording r = standard(12);
    r.packetCount = 200;
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(written(r))));
    QVERIFY(reader.setReadSize(before, after));
    // All (signal, sample) pairs in the chosen order.
    QVector<QPair<int, int>> requests;
    // Lists the signals one after another with ascending samples. The three orders are all made by
    // rearranging this list, so each asks for the same set of samples.
    for (int s = 0; s < r.channels.size(); ++s) {
        for (quint64 k = 0; k < sampleCount(r, s); ++k)
            requests.append({s, int(k)});
    }
    if (order == 1) {
        // Starts with the last sample of the last signal, so the positions asked for fall within
        // each signal and refills have to extend the window towards the start of the file.
        std::reverse(requests.begin(), requests.end());
    } else if (order == 2) {
        // The fixed seed makes the shuffled order repeat from run to run, so a failing sample can
        // be found again.
        QRandomGenerator rng(12345);
        std::shuffle(requests.begin(), requests.end(), rng);
    } else {
        // Interleaved by packet, as a browser loads a file.
        std::stable_sort(requests.begin(), requests.end(), [&r](const auto &a, const auto &b) {
            // Integer division turns the sample index into its packet number, the only sort key.
            // Because the sort is stable, signals and samples inside a packet keep the order of
            // the list: for packet 1, samples 4 to 7 of signal 0 come before those of signal 1.
            return a.second / r.channels[a.first].samplesPerPacket
                < b.second / r.channels[b.first].samplesPerPacket;
        });
    }
    for (const auto &q : requests) {
        const double got = reader.getSample(q.first, q.second).toDouble();
        if (got != expectedValue(r, q.first, quint64(q.second)))
            QFAIL(qPrintable(QString("signal %1 sample %2").arg(q.first).arg(q.second)));
    }
}

// A file counts as intact when its data holds all the packets the header names and less than one
// packet more.
void TestVexaReader::integrity_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("intact");
    // One int16 signal, 4 per packet (8 bytes), 10 packets, header 2463 bytes.
    QTest::newRow("exact") << qint64(2543) << true;
    // 2543 + 7 = 2550: the 7 extra bytes are fewer than the 8 of a packet, as after a recording
    // that stopped in the middle of one.
    QTest::newRow("partial packet") << qint64(2550) << true;
    QTest::newRow("one byte short") << qint64(2542) << false;
    // 2543 + 8 = 2551: the extra bytes make up a complete packet that the header does not count.
    QTest::newRow("one whole packet more") << qint64(2551) << false;
    QTest::newRow("header only") << qint64(2463) << false;
    QTest::newRow("shorter than header") << qint64(100) << false;
}

void TestVexaReader::integrity()
{
    QFETCH(qint64, length);
    QFETCH(bool, intact);
    Recording r = standard(12);
    // Leaves only the int16 signal, which makes the packet 8 bytes long. The lengths in the rows
    // depend on this.
    r.channels.resize(1);
    r.packetCount = 10;
    r.trailingBytes = 7;
    // The rows contain absolute file lengths, so a header of another size would turn them into
    // different cases. This check stops the test before that can mislead.
    QCOMPARE(headerBytes(r).size(), 2463);
    const QString file = written(r);
    VexaReader reader;
    // The header is loaded while the file is still complete. That lets even the row with 100 bytes
    // reach checkIntegrity, which has to look at the file's present length and not at the one
    // found by setFile.
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(resizeFile(file, length));
    QCOMPARE(reader.checkIntegrity(), intact);
    // The error text has to match the result: empty for an intact file, filled for any other.
    QCOMPARE(reader.lastError().isEmpty(), intact);

    // An empty file has its own message, so it is checked apart from the rows.
    QVERIFY(resizeFile(file, 0));
    QVERIFY(!reader.checkIntegrity());
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::checkIntegrity(QString) - zero file size"));
}

// The column setFile tells whether the header can still be loaded. Where it can, the damage shows
// up only when the header is compared with the file's length. The Damage value travels as an int
// and is cast back in the test.
void TestVexaReader::damagedFilesAreRefused_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<bool>("setFile");
    QTest::addColumn<bool>("intact");
    QTest::newRow("truncated header") << int(Damage::TruncatedHeader) << false << false;
    QTest::newRow("missing packets") << int(Damage::MissingPackets) << true << false;
    QTest::newRow("partial last packet") << int(Damage::PartialLastPacket) << true << true;
    QTest::newRow("huge text length") << int(Damage::HugeTextLength) << false << false;
    QTest::newRow("sample size 3") << int(Damage::SampleSize3) << false << false;
    QTest::newRow("samples per packet 0") << int(Damage::ZeroSamplesPerPacket) << false << false;
    QTest::newRow("frequency period 0") << int(Damage::ZeroFrequencyPeriod) << false << false;
    // The header is well formed and loads; only the comparison with the file's length shows that
    // the promised packets are not there.
    QTest::newRow("huge packet count") << int(Damage::HugePacketCount) << true << false;
}

void TestVexaReader::damagedFilesAreRefused()
{
    QFETCH(int, damage);
    QFETCH(bool, setFile);
    QFETCH(bool, intact);
    const Recording r = damaged(standard(12), Damage(damage));
    const QString file = written(r);
    VexaReader reader;
    QCOMPARE(reader.setFile(VexaString(file)), setFile);
    // After a refusal the reader must look as if no file had been set. The column intact has no
    // meaning for these rows, so the test ends here.
    if (!setFile) {
        QCOMPARE(reader.lastError().toQString(),
                 "VexaReader::setFile(const VexaString&) - cannot load file header (" + file + ")");
        QVERIFY(reader.fileName().isEmpty());
        QCOMPARE(reader.signalCount(), 0u);
        return;
    }
    QCOMPARE(reader.checkIntegrity(), intact);
    // Loading whole signals refuses a file without its packets instead of stopping.
    std::vector<double> out;
    QCOMPARE(VexaReader::readSignal(VexaString(file), 0, out, false), intact);
}

void TestVexaReader::setFileErrors()
{
    const QString file = written(standard(12));
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    // A second setFile is refused even for the same file, and it must leave the first one open.
    // The caller has to call close() before setting a file again.
    QVERIFY(!reader.setFile(VexaString(file)));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::setFile(const VexaString&) - file already open"));
    QCOMPARE(reader.fileName().toQString(), file); // still set
    reader.close();
    QVERIFY(reader.fileName().isEmpty());
    QVERIFY(!reader.writable());
    QVERIFY(reader.setFile(VexaString(file)));

    VexaReader other;
    const QString missing = path("missing.vexa");
    QVERIFY(!other.setFile(VexaString(missing)));
    // The reason is built with strerror for the same error code, so the comparison does not depend
    // on the wording of the platform.
    QCOMPARE(other.lastError().toQString(),
             "VexaReader::setFile(const VexaString&) - opening file " + missing + " failed ("
                 + QString::fromLocal8Bit(std::strerror(ENOENT)) + ")");
}

// The size setters need no open file, so their errors can be checked on a new reader.
void TestVexaReader::sizeErrors()
{
    VexaReader reader;
    QVERIFY(!reader.setBufferSize(0));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::setBufferSize(int) - cannot set size 0"));
    // Only a window with both parts 0 is tested as an error. A single part may be 0, as
    // windowsAndAccessOrders does with nothing before the sample and one byte after it.
    QVERIFY(!reader.setReadSize(0, 0));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::setReadSize(int,int) - cannot set size 0"));

    // Buffer and window survive close(), and a reader needs no window to work.
    Recording r = standard(12);
    VexaReader fresh;
    QVERIFY(fresh.setFile(VexaString(written(r))));
    QCOMPARE(fresh.getSample(0, 3).toDouble(), expectedValue(r, 0, 3));
    // 16 bytes are fewer than a packet of 41, so reading the second file through this buffer also
    // covers packets that do not fit in it.
    QVERIFY(fresh.setBufferSize(16));
    fresh.close();
    QVERIFY(fresh.setFile(VexaString(written(r, "second.vexa"))));
    verifyAllSamples(fresh, r);
}

// getSample returns a reference and has no way to report failure, so wrong arguments and failed
// reads end in a fatal error with an exact text. VEXA_VERIFY_FATAL compares that text.
void TestVexaReader::programmingErrorsAreFatal()
{
    VexaReader reader;
    VEXA_VERIFY_FATAL(reader.getSample(0, 0),
                      "VexaReader::getSample(int signal,int sample) - file not open!");
    const Recording r = standard(12);
    QVERIFY(reader.setFile(VexaString(written(r))));
    // Valid indexes are 0 to n - 1, so n is the first invalid one.
    const int n = r.channels.size();
    VEXA_VERIFY_FATAL(reader.getSample(n, 0),
                      QString("VexaReader::getSample(int signal,int sample) - invalid signal index "
                              "(%1)")
                          .arg(n));
    VEXA_VERIFY_FATAL(reader.getSample(-1, 0),
                      "VexaReader::getSample(int signal,int sample) - "
                      "invalid signal index (-1)");
    // This recording has 10 packets with 4 samples each for signal 0, so 39 is the last valid
    // index and 40 the first beyond it.
    VEXA_VERIFY_FATAL(reader.getSample(0, 40),
                      "VexaReader::getSample(int signal,int sample) - "
                      "invalid sample index (40)");
    VEXA_VERIFY_FATAL(reader.getSample(0, -1),
                      "VexaReader::getSample(int signal,int sample) - "
                      "invalid sample index (-1)");

    // A file cut after setFile: the refill fails.
    Recording longer = standard(12);
    longer.packetCount = 100;
    const QString file = written(longer, "cut.vexa");
    VexaReader cut;
    QVERIFY(cut.setFile(VexaString(file)));
    QVERIFY(cut.setReadSize(1000));
    // Keeps the header and 10 of 100 packets, 410 bytes of data. The reader still has the old
    // packet count, so sample 200 passes the index check; its packet 50 lies at 2050, past the new
    // end, and it is the read that fails.
    QVERIFY(resizeFile(file, headerBytes(longer).size() + 10 * frameSize(longer)));
    VEXA_VERIFY_FATAL(cut.getSample(0, 200),
                      "VexaReader::getSample(int signal,int sample) - fatal error in "
                      "readFile(int,int) call (VexaReader::read(int,int) - invalid number of bytes "
                      "read (to read: 1000, read returned: -1)");
}

void TestVexaReader::failedRefillForgetsTheBuffer()
{
    Recording r = standard(12);
    r.packetCount = 100;
    const QString file = written(r);
    const QString away = path("away.vexa");
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(reader.setReadSize(20, 400));
    // Sample 100 of signal 0 lies at data position 1025 (41-byte packets): the
    // buffer holds 1005..1424. Sample 140 lies at 1435: the refill keeps the
    // buffered 1415..1424 by moving them to the front, then its read fails.
    QCOMPARE(reader.getSample(0, 100).toDouble(), expectedValue(r, 0, 100));
    // Without held access the refill needs the file under its name, so moving it away makes the
    // read fail. The reader itself stays set and can go on once the name is back.
    QVERIFY(QFile::rename(file, away));
    bool stopped = false;
    try {
        // While the catcher exists, a fatal error arrives as a FatalErrorRaised exception. It is
        // declared inside the try block, so it is gone again before the test continues.
        FatalCatcher catcher;
        reader.getSample(0, 140);
    } catch (const FatalErrorRaised &) {
        stopped = true;
    }
    QVERIFY(stopped);
    // Packet 24, read next, starts at 984, below the old window at 1005. If the reader still took
    // 1005..1424 as buffered, it would use the front bytes that the failed refill had replaced
    // with 1415..1424, and packets 24 and 25 would come out wrong.
    QVERIFY(QFile::rename(away, file));
    // A request that overlaps the old window from below must not reuse its
    // (overwritten) front bytes.
    verifyPackets(reader, r, 24, 40);
}

// A count of 0 means up to the end of the signal, and a count that reaches past the end is
// shortened without an error.
void TestVexaReader::readSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("calibrate");
    QTest::addColumn<uint>("first");
    QTest::addColumn<uint>("count");
    QTest::addColumn<int>("expectedCount");
    // Signal 0 has 400 samples (4 per packet), signal 2 200.
    QTest::newRow("whole signal") << 0 << false << 0u << 0u << 400;
    QTest::newRow("calibrated") << 0 << true << 0u << 0u << 400;
    QTest::newRow("from 10 to the end") << 0 << false << 10u << 0u << 390;
    // Sample 33 is the second one of packet 8, as 8 * 4 = 32, so the range starts inside a packet.
    QTest::newRow("a range") << 0 << true << 33u << 50u << 50;
    // 150 + 80 = 230 is more than the 200 samples there are, so 150 to 199 remain: 50 samples.
    QTest::newRow("count past the end") << 2 << true << 150u << 80u << 50;
    QTest::newRow("last sample") << 2 << false << 199u << 1u << 1;
    // Asking for calibration on a signal that has none must give the stored values unchanged and
    // is no error.
    QTest::newRow("not calibrated signal, calibration asked") << 1 << true << 0u << 0u << 100;
    QTest::newRow("float signal") << 3 << false << 5u << 5u << 5;
}

void TestVexaReader::readSignal()
{
    QFETCH(int, signal);
    QFETCH(bool, calibrate);
    QFETCH(uint, first);
    QFETCH(uint, count);
    QFETCH(int, expectedCount);
    Recording r = standard(12);
    r.packetCount = 100;
    const QString file = written(r);
    const Channel &c = r.channels[signal];
    std::vector<double> out;
    QVERIFY(
        VexaReader::readSignal(VexaString(file), unsigned(signal), out, calibrate, first, count));
    QCOMPARE(int(out.size()), expectedCount);
    // The overload for Qt types has to give the same samples as the one with std::vector, so both
    // are compared with the same expected value.
    QVector<double> viaQt;
    QVERIFY(VexaReader::readSignal(file, unsigned(signal), viaQt, calibrate, first, count));
    QCOMPARE(viaQt.size(), expectedCount);
    for (int k = 0; k < expectedCount; ++k) {
        double want = expectedValue(r, signal, first + quint64(k));
        // Calibrated values are (stored - offset) / factor. The signal's own flag counts as well
        // as the argument, which keeps signals without calibration out of the division.
        if (calibrate && c.calibrated)
            want = (want - c.offset) / c.factor;
        QCOMPARE(out[size_t(k)], want);
        QCOMPARE(viaQt[k], want);
    }
}

void TestVexaReader::readSignalRefusesShortFiles()
{
    Recording r = standard(12);
    r.packetCount = 50;
    const QString file = written(r);
    std::vector<double> out;
    QVERIFY(!VexaReader::readSignal(VexaString(file), 6, out, false)); // no such signal
    // Signal 0 has 50 * 4 = 200 samples, so 199 is the last valid start and 200 is refused,
    // although a count of 0 asks for nothing definite.
    QVERIFY(!VexaReader::readSignal(VexaString(file), 0, out, false, 200)); // first too far
    QVERIFY(!VexaReader::readSignal(VexaString(path("none.vexa")), 0, out, false));
    // The vector starts with values in it, so that the check below shows a failed call empties it
    // and does not leave old samples behind.
    QVector<double> viaQt {1, 2, 3};
    QVERIFY(!VexaReader::readSignal(path("none.vexa"), 0, viaQt, false));
    QVERIFY(viaQt.isEmpty());
    // The vector is filled in place; a copy sharing its data keeps its values.
    viaQt = {1, 2, 3};
    // Qt containers share their data until one of them is written to. Filling viaQt must therefore
    // detach it first, or this copy would change with it.
    const QVector<double> shared = viaQt;
    QVERIFY(VexaReader::readSignal(file, 0, viaQt, false));
    QCOMPARE(viaQt.size(), 200);
    QCOMPARE(shared, QVector<double>({1, 2, 3}));
    // The missing byte belongs to the last signal of the last packet, so all samples of signal 0
    // are still in the file. The call must fail all the same, because it asks for complete
    // packets.
    QVERIFY(resizeFile(file, QFileInfo(file).size() - 1));
    QVERIFY(!VexaReader::readSignal(VexaString(file), 0, out, false)); // no fatal stop
}

void TestVexaReader::readSignalAcrossWindows()
{
    // 1.2 MB of 41-byte packets: more than one read window, and packets cut
    // by the window's end.
    Recording r = standard(12);
    r.packetCount = 30000;
    const QString file = written(r);
    // Different positions inside the packet make the end of a read window cut different signals.
    // Starting at sample 3 also shifts the first sample away from a packet boundary.
    for (int signal : {0, 4, 5}) {
        std::vector<double> out;
        QVERIFY(VexaReader::readSignal(VexaString(file), unsigned(signal), out, false, 3));
        QCOMPARE(quint64(out.size()), sampleCount(r, signal) - 3);
        for (quint64 k = 0; k < out.size(); ++k) {
            if (out[size_t(k)] != expectedValue(r, signal, k + 3))
                QFAIL(qPrintable(QString("signal %1 sample %2").arg(signal).arg(k + 3)));
        }
    }
}

// A replaced or removed file leaves the opened one as it was, so its samples stay readable. A file
// changed in place is the opened one, so cuts and new values reach the reader.
void TestVexaReader::heldFileIsReadAsOneFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("readable"); // packets still read after the change; -1: all
    QTest::addColumn<bool>("oldSamples"); // every sample read is the first file's
    QTest::addColumn<QString>("reason"); // a part of heldFileUnchanged()'s; empty: unchanged
    QTest::newRow("untouched") << "none" << -1 << true << "";
    // What a calibration saved into a version 5 file does: a new file whose
    // header is longer, renamed into place.
    QTest::newRow("rewritten with a header 52 bytes longer")
        << "rewrite" << -1 << true << "was replaced or removed";
    QTest::newRow("another file renamed into place")
        << "other" << -1 << true << "was replaced or removed";
    QTest::newRow("removed") << "removed" << -1 << true << "was replaced or removed";
    const QString written = QStringLiteral("was written while it was read");
    QTest::newRow("cut in half") << "cut" << 150 << true << written;
    // The length cannot give this change away, since it stays the same. The samples are the new
    // ones, because the write goes into the very file the reader holds.
    QTest::newRow("written in place, same size") << "inplace" << -1 << false << written;
    QTest::newRow("packets appended") << "grown" << -1 << true << written;
}

// With held access every byte, in every window, comes from the file opened
// first: one replaced meanwhile is not read, one cut in place gives failed
// reads, never the end of the program, and the change is told at the end.
void TestVexaReader::heldFileIsReadAsOneFile()
{
    QFETCH(QString, change);
    QFETCH(int, readable);
    QFETCH(bool, oldSamples);
    QFETCH(QString, reason);
    Recording r = standard(5);
    r.packetCount = 300;
    const QString file = written(r);
    const qint64 size = QFileInfo(file).size();
    QVERIFY(backdateFile(file));
    // Has the same layout as r but the value 7 in all its samples, so a read shows at once which
    // of the two files it came from.
    Recording other = r;
    for (Channel &c : other.channels)
        c.values = {7.0};
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file), VexaReader::Access::Held));
    // The small window holds only the first packets. Later reads have to go back to the file,
    // which would not happen if the first refill had buffered everything.
    QVERIFY(reader.setReadSize(20, 400)); // many refills after the change
    QCOMPARE(reader.getSample(0, 0).toDouble(), expectedValue(r, 0, 0));

    const QString beside = path("beside.vexa");
    if (change == QLatin1String("rewrite")) {
        Recording longer = other;
        // 26 characters at two bytes each make the header 52 bytes longer. A reader that opened
        // the new file with the old header in mind would find the samples shifted by that amount.
        longer.description.append(QByteArray(26, 'x')); // two bytes a character
        QCOMPARE(headerBytes(longer).size(), headerBytes(r).size() + 52);
        QVERIFY(writeFile(beside, longer));
    } else if (change == QLatin1String("other")) {
        QVERIFY(writeFile(beside, other));
    }
    // std::rename puts the new file in the place of the existing one, whereas QFile::rename
    // refuses when the target exists. Only the changes that wrote a file beside the first get
    // here.
    if (QFile::exists(beside))
        QCOMPARE(
            std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(file).constData()),
            0);
    if (change == QLatin1String("removed"))
        QVERIFY(QFile::remove(file));
    else if (change == QLatin1String("cut"))
        QVERIFY(resizeFile(file, headerBytes(r).size() + 150 * frameSize(r) + 5));
    else if (change == QLatin1String("inplace"))
        QVERIFY(writeFile(file, other)); // same inode, same size
    else if (change == QLatin1String("grown"))
        QVERIFY(writeFileBytes(file, fileBytes(file) + QByteArray(frameSize(r), '\0')));

    // After a write in place the reader sees the new values; in the other rows it still has to
    // deliver those of the first file.
    const Recording &read = oldSamples ? r : other;
    const quint32 packets = readable < 0 ? r.packetCount : quint32(readable);
    // Past the window read before the change; short of the cut by more than
    // a window, which a refill reads whole.
    verifyPackets(reader, read, 12, readable < 0 ? packets : packets - 12);
    QByteArray bytes(packets * frameSize(r), '\0');
    VexaString error;
    QVERIFY2(reader.readPackets(0, packets, reinterpret_cast<unsigned char *>(bytes.data()), error),
             error.c_str());
    // readPackets delivers the bytes as they lie in the file, so they are compared with a file
    // image without its header. startsWith is needed for the cut file, of which only the first 150
    // packets were read.
    QVERIFY(fileBytes(read).mid(headerBytes(read).size()).startsWith(bytes));
    if (readable >= 0) {
        // Packet 150 has only 5 bytes left after the cut, so asking for it must give an error and
        // not a partly filled packet.
        QVERIFY(!reader.readPackets(packets, 1, reinterpret_cast<unsigned char *>(bytes.data()),
                                    error));
        QVERIFY2(error.toQString().contains("invalid number of bytes read"), error.c_str());
        QVERIFY(!reader.forEachSample(0, 0, quint64(r.packetCount) * 4, [](const VexaValue &) {}));
        QVERIFY(reader.lastError().toQString().contains("invalid number of bytes read"));
        QVERIFY(!reader.checkIntegrity()); // the held file's length
    } else {
        // Appending adds a whole packet that the header does not count, which checkIntegrity
        // refuses. In the other rows that end up here the held file has its old length.
        QCOMPARE(reader.checkIntegrity(), change != QLatin1String("grown"));
    }
    QCOMPARE(reader.heldFileUnchanged(), reason.isEmpty());
    // Copied at once, because the refused updateHeader further down may set another error text.
    const QString told = reader.lastError().toQString();
    if (!reason.isEmpty())
        QVERIFY2(told.contains(reason) && told.contains(file), qPrintable(told));
    // These messages give both sizes, even where the write left the size the same.
    if (reason.startsWith(QLatin1String("was written")))
        QVERIFY2(told.contains(QString("(%1 bytes when opened, %2 bytes now)")
                                   .arg(size)
                                   .arg(QFileInfo(file).size())),
                 qPrintable(told));
    QVERIFY(!reader.updateHeader()); // a held file is only read
    // After close() no file is held, so the question whether it is unchanged gets false and not
    // true.
    reader.close();
    QVERIFY(!reader.heldFileUnchanged());
}

void TestVexaReader::forEachSample_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("signal");
    QTest::addColumn<unsigned>("buffer"); // bytes
    QTest::addColumn<quint64>("first");
    QTest::addColumn<qint64>("count"); // -1: to the end

    // 41-byte packets: small buffers cut runs inside packets.
    QTest::newRow("int16, whole signal, 1 MiB") << 12 << 0 << 0x100000u << quint64(0) << qint64(-1);
    QTest::newRow("uint8, one per packet") << 12 << 1 << 0x100000u << quint64(0) << qint64(-1);
    QTest::newRow("double, from the middle, small buffer")
        << 12 << 3 << 50u << quint64(101) << qint64(-1);
    QTest::newRow("uint64, a piece") << 12 << 5 << 100u << quint64(7) << qint64(300);
    // A buffer of 16 bytes cannot hold a packet of 41, so a run of samples has to be put together
    // from several reads.
    QTest::newRow("int16, buffer smaller than a packet")
        << 12 << 0 << 16u << quint64(3) << qint64(-1);
    QTest::newRow("2.0 variant, little-endian") << 2 << 4 << 64u << quint64(0) << qint64(-1);
    QTest::newRow("nothing") << 12 << 0 << 64u << quint64(5) << qint64(0);
}

void TestVexaReader::forEachSample()
{
    QFETCH(int, version);
    QFETCH(int, signal);
    QFETCH(unsigned, buffer);
    QFETCH(quint64, first);
    QFETCH(qint64, count);

    Recording r = version < 3 ? format20(500) : standard(quint32(version));
    r.packetCount = 500;
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(written(r))));
    QVERIFY(reader.setBufferSize(buffer));
    // A count of -1 stands for the rest of the signal and is worked out here, since forEachSample
    // takes an exact count and refuses one that is too large.
    const quint64 n = count < 0 ? sampleCount(r, signal) - first : quint64(count);
    quint64 k = first;
    // QFAIL leaves only the lambda and skips the increment. forEachSample goes on with the next
    // sample, and the comparison of k at the end then fails as well.
    QVERIFY(reader.forEachSample(signal, first, n, [&](const VexaValue &v) {
        if (v.toDouble() != expectedValue(r, signal, k))
            QFAIL(qPrintable(QString("sample %1").arg(k)));
        ++k;
    }));
    // Shows that the callback ran exactly n times, which comparing values alone would not: with
    // too few calls each value seen would still be right.
    QCOMPARE(k, first + n);
}

void TestVexaReader::forEachSampleErrors()
{
    Recording r = standard(12);
    r.packetCount = 20;
    const QString file = written(r);
    VexaReader reader;
    const auto ignore = [](const VexaValue &) {};
    QVERIFY(!reader.forEachSample(0, 0, 1, ignore));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::forEachSample() - file not open"));
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(!reader.forEachSample(6, 0, 1, ignore));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::forEachSample() - invalid signal index (6)"));
    QVERIFY(!reader.forEachSample(-1, 0, 1, ignore));
    // Signal 0 has 80 samples.
    QVERIFY(reader.forEachSample(0, 80, 0, ignore));
    // Samples 79 and 80 are asked for, but 79 is the last. The message names the end as first +
    // count, here 81.
    QVERIFY(!reader.forEachSample(0, 79, 2, ignore));
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::forEachSample() - samples 79 to 81 lie beyond the "
                            "signal's 80"));
    // A start at 80 with a count of 0 is the empty range at the end and is accepted; a start at 81
    // lies beyond the signal and is refused even with nothing to read.
    QVERIFY(!reader.forEachSample(0, 81, 0, ignore));
    // 1 plus the largest 64-bit number wraps round to 0, so a range check that simply added the
    // two would let this request through.
    QVERIFY(!reader.forEachSample(0, 1, ~quint64(0), ignore));

    // A file cut after it was opened: an error, not the end of the program.
    QVERIFY(QFile::resize(file, QFileInfo(file).size() - 41 * 5));
    // 15 of the 20 packets are still complete, yet the callback must not run: the data is only 820
    // bytes, the read that should bring it fails, and nothing from a failed read is passed on.
    int seen = 0;
    QVERIFY(!reader.forEachSample(0, 0, 80, [&](const VexaValue &) { ++seen; }));
    QVERIFY(reader.lastError().toQString().startsWith("VexaReader::read"));
    QCOMPARE(seen, 0);
}

// In version 12 a new description and calibration fit into the space the header already has, so
// the packets stay where they are and the file keeps its size.
void TestVexaReader::updateHeaderInPlace()
{
    Recording r = standard(12);
    r.packetCount = 40;
    const QString file = written(r);
    const qint64 size = QFileInfo(file).size();
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    // This is a copy, so the edits count only after setSignal has put it back. The file itself
    // changes only with updateHeader.
    SignalDescriptor s = reader.header().signal(0);
    s.calibrated = true;
    s.calibFactor = 123.5;
    s.calibOffset = -7.25;
    s.calibUnit = "mm";
    QVERIFY(reader.header().setSignal(0, s));
    reader.header().setDescription("Calibrated in the lab");
    QVERIFY2(reader.updateHeader(), reader.lastError().c_str());
    QCOMPARE(QFileInfo(file).size(), size);

    // Loaded from disk by a separate object, so the comparison does not see the reader's own
    // header in memory.
    VexaHeader back;
    QVERIFY(back.load(VexaString(file)));
    QCOMPARE(back.signal(0).calibFactor, 123.5);
    QCOMPARE(back.signal(0).calibOffset, -7.25);
    QCOMPARE(back.signal(0).calibUnit.toStdString(), std::string("mm"));
    QCOMPARE(back.description().toStdString(), std::string("Calibrated in the lab"));
    // The data is untouched.
    QCOMPARE(fileBytes(file).mid(int(back.headerSize())), fileBytes(r).mid(headerBytes(r).size()));
    // The expected values still come from r with its old calibration, because getSample returns
    // stored values without applying any.
    verifyAllSamples(reader, r);
    QVERIFY(reader.checkIntegrity());
}

// In these versions the length of the description changes the length of the header, so the packets
// have to move. The value -1 keeps the old description and so the old layout.
void TestVexaReader::updateHeaderMovesData_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<int>("descriptionLength");
    QTest::newRow("v5 grows") << 5u << 3000;
    // With two bytes per character the header grows by about 1.2 MB, further than 1 MiB.
    QTest::newRow("v5 grows by more than 1 MiB") << 5u << 600000;
    QTest::newRow("v5 shrinks") << 5u << 0;
    QTest::newRow("v3 grows") << 3u << 10;
    QTest::newRow("v4 same size") << 4u << -1;
}

void TestVexaReader::updateHeaderMovesData()
{
    QFETCH(quint32, version);
    QFETCH(int, descriptionLength);
    Recording r = standard(version);
    r.packetCount = 30000; // 1.2 MB of packets: more than one copy chunk
    r.trailingBytes = 9;
    const QString file = written(r);
    // Read access for the group is set on purpose, so that a rewrite which creates a new file has
    // to carry the permissions over to be found equal later.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(reader.setReadSize(4096));
    QCOMPARE(reader.getSample(0, 5).toDouble(), expectedValue(r, 0, 5)); // fills the buffer
    const QByteArray description
        = descriptionLength < 0 ? r.description : QByteArray(descriptionLength, 'x');
    reader.header().setDescription(description.constData());
    QVERIFY2(reader.updateHeader(), reader.lastError().c_str());

    Recording expected = r;
    expected.description = description;
    QCOMPARE(fileBytes(file), fileBytes(expected)); // header, every packet, the partial one
    // Qt reports the rights of the owner a second time as those of the current user, who owns the
    // file here. That is why ReadUser and WriteUser are expected although they were not set.
    QCOMPARE(QFile::permissions(file),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser
                 | QFile::WriteUser);
    QVERIFY(reader.checkIntegrity());
    verifyAllSamples(reader, r);
    // A second update works from the new layout.
    reader.header().setDescription("short");
    // Works only if the first update also renewed what the reader knows about the header's length;
    // with the old length the packets would be copied from the wrong position.
    QVERIFY(reader.updateHeader());
    expected.description = "short";
    QCOMPARE(fileBytes(file), fileBytes(expected));
    VexaReader again;
    QVERIFY(again.setFile(VexaString(file)));
    verifyAllSamples(again, r);
}

void TestVexaReader::updateHeaderFailureKeepsTheFile()
{
    Recording r = standard(5);
    const QString file = written(r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    reader.header().setDescription("a longer description that moves the data");
    // The file changed under the reader: its header no longer loads.
    QFile f(file);
    // ReadWrite does not truncate, so only the first 8 bytes are replaced and the rest of the file
    // stays.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write("garbage!");
    f.close();
    // Taken after the damage, since this is the state that the failed update has to leave.
    const QByteArray before = fileBytes(file);
    // The list of names shows whether the update leaves a temporary file behind.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
    QVERIFY(!reader.updateHeader());
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::updateHeader() - reading the old header failed"));
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore); // no leftovers
}

void TestVexaReader::updateHeaderErrors()
{
    VexaReader reader;
    QVERIFY(!reader.updateHeader());
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::updateHeader() - file not open"));

    const QString file = written(standard(12));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    QFile probe(file);
    // The permission bits do not stop root from writing. If the file can be opened for writing all
    // the same, the refusal cannot be produced, and the rest of the test is skipped.
    if (probe.open(QIODevice::ReadWrite))
        QSKIP("file permissions do not apply to this user (root)");
    // Reading needs no write permission, so setFile succeeds and only writable() and
    // updateHeader() show the difference.
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(!reader.writable());
    QVERIFY(!reader.updateHeader());
    QCOMPARE(reader.lastError().toQString(),
             QStringLiteral("VexaReader::updateHeader() - file has no write permission "
                            "(Permission denied)"));
}

void TestVexaReader::failedUpdateWritesAreReported_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<QString>("error");
    // With the system's reason: a file larger than the limit.
    QTest::newRow("in place") << 12u
                              << "VexaReader::updateHeader() - saving new header failed (File too "
                                 "large)";
    // A version 5 header changes its length with the description, so the data is written again
    // elsewhere, and it is this copy that hits the limit.
    QTest::newRow("data moved") << 5u
                                << "VexaReader::updateHeader() - writing data failed (File too "
                                   "large)";
}

void TestVexaReader::failedUpdateWritesAreReported()
{
    // A file-size limit makes the writes fail part way, as a full disk would.
    QFETCH(quint32, version);
    QFETCH(QString, error);
    Recording r = standard(version);
    r.packetCount = 1000;
    const QString file = written(r, "limited.vexa");
    const QByteArray before = fileBytes(file);
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    reader.header().setDescription("Described after the recording");

    bool updated = true;
    {
        // The limit lasts only as long as this block. The result is stored and checked afterwards,
        // so reading the files and reporting a failure happen without it. In version 12 the header
        // of even a single signal takes 2463 bytes, so 1000 falls inside the header being saved.
        FileSizeLimit limit(1000);
        QVERIFY(limit.isActive());
        updated = reader.updateHeader();
    }

    QVERIFY(!updated);
    QCOMPARE(reader.lastError().toQString(), error);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore); // no leftovers
    // Versions below 6 take the route that moves the data, where the old file must stay byte for
    // byte. The in-place route writes into the file itself, so its bytes are not compared.
    if (version < 6)
        QCOMPARE(fileBytes(file), before); // the data-moving rewrite left the file alone
}

void TestVexaReader::offsetsBeyond4GiB()
{
    // One int16 signal beside 2000 bytes of padding per packet: sample k of
    // signal 0 lies at 2002 k, past 4 GiB for k above 2.15 million. The file
    // is sparse: only its header and last packets are written.
    Recording r;
    Channel value;
    value.name = "Eye movement - horizontal";
    value.samplesPerPacket = 1;
    value.sampleSize = 2;
    Channel padding;
    padding.name = "Padding";
    padding.valueType = 2;
    padding.samplesPerPacket = 2000;
    padding.sampleSize = 1;
    // The value signal comes first, so its sample lies at the start of each packet of 2 + 2000 =
    // 2002 bytes.
    r.channels = {value, padding};
    r.packetCount = 2200000;
    const quint64 written = 100;
    // 2200000 - 100 = 2199900 is the first packet with real data, and it starts at 2199900 * 2002,
    // about 4.40 billion, above the 4.29 billion of 4 GiB.
    const quint64 firstWritten = r.packetCount - written;
    const QString file = path("large.vexa");
    {
        // The block closes the file, and with that writes out what is still buffered, before its
        // size is checked and the reader opens it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray header = headerBytes(r);
        QVERIFY(f.write(header) == header.size());
        QByteArray tail;
        appendPackets(r, firstWritten, written, tail);
        // Seeking past the end and writing there leaves a hole that takes no space on file systems
        // with sparse files. The cast matters, because the product does not fit in 32 bits.
        QVERIFY(f.seek(header.size() + qint64(firstWritten) * frameSize(r)));
        QVERIFY(f.write(tail) == tail.size());
    }
    QVERIFY(QFileInfo(file).size() > (qint64(4) << 30));

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    // Only the length is compared with the packet count, so the hole does no harm here.
    QVERIFY(reader.checkIntegrity());
    QVERIFY(reader.setReadSize(100, 10000));
    for (quint64 k = firstWritten; k < r.packetCount; ++k)
        QCOMPARE(reader.getSample(0, int(k)).toDouble(), expectedValue(r, 0, k));
    // Sample 1000 lies at 2002000, far inside the hole. The jump back also makes the reader move
    // its window from beyond 4 GiB to the start of the file.
    QCOMPARE(reader.getSample(0, 1000).toDouble(), 0.0); // the hole reads as zeros

    std::vector<double> out;
    QVERIFY(VexaReader::readSignal(VexaString(file), 0, out, false, unsigned(firstWritten)));
    QCOMPARE(out.size(), size_t(written));
    for (quint64 k = 0; k < written; ++k)
        QCOMPARE(out[size_t(k)], expectedValue(r, 0, firstWritten + k));

    // The padding signal has 4.4 billion samples: indexes beyond 32 bits.
    const quint64 paddingFirst = firstWritten * 2000;
    // 2199900 * 2000 = 4399800000 is more than 4294967296. If the samples no longer reached that
    // far, the test would pass without covering large indexes, so this is checked first.
    QVERIFY(paddingFirst > (quint64(1) << 32));
    quint64 k = paddingFirst;
    // Indexes of this size do not fit the int that getSample takes, so the padding signal is read
    // with forEachSample and its 64-bit positions.
    QVERIFY(reader.forEachSample(1, paddingFirst, written * 2000, [&](const VexaValue &v) {
        if (v.toDouble() != expectedValue(r, 1, k))
            QFAIL(qPrintable(QString("padding sample %1").arg(k)));
        ++k;
    }));
    QCOMPARE(k, quint64(r.packetCount) * 2000);
}

// Runs with a core application and needs no display. The moc file is included below because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVexaReader)
#include "tst_vexareader.moc"
