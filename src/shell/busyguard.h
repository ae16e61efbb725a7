#ifndef BUSYGUARD_H
#define BUSYGUARD_H

// A module window's run that lets events through (progress steps, questions
// on the way) holds the window's busy guard from its start to its end. While
// a guard of the window is held:
// - the window takes no input: mouse, keys, wheel and shortcuts meant for
//   its widgets, its menu bar or its menus are dropped (its dialogs, the
//   run's progress among them, take theirs);
// - its actions emit nothing, so no menu command runs inside the run,
//   however it is triggered;
// - closing it is ignored;
// - a file posted to it (OpenFileEvent) waits, and is posted again when the
//   last guard of the window goes.
// Guards of one window may nest; the window is free when the last one goes.
// A guard of a dialog holds the windows it belongs to as well: deleting one
// of them would delete the dialog under its run.
//
// So whatever lets events through while a window's work is under way (a
// progress, a wait for a lock, a worker, a probe, a copy) holds the guard:
// no close, session end or command deletes the window or changes what the
// work reads meanwhile.

#include <QString>
#include <QVector>
#include <functional>

class QObject;
class QProgressDialog;
class QWidget;

class BusyGuard
{
public:
    // Guards the window of `widget` and those it belongs to; none for null.
    explicit BusyGuard(QWidget *widget);
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    static bool isBusy(const QWidget *window);
    // Whether any window is in a run.
    static bool anyBusy();
    // Runs `then` through the event loop once no window is in a run: a box
    // that must not open inside a run (while it holds a lock or waits for
    // its worker) waits for its end.
    static void whenNoneBusy(const std::function<void()> &then);
    // When the window is busy, the file is posted to it to be opened after
    // the run, and true is returned.
    static bool openLater(QWidget *window, const QString &fileName);
    // A progress whose Cancel would not stop its run: it shows no Cancel, and
    // Escape and the window's close button leave it as it is.
    static void withoutCancel(QProgressDialog &progress);
    // The window whose input an object is: the window of its widget (of the
    // widget it belongs to, for an action or a shortcut), and for a popup
    // such as a menu or a combo box list the window it drops from.
    static QWidget *homeWindow(QObject *object);

private:
    void release();

    QVector<QWidget *> m_windows;
};

#endif // BUSYGUARD_H
