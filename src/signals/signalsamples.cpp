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
    static const int sizes[] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8};
    return sizes[type];
}

bool SignalSamples::canBeAudio(Type type)
{
    return type <= UInt32 || type == Float;
}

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

template<typename T> T valueAs(const VexaValue &value)
{
    if constexpr (std::is_same<T, qint8>::value)
        return value.toInt8();
    else if constexpr (std::is_same<T, quint8>::value)
        return value.toUInt8();
    else if constexpr (std::is_same<T, qint16>::value)
        return value.toInt16();
    else if constexpr (std::is_same<T, quint16>::value)
        return value.toUInt16();
    else if constexpr (std::is_same<T, qint32>::value)
        return value.toInt32();
    else if constexpr (std::is_same<T, quint32>::value)
        return value.toUInt32();
    else if constexpr (std::is_same<T, qint64>::value)
        return value.toInt64();
    else if constexpr (std::is_same<T, quint64>::value)
        return value.toUInt64();
    else if constexpr (std::is_same<T, float>::value)
        return value.toFloat();
    else
        return value.toDouble();
}

} // namespace

bool SignalSamples::allocate(Type type, qint64 count)
{
    *this = SignalSamples();
    m_type = type;
    const qint64 bytes = byteSize(type);
    // QVector keeps its size and its bytes within int.
    if (count < 0 || count > (std::numeric_limits<int>::max() - 64) / bytes)
        return false;
    // Room only: each sample's memory is first touched when it is stored,
    // and the summary reads it right after, while it is in the cache.
    withVector(*this, [count](auto &v) { reserveLarge(v, size_t(count)); });
    m_summary.reserve(count);
    return true;
}

int SignalSamples::size() const
{
    int n = 0;
    withVector(*this, [&n](const auto &v) { n = v.size(); });
    return n;
}

bool SignalSamples::append(VexaReader &reader, int signal, quint64 first, int count)
{
    bool read = true;
    withVector(*this, [&](auto &v) {
        using T = std::remove_reference_t<decltype(v.at(0))>;
        using Sample = std::remove_cv_t<T>;
        const int at = v.size();
        // Zeroed and then stored while the same lines are in the cache.
        v.resize(at + count);
        Sample *out = v.data() + at;
        read = reader.forEachSample(signal, first, quint64(count),
                                    [&out](const VexaValue &value) { *out++ = valueAs<Sample>(value); });
        if (!read)
            v.resize(at);
        else
            m_summary.add(v.constData(), v.size());
    });
    return read;
}

void SignalSamples::append(const VexaValue &value)
{
    withVector(*this, [&](auto &v) {
        using Sample = std::remove_cv_t<std::remove_reference_t<decltype(v.at(0))>>;
        v.append(valueAs<Sample>(value));
        m_summary.add(v.constData(), v.size());
    });
}

void SignalSamples::finish()
{
    withVector(*this, [this](const auto &v) { m_summary.finish(v.constData(), v.size()); });
}

double SignalSamples::at(int index) const
{
    double value = 0.0;
    withVector(*this, [&](const auto &v) { value = double(v.at(index)); });
    return value;
}

void SignalSamples::setTo(Plot &plot) const
{
    withVector(*this, [&](const auto &v) { plot.setData(v, PlotSummary(m_summary)); });
}

template<typename T> static QByteArray littleEndian(const QVector<T> &v)
{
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
        const qint32 value = qint32(v.at(i)) * 8;
        const T raised = T(
            qBound<qint32>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max()));
        qToLittleEndian<T>(raised, out + qint64(i) * qint64(sizeof(T)));
    }
    return bytes;
}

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
