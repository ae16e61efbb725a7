#include "appconfig.h"
#include "desktopsession.h"
#include "dialogseam.h"
#include "inifile.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "pathhelpers.h"
#include "settingsupdate.h"
#include "startup.h"
#include "vexaapplication.h"

#include <QLocale>

int main(int argc, char *argv[])
{
    shareHeapUnderAddressSpaceLimit();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QStringList replaced = applyCommandLine(arguments);
    startMessageLog();
    for (const QString &note : replaced)
        qWarning("%s", qPrintable(note));

    VexaApplication app(argc, argv);
    DialogSeam::installFatalErrorBox();
    installSettingsFailureBox();
    installRecordingLockNotice();
    QLocale::setDefault(QLocale::system());

    IniFile settings;
    settings.load(appConfig.configFile());
    const QString language = ensureLanguage(settings);

    Translators translators;
    translators.load(language);
    translators.install();

    MainWindow window(nullptr);
    placeLauncher(&window, settings);
    window.show();
    const DesktopSession session(&window);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    postOpenFileEvents(&window, QCoreApplication::arguments());
    const int result = app.exec();
    // The last window's settings may wait for another run's lock. A change
    // that could not be saved now is logged: no box shows once the event
    // loop has ended.
    finishSettingsUpdates();
    return result;
}
