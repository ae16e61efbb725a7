/*
 * Checks VexaHeader by writing recordings of known content and loading, saving and measuring their
 * headers. The helpers of TestRecording supply the recordings and their bytes, so a loaded header
 * is compared with the recording's fields and a saved one with those bytes. Versions 3 to 12 run
 * through one data-driven test, with expectedDescriptor() telling what each version can carry,
 * while the older little-endian variant has a test of its own. Further tests cover damaged files,
 * index rules, the clock stamp and failed writes. Files are written into one temporary directory
 * that the tests share.
 */
#include "binaryfile.h"
#include "fatalcatcher.h"
#include "midnightclock.h"
#include "testrecording.h"
#include "vexaheader.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestRecording;

namespace {

// What a header of `version` must report for a signal written as c.
SignalDescriptor expectedDescriptor(const Channel &c, quint32 version)
{
    SignalDescriptor d;
    d.name = c.name.constData();
    d.shortName = c.shortName.constData();
    // Before version 5 the period reads as one second, so the sample count is a rate in hertz.
    d.freqPeriodMs = version >= 5 ? c.periodMs : 1000;
    d.freqSamples = c.samples;
    d.valueType = c.valueType;
    d.samplesPerPacket = c.samplesPerPacket;
    d.sampleSize = c.sampleSize;
    d.calibFactor = version >= 4 ? c.factor : 1.0;
    // For example, a factor of 0.5 written by a version 7 recording loads as 2.0, while a factor
    // of 1 or more comes back unchanged. The lower bound leaves 0 and tiny factors uninverted.
    if (version >= 4 && version <= 7 && c.factor < 1.0 && c.factor > 1e-7)
        d.calibFactor = 1.0 / c.factor; // stored as is, read as a reciprocal
    d.calibUnit = version >= 4 ? c.unit.constData() : "";
    // Versions before 7 have no flag for this; a signal counts as calibrated when it has a unit,
    // and before version 4 the unit is empty, so none does.
    d.calibrated = version >= 7 ? c.calibrated : !d.calibUnit.isEmpty();
    d.calibOffset = version >= 10 ? c.offset : 0.0;
    return d;
}

} // namespace

class TestVexaHeader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each of its data rows; a failed check
    // here keeps that test from running without a directory.
    void init() { QVERIFY(m_dir.isValid()); }
    void loadsEveryVersion_data();
    void loadsEveryVersion();
    void format20Variant();
    void headerSizes();
    void fixedTextFields();
    void oldFormFactorInversion();
    void oldFormTexts();
    void firstBytesDecideTheFormat_data();
    void firstBytesDecideTheFormat();
    void damagedHeadersFail_data();
    void damagedHeadersFail();
    void hugePacketCountStillLoads();
    void frequencies();
    void signalTable();
    void findSignal_data();
    void findSignal();
    void dateAndTimeStrings();
    void supports();
    void programmingErrorsAreFatal();
    void newHeaderIsVersion12Now();
    void nowStampTakesOneReading();
    void failedWritesAreReported();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the path of the file written. Calls without a name share rec.vexa, so a test that
    // needs two recordings at once has to name one.
    QString written(const Recording &r, const QString &name = "rec.vexa")
    {
        return writeInto(m_dir.path(), r, name);
    }
    QTemporaryDir m_dir;
};

void TestVexaHeader::loadsEveryVersion_data()
{
    QTest::addColumn<quint32>("version");
    for (quint32 v = 3; v <= 12; ++v)
        QTest::addRow("version %u", v) << v;
}

void TestVexaHeader::loadsEveryVersion()
{
    QFETCH(quint32, version);
    const Recording r = standard(version);
    const QString file = written(r);
    VexaHeader h;
    QVERIFY2(h.load(VexaString(file)), h.lastError().c_str());
    QVERIFY(h.lastError().isEmpty());
    QCOMPARE(h.version(), version);
    QCOMPARE(h.storingProgram().toStdString(), r.storingProgram.toStdString());
    QCOMPARE(h.description().toStdString(), r.description.toStdString());
    QCOMPARE(h.technicalParameters().toStdString(),
             version >= 12 ? r.technicalParameters.toStdString() : std::string());
    QCOMPARE(int(h.day()), 5);
    QCOMPARE(int(h.month()), 3);
    QCOMPARE(int(h.year()), 2014);
    QCOMPARE(int(h.hour()), 9);
    QCOMPARE(int(h.minute()), 5);
    // Fields that a version does not store must load as zero: seconds come with version 4,
    // milliseconds with version 11.
    QCOMPARE(int(h.second()), version >= 4 ? 7 : 0);
    QCOMPARE(int(h.msec()), version >= 11 ? 45 : 0);
    QCOMPARE(h.packetCount(), r.packetCount);
    QCOMPARE(h.signalCount(), unsigned(r.channels.size()));
    for (int i = 0; i < r.channels.size(); ++i) {
        const SignalDescriptor want = expectedDescriptor(r.channels[i], version);
        const SignalDescriptor got = h.signal(unsigned(i));
        QCOMPARE(got.name.toStdString(), want.name.toStdString());
        QCOMPARE(got.shortName.toStdString(), want.shortName.toStdString());
        QCOMPARE(got.freqPeriodMs, want.freqPeriodMs);
        QCOMPARE(got.freqSamples, want.freqSamples);
        QCOMPARE(got.valueType, want.valueType);
        QCOMPARE(got.samplesPerPacket, want.samplesPerPacket);
        QCOMPARE(got.sampleSize, want.sampleSize);
        QCOMPARE(got.calibrated, want.calibrated);
        QCOMPARE(got.calibFactor, want.calibFactor);
        QCOMPARE(got.calibOffset, want.calibOffset);
        QCOMPARE(got.calibUnit.toStdString(), want.calibUnit.toStdString());
    }
    // The size follows the layout, packets start right after it, and saving
    // again gives the same bytes.
    const QByteArray bytes = headerBytes(r);
    QCOMPARE(h.headerSize(), quint64(bytes.size()));
    QCOMPARE(h.frameSize(), quint64(frameSize(r)));
    // For versions 4 to 7 this also needs the factors turned back: 0.5 in the file loads as 2.0
    // and must be saved as 0.5 again.
    QCOMPARE(h.toBytes(), bytes);

    const QString copy = path("copy.vexa");
    {
        BinaryFile out;
        QVERIFY(out.open(VexaString(copy), BinaryFile::WriteMode));
        QVERIFY(h.save(out));
        QVERIFY(out.close());
    }
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);

    QByteArray viaStream;
    QDataStream ds(&viaStream, QIODevice::WriteOnly);
    QVERIFY(h.save(ds));
    // save() must put out raw bytes: written as a QByteArray through the stream operator they
    // would get a length in front.
    QCOMPARE(viaStream, bytes);

    // Loading from a stream leaves it at the first packet.
    BinaryFile in;
    QVERIFY(in.open(VexaString(file), BinaryFile::ReadMode));
    VexaHeader again;
    QVERIFY(again.load(in));
    QCOMPARE(in.pos(), qint64(bytes.size()));
}

void TestVexaHeader::format20Variant()
{
    const Recording r = format20(3);
    const QString file = written(r);
    // Eight bytes of marker and packet count, then three packets of 136 bytes. There is no room
    // for texts or a signal table, so load() has to supply both itself.
    QCOMPARE(QFileInfo(file).size(), qint64(8 + 3 * 136));
    VexaHeader h;
    BinaryFile in;
    QVERIFY(in.open(VexaString(file), BinaryFile::ReadMode));
    QVERIFY(h.load(in));
    // load() sets the byte order of the stream it was given, and packets read from it next are
    // taken in that order.
    QCOMPARE(in.byteOrder(), int(BinaryFile::LittleEndian));
    QCOMPARE(in.pos(), qint64(8));
    QCOMPARE(h.version(), 2u);
    QCOMPARE(h.storingProgram().toStdString(), std::string("VexaMonitor ver. 2.0"));
    QCOMPARE(h.description().toStdString(),
             std::string("Vexa data converted from the file which was saved in format 2.0"));
    // The file holds no date or time, so the seven fields are zero; one sum covers them all.
    QCOMPARE(int(h.day()) + h.month() + h.year() + h.hour() + h.minute() + h.second() + h.msec(),
             0);
    QCOMPARE(h.packetCount(), 3u);
    QCOMPARE(h.signalCount(), 10u);
    // 136 bytes are 34 samples of 4 bytes over the ten signals.
    QCOMPARE(h.frameSize(), quint64(136));
    QCOMPARE(h.headerSize(), quint64(8));
    QCOMPARE(h.frameFrequency(), 250.0);
    for (unsigned i = 0; i < 10; ++i) {
        const SignalDescriptor s = h.signal(i);
        const Channel &c = r.channels[int(i)];
        QCOMPARE(s.index, i);
        QCOMPARE(s.name.toStdString(), c.name.toStdString());
        QCOMPARE(s.shortName.toStdString(), c.shortName.toStdString());
        QCOMPARE(s.freqSamples, c.samples);
        QCOMPARE(s.freqPeriodMs, 1000u);
        QCOMPARE(s.samplesPerPacket, c.samplesPerPacket);
        QCOMPARE(s.sampleSize, 4u);
        QCOMPARE(s.valueType, 1u);
        QCOMPARE(s.calibFactor, 1.0);
        QCOMPARE(s.calibOffset, 0.0);
        QVERIFY(!s.calibrated);
        QVERIFY(s.calibUnit.isEmpty());
    }
    // Saved again it is the same little-endian marker and count.
    QCOMPARE(h.toBytes(), headerBytes(r));
    BinaryFile out;
    QVERIFY(out.open(VexaString(path("copy20.vexa")), BinaryFile::WriteMode));
    QVERIFY(h.save(out));
    QCOMPARE(out.byteOrder(), int(BinaryFile::LittleEndian));
}

void TestVexaHeader::headerSizes()
{
    VexaHeader h;
    QVERIFY(h.setSignalCount(10));
    // 2202 bytes without signals and 261 for each version 12 record: 2202 + 10 * 261 = 4812. The
    // next check ties this sum to the bytes really written.
    QCOMPARE(h.headerSize(), quint64(4812));
    QCOMPARE(quint64(h.toBytes().size()), quint64(4812));

    // Without signals the count byte is followed directly by the packet count.
    VexaHeader empty;
    empty.setPacketCount(0x01020304);
    const QByteArray bytes = empty.toBytes();
    QCOMPARE(bytes.size(), 2202);
    QCOMPARE(bytes.mid(2197), QByteArray::fromHex("0001020304"));

    // Version 5: 20 + 6 + 6 + 1 + 1 + (8 + 12) + 8 + 3 + (8 + 4 + 2) + 4.
    VexaHeader v5;
    // A text takes four bytes of length and two per character here, so abc takes 4 + 6, name 4 +
    // 8, sn 4 + 4 and V 4 + 2.
    v5.setVersion(5);
    v5.setStoringProgram("abc");
    QVERIFY(v5.setSignalCount(1));
    SignalDescriptor s;
    s.name = "name";
    s.shortName = "sn";
    s.calibUnit = "V";
    QVERIFY(v5.setSignal(0, s));
    QCOMPARE(v5.headerSize(), quint64(83));
    QCOMPARE(v5.toBytes().size(), 83);
}

void TestVexaHeader::fixedTextFields()
{
    Recording r = standard(12);
    // 128 characters fill the field, so no terminating zero follows and the loader must stop by
    // the field's width.
    const QByteArray exact(128, 'n');
    QByteArray tooLong = QByteArray(128, 'm') + "xy";
    r.channels[0].name = exact;
    r.channels[1].name = tooLong;
    r.description = QByteArray(1024, 'd');
    const QByteArray bytes = headerBytes(r);
    VexaHeader h;
    QVERIFY(h.load(VexaString(written(r))));
    QCOMPARE(h.signal(0).name.toStdString(), exact.toStdString());
    QCOMPARE(h.signal(1).name.toStdString(), tooLong.left(128).toStdString());
    QCOMPARE(h.description().length(), 1024);

    // Written from memory, a 130-byte name is cut and a 128-byte one has no zero.
    VexaHeader mem;
    QVERIFY(mem.setSignalCount(2));
    SignalDescriptor s;
    s.name = exact.constData();
    QVERIFY(mem.setSignal(0, s));
    s.name = tooLong.constData();
    QVERIFY(mem.setSignal(1, s));
    const QByteArray out = mem.toBytes();
    QCOMPARE(out.mid(2198, 128), exact);
    QCOMPARE(out.mid(2198 + 128, 1), QByteArray(1, '\0')); // short name starts
    // The record is 261 bytes long, and an uncut name of 130 bytes would run two bytes into the
    // short name that follows.
    QCOMPARE(out.mid(2198 + 261, 128), tooLong.left(128));
    QCOMPARE(out.size(), int(mem.headerSize()));
}

void TestVexaHeader::oldFormFactorInversion()
{
    // Versions 4 to 7 store the reciprocal of factors above 1.
    VexaHeader h;
    h.setVersion(7);
    QVERIFY(h.setSignalCount(2));
    SignalDescriptor s;
    // These values must be valid although only the factor is tested, because load() refuses zero
    // samples, a zero period and zero samples per packet.
    s.freqPeriodMs = 1000;
    s.freqSamples = 100;
    s.samplesPerPacket = 1;
    s.sampleSize = 2;
    s.calibFactor = 2.0;
    h.setSignal(0, s);
    s.calibFactor = 0.5;
    // A factor below 1 is stored unchanged, so 2.0 and 0.5 both become 0.5 in the file and cannot
    // be told apart on loading. Both read back as 2.0.
    h.setSignal(1, s);
    const QByteArray bytes = h.toBytes();
    // Version 7 record: 160 text + 8 frequency + 3 one-byte fields + factor + 64 unit + 1 flag.
    const int recordSize = 244;
    // Counted from the end: the packet count takes the last four bytes and the two records stand
    // right before it, so the variable length of the texts in front does not matter.
    const int record0 = bytes.size() - 4 - 2 * recordSize;
    // Puts eight bytes, highest first, into an integer and copies the bits into a double, which
    // gives the same result on hosts of either byte order.
    const auto storedFactor = [&bytes](int at) {
        quint64 bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | quint8(bytes[at + i]);
        double d;
        memcpy(&d, &bits, 8);
        return d;
    };
    const double stored0 = storedFactor(record0 + 171);
    const double stored1 = storedFactor(record0 + recordSize + 171);
    QCOMPARE(stored0, 0.5);
    QCOMPARE(stored1, 0.5);

    const QString file = path("v7.vexa");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    VexaHeader back;
    QVERIFY(back.load(VexaString(file)));
    QCOMPARE(back.signal(0).calibFactor, 2.0);
    QCOMPARE(back.signal(1).calibFactor, 2.0);
    // Version 8 keeps factors as they are.
    h.setVersion(8);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(h.toBytes());
    f.close();
    QVERIFY(back.load(VexaString(file)));
    QCOMPARE(back.signal(0).calibFactor, 2.0);
    QCOMPARE(back.signal(1).calibFactor, 0.5);
}

void TestVexaHeader::oldFormTexts()
{
    // Bytes of 0x80 and above are widened with a high byte 0xFF and read back.
    Recording r = standard(5);
    // Eight characters, of which the last two are above 0x7f: 16 bytes in the file, or 0x10, with
    // those two starting 12 bytes into the text.
    r.storingProgram = "Zapis \xb1\xea";
    r.description.clear();
    const QByteArray bytes = headerBytes(r);
    QCOMPARE(bytes.mid(12, 4), QByteArray::fromHex("00000010"));
    QCOMPARE(bytes.mid(16 + 12, 4), QByteArray::fromHex("ffb1ffea"));
    VexaHeader h;
    QVERIFY(h.load(VexaString(written(r))));
    QCOMPARE(h.storingProgram().toStdString(), r.storingProgram.toStdString());
    QVERIFY(h.description().isEmpty());
    QCOMPARE(h.toBytes(), bytes);

    // A length of 0xFFFFFFFF is a null text.
    QByteArray nullText = bytes;
    // The length and its 16 bytes shrink to four, and what follows moves up by 16 bytes. The
    // signal count checked below is right only if no character bytes are skipped for a null text.
    nullText.replace(12, 4 + 16, QByteArray::fromHex("ffffffff"));
    QFile f(path("null.vexa"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(nullText);
    f.close();
    QVERIFY(h.load(VexaString(path("null.vexa"))));
    QVERIFY(h.storingProgram().isEmpty());
    QCOMPARE(h.signalCount(), unsigned(r.channels.size()));
}

void TestVexaHeader::firstBytesDecideTheFormat_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<quint32>("version");
    QTest::newRow("old variant marker") << QByteArray::fromHex("feffffff05000000") << true << 2u;
    QTest::newRow("big-endian old marker")
        << QByteArray::fromHex("fffffffe05000000") << false << 0u;
    QTest::newRow("little-endian magic") << QByteArray::fromHex("0a2cd7f90c000000") << false << 0u;
    QTest::newRow("text file") << QByteArray("Hello, world!\n") << false << 0u;
    QTest::newRow("empty file") << QByteArray() << false << 0u;
    QTest::newRow("three bytes") << QByteArray::fromHex("feffff") << false << 0u;
}

void TestVexaHeader::firstBytesDecideTheFormat()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, loads);
    QFETCH(quint32, version);
    QFile f(path("start.vexa"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(start);
    f.close();
    VexaHeader h;
    QCOMPARE(h.load(VexaString(path("start.vexa"))), loads);
    if (loads) {
        QCOMPARE(h.version(), version);
        QCOMPARE(h.packetCount(), 5u);
    } else {
        QVERIFY(!h.lastError().isEmpty());
    }
}

void TestVexaHeader::damagedHeadersFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // Both load() functions end with the same message here, since the one taking a file name goes
    // on to the one taking a stream.
    const QString prefix = "VexaHeader::load(BinaryFile&) - ";
    QTest::newRow("truncated header") << fileBytes(damaged(standard(12), Damage::TruncatedHeader))
                                      << prefix + "the file ends inside the header";
    QTest::newRow("truncated in the last field")
        << headerBytes(standard(12)).chopped(1) << prefix + "the file ends inside the header";
    // 2147483632 is 0x7FFFFFF0, just below the largest signed 32-bit number. The length is held
    // against the file size, so no such amount needs to be allocated.
    QTest::newRow("huge text length") << fileBytes(damaged(standard(5), Damage::HugeTextLength))
                                      << prefix + "text length (2147483632) exceeds the file size";
    QTest::newRow("sample size 3") << fileBytes(damaged(standard(12), Damage::SampleSize3))
                                   << prefix + "invalid sample size (3) of signal 0";
    QTest::newRow("sample size 3, old table")
        << fileBytes(damaged(standard(8), Damage::SampleSize3))
        << prefix + "invalid sample size (3) of signal 0";
    QTest::newRow("no samples per packet")
        << fileBytes(damaged(standard(12), Damage::ZeroSamplesPerPacket))
        << prefix + "invalid number of samples per packet (0) of signal 0";
    // A period of 0 would be a divisor of zero in the signal's frequency; the sample count of 0 in
    // the next row would give a frequency of zero.
    QTest::newRow("frequency period 0")
        << fileBytes(damaged(standard(12), Damage::ZeroFrequencyPeriod))
        << prefix + "invalid frequency (1000 samples per 0 ms) of signal 0";
    Recording noSamples = standard(12);
    noSamples.channels[2].samples = 0;
    QTest::newRow("no samples per period")
        << fileBytes(noSamples) << prefix + "invalid frequency (0 samples per 2 ms) of signal 2";
    Recording v13 = standard(12);
    v13.version = 13;
    QTest::newRow("version 13") << fileBytes(v13) << prefix + "unsupported version (13)";
    QByteArray v2 = fileBytes(standard(12));
    // The version is stored highest byte first in bytes 4 to 7, so this turns 12 into 2. Version 2
    // is valid only with its own marker, not behind the magic.
    v2[7] = 2;
    QTest::newRow("version 2 behind the magic") << v2 << prefix + "unsupported version (2)";
    QTest::newRow("magic only") << QByteArray::fromHex("f9d72c0a")
                                << prefix + "the file ends inside the header";
}

void TestVexaHeader::damagedHeadersFail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFile f(path("damaged.vexa"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    VexaHeader h;
    QVERIFY(!h.load(VexaString(path("damaged.vexa"))));
    QCOMPARE(h.lastError().toQString(), error);

    VexaHeader viaStream;
    BinaryFile in;
    QVERIFY(in.open(VexaString(path("damaged.vexa")), BinaryFile::ReadMode));
    QVERIFY(!viaStream.load(in));
    QCOMPARE(viaStream.lastError().toQString(), error);
}

void TestVexaHeader::hugePacketCountStillLoads()
{
    // The packet count is checked against the file by the reader's integrity
    // check; the header itself loads so the file can be repaired.
    VexaHeader h;
    QVERIFY(h.load(VexaString(written(damaged(standard(12), Damage::HugePacketCount)))));
    QCOMPARE(h.packetCount(), 0xFFFFFFF0u);
    // The product is 17179869120 and does not fit into 32 bits, so the count must be widened
    // before it is multiplied by the 4 samples per packet.
    QCOMPARE(h.signalSampleCount(0), quint64(0xFFFFFFF0u) * 4);

    VexaHeader missing;
    QVERIFY(!missing.load(VexaString(path("no such file.vexa"))));
    QCOMPARE(missing.lastError().toQString(),
             "VexaHeader::load(const VexaString&) - opening file " + path("no such file.vexa")
                 + " failed (No such file or directory)");
}

void TestVexaHeader::frequencies()
{
    VexaHeader h;
    QVERIFY(h.load(VexaString(written(standard(12)))));
    QCOMPARE(h.frameFrequency(), 250.0); // 1000 Hz, 4 per packet
    QCOMPARE(h.framePeriod(), 4.0);
    QCOMPARE(h.signalFrequency(0), 1000.0);
    QCOMPARE(h.signalFrequency(2), 500.0); // 1 sample per 2 ms
    QCOMPARE(h.signalMSecs(2), 2.0);
    QCOMPARE(h.signalMSecs(1), 4.0);
    QCOMPARE(h.signalSampleCount(0), quint64(40));
    QCOMPARE(h.signalSampleCount(1), quint64(10));
}

void TestVexaHeader::signalTable()
{
    VexaHeader h;
    QVERIFY(h.setSignalCount(3));
    SignalDescriptor s;
    QVERIFY(h.getSignal(2, s));
    QCOMPARE(s.freqSamples, 0u);
    QVERIFY(s.name.isEmpty());
    // An index past the end gives false here, unlike signal(), which treats it as a fatal error.
    QVERIFY(!h.getSignal(3, s));
    s.name = "Microphone";
    s.sampleSize = 2;
    s.samplesPerPacket = 16;
    QVERIFY(h.setSignal(1, s));
    QVERIFY(!h.setSignal(3, s));
    QCOMPARE(h.signal(1).name.toStdString(), std::string("Microphone"));
    // Only signal 1 counts, with 16 samples of 2 bytes; the untouched descriptors add nothing.
    QCOMPARE(h.frameSize(), quint64(32));
    QVERIFY(h.setSignalCount(1));
    QCOMPARE(h.signalCount(), 1u);
    QCOMPARE(h.frameSize(), quint64(0));
    QCOMPARE(SignalDescriptor::valueTypeFromInt(7), 255u);
    QCOMPARE(SignalDescriptor::valueTypeFromInt(2), 2u);
}

void TestVexaHeader::findSignal_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");
    QTest::newRow("prefix before containment") << QStringList {"eye"} << 1;
    QTest::newRow("containment") << QStringList {"movement"} << 0;
    QTest::newRow("case-sensitive") << QStringList {"EYE"} << -1;
    // Eye stands second in the list but starts entry 0, while right eye is only contained in entry
    // 2.
    QTest::newRow("table order, not list order") << QStringList {"right eye", "Eye"} << 0;
    QTest::newRow("no match") << QStringList {"gyro"} << -1;
    // Entry 1, eye left, contains the name and comes earlier, but entry 2 starts with it. Prefixes
    // are therefore tried over the whole table before containment is tried at all.
    QTest::newRow("later prefix beats earlier containment") << QStringList {"left"} << 2;
}

void TestVexaHeader::findSignal()
{
    QFETCH(QStringList, names);
    QFETCH(int, index);
    VexaHeader h;
    QVERIFY(h.setSignalCount(3));
    SignalDescriptor s;
    s.name = "Eye movement - horizontal";
    h.setSignal(0, s);
    s.name = "eye left";
    h.setSignal(1, s);
    s.name = "left eye - right eye";
    h.setSignal(2, s);
    std::list<VexaString> list;
    for (const QString &n : names)
        list.push_back(VexaString(n));
    QCOMPARE(h.findSignal(list), index);
}

void TestVexaHeader::dateAndTimeStrings()
{
    VexaHeader h;
    h.setDate(5, 3, 2014);
    h.setTime(9, 5, 7, 45);
    QCOMPARE(h.dateString().toStdString(), std::string("5/03/2014"));
    QCOMPARE(h.timeString().toStdString(), std::string("09:05:07.045"));
    h.setDate(25, 12, 1999);
    h.setTime(23, 59, 58, 999);
    QCOMPARE(h.dateString().toStdString(), std::string("25/12/1999"));
    QCOMPARE(h.timeString().toStdString(), std::string("23:59:58.999"));
}

void TestVexaHeader::supports()
{
    // The test walks through the versions on one header, since supports() answers for the version
    // set at that moment: 22 is refused at version 3 and accepted at 4.
    VexaHeader h;
    h.setVersion(3);
    QVERIFY(!h.supports(22));
    QVERIFY(!h.supports(0));
    QVERIFY(h.supports(2));
    QVERIFY(h.supports(27));
    h.setVersion(4);
    QVERIFY(h.supports(22));
    h.setVersion(6);
    QVERIFY(h.supports(0));
    QVERIFY(!h.supports(23));
    h.setVersion(11);
    QVERIFY(h.supports(12));
    QVERIFY(!h.supports(28));
    h.setVersion(12);
    QVERIFY(h.supports(28));
    QVERIFY(!h.supports(29));
    QVERIFY(!h.supports(-1));
    h.setVersion(2);
    QVERIFY(h.supports(2));
    QVERIFY(!h.supports(1));
}

void TestVexaHeader::programmingErrorsAreFatal()
{
    VexaHeader h;
    VEXA_VERIFY_FATAL(h.frameFrequency(), "VexaHeader::frameFrequency() - no signals");
    // framePeriod() goes through frameFrequency(), so the message names that one.
    VEXA_VERIFY_FATAL(h.framePeriod(), "VexaHeader::frameFrequency() - no signals");
    QVERIFY(h.setSignalCount(3));
    VEXA_VERIFY_FATAL(h.signal(3),
                      "VexaHeader::signal(unsigned int) - invalid signal index "
                      "(signal index is 3, signal count is 3)");
    VEXA_VERIFY_FATAL(h.signalFrequency(3), "VexaHeader::signalFrequency() - invalid signal index");
    VEXA_VERIFY_FATAL(h.signalMSecs(7), "VexaHeader::signalMSecs() - invalid signal index");
    VEXA_VERIFY_FATAL(h.signalSampleCount(3),
                      "VexaHeader::signalSampleCount() - invalid signal index");
}

void TestVexaHeader::newHeaderIsVersion12Now()
{
    VexaHeader h;
    h.setVersion(5);
    h.setDescription("x");
    h.setSignalCount(2);
    h.setPacketCount(9);
    h.reset();
    QCOMPARE(h.version(), 12u);
    QCOMPARE(h.signalCount(), 0u);
    QCOMPARE(h.packetCount(), 0u);
    QVERIFY(h.description().isEmpty());
    const QDate today = QDate::currentDate();
    // One day of difference is allowed, because midnight may pass between reset() and the line
    // above.
    QVERIFY(QDate(h.year(), h.month(), h.day()).daysTo(today) <= 1);
}

// The date and the time of day of a new file's stamp come from one reading
// of the clock: taken apart, a stamp at midnight read a day early.
void TestVexaHeader::nowStampTakesOneReading()
{
    // Has to exist before the header, whose constructor takes the first stamp.
    const MidnightClock clock;
    VexaHeader h;
    QCOMPARE(MidnightClock::stampOf(h), QStringLiteral("31/12/2023 23:59:59.999"));
    // An old date makes sure that the stamp checked next comes from reset() and not from the
    // constructor.
    h.setDate(1, 2, 2003);
    h.reset();
    // Date and time are compared with one reading, the latest; had one part come from an earlier
    // reading, the two would not match it together.
    QCOMPARE(MidnightClock::stampOf(h), clock.readings().last());
    h.setDateTimeNow();
    QCOMPARE(MidnightClock::stampOf(h), clock.readings().last());
    QCOMPARE(MidnightClock::stampOf(h), QStringLiteral("3/01/2024 23:59:59.999"));
}

void TestVexaHeader::failedWritesAreReported()
{
    // /dev/full opens like a file but refuses writes as if the disk were full; not every system
    // has it.
    if (!QFile::exists("/dev/full"))
        QSKIP("no /dev/full to write into");
    VexaHeader h;
    QVERIFY(h.setSignalCount(40)); // about 12 kB: more than the stream buffers
    BinaryFile full;
    QVERIFY(full.open("/dev/full", BinaryFile::WriteMode));
    QVERIFY(!h.save(full));
    full.close();

    QFile device("/dev/full");
    // Unbuffered, so that a failed write reaches the QDataStream during save(); QFile's buffer
    // could otherwise take bytes and fail only later.
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QDataStream stream(&device);
    QVERIFY(!h.save(stream));
}

QTEST_GUILESS_MAIN(TestVexaHeader)
#include "tst_vexaheader.moc"
