#include "settingsupdate.h"

#include "appconfig.h"
#include "inifile.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace {

// A save holds the lock for milliseconds. A lock older than this was left by
// a run that hangs (a run that died is seen at once by its process id).
const int StaleLockMs = 5000;
// Long enough to outlast a stale lock, short enough that a window never hangs.
const int LockWaitMs = StaleLockMs + 1000;

bool takeLock(QLockFile &lock, const QString &path)
{
    lock.setStaleLockTime(StaleLockMs);
    const QDeadlineTimer deadline(LockWaitMs);
    // QLockFile's own wait sleeps 100 ms and more between tries; saves of
    // other runs last a millisecond or two.
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError) {
            qWarning("Settings file %s could not be locked; the change is not saved",
                     qPrintable(path));
            return false;
        }
        if (deadline.hasExpired()) {
            qWarning("Settings file %s stayed locked by another run of the program; the change "
                     "is not saved",
                     qPrintable(path));
            return false;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 6u));
    }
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
    QLockFile lock(path + QLatin1String(".lock"));
    if (!takeLock(lock, path))
        return false;
    IniFile ini;
    if (!ini.loadForUpdate(path)) {
        qWarning("Settings file %s could not be read; it is left unchanged", qPrintable(path));
        return false;
    }
    change(ini);
    const bool written = ini.save(path);
    if (saved)
        *saved = ini;
    if (!written)
        qWarning("Settings file %s could not be written", qPrintable(path));
    return written;
}
