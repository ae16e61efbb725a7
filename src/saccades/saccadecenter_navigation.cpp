// Navigation among the saccades, the description panel of the current one,
// and the removal of saccades.

#include "dialogseam.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadeedit.h"
#include "saccadetexts.h"

#include <QRegularExpression>

double SaccadeCenter::samplingRate() const
{
    return saccHeader.samplingRate();
}

// The four navigation actions meet here, with a SaccadeEdit::Step passed as an int. An unchanged
// index ends the call early, so a step that leads nowhere leaves the scroll position and the
// scales alone. The new index must be stored before the panel and the plots are refreshed, because
// both read currentSaccade.
void SaccadeCenter::stepSaccade(int step)
{
    const int next = SaccadeEdit::stepped(currentSaccade, saccades.size(),
                                          SaccadeEdit::Step(step));
    if (next == currentSaccade)
        return;
    currentSaccade = next;
    updateSaccadeInfo();
    on_actionSaccCurrent_triggered();
}

void SaccadeCenter::on_actionSaccFirst_triggered()
{
    stepSaccade(SaccadeEdit::First);
}

void SaccadeCenter::on_actionSaccPrev_triggered()
{
    stepSaccade(SaccadeEdit::Previous);
}

void SaccadeCenter::on_actionSaccNext_triggered()
{
    stepSaccade(SaccadeEdit::Next);
}

void SaccadeCenter::on_actionSaccLast_triggered()
{
    stepSaccade(SaccadeEdit::Last);
}

void SaccadeCenter::onPlotMouseDoubleClick(int x, int y, Qt::MouseButton button,
                                           Qt::KeyboardModifiers)
{
    const int d = senderTrack();
    if (d < 0 || button != Qt::LeftButton)
        return;
    CurvePlot *plot = tracks.at(d).plot;
    // Saccade curves are named by their index alone.
    const auto curve = plot->curveFromPoint(plot->horzScaleValue(x), plot->vertScaleValue(y), -1.0,
                                            QStringLiteral("\\d+"), false);
    if (curve == plot->curveListEnd())
        return;
    bool ok = false;
    // drawSaccades() names a saccade's curve with QString::number(k), so the curve "12" leads back
    // to saccades.at(12). A name that is no number, or an index outside the list, leaves the
    // current saccade as it was.
    const int index = curve->name().toInt(&ok);
    if (!ok || index < 0 || index >= saccades.size())
        return;
    currentSaccade = index;
    updateSaccadeInfo();
    // The clicked saccade is already in view, so the window is not centred on it and the vertical
    // scales stay.
    drawSaccades(false);
}

// Both label arrays and the texts from SaccadeTexts::panel() are matched by position, so a new row
// needs the same place in all three and a new count in the loops. An index outside the list, as
// with an empty list, clears the whole panel.
void SaccadeCenter::updateSaccadeInfo()
{
    QLabel *const right[9] = {labelBegin,     labelEnd,          labelDuration,
                              labelFixation,  labelAmplitude,    labelVelocityPeak,
                              labelSlope,     labelAmplitudeHorz, labelAmplitudeVert};
    QLabel *const left[9] = {labelBeginLeft,     labelEndLeft,          labelDurationLeft,
                             labelFixationLeft,  labelAmplitudeLeft,    labelVelocityPeakLeft,
                             labelSlopeLeft,     labelAmplitudeHorzLeft, labelAmplitudeVertLeft};
    if (currentSaccade < 0 || currentSaccade >= saccades.size()) {
        labelNum->clear();
        for (int i = 0; i < 9; ++i) {
            right[i]->clear();
            left[i]->clear();
        }
        return;
    }
    // The number shown counts from one: index 0 of 12 saccades reads "1 / 12".
    labelNum->setText(QStringLiteral("%1 / %2").arg(currentSaccade + 1).arg(saccades.size()));
    const VexaSaccade &s = saccades.at(currentSaccade);
    const double rate = samplingRate();
    const QStringList main
        = SaccadeTexts::panel(s.eyes[VexaSaccade::Main], rate, settings.time_units);
    const QStringList second
        = SaccadeTexts::panel(s.eyes[VexaSaccade::Left], rate, settings.time_units);
    for (int i = 0; i < 9; ++i)
        right[i]->setText(main.at(i));
    for (int i = 0; i < 9; ++i)
        left[i]->setText(second.at(i));
}

// Common end of both removals, called once the list and currentSaccade are final. The overlay
// index is told first, because the drawing below asks it which saccades lie in the window. With no
// saccade left there is nothing to centre on, and the plots are redrawn at their present scales.
void SaccadeCenter::showEditedSaccades()
{
    overlayIndex.listsChanged();
    updateSaccadeInfo();
    updateActions();
    if (saccades.isEmpty())
        drawSaccades(false);
    else
        on_actionSaccCurrent_triggered();
    actionFileSave->setEnabled(true);
}

void SaccadeCenter::on_actionSaccRemoveCurrent_triggered()
{
    if (currentSaccade < 0 || currentSaccade >= saccades.size())
        return;
    currentSaccade = SaccadeEdit::removeAt(saccades, currentSaccade,
                                           saccHeader.mode == VexaSaccHeader::Binocular);
    showEditedSaccades();
}

void SaccadeCenter::on_actionSaccRemoveSelected_triggered()
{
    const QList<int> chosen = selectSaccades(saccades);
    if (chosen.isEmpty())
        return;
    const int answer = DialogSeam::choose(
        QMessageBox::Warning, this, windowTitle(),
        tr("Please acknowledge selected removal of selected %1 saccades.").arg(chosen.size()),
        {QStringLiteral("Remove"), QStringLiteral("Cancel")}, 0, -1);
    if (answer != 0)
        return;
    // The chosen indices refer to the list as it was shown, so they are handed over together.
    // Removing them one at a time would shift the later ones: with 2 gone, the old 5 is at 4.
    currentSaccade = SaccadeEdit::removeIndices(saccades, chosen,
                                                saccHeader.mode == VexaSaccHeader::Binocular);
    showEditedSaccades();
}
