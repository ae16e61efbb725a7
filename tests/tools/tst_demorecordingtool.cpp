// The demo recording tool's command line: what it writes, and that a request
// for help or a missing argument writes nothing.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each row starts the built tool as a process of its own in a new temporary folder, then checks
// the exit code, both output streams and the files left behind.
class TestDemoRecordingTool : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
};

void TestDemoRecordingTool::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 0 covers help as well as a written file; 2 is a command line the tool refuses.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // the start of what it prints; empty: nothing
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QStringList>("files"); // what its working folder then holds

    const QString usage = QStringLiteral("usage: vexa_demo_recording <file.vexa> [seconds");
    QTest::newRow("--help") << QStringList {"--help"} << 0 << usage << "" << QStringList();
    QTest::newRow("-h") << QStringList {"-h"} << 0 << usage << "" << QStringList();
    // The tool looks for help among all its arguments before it uses the file name, so demo.vexa
    // is not created.
    QTest::newRow("help after a file name")
        << QStringList {"demo.vexa", "--help"} << 0 << usage << "" << QStringList();
    QTest::newRow("no argument") << QStringList() << 2 << "" << usage << QStringList();
    QTest::newRow("an unknown option") << QStringList {"--seconds", "5"} << 2 << ""
                                       << "unknown option --seconds" << QStringList();
    QTest::newRow("no whole number of seconds")
        << QStringList {"demo.vexa", "2.5"} << 2 << "" << usage << QStringList();
    // One above the upper limit: 36000 would still be accepted.
    QTest::newRow("too many seconds")
        << QStringList {"demo.vexa", "36001"} << 2 << "" << usage << QStringList();
    QTest::newRow("one second") << QStringList {"demo.vexa", "1"} << 0
                                << "demo.vexa: 1 seconds of generated signals"
                                << "" << QStringList {"demo.vexa"};
    QTest::newRow("a name that starts with a dash, through its folder")
        << QStringList {"./-demo.vexa", "1"} << 0 << "./-demo.vexa: 1 seconds"
        << "" << QStringList {"-demo.vexa"};
}

void TestDemoRecordingTool::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    tool.start(QStringLiteral(VEXA_DEMO_TOOL), arguments);
    // This also returns false when the program could not be started, so a wrong tool path fails
    // here and not at the output checks.
    QVERIFY(tool.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    // An exit code means something only after a normal exit, so a crash has to be ruled out first.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == exitCode, qPrintable(out + err));
    // Every text starts with an empty string, so an empty expectation needs its own test that
    // nothing was printed.
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
    QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.startsWith(errors), qPrintable(err));
    // Comparing the whole list, hidden files included, also catches a stray file beside the
    // expected one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

QTEST_MAIN(TestDemoRecordingTool)
#include "tst_demorecordingtool.moc"
