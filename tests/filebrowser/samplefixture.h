#ifndef SAMPLEFIXTURE_H
#define SAMPLEFIXTURE_H

// Data files whose samples a test chooses (counter sequences, values at the
// edges of their types), written byte by byte after the generated header, and
// an output device that fails like a full disk.

#include "testrecording.h"

#include <QBuffer>
#include <QFile>
#include <QVector>
#include <cstring>

namespace SampleFixture {

inline quint64 floatBits(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    return bits;
}

inline quint64 doubleBits(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    return bits;
}

// A counter sequence: count values from first on, one a packet, modulo m.
inline QVector<quint64> counting(quint64 first, int count, quint64 m)
{
    QVector<quint64> out;
    for (int i = 0; i < count; ++i)
        out << (first + quint64(i)) % m;
    return out;
}

// The header of r (its packetCount as set) and packets built from values:
// values[s] holds every sample of signal s in order, each stored in the low
// sampleSize bytes, big-endian (little-endian for the "2.0" variant).
inline QByteArray recordingBytes(const TestRecording::Recording &r,
                                 const QVector<QVector<quint64>> &values)
{
    QByteArray out = TestRecording::headerBytes(r);
    const bool little = r.version < 3;
    for (quint32 p = 0; p < r.packetCount; ++p) {
        for (int s = 0; s < r.channels.size(); ++s) {
            const TestRecording::Channel &c = r.channels.at(s);
            for (quint32 j = 0; j < c.samplesPerPacket; ++j) {
                const quint64 v = values.at(s).value(int(p * c.samplesPerPacket + j));
                for (quint32 b = 0; b < c.sampleSize; ++b) {
                    const quint32 shift = 8 * (little ? b : c.sampleSize - 1 - b);
                    out.append(char(quint8(v >> shift)));
                }
            }
        }
    }
    return out;
}

inline bool writeRecording(const QString &path, const TestRecording::Recording &r,
                           const QVector<QVector<quint64>> &values)
{
    QFile f(path);
    const QByteArray bytes = recordingBytes(r, values);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A buffer that takes `limit` bytes and then refuses every write; with
// failSeek it also refuses to go back to the start.
class FailingDevice : public QBuffer
{
public:
    explicit FailingDevice(qint64 limit, bool failSeek = false)
        : m_limit(limit)
        , m_failSeek(failSeek)
    {
    }
    bool seek(qint64 pos) override
    {
        if (m_failSeek && pos == 0 && QBuffer::pos() != 0)
            return false;
        return QBuffer::seek(pos);
    }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_written + len > m_limit)
            return -1;
        m_written += len;
        return QBuffer::writeData(data, len);
    }

private:
    qint64 m_limit;
    bool m_failSeek;
    qint64 m_written = 0;
};

} // namespace SampleFixture

#endif // SAMPLEFIXTURE_H
