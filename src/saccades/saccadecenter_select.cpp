// The Select saccades dialog: a sortable table of the saccades from which
// the user picks some.

#include "appconfig.h"
#include "dialogseam.h"
#include "inifile.h"
#include "saccadecenter.h"
#include "saccadetexts.h"
#include "selectsignal.h"
#include "windowsettings.h"

#include <QAbstractItemView>

QList<int> SaccadeCenter::selectSaccades(const QList<VexaSaccade> &list)
{
    SelectSignal dialog(this);
    dialog.setHeader(SaccadeTexts::selectionHeader(settings.time_units),
                     SaccadeTexts::selectionTextColumns());
    dialog.setSelectionMode(QAbstractItemView::MultiSelection);
    dialog.setDataFile(QString());
    dialog.setCommand(tr("Select saccades"));
    dialog.setSortingEnabled(true);
    dialog.addItems(SaccadeTexts::selectionRows(list, samplingRate(), settings.time_units));

    IniFile ini;
    const bool readable = ini.loadForUpdate(appConfig.configFile());
    ini.setGroup(selectSaccadesGroup());
    placeFromSettings(&dialog, ini);
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return {};
    writeDialogGeometry(ini, &dialog);
    ::saveSettings(ini, readable);

    return dialog.selectedIds();
}
