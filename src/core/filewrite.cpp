#include "filewrite.h"

#include <QFile>
#include <QSaveFile>

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::CannotOpen;
    // QSaveFile::commit does not notice a failed flush of the last buffered
    // bytes: flush here, where a failure can be seen.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return FileWrite::CannotWrite;
    }
    return file.commit() ? FileWrite::Written : FileWrite::CannotWrite;
}

FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece)
{
    QFile source(from);
    if (piece <= 0 || !source.open(QIODevice::ReadOnly))
        return FileWrite::CannotOpen;
    QSaveFile file(to);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::CannotOpen;
    QByteArray buffer(int(qMin<qint64>(piece, 1 << 30)), Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0) {
            file.cancelWriting();
            return FileWrite::CannotWrite;
        }
        if (got == 0)
            break;
        if (file.write(buffer.constData(), got) != got) {
            file.cancelWriting();
            return FileWrite::CannotWrite;
        }
    }
    if (!file.flush()) {
        file.cancelWriting();
        return FileWrite::CannotWrite;
    }
    return file.commit() ? FileWrite::Written : FileWrite::CannotWrite;
}
