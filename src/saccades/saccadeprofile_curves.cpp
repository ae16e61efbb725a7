// The saccade profile window's curves: the chosen saccades of both eyes, one
// eye or one signal, with the ranges and grids that hold them all.

#include "plotdeck4/curveplot.h"
#include "saccadeprofile.h"
#include "vexaerror.h"
#include "vexasaccheader.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace SaccadeProfileCurves;

namespace {

// Turns the chosen saccades into curves and fits the plots to them. The two-eye setSaccades() has
// a loop of its own, while the other two share beginOneEye() and showOneEye() and differ in the
// function that builds a curve. Each curve is named after its saccade's position in the list, and
// its id is kept in m_curveIds by plot and saccade, which is how clicks and pens find it again.
// The ranges come from the maxima collected over the whole loop, so they are set after it,
// followed by the current saccade.
const char emptyList[] = "SaccadeProfile::setSaccades - no saccades in the list!";

// The saccades drawn between two looks at the progress dialog.
const int progressStride = 256;

} // namespace

// Curves of many saccades take a while: a progress dialog over the opener's
// window, shown once the work will take more than a moment, whose Cancel
// ends the drawing. Events run only every so many saccades.
class SaccadeProfile::CurvesProgress
{
public:
    CurvesProgress(QWidget *parent, int count)
    {
        // Up to 256 saccades get no dialog, and step() then lets the loop run to its end; 257 get
        // one.
        if (count <= progressStride)
            return;
        m_dialog
            = std::make_unique<QProgressDialog>(SaccadeProfile::tr("Drawing saccade profiles..."),
                                                SaccadeProfile::tr("Cancel"), 0, count, parent);
        // Keeps the user from working in the opener's window while step() lets events run.
        m_dialog->setWindowModality(Qt::WindowModal);
    }

    // False once the user has cancelled.
    bool step(int done)
    {
        if (!m_dialog)
            return true;
        // With 600 saccades the dialog moves on at 0, 256 and 512. A click on Cancel is noticed
        // when events run there, so up to 255 more saccades may be drawn first.
        if (done % progressStride == 0) {
            m_dialog->setValue(done);
            QCoreApplication::processEvents();
        }
        return !m_dialog->wasCanceled();
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

double SaccadeProfile::niceGridStep(double range)
{
    return SaccadeProfileCurves::niceGridStep(range);
}

void SaccadeProfile::addCurves(int i, bool left, const EyeCurves &curves)
{
    // Right-eye curves go to plots 0 to 3 and left-eye ones to 4 to 7, so kind 2 of the left eye
    // lands in plot 6.
    const int first = left ? 4 : 0;
    // plotMouseRelease() turns this name back into the list position, so it has to stay a plain
    // number.
    const QString name = QString::number(i);
    const QPen &pen = left ? m_penLeft : m_penRight;
    for (int k = 0; k < KindCount; ++k) {
        CurvePlot *plot = plotAt(first + k);
        // The id lists must already have their full size, since this index does not grow them. The
        // next line relies on the new curve being at the front.
        m_curveIds[first + k][i] = plot->addCurve(name);
        const auto curve = plot->curveAtFront();
        // The count is taken from x, so y must hold at least as many values.
        curve->setData(curves.x[k].constData(), curves.y[k].constData(), curves.x[k].size());
        curve->setPen(pen);
    }
}

bool SaccadeProfile::setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades,
                                 int current, const QVector<double> &leftH,
                                 const QVector<double> &rightH, const QVector<double> &leftV,
                                 const QVector<double> &rightV, const QVector<double> &leftHVel,
                                 const QVector<double> &rightHVel, const QVector<double> &leftVVel,
                                 const QVector<double> &rightVVel)
{
    // Set before anything else, because plotsInUse() depends on it when ranges and pens are set.
    m_bBinocular = true;
    for (CurvePlot *plot : m_pPlotsLeft)
        plot->setVisible(true);
    if (saccades.isEmpty())
        VexaError::fatalError(emptyList);
    const double ms = header.msPerSample();
    // Left before the id lists are sized or any curve is added.
    if (!std::isfinite(ms))
        return false;
    for (QVector<int> &ids : m_curveIds)
        ids.resize(saccades.size());

    CurvesProgress progress(parentWidget(), saccades.size());
    // Running maxima of duration in milliseconds, displacement and speed over both eyes; any
    // larger value replaces the -1.
    double T = -1.0, R = -1.0, W = -1.0;
    for (int i = 0; i < saccades.size(); ++i) {
        if (!progress.step(i))
            return false;
        const SaccadeEye &l = saccades.at(i).eyes[VexaSaccade::Left];
        const SaccadeEye &r = saccades.at(i).eyes[VexaSaccade::Right];
        // Worked out from both eyes together, so each eye's curves get their own offset; the
        // one-eye version passes 0 instead.
        const EyeOffsets offsets = eyeOffsets(l, r);
        const EyeCurves right = eyeCurves(r, offsets.right, ms, rightH, rightV, rightHVel, rightVVel);
        const EyeCurves left = eyeCurves(l, offsets.left, ms, leftH, leftV, leftHVel, leftVVel);
        addCurves(i, false, right);
        addCurves(i, true, left);
        // With 2 ms per sample, 60 samples of the right eye and 55 of the left give 120 and 110,
        // so T becomes 120 unless it was already larger.
        T = std::max({T, right.samples * ms, left.samples * ms});
        R = std::max({R, right.displacementMax, left.displacementMax});
        W = std::max({W, right.speedMax, left.speedMax});
    }
    setRangesAndTitles(T, R, W);
    // Needs the finished id lists, as it pens the curves of the current saccade through them.
    setCurrent(current, saccades.size());
    return true;
}

double SaccadeProfile::beginOneEye(const VexaSaccHeader &header,
                                   const QList<VexaSaccade> &saccades)
{
    // The titles lose the eye's name, and the left-eye plots are hidden explicitly, which printing
    // and screenshots later test to choose between one plot and two.
    m_bBinocular = false;
    plotPosition->setTitle(tr("Position profile"));
    plotVelocity->setTitle(tr("Velocity profile"));
    plotPhase->setTitle(tr("Phase profile"));
    plotXY->setTitle(tr("XY profile"));
    for (CurvePlot *plot : m_pPlotsLeft)
        plot->setVisible(false);
    if (saccades.isEmpty())
        VexaError::fatalError(emptyList);
    const double ms = header.msPerSample();
    if (std::isfinite(ms)) {
        // Only the right-eye lists are sized; those of plots 4 to 7 are not needed with one eye.
        for (int p = 0; p < 4; ++p)
            m_curveIds[p].resize(saccades.size());
    }
    return ms;
}

bool SaccadeProfile::setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades,
                                 int current, const QVector<double> &h, const QVector<double> &v,
                                 const QVector<double> &hVel, const QVector<double> &vVel)
{
    const double ms = beginOneEye(header, saccades);
    if (!std::isfinite(ms))
        return false;
    // The references captured here stay valid, since showOneEye() calls the function only before
    // it returns.
    return showOneEye(saccades, current, ms, [&](const SaccadeEye &eye) {
        return eyeCurves(eye, 0, ms, h, v, hVel, vVel);
    });
}

bool SaccadeProfile::setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades,
                                 int current, const QVector<double> &position,
                                 const QVector<double> &velocity)
{
    const double ms = beginOneEye(header, saccades);
    if (!std::isfinite(ms))
        return false;
    return showOneEye(saccades, current, ms, [&](const SaccadeEye &eye) {
        return oneSignalCurves(eye, ms, position, velocity);
    });
}

bool SaccadeProfile::showOneEye(const QList<VexaSaccade> &saccades, int current, double ms,
                                const std::function<EyeCurves(const SaccadeEye &)> &curvesOf)
{
    CurvesProgress progress(parentWidget(), saccades.size());
    double T = -1.0, R = -1.0, W = -1.0;
    // Same steps as the two-eye loop, but with one block per saccade and only the right-eye plots.
    // A cancel returns before ranges and current saccade are set.
    for (int i = 0; i < saccades.size(); ++i) {
        if (!progress.step(i))
            return false;
        const EyeCurves c = curvesOf(saccades.at(i).eyes[VexaSaccade::Main]);
        addCurves(i, false, c);
        T = std::max(T, c.samples * ms);
        R = std::max(R, c.displacementMax);
        W = std::max(W, c.speedMax);
    }
    setRangesAndTitles(T, R, W);
    setCurrent(current, saccades.size());
    return true;
}

void SaccadeProfile::setRangesAndTitles(double T, double R, double W)
{
    // One set of ranges per kind serves both eyes, so their plots can be compared directly: plots
    // 1 and 5 both take r[1].
    const std::array<PlotRanges, KindCount> r = ranges(T, R, W);
    for (int p = 0; p < plotsInUse(); ++p) {
        CurvePlot *plot = plotAt(p);
        const PlotRanges &k = r[p % 4];
        plot->setHorzMinMax(k.horz.min, k.horz.max);
        plot->setVertMinMax(k.vert.min, k.vert.max);
        plot->setHorzGrid(k.horz.grid);
        plot->setVertGrid(k.vert.grid);
        plot->setHorzGridStart(0.0);
        plot->setVertGridStart(0.0);
    }

    // plotMouseMove() reads this unit too, so the readout agrees with the axis titles.
    m_sUnit = QStringLiteral("deg");
    const QString position = tr("Position") + QStringLiteral(" [%1]").arg(m_sUnit);
    const QString velocity = tr("Velocity") + QStringLiteral(" [%1/s]").arg(m_sUnit);
    for (int eye = 0; eye < 2; ++eye) {
        const std::array<CurvePlot *, 4> &plots = eye == 0 ? m_pPlotsRight : m_pPlotsLeft;
        plots[Position]->setVertTitle(position);
        plots[Velocity]->setVertTitle(velocity);
        plots[Phase]->setHorzTitle(position);
        plots[Phase]->setVertTitle(velocity);
        plots[XY]->setHorzTitle(tr("Position X") + QStringLiteral(" [%1]").arg(m_sUnit));
        plots[XY]->setVertTitle(tr("Position Y") + QStringLiteral(" [%1]").arg(m_sUnit));
    }
}

void SaccadeProfile::setCurrent(int current, int count)
{
    // With 3 saccades, -1 or 3 selects nothing and m_nCurrent keeps the -1 from the constructor.
    if (current < 0 || current >= count)
        return;
    m_nCurrent = current;
    penSaccade(current, true);
}

void SaccadeProfile::penSaccade(int i, bool selected)
{
    for (int p = 0; p < plotsInUse(); ++p) {
        CurvePlot *plot = plotAt(p);
        // A position outside the list gives -1, and a plot without such a curve is skipped.
        const int id = m_curveIds[p].value(i, -1);
        auto curve = plot->curve(id);
        if (curve == plot->curveListEnd())
            continue;
        if (selected) {
            curve->setPen(m_penSelected);
            // Keeps the selected curve from being covered by others. This changes the order of the
            // curves, which is why they are looked up by id and not by position. Deselecting
            // restores the eye's pen but not the old place.
            plot->curveToFront(id);
        } else {
            curve->setPen(p < 4 ? m_penRight : m_penLeft);
        }
    }
}

// penSaccade() does not repaint, so a click changes the old and the new curve first and then
// repaints once here.
void SaccadeProfile::repaintPlotsInUse()
{
    for (int p = 0; p < plotsInUse(); ++p)
        plotAt(p)->update();
}
