#include "busyguard.h"
#include "busystep.h"
#include "progresssteps.h"

#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

// A long run beside the event loop: the events go on while it works (its
// progress paints), the window holds its busy guard meanwhile (a close
// there is refused), it ends before the call returns, and what it throws
// reaches the caller.
class TestProgressSteps : public QObject
{
    Q_OBJECT
private slots:
    void eventsRunMeanwhile();
    void windowBusyMeanwhile();
    void failureReachesTheCaller();
};

void TestProgressSteps::eventsRunMeanwhile()
{
    std::mutex mutex;
    std::condition_variable changed;
    bool timerRan = false;
    bool sawTimer = false;
    bool finished = false;
    std::thread::id workThread;
    // Fires only when the event loop runs, which it must while the work waits for it.
    QTimer::singleShot(0, this, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        timerRan = true;
        changed.notify_all();
    });
    runBesideEvents(nullptr, [&] {
        std::unique_lock<std::mutex> lock(mutex);
        workThread = std::this_thread::get_id();
        // A bound on the wait only so that a fault fails rather than hangs.
        sawTimer = changed.wait_for(lock, std::chrono::seconds(60), [&] { return timerRan; });
        finished = true;
    });
    QVERIFY(sawTimer);
    QVERIFY(finished);
    QVERIFY(workThread != std::this_thread::get_id());
}

// The events that run meanwhile find the window busy: its close (by the
// window manager or a session's end) is refused, so the window outlives
// the call, and it is free again afterwards.
void TestProgressSteps::windowBusyMeanwhile()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<QWidget> alive(window);
    bool busy = false;
    bool closed = true;
    bool asked = false;
    std::mutex mutex;
    std::condition_variable changed;
    QTimer::singleShot(0, this, [&] {
        busy = BusyGuard::isBusy(alive);
        closed = alive && alive->close();
        std::lock_guard<std::mutex> lock(mutex);
        asked = true;
        changed.notify_all();
    });
    runBesideEvents(window, [&] {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return asked; });
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(asked);
    QVERIFY(busy);
    QVERIFY(!closed);
    QVERIFY(alive);
    QVERIFY(alive->isVisible());
    QVERIFY(!BusyGuard::isBusy(alive));
    QVERIFY(closesAndGoes(alive));
}

void TestProgressSteps::failureReachesTheCaller()
{
    bool caught = false;
    try {
        runBesideEvents(nullptr, [] { throw std::bad_alloc(); });
    } catch (const std::bad_alloc &) {
        caught = true;
    }
    QVERIFY(caught);
}

QTEST_MAIN(TestProgressSteps)
#include "tst_progresssteps.moc"
