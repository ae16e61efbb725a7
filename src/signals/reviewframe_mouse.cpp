// The mouse modes: what the plot's pointer does and what the window makes of
// presses, releases, double clicks, dragged periods and the context menu.

#include "dialogseam.h"
#include "reviewframe.h"
#include "videodlg.h"

#include <QLocale>
#include <QMenu>

namespace {

// Turns the plot's pointer events into window actions according to m_nMode. onModeChanged sets
// that number and the plot's own user mode from the checked button, and Ctrl with a press switches
// both to a time selection until the button is released. Double clicks place points and lines or
// move the play position, while dragged periods zoom, show statistics or become labels. A press on
// a plot must come before its period, and the period before the release, because onPeriodSelected
// ignores anything outside a press. The right button prepares the menu and the label that its edit
// and delete actions work on.
bool hasControl(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier);
}

} // namespace

// On false the warning has already been shown and the caller only has to stop. A slightly negative
// time such as -0.2 s counts as 0.
bool ReviewFrame::labelTimeOf(double seconds, uint &time)
{
    // The view never starts before 0; past what a label holds nothing is placed.
    if (VexaLabel::timeFromSeconds(qMax(0.0, seconds), &time))
        return true;
    // The limit is held in milliseconds and shown in seconds with three decimals.
    DialogSeam::warning(this, windowTitle(),
                        tr("Labels can be placed only within the first %1 s of a recording.")
                            .arg(QLocale().toString(VexaLabel::maxTime / 1000.0, 'f', 3)));
    return false;
}

void ReviewFrame::onModeChanged()
{
    // m_nMode still holds the mode being left, so playback is stopped here before the number is
    // replaced.
    if (m_nMode == 10)
        on_buttonStop_clicked();
    else if (m_nMode == 12)
        stopVideo();

    // The mode ids are fixed; the buttons are searched in this order.
    const struct
    {
        QToolButton *button;
        // This number, not userMode, tells the handlers what to do: modes 5, 6, 10 and 12 all show
        // the plot's ModeTimeLine but react differently to a double click.
        int mode;
        MultiPlot::UserMode userMode;
    } modes[] = {{buttonModeArrow, 1, MultiPlot::ModeArrow},
                 {buttonModeMeasure, 2, MultiPlot::ModeMeasure},
                 {buttonModeCalibrate, 3, MultiPlot::ModeCrosshair},
                 {buttonModeNoiseStat, 9, MultiPlot::ModeSignalSelection},
                 {buttonModeZoom, 11, MultiPlot::ModeTimeSelection},
                 {buttonModePoint, 4, MultiPlot::ModeCrosshair},
                 {buttonModeSignalLine, 5, MultiPlot::ModeTimeLine},
                 {buttonModeTimeLine, 6, MultiPlot::ModeTimeLine},
                 {buttonModeSignalPeriod, 7, MultiPlot::ModeSignalSelection},
                 {buttonModeTimePeriod, 8, MultiPlot::ModeTimeSelection},
                 {buttonModeAudioPlayer, 10, MultiPlot::ModeTimeLine},
                 {buttonModeVideoPlayer, 12, MultiPlot::ModeTimeLine}};
    for (const auto &entry : modes) {
        // The first checked button decides. If none is checked, the mode stays as it was.
        if (!entry.button->isChecked())
            continue;
        m_nMode = entry.mode;
        m_pPlot->setUserMode(entry.userMode);
        if (m_nMode == 10)
            startAudioMode();
        else if (m_nMode == 12)
            startVideoMode();
        break;
    }
    m_pPlot->usePlayPosition(m_nMode == 10 || m_nMode == 12);
    m_pPlot->update();
}

void ReviewFrame::onMouseLeftPress(const QPoint &pos, int plot, const QPointF &point,
                                   Qt::MouseButton, Qt::KeyboardModifiers modifiers)
{
    // Leaves m_bLeftPressed alone, so a drag begun outside the plots does not count as a selection
    // in onPeriodSelected.
    if (plot < 0)
        return;
    showPointerValue(plot, point);
    m_bLeftPressed = true;
    m_nPressPlot = plot;
    m_pressPoint = point;
    if (!hasControl(modifiers))
        return;
    // Ctrl+drag selects a period to zoom to, whatever the mode.
    m_eSavedUserMode = m_pPlot->userMode();
    // Both modes are saved before the switch so that the release can restore them. When the mode
    // is 11 already, 11 is saved too and the release has nothing to undo.
    m_nSavedMode = m_nMode;
    if (m_nMode != 11) {
        m_pPlot->forceModeTimeSelection(pos);
        m_nMode = 11;
    }
}

void ReviewFrame::onMouseLeftRelease(const QPoint &, int, const QPointF &, Qt::MouseButton,
                                     Qt::KeyboardModifiers)
{
    // From here on onPeriodSelected drops what it is given, so the plot has to report a period
    // before the release.
    m_bLeftPressed = false;
    // A forced selection ends with the button, also when Ctrl was let go first:
    // the window returns to the mode its buttons show.
    if (m_nMode == 11 && m_nSavedMode != 11 && !buttonModeZoom->isChecked()) {
        // Ctrl+drag in mode 2, for example: the press saves 2 and ModeMeasure and sets 11, and the
        // release brings both back.
        m_pPlot->setUserMode(m_eSavedUserMode);
        m_nMode = m_nSavedMode;
    }
}

void ReviewFrame::onMouseRightRelease(const QPoint &pos, int plot, const QPointF &point,
                                      Qt::MouseButton, Qt::KeyboardModifiers)
{
    // Stored even for a click outside the plots, where no menu opens.
    m_nMenuPlot = plot;
    m_menuPoint = point;
    if (plot < 0)
        return;
    preparePlotMenu(plot, point);
    m_pMenuPlot->popup(m_pPlot->mapToGlobal(pos));
}

// Sets up the menu without opening it, and stores plot and point itself so that it does not depend
// on onMouseRightRelease. The plot index must not be negative.
void ReviewFrame::preparePlotMenu(int plot, const QPointF &point)
{
    m_nMenuPlot = plot;
    m_menuPoint = point;

    const bool calibrating = m_nMode == 3;
    for (QAction *action : {m_pActionMarkCalibPoint, m_pActionDeleteCalibPoint,
                            m_pActionCalculateCalibFactor, m_pActionClearCalibPoints,
                            m_pActionDirectCalibration, m_pActionClearSignalCalibration})
        action->setVisible(calibrating);
    const bool noPoints = m_calibPoints.isEmpty();
    // All calibration points belong to one signal. With two points on plot 1, a menu there enables
    // all four point actions, while on plot 2 marking, deleting, clearing and calculating are
    // disabled.
    const bool thisPlot = !noPoints && m_nCalibSignal == plot;
    m_pActionMarkCalibPoint->setEnabled(noPoints || thisPlot);
    m_pActionDeleteCalibPoint->setEnabled(thisPlot);
    m_pActionClearCalibPoints->setEnabled(thisPlot);
    // Calculating the factor takes at least two points.
    m_pActionCalculateCalibFactor->setEnabled(thisPlot && m_calibPoints.size() >= 2);
    m_pActionDirectCalibration->setEnabled(true);
    m_pActionClearSignalCalibration->setEnabled(true);

    m_pActionSignalOnly->setEnabled(true);
    m_pActionSignalSwitch->setEnabled(true);

    // An index past the last plot is treated like a plot with automatic scale instead of being
    // read.
    const Plot *p = plot < m_pPlot->plotCount() ? m_pPlot->plot(plot) : nullptr;
    const Plot::ScaleType scaleType = p ? p->scaleType() : Plot::ScaleAutomatic;
    // The scale type in use is greyed out, which leaves the other two to choose from.
    m_pActionSignalScaleAuto->setEnabled(scaleType != Plot::ScaleAutomatic);
    m_pActionSignalScaleFixed->setEnabled(scaleType != Plot::ScaleFixed);
    m_pActionSignalScaleTracing->setEnabled(scaleType != Plot::ScaleTracing);
    m_pActionSignalScaleEdit->setEnabled(true);

    const bool labelsOffered
        = m_nMode == 1 || (m_nMode >= 4 && m_nMode <= 8);
    m_pActionEditLabel->setVisible(labelsOffered);
    m_pActionDeleteLabel->setVisible(labelsOffered);
    if (labelsOffered) {
        // The tolerance follows the zoom: with 30 s in view a label is found within 0.15 s of the
        // pointer. onEditLabel and onDeleteLabel use the id stored here.
        m_nMenuLabel = m_pPlot->findLabelByTime(uint(plot), point.x(),
                                                rangeSelector->selectorRange() / 200.0);
        m_pActionEditLabel->setEnabled(m_nMenuLabel != 0);
        m_pActionDeleteLabel->setEnabled(m_nMenuLabel != 0);
    }
}

void ReviewFrame::onMouseLeftDoubleClick(const QPoint &, int plot, const QPointF &point,
                                         Qt::MouseButton, Qt::KeyboardModifiers modifiers)
{
    if (hasControl(modifiers) || m_nMode == 11) {
        // Halves the range in view, so 30 s become 15 s; with Alt it doubles to 60 s. Either way
        // the view is moved to the clicked time.
        const double factor = modifiers.testFlag(Qt::AltModifier) ? 2.0 : 0.5;
        rangeSelector->setSelectorRange(rangeSelector->selectorRange() * factor);
        rangeSelector->setSelectorPosition(point.x());
        updateView();
        showSelectorTexts();
        return;
    }
    switch (m_nMode) {
    case 3:
        markCalibrationPoint(plot, point);
        break;
    case 10:
        // Without an audio signal the index into m_sPerSample below would be -1.
        if (m_nAudioSignal < 0)
            break;
        on_buttonStop_clicked();
        // Converts seconds to a sample index: 2 s at 0.004 s per sample give 500.
        m_nAudioPos = qRound(point.x() / m_sPerSample.at(m_nAudioSignal));
        formatPlayTime();
        break;
    case 12: {
        const qint64 ms = qRound64(point.x() * 1000.0);
        // Kept even when no video dialog exists; seeking needs the dialog.
        m_nVideoStartTime = ms;
        if (m_pVideoDlg)
            m_pVideoDlg->seek(ms);
        m_pPlot->setPlayPosition(point.x());
        m_pPlot->update();
        break;
    }
    case 4:
    case 5:
    case 6: {
        // A time line is tied to no signal, yet it too has to be placed by a click on a plot.
        if (plot < 0)
            break;
        const LabelTemplate &t = m_lastLabelTemplate;
        uint time = 0;
        if (!labelTimeOf(point.x(), time))
            break;
        VexaLabel label;
        // The point's height is converted from the plot's scale to a raw value, the form a
        // calibration point uses as well.
        if (m_nMode == 4)
            label.setupPoint(uint(plot), time,
                             PositionScale::ofPlot(*m_pPlot->plot(plot)).raw(point.y()),
                             t.labelName, t.labelDescription, t.labelColor);
        else if (m_nMode == 5)
            label.setupSignalLine(uint(plot), time, t.labelName, t.labelDescription,
                                  t.labelColor);
        else
            label.setupTimeLine(time, t.labelName, t.labelDescription, t.labelColor);
        placeNewLabel(label);
        break;
    }
    default:
        break;
    }
}

// Unlike the other labels, a calibration point is placed without the label dialog. The first point
// fixes the signal, and later ones on other plots are ignored.
void ReviewFrame::markCalibrationPoint(int plot, const QPointF &point)
{
    if (plot < 0 || plot >= m_pPlot->plotCount()
        || (!m_calibPoints.isEmpty() && m_nCalibSignal != plot))
        return;
    uint time = 0;
    if (!labelTimeOf(point.x(), time))
        return;
    const Plot *p = m_pPlot->plot(plot);
    // Set only after the time was accepted, so a refused point does not change the signal being
    // calibrated.
    m_nCalibSignal = plot;
    const double raw = PositionScale::ofPlot(*p).raw(point.y());
    VexaLabel label;
    label.setupPoint(uint(plot), time, raw, tr("Calibration"), tr("Calibration point"),
                     m_pPlot->scheme().marker().color());
    CalibrationPoint calibrationPoint;
    // The id ties the point to its label, so that deleting or editing the label can drop the point
    // as well.
    calibrationPoint.labelId = m_pPlot->addLabel(label);
    calibrationPoint.time = point.x();
    calibrationPoint.rawValue = raw;
    m_calibPoints.append(calibrationPoint);
    m_pPlot->redraw(true);
}

void ReviewFrame::onPeriodSelected(int plot, double start, double end)
{
    // Only a selection the current press started on a plot counts.
    if (!m_bLeftPressed)
        return;
    switch (m_nMode) {
    case 11:
        // A period from 10 s to 16 s gives a range of 6 s centred on 13 s. Ctrl+drag arrives here
        // from other modes too, because the press has set mode 11.
        rangeSelector->setSelectorRange(end - start);
        rangeSelector->setSelectorPosition(start + (end - start) * 0.5);
        updateView();
        showSelectorTexts();
        updateAudioPlayRange();
        break;
    case 9:
        // Statistics need the samples of one signal, so a period outside the plots shows none.
        if (plot >= 0)
            showSignalStatistics(plot, start, end);
        break;
    case 7:
    case 8: {
        const LabelTemplate &t = m_lastLabelTemplate;
        uint first = 0;
        uint last = 0;
        // The end is not tried once the start has failed, so one drag shows at most one warning.
        if (!labelTimeOf(start, first) || !labelTimeOf(end, last))
            break;
        VexaLabel label;
        // The kind follows where the period was dragged, not the mode.
        if (plot < 0)
            label.setupTimePeriod(first, last, t.labelName, t.labelDescription, t.labelColor);
        else
            label.setupSignalPeriod(uint(plot), first, last, t.labelName, t.labelDescription,
                                    t.labelColor);
        placeNewLabel(label);
        break;
    }
    default:
        break;
    }
}
