/*
 * Turns a Recording, a plain description of header fields and signals, into the bytes of a data
 * file. headerBytes lays out the header by version, appendPackets writes the samples signal by
 * signal within each packet, and fileBytes joins the two and applies the cuts that damaged has set
 * up. rawSample computes a sample from its signal and index alone, so a packet range can be
 * produced without the ones before it, and expectedValue decodes the same bits as a test's
 * reference. Versions below 3 branch off to an eight-byte header and little-endian numbers.
 */
#include "testrecording.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>

namespace TestRecording {

namespace {

// Big-endian for versions 3 and above, little-endian for the "2.0" variant.
void putNumber(QByteArray &out, quint64 value, int bytes, bool littleEndian = false)
{
    // Big-endian output starts at byte bytes - 1: 0x1234 in two bytes gives 12 34, or 34 12 when
    // little-endian. Higher bytes are dropped, and bytes may not exceed 8, as the shift would
    // reach 64.
    for (int i = 0; i < bytes; ++i) {
        const int byteIndex = littleEndian ? i : bytes - 1 - i;
        out.append(char(quint8(value >> (8 * byteIndex))));
    }
}

void putDouble(QByteArray &out, double value)
{
    quint64 bits = 0;
    memcpy(&bits, &value, sizeof bits);
    putNumber(out, bits, 8);
}

// Fixed-size field: the text, cut to the size, zero-padded.
void putFixed(QByteArray &out, const QByteArray &text, int size)
{
    QByteArray field = text.left(size);
    field.append(QByteArray(size - field.size(), '\0'));
    out.append(field);
}

// Old-form text: byte count, then each byte as a sign-widened 16-bit unit.
void putOld(QByteArray &out, const QByteArray &text, qint64 storedLength = -1)
{
    // The count is in bytes, two per character: "deg" stores 6, then 00 64 00 65 00 67. A given
    // storedLength replaces just the count; the text is still written whole.
    putNumber(out, storedLength >= 0 ? quint64(storedLength) : quint64(text.size()) * 2, 4);
    for (char c : text) {
        out.append(char(quint8(c) >= 0x80 ? 0xFF : 0x00));
        out.append(c);
    }
}

quint64 splitMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 lowBytes(quint64 v, quint32 size)
{
    // Eight bytes need no mask, and shifting a 64-bit number by 64 would be undefined. For size 3
    // the mask is 0xFFFFFF.
    return size >= 8 ? v : (v & ((quint64(1) << (8 * size)) - 1));
}

// A given sample in the signal's type: integers rounded and clamped to their range.
quint64 encodeValue(const Channel &c, double value)
{
    if (c.valueType == 3) {
        if (c.sampleSize == 4) {
            const float f = float(value);
            quint32 bits;
            memcpy(&bits, &f, 4);
            return bits;
        }
        quint64 bits;
        memcpy(&bits, &value, 8);
        return bits;
    }
    // The bounds lie just inside the type, so the conversions below cannot overflow.
    const int bitCount = int(8 * c.sampleSize);
    const double rounded = std::round(value);
    if (c.valueType == 2) {
        // For one byte, 300 is held just below 256 and the cast cuts it to 255; -5 becomes 0.
        const double top = std::nextafter(std::ldexp(1.0, bitCount), 0.0);
        return lowBytes(quint64(qBound(0.0, rounded, top)), c.sampleSize);
    }
    // For two bytes, 40000 becomes 32767 and -40000 becomes -32768, which lowBytes leaves as
    // 0x8000.
    const double top = std::nextafter(std::ldexp(1.0, bitCount - 1), 0.0);
    return lowBytes(quint64(qint64(qBound(-std::ldexp(1.0, bitCount - 1), rounded, top))),
                    c.sampleSize);
}

bool isFormat20(const Recording &r)
{
    return r.version < 3;
}

} // namespace

Channel channel(const char *name, const char *shortName, quint32 samples, quint32 periodMs,
                quint32 valueType, quint32 samplesPerPacket, quint32 sampleSize)
{
    Channel c;
    c.name = name;
    c.shortName = shortName;
    c.samples = samples;
    c.periodMs = periodMs;
    c.valueType = valueType;
    c.samplesPerPacket = samplesPerPacket;
    c.sampleSize = sampleSize;
    return c;
}

Channel valueChannel(const char *name, quint32 samples, quint32 periodMs, quint32 valueType,
                     quint32 samplesPerPacket, quint32 sampleSize, std::vector<double> values)
{
    Channel c = channel(name, "", samples, periodMs, valueType, samplesPerPacket, sampleSize);
    c.values = std::move(values);
    return c;
}

quint32 packetsFor(const Recording &r)
{
    // The signal needing the most packets decides, rounding up: 5 values at 2 per packet take (5 +
    // 1) / 2 = 3. Signals with 0 samples per packet are passed over to avoid dividing by zero, and
    // without given values the result is 0.
    quint64 packets = 0;
    for (const Channel &c : r.channels) {
        if (c.samplesPerPacket > 0)
            packets = qMax<quint64>(packets, (c.values.size() + c.samplesPerPacket - 1)
                                                 / c.samplesPerPacket);
    }
    return quint32(packets);
}

Recording standard(quint32 version)
{
    Recording r;
    r.version = version;
    // Each signal's samples per packet cover the same 4 ms: here 4 at 1000 per 1000 ms, for the
    // gyroscope 2 at 1 per 2 ms. Keep that ratio when changing a signal, or the signals drift
    // apart in time.
    Channel eye = channel("Eye movement - horizontal", "eyex", 1000, 1000, 1, 4, 2);
    eye.unit = "deg";
    eye.calibrated = true;
    eye.factor = 20.0;
    eye.offset = -100.0;
    Channel gyro = channel("gyroscope - X", "gyrx", 1, 2, 3, 2, 4);
    gyro.unit = "deg/s";
    gyro.calibrated = true;
    gyro.factor = 0.5;
    gyro.offset = 3.0;
    r.channels = {eye,
                  channel("Ambient light", "lit", 250, 1000, 2, 1, 1),
                  gyro,
                  channel("Temperature", "temp", 250, 1000, 3, 1, 8),
                  channel("Pulse oximeter - infrared", "pir", 500, 1000, 1, 2, 4),
                  channel("Sample counter", "cnt", 250, 1000, 2, 1, 8)};
    return r;
}

Recording format20(quint32 packets)
{
    Recording r;
    r.version = 2;
    r.packetCount = packets;
    // This table never reaches the file, whose header has just a marker and the packet count; it
    // gives appendPackets and frameSize the layout. A packet holds 34 samples, 136 bytes.
    r.channels = {channel("Eye movement - horizontal", "eyex", 1000, 1000, 1, 4, 4),
                  channel("Eye movement - vertical", "eyey", 1000, 1000, 1, 4, 4),
                  channel("Oxygenated hemoglobine", "oxy", 250, 1000, 1, 1, 4),
                  channel("Total hemoglobine", "hemo", 250, 1000, 1, 1, 4),
                  channel("Acceleration x", "accx", 250, 1000, 1, 1, 4),
                  channel("Acceleration y", "accy", 250, 1000, 1, 1, 4),
                  channel("Battery power", "volt", 250, 1000, 1, 1, 4),
                  channel("Ambient light", "lit", 250, 1000, 1, 1, 4),
                  channel("Microphone", "mic", 4000, 1000, 1, 16, 4),
                  channel("Conscious attention mode", "mode", 1000, 1000, 1, 4, 4)};
    return r;
}

Recording damaged(Recording r, Damage damage)
{
    switch (damage) {
    case Damage::TruncatedHeader:
        r.truncateAt = headerBytes(r).size() / 2;
        break;
    case Damage::MissingPackets:
        r.packetsWritten = r.packetCount > 2 ? r.packetCount - 2 : 0;
        break;
    case Damage::PartialLastPacket:
        // For the 41-byte standard packet this is 20 bytes, ending inside the temperature sample.
        r.trailingBytes = frameSize(r) / 2;
        break;
    case Damage::HugeTextLength:
        // Just versions 3 to 5 store this text with a length; later ones use fixed fields, and the
        // little-endian variant has no text.
        if (r.version >= 6 || r.version < 3)
            r.version = 5;
        r.storingProgramLength = 0x7FFFFFF0;
        break;
    case Damage::SampleSize3:
        r.channels[0].sampleSize = 3;
        break;
    case Damage::ZeroSamplesPerPacket:
        r.channels[0].samplesPerPacket = 0;
        break;
    case Damage::ZeroFrequencyPeriod:
        if (r.version < 5)
            r.version = 5; // older versions store no period
        r.channels[0].periodMs = 0;
        break;
    case Damage::HugePacketCount:
        // The real count must be saved before it is overwritten, or fileBytes would try to build
        // over four billion packets.
        r.packetsWritten = r.packetCount;
        r.packetCount = 0xFFFFFFF0;
        break;
    }
    return r;
}

QByteArray headerBytes(const Recording &r)
{
    QByteArray h;
    if (isFormat20(r)) {
        putNumber(h, 0xFFFFFFFE, 4, true);
        putNumber(h, r.packetCount, 4, true);
        return h;
    }
    const quint32 v = r.version;
    putNumber(h, 0xF9D72C0A, 4);
    putNumber(h, v, 4);
    putNumber(h, 0, 4); // header size, patched below
    if (v >= 6) {
        putFixed(h, r.storingProgram, 128);
        putFixed(h, r.description, 1024);
    } else {
        putOld(h, r.storingProgram, r.storingProgramLength);
        putOld(h, r.description);
    }
    if (v >= 12)
        putFixed(h, r.technicalParameters, 1024);
    h.append(char(r.day));
    h.append(char(r.month));
    putNumber(h, r.year, 2);
    h.append(char(r.hour));
    h.append(char(r.minute));
    if (v >= 4)
        h.append(char(r.second));
    if (v >= 11)
        putNumber(h, r.msec, 2);
    h.append(char(r.channels.size()));
    for (const Channel &c : r.channels) {
        if (v >= 6) {
            putFixed(h, c.name, 128);
            putFixed(h, c.shortName, 32);
        } else {
            putOld(h, c.name);
            putOld(h, c.shortName);
        }
        if (v >= 5)
            putNumber(h, c.periodMs, 4);
        putNumber(h, c.samples, 4);
        const int tableFieldBytes = v >= 9 ? 4 : 1;
        putNumber(h, c.valueType, tableFieldBytes);
        putNumber(h, c.samplesPerPacket, tableFieldBytes);
        putNumber(h, c.sampleSize, tableFieldBytes);
        if (v >= 4) {
            // Versions 4 to 7 hold the inverse of a factor above 1: 20 is stored as 0.05, while
            // 0.5 goes in unchanged.
            double stored = c.factor;
            if (v <= 7 && stored > 1.0)
                stored = 1.0 / stored;
            putDouble(h, stored);
        }
        if (v >= 6)
            putFixed(h, c.unit, 64);
        else if (v >= 4)
            putOld(h, c.unit);
        if (v >= 7)
            h.append(char(c.calibrated ? 1 : 0));
        if (v >= 10)
            putDouble(h, c.offset);
    }
    putNumber(h, r.packetCount, 4);
    // The size field holds the header's own length.
    QByteArray size;
    // Measured once the last field is in place. Offset 8 lies behind the first two four-byte
    // numbers, and swapping four bytes for four keeps the length: 3768 for standard() in version
    // 12.
    putNumber(size, quint64(h.size()), 4);
    h.replace(8, 4, size);
    return h;
}

int frameSize(const Recording &r)
{
    int size = 0;
    for (const Channel &c : r.channels)
        size += int(c.sampleSize * c.samplesPerPacket);
    return size;
}

quint64 rawSample(const Recording &r, int signal, quint64 index)
{
    const Channel &c = r.channels.at(signal);
    // The test for empty must come first, since size() - 1 would wrap. With 3 values, index 7
    // gives the last, at 2.
    if (!c.values.empty())
        return encodeValue(c, c.values[size_t(qMin<quint64>(index, c.values.size() - 1))]);
    if (c.valueType == 3 && c.sampleSize == 4) {
        // The remainder keeps the sum small enough for a float to hold the .25 exactly: signal 2,
        // index 5 gives 3005.25, and so does index 100005.
        const float f = float(signal + 1) * 1000.0f + float(index % 100000) + 0.25f;
        quint32 bits;
        memcpy(&bits, &f, 4);
        return bits;
    }
    if (c.valueType == 3 && c.sampleSize == 8) {
        const double d = -(double(signal + 1) * 1e6 + double(index) + 0.125);
        quint64 bits;
        memcpy(&bits, &d, 8);
        return bits;
    }
    // The factor keeps the inputs of neighbouring signals apart for the first 1000003 samples;
    // after that signal 0 meets the inputs of signal 1.
    return lowBytes(splitMix(quint64(signal) * 1000003ULL + index), c.sampleSize);
}

double expectedValue(const Recording &r, int signal, quint64 index)
{
    const Channel &c = r.channels.at(signal);
    const quint64 raw = rawSample(r, signal, index);
    if (c.valueType == 3) {
        if (c.sampleSize == 4) {
            float f;
            const quint32 bits = quint32(raw);
            memcpy(&f, &bits, 4);
            return double(f);
        }
        double d;
        memcpy(&d, &raw, 8);
        return d;
    }
    if (c.valueType == 2)
        return double(raw);
    // Signed: sign-extend from the sample's width.
    const int shift = 64 - int(8 * c.sampleSize);
    return double(qint64(raw << shift) >> shift);
}

void appendPackets(const Recording &r, quint64 first, quint64 count, QByteArray &out)
{
    const bool little = isFormat20(r);
    // Sample numbers run on across packets: packet 3 at 4 per packet holds samples 12 to 15.
    // Appending packets 0 to 4 and then 5 to 9 gives the same bytes as all ten at once.
    for (quint64 p = first; p < first + count; ++p) {
        for (int s = 0; s < r.channels.size(); ++s) {
            const Channel &c = r.channels.at(s);
            for (quint32 j = 0; j < c.samplesPerPacket; ++j)
                putNumber(out, rawSample(r, s, p * c.samplesPerPacket + j), int(c.sampleSize),
                          little);
        }
    }
}

QByteArray fileBytes(const Recording &r)
{
    QByteArray out = headerBytes(r);
    const quint64 packets = r.packetsWritten >= 0 ? quint64(r.packetsWritten) : r.packetCount;
    appendPackets(r, 0, packets, out);
    if (r.trailingBytes > 0) {
        QByteArray extra;
        appendPackets(r, packets, 1, extra);
        out.append(extra.left(r.trailingBytes));
    }
    if (r.truncateAt >= 0)
        out.truncate(int(r.truncateAt));
    return out;
}

bool writeFile(const QString &path, const Recording &r)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = fileBytes(r);
    return f.write(bytes) == bytes.size() && f.flush();
}

bool writeSparse(const QString &path, const Recording &r)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = headerBytes(r);
    // The cast makes the product 64-bit, as long recordings can pass 4 GiB. packetsWritten,
    // trailingBytes and truncateAt have no effect here.
    return f.write(header) == header.size()
        && f.resize(header.size() + qint64(frameSize(r)) * r.packetCount);
}

QString writeInto(const QString &folder, const Recording &r, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    if (!writeFile(path, r))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

} // namespace TestRecording
