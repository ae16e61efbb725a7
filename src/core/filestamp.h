#ifndef FILESTAMP_H
#define FILESTAMP_H

// What a file was when a holder read or last wrote it: another window, another
// instance of the program or another program may change it meanwhile. A holder
// compares the stamp it took with the file's stamp now before it writes over the
// file, and asks first where they differ; a load compares the file it read
// through with the file its name names at the end.

#include <QString>
#include <QtGlobal>

class QFileDevice;
struct stat;

class FileStamp
{
public:
    FileStamp() = default; // no file: equal to the stamp of a missing file

    // The file the path names now (links followed); a missing or unreadable
    // path gives a stamp that exists() not.
    static FileStamp of(const QString &path);
    // The file an open device reads or writes, whatever its name names now.
    static FileStamp of(const QFileDevice &file);

    bool exists() const { return m_exists; }
    qint64 size() const { return m_size; }

    // Same file (device and inode), same size, same modification time to the
    // nanosecond: a file written again in place, or replaced by rename, differs.
    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

    // The file at path is still the one stamped.
    bool unchanged(const QString &path) const { return of(path) == *this; }

private:
    static FileStamp fromStat(const struct stat &st);

    bool m_exists = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_mtimeSec = 0;
    qint64 m_mtimeNsec = 0;
};

#endif // FILESTAMP_H
