/*
 * Keeps one signal's samples in whichever of ten typed vectors m_type selects, and reaches that
 * vector through withVector(). The order of calls is allocate(), then storePackets() or
 * readPackets() for runs of packets, addSummary() for their parts and finish(); after that
 * setTo(), at() and audioBytes() read the result. Threads may store different packets at once
 * because each writes its own range of the vector, which is sized beforehand, and its own summary
 * part.
 */
#include "signalsamples.h"

#include "largevector.h"
#include "plotdeck4/plot.h"
#include "vexareader.h"
#include "vexavalue.h"

#include <QtEndian>
#include <limits>
#include <type_traits>

SignalSamples::Type SignalSamples::typeFor(quint32 valueKind, quint32 sampleSize)
{
    // An integer size without a case, such as 3 bytes, drops out of its inner switch and ends at
    // the Double below.
    switch (valueKind) {
    case 1:
        switch (sampleSize) {
        case 1:
            return Int8;
        case 2:
            return Int16;
        case 4:
            return Int32;
        case 8:
            return Int64;
        }
        break;
    case 2:
        switch (sampleSize) {
        case 1:
            return UInt8;
        case 2:
            return UInt16;
        case 4:
            return UInt32;
        case 8:
            return UInt64;
        }
        break;
    case 3:
        return sampleSize == 4 ? Float : Double;
    }
    return Double;
}

int SignalSamples::byteSize(Type type)
{
    // Indexed by Type, so the entries must stay in the order of the enum: Int16 is 2 and gives 2
    // bytes, Float is 8 and gives 4.
    static const int sizes[] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8};
    return sizes[type];
}

bool SignalSamples::canBeAudio(Type type)
{
    // Relies on the order of the enum: the comparison takes in indexes 0 to 5 and leaves out the
    // 64-bit integers and Double.
    return type <= UInt32 || type == Float;
}

// f is compiled for all ten vector types and must return nothing, so callers bring results out
// through captured references.
template<typename Self, typename F> void SignalSamples::withVector(Self &self, F &&f)
{
    switch (self.m_type) {
    case Int8:
        return f(self.m_i8);
    case UInt8:
        return f(self.m_u8);
    case Int16:
        return f(self.m_i16);
    case UInt16:
        return f(self.m_u16);
    case Int32:
        return f(self.m_i32);
    case UInt32:
        return f(self.m_u32);
    case Int64:
        return f(self.m_i64);
    case UInt64:
        return f(self.m_u64);
    case Float:
        return f(self.m_f);
    case Double:
        return f(self.m_d);
    }
}

namespace {

// Where the samples are stored. The vector is never shared while it is
// filled, so writing through its constant data is writing its own; asking
// for data() instead would look at its sharing on every call, from every thread.
template<typename T> T *storage(const QVector<T> &v)
{
    return const_cast<T *>(v.constData());
}

} // namespace

// For Double this is (2147483647 - 64) / 8 = 268435447 samples.
qint64 SignalSamples::mostSamples(Type type)
{
    // QVector keeps its size and its bytes within int.
    return (std::numeric_limits<int>::max() - 64) / byteSize(type);
}

bool SignalSamples::allocate(Type type, qint64 count)
{
    *this = SignalSamples();
    // Set after the reset and before the check, so a refused count leaves an empty object of the
    // requested type.
    m_type = type;
    if (count < 0 || count > mostSamples(type))
        return false;
    // Room only: each sample's memory is first touched when it is stored,
    // by the thread that stores it, and its block is summarised right after,
    // while it is in the cache.
    bool made = true;
    withVector(*this, [&](auto &v) {
        using Sample = std::remove_cv_t<std::remove_reference_t<decltype(v.at(0))>>;
        // The cast cannot cut the count, which was checked against mostSamples(). The samples hold
        // no defined values until they are stored.
        v = uninitializedVector<Sample>(int(count));
        made = v.size() == int(count);
    });
    m_summary.reserve(count);
    return made;
}

int SignalSamples::size() const
{
    int n = 0;
    withVector(*this, [&n](const auto &v) { n = v.size(); });
    return n;
}

bool SignalSamples::storePackets(const VexaReader &reader, int signal, const unsigned char *packets,
                                 quint64 first, int count, PlotSummary &part)
{
    bool stored = false;
    // Only the memory of these packets' samples is written: nothing else
    // changes, so threads storing other packets meet nowhere.
    withVector(*this, [&](const auto &v) {
        using Sample = std::remove_cv_t<std::remove_reference_t<decltype(v.at(0))>>;
        const auto decode = reader.runDecoder<Sample>(signal);
        const quint64 perPacket = reader.samplesPerPacket(signal);
        // With 10 samples per packet, first 3 and count 2 give start 30 and n 20, the samples 30
        // to 49.
        const quint64 start = first * perPacket;
        const quint64 n = quint64(count) * perPacket;
        // Compared by subtraction because start + n could wrap around; the test of start before it
        // keeps size - start from going below zero.
        if (!decode || start > quint64(v.size()) || n > quint64(v.size()) - start)
            return;
        const quint64 frame = reader.frameSize();
        const unsigned char *in = packets + reader.offsetInPacket(signal);
        Sample *const begin = storage(v) + start;
        Sample *out = begin;
        // The input moves on by a whole frame to the same signal in the next packet, the output
        // only by this signal's samples, so they end up adjacent.
        for (int k = 0; k < count; ++k, in += frame, out += perPacket)
            decode(in, perPacket, out);
        part.reserve(qint64(n));
        part.add(begin, int(n));
        stored = true;
    });
    return stored;
}

bool SignalSamples::readPackets(VexaReader &reader, int signal, quint64 first, int count,
                                PlotSummary &part)
{
    bool read = false;
    withVector(*this, [&](const auto &v) {
        using Sample = std::remove_cv_t<std::remove_reference_t<decltype(v.at(0))>>;
        // The same range and bounds test as in storePackets(), but each value is converted on its
        // own, which needs no run decoder.
        const quint64 perPacket = reader.samplesPerPacket(signal);
        const quint64 start = first * perPacket;
        const quint64 n = quint64(count) * perPacket;
        if (start > quint64(v.size()) || n > quint64(v.size()) - start)
            return;
        Sample *const begin = storage(v) + start;
        Sample *out = begin;
        // On failure some samples of the range may already be written, but part has not been given
        // them.
        if (!reader.forEachSample(signal, start, n,
                                  [&out](const VexaValue &value) { *out++ = value.as<Sample>(); }))
            return;
        part.add(begin, int(n));
        read = true;
    });
    return read;
}

void SignalSamples::finish()
{
    // Reads the whole vector, so all samples must be stored and all parts appended before this
    // call.
    withVector(*this, [this](const auto &v) { m_summary.finish(v.constData(), v.size()); });
}

void SignalSamples::store(int index, const VexaValue &value)
{
    withVector(*this, [&](auto &v) {
        using Sample = std::remove_cv_t<std::remove_reference_t<decltype(v.at(0))>>;
        // Writable indexing looks at the sharing on each call and would copy a vector shared with
        // the plot. The summary is not updated here.
        v[index] = value.as<Sample>();
    });
}

double SignalSamples::at(int index) const
{
    double value = 0.0;
    // 64-bit integers beyond 2^53 may be rounded by the conversion to double.
    withVector(*this, [&](const auto &v) { value = double(v.at(index)); });
    return value;
}

void SignalSamples::setTo(Plot &plot) const
{
    // The plot receives a copy of the summary, so this object keeps its own and can be handed over
    // again.
    withVector(*this, [&](const auto &v) { plot.setData(v, PlotSummary(m_summary)); });
}

template<typename T> static QByteArray littleEndian(const QVector<T> &v)
{
    // Left uninitialised because the conversion overwrites every byte.
    QByteArray bytes(v.size() * int(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian<T>(v.constData(), v.size(), bytes.data());
    return bytes;
}

template<typename T> static QByteArray raisedBy8(const QVector<T> &v)
{
    // Straight into the bytes: a day's microphone is over a gigabyte, and a
    // raised copy beside them would double that for a while.
    QByteArray bytes(v.size() * int(sizeof(T)), Qt::Uninitialized);
    uchar *out = reinterpret_cast<uchar *>(bytes.data());
    for (int i = 0; i < v.size(); ++i) {
        // Computed in 32 bits, where even 65535 * 8 = 524280 fits, and only then limited to T: a
        // qint16 of 1000 becomes 8000, while 5000 gives 40000 and is held at 32767.
        const qint32 value = qint32(v.at(i)) * 8;
        const T raised = T(
            qBound<qint32>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max()));
        qToLittleEndian<T>(raised, out + qint64(i) * qint64(sizeof(T)));
    }
    return bytes;
}

// Converts every type, also those canBeAudio() turns down, so whether the bytes can be played has
// to be asked there.
QByteArray SignalSamples::audioBytes() const
{
    switch (m_type) {
    case Int8:
        return littleEndian(m_i8);
    case UInt8:
        return littleEndian(m_u8);
    case Int16:
        return raisedBy8(m_i16);
    case UInt16:
        return raisedBy8(m_u16);
    case Int32:
        return littleEndian(m_i32);
    case UInt32:
        return littleEndian(m_u32);
    case Int64:
        return littleEndian(m_i64);
    case UInt64:
        return littleEndian(m_u64);
    case Float:
        return littleEndian(m_f);
    case Double:
        return littleEndian(m_d);
    }
    return QByteArray();
}
