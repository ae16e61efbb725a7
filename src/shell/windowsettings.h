#ifndef WINDOWSETTINGS_H
#define WINDOWSETTINGS_H

// Window geometry in the settings file. Changes to the file go through
// updateSettings (settingsupdate.h).
//
// A window opens where it was left: a stored position is the top-left point
// of the window's frame (QWidget::pos), and placing a window puts its frame's
// top-left point there, whatever frame the window manager adds and at any
// scale, so that opening and closing a window that was not moved stores the
// same numbers.

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class IniFile;
class QRect;
class QWidget;

// The size a window or dialog opens at when no size is stored for it: the
// size its layout asks for (the whole content of a scroll panel among it), at
// least the size its form gives it, no larger than the available area, and
// never below its minimum. So a scroll panel scrolls only what the screen
// cannot hold, and content that grows with the fonts is not cut to the form.
QSize openingSize(QWidget *window, const QRect &available);
// The same on the available area of the screen it is on (where it was placed
// or shown), else of the one it opens on (its parent's window's, else the
// primary screen), less the frame the window manager puts around windows.
// Every bound of a window's size is that screen's: placed from the settings,
// it is the screen of its stored place.
QSize openingSize(QWidget *window);

// Gives a window or dialog its opening size, unless it was given one or a
// stored size already (placed from the settings, KeptPlace::restore): every dialog
// run through the dialog seam passes here.
void sizeForOpening(QWidget *window);
// A window still at the size the program gave it (none was stored, the user
// did not resize it) takes the opening size its content asks for now (a
// recording's plots) on the screen it is on, never smaller, grown from where
// its frame's top-left point is and kept whole on that screen's available
// area. A window at the user's size stays as it is.
void fitToContent(QWidget *window);

// Where a window keeps a dialog while it lives and stores it in its own group
// (the labels manager, the statistics sheet): nothing until read from the
// settings or taken from the dialog, so a default size is a floor (the least
// size the dialog opens at), never a stored one, and a size only where the
// user gave the dialog one.
struct KeptPlace
{
    explicit KeptPlace(const QSize &leastSize = QSize())
        : floor(leastSize)
    {
    }

    // The top-left point of the frame and the size, as the dialog was left.
    std::optional<QPoint> position;
    std::optional<QSize> size;
    QSize floor;

    // From posKey and sizeKey of the current group, where stored.
    void read(const IniFile &ini, const QString &posKey, const QString &sizeKey);
    // Into the current group, only what is kept.
    void write(IniFile &ini, const QString &posKey, const QString &sizeKey) const;
    // Moves and sizes the dialog as every window is placed: at the kept size,
    // else its opening size and at least the floor; at the kept position,
    // else centred; its frame bounded to the available area.
    void restore(QWidget *dialog) const;
    // Takes where the closed dialog was left: its size only where it is the
    // user's (none where the dialog still has the one the program gave it).
    void keep(const QWidget *dialog);
};

// Moves, sizes and shows a module window from the geometry stored in its
// group: its opening size centred on the desktop when none is stored.
void showFromSettings(QWidget *window, const QString &group);

// Moves and sizes a window from win_pos and win_size of the current group:
// its opening size centred on the desktop when none is stored.
void placeFromSettings(QWidget *window, const IniFile &ini);
// The same from the keys posKey and sizeKey of the current group.
void placeFromSettings(QWidget *window, const IniFile &ini, const QString &posKey,
                       const QString &sizeKey);

// Moves a window that has no stored size (the launcher) to the position
// stored under posKey of the group, at its opening size: centred on the
// desktop when none is.
void placeAtStoredPosition(QWidget *window, const IniFile &ini, const QString &group,
                           const QString &posKey);

// Writes win_pos and win_size of a dialog into the current group. A size is
// stored only where the user chose it: a window or dialog still at the size
// the program chose for it, or never shown, writes none, so its next opening
// takes the size its contents need then, at that resolution and on that
// screen; one that shows a user's size bounded or grown for this screen (by
// the program, the window manager's answer to its placement, or a move to a
// screen of another scale) writes that user's size as it was. Its place the
// same way: one the program gave it for a stored place (bounded to this
// screen, moved off a screen that went) writes the stored place.
void writeDialogGeometry(IniFile &ini, const QWidget *dialog);

// Whether the window was ever shown: one that never was (a player never
// opened) has no place of its own to store.
bool wasShown(const QWidget *window);
// The same under posKey and sizeKey.
void writeDialogGeometry(IniFile &ini, const QWidget *dialog, const QString &posKey,
                         const QString &sizeKey);

// Writes win_max, and win_pos and win_size when the window is in its normal
// state, into the current group. A minimised window writes nothing.
void writeWindowGeometry(IniFile &ini, const QWidget *window);

// Moves and sizes a dialog from the position and size stored under posKey
// and sizeKey of the group: its opening size centred on the desktop when none is.
void placeDialog(QWidget *dialog, const QString &group, const QString &posKey,
                 const QString &sizeKey);
// Stores a dialog's position and size (the user's only, as writeDialogGeometry)
// under posKey and sizeKey of the group, never over a settings file that
// exists but could not be read.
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

// Moves a window so that its frame's top-left point lands on `frameTopLeft`
// (a stored position, already bounded to the screens by visibleGeometry).
// Once the window manager has framed the shown window, a frame that landed
// elsewhere is moved there.
void placeFrame(QWidget *window, const QPoint &frameTopLeft);
// Where a window without a stored position opens: centred on the desktop; a
// dialog on a monitor other than the primary one's, centred on its window's monitor.
QPoint defaultPosition(const QWidget *window, const QSize &size);

// Where a window was left, as a position key stores it: the top-left point
// of its frame, or the stored place the program placed it for (see
// writeDialogGeometry). A window never shown nor placed has no position
// (its pos() is a meaningless 0,0): `fallback` then.
QPoint leftPosition(const QWidget *window, const QPoint &fallback);
// Writes where a window was left (leftPosition) under key of the current
// group; a window with no position writes nothing, so the key keeps what it held.
void writePosition(IniFile &ini, const QString &key, const QWidget *window);

#endif // WINDOWSETTINGS_H
