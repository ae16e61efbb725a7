#ifndef FILEWRITE_H
#define FILEWRITE_H

// Whole files written beside their name and renamed into place, so a failed
// write never leaves a half-written file or destroys the one it replaces.

#include <QByteArray>
#include <QString>

enum class FileWrite {
    Written,
    CannotOpen, // the file (or its temporary neighbour) could not be created
    CannotWrite // writing or renaming failed; an older file of that name is kept
};

FileWrite writeFileReplacing(const QString &fileName, const QByteArray &bytes);

// A copy of the file from, written beside to and renamed into place, read and
// written a piece at a time: a file of any size (a log of gigabytes) is
// copied whole without holding it in memory. CannotOpen when from cannot be
// read either.
FileWrite copyFileReplacing(const QString &from, const QString &to, qint64 piece = 1 << 20);

#endif // FILEWRITE_H
