#ifndef FILEWRITE_H
#define FILEWRITE_H

// Whole files written beside their name and renamed into place, so a failed
// write never leaves a half-written file or destroys the one it replaces.
// Every QSaveFile of the program takes its place through commitSaveFile.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <functional>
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

// The file that a save to fileName replaces: the name itself, or where the
// links of one's own that it names lead. A link that another user made (one
// in a shared folder) is never written through: both QSaveFile and
// ReplacementFile follow a link themselves, so the kernel's protection of
// such folders would never apply. Empty then, with the reason: the save is
// refused and the link and its target stay as they are.
inline QString replacedFile(const QString &fileName, QString *reason = nullptr)
{
    QString name = fileName;
    // As many links as the system follows; past that the write fails itself.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray encoded = QFile::encodeName(name);
        struct stat info;
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        if (info.st_uid != ::geteuid()) {
            if (reason)
                *reason = QCoreApplication::translate(
                    "FileWrite", "It is a link that another user made: it is not written through.");
            return QString();
        }
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n == target.size())
            return name;
        target.resize(int(n));
        name = QDir(QFileInfo(name).absolutePath()).filePath(QFile::decodeName(target));
    }
    return name;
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
FileWrite writeImageReplacing(const QString &fileName, const QImage &image, const char *format);

// A copy of the file from, written beside to and renamed into place, read and
// written a piece at a time: a file of any size (a log of gigabytes) is
// copied whole without holding it in memory. CannotOpen when from cannot be
// read either.
FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece = 1 << 20);

// A new file for writers that write by name or by descriptor themselves (a
// printer, a C stream) and then put it in place of the target, as QSaveFile
// does: it has no name while it is written where the file system allows (a
// killed write leaves nothing behind) and else a short one beside the target,
// so any target name the system takes can be replaced. A link of one's own
// named as the target keeps pointing at its file, which is replaced; one that
// another user made is refused (replacedFile).
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString &target);
    // Drops the new file unless it took its place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // False when no new file could be made beside the target (errorString()).
    bool isOpen() const { return m_fd >= 0; }
    // A name that opens the new file while it is open.
    const QString &path() const { return m_path; }
    // The file the target names, links of one's own followed.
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
    bool fail(int error);

    QString m_target;
    QString m_named; // the new file's name beside the target, while it has one
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

#endif // FILEWRITE_H
