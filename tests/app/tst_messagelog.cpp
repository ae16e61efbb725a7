/*
 * Checks the application's message log: how it starts, what an entry looks like, how the previous
 * log is kept, and how a fatal message ends the program. The executable has two roles: main runs
 * the tests, or, with VEXA_FATAL_CHILD set, a short run that ends in a fatal message, which the
 * fatal tests start as a child process and judge by its exit, output and log. The log file, its
 * stream and Qt's message handler are global, so init and cleanup set them up and put them back
 * around each test. Tests that log in this process restore the test's own handler before they
 * compare the file.
 */
#include "appconfig.h"
#include "dialoganswers.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "messagelog.h"
#include "vexaerror.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// The fatal path ends the process, so it runs in a child copy of this test.
int runFatalChild(int argc, char *argv[])
{
    // The parent passes its settings in the environment, so the command line stays free for
    // QApplication.
    const QString log = QString::fromLocal8Bit(qgetenv("VEXA_FATAL_LOG"));
    // The log starts before QApplication is made, so that a fatal message from its constructor is
    // logged too. Exit code 3 tells a log that failed to start from the EXIT_FAILURE the parent
    // expects.
    if (!appConfig.setLogFile(log) || !startMessageLog())
        return 3;
    QApplication app(argc, argv);
    DialogSeam::installFatalErrorBox();
    // Declared outside the branch so that the answers still exist when the fatal message comes.
    std::unique_ptr<DialogAnswers> answers;
    if (qEnvironmentVariableIsSet("VEXA_FATAL_ANSWER")) {
        answers.reset(new DialogAnswers);
        // Prints each box as "box icon|title|text" for the parent to compare, and flushes at once,
        // since an abnormal end would lose buffered output.
        answers->setFallback([](DialogSeam::Request &r) {
            std::printf("box %d|%s|%s\n", int(r.icon), qPrintable(r.title), qPrintable(r.text));
            std::fflush(stdout);
            return QVariant(int(QMessageBox::Ok));
        });
    }
    // A marker in the log: it is there only if the child got past making its QApplication.
    qWarning("before the end");
    if (qEnvironmentVariableIsSet("VEXA_FATAL_CORE"))
        VexaError::fatalError("fatal 7");
    // Uses the same text as the data core's stop, so the parent looks for one log entry, "fatal
    // 7", in both cases.
    qFatal("fatal %d", 7);
    return 0;
}

// Identifies a file across renames: a rename keeps the inode, a copy gets a new one. stat follows
// links, so a linked log gives its target's inode. Returns 0 if the file cannot be examined.
ino_t inode(const QString &path)
{
    struct stat s;
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

} // namespace

class TestMessageLog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function, and again for every data row, so
    // each row gets a fresh folder.
    void init();
    void cleanup();
    void entriesHaveThreeLines();
    void previousLogKeptAsBackup();
    void previousLogNeverLost_data();
    void previousLogNeverLost();
    void twoProgramsStartingAtOnce();
    void secondProgramEmptyingTheLog();
    void developerModeLeavesLogEmpty();
    void logThatCannotOpenKeepsDefaultOutput();
    void entriesOfThreadsDoNotInterleave();
    void fatalShowsBoxAndEnds_data();
    void fatalShowsBoxAndEnds();
    void fatalWithoutDisplayEndsWithoutBox();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_log;
    QtMessageHandler m_testHandler = nullptr;
};

void TestMessageLog::init()
{
    m_dir.reset(new QTemporaryDir);
    m_log = m_dir->filePath("vexamanager3.txt");
    QVERIFY(appConfig.setLogFile(m_log));
    appConfig.setDeveloper(false);
    // Qt hands out the current handler only when another is installed, so it is swapped out and
    // put straight back.
    m_testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_testHandler);
}

void TestMessageLog::cleanup()
{
    // The handler goes back first, so that no message reaches the stream once it has lost its
    // device. This also runs after a test that failed half-way and left the log's handler
    // installed.
    qInstallMessageHandler(m_testHandler);
    messageLogStream.setDevice(nullptr);
    messageLogFile.close();
}

void TestMessageLog::entriesHaveThreeLines()
{
    QVERIFY(startMessageLog());
    const QMessageLogContext context("src/x.cpp", 42, "void f(int)", "default");
    messageHandler(QtDebugMsg, context, "first");
    messageHandler(QtWarningMsg, QMessageLogContext(), "two\nlines");
    qDebug("through Qt %d", 5);
    // Must stay directly below the qDebug call, whose line number it works out.
    const int line = __LINE__ - 1;
    qInstallMessageHandler(m_testHandler);
    // The last entry needs the context Qt records at the call. With QT_NO_DEBUG defined, Qt fills
    // it in only if QT_MESSAGELOGCONTEXT is defined as well.
    const QByteArray expected
        = "Debug: first\nFile: src/x.cpp , Line: 42 , Function: void f(int)\n\n"
          "Warning: two\nlines\nFile:  , Line: 0 , Function: \n\n"
          "Debug: through Qt 5\nFile: "
        + QByteArray(__FILE__) + " , Line: " + QByteArray::number(line)
        + " , Function: void TestMessageLog::entriesHaveThreeLines()\n\n";
    QCOMPARE(fileBytes(m_log), expected);
}

void TestMessageLog::previousLogKeptAsBackup()
{
    const QString bak = m_log + ".bak";
    // No previous log: an older backup stays untouched.
    QVERIFY(writeFileBytes(bak, "older backup"));
    QVERIFY(startMessageLog());
    messageHandler(QtDebugMsg, QMessageLogContext(), "run one");
    QCOMPARE(fileBytes(bak), QByteArray("older backup"));

    // A second start in the same process stands for the next run: the log with "run one" is now
    // the previous one and replaces the older backup.
    QVERIFY(startMessageLog());
    messageHandler(QtDebugMsg, QMessageLogContext(), "run two");
    qInstallMessageHandler(m_testHandler);
    QVERIFY(fileBytes(bak).startsWith("Debug: run one\n"));
    QVERIFY(fileBytes(m_log).startsWith("Debug: run two\n"));
    QVERIFY(!fileBytes(m_log).contains("run one"));
}

// The previous log becomes the backup at once, whatever its size, also on a
// full disk; a log reached through a link is copied, so the link stays. A
// log that another running program writes is that program's: it and the
// backup stay, and both programs' entries go on into the log. Where the log
// cannot be kept, it is not emptied and this run's entries follow it.
void TestMessageLog::previousLogNeverLost_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("backup"); // "renamed", "copied", "older" or "none"
    QTest::newRow("none") << QString() << "renamed";
    QTest::newRow("disk full") << "full"
                               << "renamed";
    QTest::newRow("log is a link") << "link"
                                   << "copied";
    QTest::newRow("written by another program") << "in use"
                                                << "older";
    QTest::newRow("backup name taken by a folder") << "folder"
                                                   << "none";
}

void TestMessageLog::previousLogNeverLost()
{
    QFETCH(QString, trouble);
    QFETCH(QString, backup);
    const QString bak = m_log + ".bak";
    // 20 bytes repeated 2000 times: a log of 40000 bytes.
    const QByteArray previous = QByteArray("Debug: previous run\n").repeated(2000);
    if (trouble == "link") {
        QVERIFY(QDir(m_dir->path()).mkdir("target"));
        // The target is relative to the link's folder and does not exist yet; writing the log
        // below creates it through the link.
        QVERIFY(QFile::link("target/log.txt", m_log));
    }
    QVERIFY(writeFileBytes(m_log, previous));
    // The folder is not empty, so a rename cannot replace it.
    if (trouble == "folder")
        QVERIFY(QDir(m_dir->path()).mkpath("vexamanager3.txt.bak/inside"));
    else
        QVERIFY(writeFileBytes(bak, "older backup"));
    // Stands for the other program. flock locks belong to the open file, not to the process, so
    // this second opening conflicts just as one in another process would.
    QFile other(m_log);
    if (trouble == "in use") {
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Append));
        QCOMPARE(::flock(other.handle(), LOCK_SH), 0);
    }
    const ino_t before = inode(m_log);
    bool started = false;
    {
        // The limit applies only while the log starts and is gone before this run's entry is
        // written. A rename needs no file data written, so the backup must succeed even at a limit
        // of 0.
        std::unique_ptr<FileSizeLimit> full(trouble == "full" ? new FileSizeLimit(0) : nullptr);
        started = startMessageLog();
    }
    QVERIFY(started);
    messageHandler(QtDebugMsg, QMessageLogContext(), "this run");
    qInstallMessageHandler(m_testHandler);
    const QByteArray entry = "Debug: this run\nFile:  , Line: 0 , Function: \n\n";
    if (backup == "renamed" || backup == "copied") {
        QCOMPARE(fileBytes(bak), previous);
        // Renamed: the backup is the previous log's own file.
        QCOMPARE(inode(bak) == before, backup == "renamed");
        QCOMPARE(fileBytes(m_log), entry);
        QCOMPARE(QFileInfo(m_log).isSymLink(), trouble == "link");
    } else if (backup == "older") {
        QCOMPARE(fileBytes(bak), QByteArray("older backup"));
        // The same inode with the old content in front shows that the log was appended to, not
        // replaced.
        QCOMPARE(inode(m_log), before);
        QCOMPARE(fileBytes(m_log), previous + entry);
    } else {
        QVERIFY(QFileInfo(bak).isDir());
        const QByteArray log = fileBytes(m_log);
        QVERIFY(log.startsWith(previous));
        // Between the old content and the new entry, the log itself says that the backup failed.
        QVERIFY(log.contains("could not be kept"));
        QVERIFY(log.endsWith(entry));
    }
    if (other.isOpen()) {
        // Opened for appending, the other program writes after this run's entry, although it
        // opened the log earlier.
        QCOMPARE(other.write("other program\n"), qint64(14));
        other.close();
        QCOMPARE(fileBytes(m_log), previous + entry + "other program\n");
    }
}

// Two programs started at once (two files opened from a file manager): the
// first has moved the previous log to the backup and made a fresh log, but
// does not hold it in use yet. The second waits for it and appends, and the
// previous log stays whole as the backup.
void TestMessageLog::twoProgramsStartingAtOnce()
{
    const QString bak = m_log + ".bak";
    const QByteArray previous = QByteArray("p").repeated(200000);
    // Sets the files as the first program leaves them midway through its start: the backup filled,
    // the log new and empty.
    QVERIFY(writeFileBytes(bak, previous));
    QVERIFY(writeFileBytes(m_log, QByteArray()));
    QFile first(m_log);
    QAtomicInt secondStarted;
    std::unique_ptr<QThread> second;
    {
        const MessageLogStartLock firstStarting(m_log);
        QCOMPARE(firstStarting.state(), MessageLogStartLock::Taken);
        second.reset(QThread::create([&secondStarted] { secondStarted = startMessageLog(); }));
        second->start();
        // Time enough for a second start that did not wait to finish, which the next check would
        // then notice.
        QTest::qWait(300);
        QVERIFY(second->isRunning());
        QVERIFY(first.open(QIODevice::WriteOnly | QIODevice::Append));
        // Taken before the start lock is released at the end of this block. With a gap between the
        // two, the second program could find the log unused and move it over the good backup.
        QCOMPARE(::flock(first.handle(), LOCK_SH), 0);
        const QByteArray firstEntry = "first program\n";
        QCOMPARE(first.write(firstEntry), qint64(firstEntry.size()));
        // QFile buffers its writes; the flush puts the entry into the file before the second
        // program may append.
        QVERIFY(first.flush());
    }
    QVERIFY(second->wait(60000));
    QVERIFY(secondStarted);
    messageHandler(QtDebugMsg, QMessageLogContext(), "second program");
    qInstallMessageHandler(m_testHandler);
    QCOMPARE(fileBytes(bak), previous);
    QCOMPARE(fileBytes(m_log),
             "first program\nDebug: second program\nFile:  , Line: 0 , Function: \n\n");
}

// A second program starting empties the log and writes its own entries;
// this one's later entries follow them, with no hole of NUL bytes.
void TestMessageLog::secondProgramEmptyingTheLog()
{
    QVERIFY(startMessageLog());
    messageHandler(QtDebugMsg, QMessageLogContext(), "first program, before");
    // The first entry must be longer than the second program's for a hole to show. Here it is 60
    // bytes against 53: a writer that kept its old position would go on at 60 and leave 7 NUL
    // bytes.
    QVERIFY(fileBytes(m_log).size() > 40);

    QFile second(m_log);
    QVERIFY(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray secondEntry = "Debug: second program\nFile:  , Line: 0 , Function: \n\n";
    QCOMPARE(second.write(secondEntry), qint64(secondEntry.size()));
    second.close();

    messageHandler(QtDebugMsg, QMessageLogContext(), "first program, after");
    qInstallMessageHandler(m_testHandler);

    const QByteArray log = fileBytes(m_log);
    // Shown as hex because a NUL byte would cut the text short.
    QVERIFY2(!log.contains('\0'), log.toHex().constData());
    QVERIFY(log.startsWith(secondEntry));
    QVERIFY(log.contains("Debug: first program, after\n"));
    QVERIFY(!log.contains("before"));
}

void TestMessageLog::developerModeLeavesLogEmpty()
{
    QVERIFY(writeFileBytes(m_log, "previous run"));
    appConfig.setDeveloper(true);
    // In developer mode the start returns false and messages do not go to the file, yet the
    // previous log is still moved to the backup and an empty log left behind.
    QVERIFY(!startMessageLog());
    qDebug("goes to the default output");
    QVERIFY(QFileInfo::exists(m_log));
    QCOMPARE(fileBytes(m_log), QByteArray());
    QCOMPARE(fileBytes(m_log + ".bak"), QByteArray("previous run"));
}

void TestMessageLog::logThatCannotOpenKeepsDefaultOutput()
{
    // The log path turned into a folder after the writability test.
    QVERIFY(!QFile::exists(m_log));
    QVERIFY(QDir(m_dir->path()).mkdir("vexamanager3.txt"));
    QVERIFY(!startMessageLog());
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    QVERIFY(current != messageHandler);
    // QFile::exists is true for folders too, so this also shows that the folder was not moved to
    // the backup name.
    QVERIFY(!QFile::exists(m_log + ".bak"));
}

void TestMessageLog::entriesOfThreadsDoNotInterleave()
{
    QVERIFY(startMessageLog());
    const int threads = 4;
    const int perThread = 200;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        workers << QThread::create([t] {
            for (int i = 0; i < perThread; ++i)
                qWarning("thread %d message %d", t, i);
        });
    }
    // Started in a loop of their own, after all are made, so that their messages overlap.
    for (QThread *w : workers)
        w->start();
    for (QThread *w : workers) {
        QVERIFY(w->wait(60000));
        delete w;
    }
    qInstallMessageHandler(m_testHandler);
    const QList<QByteArray> lines = fileBytes(m_log).split('\n');
    // 4 threads with 200 messages of 3 lines make 2400 lines; the split adds an empty one after
    // the last line break, so 2401.
    QCOMPARE(lines.size(), threads * perThread * 3 + 1);
    // The number expected next from each thread. Entries of different threads may come in any
    // order, but those of one thread must keep theirs.
    QVector<int> next(threads, 0);
    for (int i = 0; i + 2 < lines.size(); i += 3) {
        int t = -1, n = -1;
        // QCOMPARE leaves the test unless both numbers were read, so t is set before it is used as
        // an index.
        QCOMPARE(std::sscanf(lines.at(i).constData(), "Warning: thread %d message %d", &t, &n), 2);
        QCOMPARE(n, next[t]++);
        QVERIFY(lines.at(i + 1).startsWith("File: "));
        QVERIFY(lines.at(i + 2).isEmpty());
    }
}

void TestMessageLog::fatalShowsBoxAndEnds_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("core");
    QTest::newRow("box answered") << true << false;
    // The data core's stop shows its own box first, then ends through the log.
    QTest::newRow("data core stop") << true << true;
    // Unanswered under the harness, the box itself fails fatally: the
    // process still ends instead of hanging or recursing.
    QTest::newRow("box refused") << false << false;
}

void TestMessageLog::fatalShowsBoxAndEnds()
{
    QFETCH(bool, answered);
    QFETCH(bool, core);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEXA_FATAL_CHILD", "1");
    env.insert("VEXA_FATAL_LOG", m_log);
    env.insert("VEXA_NO_MODAL", "1");
    if (answered)
        env.insert("VEXA_FATAL_ANSWER", "1");
    if (core)
        env.insert("VEXA_FATAL_CORE", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // The time limit turns a child that hangs, such as one waiting at a box, into a failure.
    QVERIFY(child.waitForFinished(120000));
    const QByteArray log = fileBytes(m_log);
    QVERIFY2(log.contains("Warning: before the end\n"), log.constData());
    // The two line breaks in front show that the entry before was complete.
    QVERIFY2(log.contains("\n\nFatal: fatal 7\nFile: "), log.constData());
    const QByteArray out = child.readAllStandardOutput();
    if (answered) {
        // A normal exit with EXIT_FAILURE means that the process ended itself, before qFatal could
        // abort it.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), EXIT_FAILURE);
        const QByteArray coreBox = "box " + QByteArray::number(int(QMessageBox::Critical))
            + "|Critical application error|fatal 7\n";
        const QByteArray box = (core ? coreBox : QByteArray()) + "box "
            + QByteArray::number(int(QMessageBox::Critical))
            + "|VexaManager|VexaManager has performed an illegal operation and will quit "
              "immediately!\nThe log file \""
            + m_log.toLocal8Bit()
            + "\" in the application installation directory may be revised for additional "
              "details.\n";
        // Compares the whole output, so a missing, repeated or misplaced box fails; with the data
        // core's stop, its box comes first.
        QCOMPARE(out, box);
    } else {
        // Qt passes a message raised inside the handler to its default
        // output, which aborts.
        QVERIFY(out.isEmpty());
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        QVERIFY(child.readAllStandardError().contains("Unanswered modal dialog"));
    }
}

// No display to connect to: Qt ends the start-up with a fatal message while
// the application is still being made, when no box can be shown.
void TestMessageLog::fatalWithoutDisplayEndsWithoutBox()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEXA_FATAL_CHILD", "1");
    env.insert("VEXA_FATAL_LOG", m_log);
    // A child that got past the start-up would print its box and fail the empty-output check
    // below.
    env.insert("VEXA_FATAL_ANSWER", "1");
    // Overrides the platform the tests run on: xcb needs an X display, and the variables that name
    // one are removed.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), EXIT_FAILURE);
    QCOMPARE(child.readAllStandardOutput(), QByteArray()); // no box
    const QByteArray log = fileBytes(m_log);
    QVERIFY2(log.contains("Fatal: "), log.constData());
    // The marker is missing, so the child ended while QApplication was being made.
    QVERIFY(!log.contains("before the end"));
    QVERIFY(child.readAllStandardError().contains("xcb"));
}

int main(int argc, char *argv[])
{
    // Decided before any QApplication exists: the child must open its log first, and a process may
    // have only one application object.
    if (qEnvironmentVariableIsSet("VEXA_FATAL_CHILD"))
        return runFatalChild(argc, argv);
    QApplication app(argc, argv);
    TestMessageLog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagelog.moc"
