#include "appconfig.h"
#include "dialoganswers.h"
#include "faultydisk.h"
#include "filebytes.h"
#include "inifile.h"
#include "recordinglock.h"
#include "reviewframe.h"
#include "settingsfolder.h"
#include "settingsupdate.h"
#include "startup.h"
#include "testrecording.h"
#include "vexaheader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Several runs of the program (this test, started again as helpers, also as
// other users) on one recording and one settings file, on a disk whose syncs
// are slow: nothing one run saved is lost without a word, a run's window does
// not wait for another run that keeps the settings lock, and a recording's
// lock is held exactly as long as its holder lives.
class TestSeveralRuns : public QObject
{
    Q_OBJECT
public:
    // The helpers' parts. Each says "ready" when it is set up and then
    // waits for a line on its input.
    static int storeCalibration(const QStringList &args);
    static int changeSettings(const QStringList &args);
    static int holdLock(const QStringList &args);
    static int holdRecordingLock(const QStringList &args);
    static int changeAndFinish(const QStringList &args);
    static int keepSaving(const QStringList &args);

private slots:
    void init();
    void cleanup();
    void calibrationSavesOfTwoRuns_data();
    void calibrationSavesOfTwoRuns();
    void recordingLockEndsWithItsHolder_data();
    void recordingLockEndsWithItsHolder();
    void calibrationOfALongName_data();
    void calibrationOfALongName();
    void settingsChangesOfFourRunsOnASlowDisk();
    void liveRunKeepingTheSettingsLock_data();
    void liveRunKeepingTheSettingsLock();
    void waitingSettingsChangeReadByAnotherWindow();
    void endAskedWhileSettingsChangesWait_data();
    void endAskedWhileSettingsChangesWait();
    void laterOfTwoWaitingChangesStands_data();
    void laterOfTwoWaitingChangesStands();
    void changeWaitingBehindARunSavingOnAndOn();

private:
    QTemporaryDir *m_dir = nullptr;
};

namespace {

const int SlowSyncMs = 300;

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString nextInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(in.readLine()).trimmed();
}

// What a descriptor names; a file being written unnamed reads "... (deleted)".
QString descriptorTarget(int fd)
{
    char target[4096];
    const ssize_t n
        = ::readlink(qPrintable(QStringLiteral("/proc/self/fd/%1").arg(fd)), target, sizeof target);
    return n > 0 ? QString::fromLocal8Bit(target, int(n)) : QString();
}

// Users the helpers run as where the test runs as root: one leaves a lock,
// the other takes it. Neither needs to exist in the user database.
const uid_t LockOwner = 65534;
const uid_t LockTaker = 65533;
const uid_t NoUser = uid_t(-1);

// A helper started with its part's arguments, its output read line by line
// (its log too, when asked), as another user when one is given.
class Helper
{
public:
    explicit Helper(const QStringList &args, uid_t user = NoUser, bool withLog = false)
    {
        m_process.setProcessChannelMode(withLog ? QProcess::MergedChannels
                                                : QProcess::ForwardedErrorChannel);
        if (user == NoUser) {
            m_process.start(QCoreApplication::applicationFilePath(), args);
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("HOME"), QDir::tempPath());
        m_process.setProcessEnvironment(environment);
        const QString id = QString::number(user);
        m_process.start(
            QStringLiteral("setpriv"),
            QStringList {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                         QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath()}
                + args);
    }
    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits for the helper's line that starts with `line`; false when it
    // ended first.
    bool waitFor(const QString &line) { return !waitForFirst({line}).isEmpty(); }
    // The first line that starts with one of `lines`; empty when it ended first.
    QString waitForFirst(const QStringList &lines)
    {
        for (;;) {
            while (m_process.canReadLine()) {
                const QString got = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines << got;
                for (const QString &line : lines) {
                    if (got.startsWith(line))
                        return got;
                }
            }
            if (!m_process.waitForReadyRead(60000))
                return QString();
        }
    }
    bool tell(const QByteArray &line)
    {
        m_process.write(line + '\n');
        return m_process.waitForBytesWritten(60000);
    }
    // The lines it wrote, once it ended with 0.
    bool finish()
    {
        if (!m_process.waitForFinished(120000) || m_process.exitStatus() != QProcess::NormalExit
            || m_process.exitCode() != 0)
            return false;
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return true;
    }
    // Ended by `signal`, not by itself.
    bool endedBy(int signal)
    {
        return m_process.waitForFinished(120000) && m_process.exitStatus() == QProcess::CrashExit
            && m_process.exitCode() == signal;
    }
    void readRest()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void killNow()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QStringList lines() const { return m_lines; }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QStringList m_lines;
};

QString unitOf(const QString &tag, int signal)
{
    return tag + QString::number(signal);
}

const QLatin1String LockWaitText("Another run of the program is writing the file");

bool hasCalibration(const QString &recording, int signal, const QString &unit)
{
    VexaHeader header;
    if (!header.load(VexaString(recording)))
        return false;
    const SignalDescriptor d = header.signal(unsigned(signal));
    return d.calibrated && d.calibUnit.toQString() == unit;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

uid_t ownerOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : NoUser;
}

// Whether helpers can run as other users here; the reason when not.
QString otherUsersMissing()
{
    if (::geteuid() != 0)
        return QStringLiteral("running helpers as other users needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv (util-linux) is not installed");
    return QString();
}

} // namespace

void TestSeveralRuns::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSeveralRuns::cleanup()
{
    setSettingsFailureReporter(SettingsFailureReporter());
    RecordingLock::setNoLockReporter(RecordingLock::NoLockReporter());
    delete m_dir;
    m_dir = nullptr;
}

// settings folder, recording, signal, tag, sync time: a Signals browser on
// the recording with the signal calibrated in the unit tag + signal; on
// "save" its Save, each sync taking that much longer, saying "syncing" as
// the recording's syncs begin and "waiting" when it shows that it waits for
// another run; then the texts of its boxes (the program's notices among
// them) and whether the calibration stays unsaved.
int TestSeveralRuns::storeCalibration(const QStringList &args)
{
    const QString folder = args.at(0);
    appConfig.setConfigFile(folder + QLatin1String("/vexamanager3.ini"));
    appConfig.setSignalsFile(folder + QLatin1String("/vexamanager3.sig"));
    const int signal = args.at(2).toInt();
    // A question is answered No, as its default.
    DialogAnswers dialogs;
    installRecordingLockNotice();
    ReviewFrame window;
    window.loadFile(args.at(1));
    window.applyCalibration(signal, 2.0 + signal, 0.0, unitOf(args.at(3), signal));
    QTimer watch;
    bool waiting = false;
    QObject::connect(&watch, &QTimer::timeout, [&waiting] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const auto *progress = qobject_cast<QProgressDialog *>(w);
            if (!waiting && progress && progress->isVisible()
                && progress->labelText().startsWith(LockWaitText)) {
                waiting = true;
                say(QStringLiteral("waiting"));
            }
        }
    });
    watch.start(20);
    say(QStringLiteral("ready"));
    if (nextInput() != QLatin1String("save"))
        return 2;
    {
        const SlowSync slow(args.at(4).toInt(), [](int fd) {
            if (!descriptorTarget(fd).endsWith(QLatin1String(".lock")))
                say(QStringLiteral("syncing"));
        });
        window.on_buttonSave_clicked();
    }
    QCoreApplication::processEvents(); // the notices the Save queued
    for (const QString &message : dialogs.messages())
        say(QStringLiteral("message ") + message.simplified());
    say(QStringLiteral("unsaved %1").arg(window.buttonSave->isEnabled() ? 1 : 0));
    return 0;
}

// settings file, tag, count: on "go", count changes of the file on a slow
// disk, each setting the key <tag>_<i> of the group RUNS as a window's close
// does; then every change it could not save ("failed" lines).
int TestSeveralRuns::changeSettings(const QStringList &args)
{
    const QString path = args.at(0);
    const QString tag = args.at(1);
    const int count = args.at(2).toInt();
    QMutex mutex;
    QStringList failed;
    setSettingsFailureReporter([&](const QString &, const QString &reason) {
        const QMutexLocker locker(&mutex);
        failed << reason;
    });
    say(QStringLiteral("ready"));
    if (nextInput() != QLatin1String("go"))
        return 2;
    {
        const SlowSync slow(SlowSyncMs);
        for (int i = 0; i < count; ++i) {
            updateSettingsFile(path, [&](IniFile &ini) {
                ini.setGroup(QStringLiteral("RUNS"));
                ini.writeInt(QStringLiteral("%1_%2").arg(tag).arg(i), i);
            });
        }
        finishSettingsUpdates();
    }
    for (const QString &reason : failed)
        say(QStringLiteral("failed ") + reason);
    return 0;
}

// settings file: holds the file's lock until a line comes, as a run stopped
// in a debugger or waiting on a dead share does, saying "locked".
int TestSeveralRuns::holdLock(const QStringList &args)
{
    QLockFile lock(args.at(0) + QLatin1String(".lock"));
    if (!lock.tryLock(0))
        return 2;
    say(QStringLiteral("locked"));
    nextInput();
    return 0;
}

// recording: holds its lock, as a run's Save does, saying "locked", until a
// line comes (or it is killed).
int TestSeveralRuns::holdRecordingLock(const QStringList &args)
{
    RecordingLock lock(args.at(0));
    if (!lock.take() || lock.withoutLock())
        return 2;
    say(QStringLiteral("locked"));
    nextInput();
    return 0;
}

// settings file[, value]: a window's close whose change (closed=value, 1 by
// default) waits for another run's lock ("handed"), then the program's end,
// which waits for it ("finished").
int TestSeveralRuns::changeAndFinish(const QStringList &args)
{
    // As a run started from a terminal, whatever the test's own starter ignores.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, SIG_DFL);
    const int value = args.size() > 1 ? args.at(1).toInt() : 1;
    updateSettingsFile(args.at(0), [value](IniFile &ini) {
        ini.setGroup(QStringLiteral("WINDOW"));
        ini.writeInt(QStringLiteral("closed"), value);
    });
    say(QStringLiteral("handed"));
    finishSettingsUpdates();
    say(QStringLiteral("finished"));
    return 0;
}

void TestSeveralRuns::calibrationSavesOfTwoRuns_data()
{
    QTest::addColumn<quint32>("version");
    // The whole file is written anew and renamed into place.
    QTest::newRow("version 5") << quint32(5);
    // The header is written in place.
    QTest::newRow("version 12") << quint32(12);
}

// Run a calibrates signal 0, run b signal 1; b's Save starts while a's
// syncs, which lasts long enough for the whole of b's Save on a fast disk.
// Each calibration is in the file, or its run said why not and keeps it
// unsaved.
void TestSeveralRuns::calibrationSavesOfTwoRuns()
{
    QFETCH(quint32, version);
    TestRecording::Recording r = TestRecording::standard(version);
    r.packetCount = 500;
    const QString recording = TestRecording::writeInto(m_dir->path(), r);
    const QStringList tags = {QStringLiteral("a"), QStringLiteral("b")};
    std::unique_ptr<Helper> runs[2];
    for (int signal = 0; signal < 2; ++signal) {
        runs[signal] = std::make_unique<Helper>(
            QStringList {QStringLiteral("--store-calibration"), m_dir->path(), recording,
                         QString::number(signal), tags.at(signal),
                         QString::number(signal == 0 ? 5 * SlowSyncMs : 0)});
        QVERIFY(runs[signal]->waitFor(QStringLiteral("ready")));
    }
    QVERIFY(runs[0]->tell("save"));
    QVERIFY(runs[0]->waitFor(QStringLiteral("syncing")));
    QVERIFY(runs[1]->tell("save"));
    for (auto &run : runs)
        QVERIFY(run->finish());

    VexaHeader header;
    QVERIFY(header.load(VexaString(recording)));
    for (int signal = 0; signal < 2; ++signal) {
        const SignalDescriptor d = header.signal(unsigned(signal));
        const bool stored
            = d.calibrated && d.calibUnit.toQString() == unitOf(tags.at(signal), signal);
        const QStringList lines = runs[signal]->lines();
        const bool said = lines.contains(QStringLiteral("unsaved 1"))
            && std::any_of(lines.cbegin(), lines.cend(),
                           [](const QString &l) { return l.startsWith(QLatin1String("message")); });
        QVERIFY2(stored || said, qPrintable(lines.join(QLatin1Char('\n'))));
        if (stored)
            QVERIFY2(lines.contains(QStringLiteral("unsaved 0")),
                     qPrintable(lines.join(QLatin1Char('\n'))));
    }
}

void TestSeveralRuns::recordingLockEndsWithItsHolder_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<quint32>("version");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("waits");
    // A lock file that its run left on a share; what it says of its holder
    // holds nothing.
    QTest::newRow("left by a run on another machine") << "other host" << 12u << 0755 << false;
    QTest::newRow("left by a run of this machine that ended") << "dead" << 12u << 0755 << false;
    // Left by another user's run that was killed, readable only: taken as
    // it is by a third user, and left there.
    QTest::newRow("another user's, folder 1777") << "other user" << 12u << 01777 << false;
    QTest::newRow("another user's, folder 0777") << "other user" << 12u << 0777 << false;
    // Held by a live run: the Save waits, shown, and stores once it lets go.
    QTest::newRow("held by a live run, version 5") << "live" << 5u << 0755 << true;
    QTest::newRow("held by a live run, version 12") << "live" << 12u << 0755 << true;
    // No lock can be made: written as before, and said.
    QTest::newRow("a folder that takes no new file") << "no folder" << 12u << 0555 << false;
}

void TestSeveralRuns::recordingLockEndsWithItsHolder()
{
    QFETCH(QString, lock);
    QFETCH(quint32, version);
    QFETCH(int, folderMode);
    QFETCH(bool, waits);
    const bool otherUsers = lock == QLatin1String("other user");
    const QString missing = otherUsersMissing();
    if (otherUsers && !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // As root, a folder's mode binds only another user.
    const uid_t taker = (otherUsers || (lock == QLatin1String("no folder") && missing.isEmpty()))
        ? LockTaker
        : NoUser;

    const QString folder = m_dir->filePath(QStringLiteral("study"));
    QVERIFY(QDir().mkpath(folder));
    TestRecording::Recording r = TestRecording::standard(version);
    r.packetCount = 500;
    const QString recording = TestRecording::writeInto(folder, r);
    const QString lockFile = RecordingLock::lockPath(recording);
    QVERIFY(setMode(m_dir->path(), 0777));
    QVERIFY(setMode(recording, 0666));
    QVERIFY(setMode(folder, mode_t(folderMode)));

    std::unique_ptr<Helper> holder;
    if (lock == QLatin1String("other host") || lock == QLatin1String("dead")) {
        // As the lock of a run that wrote its process and machine into it.
        const QByteArray host
            = lock == QLatin1String("dead") ? QSysInfo::machineHostName().toUtf8() : "elsewhere";
        QVERIFY(writeFileBytes(lockFile, "4194400\nvexamanager\n" + host + "\n"));
    } else if (otherUsers) {
        holder = std::make_unique<Helper>(
            QStringList {QStringLiteral("--hold-recording-lock"), recording}, LockOwner);
        QVERIFY(holder->waitFor(QStringLiteral("locked")));
        holder->killNow();
        QCOMPARE(ownerOf(lockFile), LockOwner);
        QVERIFY(setMode(lockFile, 0644));
    } else if (lock == QLatin1String("live")) {
        holder = std::make_unique<Helper>(
            QStringList {QStringLiteral("--hold-recording-lock"), recording});
        QVERIFY(holder->waitFor(QStringLiteral("locked")));
    }

    Helper run({QStringLiteral("--store-calibration"), m_dir->path(), recording,
                QStringLiteral("0"), QStringLiteral("t"), QStringLiteral("0")},
               taker);
    QVERIFY(run.waitFor(QStringLiteral("ready")));
    QVERIFY(run.tell("save"));
    // Its wait shown, or its end.
    const QString first = run.waitForFirst({QStringLiteral("waiting"), QStringLiteral("unsaved")});
    QCOMPARE(first.startsWith(QLatin1String("waiting")), waits);
    if (waits) {
        QVERIFY(!hasCalibration(recording, 0, unitOf(QStringLiteral("t"), 0)));
        QVERIFY(holder->tell("release"));
        QVERIFY(holder->finish());
    }
    QVERIFY(run.finish());
    const QStringList lines = run.lines();
    QVERIFY2(hasCalibration(recording, 0, unitOf(QStringLiteral("t"), 0)),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("unsaved 0")), qPrintable(lines.join('\n')));
    QCOMPARE(lines.contains(QStringLiteral("waiting")), waits);
    const QStringList messages = lines.filter(QRegularExpression(QStringLiteral("^message ")));
    if (lock == QLatin1String("no folder")) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("message No lock can be made beside "
                                                            "the file \"%1\"")
                                                 .arg(recording)),
                 qPrintable(messages.first()));
    } else {
        QCOMPARE(messages, QStringList());
    }
    // Another user's lock file stays as it was; this run's own goes.
    QVERIFY(setMode(folder, 0755));
    QCOMPARE(QFile::exists(lockFile), otherUsers);
    if (otherUsers)
        QCOMPARE(ownerOf(lockFile), LockOwner);
}

void TestSeveralRuns::calibrationOfALongName_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<quint32>("version");
    for (const int length : {250, 255}) {
        for (const quint32 version : {5u, 12u})
            QTest::addRow("%d bytes, version %u", length, version) << length << version;
    }
}

// The lock of a recording whose name is as long as the folder takes fits
// beside it: its calibration is stored under the lock, with no notice of a
// write without one.
void TestSeveralRuns::calibrationOfALongName()
{
    QFETCH(int, length);
    QFETCH(quint32, version);
    appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig")));
    const QString name = QString(length - 5, QLatin1Char('n')) + QLatin1String(".vexa");
    const QString recording
        = TestRecording::writeInto(m_dir->path(), TestRecording::standard(version), name);
    QVERIFY(QFile::exists(recording));
    DialogAnswers dialogs;
    installRecordingLockNotice();
    ReviewFrame window;
    window.loadFile(recording);
    window.applyCalibration(1, 3.0, 0.0, QStringLiteral("u"));
    window.on_buttonSave_clicked();
    QCoreApplication::processEvents(); // the notices the Save queued
    QCOMPARE(dialogs.messages(), QStringList());
    QVERIFY(!window.buttonSave->isEnabled());
    QVERIFY(hasCalibration(recording, 1, QStringLiteral("u")));
}

// Four runs close windows at once on a slow disk: while the lock changes
// hands every change waits for it, and each is kept.
void TestSeveralRuns::settingsChangesOfFourRunsOnASlowDisk()
{
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    const int changes = 4;
    const QStringList tags
        = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    std::vector<std::unique_ptr<Helper>> runs;
    for (const QString &tag : tags) {
        runs.push_back(std::make_unique<Helper>(QStringList {QStringLiteral("--change-settings"),
                                                             path, tag, QString::number(changes)}));
        QVERIFY(runs.back()->waitFor(QStringLiteral("ready")));
    }
    for (auto &run : runs)
        QVERIFY(run->tell("go"));
    for (auto &run : runs) {
        QVERIFY(run->finish());
        QCOMPARE(run->lines().filter(QStringLiteral("failed")), QStringList());
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    QStringList missing;
    for (const QString &tag : tags) {
        for (int i = 0; i < changes; ++i) {
            const QString key = QStringLiteral("%1_%2").arg(tag).arg(i);
            if (ini.readInt(QStringLiteral("RUNS"), key, -1) != i)
                missing << key;
        }
    }
    QCOMPARE(missing, QStringList());
}

void TestSeveralRuns::liveRunKeepingTheSettingsLock_data()
{
    QTest::addColumn<bool>("kept");
    QTest::newRow("let go after the change was handed on: kept") << true;
    QTest::newRow("kept past the thread's wait: said, with the run") << false;
}

// Another run keeps the settings lock: the change is handed on at once (the
// holder still holds the lock when it returns) and is kept once the holder
// lets go, or said with the holder when it keeps the lock too long.
void TestSeveralRuns::liveRunKeepingTheSettingsLock()
{
    QFETCH(bool, kept);
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    QVERIFY(writeFileBytes(path, "[OTHER]\nkey=1\n"));
    QMutex mutex;
    QStringList reported;
    setSettingsFailureReporter([&](const QString &file, const QString &reason) {
        const QMutexLocker locker(&mutex);
        reported << file + QLatin1String(": ") + reason;
    });
    Helper holder({QStringLiteral("--hold-lock"), path});
    QVERIFY(holder.waitFor(QStringLiteral("locked")));

    IniFile made;
    QVERIFY(updateSettingsFile(
        path,
        [](IniFile &ini) {
            ini.setGroup(QStringLiteral("WINDOW"));
            ini.writeInt(QStringLiteral("closed"), 1);
        },
        &made));
    // Returned while the other run still holds the lock.
    QVERIFY(holder.running());
    QVERIFY(QFile::exists(path + QLatin1String(".lock")));
    QCOMPARE(made.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed"), 0), 1);
    // The copy handed back keeps no steps of what its holder sets later.
    made.setValue(QStringLiteral("WINDOW"), QStringLiteral("later"), QStringLiteral("2"));
    QCOMPARE(made.journal().size(), 0);

    // Let go while the thread waits, or only once it gave up.
    if (kept)
        QVERIFY(holder.tell("release"));
    finishSettingsUpdates();
    if (!kept)
        QVERIFY(holder.tell("release"));
    QVERIFY(holder.finish());
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.readInt(QStringLiteral("OTHER"), QStringLiteral("key"), 0), 1);
    QCOMPARE(ini.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed"), 0), kept ? 1 : 0);
    const QMutexLocker locker(&mutex);
    if (kept) {
        QCOMPARE(reported, QStringList());
    } else {
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().startsWith(path + QLatin1String(": ")),
                 qPrintable(reported.first()));
        QVERIFY2(reported.first().contains(QString::number(holder.processId())),
                 qPrintable(reported.first()));
    }
}

// Window A's close waits for another run's settings lock; window B of this
// run opens meanwhile, reads A's change and writes its group whole at its
// own close: A's recent file is kept once the other run lets go.
void TestSeveralRuns::waitingSettingsChangeReadByAnotherWindow()
{
    appConfig.setSignalsFile(m_dir->filePath(QStringLiteral("vexamanager3.sig")));
    const QString config = appConfig.configFile();
    QVERIFY(writeFileBytes(config, "[OTHER]\nkey=1\n"));
    const QString first = TestRecording::writeInto(m_dir->path(), TestRecording::standard(12),
                                                   QStringLiteral("first.vexa"));
    const QString second = TestRecording::writeInto(m_dir->path(), TestRecording::standard(12),
                                                    QStringLiteral("second.vexa"));
    Helper holder({QStringLiteral("--hold-lock"), config});
    QVERIFY(holder.waitFor(QStringLiteral("locked")));
    DialogAnswers dialogs;
    const QString group = ReviewFrame::settingsGroup();
    {
        ReviewFrame a;
        dialogs.push(first);
        a.on_buttonLoad_clicked();
        QVERIFY(a.close());
    }
    QVERIFY(holder.running());
    IniFile read;
    QVERIFY(read.load(config));
    QCOMPARE(read.readString(group, QStringLiteral("mru_0"), QString()), first);
    {
        ReviewFrame b;
        dialogs.push(second);
        b.on_buttonLoad_clicked();
        QVERIFY(b.close());
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QVERIFY(holder.tell("release"));
    QVERIFY(holder.finish());
    finishSettingsUpdates();

    IniFile ini;
    QVERIFY(ini.load(config, IniFile::Content::AsStored));
    QCOMPARE(ini.readInt(group, QStringLiteral("mru_count"), 0), 2);
    QCOMPARE(ini.readString(group, QStringLiteral("mru_0"), QString()), second);
    QCOMPARE(ini.readString(group, QStringLiteral("mru_1"), QString()), first);
}

void TestSeveralRuns::endAskedWhileSettingsChangesWait_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second"); // 0: none
    QTest::newRow("asked once") << SIGTERM << 0;
    QTest::newRow("asked twice") << SIGTERM << SIGTERM;
    QTest::newRow("asked again by another signal") << SIGTERM << SIGINT;
}

// A run asked to end while a change waits for another run's settings lock
// ends once the change is saved, and its log says so. Asked again, it ends at
// once, the change unsaved.
void TestSeveralRuns::endAskedWhileSettingsChangesWait()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    QVERIFY(writeFileBytes(path, "[OTHER]\nkey=1\n"));
    Helper holder({QStringLiteral("--hold-lock"), path});
    QVERIFY(holder.waitFor(QStringLiteral("locked")));
    Helper run({QStringLiteral("--change-and-finish"), path}, NoUser, true);
    QVERIFY(run.waitFor(QStringLiteral("handed")));
    QCOMPARE(::kill(pid_t(run.processId()), first), 0);
    // Taken: no longer pending for the process, which lives on.
    const QString status = QStringLiteral("/proc/%1/status").arg(run.processId());
    const auto field = [](const QString &status, const char *name) {
        const QString head = QLatin1String(name) + QLatin1Char(':');
        for (const QString &line : status.split(QLatin1Char('\n'))) {
            if (line.startsWith(head))
                return line.mid(head.size()).trimmed();
        }
        return QString();
    };
    const auto taken = [&] {
        const QString now = QString::fromLatin1(fileBytes(status));
        const quint64 bit = quint64(1) << (first - 1);
        return !(field(now, "ShdPnd").toULongLong(nullptr, 16) & bit)
            && !(field(now, "SigPnd").toULongLong(nullptr, 16) & bit);
    };
    QTRY_VERIFY_WITH_TIMEOUT(taken(), 60000);
    const QString state = field(QString::fromLatin1(fileBytes(status)), "State");
    QVERIFY2(!state.isEmpty() && !state.startsWith(QLatin1Char('Z')), "it ended at once");
    QVERIFY(run.running());
    if (second != 0) {
        QCOMPARE(::kill(pid_t(run.processId()), second), 0);
        QVERIFY(run.endedBy(second));
        QVERIFY(holder.running());
        // At once: not when its wait for the lock gave up.
        run.readRest();
        QVERIFY2(run.lines().filter(QStringLiteral("the change is not saved")).isEmpty(),
                 qPrintable(run.lines().join('\n')));
    }
    QVERIFY(holder.tell("release"));
    QVERIFY(holder.finish());
    if (second == 0)
        QVERIFY(run.endedBy(first));
    run.readRest();
    const QStringList saidSaved
        = run.lines().filter(QStringLiteral("Asked to end (signal %1)").arg(first));
    QVERIFY2(saidSaved.isEmpty() == (second != 0), qPrintable(run.lines().join('\n')));
    QVERIFY(!run.lines().contains(QStringLiteral("finished")));
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.readInt(QStringLiteral("OTHER"), QStringLiteral("key"), 0), 1);
    QCOMPARE(ini.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed"), 0),
             second == 0 ? 1 : 0);
}

void TestSeveralRuns::laterOfTwoWaitingChangesStands_data()
{
    QTest::addColumn<bool>("laterSavedFirst");
    QTest::addColumn<bool>("endAsked"); // the run that saves first, while it waits
    QTest::newRow("the earlier saved first") << false << false;
    QTest::newRow("the later saved first") << true << false;
    QTest::newRow("the earlier saved first, asked to end") << false << true;
    QTest::newRow("the later saved first, asked to end") << true << true;
}

// Two runs set one key, one after the other, while a third keeps the lock:
// the change made later stands, whichever run gets the lock first.
void TestSeveralRuns::laterOfTwoWaitingChangesStands()
{
    QFETCH(bool, laterSavedFirst);
    QFETCH(bool, endAsked);
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    QVERIFY(writeFileBytes(path, "[WINDOW]\nclosed=0\n"));
    Helper holder({QStringLiteral("--hold-lock"), path});
    QVERIFY(holder.waitFor(QStringLiteral("locked")));
    Helper earlier({QStringLiteral("--change-and-finish"), path, QStringLiteral("1")});
    QVERIFY(earlier.waitFor(QStringLiteral("handed")));
    Helper later({QStringLiteral("--change-and-finish"), path, QStringLiteral("2")});
    QVERIFY(later.waitFor(QStringLiteral("handed")));
    Helper &first = laterSavedFirst ? later : earlier;
    Helper &second = laterSavedFirst ? earlier : later;
    // The second stopped until the first saved.
    const QString status = QStringLiteral("/proc/%1/status").arg(second.processId());
    QCOMPARE(::kill(pid_t(second.processId()), SIGSTOP), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        QString::fromLatin1(fileBytes(status)).contains(QLatin1String("State:\tT")), 60000);
    if (endAsked)
        QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0);
    QVERIFY(holder.tell("release"));
    QVERIFY(holder.finish());
    if (endAsked)
        QVERIFY(first.endedBy(SIGTERM));
    else
        QVERIFY(first.finish());
    IniFile between;
    QVERIFY(between.load(path));
    QCOMPARE(between.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed"), 0),
             laterSavedFirst ? 2 : 1);
    QCOMPARE(::kill(pid_t(second.processId()), SIGCONT), 0);
    QVERIFY(second.finish());
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed"), 0), 2);
    QCOMPARE(ini.groups(), QStringList {QStringLiteral("WINDOW")});
}

// settings file, seconds: on a slow disk, a change of its own key after
// another for that long, each taking the lock anew as one run's windows do
// one after another ("saving" after the first); then "failed" lines.
int TestSeveralRuns::keepSaving(const QStringList &args)
{
    QMutex mutex;
    QStringList failed;
    setSettingsFailureReporter([&](const QString &, const QString &reason) {
        const QMutexLocker locker(&mutex);
        failed << reason;
    });
    QElapsedTimer saving;
    saving.start();
    {
        const SlowSync slow(SlowSyncMs);
        for (int i = 0; !saving.hasExpired(args.at(1).toLongLong() * 1000); ++i) {
            updateSettingsFile(args.at(0), [i](IniFile &ini) {
                ini.setGroup(QStringLiteral("KEEPER"));
                ini.writeInt(QStringLiteral("saved"), i);
            });
            if (i == 0)
                say(QStringLiteral("saving"));
        }
        finishSettingsUpdates();
    }
    for (const QString &reason : failed)
        say(QStringLiteral("failed ") + reason);
    return 0;
}

// Another run saves one change after another for longer than a waiting
// change waits for one holder of the lock: the lock changes hands all along,
// so the waiting change is kept, with no word of a failure.
void TestSeveralRuns::changeWaitingBehindARunSavingOnAndOn()
{
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    QMutex mutex;
    QStringList reported;
    setSettingsFailureReporter([&](const QString &, const QString &reason) {
        const QMutexLocker locker(&mutex);
        reported << reason;
    });
    // Longer than the saving thread's wait for one holder (10 s).
    Helper keeper({QStringLiteral("--keep-saving"), path, QStringLiteral("13")});
    QVERIFY(keeper.waitFor(QStringLiteral("saving")));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(updateSettingsFile(path, [i](IniFile &ini) {
            ini.setGroup(QStringLiteral("WINDOW"));
            ini.writeInt(QStringLiteral("closed_%1").arg(i), 1);
        }));
    }
    finishSettingsUpdates();
    QVERIFY(keeper.finish());
    QCOMPARE(keeper.lines().filter(QStringLiteral("failed")), QStringList());
    {
        const QMutexLocker locker(&mutex);
        QCOMPARE(reported, QStringList());
    }
    IniFile ini;
    QVERIFY(ini.load(path));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ini.readInt(QStringLiteral("WINDOW"), QStringLiteral("closed_%1").arg(i), 0), 1);
    QVERIFY(ini.hasKey(QStringLiteral("KEEPER"), QStringLiteral("saved")));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (part == QLatin1String("--store-calibration") && args.size() == 5)
        return TestSeveralRuns::storeCalibration(args);
    if (part == QLatin1String("--change-settings") && args.size() == 3)
        return TestSeveralRuns::changeSettings(args);
    if (part == QLatin1String("--hold-lock") && args.size() == 1)
        return TestSeveralRuns::holdLock(args);
    if (part == QLatin1String("--hold-recording-lock") && args.size() == 1)
        return TestSeveralRuns::holdRecordingLock(args);
    if (part == QLatin1String("--change-and-finish") && (args.size() == 1 || args.size() == 2))
        return TestSeveralRuns::changeAndFinish(args);
    if (part == QLatin1String("--keep-saving") && args.size() == 2)
        return TestSeveralRuns::keepSaving(args);
    TestSeveralRuns test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_severalruns.moc"
