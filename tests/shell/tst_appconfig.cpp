/*
 * Checks the paths and fixed values of the global appConfig: which files count as writable, what
 * the setters do on failure, and where the default files go. The path tests point XDG_DATA_HOME
 * and HOME into a temporary folder while they run. The last test starts this same program again as
 * a child process, which main recognises by an environment variable and answers by printing the
 * initial paths instead of testing. That way the state right after construction is seen, untouched
 * by the setters called in the other tests.
 */
#include "appconfig.h"
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <utime.h>

namespace {

// Runs the given code with XDG_DATA_HOME and HOME pointing elsewhere.
class Environment
{
public:
    // The old values are saved in the initialiser list, before the body overwrites the variables.
    Environment(const QString &dataHome, const QString &home)
        : m_data(qgetenv("XDG_DATA_HOME"))
        , m_home(qgetenv("HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        qputenv("HOME", QFile::encodeName(home));
    }
    // Also runs when a failed QVERIFY leaves the test function early, so later tests do not
    // inherit the changed folders.
    ~Environment()
    {
        qputenv("XDG_DATA_HOME", m_data);
        qputenv("HOME", m_home);
    }

private:
    QByteArray m_data;
    QByteArray m_home;
};

} // namespace

// The tests share one appConfig, and paths set by one stay for the next. A test that reads a path
// therefore sets it first.
class TestAppConfig : public QObject
{
    Q_OBJECT
private slots:
    void fixedValues();
    void writabilityTest();
    void settersKeepEarlierPathOnFailure_data();
    void settersKeepEarlierPathOnFailure();
    void defaultsInPerUserFolder();
    void defaultsFallBackToHome();
    void constructionTouchesNoFile();
};

void TestAppConfig::fixedValues()
{
    QCOMPARE(AppConfig::version(), QStringLiteral("3.12"));
    QCOMPARE(appConfig.winMaxKey(), QStringLiteral("win_max"));
    QCOMPARE(appConfig.winPosKey(), QStringLiteral("win_pos"));
    QCOMPARE(appConfig.winSizeKey(), QStringLiteral("win_size"));
    QVERIFY(!appConfig.isDeveloper());
}

void TestAppConfig::writabilityTest()
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.ini");
    QVERIFY(AppConfig::isWritable(fresh));
    QVERIFY(!QFile::exists(fresh)); // created for the test and removed again

    const QString existing = dir.filePath("existing.ini");
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[A]\nx=1\n");
    f.close();
    // The probe must leave an existing file as it was, neither emptied nor removed.
    QVERIFY(AppConfig::isWritable(existing));
    QCOMPARE(fileBytes(existing), QByteArray("[A]\nx=1\n"));

    // A file in a missing folder, a folder itself and an empty name all count as not writable.
    QVERIFY(!AppConfig::isWritable(dir.filePath("missing/x.ini")));
    QVERIFY(!AppConfig::isWritable(dir.path()));
    QVERIFY(!AppConfig::isWritable(QString()));
}

void TestAppConfig::settersKeepEarlierPathOnFailure_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("settings") << 0;
    QTest::newRow("display settings") << 1;
    QTest::newRow("log") << 2;
}

void TestAppConfig::settersKeepEarlierPathOnFailure()
{
    QFETCH(int, which);
    QTemporaryDir dir;
    // Both lambdas map the row's number in the same way (0 settings, 1 display settings, 2 log),
    // so set and get always concern the same path.
    auto set = [which](const QString &path) {
        return which == 0 ? appConfig.setConfigFile(path)
            : which == 1  ? appConfig.setSignalsFile(path)
                          : appConfig.setLogFile(path);
    };
    auto get = [which] {
        return which == 0 ? appConfig.configFile()
            : which == 1  ? appConfig.signalsFile()
                          : appConfig.logFile();
    };
    QVERIFY(set(dir.filePath("good")));
    QCOMPARE(get(), dir.filePath("good"));
    // The failing setter returns false and the getter still gives "good", so a bad choice does not
    // lose the working path.
    QVERIFY(!set(dir.filePath("no/such/folder/file")));
    QCOMPARE(get(), dir.filePath("good"));
}

void TestAppConfig::defaultsInPerUserFolder()
{
    // Declared before env and so destroyed after it: the variables are restored before the folder
    // is removed.
    QTemporaryDir dir;
    // A fresh account: the per-user data folder does not exist yet.
    Environment env(dir.filePath("data/home"), dir.filePath("home"));
    // These calls must follow env, since the expected paths come from the variables it sets.
    appConfig.setDefaultConfigFile();
    appConfig.setDefaultSignalsFile();
    appConfig.setDefaultLogFile();
    const QString folder = dir.filePath("data/home/vexaconfig");
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(appConfig.configFile(), folder + "/vexamanager3.ini");
    QCOMPARE(appConfig.signalsFile(), folder + "/vexamanager3.sig");
    QCOMPARE(appConfig.logFile(), folder + "/vexamanager3.txt");
    // The folder is created, but the default files are just named; none may be left in it.
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
}

void TestAppConfig::defaultsFallBackToHome()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Here the home folder must exist: the fallback puts the files directly into it, without a
    // "vexaconfig" folder.
    QVERIFY(QDir(dir.path()).mkdir("home"));
    // The settings folder cannot be created below a plain file.
    Environment env(dir.filePath("blocker/data"), dir.filePath("home"));
    appConfig.setDefaultConfigFile();
    appConfig.setDefaultLogFile();
    QCOMPARE(appConfig.configFile(), dir.filePath("home/vexamanager3.ini"));
    QCOMPARE(appConfig.logFile(), dir.filePath("home/vexamanager3.txt"));
}

void TestAppConfig::constructionTouchesNoFile()
{
    // A copy of this test that only constructs its globals runs in an empty
    // folder whose time stamp lies in the past: creating and removing a file
    // there would renew it.
    QTemporaryDir dir;
    struct utimbuf past = {946684800, 946684800};
    QVERIFY(utime(QFile::encodeName(dir.path()).constData(), &past) == 0);
    // Read back instead of computed, so the later comparison uses the time as the file system
    // stored it.
    const QDateTime before = QFileInfo(dir.path()).lastModified();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEXA_CONFIG_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(dir.path());
    // The program's path is absolute, so it is found although the child starts in another folder.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // Before a setter has run, the paths are bare names, which would resolve against the working
    // directory. That is why the child runs in the folder being watched.
    QCOMPARE(child.readAllStandardOutput(),
             QByteArray("vexamanager3.ini|vexamanager3.sig|vexamanager3.txt\n"));
    QCOMPARE(QFileInfo(dir.path()).lastModified(), before);
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

int main(int argc, char *argv[])
{
    // Must come before the tests are run; otherwise the child would run them too and start a
    // further child in turn.
    if (qEnvironmentVariableIsSet("VEXA_CONFIG_CHILD")) {
        std::printf("%s|%s|%s\n", qPrintable(appConfig.configFile()),
                    qPrintable(appConfig.signalsFile()), qPrintable(appConfig.logFile()));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestAppConfig test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appconfig.moc"
