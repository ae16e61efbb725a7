#include "signalexport.h"

#include "pathhelpers.h"
#include "tableformat.h"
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
#include <vector>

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

// Collects output in a buffer of fixed size and writes it in large pieces;
// remembers a failed write.
class Sink
{
public:
    explicit Sink(QIODevice &out)
        : m_out(out)
        , m_buffer(Capacity)
    {
    }
    // Contiguous space for `bytes` more bytes of output (at most Capacity);
    // commit() keeps what was written there.
    char *reserve(size_t bytes)
    {
        if (m_fill + bytes > m_buffer.size())
            flush();
        return m_buffer.data() + m_fill;
    }
    void commit(const char *end) { m_fill = size_t(end - m_buffer.data()); }
    void append(const char *bytes, size_t n)
    {
        while (n > 0) {
            const size_t piece = std::min(n, m_buffer.size() - m_fill);
            std::memcpy(m_buffer.data() + m_fill, bytes, piece);
            m_fill += piece;
            bytes += piece;
            n -= piece;
            if (m_fill == m_buffer.size())
                flush();
        }
    }
    bool flush()
    {
        if (!writeAll(m_out, m_buffer.data(), qint64(m_fill)))
            m_failed = true;
        m_fill = 0;
        return !m_failed;
    }
    // The step's result: a failed write ends the writer at once.
    Result after(bool read) const
    {
        if (!read)
            return Result::ReadFailed;
        return m_failed ? Result::WriteFailed : Result::Done;
    }

    static constexpr size_t Capacity = FlushSize;

private:
    QIODevice &m_out;
    std::vector<char> m_buffer;
    size_t m_fill = 0;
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

// Samples [first, first + count) each written by put(p, sample), which
// returns p advanced by at most `most` bytes. The samples go in pieces
// straight into the sink's buffer through a local pointer, which the
// compiler keeps in a register.
constexpr quint64 Piece = 16384;
template<typename Put>
bool putSamples(VexaReader &reader, int signal, quint64 first, quint64 count, size_t most,
                Sink &sink, Put put)
{
    for (quint64 k = 0; k < count;) {
        const quint64 n = std::min(count - k, Piece);
        char *p = sink.reserve(size_t(n) * most);
        const bool read = reader.forEachSample(signal, first + k, n,
                                               [&p, &put](const VexaValue &v) { p = put(p, v); });
        sink.commit(p);
        if (!read)
            return false;
        k += n;
    }
    return true;
}

// What a writer ends with: the rest of the output written when it is kept.
Result finish(Sink &sink, Result result, bool keepOnCancel)
{
    const bool keep = result == Result::Done || (result == Result::Cancelled && keepOnCancel);
    if (keep && !sink.flush())
        return Result::WriteFailed;
    return result;
}

// The longest decimal 64-bit integer and its line end.
constexpr size_t MaxIntegerLine = 21;

char *putInteger(char *p, const VexaValue &v)
{
    std::to_chars_result r;
    if (v.kind() == ValueType::SignedInt)
        r = std::to_chars(p, p + MaxIntegerLine, v.toInt64());
    else
        r = std::to_chars(p, p + MaxIntegerLine, v.toUInt64());
    *r.ptr = '\n';
    return r.ptr + 1;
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
    // One value a line: the line end is the only separator, and the locale's
    // grouping stays.
    const TableFormat numbers(QStringLiteral("\n"), locale, TableFormat::LocaleGrouping);
    Sink sink(out);
    // Calibrated values and non-integers are formatted by Qt into text, then
    // converted; integers go straight into the output.
    QString text;
    QTextStream stream(&text);
    const auto moveText = [&] {
        const QByteArray utf8 = text.toUtf8();
        sink.append(utf8.constData(), size_t(utf8.size()));
        text.clear();
    };
    const Result r = inSteps(total, progressInterval(total), progress, [&](quint64 first, quint64 count) {
        if (integer && !s.calibrated)
            return sink.after(putSamples(reader, signal, first, count, MaxIntegerLine, sink, putInteger));
        const bool read = reader.forEachSample(signal, first, count, [&](const VexaValue &v) {
            if (s.calibrated) {
                text += numbers.fixed((v.toDouble() - s.calibOffset) / s.calibFactor, 3);
                text += QLatin1Char('\n');
            } else {
                printValue(stream, v) << '\n';
            }
            if (text.size() >= FlushSize / 4)
                moveText();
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
    const size_t size = s.sampleSize;
    Sink sink(out);
    const char prefix[2] = {char(SignalDescriptor::valueTypeFromInt(int(s.valueType))),
                            char(size)};
    sink.append(prefix, 2);
    const Result r = inSteps(total, progressInterval(total), progress, [&](quint64 first, quint64 count) {
        // The stored bits, little-endian: integers in two's complement, floats
        // as IEEE 754 in their own width. All eight bytes are stored, the
        // sample's own are kept.
        const auto put = [size](char *p, const VexaValue &v) {
            quint64 bits;
            std::memcpy(&bits, v.rawData(), sizeof bits);
            qToLittleEndian(bits, p);
            return p + size;
        };
        return sink.after(putSamples(reader, signal, first, count, 8, sink, put));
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
    const QByteArray head = waveHeader(format);
    sink.append(head.constData(), size_t(head.size()));
    // 8-bit WAV data are unsigned and 16-bit data signed: other samples are
    // moved by half their range; wider ones keep their low 16 bits.
    const quint16 flip = format.bytesPerSample == 1 ? (isSigned ? 0x80 : 0)
                                                    : (s.sampleSize == 2 && !isSigned ? 0x8000 : 0);
    const size_t width = format.bytesPerSample;
    const auto put = [flip, width](char *p, const VexaValue &v) {
        qToLittleEndian(quint16(v.toUInt16() ^ flip), p);
        return p + width;
    };
    const Result r = inSteps(total, WaveBlock, progress, [&](quint64 first, quint64 count) {
        return sink.after(putSamples(reader, signal, first, count, 2, sink, put));
    });
    return finish(sink, r, false);
}

} // namespace SignalExport
