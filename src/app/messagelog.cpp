#include "messagelog.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "filewrite.h"

#include <QApplication>
#include <QAtomicInt>
#include <QThread>
#include <cstdio>
#include <cstdlib>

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

} // namespace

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

    // Copied a piece at a time: a log of any size (beyond what one read can
    // hold) is kept whole, and a failed copy leaves the older backup.
    if (QFile::exists(path))
        copyFileReplacing(path, path + QStringLiteral(".bak"));

    // Emptied, then written in append mode: every entry lands at the end of
    // the file, so when a second program empties the log this one goes on
    // after that program's entries instead of at its old offset (which would
    // leave NUL bytes or overwrite them).
    QFile emptied(path);
    if (!emptied.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    emptied.close();
    if (!messageLogFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    if (appConfig.isDeveloper())
        return false;
    messageLogStream.setDevice(&messageLogFile);
    qInstallMessageHandler(messageHandler);
    return true;
}
