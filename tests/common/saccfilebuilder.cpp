/*
 * Serialises saccade file content to big-endian bytes for the version it names. build() writes the
 * header, then the saccades in the old or the modern record form, then the blinks where the
 * version has them. The layout exists only as the order of the write calls and their version
 * conditions, so moving or resizing one field shifts all that follow it. The length functions
 * measure what build() produces instead of keeping figures of their own, and writeOneSaccade()
 * goes through build() and writeFile().
 */
#include "saccfilebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// Marker written into fields the reader must skip.
const char unusedByte = char(0xA5);

class BigEndianWriter
{
public:
    QByteArray bytes;

    void u8(uint8_t v) { bytes.append(char(v)); }
    void u32(uint32_t v)
    {
        // Most significant byte first: 0x01020304 goes out as 01 02 03 04.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((v >> shift) & 0xFF));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f64(double v)
    {
        // The bits are copied because reading a double through an integer pointer would break the
        // aliasing rules.
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes.append(char((bits >> shift) & 0xFF));
    }
    void text(const QByteArray &t, int field)
    {
        // Cuts or zero-pads to exactly `field` bytes, so the fields after it keep their offsets. A
        // text that fills the field gets no closing zero.
        QByteArray f = t.left(field);
        f.append(QByteArray(field - f.size(), '\0'));
        bytes.append(f);
    }
    void unused(int n) { bytes.append(QByteArray(n, unusedByte)); }
};

// Both ends count: in(v, 11, 19) holds for 11 and for 19.
bool in(uint32_t v, uint32_t first, uint32_t last)
{
    return v >= first && v <= last;
}

// Five 32-bit integers and eleven doubles make 108 bytes per block.
void writeEye(BigEndianWriter &w, const SaccadeEye &e)
{
    w.i32(e.start);
    w.i32(e.end);
    w.i32(e.duration);
    w.i32(e.fixation);
    w.i32(e.manual);
    for (double d : {e.amplitude, e.peakVelocity, e.meanVelocity, e.peakAcceleration, e.extra,
                     e.amplitudeH, e.startH, e.endH, e.amplitudeV, e.startV, e.endV})
        w.f64(d);
}

// A record grows from 60 bytes in version 1 to 76 in version 16, as integers widen to doubles, a
// field is added and the unused bytes go.
void writeOldSaccade(BigEndianWriter &w, uint32_t v, const OldSaccadeRecord &r)
{
    w.u32(r.start);
    w.u32(r.end);
    if (in(v, 1, 11))
        w.unused(8);
    w.u32(r.duration);
    w.u32(r.fixation);
    w.u32(r.manual);
    if (v >= 8) {
        w.f64(r.amplitudeH);
        w.f64(r.startH);
        w.f64(r.endH);
    } else {
        // The cast drops the fraction towards zero: -2.7 is stored as -2.
        w.i32(int32_t(r.amplitudeH));
        w.i32(int32_t(r.startH));
        w.i32(int32_t(r.endH));
    }
    // Only the peak changes its type at version 7; the mean is a double in both branches.
    if (v >= 7) {
        w.f64(r.peakVelocity);
        w.f64(r.meanVelocity);
    } else {
        w.i32(int32_t(r.peakVelocity));
        w.f64(r.meanVelocity);
    }
    w.f64(r.peakAcceleration);
    if (v >= 3)
        w.f64(r.extra);
}

// The counts are parameters so that build() can pass numbers that differ from the records it
// writes. For version 19 the header takes 16541 bytes, whatever the texts hold.
void writeHeader(BigEndianWriter &w, const SaccFileContent &c, uint32_t saccades, uint32_t blinks)
{
    const uint32_t v = c.version;
    w.u32(c.magic);
    w.u32(v);
    // A value of 0 or more is written as given, which lets a test store a wrong one; a negative
    // one selects the table's.
    w.u32(c.checkValue >= 0 ? uint32_t(c.checkValue) : SaccFileBuilder::checkValue(v));
    if (in(v, 11, 19))
        w.text(c.dataFileAbsolute, 4096);
    w.text(c.dataFileRelative, 4096);
    w.text(c.notes, 8192);
    if (v == 19)
        w.u8(c.blinksFromHorizontal);
    w.u32(saccades);
    if (in(v, 18, 19))
        w.u32(blinks);
    if (in(v, 10, 19)) {
        w.u32(c.samplingPeriodMs);
        w.u32(c.samplingSamples);
    } else if (in(v, 7, 9)) {
        w.f64(c.rateHz);
    } else {
        w.u32(c.rateHzInt);
    }
    if (in(v, 17, 19)) {
        w.u32(c.mode);
        // Indexes, factors and offsets form three separate runs, each in array order; they are not
        // grouped by channel.
        for (int32_t s : c.signalIndex)
            w.i32(s);
        for (double f : c.factor)
            w.f64(f);
        for (double o : c.offset)
            w.f64(o);
    } else {
        w.i32(c.signalIndex0);
        if (in(v, 1, 8))
            w.unused(4);
        w.u8(c.oldCalibration);
        w.f64(c.factor0);
        if (in(v, 5, 16))
            w.text(c.unit, 31);
        if (in(v, 1, 15))
            w.i32(c.divisorX);
    }
    w.i32(c.local);
    w.i32(c.gap);
    w.i32(c.minTime);
    w.i32(c.maxTime);
    if (in(v, 14, 19))
        w.f64(c.initVel);
    if (v >= 7)
        w.f64(c.minSpeed);
    else
        w.i32(c.minSpeedInt);
    w.f64(c.minSlope);
    if (in(v, 3, 14))
        w.unused(8);
    if (in(v, 1, 16))
        w.unused(25);
    if (in(v, 13, 16))
        w.unused(4);
    if (v >= 4)
        w.u32(c.durationMs);
}

} // namespace

uint32_t SaccFileBuilder::checkValue(uint32_t version)
{
    static const uint32_t table[20]
        = {0,     12382, 12382, 12390, 12394, 12425, 12425, 12433, 12433, 12429,
           12429, 12429, 12429, 12433, 12441, 12433, 12433, 12444, 12444, 12445};
    // A version past the table gives 0 instead of a read beyond its end.
    return version < 20 ? table[version] : 0;
}

int SaccFileBuilder::headerLength(uint32_t version)
{
    // Default content holds no records, so everything build() returns is header.
    SaccFileContent c;
    c.version = version;
    return build(c).size();
}

int SaccFileBuilder::saccadeRecordLength(uint32_t version)
{
    SaccFileContent c;
    c.version = version;
    const int empty = build(c).size();
    // Both lists grow because build() reads just the one its version uses. The header's count
    // changes in value but not in size, so the difference is exactly one record.
    c.saccades.resize(1);
    c.oldSaccades.resize(1);
    return build(c).size() - empty;
}

QByteArray SaccFileBuilder::build(const SaccFileContent &c)
{
    const bool modern = c.version >= 17;
    const size_t saccades = modern ? c.saccades.size() : c.oldSaccades.size();
    const size_t blinks = c.version >= 18 ? c.blinks.size() : 0;
    BigEndianWriter w;
    // A count of 0 or more replaces the real size, so a header can announce 5 saccades with one
    // record behind it.
    writeHeader(w, c, c.saccadeCount >= 0 ? uint32_t(c.saccadeCount) : uint32_t(saccades),
                c.blinkCount >= 0 ? uint32_t(c.blinkCount) : uint32_t(blinks));
    if (modern) {
        for (const VexaSaccade &s : c.saccades)
            for (const SaccadeEye &e : s.eyes)
                writeEye(w, e);
    } else {
        for (const OldSaccadeRecord &r : c.oldSaccades)
            writeOldSaccade(w, c.version, r);
    }
    // Blinks come after the last saccade, 40 bytes each.
    if (c.version >= 18) {
        for (const BlinkRecord &b : c.blinks) {
            w.u32(b.start);
            w.u32(b.end);
            w.u32(b.length);
            w.u32(b.peaksDistance);
            w.f64(b.amplitude1);
            w.f64(b.amplitude2);
            w.f64(b.relation);
        }
    }
    return w.bytes;
}

bool SaccFileBuilder::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QFile buffers what it is given, so a write error may appear only at flush(); without that
    // call a full disk could pass for success.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size()
        && f.flush();
}

bool SaccFileBuilder::writeOneSaccade(const QString &path, const QString &recording, int32_t eyeH,
                                      int32_t eyeV, uint32_t start)
{
    SaccFileContent c;
    c.dataFileAbsolute = QFileInfo(recording).absoluteFilePath().toUtf8();
    c.samplingPeriodMs = 1;
    c.samplingSamples = 1;
    c.mode = 2;
    // The right eye's channels are the third and fourth in file order.
    c.signalIndex[2] = eyeH;
    c.signalIndex[3] = eyeV;
    c.factor[2] = c.factor[3] = 100.0;
    VexaSaccade s;
    // The blocks all get the same figures, so the result does not depend on which one a reader
    // takes.
    for (SaccadeEye &eye : s.eyes) {
        eye.start = start;
        eye.end = start + 50;
        eye.duration = 50;
        eye.amplitude = 10.0;
        eye.peakVelocity = 300.0;
    }
    c.saccades.push_back(s);
    return writeFile(path, build(c));
}
