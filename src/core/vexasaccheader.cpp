/*
 * Reads and writes a binary saccade file: a header of fixed-length fields, then the saccade
 * records, then the blink records. Loading accepts versions 1 to currentVersion and brings older
 * layouts into the current in-memory form, while saving writes the current version. A load checks
 * the three lead words, parses into a separate object and moves that over this one after full
 * success. The field order in the reading and writing code is the file format, so both sides must
 * change together. Failures return false and leave a full message in lastError and the underlying
 * cause, where there is one, in lastReason.
 */
#include "vexasaccheader.h"

#include "binaryfile.h"
#include "filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

const char loadName[] = "VexaSaccHeader::load(const VexaString&) - ";
const char saveName[] = "VexaSaccHeader::save() - ";
const char saveAsName[] = "VexaSaccHeader::saveAs(const VexaString&) - ";

// Widths in bytes of the text fields as stored. They are part of the file format: another width
// would shift each field that follows.
constexpr int absoluteField = 4096;
constexpr int relativeField = 4096;
constexpr int notesField = 8192;
// Stepped over with Reader::skip(), so it must not exceed the 32 bytes of the buffer there.
constexpr int unitField = 31;
constexpr quint64 leadLength = 12; // magic, version, check value

// The file stores the channel blocks in the order left horizontal, left
// vertical, right horizontal, right vertical.
constexpr int storedBlockOrder[4] = {2, 3, 0, 1};

// A rate times 1000 as an integer count, without undefined behaviour for
// damaged values (negative, not a number, too large).
quint32 truncatedCount(double value)
{
    // Written as a negated comparison so that a NaN, for which each ordered comparison is false,
    // ends up here together with the negative values.
    if (!(value >= 0.0))
        return 0;
    // Converting a double beyond the range of quint32 is undefined in C++, so large values and
    // infinity are capped first.
    if (value >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return quint32(value);
}

// Copies the bit pattern through memcpy, because reading a quint64 through a double pointer would
// break the aliasing rules. toBits() is the exact inverse, so a value survives a save and a load
// bit for bit.
double toDouble(quint64 bits)
{
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

quint64 toBits(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Typed reads that count the bytes asked for, so the header length of each
// version follows from its fields.
class Reader
{
public:
    // Keeps a reference, so the file must outlive the reader. The file has to stand just behind
    // the three lead words, since the position starts at leadLength.
    explicit Reader(BinaryFile &file)
        : m_file(file)
    {
    }

    quint64 position() const { return m_position; }
    // Combines short raw reads, noted in m_failed, with errors the file itself recorded for the
    // integer reads. The typed reads return no status, so callers must ask here before they trust
    // the values.
    bool failed() const { return m_failed || m_file.hasError(); }

    quint8 u8()
    {
        quint8 v = 0;
        m_file.readUInt8(&v);
        m_position += 1;
        return v;
    }
    quint32 u32()
    {
        quint32 v = 0;
        m_file.readUInt32(&v);
        m_position += 4;
        return v;
    }
    // Signed numbers are stored as their 32-bit two's complement pattern, so 0xFFFFFFFF reads as
    // -1.
    qint32 i32() { return qint32(u32()); }
    double f64()
    {
        quint64 bits = 0;
        m_file.readUInt64(&bits);
        m_position += 8;
        return toDouble(bits);
    }
    // A text field: its bytes up to the first zero, or all of them.
    VexaString text(int field)
    {
        // One byte more than the field, left zero, so a field filled to its last byte without a
        // zero still ends as a C string.
        std::vector<char> buffer(size_t(field) + 1, '\0');
        if (m_file.readRaw(buffer.data(), field) != field) {
            m_failed = true;
            return VexaString();
        }
        m_position += quint64(field);
        return VexaString(buffer.data());
    }
    // Steps over n bytes by reading them, and still counts them in the position. n must be at most
    // 32, the size of the buffer; the largest skip asked for is unitField, 31.
    void skip(int n)
    {
        char buffer[32];
        if (m_file.readRaw(buffer, n) != n)
            m_failed = true;
        m_position += quint64(n);
    }

private:
    BinaryFile &m_file;
    quint64 m_position = leadLength;
    bool m_failed = false;
};

// Bytes of one stored saccade in a version.
quint64 storedSaccadeLength(quint32 v)
{
    if (v >= 17)
        return 3 * VexaSaccHeader::saccadeEyeSize;
    quint64 n = 8 + 12 + 8; // start, end; duration, fixation, manual; acceleration
    if (v <= 11)
        n += 8; // two unused words
    n += v >= 8 ? 24 : 12; // horizontal amplitude and positions
    // Before version 7 the peak is a 4-byte integer but the mean is already an 8-byte double,
    // hence 12.
    n += v >= 7 ? 16 : 12; // peak and mean velocity
    if (v >= 3)
        n += 8; // extra
    return n;
}

// One saccade of versions 1 to 16, which fills block 0 only. Versions 1 to 6
// keep velocities multiplied by divisor.
void readOldSaccade(Reader &r, quint32 v, double divisor, SaccadeEye &e)
{
    e.start = r.i32();
    e.end = r.i32();
    if (v <= 11)
        r.skip(8);
    e.duration = r.i32();
    e.fixation = r.i32();
    e.manual = r.i32();
    if (v >= 8) {
        e.amplitudeH = r.f64();
        e.startH = r.f64();
        e.endH = r.f64();
    } else {
        e.amplitudeH = r.i32();
        e.startH = r.i32();
        e.endH = r.i32();
    }
    if (v >= 7) {
        e.peakVelocity = r.f64();
        e.meanVelocity = r.f64();
    } else {
        // The peak is a scaled integer and the mean a scaled double. With a divisor of 10, a
        // stored peak of 3000 becomes 300.
        e.peakVelocity = r.i32() / divisor;
        e.meanVelocity = r.f64() / divisor;
    }
    e.peakAcceleration = r.f64();
    if (v >= 3)
        e.extra = r.f64();
}

// Old files with the calibration flag keep raw values: f is the channel's
// factor, fs the sampling rate in Hz.
void convertRawSaccade(SaccadeEye &e, double f, double fs)
{
    e.amplitudeH /= f;
    e.startH /= f;
    e.endH /= f;
    // A single signal was recorded, so its converted values stand for the vertical direction too.
    // The horizontal ones must be divided before they are copied.
    e.amplitudeV = e.amplitudeH;
    e.startV = e.startH;
    e.endV = e.endH;
    e.peakVelocity = e.peakVelocity / f * fs;
    e.meanVelocity = e.meanVelocity / f * fs;
    e.peakAcceleration = e.peakAcceleration / f * fs * fs;
}

// A text field: at most field - 1 bytes of the text, then zeros.
bool writeText(BinaryFile &file, const VexaString &text, int field)
{
    std::vector<char> buffer(size_t(field), '\0');
    const std::string &bytes = text.toStdString();
    std::copy_n(bytes.data(), std::min(bytes.size(), size_t(field - 1)), buffer.begin());
    return file.writeRaw(buffer.data(), field) == field;
}

VexaString number(quint64 value)
{
    return VexaString("%1").arg((unsigned long long)value);
}

} // namespace

VexaSaccHeader::VexaSaccHeader()
{
    // The file holds no amplitude limits; these are the ones old settings imply.
    detectionParams.min_amp = 0.0;
    detectionParams.max_amp = 500.0;
    // The amplitude limits are set outside reset(), which does not touch them, so they survive a
    // later reset.
    reset();
}

VexaSaccHeader::~VexaSaccHeader() = default;
VexaSaccHeader::VexaSaccHeader(const VexaSaccHeader &other) = default;
VexaSaccHeader &VexaSaccHeader::operator=(const VexaSaccHeader &other) = default;
VexaSaccHeader::VexaSaccHeader(VexaSaccHeader &&other) noexcept = default;
VexaSaccHeader &VexaSaccHeader::operator=(VexaSaccHeader &&other) noexcept = default;

// Returns the contents to an empty current-version header with one signal at 1 sample per 1 ms,
// which is 1000 Hz. The amplitude limits and the last error texts keep their values.
void VexaSaccHeader::reset()
{
    version = currentVersion;
    fileName.clear();
    dataFileRelative.clear();
    dataFileAbsolute.clear();
    notes.clear();
    blinksFromHorizontal = false;
    saccades.clear();
    blinks.clear();
    mode = OneSignal;
    channels.fill(Channel());
    detectionParams.local = 0;
    detectionParams.gap = 0;
    detectionParams.min_time = 0;
    detectionParams.max_time = 0;
    detectionParams.init_vel = 0.0;
    detectionParams.min_speed = 0.0;
    detectionParams.min_slope = 0.0;
    samplingPeriodMs = 1;
    samplingSamples = 1;
    ratePrecision = 0.0;
    durationMs = 0;
}

// Gives the check value stored as the third word of the file, compared for equality and not used
// as a length while reading. For version 19 it is 12445, whereas the fields add up to 16541 bytes,
// 4096 more. v = 0 means this object's own version, and an unknown version gives 0. A new version
// needs its own entry, or the table holds 0 for it.
quint32 VexaSaccHeader::headerSize(quint32 v) const
{
    static const quint32 checkValues[currentVersion + 1]
        = {0,     12382, 12382, 12390, 12394, 12425, 12425, 12433, 12433, 12429,
           12429, 12429, 12429, 12433, 12441, 12433, 12433, 12444, 12444, 12445};
    if (v == 0)
        v = version;
    return v <= currentVersion ? checkValues[v] : 0;
}

// readContent() takes the mode number from the file as it stands, so numbers outside the three
// modes can arrive here and get the default text.
VexaString VexaSaccHeader::modeName(quint32 mode)
{
    switch (mode) {
    case OneSignal:
        return "One signal";
    case Monocular:
        return "Monocular";
    case Binocular:
        return "Binocular";
    default:
        return "unknown!";
    }
}

// Maps a channel number to one of the four entries of channels. Channels 2 and 6 share block 1, so
// setting one changes what the other returns. Any number not listed falls back to block 0, which
// keeps the index within the array for the getters and setters below.
int VexaSaccHeader::block(int channel)
{
    switch (channel) {
    case 2:
    case 6:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

// The rate is kept as a ratio, samplingSamples per samplingPeriodMs, so fractional rates need no
// rounding: 250500 samples in 1000000 ms give 250.5 Hz.
double VexaSaccHeader::samplingRate() const
{
    return double(samplingSamples) * 1000.0 / double(samplingPeriodMs);
}

double VexaSaccHeader::msPerSample() const
{
    const double rate = samplingRate();
    // No samples give a rate of 0 and a period of 0 gives infinity or NaN. Each of these yields
    // NaN here instead of a plausible but meaningless step.
    if (!(rate > 0.0) || !std::isfinite(rate))
        return std::numeric_limits<double>::quiet_NaN();
    return 1000.0 / rate;
}

// The tolerance follows the precision of the file the rate came from. A version 5 file keeps whole
// Hz and sets ratePrecision to 1.0, so a stored 250 fits a recording at 250.6 Hz; otherwise the
// limit is 0.001 Hz. The comparison is strict, so a difference equal to the limit does not fit.
bool VexaSaccHeader::rateFits(double rateHz) const
{
    return std::fabs(samplingRate() - rateHz) < std::max(0.001, ratePrecision);
}

qint32 VexaSaccHeader::signalIndex(int channel) const
{
    return channels[size_t(block(channel))].signalIndex;
}

double VexaSaccHeader::calibrationFactor(int channel) const
{
    return channels[size_t(block(channel))].factor;
}

double VexaSaccHeader::calibrationOffset(int channel) const
{
    return channels[size_t(block(channel))].offset;
}

void VexaSaccHeader::setSignalIndex(int channel, qint32 index)
{
    channels[size_t(block(channel))].signalIndex = index;
}

void VexaSaccHeader::setCalibrationFactor(int channel, double factor)
{
    channels[size_t(block(channel))].factor = factor;
}

void VexaSaccHeader::setCalibrationOffset(int channel, double offset)
{
    channels[size_t(block(channel))].offset = offset;
}

void VexaSaccHeader::setChannel(int channel, qint32 index, double factor, double offset)
{
    Channel &c = channels[size_t(block(channel))];
    c.signalIndex = index;
    c.factor = factor;
    c.offset = offset;
}

void VexaSaccHeader::setDataFile(const VexaString &absolute, const VexaString &relative)
{
    dataFileAbsolute = absolute;
    dataFileRelative = relative;
}

// Checks just the blocks that the mode uses, so leftovers in the others do not matter. The sample
// range is tested for those blocks before the values, so a saccade with both faults reports
// OutsideSamples.
VexaSaccHeader::SaccadeFault VexaSaccHeader::saccadeFault(const VexaSaccade &saccade, quint32 mode,
                                                          qint64 sampleCount)
{
    const bool binocular = mode == Binocular;
    for (int b = 0; b < VexaSaccade::blocksUsed(binocular); ++b) {
        const SaccadeEye &eye = saccade.eyes[size_t(b)];
        // end is inclusive: it must be below sampleCount, and a saccade of a single sample with
        // start equal to end passes.
        if (eye.start < 0 || eye.end < eye.start || eye.end >= sampleCount)
            return OutsideSamples;
    }
    return saccade.finite(binocular) ? NoFault : NotFinite;
}

// Five 32-bit integers, then eleven doubles, 108 bytes in all, in the same order as
// writeSaccadeEye(). Reading errors are not reported here; they stay in the file object, where the
// caller checks them after the last record.
void VexaSaccHeader::readSaccadeEye(BinaryFile &file, SaccadeEye &eye)
{
    quint32 ints[5] = {};
    for (quint32 &v : ints)
        file.readUInt32(&v);
    eye.start = qint32(ints[0]);
    eye.end = qint32(ints[1]);
    eye.duration = qint32(ints[2]);
    eye.fixation = qint32(ints[3]);
    eye.manual = qint32(ints[4]);
    for (double *d :
         {&eye.amplitude, &eye.peakVelocity, &eye.meanVelocity, &eye.peakAcceleration, &eye.extra,
          &eye.amplitudeH, &eye.startH, &eye.endH, &eye.amplitudeV, &eye.startV, &eye.endV}) {
        quint64 bits = 0;
        file.readUInt64(&bits);
        *d = toDouble(bits);
    }
}

void VexaSaccHeader::writeSaccadeEye(BinaryFile &file, const SaccadeEye &eye)
{
    for (qint32 v : {eye.start, eye.end, eye.duration, eye.fixation, eye.manual})
        file.writeUInt32(quint32(v));
    for (double d :
         {eye.amplitude, eye.peakVelocity, eye.meanVelocity, eye.peakAcceleration, eye.extra,
          eye.amplitudeH, eye.startH, eye.endH, eye.amplitudeV, eye.startV, eye.endV})
        file.writeUInt64(toBits(d));
}

// Four 32-bit words and three doubles, 40 bytes, in the order writeBlink() uses. Errors are left
// in the file object for the caller.
void VexaSaccHeader::readBlink(BinaryFile &file, BlinkRecord &blink)
{
    quint64 bits[3] = {};
    file.readUInt32(&blink.start)
        .readUInt32(&blink.end)
        .readUInt32(&blink.length)
        .readUInt32(&blink.peaksDistance)
        .readUInt64(&bits[0])
        .readUInt64(&bits[1])
        .readUInt64(&bits[2]);
    blink.amplitude1 = toDouble(bits[0]);
    blink.amplitude2 = toDouble(bits[1]);
    blink.relation = toDouble(bits[2]);
}

void VexaSaccHeader::writeBlink(BinaryFile &file, const BlinkRecord &blink)
{
    file.writeUInt32(blink.start)
        .writeUInt32(blink.end)
        .writeUInt32(blink.length)
        .writeUInt32(blink.peaksDistance)
        .writeUInt64(toBits(blink.amplitude1))
        .writeUInt64(toBits(blink.amplitude2))
        .writeUInt64(toBits(blink.relation));
}

// Returns false so that a failing function can record its message and leave in one statement. text
// is the complete message, reason just the cause reported by the system or file layer.
bool VexaSaccHeader::fail(const VexaString &text, const VexaString &reason)
{
    lastError = text;
    lastReason = reason;
    return false;
}

bool VexaSaccHeader::readFailed(const BinaryFile &file, const VexaString &path)
{
    VexaString text = VexaString(loadName) + VexaString("reading file (%1) failed").arg(path);
    if (!file.readError().isEmpty())
        text += VexaString(" (%1)").arg(file.readError());
    return fail(text, file.readError());
}

bool VexaSaccHeader::load(const VexaString &path)
{
    return read(path, nullptr);
}

// Runs the same header and file size checks as load(), but stops before the records, so this
// object's contents stay as they are. The two outputs are written on success alone.
bool VexaSaccHeader::recordCounts(const VexaString &path, quint32 *saccadeCount,
                                  quint32 *blinkCount)
{
    Counts counts;
    if (!read(path, &counts))
        return false;
    *saccadeCount = counts.saccades;
    *blinkCount = counts.blinks;
    return true;
}

// Shared by load() and recordCounts(); a non-null countsOnly asks for the two counts and no
// records.
bool VexaSaccHeader::read(const VexaString &path, Counts *countsOnly)
{
    lastError.clear();
    lastReason.clear();
    BinaryFile file;
    if (!file.open(path, BinaryFile::ReadMode))
        return fail(VexaString(loadName)
                        + VexaString("can't open file (%1) (%2)").arg(path).arg(file.openError()),
                    file.openError());
    const quint64 fileSize = file.size();
    if (fileSize < leadLength)
        return fail(VexaString(loadName)
                    + VexaString("file (%1) is too short to be a saccade file (%2 bytes)")
                          .arg(path)
                          .arg(number(fileSize)));

    quint32 magic = 0, fileVersion = 0, check = 0;
    file.readUInt32(&magic).readUInt32(&fileVersion).readUInt32(&check);
    if (file.hasError())
        return readFailed(file, path);
    if (magic != magicNumber)
        return fail(VexaString(loadName)
                    + VexaString("invalid magic number (0x%1)").arg(magic, 8, 16, ' '));
    if (fileVersion < 1 || fileVersion > currentVersion)
        return fail(VexaString(loadName)
                    + VexaString("unknown header version (%1)").arg(fileVersion));
    if (check != headerSize(fileVersion))
        return fail(VexaString(loadName)
                    + VexaString("invalid header size (%1), should be %2")
                          .arg(check)
                          .arg(headerSize(fileVersion)));

    // Read into a fresh object, so that a damaged file leaves this one as it was.
    VexaSaccHeader loaded;
    // The file has no amplitude limits, so the current ones are carried over; otherwise the final
    // move would replace them with the constructor's defaults.
    loaded.detectionParams.min_amp = detectionParams.min_amp;
    loaded.detectionParams.max_amp = detectionParams.max_amp;
    // readContent() chooses the layout by this number, so it must hold the file's version while
    // parsing.
    loaded.version = fileVersion;
    // The messages were recorded in the temporary object and must be copied here before it goes
    // away.
    if (!loaded.readContent(file, fileSize, path, countsOnly))
        return fail(loaded.lastError, loaded.lastReason);
    file.close();
    if (countsOnly)
        return true;
    loaded.fileName = path;
    // The contents are in the current form by now and saveAs() writes the current version, so the
    // file's own number is no longer kept.
    loaded.version = currentVersion;
    loaded.lastError.clear();
    loaded.lastReason.clear();
    *this = std::move(loaded);
    return true;
}

// Parses everything behind the lead words into this object, whose version must already be the
// file's. The order of the reads is the layout, and each version test marks a field that came or
// went. Fields are stored before the checks have passed, so it is meant to run on a temporary
// object.
bool VexaSaccHeader::readContent(BinaryFile &file, quint64 fileSize, const VexaString &path,
                                 Counts *countsOnly)
{
    const quint32 v = version;
    Reader r(file);

    if (v >= 11)
        dataFileAbsolute = r.text(absoluteField);
    dataFileRelative = r.text(relativeField);
    notes = r.text(notesField);
    if (v >= 19)
        blinksFromHorizontal = r.u8() != 0;
    const quint32 saccadeCount = r.u32();
    // Before version 18 there are no blinks; a count of 0 makes the size check and the reading
    // loop below pass over them.
    const quint32 blinkCount = v >= 18 ? r.u32() : 0;
    if (v >= 10) {
        samplingPeriodMs = r.u32();
        samplingSamples = r.u32();
    } else {
        // Older files keep the rate in Hz.
        const double rate = v >= 7 ? r.f64() : double(r.u32());
        // A period of 1000000 ms together with the rate times 1000 keeps three decimals: 250.5 Hz
        // becomes 250500 samples, and samplingRate() gives 250.5 again.
        samplingPeriodMs = 1000000;
        samplingSamples = truncatedCount(rate * 1000.0);
        ratePrecision = v >= 7 ? 0.001 : 1.0;
    }

    bool rawValues = false;
    double divisor = 1.0;
    if (v >= 17) {
        mode = r.u32();
        // Indexes, factors and offsets are three separate runs of four values, each in the stored
        // block order, not one group per channel.
        for (int b : storedBlockOrder)
            channels[b].signalIndex = r.i32();
        for (int b : storedBlockOrder)
            channels[b].factor = r.f64();
        for (int b : storedBlockOrder)
            channels[b].offset = r.f64();
    } else {
        // Up to version 16 one signal is described, so block 0 alone is filled. The mode, the
        // other blocks and the offset keep the values that reset() gave them.
        channels[0].signalIndex = r.i32();
        if (v <= 8)
            r.skip(4);
        rawValues = r.u8() != 0;
        // Up to version 6 a stored 0.05 becomes 20. Values of 0.00001 or less are kept as stored,
        // which avoids dividing by zero or by nearly zero.
        double factor = r.f64();
        // Versions up to 6 kept the inverse factor.
        if (v <= 6 && factor > 0.00001)
            factor = 1.0 / factor;
        channels[0].factor = factor;
        if (v >= 5)
            r.skip(unitField);
        // Has to be read before min_speed, which it scales up to version 6, as it does the saccade
        // velocities: a stored 5 gives a divisor of 10. Versions 7 to 15 still hold the word, so
        // it must be consumed to keep the position right.
        if (v <= 15)
            divisor = 2.0 * r.i32();
    }

    detectionParams.local = r.i32();
    detectionParams.gap = r.i32();
    detectionParams.min_time = r.i32();
    detectionParams.max_time = r.i32();
    if (v >= 14)
        detectionParams.init_vel = r.f64();
    detectionParams.min_speed = v >= 7 ? r.f64() : r.i32() / divisor;
    detectionParams.min_slope = r.f64();
    if (v >= 3 && v <= 14)
        r.skip(8);
    if (v <= 16)
        r.skip(25);
    if (v >= 13 && v <= 16)
        r.skip(4);
    if (v >= 4)
        durationMs = r.u32();

    // Taken right after the last header field, because the records of old versions are read
    // through the same reader and would move the position on.
    const quint64 headerEnd = r.position();
    // An error reported by the system is told apart from a file that merely ends too early, which
    // gets the message about truncation below.
    if (!file.readError().isEmpty())
        return readFailed(file, path);
    if (r.failed() || fileSize < headerEnd)
        return fail(VexaString(loadName)
                    + VexaString("file (%1) is truncated: it has %2 bytes, the header of version "
                                 "%3 needs %4")
                          .arg(path)
                          .arg(number(fileSize))
                          .arg(v)
                          .arg(number(headerEnd)));
    // The counts come from the file: check them against its size before allocating.
    const quint64 needed = headerEnd + quint64(saccadeCount) * storedSaccadeLength(v)
        + quint64(blinkCount) * quint64(blinkSize);
    // A version 16 file with 100 saccades needs 16525 + 100 * 76 = 24125 bytes. The sum is formed
    // in 64 bits, so even the largest 32-bit counts cannot wrap it. Extra bytes at the end are
    // accepted.
    if (fileSize < needed)
        return fail(VexaString(loadName)
                    + VexaString("file (%1) is truncated or damaged: %2 saccades and %3 blinks "
                                 "need %4 bytes, the file has %5")
                          .arg(path)
                          .arg(saccadeCount)
                          .arg(blinkCount)
                          .arg(number(needed))
                          .arg(number(fileSize)));
    // Placed behind the size check, so the counts handed out are ones the file is long enough to
    // hold.
    if (countsOnly) {
        countsOnly->saccades = saccadeCount;
        countsOnly->blinks = blinkCount;
        return true;
    }

    saccades.resize(saccadeCount);
    // From version 17 each block of a saccade is stored in full, whatever the mode, so there is
    // nothing to convert.
    if (v >= 17) {
        for (VexaSaccade &s : saccades)
            for (SaccadeEye &e : s.eyes)
                readSaccadeEye(file, e);
    } else {
        // Relies on the sampling fields read above; convertRawSaccade() needs the rate in Hz.
        const double fs = samplingRate();
        for (VexaSaccade &s : saccades) {
            readOldSaccade(r, v, divisor, s.eyes[0]);
            if (rawValues)
                convertRawSaccade(s.eyes[0], channels[0].factor, fs);
            // These records keep the one signal's amplitude only, raw or in
            // the signal's units: it is the saccade's either way.
            s.eyes[0].amplitude = s.eyes[0].amplitudeH;
        }
    }
    blinks.resize(blinkCount);
    for (BlinkRecord &b : blinks)
        readBlink(file, b);
    // Also covers the records read directly through file, since failed() asks the file for its
    // errors as well.
    if (r.failed())
        return readFailed(file, path);
    return true;
}

bool VexaSaccHeader::save()
{
    lastError.clear();
    lastReason.clear();
    if (fileName.isEmpty())
        return fail(VexaString(saveName) + "file name is empty!");
    // Passes the member itself by reference, so in saveAs() path is this object's fileName.
    // saveAs() must therefore not change fileName before its last use of path.
    return saveAs(fileName);
}

bool VexaSaccHeader::saveAs(const VexaString &path)
{
    lastError.clear();
    // One more than the largest qint32, so that the inclusive test in saccadeFault() lets an end
    // of 2147483647 through. The true sample count is not known here, so saves refuse just
    // negative, reversed or non-finite records.
    lastReason.clear();
    // A record that a 32-bit sample number can hold.
    const qint64 anySample = qint64(std::numeric_limits<qint32>::max()) + 1;
    // All saccades are checked before a file is opened, so a refused record leaves the target
    // untouched. The message counts saccades from 1.
    for (size_t i = 0; i < saccades.size(); ++i) {
        const SaccadeFault fault = saccadeFault(saccades[i], mode, anySample);
        if (fault != NoFault)
            return fail(VexaString(saveAsName)
                        + VexaString(fault == NotFinite
                                         ? "saccade %1 holds a value that is not a finite number, "
                                           "file (%2) not written"
                                         : "saccade %1 spans no samples, file (%2) not written")
                              .arg(number(i + 1))
                              .arg(path));
    }
    // Written beside the target and renamed over it, so the old file stays whole
    // until the new one is complete. A link is followed to the file it names;
    // a file the user may not write is refused.
    ReplacementFile replacement(path.toQString());
    if (!replacement.isOpen())
        return fail(VexaString(saveAsName) + VexaString("can't open file (%1)").arg(path),
                    VexaString(replacement.errorString()));
    const QByteArray tempBytes = QFile::encodeName(replacement.path());

    BinaryFile file;
    if (!file.open(VexaString(tempBytes.constData()), BinaryFile::WriteMode))
        return fail(VexaString(saveAsName) + VexaString("can't open file (%1)").arg(path),
                    file.openError());
    errno = 0; // what a failed write or close leaves here is its reason

    file.writeUInt32(magicNumber)
        .writeUInt32(currentVersion)
        .writeUInt32(headerSize(currentVersion));
    bool written = writeText(file, dataFileAbsolute, absoluteField);
    // writeText() stands before written on purpose: the other way round, the short circuit would
    // skip this field after an earlier failure.
    written = writeText(file, dataFileRelative, relativeField) && written;
    written = writeText(file, notes, notesField) && written;
    file.writeUInt8(blinksFromHorizontal ? 1 : 0)
        .writeUInt32(quint32(saccades.size()))
        .writeUInt32(quint32(blinks.size()))
        .writeUInt32(samplingPeriodMs)
        .writeUInt32(samplingSamples)
        .writeUInt32(mode);
    for (int b : storedBlockOrder)
        file.writeUInt32(quint32(channels[size_t(b)].signalIndex));
    for (int b : storedBlockOrder)
        file.writeUInt64(toBits(channels[size_t(b)].factor));
    for (int b : storedBlockOrder)
        file.writeUInt64(toBits(channels[size_t(b)].offset));
    file.writeUInt32(quint32(detectionParams.local))
        .writeUInt32(quint32(detectionParams.gap))
        .writeUInt32(quint32(detectionParams.min_time))
        .writeUInt32(quint32(detectionParams.max_time))
        .writeUInt64(toBits(detectionParams.init_vel))
        .writeUInt64(toBits(detectionParams.min_speed))
        .writeUInt64(toBits(detectionParams.min_slope))
        .writeUInt32(durationMs);
    // All blocks are written, including those the mode does not use, because the records have a
    // fixed length.
    for (const VexaSaccade &s : saccades)
        for (const SaccadeEye &e : s.eyes)
            writeSaccadeEye(file, e);
    for (const BlinkRecord &b : blinks)
        writeBlink(file, b);

    // The check value leaves out 4096 bytes of the header, so they are added back: a file without
    // records must end at 12445 + 4096 = 16541 in version 19.
    const quint64 expected = quint64(headerSize(currentVersion)) + 4096
        + quint64(saccades.size()) * 3 * saccadeEyeSize + quint64(blinks.size()) * blinkSize;
    // The position shows whether the code above wrote as many bytes as the format demands; it has
    // to be asked before the file is closed.
    written = written && !file.hasError() && file.pos() == qint64(expected);
    // close() comes first so that it runs even after a failed write. Its result counts, because
    // buffered data may not reach the disk until then.
    written = file.close() && written;
    // Saved at once, since building the message strings may itself change errno.
    const int error = errno;
    if (!written)
        return fail(VexaString(saveAsName) + VexaString("writing file (%1) failed").arg(path),
                    error != 0 ? VexaString(std::strerror(error)) : VexaString());
    // The target is replaced here and not before, once the new file is complete and closed; each
    // earlier return leaves the old one in place.
    if (!replacement.commit()) {
        const VexaString reason(replacement.errorString());
        return fail(VexaString(saveAsName)
                        + VexaString("can't replace file (%1): %2").arg(path).arg(reason),
                    reason);
    }
    // Set after the replacement has succeeded, so a failed save under a new name leaves later
    // calls of save() on the old one.
    fileName = path;
    return true;
}
