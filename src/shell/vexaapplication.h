#ifndef VEXAAPPLICATION_H
#define VEXAAPPLICATION_H

// The program's application object, and with it the root of every action.
//
// A memory check counts what the system says, so an allocation may still
// fail on the way (a limit met, another program meanwhile). Every action the
// user starts (a menu command, a shortcut, a button, a dialog's answer, a
// file posted to a window) and everything a timer or a posted event runs
// arrives as an event, so the delivery of each event is the one place where
// such a failure is caught: the failure unwinds the action, which gives back
// what it made (what it makes is owned, and a window puts back what it
// changed), and the action is refused with the memory message while the
// program and its other windows go on. A worker thread's entry carries its
// failure back to the thread that waits for it (runBesideEvents), so it ends
// here as well.

#include <QApplication>
#include <cstddef>

class VexaApplication : public QApplication
{
public:
    VexaApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    enum class Failure {
        Action,
        Paint // a window's paint, which comes again as soon as a box uncovers it
    };
    // What the root does with an action the system refused memory: it logs
    // the refusal and, once events run and no window is in a run, says so
    // in one box on the action's window (failures close together share the
    // box). A window's paints that keep failing show one box, and then are
    // only logged until the user acts on the window again.
    static void refuseFailedAllocation(QObject *receiver, Failure failure = Failure::Action);

    // The memory kept aside for an allocation that fails on the way
    // (MemoryCheck::keepReserve): given back at the first failure, so that
    // what the action is building (a dialog, whose Qt parts cannot unwind)
    // is built whole, and taken again at the end of the event.
    static constexpr std::size_t reserveBytes = 1 << 20;
};

#endif // VEXAAPPLICATION_H
