#ifndef SETTINGSUPDATE_H
#define SETTINGSUPDATE_H

// Several windows, and several runs of the program started from a file
// manager, share the settings file and the display-settings file. A change to
// either is one short step: take the file's lock, read the file as it is now,
// set only what this action writes, save, release. A copy of the file read
// before a dialog and saved after it would put back everything another run
// saved meanwhile; two saves without the lock would lose one of them.

#include <QString>
#include <functional>

class IniFile;

// Sets what the action writes into the file as it is now. It runs with the
// lock held: no dialog, no event loop.
using SettingsChange = std::function<void(IniFile &)>;

// Changes the settings file (AppConfig::configFile).
bool updateSettings(const SettingsChange &change);

// Changes the settings-syntax file at path. The change runs only when the
// lock was taken and the file read whole (or it is missing or empty, and is
// created). False, with a log line, when the lock could not be taken within a
// few seconds, when the file exists but could not be read (it is left as it
// is), or when writing failed. saved, when given, gets the document the change
// made (also when writing it failed).
bool updateSettingsFile(const QString &path, const SettingsChange &change,
                        IniFile *saved = nullptr);

#endif // SETTINGSUPDATE_H
