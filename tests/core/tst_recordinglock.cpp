#include "filebytes.h"
#include "recordinglock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A recording's lock within one run; tests/app/tst_severalruns.cpp has it
// between runs and users.
class TestRecordingLock : public QObject
{
    Q_OBJECT
private slots:
    void sharedWithinTheRun();
    void heldElsewhereIsWaitedFor();
    void noLockIsSaidOncePerFolder();
};

// Two writers of the run, one through a link to the recording, share one
// lock, whose file goes with the last of them.
void TestRecordingLock::sharedWithinTheRun()
{
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("rec.vexa"));
    QVERIFY(writeFileBytes(recording, "data"));
    const QString link = dir.filePath(QStringLiteral("link.vexa"));
    QVERIFY(QFile::link(recording, link));
    const QString lockFile = RecordingLock::lockPath(recording);
    QCOMPARE(RecordingLock::lockPath(link), lockFile);
    QCOMPARE(QFileInfo(lockFile).absolutePath(), QFileInfo(recording).absolutePath());
    {
        RecordingLock first(recording);
        QVERIFY(first.take());
        {
            RecordingLock second(link);
            QVERIFY(second.take([] { return false; }));
            QVERIFY(!second.withoutLock());
        }
        QVERIFY(QFile::exists(lockFile));
    }
    QCOMPARE(folderEntries(dir.path()), (QStringList {"link.vexa", "rec.vexa"}));
}

// A lock that another open of the file holds (as another run does) is
// waited for while waiting() allows, and taken once it is let go.
void TestRecordingLock::heldElsewhereIsWaitedFor()
{
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("rec.vexa"));
    QVERIFY(writeFileBytes(recording, "data"));
    const QByteArray lockFile = QFile::encodeName(RecordingLock::lockPath(recording));
    const int other = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
    int tries = 0;
    {
        RecordingLock lock(recording);
        QVERIFY(!lock.take([&tries] { return ++tries < 3; }));
        QCOMPARE(tries, 3);
        QVERIFY(!lock.isTaken());
        QVERIFY(!lock.errorString().isEmpty());
    }
    ::close(other);
    RecordingLock lock(recording);
    QVERIFY(lock.take([] { return false; }));
    QVERIFY(!lock.withoutLock());
}

// Where no lock can be made (something else holds the lock's name), the
// recording is written without one, and that is said once for its folder.
void TestRecordingLock::noLockIsSaidOncePerFolder()
{
    QTemporaryDir dir;
    QStringList heard;
    RecordingLock::setNoLockReporter([&heard](const QString &recording, const QString &reason) {
        heard << QFileInfo(recording).fileName();
        QVERIFY(!reason.isEmpty());
    });
    const QStringList names = {QStringLiteral("one/a.vexa"), QStringLiteral("one/b.vexa"),
                               QStringLiteral("two/c.vexa")};
    for (const QString &name : names) {
        const QString recording = dir.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(recording).absolutePath()));
        QVERIFY(writeFileBytes(recording, "data"));
        QVERIFY(QDir().mkpath(RecordingLock::lockPath(recording)));
    }
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : names) {
            RecordingLock lock(dir.filePath(name));
            QVERIFY(lock.take([] { return false; }));
            QVERIFY(lock.withoutLock());
        }
    }
    RecordingLock::setNoLockReporter(RecordingLock::NoLockReporter());
    QCOMPARE(heard, (QStringList {"a.vexa", "c.vexa"}));
}

QTEST_GUILESS_MAIN(TestRecordingLock)
#include "tst_recordinglock.moc"
