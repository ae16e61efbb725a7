// The wizards the File browser starts on the shown file: the save wizard in
// text or data-file mode, and the processing and analysis wizards with the
// options it keeps for them.

#include "appconfig.h"
#include "busyguard.h"
#include "dataanalysisdlg.h"
#include "dataprocessingdlg.h"
#include "datasavedlg.h"
#include "dialogseam.h"
#include "filewrite.h"
#include "inifile.h"
#include "settingsupdate.h"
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
    const BusyGuard busy(window);
    DataSaveDlg dlg(window);
    IniFile ini;
    loadGroup(ini, DataSaveDlg::settingsGroup());
    dlg.setup(fileName, mode);
    placeFromSettings(&dlg, ini);
    DialogSeam::exec(&dlg);
    // The wizard stores its own settings when it goes.
}

// Runs a wizard that keeps its options: placed and given them from the
// settings, set up on the file and, however it was closed, its options and
// geometry stored. False when it could not be set up on the file.
template<class Wizard, class Read, class Write>
bool runStoredWizard(VodaDiviDidazu *window, const QString &fileName, Read read, Write write)
{
    const BusyGuard busy(window);
    Wizard dlg(window);
    {
        IniFile ini;
        loadGroup(ini, Wizard::settingsGroup());
        placeFromSettings(&dlg, ini);
        dlg.setOptions(read(ini));
    }
    if (!dlg.setFile(fileName))
        return false;
    DialogSeam::exec(&dlg);
    updateSettings([&](IniFile &ini) {
        ini.setGroup(Wizard::settingsGroup());
        write(ini, dlg);
        writeDialogGeometry(ini, &dlg);
    });
    return true;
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
    const bool started = runStoredWizard<DataProcessingDlg>(
        this, m_sFileName, readProcessingOptions,
        [](IniFile &ini, const DataProcessingDlg &dlg) {
            writeProcessingOptions(ini, dlg.options());
        });
    if (!started)
        warn(withOlderCopies(tr("Failed to setup processing wizard!"), m_sFileName));
}

void VodaDiviDidazu::on_buttonAnalysis_clicked()
{
    const bool started = runStoredWizard<DataAnalysisDlg>(
        this, m_sFileName, readAnalysisOptions, [](IniFile &ini, const DataAnalysisDlg &dlg) {
            writeAnalysisOptions(ini, dlg.options(false));
        });
    if (!started)
        warn(withOlderCopies(tr("Failed to setup analysis wizard!"), m_sFileName));
}
