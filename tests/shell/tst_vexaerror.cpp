/*
 * Tests the fatal error path twice: in this process, with a handler that throws, and in a child
 * run of the same executable, where the process really ends. main serves both roles, taking the
 * child branch before QTest sees the arguments. Both queue an Ok in DialogAnswers before the error
 * is raised.
 */
#include "dialoganswers.h"
#include "fatalcatcher.h"
#include "vexaerror.h"

#include <QProcess>
#include <QtTest>
#include <cstring>

class TestVexaError : public QObject
{
    Q_OBJECT
private slots:
    void showsCriticalBoxThenStops();
    void endsTheProcessWithTheTextAsMessage();
};

void TestVexaError::showsCriticalBoxThenStops()
{
    DialogAnswers answers;
    answers.push(int(QMessageBox::Ok));
    bool stopped = false;
    const auto previous = VexaError::setFatalHandler([&](const char *text) {
        DialogSeam::showFatalErrorBox(text);
        stopped = true;
        // Unwinds out of fatalError so the test run goes on; stopped is set first because nothing
        // after the throw runs.
        throw FatalErrorRaised(text);
    });
    // Latin-1 byte 0xB5 (micro sign) must reach the box as that character.
    const char text[] = "Reader - invalid signal index (7) \xb5V 100% %s";
    // The percent signs in the text would come out changed if it were used as a printf format.
    QVERIFY_EXCEPTION_THROWN(VexaError::fatalError(text), FatalErrorRaised);
    VexaError::setFatalHandler(previous);
    QVERIFY(stopped);
    QCOMPARE(answers.requests().size(), 1);
    const DialogSeam::Request &box = answers.requests().first();
    QCOMPARE(box.kind, DialogSeam::Request::Message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Critical application error"));
    QCOMPARE(box.text, QString::fromLatin1(text));
    QVERIFY(box.parent == nullptr);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestVexaError::endsTheProcessWithTheTextAsMessage()
{
    // Without a handler the real path runs: it can only be watched from outside.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fatal-child"), QStringLiteral("index %s of 100%d failed")});
    QVERIFY(child.waitForFinished(60000));
    // A child that returned from main, even with an error code, would report NormalExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QByteArray err = child.readAllStandardError();
    QVERIFY2(err.contains("index %s of 100%d failed"), err.constData());
    // The child prints this marker only if fatalError returns.
    QVERIFY2(!err.contains("after fatal"), err.constData());
}

int main(int argc, char *argv[])
{
    // Three arguments: program path, flag and the error text.
    if (argc == 3 && std::strcmp(argv[1], "--fatal-child") == 0) {
        QCoreApplication app(argc, argv);
        DialogAnswers answers;
        answers.push(int(QMessageBox::Ok));
        DialogSeam::installFatalErrorBox();
        VexaError::fatalError(argv[2]);
        fputs("after fatal\n", stderr);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestVexaError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vexaerror.moc"
