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

// Returns the ids of the picked rows, which the removal uses as indices into the same list. The
// user may sort the table, so a row's place on the screen must not be taken for its index. Cancel
// gives an empty list, which the caller treats like an empty choice.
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

    placeDialog(&dialog, selectSaccadesGroup(), appConfig.winPosKey(), appConfig.winSizeKey());
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return {};
    // Reached after acceptance only, so a cancelled dialog leaves the stored geometry unchanged.
    storeDialogGeometry(&dialog, selectSaccadesGroup());

    return dialog.selectedIds();
}
