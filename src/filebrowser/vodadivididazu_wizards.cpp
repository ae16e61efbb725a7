// The wizards the File browser starts on the shown file: the save wizard in
// text or data-file mode, and the processing and analysis wizards with the
// options it keeps for them.

#include "appconfig.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "dialogseam.h"
#include "inifile.h"
#include "vodadivididazu.h"
#include "windowsettings.h"
#include "wizardsettings.h"

namespace {

// The settings as they stand, in the wizard's group.
void loadGroup(IniFile &ini, const QString &group)
{
    ini.load(appConfig.configFile());
    ini.setGroup(group);
}

void runSaveWizard(VodaDiviDidazu *window, const QString &fileName, DataSaveDlg::Mode mode)
{
    DataSaveDlg dlg(window);
    IniFile ini;
    loadGroup(ini, DataSaveDlg::settingsGroup());
    dlg.setup(fileName, mode);
    placeFromSettings(&dlg, ini);
    DialogSeam::exec(&dlg);
    // The wizard stores its own settings when it goes.
}

} // namespace

void VodaDiviDidazu::on_buttonSaveAscii_clicked()
{
    runSaveWizard(this, m_sFileName, DataSaveDlg::TextMode);
}

void VodaDiviDidazu::on_buttonSaveBinary_clicked()
{
    runSaveWizard(this, m_sFileName, DataSaveDlg::DataFileMode);
}

void VodaDiviDidazu::on_buttonProcess_clicked()
{
    DataProcessingDlg dlg(this);
    {
        IniFile ini;
        loadGroup(ini, DataProcessingDlg::settingsGroup());
        placeFromSettings(&dlg, ini);
        dlg.setOptions(readProcessingOptions(ini));
    }
    if (!dlg.setFile(m_sFileName)) {
        warn(tr("Failed to setup processing wizard!"));
        return;
    }
    // Stored however the wizard was closed.
    DialogSeam::exec(&dlg);
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.setGroup(DataProcessingDlg::settingsGroup());
    writeProcessingOptions(ini, dlg.options());
    writeDialogGeometry(ini, &dlg);
    saveSettings(ini, readable);
}

void VodaDiviDidazu::on_buttonAnalysis_clicked()
{
    DataAnalysisDlg dlg(this);
    {
        IniFile ini;
        loadGroup(ini, DataAnalysisDlg::settingsGroup());
        placeFromSettings(&dlg, ini);
        dlg.setOptions(readAnalysisOptions(ini));
    }
    if (!dlg.setFile(m_sFileName)) {
        warn(tr("Failed to setup analysis wizard!"));
        return;
    }
    // Stored however the wizard was closed.
    DialogSeam::exec(&dlg);
    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.setGroup(DataAnalysisDlg::settingsGroup());
    writeAnalysisOptions(ini, dlg.options(false));
    writeDialogGeometry(ini, &dlg);
    saveSettings(ini, readable);
}
