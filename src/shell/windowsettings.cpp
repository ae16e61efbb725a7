#include "windowsettings.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "settingsupdate.h"

#include <QLayout>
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

void place(QWidget *window, const IniFile &ini, const QString &group, const QString &posKey,
           const QString &sizeKey)
{
    // A form larger than its own starting size (its fonts or the rows it holds)
    // grows when shown; centre it at the size it will have.
    if (QLayout *layout = window->layout())
        layout->activate();
    const QSize size = ini.readSize(group, sizeKey, window->size());
    const QRect placed
        = visibleGeometry(QRect(ini.readPoint(group, posKey, centeredPosition(size)), size));
    window->move(placed.topLeft());
    // On a screen smaller than the form, never below what its contents need.
    window->resize(placed.size().expandedTo(window->minimumSizeHint()));
}

} // namespace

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
    return updateSettings([&](IniFile &ini) {
        ini.setGroup(group);
        ini.writePoint(posKey, dialog->pos());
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
