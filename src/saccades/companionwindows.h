#ifndef COMPANIONWINDOWS_H
#define COMPANIONWINDOWS_H

// What the Saccades browser hands its profile and main sequence windows and
// takes back from them: the screen and print looks built from its settings,
// the records of a chosen subset with the current saccade's position in it,
// and the saccade a window made current.

#include "plotdeck4/curve.h"
#include "saccaderecords.h"

#include <QList>

class CurvePlot;
struct SaccadeCenterSettings;

namespace CompanionWindows {

CurvePlotScheme screenLook(const SaccadeCenterSettings &settings);
CurvePlotScheme printLook(const SaccadeCenterSettings &settings);
// Gives the plot the look's fonts, colours, border and grid.
void applyLook(CurvePlot *plot, const CurvePlotScheme &look);
// Printing lays a plot out on the page or image: lays it out on the screen
// again before a click is mapped to a saccade. A hidden plot is laid out by
// its next paint.
void relayout(CurvePlot *plot);

// Copies of the saccades at the indices, in their order (indices outside
// the list are left out), and the position of currentSaccade among them,
// -1 when it is not one of them.
struct Subset
{
    QList<int> indices;
    QList<VexaSaccade> records;
    int current = -1;
};
Subset subset(const QList<VexaSaccade> &saccades, const QList<int> &indices, int currentSaccade);

// The saccade index a window's current position stands for, or -1 when it
// chose none or its choice is already currentSaccade.
int takenBack(const Subset &subset, int chosenPosition, int currentSaccade);

} // namespace CompanionWindows

#endif // COMPANIONWINDOWS_H
