#include "signalexport.h"

#include "pathhelpers.h"
#include "vexaheader.h"
#include "vexareader.h"
#include "vexavalue.h"
#include "writeall.h"

#include <QIODevice>
#include <QLocale>
#include <QTextStream>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace SignalExport {

namespace {

constexpr quint64 MaxU32 = std::numeric_limits<quint32>::max();
// Output is collected up to this size and written in one piece.
constexpr int FlushSize = 1 << 20;

bool isInteger(quint32 kind)
{
    return kind == ValueType::SignedInt || kind == ValueType::UnsignedInt;
}

// The signal's kind as a sample of it reads.
quint32 kindOf(const SignalDescriptor &s)
{
    return VexaValue::typeFromInt(int(s.valueType));
}

// Collects output and writes it in large pieces; remembers a failed write.
class Sink
{
public:
    explicit Sink(QIODevice &out)
        : m_out(out)
    {
        m_buffer.reserve(FlushSize + 4096);
    }
    QByteArray &buffer() { return m_buffer; }
    void flushIfFull()
    {
        if (m_buffer.size() >= FlushSize)
            flush();
    }
    bool flush()
    {
        if (!writeAll(m_out, m_buffer.constData(), m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }
    // The step's result: a failed write ends the writer at once.
    Result after(bool read) const
    {
        if (!read)
            return Result::ReadFailed;
        return m_failed ? Result::WriteFailed : Result::Done;
    }

private:
    QIODevice &m_out;
    QByteArray m_buffer;
    bool m_failed = false;
};

// Runs write(first, count) over the samples in steps, asking progress before
// each; a step that returns false is a failed read or write.
template<typename Write>
Result inSteps(quint64 total, quint64 step, const Progress &progress, Write write)
{
    for (quint64 i = 0; i < total; i += step) {
        if (progress && !progress(i))
            return Result::Cancelled;
        const Result r = write(i, std::min(step, total - i));
        if (r != Result::Done)
            return r;
    }
    return Result::Done;
}

// What a writer ends with: the rest of the output written when it is kept.
Result finish(Sink &sink, Result result, bool keepOnCancel)
{
    const bool keep = result == Result::Done || (result == Result::Cancelled && keepOnCancel);
    if (keep && !sink.flush())
        return Result::WriteFailed;
    return result;
}

void appendInteger(QByteArray &buffer, const VexaValue &v)
{
    char digits[24];
    std::to_chars_result r;
    if (v.kind() == ValueType::SignedInt)
        r = std::to_chars(digits, digits + sizeof digits, v.toInt64());
    else
        r = std::to_chars(digits, digits + sizeof digits, v.toUInt64());
    buffer.append(digits, int(r.ptr - digits));
    buffer.append('\n');
}

} // namespace

Format formatForFilter(const QString &chosen, const QString &textFilter, const QString &rawFilter)
{
    if (chosen == textFilter)
        return Format::Text;
    if (chosen == rawFilter)
        return Format::Raw;
    return Format::Wave;
}

QString suffix(Format format)
{
    switch (format) {
    case Format::Text:
        return QStringLiteral("txt");
    case Format::Raw:
        return QStringLiteral("bin");
    case Format::Wave:
        break;
    }
    return QStringLiteral("wav");
}

QString proposedName(const QString &dataFile, const QString &shortName)
{
    return besideFile(dataFile, QLatin1Char(' ') + shortName);
}

quint64 sampleTotal(const VexaHeader &header, int signal)
{
    return quint64(header.signal(unsigned(signal)).samplesPerPacket) * header.packetCount();
}

Refusal rawRefusal(const SignalDescriptor &signal)
{
    const quint32 kind = kindOf(signal);
    if (isInteger(kind))
        return Refusal::None;
    if (kind == ValueType::Float && (signal.sampleSize == 4 || signal.sampleSize == 8))
        return Refusal::None;
    return Refusal::NoRawForm;
}

WaveFormat waveFormat(const VexaHeader &header, int signal)
{
    const SignalDescriptor s = header.signal(unsigned(signal));
    WaveFormat f;
    f.bytesPerSample = s.sampleSize == 1 ? 1 : 2;
    const double rate = header.signalFrequency(unsigned(signal));
    f.sampleRate = rate >= 0 && rate <= double(MaxU32) ? quint32(rate) : quint32(MaxU32);
    f.dataBytes = f.bytesPerSample * sampleTotal(header, signal);
    return f;
}

Refusal waveRefusal(const VexaHeader &header, int signal)
{
    const SignalDescriptor s = header.signal(unsigned(signal));
    if (!isInteger(kindOf(s)))
        return Refusal::NotInteger;
    const WaveFormat f = waveFormat(header, signal);
    if (f.dataBytes > MaxU32 - 36)
        return Refusal::TooLongForWave;
    const double rate = header.signalFrequency(unsigned(signal));
    if (!(rate * f.bytesPerSample < double(MaxU32) + 1))
        return Refusal::RateTooHighForWave;
    return Refusal::None;
}

QByteArray waveHeader(const WaveFormat &format)
{
    uchar p[44] = {};
    const quint32 data = quint32(std::min(format.dataBytes, MaxU32 - 36));
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(data + 36, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20); // PCM
    qToLittleEndian<quint16>(1, p + 22); // mono
    qToLittleEndian<quint32>(format.sampleRate, p + 24);
    qToLittleEndian<quint32>(format.sampleRate * format.bytesPerSample, p + 28);
    qToLittleEndian<quint16>(quint16(format.bytesPerSample), p + 32);
    qToLittleEndian<quint16>(quint16(8 * format.bytesPerSample), p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(data, p + 40);
    return QByteArray(reinterpret_cast<const char *>(p), int(sizeof p));
}

quint64 progressInterval(quint64 total)
{
    return std::max<quint64>(total / 100, 1);
}

Result writeText(VexaReader &reader, int signal, QIODevice &out, const QLocale &locale,
                 const Progress &progress)
{
    const SignalDescriptor s = reader.header().signal(unsigned(signal));
    if (s.samplesPerPacket == 0)
        return Result::Refused;
    const quint64 total = sampleTotal(reader.header(), signal);
    const bool integer = isInteger(kindOf(s));
    Sink sink(out);
    QByteArray &bytes = sink.buffer();
    // Calibrated values and non-integers are formatted by Qt into text, then
    // converted; integers go straight into the bytes.
    QString text;
    QTextStream stream(&text);
    const auto moveText = [&] {
        bytes += text.toUtf8();
        text.clear();
    };
    const Result r = inSteps(total, progressInterval(total), progress, [&](quint64 first, quint64 count) {
        const bool read = reader.forEachSample(signal, first, count, [&](const VexaValue &v) {
            if (s.calibrated) {
                text += locale.toString((v.toDouble() - s.calibOffset) / s.calibFactor, 'f', 3);
                text += QLatin1Char('\n');
            } else if (integer) {
                appendInteger(bytes, v);
            } else {
                printValue(stream, v) << '\n';
            }
            if (text.size() >= FlushSize / 4)
                moveText();
            sink.flushIfFull();
        });
        moveText();
        return sink.after(read);
    });
    // A cancelled text export keeps the lines written so far.
    return finish(sink, r, true);
}

Result writeRaw(VexaReader &reader, int signal, QIODevice &out, const Progress &progress)
{
    const SignalDescriptor s = reader.header().signal(unsigned(signal));
    if (s.samplesPerPacket == 0 || rawRefusal(s) != Refusal::None)
        return Result::Refused;
    const quint64 total = sampleTotal(reader.header(), signal);
    const int size = int(s.sampleSize);
    Sink sink(out);
    QByteArray &bytes = sink.buffer();
    bytes.append(char(SignalDescriptor::valueTypeFromInt(int(s.valueType))));
    bytes.append(char(size));
    const Result r = inSteps(total, progressInterval(total), progress, [&](quint64 first, quint64 count) {
        // The stored bits, little-endian: integers in two's complement, floats
        // as IEEE 754 in their own width.
        const bool read = reader.forEachSample(signal, first, count, [&](const VexaValue &v) {
            bytes.append(reinterpret_cast<const char *>(v.rawData()), size);
            sink.flushIfFull();
        });
        return sink.after(read);
    });
    return finish(sink, r, false);
}

Result writeWave(VexaReader &reader, int signal, QIODevice &out, const Progress &progress)
{
    const SignalDescriptor s = reader.header().signal(unsigned(signal));
    if (s.samplesPerPacket == 0 || waveRefusal(reader.header(), signal) != Refusal::None)
        return Result::Refused;
    const WaveFormat format = waveFormat(reader.header(), signal);
    const quint64 total = sampleTotal(reader.header(), signal);
    const bool isSigned = kindOf(s) == ValueType::SignedInt;
    Sink sink(out);
    QByteArray &bytes = sink.buffer();
    bytes = waveHeader(format);
    // 8-bit WAV data are unsigned and 16-bit data signed: other samples are
    // moved by half their range; wider ones keep their low 16 bits.
    const auto convert = [&](const VexaValue &v) {
        if (format.bytesPerSample == 1) {
            bytes.append(char(isSigned ? quint8(v.toUInt8() ^ 0x80) : v.toUInt8()));
            return;
        }
        quint16 bits = v.toUInt16();
        if (s.sampleSize == 2 && !isSigned)
            bits ^= 0x8000;
        char le[2];
        qToLittleEndian(bits, le);
        bytes.append(le, 2);
    };
    const Result r = inSteps(total, WaveBlock, progress, [&](quint64 first, quint64 count) {
        const bool read = reader.forEachSample(signal, first, count, convert);
        sink.flushIfFull();
        return sink.after(read);
    });
    return finish(sink, r, false);
}

} // namespace SignalExport
