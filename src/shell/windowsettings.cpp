#include "windowsettings.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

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

// Set on a window that has its size for opening, stored or by the rule.
const char sizedProperty[] = "vexaSizedForOpening";

void markSized(QWidget *window)
{
    window->setProperty(sizedProperty, true);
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
        const QRect frame = shown->frameGeometry();
        const QRect inside = shown->geometry();
        return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                        frame.right() - inside.right(), frame.bottom() - inside.bottom());
    }
    return QMargins();
}

// The room for a window on the screen it opens on (that of the window it
// opens over, else the primary one), its frame left out.
QRect availableArea(const QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return area.marginsRemoved(frameOf(window));
}

// The size its layout leaves it: never below what its contents need.
QSize leastSize(const QWidget *window)
{
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

void place(QWidget *window, const IniFile &ini, const QString &group, const QString &posKey,
           const QString &sizeKey)
{
    // Centre it at the size it will have.
    const QSize size = ini.readSize(group, sizeKey, openingSize(window));
    const QRect placed
        = visibleGeometry(QRect(ini.readPoint(group, posKey, centeredPosition(size)), size));
    window->move(placed.topLeft());
    // On a screen smaller than the form, never below what its contents need.
    window->resize(placed.size().expandedTo(leastSize(window)));
    markSized(window);
}

} // namespace

QSize openingSize(QWidget *window, const QRect &available)
{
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
    markSized(window);
}

void restoreSize(QWidget *window, const QSize &stored)
{
    window->resize(stored.expandedTo(leastSize(window)));
    markSized(window);
}

void placeFromSettings(QWidget *window, const IniFile &ini)
{
    place(window, ini, ini.currentGroup(), appConfig.winPosKey(), appConfig.winSizeKey());
}

void writeDialogGeometry(IniFile &ini, const QWidget *dialog)
{
    ini.writePoint(appConfig.winPosKey(), dialog->pos());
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
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.setGroup(group);
    ini.writePoint(posKey, dialog->pos());
    ini.writeSize(sizeKey, dialog->size());
    return saveSettings(ini, readable);
}

bool saveSettings(IniFile &ini, bool readable)
{
    const QString path = appConfig.configFile();
    if (!readable) {
        qWarning("Settings file %s could not be read; it is left unchanged", qPrintable(path));
        return false;
    }
    if (!ini.save(path)) {
        qWarning("Settings file %s could not be written", qPrintable(path));
        return false;
    }
    return true;
}
