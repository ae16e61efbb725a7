#include "filesizelimit.h"
#include "filewrite.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <unistd.h>

// Whole files written beside their name and renamed into place.
class TestFileWrite : public QObject
{
    Q_OBJECT
private slots:
    void writesBytesAsGiven();
    void replacesAnOlderFile();
    void missingFolderCannotOpen();
    void fullDiskKeepsTheOlderFile();
    void commitSeesTheLastBufferedPiece_data();
    void commitSeesTheLastBufferedPiece();
    void copiesInPieces_data();
    void copiesInPieces();
    void replacementTakesThePlace_data();
    void replacementTakesThePlace();
    void anotherUsersLinkIsNotWrittenThrough_data();
    void anotherUsersLinkIsNotWrittenThrough();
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

// QSaveFile holds the last piece of its writes in a buffer of 16 KiB whose
// failed write commit() alone does not see: the commit flushes it first.
void TestFileWrite::commitSeesTheLastBufferedPiece_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("room"); // bytes the disk takes; -1: all
    QTest::addColumn<bool>("complete"); // what the caller says of its writes
    QTest::newRow("written") << 5000 << -1 << true;
    QTest::newRow("small file, 0 bytes free") << 5000 << 0 << true;
    QTest::newRow("small file, last byte missing") << 5000 << 4999 << true;
    QTest::newRow("large file, last byte missing") << 100000 << 99999 << true;
    QTest::newRow("caller's write failed") << 5000 << -1 << false;
}

void TestFileWrite::commitSeesTheLastBufferedPiece()
{
    QFETCH(int, size);
    QFETCH(int, room);
    QFETCH(bool, complete);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    QCOMPARE(writeFileReplacing(path, "old\n"), FileWrite::Written);
    bool committed = false;
    QString reason;
    {
        std::unique_ptr<FileSizeLimit> limit(room >= 0 ? new FileSizeLimit(rlim_t(room)) : nullptr);
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // In pieces, as a text stream writes: each one lands in the buffer.
        const QByteArray piece(1000, 'x');
        for (int written = 0; written < size; written += piece.size())
            QCOMPARE(file.write(piece), qint64(piece.size()));
        committed = commitSaveFile(file, complete, &reason);
    }
    const bool expected = room < 0 && complete;
    QCOMPARE(committed, expected);
    QCOMPARE(contents(path), expected ? QByteArray(size, 'x') : QByteArray("old\n"));
    if (room >= 0)
        QCOMPARE(reason, QStringLiteral("File too large"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"sheet.txt"});
}

// A file copied a piece at a time arrives whole, whatever the piece size
// (the message log's backup, which may be larger than one read holds).
void TestFileWrite::copiesInPieces_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("piece");
    QTest::newRow("empty") << 0 << qint64(3);
    QTest::newRow("one piece") << 10 << qint64(1 << 20);
    QTest::newRow("exact pieces") << 12 << qint64(3);
    QTest::newRow("last piece short") << 100001 << qint64(4096);
}

void TestFileWrite::copiesInPieces()
{
    QFETCH(int, size);
    QFETCH(qint64, piece);
    QTemporaryDir dir;
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 256);
    const QString from = dir.filePath("log.txt");
    const QString to = dir.filePath("log.txt.bak");
    QCOMPARE(writeFileReplacing(from, bytes), FileWrite::Written);
    QCOMPARE(writeFileReplacing(to, "an older backup"), FileWrite::Written);
    QCOMPARE(copyFileReplacing(from, to, piece), FileWrite::Written);
    QCOMPARE(contents(to), bytes);
    QCOMPARE(contents(from), bytes);
    // A source that cannot be read leaves the older copy.
    QCOMPARE(copyFileReplacing(dir.filePath("gone.txt"), to, piece), FileWrite::CannotOpen);
    QCOMPARE(contents(to), bytes);
    // A full disk leaves it too, and no piece of the copy behind.
    if (size > 4096) {
        QCOMPARE(writeFileReplacing(to, "an older backup"), FileWrite::Written);
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QCOMPARE(copyFileReplacing(from, to, piece), FileWrite::CannotWrite);
        QCOMPARE(contents(to), QByteArray("an older backup"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList {"log.txt", "log.txt.bak"}));
}

// A file written by name or descriptor and put in place of its target: it
// has no name beside the target while it is written (a killed write leaves
// nothing), whatever the target's name, which may be as long as the system
// allows.
void TestFileWrite::replacementTakesThePlace_data()
{
    QTest::addColumn<int>("nameLength"); // bytes of the target's name
    QTest::addColumn<QString>("older"); // "", "file", "link" (to a file), "folder"
    QTest::addColumn<bool>("commit");
    QTest::newRow("new file") << 9 << "" << true;
    QTest::newRow("new file, not committed") << 9 << "" << false;
    QTest::newRow("older file") << 9 << "file" << true;
    QTest::newRow("older file, not committed") << 9 << "file" << false;
    QTest::newRow("link to an older file") << 9 << "link" << true;
    QTest::newRow("name of 235 bytes, new") << 235 << "" << true;
    QTest::newRow("name of 250 bytes, older file") << 250 << "file" << true;
    QTest::newRow("name of 255 bytes, older file") << 255 << "file" << true;
    QTest::newRow("name of 255 bytes, not committed") << 255 << "file" << false;
    QTest::newRow("a folder of that name") << 9 << "folder" << true;
}

void TestFileWrite::replacementTakesThePlace()
{
    QFETCH(int, nameLength);
    QFETCH(QString, older);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    const QString name = QString(nameLength - 4, QLatin1Char('s')) + QStringLiteral(".txt");
    const QString file = dir.filePath(older == "link" ? QStringLiteral("target.txt") : name);
    const QString target = dir.filePath(name);
    if (older == "folder") {
        QVERIFY(QDir().mkdir(target));
    } else if (!older.isEmpty()) {
        QCOMPARE(writeFileReplacing(file, "older\n"), FileWrite::Written);
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        if (older == "link")
            QVERIFY(QFile::link(file, target));
    }
    const auto entries = [&dir] {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();

    bool committed = false;
    QString reason;
    {
        ReplacementFile replacement(target);
        QVERIFY2(replacement.isOpen(), qPrintable(replacement.errorString()));
        QFile written(replacement.path());
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write("new\n"), qint64(4));
        written.close();
        QCOMPARE(entries(), before);
        if (commit) {
            committed = replacement.commit();
            reason = replacement.errorString();
        }
    }
    const bool replaced = commit && older != "folder";
    QCOMPARE(committed, replaced);
    if (older == "folder") {
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(!reason.isEmpty());
    } else if (replaced) {
        QCOMPARE(contents(file), QByteArray("new\n"));
    } else if (older.isEmpty()) {
        QVERIFY(!QFile::exists(file));
    } else {
        QCOMPARE(contents(file), QByteArray("older\n"));
    }
    if (replaced && !older.isEmpty()) // the older file's permissions stay
        QCOMPARE(int(QFile::permissions(file) & 0x0077), int(QFile::ReadGroup));
    if (older == "link")
        QCOMPARE(QFileInfo(target).symLinkTarget(), file);
    QStringList expected = before;
    if (replaced && older.isEmpty())
        expected << name;
    QCOMPARE(entries(), expected);
}

void TestFileWrite::anotherUsersLinkIsNotWrittenThrough_data()
{
    QTest::addColumn<int>("writer"); // whole contents, a QSaveFile, a ReplacementFile
    QTest::addColumn<bool>("foreign"); // the link or one on its way is another user's
    QTest::addColumn<bool>("chain"); // a link of one's own leads to the other link
    const char *const writers[] = {"writeFileReplacing", "QSaveFile", "ReplacementFile"};
    for (int w = 0; w < 3; ++w) {
        QTest::addRow("%s, own link", writers[w]) << w << false << false;
        QTest::addRow("%s, own links in a row", writers[w]) << w << false << true;
        QTest::addRow("%s, another user's link", writers[w]) << w << true << false;
        QTest::addRow("%s, own link to another user's", writers[w]) << w << true << true;
    }
}

// A save over a link writes through the links one made oneself; a link that
// another user made in a shared folder is refused, and it and the file it
// names stay as they were.
void TestFileWrite::anotherUsersLinkIsNotWrittenThrough()
{
    QFETCH(int, writer);
    QFETCH(bool, foreign);
    QFETCH(bool, chain);
    const uid_t otherUser = 65534; // nobody
    if (foreign && ::geteuid() != 0)
        QSKIP("giving a link to another user (lchown) needs root");
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    const QString middle = dir.filePath("middle.txt");
    const QString name = dir.filePath("name.txt");
    QCOMPARE(writeFileReplacing(target, "older\n"), FileWrite::Written);
    QVERIFY(QFile::link(chain ? middle : target, name));
    if (chain)
        QVERIFY(QFile::link(target, middle));
    const QString foreignLink = chain ? middle : name;
    if (foreign)
        QCOMPARE(::lchown(QFile::encodeName(foreignLink).constData(), otherUser, otherUser), 0);
    const QStringList before
        = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    bool written = false;
    QString reason;
    if (writer == 0) {
        written = writeFileReplacing(name, "new\n") == FileWrite::Written;
    } else if (writer == 1) {
        QSaveFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new\n");
        written = commitSaveFile(file, true, &reason);
    } else {
        ReplacementFile replacement(name);
        if (replacement.isOpen()) {
            QFile file(replacement.path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("new\n"), qint64(4));
            file.close();
            written = replacement.commit();
        }
        reason = replacement.errorString();
    }
    QCOMPARE(written, !foreign);
    QCOMPARE(contents(target), QByteArray(foreign ? "older\n" : "new\n"));
    QCOMPARE(QFileInfo(name).symLinkTarget(), chain ? middle : target);
    if (chain)
        QCOMPARE(QFileInfo(middle).symLinkTarget(), target);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    if (foreign && writer != 0)
        QCOMPARE(reason,
                 QStringLiteral("It is a link that another user made: it is not written through."));
}

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
