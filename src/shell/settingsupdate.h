#ifndef SETTINGSUPDATE_H
#define SETTINGSUPDATE_H

// Several windows, and several runs of the program started from a file
// manager, share the settings file and the display-settings file. A change to
// either is one short step: take the file's lock, read the file as it is now,
// set only what this action writes, save, release. A copy of the file read
// before a dialog and saved after it would put back everything another run
// saved meanwhile; two saves without the lock would lose one of them.
//
// A window never waits long for the lock: where another run keeps it beyond
// a moment, what the change set (on the file as it is then) is kept and made
// again on the file by a thread of this run as soon as it gets the lock. It
// waits as long as the lock keeps changing hands; a change that could not be
// saved (the file unreadable, a failed write, one run keeping the lock) goes
// to the failure reporter with the reason. Until then every read of the file
// in this run (IniFile::load) sees the change, so a window that opens
// meanwhile does not write back an older value. A run asked to end by a
// signal meanwhile ends once the changes are saved or reported.

#include <QString>
#include <functional>

class IniFile;

// Sets what the action writes into the file as it is now. It runs with the
// lock held, on the calling thread: no dialog, no event loop.
using SettingsChange = std::function<void(IniFile &)>;

// Changes the settings file (AppConfig::configFile).
bool updateSettings(const SettingsChange &change);

// Changes the settings-syntax file at path. The change runs only when the
// file was read whole (or it is missing or empty, and is created). True when
// it was saved, or handed to the thread that saves it once the lock is free;
// false, reported, when the file exists but could not be read (it is left as
// it is) or writing failed. saved, when given, gets the document the change
// made (also when writing it failed; the file as read then plus the change,
// when it was handed on).
bool updateSettingsFile(const QString &path, const SettingsChange &change,
                        IniFile *saved = nullptr);

// Hears of every change that could not be saved: the file and the reason.
// It may be called from the saving thread. Without one, a log line only.
using SettingsFailureReporter = std::function<void(const QString &path, const QString &reason)>;
void setSettingsFailureReporter(const SettingsFailureReporter &reporter);

// Waits until every change handed on was saved or reported (the program's
// end: one run keeping the lock makes it wait no longer than a change does).
void finishSettingsUpdates();

#endif // SETTINGSUPDATE_H
