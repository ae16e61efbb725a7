#include "filewrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The name in /proc that opens what a descriptor of this process holds.
QByteArray descriptorName(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether the kernel's protection of shared folders (fs.protected_symlinks)
// keeps one from following this link in this folder: in a sticky folder that
// everyone may write, a link whose owner is neither the one who follows it
// nor the folder's owner may have been put there to lead a write elsewhere.
bool unsafeLink(const struct stat &link, const struct stat &folder)
{
    return link.st_uid != ::geteuid()
        && (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH)
        && folder.st_uid != link.st_uid;
}

// Where the file opened for writing in place is not the one checked.
QString anotherFileTookTheName()
{
    return QCoreApplication::translate(
        "FileWrite", "Another file took the file's name while it was written: it is not written.");
}

// Where another write in place of the file holds its lock.
QString anotherSaveUnderWay()
{
    return QCoreApplication::translate(
        "FileWrite",
        "Another save of this file is under way: it is not written. Save again once that one "
        "has finished.");
}

// As many links as the system follows in one name.
const int MaxLinks = 40;

// A name resolved as the system resolves it: its real folder held open, the
// file's name in it and the path of both without links.
struct HeldName
{
    Descriptor folder;
    QByteArray leaf;
    QByteArray path;
    QString refusal; // why there is none
};

// Each step is taken from the descriptor of the folder reached so far,
// never again by a path another user could change meanwhile: folders are
// opened without following a link, and links are read and followed here.
void holdName(const QByteArray &given, HeldName *held)
{
    const auto fail = [held](int error) {
        held->folder.reset();
        held->refusal = systemReason(error);
    };
    if (given.isEmpty())
        return fail(ENOENT);
    const int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    Descriptor at;
    // The real folder reached so far ("" for the root).
    QByteArray real;
    const auto fromRoot = [&] {
        at.reset(::open("/", folderFlags));
        real.clear();
        return at.get() >= 0;
    };
    if (given.startsWith('/')) {
        if (!fromRoot())
            return fail(errno);
    } else {
        at.reset(::open(".", folderFlags));
        if (at.get() < 0)
            return fail(errno);
        real = QFile::encodeName(QDir::currentPath());
        if (real == "/")
            real.clear();
    }
    QList<QByteArray> rest = given.split('/');
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            at.reset(::openat(at.get(), "..", folderFlags));
            if (at.get() < 0)
                return fail(errno);
            real.truncate(qMax(0, real.lastIndexOf('/')));
            continue;
        }
        struct stat info;
        if (::fstatat(at.get(), part.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !rest.isEmpty())
                return fail(errno);
            info.st_mode = S_IFREG; // a new file
        }
        if (S_ISLNK(info.st_mode)) {
            struct stat folder;
            if (::fstat(at.get(), &folder) == 0 && unsafeLink(info, folder)) {
                held->folder.reset();
                held->refusal = QCoreApplication::translate(
                    "FileWrite",
                    "It is a link that another user made in a shared folder: it is not "
                    "written through.");
                return;
            }
            if (++links > MaxLinks)
                return fail(ELOOP);
            QByteArray target(4096, Qt::Uninitialized);
            const ssize_t n
                = ::readlinkat(at.get(), part.constData(), target.data(), size_t(target.size()));
            if (n < 0)
                return fail(errno);
            if (n == 0 || n == target.size())
                return fail(n == 0 ? ENOENT : ENAMETOOLONG);
            target.resize(int(n));
            if (target.startsWith('/') && !fromRoot())
                return fail(errno);
            rest = target.split('/') + rest;
            continue;
        }
        if (rest.isEmpty()) {
            held->folder = std::move(at);
            held->leaf = part;
            held->path = real + '/' + part;
            return;
        }
        if (!S_ISDIR(info.st_mode))
            return fail(ENOTDIR);
        at.reset(::openat(at.get(), part.constData(), folderFlags | O_NOFOLLOW));
        if (at.get() < 0)
            return fail(errno);
        real += '/' + part;
    }
    fail(EISDIR); // the name ends in a folder
}

// The names of a file's extended attributes (its ACL among them); false
// where they could not be read.
bool attributeNames(const QByteArray &file, int fd, QByteArrayList *names)
{
    names->clear();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size
            = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(file.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(int(size), Qt::Uninitialized);
        const ssize_t n = fd >= 0 ? ::flistxattr(fd, list.data(), size_t(list.size()))
                                  : ::listxattr(file.constData(), list.data(), size_t(list.size()));
        if (n < 0 && errno == ERANGE)
            continue; // one was added meanwhile
        if (n < 0)
            return false;
        list.resize(int(n));
        for (const QByteArray &name : list.split('\0'))
            if (!name.isEmpty())
                names->append(name);
        return true;
    }
    return false;
}

QByteArray attributeValue(const QByteArray &file, const QByteArray &name, bool *ok)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(file.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            break;
        QByteArray value(int(size), Qt::Uninitialized);
        const ssize_t n
            = ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            break;
        value.resize(int(n));
        *ok = true;
        return value;
    }
    *ok = false;
    return QByteArray();
}

// The mark that a write in place is under way, on the file itself, and the
// token of that save on its copy of the older bytes.
const char saveMarkName[] = "user.vexa.save-cut-off";
const char copyTokenName[] = "user.vexa.older-of";

// Gives the file open on to the extended attributes of the file open on
// from (an O_PATH descriptor), its ACL among them, and drops the ACL and the
// user's attributes it got that from has not (a folder's default ACL).
bool copyAttributes(int from, int to)
{
    const QByteArray older = descriptorName(from);
    QByteArrayList names;
    if (!attributeNames(older, -1, &names))
        return false;
    // A new file is whole: the mark of a save of the older one cut off is
    // not its.
    names.removeAll(QByteArray(saveMarkName));
    for (const QByteArray &name : qAsConst(names)) {
        bool ok = false;
        const QByteArray value = attributeValue(older, name, &ok);
        if (!ok
            || ::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    QByteArrayList own;
    if (!attributeNames(QByteArray(), to, &own))
        return false;
    for (const QByteArray &name : qAsConst(own)) {
        if (names.contains(name)
            || !(name.startsWith("user.") || name == "system.posix_acl_access"))
            continue;
        if (::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    return true;
}

// Holds the name and looks at what it names now (st_mode 0 where nothing):
// false, with the reason, where the name is refused, names a folder or a
// file the user may not write. The one check of every writer.
bool holdWritable(const QString &name, HeldName *held, struct stat *seen)
{
    holdName(QFile::encodeName(name), held);
    if (held->folder.get() < 0)
        return false;
    const int folder = held->folder.get();
    const char *leaf = held->leaf.constData();
    if (::fstatat(folder, leaf, seen, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            held->refusal = systemReason(errno);
            return false;
        }
        seen->st_mode = 0;
        return true;
    }
    const int error = S_ISDIR(seen->st_mode) ? EISDIR
        : S_ISREG(seen->st_mode)
            && ::faccessat(folder, leaf, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0
        ? errno
        : 0;
    if (error == 0)
        return true;
    held->refusal = systemReason(error);
    return false;
}

} // namespace

QString replacedFile(const QString &fileName, QString *reason)
{
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    if (held.folder.get() < 0) {
        if (reason)
            *reason = held.refusal;
        return QString();
    }
    return QFile::decodeName(held.path);
}

SaveFile::SaveFile(const QString &name)
    : m_name(name)
{
}

SaveFile::~SaveFile()
{
    cancelWriting();
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly))
        return false;
    m_file = std::make_unique<ReplacementFile>(m_name);
    if (!m_file->isOpen()) {
        setErrorString(m_file->errorString());
        m_file.reset();
        return false;
    }
    m_name = m_file->target();
    m_buffer.clear();
    m_bufferAt = 0;
    m_pos = 0;
    m_failed = false;
    return QIODevice::open(mode);
}

void SaveFile::close()
{
    cancelWriting();
}

bool SaveFile::seek(qint64 pos)
{
    if (!m_file || pos < 0 || !flushBuffer())
        return false;
    m_pos = pos;
    return QIODevice::seek(pos);
}

qint64 SaveFile::size() const
{
    struct stat info;
    if (!m_file || ::fstat(m_file->handle(), &info) != 0)
        return 0;
    return qMax<qint64>(info.st_size, m_bufferAt + m_buffer.size());
}

int SaveFile::handle() const
{
    return m_file ? m_file->handle() : -1;
}

qint64 SaveFile::readData(char *, qint64)
{
    return -1;
}

bool SaveFile::writeAt(const char *data, qint64 size, qint64 at)
{
    while (size > 0) {
        const ssize_t n
            = ::pwrite(m_file->handle(), data, size_t(std::min<qint64>(size, 1 << 30)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            setErrorString(m_file->writeError(n < 0 ? errno : ENOSPC));
            return false;
        }
        data += n;
        size -= n;
        at += n;
    }
    return true;
}

bool SaveFile::flushBuffer()
{
    if (m_failed)
        return false;
    const bool written
        = m_buffer.isEmpty() || writeAt(m_buffer.constData(), m_buffer.size(), m_bufferAt);
    m_bufferAt += m_buffer.size();
    m_buffer.clear();
    return written;
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    const int BufferSize = 1 << 16;
    if (!m_file || m_failed)
        return -1;
    if (m_pos != m_bufferAt + m_buffer.size()) {
        if (!flushBuffer())
            return -1;
        m_bufferAt = m_pos;
    }
    if ((openMode() & Unbuffered) || m_buffer.size() + size > BufferSize) {
        if (!flushBuffer() || !writeAt(data, size, m_pos))
            return -1;
        m_bufferAt = m_pos + size;
    } else {
        m_buffer.append(data, int(size));
    }
    m_pos += size;
    return size;
}

bool SaveFile::commit()
{
    if (!m_file)
        return false;
    bool committed = flushBuffer();
    if (committed) {
        committed = m_file->commit();
        if (!committed)
            setErrorString(m_file->errorString());
    }
    m_file.reset();
    QIODevice::close();
    return committed;
}

void SaveFile::cancelWriting()
{
    m_file.reset();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

bool openSaveFile(SaveFile &file, QIODevice::OpenMode mode, QString *reason)
{
    if (file.open(mode))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

bool commitSaveFile(SaveFile &file, bool complete, QString *reason)
{
    if (!file.isOpen())
        return false;
    if (!complete) {
        // The caller's writes failed: a failed write of this file says why.
        file.cancelWriting();
        if (reason && file.failed())
            *reason = file.errorString();
        return false;
    }
    if (file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    ReplacementFile file(fileName);
    const bool written
        = file.isOpen() && file.write(bytes.constData(), bytes.size()) && file.commit();
    if (written)
        return FileWrite::Written;
    if (reason)
        *reason = file.errorString();
    return file.isOpen() ? FileWrite::CannotWrite : FileWrite::CannotOpen;
}

FileWrite writeImageReplacing(const QString &fileName, const QImage &image, const char *format,
                              QString *reason)
{
    // Encoded whole before the file is touched: an image writer does not
    // report every failed write of its device.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
        if (reason)
            *reason = QCoreApplication::translate("FileWrite",
                                                  "The picture could not be encoded as %1.")
                          .arg(QString::fromLatin1(format));
        return FileWrite::CannotWrite;
    }
    buffer.close();
    return writeFileReplacing(fileName, bytes, reason);
}

QString refusalOfNewFile(const QString &folder)
{
    const std::unique_ptr<ReplacementFile> file = ReplacementFile::ownIn(folder);
    return file->isOpen() ? refusalAtEnd(file->handle()) : file->errorString();
}

QString replacementRefusal(const QString &fileName)
{
    // The writer's own first steps, and its new file dropped at once.
    const ReplacementFile file(fileName);
    return file.isOpen() ? QString() : file.errorString();
}

FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece)
{
    QFile source(from);
    if (piece <= 0 || !source.open(QIODevice::ReadOnly))
        return FileWrite::CannotOpen;
    SaveFile file(to);
    if (!openSaveFile(file))
        return FileWrite::CannotOpen;
    QByteArray buffer(int(qMin<qint64>(piece, 1 << 30)), Qt::Uninitialized);
    bool copied = true;
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        if (file.write(buffer.constData(), got) != got) {
            copied = false;
            break;
        }
    }
    return commitSaveFile(file, copied) ? FileWrite::Written : FileWrite::CannotWrite;
}

namespace {

QByteArray randomPart()
{
    return QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

// A short name for a new file whose length does not depend on the target's.
QByteArray shortName()
{
    return ".vexa-" + randomPart() + ".tmp";
}

// Up to 16 names are tried where one is taken; -1 with errno set otherwise.
template<typename Make> int tryShortNames(QByteArray *name, Make make)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = shortName();
        const int result = make(*name);
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    return -1;
}

// What the copy of a file's older bytes, kept while it is written in place,
// is named: beside it ".<name>.vexa-older"; in the cache folder, where files
// of many folders meet, "<name>-<hash of its path>.vexa-older".
const char copySuffix[] = ".vexa-older";

QByteArray shortHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).left(8).toHex();
}

// The file's name as its copy's name begins: a long one cut at a whole
// character, so the rest fits in the system's 255 bytes, and told apart by
// a hash of the whole.
QByteArray copyStem(const QByteArray &leaf)
{
    const int room = 200;
    if (leaf.size() <= room)
        return leaf;
    int cut = room;
    while (cut > 0 && (uchar(leaf.at(cut)) & 0xc0) == 0x80)
        --cut;
    return leaf.left(cut) + '~' + shortHash(leaf);
}

QByteArray besideCopyName(const QByteArray &leaf)
{
    return '.' + copyStem(leaf) + copySuffix;
}

QByteArray cachedCopyName(const QByteArray &leaf, const QByteArray &path)
{
    return copyStem(leaf) + '-' + shortHash(path) + copySuffix;
}

// A new file in a held folder that no other user can open while it is
// written: unnamed where the file system allows (with mode, as the system
// gives it to a new file there), else a short random name of the user's
// alone (0600) in *named. -1, with errno, where none could be made.
int newFileIn(int folder, mode_t mode, QByteArray *named)
{
    named->clear();
#ifdef O_TMPFILE
    const int unnamed = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        // Linked through its descriptor's entry, which needs /proc. Held,
        // as a named one is, for the moment it is linked under a short name.
        if (::access(descriptorName(unnamed).constData(), W_OK) == 0) {
            ::flock(unnamed, LOCK_EX | LOCK_NB);
            return unnamed;
        }
        ::close(unnamed);
    }
#endif
    // Held by its maker's lock while it lives (the kernel lets it go however
    // the maker ends), so that the next save or open tells a live save's file
    // from one a killed save left (takeAwayStagedLeftovers). Made again where
    // that took the name away before the lock was taken.
    const int fd = tryShortNames(named, [folder](const QByteArray &name) {
        for (;;) {
            const int made = ::openat(folder, name.constData(),
                                      O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (made < 0)
                return made;
            struct stat mine, entry;
            if (::flock(made, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                ::close(made);
                continue; // taken away by the one that holds it
            }
            if (::fstat(made, &mine) == 0
                && ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                && mine.st_dev == entry.st_dev && mine.st_ino == entry.st_ino)
                return made;
            ::close(made);
        }
    });
    if (fd < 0) {
        const int error = errno;
        named->clear();
        errno = error;
    }
    return fd;
}

// Gives a whole file, unnamed and open on fd or named temporary in a held
// folder, the name name there, or where that is taken (a copy an earlier
// save left), name and a random part; never in place of another file.
// *made gets the name; false, with errno, where it could not be given.
bool nameUnreplacing(int folder, int fd, const QByteArray &temporary, const QByteArray &name,
                     QByteArray *made)
{
    const auto place = [&](const QByteArray &each) {
        const char *to = each.constData();
        if (temporary.isEmpty())
            return ::linkat(AT_FDCWD, descriptorName(fd).constData(), folder, to, AT_SYMLINK_FOLLOW)
                == 0;
        const char *from = temporary.constData();
        if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        // A file system that renames only over: a second name, then the
        // first one goes.
        if (::linkat(folder, from, folder, to, 0) == 0) {
            ::unlinkat(folder, from, 0);
            return true;
        }
        if (errno == EEXIST)
            return false;
        // Nor does it keep second names (FAT): renamed where the name is free.
        struct stat seen;
        if (::fstatat(folder, to, &seen, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        return errno == ENOENT && ::renameat(folder, from, folder, to) == 0;
    };
    *made = name;
    bool named = place(name);
    for (int attempt = 0; !named && errno == EEXIST && attempt < 16; ++attempt) {
        *made = name + '-' + randomPart();
        named = place(*made);
    }
    if (!named)
        made->clear();
    return named;
}

// Whether an entry of a folder is the copy of the older bytes named name,
// or one with a random part, made where that name was taken.
bool isCopyNamed(const QByteArray &entry, const QByteArray &name)
{
    if (entry == name)
        return true;
    const int part = name.size() + 1;
    if (entry.size() != part + 8 || !entry.startsWith(name) || entry.at(name.size()) != '-')
        return false;
    for (int i = part; i < entry.size(); ++i) {
        const char c = entry.at(i);
        if ((c < '0' || c > '9') && (c < 'a' || c > 'f'))
            return false;
    }
    return true;
}

// The copies that interrupted saves left under name (or name with a random
// part) in a held folder.
QStringList copiesIn(int folder, const QString &folderName, const QByteArray &name)
{
    QStringList found;
    const int fd = folder < 0 ? -1 : ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *const dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return found;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray each(entry->d_name);
        if (isCopyNamed(each, name))
            found << folderName + QLatin1Char('/') + QFile::decodeName(each);
    }
    ::closedir(dir);
    found.sort();
    return found;
}

// Whether an entry of a folder is a short name of a new file
// (".vexa-" and 8 hex digits, ".tmp").
bool isShortName(const QByteArray &entry)
{
    if (entry.size() != 18 || !entry.startsWith(".vexa-") || !entry.endsWith(".tmp"))
        return false;
    for (int i = 6; i < 14; ++i) {
        const char c = entry.at(i);
        if ((c < '0' || c > '9') && (c < 'a' || c > 'f'))
            return false;
    }
    return true;
}

// Takes away the new files that killed saves left under short names in a
// held folder (where the file system has no unnamed files): a live save holds
// its own by the kernel's lock, which goes with the save however it ends.
// Such a file holds only bytes that never took a file's place (a new file,
// or a copy not yet whole), so the file it was for is as it was or as saved.
// Another user's that this one may not open is left.
void takeAwayStagedLeftovers(int folder)
{
    const int fd = folder < 0 ? -1 : ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *const dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    QByteArrayList left;
    while (const dirent *entry = ::readdir(dir)) {
        if (isShortName(QByteArray(entry->d_name)))
            left << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    for (const QByteArray &name : qAsConst(left)) {
        const Descriptor each(
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held, entry;
        if (each.get() < 0 || ::fstat(each.get(), &held) != 0 || !S_ISREG(held.st_mode)
            || ::flock(each.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
            && entry.st_dev == held.st_dev && entry.st_ino == held.st_ino)
            ::unlinkat(folder, name.constData(), 0);
    }
}

// The mark of a save in place, as its file carries it: the save's token,
// the user who saved and the copy of the older bytes.
struct SaveMark
{
    enum State { None, Standing, NotKept }; // NotKept: the file system keeps no marks
    State state = None;
    QByteArray token;
    uid_t keeper = 0;
    QByteArray copy;
};

QByteArray markValue(const SaveMark &mark)
{
    return mark.token + ' ' + QByteArray::number(mark.keeper) + '\n' + mark.copy;
}

// The mark of the file a name opens (a path, or a descriptor's name).
SaveMark readMark(const QByteArray &file)
{
    SaveMark mark;
    bool ok = false;
    const QByteArray value = attributeValue(file, saveMarkName, &ok);
    if (!ok) {
        if (errno == ENOTSUP)
            mark.state = SaveMark::NotKept;
        return mark;
    }
    const int line = value.indexOf('\n');
    const QByteArrayList head = value.left(line).split(' ');
    bool number = false;
    mark.keeper = uid_t(head.value(1).toUInt(&number));
    mark.state = SaveMark::Standing; // whatever else it says, a save was cut off
    if (line > 0 && head.size() == 2 && number) {
        mark.token = head.at(0);
        mark.copy = value.mid(line + 1);
    }
    return mark;
}

// Gives the file open on fd the mark, on the disk before its first byte is
// written: 0, or the system's reason.
int writeMark(int fd, const SaveMark &mark)
{
    const QByteArray value = markValue(mark);
    if (::fsetxattr(fd, saveMarkName, value.constData(), size_t(value.size()), 0) != 0)
        return errno;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

QString userName(uid_t user)
{
    struct passwd entry;
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

// The copy a standing mark names, where it is that save's copy.
CutOffSave markedCopy(const SaveMark &mark)
{
    CutOffSave save;
    save.cutOff = true;
    if (mark.copy.isEmpty())
        return save;
    bool ok = false;
    const QByteArray token = attributeValue(mark.copy, copyTokenName, &ok);
    const int error = ok ? 0 : errno;
    // Where the copy's file system keeps no token, its name is all there is.
    const bool its = ok ? token == mark.token : error == ENODATA || error == ENOTSUP;
    if (!its && error != EACCES)
        return save; // gone, or another file's copy under that name
    save.copy = QFile::decodeName(mark.copy);
    if (error == EACCES || ::access(mark.copy.constData(), R_OK) != 0)
        save.keeper = userName(mark.keeper);
    return save;
}

// Each folder on the way that is missing made the user's alone; the last one
// must be the user's own folder, which is then the user's alone too.
bool makePrivateFolder(const QString &path)
{
    if (!QDir::isAbsolutePath(path)) {
        errno = ENOENT;
        return false;
    }
    QByteArray made;
    for (const QByteArray &part : QFile::encodeName(QDir::cleanPath(path)).split('/')) {
        if (part.isEmpty())
            continue;
        made += '/' + part;
        if (::mkdir(made.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    if (::lstat(made.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        errno = EACCES;
        return false;
    }
    return (info.st_mode & 077) == 0 || ::chmod(made.constData(), 0700) == 0;
}

// Puts a held folder's entries on the disk. One the user may not read
// cannot be synced and is taken as it is.
bool syncFolder(int folder, QString *reason)
{
    const Descriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == EACCES;
    int result;
    do {
        result = ::fsync(fd.get());
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    *reason = systemReason(errno);
    return false;
}

bool roomOnDisk(int fd, off_t size)
{
    struct statvfs disk;
    return ::fstatvfs(fd, &disk) != 0 || qint64(disk.f_bavail) * qint64(disk.f_frsize) >= size;
}

// Whether the file system writes every overwritten block anew, so room taken
// for a file's blocks reserves nothing for overwriting them.
bool writesBlocksAnew(int fd)
{
    struct statfs info;
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (quint32(info.f_type)) {
    case 0x9123683eu: // btrfs
    case 0x2fc12fc1u: // ZFS
    case 0xca451a4eu: // bcachefs
    case 0x3434u: // NILFS
        return true;
    }
    return false;
}

// Room for size bytes written over the file open on fd from its start,
// taken before its first byte is written: an empty reason where there is.
QString roomForOverwrite(int fd, off_t size)
{
    if (size <= 0)
        return QString();
    bool reserved = true;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return systemReason(errno);
        reserved = false;
    }
    if ((!reserved || writesBlocksAnew(fd)) && !roomOnDisk(fd, size))
        return systemReason(ENOSPC);
    return QString();
}

// Copies the bytes of from, up to its end, to the start of to: an empty
// reason where all were written.
QString copyBytes(int from, int to)
{
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, piece.data(), size_t(piece.size()), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemReason(errno);
        if (got == 0)
            return QString();
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = ::pwrite(to, piece.constData() + done, size_t(got - done), at + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return systemReason(n < 0 ? errno : ENOSPC);
            done += n;
        }
        at += got;
    }
}

// A new file's copy of the older one, whose room was taken first: a full
// disk refuses it before any byte is written.
QString copyOlderBytes(int older, off_t size, int copy)
{
    if (size > 0 && ::fallocate(copy, 0, 0, size) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return systemReason(errno);
        if (!roomOnDisk(copy, size))
            return systemReason(ENOSPC);
    }
    QString reason = copyBytes(older, copy);
    struct stat info;
    // Room taken past an end the file had by the time it was read.
    if (reason.isEmpty() && ::fstat(copy, &info) == 0 && info.st_size > size
        && ::ftruncate(copy, size) != 0)
        reason = systemReason(errno);
    return reason;
}

// Whether a new file has no access but what its owner, group and mode give:
// an ACL it got from its folder's default ACL is dropped. Made with 0600, it
// keeps the others' entries masked, so where the ACL stays, so does that.
bool dropInheritedAcl(int fd)
{
    return ::fremovexattr(fd, "system.posix_acl_access") == 0 || errno == ENODATA
        || errno == EOPNOTSUPP || errno == ENOSYS;
}

// The tags of an ACL's entries, as its extended attribute holds them
// (a 4-byte version, then entries of tag, permissions and id, 8 bytes each,
// in the order of their tags and ids).
enum AclTag : quint16 {
    UserObj = 0x01,
    User = 0x02,
    GroupObj = 0x04,
    Group = 0x08,
    Mask = 0x10,
    Other = 0x20
};

// A copy beside the file may be read as the file may: its group and
// permission bits, where the file has no ACL and the user may give it that
// group. Otherwise an ACL of the copy's own lets read it just those who may
// read the file by its owner, group, ACL and mode, the file's owner first
// (the copy is the saver's): nothing of the folder's default ACL. Where the
// file system keeps no ACL, the copy stays the saver's alone, and an open
// says whose it is.
void shareAsOlder(int copy, int older, const struct stat &info)
{
    bool hasAcl = false;
    const QByteArray acl
        = attributeValue(descriptorName(older), "system.posix_acl_access", &hasAcl);
    struct stat mine;
    if (!hasAcl && (::fchown(copy, uid_t(-1), info.st_gid) == 0 || errno == EPERM)
        && ::fstat(copy, &mine) == 0 && mine.st_gid == info.st_gid) {
        ::fchmod(copy, 0600 | (info.st_mode & 0066));
        return;
    }
    // Read only, each entry as the file's mask lets it through.
    const quint16 Read = 4;
    QMap<QPair<quint16, quint32>, quint16> grants;
    quint16 mask = 7;
    quint16 group = quint16((info.st_mode >> 3) & 7);
    const auto tagAt = [&acl](int at) { return qFromLittleEndian<quint16>(acl.constData() + at); };
    for (int at = 4; hasAcl && at + 8 <= acl.size(); at += 8) {
        const quint16 permissions = qFromLittleEndian<quint16>(acl.constData() + at + 2);
        if (tagAt(at) == Mask)
            mask = permissions;
        else if (tagAt(at) == GroupObj)
            group = permissions;
    }
    const uid_t saver = ::geteuid();
    const auto grant = [&](quint16 tag, quint32 id, quint16 permissions) {
        quint16 &each = grants[qMakePair(tag, id)];
        each = quint16(each | (permissions & Read));
    };
    if (info.st_uid != saver)
        grant(User, info.st_uid, quint16((info.st_mode >> 6) & 7));
    grant(Group, info.st_gid, quint16(group & mask));
    for (int at = 4; hasAcl && at + 8 <= acl.size(); at += 8) {
        const quint16 tag = tagAt(at);
        const quint32 id = qFromLittleEndian<quint32>(acl.constData() + at + 4);
        const quint16 permissions = qFromLittleEndian<quint16>(acl.constData() + at + 2);
        if ((tag == User && id != saver) || tag == Group)
            grant(tag, id, quint16(permissions & mask));
    }
    quint16 granted = 0;
    for (const quint16 each : qAsConst(grants))
        granted |= each;
    QByteArray entries;
    const auto entry = [&entries](quint16 tag, quint16 permissions, quint32 id) {
        char bytes[8];
        qToLittleEndian(tag, bytes);
        qToLittleEndian(permissions, bytes + 2);
        qToLittleEndian(id, bytes + 4);
        entries.append(bytes, 8);
    };
    const quint32 none = 0xffffffffu;
    entry(UserObj, 6, none);
    for (auto it = grants.cbegin(); it != grants.cend(); ++it)
        if (it.key().first == User)
            entry(User, it.value(), it.key().second);
    entry(GroupObj, 0, none);
    for (auto it = grants.cbegin(); it != grants.cend(); ++it)
        if (it.key().first == Group)
            entry(Group, it.value(), it.key().second);
    entry(Mask, granted, none);
    entry(Other, quint16(info.st_mode & Read), none);
    char version[4];
    qToLittleEndian(quint32(2), version);
    entries.prepend(version, 4);
    ::fsetxattr(copy, "system.posix_acl_access", entries.constData(), size_t(entries.size()), 0);
}

// Gives the file open on fd the mode; true also where its file system keeps
// no modes (FAT through FUSE refuses with ENOSYS): it has what that gives.
bool setMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode) == 0 || errno == ENOSYS || errno == EOPNOTSUPP;
}

// The umask of the process, without changing it for other threads.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArrayList lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

ReplacementFile::ReplacementFile(const QString &target)
    : m_target(target)
{
    HeldName held;
    struct stat older;
    if (!holdWritable(target, &held, &older)) {
        m_error = held.refusal;
        return;
    }
    m_folder = held.folder.release();
    m_leaf = held.leaf;
    m_target = QFile::decodeName(held.path);
    // What killed saves left here under short names goes before this one
    // makes its own.
    takeAwayStagedLeftovers(m_folder);
    const QString folderName = QFileInfo(m_target).absolutePath();
    const bool regular = S_ISREG(older.st_mode);
    // A second name of the file would keep the older bytes.
    m_inPlace = regular && older.st_nlink > 1;
    m_stage = m_folder;
    if (openIn(m_folder, folderName, 0666))
        return;
    const int error = errno;
    if (error != EACCES && error != EPERM) {
        fail(error);
        return;
    }
    if (regular) {
        // The folder takes no new file: the bytes wait in one of the
        // program's own and go into the file at the commit.
        m_inPlace = true;
        const QByteArray temporary = QFile::encodeName(QDir::tempPath());
        const int folder = ::open(temporary.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0 && openIn(folder, QDir::tempPath(), 0600)) {
            m_stage = folder;
            m_stageName = QDir::tempPath();
            return;
        }
        if (folder >= 0)
            ::close(folder);
    }
    m_error = QCoreApplication::translate("FileWrite", "The folder %1 takes no new file (%2).")
                  .arg(QDir::toNativeSeparators(folderName), systemReason(error));
}

std::unique_ptr<ReplacementFile> ReplacementFile::ownIn(const QString &folder)
{
    std::unique_ptr<ReplacementFile> file(new ReplacementFile);
    const int held
        = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) {
        file->fail(errno);
        return file;
    }
    file->m_stage = held;
    if (!file->openIn(held, folder, 0600))
        file->fail(errno);
    return file;
}

// mode is the unnamed file's: no other user can open one. File systems
// without unnamed files get a short name, and the new bytes are the user's
// alone until the commit gives the file its mode.
bool ReplacementFile::openIn(int folder, const QString &folderName, mode_t mode)
{
    m_fd = newFileIn(folder, mode, &m_named);
    if (m_fd < 0)
        return false;
    if (m_named.isEmpty()) {
        m_path = QFile::decodeName(descriptorName(m_fd));
        return true;
    }
    // Opened through the held folder where /proc shows it.
    const QByteArray inFolder = descriptorName(folder) + '/' + m_named;
    m_path = ::access(inFolder.constData(), W_OK) == 0
        ? QFile::decodeName(inFolder)
        : folderName + QLatin1Char('/') + QFile::decodeName(m_named);
    return true;
}

ReplacementFile::~ReplacementFile()
{
    discard();
    if (m_stage >= 0 && m_stage != m_folder)
        ::close(m_stage);
    if (m_folder >= 0)
        ::close(m_folder);
}

bool ReplacementFile::fail(int error)
{
    m_error = systemReason(error);
    return false;
}

void ReplacementFile::discard()
{
    const int folder = m_stage >= 0 ? m_stage : m_folder;
    if (!m_named.isEmpty() && folder >= 0)
        ::unlinkat(folder, m_named.constData(), 0);
    m_named.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ReplacementFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = writeError(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

QString ReplacementFile::writeError(int error) const
{
    if (m_stageName.isEmpty() || (error != ENOSPC && error != EDQUOT))
        return systemReason(error);
    // The target's own disk may have room: the folder that is full is named.
    return QCoreApplication::translate("FileWrite",
                                       "The temporary folder %1, where the new file waits, is full "
                                       "(%2).")
        .arg(QDir::toNativeSeparators(m_stageName), systemReason(error));
}

// Gives the new file what the older one has besides its bytes; false where
// the user may not give it all (or a second name would keep the older bytes).
bool ReplacementFile::keepsAll(int older, const struct stat &info)
{
    struct stat mine;
    if (info.st_nlink != 1 || m_stage != m_folder || ::fstat(m_fd, &mine) != 0)
        return false;
    // The owner only where it is the user's (or by root), the group only
    // where the user is in it.
    if ((mine.st_uid != info.st_uid || mine.st_gid != info.st_gid)
        && ::fchown(m_fd, mine.st_uid == info.st_uid ? uid_t(-1) : info.st_uid,
                    mine.st_gid == info.st_gid ? gid_t(-1) : info.st_gid)
            != 0)
        return false;
    // The ACL before the mode, so that a mode never opens the mask of one
    // the folder gave; after the owner, as a change of owner drops the
    // set-id bits.
    if (!copyAttributes(older, m_fd) || !setMode(m_fd, info.st_mode & 07777)
        || ::fstat(m_fd, &mine) != 0)
        return false;
    return mine.st_uid == info.st_uid && mine.st_gid == info.st_gid
        && (mine.st_mode & 07777) == (info.st_mode & 07777);
}

// A named new file without an older one gets what the system gives a file
// made in its folder: the folder's default ACL, as a file made with 0666
// gets it, else the mode 0666 less the umask.
bool ReplacementFile::takeNewFileMode()
{
    bool ok = false;
    QByteArray acl = attributeValue(descriptorName(m_folder), "system.posix_acl_default", &ok);
    if (!ok || acl.size() < 4)
        return setMode(m_fd, 0666 & ~currentUmask());
    const auto tagAt = [&acl](int at) { return qFromLittleEndian<quint16>(acl.constData() + at); };
    bool masked = false;
    for (int at = 4; at + 8 <= acl.size(); at += 8)
        masked = masked || tagAt(at) == Mask;
    for (int at = 4; at + 8 <= acl.size(); at += 8) {
        const int tag = tagAt(at);
        if (tag == UserObj || tag == Other || tag == Mask || (tag == GroupObj && !masked)) {
            const quint16 permissions = qFromLittleEndian<quint16>(acl.constData() + at + 2) & 6;
            qToLittleEndian(permissions, acl.data() + at + 2);
        }
    }
    return ::fsetxattr(m_fd, "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0)
        == 0;
}

// The copy of the older bytes that a write in place keeps until the new
// bytes are on the disk.
struct OlderCopy
{
    OlderCopy() = default;
    OlderCopy(const OlderCopy &) = delete;
    OlderCopy &operator=(const OlderCopy &) = delete;
    ~OlderCopy()
    {
        if (folder >= 0)
            ::close(folder);
    }
    void remove()
    {
        for (QByteArray *each : {&temporary, &name}) {
            if (!each->isEmpty())
                ::unlinkat(folder, each->constData(), 0);
            each->clear();
        }
    }

    int folder = -1; // held
    QByteArray temporary; // its name while it is written, where it needs one
    QByteArray name; // the name that says it holds the older bytes, once it does
    QString path; // for messages
    QByteArray token; // of the save: the file's mark and the copy carry it
};

QString olderCopiesFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/older-files");
}

// Writes and syncs a whole copy of the older file open on older, with its
// name in its folder: beside it, else (its folder takes no new file) in the
// user's cache folder. It is written unnamed (or under a short temporary
// name) and takes the name that says it holds the older bytes only once it
// does, on the disk. False, with errorString(), where it could not be kept:
// nothing of it is left then.
bool ReplacementFile::keepOlderCopy(int older, const struct stat &info, OlderCopy *copy)
{
    QString where = QFileInfo(m_target).absolutePath();
    QByteArray name = besideCopyName(m_leaf);
    copy->folder = ::fcntl(m_folder, F_DUPFD_CLOEXEC, 0);
    int fd = copy->folder >= 0 ? newFileIn(copy->folder, 0600, &copy->temporary) : -1;
    int error = errno;
    const bool beside = fd >= 0;
    if (!beside && copy->folder >= 0 && (error == EACCES || error == EPERM || error == EROFS)) {
        ::close(copy->folder);
        copy->folder = -1;
        where = olderCopiesFolder();
        name = cachedCopyName(m_leaf, QFile::encodeName(m_target));
        if (makePrivateFolder(where)) {
            copy->folder
                = ::open(QFile::encodeName(where).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (copy->folder >= 0)
                fd = newFileIn(copy->folder, 0600, &copy->temporary);
        }
        error = errno;
    }
    const Descriptor out(fd);
    QString reason;
    if (fd < 0 || copy->folder < 0) {
        reason = systemReason(error);
    } else {
        // Nothing the folder gives new files: the copy is the user's alone,
        // or, beside the file, readable as the file is.
        const bool ownAccess = dropInheritedAcl(fd);
        reason = copyOlderBytes(older, info.st_size, fd);
        if (reason.isEmpty())
            ::fsetxattr(fd, copyTokenName, copy->token.constData(), size_t(copy->token.size()), 0);
        if (reason.isEmpty() && beside && ownAccess)
            shareAsOlder(fd, older, info);
        if (reason.isEmpty() && syncToDisk(fd, &reason)) {
            const QByteArray temporary = copy->temporary;
            if (nameUnreplacing(copy->folder, fd, temporary, name, &copy->name)) {
                copy->temporary.clear();
                copy->path = where + QLatin1Char('/') + QFile::decodeName(copy->name);
                if (syncFolder(copy->folder, &reason))
                    return true;
            } else {
                reason = systemReason(errno);
            }
        }
        copy->remove();
    }
    m_error = QCoreApplication::translate(
                  "FileWrite",
                  "A copy of the older file could not be kept in %1 (%2): the file "
                  "is not written.")
                  .arg(QDir::toNativeSeparators(where), reason);
    return false;
}

bool ReplacementFile::writeInPlace(const struct stat *older)
{
    // Read too: its bytes are copied first.
    const Descriptor out(
        ::openat(m_folder, m_leaf.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (out.get() < 0)
        return fail(errno);
    struct stat now;
    if (::fstat(out.get(), &now) != 0)
        return fail(errno);
    if (!older || !S_ISREG(now.st_mode) || now.st_dev != older->st_dev
        || now.st_ino != older->st_ino) {
        m_error = anotherFileTookTheName();
        return false;
    }
    // One save in place of a file at a time: the kernel's lock on the file
    // itself, which goes with its holder however it ends. A second save
    // would mix its bytes with the first one's, or copy a mix as the older
    // bytes.
    if (::flock(out.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        m_error = anotherSaveUnderWay();
        return false;
    }
    struct stat staged;
    if (::fstat(m_fd, &staged) != 0)
        return fail(errno);
    const off_t size = staged.st_size;
    // A save of it cut off earlier left it a mix: the copy that save kept
    // holds its older bytes, whole; a copy of the mix would hold no one's.
    const SaveMark standing = readMark(descriptorName(out.get()));
    // The older bytes kept, the file marked and the room for the new ones
    // found before the first byte is written: where any fails, the file is
    // as it was.
    OlderCopy copy;
    copy.token = randomPart() + randomPart();
    if (standing.state != SaveMark::Standing) {
        if (!keepOlderCopy(out.get(), now, &copy))
            return false;
        SaveMark mark;
        mark.token = copy.token;
        mark.keeper = ::geteuid();
        mark.copy = QFile::encodeName(copy.path);
        const int error = writeMark(out.get(), mark);
        // A file system that keeps no marks (FAT) names the copy by the
        // file's name alone.
        if (error != 0 && error != ENOTSUP) {
            copy.remove();
            m_error = QCoreApplication::translate(
                          "FileWrite",
                          "The file could not be marked as being saved (%1): it is not written.")
                          .arg(systemReason(error));
            return false;
        }
    }
    const QString kept
        = standing.state == SaveMark::Standing ? QFile::decodeName(standing.copy) : copy.path;
    m_error = roomForOverwrite(out.get(), size);
    if (!m_error.isEmpty()) {
        if (standing.state != SaveMark::Standing) {
            ::fremovexattr(out.get(), saveMarkName);
            copy.remove();
        }
        return false;
    }
    QString reason = copyBytes(m_fd, out.get());
    if (reason.isEmpty() && ::ftruncate(out.get(), size) != 0)
        reason = systemReason(errno);
    if (reason.isEmpty())
        syncToDisk(out.get(), &reason);
    if (!reason.isEmpty()) {
        // The mark and the copy stay: the file may hold part of the new bytes.
        m_error = QCoreApplication::translate(
                      "FileWrite",
                      "The file could not be written whole (%1): its older bytes are kept in %2.")
                      .arg(reason, QDir::toNativeSeparators(kept));
        return false;
    }
    // Whole now: the copy goes only once the mark is gone, so that no mark
    // names a copy taken away. An earlier save's copy stays (the log named it).
    if (::fremovexattr(out.get(), saveMarkName) == 0 || errno == ENODATA || errno == ENOTSUP)
        copy.remove();
    discard();
    return true;
}

namespace {

// The copies of the older bytes of a file (leaf in a held folder, its path
// target) that saves of it left when they were interrupted: beside it, and
// in the user's cache folder.
QStringList leftCopies(int folder, const QByteArray &leaf, const QString &target)
{
    const Descriptor file(::openat(folder, leaf.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const SaveMark mark = file.get() < 0 ? SaveMark() : readMark(descriptorName(file.get()));
    if (mark.state == SaveMark::Standing) {
        const QString copy = markedCopy(mark).copy;
        return copy.isEmpty() ? QStringList() : QStringList {copy};
    }
    if (mark.state == SaveMark::None)
        return QStringList();
    QStringList copies = copiesIn(folder, QFileInfo(target).absolutePath(), besideCopyName(leaf));
    const QString cache = olderCopiesFolder();
    if (!cache.isEmpty()) {
        const Descriptor held(
            ::open(QFile::encodeName(cache).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        copies += copiesIn(held.get(), cache, cachedCopyName(leaf, QFile::encodeName(target)));
    }
    return copies;
}

} // namespace

QStringList olderCopiesOf(const QString &fileName)
{
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    return held.folder.get() < 0
        ? QStringList()
        : leftCopies(held.folder.get(), held.leaf, QFile::decodeName(held.path));
}

namespace {

// A line naming a copy of a file's older bytes, and whose it is where the
// user may not read it.
QString copyLine(const QString &copy, const QString &keeper)
{
    const QString where = QDir::toNativeSeparators(copy);
    return keeper.isEmpty()
        ? QCoreApplication::translate("FileWrite",
                                      "The older bytes of this file, kept by a save of it that "
                                      "was interrupted, are in %1.")
              .arg(where)
        : QCoreApplication::translate("FileWrite",
                                      "The older bytes of this file, kept by a save of it that "
                                      "was interrupted, are in %1, a copy of %2's that you may "
                                      "not read: ask %2 for it.")
              .arg(where, keeper);
}

CutOffSave cutOffSaveOf(const HeldName &held)
{
    const Descriptor file(held.folder.get() < 0 ? -1
                                                : ::openat(held.folder.get(), held.leaf.constData(),
                                                           O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const SaveMark mark = file.get() < 0 ? SaveMark() : readMark(descriptorName(file.get()));
    return mark.state == SaveMark::Standing ? markedCopy(mark) : CutOffSave();
}

} // namespace

CutOffSave cutOffSave(const QString &fileName)
{
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    return cutOffSaveOf(held);
}

bool markCutOffSave(const QString &fileName, const QString &copy, QString *reason)
{
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    if (held.folder.get() < 0) {
        if (reason)
            *reason = held.refusal;
        return false;
    }
    const Descriptor file(::openat(held.folder.get(), held.leaf.constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    SaveMark mark;
    mark.token = randomPart() + randomPart();
    mark.keeper = ::geteuid();
    mark.copy = QFile::encodeName(QFileInfo(copy).absoluteFilePath());
    const int error = file.get() < 0 ? errno : writeMark(file.get(), mark);
    if (error != 0) {
        if (reason)
            *reason = systemReason(error);
        return false;
    }
    ::setxattr(mark.copy.constData(), copyTokenName, mark.token.constData(),
               size_t(mark.token.size()), 0);
    return true;
}

QString withOlderCopies(const QString &refusal, const QString &fileName)
{
    QString text = refusal;
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    const CutOffSave save = cutOffSaveOf(held);
    const QStringList copies = save.cutOff ? QStringList(save.copy)
        : held.folder.get() < 0
        ? QStringList()
        : leftCopies(held.folder.get(), held.leaf, QFile::decodeName(held.path));
    for (const QString &copy : copies)
        if (!copy.isEmpty())
            text += QLatin1Char('\n') + copyLine(copy, save.keeper);
    return text;
}

QString cutOffSaveNotice(const QString &fileName)
{
    HeldName held;
    holdName(QFile::encodeName(fileName), &held);
    takeAwayStagedLeftovers(held.folder.get());
    const CutOffSave save = cutOffSaveOf(held);
    if (!save.cutOff)
        return QString();
    const QString text = QCoreApplication::translate(
        "FileWrite",
        "A save of this file was cut off: it may hold part of the new bytes and part of its "
        "older ones.");
    return save.copy.isEmpty() ? text + QLatin1Char('\n')
            + QCoreApplication::translate("FileWrite",
                                          "The copy of its older bytes that the save kept is "
                                          "gone.")
                               : text + QLatin1Char('\n') + copyLine(save.copy, save.keeper);
}

// Copies that earlier saves of the file left when they were interrupted stay
// where they are (they may hold the only whole older bytes): the log says
// where, at every save, until the user takes them away.
void ReplacementFile::reportLeftCopies() const
{
    for (const QString &copy : leftCopies(m_folder, m_leaf, m_target))
        qWarning("The older bytes of %s, kept by a save of it that was interrupted, are in %s.",
                 qPrintable(QDir::toNativeSeparators(m_target)),
                 qPrintable(QDir::toNativeSeparators(copy)));
}

// The new file, named m_named, takes the target's name; then the folder is
// synced. An older file is exchanged with it, so that where the disk does not
// confirm the folder it is put back; until then it is a copy of the older
// bytes, named as one at once, so that a save cut off meanwhile leaves it
// where later saves find it.
bool ReplacementFile::rename(const struct stat *older)
{
    QString reason;
    // Held while it has the short name, so that no other save takes it for
    // one a killed save left.
    const Descriptor olderHeld(older ? ::openat(m_folder, m_leaf.constData(),
                                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                                     : -1);
    if (olderHeld.get() >= 0)
        ::flock(olderHeld.get(), LOCK_EX | LOCK_NB);
    if (older
        && ::renameat2(m_folder, m_named.constData(), m_folder, m_leaf.constData(), RENAME_EXCHANGE)
            == 0) {
        struct stat swapped;
        const bool same
            = ::fstatat(m_folder, m_named.constData(), &swapped, AT_SYMLINK_NOFOLLOW) == 0
            && swapped.st_dev == older->st_dev && swapped.st_ino == older->st_ino;
        QByteArray kept; // the older file's name now
        if (!same || !nameUnreplacing(m_folder, -1, m_named, besideCopyName(m_leaf), &kept))
            kept = m_named;
        // Until the folder is on the disk, the file in place names the older
        // one as its copy, as a write in place does.
        bool marked = false;
        if (same && kept != m_named) {
            SaveMark mark;
            mark.token = randomPart() + randomPart();
            mark.keeper = ::geteuid();
            mark.copy
                = QFile::encodeName(QFileInfo(m_target).absolutePath() + QLatin1Char('/')) + kept;
            marked = writeMark(m_fd, mark) == 0;
        }
        if (same && syncFolder(m_folder, &reason)) {
            if (marked)
                ::fremovexattr(m_fd, saveMarkName);
            ::unlinkat(m_folder, kept.constData(), 0);
            m_named.clear();
            discard();
            return true;
        }
        if (marked)
            ::fremovexattr(m_fd, saveMarkName);
        // Its short name again before it is put back: the name of a copy
        // never holds the new bytes.
        if (kept != m_named
            && ::renameat2(m_folder, kept.constData(), m_folder, m_named.constData(),
                           RENAME_NOREPLACE)
                == 0)
            kept = m_named;
        if (::renameat2(m_folder, kept.constData(), m_folder, m_leaf.constData(), RENAME_EXCHANGE)
            != 0) {
            m_error
                = QCoreApplication::translate(
                      "FileWrite",
                      "The disk did not confirm the file's folder (%1): its older bytes are "
                      "kept in %2.")
                      .arg(reason.isEmpty() ? systemReason(errno) : reason,
                           QDir::toNativeSeparators(QFileInfo(m_target).absolutePath()
                                                    + QLatin1Char('/') + QFile::decodeName(kept)));
            m_named.clear();
            return false;
        }
        m_named = kept; // the new file, dropped with it
        m_error = same ? QCoreApplication::translate(
                             "FileWrite",
                             "The disk did not confirm the file's folder (%1): the older file "
                             "is kept.")
                             .arg(reason)
                       : anotherFileTookTheName();
        return false;
    }
    // A file system that cannot exchange names (or no older file): renamed.
    if (::renameat(m_folder, m_named.constData(), m_folder, m_leaf.constData()) != 0)
        return fail(errno);
    m_named.clear();
    if (syncFolder(m_folder, &reason)) {
        discard();
        return true;
    }
    if (!older) {
        // Taken away again where it is still the new file: no file, as before.
        struct stat placed, mine;
        if (::fstatat(m_folder, m_leaf.constData(), &placed, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstat(m_fd, &mine) == 0 && placed.st_dev == mine.st_dev
            && placed.st_ino == mine.st_ino)
            ::unlinkat(m_folder, m_leaf.constData(), 0);
        m_error = QCoreApplication::translate(
                      "FileWrite",
                      "The disk did not confirm the file's folder (%1): the file is not written.")
                      .arg(reason);
    } else {
        m_error = QCoreApplication::translate("FileWrite",
                                              "The disk did not confirm the file's folder (%1): "
                                              "after a power cut the file may hold its older "
                                              "bytes.")
                      .arg(reason);
    }
    return false;
}

bool ReplacementFile::commit(const std::function<bool()> &mayReplace)
{
    if (m_fd < 0 || m_folder < 0)
        return false;
    if (!syncToDisk(m_fd, &m_error))
        return false;
    if (mayReplace && !mayReplace()) {
        m_error.clear();
        return false;
    }
    reportLeftCopies();
    // The file in the held folder now, not followed if it became a link.
    const Descriptor older(::openat(m_folder, m_leaf.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    const bool regular
        = older.get() >= 0 && ::fstat(older.get(), &info) == 0 && S_ISREG(info.st_mode);
    if (m_inPlace || (regular && !keepsAll(older.get(), info)))
        return writeInPlace(regular ? &info : nullptr);
    if (!regular && !m_named.isEmpty() && !takeNewFileMode())
        return fail(errno);
    if (m_named.isEmpty()) {
        // Named only for the moment of the rename, so nothing is left named
        // should the program end before.
        const QByteArray entry = descriptorName(m_fd);
        const int linked = tryShortNames(&m_named, [this, &entry](const QByteArray &name) {
            return ::linkat(AT_FDCWD, entry.constData(), m_folder, name.constData(),
                            AT_SYMLINK_FOLLOW);
        });
        if (linked != 0) {
            const int error = errno;
            m_named.clear();
            return fail(error);
        }
    }
    return rename(regular ? &info : nullptr);
}

InPlaceFile::InPlaceFile(const QString &fileName)
    : m_target(fileName)
{
    HeldName held;
    struct stat seen;
    if (!holdWritable(fileName, &held, &seen)) {
        m_error = held.refusal;
        return;
    }
    m_target = QFile::decodeName(held.path);
    if (!S_ISREG(seen.st_mode)) {
        m_error = systemReason(seen.st_mode == 0 ? ENOENT : EINVAL);
        return;
    }
    const int folder = held.folder.get();
    const char *leaf = held.leaf.constData();
    Descriptor fd(::openat(folder, leaf, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now;
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0) {
        m_error = systemReason(errno);
        return;
    }
    if (now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) {
        m_error = anotherFileTookTheName();
        return;
    }
    // Not into a file that a save writes in place now: the two would mix.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        m_error = anotherSaveUnderWay();
        return;
    }
    m_fd = fd.release();
    m_path = QFile::decodeName(descriptorName(m_fd));
}

InPlaceFile::~InPlaceFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
