#ifndef WINDOWSETTINGS_H
#define WINDOWSETTINGS_H

// Window geometry in the settings file. Changes to the file go through
// updateSettings (settingsupdate.h).

#include <QString>
#include <functional>

class IniFile;
class QWidget;

// Moves, sizes and shows a module window from the geometry stored in its
// group: its own size centred on the desktop when none is stored.
void showFromSettings(QWidget *window, const QString &group);

// Moves and sizes a window from win_pos and win_size of the current group:
// its own size centred on the desktop when none is stored.
void placeFromSettings(QWidget *window, const IniFile &ini);

// Writes win_pos and win_size of a dialog into the current group.
void writeDialogGeometry(IniFile &ini, const QWidget *dialog);

// Writes win_max, and win_pos and win_size when the window is in its normal
// state, into the current group. A minimised window writes nothing.
void writeWindowGeometry(IniFile &ini, const QWidget *window);

// Moves and sizes a dialog from the position and size stored under posKey
// and sizeKey of the group: its own size centred on the desktop when none is.
void placeDialog(QWidget *dialog, const QString &group, const QString &posKey,
                 const QString &sizeKey);
// Stores a dialog's position and size under posKey and sizeKey of the group,
// never over a settings file that exists but could not be read.
bool storeDialogGeometry(const QWidget *dialog, const QString &group, const QString &posKey,
                         const QString &sizeKey);
// Stores a dialog's geometry (writeDialogGeometry) in its group of the
// settings file as it is now: after the dialog closed, nothing else.
bool storeDialogGeometry(const QWidget *dialog, const QString &group);
// A window's close: its group of the settings file as it is now rebuilt from
// nothing (keys it no longer writes go), its geometry (writeWindowGeometry)
// and then what write sets into the group.
bool storeWindowGroup(const QWidget *window, const QString &group,
                      const std::function<void(IniFile &)> &write);

#endif // WINDOWSETTINGS_H
