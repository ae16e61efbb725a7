#ifndef FILEREAD_H
#define FILEREAD_H

// Files the program reads for itself (settings, display settings, label
// files, detection profiles), read whole into memory and parsed from there.
// A file counts as read only when every read succeeded: Qt's file reads take
// a read that fails after a first part for the end of the file and give that
// part as the whole, which a later save would then write over the file.
// Inline, so that the widget library, which links no data core, uses it too.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <unistd.h>

enum class FileRead {
    Read,
    CannotOpen, // missing, a folder, no permission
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (reason)
            *reason = file.errorString();
        return FileRead::CannotOpen;
    }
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
