#ifndef MESSAGELOG_H
#define MESSAGELOG_H

// Every message of the process goes to the log file, one entry of three
// lines per message, so a user can send the file after a problem. The
// previous run's log is kept beside it with ".bak" appended.

#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <QtGlobal>

extern QFile messageLogFile;
extern QMutex messageLogMutex;
extern QTextStream messageLogStream;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Keeps the log named by appConfig as its ".bak" file and starts an empty
// log (a log that could not be kept is not emptied; a log that another
// running program writes is left with its backup, and this run appends to
// it), then, when it opened and the developer flag is not set, installs
// messageHandler. Returns whether the handler was installed.
bool startMessageLog();

// Programs start on one log one at a time: each holds a lock on the log's
// folder from before it looks at the log until it holds the log in use.
// Waits up to ten seconds for it; a folder that takes no lock is not waited
// for.
class MessageLogStartLock
{
public:
    enum State { Taken, TimedOut, Unlocked };
    explicit MessageLogStartLock(const QString &logPath);
    ~MessageLogStartLock();
    MessageLogStartLock(const MessageLogStartLock &) = delete;
    MessageLogStartLock &operator=(const MessageLogStartLock &) = delete;
    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = Unlocked;
};

#endif // MESSAGELOG_H
