#include "vexaapplication.h"

#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"

#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstddef>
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

// The program's malloc: the C library's, which where the system refuses
// memory first gives back the reserve and tries once more, as operator new
// does (Qt's containers call malloc, and a failure inside a widget's
// constructor cannot unwind). AddressSanitizer brings a malloc of its own.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);

void *malloc(std::size_t size) noexcept
{
    void *block = __libc_malloc(size);
    if (!block && MemoryCheck::giveBackReserve())
        block = __libc_malloc(size);
    return block;
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    void *block = __libc_calloc(count, size);
    if (!block && MemoryCheck::giveBackReserve())
        block = __libc_calloc(count, size);
    return block;
}

void *realloc(void *block, std::size_t size) noexcept
{
    void *moved = __libc_realloc(block, size);
    if (!moved && size != 0 && MemoryCheck::giveBackReserve())
        moved = __libc_realloc(block, size);
    return moved;
}
}
#endif

VexaApplication::VexaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Enough for a step of an action, such as the building of a dialog.
    if (!MemoryCheck::keepReserve(reserveBytes))
        qWarning("The program could not keep its reserve of memory");
}

bool VexaApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!quietWindows().empty() && isAction(type) && receiver
        && QThread::currentThread() == thread())
        forgetQuiet(BusyGuard::homeWindow(receiver));
    // Events delivered inside this one's delivery on this thread.
    static thread_local int depth = 0;
    bool handled = false;
    ++depth;
    const bool done
        = MemoryCheck::allocates([&] { handled = QApplication::notify(receiver, event); });
    --depth;
    // The reserve an allocation on the way spent is taken again as soon as
    // the system gives it; an action at whose end it cannot be is refused,
    // once until the reserve is back.
    static std::atomic<bool> toldUnretaken {false};
    const bool retaken = MemoryCheck::retakeReserve();
    if (retaken)
        toldUnretaken = false;
    if (!done) {
        // Delivered, and its action refused: nothing else is to take it.
        refuseFailedAllocation(receiver, isPaint(type) ? Failure::Paint : Failure::Action);
        return true;
    }
    if (!retaken && depth == 0 && !toldUnretaken.exchange(true))
        refuseFailedAllocation(receiver, isPaint(type) ? Failure::Paint : Failure::Action);
    return handled;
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
