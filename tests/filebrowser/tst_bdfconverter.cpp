/*
 * Checks the conversion of EDF and BDF recordings to the program's own data format. Most tests
 * take a small valid file from EdfBuilder, change some fields, write it to a temporary folder,
 * call parseHeader() and then convert(), and read the result back with VexaHeader or VexaReader.
 * parseHeader() must succeed first, since the later calls work from what it keeps. One data record
 * becomes one packet. Recordings from other programs are decoded a second time in the test itself,
 * so that the converter is not merely compared with its own reading.
 */
#include "bdfconverter.h"
#include "edfbuilder.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "foreignrecording.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

using EdfBuilder::File;
using Edit = std::function<void(File &)>;
// QTest keeps column values by their metatype, and a std::function has none of its own; without
// this line addColumn<Edit>() and QFETCH do not compile.
Q_DECLARE_METATYPE(Edit)

namespace {

// The reason is taken from the system and not written out, so the comparisons hold whatever
// wording the platform uses for it.
QString noSuchFile()
{
    return QString::fromLocal8Bit(std::strerror(ENOENT));
}

// The header of a recording from another program, read in the test from its
// bytes by the published layout.
struct ForeignHeader
{
    int headerBytes = 0;
    int records = 0;
    double duration = 0;
    int ns = 0;
    QString reserved;
    // The lists and vectors from here on are filled in channel order, one entry for each channel,
    // so the same index means the same channel in all of them.
    QStringList labels, transducers, dimensions, prefiltering;
    QVector<double> physMin, physMax;
    QVector<int> digMin, digMax, samples;
};

// Reads without checking: a number that does not parse becomes 0, and the comparisons in the test
// then fail. It shares no code with the converter, which makes it an independent reference.
ForeignHeader readForeignHeader(const QByteArray &b)
{
    ForeignHeader h;
    // The fields have a fixed width and are padded with blanks, so the padding is trimmed. Latin-1
    // maps each byte to one character, whatever the byte is.
    auto text = [&](int offset, int width) {
        return QString::fromLatin1(b.mid(offset, width)).trimmed();
    };
    h.headerBytes = text(184, 8).toInt();
    h.reserved = text(192, 44);
    h.records = text(236, 8).toInt();
    h.duration = text(244, 8).toDouble();
    h.ns = text(252, 4).toInt();
    const int ns = h.ns;
    // Channel fields are grouped by field, not by channel: all labels, then all transducers, and
    // so on. The factor of ns is the summed width of the fields before. With two channels the
    // labels lie at 256 and 272, the transducers at 256 + 32 = 288 and 368, and the sample counts
    // at 256 + 432 = 688 and 696.
    for (int i = 0; i < ns; ++i) {
        h.labels << text(256 + 16 * i, 16);
        h.transducers << text(256 + 16 * ns + 80 * i, 80);
        h.dimensions << text(256 + 96 * ns + 8 * i, 8);
        h.physMin << text(256 + 104 * ns + 8 * i, 8).toDouble();
        h.physMax << text(256 + 112 * ns + 8 * i, 8).toDouble();
        h.digMin << text(256 + 120 * ns + 8 * i, 8).toInt();
        h.digMax << text(256 + 128 * ns + 8 * i, 8).toInt();
        h.prefiltering << text(256 + 136 * ns + 80 * i, 80);
        h.samples << text(256 + 216 * ns + 8 * i, 8).toInt();
    }
    return h;
}

// One file of one channel with one sample per record, the data bytes as given.
File oneSampleFile(bool bdf, const QByteArray &data, int records = 1)
{
    // The channel list is cut to one entry and the data is set outright, so the caller must pass
    // one sample of 3 bytes (BDF) or 2 bytes (EDF) for each record.
    File f = bdf ? EdfBuilder::bdf() : EdfBuilder::edf();
    f.channels.resize(1);
    f.channels[0].samples = "1";
    f.recordCount = QByteArray::number(records);
    f.data = data;
    return f;
}

} // namespace

class TestBdfConverter : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before each test function and each of its data rows, so a folder that could
    // not be made fails every case with a clear cause.
    void init() { QVERIFY(m_dir.isValid()); }
    void foreignRecordings_data();
    void foreignRecordings();
    void refusals_data();
    void refusals();
    void acceptedHeaders_data();
    void acceptedHeaders();
    void sampleDecoding_data();
    void sampleDecoding();
    void calibration_data();
    void calibration();
    void frequency_data();
    void frequency();
    void packetsAndDescription();
    void missingRecordsAreNotMadeUp();
    void recordRange();
    void outputSafety();
    void convertNeedsAParsedHeader();
    void cutRecordReadsAsZeros();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // One folder serves the whole run and is removed with the test object. Rows that use a fixed
    // file name overwrite the file of the row before.
    QTemporaryDir m_dir;
};

void TestBdfConverter::foreignRecordings_data()
{
    QTest::addColumn<ForeignRecording>("recording");
    for (const ForeignRecording &r : allForeignRecordings())
        QTest::newRow(qPrintable(r.tag)) << r;
}

void TestBdfConverter::foreignRecordings()
{
    QFETCH(ForeignRecording, recording);
    // A recording that is not available here is skipped with its reason, so the run does not fail
    // for it.
    if (!recording.absence().isEmpty())
        QSKIP(qPrintable(recording.absence()));
    const QString file = recording.name;
    const bool is24Bit = recording.bdf;
    const QDateTime start = recording.start;
    QString error;
    const QString source = recording.source(m_dir.path(), &error);
    QVERIFY2(!source.isEmpty(), qPrintable(error));
    const QByteArray bytes = fileBytes(source);
    QVERIFY2(!bytes.isEmpty(), qPrintable(source));
    const ForeignHeader h = readForeignHeader(bytes);
    // value() gives an empty string for a bad index, so a header without channels fails this
    // comparison and does not stop the program. The annotations are expected as the last channel.
    QCOMPARE(h.labels.value(h.ns - 1),
             is24Bit ? QStringLiteral("BDF Annotations") : QStringLiteral("EDF Annotations"));
    // For generated recordings the header is also held against the request. The writer adds the
    // annotation channel by itself, hence the + 1, and the duration was asked for in units of 10
    // microseconds: 100000 of them are 1 s.
    if (!recording.isShared()) {
        // What EDFlib was asked to write.
        QCOMPARE(h.ns, recording.channels.size() + 1);
        QCOMPARE(h.records, recording.records);
        QCOMPARE(h.duration, recording.durationUnits / 100000.0);
    }

    BdfConverter c;
    QVERIFY2(c.parseHeader(source), qPrintable(c.errorString()));
    QCOMPARE(c.is24Bit(), is24Bit);
    QCOMPARE(c.dataFormat(), h.reserved);
    QCOMPARE(c.startDateTime(), start);
    QCOMPARE(c.channelCount(), h.ns);
    QCOMPARE(c.recordCount(), h.records);
    QCOMPARE(c.headerBytes(), h.headerBytes);
    const int width = is24Bit ? 3 : 2;
    qint64 recordSize = 0;
    for (int n : h.samples)
        recordSize += n * width;
    QCOMPARE(c.recordSize(), recordSize);
    // The source has to end exactly with its last record. This is what justifies the empty warning
    // expected after the conversion, as a shorter file would produce one.
    QCOMPARE(qint64(bytes.size()), h.headerBytes + h.records * recordSize);

    const QString output = path(file + ".vexa");
    QVERIFY2(c.convert(output), qPrintable(c.errorString()));
    QVERIFY(c.warningString().isEmpty());

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(output)));
    QVERIFY(reader.checkIntegrity());
    const VexaHeader &v = reader.header();
    QCOMPARE(v.storingProgram().toQString(), QStringLiteral("BDF/EDF->VEXA converter"));
    QCOMPARE(int(v.day()), start.date().day());
    QCOMPARE(int(v.month()), start.date().month());
    QCOMPARE(int(v.year()), start.date().year());
    QCOMPARE(int(v.hour()), start.time().hour());
    QCOMPARE(int(v.minute()), start.time().minute());
    QCOMPARE(int(v.second()), start.time().second());
    QCOMPARE(v.packetCount(), quint32(h.records));
    QCOMPARE(int(v.signalCount()), h.ns);
    // Samples of 3 bytes are widened to 4, those of 2 bytes keep their size. A BDF record of 18
    // bytes holds 18 / 3 = 6 samples and becomes a frame of 6 * 4 = 24 bytes.
    const int sampleSize = is24Bit ? 4 : 2;
    QCOMPARE(v.frameSize(), quint64(recordSize / width * sampleSize));
    QCOMPARE(quint64(fileBytes(output).size()), v.headerSize() + v.frameSize() * h.records);

    // Sample i of channel ch in record r lies at this offset of the source.
    QVector<qint64> channelOffset(h.ns + 1, 0);
    // Running sum of the channel sizes: 4 and 2 samples of 2 bytes give the offsets 0, 8 and 12.
    // The last entry is the size of the whole record.
    for (int ch = 0; ch < h.ns; ++ch)
        channelOffset[ch + 1] = channelOffset[ch] + h.samples[ch] * width;
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData()) + h.headerBytes;

    for (int ch = 0; ch < h.ns; ++ch) {
        const SignalDescriptor s = v.signal(unsigned(ch));
        QCOMPARE(s.shortName.toQString(), h.labels[ch]);
        QCOMPARE(s.name.toQString(), h.labels[ch] + " (" + h.transducers[ch] + ")");
        QCOMPARE(s.samplesPerPacket, quint32(h.samples[ch]));
        QCOMPARE(s.sampleSize, quint32(sampleSize));
        QCOMPARE(s.valueType, quint32(1));
        // Records of whole milliseconds: the record's samples per its duration.
        QCOMPARE(s.freqSamples, quint32(h.samples[ch]));
        QCOMPARE(s.freqPeriodMs, quint32(qRound(h.duration * 1000)));
        QVERIFY(s.calibrated);
        QCOMPARE(s.calibUnit.toQString(), h.dimensions[ch]);

        // The same signal is read twice, first as stored and then with the calibration applied, so
        // a wrong sample can be told from a wrong scale.
        std::vector<double> raw, physical;
        QVERIFY(VexaReader::readSignal(VexaString(output), unsigned(ch), raw, false));
        QVERIFY(VexaReader::readSignal(VexaString(output), unsigned(ch), physical, true));
        QCOMPARE(qint64(physical.size()), qint64(h.records) * h.samples[ch]);
        const double physRange = h.physMax[ch] - h.physMin[ch];
        const double digRange = double(h.digMax[ch]) - h.digMin[ch];
        // Half of one digital step, in physical units. An error below it cannot be mistaken for
        // the neighbouring digital value; abs() covers channels whose physical range is reversed.
        const double halfStep = 0.5 * std::abs(physRange / digRange);
        for (int r = 0; r < h.records; ++r) {
            for (int i = 0; i < h.samples[ch]; ++i) {
                const uchar *b = data + r * recordSize + channelOffset[ch] + i * width;
                // The source stores the low byte first. The bytes are unsigned here, so the sign
                // still has to be restored below, in a way that depends on the width.
                qint32 d = b[0] | (b[1] << 8);
                // Moving the 24 bits up by 8 puts their top bit at the sign position, and moving
                // them back copies it down: 00 00 80 becomes -8388608 and FF FF FF becomes -1. For
                // 16 bits the cast does the same.
                if (is24Bit)
                    d = (d | (b[2] << 16)) << 8 >> 8;
                else
                    d = qint16(d);
                // The straight line through the two pairs of limits: the digital minimum gives the
                // physical minimum, the digital maximum the physical maximum.
                const double expected = (d - h.digMin[ch]) * physRange / digRange + h.physMin[ch];
                // The reader returns a channel's samples without gaps, record after record: with 4
                // samples per record, sample 1 of record 2 is entry 2 * 4 + 1 = 9.
                const size_t k = size_t(r) * size_t(h.samples[ch]) + size_t(i);
                // Stored values must match exactly, while the physical ones may differ by
                // rounding. The message gives the position, which a plain comparison inside three
                // loops would not show.
                if (raw[k] != d || std::abs(physical[k] - expected) > halfStep)
                    QFAIL(qPrintable(QString("channel %1 record %2 sample %3: digital %4 read %5, "
                                             "physical %6 read %7")
                                         .arg(ch)
                                         .arg(r)
                                         .arg(i)
                                         .arg(d)
                                         .arg(raw[k])
                                         .arg(expected)
                                         .arg(physical[k])));
            }
        }
    }
}

// Each row spoils one aspect of a valid EDF file with two channels, 4 and 2 samples per record and
// 3 records, so a record has 12 bytes and the header 768. The message names the field, the value
// as it stands in the file and, for channel fields, the channel.
void TestBdfConverter::refusals_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("message");

    // The parameter type turns each lambda into an Edit before it reaches the table, which accepts
    // only the exact type of its column.
    auto row = [](const char *name, Edit edit, const QString &message) {
        QTest::newRow(name) << edit << message;
    };
    // An empty message marks the one case that cannot be made by changing fields; refusals() cuts
    // the file itself and fills in the text.
    row("511 bytes", [](File &) {}, QString());
    row("first byte A", [](File &f) { f.idCode = "A"; },
        "Identification code not recognized (A, hex 0x41)");
    row("first byte 0x01", [](File &f) { f.idCode = "\x01"; },
        QString("Identification code not recognized (%1, hex 0x01)").arg(QChar(1)));
    row("0EDF", [](File &f) { f.idText = "EDF"; }, "Identification code not recognized (EDF)");
    row("header bytes not a number", [](File &f) { f.headerBytes = "7x"; },
        "Incorrect value of header record bytes number (7x)");
    row("header bytes 255", [](File &f) { f.headerBytes = "255"; },
        "Incorrect value of header record bytes number (255)");
    // 512 bytes are enough for one channel, 256 + 256, but this file has two and needs 768.
    row("header bytes below the channel fields", [](File &f) { f.headerBytes = "512"; },
        "Incorrect value of header record bytes number (512)");
    row("header bytes beyond the file", [](File &f) { f.headerBytes = "99999999"; },
        "Incorrect value of header record bytes number (99999999)");
    // The data is given outright as 36 bytes, 3 records of 12, so the file itself is whole and the
    // declared count is the only thing wrong.
    row("record count -1", [](File &f) { f.recordCount = "-1"; f.data = QByteArray(36, 0); },
        "Incorrect value of data records number (-1)");
    row("record count 0", [](File &f) { f.recordCount = "0"; f.data = QByteArray(36, 0); },
        "Incorrect value of data records number (0)");
    row("record count blank", [](File &f) { f.recordCount = ""; f.data = QByteArray(36, 0); },
        "Incorrect value of data records number ()");
    row("duration not a number", [](File &f) { f.recordDuration = "one"; },
        "Incorrect value of data record duration (one)");
    row("duration 0", [](File &f) { f.recordDuration = "0"; },
        "Incorrect value of data record duration (0)");
    row("duration negative", [](File &f) { f.recordDuration = "-1"; },
        "Incorrect value of data record duration (-1)");
    row("duration infinite", [](File &f) { f.recordDuration = "inf"; },
        "Incorrect value of data record duration (inf)");
    // 99999999 s are 99999999000 ms, more than the 4294967295 that fit in the 32-bit period of the
    // data file.
    row("duration beyond 32-bit ms", [](File &f) { f.recordDuration = "99999999"; },
        "Incorrect value of data record duration (99999999)");
    row("channel count 0", [](File &f) { f.channelCount = "0"; },
        "Incorrect value of channels number (0)");
    // One sample of 2 bytes in each of 256 channels makes 512 bytes, a complete record, so nothing
    // but the channel count can be the cause. 255 channels pass this check, as a later row shows.
    row("channel count 256", [](File &f) {
            f.channels.fill(EdfBuilder::channel("E", 1), 256);
            f.data = QByteArray(512, 0);
        },
        "Incorrect value of channels number (256)");
    // Nine channels need 256 + 9 * 256 = 2560 header bytes. The count itself is allowed, so the
    // error is reported for the header size of 768.
    row("channel count beyond the header", [](File &f) { f.channelCount = "9"; },
        "Incorrect value of header record bytes number (768)");
    row("physical minimum blank, channel 0", [](File &f) { f.channels[0].physMin = ""; },
        "Incorrect value of physical minimum () for channel Fp1 (no 0)");
    row("physical minimum blank, channel 2", [](File &f) {
            f.channels.append(EdfBuilder::channel("O1", 1));
            f.channels[2].physMin = "";
        },
        "Incorrect value of physical minimum () for channel O1 (no 2)");
    row("physical minimum nan", [](File &f) { f.channels[1].physMin = "nan"; },
        "Incorrect value of physical minimum (nan) for channel Fp2 (no 1)");
    row("physical maximum text", [](File &f) { f.channels[1].physMax = "3,2"; },
        "Incorrect value of physical maximum (3,2) for channel Fp2 (no 1)");
    // The maximum equals the minimum of -3200. A range of zero gives no scale, as the gain divides
    // by it; the digital range is tested in the same way below.
    row("physical range empty", [](File &f) { f.channels[0].physMax = "-3200"; },
        "Incorrect value of physical maximum (-3200) for channel Fp1 (no 0)");
    // Both limits are valid doubles, but their difference of 2e308 is not and becomes infinite, so
    // testing each limit alone would let it through.
    row("physical range overflows", [](File &f) {
            f.channels[0].physMin = "-1e308";
            f.channels[0].physMax = "1e308";
        },
        "Incorrect value of physical maximum (1e308) for channel Fp1 (no 0)");
    row("digital minimum fraction", [](File &f) { f.channels[0].digMin = "-1.5"; },
        "Incorrect value of digital minimum (-1.5) for channel Fp1 (no 0)");
    row("digital maximum blank", [](File &f) { f.channels[1].digMax = ""; },
        "Incorrect value of digital maximum () for channel Fp2 (no 1)");
    row("digital range empty", [](File &f) { f.channels[1].digMax = "-32768"; },
        "Incorrect value of digital maximum (-32768) for channel Fp2 (no 1)");
    row("samples 0", [](File &f) { f.channels[1].samples = "0"; },
        "Incorrect value of data record samples count (0) for channel Fp2 (no 1)");
    row("samples negative", [](File &f) { f.channels[0].samples = "-4"; f.data = QByteArray(); },
        "Incorrect value of data record samples count (-4) for channel Fp1 (no 0)");
    // One above 16777216, the largest count accepted, which the row with the huge record uses.
    row("samples beyond the bound", [](File &f) { f.channels[0].samples = "16777217";
                                                  f.data = ""; },
        "Incorrect value of data record samples count (16777217) for channel Fp1 (no 0)");
    // 1e-9 s are 1e-6 ms, so the rate is about 1e13 samples per ms. Even with the shortest period
    // of 1 ms this does not fit in a 32-bit sample count.
    row("samples too fast for any rate", [](File &f) {
            f.recordDuration = "1e-9";
            f.channels[0].samples = "9999999";
            f.data = "";
        },
        "Incorrect value of data record samples count (9999999) for channel Fp1 (no 0)");
    // The label must come out unchanged. If the message were built with one arg() after another, a
    // later value would be put into the "%2" of the label.
    row("a label holding a placeholder", [](File &f) {
            f.channels[0].label = "%1 %2";
            f.channels[0].physMin = "x";
        },
        "Incorrect value of physical minimum (x) for channel %1 %2 (no 0)");
    row("no complete record", [](File &f) { f.data = QByteArray(11, 0); },
        "The file contains no complete data record (11 bytes of data, 12 bytes per record)");
    // 255 channels of 16777216 samples of 2 bytes make 8556380160 bytes, so the record size needs
    // 64 bits; in 32 bits it would wrap to a smaller number. The refusal also has to come before a
    // buffer of that size is made.
    row("huge record in a small file", [](File &f) {
            f.channels.fill(EdfBuilder::channel("E", 16777216), 255);
            f.data = QByteArray(10, 0);
        },
        "The file contains no complete data record (10 bytes of data, 8556380160 bytes per "
        "record)");
}

void TestBdfConverter::refusals()
{
    QFETCH(Edit, edit);
    QFETCH(QString, message);
    File f = EdfBuilder::edf();
    edit(f);
    // The file is named after the row, so each case has its own and a failure can be traced to it.
    QString file = EdfBuilder::writeInto(m_dir.path(), f, QTest::currentDataTag() + QString(".edf"));
    if (message.isEmpty()) {
        // The size rule: fewer than 512 bytes.
        QVERIFY(writeFileBytes(file, EdfBuilder::bytes(EdfBuilder::edf()).left(511)));
        message = "The file contains no data or header is invalid (size < 512 bytes)";
    }
    BdfConverter c;
    QVERIFY(!c.parseHeader(file));
    QCOMPARE(c.errorString(), message);
    // Nothing of a refused header is allocated or read.
    BdfRecordBuffer buffer(1);
    // The buffer starts with one entry, so finding it empty afterwards shows that the call cleared
    // it and did not just leave it alone.
    QVERIFY(!c.prepareRecordBuffer(buffer));
    QVERIFY(buffer.empty());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QDataStream stream(&in);
    QVERIFY(!c.readRecord(stream, 0, buffer));
    QVERIFY(buffer.empty());
    // A failed parse leaves no header behind. convert() therefore replaces the parse error by its
    // own message, and it stops before an output file is created.
    QVERIFY(!c.convert(path("refused.vexa")));
    QCOMPARE(c.errorString(), QStringLiteral("Data file header not loaded!"));
    QVERIFY(!QFile::exists(path("refused.vexa")));
}

// Headers that are unusual but must be taken. The rows show that the sample width follows the
// reserved field and not the identification at the start of the file, and how the two-digit year
// is read.
void TestBdfConverter::acceptedHeaders_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("is24Bit");
    QTest::addColumn<QDate>("date");

    const QDate date(2003, 2, 1);
    const auto bdf = [](File &f) { f = EdfBuilder::bdf(); };
    QTest::newRow("0 and blanks") << Edit([](File &) {}) << false << date;
    QTest::newRow("0xFF and BIOSEMI, 24BIT") << Edit(bdf) << true << date;
    QTest::newRow("0 and BIOSEMI") << Edit([](File &f) { f.idText = "BIOSEMI"; }) << false << date;
    // The helper lambda is captured by value because the row runs after this function has
    // returned. It replaces the whole file description, so it has to be called before the single
    // field is changed.
    QTest::newRow("0xFF and blanks, 24BIT") << Edit([bdf](File &f) {
        bdf(f);
        f.idText = "";
    }) << true << date;
    QTest::newRow("BDF+C") << Edit([bdf](File &f) {
        bdf(f);
        f.reserved = "BDF+C";
    }) << true << date;
    QTest::newRow("BDF+D") << Edit([bdf](File &f) {
        bdf(f);
        f.reserved = "BDF+D";
    }) << true << date;
    // The start of the file looks like BDF, but with a blank reserved field the samples are read
    // as 2 bytes. The row below with "24bit" shows that the match is case-sensitive.
    QTest::newRow("0xFF, BIOSEMI and a blank reserved field: 2-byte samples") << Edit([](File &f) {
        f.idCode = "\xFF";
        f.idText = "BIOSEMI";
    }) << false << date;
    QTest::newRow("EDF+C") << Edit([](File &f) { f.reserved = "EDF+C"; }) << false << date;
    QTest::newRow("24bit in lower case") << Edit([](File &f) { f.reserved = "24bit"; }) << false
                                         << date;
    // Two-digit years from 80 on belong to the 1900s and those up to 79 to the 2000s; this row and
    // the next stand on both sides of the limit.
    QTest::newRow("year 79") << Edit([](File &f) { f.startDate = "01.02.79"; }) << false
                             << QDate(2079, 2, 1);
    QTest::newRow("year 80") << Edit([](File &f) { f.startDate = "01.02.80"; }) << false
                             << QDate(1980, 2, 1);
    // The century has to be settled before the day is checked: 2000 was a leap year and has this
    // day, 1900 was not.
    QTest::newRow("29 February 00") << Edit([](File &f) { f.startDate = "29.02.00"; }) << false
                                    << QDate(2000, 2, 29);
    // A bad date does not stop the conversion. The start date is then invalid, and the data file
    // gets the year 0.
    QTest::newRow("date that does not parse")
        << Edit([](File &f) { f.startDate = "yesterday"; }) << false << QDate();
    // The declared 1000 bytes leave 232 after the 768 bytes of fields. The filler takes up that
    // space, so a reader that starts at 768 would see it as samples.
    QTest::newRow("header larger than its fields") << Edit([](File &f) {
        f.headerBytes = "1000";
        f.data = QByteArray(1000 - 768, 'x') + EdfBuilder::dataBytes(f);
    }) << false << date;
}

void TestBdfConverter::acceptedHeaders()
{
    QFETCH(Edit, edit);
    QFETCH(bool, is24Bit);
    QFETCH(QDate, date);
    File f = EdfBuilder::edf();
    edit(f);
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "accepted.edf");
    BdfConverter c;
    QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
    QCOMPARE(c.sourceFile(), file);
    QCOMPARE(c.is24Bit(), is24Bit);
    QCOMPARE(c.startDateTime().date(), date);
    QCOMPARE(c.channels().size(), 2);
    QCOMPARE(c.channels()[0].m_sTransducer, QStringLiteral("AgAgCl electrode"));
    // A record has 4 + 2 = 6 samples: 12 bytes in EDF, 18 in BDF.
    QCOMPARE(c.recordSize(), 6 * (is24Bit ? 3 : 2));

    // Every sample lands where it belongs, wherever the records start.
    QVERIFY2(c.convert(path("accepted.vexa")), qPrintable(c.errorString()));
    VexaHeader v;
    QVERIFY(v.load(VexaString(path("accepted.vexa"))));
    QCOMPARE(int(v.year()), date.isValid() ? date.year() : 0);
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<double> raw;
        QVERIFY(VexaReader::readSignal(VexaString(path("accepted.vexa")), unsigned(ch), raw, false));
        const int n = ch == 0 ? 4 : 2;
        QCOMPARE(int(raw.size()), 3 * n);
        // k runs over all samples of the channel. For channel 1 with n = 2, k = 5 is record 5 / 2
        // = 2 and sample 5 % 2 = 1.
        for (int k = 0; k < 3 * n; ++k)
            QCOMPARE(raw[size_t(k)], double(EdfBuilder::sampleValue(ch, k / n, k % n)));
    }
}

// The patterns are the ends of each range and an uneven one that shows the byte order. The same
// bytes appear with and without the status flag, as a status channel holds bits and is read
// unsigned.
void TestBdfConverter::sampleDecoding_data()
{
    QTest::addColumn<bool>("bdf");
    QTest::addColumn<bool>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint32>("value");

    QTest::newRow("24-bit FF FF FF") << true << false << QByteArray("\xFF\xFF\xFF", 3) << -1;
    QTest::newRow("24-bit FF FF FF, status") << true << true << QByteArray("\xFF\xFF\xFF", 3)
                                             << 16777215;
    // The length is passed explicitly, because a zero byte would otherwise end the string and the
    // sample would be lost.
    QTest::newRow("24-bit 00 00 80") << true << false << QByteArray("\x00\x00\x80", 3)
                                     << -8388608;
    QTest::newRow("24-bit FF FF 7F") << true << false << QByteArray("\xFF\xFF\x7F", 3) << 8388607;
    QTest::newRow("24-bit 01 02 03") << true << false << QByteArray("\x01\x02\x03", 3) << 0x030201;
    QTest::newRow("24-bit 00 00 80, status") << true << true << QByteArray("\x00\x00\x80", 3)
                                             << 0x800000;
    QTest::newRow("16-bit FF FF") << false << false << QByteArray("\xFF\xFF", 2) << -1;
    QTest::newRow("16-bit FF FF, status") << false << true << QByteArray("\xFF\xFF", 2) << 65535;
    QTest::newRow("16-bit 00 80") << false << false << QByteArray("\x00\x80", 2) << -32768;
    QTest::newRow("16-bit 00 80, status") << false << true << QByteArray("\x00\x80", 2) << 32768;
    QTest::newRow("16-bit 34 12") << false << false << QByteArray("\x34\x12", 2) << 0x1234;
}

void TestBdfConverter::sampleDecoding()
{
    QFETCH(bool, bdf);
    QFETCH(bool, status);
    QFETCH(QByteArray, bytes);
    QFETCH(qint32, value);
    File f = oneSampleFile(bdf, bytes);
    // Label and dimension are both set as in a recorder's status channel; m_bStatus below confirms
    // that the converter took it for one.
    if (status) {
        f.channels[0].label = "Status";
        f.channels[0].dimension = "Boolean";
    }
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "sample.bdf");
    BdfConverter c;
    QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
    QCOMPARE(c.channels()[0].m_bStatus, status);

    BdfRecordBuffer buffer;
    // Sizes the buffer for the channels of the header; it comes before readRecord(), which fills
    // it by channel and sample.
    QVERIFY(c.prepareRecordBuffer(buffer));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QDataStream stream(&in);
    QVERIFY(c.readRecord(stream, 0, buffer));
    QCOMPARE(buffer[0][0], value);

    // The data file keeps it, the status channel unsigned also in 16 bits.
    QVERIFY2(c.convert(path("sample.vexa")), qPrintable(c.errorString()));
    VexaHeader v;
    QVERIFY(v.load(VexaString(path("sample.vexa"))));
    // An unsigned 16-bit value such as 65535 does not fit in a signed one of 2 bytes, so it needs
    // the unsigned type 2. In BDF the sample has 4 bytes, and 16777215 fits with a sign.
    QCOMPARE(v.signal(0).valueType, quint32(status && !bdf ? 2 : 1));
    QCOMPARE(v.signal(0).sampleSize, quint32(bdf ? 4 : 2));
    QCOMPARE(v.signal(0).calibrated, !status);
    std::vector<double> raw;
    QVERIFY(VexaReader::readSignal(VexaString(path("sample.vexa")), 0, raw, false));
    QCOMPARE(raw, std::vector<double>{double(value)});
}

// The factor is the digital range over the physical one, and the offset is the digital minimum
// minus the physical minimum times the factor. Reading goes the other way: physical = (stored -
// offset) / factor.
void TestBdfConverter::calibration_data()
{
    QTest::addColumn<QByteArray>("physMin");
    QTest::addColumn<QByteArray>("physMax");
    QTest::addColumn<QByteArray>("digMin");
    QTest::addColumn<QByteArray>("digMax");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");

    // The digital range has one step more below zero than above, so the offset is not 0 but -32768
    // + 3200 * 65535 / 6400 = -0.5.
    QTest::newRow("symmetric uV") << QByteArray("-3200") << QByteArray("3200")
                                  << QByteArray("-32768") << QByteArray("32767") << true
                                  << 65535.0 / 6400 << -32768 + 3200 * 65535.0 / 6400;
    // Factor 1 and offset 0 would change nothing, so the signal is stored as not calibrated. The
    // next two rows differ from this in only one of the two values and must stay calibrated.
    QTest::newRow("identity") << QByteArray("-32768") << QByteArray("32767")
                              << QByteArray("-32768") << QByteArray("32767") << false << 1.0
                              << 0.0;
    QTest::newRow("gain 1 with an offset") << QByteArray("0") << QByteArray("100")
                                           << QByteArray("10") << QByteArray("110") << true << 1.0
                                           << 10.0;
    QTest::newRow("gain 1.001") << QByteArray("0") << QByteArray("1000") << QByteArray("0")
                                << QByteArray("1001") << true << 1.001 << 0.0;
    QTest::newRow("gain below 1") << QByteArray("0") << QByteArray("200") << QByteArray("0")
                                  << QByteArray("100") << true << 0.5 << 0.0;
    // The physical limits are reversed: 2000 / -200 = -10, and -1000 - 100 * -10 = 0. A negative
    // factor is valid and must not be taken for an error.
    QTest::newRow("negative gain") << QByteArray("100") << QByteArray("-100")
                                   << QByteArray("-1000") << QByteArray("1000") << true << -10.0
                                   << 0.0;
    QTest::newRow("one-sided") << QByteArray("0") << QByteArray("5") << QByteArray("-2048")
                               << QByteArray("2047") << true << 819.0 << -2048.0;
}

void TestBdfConverter::calibration()
{
    QFETCH(QByteArray, physMin);
    QFETCH(QByteArray, physMax);
    QFETCH(QByteArray, digMin);
    QFETCH(QByteArray, digMax);
    QFETCH(bool, calibrated);
    QFETCH(double, factor);
    QFETCH(double, offset);

    // Records holding the digital minimum and maximum; the status channel
    // beside it is never calibrated, our own recorder's channel is shifted.
    const int dMin = digMin.toInt();
    const int dMax = digMax.toInt();
    // Each row runs twice: as EDF with an ordinary channel, then as BDF with the transducer text
    // that marks our own device.
    for (int variant = 0; variant < 2; ++variant) {
        const bool own = variant == 1;
        File f = own ? EdfBuilder::bdf() : EdfBuilder::edf();
        const int width = own ? 3 : 2;
        f.channels.resize(2);
        f.channels[0] = EdfBuilder::channel("EOG", 1);
        f.channels[0].physMin = physMin;
        f.channels[0].physMax = physMax;
        f.channels[0].digMin = digMin;
        f.channels[0].digMax = digMax;
        f.channels[0].dimension = "uV";
        if (own)
            f.channels[0].transducer = "Vexa Multisensor 3.2";
        // The copy gives the status channel the same limits, so a missing calibration there comes
        // from its kind and not from its numbers. The transducer is cleared to keep the device
        // mark off it.
        f.channels[1] = f.channels[0];
        f.channels[1].label = "Status";
        f.channels[1].dimension = "Boolean";
        f.channels[1].transducer = "";
        f.recordCount = "2";
        // Two records of two samples each: the minimum and then the maximum in channel 0, with a 7
        // from the status channel after each.
        f.data = EdfBuilder::littleEndian(dMin, width) + EdfBuilder::littleEndian(7, width)
            + EdfBuilder::littleEndian(dMax, width) + EdfBuilder::littleEndian(7, width);
        const QString file = EdfBuilder::writeInto(m_dir.path(), f, "calibration.edf");
        BdfConverter c;
        QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
        QCOMPARE(c.channels()[0].m_bOwnDevice, own);
        QVERIFY2(c.convert(path("calibration.vexa")), qPrintable(c.errorString()));

        VexaHeader v;
        QVERIFY(v.load(VexaString(path("calibration.vexa"))));
        const SignalDescriptor s = v.signal(0);
        // For our own device 2048 is added to the stored samples and to the offset alike, so it
        // cancels out when read as physical values. It also makes the identity row calibrated, as
        // its offset is no longer 0.
        const double shift = own ? 2048 : 0;
        QCOMPARE(s.calibrated, calibrated || own);
        QCOMPARE(s.calibFactor, factor);
        QCOMPARE(s.calibOffset, offset + shift);
        QCOMPARE(s.calibUnit.toQString(), s.calibrated ? QString("uV") : QString());
        QVERIFY(!v.signal(1).calibrated);
        QCOMPARE(v.signal(1).calibFactor, 1.0);
        QVERIFY(v.signal(1).calibUnit.isEmpty());

        std::vector<double> raw, physical;
        QVERIFY(VexaReader::readSignal(VexaString(path("calibration.vexa")), 0, raw, false));
        QVERIFY(VexaReader::readSignal(VexaString(path("calibration.vexa")), 0, physical, true));
        // 32767 + 2048 = 34815 would not fit in a signed 16-bit sample; the shifted variant is BDF
        // and stores 4 bytes.
        QCOMPARE(raw, (std::vector<double>{dMin + shift, dMax + shift}));
        const double pMin = physMin.toDouble();
        const double pMax = physMax.toDouble();
        // Relative to the larger limit, so it suits small and large ranges: for 3200 it allows
        // 3.2e-6.
        const double tolerance = 1e-9 * std::max(std::abs(pMin), std::abs(pMax));
        QVERIFY2(std::abs(physical[0] - pMin) <= tolerance, qPrintable(QString::number(physical[0])));
        QVERIFY2(std::abs(physical[1] - pMax) <= tolerance, qPrintable(QString::number(physical[1])));
    }
}

// The data file keeps a rate as two whole numbers, samples per period in ms. The pair is the
// record's own sample count and duration, multiplied up only when the duration is not a whole
// number of ms, and it is not reduced: 50 in 100 ms stays so.
void TestBdfConverter::frequency_data()
{
    QTest::addColumn<QByteArray>("duration");
    QTest::addColumn<int>("samples");
    QTest::addColumn<quint32>("freqSamples");
    QTest::addColumn<quint32>("periodMs");

    QTest::newRow("1 s, 2048") << QByteArray("1") << 2048 << 2048u << 1000u;
    QTest::newRow("1 s, 256") << QByteArray("1") << 256 << 256u << 1000u;
    QTest::newRow("0.5 s") << QByteArray("0.5") << 100 << 100u << 500u;
    QTest::newRow("2 s, 975") << QByteArray("2") << 975 << 975u << 2000u;
    // The record lasts 62.5 ms. Doubling gives 125 ms and 2 * 16 = 32 samples, the same 256 Hz in
    // whole numbers.
    QTest::newRow("0.0625 s, 16 (256 Hz)") << QByteArray("0.0625") << 16 << 32u << 125u;
    QTest::newRow("0.0625 s, 1 (16 Hz)") << QByteArray("0.0625") << 1 << 2u << 125u;
    QTest::newRow("0.1 s") << QByteArray("0.1") << 50 << 50u << 100u;
    QTest::newRow("exponent") << QByteArray("2.5E-1") << 64 << 64u << 250u;
    QTest::newRow("leading point") << QByteArray(".0005") << 1 << 2u << 1u;
    // 0.333333 s are 333.333 ms, so both numbers are multiplied by 1000. The text is taken as it
    // stands and not guessed to mean one third.
    QTest::newRow("1/3 s rounded in the text") << QByteArray("0.333333") << 100 << 100000u
                                               << 333333u;
    // 1.1e-6 ms would need 10000000000 samples in 11 ms, too many for 32 bits. 1000 / 1.1e-6 is
    // about 909090909.09, so the nearest count for 1 ms is used.
    QTest::newRow("past 32 bits: the closest pair")
        << QByteArray("1.1e-9") << 1000 << 909090909u << 1u;
}

void TestBdfConverter::frequency()
{
    QFETCH(QByteArray, duration);
    QFETCH(int, samples);
    QFETCH(quint32, freqSamples);
    QFETCH(quint32, periodMs);
    File f = EdfBuilder::edf();
    f.channels.resize(1);
    f.channels[0].samples = QByteArray::number(samples);
    f.recordDuration = duration;
    f.recordCount = "1";
    // One record of zeros, 2 bytes a sample, since only the rate matters here.
    f.data = QByteArray(2 * samples, 0);
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "rate.edf");
    BdfConverter c;
    QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
    QCOMPARE(c.recordDuration(), duration.toDouble());
    quint32 s = 0, p = 0;
    c.channelFrequency(0, &s, &p);
    QCOMPARE(s, freqSamples);
    QCOMPARE(p, periodMs);
    // The pair's rate is the record's.
    const double recordRate = samples / (duration.toDouble() * 1000);
    // Compares the rates as a ratio, because the last row can only be close: leaving off 0.09 of
    // 909090909 is an error of about 1e-10.
    QVERIFY(std::abs(double(s) / p / recordRate - 1) < 1e-9);

    QVERIFY2(c.convert(path("rate.vexa")), qPrintable(c.errorString()));
    VexaHeader v;
    QVERIFY(v.load(VexaString(path("rate.vexa"))));
    QCOMPARE(v.signal(0).freqSamples, freqSamples);
    QCOMPARE(v.signal(0).freqPeriodMs, periodMs);
}

void TestBdfConverter::packetsAndDescription()
{
    File f = EdfBuilder::bdf();
    f.channels = {EdfBuilder::channel("A", 2048), EdfBuilder::channel("B", 256),
                  EdfBuilder::channel("C", 1)};
    f.channels[0].prefiltering = "HP:0.1Hz";
    f.channels[1].prefiltering = "HP:0.1Hz";
    f.channels[1].transducer = "Active  electrode"; // inner blanks are simplified
    f.recordCount = "2";
    f.recordDuration = "1";
    f.startTime = "23.59.58";
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "rec.001.bdf");
    BdfConverter c;
    QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
    QVERIFY2(c.convert(path("rec.001.vexa")), qPrintable(c.errorString()));

    VexaHeader v;
    QVERIFY(v.load(VexaString(path("rec.001.vexa"))));
    QCOMPARE(v.version(), VexaHeader::CurrentVersion);
    // The description joins "label : prefiltering" of all channels. Channel C has no prefiltering
    // but still appears, so the parts can be matched to channels by position.
    QCOMPARE(v.description().toQString(),
             QStringLiteral("A : HP:0.1Hz <|> B : HP:0.1Hz <|> C : "));
    QVERIFY(v.technicalParameters().isEmpty());
    QCOMPARE(v.signal(1).name.toQString(), QStringLiteral("B (Active electrode)"));
    QCOMPARE(v.signal(2).name.toQString(), QStringLiteral("C ()"));
    // 2305 samples of 4 bytes, 9220 in all, although each takes 3 in the source.
    QCOMPARE(v.frameSize(), quint64((2048 + 256 + 1) * 4));
    QCOMPARE(v.packetCount(), 2u);
    QCOMPARE(v.timeString().toQString(), QStringLiteral("23:59:58.000"));
    QCOMPARE(v.dateString().toQString(), QStringLiteral("1/02/2003"));
    QCOMPARE(quint64(QFileInfo(path("rec.001.vexa")).size()), v.headerSize() + 2 * v.frameSize());

    // The same layout in EDF: 2-byte samples.
    f = EdfBuilder::edf();
    f.channels = {EdfBuilder::channel("A", 2048), EdfBuilder::channel("B", 256)};
    BdfConverter e;
    QVERIFY(e.parseHeader(EdfBuilder::writeInto(m_dir.path(), f, "layout.edf")));
    QVERIFY(e.convert(path("layout.vexa")));
    QVERIFY(v.load(VexaString(path("layout.vexa"))));
    QCOMPARE(v.frameSize(), quint64(4608));
}

void TestBdfConverter::missingRecordsAreNotMadeUp()
{
    // The header declares 5 records; the file holds 3 and a half.
    File f = EdfBuilder::edf();
    // The count is 3 only while the data is generated. Five more bytes then begin a fourth record
    // of 12 bytes, and the count is raised to 5 for the header alone.
    f.recordCount = "3";
    QByteArray data = EdfBuilder::dataBytes(f);
    data.append(data.left(5));
    f.data = data;
    f.recordCount = "5";
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "short.edf");
    BdfConverter c;
    QVERIFY2(c.parseHeader(file), qPrintable(c.errorString()));
    // recordCount() keeps reporting what the header declares; that records are absent shows only
    // in the warning and in the packet count after convert().
    QCOMPARE(c.recordCount(), 5);
    QVERIFY2(c.convert(path("short.vexa")), qPrintable(c.errorString()));
    QCOMPARE(c.warningString(),
             QStringLiteral("The file ends after 3 of the 5 data records its header declares; "
                            "3 records were converted"));
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(path("short.vexa"))));
    QCOMPARE(reader.header().packetCount(), 3u);
    QVERIFY(reader.checkIntegrity());
    std::vector<double> raw;
    QVERIFY(VexaReader::readSignal(VexaString(path("short.vexa")), 1, raw, false));
    // The last value is sample 1 of record 2, so neither the cut record nor zeros were appended.
    QCOMPARE(raw.back(), double(EdfBuilder::sampleValue(1, 2, 1)));

    // More records in the file than in the header: the header's count holds.
    f.recordCount = "2";
    // The data still holds three records and the rest of a fourth. The same converter is used
    // again, so this also checks that the earlier warning is gone.
    QVERIFY(c.parseHeader(EdfBuilder::writeInto(m_dir.path(), f, "long.edf")));
    QVERIFY(c.convert(path("long.vexa")));
    QVERIFY(c.warningString().isEmpty());
    VexaHeader v;
    QVERIFY(v.load(VexaString(path("long.vexa"))));
    QCOMPARE(v.packetCount(), 2u);
}

void TestBdfConverter::recordRange()
{
    const QString file = EdfBuilder::writeInto(m_dir.path(), EdfBuilder::edf(), "range.edf");
    BdfConverter c;
    QVERIFY(c.parseHeader(file));

    struct Case
    {
        // Both ends are counted from 0 and included in the range.
        int first, last;
        int firstRecord, packets; // -1 packets: refused
    };
    // A negative first record counts as 0, a negative last one means the final record, and a last
    // one past the end is cut: 2..99 of three records leaves record 2 alone. A first record of 3
    // or more leaves nothing and is refused.
    const Case cases[] = {{1, 1, 1, 1}, {-5, 0, 0, 1}, {1, -1, 1, 2}, {2, 99, 2, 1},
                          {0, -1, 0, 3}, {3, -1, 0, -1}, {7, 8, 0, -1}};
    for (const Case &k : cases) {
        const QString out = path("range.vexa");
        // Without this the file of the previous case would remain, and the check that a refused
        // range writes nothing would fail.
        QFile::remove(out);
        const bool ok = c.convert(out, k.first, k.last);
        const QString tag = QString("%1..%2").arg(k.first).arg(k.last);
        QVERIFY2(ok == (k.packets >= 0), qPrintable(tag + ": " + c.errorString()));
        if (!ok) {
            QVERIFY(c.errorString().startsWith("No data records to convert"));
            QVERIFY(!QFile::exists(out));
            continue;
        }
        std::vector<double> raw;
        QVERIFY(VexaReader::readSignal(VexaString(out), 0, raw, false));
        QCOMPARE(int(raw.size()), 4 * k.packets);
        QCOMPARE(raw[0], double(EdfBuilder::sampleValue(0, k.firstRecord, 0)));
        // The last packet is firstRecord + packets - 1: for 1..-1 that is 1 + 2 - 1 = 2, and 3 is
        // the last of its four samples.
        QCOMPARE(raw.back(), double(EdfBuilder::sampleValue(0, k.firstRecord + k.packets - 1, 3)));
    }
}

void TestBdfConverter::outputSafety()
{
    // The input named as its own output is refused and kept.
    const QByteArray input = EdfBuilder::bytes(EdfBuilder::edf());
    const QString self = EdfBuilder::writeInto(m_dir.path(), EdfBuilder::edf(), "self.vexa");
    BdfConverter c;
    QVERIFY(c.parseHeader(self));
    QVERIFY(!c.convert(self));
    QCOMPARE(c.errorString(), QStringLiteral("The output file is the input file %1").arg(self));
    // The same file under another spelling: comparing the two path strings would not notice it,
    // and the input would be overwritten.
    QVERIFY(!c.convert(m_dir.path() + "/./self.vexa"));
    QCOMPARE(fileBytes(self), input);

    // An output that cannot be opened.
    const QString missingFolder = path("no such folder/out.vexa");
    QVERIFY(!c.convert(missingFolder));
    QCOMPARE(c.errorString(),
             QStringLiteral("Failed to open file %1 (%2)").arg(missingFolder, noSuchFile()));

    // An existing output is replaced whole, and nothing is left beside it.
    QDir dir(path("replace"));
    // A folder of its own, so that the listings below show this output and whatever the conversion
    // left beside it.
    QVERIFY(dir.mkpath("."));
    const QString out = dir.filePath("out.vexa");
    // The old content is long, so that writing over its start without cutting the rest would show
    // in the size.
    QVERIFY(writeFileBytes(out, QByteArray(100000, 'z')));
    QVERIFY(c.convert(out));
    VexaHeader v;
    QVERIFY(v.load(VexaString(out)));
    QCOMPARE(quint64(QFileInfo(out).size()), v.headerSize() + 3 * v.frameSize());
    // Hidden files are listed too, as a temporary file left behind could be one of them.
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"out.vexa"});

    // A source gone after parsing.
    const QString gone = EdfBuilder::writeInto(m_dir.path(), EdfBuilder::edf(), "gone.edf");
    BdfConverter g;
    QVERIFY(g.parseHeader(gone));
    // The parsed header is still in memory, so convert() gets past its first check and fails only
    // when it opens the source again.
    QVERIFY(QFile::remove(gone));
    QVERIFY(!g.convert(path("gone.vexa")));
    QCOMPARE(g.errorString(),
             QStringLiteral("Failed to open file %1 (%2)").arg(gone, noSuchFile()));
    QVERIFY(!QFile::exists(path("gone.vexa")));

    // A disk that fills up within the records: the system's reason, the
    // older file kept.
    EdfBuilder::File longer = EdfBuilder::edf();
    // 20000 records of 12 bytes are 240000 bytes, far above the limit of 16384 set below. The
    // source is therefore written and parsed before the limit applies.
    longer.recordCount = "20000";
    BdfConverter full;
    QVERIFY(full.parseHeader(EdfBuilder::writeInto(m_dir.path(), longer, "longer.edf")));
    bool converted = true;
    {
        FileSizeLimit limit(16 * 1024);
        if (!limit.isActive())
            QSKIP("the file size limit cannot be set");
        // Only the conversion runs inside the block. The result is kept in a variable and checked
        // after the limit object is gone.
        converted = full.convert(out);
    }
    QVERIFY(!converted);
    QCOMPARE(full.errorString(),
             QStringLiteral("Failed to write file %1 (%2)")
                 .arg(out, QString::fromLocal8Bit(std::strerror(EFBIG))));
    // v still describes the file from the successful conversion above, so an equal size means that
    // the older output was not touched.
    QCOMPARE(quint64(QFileInfo(out).size()), v.headerSize() + 3 * v.frameSize());
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{"out.vexa"});
}

void TestBdfConverter::convertNeedsAParsedHeader()
{
    // The two ways to have no header: parseHeader() was never called, or it failed. In both,
    // sourceFile() is empty.
    BdfConverter fresh;
    QVERIFY(fresh.sourceFile().isEmpty());
    QVERIFY(!fresh.convert(path("fresh.vexa")));
    QCOMPARE(fresh.errorString(), QStringLiteral("Data file header not loaded!"));

    BdfConverter c;
    const QString missing = path("missing.edf");
    QVERIFY(!c.parseHeader(missing));
    QCOMPARE(c.errorString(),
             QStringLiteral("Failed to open file %1 (%2)").arg(missing, noSuchFile()));
    QVERIFY(c.sourceFile().isEmpty());

    // A second parse starts afresh: channels are not appended twice.
    const QString file = EdfBuilder::writeInto(m_dir.path(), EdfBuilder::edf(), "twice.edf");
    QVERIFY(c.parseHeader(file));
    QVERIFY(c.parseHeader(file));
    QCOMPARE(c.channels().size(), 2);
    // The first parse of this object failed, so an empty text shows that a successful one clears
    // the old error.
    QVERIFY(c.errorString().isEmpty());
}

void TestBdfConverter::cutRecordReadsAsZeros()
{
    File f = EdfBuilder::edf();
    const QString file = EdfBuilder::writeInto(m_dir.path(), f, "cut.edf");
    BdfConverter c;
    QVERIFY(c.parseHeader(file));
    // The file is shortened only after parsing, which would otherwise see the reduced size: 768
    // header bytes, two records of 12 and 3 bytes of the third.
    QVERIFY(writeFileBytes(file, EdfBuilder::bytes(f).left(768 + 2 * 12 + 3)));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QDataStream stream(&in);
    BdfRecordBuffer buffer;
    QVERIFY(c.prepareRecordBuffer(buffer));
    QVERIFY(!c.readRecord(stream, 2, buffer));
    // Record 2 keeps its first sample and the low byte of its second.
    QCOMPARE(buffer[0][0], EdfBuilder::sampleValue(0, 2, 0));
    // Only the low byte was there and the high byte counts as 0, so the value is the low 8 bits
    // without a sign.
    QCOMPARE(buffer[0][1], EdfBuilder::sampleValue(0, 2, 1) & 0xFF);
    QCOMPARE(buffer[1][1], 0);
    // A record far past the end also returns false, and its zeros must replace the values still in
    // the buffer from the call before.
    QVERIFY(!c.readRecord(stream, 1000, buffer));
    QCOMPARE(buffer[0][0], 0);
    // After two failed reads the same stream must still deliver a whole record, so an earlier
    // failure may not stick to it, and records can be read in any order.
    QVERIFY(c.readRecord(stream, 1, buffer));
    QCOMPARE(buffer[1][1], EdfBuilder::sampleValue(1, 1, 1));
}

// No widgets are involved, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestBdfConverter)
#include "tst_bdfconverter.moc"
