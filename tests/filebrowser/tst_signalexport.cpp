/*
 * Exports single signals as text, raw binary and WAV into memory and compares the bytes with an
 * expectation built independently in the test. Most tests describe a recording, write it to a
 * temporary file, open it with VexaReader and pass it through run(), which picks the writer by
 * number. The refusal and WAV header tests need only a VexaHeader in memory, so they can use sizes
 * that no test file could have. The remaining tests cover what happens around the samples:
 * progress calls, cancelling, a device that stops accepting data and a file that shrinks after it
 * was opened.
 */
#include "samplefixture.h"
#include "signalexport.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <QtTest>

using SampleFixture::doubleBits;
using SampleFixture::floatBits;
using TestRecording::channel;
using TestRecording::Recording;
namespace SE = SignalExport;

// The three one-signal export formats, byte for byte, without a window.
class TestSignalExport : public QObject
{
    Q_OBJECT
private slots:
    void init();

    // Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for
    // each row added there, so the two must be renamed together.
    void everyKindAndSize_data();
    void everyKindAndSize();
    void calibratedText_data();
    void calibratedText();
    void waveSamplesAtTheEdges_data();
    void waveSamplesAtTheEdges();
    void waveHeader_data();
    void waveHeader();
    void waveRefusals_data();
    void waveRefusals();
    void rawRefusals_data();
    void rawRefusals();
    void filtersAndNames_data();
    void filtersAndNames();
    void progressSteps_data();
    void progressSteps();
    void outputsPastTheWriteBuffer_data();
    void outputsPastTheWriteBuffer();
    void cancelledText();
    void failedWrites_data();
    void failedWrites();
    void failedRead();

private:
    static Recording everyKind(quint32 packets);
    // The writer of a format (0 text in the given locale, 1 raw, 2 WAV).
    static SE::Result run(int format, VexaReader &reader, int signal, QIODevice &out,
                          const SE::Progress &progress,
                          const QLocale &locale = QLocale::c());
    QString write(const Recording &r, const QVector<QVector<quint64>> &values,
                  const QString &name = QStringLiteral("rec.vexa"));

    // Replaced in init(), so files of one data row cannot be seen by the next.
    QScopedPointer<QTemporaryDir> m_dir;
};

// Qt Test calls this before each data row, not just once per test function. Resetting the pointer
// deletes the previous directory with its files.
void TestSignalExport::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TestSignalExport::write(const Recording &r, const QVector<QVector<quint64>> &values,
                                const QString &name)
{
    const QString path = m_dir->filePath(name);
    // QVERIFY returns without a value and so cannot be used in a function that returns a QString.
    // A failed write is only logged here; the path is still returned, and the test fails when the
    // reader opens it.
    if (!SampleFixture::writeRecording(path, r, values))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// Numbers other than 0 and 1 end up at the WAV writer. Only the text writer takes the locale; for
// the other two it has no effect.
SE::Result TestSignalExport::run(int format, VexaReader &reader, int signal, QIODevice &out,
                                const SE::Progress &progress, const QLocale &locale)
{
    if (format == 0)
        return SE::writeText(reader, signal, out, locale, progress);
    if (format == 1)
        return SE::writeRaw(reader, signal, out, progress);
    return SE::writeWave(reader, signal, out, progress);
}

// Every value kind and sample size a data file can hold, one calibrated.
Recording TestSignalExport::everyKind(quint32 packets)
{
    // The arguments of channel() after the two names are samples, period in ms, value kind,
    // samples per packet and bytes per sample. Kind 1 is signed, 2 unsigned and 3 floating point;
    // 0 and 7 stand for values that no writer can interpret as numbers.
    Recording r;
    TestRecording::Channel calibrated = channel("Eye calibrated", "eyec", 1000, 1000, 1, 2, 2);
    calibrated.calibrated = true;
    calibrated.factor = 20.0;
    calibrated.offset = -100.0;
    // The order matters: everyKindAndSize_data() names these channels by position, so a channel
    // added or moved here needs the same change in its list of names, and in the count of 14
    // there.
    r.channels = {channel("int8", "i1", 300, 100, 1, 3, 1),
                  channel("uint8", "u1", 100, 100, 2, 1, 1),
                  channel("int16", "i2", 200, 100, 1, 2, 2),
                  channel("uint16", "u2", 200, 100, 2, 2, 2),
                  channel("int32", "i4", 100, 100, 1, 1, 4),
                  channel("uint32", "u4", 200, 100, 2, 2, 4),
                  channel("int64", "i8", 100, 100, 1, 1, 8),
                  channel("uint64", "u8", 100, 100, 2, 1, 8),
                  channel("float", "f4", 200, 100, 3, 2, 4),
                  channel("double", "f8", 100, 100, 3, 1, 8),
                  channel("half float", "f2", 100, 100, 3, 1, 2),
                  channel("object", "o4", 100, 100, 0, 1, 4),
                  channel("unknown kind", "x2", 100, 100, 7, 1, 2),
                  calibrated};
    r.packetCount = packets;
    return r;
}

void TestSignalExport::everyKindAndSize_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("format");
    const char *names[] = {"int8",   "uint8",  "int16", "uint16",     "int32",
                           "uint32", "int64",  "uint64", "float",     "double",
                           "half float", "object", "unknown kind", "calibrated int16"};
    const char *formats[] = {"text", "raw", "wav"};
    // Gives 14 x 3 = 42 rows. The row holds only the two indexes; s selects the channel in
    // everyKind() and f is the format number that run() expects.
    for (int s = 0; s < 14; ++s)
        for (int f = 0; f < 3; ++f)
            QTest::addRow("%s, %s", names[s], formats[f]) << s << f;
}

// Stored samples of every kind: integers across their range (the edges
// included), floats of both widths, and values no arithmetic applies to.
void TestSignalExport::everyKindAndSize()
{
    QFETCH(int, signal);
    QFETCH(int, format);
    // With 40 packets and at least one sample in each, a channel has 40 samples or more, so the
    // fixed positions 0 to 3 overwritten below exist. int8, with 3 samples per packet, has 120.
    Recording r = everyKind(40);
    QVector<QVector<quint64>> values(r.channels.size());
    for (int s = 0; s < r.channels.size(); ++s) {
        const TestRecording::Channel &c = r.channels.at(s);
        const quint64 n = quint64(c.samplesPerPacket) * r.packetCount;
        for (quint64 k = 0; k < n; ++k)
            values[s] << TestRecording::rawSample(r, s, k);
        // One tiny and one large number make the text writer use exponents: at six significant
        // digits 123456789 becomes 1.23457e+08.
        if (c.valueType == 3 && c.sampleSize == 4)
            values[s][1] = floatBits(-1.5e-7f), values[s][2] = floatBits(123456789.0f);
        if (c.valueType == 3 && c.sampleSize == 8)
            values[s][1] = doubleBits(1e300), values[s][2] = doubleBits(-0.0);
        // Shifting a 64-bit value by 64 is undefined, hence the separate case for 8-byte samples.
        // For one byte, top is 255 and the four stored values are 0, 255, 127 and 128, which a
        // signed channel reads as 0, -1, 127 and -128.
        if (c.valueType == 1 || c.valueType == 2) {
            // The smallest and largest values of the type as stored.
            const quint64 top = c.sampleSize == 8 ? ~quint64(0) : (quint64(1) << (8 * c.sampleSize)) - 1;
            values[s][0] = 0;
            values[s][1] = top;
            values[s][2] = top >> 1;
            values[s][3] = (top >> 1) + 1;
        }
    }
    // The file holds all 14 channels even though one is exported, so the reader has to pick the
    // samples of the chosen signal out of packets shared with the others.
    const QString file = write(r, values);
    const TestRecording::Channel c = r.channels.at(signal);
    const QVector<quint64> &v = values.at(signal);
    const quint32 size = c.sampleSize;
    // Moves the sample's sign bit up to bit 63 and shifts back arithmetically, which fills the
    // upper bits with the sign. For 2 bytes the shift is 48, so 0x8000 gives -32768 and 0x7FFF
    // stays 32767; for 8 bytes it is 0.
    const auto asSigned = [size](quint64 raw) {
        const int shift = 64 - int(8 * size);
        return qint64(raw << shift) >> shift;
    };

    QByteArray expected;
    SE::Result expectedResult = SE::Result::Done;
    if (format == 0) {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QString text;
        QTextStream stream(&text);
        for (quint64 raw : v) {
            // Calibration comes before the test of the kind, so a calibrated integer is printed as
            // a real number with three decimals. Stored 0 with offset -100 and factor 20 gives (0
            // + 100) / 20, printed as 5.000.
            if (c.calibrated) {
                stream << english.toString((double(asSigned(raw)) - c.offset) / c.factor, 'f', 3);
            } else if (c.valueType == 1) {
                stream << QString::number(asSigned(raw));
            } else if (c.valueType == 2) {
                stream << QString::number(raw);
            } else if (c.valueType == 3 && size == 4) {
                float f;
                // Narrowing to 32 bits before copying takes the low half by value, so the result
                // does not depend on the byte order of the machine.
                const quint32 bits = quint32(raw);
                std::memcpy(&f, &bits, 4);
                stream << f;
            } else if (c.valueType == 3 && size == 8) {
                double d;
                std::memcpy(&d, &raw, 8);
                stream << d;
            } else if (c.valueType != 3) {
                stream << "unknown value type";
            } // a float of another width: an empty line
            stream << '\n';
        }
        stream.flush();
        expected = text.toUtf8();
    } else if (format == 1) {
        // A refused export must leave the output untouched: expected stays empty here and is still
        // compared with what was written. Floats of 4 and 8 bytes pass, the 2-byte one does not.
        if (c.valueType == 0 || c.valueType > 3 || (c.valueType == 3 && size == 2)) {
            expectedResult = SE::Result::Refused;
        } else {
            // Raw output starts with two bytes, the value kind and the sample size, and the
            // samples follow with their low byte first. For int16 that is 1, 2, and then 00 80 for
            // a stored 0x8000.
            expected.append(char(c.valueType)).append(char(size));
            for (quint64 raw : v)
                for (quint32 b = 0; b < size; ++b)
                    expected.append(char(quint8(raw >> (8 * b))));
        }
    } else {
        // WAV takes integers only, so floats of 4 and 8 bytes, which have a raw form, are refused
        // here. The calibrated channel is accepted and its stored integers are written without
        // applying factor or offset.
        if (c.valueType != 1 && c.valueType != 2) {
            expectedResult = SE::Result::Refused;
        } else {
            // Only 8-bit and 16-bit output exists: one-byte samples keep their size and all wider
            // ones become two bytes.
            const int bytes = size == 1 ? 1 : 2;
            // Samples per period turned into whole samples per second, with the fraction dropped:
            // 300 samples in 100 ms give 3000.
            const quint32 rate = c.samples * 1000 / c.periodMs;
            expected.append("RIFF");
            const auto le = [&expected](quint64 value, int n) {
                for (int b = 0; b < n; ++b)
                    expected.append(char(quint8(value >> (8 * b))));
            };
            // The RIFF size leaves out the first eight bytes of the file, so it is the other 36
            // header bytes plus the data. The 120 int8 samples give 156.
            le(36 + quint64(bytes) * v.size(), 4);
            expected.append("WAVEfmt ");
            le(16, 4);
            le(1, 2);
            le(1, 2);
            le(rate, 4);
            le(rate * bytes, 4);
            le(bytes, 2);
            le(8 * bytes, 2);
            expected.append("data");
            le(quint64(bytes) * v.size(), 4);
            // WAV stores 8-bit samples unsigned and 16-bit samples signed, so int8 and uint16 are
            // moved by half their range while uint8 and int16 go through unchanged. An int8 of -1,
            // stored as 0xFF, becomes 0x7F; a uint16 of 0 becomes 0x8000, which is -32768.
            for (quint64 raw : v) {
                if (size == 1)
                    le(c.valueType == 1 ? (raw + 128) & 0xFF : raw, 1); // unsigned 8-bit PCM
                else if (size == 2)
                    le(c.valueType == 2 ? (raw + 32768) & 0xFFFF : raw, 2); // signed 16-bit PCM
                else
                    le(raw & 0xFFFF, 2); // wider samples keep their low 16 bits
            }
        }
    }

    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QVERIFY(reader.setBufferSize(64)); // runs cut by the buffer's end
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    const SE::Result result = run(format, reader, signal, out, nullptr,
                                  QLocale(QLocale::English, QLocale::UnitedStates));
    // The enum values are compared as int so that a failure prints both numbers.
    QCOMPARE(int(result), int(expectedResult));
    QCOMPARE(out.data(), expected);
}

void TestSignalExport::calibratedText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("offset");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("line");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The expected line is (raw - offset) / factor with three decimals, here (1010 - 10) / 2. The
    // other rows vary the locale's separators, the sign and the magnitude.
    QTest::newRow("factor 2, offset 10") << english << 2.0 << 10.0 << qint64(1010) << "500.000";
    QTest::newRow("digit groups") << english << 1.0 << 0.0 << qint64(12345) << "12,345.000";
    QTest::newRow("Polish groups and comma")
        << polish << 1.0 << 0.0 << qint64(-1234567) << QString::fromUtf8("-1\u00a0234\u00a0567,000");
    QTest::newRow("C locale, no groups") << QLocale::c() << 1.0 << 0.0 << qint64(12345)
                                         << "12345.000";
    // 1 / 16 is 0.0625, which a double holds exactly, so it lies precisely halfway between 0.062
    // and 0.063 and shows the rounding rule rather than a representation error.
    QTest::newRow("a tie rounds away from zero")
        << english << 16.0 << 0.0 << qint64(1) << "0.063";
    // Both the difference and the factor are negative: (-2 - 2) / -4 = 1.
    QTest::newRow("negative factor") << english << -4.0 << 2.0 << qint64(-2) << "1.000";
    QTest::newRow("large") << english << 0.001 << 0.0 << qint64(2147483647)
                           << "2,147,483,647,000.000";
}

void TestSignalExport::calibratedText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, factor);
    QFETCH(double, offset);
    QFETCH(qint64, raw);
    QFETCH(QString, line);
    Recording r;
    TestRecording::Channel c = channel("Calibrated", "cal", 100, 1000, 1, 1, 4);
    c.calibrated = true;
    c.factor = factor;
    c.offset = offset;
    r.channels = {c};
    r.packetCount = 1;
    // One channel with one packet of one sample, so the output is a single line. The cast keeps
    // the two's complement bits of a negative raw value, whose low four bytes are what a 4-byte
    // sample needs.
    const QString file = write(r, {{quint64(raw)}});
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(int(SE::writeText(reader, 0, out, locale, nullptr)), int(SE::Result::Done));
    QCOMPARE(QString::fromUtf8(out.data()), line + "\n");
}

void TestSignalExport::waveSamplesAtTheEdges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVector<quint64>>("stored");
    QTest::addColumn<QByteArray>("data");
    // The lengths are passed explicitly because the expected data contains zero bytes, at which a
    // QByteArray built from a plain literal would end. In this row -128, -1, 0 and 127 become 0,
    // 127, 128 and 255.
    QTest::newRow("int8: two's complement moved into unsigned PCM")
        << 1 << 1 << QVector<quint64>{0x80, 0xFF, 0x00, 0x7F} << QByteArray("\x00\x7F\x80\xFF", 4);
    QTest::newRow("uint8 as stored")
        << 2 << 1 << QVector<quint64>{0x00, 0x80, 0xFF} << QByteArray("\x00\x80\xFF", 3);
    QTest::newRow("int16 as stored")
        << 1 << 2 << QVector<quint64>{0x8000, 0xFFFF, 0x7FFF}
        << QByteArray("\x00\x80\xFF\xFF\xFF\x7F", 6);
    // Subtracting 32768 maps 0, 32768 and 65535 to -32768, 0 and 32767, written low byte first.
    QTest::newRow("uint16 moved into signed PCM")
        << 2 << 2 << QVector<quint64>{0, 32768, 65535} << QByteArray("\x00\x80\x00\x00\xFF\x7F", 6);
    // The upper bytes are dropped, without scaling or clipping: 65636 is 0x10064 and leaves
    // 0x0064, and 32768 turns into the 16-bit pattern of -32768.
    QTest::newRow("int32 cut to its low 16 bits")
        << 1 << 4 << QVector<quint64>{65536 + 100, 32768, quint64(0xFFFFFFFF)}
        << QByteArray("\x64\x00\x00\x80\xFF\xFF", 6);
    QTest::newRow("uint64 cut to its low 16 bits")
        << 2 << 8 << QVector<quint64>{0x123456789ABCDEF0ULL} << QByteArray("\xF0\xDE", 2);
}

void TestSignalExport::waveSamplesAtTheEdges()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(QVector<quint64>, stored);
    QFETCH(QByteArray, data);
    Recording r;
    r.channels = {channel("Microphone", "mic", 8000, 1000, quint32(kind), 1, quint32(size))};
    // With one sample per packet, the number of packets equals the number of stored values.
    r.packetCount = quint32(stored.size());
    const QString file = write(r, {stored});
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(int(SE::writeWave(reader, 0, out, nullptr)), int(SE::Result::Done));
    // Skips the 44 header bytes, which waveHeader() checks field by field.
    QCOMPARE(out.data().mid(44), data);
}

// A header holding one signal; the data need not exist for header work.
static VexaHeader oneSignal(quint32 kind, quint32 size, quint32 samples, quint32 periodMs,
                            quint32 perPacket, quint32 packets)
{
    // Nothing is written to disk, so packet counts near the 32-bit limit cost neither time nor
    // space.
    VexaHeader h;
    h.setSignalCount(1);
    SignalDescriptor s;
    s.name = "Signal";
    s.shortName = "sig";
    s.valueType = kind;
    s.sampleSize = size;
    s.freqSamples = samples;
    s.freqPeriodMs = periodMs;
    s.samplesPerPacket = perPacket;
    h.setSignal(0, s);
    h.setPacketCount(packets);
    return h;
}

void TestSignalExport::waveHeader_data()
{
    QTest::addColumn<quint32>("size");
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<quint32>("periodMs");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<quint32>("byteRate");
    QTest::addColumn<quint32>("align");
    QTest::addColumn<quint32>("bits");
    QTest::newRow("uint8 at 100 Hz") << 1u << 100u << 1000u << 100u << 100u << 1u << 8u;
    // 1000 samples in 3000 ms are 333.33 per second. The fraction is lost before the byte rate is
    // worked out, so that is 333 as well.
    QTest::newRow("333.33 Hz truncated") << 1u << 1000u << 3000u << 333u << 333u << 1u << 8u;
    QTest::newRow("2 bytes at 512 Hz") << 2u << 512u << 1000u << 512u << 1024u << 2u << 16u;
    QTest::newRow("4 bytes become 2") << 4u << 8000u << 1000u << 8000u << 16000u << 2u << 16u;
    // One sample in two seconds truncates to a rate of 0. This is still accepted and not refused,
    // as the test's first check requires.
    QTest::newRow("below 1 Hz") << 2u << 1u << 2000u << 0u << 0u << 2u << 16u;
}

void TestSignalExport::waveHeader()
{
    QFETCH(quint32, size);
    QFETCH(quint32, samples);
    QFETCH(quint32, periodMs);
    QFETCH(quint32, rate);
    QFETCH(quint32, byteRate);
    QFETCH(quint32, align);
    QFETCH(quint32, bits);
    // 10 samples per packet and 7 packets make the 70 samples used for dataBytes below. With two
    // bytes each that is 140 bytes of data and a RIFF size of 176.
    const VexaHeader h = oneSignal(2, size, samples, periodMs, 10, 7);
    QCOMPARE(int(SE::waveRefusal(h, 0)), int(SE::Refusal::None));
    const QByteArray w = SE::waveHeader(SE::waveFormat(h, 0));
    QCOMPARE(w.size(), 44);
    // The numbers are read at their fixed offsets, low byte first. At 16 stands the length of the
    // format block, at 20 the code 1 for PCM and at 22 the single channel.
    const uchar *p = reinterpret_cast<const uchar *>(w.constData());
    const quint32 dataBytes = align * 70;
    QCOMPARE(w.left(4), QByteArray("RIFF"));
    QCOMPARE(qFromLittleEndian<quint32>(p + 4), dataBytes + 36);
    QCOMPARE(w.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint32>(p + 16), 16u);
    QCOMPARE(qFromLittleEndian<quint16>(p + 20), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(p + 22), quint16(1));
    QCOMPARE(qFromLittleEndian<quint32>(p + 24), rate);
    QCOMPARE(qFromLittleEndian<quint32>(p + 28), byteRate);
    QCOMPARE(quint32(qFromLittleEndian<quint16>(p + 32)), align);
    QCOMPARE(quint32(qFromLittleEndian<quint16>(p + 34)), bits);
    QCOMPARE(w.mid(36, 4), QByteArray("data"));
    QCOMPARE(qFromLittleEndian<quint32>(p + 40), dataBytes);
}

void TestSignalExport::waveRefusals_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<quint32>("size");
    QTest::addColumn<quint32>("samples"); // per 1 ms
    QTest::addColumn<quint32>("packets"); // of one sample
    QTest::addColumn<int>("refusal");
    const int none = int(SE::Refusal::None);
    const int notInteger = int(SE::Refusal::NotInteger);
    const int tooLong = int(SE::Refusal::TooLongForWave);
    const int rate = int(SE::Refusal::RateTooHighForWave);
    QTest::newRow("float") << 3u << 4u << 1u << 10u << notInteger;
    QTest::newRow("object") << 0u << 2u << 1u << 10u << notInteger;
    QTest::newRow("unknown kind") << 9u << 2u << 1u << 10u << notInteger;
    // The RIFF size field has 32 bits and counts 36 bytes besides the data. 0xFFFFFFDB + 36 is
    // exactly 0xFFFFFFFF, and one byte more no longer fits.
    QTest::newRow("largest 8-bit data") << 2u << 1u << 1u << 0xFFFFFFDBu << none;
    QTest::newRow("one byte more") << 2u << 1u << 1u << 0xFFFFFFDCu << tooLong;
    // The limit applies to the bytes written, not those stored: 4-byte samples shrink to 2, and
    // 0x80000000 of them still need 0x100000000 bytes.
    QTest::newRow("16-bit data past 4 GB") << 1u << 4u << 1u << 0x80000000u << tooLong;
    // The period is 1 ms, so the rate is samples x 1000: 4294968000 is just above the 32-bit
    // maximum of 4294967295.
    QTest::newRow("rate past 32 bits") << 1u << 1u << 4294968u << 10u << rate;
    // Here the rate itself fits, but two bytes per sample double it to 4294968000. The next row,
    // one sample per ms lower, gives 4294966000 and is accepted.
    QTest::newRow("byte rate past 32 bits") << 1u << 2u << 2147484u << 10u << rate;
    QTest::newRow("highest byte rate") << 1u << 2u << 2147483u << 10u << none;
}

void TestSignalExport::waveRefusals()
{
    QFETCH(quint32, kind);
    QFETCH(quint32, size);
    QFETCH(quint32, samples);
    QFETCH(quint32, packets);
    QFETCH(int, refusal);
    const VexaHeader h = oneSignal(kind, size, samples, 1, 1, packets);
    QCOMPARE(int(SE::waveRefusal(h, 0)), refusal);
}

void TestSignalExport::rawRefusals_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<quint32>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("int8") << 1u << 1u << false;
    QTest::newRow("uint64") << 2u << 8u << false;
    QTest::newRow("float") << 3u << 4u << false;
    QTest::newRow("double") << 3u << 8u << false;
    QTest::newRow("1-byte float") << 3u << 1u << true;
    QTest::newRow("2-byte float") << 3u << 2u << true;
    QTest::newRow("object") << 0u << 4u << true;
    QTest::newRow("unknown kind") << 255u << 2u << true;
}

void TestSignalExport::rawRefusals()
{
    QFETCH(quint32, kind);
    QFETCH(quint32, size);
    QFETCH(bool, refused);
    const VexaHeader h = oneSignal(kind, size, 1, 1, 1, 1);
    // Compares against one refusal value only, so another kind of refusal would count as not
    // refused in this test.
    QCOMPARE(SE::rawRefusal(h.signal(0)) == SE::Refusal::NoRawForm, refused);
}

void TestSignalExport::filtersAndNames_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("text") << "Text (*.txt)" << int(SE::Format::Text) << "txt";
    QTest::newRow("binary") << "Bin (*.bin)" << int(SE::Format::Raw) << "bin";
    QTest::newRow("wave") << "Wave (*.wav)" << int(SE::Format::Wave) << "wav";
    // Only the text and binary filters are recognised by comparison; an empty or unknown filter
    // falls through to WAV.
    QTest::newRow("anything else is wave") << "" << int(SE::Format::Wave) << "wav";
}

void TestSignalExport::filtersAndNames()
{
    QFETCH(QString, filter);
    QFETCH(int, format);
    QFETCH(QString, suffix);
    const SE::Format f = SE::formatForFilter(filter, "Text (*.txt)", "Bin (*.bin)");
    QCOMPARE(int(f), format);
    QCOMPARE(SE::suffix(f), suffix);
    // The name is cut at the first dot, not the last, so .v2 goes along with .vexa. The folder is
    // kept, the signal's name follows after a space, and no suffix is added.
    QCOMPARE(SE::proposedName("/rec/subject1.v2.vexa", "EYE_H"), QString("/rec/subject1 EYE_H"));
}

void TestSignalExport::progressSteps_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<quint32>("packets"); // of 3 int8 samples
    QTest::addColumn<QList<quint64>>("steps");
    // Text and raw ask for progress at every hundredth of the samples, but at least one sample
    // apart. 60 samples would give a step of 0, so each sample is reported; 450 give a step of 4,
    // from 0 up to 448.
    QList<quint64> everySample;
    for (quint64 i = 0; i < 60; ++i)
        everySample << i;
    QList<quint64> hundredths;
    for (quint64 i = 0; i < 450; i += 4)
        hundredths << i;
    QTest::newRow("text, fewer than 100 samples") << 0 << 20u << everySample;
    QTest::newRow("raw, a hundredth") << 1 << 150u << hundredths;
    // 4000 packets of 3 samples are 12000, so the last block is a short one. The count passed is
    // what was done before the block, and there is no closing call with the total.
    QTest::newRow("wave, blocks of 5000") << 2 << 4000u << QList<quint64>{0, 5000, 10000};
}

void TestSignalExport::progressSteps()
{
    QFETCH(int, format);
    QFETCH(quint32, packets);
    QFETCH(QList<quint64>, steps);
    Recording r;
    r.channels = {channel("int8", "i1", 300, 100, 1, 3, 1)};
    r.packetCount = packets;
    const QString file = write(r, {QVector<quint64>(int(packets * 3), 5)});
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QList<quint64> seen;
    // Returning true lets the export go on; false would cancel it, as cancelledText() does.
    const SE::Progress progress = [&](quint64 done) {
        seen << done;
        return true;
    };
    run(format, reader, 0, out, progress);
    QCOMPARE(seen, steps);
}

void TestSignalExport::outputsPastTheWriteBuffer_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("text") << 0;
    QTest::newRow("raw") << 1;
    QTest::newRow("wave") << 2;
}

// Outputs of several megabytes, written in pieces: nothing lost or doubled
// where one piece ends and the next begins.
void TestSignalExport::outputsPastTheWriteBuffer()
{
    QFETCH(int, format);
    Recording r;
    r.channels = {channel("int16", "i2", 1000, 1000, 1, 100, 2)};
    // 7000 packets of 100 samples make 700000 samples, or 1400000 bytes in the two binary formats,
    // which is above the 1 MiB checked below.
    r.packetCount = 7000;
    const QString file = TestRecording::writeInto(m_dir->path(), r);
    QByteArray expected;
    if (format == 1)
        expected.append(char(1)).append(char(2));
    // Stands in for the WAV header. The real one is overwritten with zeros before the comparison,
    // so that only the samples are compared here.
    if (format == 2)
        expected.append(QByteArray(44, '\0'));
    for (quint64 k = 0; k < 700000; ++k) {
        const qint16 v = qint16(TestRecording::rawSample(r, 0, k));
        if (format == 0)
            expected.append(QByteArray::number(v)).append('\n');
        else
            expected.append(char(quint16(v) & 0xFF)).append(char(quint16(v) >> 8));
    }
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(int(run(format, reader, 0, out, nullptr)), int(SE::Result::Done));
    QVERIFY(out.data().size() > 1 << 20);
    if (format == 2)
        out.buffer().replace(0, 44, QByteArray(44, '\0'));
    // The sizes are compared first, so that a lost or repeated piece is reported as two numbers.
    // The contents are then checked with QVERIFY, which does not print the large arrays.
    QCOMPARE(out.data().size(), expected.size());
    QVERIFY(out.data() == expected);
}

void TestSignalExport::cancelledText()
{
    // Cancelled at the step before sample 200: the 200 lines before it are written.
    Recording r;
    // 450 samples give steps of 4, and 200 is a multiple of 4, so the callback is asked at exactly
    // that sample.
    r.channels = {channel("int8", "i1", 300, 100, 1, 3, 1)};
    r.packetCount = 150;
    QVector<quint64> values;
    for (int i = 0; i < 450; ++i)
        values << quint64(i % 100);
    const QString file = write(r, {values});
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    for (int format = 0; format < 3; ++format) {
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // WAV asks once here, before its only block.
        const SE::Progress stop = [format](quint64 done) { return format < 2 && done < 200; };
        const SE::Result result = run(format, reader, 0, out, stop);
        QCOMPARE(int(result), int(SE::Result::Cancelled));
        if (format == 0) {
            // Sample 199 holds 199 % 100 = 99, which shows that the last complete line was written
            // before the export stopped.
            const QList<QByteArray> lines = out.data().split('\n');
            QCOMPARE(lines.size(), 201); // and an empty piece after the last line end
            QCOMPARE(lines.at(199), QByteArray("99"));
        }
    }
}

void TestSignalExport::failedWrites_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("text, at once") << 0 << qint64(0);
    // A limit of 1 MiB lets the export start properly and fail partway through, while 0 fails with
    // the first data to reach the device.
    QTest::newRow("text, later") << 0 << qint64(1 << 20);
    QTest::newRow("raw, at once") << 1 << qint64(0);
    QTest::newRow("raw, later") << 1 << qint64(1 << 20);
    // Ten bytes are fewer than the 44 of the header, so the failure comes before any sample.
    QTest::newRow("wave, header") << 2 << qint64(10);
    QTest::newRow("wave, later") << 2 << qint64(1 << 20);
}

void TestSignalExport::failedWrites()
{
    QFETCH(int, format);
    QFETCH(qint64, limit);
    Recording r;
    r.channels = {channel("int16", "i2", 1000, 1000, 1, 100, 2)};
    r.packetCount = 40000; // 8 MB of samples, more as text
    const QString file = TestRecording::writeInto(m_dir->path(), r);
    VexaReader reader;
    QVERIFY(reader.setFile(VexaString(file)));
    SampleFixture::FailingDevice out(limit);
    QVERIFY(out.open(QIODevice::WriteOnly));
    int steps = 0;
    // Counts the calls and returns true, so the export can end early only because of the device.
    const SE::Progress progress = [&](quint64) { return ++steps > 0; };
    const SE::Result result = run(format, reader, 0, out, progress);
    QCOMPARE(int(result), int(SE::Result::WriteFailed));
    // The writer stops at the failure, not after reading the whole signal.
    const int allSteps = format == 2 ? 4000000 / 5000 : 100;
    QVERIFY2(steps <= allSteps / 2, qPrintable(QString::number(steps)));
}

void TestSignalExport::failedRead()
{
    // The file lost its last packets after it was opened.
    Recording r;
    r.channels = {channel("int16", "i2", 1000, 1000, 1, 10, 2)};
    r.packetCount = 100;
    const QString file = TestRecording::writeInto(m_dir->path(), r);
    for (int format = 0; format < 3; ++format) {
        VexaReader reader;
        QVERIFY(reader.setFile(VexaString(file)));
        // A packet is 10 samples of 2 bytes, so this removes three whole packets. It has to follow
        // setFile(), so that the reader has already taken the count of 100 packets from the
        // complete file.
        QVERIFY(QFile::resize(file, QFileInfo(file).size() - 20 * 3));
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        const SE::Result result = run(format, reader, 0, out, nullptr);
        QCOMPARE(int(result), int(SE::Result::ReadFailed));
        QVERIFY(!reader.lastError().isEmpty());
        // Restores the full file, because the next format opens the same path and must again find
        // it complete at first.
        QVERIFY(TestRecording::writeFile(file, r));
    }
}

// Runs with a QCoreApplication only, so the test needs no display; code that creates widgets
// cannot be added here.
QTEST_GUILESS_MAIN(TestSignalExport)
#include "tst_signalexport.moc"
