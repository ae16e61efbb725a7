#ifndef FAULTYDISK_H
#define FAULTYDISK_H

// A disk that fails, for one scope, as a failing stick, a full thin volume or
// a network share does, without root and without a special file system.
//
// The test program defines the C library's read, pread, fread, write,
// pwrite, openat, fallocate, fdatasync, fsync, chmod, fchmod, fchmodat, renameat2 and linkat itself
// (a program's own definitions come before the libraries'), so Qt's calls and ours pass through
// here; outside a scope every call goes straight through. Link the library `vexafaultydisk` only
// into the tests that use it.

#include <QString>
#include <functional>

// Reads of one file fail at a byte, as a bad block makes them: a read that
// starts before it gives the bytes up to it (a short read; a stream's fread
// reports the failure in that call), a read from there fails with EIO.
// Lasting, every such read fails; else only the first one does, and the
// reads after it see the file as it is.
class FailingReads
{
public:
    enum Persistence { Once, Lasting };
    FailingReads(const QString &path, qint64 failAt, Persistence persistence = Lasting);
    ~FailingReads();
    FailingReads(const FailingReads &) = delete;
    FailingReads &operator=(const FailingReads &) = delete;

    // False when the file could not be found to aim at.
    bool isActive() const { return m_active; }
    // Reads that failed with EIO so far.
    static int failures();

private:
    bool m_active = false;
};

// Counts the bytes read from one file, by any of the calls above, while it
// lives: how often a reader goes over the file.
class CountedReads
{
public:
    explicit CountedReads(const QString &path);
    ~CountedReads();
    CountedReads(const CountedReads &) = delete;
    CountedReads &operator=(const CountedReads &) = delete;

    bool isActive() const { return m_active; }
    static qint64 bytes();

private:
    bool m_active = false;
};

// Writes into one file stop at a byte: a write that starts before it puts
// the bytes up to it in the file (a short write), a write from there fails
// with EIO, as a disk that refuses the rest; or, Killed, the process ends
// there at once (SIGKILL), as a crash, a logout or the OOM killer end it;
// or, Stopped, the process stops there (SIGSTOP) and, let go on (SIGCONT),
// writes the rest as asked.
// NewFiles aims at every file made from then on through openat (O_CREAT |
// O_EXCL or O_TMPFILE): one that a commit makes for itself, a copy.
class FailingWrites
{
public:
    enum Outcome { Refused, Killed, Stopped };
    enum NewFilesTag { NewFiles };
    FailingWrites(const QString &path, qint64 failAt, Outcome outcome = Refused);
    FailingWrites(NewFilesTag, qint64 failAt, Outcome outcome = Refused);
    ~FailingWrites();
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;

    bool isActive() const { return m_active; }
    // Writes that failed so far.
    static int failures();

private:
    bool m_active = false;
};

// Every fdatasync and fsync fails with EIO: the disk did not take the data.
// Folders: only those of folders (a rename that the disk did not confirm);
// NewFiles: only those of files made from then on, as FailingWrites aims.
class FailingSync
{
public:
    enum Target { Everything, Folders, NewFiles };
    explicit FailingSync(Target target = Everything);
    ~FailingSync();
    FailingSync(const FailingSync &) = delete;
    FailingSync &operator=(const FailingSync &) = delete;

    // Syncs that failed so far.
    static int failures();
};

// Every fdatasync and fsync takes ms longer, as on a slow stick or a busy
// network share. starting, when given, hears of each as it begins (the
// descriptor, on the thread that syncs): a sign for another process.
class SlowSync
{
public:
    explicit SlowSync(int ms, std::function<void(int fd)> starting = std::function<void(int)>());
    ~SlowSync();
    SlowSync(const SlowSync &) = delete;
    SlowSync &operator=(const SlowSync &) = delete;
};

// Every read of one file waits until release() (or the end of the object),
// as on a network share that stalls: a reader that waits for the file waits
// as long.
class StalledReads
{
public:
    explicit StalledReads(const QString &path);
    ~StalledReads();
    StalledReads(const StalledReads &) = delete;
    StalledReads &operator=(const StalledReads &) = delete;

    bool isActive() const { return m_active; }
    void release();

private:
    bool m_active = false;
};

// A file system that takes no room ahead of writes (fallocate fails with
// EOPNOTSUPP), as NFS 3 and several FUSE ones; like a copy-on-write one, it
// holds no room for bytes written over a file's own.
class NoRoomReserved
{
public:
    NoRoomReserved();
    ~NoRoomReserved();
    NoRoomReserved(const NoRoomReserved &) = delete;
    NoRoomReserved &operator=(const NoRoomReserved &) = delete;
};

// A file system without unnamed files (NFS, CIFS, several FUSE ones): an
// open with O_TMPFILE fails with EOPNOTSUPP.
class UnnamedFilesRefused
{
public:
    UnnamedFilesRefused();
    ~UnnamedFilesRefused();
    UnnamedFilesRefused(const UnnamedFilesRefused &) = delete;
    UnnamedFilesRefused &operator=(const UnnamedFilesRefused &) = delete;
};

// A file system of FUSE's older interface (FAT through FUSE): a rename with
// flags (RENAME_NOREPLACE, RENAME_EXCHANGE) fails with EINVAL and, where
// asked, so does a second name for a file (linkat, EPERM).
class RenameFlagsRefused
{
public:
    enum Links { LinksKept, LinksRefused };
    explicit RenameFlagsRefused(Links links = LinksKept);
    ~RenameFlagsRefused();
    RenameFlagsRefused(const RenameFlagsRefused &) = delete;
    RenameFlagsRefused &operator=(const RenameFlagsRefused &) = delete;
};

// A file system that keeps no modes (FAT through FUSE): chmod, fchmod and
// fchmodat fail with ENOSYS.
class ModesRefused
{
public:
    ModesRefused();
    ~ModesRefused();
    ModesRefused(const ModesRefused &) = delete;
    ModesRefused &operator=(const ModesRefused &) = delete;
};

#endif // FAULTYDISK_H
