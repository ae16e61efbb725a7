#ifndef SMALLDISK_H
#define SMALLDISK_H

// A disk that fills up: a file system of its own in memory (tmpfs) mounted
// on a temporary folder for one scope, whose room ends where the test says,
// so a write past it fails with the system's "No space left on device" as on
// a real disk (a file size limit, FileSizeLimit, gives "File too large").
// Mounting needs root: elsewhere isMounted() is false and reason() says so.

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 16 << 20);
    // Unmounted: what it held is gone.
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    // Why it is not mounted.
    QString reason() const { return m_reason; }
    // The folder it is mounted on.
    QString path() const { return m_folder.path(); }
    // Takes all of the free room but `room` bytes (whole pages, rounded down)
    // with a file of its own, which no folder listing of the tests' shows
    // (it lies beside the folder they are given, folder()).
    bool leaveRoom(qint64 room);
    // A folder on the disk for the test's files.
    QString folder() const;

private:
    QTemporaryDir m_folder;
    QString m_reason;
    bool m_mountedOn = false; // the file system, whether or not ready for use
    bool m_mounted = false;
};

#endif // SMALLDISK_H
