// The companion windows of the Saccade menu: the profile window, the main
// sequence diagram and the statistics sheet, for the current, the selected
// or all saccades.

#include "appconfig.h"
#include "busyguard.h"
#include "companionwindows.h"
#include "dialogseam.h"
#include "inifile.h"
#include "mainsequenceprofile.h"
#include "saccadecenter.h"
#include "saccadeprofile.h"
#include "saccstatdlg.h"
#include "windowsettings.h"

#include <cmath>

namespace {

// Each menu slot settles on a list of saccade indices, and showProfiles() or showMainSequence()
// turns it into records for a modal dialog. The dialog works on that subset; when it closes, the
// saccade it ended on is translated back to the window's list and made current through
// takeBackCurrent(). The statistics sheets receive records too but hand nothing back. Both plot
// windows share screenshot_format, which is passed in before the dialog runs and read back
// afterwards, so a format chosen in one is offered in the next.
QList<int> allIndices(int count)
{
    QList<int> indices;
    indices.reserve(count);
    for (int i = 0; i < count; ++i)
        indices << i;
    return indices;
}

// Shows a companion window where it stood last and keeps where it was left.
void execPlaced(QDialog *dialog, const QString &group)
{
    placeDialog(dialog, group, appConfig.winPosKey(), appConfig.winSizeKey());
    DialogSeam::exec(dialog);
    storeDialogGeometry(dialog, group);
}

// What both plot windows take from the settings: their screen and print
// looks and the pens of the saccades.
template<typename PlotWindow>
void setLooks(PlotWindow &dialog, const SaccadeCenterSettings &settings)
{
    // The two window classes are served by one template, so both must offer these setters with the
    // same parameters.
    dialog.setSchemes(CompanionWindows::screenLook(settings), CompanionWindows::printLook(settings),
                      settings.use_custom_print_scheme);
    dialog.setPens(settings.plot_sacc_left, settings.plot_sacc_right, settings.plot_sacc_sel);
    dialog.setPrintPens(settings.print_sacc_left, settings.print_sacc_right,
                        settings.print_sacc_sel);
}

} // namespace

void SaccadeCenter::on_actionSaccPlotCurrent_triggered()
{
    if (saccades.isEmpty())
        return;
    // A single saccade takes the same path as a longer list, as a subset of one index.
    showProfiles({currentSaccade});
}

void SaccadeCenter::on_actionSaccPlotAll_triggered()
{
    if (saccades.isEmpty())
        return;
    showProfiles(allIndices(saccades.size()));
}

void SaccadeCenter::on_actionSaccPlotSelected_triggered()
{
    if (saccades.isEmpty())
        return;
    // A cancelled selection comes back empty and opens no window.
    const QList<int> chosen = selectSaccades(saccades);
    if (!chosen.isEmpty())
        showProfiles(chosen);
}

void SaccadeCenter::on_actionSaccMainSeq_triggered()
{
    if (saccades.isEmpty())
        return;
    showMainSequence(allIndices(saccades.size()));
}

void SaccadeCenter::on_actionSaccMainSeqSelected_triggered()
{
    if (saccades.isEmpty())
        return;
    const QList<int> chosen = selectSaccades(saccades);
    if (!chosen.isEmpty())
        showMainSequence(chosen);
}

// Unlike the other slots here, this one has no check for an empty list, so the sheet also opens
// without saccades. Its place is restored from stat_dialog and kept there again after closing.
void SaccadeCenter::on_actionSaccStatistic_triggered()
{
    SaccStatDlg dialog(this);
    fillStatistics(dialog, saccades);
    stat_dialog.restore(&dialog);
    DialogSeam::exec(&dialog);
    stat_dialog.keep(&dialog);
}

void SaccadeCenter::on_actionSaccStatisticSelected_triggered()
{
    if (saccades.isEmpty())
        return;
    const QList<int> chosen = selectSaccades(saccades);
    const CompanionWindows::Subset subset
        = CompanionWindows::subset(saccades, chosen, currentSaccade);
    // The test is on the records and not on the chosen indices, so a cancelled selection needs no
    // check of its own.
    if (subset.records.isEmpty())
        return;
    SaccStatDlg dialog(this);
    fillStatistics(dialog, subset.records);
    // This sheet gets a default place and does not touch stat_dialog, so the place kept for the
    // sheet of all saccades is undisturbed. The size must be set first, because the position is
    // computed from dialog.size().
    sizeForOpening(&dialog);
    placeFrame(&dialog, defaultPosition(&dialog, dialog.size()));
    DialogSeam::exec(&dialog);
}

void SaccadeCenter::fillStatistics(SaccStatDlg &dialog, const QList<VexaSaccade> &records) const
{
    // The records may be a subset, but the mode, the sampling rate and the file names are those of
    // the whole window.
    dialog.setSaccades(records.toVector(), saccHeader.mode == VexaSaccHeader::Binocular,
                       samplingRate());
    dialog.setFileNames(saccFileName, dataFileName);
    dialog.setSeparator(settings.export_separator);
}

void SaccadeCenter::takeBackCurrent(int index)
{
    // A negative index means the companion window made no saccade current, and the view then stays
    // as it is.
    if (index < 0)
        return;
    // The member must be set before the two calls below, which work from it and not from a
    // parameter.
    currentSaccade = index;
    updateSaccadeInfo();
    on_actionSaccCurrent_triggered();
}

void SaccadeCenter::showProfiles(const QList<int> &subsetIndices)
{
    // A long list is drawn under a progress that lets events through.
    const BusyGuard busy(this);
    const CompanionWindows::Subset subset
        = CompanionWindows::subset(saccades, subsetIndices, currentSaccade);
    if (subset.records.isEmpty())
        return;
    const double rate = samplingRate();
    // Written as a negation so that NaN is refused as well, since every comparison with NaN is
    // false; infinity passes that test and needs isfinite().
    if (!(rate > 0.0) || !std::isfinite(rate)) {
        DialogSeam::warning(this, windowTitle(),
                            tr("The sampling frequency of the saccades is 0; their profiles "
                               "cannot be drawn."));
        return;
    }

    SaccadeProfile dialog(this);
    dialog.m_sSaccFile = saccFileName;
    dialog.m_sDataFile = dataFileName;
    setLooks(dialog, settings);
    // Shared copies of the signals: a long list lets events run while it is
    // drawn, and an open-file event may load other tracks meanwhile.
    QVector<QVector<double>> track;
    // All tracks are taken, not just those in use, so that a position in this list equals the slot
    // number used below. Copying a QVector only shares its data, and the shared samples stay
    // intact when the window's track later gets others.
    for (const EyeSignalTrack &t : tracks)
        track << t.samples;
    // Of the header only the rate is read, before any event runs.
    const VexaSaccHeader &header = saccHeader;
    bool drawn = false;
    // Even slots hold positions, and each call passes all its positions before the slots that
    // follow them: 0 then 1 for one signal, 0 and 2 then 1 and 3 for Monocular, 4, 0, 6, 2 then 5,
    // 1, 7, 3 otherwise. The arguments differ only by position, so a swapped pair would compile
    // and show the wrong signal. The last branch needs at least eight tracks.
    if (header.mode == VexaSaccHeader::OneSignal)
        drawn
            = dialog.setSaccades(header, subset.records, subset.current, track.at(0), track.at(1));
    else if (header.mode == VexaSaccHeader::Monocular)
        drawn = dialog.setSaccades(header, subset.records, subset.current, track.at(0), track.at(2),
                                   track.at(1), track.at(3));
    else
        drawn = dialog.setSaccades(header, subset.records, subset.current, track.at(4), track.at(0),
                                   track.at(6), track.at(2), track.at(5), track.at(1), track.at(7),
                                   track.at(3));
    // When setSaccades() returns false the window is never shown, and the current saccade and the
    // screenshot format stay unchanged.
    if (!drawn)
        return;
    dialog.m_screenshotSize = settings.screenshot_size;
    dialog.m_sScreenshotFormat = screenshot_format;

    execPlaced(&dialog, SaccadeProfile::settingsGroup());

    screenshot_format = dialog.screenshotFormat();
    // The dialog counts within the records it was given, so its number is no index into the
    // window's list until takenBack() has translated it. currentSaccade is read anew here, after
    // the dialog has closed.
    takeBackCurrent(CompanionWindows::takenBack(subset, dialog.m_nCurrent, currentSaccade));
}

void SaccadeCenter::showMainSequence(const QList<int> &subsetIndices)
{
    const CompanionWindows::Subset subset
        = CompanionWindows::subset(saccades, subsetIndices, currentSaccade);
    if (subset.records.isEmpty())
        return;

    MainSequenceProfile dialog(this);
    setLooks(dialog, settings);
    dialog.m_sSaccFileName = saccFileName;
    dialog.m_sDataFileName = dataFileName;
    dialog.m_sizeScreenshot = settings.screenshot_size;
    dialog.m_sScreenshotFormat = screenshot_format;
    // The records and the current one come from the same subset and belong together; the header
    // supplies the mode for the whole list.
    dialog.setSaccades(saccHeader, subset.records, subset.current,
                       saccHeader.mode == VexaSaccHeader::Binocular);

    execPlaced(&dialog, MainSequenceProfile::settingsGroup());

    // The format is taken over however the dialog was closed, as the result of its exec is not
    // looked at.
    screenshot_format = dialog.screenshotFormat();
    takeBackCurrent(CompanionWindows::takenBack(subset, dialog.selected(), currentSaccade));
}
