#include "startup.h"

#include "appconfig.h"
#include "inifile.h"
#include "openfileevents.h"
#include "windowsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifndef VEXA_TRANSLATIONS_DIR
#define VEXA_TRANSLATIONS_DIR ""
#endif

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kLanguage = QStringLiteral("language");

// Start-up messages carry the file name of the entry point.
#define STARTUP_DEBUG QMessageLogger("main", __LINE__, Q_FUNC_INFO).debug

void loadOwn(QTranslator *translator, const char *name)
{
    const QString file = QString::fromLatin1(name);
    if (translator->load(file, QCoreApplication::applicationDirPath()))
        return;
    STARTUP_DEBUG("Translator is unable to load translation file %s - falling back to local disk",
                  name);
    if (translator->load(file, QStringLiteral(VEXA_TRANSLATIONS_DIR)))
        return;
    STARTUP_DEBUG(
        "Translator is unable to load translation file %s - probably there is no translation file",
        name);
}

} // namespace

void applyCommandLine(const QStringList &arguments)
{
    bool configGiven = false;
    bool signalsGiven = false;
    bool logGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QLatin1String("-config")) {
            if (hasNext && appConfig.setConfigFile(arguments.at(i + 1)))
                configGiven = true;
        } else if (arg == QLatin1String("-signals")) {
            if (hasNext && appConfig.setSignalsFile(arguments.at(i + 1)))
                signalsGiven = true;
        } else if (arg == QLatin1String("-log")) {
            if (hasNext && appConfig.setLogFile(arguments.at(i + 1)))
                logGiven = true;
        } else if (arg == QLatin1String("-developer_version")) {
            appConfig.setDeveloper(true);
        }
    }
    if (!configGiven)
        appConfig.setDefaultConfigFile();
    if (!signalsGiven)
        appConfig.setDefaultSignalsFile();
    if (!logGiven)
        appConfig.setDefaultLogFile();
}

void postOpenFileEvents(QObject *launcher, const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("-config") || arg == QLatin1String("-signals")
            || arg == QLatin1String("-log")) {
            ++i;
            continue;
        }
        const QFileInfo info(arg);
        if (!info.isFile())
            continue;
        if (info.suffix() == QLatin1String("vexa"))
            QCoreApplication::postEvent(launcher, new OpenVexaFileEvent(arg));
        else if (info.suffix() == QLatin1String("sacc"))
            QCoreApplication::postEvent(launcher, new OpenSaccFileEvent(arg));
    }
}

QString defaultLanguage()
{
    return QLocale().country() == QLocale::Poland ? QStringLiteral("Polski")
                                                  : QStringLiteral("English");
}

QString ensureLanguage(IniFile &settings, bool readable)
{
    QString language = settings.readString(kGeneral, kLanguage, QString());
    if (language.isEmpty()) {
        language = defaultLanguage();
        settings.setGroup(kGeneral);
        settings.setValue(kLanguage, language);
        saveSettings(settings, readable);
    }
    return language;
}

Translators::Translators()
    : qt(new QTranslator)
    , manager(new QTranslator)
    , share3(new QTranslator)
    , share4(new QTranslator)
{
}

Translators::~Translators()
{
    delete qt;
    delete manager;
    delete share3;
    delete share4;
}

void Translators::load(const QString &language)
{
    if (language != QLatin1String("Polski"))
        return;
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (!qt->load(QStringLiteral("qt_pl"), QCoreApplication::applicationDirPath())) {
        STARTUP_DEBUG("Translator is unable to load translation file qt_pl - falling back to "
                      "local disk (%s)",
                      qPrintable(qtFolder));
        if (!qt->load(QStringLiteral("qt_pl"), qtFolder))
            STARTUP_DEBUG("Translator is unable to load translation file qt_pl - probably there "
                          "is no translation file");
    }
    loadOwn(manager, "vexamanager_pl");
    loadOwn(share3, "vexashare3_pl");
    loadOwn(share4, "vexashare4_pl");
}

void Translators::install()
{
    QCoreApplication::installTranslator(manager);
    QCoreApplication::installTranslator(share3);
    QCoreApplication::installTranslator(share4);
    QCoreApplication::installTranslator(qt);
}
