#include "filewrite.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileWrite::CannotOpen;
    return commitSaveFile(file, file.write(bytes) == bytes.size()) ? FileWrite::Written
                                                                   : FileWrite::CannotWrite;
}

FileWrite writeImageReplacing(const QString &fileName, const QImage &image, const char *format)
{
    // Encoded whole before the file is touched: an image writer does not
    // report every failed write of its device.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return FileWrite::CannotWrite;
    buffer.close();
    return writeFileReplacing(fileName, bytes);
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
