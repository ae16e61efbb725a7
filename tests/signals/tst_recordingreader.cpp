#include "demorecording.h"
#include "fatalcatcher.h"
#include "plotdeck4/plot.h"
#include "recordingreader.h"
#include "testrecording.h"

#include <QTemporaryDir>
#include <QtTest>

using TestRecording::channel;
using TestRecording::Damage;

// Reading a data file for display without a window: refusals with their
// texts and reasons, every sample type, audio candidates and progress.
class TestRecordingReader : public QObject
{
    Q_OBJECT
private slots:
    void everySampleType();
    void notANumberInSamples();
    void fileChangedWhileReading_data();
    void fileChangedWhileReading();
    void refusals_data();
    void refusals();
    void readerCanBeUsedAgain();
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

void TestRecordingReader::everySampleType()
{
    // Enough packets for a partial big summary block after a whole one.
    TestRecording::Recording r;
    r.packetCount = 1100;
    r.channels = {
        channel("int8", "i8", 100, 1000, 1, 4, 1),   channel("uint8", "u8", 100, 1000, 2, 4, 1),
        channel("int16", "i16", 100, 1000, 1, 4, 2), channel("uint16", "u16", 100, 1000, 2, 4, 2),
        channel("int32", "i32", 50, 1000, 1, 2, 4),  channel("uint32", "u32", 50, 1000, 2, 2, 4),
        channel("int64", "i64", 25, 1000, 1, 1, 8),  channel("uint64", "u64", 25, 1000, 2, 1, 8),
        channel("float", "flt", 100, 1000, 3, 4, 4), channel("double", "dbl", 25, 1000, 3, 1, 8),
        // Kinds and sizes outside the table are read as double.
        channel("float16", "f16", 25, 1000, 3, 1, 2), channel("object", "obj", 25, 1000, 0, 1, 4)};
    const QVector<SignalSamples::Type> types {
        SignalSamples::Int8,   SignalSamples::UInt8,  SignalSamples::Int16,
        SignalSamples::UInt16, SignalSamples::Int32,  SignalSamples::UInt32,
        SignalSamples::Int64,  SignalSamples::UInt64, SignalSamples::Float,
        SignalSamples::Double, SignalSamples::Double, SignalSamples::Double};
    RecordingReader reader;
    QVERIFY2(reader.open(write(r)), qPrintable(reader.reason()));
    QVERIFY(reader.refusal().isEmpty());
    QCOMPARE(reader.header().signalCount(), 12u);
    reader.readSamples();
    const QVector<SignalSamples> samples = reader.takeSamples();
    QVERIFY(reader.samples().isEmpty());
    QCOMPARE(samples.size(), 12);
    for (int s = 0; s < samples.size(); ++s) {
        QCOMPARE(samples.at(s).type(), types.at(s));
        const int count = int(r.packetCount * r.channels.at(s).samplesPerPacket);
        QCOMPARE(samples.at(s).size(), count);
        if (s >= 10)
            continue; // the value of a kind outside the table is not defined
        for (int i = 0; i < count; ++i)
            QCOMPARE(samples.at(s).at(i), TestRecording::expectedValue(r, s, quint64(i)));
        // The summary built while reading is the one a pass over the samples
        // makes, and the plot takes it as it is.
        Plot plot, again;
        samples.at(s).setTo(plot);
        samples.at(s).setTo(again);
        const PlotSummary read = plot.summary();
        QVERIFY(read.fits(int(types.at(s)), count));
        QCOMPARE(again.summary().minimum(0).constData(), read.minimum(0).constData());
        Plot onePass;
        QVERIFY(onePass.setData(plot.getData()));
        for (int level = 0; level < 2; ++level) {
            QCOMPARE(read.minimum(level), onePass.summary().minimum(level));
            QCOMPARE(read.maximum(level), onePass.summary().maximum(level));
        }
        QCOMPARE(read.minimum(1).size(), (count + 4095) / 4096);
        QVERIFY(read.exact());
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
    QTest::addColumn<bool>("fatal");
    QTest::newRow("cut in half") << "half" << true;
    QTest::newRow("cut after the header") << "header" << true;
    QTest::newRow("cut in the last packet") << "last" << true;
    QTest::newRow("other samples written") << "other" << false;
    QTest::newRow("packets added") << "grown" << false;
}

// The file checked by open() is changed before its samples are read: a cut
// stops reading with the reader's error, as reading sample by sample does; a
// file still long enough is read as it is now.
void TestRecordingReader::fileChangedWhileReading()
{
    QFETCH(QString, change);
    QFETCH(bool, fatal);
    TestRecording::Recording r = TestRecording::standard();
    r.packetCount = 200;
    const QString path = write(r, change + QStringLiteral(".vexa"));
    const qint64 headerSize = TestRecording::headerBytes(r).size();
    RecordingReader reader;
    QVERIFY(reader.open(path));

    TestRecording::Recording now = r;
    for (TestRecording::Channel &c : now.channels)
        c.values = {3.0};
    QFile file(path);
    if (change == QLatin1String("half")) {
        QVERIFY(file.resize(file.size() / 2));
    } else if (change == QLatin1String("header")) {
        QVERIFY(file.resize(headerSize));
    } else if (change == QLatin1String("last")) {
        QVERIFY(file.resize(file.size() - 1));
    } else if (change == QLatin1String("other")) {
        QVERIFY(TestRecording::writeFile(path, now));
    } else {
        now = r;
        now.packetCount = 300;
        QVERIFY(TestRecording::writeFile(path, now));
    }

    if (fatal) {
        FatalCatcher catcher;
        QString text;
        try {
            reader.readSamples();
        } catch (const FatalErrorRaised &e) {
            text = QString::fromLatin1(e.what());
        }
        QVERIFY2(text.startsWith(QLatin1String("VexaReader::getSample(int signal,int sample) - "
                                                "fatal error in readFile(int,int) call (")),
                 qPrintable(text));
        return;
    }
    reader.readSamples();
    const QVector<SignalSamples> samples = reader.takeSamples();
    for (int s = 0; s < samples.size(); ++s) {
        const int count = int(r.packetCount * r.channels.at(s).samplesPerPacket);
        QCOMPARE(samples.at(s).size(), count);
        for (int i : {0, count / 2, count - 1})
            QCOMPARE(samples.at(s).at(i), TestRecording::expectedValue(now, s, quint64(i)));
    }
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
    const QString empty = QStringLiteral("The file you are trying to open does not contain any data!");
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

// A refused file does not keep the next one from being read.
void TestRecordingReader::readerCanBeUsedAgain()
{
    const QString good = write(TestRecording::standard(), QStringLiteral("good.vexa"));
    const QString bad = write(TestRecording::damaged(TestRecording::standard(),
                                                     Damage::MissingPackets),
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
        << QStringList({"Microphone", "microphone 2"}) << QVector<int>({8, 2})
        << QVector<int>({1});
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
    reader.readSamples([&reported]() { ++reported; });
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

QTEST_GUILESS_MAIN(TestRecordingReader)
#include "tst_recordingreader.moc"
