// The options dialog on a copy of the window's settings record.

#include "appconfig.h"
#include "dialogseam.h"
#include "inifile.h"
#include "saccadecenter.h"
#include "saccadecenteroptions.h"
#include "windowsettings.h"

void SaccadeCenter::on_actionEditOptions_triggered()
{
    SaccadeCenterOptions dlg(this);
    {
        IniFile ini;
        ini.load(appConfig.configFile());
        ini.setGroup(SaccadeCenterOptions::settingsGroup());
        placeFromSettings(&dlg, ini);
    }
    dlg.setSettings(settings);
    dlg.setExportContext(exportContext());
    const int result = DialogSeam::exec(&dlg);

    // The geometry is kept after Cancel too.
    storeDialogGeometry(&dlg, SaccadeCenterOptions::settingsGroup());

    if (result != QDialog::Accepted)
        return;
    settings = dlg.settings();
    showTimeUnitCaptions();
    if (!saccades.isEmpty()) {
        updateSaccadeInfo();
        drawSaccades(true);
    }
}
