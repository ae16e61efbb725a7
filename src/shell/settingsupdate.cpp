#include "settingsupdate.h"

#include "appconfig.h"
#include "filewrite.h"
#include "inifile.h"
#include "memorycheck.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

// A lock file no run holds any more, left by a run on another host whose
// share keeps no native locks, counts as stale after this. A live run's
// lock is never taken over (Qt keeps a native lock on it); a dead run's is
// taken over at once.
const int StaleLockMs = 5000;
// How long a window waits for the lock itself before it hands the change on.
const int WindowWaitMs = 150;
// How long the saving thread waits while one holder keeps the lock (a run
// saving one change after another lets it go in between).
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

// Who holds the lock now: one holding of it, told from the next by its
// lock file (each holder makes its own). The same run takes the lock again
// and again while it saves several changes: each time is a step forward, not
// one run keeping the lock.
QString holdingOf(const QLockFile &lock, const QString &lockPath)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QString();
    struct stat made = {};
    if (::stat(QFile::encodeName(lockPath).constData(), &made) != 0)
        return QString();
    return QStringLiteral("%1 %2 %3 %4 %5.%6")
        .arg(pid)
        .arg(host, application)
        .arg(quint64(made.st_ino))
        .arg(qint64(made.st_mtim.tv_sec))
        .arg(qint64(made.st_mtim.tv_nsec));
}

enum class Locking { Taken, Held, Failed };

Locking tryLock(QLockFile &lock, const QString &path, QString *reason)
{
    if (lock.tryLock(0))
        return Locking::Taken;
    if (lock.error() == QLockFile::LockFailedError)
        return Locking::Held;
    // QLockFile keeps the system's reason to itself (a full disk).
    const QString why = lock.error() == QLockFile::PermissionError
        ? QStringLiteral("permission denied")
        : refusalOfNewFile(QFileInfo(path).absolutePath());
    *reason = why.isEmpty() ? QStringLiteral("its lock file cannot be created")
                            : QStringLiteral("its lock file cannot be created (%1)").arg(why);
    return Locking::Failed;
}

void shortPause()
{
    // Saves of other runs last a sync or two; QLockFile's own wait sleeps
    // 100 ms and more between tries.
    QThread::msleep(QRandomGenerator::global()->bounded(1u, 6u));
}

// Reads the file, makes the change, saves it; false with the reason.
bool changeLocked(const QString &path, const std::function<void(IniFile &)> &change, IniFile *saved,
                  QString *reason)
{
    // The changes of this run that wait for the file are made by the saving
    // thread, which is the one caller while any wait.
    IniFile ini;
    if (!ini.loadForUpdate(path, IniFile::Content::AsStored)) {
        *reason = unreadableReason();
        return false;
    }
    change(ini);
    const bool written = ini.save(path, reason);
    if (saved)
        *saved = ini;
    return written;
}

// A run asked to end (the session ends, a service manager or the user stops
// it) while changes wait ends once they are saved or reported, and its log
// says so; a second request ends it at once. Only a signal that would end
// the run as it stands is held back (an ignored one stays ignored).
const int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};
std::atomic<int> endRequested {0};

void holdEndRequest(int signal)
{
    // A second request ends the run: the same signal finds its default action
    // again (SA_RESETHAND), another of the held ones comes here.
    if (endRequested.exchange(signal) != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

class EndRequests
{
public:
    void hold()
    {
        struct sigaction held = {};
        held.sa_handler = holdEndRequest;
        sigemptyset(&held.sa_mask);
        held.sa_flags = SA_RESETHAND | SA_RESTART;
        for (size_t i = 0; i < std::size(EndSignals); ++i) {
            struct sigaction before = {};
            m_held[i] = ::sigaction(EndSignals[i], nullptr, &before) == 0
                && before.sa_handler == SIG_DFL && !(before.sa_flags & SA_SIGINFO)
                && ::sigaction(EndSignals[i], &held, nullptr) == 0;
        }
    }
    // Ends the run with the request that came meanwhile, if one did.
    void release()
    {
        for (size_t i = 0; i < std::size(EndSignals); ++i) {
            if (m_held[i])
                ::signal(EndSignals[i], SIG_DFL);
            m_held[i] = false;
        }
        const int signal = endRequested.exchange(0);
        if (signal == 0)
            return;
        qWarning("Asked to end (signal %d) while changes of the settings waited to be saved: "
                 "they were saved or reported first",
                 signal);
        ::raise(signal);
    }

private:
    bool m_held[std::size(EndSignals)] = {};
};

// The changes handed on, saved in the order they were made.
class Saver
{
public:
    Saver()
    {
        IniFile::setPendingSteps([this](const QString &path) { return waiting(path); });
    }
    ~Saver()
    {
        IniFile::setPendingSteps(IniFile::PendingSteps());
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

    // Every change of the file not saved yet, in order.
    QVector<IniFile::Step> waiting(const QString &path)
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        QVector<IniFile::Step> steps;
        const auto take = [&](const Change &change) {
            if (change.path == path)
                steps += change.steps;
        };
        std::for_each(m_saving.cbegin(), m_saving.cend(), take);
        std::for_each(m_queue.cbegin(), m_queue.cend(), take);
        return steps;
    }

    void add(const QString &path, const QVector<IniFile::Step> &steps)
    {
        {
            const std::lock_guard<std::mutex> locker(m_mutex);
            // What allocates comes first: a failure there leaves nothing
            // counted that never comes.
            int &pending = m_pending[path];
            const bool idle = m_queue.empty() && m_busy == 0;
            m_queue.push_back({path, steps});
            ++pending;
            if (idle)
                m_endRequests.hold();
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
            QString path;
            int taken = 0;
            bool gathered = false;
            {
                std::unique_lock<std::mutex> locker(m_mutex);
                m_wake.wait(locker, [this] { return m_stop || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                // The first change leaves the queue without an allocation (a
                // move), so a failure below never leaves it there to be met
                // again and again.
                Change first = std::move(m_queue.front());
                m_queue.pop_front();
                path = first.path;
                taken = 1;
                ++m_busy;
                // The thread's whole entry is its own root: a change the
                // system refused memory for, while its file's changes are
                // gathered or saved, is a change that could not be saved,
                // and the thread goes on.
                gathered = MemoryCheck::allocates([&] {
                    batch.push_back(std::move(first));
                    gather(path, batch, taken);
                    m_saving = batch;
                });
                if (!gathered)
                    m_saving.clear();
            }
            if (!gathered || !MemoryCheck::allocates([&batch] { save(batch); }))
                reportFailedAllocation(path);
            {
                const std::lock_guard<std::mutex> locker(m_mutex);
                m_saving.clear();
                // The file's count is there since add(): no allocation.
                const auto pending = m_pending.find(path);
                if (pending != m_pending.end())
                    *pending -= taken;
                --m_busy;
                if (m_queue.empty() && m_busy == 0)
                    m_endRequests.release();
            }
            m_idle.notify_all();
        }
    }

    // Every later change of the file, in order: one save. `taken` counts
    // each that left the queue.
    void gather(const QString &path, std::vector<Change> &batch, int &taken)
    {
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            if (it->path == path) {
                batch.push_back(std::move(*it));
                it = m_queue.erase(it);
                ++taken;
            } else {
                ++it;
            }
        }
    }

    // Saying so needs memory too: where there is none even for that, the
    // change is given up without a word rather than the program.
    static void reportFailedAllocation(const QString &path)
    {
        MemoryCheck::allocates(
            [&path] { reportFailure(path, MemoryCheck::failedAllocationText()); });
    }

    static void save(const std::vector<Change> &batch)
    {
        const QString &path = batch.front().path;
        const QString lockPath = path + QLatin1String(".lock");
        QLockFile lock(lockPath);
        lock.setStaleLockTime(StaleLockMs);
        QString reason;
        QString holding;
        QElapsedTimer held;
        held.start();
        for (;;) {
            const Locking locking = tryLock(lock, path, &reason);
            if (locking == Locking::Failed) {
                reportFailure(path, reason);
                return;
            }
            if (locking == Locking::Taken)
                break;
            const QString now = holdingOf(lock, lockPath);
            if (now != holding) {
                holding = now;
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
                shortPause();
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
    std::vector<Change> m_saving; // taken from the queue, being saved
    QHash<QString, int> m_pending;
    EndRequests m_endRequests;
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
        const Locking locking = tryLock(lock, path, &reason);
        if (locking == Locking::Failed) {
            reportFailure(path, reason);
            return false;
        }
        if (locking == Locking::Taken)
            break;
        if (deadline.hasExpired())
            return handOn(path, change, saved);
        shortPause();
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
