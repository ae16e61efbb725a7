#include "appconfig.h"
#include "dialoganswers.h"
#include "faultydisk.h"
#include "filebytes.h"
#include "inifile.h"
#include "reviewframe.h"
#include "settingsfolder.h"
#include "settingsupdate.h"
#include "testrecording.h"
#include "vexaheader.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

// Several runs of the program (this test, started again as helpers) on one
// recording and one settings file, on a disk whose syncs are slow: nothing
// one run saved is lost without a word, and a run's window does not wait
// for another run that keeps a lock.
class TestSeveralRuns : public QObject
{
    Q_OBJECT
public:
    // The helpers' parts. Each says "ready" when it is set up and then
    // waits for a line on its input.
    static int storeCalibration(const QStringList &args);
    static int changeSettings(const QStringList &args);
    static int holdLock(const QStringList &args);

private slots:
    void init();
    void cleanup();
    void calibrationSavesOfTwoRuns_data();
    void calibrationSavesOfTwoRuns();
    void settingsChangesOfFourRunsOnASlowDisk();
    void liveRunKeepingTheSettingsLock_data();
    void liveRunKeepingTheSettingsLock();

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

// A helper started with its part's arguments, its output read line by line.
class Helper
{
public:
    explicit Helper(const QStringList &args)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), args);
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
    bool waitFor(const QString &line)
    {
        for (;;) {
            while (m_process.canReadLine()) {
                const QString got = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines << got;
                if (got.startsWith(line))
                    return true;
            }
            if (!m_process.waitForReadyRead(60000))
                return false;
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

} // namespace

void TestSeveralRuns::init()
{
    m_dir = freshSettingsFolder();
    QVERIFY(m_dir);
}

void TestSeveralRuns::cleanup()
{
    setSettingsFailureReporter(SettingsFailureReporter());
    delete m_dir;
    m_dir = nullptr;
}

// settings folder, recording, signal, tag, sync time: a Signals browser on
// the recording with the signal calibrated in the unit tag + signal; on
// "save" its Save, each sync taking that much longer, saying "syncing" as
// the recording's syncs begin; then the texts of its boxes and whether the
// calibration stays unsaved.
int TestSeveralRuns::storeCalibration(const QStringList &args)
{
    const QString folder = args.at(0);
    appConfig.setConfigFile(folder + QLatin1String("/vexamanager3.ini"));
    appConfig.setSignalsFile(folder + QLatin1String("/vexamanager3.sig"));
    const int signal = args.at(2).toInt();
    // A question is answered No, as its default.
    DialogAnswers dialogs;
    ReviewFrame window;
    window.loadFile(args.at(1));
    window.applyCalibration(signal, 2.0 + signal, 0.0, unitOf(args.at(3), signal));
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

// settings file, time: holds the file's lock that long, as a run stopped in
// a debugger or waiting on a dead share does, saying "locked".
int TestSeveralRuns::holdLock(const QStringList &args)
{
    QLockFile lock(args.at(0) + QLatin1String(".lock"));
    if (!lock.tryLock(0))
        return 2;
    say(QStringLiteral("locked"));
    QThread::msleep(args.at(1).toULong());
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
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a few seconds: kept once it lets go") << 3000 << true;
    QTest::newRow("15 s: said, with the run") << 15000 << false;
}

// Another run keeps the settings lock: the change is handed on at once (the
// holder still holds the lock when it returns) and is kept once the holder
// lets go, or said with the holder when it keeps the lock too long.
void TestSeveralRuns::liveRunKeepingTheSettingsLock()
{
    QFETCH(int, holdMs);
    QFETCH(bool, kept);
    const QString path = m_dir->filePath(QStringLiteral("shared.ini"));
    QVERIFY(writeFileBytes(path, "[OTHER]\nkey=1\n"));
    QMutex mutex;
    QStringList reported;
    setSettingsFailureReporter([&](const QString &file, const QString &reason) {
        const QMutexLocker locker(&mutex);
        reported << file + QLatin1String(": ") + reason;
    });
    Helper holder({QStringLiteral("--hold-lock"), path, QString::number(holdMs)});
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

    finishSettingsUpdates();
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (part == QLatin1String("--store-calibration") && args.size() == 5)
        return TestSeveralRuns::storeCalibration(args);
    if (part == QLatin1String("--change-settings") && args.size() == 3)
        return TestSeveralRuns::changeSettings(args);
    if (part == QLatin1String("--hold-lock") && args.size() == 2)
        return TestSeveralRuns::holdLock(args);
    TestSeveralRuns test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_severalruns.moc"
