#ifndef SACCADETEXTS_H
#define SACCADETEXTS_H

// Texts of saccades as the Saccades browser shows them: the rows and
// column headers of the Select saccades table and the values of the
// description panel, in the chosen time unit.

#include "saccaderecords.h"

#include <QList>
#include <QStringList>

namespace SaccadeTexts {

// A value with one decimal in the user's locale, never "-0.0" (as on the
// plots' scales): the panel and the pointer readouts.
QString oneDecimal(double value);

// Column headers of the Select saccades table.
QStringList selectionHeader(int timeUnits);
// Its columns that sort as text: none, all sort by their numbers.
QList<bool> selectionTextColumns();
// One tab-separated row per saccade, numbered from 1, of the first blocks.
QStringList selectionRows(const QList<VexaSaccade> &saccades, double samplingRate,
                          int timeUnits);

// The panel values of one block: begin, end, duration, fixation,
// amplitude, peak velocity, peak acceleration, horizontal and vertical
// amplitude.
QStringList panel(const SaccadeEye &eye, double samplingRate, int timeUnits);

} // namespace SaccadeTexts

#endif // SACCADETEXTS_H
