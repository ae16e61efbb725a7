#ifndef FAULTYDISK_H
#define FAULTYDISK_H

// A disk that fails, for one scope, as a failing stick, a full thin volume or
// a network share does, without root and without a special file system.
//
// The test program defines the C library's read, pread, fread, fdatasync and
// fsync itself (a program's own definitions come before the libraries'), so
// Qt's calls and ours pass through here; outside a scope every call goes
// straight through. Link the library `vexafaultydisk` only into the tests
// that use it.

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

// Every fdatasync and fsync fails with EIO: the disk did not take the data.
class FailingSync
{
public:
    FailingSync();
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

#endif // FAULTYDISK_H
