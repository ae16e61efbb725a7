/*
 * Mounts a tmpfs of a given size and uses up its space on request. The constructor stops at the
 * first step that fails and records the reason. leaveRoom() works only once the mount and its
 * subfolder exist, and the destructor undoes the mount.
 */
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("mounting a small disk (tmpfs) needs root");
        return;
    }
    if (!m_folder.isValid()) {
        m_reason = QStringLiteral("no temporary folder to mount a small disk on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        m_reason = QStringLiteral("mounting a small disk (tmpfs) failed: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set before the subfolder is tried, so that the destructor unmounts even when mkdir fails.
    m_mountedOn = true;
    m_mounted = QDir().mkdir(folder());
    if (!m_mounted)
        m_reason = QStringLiteral("no folder could be made on the small disk");
}

SmallDisk::~SmallDisk()
{
    // Runs before m_folder is destroyed, so the mount is gone when the temporary folder is
    // removed. MNT_DETACH lets this work while files are still open.
    if (m_mountedOn)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

QString SmallDisk::folder() const
{
    return m_folder.filePath(QStringLiteral("files"));
}

bool SmallDisk::leaveRoom(qint64 room)
{
    if (!m_mounted)
        return false;
    // An earlier filler goes first, so its pages count as free again and the function can be
    // called repeatedly.
    const QByteArray name = QFile::encodeName(m_folder.filePath(QStringLiteral("filler")));
    ::unlink(name.constData());
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(m_folder.path()).constData(), &disk) != 0)
        return false;
    const qint64 page = qint64(disk.f_frsize);
    const qint64 free = qint64(disk.f_bavail) * page;
    // With 4096-byte pages, a room of 10000 leaves 2 pages, 8192 bytes.
    const qint64 fill = free - room / page * page;
    // Zero means the room is already right; below zero there is less free than asked for.
    if (fill <= 0)
        return fill == 0;
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Reserves real pages, where merely setting the file's length would leave a hole that takes no
    // space. It returns an error number, not -1.
    const bool filled = ::posix_fallocate(fd, 0, fill) == 0;
    ::close(fd);
    return filled;
}
