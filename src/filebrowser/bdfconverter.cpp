#include "bdfconverter.h"

#include "fileread.h"
#include "filewrite.h"
#include "memorycheck.h"
#include "vexaheader.h"
#include "writeall.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

constexpr int FixedHeaderSize = 256;
constexpr int HeaderBytesPerChannel = 256;
constexpr quint64 MaxU32 = std::numeric_limits<quint32>::max();

// A header field: its bytes as ISO 8859-1, one byte one character.
QString field(const QByteArray &bytes, int offset, int width)
{
    return QString::fromLatin1(bytes.constData() + offset, width);
}

bool parseInt(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

// QString::toDouble reads the C locale's form whatever the system's locale is.
bool parseFiniteDouble(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// A positive decimal number of seconds (digits, an optional point, an optional
// exponent) as an exact fraction of milliseconds num / den, both reduced.
// False for anything else, zero, or more than the 32 bits a signal's period holds.
bool exactMilliseconds(const QString &text, quint64 *num, quint64 *den)
{
    static const QRegularExpression form(
        QStringLiteral("^\\+?([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const QString whole = m.captured(1);
    const QString fraction = m.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    const QString digits = whole + fraction;
    // The field is 8 characters wide, so the digits fit in 64 bits; a longer
    // text never comes from a header.
    if (digits.size() > 18)
        return false;
    quint64 mantissa = digits.toULongLong();
    if (mantissa == 0)
        return false;
    bool ok = true;
    const int exponent = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt(&ok);
    if (!ok)
        return false;
    // milliseconds = mantissa x 10^power
    const qint64 power = qint64(exponent) - fraction.size() + 3;
    quint64 denominator = 1;
    if (power >= 0) {
        for (qint64 i = 0; i < power; ++i) {
            mantissa *= 10;
            if (mantissa > MaxU32)
                return false;
        }
    } else {
        if (power < -18)
            return false;
        for (qint64 i = 0; i < -power; ++i)
            denominator *= 10;
    }
    const quint64 g = std::gcd(mantissa, denominator);
    *num = mantissa / g;
    *den = denominator / g;
    return *num / *den <= MaxU32;
}

// A fraction p / q close to num / den with both at most 32 bits: the last
// convergent of num / den's continued fraction that fits. False when none fits.
bool closestFraction(unsigned __int128 num, unsigned __int128 den, quint32 *p, quint32 *q)
{
    unsigned __int128 h1 = 1, h2 = 0, k1 = 0, k2 = 1;
    bool any = false;
    while (den != 0) {
        const unsigned __int128 a = num / den;
        const unsigned __int128 h = a * h1 + h2;
        const unsigned __int128 k = a * k1 + k2;
        if (h > MaxU32 || k > MaxU32)
            break;
        h2 = h1;
        h1 = h;
        k2 = k1;
        k1 = k;
        any = true;
        const unsigned __int128 rest = num - a * den;
        num = den;
        den = rest;
    }
    if (!any || h1 == 0)
        return false;
    *p = quint32(h1);
    *q = quint32(k1);
    return true;
}

// The rate of `samples` per record of num / den milliseconds as a pair.
bool frequencyPair(int samples, quint64 num, quint64 den, quint32 *freqSamples, quint32 *periodMs)
{
    if (samples < 1 || num == 0 || den == 0)
        return false;
    if (den == 1) {
        // Whole milliseconds: the record's own samples per record duration.
        *freqSamples = quint32(samples);
        *periodMs = quint32(num);
        return true;
    }
    const quint64 g = std::gcd(quint64(samples), num);
    const unsigned __int128 p = (unsigned __int128)(quint64(samples) / g) * den;
    const quint64 q = num / g;
    if (p <= MaxU32) {
        *freqSamples = quint32(p);
        *periodMs = quint32(q);
        return true;
    }
    return closestFraction(p, q, freqSamples, periodMs);
}

// 24-bit two's complement, least significant byte first.
inline qint32 signed24(const uchar *b)
{
    const qint32 v = qint32(b[0]) | (qint32(b[1]) << 8) | (qint32(b[2]) << 16);
    return (v ^ 0x800000) - 0x800000;
}

inline qint32 unsigned24(const uchar *b)
{
    return qint32(b[0]) | (qint32(b[1]) << 8) | (qint32(b[2]) << 16);
}

inline qint32 signed16(const uchar *b)
{
    return qint32(qint16(quint16(b[0] | (b[1] << 8))));
}

inline qint32 unsigned16(const uchar *b)
{
    return qint32(b[0] | (b[1] << 8));
}

// The data core's sample encoding of a channel: calibration maps the raw
// value stored onto the physical value exactly.
SignalDescriptor signalOf(const BdfChannel &c, int index, bool is24Bit)
{
    SignalDescriptor s;
    s.index = quint32(index);
    s.name = VexaString(c.m_sLabel + QStringLiteral(" (") + c.m_sTransducer + QStringLiteral(")"));
    s.shortName = VexaString(c.m_sLabel);
    // The 16-bit status channel holds unsigned bits: stored as such, it never
    // reads back negative.
    s.valueType = SignalDescriptor::valueTypeFromInt(c.m_bStatus && !is24Bit ? 2 : 1);
    s.samplesPerPacket = quint32(c.m_nSamples);
    s.sampleSize = is24Bit ? 4 : 2;
    const double shift = is24Bit && c.m_bOwnDevice ? BdfConverter::OwnDeviceShift : 0.0;
    const double factor = c.m_fGain;
    const double offset = double(c.m_nDigMin) - c.m_fPhysMin * factor + shift;
    s.calibrated = !c.m_bStatus && !(factor == 1.0 && offset == 0.0);
    s.calibFactor = s.calibrated ? factor : 1.0;
    s.calibOffset = s.calibrated ? offset : 0.0;
    s.calibUnit = s.calibrated ? VexaString(c.m_sDimension) : VexaString();
    return s;
}

} // namespace

BdfConverter::BdfConverter() = default;

bool BdfConverter::fail(const QString &message)
{
    m_sError = message;
    return false;
}

QDate BdfConverter::parseStartDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDate();
    // The year is made whole before the date is checked, so that 29.02.00
    // is a day of 2000, not an invalid one of 1900.
    int year = 1900 + m.captured(3).toInt();
    if (year < 1980)
        year += 100;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QTime BdfConverter::parseStartTime(const QString &text)
{
    return QTime::fromString(text, QStringLiteral("hh.mm.ss"));
}

bool BdfConverter::parseHeader(const QString &path)
{
    *this = BdfConverter();

    QFile file;
    QString reason;
    if (!openRegularFile(file, path, QIODevice::ReadOnly, &reason))
        return fail(QStringLiteral("Failed to open file %1 (%2)").arg(path, reason));
    const qint64 fileSize = file.size();
    if (fileSize < 2 * FixedHeaderSize)
        return fail(QStringLiteral(
            "The file contains no data or header is invalid (size < 512 bytes)"));
    m_sSourceFile = path;

    const QByteArray fixed = file.read(FixedHeaderSize);
    if (fixed.size() != FixedHeaderSize)
        return fail(QStringLiteral("Failed to read file %1").arg(path));

    m_sIdCode = field(fixed, 0, 1);
    const uchar code = uchar(fixed.at(0));
    if (code != 0xFF && m_sIdCode != QLatin1String("0"))
        return fail(QStringLiteral("Identification code not recognized (%1, hex 0x%2)")
                        .arg(m_sIdCode)
                        .arg(int(code), 2, 16, QLatin1Char('0')));
    m_sIdText = field(fixed, 1, 7).simplified();
    if (m_sIdText != QLatin1String("BIOSEMI") && !m_sIdText.isEmpty())
        return fail(QStringLiteral("Identification code not recognized (%1)").arg(m_sIdText));

    m_sPatient = field(fixed, 8, 80).simplified();
    m_sRecording = field(fixed, 88, 80).simplified();
    m_sStartDate = field(fixed, 168, 8).simplified();
    m_sStartTime = field(fixed, 176, 8).simplified();
    m_sHeaderBytes = field(fixed, 184, 8).simplified();
    m_sDataFormat = field(fixed, 192, 44).simplified();
    m_sRecordCount = field(fixed, 236, 8).simplified();
    m_sRecordDuration = field(fixed, 244, 8).simplified();
    m_sChannelCount = field(fixed, 252, 4).simplified();

    m_dtStart = QDateTime(parseStartDate(m_sStartDate), parseStartTime(m_sStartTime),
                          Qt::LocalTime);

    const QString headerBytesMessage
        = QStringLiteral("Incorrect value of header record bytes number (%1)").arg(m_sHeaderBytes);
    if (!parseInt(m_sHeaderBytes, &m_nHeaderBytes) || m_nHeaderBytes < FixedHeaderSize
        || m_nHeaderBytes > fileSize)
        return fail(headerBytesMessage);
    if (!parseInt(m_sRecordCount, &m_nRecordCount) || m_nRecordCount < 1)
        return fail(
            QStringLiteral("Incorrect value of data records number (%1)").arg(m_sRecordCount));
    bool ok = false;
    m_fRecordDuration = m_sRecordDuration.toDouble(&ok);
    if (!ok || !(m_fRecordDuration > 0.0)
        || !exactMilliseconds(m_sRecordDuration, &m_nDurationNum, &m_nDurationDen))
        return fail(QStringLiteral("Incorrect value of data record duration (%1)")
                        .arg(m_sRecordDuration));
    if (!parseInt(m_sChannelCount, &m_nChannelCount) || m_nChannelCount < 1
        || m_nChannelCount > MaxChannels)
        return fail(
            QStringLiteral("Incorrect value of channels number (%1)").arg(m_sChannelCount));
    // The channel fields must lie inside the header, and so inside the file.
    if (m_nHeaderBytes < HeaderBytesPerChannel * (m_nChannelCount + 1))
        return fail(headerBytesMessage);

    // BDF+ files carry their variant in the reserved field, with 24-bit samples all the same.
    m_b24Bit = m_sDataFormat == QLatin1String("24BIT") || m_sDataFormat == QLatin1String("BDF+C")
        || m_sDataFormat == QLatin1String("BDF+D");

    const QByteArray channelFields = file.read(qint64(HeaderBytesPerChannel) * m_nChannelCount);
    if (channelFields.size() != HeaderBytesPerChannel * m_nChannelCount)
        return fail(QStringLiteral("Failed to read file %1").arg(path));
    if (!parseChannels(channelFields))
        return false;

    const qint64 sampleBytes = m_b24Bit ? 3 : 2;
    m_nRecordSize = 0;
    for (const BdfChannel &c : qAsConst(m_listChannels))
        m_nRecordSize += qint64(c.m_nSamples) * sampleBytes;
    // What a record buffer takes is bounded by the file, not by the header's word.
    const qint64 dataBytes = fileSize - m_nHeaderBytes;
    if (m_nRecordSize > dataBytes)
        return fail(QStringLiteral("The file contains no complete data record (%1 bytes of data, "
                                   "%2 bytes per record)")
                        .arg(dataBytes)
                        .arg(m_nRecordSize));
    m_bParsed = true;
    return true;
}

bool BdfConverter::parseChannels(const QByteArray &fields)
{
    const int ns = m_nChannelCount;
    auto text = [&](int arrayOffset, int width, int channel) {
        return field(fields, arrayOffset * ns + width * channel, width).simplified();
    };
    for (int i = 0; i < ns; ++i) {
        BdfChannel c;
        c.m_sLabel = text(0, 16, i);
        c.m_sTransducer = text(16, 80, i);
        c.m_sDimension = text(96, 8, i);
        c.m_sPhysMin = text(104, 8, i);
        c.m_sPhysMax = text(112, 8, i);
        c.m_sDigMin = text(120, 8, i);
        c.m_sDigMax = text(128, 8, i);
        c.m_sPrefiltering = text(136, 80, i);
        c.m_sSamples = text(216, 8, i);
        c.m_sReserved = text(224, 32, i);
        c.m_bOwnDevice = c.m_sTransducer.contains(QLatin1String("Vexa Multisensor"));
        m_listChannels.append(c);
    }

    for (int i = 0; i < ns; ++i) {
        BdfChannel &c = m_listChannels[i];
        auto channelFail = [&](const char *what, const QString &value) {
            // One pass over the placeholders: a label holding "%1" stays as it is.
            return fail(QStringLiteral("Incorrect value of %1 (%2) for channel %3 (no %4)")
                            .arg(QLatin1String(what), value, c.m_sLabel, QString::number(i)));
        };
        if (!parseFiniteDouble(c.m_sPhysMin, &c.m_fPhysMin))
            return channelFail("physical minimum", c.m_sPhysMin);
        // Equal ends leave no range to scale by.
        if (!parseFiniteDouble(c.m_sPhysMax, &c.m_fPhysMax) || c.m_fPhysMax == c.m_fPhysMin)
            return channelFail("physical maximum", c.m_sPhysMax);
        if (!parseInt(c.m_sDigMin, &c.m_nDigMin))
            return channelFail("digital minimum", c.m_sDigMin);
        if (!parseInt(c.m_sDigMax, &c.m_nDigMax) || c.m_nDigMax == c.m_nDigMin)
            return channelFail("digital maximum", c.m_sDigMax);
        quint32 freqSamples = 0;
        quint32 periodMs = 0;
        if (!parseInt(c.m_sSamples, &c.m_nSamples) || c.m_nSamples < 1
            || c.m_nSamples > MaxSamplesPerRecord
            || !frequencyPair(c.m_nSamples, m_nDurationNum, m_nDurationDen, &freqSamples,
                              &periodMs))
            return channelFail("data record samples count", c.m_sSamples);
        c.m_fGain = (double(c.m_nDigMax) - double(c.m_nDigMin)) / (c.m_fPhysMax - c.m_fPhysMin);
        // Ranges so far apart that the scale or the offset overflow cannot be stored.
        const double offset = double(c.m_nDigMin) - c.m_fPhysMin * c.m_fGain;
        if (!std::isfinite(c.m_fGain) || c.m_fGain == 0.0 || !std::isfinite(offset))
            return channelFail("physical maximum", c.m_sPhysMax);
        c.m_bStatus = c.m_sLabel == QLatin1String("Status")
            && c.m_sDimension == QLatin1String("Boolean");
    }
    return true;
}

void BdfConverter::channelFrequency(int channel, quint32 *freqSamples, quint32 *periodMs) const
{
    *freqSamples = 0;
    *periodMs = 0;
    if (channel >= 0 && channel < m_listChannels.size())
        frequencyPair(m_listChannels[channel].m_nSamples, m_nDurationNum, m_nDurationDen,
                      freqSamples, periodMs);
}

bool BdfConverter::prepareRecordBuffer(BdfRecordBuffer &buffer) const
{
    // Counts of a header that failed its checks are not to be allocated.
    if (!m_bParsed) {
        buffer.clear();
        return false;
    }
    buffer.resize(size_t(m_listChannels.size()));
    for (int i = 0; i < m_listChannels.size(); ++i)
        buffer[size_t(i)].assign(size_t(m_listChannels[i].m_nSamples), 0);
    return true;
}

bool BdfConverter::readRecord(QDataStream &in, int record, BdfRecordBuffer &buffer)
{
    if (!m_bParsed) {
        buffer.clear();
        return false;
    }
    bool sized = buffer.size() == size_t(m_listChannels.size());
    for (int i = 0; sized && i < m_listChannels.size(); ++i)
        sized = buffer[size_t(i)].size() == size_t(m_listChannels[i].m_nSamples);
    if (!sized)
        prepareRecordBuffer(buffer);

    m_raw.resize(size_t(m_nRecordSize));
    qint64 got = 0;
    QIODevice *device = in.device();
    // A record whose offset would not fit in 64 bits lies beyond any file.
    const bool addressable = record >= 0
        && qint64(record) <= (std::numeric_limits<qint64>::max() - m_nHeaderBytes) / m_nRecordSize;
    if (device && addressable
        && device->seek(qint64(m_nHeaderBytes) + qint64(record) * m_nRecordSize)) {
        got = device->read(reinterpret_cast<char *>(m_raw.data()), m_nRecordSize);
        if (got < 0)
            got = 0;
    }
    // A record cut short decodes with zeros for its missing bytes.
    if (got < m_nRecordSize)
        std::memset(m_raw.data() + got, 0, size_t(m_nRecordSize - got));
    decodeRecord(m_raw.data(), buffer);
    return got == m_nRecordSize;
}

void BdfConverter::decodeRecord(const uchar *bytes, BdfRecordBuffer &buffer) const
{
    for (int ch = 0; ch < m_listChannels.size(); ++ch) {
        const BdfChannel &c = m_listChannels[ch];
        qint32 *out = buffer[size_t(ch)].data();
        const int n = c.m_nSamples;
        if (m_b24Bit) {
            if (c.m_bStatus) {
                for (int i = 0; i < n; ++i)
                    out[i] = unsigned24(bytes + 3 * i);
            } else {
                for (int i = 0; i < n; ++i)
                    out[i] = signed24(bytes + 3 * i);
            }
            bytes += 3 * qint64(n);
        } else {
            if (c.m_bStatus) {
                for (int i = 0; i < n; ++i)
                    out[i] = unsigned16(bytes + 2 * i);
            } else {
                for (int i = 0; i < n; ++i)
                    out[i] = signed16(bytes + 2 * i);
            }
            bytes += 2 * qint64(n);
        }
    }
}

void BdfConverter::encodePacket(const BdfRecordBuffer &buffer, uchar *out) const
{
    for (int ch = 0; ch < m_listChannels.size(); ++ch) {
        const BdfChannel &c = m_listChannels[ch];
        const qint32 *in = buffer[size_t(ch)].data();
        const int n = c.m_nSamples;
        if (m_b24Bit) {
            const qint32 shift = c.m_bOwnDevice ? OwnDeviceShift : 0;
            for (int i = 0; i < n; ++i)
                qToBigEndian(quint32(in[i] + shift), out + 4 * i);
            out += 4 * qint64(n);
        } else {
            for (int i = 0; i < n; ++i)
                qToBigEndian(quint16(in[i]), out + 2 * i);
            out += 2 * qint64(n);
        }
    }
}

quint64 BdfConverter::convertBytes() const
{
    // Counts of a header that failed its checks are no figure.
    if (!m_bParsed)
        return 0;
    quint64 samples = 0;
    for (const BdfChannel &c : m_listChannels)
        samples += quint64(qMax(0, c.m_nSamples));
    // A packet's samples are 4 bytes wide from 24-bit files, 2 from 16-bit
    // ones. The files' buffers and the allocator's own are a few MB whatever
    // the record.
    return quint64(qMax<qint64>(0, m_nRecordSize)) + samples * sizeof(qint32)
        + samples * (m_b24Bit ? 4 : 2) + 4000000;
}

bool BdfConverter::convert(const QString &outputPath, int first, int last)
{
    MemoryReservation memory;
    const QString refusal = MemoryCheck::reserve(memory, convertBytes());
    const QString noMemory = QStringLiteral("There is not enough memory to convert file %1.")
                                 .arg(QFileInfo(m_sSourceFile).fileName());
    if (!refusal.isEmpty())
        return fail(noMemory + QLatin1Char('\n') + refusal);
    bool converted = false;
    if (MemoryCheck::allocates([&] { converted = convertRecords(outputPath, first, last); }))
        return converted;
    // The new file was dropped as the failure unwound the conversion.
    std::vector<uchar>().swap(m_raw);
    return fail(noMemory + QLatin1Char('\n') + MemoryCheck::failedAllocationText());
}

bool BdfConverter::convertRecords(const QString &outputPath, int first, int last)
{
    m_sWarning.clear();
    if (!m_bParsed)
        return fail(QStringLiteral("Data file header not loaded!"));

    if (first < 0)
        first = 0;
    if (last < first || last >= m_nRecordCount)
        last = m_nRecordCount - 1;

    QFile in;
    QString reason;
    if (!openRegularFile(in, m_sSourceFile, QIODevice::ReadOnly | QIODevice::Unbuffered, &reason))
        return fail(QStringLiteral("Failed to open file %1 (%2)").arg(m_sSourceFile, reason));
    const QString source = QFileInfo(m_sSourceFile).canonicalFilePath();
    if (!source.isEmpty() && QFileInfo(outputPath).canonicalFilePath() == source)
        return fail(QStringLiteral("The output file is the input file %1").arg(outputPath));

    // Records the header declares but the file does not hold are not made up.
    const qint64 present
        = qMax<qint64>(0, (in.size() - m_nHeaderBytes) / qMax<qint64>(1, m_nRecordSize));
    const qint64 available = qMin<qint64>(present, m_nRecordCount);
    if (first > last || first >= available)
        return fail(QStringLiteral("No data records to convert (records %1 to %2 of %3 in the file)")
                        .arg(first)
                        .arg(last)
                        .arg(available));
    if (last >= available) {
        m_sWarning = QStringLiteral("The file ends after %1 of the %2 data records its header "
                                    "declares; %3 records were converted")
                         .arg(available)
                         .arg(m_nRecordCount)
                         .arg(available - first);
        last = int(available - 1);
    }

    SaveFile out(outputPath);
    QString refusal;
    if (!openSaveFile(out, QIODevice::WriteOnly, &refusal))
        return fail(QStringLiteral("Failed to open file %1 (%2)").arg(outputPath, refusal));
    // The new file takes its place when complete; otherwise, or when that
    // fails, it is dropped and the message names what the system found (a
    // full disk).
    const auto finish = [&](bool complete) {
        QString reason;
        if (commitSaveFile(out, complete, &reason))
            return true;
        return fail(QStringLiteral("Failed to write file %1 (%2)").arg(outputPath, reason));
    };

    VexaHeader header;
    header.setStoringProgram(VexaString("BDF/EDF->VEXA converter"));
    const QDate date = parseStartDate(m_sStartDate);
    const QTime time = parseStartTime(m_sStartTime);
    // A start that does not parse is stored as unknown (zeros), not as today.
    if (date.isValid())
        header.setDate(quint8(date.day()), quint8(date.month()), quint16(date.year()));
    else
        header.setDate(0, 0, 0);
    if (time.isValid())
        header.setTime(quint8(time.hour()), quint8(time.minute()), quint8(time.second()),
                       quint16(time.msec()));
    else
        header.setTime(0, 0, 0, 0);
    header.setPacketCount(quint32(last - first + 1));
    header.setSignalCount(unsigned(m_nChannelCount));
    QStringList description;
    for (int i = 0; i < m_nChannelCount; ++i) {
        const BdfChannel &c = m_listChannels[i];
        SignalDescriptor s = signalOf(c, i, m_b24Bit);
        frequencyPair(c.m_nSamples, m_nDurationNum, m_nDurationDen, &s.freqSamples,
                      &s.freqPeriodMs);
        header.setSignal(unsigned(i), s);
        description << c.m_sLabel + QStringLiteral(" : ") + c.m_sPrefiltering;
    }
    header.setDescription(VexaString(description.join(QStringLiteral(" <|> "))));

    QDataStream output(&out);
    if (!header.save(output))
        return finish(false);

    QDataStream input(&in);
    BdfRecordBuffer buffer;
    prepareRecordBuffer(buffer);
    std::vector<uchar> packet(size_t(header.frameSize()));
    const qint64 packetSize = qint64(packet.size());
    for (int r = first; r <= last; ++r) {
        if (!readRecord(input, r, buffer))
            return fail(QStringLiteral("Failed to read file %1").arg(m_sSourceFile));
        encodePacket(buffer, packet.data());
        if (!writeAll(out, reinterpret_cast<const char *>(packet.data()), packetSize))
            return finish(false);
    }
    return finish(output.status() == QDataStream::Ok);
}
