#include "windowsettings.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "settingsupdate.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

void showFromSettings(QWidget *window, const QString &group)
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(group);
    const bool maximised = ini.readBool(appConfig.winMaxKey(), false);
    placeFromSettings(window, ini);
    if (maximised)
        window->showMaximized();
    else
        window->show();
}

namespace {

// The size its layout leaves it: never below what its contents need.
QSize leastSize(const QWidget *window)
{
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

// The opening size (openingSize) from the size the window's form gives it.
QSize openingSizeFrom(QWidget *window, const QRect &available, const QSize &form)
{
    window->ensurePolished();
    // A window not shown yet had no layout requests: its layouts, those of
    // its scroll panels' contents among them, settle now, inner ones first.
    const QList<QLayout *> layouts = window->findChildren<QLayout *>();
    for (auto layout = layouts.crbegin(); layout != layouts.crend(); ++layout)
        (*layout)->invalidate();
    for (auto layout = layouts.crbegin(); layout != layouts.crend(); ++layout)
        (*layout)->activate();
    const QSize wanted = window->sizeHint().expandedTo(form);
    return wanted.boundedTo(available.size()).expandedTo(leastSize(window));
}

QMargins marginsOf(const QRect &frame, const QRect &inside)
{
    return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                    frame.right() - inside.right(), frame.bottom() - inside.bottom());
}

bool inNormalState(const QWidget *window)
{
    return !(window->windowState()
             & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Moved there, or shown where the window manager put it: else pos() is 0,0
// by default, not a place.
bool hasPosition(const QWidget *window)
{
    return window->testAttribute(Qt::WA_Moved) || window->testAttribute(Qt::WA_WState_Created);
}

// An object a window holds once, found by its name, that watches the
// window's events.
template<class Keeper> class WindowKeeper : public QObject
{
public:
    static Keeper *find(const QWidget *window)
    {
        return static_cast<Keeper *>(
            window->findChild<QObject *>(QLatin1String(Keeper::kName), Qt::FindDirectChildrenOnly));
    }

    static Keeper *of(QWidget *window)
    {
        Keeper *found = find(window);
        return found ? found : new Keeper(window);
    }

protected:
    explicit WindowKeeper(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(Keeper::kName));
        window->installEventFilter(this);
    }

    QWidget *m_window;
};

// The window manager's turn with a window, as the X server tells it: Qt
// reports no such thing. Under a window manager a window is mapped only once
// the window manager has taken it (framed and placed it, saying so with a
// configure of its own); without one it is mapped at once. Either way the
// window manager has had its turn with a window being shown by then.
class WindowManagerTurns : public QAbstractNativeEventFilter
{
public:
    // Whether the window system tells of the window manager's turns at all.
    static bool told() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Runs `done` once the turn came and Qt has taken in the X server's
    // events that told it, saying whether a window manager reparented the
    // window into a frame of its own; false, and nothing runs, where none is
    // told.
    static bool wait(WId window, QObject *context, const std::function<void(bool)> &done)
    {
        if (!told())
            return false;
        static WindowManagerTurns *turns = new WindowManagerTurns;
        // Once for each application object (a test may make another).
        static QPointer<QCoreApplication> installedOn;
        if (installedOn != QCoreApplication::instance()) {
            installedOn = QCoreApplication::instance();
            installedOn->installNativeEventFilter(turns);
        }
        turns->m_waiting.push_back({window, context, done});
        return true;
    }

    static void forget(const QObject *context)
    {
        if (WindowManagerTurns *turns = instance()) {
            auto &waiting = turns->m_waiting;
            waiting.erase(
                std::remove_if(waiting.begin(), waiting.end(),
                               [context](const Waiter &w) { return w.context == context; }),
                waiting.end());
        }
    }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (m_waiting.empty() || type != "xcb_generic_event_t")
            return false;
        // The X protocol's events: the code in the first byte (its top bit
        // set where another client sent it), the window in bytes 8 to 11.
        enum : quint8 { MapNotify = 19, ReparentNotify = 21, ConfigureNotify = 22 };
        const auto *bytes = static_cast<const uchar *>(message);
        const quint8 code = bytes[0] & 0x7f;
        const bool sent = bytes[0] & 0x80;
        if (code != MapNotify && code != ReparentNotify && code != ConfigureNotify)
            return false;
        quint32 id = 0;
        std::memcpy(&id, bytes + 8, sizeof id);
        std::vector<Waiter> done;
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            bool came = false;
            if (it->window == WId(id)) {
                if (code == ReparentNotify) {
                    it->reparented = true;
                } else {
                    // A configure from before the map (the program's own
                    // resize) tells nothing: the window manager's is sent by
                    // it, or follows its reparenting.
                    came = code == MapNotify || sent || it->reparented;
                }
            }
            if (came) {
                done.push_back(*it);
                it = m_waiting.erase(it);
            } else {
                ++it;
            }
        }
        // Qt takes the event in after this filter: what follows it waits.
        for (const Waiter &w : done)
            QTimer::singleShot(0, w.context,
                               [run = w.done, framed = w.reparented] { run(framed); });
        return false;
    }

private:
    struct Waiter
    {
        WId window;
        QObject *context;
        std::function<void(bool)> done;
        bool reparented = false;
    };

    static WindowManagerTurns *&instanceSlot()
    {
        static WindowManagerTurns *slot = nullptr;
        return slot;
    }
    static WindowManagerTurns *instance() { return instanceSlot(); }
    WindowManagerTurns() { instanceSlot() = this; }

    std::vector<Waiter> m_waiting;
};

// A window manager may round a size or place the program gave to whole device
// pixels of its own (at a fractional scale): one this close is still the one given.
const int kRoundingSlack = 3;

bool awaitingFrame(const QWidget *window);
void fitToScreen(QWidget *window, const std::optional<QPoint> &usersPlace);

// Waits for a shown window's real state (place, size, frame, screen) to hold
// still. On a busy machine the window manager's answers to a move or a
// placement come late, several of them or none: no one event says they are
// done, the window's state does. Bounded: a state that never settles (a
// user dragging it on) is taken as it is.
class SettleWatch : public QObject
{
public:
    explicit SettleWatch(QWidget *window, QObject *parent)
        : QObject(parent)
        , m_window(window)
    {
        m_timer.setInterval(kTickMs);
        connect(&m_timer, &QTimer::timeout, this, &SettleWatch::tick);
    }

    // Runs `done` once the window's state held still, or the wait's bound passed.
    void start(std::function<void()> done)
    {
        m_done = std::move(done);
        m_last = state();
        m_quiet = 0;
        m_waited.start();
        m_timer.start();
    }

    void stop() { m_timer.stop(); }
    bool running() const { return m_timer.isActive(); }

private:
    static constexpr int kTickMs = 25;
    // Unchanged over this many ticks in a row: settled.
    static constexpr int kQuietTicks = 4;
    static constexpr qint64 kLongestMs = 4000;

    struct State
    {
        QRect geometry;
        QRect frame;
        const QScreen *screen = nullptr;
        bool operator==(const State &o) const
        {
            return geometry == o.geometry && frame == o.frame && screen == o.screen;
        }
    };

    State state() const
    {
        return {m_window->geometry(), m_window->frameGeometry(), m_window->screen()};
    }

    void tick()
    {
        const State now = state();
        if (now == m_last) {
            ++m_quiet;
        } else {
            m_last = now;
            m_quiet = 0;
        }
        if (m_quiet < kQuietTicks && m_waited.elapsed() < kLongestMs)
            return;
        m_timer.stop();
        // It may start the watch again.
        const std::function<void()> done = m_done;
        done();
    }

    QWidget *m_window;
    QTimer m_timer;
    QElapsedTimer m_waited;
    State m_last;
    int m_quiet = 0;
    std::function<void()> m_done;
};

// How often a keeper puts a window right before it takes the window manager's word.
const int kMostCorrections = 3;

bool near(const QPoint &a, const QPoint &b)
{
    return qAbs(a.x() - b.x()) <= kRoundingSlack && qAbs(a.y() - b.y()) <= kRoundingSlack;
}

// Whose size and place a placed window has. The program gave it a size: its
// own choice (the opening size), or one for a user's size (stored, kept by
// its window) that the screen it opens on bounded or its contents grew. The
// program's size follows the window's layout, the window manager's answer to
// its placement (a resize before it had its turn with the window, or a size
// within kRoundingSlack) and a change of screen (its own screen change to one
// of another scale, and then the size that keeps the pixels it had on the
// screen it left, whenever Qt gives it): a size the window got any other way
// (the user through the window manager) is the user's. Only a user's size is
// stored: the one given where the window still shows the program's size for
// it, else the one the user made; the program never stores its own choice,
// since at another resolution or on another screen the contents need another
// size. A place is kept the same way: one the program gave for a stored place
// (bounded to a smaller screen, on a screen left when its own went) stores the
// stored place. A window its layout grows (its contents ask for more room)
// keeps its frame in the available area where it lay there.
class SizeKeeper : public WindowKeeper<SizeKeeper>
{
public:
    static constexpr char kName[] = "vexaSizeKeeper";

    explicit SizeKeeper(QWidget *window)
        : WindowKeeper(window)
        , m_form(window->testAttribute(Qt::WA_Resized) ? window->size() : QSize())
        , m_settle(new SettleWatch(window, this))
        , m_shown(window->isVisible())
    {
        if (m_shown) {
            m_seenScale = scale();
            followScreen();
        }
        connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen *gone) {
            // Placed again on a screen that is left once Qt moved it off this one.
            if (m_window->isVisible() && m_window->screen() == gone) {
                const std::optional<QPoint> place = usersPlace();
                QTimer::singleShot(0, this, [this, place] { fitToScreen(m_window, place); });
            }
        });
    }

    ~SizeKeeper() override { WindowManagerTurns::forget(this); }

    // The window's size now is the program's: its own choice, else for the
    // user's size `users`.
    void sized(const std::optional<QSize> &users)
    {
        m_given = m_seen = m_window->size();
        m_users = users;
    }

    // The window's place now is the program's: where it was placed from
    // `users` (a stored place), else its own choice.
    void placed(const std::optional<QPoint> &users)
    {
        m_givenPlace = m_window->pos();
        m_usersPlace = users;
    }

    // Resizes the window as the program: a window at the size the program
    // gave it keeps the program's size.
    void resize(const QSize &size)
    {
        const bool given = isGiven(m_window->size());
        m_window->resize(size);
        if (given)
            m_given = m_seen = m_window->size();
    }

    // Moves the window as the program: a place the user gave it stays the
    // user's; keepUsers: the window manager put it off the program's place.
    void move(const QPoint &to, bool keepUsers = false)
    {
        if (!keepUsers && !atGivenPlace() && hasPosition(m_window))
            m_usersPlace = m_window->pos();
        const QPoint from = m_window->pos();
        m_window->move(to);
        m_givenPlace = m_window->pos();
        // Qt reports a shown window there at once, but it lies there only once
        // the window manager answered: a late answer to an earlier request may
        // still bring it back where it was meanwhile.
        m_moveUnanswered = m_window->isVisible() && !near(from, *m_givenPlace)
            ? std::optional<QPoint>(from)
            : std::nullopt;
    }

    // The size its form gave it before the program sized it (none where
    // it was built in code): what an opening size starts from, where the
    // size it has is one for another screen.
    QSize formSize() const { return m_form; }

    // The program's own choice, neither stored nor the user's.
    bool atProgramSize() const { return !m_users && isGiven(m_window->size()); }

    // What the window stores: nothing where it still has the program's own
    // choice (as one never shown has), the user's size where it shows the
    // program's size for it, else the size the user gave it.
    std::optional<QSize> usersSize() const
    {
        if (isGiven(m_window->size()))
            return m_users;
        return m_window->size();
    }

    // Where the window stores its place: at the place the program gave it
    // for a stored place, that stored place; else where it is. A dialog
    // answered without being shown (a test's seam) keeps where it was put.
    bool shown() const { return m_shown; }

    std::optional<QPoint> usersPlace() const
    {
        if (atGivenPlace() && m_usersPlace)
            return m_usersPlace;
        // Where the program moved it, though not there before the window
        // manager answered.
        if (m_moveUnanswered)
            return m_givenPlace;
        return hasPosition(m_window) ? std::optional<QPoint>(m_window->pos()) : std::nullopt;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            // The window manager's answer to the program's move: the first
            // place it reports other than the one the window left.
            if (event->spontaneous() && m_moveUnanswered
                && !near(m_window->pos(), *m_moveUnanswered))
                m_moveUnanswered.reset();
            return false;
        }
        if (event->type() == QEvent::Show) {
            m_shown = true;
            m_seenScale = scale();
            followScreen();
            return false;
        }
        if (event->type() != QEvent::Resize)
            return false;
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        if (event->spontaneous() && m_keptPixels && sameSize(size, *m_keptPixels)
            && !m_screenMoving) {
            // The pixels it had on the screen it left, as Qt keeps them, come
            // after the move settled (a busy machine): Qt's, fitted again.
            startFitting();
        }
        const bool given = isGiven(m_seen);
        if (event->spontaneous() && !m_beforeWindowSystem) {
            // The window system's events of this moment may still bring a
            // change of screen that these resizes belong to: it comes right
            // after them, before anything posted now runs.
            m_beforeWindowSystem = Seen {m_seen, given};
            QTimer::singleShot(0, this, [this] { m_beforeWindowSystem.reset(); });
        }
        if (!event->spontaneous() && m_seen.isValid() && size != m_seen
            && size == m_seen.expandedTo(leastSize(m_window))) {
            // Its layout gave the contents what they need: the size is
            // the program's where it was, and the frame stays on the screen.
            if (given)
                m_given = size;
            if (m_window->isVisible() && inNormalState(m_window))
                keepOnScreen(m_seen);
        } else if (event->spontaneous() && (m_screenMoving || (given && awaitingFrame(m_window)))) {
            // The window manager's answer to the program's placement, as it
            // frames the window; Qt's for a change of screen.
            m_given = size;
        }
        m_seen = size;
        return false;
    }

private:
    struct Seen
    {
        QSize size;
        bool given = false;
    };

    qreal scale() const
    {
        const QWindow *handle = m_window->windowHandle();
        return handle ? handle->devicePixelRatio() : 0;
    }

    // The window's own screen changes are what tell a move to a screen of
    // another scale: Qt then keeps the window's pixels, so its size changes
    // without the user resizing it.
    void followScreen()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        m_handle = handle;
        connect(handle, &QWindow::screenChanged, this, &SizeKeeper::screenChanged);
    }

    void screenChanged(QScreen *screen)
    {
        const qreal now = screen ? screen->devicePixelRatio() : 0;
        const qreal before = m_seenScale;
        m_seenScale = now;
        if (now <= 0 || before <= 0 || qFuzzyCompare(now, before) || !m_window->isVisible())
            return;
        // Fitted to that screen as a window placed there: the user's size
        // is the one it had before the change (the resizes that came with it
        // are Qt's), the size it has now is not the user's.
        const Seen was
            = m_beforeWindowSystem ? *m_beforeWindowSystem : Seen {m_seen, isGiven(m_seen)};
        m_beforeWindowSystem.reset();
        if (!was.given)
            m_users = was.size;
        m_given = m_seen = m_window->size();
        // What keeping the pixels it had there makes of its size here, where
        // Qt's resize for the change comes whenever it comes.
        m_keptPixels = QSize(qRound(was.size.width() * before / now),
                             qRound(was.size.height() * before / now));
        m_fitPlace = usersPlace();
        startFitting();
    }

    // Once Qt and the window manager are done with the move, as the window's
    // state shows it: a place the user dragged it to stays the user's. Until
    // then a resize is Qt's or the window manager's.
    void startFitting()
    {
        m_screenMoving = true;
        m_fits = 0;
        m_fitted.reset();
        m_settle->start([this] { fitSettled(); });
    }

    // Fitted once the move settled, and again where the window manager's
    // late answers undid the fit.
    void fitSettled()
    {
        if (!m_window->isVisible() || !inNormalState(m_window)) {
            m_screenMoving = false;
            return;
        }
        const QRect frame = m_window->frameGeometry();
        if ((m_fitted && sameSize(m_window->size(), m_fitted->size())
             && near(frame.topLeft(), m_fitted->topLeft()))
            || m_fits >= kMostCorrections) {
            m_screenMoving = false;
            return;
        }
        ++m_fits;
        fitToScreen(m_window, m_fitPlace);
        m_fitted = QRect(m_window->frameGeometry().topLeft(), m_window->size());
        m_settle->start([this] { fitSettled(); });
    }

    static bool sameSize(const QSize &a, const QSize &b)
    {
        return qAbs(a.width() - b.width()) <= kRoundingSlack
            && qAbs(a.height() - b.height()) <= kRoundingSlack;
    }

    bool atGivenPlace() const
    {
        return m_moveUnanswered || (m_givenPlace && near(m_window->pos(), *m_givenPlace));
    }

    bool isGiven(const QSize &size) const
    {
        if (!m_given.isValid())
            return false;
        // Its layout may have grown it to what its contents need while it
        // was hidden, which no event tells.
        const QSize grown = m_given.expandedTo(leastSize(m_window));
        return size == grown
            || (qAbs(size.width() - m_given.width()) <= kRoundingSlack
                && qAbs(size.height() - m_given.height()) <= kRoundingSlack);
    }

    // A frame that lay whole in the available area before it grew is moved
    // back into it; one the user put across an edge stays.
    void keepOnScreen(const QSize &before)
    {
        const QRect frame = m_window->frameGeometry();
        const QMargins margins = marginsOf(frame, m_window->geometry());
        const QRect was(frame.topLeft(), before.grownBy(margins));
        if (visibleGeometry(was) != was)
            return;
        const QRect bounded = visibleGeometry(frame);
        if (bounded.topLeft() != frame.topLeft())
            move(bounded.topLeft());
    }

    std::optional<QSize> m_users;
    const QSize m_form;
    QSize m_given;
    QSize m_seen;
    // The size before the window system's resizes of this moment.
    std::optional<Seen> m_beforeWindowSystem;
    // Moved to a screen of another scale, the move not settled yet.
    bool m_screenMoving = false;
    SettleWatch *m_settle;
    std::optional<QPoint> m_fitPlace;
    // Its size on the screen it was moved to, where Qt keeps the pixels it
    // had on the one it left.
    std::optional<QSize> m_keptPixels;
    // The frame's top-left point and the inside's size the last fit gave.
    std::optional<QRect> m_fitted;
    int m_fits = 0;
    qreal m_seenScale = 0;
    QPointer<QWindow> m_handle;
    std::optional<QPoint> m_usersPlace;
    std::optional<QPoint> m_givenPlace;
    // Where the window was before the program's last move, until the window
    // manager answered it.
    std::optional<QPoint> m_moveUnanswered;
    bool m_shown = false;
};

// Whether a window has the size the program chose for it; a window no
// placement sized keeps its size as it is.
bool atProgramSize(const QWidget *window)
{
    const SizeKeeper *keeper = SizeKeeper::find(window);
    return keeper && keeper->atProgramSize();
}

// Resizes a window as the program; a window that had the program's size keeps it.
void resizeKeepingOrigin(QWidget *window, const QSize &size)
{
    if (SizeKeeper *keeper = SizeKeeper::find(window))
        keeper->resize(size);
    else
        window->resize(size);
}

// Moves a window as the program (SizeKeeper::move).
void moveAsProgram(QWidget *window, const QPoint &to, bool keepUsers = false)
{
    SizeKeeper::of(window)->move(to, keepUsers);
}

// The screen a window is on, or opens on: the one its frame lies on most,
// placed at `frame` (a stored place, where a shown window is); else that of
// the window it opens over; else that of the window it was opened from (the
// active one: the launcher for a module window); else the primary one (none
// without a screen at all).
const QScreen *openingScreen(const QWidget *window, const std::optional<QRect> &frame)
{
    if (frame) {
        if (const QScreen *screen = screenOf(*frame))
            return screen;
    }
    const QWidget *parent = window->parentWidget();
    const QWidget *active = QApplication::activeWindow();
    const QWidget *from = parent ? parent->window() : active != window ? active : nullptr;
    const QScreen *screen = from ? from->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect availableGeometryOf(const QScreen *screen)
{
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Where a frame of that size is centred on the screen.
QPoint centredOn(const QScreen *screen, const QSize &framed)
{
    return screen ? centeredPosition(framed, screen->geometry()) : centeredPosition(framed);
}

// The one placement rule: the frame of a window whose inside is `size`, at
// least what its contents need, with its top-left point at frameTopLeft (else
// centred on the screen), bounded to the screen's available area.
QRect framedPlace(const QWidget *window, const std::optional<QPoint> &frameTopLeft,
                  const QSize &size, const QMargins &frame, const QScreen *screen)
{
    const QSize framed = size.expandedTo(leastSize(window)).grownBy(frame);
    const QPoint at = frameTopLeft ? *frameTopLeft : centredOn(screen, framed);
    return visibleGeometry(QRect(at, framed), {availableGeometryOf(screen)});
}

// Qt asks the window manager to put the frame of a window moved before it was
// first shown at that point, and pos() then reports the frame's top-left
// point. Where the request is lost (a window created, or resized by its
// layout, before it was shown gives its client area that point) or Qt reckons
// the frame at another scale than that of the window's monitor (Qt 5 on a
// monitor scaled unlike the primary one), pos() would differ by about a frame
// from where the window was placed, and every opening would store it a frame
// higher. So once the window manager has had its turn with the shown window
// (WindowManagerTurns; on other platforms, once the window is exposed), Qt
// has taken in what it did and knows the extents of the frame it got, a frame
// that is not where it was placed, as pos() reports it, is moved there; the wait then ends, framed
// or not (no window manager, or one that adds no frame). Until then a resize is the window
// manager's answer to the placement, however long it takes.
class FrameKeeper : public WindowKeeper<FrameKeeper>
{
public:
    static constexpr char kName[] = "vexaFrameKeeper";

    explicit FrameKeeper(QWidget *window)
        : WindowKeeper(window)
    {
        // No event tells that Qt learnt the frame's extents: looked at until then.
        m_framePoll.setInterval(25);
        connect(&m_framePoll, &QTimer::timeout, this, [this] {
            if (m_watching)
                check();
        });
    }
    ~FrameKeeper() override { WindowManagerTurns::forget(this); }

    // assumed: the frame the place was bounded with; centred: placed where a
    // window without a stored position opens, at the size it has now, on
    // the screen it was placed on.
    void keep(const QPoint &frameTopLeft, const QMargins &assumed, bool centred,
              const QScreen *screen)
    {
        m_wanted = frameTopLeft;
        m_placedSize = m_window->size();
        m_assumed = assumed;
        m_centred = centred;
        m_screen = const_cast<QScreen *>(screen);
        m_armed = true;
        if (m_window->isVisible())
            watch(false);
    }

    // Shown and placed, the window manager has not had its turn yet.
    bool awaitingFrame() const { return m_armed && m_watching; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_armed)
            return false;
        if (watched != m_window) {
            // Its window system window: shown on the screen.
            if (event->type() == QEvent::Expose && m_watching)
                check();
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            // Moved elsewhere since it was placed: that place holds.
            if (m_window->pos() != m_wanted && m_window->geometry().topLeft() != m_wanted)
                stop();
            else
                watch(true);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint:
            if (m_watching)
                check();
            break;
        case QEvent::Hide:
            stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager has had its turn and Qt knows what it did.
    bool turnTaken() const
    {
        if (WindowManagerTurns::told())
            return m_turnTaken;
        const QWindow *handle = m_window->windowHandle();
        return handle && handle->isExposed();
    }

    // shownNow: being shown, so the window manager's turn is to come; a
    // window shown on the screen before had it.
    void watch(bool shownNow)
    {
        if (!m_watching) {
            const QWindow *handle = m_window->windowHandle();
            m_turnTaken = !shownNow && handle && handle->isExposed();
            m_reparented = false;
            if (!m_turnTaken)
                WindowManagerTurns::wait(m_window->winId(), this, [this](bool reparented) {
                    m_turnTaken = true;
                    m_reparented = reparented;
                    m_frameWaited.start();
                    if (m_watching)
                        check();
                });
        }
        m_watching = true;
        if (QWindow *handle = m_window->windowHandle()) {
            if (handle != m_handle) {
                handle->installEventFilter(this);
                m_handle = handle;
            }
        }
        check();
    }

    void check()
    {
        // The window manager places a maximised or minimised window itself.
        if (!inNormalState(m_window)) {
            stop();
            return;
        }
        if (!turnTaken())
            return;
        // Reparented into a window manager's frame, it has one: on a busy
        // machine Qt may learn the frame's extents only after the map, and
        // the frame is judged once they are known (or the wait's bound passed).
        if (m_reparented && m_window->frameGeometry() == m_window->geometry()
            && m_frameWaited.isValid() && m_frameWaited.elapsed() < kFrameWaitMs) {
            if (!m_framePoll.isActive())
                m_framePoll.start();
            return;
        }
        stop();
        // Off by no more than its frame: the frame's place was lost on the way,
        // not chosen (a window moved on purpose stays).
        const QRect frame = m_window->frameGeometry();
        const QRect client = m_window->geometry();
        const QPoint off = frame.topLeft() - m_wanted;
        if (!off.isNull()
            && (qAbs(off.x()) > frame.width() - client.width()
                || qAbs(off.y()) > frame.height() - client.height()))
            return;
        QPoint target = m_wanted;
        // Bounded with another frame than the one it got (none is known before
        // the window manager framed a window of the program): bounded again,
        // else a window as tall as the work area reaches a title bar below it.
        const QMargins margins = marginsOf(frame, client);
        if (margins != m_assumed) {
            const QScreen *screen = m_screen ? m_screen.data() : openingScreen(m_window, frame);
            // Centred as placed: grown since (its layout, a loaded
            // recording), it keeps the top-left point that gives.
            const QPoint wanted
                = m_centred ? centredOn(screen, m_placedSize.grownBy(margins)) : m_wanted;
            const QRect bounded = framedPlace(m_window, wanted, client.size(), margins, screen);
            if (bounded.size() != client.size().grownBy(margins))
                resizeKeepingOrigin(m_window, bounded.size().shrunkBy(margins));
            target = bounded.topLeft();
        }
        if (frame.topLeft() != target)
            moveAsProgram(m_window, target, true);
    }

    void stop()
    {
        m_framePoll.stop();
        m_watching = false;
        m_armed = false;
        WindowManagerTurns::forget(this);
    }

    QPoint m_wanted;
    QSize m_placedSize;
    QMargins m_assumed;
    QPointer<QScreen> m_screen;
    QPointer<QWindow> m_handle;
    QTimer m_framePoll;
    QElapsedTimer m_frameWaited;
    static constexpr qint64 kFrameWaitMs = 5000;
    bool m_centred = false;
    bool m_watching = false;
    bool m_armed = false;
    bool m_turnTaken = false;
    bool m_reparented = false;
};

bool awaitingFrame(const QWidget *window)
{
    const FrameKeeper *keeper = FrameKeeper::find(window);
    return keeper && keeper->awaitingFrame();
}

// Stored numbers come from a file anyone can edit: bounded before any
// arithmetic, far beyond every screen yet far from overflow.
const int kFarthest = 1 << 24;

QPoint boundedPoint(const QPoint &p)
{
    return QPoint(qBound(-kFarthest, p.x(), kFarthest), qBound(-kFarthest, p.y(), kFarthest));
}

// A size of nothing (0, negative) is none.
std::optional<QSize> boundedSize(const QSize &size)
{
    if (size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// A position stored under key of the group; none where the key is absent or
// holds no point (both defaults come back).
std::optional<QPoint> storedPoint(const IniFile &ini, const QString &group, const QString &key)
{
    const QPoint a = ini.readPoint(group, key, QPoint(0, 0));
    if (a != ini.readPoint(group, key, QPoint(1, 1)))
        return std::nullopt;
    return boundedPoint(a);
}

std::optional<QSize> storedSize(const IniFile &ini, const QString &group, const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    return boundedSize(ini.readSize(group, key, QSize()));
}

// The frame a window manager puts around a window: the window's own once it
// was shown, else that of the window it opens over or of the active one.
QMargins frameOf(const QWidget *window)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QWidget *active = QApplication::activeWindow();
    for (const QWidget *shown : {window, parent, active}) {
        if (!shown || !shown->isVisible())
            continue;
        return marginsOf(shown->frameGeometry(), shown->geometry());
    }
    return QMargins();
}

// Where a window is: the frame it has once placed or shown (pos() of one
// never placed is a meaningless 0,0).
std::optional<QRect> frameWhereItIs(const QWidget *window)
{
    if (!hasPosition(window))
        return std::nullopt;
    return window->frameGeometry();
}

// The room for a window on the screen, its frame left out.
QRect availableArea(const QScreen *screen, const QMargins &frame)
{
    return availableGeometryOf(screen).marginsRemoved(frame);
}

// Puts a window's frame where the placement rule says (framedPlace) on the
// screen, with the frame it has or will likely get, and keeps it there once
// it is framed.
void putFrame(QWidget *window, const std::optional<QPoint> &frameTopLeft, const QSize &size,
              const QScreen *screen)
{
    // The stored point is the frame's, so the frame is what is centred and
    // kept on the screen: else a window as tall as the screen reaches a
    // title bar's height below it.
    const QMargins frame = frameOf(window);
    const QRect placed = framedPlace(window, frameTopLeft, size, frame, screen);
    moveAsProgram(window, placed.topLeft());
    // On a screen smaller than the form, never below what its contents need.
    window->resize(placed.size().shrunkBy(frame).expandedTo(leastSize(window)));
    FrameKeeper::of(window)->keep(placed.topLeft(), frame, !frameTopLeft, screen);
}

// A window or dialog at its stored size (else its opening size, at least
// floor) with its frame's top-left point at its stored position (else
// centred), on the screen of that place: the one its frame lies on most
// there. Centred at the size it will have: a size that follows its fonts
// only when shown would also give the stored point to its client area, not
// its frame.
void place(QWidget *window, const std::optional<QPoint> &position,
           const std::optional<QSize> &stored, const QSize &floor = QSize())
{
    const QMargins frame = frameOf(window);
    const auto opening = [&](const QScreen *screen) {
        return stored ? *stored
                      : openingSize(window, availableArea(screen, frame)).expandedTo(floor);
    };
    // Without a stored size, the screen of its stored point gives the
    // opening size, and the frame at that size may lie on another one most.
    const QScreen *screen = openingScreen(
        window,
        position ? std::optional<QRect>(QRect(*position, stored ? stored->grownBy(frame) : QSize()))
                 : std::nullopt);
    QSize size = opening(screen);
    if (position && !stored) {
        const QScreen *most = openingScreen(window, QRect(*position, size.grownBy(frame)));
        if (most != screen) {
            screen = most;
            size = opening(screen);
        }
    }
    putFrame(window, position, size, screen);
    SizeKeeper *keeper = SizeKeeper::of(window);
    keeper->sized(stored);
    keeper->placed(position);
}

// A shown window whose screen changed under it (moved to a screen of another
// scale, its screen gone): sized as placed on the screen its frame lies on
// most now (the user's size bounded there, else what its contents need) and
// kept whole there, or centred where it meets no screen left. Neither the
// size nor the place it gets is the user's.
void fitToScreen(QWidget *window, const std::optional<QPoint> &usersPlace)
{
    if (!window->isVisible() || !inNormalState(window))
        return;
    SizeKeeper *keeper = SizeKeeper::of(window);
    const std::optional<QSize> users = keeper->usersSize();
    const QRect frame = window->frameGeometry();
    const QScreen *on = screenOf(frame);
    const QScreen *screen = on ? on : openingScreen(window, std::nullopt);
    // Its opening size there: from its form, not from the size it has, which
    // is one for the screen it was on.
    const QSize size = users
        ? *users
        : openingSizeFrom(window, availableArea(screen, frameOf(window)), keeper->formSize());
    putFrame(window, on ? std::optional<QPoint>(frame.topLeft()) : std::nullopt, size, screen);
    keeper->sized(users);
    keeper->placed(usersPlace);
}

// The size a window stores: the user's only (SizeKeeper). A window no
// placement sized has its size as it is once it was shown, else none.
std::optional<QSize> usersSize(const QWidget *window)
{
    if (const SizeKeeper *keeper = SizeKeeper::find(window))
        return keeper->usersSize();
    if (!window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return window->size();
}

// The place a window stores: the user's (SizeKeeper). A window no placement
// placed has its place where it was moved or shown, else none.
std::optional<QPoint> usersPlace(const QWidget *window)
{
    if (const SizeKeeper *keeper = SizeKeeper::find(window))
        return keeper->usersPlace();
    return hasPosition(window) ? std::optional<QPoint>(window->pos()) : std::nullopt;
}

void writeSize(IniFile &ini, const QString &key, const QWidget *window)
{
    if (const auto size = usersSize(window))
        ini.writeSize(key, *size);
}

void place(QWidget *window, const IniFile &ini, const QString &group, const QString &posKey,
           const QString &sizeKey)
{
    place(window, storedPoint(ini, group, posKey), storedSize(ini, group, sizeKey));
}

} // namespace

QSize openingSize(QWidget *window, const QRect &available)
{
    // A window its form never sized (built in code) would take Qt's default.
    return openingSizeFrom(window, available,
                           window->testAttribute(Qt::WA_Resized) ? window->size() : QSize());
}

QSize openingSize(QWidget *window)
{
    return openingSize(
        window, availableArea(openingScreen(window, frameWhereItIs(window)), frameOf(window)));
}

void sizeForOpening(QWidget *window)
{
    if (SizeKeeper::find(window))
        return;
    window->resize(openingSize(window));
    SizeKeeper::of(window)->sized(std::nullopt);
}

void fitToContent(QWidget *window)
{
    if (!atProgramSize(window) || !inNormalState(window))
        return;
    // On the screen where it is, not the one it would open on.
    const QScreen *screen = openingScreen(window, frameWhereItIs(window));
    const QSize wanted
        = openingSize(window, availableArea(screen, frameOf(window))).expandedTo(window->size());
    if (wanted == window->size())
        return;
    // Grown where it is: its frame's top-left point stays unless the frame
    // would reach past the available area.
    putFrame(window, window->pos(), wanted, screen);
    SizeKeeper::of(window)->sized(std::nullopt);
}

void KeptPlace::read(const IniFile &ini, const QString &posKey, const QString &sizeKey)
{
    if (const auto p = storedPoint(ini, ini.currentGroup(), posKey))
        position = p;
    if (const auto s = storedSize(ini, ini.currentGroup(), sizeKey))
        size = s;
}

void KeptPlace::write(IniFile &ini, const QString &posKey, const QString &sizeKey) const
{
    if (position)
        ini.writePoint(posKey, *position);
    if (size)
        ini.writeSize(sizeKey, *size);
}

void KeptPlace::restore(QWidget *dialog) const
{
    place(dialog, position ? std::optional<QPoint>(boundedPoint(*position)) : std::nullopt,
          size ? boundedSize(*size) : std::nullopt, floor);
}

void KeptPlace::keep(const QWidget *dialog)
{
    if (const auto place = usersPlace(dialog))
        position = place;
    size = usersSize(dialog);
}

void placeFromSettings(QWidget *window, const IniFile &ini)
{
    placeFromSettings(window, ini, appConfig.winPosKey(), appConfig.winSizeKey());
}

void placeFromSettings(QWidget *window, const IniFile &ini, const QString &posKey,
                       const QString &sizeKey)
{
    place(window, ini, ini.currentGroup(), posKey, sizeKey);
}

void placeAtStoredPosition(QWidget *window, const IniFile &ini, const QString &group,
                           const QString &posKey)
{
    place(window, ini, group, posKey, QString());
}

void placeFrame(QWidget *window, const QPoint &frameTopLeft)
{
    const QMargins frame = frameOf(window);
    moveAsProgram(window, frameTopLeft);
    FrameKeeper::of(window)->keep(
        frameTopLeft, frame, false,
        openingScreen(window, QRect(frameTopLeft, window->size().grownBy(frame))));
}

QPoint defaultPosition(const QWidget *window, const QSize &size)
{
    return centredOn(openingScreen(window, std::nullopt), size);
}

QPoint leftPosition(const QWidget *window, const QPoint &fallback)
{
    return usersPlace(window).value_or(fallback);
}

void writePosition(IniFile &ini, const QString &key, const QWidget *window)
{
    if (const auto place = usersPlace(window))
        ini.writePoint(key, *place);
}

bool wasShown(const QWidget *window)
{
    if (const SizeKeeper *keeper = SizeKeeper::find(window))
        return keeper->shown();
    return window->isVisible();
}

void writeDialogGeometry(IniFile &ini, const QWidget *dialog)
{
    writeDialogGeometry(ini, dialog, appConfig.winPosKey(), appConfig.winSizeKey());
}

void writeDialogGeometry(IniFile &ini, const QWidget *dialog, const QString &posKey,
                         const QString &sizeKey)
{
    writePosition(ini, posKey, dialog);
    writeSize(ini, sizeKey, dialog);
}

void writeWindowGeometry(IniFile &ini, const QWidget *window)
{
    if (window->isMaximized()) {
        ini.writeBool(appConfig.winMaxKey(), true);
    } else if (!window->isMinimized()) {
        ini.writeBool(appConfig.winMaxKey(), false);
        writeDialogGeometry(ini, window);
    }
}

void placeDialog(QWidget *dialog, const QString &group, const QString &posKey,
                 const QString &sizeKey)
{
    IniFile ini;
    ini.load(appConfig.configFile());
    place(dialog, ini, group, posKey, sizeKey);
}

bool storeDialogGeometry(const QWidget *dialog, const QString &group, const QString &posKey,
                         const QString &sizeKey)
{
    return updateSettings([&](IniFile &ini) {
        ini.setGroup(group);
        writeDialogGeometry(ini, dialog, posKey, sizeKey);
    });
}

bool storeDialogGeometry(const QWidget *dialog, const QString &group)
{
    return updateSettings([&](IniFile &ini) {
        ini.setGroup(group);
        writeDialogGeometry(ini, dialog);
    });
}

bool storeWindowGroup(const QWidget *window, const QString &group,
                      const std::function<void(IniFile &)> &write)
{
    return updateSettings([&](IniFile &ini) {
        ini.removeGroup(group);
        ini.setGroup(group);
        writeWindowGeometry(ini, window);
        write(ini);
    });
}
