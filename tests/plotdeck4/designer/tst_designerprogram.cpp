#include "pluginfolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <cstdio>

namespace {

// CTest reports the test as skipped on this exit code.
const int SkipCode = 77;

QString designerProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("designer"));
}

// Lines of Qt's plugin diagnostics that report a failure to load.
bool isLoadError(const QString &line)
{
    for (const char *sign : {"Cannot load library", "loadPlugin failed", "not a valid Qt plugin",
                             "undefined symbol", "mismatch", "could not be loaded"})
        if (line.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// Qt Designer itself, started on a form that uses every plotdeck4 widget,
// finds the library in its plugin path and loads it.
class TestDesignerProgram : public QObject
{
    Q_OBJECT
private slots:
    void designerLoadsTheCollection();
};

void TestDesignerProgram::designerLoadsTheCollection()
{
    PluginFolder folder;
    QVERIFY(folder.isValid());
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_PLUGIN_PATH", folder.path());
    env.insert("QT_DEBUG_PLUGINS", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Designer keeps its settings and recent files there: not the user's.
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path());
    QProcess designer;
    designer.setProcessEnvironment(env);
    designer.setProcessChannelMode(QProcess::MergedChannels);
    designer.start(designerProgram(), {"-platform", "offscreen", formWithEveryWidget()});
    QVERIFY2(designer.waitForStarted(10000), qPrintable(designer.errorString()));

    // Loaded once the plugin diagnostics name the library; then the form is
    // read, which reports widgets it could not create.
    // Designer names the library by its canonical path, past the link.
    const QString loaded = QStringLiteral("loaded library \"%1\"")
                               .arg(QFileInfo(folder.libraryPath()).canonicalFilePath());
    QString log;
    QElapsedTimer clock;
    clock.start();
    qint64 loadedAt = -1;
    while (clock.elapsed() < 20000 && designer.state() == QProcess::Running) {
        designer.waitForReadyRead(200);
        log += QString::fromLocal8Bit(designer.readAll());
        if (loadedAt < 0 && log.contains(loaded))
            loadedAt = clock.elapsed();
        if (loadedAt >= 0 && clock.elapsed() - loadedAt > 3000)
            break;
    }
    const bool stillRunning = designer.state() == QProcess::Running;
    designer.kill();
    designer.waitForFinished(5000);
    log += QString::fromLocal8Bit(designer.readAll());

    QVERIFY2(loadedAt >= 0, qPrintable("Designer did not load the library:\n" + log.right(4000)));
    QVERIFY2(stillRunning, qPrintable("Designer ended early:\n" + log.right(4000)));
    const QString library = QFileInfo(folder.libraryPath()).fileName();
    for (const QString &line : log.split('\n'))
        QVERIFY2(!(line.contains(library) && isLoadError(line)), qPrintable(line));
    for (const QString &name : plotdeck4Widgets())
        QVERIFY2(!log.contains(QStringLiteral("custom widget of the class %1").arg(name)),
                 qPrintable(name));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (designerProgram().isEmpty()) {
        std::printf("SKIP: the program designer (Debian: qttools5-dev-tools) is not installed\n");
        return SkipCode;
    }
    TestDesignerProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_designerprogram.moc"
