// Adding a saccade: a stretch drawn with Shift and the left mouse button,
// marked on every plot while dragging, checked and measured on release.

#include "dialogseam.h"
#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadeedit.h"

// Turns a mouse drag on one plot into a new entry of the saccade list. beginSelection() gives each
// plot in use a temporary curve and keeps its signal points, moveSelection() fills those curves
// with the points under the drag, and endSelection() removes them and hands two times to
// addSaccade(). The calls must come in that order, because the later ones rely on the pressX,
// curve ids and points stored by the first. The list changes only in addSaccade(), after its
// checks have passed.
void SaccadeCenter::beginSelection(int d, int x, int y)
{
    EyeSignalTrack &sender = tracks[d];
    sender.pressX = x;
    sender.pressY = y;
    sender.selecting = true;
    sender.plot->setCursor(Qt::IBeamCursor);
    const QPen band(QBrush(QColor(255, 0, 0, 128)), 3.0, Qt::SolidLine, Qt::SquareCap,
                    Qt::BevelJoin);
    for (int i = 0; i < tracksInUse && i < tracks.size(); ++i) {
        EyeSignalTrack &track = tracks[i];
        track.selectionCurveId = track.plot->addCurve(QStringLiteral("new saccade"));
        track.plot->curve(track.selectionCurveId)->setPen(band);
        const auto signal = track.plot->curve(track.signalCurveId);
        // A plot without a signal curve gets an empty list, so its band simply stays empty during
        // the drag.
        track.signalPoints = signal != track.plot->curveListEnd() ? signal->data()
                                                                  : QVector<QPointF>();
    }
}

void SaccadeCenter::moveSelection(int d, int x)
{
    const EyeSignalTrack &sender = tracks.at(d);
    CurvePlot *plot = sender.plot;
    // The smaller x comes first, so dragging to the left marks the same stretch as dragging to the
    // right.
    const double t1 = plot->horzScaleValue(qMin(x, sender.pressX));
    const double t2 = plot->horzScaleValue(qMax(x, sender.pressX));
    const double h = plot->horzMin();
    const double m = msPerSample();
    // Point 0 lies at the left edge of the plot, so an index is the time from that edge divided by
    // the sample interval. With 2 ms per sample, an edge at 1.0 s and a drag starting at 1.1 s,
    // this gives 0.1 * 1000 / 2 = 50.
    const double first = (t1 - h) * 1000.0 / m;
    const double last = (t2 - h) * 1000.0 / m;
    const int lastPoint = sender.signalPoints.size() - 1;
    // Limits are applied before the conversion to int, as a double outside int's range must not be
    // converted. With 1000 points, a drag from 1200 to 1300 gives i1 = 1000 and i2 = 999, one from
    // -20 to -5 gives 0 and -1; n is 0 in both cases.
    const int i1 = first > 0.0 ? int(qMin(first, double(lastPoint + 1))) : 0;
    const int i2 = last < lastPoint ? int(qMax(last, -1.0)) : lastPoint;
    const int n = i2 - i1 + 1;
    for (int i = 0; i < tracksInUse && i < tracks.size(); ++i) {
        EyeSignalTrack &track = tracks[i];
        const auto band = track.plot->curve(track.selectionCurveId);
        if (band == track.plot->curveListEnd())
            continue;
        // The indexes come from the sender's points but serve every plot; mid() cuts them to what
        // each track has. An empty vector wipes the band of the previous move.
        band->setData(n > 0 ? track.signalPoints.mid(i1, n) : QVector<QPointF>());
        // repaint() draws at once, where update() would wait for the event loop, so the band keeps
        // up with the mouse.
        track.plot->repaint();
    }
}

void SaccadeCenter::endSelection(int d, int x)
{
    // The bands go first, so they are no longer on the plots when addSaccade() shows a warning or
    // redraws.
    for (int i = 0; i < tracksInUse && i < tracks.size(); ++i) {
        EyeSignalTrack &track = tracks[i];
        track.plot->removeCurve(track.selectionCurveId);
        track.selectionCurveId = -1;
        track.signalPoints = QVector<QPointF>();
        track.plot->update();
    }
    const EyeSignalTrack &sender = tracks.at(d);
    addSaccade(sender.plot->horzScaleValue(qMin(x, sender.pressX)),
               sender.plot->horzScaleValue(qMax(x, sender.pressX)));
}

void SaccadeCenter::addSaccade(double beginTime, double endTime)
{
    const SaccadeEdit::Span span
        = SaccadeEdit::span(saccades, beginTime, endTime, msPerSample(), sampleCount,
                            saccParams.min_time, saccHeader.mode == VexaSaccHeader::Binocular);
    if (span.status == SaccadeEdit::Span::TooShort) {
        DialogSeam::warning(this, windowTitle(),
                            tr("A new saccade can't have duration shorter than %1 ms!")
                                .arg(span.shortestMs));
        return;
    }
    if (span.status == SaccadeEdit::Span::Overlap) {
        DialogSeam::warning(this, windowTitle(),
                            tr("A new saccade can't overlap with exisiting one!"));
        return;
    }
    const int mode = int(saccHeader.mode);
    // Points into the list itself, so it must not be used after the insertion below; at index 0
    // there is no predecessor.
    const VexaSaccade *previous = span.index > 0 ? &saccades.at(span.index - 1) : nullptr;
    const VexaSaccade saccade
        = SaccadeEdit::measure(tracks, span.start, span.end, mode, samplingRate(), previous);
    // Checked after measuring because the test takes the measured record; a refusal here, like the
    // two above, leaves the list as it was.
    if (!SaccadeEdit::measurable(tracks, saccade, mode)) {
        DialogSeam::warning(this, windowTitle(),
                            tr("A new saccade can't span samples where the eye signal was "
                               "lost!"));
        return;
    }
    SaccadeEdit::insert(saccades, span, saccade, mode == VexaSaccHeader::Binocular);
    // The index keeps results between redraws, so it has to hear of the insertion before
    // drawSaccades() runs.
    overlayIndex.listsChanged();
    currentSaccade = span.index;
    updateSaccadeInfo();
    drawSaccades(false);
    updateActions();
    // Enabling Save is what marks the window as having unsaved changes.
    actionFileSave->setEnabled(true);
}
