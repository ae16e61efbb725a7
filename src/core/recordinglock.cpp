#include "recordinglock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The locks this run holds, by lock path, and how many writers share each.
// A lock that could not be made is shared the same way, without a file.
struct Held
{
    int fd = -1;
    int users = 0;
};

QMutex heldMutex;
std::map<QString, Held> &heldLocks()
{
    static std::map<QString, Held> locks;
    return locks;
}
// The folders whose recordings were said to go without a lock.
QSet<QString> &saidFolders()
{
    static QSet<QString> folders;
    return folders;
}

QMutex reporterMutex;
RecordingLock::NoLockReporter &reporterSlot()
{
    static RecordingLock::NoLockReporter reporter;
    return reporter;
}

const int RetryMs = 10;

// The recording as every run names it: links followed.
QString recordingFile(const QString &recording)
{
    const QFileInfo info(recording);
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(::strerror(error));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the lock file, made if missing. It takes the recording's read and
// write permissions and, where its maker may give it, its group: whoever may
// write the recording may lock it, also on a share that locks only files
// open for writing. Another user's file that this one may only read is
// opened for reading, which a local disk locks as well. -1 with errno.
int openLockFile(const QByteArray &path, const QByteArray &recording)
{
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK; // a pipe in its place does not block
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | flags);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT) {
            struct stat target = {};
            const bool known = ::stat(recording.constData(), &target) == 0;
            const mode_t mode = known ? (target.st_mode & 0666) | S_IRUSR | S_IWUSR : 0644;
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | flags, mode);
            if (fd >= 0) {
                // Where the recording's group is not one of the maker's, the
                // file keeps the maker's.
                const int grouped = known ? ::fchown(fd, uid_t(-1), target.st_gid) : -1;
                Q_UNUSED(grouped)
                ::fchmod(fd, mode); // past the umask
                return fd;
            }
            if (errno == EEXIST)
                continue; // made by another run meanwhile
            return -1;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return ::open(path.constData(), O_RDONLY | flags);
        return -1;
    }
    errno = EAGAIN;
    return -1;
}

void reportNoLock(const QString &recording, const QString &folder, const QString &reason)
{
    // A file this user cannot write is not written: its write says why.
    if (::faccessat(AT_FDCWD, QFile::encodeName(recording).constData(), W_OK, AT_EACCESS) != 0)
        return;
    {
        const QMutexLocker locker(&heldMutex);
        if (saidFolders().contains(folder))
            return;
        saidFolders().insert(folder);
    }
    qWarning("The file %s is written without a lock: %s", qPrintable(recording),
             qPrintable(reason));
    RecordingLock::NoLockReporter reporter;
    {
        const QMutexLocker locker(&reporterMutex);
        reporter = reporterSlot();
    }
    if (reporter)
        reporter(recording, reason);
}

// The lock's path beside a recording whose links are already followed.
QString lockPathOf(const QString &resolved)
{
    const QFileInfo file(resolved);
    // Of the name alone: the folder may be reached by other paths on other
    // machines.
    const QByteArray name
        = QCryptographicHash::hash(QFile::encodeName(file.fileName()), QCryptographicHash::Sha1)
              .toHex()
              .left(16);
    return file.absolutePath() + QLatin1String("/.vexa-lock-") + QLatin1String(name);
}

} // namespace

QString RecordingLock::lockPath(const QString &recording)
{
    return lockPathOf(recordingFile(recording));
}

void RecordingLock::setNoLockReporter(const NoLockReporter &reporter)
{
    const QMutexLocker locker(&reporterMutex);
    reporterSlot() = reporter;
}

RecordingLock::RecordingLock(const QString &recording)
    : m_recording(recordingFile(recording))
    , m_path(lockPathOf(m_recording))
{
}

RecordingLock::~RecordingLock()
{
    if (!m_taken)
        return;
    const QMutexLocker locker(&heldMutex);
    auto it = heldLocks().find(m_path);
    if (it == heldLocks().end() || --it->second.users > 0)
        return;
    const int fd = it->second.fd;
    heldLocks().erase(it);
    if (fd < 0)
        return;
    // Our own file goes, while it is still locked: a run that opened it
    // meanwhile finds its name gone once it gets the lock, and tries again.
    // Another user's stays, as it was found.
    struct stat byFd = {};
    struct stat byName = {};
    const QByteArray path = QFile::encodeName(m_path);
    if (::fstat(fd, &byFd) == 0 && byFd.st_uid == ::geteuid()
        && ::lstat(path.constData(), &byName) == 0 && sameFile(byFd, byName))
        ::unlink(path.constData());
    ::close(fd);
}

RecordingLock::Try RecordingLock::tryOnce(QString *reason)
{
    const QMutexLocker locker(&heldMutex);
    const auto shared = heldLocks().find(m_path);
    if (shared != heldLocks().end()) {
        ++shared->second.users;
        m_taken = true;
        m_withoutLock = shared->second.fd < 0;
        return Try::Taken;
    }
    const auto hold = [this](int fd) {
        heldLocks()[m_path] = Held {fd, 1};
        m_taken = true;
        m_withoutLock = fd < 0;
    };
    const auto noLock = [&](const QString &why) {
        hold(-1);
        *reason = why;
        return Try::NoLock;
    };
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = openLockFile(path, QFile::encodeName(m_recording));
    if (fd < 0) {
        const int error = errno;
        if (error == EAGAIN)
            return Try::HeldElsewhere; // made and removed by others all the while
        return noLock(QStringLiteral("the lock file %1 cannot be made (%2)")
                          .arg(m_path, systemReason(error)));
    }
    struct stat byFd = {};
    if (::fstat(fd, &byFd) != 0 || !S_ISREG(byFd.st_mode)) {
        ::close(fd);
        return noLock(QStringLiteral("%1 is not a lock file").arg(m_path));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // A share whose server dropped the file (its holder removed it) gives ESTALE.
        if (error == EWOULDBLOCK || error == EINTR || error == ESTALE)
            return Try::HeldElsewhere;
        return noLock(
            QStringLiteral("the folder of %1 takes no lock (%2)").arg(m_path, systemReason(error)));
    }
    // The holder that let go may have removed the name, and another run
    // made it anew: a lock on the old file locks nothing.
    struct stat byName = {};
    if (::lstat(path.constData(), &byName) != 0 || !sameFile(byFd, byName)) {
        ::close(fd);
        return Try::HeldElsewhere;
    }
    hold(fd);
    return Try::Taken;
}

bool RecordingLock::take(const Waiting &waiting)
{
    if (m_taken)
        return true;
    m_error.clear();
    for (;;) {
        QString reason;
        switch (tryOnce(&reason)) {
        case Try::Taken:
            return true;
        case Try::NoLock:
            reportNoLock(m_recording, QFileInfo(m_path).absolutePath(), reason);
            return true;
        case Try::HeldElsewhere:
            break;
        }
        if (waiting && !waiting()) {
            m_error = QStringLiteral("another run of the program is writing the file");
            return false;
        }
        QThread::msleep(RetryMs);
    }
}
