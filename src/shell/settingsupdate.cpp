#include "settingsupdate.h"

#include "appconfig.h"
#include "inifile.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QVector>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A lock file no run holds any more, left by a run on another host whose
// share keeps no native locks, counts as stale after this. A live run's
// lock is never taken over (Qt keeps a native lock on it); a dead run's is
// taken over at once.
const int StaleLockMs = 5000;
// How long a window waits for the lock itself before it hands the change on.
const int WindowWaitMs = 150;
// How long the saving thread waits while one run keeps the lock.
const int HolderWaitMs = 10000;

std::mutex reporterMutex;
SettingsFailureReporter &reporterSlot()
{
    static SettingsFailureReporter reporter;
    return reporter;
}

QString unreadableReason()
{
    return QStringLiteral("the file could not be read whole, or it is not a settings file");
}

void reportFailure(const QString &path, const QString &reason)
{
    if (reason == unreadableReason())
        qWarning("Settings file %s could not be read; it is left unchanged", qPrintable(path));
    else
        qWarning("Settings file %s: the change is not saved (%s)", qPrintable(path),
                 qPrintable(reason));
    SettingsFailureReporter reporter;
    {
        const std::lock_guard<std::mutex> locker(reporterMutex);
        reporter = reporterSlot();
    }
    if (reporter)
        reporter(path, reason);
}

// Who holds the lock: another holder is another step forward.
QString holderOf(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QString();
    return QStringLiteral("%1 %2 %3").arg(pid).arg(host, application);
}

enum class Locking { Taken, Held, Failed };

Locking tryLock(QLockFile &lock, QString *reason)
{
    if (lock.tryLock(0))
        return Locking::Taken;
    if (lock.error() == QLockFile::LockFailedError)
        return Locking::Held;
    *reason = lock.error() == QLockFile::PermissionError
        ? QStringLiteral("its lock file cannot be created (permission denied)")
        : QStringLiteral("its lock file cannot be created");
    return Locking::Failed;
}

void pause()
{
    // Saves of other runs last a sync or two; QLockFile's own wait sleeps
    // 100 ms and more between tries.
    QThread::msleep(QRandomGenerator::global()->bounded(1u, 6u));
}

// Reads the file, makes the change, saves it; false with the reason.
bool changeLocked(const QString &path, const std::function<void(IniFile &)> &change, IniFile *saved,
                  QString *reason)
{
    IniFile ini;
    if (!ini.loadForUpdate(path)) {
        *reason = unreadableReason();
        return false;
    }
    change(ini);
    const bool written = ini.save(path, reason);
    if (saved)
        *saved = ini;
    return written;
}

// The changes handed on, saved in the order they were made.
class Saver
{
public:
    ~Saver()
    {
        {
            const std::lock_guard<std::mutex> locker(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Whether a change of the file waits here: a later one must follow it.
    bool pending(const QString &path)
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        return m_pending.value(path) > 0;
    }

    void add(const QString &path, const QVector<IniFile::Step> &steps)
    {
        {
            const std::lock_guard<std::mutex> locker(m_mutex);
            m_queue.push_back({path, steps});
            ++m_pending[path];
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    void finish()
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        m_idle.wait(locker, [this] { return m_queue.empty() && m_busy == 0; });
    }

private:
    struct Change
    {
        QString path;
        QVector<IniFile::Step> steps;
    };

    void run()
    {
        for (;;) {
            std::vector<Change> batch;
            {
                std::unique_lock<std::mutex> locker(m_mutex);
                m_wake.wait(locker, [this] { return m_stop || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                // Every change of the first one's file, in order: one save.
                const QString path = m_queue.front().path;
                for (auto it = m_queue.begin(); it != m_queue.end();) {
                    if (it->path == path) {
                        batch.push_back(std::move(*it));
                        it = m_queue.erase(it);
                    } else {
                        ++it;
                    }
                }
                ++m_busy;
            }
            save(batch);
            {
                const std::lock_guard<std::mutex> locker(m_mutex);
                m_pending[batch.front().path] -= int(batch.size());
                --m_busy;
            }
            m_idle.notify_all();
        }
    }

    static void save(const std::vector<Change> &batch)
    {
        const QString &path = batch.front().path;
        QLockFile lock(path + QLatin1String(".lock"));
        lock.setStaleLockTime(StaleLockMs);
        QString reason;
        QString holder;
        QElapsedTimer held;
        held.start();
        for (;;) {
            const Locking locking = tryLock(lock, &reason);
            if (locking == Locking::Failed) {
                reportFailure(path, reason);
                return;
            }
            if (locking == Locking::Taken)
                break;
            const QString now = holderOf(lock);
            if (now != holder) {
                holder = now;
                held.restart();
            } else if (held.hasExpired(HolderWaitMs)) {
                qint64 pid = 0;
                lock.getLockInfo(&pid, nullptr, nullptr);
                reportFailure(path,
                              QStringLiteral("another run of the program (process %1) kept the "
                                             "file locked for %2 s")
                                  .arg(pid)
                                  .arg(HolderWaitMs / 1000));
                return;
            }
            // A run that keeps the lock is asked less often: each try at a
            // lock older than StaleLockMs makes and syncs a file of its own.
            if (held.hasExpired(500))
                QThread::msleep(50);
            else
                pause();
        }
        const bool saved = changeLocked(
            path,
            [&batch](IniFile &ini) {
                for (const Change &change : batch)
                    ini.replay(change.steps);
            },
            nullptr, &reason);
        if (!saved)
            reportFailure(path, reason);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Change> m_queue;
    QHash<QString, int> m_pending;
    int m_busy = 0;
    bool m_stop = false;
    std::thread m_thread;
};

Saver &saver()
{
    static Saver s;
    return s;
}

// The change made on the file as it is now, read without the lock, kept as
// steps for the saving thread.
bool handOn(const QString &path, const SettingsChange &change, IniFile *saved)
{
    IniFile ini;
    if (!ini.loadForUpdate(path)) {
        reportFailure(path, unreadableReason());
        return false;
    }
    ini.startJournal();
    change(ini);
    if (saved)
        *saved = ini;
    saver().add(path, ini.journal());
    return true;
}

} // namespace

bool updateSettings(const SettingsChange &change)
{
    return updateSettingsFile(appConfig.configFile(), change);
}

bool updateSettingsFile(const QString &path, const SettingsChange &change, IniFile *saved)
{
    if (path.isEmpty())
        return false;
    if (saver().pending(path))
        return handOn(path, change, saved);
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    const QDeadlineTimer deadline(WindowWaitMs);
    QString reason;
    for (;;) {
        const Locking locking = tryLock(lock, &reason);
        if (locking == Locking::Failed) {
            reportFailure(path, reason);
            return false;
        }
        if (locking == Locking::Taken)
            break;
        if (deadline.hasExpired())
            return handOn(path, change, saved);
        pause();
    }
    if (changeLocked(path, change, saved, &reason))
        return true;
    reportFailure(path, reason);
    return false;
}

void setSettingsFailureReporter(const SettingsFailureReporter &reporter)
{
    const std::lock_guard<std::mutex> locker(reporterMutex);
    reporterSlot() = reporter;
}

void finishSettingsUpdates()
{
    saver().finish();
}
