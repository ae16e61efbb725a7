#ifndef FILEBYTES_H
#define FILEBYTES_H

// Whole-file reads and writes for checking what a test's code wrote.

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces the file's content; false when any of it could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

#endif // FILEBYTES_H
