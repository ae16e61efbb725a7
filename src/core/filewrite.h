#ifndef FILEWRITE_H
#define FILEWRITE_H

// Whole files written beside their name and renamed into place, so a failed
// write never leaves a half-written file or destroys the one it replaces.
// Every QSaveFile of the program takes its place through commitSaveFile.

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class QImage;

enum class FileWrite {
    Written,
    CannotOpen, // the file (or its temporary neighbour) could not be created
    CannotWrite // writing or renaming failed; an older file of that name is kept
};

// Puts the data written through a descriptor on the disk (fdatasync). False,
// with the system's reason, when the disk did not take them: a failing
// stick, a full thin volume or a network share says so only here.
inline bool syncToDisk(int fd, QString *reason = nullptr)
{
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (reason)
        *reason = qt_error_string(errno);
    return false;
}

// Why the disk refuses more bytes at the end of the file open on fd now (a
// full disk, a file size limit): the system's reason, empty where it takes
// them. For writes whose reason was lost: a write the disk took in part
// fails without one (Qt then says "Unknown error"), and some writers keep
// the reason of a failed write to themselves (Qt's PDF writer, QLockFile).
// Up to 64 KiB go into the file: only for one that is dropped.
inline QString refusalAtEnd(int fd)
{
    static const char zeros[16384] = {};
    if (fd < 0 || ::lseek(fd, 0, SEEK_END) < 0)
        return QString();
    for (int i = 0; i < 4; ++i) {
        const ssize_t n = ::write(fd, zeros, sizeof zeros);
        if (n < 0 && errno != EINTR)
            return qt_error_string(errno);
    }
    return QString();
}

namespace FileWriteDetail {

// Whether the kernel's protection of shared folders (fs.protected_symlinks)
// keeps one from following this link in this folder: in a sticky folder that
// everyone may write, a link whose owner is neither the one who follows it
// nor the folder's owner may have been put there to lead a write elsewhere.
inline bool unsafeLink(const struct stat &link, const struct stat &folder)
{
    return link.st_uid != ::geteuid()
        && (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH)
        && folder.st_uid != link.st_uid;
}

} // namespace FileWriteDetail

// The file that a save to fileName replaces, named as the system resolves
// the name: each link on the way, the last one included, followed from the
// real folder it lies in (a link's "../x" inside a folder reached through a
// link leads beside the real folder, not beside the link), so the name has
// no link left. Both QSaveFile and ReplacementFile rename their new file
// over the name they are given: given this one, the file written is the
// file the name names. A link that the kernel's protection of shared
// folders would not follow (unsafeLink) is refused, as the kernel's own
// protection never sees the rename: empty then, with the reason, and the
// link and its target stay as they are. Where the name cannot be resolved
// further (a folder missing or not searchable, too many links) the rest is
// kept as given and the write fails with the system's reason.
inline QString replacedFile(const QString &fileName, QString *reason = nullptr)
{
    if (fileName.isEmpty())
        return fileName;
    const QByteArray given = QFile::encodeName(fileName);
    // The real folder reached so far ("" for the root): no link in it, so
    // its ".." is its parent by the text.
    QByteArray real = given.startsWith('/') ? QByteArray() : QFile::encodeName(QDir::currentPath());
    if (real == "/")
        real.clear();
    QList<QByteArray> rest = given.split('/');
    const auto unresolved = [&rest](const QByteArray &next) {
        return QFile::decodeName(rest.isEmpty() ? next : next + '/' + rest.join('/'));
    };
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            real.truncate(qMax(0, real.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = real + '/' + part;
        struct stat info;
        if (::lstat(next.constData(), &info) != 0)
            return unresolved(next); // a new file, or a way the write cannot take
        if (!S_ISLNK(info.st_mode)) {
            if (!rest.isEmpty() && !S_ISDIR(info.st_mode))
                return unresolved(next);
            real = next;
            continue;
        }
        struct stat folder;
        if (::stat(real.isEmpty() ? "/" : real.constData(), &folder) == 0
            && FileWriteDetail::unsafeLink(info, folder)) {
            if (reason)
                *reason = QCoreApplication::translate(
                    "FileWrite",
                    "It is a link that another user made in a shared folder: it is not "
                    "written through.");
            return QString();
        }
        // As many links as the system follows; past that the write fails itself.
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ++links > 40
            ? -1
            : ::readlink(next.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n == target.size())
            return unresolved(next);
        target.resize(int(n));
        if (target.startsWith('/'))
            real.clear();
        rest = target.split('/') + rest;
    }
    return QFile::decodeName(real.isEmpty() ? QByteArray("/") : real);
}

// Opens a QSaveFile for the file its name names (replacedFile): QSaveFile
// follows a link by the text of its target itself, which names another
// file where the link lies in a folder reached through a link. False, with
// the reason when given, where the name is a link that is not followed or
// the new file could not be made. Every QSaveFile of the program opens so.
inline bool openSaveFile(QSaveFile &file, QIODevice::OpenMode mode = QIODevice::WriteOnly,
                         QString *reason = nullptr)
{
    const QString target = replacedFile(file.fileName(), reason);
    if (target.isEmpty())
        return false;
    file.setFileName(target);
    if (file.open(mode))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

// Puts a QSaveFile's new file in place of the older one. QSaveFile holds up
// to 16 KiB in its buffer and commit() does not see a failed write of that
// last piece (a full disk would leave a file emptied or cut): it is flushed
// here first. Nor does commit() look at its sync: the file is synced here
// and counts as written only when that succeeded. When the flush, the sync,
// an earlier write or the caller (complete false) failed, the new file is
// dropped and the older one kept. True only when the new file took its
// place; on failure reason, when given, gets the file's error text (why a
// write, the flush, the sync or the rename failed).
// Inline, so that the widget library, which links no data core, uses it too.
inline bool commitSaveFile(QSaveFile &file, bool complete = true, QString *reason = nullptr)
{
    if (!file.isOpen())
        return false;
    QString why;
    // A flush that wrote part of the buffer is tried once more: the rest
    // then goes, or fails with the system's reason (a part written gives none).
    // So is the buffer of a file whose write failed that way: Qt calls such
    // a failure "Unknown error".
    bool whole = complete && (file.flush() || file.flush());
    if (!whole) {
        if (!complete)
            file.flush();
        why = file.errorString();
        // Where the failure was a write the disk took in part, the next one
        // says why; the new file goes anyway.
        if (reason) {
            const QString refusal = refusalAtEnd(file.handle());
            if (!refusal.isEmpty())
                why = refusal;
        }
    } else if (replacedFile(file.fileName(), &why).isEmpty())
        whole = false;
    else
        whole = syncToDisk(file.handle(), &why);
    if (!whole) {
        if (reason)
            *reason = why;
        file.cancelWriting();
        file.commit(); // removes the new file
        return false;
    }
    if (file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

// One sync (through ReplacementFile) while the file is written; reason, when
// given, gets the system's reason of a failure.
FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes,
                             QString *reason = nullptr);

// A picture encoded in memory in the format ("PNG", "JPEG", ...) and written
// through writeFileReplacing; CannotWrite also when it could not be encoded.
FileWrite writeImageReplacing(const QString &fileName, const QImage &image, const char *format,
                              QString *reason = nullptr);

// Why a new file in folder takes no data now (refusalAtEnd on a file that is
// dropped at once): for writers whose library keeps the reason of a failed
// write to itself, as QLockFile does for its lock file.
QString refusalOfNewFile(const QString &folder);

// Why a file written beside fileName and renamed into place could not take
// its place, as far as it shows before the write (the name is a link that is
// not followed, a folder or a file one may not write, its folder takes no
// new file): the reason, empty where it can. Nothing of the named file is
// opened, so a named pipe there blocks nothing.
QString replacementRefusal(const QString &fileName);

// A copy of the file from, written beside to and renamed into place, read and
// written a piece at a time: a file of any size (a log of gigabytes) is
// copied whole without holding it in memory. CannotOpen when from cannot be
// read either.
FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece = 1 << 20);

// A new file for writers that write by name or by descriptor themselves (a
// printer, a C stream) and then put it in place of the target, as QSaveFile
// does: it has no name while it is written where the file system allows (a
// killed write leaves nothing behind) and else a short one beside the target,
// so any target name the system takes can be replaced. The target is the
// file its name names (replacedFile): a link named as the target keeps
// pointing at its file, which is replaced, unless it is one the kernel's
// protection of shared folders would not follow, which is refused.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString &target);
    // A file of the program's own in folder, never put in place of another
    // (a printout for a queue): unnamed, or where the file system needs a
    // name, a random one that no other user can take first.
    static std::unique_ptr<ReplacementFile> ownIn(const QString &folder);
    // Drops the new file unless it took its place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // False when no new file could be made beside the target (errorString()).
    bool isOpen() const { return m_fd >= 0; }
    // A name that opens the new file while it is open.
    const QString &path() const { return m_path; }
    // Its descriptor while it is open, -1 otherwise.
    int handle() const { return m_fd; }
    // The file the target names, links followed; empty for a file of one's own.
    const QString &target() const { return m_target; }
    QString errorString() const { return m_error; }

    // The bytes at the end of the new file; false, with errorString(), when
    // the disk did not take them all.
    bool write(const char *data, qint64 size);
    // Synced to the disk (syncToDisk) with the target's permissions, then
    // renamed over it. False, with errorString(), when that failed: the
    // target is as it was. mayReplace, when given, is asked after the sync,
    // right before the rename; false keeps the target (errorString() empty).
    bool commit(const std::function<bool()> &mayReplace = std::function<bool()>());
    // The new file goes now (its room is free again); no commit follows.
    void discard();

private:
    ReplacementFile() = default;
    void openIn(const QString &folder);
    bool fail(int error);

    QString m_target;
    QString m_named; // the new file's name beside the target, while it has one
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

#endif // FILEWRITE_H
