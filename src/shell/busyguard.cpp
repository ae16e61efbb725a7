/*
 * Keeps windows from taking input during a run while their other events still get through. A guard
 * takes its widget's window and the chain of parent windows; guards on the same window share one
 * BusyWindow through a map and count its depth. BusyWindow filters the application's events,
 * blocks the window's actions and collects requests to open files, which it posts again when the
 * last guard lets go. Once no window is busy, the calls left with whenNoneBusy get their turn. The
 * map has no lock and belongs to the GUI thread.
 */
#include "busyguard.h"

#include "openfileevents.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

// Climbs from any object to its nearest widget, then from popups to the window they belong to, so
// a click in a menu counts for the window that opened it. Null when there is no widget above the
// object or a popup has no parent.
QWidget *BusyGuard::homeWindow(QObject *object)
{
    QObject *o = object;
    while (o && !o->isWidgetType())
        o = o->parent();
    auto *widget = static_cast<QWidget *>(o);
    while (widget) {
        QWidget *top = widget->window();
        if (top->windowType() != Qt::Popup)
            return top;
        widget = top->parentWidget();
    }
    return nullptr;
}

namespace {

// Painting, timers and the like are not listed and pass, so a busy window still redraws. Close is
// handled apart in eventFilter.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// The busy state of one window, alive while any of its guards is held.
class BusyWindow : public QObject
{
public:
    explicit BusyWindow(QWidget *window)
        : m_window(window)
    {
        // On the application object the filter sees events before their receivers do, for every
        // widget of the window.
        QCoreApplication::instance()->installEventFilter(this);
        // A failure on the way (the system refusing memory) leaves no action
        // blocked for good.
        auto unblockOnFailure = qScopeGuard([this] { unblock(); });
        const QList<QAction *> actions = window->findChildren<QAction *>();
        for (QAction *action : actions) {
            // findChildren also reaches into child dialogs, whose actions are not this window's.
            // Actions already blocked by others are left out, so unblock does not release them.
            if (BusyGuard::homeWindow(action) == window && !action->signalsBlocked()) {
                // Listed before it is blocked: should the append fail, no action is blocked that
                // unblock does not know of.
                m_blocked.append(action);
                action->blockSignals(true);
            }
        }
        unblockOnFailure.dismiss();
    }

    ~BusyWindow() override
    {
        // The filter has to go first, or this object could catch the events posted below.
        unblock();
        // If the window died during the run, the waiting file names go with it.
        if (!m_window)
            return;
        for (const QString &fileName : qAsConst(m_waiting))
            QCoreApplication::postEvent(m_window, new OpenFileEvent(fileName));
    }

    // Starts at 1 for the guard that creates it; BusyGuard::release deletes the object when it
    // reaches 0.
    int depth = 1;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == OpenFileEvent::EventType) {
            if (object != m_window)
                return false;
            m_waiting.append(static_cast<OpenFileEvent *>(event)->fileName());
            return true;
        }
        if (type == QEvent::Close) {
            if (object != m_window)
                return false;
            // A close event is accepted unless told otherwise; swallowing it without ignore would
            // still let the window close.
            event->ignore();
            return true;
        }
        // A child dialog is its own home window, so a progress dialog over a busy window still
        // takes input.
        return isInput(type) && BusyGuard::homeWindow(object) == m_window;
    }

private:
    void unblock()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QAction> &action : qAsConst(m_blocked)) {
            // The pointer is null for an action deleted during the run.
            if (action)
                action->blockSignals(false);
        }
    }

    QPointer<QWidget> m_window;
    QVector<QPointer<QAction>> m_blocked;
    QStringList m_waiting;
};

// The keys serve only for comparison and are not dereferenced, so an entry may outlast its window
// until the guard lets go.
QHash<const QWidget *, BusyWindow *> &busyWindows()
{
    static QHash<const QWidget *, BusyWindow *> windows;
    return windows;
}

// What waits for every run to end (BusyGuard::whenNoneBusy).
QVector<std::function<void()>> &waitingForNone()
{
    static QVector<std::function<void()>> waiting;
    return waiting;
}

// Keeps Escape and the close button from hiding a progress that cannot stop
// its run: hidden, it would let the window take input again.
class HeldProgress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
        // Only a close from the window system is refused; the program's own close() still gets
        // through.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

BusyGuard::BusyGuard(QWidget *widget)
{
    // A failure on the way (the system refusing memory) gives back the
    // windows taken so far: none stays busy for good.
    auto giveBackOnFailure = qScopeGuard([this] { release(); });
    // For a dialog over a main window this takes both; a null widget takes none.
    for (QWidget *window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        const auto found = busyWindows().find(window);
        if (found != busyWindows().end()) {
            m_windows.append(window);
            ++found.value()->depth;
            continue;
        }
        // Owned here until the map has it, so a failed insert deletes it and unblocks the window.
        std::unique_ptr<BusyWindow> busy(new BusyWindow(window));
        m_windows.append(window);
        busyWindows().insert(window, busy.get());
        busy.release();
    }
    giveBackOnFailure.dismiss();
}

BusyGuard::~BusyGuard()
{
    release();
}

void BusyGuard::release()
{
    for (QWidget *window : qAsConst(m_windows)) {
        const auto found = busyWindows().find(window);
        // A window can be listed without a map entry when the constructor failed between the two
        // steps; it is skipped.
        if (found == busyWindows().end() || --found.value()->depth > 0)
            continue;
        BusyWindow *busy = found.value();
        // Out of the map before it is deleted, so the window no longer counts as busy when its
        // waiting files are posted.
        busyWindows().erase(found);
        delete busy;
    }
    m_windows.clear();
    if (busyWindows().isEmpty()) {
        QVector<std::function<void()>> waiting;
        // Takes the list over whole; each call is queued anew and goes back to waiting if another
        // run has begun by then.
        waiting.swap(waitingForNone());
        for (const std::function<void()> &then : waiting)
            whenNoneBusy(then);
    }
}

// Expects the window itself; a widget inside it is not found.
bool BusyGuard::isBusy(const QWidget *window)
{
    return busyWindows().contains(window);
}

bool BusyGuard::anyBusy()
{
    return !busyWindows().isEmpty();
}

void BusyGuard::whenNoneBusy(const std::function<void()> &then)
{
    // Queued, so this may be called from any thread; what waits is kept and
    // asked for on the GUI thread only.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [then] {
            // Tested when the queued call runs, not when it was made; so then never runs inside
            // whenNoneBusy itself.
            if (anyBusy())
                waitingForNone().append(then);
            else
                then();
        },
        Qt::QueuedConnection);
}

bool BusyGuard::openLater(QWidget *window, const QString &fileName)
{
    if (!isBusy(window))
        return false;
    // The window's filter collects this event if the run is still on at delivery; otherwise it
    // reaches the window directly. False above means nothing was queued and the caller opens the
    // file itself.
    QCoreApplication::postEvent(window, new OpenFileEvent(fileName));
    return true;
}

void BusyGuard::withoutCancel(QProgressDialog &progress)
{
    progress.setCancelButton(nullptr);
    // The filter is a child of the progress dialog and is deleted with it.
    progress.installEventFilter(new HeldProgress(&progress));
}
