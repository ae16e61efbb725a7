#include "busyguard.h"
#include "busystep.h"
#include "lockwaiting.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// A window waiting for another run's lock lets events through: it is busy
// as long as the wait lives, so a close (the window manager's, a session's
// end) is refused rather than deleting it under its writer.
class TestLockWaiting : public QObject
{
    Q_OBJECT
private slots:
    void windowBusyWhileItWaits();
};

void TestLockWaiting::windowBusyWhileItWaits()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    const QPointer<QWidget> alive(window);
    bool closed = true;
    bool tried = false;
    {
        const RecordingLock::Waiting waiting
            = waitingShownIn(window, QStringLiteral("Another run is writing the file."));
        QVERIFY(BusyGuard::isBusy(window));
        QTimer::singleShot(0, this, [&] {
            tried = true;
            closed = alive && alive->close();
        });
        // The wait's tries, each letting events through.
        QVERIFY(waiting());
        QVERIFY(waiting());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(tried);
        QVERIFY(!closed);
        QVERIFY(alive);
        QVERIFY(alive->isVisible());
    }
    QVERIFY(!BusyGuard::isBusy(alive));
    QVERIFY(closesAndGoes(alive));
}

QTEST_MAIN(TestLockWaiting)
#include "tst_lockwaiting.moc"
