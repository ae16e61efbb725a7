#include "progresssteps.h"

#include <QTimer>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <new>

// A long run beside the event loop: the events go on while it works (its
// progress paints), it ends before the call returns, and what it throws
// reaches the caller.
class TestProgressSteps : public QObject
{
    Q_OBJECT
private slots:
    void eventsRunMeanwhile();
    void failureReachesTheCaller();
};

void TestProgressSteps::eventsRunMeanwhile()
{
    std::mutex mutex;
    std::condition_variable changed;
    bool timerRan = false;
    bool sawTimer = false;
    bool finished = false;
    // Fires only when the event loop runs, which it must while the work waits for it.
    QTimer::singleShot(0, this, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        timerRan = true;
        changed.notify_all();
    });
    runBesideEvents([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // A bound on the wait only so that a fault fails rather than hangs.
        sawTimer = changed.wait_for(lock, std::chrono::seconds(60), [&] { return timerRan; });
        finished = true;
    });
    QVERIFY(sawTimer);
    QVERIFY(finished);
}

void TestProgressSteps::failureReachesTheCaller()
{
    bool caught = false;
    try {
        runBesideEvents([] { throw std::bad_alloc(); });
    } catch (const std::bad_alloc &) {
        caught = true;
    }
    QVERIFY(caught);
}

QTEST_MAIN(TestProgressSteps)
#include "tst_progresssteps.moc"
