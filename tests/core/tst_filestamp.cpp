/*
 * Takes a stamp of a file, changes the file in one of several ways, and checks whether the stamp
 * notices. The first test runs one change per data row against the file's name; the second shows
 * that a stamp taken through an open QFile stays with that open file when its name passes to
 * another.
 */
#include "filestamp.h"
#include "filewrite.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

// A stamp tells a file that changed since it was taken, however it changed.
class TestFileStamp : public QObject
{
    Q_OBJECT
private slots:
    void changeIsSeen_data();
    void changeIsSeen();
    void openFileKeepsItsStamp();
};

namespace {

enum class Change { None, Rewritten, Appended, Replaced, Removed, SameSizeSameSecond };

void writeBytes(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile f(path);
    QVERIFY(f.open(mode));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace

void TestFileStamp::changeIsSeen_data()
{
    // The enum travels as int because a column type of its own would have to be known to Qt's
    // meta-type system.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("seen");
    QTest::newRow("untouched") << int(Change::None) << false;
    QTest::newRow("written again in place") << int(Change::Rewritten) << true;
    QTest::newRow("appended to") << int(Change::Appended) << true;
    QTest::newRow("replaced by rename, same bytes") << int(Change::Replaced) << true;
    QTest::newRow("removed") << int(Change::Removed) << true;
    // Same size, and the whole seconds of its time put back: only the
    // nanoseconds differ.
    QTest::newRow("same size, same second") << int(Change::SameSizeSameSecond) << true;
}

void TestFileStamp::changeIsSeen()
{
    QFETCH(int, change);
    QFETCH(bool, seen);
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.lab");
    writeBytes(path, "first content\n", QIODevice::WriteOnly);
    struct stat before
    {
    };
    // These times are kept for the last case, which puts them back, so they must be read before
    // anything changes the file.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    const FileStamp stamp = FileStamp::of(path);
    QVERIFY(stamp.exists());
    QCOMPARE(stamp.size(), qint64(14));

    switch (Change(change)) {
    case Change::None:
        break;
    case Change::Rewritten:
        // Also 14 bytes, so the size gives no hint.
        writeBytes(path, "other content\n", QIODevice::WriteOnly);
        break;
    case Change::Appended:
        writeBytes(path, "more\n", QIODevice::Append);
        break;
    case Change::Replaced:
        // The name now leads to another file, though size and bytes are the same.
        QCOMPARE(writeFileReplacing(path, "first content\n"), FileWrite::Written);
        break;
    case Change::Removed:
        QVERIFY(QFile::remove(path));
        break;
    case Change::SameSizeSameSecond: {
        writeBytes(path, "FIRST content\n", QIODevice::WriteOnly);
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        // One nanosecond off the old time; the remainder wraps 999999999 to 0, since utimensat
        // rejects larger values.
        times[1].tv_nsec = (before.st_mtim.tv_nsec + 1) % 1000000000;
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        break;
    }
    }
    // Both ways of asking must agree: checking the path directly and comparing with a second
    // stamp.
    QCOMPARE(!stamp.unchanged(path), seen);
    QCOMPARE(FileStamp::of(path) != stamp, seen);
}

void TestFileStamp::openFileKeepsItsStamp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.vexa");
    writeBytes(path, QByteArray(1000, 'x'), QIODevice::WriteOnly);
    QFile held(path);
    QVERIFY(held.open(QIODevice::ReadOnly));
    const FileStamp atOpen = FileStamp::of(held);
    QCOMPARE(atOpen, FileStamp::of(path));

    // Another program puts a new file in its place: the open file is still
    // the old one, its name names the new one.
    QCOMPARE(writeFileReplacing(path, QByteArray(1052, 'y')), FileWrite::Written);
    QCOMPARE(FileStamp::of(held), atOpen);
    QVERIFY(FileStamp::of(path) != atOpen);
    QVERIFY(!FileStamp::of(dir.filePath("missing")).exists());
    QCOMPARE(FileStamp::of(dir.filePath("missing")), FileStamp());
    // Has the name of an existing file but is not open, and that alone makes the stamp report no
    // file.
    QFile closed(path);
    QVERIFY(!FileStamp::of(closed).exists());
}

QTEST_APPLESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
