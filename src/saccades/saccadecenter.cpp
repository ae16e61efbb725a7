#include "saccadecenter.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "inifile.h"
#include "openfileevents.h"
#include "windowsettings.h"

#include <QCloseEvent>

SaccadeCenter::SaccadeCenter(QWidget *parent)
    : QMainWindow(parent)
{
    setupUi(this);
    readSettings();
}

SaccadeCenter::~SaccadeCenter() = default;

void SaccadeCenter::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(settingsGroup());
}

void SaccadeCenter::writeSettings()
{
    // The group is rebuilt from nothing, so keys of earlier versions go.
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.removeGroup(settingsGroup());
    ini.setGroup(settingsGroup());
    writeWindowGeometry(ini, this);
    saveSettings(ini, readable);
}

void SaccadeCenter::openSaccadeFile(const QString &path)
{
    DialogSeam::warning(this, windowTitle(),
                        tr("The file cannot be opened yet: this version of the Saccades browser "
                           "does not read saccade files.\n%1")
                            .arg(path));
}

void SaccadeCenter::customEvent(QEvent *event)
{
    if (event->type() == OpenFileEvent::EventType)
        openSaccadeFile(static_cast<OpenFileEvent *>(event)->fileName());
}

void SaccadeCenter::closeEvent(QCloseEvent *event)
{
    writeSettings();
    event->accept();
}
