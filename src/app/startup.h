#ifndef STARTUP_H
#define STARTUP_H

// The steps of start-up that main runs around the application object.

#include <QString>
#include <QStringList>

class IniFile;
class QObject;
class QTranslator;

// First pass over all arguments (argv[0] included): -config, -signals, -log
// and -developer_version into appConfig; the default path for each path
// that no option set.
void applyCommandLine(const QStringList &arguments);

// Second pass: an open-file event to the launcher for every existing file
// named on the command line whose suffix is exactly "vexa" or "sacc".
void postOpenFileEvents(QObject *launcher, const QStringList &arguments);

// "Polski" when the default locale's country is Poland, else "English".
QString defaultLanguage();

// The language stored in the settings; when none is stored, the default is
// written and the settings saved (when readable, see IniFile::loadForUpdate).
QString ensureLanguage(IniFile &settings, bool readable);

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
