#ifndef BDFCONVERTER_H
#define BDFCONVERTER_H

// Reads EDF and BDF recordings (16- and 24-bit samples) and converts them
// into data files: one data record becomes one packet, one channel one signal.
// Files from other programs are hostile input: every count is checked against
// sane bounds and against the file's length before anything is allocated.
// Needs Qt Core and the data core only.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

class QDataStream;

// One channel of the header, its texts simplified as read.
struct BdfChannel
{
    QString m_sLabel;
    QString m_sTransducer;
    QString m_sDimension;
    QString m_sPhysMin;
    QString m_sPhysMax;
    QString m_sDigMin;
    QString m_sDigMax;
    QString m_sPrefiltering;
    QString m_sSamples;
    QString m_sReserved;
    bool m_bStatus = false; // the trigger/status channel: unsigned, never calibrated
    double m_fPhysMin = 0.0;
    double m_fPhysMax = 0.0;
    int m_nDigMin = 0;
    int m_nDigMax = 0;
    int m_nSamples = 0; // per data record
    double m_fGain = 1.0; // digital units per physical unit
    bool m_bOwnDevice = false; // recorded by our own recorder
};

// Per channel, the samples of one data record.
using BdfRecordBuffer = std::vector<std::vector<qint32>>;

class BdfConverter
{
public:
    // Bounds that a sound file stays within.
    static constexpr int MaxChannels = 255; // what a data file's signal table holds
    static constexpr int MaxSamplesPerRecord = 1 << 24;
    // Raw units our own recorder's samples are shifted by.
    static constexpr qint32 OwnDeviceShift = 2048;

    BdfConverter();

    // Reads and checks the header; false with errorString() at the first fault.
    bool parseHeader(const QString &path);
    // Writes records first..last (last -1: to the end) as a data file. The
    // file is written beside outputPath and renamed into place. Records the
    // header declares but the file lacks are not converted: warningString()
    // then says so while the result is still true.
    // Its memory is checked first (convertBytes); where the system refuses
    // it all the same, the conversion stops with the memory refusal and no
    // file is left.
    bool convert(const QString &outputPath, int first = 0, int last = -1);
    // What convert() holds at once, however many records there are: one
    // record's bytes as read, its samples decoded (a 32-bit number each) and
    // the packet encoded from them. A new buffer of the conversion adds here.
    quint64 convertBytes() const;

    QString errorString() const { return m_sError; }
    QString warningString() const { return m_sWarning; }

    // Sizes the buffer for one record; false (and empty) without a parsed header.
    bool prepareRecordBuffer(BdfRecordBuffer &buffer) const;
    // Decodes record `record` from the stream's device into the buffer (which
    // prepareRecordBuffer sized). Bytes beyond the end of the file read as
    // zero; false then, when the device cannot be read or without a parsed header.
    bool readRecord(QDataStream &in, int record, BdfRecordBuffer &buffer);

    // The signal rate of a channel as an exact pair: freqSamples samples per
    // periodMs milliseconds (whole records of 0.0625 s give 32 per 125 ms).
    void channelFrequency(int channel, quint32 *freqSamples, quint32 *periodMs) const;

    // What parseHeader read.
    QString idCode() const { return m_sIdCode; }
    QString idText() const { return m_sIdText; }
    QString patient() const { return m_sPatient; }
    QString recording() const { return m_sRecording; }
    QString startDate() const { return m_sStartDate; }
    QString startTime() const { return m_sStartTime; }
    QString dataFormat() const { return m_sDataFormat; }
    const QList<BdfChannel> &channels() const { return m_listChannels; }
    QDateTime startDateTime() const { return m_dtStart; }
    int headerBytes() const { return m_nHeaderBytes; }
    int recordCount() const { return m_nRecordCount; }
    double recordDuration() const { return m_fRecordDuration; }
    int channelCount() const { return m_nChannelCount; }
    qint64 recordSize() const { return m_nRecordSize; }
    bool is24Bit() const { return m_b24Bit; }
    QString sourceFile() const { return m_sSourceFile; }

    // The start date's two-digit year: "00" to "79" are 2000 to 2079, "80" to
    // "99" 1980 to 1999. Invalid when the text is not "dd.MM.yy".
    static QDate parseStartDate(const QString &text);
    static QTime parseStartTime(const QString &text);

private:
    bool fail(const QString &message);
    bool convertRecords(const QString &outputPath, int first, int last);
    bool parseChannels(const QByteArray &header);
    void decodeRecord(const uchar *bytes, BdfRecordBuffer &buffer) const;
    void encodePacket(const BdfRecordBuffer &buffer, uchar *out) const;

    QString m_sIdCode;
    QString m_sIdText;
    QString m_sPatient;
    QString m_sRecording;
    QString m_sStartDate;
    QString m_sStartTime;
    QString m_sHeaderBytes;
    QString m_sDataFormat;
    QString m_sRecordCount;
    QString m_sRecordDuration;
    QString m_sChannelCount;
    QList<BdfChannel> m_listChannels;
    QDateTime m_dtStart;
    int m_nHeaderBytes = 0;
    int m_nRecordCount = 0;
    double m_fRecordDuration = 0.0;
    int m_nChannelCount = 0;
    qint64 m_nRecordSize = 0;
    bool m_b24Bit = false;
    QString m_sError;
    QString m_sWarning;
    QString m_sSourceFile;
    bool m_bParsed = false; // parseHeader succeeded

    // The record duration in milliseconds as an exact fraction.
    quint64 m_nDurationNum = 0;
    quint64 m_nDurationDen = 1;
    // The bytes of the record readRecord is decoding.
    std::vector<uchar> m_raw;
};

#endif // BDFCONVERTER_H
