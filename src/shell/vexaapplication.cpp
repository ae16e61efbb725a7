#include "vexaapplication.h"

#include "busyguard.h"
#include "dialogseam.h"
#include "memorycheck.h"

#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>

namespace {

// A box about a refused action is waiting or shown.
std::atomic<bool> refusalWaits {false};

} // namespace

VexaApplication::VexaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool VexaApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    if (MemoryCheck::allocates([&] { handled = QApplication::notify(receiver, event); }))
        return handled;
    // Delivered, and its action refused: nothing else is to take it.
    refuseFailedAllocation(receiver);
    return true;
}

void VexaApplication::refuseFailedAllocation(QObject *receiver)
{
    qWarning("An action was refused: the system refused it memory on the way (%s)",
             receiver ? receiver->metaObject()->className() : "no receiver");
    if (refusalWaits.exchange(true))
        return;
    QPointer<QWidget> window;
    if (receiver && QThread::currentThread() == QCoreApplication::instance()->thread())
        window = BusyGuard::homeWindow(receiver);
    BusyGuard::whenNoneBusy([window] {
        DialogSeam::warning(window, window ? window->windowTitle() : QStringLiteral("VexaManager"),
                            MemoryCheck::failedAllocationText());
        refusalWaits = false;
    });
}
