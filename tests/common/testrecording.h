#ifndef TESTRECORDING_H
#define TESTRECORDING_H

// Writes data files byte by byte from the file layout, independently of the
// program's own header writer, so a mistake shared by our reader and writer
// still shows. Every sample encodes its (signal, index) so that an offset or
// byte-order slip gives a wrong value, and damaged variants can be asked for.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <vector>

namespace TestRecording {

// One entry of the signal table, as stored.
struct Channel
{
    QByteArray name;
    QByteArray shortName;
    QByteArray unit;
    quint32 periodMs = 1000;
    quint32 samples = 1000; // samples per periodMs
    quint32 valueType = 1; // 0 object, 1 signed, 2 unsigned, 3 float
    quint32 samplesPerPacket = 4;
    quint32 sampleSize = 2;
    bool calibrated = false;
    double factor = 1.0;
    double offset = 0.0;
    // Given samples in stored units, rounded and clamped to the sample type;
    // past their end the last one repeats. Empty: samples encode (signal, index).
    std::vector<double> values;
};

// A signal with the usual defaults (no calibration).
Channel channel(const char *name, const char *shortName, quint32 samples, quint32 periodMs,
                quint32 valueType, quint32 samplesPerPacket, quint32 sampleSize);

struct Recording
{
    quint32 version = 12; // 3..12; 2 or below: the little-endian "2.0" variant
    QByteArray storingProgram = "Test recorder 1.0";
    QByteArray description = "Generated test recording";
    QByteArray technicalParameters = "Sensor\tIR-3\nGain\t12";
    quint8 day = 5, month = 3;
    quint16 year = 2014;
    quint8 hour = 9, minute = 5, second = 7;
    quint16 msec = 45;
    QVector<Channel> channels;
    quint32 packetCount = 10;

    // Damage: how many packets are written (-1: packetCount), bytes of one
    // more packet after them, a stored length for the old-form storing-program
    // text (-1: its real length), and a cut of the whole file (-1: none).
    qint64 packetsWritten = -1;
    int trailingBytes = 0;
    qint64 storingProgramLength = -1;
    qint64 truncateAt = -1;
};

enum class Damage {
    TruncatedHeader,
    MissingPackets,
    PartialLastPacket,
    HugeTextLength,
    SampleSize3,
    ZeroSamplesPerPacket,
    ZeroFrequencyPeriod,
    HugePacketCount
};

// A signal of given samples (see Channel::values), one packet per
// samplesPerPacket of them.
Channel valueChannel(const char *name, quint32 samples, quint32 periodMs, quint32 valueType,
                     quint32 samplesPerPacket, quint32 sampleSize, std::vector<double> values);

// Six signals of every kind and size (int16 x4, uint8 x1, float x2, double x1,
// int32 x2 and uint64 x1 per packet: 41 bytes), in the version given.
Recording standard(quint32 version = 12);
// The "2.0" variant with its fixed table of ten int32 signals.
Recording format20(quint32 packets);
// A copy of r with one kind of damage (old-form text damage switches to version 5).
Recording damaged(Recording r, Damage damage);

QByteArray headerBytes(const Recording &r);
QByteArray fileBytes(const Recording &r);
bool writeFile(const QString &path, const Recording &r);
// Writes r as folder/name and returns the path (a warning when that failed).
QString writeInto(const QString &folder, const Recording &r, const QString &name = "rec.vexa");
int frameSize(const Recording &r);
// Writes r's header and a file as long as its packets, which are left as
// holes: a recording of days that takes no disk, all its samples 0.
bool writeSparse(const QString &path, const Recording &r);

// Packets that hold every given sample of every signal.
quint32 packetsFor(const Recording &r);

// The stored bits of sample `index` of signal `signal` (sampleSize bytes, in host order).
quint64 rawSample(const Recording &r, int signal, quint64 index);
// The value a reader must give for it.
double expectedValue(const Recording &r, int signal, quint64 index);

// Appends packets [first, first + count) of r to out (for large files written in pieces).
void appendPackets(const Recording &r, quint64 first, quint64 count, QByteArray &out);

} // namespace TestRecording

#endif // TESTRECORDING_H
