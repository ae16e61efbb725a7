/*
 * Builds plot looks from the settings and translates between the full saccade list and the subset
 * a window works on. subset() fills its indices and records in step, so a position in one is the
 * same position in the other. takenBack() relies on this to turn a window's position into a list
 * index, and needs the very subset that window was given.
 */
#include "companionwindows.h"

#include "plotdeck4/curveplot.h"
#include "saccadecentersettings.h"

namespace CompanionWindows {

namespace {

QFont twoPointsLarger(QFont font)
{
    // A QFont has its size in points or in pixels and reports -1 for the other, so the unit in use
    // is the one enlarged: 10 pt gives 12 pt, 14 px gives 16 px.
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() + 2.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 2);
    return font;
}

CurvePlotScheme look(const QFont &bold, const QFont &axis, const QColor &bkg, const QColor &frg,
                     const QColor &grid, const QPen &data)
{
    CurvePlotScheme s;
    s.setTitle(twoPointsLarger(bold));
    s.setAxisTitle(bold);
    s.setAxis(axis);
    s.setBkg(bkg);
    s.setFrg(frg);
    // Width 0 makes a cosmetic pen, one pixel wide at any painter scale.
    s.setGrid(QPen(QBrush(grid), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    s.setData(data);
    return s;
}

} // namespace

CurvePlotScheme screenLook(const SaccadeCenterSettings &s)
{
    return look(s.plot_font_bold, s.plot_font, s.plot_bkg, s.plot_frg, s.plot_grid,
                s.plot_eye_signal);
}

CurvePlotScheme printLook(const SaccadeCenterSettings &s)
{
    return look(s.print_font_bold, s.print_font, s.print_bkg, s.print_frg, s.print_grid,
                s.print_eye_signal);
}

// The look's data pen is not applied here.
void applyLook(CurvePlot *plot, const CurvePlotScheme &look)
{
    plot->setTitleFont(look.title());
    plot->setAxisTitleFont(look.axisTitle());
    plot->setAxisFont(look.axis());
    plot->setBkgColor(look.bkg());
    plot->setTextColor(look.frg());
    plot->setBorderPen(QPen(look.frg()));
    plot->setGridPen(look.grid());
}

void relayout(CurvePlot *plot)
{
    if (plot->isVisible())
        plot->updateFactors();
    // Only queues a repaint, which is why a visible plot gets its factors above, without waiting
    // for it.
    plot->update();
}

Subset subset(const QList<VexaSaccade> &saccades, const QList<int> &indices, int currentSaccade)
{
    Subset result;
    for (int index : indices) {
        if (index < 0 || index >= saccades.size())
            continue;
        // The size before the append is the position the record is about to take. With 5 saccades,
        // indices 1, 9, 3 and current saccade 3, the 9 is dropped and current becomes 1, not 2. An
        // index listed twice leaves its last position.
        if (index == currentSaccade)
            result.current = result.indices.size();
        result.indices << index;
        result.records << saccades.at(index);
    }
    return result;
}

int takenBack(const Subset &subset, int chosenPosition, int currentSaccade)
{
    // A window without a choice, at position -1, also ends here.
    if (chosenPosition < 0 || chosenPosition >= subset.indices.size())
        return -1;
    const int index = subset.indices.at(chosenPosition);
    return index == currentSaccade ? -1 : index;
}

} // namespace CompanionWindows
