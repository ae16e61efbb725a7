#include "reviewframe.h"

#include "appconfig.h"
#include "dialogseam.h"
#include "inifile.h"
#include "openfileevents.h"
#include "windowsettings.h"

#include <QCloseEvent>

ReviewFrame::ReviewFrame(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    readSettings();
}

ReviewFrame::~ReviewFrame() = default;

void ReviewFrame::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(settingsGroup());
}

void ReviewFrame::writeSettings()
{
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.setGroup(settingsGroup());
    writeWindowGeometry(ini, this);
    saveSettings(ini, readable);
}

void ReviewFrame::loadFile(const QString &path)
{
    DialogSeam::warning(this, windowTitle(),
                        tr("The file cannot be opened yet: this version of the Signals browser "
                           "does not read data files.\n%1")
                            .arg(path));
}

void ReviewFrame::customEvent(QEvent *event)
{
    if (event->type() == OpenFileEvent::EventType)
        loadFile(static_cast<OpenFileEvent *>(event)->fileName());
}

void ReviewFrame::closeEvent(QCloseEvent *event)
{
    writeSettings();
    event->accept();
}
