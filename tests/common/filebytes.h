#ifndef FILEBYTES_H
#define FILEBYTES_H

// Whole-file reads and writes for checking what a test's code wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Replaces the file's content; false when any of it could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// Sets the file's modification time an hour back, so that a write now shows
// in its time even where the file system's clock moves in steps of
// milliseconds; false when it cannot be set.
bool backdateFile(const QString &path);
// Every entry of the folder, hidden ones included, by name: what a writer
// left beside its file.
QStringList folderEntries(const QString &folder);
// The key=value lines of one group of a settings file, in file order.
QStringList settingsGroupLines(const QString &path, const QString &group);

#endif // FILEBYTES_H
