/*
 * Reduces a stat result to a file's identity, size and modification time, so that its state at two
 * moments can be compared. Both of() forms, by path or by open descriptor, end in fromStat(); a
 * failed lookup gives the default stamp instead, and two such stamps are equal.
 */
#include "filestamp.h"

#include <QFile>
#include <QFileDevice>
#include <sys/stat.h>

FileStamp FileStamp::fromStat(const struct stat &st)
{
    FileStamp stamp;
    stamp.m_exists = true;
    stamp.m_device = quint64(st.st_dev);
    stamp.m_inode = quint64(st.st_ino);
    stamp.m_size = qint64(st.st_size);
    stamp.m_mtimeSec = qint64(st.st_mtim.tv_sec);
    stamp.m_mtimeNsec = qint64(st.st_mtim.tv_nsec);
    return stamp;
}

FileStamp FileStamp::of(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return FileStamp();
    return fromStat(st);
}

FileStamp FileStamp::of(const QFileDevice &file)
{
    struct stat st
    {
    };
    const int fd = file.handle();
    // handle() is -1 for a device that is not open, which counts as no file.
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return FileStamp();
    return fromStat(st);
}

bool FileStamp::operator==(const FileStamp &other) const
{
    if (m_exists != other.m_exists)
        return false;
    if (!m_exists)
        return true;
    return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size
        && m_mtimeSec == other.m_mtimeSec && m_mtimeNsec == other.m_mtimeNsec;
}
