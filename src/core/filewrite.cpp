#include "filewrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    // Not a QSaveFile: its commit() syncs once more after commitSaveFile's
    // checked sync, which doubles the time a writer under a lock holds it.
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
    QString reason;
    const QString target = replacedFile(fileName, &reason);
    if (target.isEmpty())
        return reason;
    const QByteArray name = QFile::encodeName(target);
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return qt_error_string(EISDIR);
        if (::access(name.constData(), W_OK) != 0)
            return qt_error_string(errno);
    }
    // The writer's own first step: a new file in the folder the name leads to.
    const std::unique_ptr<ReplacementFile> file
        = ReplacementFile::ownIn(QFileInfo(target).absolutePath());
    return file->isOpen() ? QString() : file->errorString();
}

FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece)
{
    QFile source(from);
    if (piece <= 0 || !source.open(QIODevice::ReadOnly))
        return FileWrite::CannotOpen;
    QSaveFile file(to);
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

// A name beside the target whose length does not depend on the target's.
QString shortNameIn(const QString &folder)
{
    return QStringLiteral("%1/.vexa-%2.tmp")
        .arg(folder)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Up to 16 names are tried where one is taken; -1 with errno set otherwise.
template<typename Make> int tryShortNames(const QString &folder, QString *name, Make make)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = shortNameIn(folder);
        const int result = make(QFile::encodeName(*name));
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    return -1;
}

} // namespace

ReplacementFile::ReplacementFile(const QString &target)
    : m_target(target)
{
    m_target = replacedFile(target, &m_error);
    if (m_target.isEmpty()) {
        m_target = target;
        return;
    }
    openIn(QFileInfo(m_target).absolutePath());
}

std::unique_ptr<ReplacementFile> ReplacementFile::ownIn(const QString &folder)
{
    std::unique_ptr<ReplacementFile> file(new ReplacementFile);
    file->openIn(folder);
    return file;
}

void ReplacementFile::openIn(const QString &folder)
{
#ifdef O_TMPFILE
    m_fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
        // Linked and reopened through its descriptor's entry, which needs /proc.
        if (::access(QFile::encodeName(m_path).constData(), W_OK) == 0)
            return;
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }
#endif
    // File systems without unnamed files get a short name.
    m_fd = tryShortNames(folder, &m_named, [](const QByteArray &name) {
        return ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    });
    if (m_fd < 0) {
        const int error = errno;
        m_named.clear();
        fail(error);
        return;
    }
    m_path = m_named;
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::fail(int error)
{
    m_error = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

void ReplacementFile::discard()
{
    if (!m_named.isEmpty())
        ::unlink(QFile::encodeName(m_named).constData());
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
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool ReplacementFile::commit(const std::function<bool()> &mayReplace)
{
    if (m_fd < 0 || m_target.isEmpty())
        return false;
    if (!syncToDisk(m_fd, &m_error))
        return false;
    if (mayReplace && !mayReplace()) {
        m_error.clear();
        return false;
    }
    const QByteArray target = QFile::encodeName(m_target);
    struct stat older
    {
    };
    if (::stat(target.constData(), &older) == 0)
        ::fchmod(m_fd, older.st_mode & 07777);
    if (m_named.isEmpty()) {
        // Named only for the moment of the rename, so nothing is left named
        // should the program end before.
        const QByteArray entry = QFile::encodeName(m_path);
        const int linked = tryShortNames(QFileInfo(m_target).absolutePath(), &m_named,
                                         [&entry](const QByteArray &name) {
                                             return ::linkat(AT_FDCWD, entry.constData(), AT_FDCWD,
                                                             name.constData(), AT_SYMLINK_FOLLOW);
                                         });
        if (linked != 0) {
            const int error = errno;
            m_named.clear();
            return fail(error);
        }
    }
    if (std::rename(QFile::encodeName(m_named).constData(), target.constData()) != 0)
        return fail(errno);
    m_named.clear();
    ::close(m_fd);
    m_fd = -1;
    return true;
}
