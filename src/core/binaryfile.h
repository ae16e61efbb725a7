#ifndef BINARYFILE_H
#define BINARYFILE_H

// A binary file stream over the C runtime's buffered file functions with typed
// reads and writes in a chosen byte order. Offsets and sizes are 64-bit.

#include "vexastring.h"

#include <QtGlobal>
#include <cstdio>

class BinaryFile
{
public:
    enum ByteOrder { BigEndian = 0, LittleEndian = 1 };
    enum OpenMode { ReadMode = 0, WriteMode = 1, ReadWriteMode = 2, AppendMode = 3 };

    BinaryFile();
    ~BinaryFile();
    BinaryFile(const BinaryFile &) = delete;
    BinaryFile &operator=(const BinaryFile &) = delete;

    // mode: 0 "rb", 1 "wb", 2 "r+b", any other value "a+b". Every mode but
    // "wb" opens only a regular file (openRegularFile) and refuses anything
    // else at once, with the reason in openError().
    bool open(const VexaString &name, int mode);
    // The system's reason why the last open failed; empty after a successful one.
    const VexaString &openError() const { return m_openError; }
    // Closes the file; false when buffered data could not be written.
    bool close();
    bool isOpen() const { return m_file != nullptr; }
    // The system's descriptor of the open file (-1 when closed), for reads
    // that name their position and share the file among threads.
    int handle() const;
    const VexaString &fileName() const { return m_fileName; }
    int openMode() const { return m_openMode; }

    bool seek(qint64 offset);
    qint64 pos() const;
    // Length of the named file on disk; 0 when closed or unknown.
    quint64 size() const;
    // Writes buffered data to the file; false on failure.
    bool flush();

    void setByteOrder(int order);
    int byteOrder() const { return m_byteOrder; }
    static int hostByteOrder() { return LittleEndian; }

    // n when all bytes were read, -1 at the end of the file or without a file,
    // else the count read (a read error).
    int readRaw(void *buffer, int n);
    // n when all bytes were written, else -1.
    int writeRaw(const void *buffer, int n);

    // A failed typed read stores 0. Failures of typed reads and writes are
    // remembered until the next open() or clearError().
    BinaryFile &readUInt8(quint8 *value);
    BinaryFile &readUInt16(quint16 *value);
    BinaryFile &readUInt32(quint32 *value);
    BinaryFile &readUInt64(quint64 *value);

    BinaryFile &writeUInt8(quint8 value);
    BinaryFile &writeUInt16(quint16 value);
    BinaryFile &writeUInt32(quint32 value);
    BinaryFile &writeFloat(float value);
    BinaryFile &writeUInt64(quint64 value);

    bool hasError() const { return m_error; }
    void clearError() { m_error = false; }
    // The system's reason of the last read that failed other than at the end
    // of the file; empty when none did since open().
    const VexaString &readError() const { return m_readError; }

private:
    template<typename T> void readValue(T *target);
    template<typename T> void writeValue(T value);
    void noteShortRead();

    FILE *m_file = nullptr;
    VexaString m_fileName;
    VexaString m_openError;
    VexaString m_readError;
    int m_openMode = ReadMode;
    int m_byteOrder = BigEndian;
    bool m_sameOrder = false;
    bool m_error = false;
    unsigned char m_scratch[8] = {};
};

#endif // BINARYFILE_H
