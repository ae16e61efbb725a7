// 64-bit off_t for fseeko/ftello/stat also on 32-bit builds.
#define _FILE_OFFSET_BITS 64

#include "binaryfile.h"

#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

BinaryFile::BinaryFile()
{
    setByteOrder(BigEndian);
}

BinaryFile::~BinaryFile()
{
    close();
}

bool BinaryFile::open(const VexaString &name, int mode)
{
    if (m_file)
        return false;
    const char *modeString = "a+b";
    switch (mode) {
    case ReadMode:
        modeString = "rb";
        break;
    case WriteMode:
        modeString = "wb";
        break;
    case ReadWriteMode:
        modeString = "r+b";
        break;
    default:
        break;
    }
    m_file = std::fopen(name.c_str(), modeString);
    if (!m_file)
        return false;
    m_fileName = name;
    m_openMode = mode;
    m_error = false;
    return true;
}

bool BinaryFile::close()
{
    if (!m_file)
        return true;
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_fileName.clear();
    return ok;
}

bool BinaryFile::seek(qint64 offset)
{
    if (!m_file || offset < 0)
        return false;
    return fseeko(m_file, off_t(offset), SEEK_SET) == 0;
}

qint64 BinaryFile::pos() const
{
    if (!m_file)
        return -1;
    return qint64(ftello(m_file));
}

quint64 BinaryFile::size() const
{
    if (!m_file)
        return 0;
    struct stat info;
    if (::stat(m_fileName.c_str(), &info) != 0)
        return 0;
    return quint64(info.st_size);
}

bool BinaryFile::flush()
{
    return m_file && std::fflush(m_file) == 0;
}

void BinaryFile::setByteOrder(int order)
{
    m_byteOrder = order;
    m_sameOrder = order == hostByteOrder();
}

int BinaryFile::readRaw(void *buffer, int n)
{
    if (!m_file || !buffer || n < 0)
        return -1;
    const size_t got = std::fread(buffer, 1, size_t(n), m_file);
    if (got == size_t(n))
        return n;
    if (std::feof(m_file))
        return -1;
    return int(got);
}

int BinaryFile::writeRaw(const void *buffer, int n)
{
    if (!m_file || !buffer || n < 0)
        return -1;
    return std::fwrite(buffer, 1, size_t(n), m_file) == size_t(n) ? n : -1;
}

bool BinaryFile::readValue(void *target, int n)
{
    if (!m_file)
        return false;
    if (std::fread(m_scratch, 1, size_t(n), m_file) != size_t(n)) {
        m_error = true;
        std::memset(target, 0, size_t(n));
        return false;
    }
    unsigned char *out = static_cast<unsigned char *>(target);
    if (m_sameOrder) {
        std::memcpy(out, m_scratch, size_t(n));
    } else {
        for (int i = 0; i < n; ++i)
            out[i] = m_scratch[n - 1 - i];
    }
    return true;
}

void BinaryFile::writeValue(const void *source, int n)
{
    if (!m_file)
        return;
    const unsigned char *in = static_cast<const unsigned char *>(source);
    if (m_sameOrder) {
        std::memcpy(m_scratch, in, size_t(n));
    } else {
        for (int i = 0; i < n; ++i)
            m_scratch[i] = in[n - 1 - i];
    }
    if (std::fwrite(m_scratch, 1, size_t(n), m_file) != size_t(n))
        m_error = true;
}

BinaryFile &BinaryFile::readUInt8(quint8 *value)
{
    readValue(value, 1);
    return *this;
}

BinaryFile &BinaryFile::readUInt16(quint16 *value)
{
    readValue(value, 2);
    return *this;
}

BinaryFile &BinaryFile::readUInt32(quint32 *value)
{
    readValue(value, 4);
    return *this;
}

BinaryFile &BinaryFile::readUInt64(quint64 *value)
{
    readValue(value, 8);
    return *this;
}

BinaryFile &BinaryFile::writeUInt8(quint8 value)
{
    writeValue(&value, 1);
    return *this;
}

BinaryFile &BinaryFile::writeUInt16(quint16 value)
{
    writeValue(&value, 2);
    return *this;
}

BinaryFile &BinaryFile::writeUInt32(quint32 value)
{
    writeValue(&value, 4);
    return *this;
}

BinaryFile &BinaryFile::writeFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return writeUInt32(bits);
}

BinaryFile &BinaryFile::writeUInt64(quint64 value)
{
    writeValue(&value, 8);
    return *this;
}
