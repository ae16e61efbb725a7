#ifndef VEXAHEADER_H
#define VEXAHEADER_H

// The header of a data file (*.vexa) in all its versions: the recording's
// texts, date and time, the signal table and the packet count.

#include "vexastring.h"

#include <QByteArray>
#include <QtGlobal>
#include <list>
#include <vector>

class BinaryFile;
class QDataStream;

// One entry of the signal table.
struct SignalDescriptor
{
    // A signal's kind outside 0..3 reads as this.
    static constexpr quint32 UnknownValueType = 255;
    static quint32 valueTypeFromInt(int type)
    {
        return (type >= 0 && type <= 3) ? quint32(type) : UnknownValueType;
    }

    quint32 index = 0; // in memory only, never stored
    VexaString name;
    VexaString shortName;
    quint32 freqPeriodMs = 0; // freqSamples samples per freqPeriodMs milliseconds
    quint32 freqSamples = 0;
    quint32 valueType = 0; // ValueType
    quint32 samplesPerPacket = 0;
    quint32 sampleSize = 0; // bytes: 1, 2, 4 or 8
    bool calibrated = false;
    double calibFactor = 0.0; // raw units per physical unit
    double calibOffset = 0.0; // raw value of physical zero
    VexaString calibUnit;
};

class VexaHeader
{
public:
    static constexpr quint32 Magic = 0xF9D72C0A;
    static constexpr quint32 Format20Marker = 0xFFFFFFFE;
    static constexpr quint32 CurrentVersion = 12;
    static constexpr unsigned MaxSignals = 255;
    // Sizes of the fixed-size text fields.
    static constexpr int StoringProgramSize = 128;
    static constexpr int DescriptionSize = 1024;
    static constexpr int TechnicalParametersSize = 1024;
    static constexpr int NameSize = 128;
    static constexpr int ShortNameSize = 32;
    static constexpr int UnitSize = 64;

    // The text as a fixed-size text field of `size` bytes holds it: cut, where
    // longer, at the end of the last character that fits whole (never inside
    // one); cut, when given, tells whether anything was left out.
    static VexaString fieldText(const VexaString &text, int size, bool *cut = nullptr);

    VexaHeader();
    ~VexaHeader();
    VexaHeader(const VexaHeader &) = default;
    VexaHeader &operator=(const VexaHeader &) = default;

    // An empty version-12 header stamped with the local date and time now.
    void reset();

    // Reads a header from the stream's position; the stream is left at the
    // first packet. A damaged or foreign header gives false and lastError().
    bool load(BinaryFile &file);
    bool load(const VexaString &fileName);
    bool loadFormat20(BinaryFile &file);
    // Writes the header in the format of its version; false when a write failed.
    bool save(BinaryFile &file) const;
    bool save(QDataStream &stream) const;
    // The bytes save() writes.
    QByteArray toBytes() const;

    // Sizes and offsets are 64-bit: a damaged table must not wrap around.
    quint64 headerSize() const;
    quint64 frameSize() const;
    double frameFrequency() const;
    double framePeriod() const;
    double signalFrequency(unsigned i) const;
    double signalMSecs(unsigned i) const;
    quint64 signalSampleCount(unsigned i) const;

    unsigned signalCount() const { return unsigned(m_signals.size()); }
    const std::vector<SignalDescriptor> &signalList() const { return m_signals; }
    SignalDescriptor signal(unsigned i) const;
    bool getSignal(unsigned i, SignalDescriptor &descriptor) const;
    bool setSignal(unsigned i, const SignalDescriptor &descriptor);
    bool setSignalCount(unsigned n);
    int findSignal(const std::list<VexaString> &names) const;

    quint32 version() const { return m_version; }
    void setVersion(quint32 version) { m_version = version; }
    VexaString sourceName() const { return m_sourceName; }
    void setSourceName(const VexaString &name) { m_sourceName = name; }
    VexaString description() const { return m_description; }
    void setDescription(const VexaString &text) { m_description = text; }
    VexaString technicalParameters() const { return m_technicalParameters; }
    void setTechnicalParameters(const VexaString &text) { m_technicalParameters = text; }
    VexaString storingProgram() const { return m_storingProgram; }
    void setStoringProgram(const VexaString &text) { m_storingProgram = text; }

    quint8 day() const { return m_day; }
    quint8 month() const { return m_month; }
    quint16 year() const { return m_year; }
    quint8 hour() const { return m_hour; }
    quint8 minute() const { return m_minute; }
    quint8 second() const { return m_second; }
    quint16 msec() const { return m_msec; }
    void setDate(quint8 day, quint8 month, quint16 year);
    void setTime(quint8 hour, quint8 minute, quint8 second, quint16 msec);
    void setDateNow();
    void setTimeNow();
    // The stamp of a new file: date and time of day from one reading of the
    // clock, so that one taken at midnight is never a day early.
    void setDateTimeNow();
    VexaString dateString() const;
    VexaString timeString() const;

    quint32 packetCount() const { return m_packetCount; }
    void setPacketCount(quint32 count) { m_packetCount = count; }

    bool supports(int feature) const;

    // Why the last load failed; empty after a successful one.
    const VexaString &lastError() const { return m_lastError; }

private:
    quint32 m_version = CurrentVersion;
    VexaString m_sourceName;
    VexaString m_description;
    VexaString m_technicalParameters;
    VexaString m_storingProgram;
    quint8 m_day = 0;
    quint8 m_month = 0;
    quint16 m_year = 0;
    quint8 m_hour = 0;
    quint8 m_minute = 0;
    quint8 m_second = 0;
    quint16 m_msec = 0;
    std::vector<SignalDescriptor> m_signals;
    quint32 m_packetCount = 0;
    VexaString m_lastError;
};

#endif // VEXAHEADER_H
