#ifndef VEXAVALUE_H
#define VEXAVALUE_H

// One typed sample of a data file: up to eight raw bytes in host order, the
// sample size and the value kind, with conversions to the usual number types.

#include "lostsample.h"

#include <QtEndian>
#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

class BinaryFile;
class QTextStream;

namespace ValueType {
// The kind of a signal's samples as stored in the data file.
enum Type : quint32 { Object = 0, SignedInt = 1, UnsignedInt = 2, Float = 3, Unknown = 4 };
} // namespace ValueType

// "object", "signed int", "unsigned int", "float"; "unknown" for anything else.
std::string valueTypeName(int type);

class VexaValue
{
public:
    VexaValue() = default;
    VexaValue(const VexaValue &) = default;
    VexaValue &operator=(const VexaValue &) = default;

    // Kinds outside 0..3 become 4 (unknown); the size is kept as given.
    void setType(int kind, unsigned size)
    {
        m_kind = typeFromInt(kind);
        m_size = size;
        m_format = formatOf(m_kind, size);
        const unsigned width = size < 8 ? size : 8;
        m_mask = width >= 8 ? ~quint64(0) : (quint64(1) << (8 * width)) - 1;
        m_shift = width == 0 ? 0 : 64 - 8 * width;
    }
    static quint32 typeFromInt(int kind)
    {
        return (kind >= 0 && kind <= 3) ? quint32(kind) : quint32(ValueType::Unknown);
    }

    // Copies size() bytes from source; reverse when the source is in the other
    // byte order than the host's.
    VexaValue &setRaw(const void *source, bool reverse)
    {
        switch (m_size) {
        case 1:
            m_raw = *static_cast<const unsigned char *>(source);
            break;
        case 2:
            copyBytes<quint16>(source, reverse);
            break;
        case 4:
            copyBytes<quint32>(source, reverse);
            break;
        case 8:
            copyBytes<quint64>(source, reverse);
            break;
        default:
            copyOtherSize(source, reverse);
            break;
        }
        return *this;
    }

    // setRaw() for a source that may be read 8 bytes far whatever the size:
    // one load, no branch on the size.
    VexaValue &setRawPadded(const void *source, bool reverse)
    {
        quint64 v;
        std::memcpy(&v, source, sizeof v);
        m_raw = reverse ? (qbswap(v) >> m_shift) & m_mask : v & m_mask;
        return *this;
    }

    quint32 size() const { return m_size; }
    quint32 kind() const { return m_kind; }
    // The first size() bytes hold the sample in host (little-endian) order.
    const unsigned char *rawData() const { return reinterpret_cast<const unsigned char *>(&m_raw); }

    qint8 toInt8() const { return qint8(toInt64Bits()); }
    quint8 toUInt8() const { return quint8(toInt64Bits()); }
    qint16 toInt16() const { return qint16(toInt64Bits()); }
    quint16 toUInt16() const { return quint16(toInt64Bits()); }
    qint32 toInt32() const { return qint32(toInt64Bits()); }
    quint32 toUInt32() const { return quint32(toInt64Bits()); }
    qint64 toInt64() const { return qint64(toInt64Bits()); }
    quint64 toUInt64() const;
    float toFloat() const { return float(toDouble()); }
    double toDouble() const;
    // The getter of a number type: as<qint16>() is toInt16(), and so on.
    template<typename T> T as() const;
    // Calls f with the sample as its own C++ type; otherwise for other kinds or sizes.
    template<typename F, typename R> R visit(F f, R otherwise) const;

private:
    // Integers sign- or zero-extended to 64 bits, floats truncated toward zero;
    // every narrower integer conversion keeps the lowest bits of this.
    quint64 toInt64Bits() const;
    // Each kind and size has its own number, so a conversion needs one switch.
    enum Format : quint8 { None, S1, S2, S4, S8, U1, U2, U4, U8, F4, F8 };
    static Format formatOf(quint32 kind, unsigned size)
    {
        const int width = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : size == 8 ? 3 : -1;
        if (width < 0)
            return None;
        if (kind == ValueType::SignedInt)
            return Format(S1 + width);
        if (kind == ValueType::UnsignedInt)
            return Format(U1 + width);
        if (kind == ValueType::Float && width >= 2)
            return Format(F4 + width - 2);
        return None;
    }
    float asFloat() const
    {
        const quint32 bits = quint32(m_raw);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    double asDouble() const
    {
        double v;
        std::memcpy(&v, &m_raw, sizeof v);
        return v;
    }
    static qint64 truncate(double v);
    template<typename T> void copyBytes(const void *source, bool reverse)
    {
        T v;
        std::memcpy(&v, source, sizeof(T));
        m_raw = reverse ? qbswap(v) : v;
    }
    void copyOtherSize(const void *source, bool reverse)
    {
        const unsigned n = m_size < 8 ? m_size : 8;
        const unsigned char *in = static_cast<const unsigned char *>(source);
        unsigned char bytes[8] = {};
        for (unsigned i = 0; i < n; ++i)
            bytes[i] = reverse ? in[n - 1 - i] : in[i];
        std::memcpy(&m_raw, bytes, sizeof bytes);
    }

    // The sample in the low bits as a number: no byte stores that could alias
    // the caller's state.
    quint64 m_raw = 0;
    quint32 m_size = 0;
    quint32 m_kind = ValueType::Unknown;
    Format m_format = None;
    quint64 m_mask = 0; // the low size() bytes
    unsigned m_shift = 0; // moves a reversed sample from the top bytes down
};

inline qint64 VexaValue::truncate(double v)
{
    // Out-of-range values saturate rather than being undefined.
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

template<typename F, typename R> inline R VexaValue::visit(F f, R otherwise) const
{
    switch (m_format) {
    case S1:
        return f(qint8(m_raw));
    case S2:
        return f(qint16(m_raw));
    case S4:
        return f(qint32(m_raw));
    case S8:
        return f(qint64(m_raw));
    case U1:
        return f(quint8(m_raw));
    case U2:
        return f(quint16(m_raw));
    case U4:
        return f(quint32(m_raw));
    case U8:
        return f(quint64(m_raw));
    case F4:
        return f(asFloat());
    case F8:
        return f(asDouble());
    case None:
        break;
    }
    return otherwise;
}

inline quint64 VexaValue::toInt64Bits() const
{
    return visit(
        [](auto v) -> quint64 {
            using T = decltype(v);
            if constexpr (std::is_floating_point_v<T>)
                return quint64(truncate(double(v)));
            else if constexpr (std::is_signed_v<T>)
                return quint64(qint64(v)); // sign-extended
            else
                return quint64(v);
        },
        quint64(0));
}

inline quint64 VexaValue::toUInt64() const
{
    if (m_kind == ValueType::Float && (m_size == 4 || m_size == 8)) {
        const double v = toDouble();
        if (std::isnan(v))
            return 0;
        if (v >= 18446744073709551615.0)
            return std::numeric_limits<quint64>::max();
        if (v >= 0)
            return quint64(v);
    }
    return toInt64Bits();
}

inline double VexaValue::toDouble() const
{
    return visit([](auto v) { return double(v); }, 0.0);
}

template<typename T> inline T VexaValue::as() const
{
    static_assert(std::is_arithmetic<T>::value && sizeof(T) <= 8, "a sample type");
    if constexpr (std::is_same<T, float>::value)
        return toFloat();
    else if constexpr (std::is_floating_point<T>::value)
        return toDouble();
    else if constexpr (std::is_same<T, quint64>::value)
        return toUInt64();
    else
        return T(toInt64Bits()); // every narrower integer keeps the lowest bits
}

// Writes the sample with the writer of its width; nothing for other kinds or sizes.
BinaryFile &writeValue(BinaryFile &file, const VexaValue &value);
// Writes the sample as text with the stream's own number formatting.
QTextStream &printValue(QTextStream &stream, const VexaValue &value);

#endif // VEXAVALUE_H
