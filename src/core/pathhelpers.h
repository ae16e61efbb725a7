#ifndef PATHHELPERS_H
#define PATHHELPERS_H

// Per-user folders, paths relative to a file, and window placement.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class QScreen;

// The per-user writable data folder where the settings folder lives.
QString roamingDataFolder();
// The same rule on a given generic data folder: a trailing "Local" becomes "Roaming".
QString roamingDataFolder(const QString &genericDataFolder);
// Where file dialogs start: the user's documents folder, or the home folder
// where there is none (a dialog given a missing folder offers its name as a file).
QString documentsFolder();

// path taken relative to the folder of baseFile; an absolute path is returned as it came.
QString absoluteFilePath(const QString &baseFile, const QString &path);
// target written relative to the folder of baseFile.
QString relativeFilePath(const QString &baseFile, const QString &target);
// True when both paths name the same file, through links and "..", also a
// file that does not exist yet.
bool isSameFile(const QString &a, const QString &b);
// fileName with "." and the suffix appended when its name has no suffix at all.
QString withDefaultSuffix(const QString &fileName, const QString &suffix);
// A name beside the file: its folder, its name up to the first '.' and the tail.
QString besideFile(const QString &file, const QString &tail);

// Top-left point of a window of that size centred on the primary screen.
QPoint centeredPosition(const QSize &size);
QPoint centeredPosition(const QSize &size, const QRect &desktop);
// The screen a rectangle lies on most, by the screens' whole areas (a panel's
// room counts); none where it meets no screen.
const QScreen *screenOf(const QRect &rect);
// Where a window stored with that rectangle opens: on the screen it lies on
// most (screenOf), no larger than that screen's available area and moved to
// lie whole on it; one that meets no screen (a monitor since unplugged, a
// hand-edited position) centred on the primary screen.
QRect visibleGeometry(const QRect &stored);
// The same rule on the screens' available areas, the primary one first.
QRect visibleGeometry(const QRect &stored, const QVector<QRect> &screens);

#endif // PATHHELPERS_H
