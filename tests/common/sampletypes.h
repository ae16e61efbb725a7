#ifndef SAMPLETYPES_H
#define SAMPLETYPES_H

// The ten sample types a Plot stores, numbered like Plot::DataType, for tests
// that run over each of them.

#include "plotdeck4/plot.h"

// The type's name in row names.
inline const char *sampleTypeName(int type)
{
    static const char *const names[] = {"int8",   "uint8", "int16", "uint16", "int32",
                                        "uint32", "int64", "uint64", "float", "double"};
    return type >= Plot::Int8 && type <= Plot::Double ? names[type] : "unknown";
}

// Calls f with a zero of the type (a tag: decltype gives the type) and
// returns what it returns; a value-initialised result for another number.
template<typename F> auto withSampleType(int type, F &&f) -> decltype(f(double()))
{
    switch (type) {
    case Plot::Int8:
        return f(qint8());
    case Plot::UInt8:
        return f(quint8());
    case Plot::Int16:
        return f(qint16());
    case Plot::UInt16:
        return f(quint16());
    case Plot::Int32:
        return f(qint32());
    case Plot::UInt32:
        return f(quint32());
    case Plot::Int64:
        return f(qint64());
    case Plot::UInt64:
        return f(quint64());
    case Plot::Float:
        return f(float());
    case Plot::Double:
        return f(double());
    }
    return decltype(f(double()))();
}

#endif // SAMPLETYPES_H
