#include "filesizelimit.h"
#include "filewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Whole files written beside their name and renamed into place.
class TestFileWrite : public QObject
{
    Q_OBJECT
private slots:
    void writesBytesAsGiven();
    void replacesAnOlderFile();
    void missingFolderCannotOpen();
    void fullDiskKeepsTheOlderFile();
};

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

void TestFileWrite::writesBytesAsGiven()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    // Line ends and bytes outside ASCII stay exactly as given.
    const QByteArray bytes("a;b\n\r\n\xe9\0z", 10);
    QCOMPARE(writeFileReplacing(path, bytes), FileWrite::Written);
    QCOMPARE(contents(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"sheet.txt"});
}

void TestFileWrite::replacesAnOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    QCOMPARE(writeFileReplacing(path, "a much longer older content\n"), FileWrite::Written);
    QCOMPARE(writeFileReplacing(path, "new\n"), FileWrite::Written);
    QCOMPARE(contents(path), QByteArray("new\n"));
}

void TestFileWrite::missingFolderCannotOpen()
{
    QTemporaryDir dir;
    QCOMPARE(writeFileReplacing(dir.filePath("missing/sheet.txt"), "x"), FileWrite::CannotOpen);
    QVERIFY(!QFile::exists(dir.filePath("missing")));
}

void TestFileWrite::fullDiskKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    QCOMPARE(writeFileReplacing(path, "old\n"), FileWrite::Written);
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QCOMPARE(writeFileReplacing(path, QByteArray(100000, 'x')), FileWrite::CannotWrite);
    }
    QCOMPARE(contents(path), QByteArray("old\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"sheet.txt"});
}

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
