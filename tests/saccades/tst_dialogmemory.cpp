#include "addresssanitizer.h"
#include "dialoganswers.h"
#include "failingallocation.h"
#include "memorycheck.h"
#include "saccadecenter.h"
#include "settingsfolder.h"
#include "vexaapplication.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <pthread.h>

// A dialog of the Saccades browser's Edit menu built while the system
// refuses one of its allocations: the command is refused with the memory
// box, or (with the program's reserve) the dialog is built whole; nothing of
// the dialog stays or is given back twice, and the window goes on.
class TestDialogMemory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogBuiltWithoutMemory_data();
    void dialogBuiltWithoutMemory();
    void dialogBuiltWhileMallocFails_data();
    void dialogBuiltWhileMallocFails();
    void reserveNotTakenAgainIsToldOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// malloc's n-th call on the owner's thread refused, whoever calls it: Qt's
// own code too, whose widgets cannot unwind.
std::atomic<bool> armed {false};
std::atomic<int> calls {0};
std::atomic<bool> refused {false};
int target = 0;
pthread_t owner {};
// Every malloc of this size on the owner's thread refused (0: none).
std::atomic<std::size_t> refusedSize {0};

// The window shown, and its command `action`; null where either failed.
QAction *shownCommand(SaccadeCenter &window, const QString &action)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    return window.findChild<QAction *>(action);
}

// Runs `work` as a call the event loop makes on `receiver`, so through the
// application's root; true once it ran.
bool ranThroughEvents(QObject *receiver, const std::function<void()> &work)
{
    bool ran = false;
    QMetaObject::invokeMethod(
        receiver,
        [&] {
            ran = true;
            work();
        },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return ran; });
}

} // namespace

// The test stands in for the C library's malloc under the program's own;
// AddressSanitizer brings its own malloc, so a build with it skips the test
// of malloc's failures.
#ifndef VEXA_ADDRESS_SANITIZER
extern "C" void *__libc_memalign(std::size_t alignment, std::size_t size);

extern "C" void *__libc_malloc(std::size_t size)
{
    if (size != 0 && size == refusedSize && pthread_equal(pthread_self(), owner))
        return nullptr;
    if (armed.load(std::memory_order_acquire) && pthread_equal(pthread_self(), owner)
        && calls.fetch_add(1) + 1 == target) {
        refused = true;
        return nullptr;
    }
    return __libc_memalign(alignof(std::max_align_t), size);
}
#endif

void TestDialogMemory::init()
{
    m_dir.reset(freshSettingsFolder());
    QVERIFY(m_dir);
}

void TestDialogMemory::cleanup()
{
    m_dir.reset();
}

void TestDialogMemory::dialogBuiltWithoutMemory_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Saccades detection parameters") << "actionEditDetectParams";
    QTest::newRow("Options") << "actionEditOptions";
}

void TestDialogMemory::dialogBuiltWithoutMemory()
{
    QFETCH(QString, action);
    DialogAnswers dialogs;
    SaccadeCenter window;
    QAction *command = shownCommand(window, action);
    QVERIFY(command);

    // Each allocation of the program's own code in turn, from the command's
    // start to the dialog's answer and what the window does with it.
    FailingAllocation::eachInTurn(
        &window, [&] { command->trigger(); },
        [&](int nth, bool refused) {
            if (refused) {
                QTRY_VERIFY2(dialogs.messages().contains(MemoryCheck::failedAllocationText()),
                             qPrintable(QString::number(nth)));
            } else {
                // The dialog was shown whole, and answered.
                QCOMPARE(dialogs.requests().size(), 1);
            }
            QVERIFY(window.isVisible());
            dialogs.clear();
        });
}

void TestDialogMemory::dialogBuiltWhileMallocFails_data()
{
    dialogBuiltWithoutMemory_data();
}

void TestDialogMemory::dialogBuiltWhileMallocFails()
{
#ifdef VEXA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer has its own malloc, which this test cannot stand in for: a build "
          "without sanitizers runs this test.");
#endif
    QFETCH(QString, action);
    DialogAnswers dialogs;
    SaccadeCenter window;
    QAction *command = shownCommand(window, action);
    QVERIFY(command);
    owner = pthread_self();

    // malloc's calls of the window's thread in a whole run, from the
    // command's start to the dialog's answer and what the window does with it.
    const auto runFailing = [&](int nth) {
        return ranThroughEvents(&window, [&] {
            calls = 0;
            refused = false;
            target = nth;
            armed.store(true, std::memory_order_release);
            command->trigger();
            armed = false;
        });
    };
    QVERIFY(runFailing(0));
    armed = false;
    const int total = calls;
    QVERIFY2(total > 0, "no malloc call was counted");
    // Each of them in turn, or where they are many, seeded random ones over
    // the whole run.
    QVector<int> points;
    const int most = 1500;
    if (total <= most) {
        for (int nth = 1; nth <= total; ++nth)
            points << nth;
    } else {
        QRandomGenerator random(141);
        for (int i = 0; i < most; ++i)
            points << 1 + int(random.bounded(quint32(total)));
        std::sort(points.begin(), points.end());
    }
    // A later run may call malloc less often (what the first one cached).
    int refusals = 0;
    for (const int nth : qAsConst(points)) {
        dialogs.clear();
        QVERIFY(runFailing(nth));
        armed = false;
        refusals += refused ? 1 : 0;
        // The dialog shown whole and answered, or the memory box.
        QTRY_VERIFY2(dialogs.requests().size() == 1
                         || dialogs.messages().contains(MemoryCheck::failedAllocationText()),
                     qPrintable(QString::number(nth)));
        QVERIFY(window.isVisible());
        // The reserve is back for the next command.
        QTRY_VERIFY(!MemoryCheck::reserveSpent());
    }
    QVERIFY2(refusals > points.size() / 2, qPrintable(QString::number(refusals)));
}

// A reserve spent on the way that the system does not give again at the
// command's end: the memory box says so once, not after every later event,
// and again only after the reserve was back and spent once more.
void TestDialogMemory::reserveNotTakenAgainIsToldOnce()
{
#ifdef VEXA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer has its own malloc, which this test cannot stand in for: a build "
          "without sanitizers runs this test.");
#endif
    DialogAnswers dialogs;
    SaccadeCenter window;
    QAction *command = shownCommand(window, QStringLiteral("actionEditDetectParams"));
    QVERIFY(command);
    owner = pthread_self();
    const auto run = [&] {
        dialogs.clear();
        QVERIFY(ranThroughEvents(&window, [&] { command->trigger(); }));
        // The dialog was built and answered.
        QCOMPARE(dialogs.requests().first().kind, DialogSeam::Request::Dialog);
    };
    const auto told = [&] { return dialogs.messages().count(MemoryCheck::failedAllocationText()); };
    const auto withoutReserve = [&] {
        refusedSize = VexaApplication::reserveBytes;
        QVERIFY(MemoryCheck::giveBackReserve());
        run();
        QTRY_COMPARE(told(), 1);
        QVERIFY(MemoryCheck::reserveSpent());
    };
    withoutReserve();
    run();
    // A box would come before a call posted after the command.
    QVERIFY(ranThroughEvents(qApp, [] {}));
    QCOMPARE(told(), 0);
    refusedSize = 0;
    run();
    QTRY_VERIFY(!MemoryCheck::reserveSpent());
    QCOMPARE(told(), 0);
    withoutReserve();
    refusedSize = 0;
}

int main(int argc, char *argv[])
{
    VexaApplication app(argc, argv);
    TestDialogMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogmemory.moc"
