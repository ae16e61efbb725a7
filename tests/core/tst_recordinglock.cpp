#include "filebytes.h"
#include "recordinglock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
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
    void holdersThatRemoveTheirFilesExcludeEachOther();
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

namespace {

// One read-modify-write of the number in `path`; false where a read or a
// write failed.
bool addOne(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    bool ok = n > 0;
    if (ok) {
        const QByteArray next = QByteArray::number(std::atoll(text) + 1).leftJustified(20, ' ');
        ok = ::pwrite(fd, next.constData(), size_t(next.size()), 0) == next.size();
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

// Several processes, each holding the lock for a read-modify-write and
// removing its file as it lets go, lose no update: a run whose lock landed
// on a file another holder removed (and a third one made anew meanwhile)
// takes it again rather than locking nothing.
void TestRecordingLock::holdersThatRemoveTheirFilesExcludeEachOther()
{
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("rec.vexa"));
    QVERIFY(writeFileBytes(recording, "data"));
    const QByteArray counter = QFile::encodeName(dir.filePath(QStringLiteral("count")));
    QVERIFY(writeFileBytes(QFile::decodeName(counter), "0"));
    const int processes = 8;
    const int updates = 2000;
    QVector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int i = 0; i < updates; ++i) {
                RecordingLock lock(recording);
                if (!lock.take() || lock.withoutLock() || !addOne(counter))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.append(child);
    }
    for (pid_t child : qAsConst(children)) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
    }
    QCOMPARE(fileBytes(QFile::decodeName(counter)).trimmed(),
             QByteArray::number(processes * updates));
    QCOMPARE(folderEntries(dir.path()), (QStringList {"count", "rec.vexa"}));
}

QTEST_GUILESS_MAIN(TestRecordingLock)
#include "tst_recordinglock.moc"
