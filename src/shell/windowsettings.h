#ifndef WINDOWSETTINGS_H
#define WINDOWSETTINGS_H

// Window geometry in the settings file and the read-modify-write access
// that every window uses.

#include <QString>

class IniFile;
class QRect;
class QSize;
class QWidget;

// The size a window or dialog opens at when no size is stored for it: the
// size its layout asks for (the whole content of a scroll panel among it), at
// least the size its form gives it, no larger than the available area, and
// never below its minimum. So a scroll panel scrolls only what the screen
// cannot hold, and content that grows with the fonts is not cut to the form.
QSize openingSize(QWidget *window, const QRect &available);
// The same on the available area of the screen it opens on (its parent's
// window's, else the primary screen), less the frame the window manager puts
// around windows.
QSize openingSize(QWidget *window);

// Gives a window or dialog its opening size, unless it was given one or a
// stored size already (placed from the settings, restoreSize): every dialog
// run through the dialog seam passes here.
void sizeForOpening(QWidget *window);
// Gives a window a size kept by its caller (grown to its minimum); it then
// keeps that size when it opens.
void restoreSize(QWidget *window, const QSize &stored);

// Moves, sizes and shows a module window from the geometry stored in its
// group: its opening size centred on the desktop when none is stored.
void showFromSettings(QWidget *window, const QString &group);

// Moves and sizes a window from win_pos and win_size of the current group:
// its opening size centred on the desktop when none is stored.
void placeFromSettings(QWidget *window, const IniFile &ini);

// Writes win_pos and win_size of a dialog into the current group.
void writeDialogGeometry(IniFile &ini, const QWidget *dialog);

// Writes win_max, and win_pos and win_size when the window is in its normal
// state, into the current group. A minimised window writes nothing.
void writeWindowGeometry(IniFile &ini, const QWidget *window);

// Moves and sizes a dialog from the position and size stored under posKey
// and sizeKey of the group: its opening size centred on the desktop when none is.
void placeDialog(QWidget *dialog, const QString &group, const QString &posKey,
                 const QString &sizeKey);
// Stores a dialog's position and size under posKey and sizeKey of the group,
// never over a settings file that exists but could not be read.
bool storeDialogGeometry(const QWidget *dialog, const QString &group, const QString &posKey,
                         const QString &sizeKey);

// Saves settings loaded with IniFile::loadForUpdate to the settings file.
// A file whose content could not be read is left alone; failures are logged.
bool saveSettings(IniFile &ini, bool readable);

#endif // WINDOWSETTINGS_H
