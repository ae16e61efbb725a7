#include "faultydisk.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "filewrite.h"
#include "smalldisk.h"
#include "testrecording.h"
#include "vexaheader.h"
#include "vexareader.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Whole files written beside their name and renamed into place.
class TestFileWrite : public QObject
{
    Q_OBJECT
private slots:
    void writesBytesAsGiven();
    void replacesAnOlderFile();
    void missingFolderCannotOpen();
    void fullDiskKeepsTheOlderFile_data();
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
    void aSaveChangesOnlyTheBytes_data();
    void aSaveChangesOnlyTheBytes();
    void racingLinksLeadNoWriteElsewhere_data();
    void racingLinksLeadNoWriteElsewhere();
    void interruptedWriteInPlaceKeepsTheOlderBytes_data();
    void interruptedWriteInPlaceKeepsTheOlderBytes();
    void refusedWriteInPlaceNamesItsCopy_data();
    void refusedWriteInPlaceNamesItsCopy();
    void writeInPlaceNeedsRoomFirst_data();
    void writeInPlaceNeedsRoomFirst();
    void namedNewFileIsTheUsersAlone_data();
    void namedNewFileIsTheUsersAlone();
    void failedSyncKeepsTheOlderFile_data();
    void failedSyncKeepsTheOlderFile();
    void fullTemporaryFolderIsNamed();
    void copyIsNamedOnlyWhenWhole_data();
    void copyIsNamedOnlyWhenWhole();
    void interruptedExchangeLeavesANamedCopy_data();
    void interruptedExchangeLeavesANamedCopy();
    void copyGrantsNoMoreThanTheFile_data();
    void copyGrantsNoMoreThanTheFile();
    void fileSystemWithoutModes_data();
    void fileSystemWithoutModes();
    void copyNamedWhereRenamesTakeNoFlags_data();
    void copyNamedWhereRenamesTakeNoFlags();
    void twoSavesInPlaceNeverMix_data();
    void twoSavesInPlaceNeverMix();
    void cutOffSaveFollowsItsFile_data();
    void cutOffSaveFollowsItsFile();
    void copyIsForTheFilesReaders_data();
    void copyIsForTheFilesReaders();
    void stagedLeftoversAreTakenAway_data();
    void stagedLeftoversAreTakenAway();
    void killedAnywhereLeavesOneWholeEarlierState_data();
    void killedAnywhereLeavesOneWholeEarlierState();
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

void TestFileWrite::fullDiskKeepsTheOlderFile_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("smallDisk"); // else a file size limit
    QTest::newRow("renamed into place") << false << false;
    // A file with a second name is written in place.
    QTest::newRow("written in place") << true << false;
    QTest::newRow("written in place, room for the new file alone") << true << true;
}

void TestFileWrite::fullDiskKeepsTheOlderFile()
{
    QFETCH(bool, linked);
    QFETCH(bool, smallDisk);
    QTemporaryDir dir;
    std::unique_ptr<SmallDisk> disk;
    QString folder = dir.path();
    if (smallDisk) {
        disk = std::make_unique<SmallDisk>();
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->reason()));
        folder = disk->folder();
    }
    const QString path = folder + "/sheet.txt";
    QCOMPARE(writeFileReplacing(path, "old\n"), FileWrite::Written);
    QStringList names {"sheet.txt"};
    if (linked) {
        names.prepend("copy.txt");
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(folder + "/copy.txt").constData()),
                 0);
    }
    const QByteArray bytes(300000, 'x');
    QString reason;
    if (smallDisk) {
        // The new bytes fit once beside the file, not a second time in it.
        QVERIFY(disk->leaveRoom(400000));
        QCOMPARE(writeFileReplacing(path, bytes, &reason), FileWrite::CannotWrite);
        QCOMPARE(reason, QStringLiteral("No space left on device"));
    } else {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QCOMPARE(writeFileReplacing(path, bytes, &reason), FileWrite::CannotWrite);
        QCOMPARE(reason, QStringLiteral("File too large"));
    }
    for (const QString &name : qAsConst(names))
        QCOMPARE(contents(folder + QLatin1Char('/') + name), QByteArray("old\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), names);
}

// A SaveFile holds the last piece of its writes in a buffer of 64 KiB whose
// failed write only the commit sees: the commit flushes it first.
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
        SaveFile file(path);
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
        if (older == "folder") {
            // Refused before anything is written.
            QVERIFY(!replacement.isOpen());
            QCOMPARE(replacement.errorString(), QStringLiteral("Is a directory"));
            QVERIFY(QFileInfo(target).isDir());
            QCOMPARE(entries(), before);
            return;
        }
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
    const bool replaced = commit;
    QVERIFY2(committed == replaced, qPrintable(reason));
    if (replaced) {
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

enum LinkWriter { Replacing, Device, InPlace, Rewrite };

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
    if (writer == Replacing || writer == Device)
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
    const char *const writers[] = {"replacing", "SaveFile", "in place", "whole-file rewrite"};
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
        = w == Replacing || w == Device ? QStringLiteral(".txt") : QStringLiteral(".vexa");
    const auto at = [&root](const QString &path) { return root + QLatin1Char('/') + path; };
    const auto makeFile = [&](const QString &path) {
        if (w == Replacing || w == Device)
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
    case Device: {
        SaveFile file(name);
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
    const QByteArray newText = w == Replacing || w == Device ? "new\n" : "new";
    const QByteArray olderText = w == Replacing || w == Device ? "older\n" : "older";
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
const char swapperArgument[] = "--swap-helper";

// The writers a save can take, by the name the helper is given.
const char *const saveWriters[]
    = {"replacing", "SaveFile", "by name", "picture", "in place", "whole-file rewrite"};

bool isRecordingWriter(const QString &writer)
{
    return writer == QLatin1String("in place") || writer == QLatin1String("whole-file rewrite");
}

QImage testPicture()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setPixel(1, 1, qRgb(200, 10, 30));
    return image;
}

// What a writer writes as "new".
QByteArray newBytes(const QString &writer)
{
    if (writer == QLatin1String("picture")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        testPicture().save(&buffer, "PNG");
        return bytes;
    }
    return isRecordingWriter(writer) ? QByteArray("new") : QByteArray("new\n");
}

// Saves "new" to the name with the writer: "written" or "refused: " and why.
QString saveWith(const QString &writer, const QString &name, VexaReader *reader = nullptr)
{
    QString reason;
    bool written = false;
    if (writer == QLatin1String("replacing")) {
        written = writeFileReplacing(name, "new\n", &reason) == FileWrite::Written;
    } else if (writer == QLatin1String("SaveFile")) {
        SaveFile file(name);
        if (openSaveFile(file, QIODevice::WriteOnly, &reason))
            written = commitSaveFile(file, file.write("new\n") == 4, &reason);
    } else if (writer == QLatin1String("by name")) {
        // As a printer writes: by the new file's name.
        ReplacementFile file(name);
        if (file.isOpen()) {
            QFile out(file.path());
            written = out.open(QIODevice::WriteOnly) && out.write("new\n") == 4 && out.flush();
            out.close();
            written = written && file.commit();
        }
        reason = file.errorString();
    } else if (writer == QLatin1String("picture")) {
        written = writeImageReplacing(name, testPicture(), "PNG", &reason) == FileWrite::Written;
    } else {
        VexaReader own;
        if (!reader) {
            reader = &own;
            if (!own.setFile(VexaString(name)))
                return "refused: " + own.lastError().toQString();
        }
        reader->header().setDescription(VexaString("new"));
        written = reader->updateHeader();
        reason = reader->lastError().toQString();
    }
    return written ? QStringLiteral("written") : "refused: " + reason;
}

// The helper's part, run as another user: saves "new" to the name with the
// writer and says what became of it, and whether the kernel itself follows
// the name's links ("kernel: followed" or "kernel: refused"). With a
// count and a victim, saves that often or until the victim changed, and
// says after how many tries it did.
int saveAsHelper(int argc, char **argv)
{
    const QString writer = QString::fromLocal8Bit(argv[2]);
    const QString name = QFile::decodeName(argv[3]);
    if (argc == 6) {
        const int count = std::atoi(argv[4]);
        const QString victim = QFile::decodeName(argv[5]);
        const QByteArray before = contents(victim);
        VexaReader reader;
        bool opened = !isRecordingWriter(writer);
        int written = 0;
        for (int i = 0; i < count; ++i) {
            if (!opened)
                opened = reader.setFile(VexaString(name));
            if (opened && saveWith(writer, name, &reader) == QLatin1String("written"))
                ++written;
            if (contents(victim) != before) {
                std::printf("victim written after %d tries\n", i + 1);
                return 0;
            }
        }
        std::printf("victim kept, %d of %d saves written\n", written, count);
        return 0;
    }
    const QString outcome = saveWith(writer, name);
    const int fd = ::open(argv[3], O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool kernelRefused = fd < 0 && errno == EACCES;
    if (fd >= 0)
        ::close(fd);
    std::printf("%s\nkernel: %s\n", qPrintable(outcome), kernelRefused ? "refused" : "followed");
    return 0;
}

// Run as the colleague: swaps what a name in a shared folder is, as fast as
// it can, until the stop file appears. "file": the name is by turns a second
// name of the colleague's own file and a link to the user's; "folder": a
// folder of the colleague's and a link to the user's folder trade names.
int swapHelper(char **argv)
{
    const QByteArray mode = argv[2];
    const QByteArray name = argv[3];
    const QByteArray other = argv[4];
    const QByteArray stop = argv[5];
    const QByteArray folder = QFileInfo(QFile::decodeName(name)).path().toLocal8Bit();
    const QByteArray link = folder + "/.swap-link";
    const QByteArray second = folder + "/.swap-file";
    for (long i = 0; i < 100000000L; ++i) {
        if ((i & 63) == 0 && ::access(stop.constData(), F_OK) == 0)
            return 0;
        if (mode == "folder") {
            if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, other.constData(),
                            RENAME_EXCHANGE)
                != 0)
                return 1;
        } else if (i % 2 == 0) {
            if (::symlink(other.constData(), link.constData()) != 0
                || ::rename(link.constData(), name.constData()) != 0)
                return 1;
        } else {
            const QByteArray own = folder + "/colleague.vexa";
            if (::link(own.constData(), second.constData()) != 0
                || ::rename(second.constData(), name.constData()) != 0)
                return 1;
        }
    }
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
                  QLatin1String(helperArgument), QStringLiteral("replacing"), name});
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

namespace {

const uid_t ann = 1000; // the user who saves
const uid_t ben = 1001; // a colleague
const gid_t projectGroup = 1234; // both are in it; ann is not in ben's own group

// An ACL in the form the system keeps it (system.posix_acl_access): the
// owner's, the group's and the others' permissions from mode, and read and
// write for one more user.
QByteArray aclSharedWith(uid_t user, mode_t mode)
{
    QByteArray acl;
    const auto add = [&acl](quint16 tag, quint16 permissions, quint32 id) {
        const quint16 head[2] = {tag, permissions};
        acl.append(reinterpret_cast<const char *>(head), sizeof head);
        acl.append(reinterpret_cast<const char *>(&id), sizeof id);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char *>(&version), sizeof version);
    add(0x01, (mode >> 6) & 7, quint32(-1));
    add(0x02, 6, user);
    add(0x04, (mode >> 3) & 7, quint32(-1));
    add(0x10, 6 | ((mode >> 3) & 7), quint32(-1)); // the mask
    add(0x20, mode & 7, quint32(-1));
    return acl;
}

QByteArray attribute(const QString &path, const char *name)
{
    char value[1024];
    const ssize_t n = ::getxattr(encoded(path).constData(), name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, int(n));
}

bool setAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(encoded(path).constData(), name, value.constData(), size_t(value.size()), 0)
        == 0;
}

// All that a save is to keep of a file besides its bytes.
QString metadata(const QString &path)
{
    struct stat info;
    if (::stat(encoded(path).constData(), &info) != 0)
        return QStringLiteral("<missing>");
    return QStringLiteral("owner %1, group %2, mode %3, %4 links, ACL %5, origin %6")
        .arg(info.st_uid)
        .arg(info.st_gid)
        .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(info.st_nlink)
        .arg(QString::fromLatin1(attribute(path, "system.posix_acl_access").toHex()))
        .arg(QString::fromLatin1(attribute(path, "user.origin")));
}

// A file's bytes as the comparison needs them: a recording's description.
QByteArray savedBytes(const QString &writer, const QString &path)
{
    if (!isRecordingWriter(writer))
        return contents(path);
    VexaHeader header;
    return header.load(VexaString(path)) ? header.description().toQString().toUtf8()
                                         : QByteArray("<no recording>");
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    // A recording's lock beside it is for every writer of it.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) { return n.startsWith(".vexa-lock-"); }),
                names.end());
    return names;
}

QString setprivPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

// Why saves as ann and ben cannot run here; empty where they can.
QString whyNoSecondUser()
{
    if (::geteuid() != 0)
        return QStringLiteral("files of two users and a group (chown, setpriv) need root");
    if (setprivPath().isEmpty())
        return QStringLiteral("setpriv (util-linux) is missing: no save runs as another user");
    return QString();
}

// The test program itself as another user: ann in the project's group, or ben.
QStringList asUser(uid_t user, const QStringList &arguments)
{
    return QStringList {QStringLiteral("--reuid=%1").arg(user),
                        QStringLiteral("--regid=%1").arg(user),
                        QStringLiteral("--groups=%1").arg(projectGroup),
                        QCoreApplication::applicationFilePath()}
    + arguments;
}

} // namespace

void TestFileWrite::aSaveChangesOnlyTheBytes_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("refusal"); // empty: written
    const QString denied = QStringLiteral("Permission denied");
    const QString loop = QStringLiteral("Too many levels of symbolic links");
    for (const char *writer : saveWriters) {
        const auto row = [writer](const char *layout, const QString &refusal = QString()) {
            QTest::addRow("%s, %s", writer, layout) << writer << layout << refusal;
        };
        row("a colleague's 0664 file in a 0775 folder");
        row("a colleague's 0664 file in a 2775 folder");
        row("a colleague's file shared by an ACL");
        row("own file shared by an ACL");
        row("own file in a folder with a default ACL");
        row("own file with an extended attribute");
        row("own file in a group the user is not in");
        row("own file with a second hard link");
        row("own file in a folder that takes no new file");
        row("own file through 40 links");
        row("own 0444 file", denied);
        row("a colleague's 0644 file", denied);
        row("a link loop", loop);
        row("own file through 41 links", loop);
        if (!isRecordingWriter(writer))
            row("a new file in a folder that takes no new file",
                QStringLiteral("takes no new file (Permission denied)"));
    }
}

// A save changes a file's bytes and nothing else about it: its owner, group,
// permissions, ACL, extended attributes and other names stay as they were,
// whoever of those who may write it saves it. A file the user may not write,
// a link loop and more links than the system follows are refused with the
// system's reason, and the older bytes stay.
void TestFileWrite::aSaveChangesOnlyTheBytes()
{
    QFETCH(QString, writer);
    QFETCH(QString, layout);
    QFETCH(QString, refusal);
    const QString missing = whyNoSecondUser();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const bool recording = isRecordingWriter(writer);
    const QString ext = recording ? QStringLiteral(".vexa") : QStringLiteral(".txt");
    const QString folder = dir.filePath("project");
    const bool noNewFile = layout.contains("takes no new file");
    const bool newFile = layout.startsWith("a new file");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chown(encoded(folder).constData(), ben, noNewFile ? ben : projectGroup), 0);
    QCOMPARE(::chmod(encoded(folder).constData(),
                     noNewFile                     ? 0755
                         : layout.contains("2775") ? 02775
                                                   : 0775),
             0);
    if (!setAttribute(dir.path(), "user.probe", "1"))
        QSKIP("the temporary folder's file system keeps no extended attributes");

    const QString file = folder + "/data" + ext;
    if (newFile) {
        // Nothing of it, nor anything else, appears.
    } else if (recording) {
        TestRecording::Recording r = TestRecording::standard(writer == "in place" ? 12 : 5);
        r.description = "older";
        QCOMPARE(TestRecording::writeInto(folder, r, "data" + ext), file);
    } else {
        QCOMPARE(writeFileReplacing(file, "older\n"), FileWrite::Written);
    }
    const bool colleagues = layout.startsWith("a colleague's");
    uid_t owner = colleagues ? ben : ann;
    gid_t group = layout.contains("not in") ? ben : projectGroup;
    mode_t mode = layout.contains("0444") ? 0444 : layout.contains("0644") ? 0644 : 0664;
    if (layout.contains("shared by an ACL")) {
        mode = 0640; // ann's way in is the ACL alone
        group = colleagues ? ben : projectGroup;
    }
    if (layout.contains("takes no new file"))
        group = ann;
    QVERIFY(newFile || ::chown(encoded(file).constData(), owner, group) == 0);
    QVERIFY(newFile || ::chmod(encoded(file).constData(), mode) == 0);
    if (layout.contains("shared by an ACL"))
        QVERIFY(setAttribute(file, "system.posix_acl_access",
                             aclSharedWith(colleagues ? ann : ben, mode)));
    if (layout.contains("default ACL")) {
        // What a new file gets in the folder, and the older file has not.
        QVERIFY(setAttribute(folder, "system.posix_acl_default", aclSharedWith(ben, 0775)));
    }
    if (layout.contains("extended attribute"))
        QVERIFY(setAttribute(file, "user.origin", "recorder 7"));
    QStringList names {file};
    if (layout.contains("second hard link")) {
        names << folder + "/copy" + ext;
        QCOMPARE(::link(encoded(file).constData(), encoded(names.last()).constData()), 0);
    }
    QString name = file;
    QStringList links;
    if (layout.contains("links")) {
        const int count = layout.contains("41") ? 41 : 40;
        for (int i = 1; i <= count; ++i)
            links << folder + QStringLiteral("/link%1").arg(i);
        for (int i = 0; i < count; ++i)
            QVERIFY(makeLink(i + 1 < count ? links.at(i + 1) : file, links.at(i), ann));
        name = links.first();
    } else if (newFile) {
        names.clear();
    } else if (layout == "a link loop") {
        links << folder + "/current" + ext << folder + "/loop" + ext;
        QVERIFY(makeLink(links.at(1), links.at(0), ann));
        QVERIFY(makeLink(links.at(0), links.at(1), ann));
        name = links.first();
        names.clear();
    }
    QStringList linkTexts;
    for (const QString &link : qAsConst(links))
        linkTexts << linkText(link);
    const QByteArray older = names.isEmpty() ? QByteArray() : savedBytes(writer, file);
    const QString before = names.isEmpty() ? QString() : metadata(file);
    const QStringList entries = entriesOf(folder);

    // ann's own cache, where a write in place keeps its copy of the older
    // bytes when the folder takes no new file.
    QTemporaryDir cache;
    QCOMPARE(::chown(encoded(cache.path()).constData(), ann, ann), 0);
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    helper.setProcessEnvironment(environment);
    helper.start(setprivPath(), asUser(ann, {QLatin1String(helperArgument), writer, name}));
    QVERIFY(helper.waitForFinished(60000));
    const QStringList lines
        = QString::fromLocal8Bit(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 2, qPrintable(helper.readAllStandardError()));
    if (refusal.isEmpty())
        QCOMPARE(lines.at(0), QStringLiteral("written"));
    else
        QVERIFY2(lines.at(0).startsWith("refused: ") && lines.at(0).contains(refusal),
                 qPrintable(lines.at(0)));
    for (const QString &each : qAsConst(names)) {
        QCOMPARE(savedBytes(writer, each), refusal.isEmpty() ? newBytes(writer) : older);
        QCOMPARE(metadata(each), before);
    }
    for (int i = 0; i < links.size(); ++i)
        QCOMPARE(linkText(links.at(i)), linkTexts.at(i));
    QCOMPARE(entriesOf(folder), entries);
    QCOMPARE(entriesOf(dir.path()), QStringList {"project"});
    QDirIterator copies(cache.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!copies.hasNext(), qPrintable(copies.next()));
}

namespace {

// Sets fs.protected_symlinks for one scope and puts it back.
class SymlinkProtection
{
public:
    explicit SymlinkProtection(const QByteArray &wanted)
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_saved = file.readAll().trimmed();
        file.close();
        m_active = m_saved == wanted || write(wanted);
    }
    ~SymlinkProtection()
    {
        if (m_active)
            write(m_saved);
    }
    SymlinkProtection(const SymlinkProtection &) = delete;
    SymlinkProtection &operator=(const SymlinkProtection &) = delete;
    bool isActive() const { return m_active; }

private:
    static QString path() { return QStringLiteral("/proc/sys/fs/protected_symlinks"); }
    static bool write(const QByteArray &value)
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly) && file.write(value + '\n') > 0 && file.flush();
    }
    QByteArray m_saved;
    bool m_active = false;
};

} // namespace

void TestFileWrite::racingLinksLeadNoWriteElsewhere_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("swap");
    QTest::newRow("in place, the file swapped for a link") << "in place"
                                                           << "file";
    QTest::newRow("replacing save, the folder swapped for a link") << "replacing"
                                                                   << "folder";
}

// What is checked is what is written: where the kernel does not protect
// shared folders itself, a colleague who swaps a name in one for a link to
// the user's own file (or folder) as fast as he can, while the user saves
// to it again and again, never has the save write the user's file.
void TestFileWrite::racingLinksLeadNoWriteElsewhere()
{
    QFETCH(QString, writer);
    QFETCH(QString, swap);
    if (::geteuid() != 0)
        QSKIP("a colleague's links and the kernel's link protection (fs.protected_symlinks) need "
              "root");
    if (setprivPath().isEmpty())
        QSKIP("setpriv (util-linux) is missing: no save runs as another user");
    const SymlinkProtection unprotected("0");
    if (!unprotected.isActive())
        QSKIP("fs.protected_symlinks is not 0 and cannot be set to 0: the kernel would refuse "
              "the links itself");
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString own = dir.filePath("own");
    const QString shared = dir.filePath("shared");
    QVERIFY(makeFolder(own, 0755, ann));
    QVERIFY(makeFolder(shared, 01777, 0));
    const QString ext = writer == "in place" ? QStringLiteral(".vexa") : QStringLiteral(".txt");
    const QString victim = own + "/data" + ext;
    QString name;
    QStringList swapArguments;
    if (swap == "file") {
        TestRecording::Recording r = TestRecording::standard(12);
        r.description = "ann's";
        QCOMPARE(TestRecording::writeInto(own, r, "data.vexa"), victim);
        r.description = "ben's";
        const QString colleagues = TestRecording::writeInto(shared, r, "colleague.vexa");
        QCOMPARE(::chown(encoded(colleagues).constData(), ben, ben), 0);
        QCOMPARE(::chmod(encoded(colleagues).constData(), 0666), 0);
        name = shared + "/current.vexa";
        QCOMPARE(::link(encoded(colleagues).constData(), encoded(name).constData()), 0);
        swapArguments << "file" << name << victim;
    } else {
        QCOMPARE(writeFileReplacing(victim, "ann's\n"), FileWrite::Written);
        QVERIFY(makeFolder(shared + "/box", 0777, ben));
        QVERIFY(makeLink(own, shared + "/boxlink", ben));
        name = shared + "/box/data.txt";
        swapArguments << "folder" << shared + "/box" << shared + "/boxlink";
    }
    QCOMPARE(::chown(encoded(victim).constData(), ann, ann), 0);
    const QByteArray before = contents(victim);
    const QStringList ownEntries = entriesOf(own);
    const QString stop = dir.filePath("stop");

    QProcess swapper;
    swapper.start(
        setprivPath(),
        asUser(ben,
               QStringList {QLatin1String(swapperArgument)} + swapArguments + QStringList {stop}));
    QVERIFY(swapper.waitForStarted());
    QProcess saver;
    saver.start(
        setprivPath(),
        asUser(ann, {QLatin1String(helperArgument), writer, name, QStringLiteral("2000"), victim}));
    QVERIFY(saver.waitForFinished(300000));
    QFile(stop).open(QIODevice::WriteOnly);
    QVERIFY(swapper.waitForFinished(60000));
    const QString outcome = QString::fromLocal8Bit(saver.readAllStandardOutput()).trimmed();
    QVERIFY2(outcome.startsWith("victim kept"),
             qPrintable(outcome + QString::fromLocal8Bit(saver.readAllStandardError())));
    QCOMPARE(swapper.exitCode(), 0);
    QCOMPARE(contents(victim), before);
    QCOMPARE(entriesOf(own), ownEntries);
}

namespace {

const char interruptedArgument[] = "--interrupted-save-helper";

// Bytes that differ from position to position, so a file's mixed part shows.
QByteArray patterned(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

// A file of the bytes with a second name, which sends every save of it into
// the file itself.
bool writeLinked(const QString &path, const QByteArray &bytes, const QString &second)
{
    return writeFileReplacing(path, bytes) == FileWrite::Written
        && ::link(encoded(path).constData(), encoded(second).constData()) == 0;
}

const int olderSize = 200000;
const int newerSize = 300000;

// Run as ann: saves to the name with the writer ("replacing" writes
// newerSize bytes), its writes into the file stopped at a byte (none where
// it is -1): "killed" ends the process there, "refused" fails the write,
// "stopped" holds the process there until it is let go on.
int interruptedSaveHelper(char **argv)
{
    const QString writer = QString::fromLocal8Bit(argv[2]);
    const QString name = QFile::decodeName(argv[3]);
    const qint64 failAt = QByteArray(argv[4]).toLongLong();
    std::unique_ptr<FailingWrites> faults;
    if (failAt >= 0) {
        faults = std::make_unique<FailingWrites>(
            name, failAt,
            std::strcmp(argv[5], "killed") == 0        ? FailingWrites::Killed
                : std::strcmp(argv[5], "stopped") == 0 ? FailingWrites::Stopped
                                                       : FailingWrites::Refused);
        if (!faults->isActive()) {
            std::printf("the file is missing\n");
            return 1;
        }
    }
    // Two savers tell their bytes apart by the letter they are made of.
    const QByteArray letter = qgetenv("SAVED_LETTER");
    QString outcome;
    if (writer == QLatin1String("replacing")) {
        QString reason;
        outcome = writeFileReplacing(
                      name, patterned(newerSize, letter.isEmpty() ? 'n' : letter.at(0)), &reason)
                == FileWrite::Written
            ? QStringLiteral("written")
            : "refused: " + reason;
    } else {
        outcome = saveWith(writer, name);
    }
    std::printf("%s\n", qPrintable(outcome));
    return 0;
}

// The copies of older bytes that writes in place left in a folder and the
// folders below it.
QStringList copiesLeftIn(const QString &folder)
{
    QStringList copies;
    QDirIterator it(folder, {QStringLiteral("*.vexa-older*")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        copies << it.next();
    return copies;
}

// A folder of the user's own for the cache of a helper run as that user.
QString userCache(const QTemporaryDir &dir, uid_t user)
{
    const QString cache = dir.filePath(QStringLiteral("cache%1").arg(user));
    return makeFolder(cache, 0700, user) && ::chown(encoded(cache).constData(), user, user) == 0
        ? cache
        : QString();
}

// Runs the test program as the user with a helper's arguments and the
// given cache (and temporary) folder: its output and its log.
struct HelperRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    QStringList lines;
    QString log;
};

// What a helper process started said, once it ended.
HelperRun finishedRun(QProcess &helper)
{
    HelperRun run;
    if (!helper.waitForFinished(120000))
        return run;
    run.status = helper.exitStatus();
    run.lines
        = QString::fromLocal8Bit(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.log = QString::fromLocal8Bit(helper.readAllStandardError());
    return run;
}

HelperRun runAs(uid_t user, const QStringList &arguments, const QString &cache,
                const QString &temporary = QString())
{
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    if (!temporary.isEmpty())
        environment.insert(QStringLiteral("TMPDIR"), temporary);
    helper.setProcessEnvironment(environment);
    helper.start(setprivPath(), asUser(user, arguments));
    return finishedRun(helper);
}

} // namespace

void TestFileWrite::interruptedWriteInPlaceKeepsTheOlderBytes_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("noNewFile"); // else a colleague's file in the group's folder
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("killed"); // else the disk refuses the rest
    for (const char *writer : {"replacing", "whole-file rewrite"}) {
        for (const bool noNewFile : {false, true}) {
            const char *layout = noNewFile ? "own file in a folder that takes no new file"
                                           : "a colleague's 0664 file in a 0775 folder";
            for (const char *stop : {"at the first byte", "half-way", "before the last byte"})
                QTest::addRow("%s, %s, killed %s", writer, layout, stop)
                    << writer << noNewFile << stop << true;
            QTest::addRow("%s, %s, the disk refuses the rest half-way", writer, layout)
                << writer << noNewFile << "half-way" << false;
        }
    }
}

// A save that must write into the older file itself (another user's file,
// a folder that takes no new file) and ends part-way, killed or refused by
// the disk, leaves the older bytes whole: a copy of them beside the file
// (readable as the file is) or in the user's own cache folder, which a
// failure names. The next save says where it is and leaves it; a save that
// completes leaves no copy of its own.
void TestFileWrite::interruptedWriteInPlaceKeepsTheOlderBytes()
{
    QFETCH(QString, writer);
    QFETCH(bool, noNewFile);
    QFETCH(QString, stop);
    QFETCH(bool, killed);
    const QString missing = whyNoSecondUser();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString cache = userCache(dir, ann);
    QVERIFY(!cache.isEmpty());
    const QString folder = dir.filePath("project");
    QVERIFY(makeFolder(folder, noNewFile ? 0755 : 0775, ben));
    QCOMPARE(::chown(encoded(folder).constData(), ben, noNewFile ? ben : projectGroup), 0);
    const bool recording = isRecordingWriter(writer);
    const QString leaf = recording ? QStringLiteral("data.vexa") : QStringLiteral("data.txt");
    const QString file = folder + QLatin1Char('/') + leaf;
    if (recording) {
        TestRecording::Recording r = TestRecording::standard(5);
        r.description = "older";
        QCOMPARE(TestRecording::writeInto(folder, r, leaf), file);
    } else {
        QCOMPARE(writeFileReplacing(file, patterned(olderSize, 'o')), FileWrite::Written);
    }
    QCOMPARE(
        ::chown(encoded(file).constData(), noNewFile ? ann : ben, noNewFile ? ann : projectGroup),
        0);
    QCOMPARE(::chmod(encoded(file).constData(), 0664), 0);
    const QByteArray older = contents(file);
    const QString before = metadata(file);
    const QStringList entries = entriesOf(folder);
    // The size of what the save writes: a recording's is found on a copy.
    qint64 newSize = newerSize;
    if (recording) {
        const QString probe = dir.filePath("probe.vexa");
        QVERIFY(QFile::copy(file, probe));
        QCOMPARE(saveWith(writer, probe), QStringLiteral("written"));
        newSize = QFileInfo(probe).size();
    }
    const qint64 failAt = stop == "at the first byte" ? 0
        : stop == "half-way"                          ? newSize / 2
                                                      : newSize - 1;

    const HelperRun interrupted
        = runAs(ann,
                {QLatin1String(interruptedArgument), writer, file, QString::number(failAt),
                 killed ? QStringLiteral("killed") : QStringLiteral("refused")},
                cache);
    const QString copy = noNewFile
        ? copiesLeftIn(cache).value(0)
        : folder + QStringLiteral("/.") + leaf + QStringLiteral(".vexa-older");
    if (killed) {
        QVERIFY2(interrupted.status == QProcess::CrashExit,
                 qPrintable(interrupted.lines.join('\n') + interrupted.log));
    } else {
        QCOMPARE(interrupted.lines.size(), 1);
        const QString reason
            = "The file could not be written whole (Input/output error): its older bytes are "
              "kept in "
            + copy + ".";
        QVERIFY2(interrupted.lines.at(0).startsWith("refused: ")
                     && interrupted.lines.at(0).contains(reason),
                 qPrintable(interrupted.lines.at(0)));
    }
    QVERIFY2(QFile::exists(copy), qPrintable(copiesLeftIn(dir.path()).join(", ")));
    QCOMPARE(contents(copy), older);
    QCOMPARE(metadata(file), before);
    if (stop != "at the first byte")
        QVERIFY(contents(file) != older); // mixed: the copy is the only whole older file
    if (noNewFile) {
        // In the user's own cache, where no one else looks.
        QCOMPARE(QFileInfo(copy).ownerId(), ann);
        QCOMPARE(int(QFileInfo(copy).permissions() & 0x0777), 0x0600);
        QCOMPARE(int(QFileInfo(QFileInfo(copy).path()).permissions() & 0x0777), 0x0700);
        QCOMPARE(entriesOf(folder), entries);
    } else {
        // Beside the file, readable as the file is: by its owner's group.
        QCOMPARE(metadata(copy),
                 QStringLiteral("owner %1, group %2, mode 0664, 1 links, ACL , origin ")
                     .arg(ann)
                     .arg(projectGroup));
        QStringList withCopy = QStringList(entries) << QFileInfo(copy).fileName();
        withCopy.sort();
        QCOMPARE(entriesOf(folder), withCopy);
    }

    // The next save completes (a mixed recording may not load: the sheet
    // writer's save), says where the copy is and leaves it.
    const HelperRun next
        = runAs(ann, {QLatin1String(interruptedArgument), "replacing", file, "-1", "-"}, cache);
    QCOMPARE(next.lines, QStringList {"written"});
    QVERIFY2(next.log.contains(copy), qPrintable(next.log));
    QCOMPARE(contents(file), patterned(newerSize, 'n'));
    QCOMPARE(metadata(file), before);
    QCOMPARE(contents(copy), older);
    QCOMPARE(copiesLeftIn(dir.path()), QStringList {copy});
}

void TestFileWrite::refusedWriteInPlaceNamesItsCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short name") << QStringLiteral("sheet.txt");
    QTest::newRow("name of 255 bytes") << QString(251, QLatin1Char('s')) + ".txt";
    QTest::newRow("name of 254 bytes of two-byte characters")
        << QString(125, QChar(0x017c)) + QStringLiteral(".txt");
}

// A write in place that the disk refuses part-way names the copy of the
// older bytes it keeps beside the file, whatever the file's name; a later
// save leaves that copy and none of its own.
void TestFileWrite::refusedWriteInPlaceNamesItsCopy()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray older = patterned(olderSize, 'o');
    QCOMPARE(writeFileReplacing(path, older), FileWrite::Written);
    QCOMPARE(::link(encoded(path).constData(), encoded(dir.filePath("copy.txt")).constData()), 0);
    QString reason;
    FileWrite written;
    {
        FailingWrites refusing(path, 1000);
        QVERIFY(refusing.isActive());
        written = writeFileReplacing(path, patterned(newerSize, 'n'), &reason);
    }
    QCOMPARE(written, FileWrite::CannotWrite);
    const QStringList copies = copiesLeftIn(dir.path());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(reason,
             "The file could not be written whole (Input/output error): its older bytes are "
             "kept in "
                 + copies.first() + ".");
    QCOMPARE(contents(copies.first()), older);
    QVERIFY(contents(path) != older);
    QCOMPARE(writeFileReplacing(path, patterned(newerSize, 'n'), &reason), FileWrite::Written);
    QCOMPARE(contents(dir.filePath("copy.txt")), patterned(newerSize, 'n'));
    QCOMPARE(copiesLeftIn(dir.path()), copies);
}

void TestFileWrite::writeInPlaceNeedsRoomFirst_data()
{
    QTest::addColumn<int>("olderBytes");
    QTest::addColumn<int>("newBytes");
    QTest::addColumn<qint64>("room"); // free on the disk before the save
    QTest::addColumn<bool>("reserves"); // fallocate takes room ahead
    QTest::addColumn<QString>("refusal"); // the reason begins so; empty: written
    const QString full = QStringLiteral("No space left on device");
    const QString noCopy = QStringLiteral("A copy of the older file could not be kept in ");
    QTest::newRow("room for the new file, the copy and the growth")
        << 100000 << 300000 << qint64(800000) << true << QString();
    QTest::newRow("no room for the copy") << 300000 << 100000 << qint64(350000) << true << noCopy;
    QTest::newRow("room for the copy, not for the growth")
        << 100000 << 300000 << qint64(450000) << true << full;
    // As on a copy-on-write disk, every byte written over the file needs room.
    QTest::newRow("a disk that reserves nothing, room for the copy alone")
        << 300000 << 300000 << qint64(700000) << false << full;
    QTest::newRow("a disk that reserves nothing, room for all")
        << 300000 << 300000 << qint64(1000000) << false << QString();
}

// A write in place finds room for the copy of the older bytes and for the
// new ones before the first byte goes into the file: without it the save is
// refused and the file stays as it was, with nothing left beside it.
void TestFileWrite::writeInPlaceNeedsRoomFirst()
{
    QFETCH(int, olderBytes);
    QFETCH(int, newBytes);
    QFETCH(qint64, room);
    QFETCH(bool, reserves);
    QFETCH(QString, refusal);
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString folder = disk.folder();
    const QString path = folder + "/sheet.txt";
    const QByteArray older = patterned(olderBytes, 'o');
    QVERIFY(writeLinked(path, older, folder + "/copy.txt"));
    QVERIFY(disk.leaveRoom(room));
    QString reason;
    FileWrite written;
    {
        std::unique_ptr<NoRoomReserved> noRoom(reserves ? nullptr : new NoRoomReserved);
        written = writeFileReplacing(path, patterned(newBytes, 'n'), &reason);
    }
    QVERIFY2(reason.startsWith(refusal), qPrintable(reason));
    QCOMPARE(written, refusal.isEmpty() ? FileWrite::Written : FileWrite::CannotWrite);
    if (refusal == "A copy of the older file could not be kept in ")
        QCOMPARE(reason, refusal + folder + " (No space left on device): the file is not written.");
    const QByteArray expected = refusal.isEmpty() ? patterned(newBytes, 'n') : older;
    QCOMPARE(contents(path), expected);
    QCOMPARE(contents(folder + "/copy.txt"), expected);
    QCOMPARE(entriesOf(folder), (QStringList {"copy.txt", "sheet.txt"}));
}

void TestFileWrite::namedNewFileIsTheUsersAlone_data()
{
    QTest::addColumn<QString>("older"); // its mode; "" none
    QTest::addColumn<bool>("defaultAcl"); // the folder's
    QTest::addColumn<int>("mask");
    QTest::newRow("new file, umask 022") << "" << false << 022;
    QTest::newRow("new file, umask 002") << "" << false << 002;
    QTest::newRow("new file, umask 077") << "" << false << 077;
    QTest::newRow("new file in a folder with a default ACL") << "" << true << 022;
    QTest::newRow("own 0600 file") << "0600" << false << 022;
    QTest::newRow("own 0664 file, umask 077") << "0664" << false << 077;
}

// Where the file system has no unnamed files, the new file is named beside
// the target: no other user may read it while it is written, and the commit
// gives it the older file's mode, or the one the system gives a new file
// there (the umask's, or the folder's default ACL).
void TestFileWrite::namedNewFileIsTheUsersAlone()
{
    QFETCH(QString, older);
    QFETCH(bool, defaultAcl);
    QFETCH(int, mask);
    QTemporaryDir dir;
    const QString folder = dir.filePath("shared");
    QVERIFY(QDir().mkdir(folder));
    if (defaultAcl && !setAttribute(folder, "system.posix_acl_default", aclSharedWith(ben, 0775)))
        QSKIP("the temporary folder's file system keeps no ACL");
    const QString path = folder + "/sheet.txt";
    const mode_t saved = ::umask(mode_t(mask));
    if (!older.isEmpty()) {
        QCOMPARE(writeFileReplacing(path, "older\n"), FileWrite::Written);
        QCOMPARE(::chmod(encoded(path).constData(), mode_t(older.toUInt(nullptr, 8))), 0);
    }
    // What the system gives a new file there.
    const QString reference = folder + "/reference.txt";
    const int fd = ::open(encoded(reference).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    ::close(fd);
    const QString expected = older.isEmpty() ? metadata(reference) : metadata(path);
    QVERIFY(QFile::remove(reference));
    QString named;
    QString whileWritten;
    bool committed = false;
    {
        UnnamedFilesRefused refused;
        ReplacementFile file(path);
        if (file.isOpen()) {
            named = QFileInfo(file.path()).fileName();
            file.write("new\n", 4);
            whileWritten = metadata(file.path());
            committed = file.commit();
        }
    }
    ::umask(saved);
    QVERIFY2(named.startsWith(".vexa-"), qPrintable(named));
    QVERIFY2(whileWritten.contains(", mode 0600, "), qPrintable(whileWritten));
    QVERIFY(committed);
    QCOMPARE(contents(path), QByteArray("new\n"));
    QCOMPARE(metadata(path), expected);
    QCOMPARE(entriesOf(folder), QStringList {"sheet.txt"});
}

void TestFileWrite::failedSyncKeepsTheOlderFile_data()
{
    QTest::addColumn<int>("target"); // FailingSync::Target
    QTest::addColumn<QString>("older"); // "file", "" (none), "linked" (written in place)
    QTest::addColumn<QString>("refusal"); // the reason begins so
    const int every = FailingSync::Everything;
    const int folders = FailingSync::Folders;
    const QString notConfirmed
        = QStringLiteral("The disk did not confirm the file's folder (Input/output error): ");
    QTest::newRow("the new file's, renamed into place") << every << "file"
                                                        << "Input/output error";
    QTest::newRow("the new file's, written in place") << every << "linked"
                                                      << "Input/output error";
    QTest::newRow("the folder's, renamed into place")
        << folders << "file" << notConfirmed + "the older file is kept.";
    QTest::newRow("the folder's, a new file")
        << folders << "" << notConfirmed + "the file is not written.";
    QTest::newRow("the folder's, the copy kept for a write in place")
        << folders << "linked"
        << "A copy of the older file could not be kept in ";
}

// A save counts as done only once the disk confirmed the new file and its
// name in the folder: where a sync fails, it is reported and the older
// file (or none) stays under the name.
void TestFileWrite::failedSyncKeepsTheOlderFile()
{
    QFETCH(int, target);
    QFETCH(QString, older);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    if (!older.isEmpty())
        QCOMPARE(writeFileReplacing(path, "old\n"), FileWrite::Written);
    if (older == "linked")
        QCOMPARE(::link(encoded(path).constData(), encoded(dir.filePath("copy.txt")).constData()),
                 0);
    const QStringList entries = entriesOf(dir.path());
    QString reason;
    FileWrite written;
    {
        FailingSync failing {FailingSync::Target(target)};
        written = writeFileReplacing(path, "new\n", &reason);
    }
    QVERIFY(FailingSync::failures() > 0);
    QCOMPARE(written, FileWrite::CannotWrite);
    QVERIFY2(reason.startsWith(refusal), qPrintable(reason));
    if (older.isEmpty())
        QVERIFY(!QFile::exists(path));
    else
        QCOMPARE(contents(path), QByteArray("old\n"));
    QCOMPARE(entriesOf(dir.path()), entries);
}

// Where the folder takes no new file, the new bytes wait in the temporary
// folder: a full one is named, since the file's own disk may have room.
void TestFileWrite::fullTemporaryFolderIsNamed()
{
    const QString missing = whyNoSecondUser();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString temporary = disk.folder();
    QCOMPARE(::chmod(encoded(temporary).constData(), 01777), 0);
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString cache = userCache(dir, ann);
    const QString folder = dir.filePath("project");
    QVERIFY(makeFolder(folder, 0755, ben));
    const QString file = folder + "/data.txt";
    QCOMPARE(writeFileReplacing(file, "older\n"), FileWrite::Written);
    QCOMPARE(::chown(encoded(file).constData(), ann, ann), 0);
    QVERIFY(disk.leaveRoom(100000));
    const HelperRun run = runAs(
        ann, {QLatin1String(interruptedArgument), "replacing", file, "-1", "-"}, cache, temporary);
    QCOMPARE(run.lines,
             QStringList {"refused: The temporary folder " + temporary
                          + ", where the new file waits, is full (No space left on device)."});
    QCOMPARE(contents(file), QByteArray("older\n"));
    QCOMPARE(entriesOf(folder), QStringList {"data.txt"});
}

namespace {

const char faultedCommitArgument[] = "--faulted-commit-helper";
const char readableArgument[] = "--readable-helper";

// Saves newerSize bytes to the name through a ReplacementFile whose commit
// meets a fault: "copy, killed" or "copy, refused" (the writes into the copy
// of the older bytes stop at failAt), "copy's sync" (the copy's own sync
// fails), "file, killed" (the writes into the file itself end the process at
// failAt), "folder's sync, killed" (the process ends at the first sync of a
// folder), "-" none. "named": the file system has no unnamed files.
// Says "written" or "refused: " and why.
int faultedCommitHelper(char **argv)
{
    const QString name = QFile::decodeName(argv[2]);
    const QByteArray fault = argv[3];
    const qint64 failAt = QByteArray(argv[4]).toLongLong();
    std::unique_ptr<UnnamedFilesRefused> named(
        std::strcmp(argv[5], "named") == 0 ? new UnnamedFilesRefused : nullptr);
    ReplacementFile file(name);
    const QByteArray bytes = patterned(newerSize, 'n');
    if (!file.isOpen() || !file.write(bytes.constData(), bytes.size())) {
        std::printf("not opened: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    std::unique_ptr<FailingWrites> writes;
    std::unique_ptr<FailingSync> syncs;
    std::unique_ptr<SlowSync> killing;
    if (fault == "copy, killed" || fault == "copy, refused")
        writes = std::make_unique<FailingWrites>(FailingWrites::NewFiles, failAt,
                                                 fault.endsWith("killed") ? FailingWrites::Killed
                                                                          : FailingWrites::Refused);
    else if (fault == "file, killed")
        writes = std::make_unique<FailingWrites>(name, failAt, FailingWrites::Killed);
    else if (fault == "copy's sync")
        syncs = std::make_unique<FailingSync>(FailingSync::NewFiles);
    else if (fault == "folder's sync, killed")
        killing = std::make_unique<SlowSync>(1, [](int fd) {
            struct stat info;
            if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
                ::kill(::getpid(), SIGKILL);
        });
    const bool written = file.commit();
    std::printf("%s\n", written ? "written" : qPrintable("refused: " + file.errorString()));
    return 0;
}

// Run as a user: names each regular file of the folders that the user may
// open to read.
int readableHelper(int argc, char **argv)
{
    for (int i = 2; i < argc; ++i) {
        const QString folder = QFile::decodeName(argv[i]);
        for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            const QByteArray path = encoded(folder + QLatin1Char('/') + entry);
            const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                std::printf("%s\n", path.constData());
                ::close(fd);
            }
        }
    }
    return 0;
}

// The test program run as a user in no group, with a helper's arguments.
HelperRun runAlone(uid_t user, const QStringList &arguments)
{
    QProcess helper;
    helper.start(
        setprivPath(),
        QStringList {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                     QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath()}
            + arguments);
    return finishedRun(helper);
}

// The test program run as it is, with a helper's arguments: its output.
HelperRun runHelper(const QStringList &arguments)
{
    QProcess helper;
    helper.start(QCoreApplication::applicationFilePath(), arguments);
    return finishedRun(helper);
}

} // namespace

void TestFileWrite::copyIsNamedOnlyWhenWhole_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("at"); // the copy's byte
    QTest::addColumn<bool>("unnamed"); // the file system has unnamed files
    for (const bool unnamed : {true, false}) {
        const char *files = unnamed ? "unnamed files" : "no unnamed files";
        for (const int at : {0, olderSize / 2, olderSize - 1})
            QTest::addRow("%s, killed at byte %d of the copy", files, at)
                << "copy, killed" << at << unnamed;
        QTest::addRow("%s, the disk refuses the copy half-way", files)
            << "copy, refused" << olderSize / 2 << unnamed;
        QTest::addRow("%s, the copy's sync fails", files) << "copy's sync" << 0 << unnamed;
    }
}

// The copy of the older bytes that a write in place keeps takes the name
// that says it holds them only once it does: a save killed or refused while
// the copy is written, or whose disk does not confirm it, leaves no file
// under that name, and the file, not yet touched, as it was.
void TestFileWrite::copyIsNamedOnlyWhenWhole()
{
    QFETCH(QString, fault);
    QFETCH(int, at);
    QFETCH(bool, unnamed);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    const QByteArray older = patterned(olderSize, 'o');
    QVERIFY(writeLinked(path, older, dir.filePath("copy.txt")));
    backdateFile(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    const HelperRun run
        = runHelper({QLatin1String(faultedCommitArgument), path, fault, QString::number(at),
                     unnamed ? QStringLiteral("unnamed") : QStringLiteral("named")});
    if (fault.endsWith("killed")) {
        QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    } else {
        const QString reason = "refused: A copy of the older file could not be kept in "
            + dir.path() + " (Input/output error): the file is not written.";
        QCOMPARE(run.lines, QStringList {reason});
    }
    QCOMPARE(contents(path), older);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(copiesLeftIn(dir.path()), QStringList());
    QStringList left = entriesOf(dir.path());
    if (fault.endsWith("killed") && !unnamed) {
        // A killed save leaves its new bytes and the copy's first ones under
        // short names that promise nothing.
        for (const QString &each : qAsConst(left))
            QVERIFY2(each == "copy.txt" || each == "sheet.txt"
                         || (each.startsWith(".vexa-") && each.endsWith(".tmp")),
                     qPrintable(each));
    } else {
        QCOMPARE(left, (QStringList {"copy.txt", "sheet.txt"}));
    }
    // The next save completes and leaves no copy.
    QCOMPARE(writeFileReplacing(path, patterned(newerSize, 'n')), FileWrite::Written);
    QCOMPARE(contents(dir.filePath("copy.txt")), patterned(newerSize, 'n'));
    QCOMPARE(copiesLeftIn(dir.path()), QStringList());
}

void TestFileWrite::interruptedExchangeLeavesANamedCopy_data()
{
    QTest::addColumn<bool>("earlierCopy"); // one an earlier save left, taken away afterwards
    QTest::newRow("no copy before") << false;
    QTest::newRow("an earlier copy, taken away after") << true;
}

// A save whose new file takes the older one's place by an exchange of names
// and that is killed while the folder is synced leaves the older file under
// a name that says it holds the older bytes, which the file names until a
// later save makes it whole again: that save names it in the log and leaves
// it, as it does the copies of a write in place, whichever earlier copy the
// user took away.
void TestFileWrite::interruptedExchangeLeavesANamedCopy()
{
    QFETCH(bool, earlierCopy);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    const QByteArray older = patterned(olderSize, 'o');
    QCOMPARE(writeFileReplacing(path, older), FileWrite::Written);
    const QString plain = dir.filePath(".sheet.txt.vexa-older");
    if (earlierCopy)
        writeFileBytes(plain, "an earlier save's copy");
    const HelperRun run = runHelper({QLatin1String(faultedCommitArgument), path,
                                     "folder's sync, killed", "0", QStringLiteral("unnamed")});
    QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    if (QFileInfo(path).size() == older.size())
        QSKIP("the file system exchanges no names: the older file was replaced");
    QCOMPARE(contents(path), patterned(newerSize, 'n'));
    QStringList copies = copiesLeftIn(dir.path());
    QCOMPARE(copies.size(), earlierCopy ? 2 : 1);
    const QString copy = earlierCopy ? copies.at(copies.at(0) == plain ? 1 : 0) : plain;
    QCOMPARE(contents(copy), older);
    if (earlierCopy) {
        QVERIFY(QFile::remove(plain));
        copies = QStringList {copy};
    }
    QCOMPARE(entriesOf(dir.path()), QStringList(QFileInfo(copy).fileName()) << "sheet.txt");
    QCOMPARE(olderCopiesOf(path), copies);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("The older bytes of " + path
                                    + ", kept by a save of it that was interrupted, are in " + copy
                                    + "."));
    QCOMPARE(writeFileReplacing(path, "new\n"), FileWrite::Written);
    QCOMPARE(copiesLeftIn(dir.path()), copies);
    QCOMPARE(olderCopiesOf(path), QStringList());
    QCOMPARE(contents(copy), older);
}

void TestFileWrite::copyGrantsNoMoreThanTheFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("unnamed"); // the file system has unnamed files
    QTest::addColumn<bool>("own"); // else a colleague's file
    for (const bool unnamed : {true, false}) {
        const char *files = unnamed ? "unnamed files" : "no unnamed files";
        QTest::addRow("%s, killed half-way into the file", files)
            << "file, killed" << unnamed << false;
        QTest::addRow("%s, killed half-way into the copy", files)
            << "copy, killed" << unnamed << false;
        QTest::addRow("%s, saved", files) << "-" << unnamed << false;
    }
    // The user's own file with an attribute the user may not give it: the
    // new file, named beside it, was given part of what the file has.
    QTest::newRow("own file with a capability, no unnamed files, killed half-way into the file")
        << "file, killed" << false << true;
}

// In a folder whose default ACL names a third user, a colleague's file
// without an ACL saved in place by another user leaves nothing that the
// third user may read: neither the copy of its older bytes, readable as the
// file is, nor any other file the save made, whether it ends or is killed.
void TestFileWrite::copyGrantsNoMoreThanTheFile()
{
    QFETCH(QString, fault);
    QFETCH(bool, unnamed);
    QFETCH(bool, own);
    const QString missing = whyNoSecondUser();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const uid_t dan = 1002; // in neither group
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString cache = userCache(dir, ann);
    const QString folder = dir.filePath("project");
    QVERIFY(makeFolder(folder, 0775, ben));
    QCOMPARE(::chown(encoded(folder).constData(), ben, projectGroup), 0);
    const QString file = folder + "/data.txt";
    const QByteArray older = patterned(olderSize, 'o');
    QCOMPARE(writeFileReplacing(file, older), FileWrite::Written);
    QCOMPARE(::chown(encoded(file).constData(), own ? ann : ben, projectGroup), 0);
    QCOMPARE(::chmod(encoded(file).constData(), 0660), 0);
    if (own) {
        // Permitted: CAP_CHOWN (version 2 of the attribute's layout).
        const quint32 capability[5] = {0x02000000, 1, 0, 0, 0};
        QVERIFY(setAttribute(
            file, "security.capability",
            QByteArray(reinterpret_cast<const char *>(capability), int(sizeof capability))));
    }
    // Set after the file was made: the file has no ACL.
    if (!setAttribute(folder, "system.posix_acl_default", aclSharedWith(dan, 0775)))
        QSKIP("the temporary folder's file system keeps no ACL");
    QVERIFY(attribute(file, "system.posix_acl_access").isEmpty());
    const QString before = metadata(file);

    const auto readableBy = [&](uid_t user) {
        return runAlone(user, {QLatin1String(readableArgument), folder, cache}).lines;
    };
    QCOMPARE(readableBy(dan), QStringList());

    const qint64 at = fault == "file, killed" ? newerSize / 2 : olderSize / 2;
    const HelperRun run = runAs(ann,
                                {QLatin1String(faultedCommitArgument), file, fault,
                                 QString::number(at), unnamed ? "unnamed" : "named"},
                                cache);
    if (fault == "-")
        QCOMPARE(run.lines, QStringList {"written"});
    else
        QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    QCOMPARE(metadata(file), before);
    QCOMPARE(readableBy(dan), QStringList());
    const QStringList copies = copiesLeftIn(dir.path());
    if (fault == "file, killed") {
        // Beside the file, readable as the file is: by its group.
        QCOMPARE(copies, QStringList {folder + "/.data.txt.vexa-older"});
        QCOMPARE(contents(copies.first()), older);
        QCOMPARE(metadata(copies.first()),
                 QStringLiteral("owner %1, group %2, mode 0660, 1 links, ACL , origin ")
                     .arg(ann)
                     .arg(projectGroup));
    } else {
        QCOMPARE(copies, QStringList());
        QCOMPARE(contents(file), fault == "-" ? patterned(newerSize, 'n') : older);
    }
}

void TestFileWrite::fileSystemWithoutModes_data()
{
    QTest::addColumn<bool>("older"); // a file to replace
    QTest::addColumn<bool>("unnamed"); // the file system has unnamed files
    QTest::newRow("new file, no unnamed files") << false << false;
    QTest::newRow("replacement, no unnamed files") << true << false;
    QTest::newRow("new file, unnamed files") << false << true;
    QTest::newRow("replacement, unnamed files") << true << true;
}

// A file system that keeps no modes (FAT through FUSE refuses chmod with
// ENOSYS) takes new files and replacements with what it gives them.
void TestFileWrite::fileSystemWithoutModes()
{
    QFETCH(bool, older);
    QFETCH(bool, unnamed);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    if (older)
        QCOMPARE(writeFileReplacing(path, "older\n"), FileWrite::Written);
    QString reason;
    FileWrite written;
    {
        const ModesRefused noModes;
        std::unique_ptr<UnnamedFilesRefused> named(unnamed ? nullptr : new UnnamedFilesRefused);
        written = writeFileReplacing(path, "new\n", &reason);
    }
    QVERIFY2(written == FileWrite::Written, qPrintable(reason));
    QCOMPARE(contents(path), QByteArray("new\n"));
    QCOMPARE(entriesOf(dir.path()), QStringList {"sheet.txt"});
}

void TestFileWrite::copyNamedWhereRenamesTakeNoFlags_data()
{
    QTest::addColumn<bool>("links"); // the file system makes second names
    QTest::addColumn<bool>("earlierCopy"); // its name taken by one an earlier save left
    QTest::newRow("second names kept") << true << false;
    QTest::newRow("second names refused") << false << false;
    QTest::newRow("second names refused, an earlier copy there") << false << true;
}

// Where renames take no flags and files have no unnamed form (FUSE's older
// interface), the copy written under a short name still takes the name of
// the older bytes without replacing another file, and goes once the new
// bytes are written in place. A file under that name that no save of this
// one left is not its copy and is not named.
void TestFileWrite::copyNamedWhereRenamesTakeNoFlags()
{
    QFETCH(bool, links);
    QFETCH(bool, earlierCopy);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    QVERIFY(writeLinked(path, patterned(olderSize, 'o'), dir.filePath("copy.txt")));
    const QString earlier = dir.filePath(".sheet.txt.vexa-older");
    if (earlierCopy)
        QVERIFY(writeFileBytes(earlier, "an earlier save's copy"));
    QStringList entries = entriesOf(dir.path());
    QString reason;
    FileWrite written;
    {
        const UnnamedFilesRefused named;
        const RenameFlagsRefused renames(links ? RenameFlagsRefused::LinksKept
                                               : RenameFlagsRefused::LinksRefused);
        written = writeFileReplacing(path, patterned(newerSize, 'n'), &reason);
    }
    QVERIFY2(written == FileWrite::Written, qPrintable(reason));
    QCOMPARE(contents(dir.filePath("copy.txt")), patterned(newerSize, 'n'));
    QCOMPARE(entriesOf(dir.path()), entries);
    if (earlierCopy)
        QCOMPARE(contents(earlier), QByteArray("an earlier save's copy"));
}

namespace {

const char noticeArgument[] = "--notice-helper";

// Run as a user: what an open of the file says first.
int noticeHelper(char **argv)
{
    std::printf("%s\n", qPrintable(cutOffSaveNotice(QFile::decodeName(argv[2]))));
    return 0;
}

// Starts the test program saving the letter's bytes (newerSize of them) to
// the name, its writes into the file stopped at failAt as outcome says.
void startSaver(QProcess &saver, const QString &name, qint64 failAt, const char *outcome,
                char letter, uid_t user = 0, const QString &cache = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SAVED_LETTER"), QString(QLatin1Char(letter)));
    if (!cache.isEmpty())
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    saver.setProcessEnvironment(environment);
    const QStringList arguments {QLatin1String(interruptedArgument), QStringLiteral("replacing"),
                                 name, QString::number(failAt), QLatin1String(outcome)};
    if (user == 0)
        saver.start(QCoreApplication::applicationFilePath(), arguments);
    else
        saver.start(setprivPath(), asUser(user, arguments));
}

// Whether the process is stopped (by a signal).
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "T";
}

} // namespace

void TestFileWrite::twoSavesInPlaceNeverMix_data()
{
    QTest::addColumn<QString>("first"); // how the first save stops half-way
    QTest::addColumn<QString>("second"); // how the second one ends
    QTest::newRow("first held half-way, second started meanwhile") << "stopped"
                                                                   << "refused";
    QTest::newRow("first killed half-way, second saves") << "killed"
                                                         << "written";
    QTest::newRow("first killed half-way, second killed half-way too") << "killed"
                                                                       << "killed";
}

// Two saves into one file itself: the second, started while the first is
// held half-way, is refused and the first then writes the file whole; after
// a first one killed half-way, the second writes the file whole or, killed
// too, leaves the copy of the file's older bytes as they were before either:
// never a copy of a mix. The file keeps its length throughout, and while it
// is cut off it says so.
void TestFileWrite::twoSavesInPlaceNeverMix()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    const QByteArray older = patterned(newerSize, 'o');
    QVERIFY(writeLinked(path, older, dir.filePath("link.txt")));
    const QString copy = dir.filePath(".sheet.txt.vexa-older");

    QProcess firstSaver;
    startSaver(firstSaver, path, newerSize / 2, qPrintable(first), 'a');
    QVERIFY(firstSaver.waitForStarted());
    if (first == "stopped") {
        QTRY_VERIFY_WITH_TIMEOUT(isStopped(firstSaver.processId()), 60000);
    } else {
        const HelperRun run = finishedRun(firstSaver);
        QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
        // Of unchanged length, part the first save's, part the older bytes.
        QCOMPARE(QFileInfo(path).size(), older.size());
        QVERIFY(contents(path) != older);
        QVERIFY(cutOffSave(path).cutOff);
        QCOMPARE(cutOffSave(path).copy, copy);
    }

    QProcess secondSaver;
    startSaver(secondSaver, path, second == "killed" ? newerSize / 2 : -1,
               second == "killed" ? "killed" : "-", 'b');
    const HelperRun secondRun = finishedRun(secondSaver);
    if (second == "killed") {
        QCOMPARE(secondRun.status, QProcess::CrashExit);
    } else {
        QCOMPARE(secondRun.status, QProcess::NormalExit);
        QCOMPARE(secondRun.lines.size(), 1);
        QVERIFY2(secondRun.lines.at(0).startsWith(second), qPrintable(secondRun.lines.at(0)));
    }
    if (second == "refused") {
        QVERIFY2(secondRun.lines.at(0).contains("Another save of this file is under way"),
                 qPrintable(secondRun.lines.at(0)));
        // Nor does a header written in place go in meanwhile.
        const InPlaceFile header(path);
        QVERIFY(!header.isOpen());
        QVERIFY2(header.errorString().startsWith("Another save of this file is under way"),
                 qPrintable(header.errorString()));
        ::kill(pid_t(firstSaver.processId()), SIGCONT);
        QCOMPARE(finishedRun(firstSaver).lines, QStringList {"written"});
        QCOMPARE(contents(path), patterned(newerSize, 'a'));
        QCOMPARE(copiesLeftIn(dir.path()), QStringList());
        QVERIFY(!cutOffSave(path).cutOff);
    } else if (second == "written") {
        // Whole as the second save; the copy of the bytes before both stays.
        QVERIFY2(secondRun.log.contains(copy), qPrintable(secondRun.log));
        QCOMPARE(contents(path), patterned(newerSize, 'b'));
        QVERIFY(!cutOffSave(path).cutOff);
        QCOMPARE(copiesLeftIn(dir.path()), QStringList {copy});
        QCOMPARE(contents(copy), older);
    } else {
        QCOMPARE(cutOffSave(path).copy, copy);
        QCOMPARE(copiesLeftIn(dir.path()), QStringList {copy});
        QCOMPARE(contents(copy), older);
    }
}

void TestFileWrite::cutOffSaveFollowsItsFile_data()
{
    QTest::addColumn<QString>("change"); // what happens to the file after the cut
    QTest::addColumn<bool>("named"); // its copy is still named
    QTest::newRow("as it was") << "-" << true;
    QTest::newRow("renamed") << "renamed" << true;
    QTest::newRow("moved to another folder") << "moved" << true;
    QTest::newRow("opened through its other name") << "other name" << true;
    QTest::newRow("recorded anew under its name") << "recorded anew" << false;
    QTest::newRow("its copy's name taken by another file's copy") << "copy taken" << false;
}

// A save killed half-way names its copy of the older bytes for the file it
// was taken from, whatever that file's name or folder is now, and for no
// other file of the same name; an open says first that the save was cut off
// and where the copy is (or that it is gone).
void TestFileWrite::cutOffSaveFollowsItsFile()
{
    QFETCH(QString, change);
    QFETCH(bool, named);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("a")) && QDir().mkpath(dir.filePath("b")));
    QString path = dir.filePath("a/rec.txt");
    const QByteArray older = patterned(olderSize, 'o');
    const QString other = dir.filePath("a/other.txt");
    QVERIFY(writeLinked(path, older, other));
    const HelperRun run = runHelper({QLatin1String(interruptedArgument), "replacing", path,
                                     QString::number(olderSize / 2), "killed"});
    QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    const QString copy = dir.filePath("a/.rec.txt.vexa-older");
    QCOMPARE(contents(copy), older);

    if (change == "renamed" || change == "moved") {
        const QString to = dir.filePath(change == "renamed" ? "a/renamed.txt" : "b/rec.txt");
        QCOMPARE(::rename(encoded(path).constData(), encoded(to).constData()), 0);
        path = to;
    } else if (change == "other name") {
        path = other;
    } else if (change == "recorded anew") {
        QVERIFY(QFile::remove(path) && QFile::remove(other));
        QCOMPARE(writeFileReplacing(path, patterned(olderSize, 'r')), FileWrite::Written);
    } else if (change == "copy taken") {
        // Another file's save, cut off later, took the name.
        QVERIFY(QFile::remove(copy));
        const QString another = dir.filePath("a/another.txt");
        QVERIFY(writeFileBytes(another, "another") && writeFileBytes(copy, "another's copy"));
        QVERIFY(markCutOffSave(another, copy));
        QCOMPARE(olderCopiesOf(another), QStringList {copy});
    }

    const CutOffSave save = cutOffSave(path);
    QCOMPARE(save.cutOff, change != "recorded anew");
    QCOMPARE(save.copy, named ? copy : QString());
    QCOMPARE(olderCopiesOf(path), named ? QStringList {copy} : QStringList());
    const QString notice = cutOffSaveNotice(path);
    const QString line = "The older bytes of this file, kept by a save of it that was "
                         "interrupted, are in "
        + copy + ".";
    if (change == "recorded anew") {
        QCOMPARE(notice, QString());
        QCOMPARE(withOlderCopies("refused", path), QStringLiteral("refused"));
    } else {
        QVERIFY2(notice.startsWith("A save of this file was cut off"), qPrintable(notice));
        QVERIFY2(notice.endsWith(named ? line
                                       : "The copy of its older bytes that the save kept "
                                         "is gone."),
                 qPrintable(notice));
        QCOMPARE(withOlderCopies("refused", path), named ? "refused\n" + line : "refused");
    }
}

void TestFileWrite::copyIsForTheFilesReaders_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("daniReads"); // the third user may read the file
    QTest::newRow("a file whose ACL names a third user") << "acl" << true;
    QTest::newRow("a file of a group the saver is not in, written through its ACL")
        << "foreign group" << false;
    QTest::newRow("the copy in the saver's cache") << "cache" << false;
}

// A colleague's save killed half-way into ben's file leaves a copy of its
// older bytes that ben and whoever else may read the file may read, and
// nobody more; where it is in the saver's own cache, ben's open says whose
// copy it is and where.
void TestFileWrite::copyIsForTheFilesReaders()
{
    QFETCH(QString, layout);
    QFETCH(bool, daniReads);
    const QString missing = whyNoSecondUser();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    const uid_t dan = 1002, eve = 1003; // in no group of the others
    const gid_t bensGroup = ben;
    QTemporaryDir dir;
    QCOMPARE(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString cache = userCache(dir, ann);
    const QString folder = dir.filePath("project");
    const bool cached = layout == "cache";
    QVERIFY(makeFolder(folder, cached ? 0755 : 0777, ben));
    const QString file = folder + "/data.txt";
    const QByteArray older = patterned(olderSize, 'o');
    QCOMPARE(writeFileReplacing(file, older), FileWrite::Written);
    QCOMPARE(::chown(encoded(file).constData(), ben, bensGroup), 0);
    QCOMPARE(::chmod(encoded(file).constData(), 0640), 0);
    // ann may write it through its ACL; dan may read it where the row says.
    QByteArray acl = aclSharedWith(ann, 0640);
    if (daniReads) {
        const quint16 head[2] = {0x02, 4};
        const quint32 id = dan;
        QByteArray entry(reinterpret_cast<const char *>(head), sizeof head);
        entry.append(reinterpret_cast<const char *>(&id), sizeof id);
        acl.insert(4 + 16, entry); // after ann's entry
    }
    if (!setAttribute(file, "system.posix_acl_access", acl))
        QSKIP("the temporary folder's file system keeps no ACL");

    QProcess saver;
    startSaver(saver, file, newerSize / 2, "killed", 'a', ann, cache);
    const HelperRun run = finishedRun(saver);
    QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    const QStringList copies = copiesLeftIn(dir.path());
    QCOMPARE(copies.size(), 1);
    const QString copy = copies.first();
    QCOMPARE(contents(copy), older);
    QCOMPARE(QFileInfo(copy).ownerId(), ann);

    const auto readableBy = [&](uid_t user) {
        QStringList lines
            = runAlone(user, {QLatin1String(readableArgument), folder, QFileInfo(copy).path()})
                  .lines;
        lines.removeAll(encoded(file));
        lines.removeDuplicates();
        return lines;
    };
    const QString notice = runAlone(ben, {QLatin1String(noticeArgument), file}).lines.join('\n');
    QVERIFY2(notice.startsWith("A save of this file was cut off"), qPrintable(notice));
    QVERIFY2(notice.contains(copy), qPrintable(notice));
    if (cached) {
        QCOMPARE(readableBy(ben), QStringList());
        // By the saver's name where the system knows it.
        const struct passwd *saver = ::getpwuid(ann);
        const QString whose = saver ? QString::fromLocal8Bit(saver->pw_name) : QString::number(ann);
        QVERIFY2(notice.contains("a copy of " + whose + "'s that you may not read"),
                 qPrintable(notice));
    } else {
        QCOMPARE(readableBy(ben), QStringList {copy});
        QVERIFY2(!notice.contains("you may not read"), qPrintable(notice));
    }
    QCOMPARE(readableBy(dan), daniReads && !cached ? QStringList {copy} : QStringList());
    QCOMPARE(readableBy(eve), QStringList());
}

void TestFileWrite::stagedLeftoversAreTakenAway_data()
{
    QTest::addColumn<QString>("next"); // what comes after the killed save
    QTest::newRow("the next save") << "save";
    QTest::newRow("the next open") << "open";
}

// Saves killed where the file system has no unnamed files leave their new
// bytes and copies under short names; the next save or open of a file in
// that folder takes them away, and never the new file of a save under way.
void TestFileWrite::stagedLeftoversAreTakenAway()
{
    QFETCH(QString, next);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    QVERIFY(writeLinked(path, patterned(olderSize, 'o'), dir.filePath("copy.txt")));
    const auto staged = [&dir] {
        return entriesOf(dir.path()).filter(QRegularExpression("^\\.vexa-[0-9a-f]{8}\\.tmp$"));
    };
    {
        // A save under way holds its own, which no other save takes away.
        const UnnamedFilesRefused named;
        ReplacementFile held(dir.filePath("held.txt"));
        QVERIFY(held.isOpen());
        const HelperRun run = runHelper({QLatin1String(faultedCommitArgument), path, "copy, killed",
                                         QString::number(olderSize / 2), QStringLiteral("named")});
        QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
        // The killed one's new file and its copy's first bytes.
        QCOMPARE(staged().size(), 3);
        if (next == "save")
            QCOMPARE(writeFileReplacing(path, patterned(newerSize, 'n')), FileWrite::Written);
        else
            QCOMPARE(cutOffSaveNotice(path), QString());
        QCOMPARE(staged(), QStringList {QFileInfo(held.path()).fileName()});
        QVERIFY(held.write("x", 1) && held.commit());
    }
    QCOMPARE(contents(dir.filePath("held.txt")), QByteArray("x"));
    QCOMPARE(staged(), QStringList());
}

void TestFileWrite::killedAnywhereLeavesOneWholeEarlierState_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("at");
    // Seeded points over the whole save: the copy's bytes, then the file's.
    QRandomGenerator random(139);
    for (int i = 0; i < 6; ++i) {
        const int point = random.bounded(olderSize + newerSize);
        const bool copy = point < olderSize;
        QTest::addRow("killed at byte %d of the save", point)
            << (copy ? "copy, killed" : "file, killed") << (copy ? point : point - olderSize);
    }
}

// Wherever a save into the file itself is killed, the file is as it was and
// names no copy, or says it was cut off and names a copy that holds its
// older bytes whole; the next save writes it whole and says nothing more.
void TestFileWrite::killedAnywhereLeavesOneWholeEarlierState()
{
    QFETCH(QString, fault);
    QFETCH(int, at);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.txt");
    const QByteArray older = patterned(olderSize, 'o');
    QVERIFY(writeLinked(path, older, dir.filePath("copy.txt")));
    const HelperRun run = runHelper(
        {QLatin1String(faultedCommitArgument), path, fault, QString::number(at), "unnamed"});
    QVERIFY2(run.status == QProcess::CrashExit, qPrintable(run.lines.join('\n') + run.log));
    const CutOffSave save = cutOffSave(path);
    if (fault == "copy, killed") {
        QVERIFY(!save.cutOff);
        QCOMPARE(contents(path), older);
        QCOMPARE(copiesLeftIn(dir.path()), QStringList());
    } else {
        QVERIFY(save.cutOff);
        QCOMPARE(contents(save.copy), older);
        QCOMPARE(copiesLeftIn(dir.path()), QStringList {save.copy});
    }
    QCOMPARE(writeFileReplacing(path, patterned(newerSize, 'n')), FileWrite::Written);
    QCOMPARE(contents(path), patterned(newerSize, 'n'));
    QVERIFY(!cutOffSave(path).cutOff);
    QCOMPARE(cutOffSaveNotice(path), QString());
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], noticeArgument) == 0) {
        QCoreApplication app(argc, argv);
        return noticeHelper(argv);
    }
    if ((argc == 4 || argc == 6) && std::strcmp(argv[1], helperArgument) == 0) {
        QCoreApplication app(argc, argv);
        return saveAsHelper(argc, argv);
    }
    if (argc == 6 && std::strcmp(argv[1], swapperArgument) == 0)
        return swapHelper(argv);
    if (argc == 6 && std::strcmp(argv[1], interruptedArgument) == 0) {
        QCoreApplication app(argc, argv);
        return interruptedSaveHelper(argv);
    }
    if (argc == 6 && std::strcmp(argv[1], faultedCommitArgument) == 0) {
        QCoreApplication app(argc, argv);
        return faultedCommitHelper(argv);
    }
    if (argc >= 3 && std::strcmp(argv[1], readableArgument) == 0)
        return readableHelper(argc, argv);
    QCoreApplication app(argc, argv);
    TestFileWrite test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filewrite.moc"
