// The window's settings group: read once when the window is built, rewritten
// whole when its close is accepted.

#include "appconfig.h"
#include "detectionprofiles.h"
#include "inifile.h"
#include "saccadecenter.h"
#include "saccadeview.h"
#include "vexastring.h"
#include "windowsettings.h"

void SaccadeCenter::loadSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    if (!ini.hasGroup(settingsGroup()))
        return;
    ini.setGroup(settingsGroup());

    dir_open = ini.readString(QStringLiteral("dir_open"), dir_open);
    settings.read(ini, SaccadeCenterSettings::LookAndLabels);

    // A text the data core does not recognise leaves the parameters as they are.
    const QString saccText
        = ini.readString(QStringLiteral("sacc_det_params"),
                         SaccadeDetectionParams::toString(saccParams).toQString());
    // Edited by hand, a record may hold what its dialog would never give (a
    // NaN speed makes detection slow and find nothing): it is taken as the
    // dialog would take it.
    saccParams = SaccadeProfile::accepted(
        SaccadeDetectionParams::fromString(VexaString(saccText), saccParams), saccParams);
    const QString blinkText
        = ini.readString(QStringLiteral("blink_det_params"),
                         BlinkDetectionParams::toString(blinkParams).toQString());
    blinkParams = BlinkProfile::accepted(
        BlinkDetectionParams::fromString(VexaString(blinkText), blinkParams), blinkParams);

    settings.read(ini, SaccadeCenterSettings::Exports);
    screenshot_format = ini.readString(QStringLiteral("screenshot_format"), screenshot_format);
    stat_dialog.read(ini, QStringLiteral("stat_dialog_pos"), QStringLiteral("stat_dialog_size"));
    time_window = SaccadeView::acceptedTimeWindow(
        ini.readDouble(QStringLiteral("time_window"), time_window), time_window);
}

void SaccadeCenter::saveSettings()
{
    storeWindowGroup(this, settingsGroup(), [this](IniFile &ini) {
        ini.setValue(QStringLiteral("dir_open"), dir_open);
        settings.write(ini, SaccadeCenterSettings::LookAndLabels);
        ini.setValue(QStringLiteral("sacc_det_params"),
                     SaccadeDetectionParams::toString(saccParams).toQString());
        ini.setValue(QStringLiteral("blink_det_params"),
                     BlinkDetectionParams::toString(blinkParams).toQString());
        settings.write(ini, SaccadeCenterSettings::Exports);
        ini.setValue(QStringLiteral("screenshot_format"), screenshot_format);
        stat_dialog.write(ini, QStringLiteral("stat_dialog_pos"),
                          QStringLiteral("stat_dialog_size"));
        ini.writeDouble(QStringLiteral("time_window"), time_window);
    });
}
