// The saccade profile window under the mouse: the value under the pointer
// and the current saccade chosen by a click on its curve.

#include "saccadeprofile.h"
#include "saccadetexts.h"

#include "plotdeck4/curveplot.h"

using namespace SaccadeProfileCurves;

namespace {

// Translates pointer positions into plot values, for the readout and for choosing the current
// saccade. Both handlers convert with the plot's own scales and use insideRanges(), whose limits
// are inclusive, to ignore points outside the axes. A click finds a curve, reads the saccade's
// position from its name and moves the selected pen in every plot in use.
bool insideRanges(const CurvePlot *plot, double hx, double vy)
{
    return hx >= plot->horzMin() && hx <= plot->horzMax() && vy >= plot->vertMin()
        && vy <= plot->vertMax();
}

} // namespace

void SaccadeProfile::plotMouseMove(CurvePlot *plot, int x, int y)
{
    const double hx = plot->horzScaleValue(x);
    const double vy = plot->vertScaleValue(y);
    if (!insideRanges(plot, hx, vy)) {
        labelAxisX->clear();
        labelAxisY->clear();
        return;
    }
    int kind = XY;
    for (int k = 0; k < KindCount; ++k) {
        if (plot == m_pPlotsRight[k] || plot == m_pPlotsLeft[k])
            kind = k;
    }
    const QString unit = QLatin1Char(' ') + m_sUnit;
    const QString speed = unit + QStringLiteral("/s");
    const QString ms = QStringLiteral(" ms");
    // Both tables are in the order position, velocity, phase, XY; a phase plot thus reads position
    // across and velocity up.
    const QString suffixX[KindCount] = {ms, ms, unit, unit};
    const QString suffixY[KindCount] = {unit, speed, speed, unit};
    labelAxisX->setText(SaccadeTexts::oneDecimal(hx) + suffixX[kind]);
    labelAxisY->setText(SaccadeTexts::oneDecimal(vy) + suffixY[kind]);
}

void SaccadeProfile::plotMouseRelease(CurvePlot *plot, int x, int y, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    const double hx = plot->horzScaleValue(x);
    const double vy = plot->vertScaleValue(y);
    int found = -1;
    if (insideRanges(plot, hx, vy)) {
        const auto curve = plot->curveFromPoint(hx, vy, -1.0, QString(), false);
        if (curve != plot->curveListEnd()) {
            bool ok = false;
            const int i = curve->name().toInt(&ok);
            // Every list in use has one id per saccade, and list 0 is in use with one eye as well
            // as two, so its size bounds the position.
            if (ok && i >= 0 && i < m_curveIds[0].size())
                found = i;
        }
    }
    // Clicking the current curve again changes nothing, while clicking an empty spot clears the
    // selection.
    if (found == m_nCurrent)
        return;
    if (m_nCurrent != -1)
        penSaccade(m_nCurrent, false);
    m_nCurrent = found;
    if (found != -1)
        penSaccade(found, true);
    repaintPlotsInUse();
}
