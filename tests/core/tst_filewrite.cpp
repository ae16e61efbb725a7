#include "filesizelimit.h"
#include "filewrite.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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
    void linksAreFollowedAsTheSystemDoes_data();
    void linksAreFollowedAsTheSystemDoes();
    void anotherUserSavesThroughLinks_data();
    void anotherUserSavesThroughLinks();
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

namespace {

enum LinkWriter { Replacing, SaveFile, InPlace, Rewrite };

const uid_t colleague = 65534; // nobody

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool makeFolder(const QString &path, mode_t mode, uid_t owner)
{
    return QDir().mkpath(path) && ::chmod(encoded(path).constData(), mode) == 0
        && ::chown(encoded(path).constData(), owner, gid_t(-1)) == 0;
}

bool makeLink(const QString &target, const QString &link, uid_t owner)
{
    return ::symlink(encoded(target).constData(), encoded(link).constData()) == 0
        && ::lchown(encoded(link).constData(), owner, gid_t(-1)) == 0;
}

QString linkText(const QString &link)
{
    char text[4096];
    const ssize_t n = ::readlink(encoded(link).constData(), text, sizeof text);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(text, int(n)));
}

// What a file holds for the comparison: a recording's description, else its bytes.
QByteArray heldText(LinkWriter writer, const QString &path)
{
    if (writer == Replacing || writer == SaveFile)
        return contents(path);
    VexaHeader header;
    return header.load(VexaString(path)) ? header.description().toQString().toUtf8()
                                         : QByteArray("<no recording>");
}

} // namespace

void TestFileWrite::linksAreFollowedAsTheSystemDoes_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("written");
    const char *const writers[] = {"replacing", "QSaveFile", "in place", "whole-file rewrite"};
    for (int w = 0; w < 4; ++w) {
        QTest::addRow("%s, a colleague's link in a 2775 folder", writers[w])
            << w << "project" << true;
        QTest::addRow("%s, another user's link in a 1777 folder", writers[w])
            << w << "sticky" << false;
        QTest::addRow("%s, own relative link inside a linked folder", writers[w])
            << w << "relative" << true;
        QTest::addRow("%s, own relative link, its folder's text neighbour missing", writers[w])
            << w << "relative, no decoy" << true;
        QTest::addRow("%s, the 1777 folder's owner's link", writers[w])
            << w << "sticky, folder owner's" << true;
        QTest::addRow("%s, own link in another user's 1777 folder", writers[w])
            << w << "sticky, own in other's" << true;
        QTest::addRow("%s, own link to another user's link in a 1777 folder", writers[w])
            << w << "sticky, chain" << false;
        QTest::addRow("%s, another user's folder link in a 1777 folder", writers[w])
            << w << "sticky, folder link" << false;
    }
}

// A save through links writes the file the system would open by that name,
// each link followed from the real folder it lies in, and refuses just the
// links that the kernel's protection of shared folders would not follow (in a
// sticky folder everyone may write, a link whose owner is neither the user
// nor the folder's owner); the link, and the file it leads to, then stay as
// they were and the reason says why.
void TestFileWrite::linksAreFollowedAsTheSystemDoes()
{
    QFETCH(int, writer);
    QFETCH(QString, layout);
    QFETCH(bool, written);
    if (::geteuid() != 0)
        QSKIP("links and folders of another user (chown, lchown) need root");
    const LinkWriter w = LinkWriter(writer);
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString ext
        = w == Replacing || w == SaveFile ? QStringLiteral(".txt") : QStringLiteral(".vexa");
    const auto at = [&root](const QString &path) { return root + QLatin1Char('/') + path; };
    const auto makeFile = [&](const QString &path) {
        if (w == Replacing || w == SaveFile)
            return writeFileReplacing(path, "older\n") == FileWrite::Written;
        TestRecording::Recording r = TestRecording::standard(w == InPlace ? 12 : 5);
        r.description = "older";
        return QFileInfo(
                   TestRecording::writeInto(QFileInfo(path).path(), r, QFileInfo(path).fileName()))
            .isFile();
    };
    QVERIFY(QDir().mkpath(at("own")));
    QString name; // what the user saves to
    QString target = at("own/data" + ext); // the file the system opens by that name
    QString decoy; // the file the name's text alone would give
    QString link; // the link on the way that another user may own
    uid_t linkOwner = 0;
    if (layout == "project") {
        QVERIFY(makeFolder(at("project"), 02775, colleague));
        name = at("project/current" + ext);
        link = name;
        linkOwner = colleague;
        QVERIFY(makeLink("../own/data" + ext, link, 0));
    } else if (layout.startsWith("relative")) {
        // ~/data -> /mnt/data, ~/data/rel -> ../shared2/rel: /mnt/shared2/rel.
        QVERIFY(QDir().mkpath(at("home")) && QDir().mkpath(at("mnt/data"))
                && QDir().mkpath(at("mnt/shared2")));
        QVERIFY(makeLink(at("mnt/data"), at("home/data"), 0));
        link = at("mnt/data/rel" + ext);
        QVERIFY(makeLink("../shared2/rel" + ext, link, 0));
        name = at("home/data/rel" + ext);
        target = at("mnt/shared2/rel" + ext);
        if (!layout.endsWith("no decoy")) {
            QVERIFY(QDir().mkpath(at("home/shared2")));
            decoy = at("home/shared2/rel" + ext);
            QVERIFY(makeFile(decoy));
        }
    } else {
        const uid_t folderOwner
            = layout == "sticky" || layout == "sticky, chain" || layout == "sticky, folder link"
            ? 0
            : colleague;
        QVERIFY(makeFolder(at("shared"), 01777, folderOwner));
        linkOwner = layout == "sticky, own in other's" ? 0 : colleague;
        if (layout == "sticky, chain") {
            link = at("shared/current" + ext);
            QVERIFY(makeLink("../own/data" + ext, link, 0));
            name = at("own/mine" + ext);
            QVERIFY(makeLink(link, name, 0));
        } else if (layout == "sticky, folder link") {
            link = at("shared/folder");
            QVERIFY(makeLink("../own", link, 0));
            name = at("shared/folder/data" + ext);
        } else {
            link = at("shared/current" + ext);
            QVERIFY(makeLink("../own/data" + ext, link, 0));
            name = link;
        }
    }
    QVERIFY(makeFile(target));
    const QString linkTarget = link.isEmpty() ? QString() : linkText(link);
    QVERIFY(!linkTarget.isEmpty());

    // A recording is opened through the name before the link is another
    // user's: a kernel that protects shared folders would refuse the open.
    VexaReader reader;
    if (w == InPlace || w == Rewrite) {
        QVERIFY(reader.setFile(VexaString(name)));
        reader.header().setDescription(VexaString("new"));
    }
    QCOMPARE(::lchown(encoded(link).constData(), linkOwner, gid_t(-1)), 0);

    bool saved = false;
    QString reason;
    switch (w) {
    case Replacing:
        saved = writeFileReplacing(name, "new\n", &reason) == FileWrite::Written;
        break;
    case SaveFile: {
        QSaveFile file(name);
        if (openSaveFile(file, QIODevice::WriteOnly, &reason)) {
            file.write("new\n");
            saved = commitSaveFile(file, true, &reason);
        }
        break;
    }
    case InPlace:
    case Rewrite:
        saved = reader.updateHeader();
        reason = reader.lastError().toQString();
        break;
    }
    const QByteArray newText = w == Replacing || w == SaveFile ? "new\n" : "new";
    const QByteArray olderText = w == Replacing || w == SaveFile ? "older\n" : "older";
    QVERIFY2(saved == written, qPrintable(reason));
    QCOMPARE(heldText(w, target), written ? newText : olderText);
    if (!decoy.isEmpty())
        QCOMPARE(heldText(w, decoy), olderText);
    QCOMPARE(linkText(link), linkTarget);
    QVERIFY(QFileInfo(link).isSymLink());
    if (!written)
        QVERIFY2(reason.contains(QStringLiteral("It is a link that another user made in a shared "
                                                "folder: it is not written through.")),
                 qPrintable(reason));
    if (!layout.startsWith("relative"))
        QVERIFY(!QFile::exists(at("home")) && !QFile::exists(at("mnt")));
    else if (layout.endsWith("no decoy"))
        QVERIFY(!QFile::exists(at("home/shared2")));
}

namespace {

const char helperArgument[] = "--save-as-helper";

// The helper's part, run as another user: saves "new" to the name and says
// what became of it, and whether the kernel itself follows the name's links
// ("kernel: followed" or "kernel: refused").
int saveAsHelper(const char *name)
{
    QString reason;
    const bool written
        = writeFileReplacing(QFile::decodeName(name), "new\n", &reason) == FileWrite::Written;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    const bool kernelRefused = fd < 0 && errno == EACCES;
    if (fd >= 0)
        ::close(fd);
    std::printf("%s\nkernel: %s\n", written ? "written" : qPrintable("refused: " + reason),
                kernelRefused ? "refused" : "followed");
    return 0;
}

} // namespace

void TestFileWrite::anotherUserSavesThroughLinks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("written");
    QTest::newRow("a colleague's link in the group's 2775 folder") << "group" << true;
    QTest::newRow("a colleague's link in a 1777 folder") << "sticky" << false;
    QTest::newRow("the 1777 folder's owner's link") << "sticky, owner's" << true;
    QTest::newRow("the user's own link in a 1777 folder") << "sticky, own" << true;
}

// A user who is not root saves as the system lets them: through a colleague's
// link in their group's folder to their own file, not through a colleague's
// link in a sticky folder that everyone may write. Where the kernel protects
// such folders itself (fs.protected_symlinks), it refuses the same links.
void TestFileWrite::anotherUserSavesThroughLinks()
{
    QFETCH(QString, layout);
    QFETCH(bool, written);
    if (::geteuid() != 0)
        QSKIP("running a save as other users (setpriv) needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is missing: no save runs as another user");
    const uid_t user = 1000;
    const uid_t colleague = 1001;
    const gid_t group = 1234;
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString project = dir.filePath("project");
    const QString own = project + "/mine.txt";
    QVERIFY(QDir().mkdir(project));
    QCOMPARE(::chown(encoded(project).constData(), colleague, group), 0);
    QCOMPARE(::chmod(encoded(project).constData(), 02775), 0);
    QCOMPARE(writeFileReplacing(own, "older\n"), FileWrite::Written);
    QCOMPARE(::chown(encoded(own).constData(), user, group), 0);
    QCOMPARE(::chmod(encoded(own).constData(), 0664), 0);
    QString name;
    uid_t linkOwner = colleague;
    if (layout == "group") {
        name = project + "/current.txt";
    } else {
        const QString shared = dir.filePath("shared");
        QVERIFY(makeFolder(shared, 01777, 0));
        name = shared + "/current.txt";
        linkOwner = layout == "sticky, owner's" ? 0 : layout == "sticky, own" ? user : colleague;
    }
    QVERIFY(makeLink(own, name, linkOwner));

    QProcess helper;
    helper.start(setpriv,
                 {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                  QStringLiteral("--groups=%1").arg(group), QCoreApplication::applicationFilePath(),
                  QLatin1String(helperArgument), name});
    QVERIFY(helper.waitForFinished(60000));
    const QStringList lines
        = QString::fromLocal8Bit(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 2, qPrintable(helper.readAllStandardError()));
    QCOMPARE(lines.at(0).startsWith("written"), written);
    if (!written)
        QCOMPARE(lines.at(0),
                 QStringLiteral("refused: It is a link that another user made in a shared folder: "
                                "it is not written through."));
    QCOMPARE(contents(own), QByteArray(written ? "new\n" : "older\n"));
    QCOMPARE(linkText(name), own);
    QFile protection(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    if (protection.open(QIODevice::ReadOnly) && protection.readAll().trimmed() == "1")
        QCOMPARE(lines.at(1), QLatin1String(written ? "kernel: followed" : "kernel: refused"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], helperArgument) == 0)
        return saveAsHelper(argv[2]);
    QCoreApplication app(argc, argv);
    TestFileWrite test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filewrite.moc"
