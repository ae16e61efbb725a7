#ifndef FILEWRITE_H
#define FILEWRITE_H

// Whole files written beside their name and renamed into place, so a failed
// write never leaves a half-written file or destroys the one it replaces.
// Every QSaveFile of the program takes its place through commitSaveFile.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class QImage;

enum class FileWrite {
    Written,
    CannotOpen, // the file (or its temporary neighbour) could not be created
    CannotWrite // writing or renaming failed; an older file of that name is kept
};

// Puts a QSaveFile's new file in place of the older one. QSaveFile holds up
// to 16 KiB in its buffer and commit() does not see a failed write of that
// last piece (a full disk would leave a file emptied or cut): it is flushed
// here first. When the flush, an earlier write or the caller (complete false)
// failed, the new file is dropped and the older one kept. True only when the
// new file took its place; on failure reason, when given, gets the file's
// error text (why a write, the flush or the rename failed).
// Inline, so that the widget library, which links no data core, uses it too.
inline bool commitSaveFile(QSaveFile &file, bool complete = true, QString *reason = nullptr)
{
    if (!file.isOpen())
        return false;
    // A flush that wrote part of the buffer is tried once more: the rest
    // then goes, or fails with the system's reason (a part written gives none).
    if (!complete || !(file.flush() || file.flush())) {
        if (reason)
            *reason = file.errorString();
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

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes);

// A picture encoded in memory in the format ("PNG", "JPEG", ...) and written
// through writeFileReplacing; CannotWrite also when it could not be encoded.
FileWrite writeImageReplacing(const QString &fileName, const QImage &image, const char *format);

// A copy of the file from, written beside to and renamed into place, read and
// written a piece at a time: a file of any size (a log of gigabytes) is
// copied whole without holding it in memory. CannotOpen when from cannot be
// read either.
FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece = 1 << 20);

#endif // FILEWRITE_H
