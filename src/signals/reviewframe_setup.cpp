// The setup menu's dialogs: the options, the display schemes and the
// signals' scales.

#include "appconfig.h"
#include "dialogseam.h"
#include "multiplotlooksetup.h"
#include "multiplotsetup.h"
#include "reviewframe.h"
#include "reviewframesetupdlg.h"
#include "windowsettings.h"

// The dialog works on the options it is given and m_options changes only on acceptance, so
// cancelling leaves both the options and the plot as they were.
void ReviewFrame::onSetupGeneral()
{
    ReviewFrameSetupDlg dialog(this);
    placeDialog(&dialog, ReviewFrameSetupDlg::settingsGroup(), appConfig.winPosKey(),
                appConfig.winSizeKey());
    dialog.setOptions(m_options);
    // The former options are kept for the comparison below. updateView() hands the fast drawing
    // switch and its time limit to the plot, so the view is rebuilt only where one of the three
    // fast drawing values changed.
    const ReviewFrameOptions before = m_options;
    if (DialogSeam::exec(&dialog) != QDialog::Accepted)
        return;
    m_options = dialog.options();
    m_pPlot->setFastDrawingTolerance(m_options.fastDrawPrecision);
    applyRangeSelectorLook();
    if (m_options.fastDrawEnable != before.fastDrawEnable
        || m_options.fastDrawTime != before.fastDrawTime
        || m_options.fastDrawPrecision != before.fastDrawPrecision)
        updateView();
}

void ReviewFrame::onSetupLook()
{
    const QString pos = QStringLiteral("multiplotlook_pos");
    const QString size = QStringLiteral("multiplotlook_size");
    MultiPlotLookSetup editor(this);
    placeDialog(&editor, settingsGroup(), pos, size);
    editor.setSchemes(m_schemes, m_sCurrentScheme);
    if (DialogSeam::exec(&editor) != QDialog::Accepted)
        return;
    storeDialogGeometry(&editor, settingsGroup(), pos, size);
    m_schemes = editor.schemes();
    m_sCurrentScheme = editor.currentSchemeName();
    // The plot takes the scheme that bears the current name. Where no scheme bears it, the plot
    // and the buttons keep what they had.
    for (const MultiPlotScheme &scheme : qAsConst(m_schemes)) {
        if (scheme.name() != m_sCurrentScheme)
            continue;
        m_pPlot->setScheme(scheme);
        {
            // The spin box shows the new scheme's line width here; its signals are held back so
            // that this does not count as a change made by the user.
            const QSignalBlocker blocker(spinDataWidth);
            spinDataWidth->setValue(scheme.data().width());
        }
        buttonSetupLines->setChecked(scheme.drawStyle() == MultiPlotScheme::DrawLines);
        buttonSetupHorzGrid->setChecked(scheme.drawHorzGrid());
        buttonSetupVertGrid->setChecked(scheme.drawVertGrid());
        break;
    }
    m_pPlot->redraw(true);
}

void ReviewFrame::onSetupScale()
{
    if (!m_sFileName.isEmpty())
        editSignalScales(0);
}

// onSetupScale() starts the dialog at signal 0, onSignalScaleEdit() at the signal of the menu.
void ReviewFrame::editSignalScales(int current)
{
    MultiPlotSetup dialog(this);
    dialog.setup(m_pPlot, current);
    if (DialogSeam::exec(&dialog) == QDialog::Accepted)
        updateView();
}
