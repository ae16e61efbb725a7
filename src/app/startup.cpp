/*
 * Turns the command line, the stored settings and the process's limits into the state the program
 * starts with. The arguments are read twice: the first pass settles the paths in appConfig and
 * hands back notes on replaced ones, the second posts the named files to a launcher, which must
 * exist by then. The language found or stored by ensureLanguage is the kind of value
 * Translators::load expects, and load comes before install. The two reporters installed here share
 * one path to the screen, which holds a box back until no window is busy.
 */
#include "startup.h"

#include "appconfig.h"
#include "busyguard.h"
#include "dialogseam.h"
#include "inifile.h"
#include "mainwindow.h"
#include "openfileevents.h"
#include "recordinglock.h"
#include "settingsupdate.h"
#include "windowsettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <malloc.h>
#include <sys/resource.h>

#ifndef VEXA_TRANSLATIONS_DIR
#define VEXA_TRANSLATIONS_DIR ""
#endif

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kLanguage = QStringLiteral("language");

// Start-up messages carry the file name of the entry point.
#define STARTUP_DEBUG QMessageLogger("main", __LINE__, Q_FUNC_INFO).debug

// Tries the application's folder first, then the folder set at build time. When both fail the
// translator stays empty and only debug messages tell of it, so start-up goes on with untranslated
// texts.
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

// The file's absolute path, cleaned of "." and ".." where that names the
// same file; "link/.." leaves the folder the link points into, not the
// link's own folder, and there the canonical path is taken.
QString openingPath(const QFileInfo &info)
{
    // cleanPath works on the text alone: "/a/link/../x.vexa" becomes "/a/x.vexa" even where link
    // points into another folder, hence the comparison of canonical paths below.
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    if (QFileInfo(clean).canonicalFilePath() == canonical)
        return clean;
    return canonical;
}

} // namespace

QStringList applyCommandLine(const QStringList &arguments)
{
    // One row for each path option, so that parsing, defaults and notes run through the same code;
    // the member pointers name the appConfig functions of that path.
    struct Path
    {
        const char *option;
        const char *what;
        const char *name;
        bool (AppConfig::*set)(const QString &);
        void (AppConfig::*setDefault)();
        QString (AppConfig::*current)() const;
        // The last value its setter refused; empty when none was refused.
        QString asked;
        // Set once a setter has accepted a value; the default is then not applied, even if a later
        // value for the same option is refused.
        bool given;
    };
    Path paths[] = {
        {"-config", "settings file", "vexamanager3.ini", &AppConfig::setConfigFile,
         &AppConfig::setDefaultConfigFile, &AppConfig::configFile, QString(), false},
        {"-signals", "display settings file", "vexamanager3.sig", &AppConfig::setSignalsFile,
         &AppConfig::setDefaultSignalsFile, &AppConfig::signalsFile, QString(), false},
        {"-log", "message log", "vexamanager3.txt", &AppConfig::setLogFile,
         &AppConfig::setDefaultLogFile, &AppConfig::logFile, QString(), false},
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QLatin1String("-developer_version")) {
            appConfig.setDeveloper(true);
            continue;
        }
        for (Path &p : paths) {
            if (arg != QLatin1String(p.option))
                continue;
            // An option that ends the command line has no value: it is ignored and its path gets
            // the default below.
            if (!hasNext)
                break;
            if ((appConfig.*p.set)(arguments.at(i + 1)))
                p.given = true;
            else
                p.asked = arguments.at(i + 1);
        }
    }
    // A path that cannot be written is replaced without a question (by the
    // default, or by a file in the working folder): the log says which.
    QStringList notes;
    for (Path &p : paths) {
        if (p.given)
            continue;
        // Taken before the default is set, because the note has to name the path that was asked
        // for, not the one that replaced it.
        QString wanted = p.asked;
        (appConfig.*p.setDefault)();
        const QString used = (appConfig.*p.current)();
        // No value was refused, so the expected path is the standard one. If setDefault settled on
        // just that, nothing was replaced and no note is due; if it settled elsewhere, the note
        // names both.
        if (wanted.isEmpty()) {
            wanted = AppConfig::defaultFile(QLatin1String(p.name));
            if (wanted == used)
                continue;
        }
        // The three texts go into one arg call, so a "%1" or "%2" inside a path is not taken for a
        // place marker.
        notes << QStringLiteral("The %1 %2 cannot be written; %3 is used instead")
                     .arg(QLatin1String(p.what), wanted,
                          used.isEmpty() ? QStringLiteral("none") : used);
    }
    return notes;
}

void placeLauncher(QWidget *launcher, const IniFile &settings)
{
    placeAtStoredPosition(launcher, settings, MainWindow::settingsGroup(), appConfig.winPosKey());
}

void postOpenFileEvents(QObject *launcher, const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("-config") || arg == QLatin1String("-signals")
            || arg == QLatin1String("-log")) {
            // Steps over the option's value, so that "-log notes.vexa" does not also open
            // notes.vexa as a data file.
            ++i;
            continue;
        }
        const QFileInfo info(arg);
        // Drops folders and names that do not exist, and with them other options such as
        // -developer_version, unless a file has that name.
        if (!info.isFile())
            continue;
        // Windows key their display settings and recent files by the path a file
        // dialog gives: an absolute one, which also holds when the folder changes.
        const QString path = openingPath(info);
        // suffix() is the part after the last dot and the comparison minds case: "run.2.vexa" is
        // opened, "run.VEXA" is passed over.
        if (info.suffix() == QLatin1String("vexa"))
            QCoreApplication::postEvent(launcher, new OpenVexaFileEvent(path));
        else if (info.suffix() == QLatin1String("sacc"))
            QCoreApplication::postEvent(launcher, new OpenSaccFileEvent(path));
    }
}

namespace {

// Must equal the literal context in QT_TRANSLATE_NOOP below: the translation tools collect the
// text under that one, and the lookup at run time uses this one.
const char *const SettingsFailureContext = "SettingsFailure";

QString settingsFailureText(const char *text)
{
    return QCoreApplication::translate(SettingsFailureContext, text);
}

// A box about something that went wrong out of sight (a change saved by the
// settings' thread, a recording written without its lock), shown once events
// run and no window is in a run: inside one it would hold the run's lock or
// its worker until it is answered.
void warnWhenNoneBusy(const QString &text, const QString &detail, Qt::TextFormat format)
{
    // The texts are captured by value because the box may come after the caller has returned. The
    // parent window is looked up only when the box is shown, so it is the one active then.
    BusyGuard::whenNoneBusy([text, detail, format] {
        DialogSeam::warningWithDetail(QApplication::activeWindow(), QStringLiteral("VexaManager"),
                                      text, detail, format);
    });
}

} // namespace

void installSettingsFailureBox()
{
    setSettingsFailureReporter([](const QString &path, const QString &reason) {
        warnWhenNoneBusy(settingsFailureText(QT_TRANSLATE_NOOP("SettingsFailure",
                                                               "A change of the settings could "
                                                               "not be saved in the file \"%1\"."))
                             .arg(path),
                         reason, Qt::AutoText);
    });
}

void installRecordingLockNotice()
{
    RecordingLock::setNoLockReporter([](const QString &recording, const QString &reason) {
        warnWhenNoneBusy(QCoreApplication::translate(
                             "RecordingLockNotice",
                             "No lock can be made beside the file \"%1\", so it is written "
                             "without one: another run of the program writing the same file at "
                             "the same time may undo this change.")
                             .arg(recording),
                         reason, Qt::PlainText);
    });
}

// Acts on the soft limit, the one the kernel enforces. With no limit, or when it cannot be read,
// malloc keeps its separate arenas, which spare threads waiting for each other.
void shareHeapUnderAddressSpaceLimit()
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
}

QString defaultLanguage()
{
    // The country decides, not the language: a default locale of en_PL gives "Polski", pl_US gives
    // "English".
    return QLocale().country() == QLocale::Poland ? QStringLiteral("Polski")
                                                  : QStringLiteral("English");
}

QString ensureLanguage(const IniFile &settings)
{
    QString language = settings.readString(kGeneral, kLanguage, QString());
    if (!language.isEmpty())
        return language;
    language = defaultLanguage();
    // The settings passed in may be older than the file, so the key is read again inside the
    // update, and a language found there wins and is not overwritten. The result comes back
    // through the captured reference, so the change has to run before updateSettings returns.
    updateSettings([&language](IniFile &ini) {
        const QString stored = ini.readString(kGeneral, kLanguage, QString());
        if (!stored.isEmpty()) {
            language = stored;
            return;
        }
        ini.setGroup(kGeneral);
        ini.setValue(kLanguage, language);
    });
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
    // Any other language leaves all four translators empty, and the interface shows its source
    // texts.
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
    // Qt searches the translator installed last first, so a text is looked up in qt, then share4,
    // share3 and manager. Another order changes which one wins where two translate the same text.
    QCoreApplication::installTranslator(manager);
    QCoreApplication::installTranslator(share3);
    QCoreApplication::installTranslator(share4);
    QCoreApplication::installTranslator(qt);
}
