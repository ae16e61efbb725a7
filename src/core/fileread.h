#ifndef FILEREAD_H
#define FILEREAD_H

// Files the program reads for itself (settings, display settings, label
// files, detection profiles), read whole into memory and parsed from there.
// A file counts as read only when every read succeeded: Qt's file reads take
// a read that fails after a first part for the end of the file and give that
// part as the whole, which a later save would then write over the file.
// Inline, so that the widget library, which links no data core, uses it too.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// What comes from outside (files, the names they hold, servers) is data: a
// name may lead anywhere. A reader opens only a regular file: a named pipe
// without a writer would block its open for good, a device or /proc file
// reads without end, a folder or a socket holds no file.

// Why a file of this type is no file to read; empty for a regular file.
inline QString notRegularFile(mode_t mode)
{
    const char *text = nullptr;
    if (S_ISREG(mode))
        return QString();
    if (S_ISFIFO(mode))
        text = QT_TRANSLATE_NOOP("FileRead", "It is a named pipe, not a file.");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        text = QT_TRANSLATE_NOOP("FileRead", "It is a device, not a file.");
    else if (S_ISDIR(mode))
        text = QT_TRANSLATE_NOOP("FileRead", "It is a folder, not a file.");
    else if (S_ISSOCK(mode))
        text = QT_TRANSLATE_NOOP("FileRead", "It is a socket, not a file.");
    else
        text = QT_TRANSLATE_NOOP("FileRead", "It is not a regular file.");
    return QCoreApplication::translate("FileRead", text);
}

// The one way the program opens a file it reads (or changes in place): name
// as the system takes it (QFile::encodeName), flags as for open(2) (O_RDONLY,
// O_RDWR, ...). Anything but a regular file is refused at once, not opened
// where its name shows what it is, and else opened without blocking
// (O_NONBLOCK for the open, cleared after it). The descriptor, or -1 with the
// reason when given.
inline int openRegularFile(const QByteArray &name, int flags, QString *reason = nullptr)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return -1;
    };
    struct stat info;
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return refuse(notRegularFile(info.st_mode));
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // Put in place between the look and the open (a socket gives ENXIO).
        if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return refuse(notRegularFile(info.st_mode));
        return refuse(qt_error_string(error));
    }
    // The name may have been changed between the look and the open.
    QString why;
    if (::fstat(fd, &info) != 0)
        why = qt_error_string(errno);
    else if (!S_ISREG(info.st_mode))
        why = notRegularFile(info.st_mode);
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = qt_error_string(errno);
    if (why.isEmpty())
        return fd;
    ::close(fd);
    return refuse(why);
}

// As above for reading, into a QFile that owns the descriptor.
inline bool openRegularFile(QFile &file, const QString &fileName, QIODevice::OpenMode mode,
                            QString *reason = nullptr)
{
    const int fd = openRegularFile(QFile::encodeName(fileName), O_RDONLY, reason);
    if (fd < 0)
        return false;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    if (reason)
        *reason = file.errorString();
    ::close(fd);
    return false;
}

// A file the program hands by name to a library that opens it itself (a
// video to the media back end): opened and checked as above and held open
// while the library may use it, and named to it by the descriptor
// (/proc/self/fd/N), so that the library opens the file that was checked,
// whatever the name holds by then. Where the system has no such names, the
// checked name is handed on.
class HeldRegularFile
{
public:
    HeldRegularFile() = default;
    explicit HeldRegularFile(const QString &fileName, QString *reason = nullptr)
        : m_fd(openRegularFile(QFile::encodeName(fileName), O_RDONLY, reason))
    {
        if (m_fd < 0)
            return;
        const QByteArray byDescriptor = "/proc/self/fd/" + QByteArray::number(m_fd);
        struct stat held, named;
        const bool sameFile = ::fstat(m_fd, &held) == 0
            && ::stat(byDescriptor.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino;
        m_name = sameFile ? QFile::decodeName(byDescriptor) : fileName;
    }
    ~HeldRegularFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldRegularFile(HeldRegularFile &&other) noexcept { swap(other); }
    HeldRegularFile &operator=(HeldRegularFile &&other) noexcept
    {
        HeldRegularFile(std::move(other)).swap(*this);
        return *this;
    }
    HeldRegularFile(const HeldRegularFile &) = delete;
    HeldRegularFile &operator=(const HeldRegularFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The name to hand to the library; empty when the file was refused.
    const QString &name() const { return m_name; }

private:
    void swap(HeldRegularFile &other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        m_name.swap(other.m_name);
    }

    int m_fd = -1;
    QString m_name;
};

enum class FileRead {
    Read,
    CannotOpen, // missing, no permission, not a regular file
    CannotRead, // a read failed; nothing of the file is given
    TooLarge // more than the reader's limit: no file of its kind
};

// The whole content of fileName into *bytes, read through the system's own
// calls. A file larger than limit bytes (below 2 GiB) is not read. On
// failure *bytes is empty and reason, when given, says why (the system's
// reason where it gave one).
inline FileRead readFileBytes(const QString &fileName, qint64 limit, QByteArray *bytes,
                              QString *reason = nullptr)
{
    bytes->clear();
    QFile file;
    if (!openRegularFile(file, fileName, QIODevice::ReadOnly | QIODevice::Unbuffered, reason))
        return FileRead::CannotOpen;
    const auto tooLarge = [&] {
        if (reason)
            *reason = QStringLiteral("the file holds more than %1 bytes").arg(limit);
        return FileRead::TooLarge;
    };
    limit = qBound<qint64>(0, limit, (qint64(1) << 31) - 64);
    if (file.size() > limit)
        return tooLarge();
    // Room for the file as it is now and a byte more, so that the end shows
    // as an empty read; a file that grows meanwhile gets more room.
    QByteArray data;
    data.resize(int(qMax<qint64>(file.size(), 4095) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                return tooLarge();
            data.resize(int(qMin<qint64>(2 * got, limit + 1)));
        }
        const ssize_t n = ::read(file.handle(), data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (reason)
                *reason = qt_error_string(errno);
            return FileRead::CannotRead;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > limit)
        return tooLarge();
    data.resize(int(got));
    *bytes = data;
    return FileRead::Read;
}

#endif // FILEREAD_H
