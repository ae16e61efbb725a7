#include "vexaapplication.h"

#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"

#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// A box about a refused action is waiting or shown.
std::atomic<bool> refusalWaits {false};

// Windows whose failed paint was said in a box: each answered box uncovers
// the window, whose paint fails again, so its next failed paints are only
// logged until the user acts on it again. GUI thread only.
std::vector<QPointer<QWidget>> &quietWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool isQuiet(const QWidget *window)
{
    const auto &quiet = quietWindows();
    return std::find(quiet.cbegin(), quiet.cend(), window) != quiet.cend();
}

void forgetQuiet(const QWidget *window)
{
    auto &quiet = quietWindows();
    quiet.erase(std::remove_if(quiet.begin(), quiet.end(),
                               [window](const QPointer<QWidget> &w) { return !w || w == window; }),
                quiet.end());
}

bool isPaint(QEvent::Type type)
{
    return type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::UpdateLater;
}

// The user acts on a window: a press, not a pointer passing over it.
bool isAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

} // namespace

VexaApplication::VexaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VexaApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!quietWindows().empty() && isAction(type) && receiver
        && QThread::currentThread() == thread())
        forgetQuiet(BusyGuard::homeWindow(receiver));
    bool handled = false;
    if (MemoryCheck::allocates([&] { handled = QApplication::notify(receiver, event); }))
        return handled;
    // Delivered, and its action refused: nothing else is to take it.
    refuseFailedAllocation(receiver, isPaint(type) ? Failure::Paint : Failure::Action);
    return true;
}

void VexaApplication::refuseFailedAllocation(QObject *receiver, Failure failure)
{
    qWarning("An action was refused: the system refused it memory on the way (%s)",
             receiver ? receiver->metaObject()->className() : "no receiver");
    QPointer<QWidget> window;
    if (receiver && QThread::currentThread() == QCoreApplication::instance()->thread())
        window = BusyGuard::homeWindow(receiver);
    if (failure == Failure::Paint && window) {
        if (isQuiet(window))
            return;
        quietWindows().push_back(window);
    }
    if (refusalWaits.exchange(true))
        return;
    BusyGuard::whenNoneBusy([window] {
        const bool shown = MemoryCheck::allocates([&window] {
            DialogSeam::warning(window,
                                window ? window->windowTitle() : QStringLiteral("VexaManager"),
                                MemoryCheck::failedAllocationText());
        });
        // A box that could not be shown leaves the next refusal its own.
        refusalWaits = false;
        if (!shown) {
            qWarning("The box about a refused action could not be shown");
            if (window)
                forgetQuiet(window);
        }
    });
}
