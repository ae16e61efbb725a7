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
// log (a log that could not be kept is not emptied), then, when it opened
// and the developer flag is not set, installs messageHandler. Returns
// whether the handler was installed.
bool startMessageLog();

#endif // MESSAGELOG_H
