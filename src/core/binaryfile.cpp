// 64-bit off_t for fseeko/ftello/stat also on 32-bit builds.
#define _FILE_OFFSET_BITS 64

#include "binaryfile.h"

#include "fileread.h"

#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

BinaryFile::BinaryFile()
{
    // Goes through the setter so that m_sameOrder is computed too. Big-endian differs from
    // hostByteOrder(), so typed values are swapped until another order is set.
    setByteOrder(BigEndian);
}

BinaryFile::~BinaryFile()
{
    close();
}

bool BinaryFile::open(const VexaString &name, int mode)
{
    // A second open() is refused while a file is held, and m_openError keeps its earlier text.
    if (m_file)
        return false;
    // The flags of the C runtime's "a+b", "rb" and "r+b": a file that is read
    // is a regular file, opened without blocking.
    const char *modeString = "a+b";
    // fdopen() neither creates nor truncates, so these flags must do what modeString promises: the
    // append default needs O_CREAT and O_APPEND here.
    int flags = O_RDWR | O_CREAT | O_APPEND;
    switch (mode) {
    case ReadMode:
        modeString = "rb";
        flags = O_RDONLY;
        break;
    case WriteMode:
        modeString = "wb";
        break;
    case ReadWriteMode:
        modeString = "r+b";
        flags = O_RDWR;
        break;
    default:
        break;
    }
    QString reason;
    if (mode == WriteMode) {
        // A new file the program makes (a replacement's unnamed file), or a
        // device that shows how a writer meets a full disk.
        m_file = std::fopen(name.c_str(), modeString);
        if (!m_file)
            reason = qt_error_string(errno);
    } else if (const int fd = openRegularFile(QByteArray(name.c_str()), flags, &reason); fd >= 0) {
        // On success the stream owns fd and fclose() closes both. Only when fdopen() fails must fd
        // be closed here, after errno is read, since close() may change it.
        m_file = ::fdopen(fd, modeString);
        if (!m_file) {
            reason = qt_error_string(errno);
            ::close(fd);
        }
    }
    if (!m_file) {
        m_openError = VexaString(reason);
        return false;
    }
    m_openError.clear();
    m_readError.clear();
    m_fileName = name;
    m_openMode = mode;
    m_error = false;
    return true;
}

bool BinaryFile::close()
{
    if (!m_file)
        return true;
    // fclose() writes out what is still buffered, so a full disk may show only here. The stream is
    // gone even when it fails, hence m_file is dropped either way.
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_fileName.clear();
    return ok;
}

int BinaryFile::handle() const
{
    return m_file ? fileno(m_file) : -1;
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
    // Asks the name rather than the stream, so bytes still in the buffer are not counted before
    // flush().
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
    // Reaching the end gives -1 even if some bytes came: asking for 8 with 5 left fills 5 bytes of
    // buffer and returns -1.
    if (std::feof(m_file))
        return -1;
    noteShortRead();
    return int(got);
}

void BinaryFile::noteShortRead()
{
    // Short of the end, a short read is a failed one: errno holds its reason.
    if (!std::feof(m_file))
        m_readError = std::strerror(errno);
}

int BinaryFile::writeRaw(const void *buffer, int n)
{
    if (!m_file || !buffer || n < 0)
        return -1;
    return std::fwrite(buffer, 1, size_t(n), m_file) == size_t(n) ? n : -1;
}

template<typename T> void BinaryFile::readValue(T *target)
{
    if (!m_file)
        return;
    T v;
    if (std::fread(&v, sizeof(T), 1, m_file) != 1) {
        // Must directly follow fread(), while errno is still its own. At the end of the file
        // m_error is set but readError() gains no text.
        noteShortRead();
        m_error = true;
        *target = 0;
        return;
    }
    *target = m_sameOrder ? v : qbswap(v);
}

template<typename T> void BinaryFile::writeValue(T value)
{
    if (!m_file)
        return;
    if (!m_sameOrder)
        value = qbswap(value);
    // m_scratch holds 8 bytes, which bounds T to the size of a quint64.
    std::memcpy(m_scratch, &value, sizeof(T));
    // Success means the stream took the bytes; a disk error may surface only in flush() or
    // close().
    if (std::fwrite(m_scratch, sizeof(T), 1, m_file) != 1)
        m_error = true;
}

BinaryFile &BinaryFile::readUInt8(quint8 *value)
{
    readValue(value);
    return *this;
}

BinaryFile &BinaryFile::readUInt16(quint16 *value)
{
    readValue(value);
    return *this;
}

BinaryFile &BinaryFile::readUInt32(quint32 *value)
{
    readValue(value);
    return *this;
}

BinaryFile &BinaryFile::readUInt64(quint64 *value)
{
    readValue(value);
    return *this;
}

BinaryFile &BinaryFile::writeUInt8(quint8 value)
{
    writeValue(value);
    return *this;
}

BinaryFile &BinaryFile::writeUInt16(quint16 value)
{
    writeValue(value);
    return *this;
}

BinaryFile &BinaryFile::writeUInt32(quint32 value)
{
    writeValue(value);
    return *this;
}

BinaryFile &BinaryFile::writeFloat(float value)
{
    // The float travels as its bit pattern so that the integer swap applies: 1.0f is 0x3F800000,
    // stored big-endian as 3F 80 00 00.
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return writeUInt32(bits);
}

BinaryFile &BinaryFile::writeUInt64(quint64 value)
{
    writeValue(value);
    return *this;
}
