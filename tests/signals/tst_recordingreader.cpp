#include "demorecording.h"
#include "fakeaudiosink.h"
#include "filebytes.h"
#include "memorycheck.h"
#include "plotdeck4/plot.h"
#include "recordingreader.h"
#include "sampletypes.h"
#include "testrecording.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "addresssanitizer.h"

using TestRecording::channel;
using TestRecording::Damage;

// Reading a data file for display without a window: refusals with their
// texts and reasons, every sample type, audio candidates and progress.
class TestRecordingReader : public QObject
{
    Q_OBJECT
private slots:
    void sameAsSampleBySample_data();
    void sameAsSampleBySample();
    void notANumberInSamples();
    void fileChangedWhileReading_data();
    void fileChangedWhileReading();
    void cancelledHalfway_data();
    void cancelledHalfway();
    void refusals_data();
    void refusals();
    void longerThanASignalHolds_data();
    void longerThanASignalHolds();
    void readerCanBeUsedAgain();
    void memoryReservedUntilFilled_data();
    void memoryReservedUntilFilled();
    void failedAllocationRefusesTheLoad_data();
    void failedAllocationRefusesTheLoad();
    void audioCandidates_data();
    void audioCandidates();
    void progressSteps_data();
    void progressSteps();
    void demoRecording();

private:
    QString write(const TestRecording::Recording &r, const QString &name = "r.vexa")
    {
        return TestRecording::writeInto(m_dir.path(), r, name);
    }
    QTemporaryDir m_dir;
};

namespace {

template<typename T> void appendBytes(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), int(sizeof value));
}

template<typename T> QByteArray vectorBytes(const QVector<T> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.constData()), v.size() * int(sizeof(T)));
}

// The samples a plot holds, as bytes: bit for bit, NaN payloads included.
QByteArray plotBytes(const Plot &plot)
{
    switch (plot.dataType()) {
    case Plot::Int8:
        return vectorBytes(plot.getDataInt8());
    case Plot::UInt8:
        return vectorBytes(plot.getDataUInt8());
    case Plot::Int16:
        return vectorBytes(plot.getDataInt16());
    case Plot::UInt16:
        return vectorBytes(plot.getDataUInt16());
    case Plot::Int32:
        return vectorBytes(plot.getDataInt32());
    case Plot::UInt32:
        return vectorBytes(plot.getDataUInt32());
    case Plot::Int64:
        return vectorBytes(plot.getDataInt64());
    case Plot::UInt64:
        return vectorBytes(plot.getDataUInt64());
    case Plot::Float:
        return vectorBytes(plot.getDataFloat());
    case Plot::Double:
        return vectorBytes(plot.getDataDouble());
    }
    return QByteArray();
}

// Every sample of the signal as the per-sample reader gives it, converted
// by the getter of the type the window stores it in.
QByteArray sampleBySample(const QString &path, int signal, SignalSamples::Type type)
{
    VexaReader reader;
    if (!reader.setFile(VexaString(path)))
        return QByteArray();
    const quint64 count = reader.header().signalSampleCount(unsigned(signal));
    return withSampleType(int(type), [&](auto tag) {
        QByteArray out;
        for (quint64 i = 0; i < count; ++i)
            appendBytes(out, reader.getSample(signal, int(i)).as<decltype(tag)>());
        return out;
    });
}

// The summary of samples given as bytes of the type, in one pass.
PlotSummary summaryOf(const QByteArray &bytes, SignalSamples::Type type)
{
    return withSampleType(int(type), [&](auto tag) {
        using T = decltype(tag);
        QVector<T> samples(bytes.size() / int(sizeof(T)));
        std::memcpy(samples.data(), bytes.constData(), size_t(bytes.size()));
        PlotSummary summary;
        summary.finish(samples.constData(), samples.size());
        return summary;
    });
}

// Every kind and size, with counts per packet that rarely meet a summary
// block: one packet's runs of 4, 2 and 1 samples.
TestRecording::Recording everyType(quint32 packets)
{
    TestRecording::Recording r;
    r.packetCount = packets;
    r.channels = {
        channel("int8", "i8", 100, 1000, 1, 4, 1), channel("uint8", "u8", 100, 1000, 2, 4, 1),
        channel("int16", "i16", 100, 1000, 1, 4, 2), channel("uint16", "u16", 100, 1000, 2, 4, 2),
        channel("int32", "i32", 50, 1000, 1, 2, 4), channel("uint32", "u32", 50, 1000, 2, 2, 4),
        channel("int64", "i64", 25, 1000, 1, 1, 8), channel("uint64", "u64", 25, 1000, 2, 1, 8),
        channel("float", "flt", 100, 1000, 3, 4, 4), channel("double", "dbl", 25, 1000, 3, 1, 8),
        // Kinds and sizes outside the table are read as double.
        channel("float16", "f16", 25, 1000, 3, 1, 2), channel("object", "obj", 25, 1000, 0, 1, 4)};
    return r;
}

} // namespace

void TestRecordingReader::sameAsSampleBySample_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("blockBytes"); // 0: as the window reads
    // Enough packets for a partial big summary block after a whole one.
    QTest::newRow("every type, as the window reads") << "types" << 0;
    // Blocks of 64 packets (each signal's samples start a summary block
    // there), more than ten of them, read on several threads.
    QTest::newRow("every type, blocks on several threads") << "types" << 700;
    QTest::newRow("odd counts per packet, blocks on several threads") << "odd" << 6000;
    QTest::newRow("little-endian 2.0 variant, blocks on several threads") << "format20" << 3000;
    QTest::newRow("NaN and infinity bits, blocks on several threads") << "nan" << 100;
    // 64 packets are more than sixteen blocks: through the data core's window.
    QTest::newRow("packets larger than blocks") << "odd" << 8;
}

// The samples of every signal and their summaries are those the per-sample
// reader gives, bit for bit, however the file is split into blocks and threads.
void TestRecordingReader::sameAsSampleBySample()
{
    QFETCH(QString, recording);
    QFETCH(int, blockBytes);
    TestRecording::Recording r = everyType(1100);
    if (recording == QLatin1String("odd")) {
        r.packetCount = 700;
        r.channels = {channel("one", "a", 10, 1000, 1, 1, 2),
                      channel("three", "b", 30, 1000, 2, 3, 2),
                      channel("seven", "c", 70, 1000, 1, 7, 4),
                      channel("sixty-five", "d", 650, 1000, 1, 65, 2),
                      channel("a hundred", "e", 1000, 1000, 3, 100, 4),
                      channel("a hundred and twenty-seven", "f", 1270, 1000, 2, 127, 1)};
    } else if (recording == QLatin1String("format20")) {
        r = TestRecording::format20(900);
    } else if (recording == QLatin1String("nan")) {
        r.packetCount = 800;
        r.channels
            = {channel("float", "f", 10, 1000, 3, 1, 4), channel("double", "d", 10, 1000, 3, 1, 8)};
    }
    const QString path = write(r, recording + QStringLiteral(".vexa"));
    if (recording == QLatin1String("nan")) {
        // NaNs with payloads, of either sign, and infinities, big-endian.
        // (Not signalling NaNs: toFloat() may quiet them or not, as the
        // compiler folds its conversions.)
        QByteArray bytes = fileBytes(path);
        const int data = int(TestRecording::headerBytes(r).size());
        const int frame = TestRecording::frameSize(r);
        const QVector<QByteArray> floats
            = {QByteArray::fromHex("7fc00001"), QByteArray::fromHex("ffc12345"),
               QByteArray::fromHex("ff800000")};
        const QVector<QByteArray> doubles
            = {QByteArray::fromHex("7ff8000000000003"), QByteArray::fromHex("fff8123456789abc"),
               QByteArray::fromHex("7ff0000000000000")};
        for (int k = 0; k < 3; ++k) {
            const int packet = 1 + k * 300;
            bytes.replace(data + packet * frame, 4, floats.at(k));
            bytes.replace(data + packet * frame + 4, 8, doubles.at(k));
        }
        QVERIFY(writeFileBytes(path, bytes));
    }

    RecordingReader reader;
    if (blockBytes > 0)
        reader.setBlockBytes(quint64(blockBytes));
    QVERIFY2(reader.open(path), qPrintable(reader.reason()));
    const int signalCount = int(reader.header().signalCount());
    int progress = 0;
    QVERIFY(reader.readSamples([&progress]() {
        ++progress;
        return true;
    }));
    QCOMPARE(progress, reader.progressSteps());
    const QVector<SignalSamples> samples = reader.takeSamples();
    QVERIFY(reader.samples().isEmpty());
    QCOMPARE(samples.size(), signalCount);
    for (int s = 0; s < signalCount; ++s) {
        const SignalDescriptor d = reader.header().signal(unsigned(s));
        const auto type = SignalSamples::typeFor(d.valueType, d.sampleSize);
        QCOMPARE(samples.at(s).type(), type);
        QCOMPARE(qint64(samples.at(s).size()), qint64(r.packetCount * d.samplesPerPacket));
        Plot plot;
        samples.at(s).setTo(plot);
        const QByteArray expected = sampleBySample(path, s, type);
        QVERIFY2(plotBytes(plot) == expected, qPrintable(QStringLiteral("signal %1").arg(s)));
        // The summary built while reading is the one a pass over those
        // samples makes, and the plot takes it as it is.
        const PlotSummary read = plot.summary();
        QVERIFY(read.fits(int(type), samples.at(s).size()));
        Plot again;
        samples.at(s).setTo(again);
        QCOMPARE(again.summary().minimum(0).constData(), read.minimum(0).constData());
        const PlotSummary onePass = summaryOf(expected, type);
        for (int level = 0; level < 2; ++level) {
            QCOMPARE(vectorBytes(read.minimum(level)), vectorBytes(onePass.minimum(level)));
            QCOMPARE(vectorBytes(read.maximum(level)), vectorBytes(onePass.maximum(level)));
        }
        QCOMPARE(read.exact(), onePass.exact());
    }
}

// A NaN sample makes the summary unusable, as one made after reading would be.
void TestRecordingReader::notANumberInSamples()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TestRecording::Recording r;
    r.channels = {TestRecording::valueChannel("float", 100, 1000, 3, 10, 4, {1, 2, nan, 3}),
                  TestRecording::valueChannel("double", 100, 1000, 3, 10, 8, {1, 2, 3}),
                  TestRecording::valueChannel("double NaN", 100, 1000, 3, 10, 8,
                                              std::vector<double>(200, 5.0))};
    r.channels[2].values[150] = nan;
    r.packetCount = 30;
    RecordingReader reader;
    QVERIFY2(reader.open(write(r)), qPrintable(reader.reason()));
    reader.readSamples();
    const QVector<bool> exact = {false, true, false};
    for (int s = 0; s < 3; ++s) {
        Plot plot;
        reader.samples().at(s).setTo(plot);
        QCOMPARE(plot.summary().exact(), exact.at(s));
        QCOMPARE(plot.dataSize(), 300);
    }
    QVERIFY(std::isnan(reader.samples().at(2).at(150)));
}

void TestRecordingReader::fileChangedWhileReading_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("when"); // the progress step that changes it; 0: before reading
    QTest::addColumn<int>("blockBytes"); // 0: as the window reads
    QTest::addColumn<int>("packets");
    const QStringList changes
        = {"none",    "half",    "header",   "emptied", "rewritten with a longer header",
           "renamed", "removed", "in place", "grown"};
    struct Mode
    {
        const char *name;
        int blockBytes;
        int packets;
        QVector<int> when;
    };
    // Small blocks: threads read ahead of the progress. As the window reads,
    // the whole file is one block; a file larger than the data core's 5 MiB
    // window read through it (packets larger than blocks) is cut between
    // two of its windows.
    const Mode modes[] = {{"blocks on several threads", 400, 2000, {0, 1, 10, 19}},
                          {"as the window reads", 0, 2000, {0, 10}},
                          {"through the window", 4, 300000, {0, 10}}};
    for (const Mode &mode : modes) {
        for (int when : mode.when) {
            for (const QString &change : changes) {
                QTest::addRow("%s, %s at step %d", qPrintable(change), mode.name, when)
                    << change << when << mode.blockBytes << mode.packets;
            }
        }
    }
}

// A file cut, replaced or written by another program while it is read is
// refused with its own message at any point of the load: no load ends the
// program, none gives samples of two files or of a file no longer there,
// and the reader reads the file as it is now next time.
void TestRecordingReader::fileChangedWhileReading()
{
    QFETCH(QString, change);
    QFETCH(int, when);
    QFETCH(int, blockBytes);
    QFETCH(int, packets);
    TestRecording::Recording r = TestRecording::standard(5);
    r.packetCount = quint32(packets);
    const QString path = write(r, QStringLiteral("rec.vexa"));
    QVERIFY(backdateFile(path));
    const qint64 headerSize = TestRecording::headerBytes(r).size();
    // What the name holds once changed: the same layout with other samples
    // (a reader that mixed the two files would show them).
    TestRecording::Recording now = r;
    for (TestRecording::Channel &c : now.channels)
        c.values = {3.0};
    const auto changeFile = [&]() {
        QFile file(path);
        const QString beside = m_dir.filePath(QStringLiteral("beside.vexa"));
        if (change == QLatin1String("half")) {
            QVERIFY(file.resize(file.size() / 2));
        } else if (change == QLatin1String("header")) {
            QVERIFY(file.resize(headerSize));
        } else if (change == QLatin1String("emptied")) {
            QVERIFY(file.resize(0));
        } else if (change == QLatin1String("in place")) {
            QVERIFY(TestRecording::writeFile(path, now));
        } else if (change == QLatin1String("grown")) {
            now = r;
            now.packetCount += 300;
            QVERIFY(TestRecording::writeFile(path, now));
        } else if (change == QLatin1String("removed")) {
            QVERIFY(file.remove());
        } else if (change != QLatin1String("none")) {
            // A saved calibration's whole-file rewrite: 52 bytes more header.
            if (change.startsWith(QLatin1String("rewritten")))
                now.description.append(QByteArray(52, 'x'));
            QVERIFY(TestRecording::writeFile(beside, now));
            QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                                 QFile::encodeName(path).constData()),
                     0);
        }
    };

    RecordingReader reader;
    if (blockBytes > 0)
        reader.setBlockBytes(quint64(blockBytes));
    QVERIFY(reader.open(path));
    QCOMPARE(reader.progressSteps(), 19);
    if (when == 0)
        changeFile();
    int step = 0;
    const bool read = reader.readSamples([&]() {
        if (++step == when)
            changeFile();
        return true;
    });
    if (QTest::currentTestFailed())
        return;
    if (change == QLatin1String("none")) {
        QVERIFY(read);
        QVERIFY(reader.refusal().isEmpty());
        const QVector<SignalSamples> samples = reader.takeSamples();
        for (int s = 0; s < samples.size(); ++s) {
            const int count = int(r.packetCount * r.channels.at(s).samplesPerPacket);
            QCOMPARE(samples.at(s).size(), count);
            for (int i : {0, count / 2, count - 1})
                QCOMPARE(samples.at(s).at(i), TestRecording::expectedValue(r, s, quint64(i)));
        }
        return;
    }
    QVERIFY(!read);
    QCOMPARE(reader.refusal(), QStringLiteral("The file rec.vexa changed while it was read."));
    QVERIFY2(reader.reason().contains(path), qPrintable(reader.reason()));
    QVERIFY(reader.samples().isEmpty());
    QVERIFY(reader.takeSamples().isEmpty());

    // Read again, the file is what it is now: refused when cut or gone, or
    // every sample its own.
    const bool whole = QFile::exists(path) && !change.contains(QLatin1String("half"))
        && change != QLatin1String("header") && change != QLatin1String("emptied");
    QCOMPARE(reader.open(path), whole);
    if (!whole)
        return;
    QVERIFY(reader.readSamples());
    const QVector<SignalSamples> samples = reader.takeSamples();
    QCOMPARE(reader.header().packetCount(), now.packetCount);
    for (int s = 0; s < samples.size(); ++s) {
        const int count = int(now.packetCount * now.channels.at(s).samplesPerPacket);
        QCOMPARE(samples.at(s).size(), count);
        for (int i : {0, count / 2, count - 1})
            QCOMPARE(samples.at(s).at(i), TestRecording::expectedValue(now, s, quint64(i)));
    }
}

void TestRecordingReader::cancelledHalfway_data()
{
    QTest::addColumn<int>("blockBytes"); // 0: as the window reads
    QTest::addColumn<int>("stopAt"); // the progress step that says stop
    QTest::newRow("at the first step") << 0 << 1;
    QTest::newRow("halfway, blocks on several threads") << 400 << 10;
    QTest::newRow("at the last step, blocks on several threads") << 400 << 19;
    QTest::newRow("halfway, packets larger than blocks") << 4 << 10;
}

// A load stopped from its progress report leaves nothing behind: no
// samples, no threads still writing, and the reader reads the next file.
void TestRecordingReader::cancelledHalfway()
{
    QFETCH(int, blockBytes);
    QFETCH(int, stopAt);
    TestRecording::Recording r = TestRecording::standard();
    r.packetCount = 2000;
    const QString path = write(r);
    RecordingReader reader;
    if (blockBytes > 0)
        reader.setBlockBytes(quint64(blockBytes));
    QVERIFY(reader.open(path));
    QCOMPARE(reader.progressSteps(), 19);
    int steps = 0;
    QVERIFY(!reader.readSamples([&]() { return ++steps < stopAt; }));
    QCOMPARE(steps, stopAt);
    QVERIFY(reader.samples().isEmpty());
    QVERIFY(reader.takeSamples().isEmpty());

    QVERIFY(reader.open(path));
    QVERIFY(reader.readSamples());
    const QVector<SignalSamples> samples = reader.takeSamples();
    QCOMPARE(samples.size(), 6);
    QCOMPARE(samples.at(0).at(7999), TestRecording::expectedValue(r, 0, 7999));
}

void TestRecordingReader::refusals_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("headerRead"); // readHeader() passes, check() refuses
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("reason"); // a part of it; empty: no reason
    const QString header = QStringLiteral("Failed to load file header");
    const QString corrupted = QStringLiteral(
        "The file you are trying to open is the valid vexa file but the header is corrupted.\n"
        "Use VodaDiviDidazu module to reconstruct it.");
    const QString empty
        = QStringLiteral("The file you are trying to open does not contain any data!");
    QTest::newRow("missing file") << "missing" << false << header << "opening file";
    QTest::newRow("truncated header")
        << "truncated" << false << header << "the file ends inside the header";
    QTest::newRow("sample size 3") << "size3" << false << header << "invalid sample size (3)";
    QTest::newRow("foreign file") << "foreign" << false << header << "not a vexa data file";
    QTest::newRow("no signals") << "nosignals" << false << empty << "";
    QTest::newRow("missing packets")
        << "packets" << true << corrupted << "VexaReader::checkIntegrity()";
    QTest::newRow("huge packet count") << "huge" << true << corrupted << "VexaReader::";
    QTest::newRow("no packets") << "nopackets" << true << empty << "";
}

void TestRecordingReader::refusals()
{
    QFETCH(QString, damage);
    QFETCH(bool, headerRead);
    QFETCH(QString, refusal);
    QFETCH(QString, reason);
    TestRecording::Recording r = TestRecording::standard();
    QString path = m_dir.filePath(QStringLiteral("missing.vexa"));
    if (damage == QLatin1String("truncated"))
        r = TestRecording::damaged(r, Damage::TruncatedHeader);
    else if (damage == QLatin1String("size3"))
        r = TestRecording::damaged(r, Damage::SampleSize3);
    else if (damage == QLatin1String("packets"))
        r = TestRecording::damaged(r, Damage::MissingPackets);
    else if (damage == QLatin1String("huge"))
        r = TestRecording::damaged(r, Damage::HugePacketCount);
    else if (damage == QLatin1String("nosignals"))
        r.channels.clear();
    else if (damage == QLatin1String("nopackets"))
        r.packetCount = 0;
    if (damage == QLatin1String("foreign")) {
        path = m_dir.filePath(QStringLiteral("notes.vexa"));
        QFile notes(path);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        QVERIFY(notes.write(QByteArray(4096, 'x')) == 4096);
    } else if (damage != QLatin1String("missing")) {
        path = write(r, damage + QStringLiteral(".vexa"));
    }

    RecordingReader reader;
    QCOMPARE(reader.readHeader(path), headerRead);
    if (headerRead)
        QVERIFY(!reader.check());
    QVERIFY(!reader.open(path));
    QCOMPARE(reader.refusal(), refusal);
    QVERIFY2(reason.isEmpty() ? reader.reason().isEmpty() : reader.reason().contains(reason),
             qPrintable(reader.reason()));
    QVERIFY(reader.samples().isEmpty());
    reader.readSamples(); // nothing to read: nothing happens
    QVERIFY(reader.takeSamples().isEmpty());
}

namespace {

std::optional<MemoryCheck::Room> oneMegabyte()
{
    return MemoryCheck::Room {1000000, 0};
}

} // namespace

void TestRecordingReader::longerThanASignalHolds_data()
{
    QTest::addColumn<quint32>("hz");
    QTest::addColumn<quint32>("sampleSize"); // signed integers; 8: double
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<QString>("refusal"); // the line after the first
    const QString tooLong = QStringLiteral(
        "Its signal microphone holds %1 samples; the Signals browser holds at most "
        "%2 samples of a signal of its type (%3 hours at its rate). A shorter time "
        "range of the recording, saved through the File browser's save wizard "
        "(\"Save as...\"), can be shown.");
    const QString memory = QStringLiteral("It needs ");
    QTest::newRow("8 kHz microphone, 37.3 h and a sample")
        << 8000u << 2u << 1073741792u << tooLong.arg(1073741792).arg(1073741791).arg("37.3");
    QTest::newRow("8 kHz microphone, 37.3 h: the memory decides")
        << 8000u << 2u << 1073741791u << memory;
    QTest::newRow("1 kHz doubles, 74.6 h and a sample")
        << 1000u << 8u << 268435448u << tooLong.arg(268435448).arg(268435447).arg("74.6");
}

// A signal longer than a vector holds is refused whatever the memory, and
// the message says where the limit lies for it; up to the limit the memory
// decides. The recordings are sparse files of gigabytes.
void TestRecordingReader::longerThanASignalHolds()
{
    QFETCH(quint32, hz);
    QFETCH(quint32, sampleSize);
    QFETCH(quint32, samples);
    QFETCH(QString, refusal);
    TestRecording::Recording r;
    r.channels = {channel("microphone", "mic", hz, 1000, sampleSize == 8 ? 3 : 1, 1, sampleSize)};
    r.packetCount = samples;
    const QString path = m_dir.filePath(QStringLiteral("long.vexa"));
    QVERIFY(TestRecording::writeSparse(path, r));
    MemoryCheck::setSource(oneMegabyte);
    RecordingReader reader;
    const bool opened = reader.open(path);
    MemoryCheck::setSource(nullptr);
    QFile::remove(path);
    QVERIFY(!opened);
    const QStringList lines = reader.refusal().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].startsWith(refusal), qPrintable(reader.refusal()));
    QVERIFY(reader.samples().isEmpty());
}

// A refused file does not keep the next one from being read.
void TestRecordingReader::readerCanBeUsedAgain()
{
    const QString good = write(TestRecording::standard(), QStringLiteral("good.vexa"));
    const QString bad
        = write(TestRecording::damaged(TestRecording::standard(), Damage::MissingPackets),
                QStringLiteral("bad.vexa"));
    RecordingReader reader;
    QVERIFY(reader.open(good));
    QVERIFY(!reader.open(bad));
    QVERIFY(reader.open(good));
    QVERIFY(reader.refusal().isEmpty());
    QVERIFY(reader.reason().isEmpty());
    reader.readSamples();
    QCOMPARE(reader.samples().size(), 6);
}

// The load's memory counts as used in other checks from check() until it is
// filled: lowered as the packets are read, down to the audio player's copy
// of the microphone, which is counted only where the sound device plays it
// and lasts until the reader is used again or ends; a load that is
// cancelled or refused gives it all back.
void TestRecordingReader::memoryReservedUntilFilled_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("end");
    for (bool device : {true, false}) {
        for (const char *end :
             {"read whole", "cancelled", "file changed", "used again", "destroyed"})
            QTest::addRow("%s, %s", device ? "a sound device" : "no sound device", end)
                << device << QString::fromLatin1(end);
    }
}

void TestRecordingReader::memoryReservedUntilFilled()
{
    QFETCH(bool, device);
    QFETCH(QString, end);
    TestRecording::Recording r;
    r.packetCount = 2000;
    r.channels = {channel("eye", "e", 100, 100, 1, 10, 2),
                  channel("microphone", "mic", 100, 100, 1, 10, 2)};
    const QString path = write(r);
    const FakeAudioSinks sinks(device);
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
    std::optional<RecordingReader> reader(std::in_place);
    reader->setBlockBytes(1);
    QVERIFY(reader->open(path));
    const quint64 samples = RecordingReader::bytesToLoad(reader->header(), -1);
    const quint64 copy = device ? RecordingReader::bytesToLoad(reader->header(), 1) - samples : 0;
    QCOMPARE(copy, device ? quint64(2000 * 10 * 2) : quint64(0));
    QCOMPARE(sinks.probes.size(), 1);
    QCOMPARE(MemoryCheck::reserved(), samples + copy);

    if (end == "file changed") {
        QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
        QVERIFY(!reader->readSamples());
        QCOMPARE(MemoryCheck::reserved(), quint64(0));
        return;
    }
    QList<quint64> held;
    const bool read = reader->readSamples([&]() {
        held << MemoryCheck::reserved();
        return end != "cancelled" || held.size() < 10;
    });
    QCOMPARE(read, end != "cancelled");
    if (!read) {
        QCOMPARE(MemoryCheck::reserved(), quint64(0));
        return;
    }
    // Each step has filled at least its packets (blocks of 32 packets, a
    // few threads): the copy and no more than what is still to come.
    QCOMPARE(held.size(), 19);
    for (int step = 0; step < held.size(); ++step) {
        const double toCome = double(samples) * (2000 - (step + 1) * 100) / 2000;
        QVERIFY2(double(held.at(step)) <= copy + toCome + 1 && held.at(step) >= copy
                     && (step == 0 || held.at(step) <= held.at(step - 1)),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(held.at(step))));
    }
    QCOMPARE(MemoryCheck::reserved(), copy);
    if (end == "used again")
        QVERIFY(reader->readHeader(path));
    else
        reader.reset();
    QCOMPARE(MemoryCheck::reserved(), quint64(0));
}

namespace {

// What the process maps now (VmSize), in bytes.
quint64 mappedNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).simplified().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

bool limitAddressSpace(quint64 bytes)
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(bytes);
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

std::optional<MemoryCheck::Room> plentyOfRoom()
{
    return MemoryCheck::Room {quint64(1) << 40, 0};
}

// The seam's faults: on the calling thread, or on a reader thread, which the
// calling thread waits for so that one surely meets it.
std::thread::id callingThread;
std::mutex faultMutex;
std::condition_variable faultChanged;
bool readerFailed = false;

void failSampleVectors(RecordingReader::Allocation where)
{
    if (where == RecordingReader::Allocation::SampleVectors)
        throw std::bad_alloc();
}

void failSummaryOnReaderThread(RecordingReader::Allocation where)
{
    if (where != RecordingReader::Allocation::BlockSummary)
        return;
    std::unique_lock<std::mutex> lock(faultMutex);
    if (std::this_thread::get_id() == callingThread) {
        faultChanged.wait(lock, [] { return readerFailed; });
        return;
    }
    readerFailed = true;
    faultChanged.notify_all();
    throw std::bad_alloc();
}

void failSummaryOnCallingThread(RecordingReader::Allocation where)
{
    if (where == RecordingReader::Allocation::BlockSummary
        && std::this_thread::get_id() == callingThread)
        throw std::bad_alloc();
}

// One row's load under its limit or fault, in a process of its own
// (main's --limited-load): prints what became of it and ends with 0; any
// other end of the process shows as its status.
int limitedLoad(const QString &failure, const QString &path)
{
    const auto say = [](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        [[maybe_unused]] const ssize_t written
            = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    };
    callingThread = std::this_thread::get_id();
    // Never back into QtTest, whose catch would hide what ends the program.
    try {
        RecordingReader reader;
        // Many blocks, shared among the threads; met while reading, blocks
        // larger than glibc ever takes from its heap, so each is mapped.
        reader.setBlockBytes(failure == "reading" ? 40 << 20 : 64 << 10);
        if (!reader.readHeader(path))
            say(QStringLiteral("header: ") + reader.refusal());
        const quint64 needed = RecordingReader::bytesToShow(reader.header(), -1);
        if (failure == "check") {
            limitAddressSpace(mappedNow() + needed / 2);
        } else if (failure == "vectors") {
            // The check's figure was wrong: the allocations meet the limit.
            MemoryCheck::setSource(plentyOfRoom);
            limitAddressSpace(mappedNow() + needed / 2);
        } else if (failure == "seam vectors") {
            RecordingReader::setAllocationFault(failSampleVectors);
        } else if (failure == "seam reader") {
            RecordingReader::setAllocationFault(failSummaryOnReaderThread);
        } else if (failure == "seam caller") {
            RecordingReader::setAllocationFault(failSummaryOnCallingThread);
        }
        bool loaded = reader.check();
        int steps = 0;
        if (loaded) {
            if (failure == "reading")
                limitAddressSpace(mappedNow() / 2); // nothing more can be mapped
            loaded = reader.readSamples([&steps] {
                ++steps;
                return true;
            });
        }
        // A reader thread's block that had no memory stops the reading: the
        // rest of the file is neither read nor decoded.
        if (failure == "seam reader" && steps > 1)
            say(QStringLiteral("read on after a block had no memory: %1 of %2 progress steps")
                    .arg(steps)
                    .arg(reader.progressSteps()));
        if (loaded)
            say(QStringLiteral("loaded"));
        if (MemoryCheck::reserved() != 0 || !reader.samples().isEmpty())
            say(QStringLiteral("refused, memory still held: ") + reader.refusal());
        say(QStringLiteral("refused: ") + reader.refusal());
    } catch (...) {
        say(QStringLiteral("an exception left the load: the program would end"));
    }
    return 1;
}

} // namespace

// An allocation the system refuses inside a load, on any thread, refuses
// the load with the memory message and gives its memory back; the process
// lives on. Each row runs in a child process: one that ends shows here as a
// failure, not as the end of the test. Under the process's own address-space
// limit the check counts it; where its figure is wrong or the limit is met on
// the way (a reader thread's own memory), the failed allocation is carried
// back. A seam fails chosen allocations where no limit can be set.
void TestRecordingReader::failedAllocationRefusesTheLoad_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("checkFigure"); // the refusal names the check's figures
    QTest::newRow("ulimit -v: the check's figure") << "check" << true;
    QTest::newRow("ulimit -v: the sample vectors") << "vectors" << false;
    QTest::newRow("ulimit -v: met while reading") << "reading" << false;
    QTest::newRow("seam: the sample vectors") << "seam vectors" << false;
    QTest::newRow("seam: a block summary on a reader thread") << "seam reader" << false;
    QTest::newRow("seam: a block summary on the calling thread") << "seam caller" << false;
}

void TestRecordingReader::failedAllocationRefusesTheLoad()
{
    QFETCH(QString, failure);
    QFETCH(bool, checkFigure);
#ifdef VEXA_ADDRESS_SANITIZER
    if (!failure.startsWith(QLatin1String("seam")))
        QSKIP("AddressSanitizer cannot run under an address-space limit (ulimit -v): the seam's "
              "rows fail the same allocations; a build without sanitizers runs this row.");
#endif
    if (failure == "seam reader" && QThread::idealThreadCount() < 2)
        QSKIP("One core: the load reads on the calling thread alone, with no reader thread.");
    // An hour of two signals of doubles at 1 kHz: 64 MB to show.
    TestRecording::Recording r;
    r.channels
        = {channel("eye", "e", 1000, 1000, 3, 100, 8), channel("head", "h", 1000, 1000, 3, 100, 8)};
    r.packetCount = 40000;
    const QString path = m_dir.filePath(QStringLiteral("limited.vexa"));
    QVERIFY(TestRecording::writeSparse(path, r));

    // A process of its own, started afresh: a forked child's heap holds the
    // test's freed memory, from which an allocation may be served under any
    // limit. It says what became of the load; QtTest's checks stay here.
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--limited-load"), failure, path});
    child.start();
    QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
    const QByteArray said = child.readAllStandardOutput();
    QFile::remove(path);
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("the process ended (status %1, code %2): %3 %4")
                            .arg(int(child.exitStatus()))
                            .arg(child.exitCode())
                            .arg(QString::fromUtf8(said))
                            .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
    const QString text = QString::fromUtf8(said);
    const QString refused = QStringLiteral("refused: ");
    QVERIFY2(text.startsWith(refused), qPrintable(text));
    const QString refusal = text.mid(refused.size());
    if (checkFigure) {
        QVERIFY2(refusal.startsWith(QStringLiteral("There is not enough memory to show the file "
                                                   "you are trying to open.\nIt needs ")),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("address space limit of its process (ulimit -v)")),
                 qPrintable(refusal));
    } else {
        QCOMPARE(refusal, RecordingReader::noMemoryText());
    }
}

void TestRecordingReader::audioCandidates_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<int>>("sizes");
    QTest::addColumn<QVector<int>>("candidates");
    QTest::newRow("none") << QStringList({"Eye", "Pulse"}) << QVector<int>({2, 2})
                          << QVector<int>();
    QTest::newRow("mic in any case")
        << QStringList({"Eye", "left MIC"}) << QVector<int>({2, 2}) << QVector<int>({1});
    QTest::newRow("microphone and audio, in order")
        << QStringList({"Audio out", "Eye", "MICROPHONE"}) << QVector<int>({1, 2, 4})
        << QVector<int>({0, 2});
    QTest::newRow("64-bit samples cannot be played")
        << QStringList({"Microphone", "microphone 2"}) << QVector<int>({8, 2}) << QVector<int>({1});
}

void TestRecordingReader::audioCandidates()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<int>, sizes);
    TestRecording::Recording r;
    r.packetCount = 3;
    for (int i = 0; i < names.size(); ++i)
        r.channels << channel(names.at(i).toLatin1().constData(), "s", 100, 1000, 1, 10,
                              quint32(sizes.at(i)));
    RecordingReader reader;
    QVERIFY(reader.open(write(r)));
    QTEST(reader.audioCandidates(), "candidates");
}

void TestRecordingReader::progressSteps_data()
{
    QTest::addColumn<int>("packets");
    QTest::addColumn<int>("steps");
    QTest::newRow("one packet: none") << 1 << 0;
    QTest::newRow("20 packets: every packet after the first") << 20 << 19;
    QTest::newRow("30 packets: every second") << 30 << 14;
    QTest::newRow("100 packets: at 5, 10, ..., 95") << 100 << 19;
    QTest::newRow("1001 packets: every 50th") << 1001 << 20;
}

void TestRecordingReader::progressSteps()
{
    QFETCH(int, packets);
    QFETCH(int, steps);
    TestRecording::Recording r;
    r.packetCount = quint32(packets);
    r.channels = {channel("eye", "e", 10, 1000, 1, 1, 2)};
    RecordingReader reader;
    QVERIFY(reader.open(write(r)));
    QCOMPARE(reader.progressSteps(), steps);
    int reported = 0;
    QVERIFY(reader.readSamples([&reported]() {
        ++reported;
        return true;
    }));
    QCOMPARE(reported, steps);
    QCOMPARE(reader.samples().first().size(), packets);
}

// The recording offered to newcomers reads like one from the recorder.
void TestRecordingReader::demoRecording()
{
    const QString path = m_dir.filePath(QStringLiteral("demo.vexa"));
    QVERIFY(DemoRecording::write(path, 12));
    RecordingReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.reason()));
    const VexaHeader &h = reader.header();
    QCOMPARE(h.signalCount(), 16u);
    QCOMPARE(h.packetCount(), 120u);
    QCOMPARE(reader.audioCandidates(), QVector<int>({12}));
    QVERIFY(h.signal(0).calibrated);
    QCOMPARE(h.signal(0).calibUnit.toQString(), QStringLiteral("deg"));
    reader.readSamples();
    const QVector<SignalSamples> samples = reader.takeSamples();
    QCOMPARE(samples.at(0).size(), 12000);
    QCOMPARE(samples.at(12).size(), 96000);
    QCOMPARE(samples.at(15).type(), SignalSamples::UInt8);
    // The eyes move: positions span several degrees.
    double lo = samples.at(0).at(0), hi = lo;
    for (int i = 0; i < samples.at(0).size(); ++i) {
        lo = qMin(lo, samples.at(0).at(i));
        hi = qMax(hi, samples.at(0).at(i));
    }
    QVERIFY(hi - lo > 200); // hundredths of a degree
    QVERIFY(!DemoRecording::write(m_dir.filePath(QStringLiteral("no/such/folder/x.vexa")), 1));
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--limited-load") == 0)
        return limitedLoad(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    TestRecordingReader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordingreader.moc"
