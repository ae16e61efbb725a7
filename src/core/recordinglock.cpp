#include "recordinglock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <map>
#include <memory>

namespace {

// The locks this run holds, by lock path, and how many writers share each.
struct Held
{
    std::unique_ptr<QLockFile> lock;
    int users = 0;
};

QMutex heldMutex;
std::map<QString, Held> &heldLocks()
{
    static std::map<QString, Held> locks;
    return locks;
}

const int RetryMs = 10;

} // namespace

QString RecordingLock::lockPath(const QString &recording)
{
    const QFileInfo info(recording);
    const QString file
        = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QFileInfo folder(QFileInfo(file).absolutePath());
    if (folder.isWritable())
        return file + QLatin1String(".lock");
    // Every run of this user names the same file for the same recording.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray name
        = QCryptographicHash::hash(QFile::encodeName(file), QCryptographicHash::Sha1).toHex();
    return runtime + QLatin1String("/vexa-recording-") + QLatin1String(name)
        + QLatin1String(".lock");
}

RecordingLock::RecordingLock(const QString &recording)
    : m_path(lockPath(recording))
{
}

RecordingLock::~RecordingLock()
{
    if (!m_taken)
        return;
    const QMutexLocker locker(&heldMutex);
    auto it = heldLocks().find(m_path);
    if (it != heldLocks().end() && --it->second.users == 0)
        heldLocks().erase(it); // the QLockFile removes its file
}

RecordingLock::Try RecordingLock::tryOnce()
{
    const QMutexLocker locker(&heldMutex);
    Held &held = heldLocks()[m_path];
    if (held.users > 0) {
        ++held.users;
        m_taken = true;
        return Try::Taken;
    }
    if (!held.lock) {
        held.lock = std::make_unique<QLockFile>(m_path);
        // A run that holds it is writing; one that ended is seen by its
        // process id at once.
        held.lock->setStaleLockTime(0);
    }
    if (held.lock->tryLock(0)) {
        held.users = 1;
        m_taken = true;
        return Try::Taken;
    }
    const QLockFile::LockError error = held.lock->error();
    heldLocks().erase(m_path);
    if (error == QLockFile::LockFailedError)
        return Try::HeldElsewhere;
    m_error = error == QLockFile::PermissionError
        ? QStringLiteral("the lock %1 cannot be created (permission denied)").arg(m_path)
        : QStringLiteral("the lock %1 cannot be created").arg(m_path);
    return Try::Failed;
}

bool RecordingLock::take(const Waiting &waiting)
{
    if (m_taken)
        return true;
    m_error.clear();
    for (;;) {
        switch (tryOnce()) {
        case Try::Taken:
            return true;
        case Try::Failed:
            return false;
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
