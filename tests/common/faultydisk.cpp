/*
 * Stands in for the C library's file calls so that a scope object can make them fail, wait or be
 * counted. A scope aimed at a path stores that file's device and inode with its limits in
 * file-wide state, then sets an atomic flag. The calls test the flag, compare the descriptor's
 * file and shorten, refuse or pass on the request, until the destructor clears the flag. What
 * passes goes to the kernel through syscall or to the library through dlsym, since a plain call
 * would come back here. Two scopes of one kind at once would share one aim.
 */
#include "faultydisk.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The failing file and its byte; set before reads are aimed at it.
std::atomic<bool> readsFail {false};
dev_t failingDevice = 0;
ino_t failingInode = 0;
long long failingByte = 0;
bool lasting = true;
std::atomic<bool> failedOnce {false};
std::atomic<int> readFailures {0};

// The file whose bytes read are counted.
std::atomic<bool> readsCounted {false};
dev_t countedDevice = 0;
ino_t countedInode = 0;
std::atomic<long long> countedBytes {0};

std::atomic<bool> syncsFail {false};
std::atomic<bool> onlyFolderSyncsFail {false};
std::atomic<int> syncFailures {0};

// The file whose writes stop at a byte.
std::atomic<bool> writesFail {false};
dev_t writeDevice = 0;
ino_t writeInode = 0;
long long writeFailByte = 0;
bool killAtFailure = false;
bool stopAtFailure = false;
std::atomic<int> writeFailures {0};

std::atomic<bool> unnamedRefused {false};
std::atomic<bool> noReservation {false};
std::atomic<bool> modesRefused {false};
std::atomic<bool> renameFlagsRefused {false};
std::atomic<bool> linksRefused {false};

// The files made while a scope aims at new files.
std::atomic<int> newFileScopes {0};
std::mutex newFilesMutex;
std::vector<std::pair<dev_t, ino_t>> newFiles;
std::atomic<bool> writesAtNewFiles {false};
std::atomic<bool> syncsOfNewFiles {false};

void startNewFiles()
{
    // The list is emptied only for the first scope, so one that starts while another lives keeps
    // the files already noted.
    if (newFileScopes++ == 0) {
        const std::lock_guard<std::mutex> lock(newFilesMutex);
        newFiles.clear();
    }
}

void noteNewFile(int fd)
{
    struct stat info;
    if (newFileScopes == 0 || fd < 0 || ::fstat(fd, &info) != 0)
        return;
    const std::lock_guard<std::mutex> lock(newFilesMutex);
    // Noted by device and inode, as a descriptor's number is reused once closed and the same file
    // may be opened again under another.
    newFiles.emplace_back(info.st_dev, info.st_ino);
}

bool isNewFile(int fd)
{
    struct stat info;
    if (newFileScopes == 0 || fd < 0 || ::fstat(fd, &info) != 0)
        return false;
    const std::lock_guard<std::mutex> lock(newFilesMutex);
    return std::find(newFiles.begin(), newFiles.end(), std::make_pair(info.st_dev, info.st_ino))
        != newFiles.end();
}

bool isFile(int fd, dev_t device, ino_t inode)
{
    struct stat info;
    return fd >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

// The file a name names, as the reads' descriptors show it.
bool identify(const QString &path, dev_t &device, ino_t &inode)
{
    struct stat info;
    // stat follows symbolic links, so the aim is at the file behind the name and stays on it
    // through a rename.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}
std::atomic<int> syncDelayMs {0};
std::function<void(int)> onSync;

// The file whose reads wait until they are let go.
std::atomic<bool> readsStalled {false};
dev_t stalledDevice = 0;
ino_t stalledInode = 0;
std::mutex stallMutex;
std::condition_variable stallReleased;

// Called at the start of every read.
void waitIfStalled(int fd)
{
    if (!readsStalled || !isFile(fd, stalledDevice, stalledInode))
        return;
    std::unique_lock<std::mutex> lock(stallMutex);
    // A bound only so that a fault fails the test rather than hangs it.
    stallReleased.wait_for(lock, std::chrono::seconds(60), [] { return !readsStalled; });
}

bool isFailingFile(int fd)
{
    return readsFail && isFile(fd, failingDevice, failingInode);
}

// A read's result, counted where it read the counted file.
template<typename N> N counted(int fd, N got, size_t unit = 1)
{
    // fread passes items and their size: 3 items of 4 bytes add 12. An end of file (0) or a
    // failure (-1) adds nothing.
    if (readsCounted && got > 0 && isFile(fd, countedDevice, countedInode))
        countedBytes += (long long)got * (long long)unit;
    return got;
}

// How many of n bytes a read from position may give: all, fewer (up to the
// failing byte), or -1 when it fails.
long long allowed(long long position, size_t n)
{
    // A negative position comes from a descriptor that cannot seek, such as a pipe; it has no
    // failing byte.
    if (position < 0 || (!lasting && failedOnce))
        return (long long)n;
    // With failingByte 100, a read of 50 from 40 gets all 50, one from 80 gets 20, and one from
    // 100 fails.
    if (position + (long long)n <= failingByte)
        return (long long)n;
    if (position < failingByte)
        return failingByte - position;
    failedOnce = true;
    ++readFailures;
    return -1;
}

using Fread = size_t (*)(void *, size_t, size_t, FILE *);

Fread libraryFread()
{
    // RTLD_NEXT finds the definition after this program's own, the C library's; it is looked up
    // once and kept.
    static const Fread next = reinterpret_cast<Fread>(dlsym(RTLD_NEXT, "fread"));
    return next;
}

ssize_t positionalRead(int fd, void *buffer, size_t n, long long position)
{
    waitIfStalled(fd);
    if (isFailingFile(fd)) {
        const long long may = allowed(position, n);
        if (may < 0) {
            errno = EIO;
            return -1;
        }
        n = size_t(may);
    }
    return counted(fd, ssize_t(syscall(SYS_pread64, fd, buffer, n, position)));
}

int failOrSync(long call, int fd)
{
    // The delay comes before the choice to fail, so a SlowSync and a FailingSync alive together
    // give a sync that is slow and then fails.
    if (const int delay = syncDelayMs) {
        if (onSync)
            onSync(fd);
        ::usleep(useconds_t(delay) * 1000);
    }
    struct stat info;
    if (syncsFail
        && (syncsOfNewFiles
                ? isNewFile(fd)
                : !onlyFolderSyncsFail || (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)))) {
        ++syncFailures;
        errno = EIO;
        return -1;
    }
    return int(syscall(call, fd));
}

// A write of n bytes at position, through call, that stops at the failing
// byte of the aimed file.
ssize_t aimedWrite(long call, int fd, const void *buffer, size_t n, long long position)
{
    // With writeFailByte 100, a write of 20 at 80 ends on the limit and goes through whole, one of
    // 50 at 80 is cut to 20, and one at 100 fails.
    if (writesFail && position >= 0
        && (writesAtNewFiles ? isNewFile(fd) : isFile(fd, writeDevice, writeInode))
        && position + (long long)n > writeFailByte) {
        if (position < writeFailByte)
            n = size_t(writeFailByte - position);
        else {
            if (killAtFailure)
                ::kill(::getpid(), SIGKILL);
            if (stopAtFailure) {
                // Held there until another process lets it go on, whole.
                writesFail = false;
                ::kill(::getpid(), SIGSTOP);
                // writesFail is off now, so this second pass skips the limit and writes all n
                // bytes; writes after it are not stopped either, and none is counted as a failure.
                return aimedWrite(call, fd, buffer, n, position);
            }
            ++writeFailures;
            errno = EIO;
            return -1;
        }
    }
    // A plain write must move the descriptor's own offset, which pwrite64 leaves alone; position
    // served the test only.
    if (call == SYS_write)
        return ssize_t(syscall(SYS_write, fd, buffer, n));
    return ssize_t(syscall(SYS_pwrite64, fd, buffer, n, position));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buffer, size_t n)
{
    const long long position = writesFail ? (long long)::lseek(fd, 0, SEEK_CUR) : -1;
    return aimedWrite(SYS_write, fd, buffer, n, position);
}

ssize_t pwrite(int fd, const void *buffer, size_t n, off_t position)
{
    return aimedWrite(SYS_pwrite64, fd, buffer, n, position);
}

ssize_t pwrite64(int fd, const void *buffer, size_t n, off64_t position)
{
    return aimedWrite(SYS_pwrite64, fd, buffer, n, position);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (noReservation) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return int(syscall(SYS_fallocate, fd, mode, offset, length));
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    return fallocate(fd, mode, offset, length);
}

int openat(int folder, const char *path, int flags, ...)
{
    mode_t mode = 0;
    // O_TMPFILE includes the O_DIRECTORY bit, so it is compared whole: a plain bit test would take
    // the opening of a folder for it. The mode argument may be read only when one of these flags
    // says it was passed.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (unnamedRefused && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = int(syscall(SYS_openat, folder, path, flags, mode));
    // O_CREAT alone may open a file that already existed, so only O_EXCL or O_TMPFILE proves it
    // new. noteNewFile ignores the -1 of a failed open.
    if ((flags & O_TMPFILE) == O_TMPFILE || (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL))
        noteNewFile(fd);
    return fd;
}

int chmod(const char *path, mode_t mode)
{
    if (modesRefused) {
        errno = ENOSYS;
        return -1;
    }
    return int(syscall(SYS_fchmodat, AT_FDCWD, path, mode));
}

int fchmod(int fd, mode_t mode)
{
    if (modesRefused) {
        errno = ENOSYS;
        return -1;
    }
    return int(syscall(SYS_fchmod, fd, mode));
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    // A rename without flags goes through even inside the scope, so code can fall back on it.
    if (renameFlagsRefused && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return int(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    if (linksRefused) {
        errno = EPERM;
        return -1;
    }
    return int(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int fchmodat(int folder, const char *path, mode_t mode, int flags)
{
    if (modesRefused) {
        errno = ENOSYS;
        return -1;
    }
    using Fchmodat = int (*)(int, const char *, mode_t, int);
    // The kernel's fchmodat takes no flags, so this one goes on to the library's function, which
    // deals with them.
    static const Fchmodat next = reinterpret_cast<Fchmodat>(dlsym(RTLD_NEXT, "fchmodat"));
    return next(folder, path, mode, flags);
}

ssize_t read(int fd, void *buffer, size_t n)
{
    waitIfStalled(fd);
    if (isFailingFile(fd)) {
        const long long may = allowed((long long)::lseek(fd, 0, SEEK_CUR), n);
        if (may < 0) {
            errno = EIO;
            return -1;
        }
        n = size_t(may);
    }
    return counted(fd, ssize_t(syscall(SYS_read, fd, buffer, n)));
}

ssize_t pread(int fd, void *buffer, size_t n, off_t position)
{
    return positionalRead(fd, buffer, n, position);
}

ssize_t pread64(int fd, void *buffer, size_t n, off64_t position)
{
    return positionalRead(fd, buffer, n, position);
}

size_t fread(void *buffer, size_t size, size_t count, FILE *stream)
{
    waitIfStalled(fileno(stream));
    // A size of 0 is left to the library, as the item count below is divided by it.
    if (size > 0 && isFailingFile(fileno(stream))) {
        // ftello gives the position the caller has reached; the descriptor's offset can be ahead
        // of it, as the stream buffers.
        const long long may = allowed((long long)ftello(stream), size * count);
        if (may < 0) {
            errno = EIO;
            return 0;
        }
        // With failingByte 100, 25 items of 4 bytes from 90 give may = 10, so 10 / 4 = 2 whole
        // items are read.
        if (size_t(may) < size * count) {
            // The whole items before the failing byte, and the failure in
            // the same call, as a stream reports it.
            const size_t got = libraryFread()(buffer, size, size_t(may) / size, stream);
            // allowed() records a failure only when it returns -1, so a short fread records its
            // own here.
            failedOnce = true;
            ++readFailures;
            errno = EIO;
            return counted(fileno(stream), got, size);
        }
    }
    return counted(fileno(stream), libraryFread()(buffer, size, count, stream), size);
}

int fdatasync(int fd)
{
    return failOrSync(SYS_fdatasync, fd);
}

int fsync(int fd)
{
    return failOrSync(SYS_fsync, fd);
}

} // extern "C"

FailingReads::FailingReads(const QString &path, qint64 failAt, Persistence persistence)
{
    // A path that cannot be found arms nothing and leaves isActive() false for the test to see.
    if (!identify(path, failingDevice, failingInode))
        return;
    failingByte = failAt;
    lasting = persistence == Lasting;
    failedOnce = false;
    readFailures = 0;
    // Set after the aim, so that a read on another thread that sees the flag sees the whole aim
    // too.
    readsFail = true;
    m_active = true;
}

FailingReads::~FailingReads()
{
    readsFail = false;
}

int FailingReads::failures()
{
    return readFailures;
}

CountedReads::CountedReads(const QString &path)
{
    if (!identify(path, countedDevice, countedInode))
        return;
    countedBytes = 0;
    readsCounted = true;
    m_active = true;
}

CountedReads::~CountedReads()
{
    readsCounted = false;
}

qint64 CountedReads::bytes()
{
    return countedBytes;
}

FailingWrites::FailingWrites(const QString &path, qint64 failAt, Outcome outcome)
{
    if (!identify(path, writeDevice, writeInode))
        return;
    writeFailByte = failAt;
    killAtFailure = outcome == Killed;
    stopAtFailure = outcome == Stopped;
    writeFailures = 0;
    writesFail = true;
    m_active = true;
}

FailingWrites::FailingWrites(NewFilesTag, qint64 failAt, Outcome outcome)
{
    startNewFiles();
    writeFailByte = failAt;
    killAtFailure = outcome == Killed;
    stopAtFailure = outcome == Stopped;
    writeFailures = 0;
    writesAtNewFiles = true;
    writesFail = true;
    m_active = true;
}

FailingWrites::~FailingWrites()
{
    writesFail = false;
    // The path constructor does not raise newFileScopes, so it is lowered only where
    // writesAtNewFiles is set.
    if (writesAtNewFiles) {
        writesAtNewFiles = false;
        --newFileScopes;
    }
}

int FailingWrites::failures()
{
    return writeFailures;
}

FailingSync::FailingSync(Target target)
{
    syncFailures = 0;
    onlyFolderSyncsFail = target == Folders;
    if (target == NewFiles) {
        startNewFiles();
        syncsOfNewFiles = true;
    }
    syncsFail = true;
}

FailingSync::~FailingSync()
{
    syncsFail = false;
    if (syncsOfNewFiles) {
        syncsOfNewFiles = false;
        --newFileScopes;
    }
}

int FailingSync::failures()
{
    return syncFailures;
}

SlowSync::SlowSync(int ms, std::function<void(int fd)> starting)
{
    // Stored before the delay, which failOrSync tests first; with ms at 0 starting is never
    // called.
    onSync = std::move(starting);
    syncDelayMs = ms;
}

SlowSync::~SlowSync()
{
    syncDelayMs = 0;
}

StalledReads::StalledReads(const QString &path)
{
    if (!identify(path, stalledDevice, stalledInode))
        return;
    readsStalled = true;
    m_active = true;
}

StalledReads::~StalledReads()
{
    // Lets waiting readers go even where the test never called release().
    release();
}

void StalledReads::release()
{
    {
        // The flag changes under the mutex, so a reader between its test and its sleep cannot miss
        // the wake-up.
        const std::lock_guard<std::mutex> lock(stallMutex);
        readsStalled = false;
    }
    stallReleased.notify_all();
}

UnnamedFilesRefused::UnnamedFilesRefused()
{
    unnamedRefused = true;
}

UnnamedFilesRefused::~UnnamedFilesRefused()
{
    unnamedRefused = false;
}

NoRoomReserved::NoRoomReserved()
{
    noReservation = true;
}

NoRoomReserved::~NoRoomReserved()
{
    noReservation = false;
}

ModesRefused::ModesRefused()
{
    modesRefused = true;
}

ModesRefused::~ModesRefused()
{
    modesRefused = false;
}

RenameFlagsRefused::RenameFlagsRefused(Links links)
{
    linksRefused = links == LinksRefused;
    renameFlagsRefused = true;
}

RenameFlagsRefused::~RenameFlagsRefused()
{
    // Both flags are cleared, whichever links was chosen; linkat tests its own flag only.
    renameFlagsRefused = false;
    linksRefused = false;
}
