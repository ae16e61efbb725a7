#ifndef SIGNALSAMPLES_H
#define SIGNALSAMPLES_H

// The samples of one signal in their stored width, stored packet by packet
// with the block summary of them built on the way, handed to its plot, plus
// the audio form of a microphone signal.

#include "plotdeck4/plotsummary.h"

#include <QByteArray>
#include <QVector>

class Plot;
class VexaReader;
class VexaValue;

class SignalSamples
{
public:
    // The shared sample-type index: 0 int8, 1 uint8, 2 int16, 3 uint16,
    // 4 int32, 5 uint32, 6 int64, 7 uint64, 8 float, 9 double.
    enum Type { Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double };

    // The index for a value kind (1 signed, 2 unsigned, 3 float) and a sample
    // size in bytes; every other combination is read as double.
    static Type typeFor(quint32 valueKind, quint32 sampleSize);
    static int byteSize(Type type);
    // Whether samples of that type can be played: integers of 8 to 32 bits
    // and single floats.
    static bool canBeAudio(Type type);

    // The most samples of the type one signal holds: a vector keeps its
    // bytes within 2 GiB (a 16-bit signal of 8 kHz, 37.3 hours).
    static qint64 mostSamples(Type type);
    // Makes room for count samples of the type without touching their memory
    // yet; false when they cannot be held in memory.
    bool allocate(Type type, qint64 count);
    Type type() const { return m_type; }
    int size() const;

    // Storing the samples of whole packets [first, first + count) in their
    // place, decoded into the stored width, with their whole blocks folded
    // into part, the summary of those samples. Several threads may store a
    // signal's packets at once, each its own packets into its own part; the
    // parts are then joined in packet order with addSummary() and the summary
    // ended with finish(). Every part but the last must hold whole blocks.
    // From the packets as VexaReader::readPackets() gives them, a run per
    // packet; false, with nothing stored, when the samples convert only one by one.
    bool storePackets(const VexaReader &reader, int signal, const unsigned char *packets,
                      quint64 first, int count, PlotSummary &part);
    // The same through the reader's window. False, with the reader's
    // lastError(), where the file cannot give them (it was cut meanwhile).
    bool readPackets(VexaReader &reader, int signal, quint64 first, int count, PlotSummary &part);
    void addSummary(const PlotSummary &part) { m_summary.append(part); }
    // Summarises the last partial blocks once every sample is there.
    void finish();
    // One sample, as the reader gives it.
    void store(int index, const VexaValue &value);

    // Gives the samples and their summary to the plot; the plot shares them.
    void setTo(Plot &plot) const;
    double at(int index) const;

    // The samples as little-endian PCM, one after another in their own
    // width; 16-bit samples are raised by three bits, saturating.
    QByteArray audioBytes() const;

private:
    Type m_type = Double;
    QVector<qint8> m_i8;
    QVector<quint8> m_u8;
    QVector<qint16> m_i16;
    QVector<quint16> m_u16;
    QVector<qint32> m_i32;
    QVector<quint32> m_u32;
    QVector<qint64> m_i64;
    QVector<quint64> m_u64;
    QVector<float> m_f;
    QVector<double> m_d;
    PlotSummary m_summary;

    // Calls f with the vector of the stored type (const when self is).
    template<typename Self, typename F> static void withVector(Self &self, F &&f);
};

#endif // SIGNALSAMPLES_H
