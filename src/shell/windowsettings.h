#ifndef WINDOWSETTINGS_H
#define WINDOWSETTINGS_H

// Window geometry in the settings file and the read-modify-write access
// that every window uses.

#include <QString>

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

// Saves settings loaded with IniFile::loadForUpdate to the settings file.
// A file whose content could not be read is left alone; failures are logged.
bool saveSettings(IniFile &ini, bool readable);

#endif // WINDOWSETTINGS_H
