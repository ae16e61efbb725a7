#ifndef FILEWRITE_H
#define FILEWRITE_H

// Whole files written beside their name and renamed into place, so a failed
// write never leaves a half-written file or destroys the one it replaces;
// a save changes the file's bytes and nothing else about it. Every writer
// of a whole file goes through ReplacementFile (SaveFile, writeFileReplacing),
// every write into a file in place through InPlaceFile.

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class QImage;
class ReplacementFile;
struct OlderCopy;

enum class FileWrite {
    Written,
    CannotOpen, // the file (or its temporary neighbour) could not be created
    // Writing or renaming failed: an older file of that name is kept, unless
    // the reason says where its older bytes are kept instead (a write into
    // the file in place that failed part-way).
    CannotWrite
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

// The file that a save to fileName writes, named as the system resolves
// the name: each link on the way, the last one included, followed from the
// real folder it lies in (a link's "../x" inside a folder reached through a
// link leads beside the real folder, not beside the link), so the name has
// no link left. Empty, with the system's reason, where the name leads to no
// file that may be written: a folder on the way is missing or not
// searchable, more than 40 links or a loop ("Too many levels of symbolic
// links"), or a link that the kernel's protection of shared folders would
// not follow (in a sticky folder everyone may write, a link whose owner is
// neither the user nor the folder's owner): the kernel's own protection
// never sees a rename. For names alone (a lock beside the file, a
// message); writers hold the folder (ReplacementFile, InPlaceFile).
QString replacedFile(const QString &fileName, QString *reason = nullptr);

// A whole file written for a name by the program's writers that take a
// QIODevice (text streams, data streams, exports): a ReplacementFile behind
// the device, so the file the name names gets the new bytes and keeps its
// owner, group, permissions, ACL, extended attributes and links. Writes are
// gathered in a buffer of 64 KiB (none with QIODevice::Unbuffered); a failed
// one fails every later write and the commit, with the system's reason in
// errorString(). Seeking back to patch bytes written earlier is allowed.
// Every whole file of the program written through a device is one of these.
class SaveFile : public QIODevice
{
public:
    explicit SaveFile(const QString &name);
    ~SaveFile() override;
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // The name given; once open, the file it names (replacedFile).
    QString fileName() const { return m_name; }
    // Refused, with the reason in errorString(), as ReplacementFile refuses.
    bool open(OpenMode mode) override;
    // Drops the new file, as cancelWriting() does: a file is put in place
    // only by commit().
    void close() override;
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;
    // The new file's descriptor while it is open, -1 otherwise.
    int handle() const;
    // Whether a write failed (errorString() says why).
    bool failed() const { return m_failed; }
    // The new file in place of the older one (ReplacementFile::commit);
    // false, with errorString(), when a write, the sync or that failed.
    bool commit();
    // The new file goes; the older one stays as it was.
    void cancelWriting();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeAt(const char *data, qint64 size, qint64 at);
    bool flushBuffer();

    QString m_name;
    std::unique_ptr<ReplacementFile> m_file;
    QByteArray m_buffer; // bytes not yet written, for m_bufferAt on
    qint64 m_bufferAt = 0;
    qint64 m_pos = 0;
    bool m_failed = false;
};

// Opens a SaveFile; false, with the reason when given, where it refuses.
bool openSaveFile(SaveFile &file, QIODevice::OpenMode mode = QIODevice::WriteOnly,
                  QString *reason = nullptr);

// Puts a SaveFile's new file in place of the older one when complete (the
// caller's own writes succeeded); otherwise the new file is dropped and the
// older one kept. True only when the new file took its place; on failure
// reason, when given, gets why a write, the sync or the commit failed.
bool commitSaveFile(SaveFile &file, bool complete = true, QString *reason = nullptr);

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
// printer, a C stream) and then put it in place of the target: it has no
// name while it is written where the file system allows (a killed write
// leaves nothing behind) and else a short one beside the target, so any
// target name the system takes can be replaced. A named one is the user's
// alone (0600) until the commit gives it the older file's mode, or the one
// the system gives a new file there (the folder's default ACL, else the
// umask's; on a file system that keeps no modes, what it gives).
//
// The target is the file its name names (replacedFile), its real folder
// resolved once and held: the new file is made, linked and renamed in that
// folder, whatever its path names meanwhile. A file the user may not write
// (the system's reason), a folder, more than 40 links or a loop and a link
// the kernel's protection of shared folders would not follow are refused.
//
// A save changes the file's bytes and nothing else: the new file gets the
// older one's owner and group, permissions, ACL and extended attributes
// before the rename. Where it cannot (another user's file, a group the user
// is not in, a second hard link, a folder that takes no new file) the
// commit writes the new bytes into the older file itself, opened without
// following a link and checked to be the file seen before. First a whole
// copy of its older bytes is written and synced, unnamed, then named: beside
// it where its folder takes a new file (".<name>.vexa-older", readable as the
// file is where the file has no ACL, nothing taken from the folder's default
// ACL), else in the user's cache folder (olderCopiesFolder()), so a name
// that says it holds the older bytes always does. Then room for the new
// bytes is taken (on a copy-on-write file system, or one that reserves
// nothing, the free room is compared with the whole new size); where there
// is none, the save is refused with the file as it was. Only once the new bytes are on the disk
// does the copy go: an interrupted save leaves the older file, the new one,
// or a mixed one with its older bytes whole in the copy, and a failure says
// where that copy is. A save that finds a copy left so says in the log
// where it is, and leaves it. After a rename the folder is synced; where
// the disk does not confirm it, the older file is put back. Meanwhile the
// older file is named as such a copy, so that a save cut off there leaves
// it where later saves find it.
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

    // False when the target is refused or no new file could be made
    // (errorString()).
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
    // The reason for a failed write of the new file: the system's, or, where
    // it waits in the temporary folder and that is full, naming the folder.
    QString writeError(int error) const;
    // Synced to the disk (syncToDisk), then put in place of the target as
    // above. False, with errorString(), when that failed: the target is as
    // it was. mayReplace, when given, is asked after the sync, right before
    // the rename; false keeps the target (errorString() empty).
    bool commit(const std::function<bool()> &mayReplace = std::function<bool()>());
    // The new file goes now (its room is free again); no commit follows.
    void discard();

private:
    ReplacementFile() = default;
    bool openIn(int folder, const QString &folderName, mode_t mode);
    bool keepsAll(int older, const struct stat &info);
    bool takeNewFileMode();
    bool writeInPlace(const struct stat *older);
    bool keepOlderCopy(int older, const struct stat &info, OlderCopy *copy);
    bool rename(const struct stat *older);
    void reportLeftCopies() const;
    bool fail(int error);

    QString m_target;
    int m_folder = -1; // the target's real folder, held
    QByteArray m_leaf; // the target's name in it
    int m_stage = -1; // the folder the new file is made in (m_folder or a temporary one)
    QString m_stageName; // its name where it is the temporary folder
    QByteArray m_named; // the new file's name in m_stage, while it has one
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_inPlace = false; // the commit writes into the target itself
};

// Where a write in place keeps its copy of the older bytes when the file's
// folder takes no new file: a folder of the user's own (0700) in the cache.
QString olderCopiesFolder();

// A write in place marks its file (an extended attribute of the file itself,
// so the mark goes with it whatever its name, folder or link) from the moment
// the copy of its older bytes is whole until its new bytes are on the disk:
// the mark names that copy, and the copy carries the mark's token. A mark
// that stands says that a save of the file was cut off.
struct CutOffSave
{
    bool cutOff = false; // a save of the file was cut off
    // The copy of its older bytes: empty where it is gone or is not the
    // file's (another file's copy under its name).
    QString copy;
    // Whose copy it is where the user may not read it (a colleague's, in a
    // colleague's cache); empty where it may be read.
    QString keeper;
};
CutOffSave cutOffSave(const QString &fileName);

// Marks the file fileName names as saved in place, its older bytes in copy
// (as a write in place does, for a copy made otherwise); false, with the
// system's reason, where the mark could not be given.
bool markCutOffSave(const QString &fileName, const QString &copy, QString *reason = nullptr);

// The copies of the older bytes of the file fileName names that saves of it
// left when they were cut off: the copy its mark names, never another file's.
// On a file system that keeps no marks (FAT), the copies named for its name
// beside it and in the user's cache folder.
QStringList olderCopiesOf(const QString &fileName);

// A refusal of the file fileName names (an open that found it damaged), with
// a line naming each such copy: where the file was cut off by a save, its
// older bytes are whole there.
QString withOlderCopies(const QString &refusal, const QString &fileName);

// What an open of the file fileName names says first where a save of it was
// cut off (it may hold part of one save and part of another), with where its
// older bytes are; empty where none was. Also takes away what killed saves
// of files in its folder left under short temporary names.
QString cutOffSaveNotice(const QString &fileName);

// The file a name names (replacedFile), opened for reading and writing in
// place (a recording's header, its packet count): its folder held, the
// file opened without following a link and checked to be the one seen when
// the name was resolved. A file the user may not write is refused with the
// system's reason, as ReplacementFile refuses it.
class InPlaceFile
{
public:
    explicit InPlaceFile(const QString &fileName);
    ~InPlaceFile();
    InPlaceFile(const InPlaceFile &) = delete;
    InPlaceFile &operator=(const InPlaceFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // A name that opens this very file while it is open (for writers that
    // open by name): never another file, whatever the target's name names.
    const QString &path() const { return m_path; }
    int handle() const { return m_fd; }
    const QString &target() const { return m_target; }
    QString errorString() const { return m_error; }

private:
    QString m_target;
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

#endif // FILEWRITE_H
