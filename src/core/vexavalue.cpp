/*
 * Turns a typed sample into output: raw bytes for a binary file or text for a stream, plus a
 * readable name for its kind. Both output functions choose by kind first and then by size, and
 * fetch the number through the sample's own accessors. They return the stream they were given even
 * when nothing was written, so the result does not tell a caller whether the sample was supported.
 */
#include "vexavalue.h"

#include "binaryfile.h"

#include <QTextStream>

std::string valueTypeName(int type)
{
    switch (type) {
    case ValueType::Object:
        return "object";
    case ValueType::SignedInt:
        return "signed int";
    case ValueType::UnsignedInt:
        return "unsigned int";
    case ValueType::Float:
        return "float";
    default:
        return "unknown";
    }
}

BinaryFile &writeValue(BinaryFile &file, const VexaValue &value)
{
    const unsigned char *raw = value.rawData();
    // The argument only selects the type; its value is overwritten with the first sizeof(v) raw
    // bytes.
    auto bits = [raw](auto v) {
        std::memcpy(&v, raw, sizeof(v));
        return v;
    };
    switch (value.kind()) {
    // Signed samples can use the unsigned writers because only the bit pattern counts: a 2-byte -2
    // is passed on as 0xFFFE.
    case ValueType::SignedInt:
    case ValueType::UnsignedInt:
        switch (value.size()) {
        case 1:
            return file.writeUInt8(bits(quint8()));
        case 2:
            return file.writeUInt16(bits(quint16()));
        case 4:
            return file.writeUInt32(bits(quint32()));
        case 8:
            return file.writeUInt64(bits(quint64()));
        }
        break;
    case ValueType::Float:
        if (value.size() == 4)
            return file.writeFloat(bits(float()));
        // A double is passed on as its 64-bit pattern, not converted to an integer value.
        if (value.size() == 8)
            return file.writeUInt64(bits(quint64()));
        break;
    }
    return file;
}

QTextStream &printValue(QTextStream &stream, const VexaValue &value)
{
    switch (value.kind()) {
    case ValueType::SignedInt:
        switch (value.size()) {
        case 1:
            return stream << int(value.toInt8());
        case 2:
            return stream << value.toInt16();
        case 4:
            return stream << value.toInt32();
        case 8:
            return stream << qlonglong(value.toInt64());
        }
        break;
    case ValueType::UnsignedInt:
        switch (value.size()) {
        case 1:
            return stream << uint(value.toUInt8());
        case 2:
            return stream << value.toUInt16();
        case 4:
            return stream << value.toUInt32();
        case 8:
            return stream << qulonglong(value.toUInt64());
        }
        break;
    case ValueType::Float:
        if (value.size() == 4)
            return stream << value.toFloat();
        if (value.size() == 8)
            return stream << value.toDouble();
        break;
    // Object lands here as well as Unknown. A known kind with an odd size, such as a 3-byte
    // integer, prints nothing instead.
    default:
        return stream << QStringLiteral("unknown value type");
    }
    return stream;
}
