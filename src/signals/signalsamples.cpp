#include "signalsamples.h"

#include "plotdeck4/plot.h"
#include "vexavalue.h"

#include <QtEndian>
#include <limits>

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

template<typename T> static bool allocateVector(QVector<T> &v, qint64 count, void *&data)
{
    // QVector keeps its size and its bytes within int.
    if (count < 0 || count > (std::numeric_limits<int>::max() - 64) / qint64(sizeof(T)))
        return false;
    v = QVector<T>(int(count), T(0));
    data = v.data();
    return true;
}

bool SignalSamples::allocate(Type type, qint64 count)
{
    *this = SignalSamples();
    m_type = type;
    switch (type) {
    case Int8:
        return allocateVector(m_i8, count, m_data);
    case UInt8:
        return allocateVector(m_u8, count, m_data);
    case Int16:
        return allocateVector(m_i16, count, m_data);
    case UInt16:
        return allocateVector(m_u16, count, m_data);
    case Int32:
        return allocateVector(m_i32, count, m_data);
    case UInt32:
        return allocateVector(m_u32, count, m_data);
    case Int64:
        return allocateVector(m_i64, count, m_data);
    case UInt64:
        return allocateVector(m_u64, count, m_data);
    case Float:
        return allocateVector(m_f, count, m_data);
    case Double:
        return allocateVector(m_d, count, m_data);
    }
    return false;
}

int SignalSamples::size() const
{
    switch (m_type) {
    case Int8:
        return m_i8.size();
    case UInt8:
        return m_u8.size();
    case Int16:
        return m_i16.size();
    case UInt16:
        return m_u16.size();
    case Int32:
        return m_i32.size();
    case UInt32:
        return m_u32.size();
    case Int64:
        return m_i64.size();
    case UInt64:
        return m_u64.size();
    case Float:
        return m_f.size();
    case Double:
        return m_d.size();
    }
    return 0;
}

void SignalSamples::store(int index, const VexaValue &value)
{
    switch (m_type) {
    case Int8:
        static_cast<qint8 *>(m_data)[index] = value.toInt8();
        break;
    case UInt8:
        static_cast<quint8 *>(m_data)[index] = value.toUInt8();
        break;
    case Int16:
        static_cast<qint16 *>(m_data)[index] = value.toInt16();
        break;
    case UInt16:
        static_cast<quint16 *>(m_data)[index] = value.toUInt16();
        break;
    case Int32:
        static_cast<qint32 *>(m_data)[index] = value.toInt32();
        break;
    case UInt32:
        static_cast<quint32 *>(m_data)[index] = value.toUInt32();
        break;
    case Int64:
        static_cast<qint64 *>(m_data)[index] = value.toInt64();
        break;
    case UInt64:
        static_cast<quint64 *>(m_data)[index] = value.toUInt64();
        break;
    case Float:
        static_cast<float *>(m_data)[index] = value.toFloat();
        break;
    case Double:
        static_cast<double *>(m_data)[index] = value.toDouble();
        break;
    }
}

double SignalSamples::at(int index) const
{
    switch (m_type) {
    case Int8:
        return m_i8.at(index);
    case UInt8:
        return m_u8.at(index);
    case Int16:
        return m_i16.at(index);
    case UInt16:
        return m_u16.at(index);
    case Int32:
        return m_i32.at(index);
    case UInt32:
        return m_u32.at(index);
    case Int64:
        return double(m_i64.at(index));
    case UInt64:
        return double(m_u64.at(index));
    case Float:
        return double(m_f.at(index));
    case Double:
        return m_d.at(index);
    }
    return 0.0;
}

void SignalSamples::setTo(Plot &plot) const
{
    switch (m_type) {
    case Int8:
        plot.setData(m_i8, 0, -1);
        break;
    case UInt8:
        plot.setData(m_u8, 0, -1);
        break;
    case Int16:
        plot.setData(m_i16, 0, -1);
        break;
    case UInt16:
        plot.setData(m_u16, 0, -1);
        break;
    case Int32:
        plot.setData(m_i32, 0, -1);
        break;
    case UInt32:
        plot.setData(m_u32, 0, -1);
        break;
    case Int64:
        plot.setData(m_i64, 0, -1);
        break;
    case UInt64:
        plot.setData(m_u64, 0, -1);
        break;
    case Float:
        plot.setData(m_f, 0, -1);
        break;
    case Double:
        plot.setData(m_d, 0, -1);
        break;
    }
}

template<typename T> static QByteArray littleEndian(const QVector<T> &v)
{
    QByteArray bytes(v.size() * int(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian<T>(v.constData(), v.size(), bytes.data());
    return bytes;
}

template<typename T> static QByteArray raisedBy8(const QVector<T> &v)
{
    QVector<T> raised(v.size());
    for (int i = 0; i < v.size(); ++i) {
        const qint32 value = qint32(v.at(i)) * 8;
        raised[i] = T(
            qBound<qint32>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max()));
    }
    return littleEndian(raised);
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
