#include "failingallocation.h"
#include "filebytes.h"
#include "inifile.h"
#include "memorycheck.h"
#include "settingsupdate.h"
#include "unreadablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>
#include <mutex>

// A change to a settings file: under the file's lock, on the file as it is
// now, setting only what the change writes.
class TestSettingsUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changeMeetsTheFileAsItIsNow();
    void fileThatCannotBeReadIsLeftAlone_data();
    void fileThatCannotBeReadIsLeftAlone();
    void lockLeftBehindIsTakenOver_data();
    void lockLeftBehindIsTakenOver();
    void twoRunsSavingAtOnce();
    void failedAllocationOnTheSavingThread_data();
    void failedAllocationOnTheSavingThread();

private:
    QString m_path;
    QTemporaryDir *m_dir = nullptr;
};

namespace {

const int SavesPerRun = 200;

QString runGroup(const QString &tag)
{
    return QStringLiteral("RUN_") + tag;
}

// What each of two runs does: once both are there, one key after another
// into its own group, each a save of its own.
int saveManyTimes(const QString &path, const QString &tag, int count)
{
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(path + QLatin1String(".go")) && waited.elapsed() < 30000)
        QThread::msleep(1);
    for (int i = 0; i < count; ++i) {
        const bool saved = updateSettingsFile(path, [&](IniFile &ini) {
            ini.setGroup(runGroup(tag));
            ini.writeInt(QStringLiteral("key_%1").arg(i), i);
        });
        if (!saved)
            return 1;
    }
    return 0;
}

} // namespace

void TestSettingsUpdate::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("vexamanager3.ini"));
}

void TestSettingsUpdate::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestSettingsUpdate::changeMeetsTheFileAsItIsNow()
{
    QVERIFY(writeFileBytes(m_path, "[A]\nx=1\n[B]\ny=2\n"));
    IniFile saved;
    QVERIFY(updateSettingsFile(
        m_path,
        [](IniFile &ini) {
            QCOMPARE(ini.readString(QStringLiteral("B"), QStringLiteral("y"), QString()),
                     QStringLiteral("2"));
            ini.setGroup(QStringLiteral("A"));
            ini.writeInt(QStringLiteral("x"), 3);
        },
        &saved));
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\nx=3\n\n[B]\ny=2\n\n"));
    QCOMPARE(saved.toString(), QStringLiteral("[A]\nx=3\n\n[B]\ny=2\n\n"));
    QCOMPARE(saved.fileName(), m_path);
    QVERIFY(!QFile::exists(m_path + QLatin1String(".lock")));

    // A file that is not there yet is created.
    QVERIFY(QFile::remove(m_path));
    QVERIFY(updateSettingsFile(m_path, [](IniFile &ini) {
        ini.setGroup(QStringLiteral("A"));
        ini.writeInt(QStringLiteral("x"), 4);
    }));
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\nx=4\n\n"));
}

void TestSettingsUpdate::fileThatCannotBeReadIsLeftAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("no group: not a settings file") << "groupless";
    QTest::newRow("a folder in its place") << "folder";
}

void TestSettingsUpdate::fileThatCannotBeReadIsLeftAlone()
{
    QFETCH(QString, how);
    const QByteArray content = how == "groupless" ? "language=English\n" : "[A]\nx=1\n";
    if (how == "folder")
        QVERIFY(QDir().mkpath(m_path));
    else
        QVERIFY(writeFileBytes(m_path, content));
    bool ran = false;
    bool saved = true;
    {
        std::unique_ptr<UnreadableFile> unreadable;
        if (how == "unreadable") {
            unreadable = std::make_unique<UnreadableFile>(m_path);
            QVERIFY(unreadable->isActive());
        }
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Settings file %1 could not be read; it is "
                                                       "left unchanged")
                                            .arg(m_path)));
        saved = updateSettingsFile(m_path, [&](IniFile &) { ran = true; });
    }
    QVERIFY(!saved);
    QVERIFY(!ran);
    if (how == "folder")
        QVERIFY(QFileInfo(m_path).isDir());
    else
        QCOMPARE(fileBytes(m_path), content);
    QVERIFY(!QFile::exists(m_path + QLatin1String(".lock")));
}

void TestSettingsUpdate::lockLeftBehindIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("old");
    // No process has a number above the system's largest (2^22).
    QTest::newRow("by a run that ended") << QByteArray("4194400\nvexamanager\n\n") << false;
    // Names a live process but holds no native lock (a run on another host
    // whose share keeps none): a live run's lock is never taken over.
    QTest::newRow("a lock file no run holds, long ago")
        << QByteArray::number(QCoreApplication::applicationPid())
            + QByteArray("\ntst_settingsupdate\n\n")
        << true;
}

void TestSettingsUpdate::lockLeftBehindIsTakenOver()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, old);
    const QString lockPath = m_path + QLatin1String(".lock");
    QVERIFY(writeFileBytes(lockPath, lock));
    if (old)
        QVERIFY(backdateFile(lockPath));
    QVERIFY(updateSettingsFile(m_path, [](IniFile &ini) {
        ini.setGroup(QStringLiteral("A"));
        ini.writeInt(QStringLiteral("x"), 1);
    }));
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\nx=1\n\n"));
    QVERIFY(!QFile::exists(lockPath));
}

// Two runs of the program (this test, started twice) save at the same time:
// every key of both is kept.
void TestSettingsUpdate::twoRunsSavingAtOnce()
{
    QProcess runs[2];
    const QStringList tags = {QStringLiteral("a"), QStringLiteral("b")};
    for (int r = 0; r < 2; ++r) {
        runs[r].setProcessChannelMode(QProcess::ForwardedChannels);
        runs[r].start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--save-settings"), m_path, tags.at(r), QString::number(SavesPerRun)});
        QVERIFY(runs[r].waitForStarted());
    }
    QVERIFY(writeFileBytes(m_path + QLatin1String(".go"), "go"));
    for (QProcess &run : runs) {
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }
    IniFile ini;
    QVERIFY(ini.load(m_path));
    for (const QString &tag : tags) {
        int kept = 0;
        for (int i = 0; i < SavesPerRun; ++i)
            kept += ini.hasKey(runGroup(tag), QStringLiteral("key_%1").arg(i)) ? 1 : 0;
        QCOMPARE(kept, SavesPerRun);
    }
}

// Another run holds the lock, so the change goes to the saving thread, which
// meets a failed allocation as it takes the change up. The program goes on:
// the change is said to be not saved, and the next one is saved.
void TestSettingsUpdate::failedAllocationOnTheSavingThread_data()
{
    QTest::addColumn<int>("nth");
    QTest::newRow("the change taken from the queue") << 1;
    QTest::newRow("the changes shown to readers meanwhile") << 2;
}

void TestSettingsUpdate::failedAllocationOnTheSavingThread()
{
    QFETCH(int, nth);
    QVERIFY(writeFileBytes(m_path, "[A]\nx=0\n"));
    std::mutex reportedMutex;
    QStringList reported;
    setSettingsFailureReporter([&](const QString &path, const QString &reason) {
        const std::lock_guard<std::mutex> locker(reportedMutex);
        reported << path + QLatin1String(": ") + reason;
    });
    const auto write = [](int value) {
        return [=](IniFile &ini) {
            ini.setGroup(QStringLiteral("A"));
            ini.writeInt(QStringLiteral("x"), value);
        };
    };
    {
        QLockFile held(m_path + QLatin1String(".lock"));
        QVERIFY(held.tryLock(0));
        FailingAllocation failing(nth, FailingAllocation::OtherThreads);
        QVERIFY(updateSettingsFile(m_path, write(1)));
        QTRY_VERIFY(failing.failed());
    }
    finishSettingsUpdates();
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\nx=0\n"));
    {
        const std::lock_guard<std::mutex> locker(reportedMutex);
        QCOMPARE(reported,
                 QStringList(m_path + QLatin1String(": ") + MemoryCheck::failedAllocationText()));
    }
    // The thread goes on, and the change that is gone holds no later one back.
    QVERIFY(updateSettingsFile(m_path, write(2)));
    finishSettingsUpdates();
    QCOMPARE(fileBytes(m_path), QByteArray("[A]\nx=2\n\n"));
    setSettingsFailureReporter(SettingsFailureReporter());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--save-settings") == 0)
        return saveManyTimes(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QByteArray(argv[4]).toInt());
    TestSettingsUpdate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsupdate.moc"
