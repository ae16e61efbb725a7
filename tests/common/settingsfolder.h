#ifndef SETTINGSFOLDER_H
#define SETTINGSFOLDER_H

// A test function's own temporary folder, holding the settings file the
// program reads and writes, with numbers in the C locale.

class QTemporaryDir;

// The new folder, owned by the caller; nullptr when it or the settings file
// name could not be set up.
QTemporaryDir *freshSettingsFolder();

#endif // SETTINGSFOLDER_H
