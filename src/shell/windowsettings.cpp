#include "windowsettings.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "settingsupdate.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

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

// Whose size a placed window has. The program's is the opening size it was
// given, as the program or the window's layout grew or bounded it since; a
// size stored before, or one the window got any other way (the user through
// the window manager), is the user's, and only that is stored. The program
// never stores its own choice: at another resolution or on another screen the
// contents need another size.
// A window its layout grows (its contents ask for more room) keeps its frame
// in the available area where it lay there.
class SizeKeeper : public WindowKeeper<SizeKeeper>
{
public:
    static constexpr char kName[] = "vexaSizeKeeper";

    explicit SizeKeeper(QWidget *window)
        : WindowKeeper(window)
    {
    }

    // The window's size now is the program's, else the user's.
    void sized(bool byProgram)
    {
        m_seen = m_window->size();
        m_program = byProgram ? std::optional<QSize>(m_seen) : std::nullopt;
    }

    bool atProgramSize() const
    {
        // Its layout may have grown it to what its contents need while it
        // was hidden, which no event tells.
        return m_program
            && (m_window->size() == *m_program
                || m_window->size() == m_program->expandedTo(leastSize(m_window)));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        // The window manager's resizes (the user's) come spontaneous. One its
        // layout sends to give the contents what they need leaves the size
        // the program's where it was, and the frame on the screen.
        if (!event->spontaneous() && m_seen.isValid() && size != m_seen
            && size == m_seen.expandedTo(leastSize(m_window))) {
            if (m_program && *m_program == m_seen)
                m_program = size;
            if (m_window->isVisible() && inNormalState(m_window))
                keepOnScreen(m_seen);
        }
        m_seen = size;
        return false;
    }

private:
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
            m_window->move(bounded.topLeft());
    }

    std::optional<QSize> m_program;
    QSize m_seen;
};

// Whether a window has the size the program gave it; a window no placement
// sized keeps its size as it is.
bool atProgramSize(const QWidget *window)
{
    const SizeKeeper *keeper = SizeKeeper::find(window);
    return keeper && keeper->atProgramSize();
}

// Resizes a window as the program; a window that had the program's size keeps it.
void resizeKeepingOrigin(QWidget *window, const QSize &size)
{
    const bool byProgram = atProgramSize(window);
    window->resize(size);
    if (byProgram)
        SizeKeeper::of(window)->sized(true);
}

// The one placement rule: the frame of a window whose inside is `size`, at
// least what its contents need, with its top-left point at frameTopLeft (else
// centred), bounded to the available area of the screen it lies on most.
QRect framedPlace(const QWidget *window, const std::optional<QPoint> &frameTopLeft,
                  const QSize &size, const QMargins &frame)
{
    const QSize framed = size.expandedTo(leastSize(window)).grownBy(frame);
    return visibleGeometry(
        QRect(frameTopLeft ? *frameTopLeft : defaultPosition(window, framed), framed));
}

// A shown window is looked at this often, this many times, for its frame; a
// frame that takes longer never comes (no window manager).
const int kFrameCheckMs = 20;
const int kFrameChecks = 100;

// Qt asks the window manager to put the frame of a window moved before it was
// first shown at that point, and pos() then reports the frame's top-left
// point. Where the request is lost (a window created, or resized by its
// layout, before it was shown gives its client area that point) or Qt reckons
// the frame at another scale than that of the window's monitor (Qt 5 on a
// monitor scaled unlike the primary one), pos() would differ by about a frame
// from where the window was placed, and every opening would store it a frame
// higher. So once the window manager has framed the window, a frame that is
// not where it was placed, as pos() reports it, is moved there.
class FrameKeeper : public WindowKeeper<FrameKeeper>
{
public:
    static constexpr char kName[] = "vexaFrameKeeper";

    explicit FrameKeeper(QWidget *window)
        : WindowKeeper(window)
    {
        m_timer.setInterval(kFrameCheckMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    }

    // assumed: the frame the place was bounded with; centred: placed where a
    // window without a stored position opens, at the size it has now.
    void keep(const QPoint &frameTopLeft, const QMargins &assumed, bool centred)
    {
        m_wanted = frameTopLeft;
        m_placedSize = m_window->size();
        m_assumed = assumed;
        m_centred = centred;
        m_armed = true;
        if (m_window->isVisible())
            watch();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_armed)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Moved elsewhere since it was placed: that place holds.
            if (m_window->pos() != m_wanted && m_window->geometry().topLeft() != m_wanted)
                stop();
            else
                watch();
            break;
        case QEvent::Move:
            if (m_timer.isActive())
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
    void watch()
    {
        m_checks = 0;
        m_timer.start();
        check();
    }

    void check()
    {
        // The window manager places a maximised or minimised window itself.
        if (!inNormalState(m_window)) {
            stop();
            return;
        }
        // Placed by the window manager once it shows the window in its frame
        // (Qt may learn the frame's size before).
        const QWindow *handle = m_window->windowHandle();
        if (!handle || !handle->isExposed() || m_window->frameGeometry() == m_window->geometry()) {
            if (++m_checks >= kFrameChecks)
                stop();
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
            // Centred as placed: grown since (its layout, a loaded
            // recording), it keeps the top-left point that gives.
            const QPoint wanted
                = m_centred ? defaultPosition(m_window, m_placedSize.grownBy(margins)) : m_wanted;
            const QRect bounded = framedPlace(m_window, wanted, client.size(), margins);
            if (bounded.size() != client.size().grownBy(margins))
                resizeKeepingOrigin(m_window, bounded.size().shrunkBy(margins));
            target = bounded.topLeft();
        }
        if (frame.topLeft() != target)
            m_window->move(target);
    }

    void stop()
    {
        m_timer.stop();
        m_armed = false;
    }

    QTimer m_timer;
    QPoint m_wanted;
    QSize m_placedSize;
    QMargins m_assumed;
    bool m_centred = false;
    int m_checks = 0;
    bool m_armed = false;
};

// A window has its size for opening, stored or by the rule, once it has a keeper.
void markSized(QWidget *window, bool byProgram)
{
    SizeKeeper::of(window)->sized(byProgram);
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

// The screen a window opens on: that of the window it opens over, else the
// primary one (none without a screen at all).
const QScreen *openingScreen(const QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->window()->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The room for a window on the screen it opens on, its frame left out.
QRect availableArea(const QWidget *window)
{
    const QScreen *screen = openingScreen(window);
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return area.marginsRemoved(frameOf(window));
}

// Moved there, or shown where the window manager put it: else pos() is 0,0
// by default, not a place.
bool hasPosition(const QWidget *window)
{
    return window->testAttribute(Qt::WA_Moved) || window->testAttribute(Qt::WA_WState_Created);
}

// Puts a window's frame where the placement rule says (framedPlace), with the
// frame it has or will likely get, and keeps it there once it is framed.
void putFrame(QWidget *window, const std::optional<QPoint> &frameTopLeft, const QSize &size)
{
    // The stored point is the frame's, so the frame is what is centred and
    // kept on the screen: else a window as tall as the screen reaches a
    // title bar's height below it.
    const QMargins frame = frameOf(window);
    const QRect placed = framedPlace(window, frameTopLeft, size, frame);
    window->move(placed.topLeft());
    // On a screen smaller than the form, never below what its contents need.
    window->resize(placed.size().shrunkBy(frame).expandedTo(leastSize(window)));
    FrameKeeper::of(window)->keep(placed.topLeft(), frame, !frameTopLeft);
}

// A window or dialog at its stored size (else its opening size, at least
// floor) with its frame's top-left point at its stored position (else
// centred). Centred at the size it will have: a size that follows its fonts
// only when shown would also give the stored point to its client area, not
// its frame.
void place(QWidget *window, const std::optional<QPoint> &position,
           const std::optional<QSize> &stored, const QSize &floor = QSize())
{
    putFrame(window, position, stored ? *stored : openingSize(window).expandedTo(floor));
    markSized(window, !stored);
}

// The size a window stores: none while it has the size the program gave it.
std::optional<QSize> usersSize(const QWidget *window)
{
    if (atProgramSize(window))
        return std::nullopt;
    return window->size();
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
    window->ensurePolished();
    // A window not shown yet had no layout requests: its layouts, those of
    // its scroll panels' contents among them, settle now, inner ones first.
    const QList<QLayout *> layouts = window->findChildren<QLayout *>();
    for (auto layout = layouts.crbegin(); layout != layouts.crend(); ++layout)
        (*layout)->invalidate();
    for (auto layout = layouts.crbegin(); layout != layouts.crend(); ++layout)
        (*layout)->activate();
    // A window its form never sized (built in code) would take Qt's default.
    const QSize form = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    const QSize wanted = window->sizeHint().expandedTo(form);
    return wanted.boundedTo(available.size()).expandedTo(leastSize(window));
}

QSize openingSize(QWidget *window)
{
    return openingSize(window, availableArea(window));
}

void sizeForOpening(QWidget *window)
{
    if (SizeKeeper::find(window))
        return;
    window->resize(openingSize(window));
    markSized(window, true);
}

void fitToContent(QWidget *window)
{
    if (!atProgramSize(window) || !inNormalState(window))
        return;
    const QSize wanted = openingSize(window).expandedTo(window->size());
    if (wanted == window->size())
        return;
    // Grown where it is: its frame's top-left point stays unless the frame
    // would reach past the available area.
    putFrame(window, window->pos(), wanted);
    markSized(window, true);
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
    if (hasPosition(dialog))
        position = dialog->pos();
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
    window->move(frameTopLeft);
    FrameKeeper::of(window)->keep(frameTopLeft, frameOf(window), false);
}

QPoint defaultPosition(const QWidget *window, const QSize &size)
{
    const QScreen *screen = openingScreen(window);
    return screen ? centeredPosition(size, screen->geometry()) : centeredPosition(size);
}

QPoint leftPosition(const QWidget *window, const QPoint &fallback)
{
    return hasPosition(window) ? window->pos() : fallback;
}

void writePosition(IniFile &ini, const QString &key, const QWidget *window)
{
    if (hasPosition(window))
        ini.writePoint(key, window->pos());
}

void writeDialogGeometry(IniFile &ini, const QWidget *dialog)
{
    writePosition(ini, appConfig.winPosKey(), dialog);
    writeSize(ini, appConfig.winSizeKey(), dialog);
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
        writePosition(ini, posKey, dialog);
        writeSize(ini, sizeKey, dialog);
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
