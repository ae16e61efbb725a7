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

#endif // FILEWRITE_H
