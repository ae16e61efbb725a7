#ifndef FAILINGALLOCATION_H
#define FAILINGALLOCATION_H

// One allocation that the system refuses, for one scope: the n-th made
// through operator new (std containers, `new` of widgets and objects) on the
// threads chosen throws std::bad_alloc, as a limit met on the way does. Qt's
// own containers allocate with malloc and are not counted.
//
// The test program defines operator new and delete itself (a program's own
// definitions come before the libraries'); outside a scope they allocate as
// usual. Link the library `vexafailingallocation` only into the tests that
// use it.

#include <QtGlobal>
#include <functional>

class QObject;

class FailingAllocation
{
public:
    enum Threads {
        ThisThread, // the thread that made the scope
        OtherThreads // any thread but that one (a worker the code starts)
    };
    enum Callers {
        AnyCaller,
        // The program's own code and libraries, not the system's: Qt's
        // widget library is built without exception support, and a failure
        // thrown inside one of its constructors leaves the parent holding a
        // part the unwinding gave back (no program can recover from that).
        OwnCode
    };
    FailingAllocation(int nth, Threads threads = ThisThread, Callers callers = AnyCaller);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation &) = delete;
    FailingAllocation &operator=(const FailingAllocation &) = delete;

    // Whether the n-th allocation came and was refused.
    bool failed() const;
    // Allocations counted so far in the scope (the refused one included).
    int counted() const;
    // The bytes of the largest of them.
    quint64 largest() const;

    // Runs `command` as a call the event loop makes on `receiver` (so through
    // the application's root, as a user's command comes) with the n-th
    // allocation of `callers` on this thread refused, for n = 1, 2, ... until
    // a run meets none. After each run `after(nth, refused)` checks it
    // (refused: the n-th came and was refused, whether the run's own catch
    // or the root took it). Stops early once the test failed; fails it where
    // the runs go on past `most`.
    static void eachInTurn(QObject *receiver, const std::function<void()> &command,
                           const std::function<void(int nth, bool refused)> &after,
                           Callers callers = OwnCode, int most = 20000);
};

#endif // FAILINGALLOCATION_H
