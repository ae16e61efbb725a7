/*
 * Tests how the program starts: the options of the command line, the data files named on it, the
 * choice of the language, the loading of translations, and finally the real program run as a
 * separate process. Each data row gets a fresh folder as working directory and data home, so the
 * paths the code falls back to land there and not in the user's own files. The in-process tests
 * share the global appConfig, which the calls under test write and the checks read back. Expected
 * paths are written with placeholders, because the folder's name is known only when a row runs.
 */
#include "appconfig.h"
#include "filebytes.h"
#include "inifile.h"
#include "openfileevents.h"
#include "startup.h"
#include "unreadablefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// Fills the placeholders of a data row: "$D/rec.vexa" becomes the given folder's path followed by
// /rec.vexa. The _data functions can't do this themselves, since init() makes a new folder for
// each row after the table has been built.
QStringList expand(const QStringList &list, const QString &dir)
{
    QStringList out;
    // $C: the folder's canonical path, where links are followed.
    const QString canonical = QDir(dir).canonicalPath();
    // replace() changes the string in place, so it works on a copy and the const list stays as it
    // was.
    for (const QString &s : list)
        out << QString(s).replace("$D", dir).replace("$C", canonical);
    return out;
}

// Stands in for the object that receives the open-file events and writes each down as "type path",
// for example "1001 /tmp/x/rec.vexa". One list thus checks the type, the path and the order
// together.
class Recorder : public QObject
{
public:
    QStringList seen;

protected:
    // QObject::event() passes events of the user range, from 1000 on, to this handler, so nothing
    // else has to be overridden.
    void customEvent(QEvent *event) override
    {
        // Stays empty for a custom event of another type. Such an event is still recorded, so an
        // unexpected one makes the comparison fail.
        QString path;
        if (event->type() == OpenVexaFileEvent::EventType)
            path = static_cast<OpenVexaFileEvent *>(event)->fileName();
        else if (event->type() == OpenSaccFileEvent::EventType)
            path = static_cast<OpenSaccFileEvent *>(event)->fileName();
        // The path is inserted last, so a percent sign followed by a digit in it is not taken for
        // a place to fill.
        seen << QStringLiteral("%1 %2").arg(int(event->type())).arg(path);
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPass_data();
    void firstPass();
    void replacedPathsAreNamed_data();
    void replacedPathsAreNamed();
    void secondPass_data();
    void secondPass();
    void languageRule_data();
    void languageRule();
    void polishTranslationsLoad();
    void programStartsAndOpensFiles_data();
    void programStartsAndOpensFiles();

private:
    // Holds the folder of the current row. It outlives cleanup() and is deleted, with its
    // contents, when the next init() replaces it or the test object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCurrent;
    QByteArray m_oldData;
};

// Qt Test runs this before every data row, so files written by one row are not there for the next.
void TestStartup::init()
{
    m_dir.reset(new QTemporaryDir);
    // Has to be read before the change below, as cleanup() returns to it.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_oldData = qgetenv("XDG_DATA_HOME");
    // The default settings, signals and log paths are expected below this folder. The variable is
    // set in the test's own environment, so the program started by programStartsAndOpensFiles()
    // inherits it too.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("data")));
    for (const char *name : {"rec.vexa", "rec.VEXA", "a.b.vexa", "s.sacc", "notes.txt"})
        QVERIFY(writeFileBytes(m_dir->filePath(name), "x"));
    // A folder with a data file's suffix: the suffix alone must not be enough to open something.
    QVERIFY(QDir(m_dir->path()).mkdir("folder.vexa"));
    // "l" leads into elsewhere/deep and "m" into elsewhere, which holds
    // another rec.vexa and a far.vexa.
    QVERIFY(QDir(m_dir->path()).mkpath("elsewhere/deep"));
    // The second rec.vexa has the same name as the one in the top folder, so a wrongly resolved
    // link ends at an existing but different file and shows up in the path.
    for (const char *name : {"elsewhere/rec.vexa", "elsewhere/far.vexa"})
        QVERIFY(writeFileBytes(m_dir->filePath(name), "elsewhere"));
    QVERIFY(QFile::link("elsewhere/deep", m_dir->filePath("l")));
    QVERIFY(QFile::link("elsewhere", m_dir->filePath("m")));
    // appConfig lives as long as the process, so the developer flag set by one row would otherwise
    // still be on in the next.
    appConfig.setDeveloper(false);
}

void TestStartup::cleanup()
{
    // Leaves the temporary folder before the next init() removes it.
    QDir::setCurrent(m_oldCurrent);
    qputenv("XDG_DATA_HOME", m_oldData);
    // languageRule() changes the default locale of the whole process; later tests start from the C
    // locale again.
    QLocale::setDefault(QLocale::c());
}

void TestStartup::firstPass_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("signalsFile");
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("developer");
    // The common start of the three default paths; a row adds "ini", "sig" or "txt".
    const QString d = "$D/data/vexaconfig/vexamanager3.";
    QTest::newRow("no options") << QStringList {"prog"} << d + "ini" << d + "sig" << d + "txt"
                                << false;
    QTest::newRow("all three") << QStringList {"prog",     "-log",     "$D/l.txt", "-config",
                                               "$D/c.ini", "-signals", "$D/s.sig"}
                               << "$D/c.ini"
                               << "$D/s.sig"
                               << "$D/l.txt" << false;
    // An option with no value after it is ignored and the default path stays.
    QTest::newRow("option last changes nothing")
        << QStringList {"prog", "-config"} << d + "ini" << d + "sig" << d + "txt" << false;
    QTest::newRow("folder that does not exist") << QStringList {"prog", "-config", "$D/none/c.ini"}
                                                << d + "ini" << d + "sig" << d + "txt" << false;
    QTest::newRow("existing data file as display settings")
        << QStringList {"prog", "-signals", "$D/rec.vexa"} << d + "ini"
        << "$D/rec.vexa" << d + "txt" << false;
    // The second path fails, since its folder is missing. The result is a.ini, the last path that
    // worked, and not the default.
    QTest::newRow("failing repetition keeps the given path")
        << QStringList {"prog", "-config", "$D/a.ini", "-config", "$D/none/b.ini"} << "$D/a.ini"
        << d + "sig" << d + "txt" << false;
    QTest::newRow("later success replaces")
        << QStringList {"prog", "-config", "$D/a.ini", "-config", "$D/b.ini"} << "$D/b.ini"
        << d + "sig" << d + "txt" << false;
    // An argument taken as a value is still looked at as an option. Here "-log" becomes the
    // settings path and also makes "$D/l.txt" the log.
    QTest::newRow("values are compared too")
        << QStringList {"prog", "-config", "-log", "$D/l.txt"} << "-log" << d + "sig"
        << "$D/l.txt" << false;
    QTest::newRow("case-sensitive") << QStringList {"prog", "-CONFIG", "$D/c.ini"} << d + "ini"
                                    << d + "sig" << d + "txt" << false;
    QTest::newRow("developer") << QStringList {"prog", "-developer_version"} << d + "ini"
                               << d + "sig" << d + "txt" << true;
}

// Runs the first pass over the arguments and compares what it left in appConfig with the row.
void TestStartup::firstPass()
{
    QFETCH(QStringList, args);
    QFETCH(QString, config);
    QFETCH(QString, signalsFile);
    QFETCH(QString, log);
    const QString d = m_dir->path();
    applyCommandLine(expand(args, d));
    QCOMPARE(appConfig.configFile(), config.replace("$D", d));
    QCOMPARE(appConfig.signalsFile(), signalsFile.replace("$D", d));
    QCOMPARE(appConfig.logFile(), log.replace("$D", d));
    QTEST(appConfig.isDeveloper(), "developer");
    // The writability tests leave nothing behind.
    QVERIFY(!QFile::exists(m_dir->filePath("c.ini")));
    // The row "values are compared too" gives "-log" as a relative settings path, which would be
    // created in the working directory, that is, in this folder.
    QVERIFY(!QFile::exists(m_dir->filePath("-log")));
}

// A path that cannot be written is replaced without a question; main writes
// these lines into the message log.
void TestStartup::replacedPathsAreNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("defaultIsFolder");
    QTest::addColumn<QStringList>("notes");
    const QString d = "$D/data/vexaconfig/vexamanager3.";
    QTest::newRow("all writable") << QStringList {"prog"} << false << QStringList();
    QTest::newRow("given paths writable")
        << QStringList {"prog", "-config", "$D/c.ini", "-log", "$D/l.txt"} << false
        << QStringList();
    QTest::newRow("given settings file in a missing folder")
        << QStringList {"prog", "-config", "$D/none/c.ini"} << false
        << QStringList {"The settings file $D/none/c.ini cannot be written; " + d
                        + "ini is used "
                          "instead"};
    QTest::newRow("given log in a missing folder")
        << QStringList {"prog", "-log", "$D/none/l.txt"} << false
        << QStringList {"The message log $D/none/l.txt cannot be written; " + d
                        + "txt is used "
                          "instead"};
    // Only the start of the message is given here; the test compares beginnings, so whatever
    // follows the semicolon is left open.
    QTest::newRow("default settings file cannot be written")
        << QStringList {"prog"} << true
        << QStringList {"The settings file " + d + "ini cannot be written; "};
}

void TestStartup::replacedPathsAreNamed()
{
    QFETCH(QStringList, args);
    QFETCH(bool, defaultIsFolder);
    QFETCH(QStringList, notes);
    const QString d = m_dir->path();
    // A folder in the place of the default settings file can't be opened for writing, whatever
    // rights the user has.
    if (defaultIsFolder)
        QVERIFY(QDir().mkpath(d + "/data/vexaconfig/vexamanager3.ini"));
    const QStringList got = applyCommandLine(expand(args, d));
    const QStringList want = expand(notes, d);
    // Comes first because a failed comparison leaves the function: the loop below can then index
    // both lists, and a surplus note is not overlooked.
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        QVERIFY2(got.at(i).startsWith(want.at(i)), qPrintable(got.at(i)));
}

void TestStartup::secondPass_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("data and saccade file") << QStringList {"prog", "$D/rec.vexa", "$D/s.sacc"}
                                           << QStringList {"1001 $D/rec.vexa", "1002 $D/s.sacc"};
    QTest::newRow("two data files in order")
        << QStringList {"prog", "$D/a.b.vexa", "$D/rec.vexa"}
        << QStringList {"1001 $D/a.b.vexa", "1001 $D/rec.vexa"};
    QTest::newRow("upper-case suffix, other suffix, missing, folder")
        << QStringList {"prog", "$D/rec.VEXA", "$D/notes.txt", "$D/gone.vexa", "$D/folder.vexa"}
        << QStringList {};
    // Both skipped values name existing files that would be opened if they stood alone, so an
    // event for either would show that option values are not left out.
    QTest::newRow("option values are skipped")
        << QStringList {"prog", "-signals", "$D/rec.vexa", "-config", "$D/s.sacc", "$D/a.b.vexa"}
        << QStringList {"1001 $D/a.b.vexa"};
    QTest::newRow("program name is not a file") << QStringList {"$D/rec.vexa"} << QStringList {};
    QTest::newRow("relative path") << QStringList {"prog", "s.sacc"}
                                   << QStringList {"1002 $D/s.sacc"};
    QTest::newRow("relative path through other folders")
        << QStringList {"prog", "./folder.vexa/../rec.vexa"} << QStringList {"1001 $D/rec.vexa"};
    // ".." after a link leaves the folder the link points into.
    QTest::newRow("link followed by ..")
        << QStringList {"prog", "l/../rec.vexa"} << QStringList {"1001 $C/elsewhere/rec.vexa"};
    // Cleaning the text of the path gives $D/far.vexa, which does not exist. The link has to be
    // followed: l leads to elsewhere/deep, and ".." from there to elsewhere.
    QTest::newRow("link followed by .., no such file beside the link")
        << QStringList {"prog", "$D/l/../far.vexa"} << QStringList {"1001 $C/elsewhere/far.vexa"};
    // The clean path m/rec.vexa leads through the link to the same file as m/deep/../rec.vexa, so
    // the expected path keeps the link's name ($D/m) and not its target ($C/elsewhere).
    QTest::newRow("link kept where the clean path names the same file")
        << QStringList {"prog", "m/deep/../rec.vexa", "$D/m/./far.vexa"}
        << QStringList {"1001 $D/m/rec.vexa", "1001 $D/m/far.vexa"};
}

void TestStartup::secondPass()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, events);
    Recorder launcher;
    postOpenFileEvents(&launcher, expand(args, m_dir->path()));
    QVERIFY(launcher.seen.isEmpty()); // posted, not sent
    // Delivers only the events waiting for this receiver, in the order they were posted, without
    // running an event loop.
    QCoreApplication::sendPostedEvents(&launcher);
    QCOMPARE(launcher.seen, expand(events, m_dir->path()));
}

void TestStartup::languageRule_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("meanwhile"); // written by another run after the read
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("none stored, Poland")
        << polish << QByteArray() << true << "Polski"
        << QByteArray("[GENERAL]\nlanguage=Polski\n\n") << QByteArray();
    QTest::newRow("none stored, elsewhere")
        << german << QByteArray("[MAIN]\nwin_pos=1,2\n") << true << "English"
        << QByteArray("[GENERAL]\nlanguage=English\n\n"
                      "[MAIN]\nwin_pos=1,2\n\n")
        << QByteArray();
    // The expected bytes lack the empty line that a save puts after each group, so they also show
    // that the file was not written again.
    QTest::newRow("stored value kept")
        << polish << QByteArray("[GENERAL]\nlanguage=polski\n") << true << "polski"
        << QByteArray("[GENERAL]\nlanguage=polski\n") << QByteArray();
    QTest::newRow("unreadable file not overwritten")
        << polish << QByteArray("[X]\ny=1\n") << false << "Polski" << QByteArray("[X]\ny=1\n")
        << QByteArray();
    // Saved by an editor that writes a byte-order mark: every key is read.
    const QByteArray marked("\xef\xbb\xbf[GENERAL]\nlanguage=English\nupdate_host=h:81\n");
    QTest::newRow("UTF-8 mark, language kept")
        << polish << marked << true << "English" << marked << QByteArray();
    // Here the file is saved again: the byte-order mark is gone, and the new key stands after
    // those already in the group.
    QTest::newRow("UTF-8 mark, language added")
        << german << QByteArray("\xef\xbb\xbf[GENERAL]\nupdate_host=h:81\n") << true << "English"
        << QByteArray("[GENERAL]\nupdate_host=h:81\nlanguage=English\n\n") << QByteArray();
    QTest::newRow("no group: not overwritten")
        << polish << QByteArray("language=English\n") << true << "Polski"
        << QByteArray("language=English\n") << QByteArray();
    // Another run stored one after this run read the file: that one is taken.
    QTest::newRow("stored by another run meanwhile")
        << german << QByteArray("[MAIN]\nwin_pos=1,2\n") << true << "Polski"
        << QByteArray("[GENERAL]\nlanguage=Polski\n\n[MAIN]\nwin_pos=1,2\n\n")
        << QByteArray("[GENERAL]\nlanguage=Polski\n[MAIN]\nwin_pos=1,2\n");
}

// Plays one start: the settings are read, another run may then change the file, and
// ensureLanguage() has to settle on a language and leave the expected bytes on disk.
void TestStartup::languageRule()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, stored);
    QFETCH(bool, readable);
    QLocale::setDefault(locale);
    const QString path = m_dir->filePath("vexamanager3.ini");
    // ensureLanguage() is given only the parsed settings; the file it may write is the one set
    // here.
    QVERIFY(appConfig.setConfigFile(path));
    IniFile ini;
    // A null array means that no settings file exists, which differs from an existing but empty
    // one.
    if (!stored.isNull()) {
        QVERIFY(writeFileBytes(path, stored));
        ini.load(path);
    }
    QFETCH(QByteArray, meanwhile);
    // Written after load(), so ini still holds the older content and the two disagree when
    // ensureLanguage() runs.
    if (!meanwhile.isNull())
        QVERIFY(writeFileBytes(path, meanwhile));
    std::unique_ptr<UnreadableFile> unreadable;
    if (!readable) {
        // Set up only after the load above, so ini has the file's content while the file itself
        // can't be read during the call.
        unreadable = std::make_unique<UnreadableFile>(path);
        QVERIFY(unreadable->isActive());
    }
    QTEST(ensureLanguage(ini), "language");
    // The file has to be readable again before its bytes are compared.
    unreadable.reset();
    QTEST(fileBytes(path), "file");
}

void TestStartup::polishTranslationsLoad()
{
    // Language names are compared exactly: "polski" in lower case loads nothing, and neither does
    // "English", the language of the source texts.
    Translators none;
    none.load("polski");
    none.load("English");
    QVERIFY(none.qt->isEmpty() && none.manager->isEmpty());

    Translators polish;
    polish.load("Polski");
    QVERIFY(!polish.manager->isEmpty());
    QVERIFY(!polish.qt->isEmpty());
    polish.install();
    // One text of the program and one of Qt itself, so both translators are shown to be in use
    // after install().
    QCOMPARE(QCoreApplication::translate("MainWindowBase", "File browser"),
             QStringLiteral("Przeglądarka plików"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

void TestStartup::programStartsAndOpensFiles_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("developer");
    QTest::newRow("Polish system") << QByteArray("pl_PL.UTF-8") << "Polski" << false;
    QTest::newRow("other system") << QByteArray("C.UTF-8") << "English" << false;
    // Messages stay on the console; the log is emptied and stays empty.
    QTest::newRow("developer") << QByteArray("C.UTF-8") << "English" << true;
}

// Starts the built program with a data file and a text file, waits until its messages report the
// data file as opened, ends it, and then checks the messages, the log, its backup and the
// settings.
void TestStartup::programStartsAndOpensFiles()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, language);
    QFETCH(bool, developer);
    const QString d = m_dir->path();
    // The settings go into a folder of their own, so a vexamanager3.ini appearing in the working
    // directory can only come from a path that ignored -config.
    QVERIFY(QDir(d).mkdir("cfg"));
    const QString config = d + "/cfg/vexamanager3.ini";
    const QString log = d + "/run.log";
    // Old content, to be found again in the .bak file after the run.
    QVERIFY(writeFileBytes(log, "previous run\n"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // LC_ALL overrides LANG and the other locale variables inherited from the environment.
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    // The module window reports on the file in a real box, which keeps the
    // program waiting until it is ended below.
    env.remove("VEXA_NO_MODAL");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(d);
    QStringList args = {"-config", config, "-signals",      d + "/display.sig",
                        "-log",    log,    d + "/rec.vexa", d + "/notes.txt"};
    if (developer)
        args.prepend("-developer_version");
    program.start(QStringLiteral(VEXA_BINARY_DIR "/bin/vexamanager"), args);
    QVERIFY(program.waitForStarted(30000));
    // The path is encoded as file names are, because the messages are compared as bytes.
    const QByteArray opened = "Opening " + QFile::encodeName(d)
        + "/rec.vexa in a new Signals "
          "browser window";
    QByteArray console;
    // Returns all messages so far. Reading standard error empties its buffer, so the pieces are
    // collected in console; without the developer option the log file is read afresh each time.
    auto messages = [&] {
        console += program.readAllStandardError();
        return developer ? console : fileBytes(log);
    };
    QElapsedTimer waited;
    waited.start();
    // Ends when the message is there, when the program has stopped, or after two minutes. qWait()
    // runs the event loop, which QProcess needs to take in output and notice the end of the
    // program.
    while (!messages().contains(opened) && program.state() == QProcess::Running
           && waited.elapsed() < 120000)
        QTest::qWait(50);
    // Read once more, as output may have arrived between the last check and the end of the loop.
    const QByteArray logText = messages();
    program.kill();
    program.waitForFinished(30000);
    QVERIFY2(logText.contains(opened), logText.constData());
    if (developer)
        QCOMPARE(fileBytes(log), QByteArray());
    // Exactly one window: rec.vexa is opened once and notes.txt not at all.
    QCOMPARE(logText.count("in a new Signals browser window"), 1);
    QVERIFY(!logText.contains("Saccades browser"));

    QCOMPARE(fileBytes(log + ".bak"), QByteArray("previous run\n"));
    IniFile settings;
    QVERIFY(settings.load(config));
    QCOMPARE(settings.readString("GENERAL", "language", ""), language);
    if (language == "Polski") {
        // Found in the build tree's translation folder after the program's own.
        QVERIFY2(!logText.contains("vexamanager_pl - probably there is no translation file"),
                 logText.constData());
        QVERIFY(logText.contains("vexamanager_pl - falling back to local disk\nFile: main , "));
    } else {
        QVERIFY(!logText.contains("Translator"));
    }
    // With all paths given as options, nothing may be written under the default names in the
    // working directory.
    QVERIFY(!QFile::exists(d + "/vexamanager3.ini"));
    QVERIFY(!QFile::exists(d + "/vexamanager3.txt"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
