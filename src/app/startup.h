#ifndef STARTUP_H
#define STARTUP_H

// The steps of start-up that main runs around the application object.

#include <QString>
#include <QStringList>

class IniFile;
class QObject;
class QTranslator;
class QWidget;

// Under a limit of the process's address space (ulimit -v), every thread
// allocates from the process's one heap: a thread's heap of its own would
// set aside 64 MB of the limit that no memory check counts, so an action
// whose check passed could fail on the way. Called before any thread starts.
void shareHeapUnderAddressSpaceLimit();

// First pass over all arguments (argv[0] included): -config, -signals, -log
// and -developer_version into appConfig; the default path for each path
// that no option set. Returns a line for the message log for each path
// that could not be written and was replaced by another.
QStringList applyCommandLine(const QStringList &arguments);

// Moves the launcher to the position stored in its settings group, or
// centres it where none is stored or the stored one is on no screen.
void placeLauncher(QWidget *launcher, const IniFile &settings);

// Second pass: an open-file event to the launcher for every existing file
// named on the command line whose suffix is exactly "vexa" or "sacc", by its
// absolute path (cleaned where the clean path names the same file, else
// canonical).
void postOpenFileEvents(QObject *launcher, const QStringList &arguments);

// "Polski" when the default locale's country is Poland, else "English".
QString defaultLanguage();

// The language stored in the settings as read; when none is, the one
// another run stored meanwhile, or else the default, which is then stored.
QString ensureLanguage(const IniFile &settings);

// A change of the settings or display-settings file that could not be saved
// (a window's close among them) is said in a box with the system's reason,
// shown once the event loop runs (the change may be saved by another thread)
// and no window is in a run.
void installSettingsFailureBox();

// A recording written without its lock (none can be made beside it) is said
// in a box with the reason, once for its folder, shown as the box above.
void installRecordingLockNotice();

// The four translators of the interface. They are loaded only for "Polski".
struct Translators
{
    Translators();
    ~Translators();
    void load(const QString &language);
    void install();

    QTranslator *qt;
    QTranslator *manager;
    QTranslator *share3;
    QTranslator *share4;
};

#endif // STARTUP_H
