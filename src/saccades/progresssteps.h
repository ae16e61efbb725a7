#ifndef PROGRESSSTEPS_H
#define PROGRESSSTEPS_H

// A step of a progress dialog that cannot stop its work: the value (and a
// new label), then the events, so the window repaints.

#include "busyguard.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>

inline void showProgress(QProgressDialog &progress, int value, const QString &label = QString())
{
    if (!label.isEmpty())
        progress.setLabelText(label);
    progress.setValue(value);
    QCoreApplication::processEvents();
}

namespace BesideEvents {

// For tests: called on the thread of each work right before it runs.
inline std::function<void()> &observer()
{
    static std::function<void()> called;
    return called;
}

} // namespace BesideEvents

// Runs work on a thread of its own while the event loop goes on, so that a
// progress dialog paints and the window repaints; returns when it is done.
// The window holds its busy guard meanwhile, so no command, close or session
// end reaches it; nothing the events do may touch what work reads or writes.
// Where no thread can be had, work runs here.
inline void runBesideEvents(QWidget *window, const std::function<void()> &work)
{
    const BusyGuard busy(window);
    const auto observed = [&work] {
        if (BesideEvents::observer())
            BesideEvents::observer()();
        work();
    };
    std::exception_ptr failure;
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                observed();
            } catch (...) {
                failure = std::current_exception();
            }
            finished.set_value();
        });
    } catch (const std::system_error &) {
        observed();
        return;
    }
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        QCoreApplication::processEvents();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

#endif // PROGRESSSTEPS_H
