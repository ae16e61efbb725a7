// The time window shown by the plots, the signal choice and their scales.

#include "audiosink.h"
#include "dialogseam.h"
#include "memorycheck.h"
#include "plotdeck4/plotmath.h"
#include "plotdeck4/timetext.h"
#include "reviewframe.h"

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <exception>
#include <vector>

// A view command refused for want of memory on the way keeps nothing: the
// signals shown, their scales and the time window are put back as they were,
// and so the display settings stored later hold the view as it was.
class ReviewFrame::ViewRollback
{
public:
    // Create it on the stack before the first change of a command. The number of exceptions in
    // flight is noted so that the destructor can tell a failed command from a finished one.
    explicit ViewRollback(ReviewFrame *frame)
        : m_frame(frame)
        , m_exceptions(std::uncaught_exceptions())
        , m_position(frame->rangeSelector->selectorPosition())
        , m_range(frame->rangeSelector->selectorRange())
    {
        // Taken before anything changes: a failure here changes nothing.
        const int count = frame->m_pPlot->plotCount();
        m_plots.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const Plot *plot = frame->m_pPlot->plot(i);
            m_plots.push_back(
                {plot->showPlot(), plot->scaleType(), plot->fixedMin(), plot->fixedMax()});
        }
    }
    ~ViewRollback()
    {
        // More exceptions in flight than at the start means that the command is being left by a
        // throw; after a normal return the new view stays. Comparing the counts, not testing for
        // any exception, stays right when the guard is made while another exception is already
        // unwinding.
        if (std::uncaught_exceptions() > m_exceptions)
            putBack();
    }
    // A copy would put the view back a second time.
    ViewRollback(const ViewRollback &) = delete;
    ViewRollback &operator=(const ViewRollback &) = delete;

private:
    struct PlotView
    {
        bool shown;
        Plot::ScaleType scaleType;
        double fixedMin;
        double fixedMax;
    };

    // Runs from the destructor during unwinding, where an escaping exception would end the
    // program. The steps that may need memory therefore go through MemoryCheck::allocates().
    void putBack() noexcept
    {
        MultiPlot *plots = m_frame->m_pPlot;
        for (int i = 0; i < plots->plotCount() && size_t(i) < m_plots.size(); ++i) {
            Plot *plot = plots->plot(i);
            const PlotView &view = m_plots[size_t(i)];
            plot->setScaleType(view.scaleType);
            plot->setScale(view.fixedMin, view.fixedMax);
            plot->setShowPlot(view.shown);
        }
        {
            // Held back so that no handler draws a view with the old position and the new range;
            // updateView() below draws once both are set.
            const QSignalBlocker blocker(m_frame->rangeSelector);
            m_frame->rangeSelector->setSelectorPosition(m_position);
            m_frame->rangeSelector->setSelectorRange(m_range);
        }
        // The list and the layout follow where there is memory; the plots
        // render as they were put back at the next paint in any case.
        MemoryCheck::allocates([this] {
            m_frame->updateSignalSelection();
            m_frame->updateView();
        });
    }

    ReviewFrame *m_frame;
    int m_exceptions;
    double m_position;
    double m_range;
    // One entry for each plot, in the order of the plot indices.
    std::vector<PlotView> m_plots;
};

// Brings the plots in step with the range selector: the samples each signal has to draw, the time
// scale, the grid, fast drawing and the position text. Call it after the selector or the choice of
// signals has changed. Without a file it does nothing.
void ReviewFrame::updateView()
{
    if (m_sFileName.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken away also where the system refuses memory on the way.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const double start = viewStart();
    const double end = viewEnd();
    for (int i = 0; i < m_nSignalCount; ++i) {
        const double p = m_sPerSample.at(i);
        const int n = m_sampleCounts.at(i);
        // At 0.5 s per sample, a view from 10 s to 20.25 s gives first = 20 and last = 40 + 1 =
        // 41, so 22 samples. The extra one lies at 20.5 s, past the right edge, so that the curve
        // does not stop short of it. A view that starts before 0 begins with sample 0.
        const int first = qMax(0, int(start / p));
        int last = int(end / p) + 1;
        if (last >= n)
            last = n - 1;
        m_pPlot->plot(i)->setDataRange(first, last - first + 1);
    }
    m_pPlot->setHorzScale(start, end);
    m_pPlot->adjustHorzGrid();
    // The switch alone is not enough: with a limit of 30 s, a view of 30 s is drawn fast and one
    // of 29 s in full.
    m_pPlot->setFastDrawing(m_options.fastDrawEnable
                            && rangeSelector->selectorRange() >= double(m_options.fastDrawTime));
    m_pPlot->redraw(true);
    showPositionText();
}

// The selector's position is the middle of the view: position 30 and range 20 show 20 s to 40 s.
double ReviewFrame::viewStart() const
{
    return rangeSelector->selectorPosition() - rangeSelector->selectorRange() / 2;
}

double ReviewFrame::viewEnd() const
{
    return rangeSelector->selectorPosition() + rangeSelector->selectorRange() / 2;
}

// The position text follows every change of the view, whatever moved it.
void ReviewFrame::showPositionText()
{
    labelSelection->setText(
        tr("Position %1 s").arg(rangeSelector->selectorPosition(), 0, 'f', m_pPlot->precision()));
}

// Writes the status line as well as the position label; on_rangeSelector_selectorPositionChange()
// clears the status line again.
void ReviewFrame::showSelectorTexts()
{
    const int precision = m_pPlot->precision();
    showPositionText();
    labelStatus->setText(tr("New selector position %1 s with range %2 s")
                             .arg(rangeSelector->selectorPosition(), 0, 'f', precision)
                             .arg(rangeSelector->selectorRange(), 0, 'f', precision));
}

// Redraws and shows the texts but leaves the audio range to the change handler. onVideoTick() also
// calls it directly after turning to the next page. The argument is not used, as the position is
// read from the selector.
void ReviewFrame::on_rangeSelector_selectorPositionMove(double)
{
    updateView();
    showSelectorTexts();
}

void ReviewFrame::on_rangeSelector_selectorPositionChange(double)
{
    updateView();
    updateAudioPlayRange();
    labelStatus->clear();
}

// A new range moves both ends of the view, so it needs the same steps as a new position.
void ReviewFrame::on_rangeSelector_selectorRangeChange(double position)
{
    on_rangeSelector_selectorPositionChange(position);
}

void ReviewFrame::onMouseWheelEvent(int delta)
{
    if (m_sFileName.isEmpty())
        return;
    // A usual wheel notch is 120: a delta of 120 goes one step left, one of -60 half a step right.
    // Fractions are kept for wheels with a finer resolution.
    const double steps = delta / 120.0;
    if (delta > 0)
        rangeSelector->stepLeft(steps);
    else
        rangeSelector->stepRight(qAbs(steps));
    updateAudioPlayRange();
}

void ReviewFrame::onGotoTime()
{
    const ViewRollback rollback(this);
    bool ok = false;
    const double time = DialogSeam::getDouble(
        this, windowTitle(), tr("Enter time in seconds"), rangeSelector->selectorPosition(),
        rangeSelector->minValue(), rangeSelector->maxValue(), 3, &ok);
    // After a cancelled dialog the position is set to itself, and the view is drawn again where it
    // was.
    rangeSelector->setSelectorPosition(ok ? time : rangeSelector->selectorPosition());
    updateView();
    updateAudioPlayRange();
    showSelectorTexts();
}

// The range may go from 0.1 s to the whole span of the selector. Cancelling leaves everything as
// it was, the texts included.
void ReviewFrame::onSelectionTime()
{
    const ViewRollback rollback(this);
    bool ok = false;
    const double range
        = DialogSeam::getDouble(this, windowTitle(), tr("Enter new selection time in seconds"),
                                rangeSelector->selectorRange(), 0.1,
                                rangeSelector->maxValue() - rangeSelector->minValue(), 3, &ok);
    if (!ok)
        return;
    rangeSelector->setSelectorRange(range);
    updateView();
    updateAudioPlayRange();
    showSelectorTexts();
}

// Only a stopped output takes its page from the view. One that plays or is suspended keeps the
// page it has, so browsing does not disturb it. A signal of -1 means that none is chosen for
// audio.
void ReviewFrame::updateAudioPlayRange()
{
    if (m_nAudioSignal == -1 || !m_pAudioOutput || m_pAudioOutput->state() != QAudio::StoppedState)
        return;
    setAudioPageFromView();
    formatPlayTime();
}

// Gives the play position in the unit of the scheme's time axis. Sample 1500 at 0.002 s is 3000
// ms, which reads as milliseconds, as a clock time or, by default, as seconds with three decimals.
QString ReviewFrame::playTimeText(const MultiPlotScheme &scheme, int samplePos,
                                  double secondsPerSample)
{
    if (scheme.horzUnitType() == MultiPlotScheme::UnitNumber)
        return QLocale().toString(samplePos);
    // In 64 bits: an int of milliseconds ends at 24.8 days.
    qint64 ms = 0;
    // A time that cannot be given in whole milliseconds is shown as plain seconds, whatever style
    // the scheme asks for.
    if (!wholeMilliseconds(samplePos * secondsPerSample * 1000.0, MsRounding::Nearest, &ms))
        return readableNumber(samplePos * secondsPerSample, 3, QLocale()) + QStringLiteral(" s");
    switch (scheme.horzTimeStyle()) {
    case MultiPlotScheme::TimeMiliseconds:
        return QStringLiteral("%L1 ms").arg(ms);
    case MultiPlotScheme::TimeMinutes:
        return clockTimeText(ms, ClockFields::Minutes);
    case MultiPlotScheme::TimeHours:
        return clockTimeText(ms, ClockFields::Hours);
    default:
        return QStringLiteral("%L1 s").arg(ms / 1000.0, 0, 'f', 3);
    }
}

// The label and the marker in the plots both come from m_nAudioPos, a sample index of the audio
// signal, so they cannot show different times.
void ReviewFrame::formatPlayTime()
{
    if (m_nAudioSignal == -1) {
        m_pPlot->setPlayPosition(-1.0);
        labelPlayTime->clear();
        return;
    }
    const double p = m_sPerSample.at(m_nAudioSignal);
    labelPlayTime->setText(playTimeText(m_pPlot->scheme(), m_nAudioPos, p));
    m_pPlot->setPlayPosition(m_nAudioPos * p);
    m_pPlot->update();
}

void ReviewFrame::updateSignalSelection()
{
    // Without the blocker, the first item selected would run
    // on_listSignals_itemSelectionChanged(), which would hide the plots whose items had not been
    // reached yet.
    const QSignalBlocker blocker(listSignals);
    for (int i = 0; i < m_nSignalCount && i < listSignals->count(); ++i)
        listSignals->item(i)->setSelected(m_pPlot->plot(i)->showPlot());
}

// Carries the list's selection over to the plots, the reverse of updateSignalSelection(). A plot
// without a list item is hidden.
void ReviewFrame::on_listSignals_itemSelectionChanged()
{
    const ViewRollback rollback(this);
    for (int i = 0; i < m_pPlot->plotCount(); ++i) {
        const QListWidgetItem *item = listSignals->item(i);
        m_pPlot->plot(i)->setShowPlot(item && item->isSelected());
    }
    if (!m_sFileName.isEmpty())
        updateView();
}

// Leaves only the double-clicked signal shown. The plots are set first and the list then follows
// them.
void ReviewFrame::on_listSignals_itemDoubleClicked(QListWidgetItem *item)
{
    const ViewRollback rollback(this);
    for (int i = 0; i < m_pPlot->plotCount(); ++i)
        m_pPlot->plot(i)->setShowPlot(listSignals->item(i) == item);
    updateSignalSelection();
    updateView();
}

void ReviewFrame::onSignalShowAll()
{
    const ViewRollback rollback(this);
    // Where all signals are shown already, the costly redraw is left out.
    bool changed = false;
    for (int i = 0; i < m_pPlot->plotCount(); ++i) {
        if (!m_pPlot->plot(i)->showPlot()) {
            m_pPlot->plot(i)->setShowPlot(true);
            changed = true;
        }
    }
    if (changed) {
        updateView();
        updateSignalSelection();
    }
}

// Hides all signals but the one of the menu: with three signals and m_nMenuPlot at 1, signals 0
// and 2 go. An index outside the plots changes nothing.
void ReviewFrame::onSignalOnly()
{
    const ViewRollback rollback(this);
    if (m_nMenuPlot < 0 || m_nMenuPlot >= m_pPlot->plotCount())
        return;
    bool changed = false;
    for (int i = 0; i < m_pPlot->plotCount(); ++i) {
        Plot *plot = m_pPlot->plot(i);
        if (plot->showPlot() != (i == m_nMenuPlot)) {
            plot->setShowPlot(i == m_nMenuPlot);
            changed = true;
        }
    }
    if (changed) {
        updateView();
        updateSignalSelection();
    }
}

void ReviewFrame::onSignalSwitch()
{
    const ViewRollback rollback(this);
    if (m_nMenuPlot < 0 || m_nMenuPlot >= m_pPlot->plotCount())
        return;
    Plot *plot = m_pPlot->plot(m_nMenuPlot);
    plot->setShowPlot(!plot->showPlot());
    updateView();
    updateSignalSelection();
}

// The signal the menu was opened for, or null without a file or with an index outside the plots.
// The scale commands test it before they change anything.
Plot *ReviewFrame::menuPlot()
{
    if (m_sFileName.isEmpty() || m_nMenuPlot < 0 || m_nMenuPlot >= m_pPlot->plotCount())
        return nullptr;
    return m_pPlot->plot(m_nMenuPlot);
}

void ReviewFrame::onSignalScaleAuto()
{
    if (Plot *plot = menuPlot()) {
        const ViewRollback rollback(this);
        plot->setScaleType(Plot::ScaleAutomatic);
        // The time window stays the same, so a redraw is enough and updateView() is not needed.
        m_pPlot->redraw(true);
    }
}

void ReviewFrame::onSignalScaleFixed()
{
    if (Plot *plot = menuPlot()) {
        const ViewRollback rollback(this);
        // Read before the type changes, so that the fixed scale starts from the limits in use now.
        const double min = plot->scaleMin();
        const double max = plot->scaleMax();
        plot->setScaleType(Plot::ScaleFixed);
        plot->setScale(min, max);
        m_pPlot->redraw(true);
    }
}

void ReviewFrame::onSignalScaleTracing()
{
    if (Plot *plot = menuPlot()) {
        const ViewRollback rollback(this);
        const double min = plot->scaleMin();
        const double max = plot->scaleMax();
        plot->setScaleType(Plot::ScaleTracing);
        // Only the height of the scale is kept: limits of -50 and 150 become 0 and 200.
        plot->setScale(0.0, max - min);
        m_pPlot->redraw(true);
    }
}

void ReviewFrame::showPointerValue(int plotIndex, const QPointF &point)
{
    // The name comes from m_signals, so the index has to lie within that list as well as within
    // the plots.
    if (plotIndex < 0 || plotIndex >= m_pPlot->plotCount() || plotIndex >= m_signals.size())
        return;
    const Plot *plot = m_pPlot->plot(plotIndex);
    const QString name = m_signals.at(plotIndex).name.toQString();
    // Time and value get one decimal more than the plot's precision, and both use a decimal point
    // whatever the user's locale. The unit is added only where the calibration is in use.
    const QString time = QString::number(point.x(), 'f', m_pPlot->precision() + 1);
    const QString value = readableNumber(point.y(), plot->precision() + 1, QLocale::c());
    if (plot->calibUse())
        labelStatus->setText(
            tr("Signal: %1, time: %2 s, value: %3 %4").arg(name, time, value, plot->calibUnit()));
    else
        labelStatus->setText(tr("Signal: %1, time: %2 s, value: %3").arg(name, time, value));
}

void ReviewFrame::onMouseMove(const QPoint &, int plotIndex, const QPointF &point)
{
    // Off the plots only the tool tip goes; the status line keeps the last value shown.
    if (plotIndex < 0) {
        m_pPlot->setToolTip(QString());
        return;
    }
    showPointerValue(plotIndex, point);
    // The search distance follows the zoom, a 200th of the view's width: 0.1 s in a view of 20 s.
    // An id of 0 means that no label is near.
    const uint id = m_pPlot->findLabelByTime(uint(plotIndex), point.x(),
                                             rangeSelector->selectorRange() / 200.0);
    if (id == 0) {
        m_pPlot->setToolTip(QString());
        return;
    }
    const VexaLabel label = m_pPlot->label(id);
    m_pPlot->setToolTip(
        QStringLiteral("Label %1\nDescription: %2").arg(label.name(), label.description()));
}

void ReviewFrame::onSignalScaleEdit()
{
    // Here menuPlot() serves only as a test, since the dialog takes the index.
    if (menuPlot())
        editSignalScales(m_nMenuPlot);
}
