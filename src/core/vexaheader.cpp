/*
 * Converts the header of a vexa data file between its stored bytes and a VexaHeader, for versions
 * 3 to CurrentVersion and the older 2.0 form. load reads field by field through FieldReader, whose
 * failure flag stays set, so a short file needs testing in a few places only; without the magic
 * number it tries loadFormat20. toBytes writes the same fields in the same order through
 * ByteWriter, and headerSize adds up their sizes, so these three must change together. m_version
 * decides which fields exist and how wide they are. The rate and count methods work from the
 * signal descriptors and the packet count.
 */
#include "vexaheader.h"

#include "binaryfile.h"
#include "datetime.h"
#include "vexaerror.h"

#include <QDataStream>
#include <QTextCodec>
#include <cstring>

namespace {

// Reads header fields from a stream without going past the end of the file:
// a damaged header then fails instead of filling fields with garbage.
class FieldReader
{
public:
    FieldReader(BinaryFile &file, quint64 available)
        : m_file(file)
        , m_remaining(available)
    {
    }

    bool ok() const { return m_ok; }
    quint64 remaining() const { return m_remaining; }

    // Reads in the file's current byte order. Once take has failed, every later number is 0 and
    // every later text empty, so a caller may read on and ask ok() afterwards.
    template<typename T> T number()
    {
        T v = 0;
        if (take(sizeof(T)))
            read(&v);
        return v;
    }
    quint8 u8() { return number<quint8>(); }
    quint16 u16() { return number<quint16>(); }
    quint32 u32() { return number<quint32>(); }
    double f64()
    {
        // Read as an integer so that the file's byte order applies, then copied bit for bit; a
        // cast would convert the value instead.
        const quint64 bits = number<quint64>();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // A fixed-size text field: its bytes up to the first zero.
    VexaString fixedText(int size)
    {
        // The whole field is consumed whatever the text's length, which keeps the next field in
        // place. A text that fills the field has no zero in the file; the string's own terminator
        // ends it.
        std::string bytes(size_t(size), '\0');
        if (!take(quint64(size)) || m_file.readRaw(&bytes[0], size) != size)
            return fail();
        return VexaString(bytes.c_str());
    }
    // An old-form text: a byte count, then 16-bit units of which the low byte counts.
    VexaString oldText(bool *tooLong)
    {
        const quint32 length = u32();
        // A length of 0xFFFFFFFF is no failure: it means no text with no bytes following, as
        // QDataStream writes a null QString.
        if (!m_ok || length == 0xFFFFFFFF)
            return VexaString();
        // Checked before the buffer is made, so a damaged length cannot ask for gigabytes. Later
        // reads fail at once, so the length kept for load's message stays that of the first bad
        // text.
        if (length > m_remaining) {
            *tooLong = true;
            m_badLength = length;
            return fail();
        }
        std::string units(length, '\0');
        if (!take(length) || (length > 0 && m_file.readRaw(&units[0], int(length)) != int(length)))
            return fail();
        // The low byte is the second of each pair: the bytes 00 41 00 42, a length of 4, give
        // "AB". An odd last byte is consumed and dropped.
        std::string text(length / 2, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = units[2 * i + 1];
        return VexaString(text);
    }
    quint32 badLength() const { return m_badLength; }

private:
    void read(quint8 *v) { m_file.readUInt8(v); }
    void read(quint16 *v) { m_file.readUInt16(v); }
    void read(quint32 *v) { m_file.readUInt32(v); }
    void read(quint64 *v) { m_file.readUInt64(v); }
    // Every read asks here first. Comparing before subtracting matters: the unsigned count would
    // otherwise wrap to a huge remainder.
    bool take(quint64 n)
    {
        if (!m_ok || n > m_remaining) {
            m_ok = false;
            return false;
        }
        m_remaining -= n;
        return true;
    }
    VexaString fail()
    {
        m_ok = false;
        return VexaString();
    }

    BinaryFile &m_file;
    quint64 m_remaining;
    bool m_ok = true;
    quint32 m_badLength = 0;
};

// Builds the header bytes in big-endian order (little-endian for the old "2.0" form).
class ByteWriter
{
public:
    explicit ByteWriter(bool littleEndian = false)
        : m_little(littleEndian)
    {
    }
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u16(quint16 v) { put(v, 2); }
    void u32(quint32 v) { put(v, 4); }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        put(bits, 8);
    }
    void fixedText(const VexaString &text, int size)
    {
        // fieldText returns at most size bytes, so the padding count cannot go negative. The zeros
        // give the field its full size, which headerSize counts on.
        const VexaString held = VexaHeader::fieldText(text, size);
        m_bytes.append(held.c_str(), held.length());
        m_bytes.append(QByteArray(size - held.length(), '\0'));
    }
    // Each byte widened as a signed 8-bit number into a 16-bit unit.
    void oldText(const VexaString &text)
    {
        // The count is in bytes, two per character. A byte E9 goes out as FFE9, and
        // FieldReader::oldText gets E9 back from the low byte.
        u32(quint32(2 * text.length()));
        for (int i = 0; i < text.length(); ++i)
            u16(quint16(qint16(qint8(text[i]))));
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    void put(quint64 v, int n)
    {
        for (int i = 0; i < n; ++i) {
            // For n = 4 the shifts run 24, 16, 8, 0 in big-endian order and 0, 8, 16, 24 in
            // little-endian.
            const int shift = 8 * (m_little ? i : n - 1 - i);
            m_bytes.append(char((v >> shift) & 0xFF));
        }
    }

    QByteArray m_bytes;
    bool m_little;
};

bool isValidSampleSize(quint32 size)
{
    return size == 1 || size == 2 || size == 4 || size == 8;
}

} // namespace

VexaHeader::VexaHeader()
{
    reset();
}

VexaHeader::~VexaHeader() = default;

// Gives an empty header of the current version, stamped with the present time. It clears
// m_lastError too, so an error text must be set after this call.
void VexaHeader::reset()
{
    m_version = CurrentVersion;
    m_sourceName.clear();
    m_description.clear();
    m_technicalParameters.clear();
    m_storingProgram.clear();
    m_signals.clear();
    m_packetCount = 0;
    m_lastError.clear();
    setDateTimeNow();
}

bool VexaHeader::load(const VexaString &fileName)
{
    BinaryFile file;
    if (!file.open(fileName, BinaryFile::ReadMode)) {
        reset();
        m_lastError = VexaString("VexaHeader::load(const VexaString&) - opening file %1 failed (%2)")
                          .arg(fileName)
                          .arg(file.openError());
        return false;
    }
    return load(file);
}

// Reads from the file's current position, which need not be 0. After false the header may be
// partly filled with what was read before the failure.
bool VexaHeader::load(BinaryFile &file)
{
    reset();
    const qint64 start = file.pos();
    const quint64 fileSize = file.size();
    // A position past the end would make the unsigned count of available bytes below wrap.
    if (start < 0 || quint64(start) > fileSize) {
        m_lastError = "VexaHeader::load(BinaryFile&) - file not open";
        return false;
    }
    file.setByteOrder(BinaryFile::BigEndian);
    FieldReader in(file, fileSize - quint64(start));
    const VexaString tooShort("VexaHeader::load(BinaryFile&) - the file ends inside the header");

    if (in.u32() != Magic) {
        // The bytes just read as the magic number are the marker of the 2.0 form, so they have to
        // be read again, in the other byte order.
        if (!file.seek(start))
            return false;
        file.setByteOrder(BinaryFile::LittleEndian);
        return loadFormat20(file);
    }
    m_version = in.u32();
    in.u32(); // stored header size: recomputed from the contents
    // Asked before the version check: a missing version reads as 0 and would be reported as
    // unsupported, not as a short file.
    if (!in.ok()) {
        m_lastError = tooShort;
        return false;
    }
    const quint32 v = m_version;
    if (v < 3 || v > CurrentVersion) {
        m_lastError = VexaString("VexaHeader::load(BinaryFile&) - unsupported version (%1)").arg(v);
        return false;
    }

    // Shared by all old-form texts, which occur in versions 3 to 5, and asked after the loop. From
    // version 6 on the texts are fixed fields.
    bool tooLong = false;
    if (v >= 6) {
        m_storingProgram = in.fixedText(StoringProgramSize);
        m_description = in.fixedText(DescriptionSize);
    } else {
        m_storingProgram = in.oldText(&tooLong);
        m_description = in.oldText(&tooLong);
    }
    if (v >= 12)
        m_technicalParameters = in.fixedText(TechnicalParametersSize);
    m_day = in.u8();
    m_month = in.u8();
    m_year = in.u16();
    m_hour = in.u8();
    m_minute = in.u8();
    // A field that the version does not store must not be read, or all that follows would shift;
    // it gets a set value instead.
    m_second = v >= 4 ? in.u8() : 0;
    m_msec = v >= 11 ? in.u16() : 0;
    const unsigned count = in.u8();
    m_signals.resize(in.ok() ? count : 0);

    for (unsigned i = 0; i < m_signals.size() && in.ok(); ++i) {
        SignalDescriptor &s = m_signals[i];
        if (v >= 6) {
            s.name = in.fixedText(NameSize);
            s.shortName = in.fixedText(ShortNameSize);
        } else {
            s.name = in.oldText(&tooLong);
            s.shortName = in.oldText(&tooLong);
        }
        // Before version 5 the rate is stored as samples per second alone, hence a period of 1000
        // ms.
        s.freqPeriodMs = v >= 5 ? in.u32() : 1000;
        s.freqSamples = in.u32();
        if (v >= 9) {
            s.valueType = in.u32();
            s.samplesPerPacket = in.u32();
            s.sampleSize = in.u32();
        } else {
            s.valueType = in.u8();
            s.samplesPerPacket = in.u8();
            s.sampleSize = in.u8();
        }
        s.calibFactor = 1.0;
        // In versions 4 to 7 a stored 0.004 becomes 250. Zero, negative values and those up to
        // 1e-7 stay as stored, so nothing is divided by zero. Version 3 has no factor and keeps
        // 1.0.
        if (v >= 4) {
            s.calibFactor = in.f64();
            // Versions 4 to 7 store the reciprocal of large factors.
            if (v <= 7 && s.calibFactor > 1e-7 && s.calibFactor < 1.0)
                s.calibFactor = 1.0 / s.calibFactor;
        }
        if (v >= 6)
            s.calibUnit = in.fixedText(UnitSize);
        else if (v >= 4)
            s.calibUnit = in.oldText(&tooLong);
        // Before version 7 there is no flag, and having a unit is what marks a signal as
        // calibrated.
        s.calibrated = v >= 7 ? in.u8() != 0 : !s.calibUnit.isEmpty();
        s.calibOffset = v >= 10 ? in.f64() : 0.0;
        // Leaves before the checks below: missing fields read as 0 and would be reported as an
        // invalid sample size instead of a short file.
        if (!in.ok())
            break;

        if (!isValidSampleSize(s.sampleSize)) {
            m_lastError = VexaString("VexaHeader::load(BinaryFile&) - invalid sample size (%1) of "
                                     "signal %2")
                              .arg(s.sampleSize)
                              .arg(i);
            return false;
        }
        // frameFrequency divides by samplesPerPacket and freqPeriodMs, and framePeriod by the
        // resulting rate, so a zero in any of the three fields is refused here and below.
        if (s.samplesPerPacket == 0) {
            m_lastError = VexaString("VexaHeader::load(BinaryFile&) - invalid number of samples "
                                     "per packet (%1) of signal %2")
                              .arg(s.samplesPerPacket)
                              .arg(i);
            return false;
        }
        if (s.freqPeriodMs == 0 || s.freqSamples == 0) {
            m_lastError
                = VexaString("VexaHeader::load(BinaryFile&) - invalid frequency (%1 samples "
                             "per %2 ms) of signal %3")
                      .arg(s.freqSamples)
                      .arg(s.freqPeriodMs)
                      .arg(i);
            return false;
        }
    }
    m_packetCount = in.u32();
    // A text that is too long clears ok() as well, so this test has to come first for its own
    // message to be given.
    if (tooLong) {
        m_lastError = VexaString("VexaHeader::load(BinaryFile&) - text length (%1) exceeds the "
                                 "file size")
                          .arg(in.badLength());
        return false;
    }
    if (!in.ok()) {
        m_lastError = tooShort;
        return false;
    }
    return true;
}

// The 2.0 header is 8 bytes, a marker and the packet count; the signals and texts are filled in
// from constants.
bool VexaHeader::loadFormat20(BinaryFile &file)
{
    reset();
    file.setByteOrder(BinaryFile::LittleEndian);
    // Makes the hasError calls below tell of these reads only.
    file.clearError();
    quint32 marker = 0;
    quint32 packets = 0;
    file.readUInt32(&marker);
    if (file.hasError() || marker != Format20Marker) {
        m_lastError = "VexaHeader::load(BinaryFile&) - not a vexa data file";
        return false;
    }
    file.readUInt32(&packets);
    if (file.hasError()) {
        m_lastError = "VexaHeader::load(BinaryFile&) - the file ends inside the header";
        return false;
    }

    struct Old
    {
        const char *name;
        const char *shortName;
        quint32 hz;
        quint32 samplesPerPacket;
    };
    // Each row comes to 250 packets a second: 1000 / 4, 250 / 1 or 4000 / 16. frameFrequency needs
    // this agreement, since it asks the first signal only. A packet holds 34 samples of 4 bytes,
    // 136 bytes in all.
    static const Old table[10] = {{"Eye movement - horizontal", "eyex", 1000, 4},
                                  {"Eye movement - vertical", "eyey", 1000, 4},
                                  {"Oxygenated hemoglobine", "oxy", 250, 1},
                                  {"Total hemoglobine", "hemo", 250, 1},
                                  {"Acceleration x", "accx", 250, 1},
                                  {"Acceleration y", "accy", 250, 1},
                                  {"Battery power", "volt", 250, 1},
                                  {"Ambient light", "lit", 250, 1},
                                  {"Microphone", "mic", 4000, 16},
                                  {"Conscious attention mode", "mode", 1000, 4}};
    m_version = 2;
    m_storingProgram = "VexaMonitor ver. 2.0";
    m_description = "Vexa data converted from the file which was saved in format 2.0";
    // This form stores no date or time, so the present time set by reset is overwritten with
    // zeros.
    setDate(0, 0, 0);
    setTime(0, 0, 0, 0);
    m_signals.resize(10);
    for (unsigned i = 0; i < 10; ++i) {
        SignalDescriptor &s = m_signals[i];
        s.index = i;
        s.name = table[i].name;
        s.shortName = table[i].shortName;
        s.freqPeriodMs = 1000;
        s.freqSamples = table[i].hz;
        s.valueType = 1;
        s.samplesPerPacket = table[i].samplesPerPacket;
        s.sampleSize = 4;
        s.calibrated = false;
        s.calibFactor = 1.0;
        s.calibOffset = 0.0;
    }
    m_packetCount = packets;
    return true;
}

QByteArray VexaHeader::toBytes() const
{
    const quint32 v = m_version;
    // Only the packet count is kept in this form. Signals and texts are not written, and
    // loadFormat20 supplies its constants for them on the next load.
    if (v < 3) {
        ByteWriter out(true);
        out.u32(Format20Marker);
        out.u32(m_packetCount);
        return out.bytes();
    }
    ByteWriter out;
    out.u32(Magic);
    out.u32(v);
    out.u32(quint32(headerSize()));
    if (v >= 6) {
        out.fixedText(m_storingProgram, StoringProgramSize);
        out.fixedText(m_description, DescriptionSize);
    } else {
        out.oldText(m_storingProgram);
        out.oldText(m_description);
    }
    if (v >= 12)
        out.fixedText(m_technicalParameters, TechnicalParametersSize);
    out.u8(m_day);
    out.u8(m_month);
    out.u16(m_year);
    out.u8(m_hour);
    out.u8(m_minute);
    if (v >= 4)
        out.u8(m_second);
    if (v >= 11)
        out.u16(m_msec);
    out.u8(quint8(m_signals.size()));
    for (const SignalDescriptor &s : m_signals) {
        if (v >= 6) {
            out.fixedText(s.name, NameSize);
            out.fixedText(s.shortName, ShortNameSize);
        } else {
            out.oldText(s.name);
            out.oldText(s.shortName);
        }
        if (v >= 5)
            out.u32(s.freqPeriodMs);
        out.u32(s.freqSamples);
        if (v >= 9) {
            out.u32(s.valueType);
            out.u32(s.samplesPerPacket);
            out.u32(s.sampleSize);
        } else {
            out.u8(quint8(s.valueType));
            out.u8(quint8(s.samplesPerPacket));
            out.u8(quint8(s.sampleSize));
        }
        // The counterpart of the reciprocal in load, for the same versions: a factor of 250 goes
        // out as 0.004.
        if (v >= 4)
            out.f64((v <= 7 && s.calibFactor > 1.0) ? 1.0 / s.calibFactor : s.calibFactor);
        if (v >= 6)
            out.fixedText(s.calibUnit, UnitSize);
        else if (v >= 4)
            out.oldText(s.calibUnit);
        if (v >= 7)
            out.u8(s.calibrated ? 1 : 0);
        if (v >= 10)
            out.f64(s.calibOffset);
    }
    out.u32(m_packetCount);
    return out.bytes();
}

bool VexaHeader::save(BinaryFile &file) const
{
    if (m_version < 3)
        file.setByteOrder(BinaryFile::LittleEndian);
    const QByteArray bytes = toBytes();
    // The bytes are already in their final order; a short write gives false.
    return file.writeRaw(bytes.constData(), bytes.size()) == bytes.size();
}

bool VexaHeader::save(QDataStream &stream) const
{
    const QByteArray bytes = toBytes();
    // writeRawData puts no length in front and ignores the stream's byte order, so the file gets
    // exactly what toBytes built.
    return stream.writeRawData(bytes.constData(), bytes.size()) == bytes.size()
        && stream.status() == QDataStream::Ok;
}

// Must equal the length of what toBytes writes, which stores this number in the header. The sizes
// are literals, so a changed field size constant has to be followed here. Version 12 takes 2202
// bytes plus 261 for each signal: two signals make 2724.
quint64 VexaHeader::headerSize() const
{
    const quint32 v = m_version;
    if (v < 3)
        return 8;
    // Magic, version and header size take 12 bytes. Before version 6 two text counts of 4 bytes
    // make that 20, with two bytes per character on top; from 6 on, 1164 includes both fixed
    // texts.
    quint64 size
        = v < 6 ? 20 + 2 * quint64(m_storingProgram.length() + m_description.length()) : 1164;
    if (v >= 12)
        size += 1024;
    // Day, month, hour and minute take one byte each, the year two.
    size += 6;
    if (v >= 4)
        size += 1;
    if (v >= 11)
        size += 2;
    size += 1;
    for (const SignalDescriptor &s : m_signals) {
        size += v < 6 ? 8 + 2 * quint64(s.name.length() + s.shortName.length()) : 160;
        // freqSamples alone before version 5, with freqPeriodMs beside it from then on. The three
        // fields counted next widen from one byte to four in version 9.
        size += v < 5 ? 4 : 8;
        size += v < 9 ? 3 : 12;
        // The factor takes 8 bytes; the unit is a 4-byte count with two bytes per character before
        // version 6, and a fixed field after.
        if (v >= 4)
            size += v < 6 ? 8 + 4 + 2 * quint64(s.calibUnit.length()) : 72;
        if (v >= 7)
            size += 1;
        if (v >= 10)
            size += 8;
    }
    return size + 4;
}

quint64 VexaHeader::frameSize() const
{
    quint64 size = 0;
    for (const SignalDescriptor &s : m_signals)
        size += quint64(s.sampleSize) * s.samplesPerPacket;
    return size;
}

// Packets per second by the first signal, so the other signals must come to the same rate. With
// 1000 samples per 1000 ms and 4 in a packet it is 250, and framePeriod gives 4 ms.
double VexaHeader::frameFrequency() const
{
    // fatalError does not return, so front() is not reached without a signal.
    if (m_signals.empty())
        VexaError::fatalError("VexaHeader::frameFrequency() - no signals");
    const SignalDescriptor &s = m_signals.front();
    return double(s.freqSamples) * 1000.0 / double(s.freqPeriodMs) / double(s.samplesPerPacket);
}

double VexaHeader::framePeriod() const
{
    return 1000.0 / frameFrequency();
}

double VexaHeader::signalFrequency(unsigned i) const
{
    if (i >= m_signals.size())
        VexaError::fatalError("VexaHeader::signalFrequency() - invalid signal index");
    const SignalDescriptor &s = m_signals[i];
    // The period allows rates below one: 1 sample per 2000 ms is 0.5 Hz, for which signalMSecs
    // gives 2000.
    return double(s.freqSamples) * 1000.0 / double(s.freqPeriodMs);
}

double VexaHeader::signalMSecs(unsigned i) const
{
    if (i >= m_signals.size())
        VexaError::fatalError("VexaHeader::signalMSecs() - invalid signal index");
    return 1000.0 / signalFrequency(i);
}

quint64 VexaHeader::signalSampleCount(unsigned i) const
{
    if (i >= m_signals.size())
        VexaError::fatalError("VexaHeader::signalSampleCount() - invalid signal index");
    // Widened before the multiplication: 16 samples in each of 300,000,000 packets make
    // 4,800,000,000, more than 32 bits hold.
    return quint64(m_signals[i].samplesPerPacket) * m_packetCount;
}

// Returns a copy, so a change to it reaches the header only through setSignal. An invalid index
// ends in fatalError; getSignal answers false instead and leaves its descriptor untouched.
SignalDescriptor VexaHeader::signal(unsigned i) const
{
    if (i >= m_signals.size()) {
        const VexaString text("VexaHeader::signal(unsigned int) - invalid signal index (signal "
                              "index is %1, signal count is %2)");
        VexaError::fatalError(text.arg(i).arg(signalCount()).c_str());
    }
    return m_signals[i];
}

bool VexaHeader::getSignal(unsigned i, SignalDescriptor &descriptor) const
{
    if (i >= m_signals.size())
        return false;
    descriptor = m_signals[i];
    return true;
}

// The descriptor is stored as given. The rate methods divide by its freqPeriodMs and
// samplesPerPacket, so the caller must keep both above zero.
bool VexaHeader::setSignal(unsigned i, const SignalDescriptor &descriptor)
{
    if (i >= m_signals.size())
        return false;
    m_signals[i] = descriptor;
    return true;
}

// Shrinking drops descriptors from the end; growing adds default ones, to be filled through
// setSignal.
bool VexaHeader::setSignalCount(unsigned n)
{
    m_signals.resize(n);
    return m_signals.size() == n;
}

// A name at the start of a signal's name beats one further inside, so the second pass runs only
// when no signal matched in the first. Within a pass the order of the signals decides, not that of
// the names: in the 2.0 table, "Total" and "Oxygenated" together give 2, the oxygen signal.
// Without a match the result is -1.
int VexaHeader::findSignal(const std::list<VexaString> &names) const
{
    for (size_t i = 0; i < m_signals.size(); ++i) {
        for (const VexaString &name : names) {
            if (m_signals[i].name.startsWith(name, true))
                return int(i);
        }
    }
    for (size_t i = 0; i < m_signals.size(); ++i) {
        for (const VexaString &name : names) {
            if (m_signals[i].name.indexOf(name) >= 0)
                return int(i);
        }
    }
    return -1;
}

void VexaHeader::setDate(quint8 day, quint8 month, quint16 year)
{
    m_day = day;
    m_month = month;
    m_year = year;
}

void VexaHeader::setTime(quint8 hour, quint8 minute, quint8 second, quint16 msec)
{
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    m_msec = msec;
}

namespace {

void setDateOf(VexaHeader &h, const DateTime &d)
{
    h.setDate(quint8(d.day()), quint8(d.month()), quint16(d.year()));
}

void setTimeOf(VexaHeader &h, const DateTime &d)
{
    h.setTime(quint8(d.hour()), quint8(d.minute()), quint8(d.second()), quint16(d.millisecond()));
}

} // namespace

void VexaHeader::setDateNow()
{
    setDateOf(*this, DateTime());
}

void VexaHeader::setTimeNow()
{
    setTimeOf(*this, DateTime());
}

void VexaHeader::setDateTimeNow()
{
    // One reading of the clock serves both parts; with two, a change of day in between could pair
    // the old date with the new time.
    const DateTime now;
    setDateOf(*this, now);
    setTimeOf(*this, now);
}

VexaString VexaHeader::dateString() const
{
    // Only the month is padded: 3 May 2024 gives 3/05/2024.
    return VexaString("%1/%2/%3").arg(int(m_day)).arg(int(m_month), 2, 10, '0').arg(int(m_year));
}

VexaString VexaHeader::timeString() const
{
    return VexaString("%1:%2:%3.%4")
        .arg(int(m_hour), 2, 10, '0')
        .arg(int(m_minute), 2, 10, '0')
        .arg(int(m_second), 2, 10, '0')
        .arg(int(m_msec), 3, 10, '0');
}

bool VexaHeader::supports(int feature) const
{
    // Indexed by feature number, each entry being the lowest version that has the feature. Feature
    // 12 needs version 11; feature 2, with 0, is there even in the 2.0 form. A new entry also
    // needs the array size and the range check below raised.
    static const quint32 minimumVersion[29] = {
        6, 3, 0,  3, 3, 3,  3, 3, 3, 3, // 0..9
        3, 4, 11, 3, 3, 3,  3, 5, 5, 3, // 10..19
        3, 3, 4,  7, 4, 10, 4, 3, 12 // 20..28
    };
    if (feature < 0 || feature > 28)
        return false;
    return m_version >= minimumVersion[feature];
}

VexaString VexaHeader::fieldText(const VexaString &text, int size, bool *cut)
{
    // Set for either outcome, so the caller need not initialise it.
    if (cut)
        *cut = text.length() > size;
    if (text.length() <= size)
        return text;
    // Back to where a character of the local code page begins (UTF-8 takes
    // up to 4 bytes for one, so does GB18030): a prefix that decodes and
    // encodes to itself ends at a character's end.
    QTextCodec *codec = QTextCodec::codecForLocale();
    const std::string &bytes = text.toStdString();
    // Tries at most four lengths, from size down to size - 3. In UTF-8, with size 4 and the bytes
    // 61 62 63 C3 A9, the first four end inside a character and do not come back the same; the
    // first three do, and "abc" is returned.
    for (int n = size; n >= 0 && n > size - 4; --n) {
        const QByteArray prefix(bytes.data(), n);
        if (codec->fromUnicode(codec->toUnicode(prefix)) == prefix)
            return VexaString(bytes.substr(0, size_t(n)));
    }
    // Reached when none of the prefixes survives the round trip, as with bytes that are not valid
    // in the code page; the text is then cut at exactly size bytes.
    return VexaString(bytes.substr(0, size_t(size)));
}
