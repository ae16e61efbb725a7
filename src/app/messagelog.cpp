#include "messagelog.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "filewrite.h"

#include <QApplication>
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QFile messageLogFile;
QMutex messageLogMutex;
QTextStream messageLogStream;

namespace {

// Destroyed before the three objects above: messages sent while static
// objects go away must not reach a stream that no longer exists.
struct HandlerGuard
{
    ~HandlerGuard() { qInstallMessageHandler(nullptr); }
} handlerGuard;

QAtomicInt fatalSeen;

const char *prefixOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug: ";
    case QtInfoMsg:
        return "Info: ";
    case QtWarningMsg:
        return "Warning: ";
    case QtCriticalMsg:
        return "Critical: ";
    case QtFatalMsg:
        return "Fatal: ";
    }
    return "";
}

[[noreturn]] void endAfterFatal(const QString &message)
{
    const QString text
        = QStringLiteral("VexaManager has performed an illegal operation and will quit "
                         "immediately!\nThe log file \"%1\" in the application installation "
                         "directory may be revised for additional details.")
              .arg(messageLogFile.fileName());
    // A fatal message raised while the box is being shown ends the process at once.
    if (fatalSeen.fetchAndStoreOrdered(1) == 0) {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        // While the application starts (e.g. no display to connect to) no
        // window can be made: the reason goes to the terminal instead.
        if (app && !QCoreApplication::startingUp() && QThread::currentThread() == app->thread())
            DialogSeam::critical(nullptr, QStringLiteral("VexaManager"), text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    {
        QMutexLocker lock(&messageLogMutex);
        messageLogStream.flush();
        messageLogFile.flush();
    }
    std::_Exit(EXIT_FAILURE);
}

const int StartLockWaitMs = 10000;

// Whether another running program writes the log: each holds a shared lock
// on it while it runs.
bool inUse(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// The previous run's log becomes the ".bak" file. Renamed, it takes no time
// whatever its size and needs no room on the disk, and the older backup goes
// in the same step. It is copied where the rename fails and where the log is
// a link (which keeps pointing at its file). False when the log could not be
// kept: it must then not be emptied.
bool keepPreviousLog(const QString &path)
{
    const QFileInfo log(path);
    if (!log.exists())
        return true;
    const QString backup = path + QStringLiteral(".bak");
    if (log.isFile() && !log.isSymLink()
        && std::rename(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData())
            == 0)
        return true;
    return copyFileReplacing(path, backup) == FileWrite::Written;
}

} // namespace

MessageLogStartLock::MessageLogStartLock(const QString &logPath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(logPath).absolutePath());
    m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_state = Unlocked;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_state = Unlocked; // a folder that takes no lock: start as before
            return;
        }
        if (waited.elapsed() >= StartLockWaitMs) {
            m_state = TimedOut;
            return;
        }
        QThread::msleep(10);
    }
    m_state = Taken;
}

MessageLogStartLock::~MessageLogStartLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&messageLogMutex);
        messageLogStream << prefixOf(type) << message << Qt::endl;
        messageLogStream << "File: " << QString::fromLatin1(context.file) << " , "
                         << "Line: " << context.line << " , "
                         << "Function: " << QString::fromLatin1(context.function) << Qt::endl;
        messageLogStream << Qt::endl;
        messageLogFile.flush();
    }
    if (type == QtFatalMsg)
        endAfterFatal(message);
}

bool startMessageLog()
{
    if (messageLogFile.isOpen()) {
        messageLogStream.setDevice(nullptr);
        messageLogFile.close();
    }
    const QString path = appConfig.logFile();
    messageLogFile.setFileName(path);

    // Held until this run's log is in use: a program starting at the same
    // time waits, then finds it in use, rather than moving this run's fresh
    // log over the backup.
    const MessageLogStartLock startLock(path);
    // A log that another running program writes is its log, and the backup
    // is of the run before it: both are left alone and this run's entries
    // follow that program's. So is a log whose start lock never came free.
    const bool shared = startLock.state() == MessageLogStartLock::TimedOut || inUse(path);

    // Emptied, then written in append mode: every entry lands at the end of
    // the file, so when a second program empties the log this one goes on
    // after that program's entries instead of at its old offset (which would
    // leave NUL bytes or overwrite them). A previous log that could not be
    // kept stays, and this run's entries follow it.
    const bool kept = shared || keepPreviousLog(path);
    if (kept && !shared) {
        QFile emptied(path);
        if (!emptied.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        emptied.close();
    }
    if (!messageLogFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    ::flock(messageLogFile.handle(), LOCK_SH); // in use, for a program started meanwhile
    if (appConfig.isDeveloper())
        return false;
    messageLogStream.setDevice(&messageLogFile);
    qInstallMessageHandler(messageHandler);
    if (!kept)
        qWarning("The previous log could not be kept as %s.bak; this run's entries follow it",
                 qPrintable(path));
    return true;
}
