#include "vodadivididazu.h"

#include "appconfig.h"
#include "inifile.h"
#include "pathhelpers.h"
#include "windowsettings.h"

#include <QCloseEvent>

VodaDiviDidazu::VodaDiviDidazu(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    m_sDirOpen = documentsFolder();
    readSettings();
}

void VodaDiviDidazu::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    ini.setGroup(settingsGroup());
    m_nCounterSize = ini.readUInt(QStringLiteral("counter_size"), m_nCounterSize);
    m_sDirOpen = ini.readString(QStringLiteral("dir_open"), m_sDirOpen);
    m_sFilterSelRaw = ini.readString(QStringLiteral("filter_sel_raw"), m_sFilterSelRaw);
}

void VodaDiviDidazu::writeSettings()
{
    // The group is rebuilt from nothing, so keys of earlier versions go.
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.removeGroup(settingsGroup());
    ini.setGroup(settingsGroup());
    writeWindowGeometry(ini, this);
    ini.writeUInt(QStringLiteral("counter_size"), m_nCounterSize);
    ini.setValue(QStringLiteral("dir_open"), m_sDirOpen);
    ini.setValue(QStringLiteral("filter_sel_raw"), m_sFilterSelRaw);
    saveSettings(ini, readable);
}

void VodaDiviDidazu::closeEvent(QCloseEvent *event)
{
    writeSettings();
    event->accept();
}
