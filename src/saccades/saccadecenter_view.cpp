// The plot view: the time window drawn with its saccades and blinks, its
// zoom, scrolling and dragging, the vertical scales, and centring on the
// current saccade.

#include "plotdeck4/curveplot.h"
#include "saccadecenter.h"
#include "saccadeview.h"

#include <QApplication>
#include <QLocale>

namespace {

using SaccadeView::Extremes;
using SaccadeView::Range;

// Sets a plot's vertical range and redraws its grid and scales.
void finishPlot(CurvePlot *plot, const Range &range)
{
    // The range is set before the grid is adjusted, and the repaint is requested last so that it
    // shows both.
    plot->setVertMinMax(range.min, range.max);
    plot->setVertGridStart(0.0);
    plot->adjustGrid();
    plot->update();
}

// Hands on the extremes that the last drawSaccades() left in the track, those of the window and
// those of the current saccade, so a scale reset need not go through the samples again.
Extremes extremesOf(const EyeSignalTrack &track)
{
    return {track.visibleMin, track.visibleMax, track.currentMin, track.currentMax};
}

// Blinks are drawn on the plots of the direction they were detected in.
bool showsBlinks(int slot, bool blinksFromHorizontal)
{
    // Slots come in pairs of position and velocity, and the pairs alternate in direction: 0, 1, 4
    // and 5 are horizontal, 2, 3, 6 and 7 vertical. Slot 5 gives 5 / 2 = 2, which is even, hence
    // horizontal.
    const bool horizontalSlot = (slot / 2) % 2 == 0;
    return horizontalSlot == blinksFromHorizontal;
}

} // namespace

// Rebuilds the curves of the plots in use from the scroll position, time_window and the saccade
// and blink lists. With resetScales the two scale resets at the end choose the vertical ranges
// from the extremes gathered here; without it the ranges stay as the user left them.
void SaccadeCenter::drawSaccades(bool resetScales)
{
    const double m = msPerSample();
    const SaccadeView::SampleWindow window
        = SaccadeView::sampleWindow(scrollTime->value(), time_window, m, sampleCount);
    const bool binocular = saccHeader.mode == VexaSaccHeader::Binocular;
    const QVector<int> shownSaccades = overlayIndex.shownSaccades(saccades, binocular, window);
    const QVector<int> shownBlinks = overlayIndex.shownBlinks(blinks, window);

    // The times of the window, shared by every plot and every stretch.
    const int n = window.n();
    // Both ends of the window are drawn, so n steps need n + 1 times. They are in seconds: with
    // first = 500 and 2 ms per sample the first one is 500 * 2 / 1000 = 1.0.
    QVector<double> times(window.isEmpty() ? 0 : n + 1);
    for (int i = 0; i < times.size(); ++i)
        times[i] = (window.first + i) * m / 1000.0;
    const double *x = times.constData();

    // Cleared before the loop and set by whichever track draws part of the current saccade; the
    // scale resets read it afterwards.
    currentSaccadeShown = false;
    for (int d = 0; d < tracksInUse && d < tracks.size(); ++d) {
        EyeSignalTrack &track = tracks[d];
        CurvePlot *plot = track.plot;
        const int block = SaccadeView::block(binocular, track.leftEye);
        // The old curves go on every redraw, so a curve id kept from an earlier one is no longer
        // valid. The id and the extremes are cleared with them, or a track that draws nothing
        // would keep the values of the previous window.
        plot->setCurveCount(0);
        plot->setHorzMinMax(window.first * m / 1000.0, window.last * m / 1000.0);
        plot->setHorzGridStart(0.0);
        track.signalCurveId = -1;
        track.visibleMin = track.visibleMax = 0.0;
        track.currentMin = track.currentMax = 0.0;

        // An empty track (a velocity of fewer than 11 samples) draws nothing.
        const int yCount = window.isEmpty()
            ? 0
            : qBound(0, track.samples.size() - window.first, n + 1);
        // yCount is what the track still has from the window's start, at most n + 1. With 1000
        // samples, first = 900 and n = 200 it is 100; a track that ends before the window gives a
        // negative difference, which is bounded to 0.
        if (yCount > 0) {
            const double *y = track.samples.constData() + window.first;
            const Range visible = SaccadeView::finiteExtremes(y, y + yCount);
            track.visibleMin = visible.min;
            track.visibleMax = visible.max;

            // The signal is added first, so the blinks and then the saccades are drawn over it.
            track.signalCurveId = plot->addCurve(QStringLiteral("Signal"));
            const auto signal = plot->curve(track.signalCurveId);
            signal->setStyle(Curve::StyleLines, QChar(), QApplication::font());
            signal->setPen(settings.plot_eye_signal);
            // A track shorter than the window is refused with a warning.
            signal->setData(x, x + times.size(), y, y + yCount);

            // A stretch of the window as a curve, cut to the track's samples.
            const auto addStretch = [&](const QString &name, qint64 start, qint64 end,
                                        const QPen &pen, SaccadeView::Stretch *st) {
                if (!SaccadeView::stretch(start, end, window, st))
                    return false;
                // The stretch is relative to the window, but a track may end sooner. With yCount =
                // 100 a stretch 90 to 120 becomes 90 to 99, and one from 105 to 120 ends up with s
                // > e and is dropped.
                st->e = qMin(st->e, yCount - 1);
                if (st->s > st->e)
                    return false;
                plot->addCurve(name);
                const auto curve = plot->curveAtFront();
                curve->setPen(pen);
                // st->e is the last sample included, while setData() takes the end behind it,
                // hence the + 1: 90 to 99 gives ten points.
                curve->setData(x + st->s, x + st->e + 1, y + st->s, y + st->e + 1);
                return true;
            };

            SaccadeView::Stretch st;
            if (showsBlinks(d, saccHeader.blinksFromHorizontal)) {
                for (int b : shownBlinks) {
                    const BlinkRecord &blink = blinks.at(b);
                    if (!addStretch(QStringLiteral("BLINK_%1").arg(b), blink.start, blink.end,
                                    settings.plot_blinks, &st))
                        continue;
                    // The front curve is this blink's only because addStretch() has just
                    // succeeded; after a refusal it would be an earlier curve, which would get the
                    // wrong tooltip.
                    const auto curve = plot->curveAtFront();
                    curve->setToolTip(
                        tr("Blink\nDuration %1 ms\nPeaks distance %2 ms\nAmplitude %3 deg\n"
                           "Amplitude relation %4")
                            .arg(qRound(blink.length * m))
                            .arg(qRound(blink.peaksDistance * m))
                            .arg(blink.amplitude1, 0, 'f', 1)
                            .arg(blink.relation, 0, 'f', 2));
                }
            }

            for (int k : shownSaccades) {
                const SaccadeEye &eye = saccades.at(k).eyes[size_t(block)];
                const bool current = k == currentSaccade;
                // The pen of the current saccade takes precedence over the pen of the eye.
                const QPen &pen = current ? settings.plot_sacc_sel
                    : block == VexaSaccade::Left ? settings.plot_sacc_left
                                                 : settings.plot_sacc_right;
                // addStretch() must stand first in the condition: with the operands swapped, the
                // saccades other than the current one would not be drawn. The extremes come from
                // the clipped stretch, so a part outside the window has no influence on the Fit
                // and Auto inputs.
                if (addStretch(QString::number(k), eye.start, eye.end, pen, &st) && current) {
                    currentSaccadeShown = true;
                    const Range e = SaccadeView::finiteExtremes(y + st.s, y + st.e + 1);
                    track.currentMin = e.min;
                    track.currentMax = e.max;
                }
            }
        }

        // When the scales are kept no finishPlot() follows, so the grid and the repaint are seen
        // to here.
        if (!resetScales) {
            plot->setVertGridStart(0.0);
            plot->adjustGrid();
            plot->update();
        }
    }

    if (resetScales) {
        on_buttonPosScaleReset_clicked();
        on_buttonVelScaleReset_clicked();
    }
}

// Puts the middle of the current saccade, taken from eyes[0], in the middle of the window. With
// start 1000, duration 40, 2 ms per sample and a window of 1000 ms, the centre is sample 1020 and
// the scroll value 2040 - 500 = 1540. Without a valid current saccade the window stays where it is
// and is redrawn with its scales reset.
void SaccadeCenter::on_actionSaccCurrent_triggered()
{
    if (saccades.isEmpty() || currentSaccade < 0 || currentSaccade >= saccades.size()) {
        drawSaccades(true);
        return;
    }
    const SaccadeEye &eye = saccades.at(currentSaccade).eyes[0];
    const int centre = eye.start + eye.duration / 2;
    const double m = msPerSample();
    // The signal is blocked because on_scrollTime_valueChanged() would otherwise draw the same
    // window a second time.
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setValue(qRound(m * centre) - qRound(time_window * 0.5));
    scrollTime->blockSignals(blocked);
    drawSaccades(true);
}

double SaccadeCenter::msPerSample() const
{
    return saccHeader.msPerSample();
}

// Has to follow a change of time_window or of the sample count. A smaller maximum can move the
// slider's value, so the signals are blocked and the caller redraws when it is done. With
// singleStep false the present arrow step is kept.
void SaccadeCenter::setScrollRange(bool singleStep)
{
    const SaccadeView::ScrollRange range
        = SaccadeView::scrollRange(sampleCount, msPerSample(), time_window);
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setRange(0, range.maximum);
    scrollTime->setPageStep(range.pageStep);
    if (singleStep)
        scrollTime->setSingleStep(range.singleStep);
    scrollTime->blockSignals(blocked);
}

void SaccadeCenter::on_scrollTime_valueChanged(int)
{
    drawSaccades(true);
}

// Keeps the middle of the window in place. If a window of 1000 ms at 2000 shrinks to 500 ms, the
// new value is 500 + 2000 - 250 = 2250, and the middle is still at 2500. A zoom that returns the
// same width does nothing.
void SaccadeCenter::zoomTime(bool in)
{
    const double zoomed = in ? SaccadeView::zoomedIn(time_window) : SaccadeView::zoomedOut(time_window);
    if (zoomed == time_window)
        return;
    // The old half width and value are read first, because time_window is replaced and
    // setScrollRange() may then move the value.
    const int half = qRound(time_window * 0.5);
    const int value = scrollTime->value();
    time_window = zoomed;
    showTimeWindow();
    setScrollRange(false);
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setValue(half + value - qRound(time_window * 0.5));
    scrollTime->blockSignals(blocked);
    drawSaccades(false);
}

void SaccadeCenter::on_buttonTimeZoomIn_clicked()
{
    zoomTime(true);
}

void SaccadeCenter::on_buttonTimeZoomOut_clicked()
{
    zoomTime(false);
}

void SaccadeCenter::onPlotMouseWheel(int, int, int delta)
{
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setValue(SaccadeView::wheelScrolled(scrollTime->value(), time_window, delta));
    scrollTime->blockSignals(blocked);
    drawSaccades(true);
}

// Finds the slot whose plot sent the signal being handled. sender() is null when a handler is
// called directly, and then, as for an unknown plot, the result is -1, which the mouse handlers
// check before they use it as an index.
int SaccadeCenter::senderTrack() const
{
    const QObject *plot = sender();
    if (!plot)
        return -1;
    for (int d = 0; d < tracksInUse && d < tracks.size(); ++d) {
        if (tracks.at(d).plot == plot)
            return d;
    }
    return -1;
}

void SaccadeCenter::onPlotMousePress(int x, int y, Qt::MouseButton button,
                                     Qt::KeyboardModifiers modifiers)
{
    const int d = senderTrack();
    if (d < 0 || button != Qt::LeftButton)
        return;
    // With Shift the press starts the selection of a new saccade.
    if (modifiers & Qt::ShiftModifier) {
        beginSelection(d, x, y);
        return;
    }
    // The ranges at the press are kept so that a drag is measured from its start. Measuring from
    // the last move would add up rounding, and the horizontal range is reset by the redraws during
    // the drag.
    EyeSignalTrack &track = tracks[d];
    track.pressX = x;
    track.dragging = true;
    track.pressY = y;
    track.pressHorzMin = track.plot->horzMin();
    track.pressHorzMax = track.plot->horzMax();
    track.pressVertMin = track.plot->vertMin();
    track.pressVertMax = track.plot->vertMax();
}

void SaccadeCenter::onPlotMouseMove(int x, int y)
{
    const int d = senderTrack();
    // A selection started with Shift takes the move for itself, so the plot does not pan under it.
    if (d >= 0 && tracks.at(d).selecting) {
        moveSelection(d, x);
        return;
    }
    if (d < 0 || !tracks.at(d).dragging)
        return;
    EyeSignalTrack &track = tracks[d];
    CurvePlot *plot = track.plot;
    plot->setCursor(Qt::SizeAllCursor);
    const double shift = plot->vertPoints2Scale(y - track.pressY);
    plot->setVertMinMax(track.pressVertMin + shift, track.pressVertMax + shift);
    // A purely vertical drag leaves the time window alone, so a repaint is enough and the curves
    // are not rebuilt.
    if (x == track.pressX) {
        plot->update();
        return;
    }
    // The plot's times are in seconds and the scroll bar counts milliseconds. Dragging right goes
    // back in time: from a start of 2.0, a shift worth 0.5 s gives 1.5, which becomes the scroll
    // value 1500.
    const double latest = (scrollTime->pageStep() + scrollTime->maximum()) / 1000.0;
    const double start
        = qBound(0.0, track.pressHorzMin - plot->horzPoints2Scale(x - track.pressX), latest);
    const bool blocked = scrollTime->blockSignals(true);
    scrollTime->setValue(qRound(start * 1000.0));
    scrollTime->blockSignals(blocked);
    // The scales are kept, or the reset would undo the vertical shift just made.
    drawSaccades(false);
}

void SaccadeCenter::onPlotMouseRelease(int x, int, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    const int d = senderTrack();
    if (d < 0 || button != Qt::LeftButton)
        return;
    // The selection is finished while its flag is still set; both flags are then cleared,
    // whichever kind of press began the gesture.
    if (tracks.at(d).selecting)
        endSelection(d, x);
    EyeSignalTrack &track = tracks[d];
    track.dragging = false;
    track.selecting = false;
    track.plot->setCursor(Qt::ArrowCursor);
}

// Even slots hold positions and odd ones velocities: with four tracks in use the result is 0 and
// 2, or 1 and 3. Tracks without samples are left out, so their zero extremes do not enter the
// ranges.
QVector<int> SaccadeCenter::trackSlots(bool velocity) const
{
    QVector<int> shown;
    for (int d = velocity ? 1 : 0; d < tracksInUse && d < tracks.size(); d += 2) {
        if (!tracks.at(d).samples.isEmpty())
            shown << d;
    }
    return shown;
}

void SaccadeCenter::on_buttonPosScaleReset_clicked()
{
    const QVector<int> shown = trackSlots(false);
    QVector<Extremes> plots;
    for (int d : shown)
        plots << extremesOf(tracks.at(d));
    const SaccadeView::ScaleMode mode = radioPosConst->isChecked() ? SaccadeView::Const
        : radioPosFit->isChecked()                                   ? SaccadeView::Fit
                                                                     : SaccadeView::Auto;
    // Each position plot gets its own range, matched by its place in shown, so plots must be
    // filled in the same order.
    const QVector<Range> ranges
        = SaccadeView::positionRanges(plots, mode, currentSaccadeShown, posScaleMax);
    for (int i = 0; i < shown.size(); ++i)
        finishPlot(tracks.at(shown.at(i)).plot, ranges.at(i));
}

void SaccadeCenter::on_buttonVelScaleReset_clicked()
{
    const QVector<int> shown = trackSlots(true);
    QVector<Extremes> plots;
    for (int d : shown)
        plots << extremesOf(tracks.at(d));
    const SaccadeView::ScaleMode mode = radioVelConst->isChecked() ? SaccadeView::Const
        : radioVelFit->isChecked()                                   ? SaccadeView::Fit
                                                                     : SaccadeView::Auto;
    // The velocity plots share one range, which keeps their heights comparable.
    const Range range = SaccadeView::velocityRange(plots, mode, currentSaccadeShown, velScaleMax);
    for (int d : shown)
        finishPlot(tracks.at(d).plot, range);
}

// Starts from the range each plot has now, not from the stored extremes, so earlier drags and
// zooms are kept. The next scale reset replaces the result.
void SaccadeCenter::zoomScale(bool velocity, bool in)
{
    for (int d = velocity ? 1 : 0; d < tracksInUse && d < tracks.size(); d += 2) {
        CurvePlot *plot = tracks.at(d).plot;
        finishPlot(plot, SaccadeView::zoomed({plot->vertMin(), plot->vertMax()}, in));
    }
}

void SaccadeCenter::on_buttonPosScaleZoomIn_clicked()
{
    zoomScale(false, true);
}

void SaccadeCenter::on_buttonPosScaleZoomOut_clicked()
{
    zoomScale(false, false);
}

void SaccadeCenter::on_buttonVelScaleZoomIn_clicked()
{
    zoomScale(true, true);
}

void SaccadeCenter::on_buttonVelScaleZoomOut_clicked()
{
    zoomScale(true, false);
}
