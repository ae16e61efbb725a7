#include "windowsettings.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "settingsupdate.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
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

// A shown window is looked at this often, this many times, for its frame; a
// frame that takes longer never comes (no window manager).
const int kFrameCheckMs = 20;
const int kFrameChecks = 100;
const char kFrameKeeperName[] = "vexaFrameKeeper";

// Qt asks the window manager to put the frame of a window moved before it was
// first shown at that point, and pos() then reports the frame's top-left
// point. Where the request is lost (a window created, or resized by its
// layout, before it was shown gives its client area that point) or Qt reckons
// the frame at another scale than that of the window's monitor (Qt 5 on a
// monitor scaled unlike the primary one), pos() would differ by about a frame
// from where the window was placed, and every opening would store it a frame
// higher. So once the window manager has framed the window, a frame that is
// not where it was placed, as pos() reports it, is moved there.
class FrameKeeper : public QObject
{
public:
    static FrameKeeper *of(QWidget *window)
    {
        QObject *found = window->findChild<QObject *>(QLatin1String(kFrameKeeperName),
                                                      Qt::FindDirectChildrenOnly);
        return found ? static_cast<FrameKeeper *>(found) : new FrameKeeper(window);
    }

    // assumed: the frame the place was bounded with; centred: placed where a
    // window without a stored position opens.
    void keep(const QPoint &frameTopLeft, const QMargins &assumed, bool centred)
    {
        m_wanted = frameTopLeft;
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
    explicit FrameKeeper(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(kFrameKeeperName));
        m_timer.setInterval(kFrameCheckMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        window->installEventFilter(this);
    }

    void watch()
    {
        m_checks = 0;
        m_timer.start();
        check();
    }

    void check()
    {
        // The window manager places a maximised or minimised window itself.
        if (m_window->windowState()
            & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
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
            QRect framed(m_wanted, client.size().grownBy(margins));
            if (m_centred)
                framed.moveTopLeft(defaultPosition(m_window, framed.size()));
            const QRect bounded = visibleGeometry(framed);
            if (bounded.size() != framed.size())
                m_window->resize(bounded.size().shrunkBy(margins).expandedTo(leastSize(m_window)));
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

    QWidget *m_window;
    QTimer m_timer;
    QPoint m_wanted;
    QMargins m_assumed;
    bool m_centred = false;
    int m_checks = 0;
    bool m_armed = false;
};

// Set on a window that has its size for opening, stored or by the rule.
const char sizedProperty[] = "vexaSizedForOpening";
// The size the rule gave a window that has none stored, and whether it was
// centred: such a window follows its content while it keeps that size.
const char ruleSizeProperty[] = "vexaRuleSize";
const char centredProperty[] = "vexaCentred";

void markSized(QWidget *window, bool byRule, bool centred)
{
    window->setProperty(sizedProperty, true);
    window->setProperty(ruleSizeProperty, byRule ? QVariant(window->size()) : QVariant());
    window->setProperty(centredProperty, centred);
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

// The one placement rule: a window or dialog at its stored size (else its
// opening size, at least floor) with its frame's top-left point at its stored
// position (else centred), frame and all bounded to the available area.
void place(QWidget *window, const std::optional<QPoint> &position,
           const std::optional<QSize> &stored, const QSize &floor = QSize())
{
    // Centre it at the size it will have: a size that follows its fonts
    // only when shown would also give the stored point to its client area,
    // not its frame.
    // What it needs, its frame and all, is what must fit: a stored size
    // below the window's least grows first.
    const QSize size = (stored ? *stored : openingSize(window).expandedTo(floor))
                           .expandedTo(leastSize(window));
    // The stored point is the frame's, so the frame is what is centred and
    // kept on the screen: else a window as tall as the screen reaches a
    // title bar's height below it.
    const QMargins frame = frameOf(window);
    const QSize framed = size.grownBy(frame);
    const QRect placed
        = visibleGeometry(QRect(position ? *position : defaultPosition(window, framed), framed));
    window->move(placed.topLeft());
    FrameKeeper::of(window)->keep(placed.topLeft(), frame, !position);
    // On a screen smaller than the form, never below what its contents need.
    window->resize(placed.size().shrunkBy(frame).expandedTo(leastSize(window)));
    markSized(window, !stored, !position);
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
    if (window->property(sizedProperty).toBool())
        return;
    window->resize(openingSize(window));
    markSized(window, true, false);
}

void fitToContent(QWidget *window)
{
    const QVariant ruleSize = window->property(ruleSizeProperty);
    if (!ruleSize.isValid() || ruleSize.toSize() != window->size()
        || (window->windowState()
            & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize wanted = openingSize(window).expandedTo(window->size());
    if (wanted == window->size())
        return;
    const bool centred = window->property(centredProperty).toBool();
    const QMargins frame = frameOf(window);
    QRect framed(window->pos(), wanted.grownBy(frame));
    if (centred)
        framed.moveTopLeft(defaultPosition(window, framed.size()));
    const QRect placed = visibleGeometry(framed);
    window->resize(placed.size().shrunkBy(frame).expandedTo(leastSize(window)));
    window->move(placed.topLeft());
    FrameKeeper::of(window)->keep(placed.topLeft(), frame, centred);
    markSized(window, true, centred);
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
    size = dialog->size();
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
    ini.writeSize(appConfig.winSizeKey(), dialog->size());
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
        ini.writeSize(sizeKey, dialog->size());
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
