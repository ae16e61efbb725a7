#ifndef SACCADEEDIT_H
#define SACCADEEDIT_H

// Editing the Saccades browser's saccade list without the window: stepping
// the current saccade, removing saccades and adding one drawn by the user.
// Fixations are the samples from the previous saccade's end to a saccade's
// start (its start for the first saccade), the rule of the detection.

#include "eyesignaltrack.h"
#include "saccaderecords.h"

#include <QList>

namespace SaccadeEdit {

enum Step { First, Previous, Next, Last };
// The current saccade after a step among count saccades; unchanged at the
// end the step leads to.
int stepped(int current, int count, Step step);

// Sets the fixations of the saccade at index from the one before it.
void repairFixation(QList<VexaSaccade> &saccades, int index, bool binocular);
// Removes the saccade at index; returns the current saccade after it: the
// one that followed, else the one before, -1 when none is left.
int removeAt(QList<VexaSaccade> &saccades, int index, bool binocular);
// Removes the saccades at the indices (those outside the list are ignored)
// in one pass, repairing the fixations of each saccade that followed a
// removed one; returns the current saccade after it: the first, -1 when none
// is left.
int removeIndices(QList<VexaSaccade> &saccades, const QList<int> &indices, bool binocular);

// A stretch of samples the user drew, checked against the list.
struct Span
{
    enum Status { Accepted, TooShort, Overlap };
    Status status = Accepted;
    int start = 0; // first and last sample
    int end = 0;
    int index = 0; // where it goes in the list
    int shortestMs = 5; // the shortest duration allowed, milliseconds
};

// The span of beginTime to endTime (seconds) at m milliseconds per sample
// among sampleCount samples, at least 5 ms and minTimeMs long and sharing
// no sample with a saccade of the list: its first block, or in binocular mode
// either eye's, so that the list stays in the order the overlay searches.
Span span(const QList<VexaSaccade> &saccades, double beginTime, double endTime, double m,
          int sampleCount, int minTimeMs, bool binocular);

// The saccade of the samples start to end of the tracks (slots 0, 1 and 2;
// in binocular mode also 4, 5 and 6), at samplingRate samples per second,
// with its fixation from the saccade before it (none when null).
VexaSaccade measure(const QList<EyeSignalTrack> &tracks, int start, int end, int mode,
                    double samplingRate, const VexaSaccade *previous);

// Whether a saccade measured by measure() may join the list: every sample
// it was measured from is a finite number (float eye signals hold NaN where
// tracking was lost) and so is every value it got.
bool measurable(const QList<EyeSignalTrack> &tracks, const VexaSaccade &saccade, int mode);

// Inserts a measured saccade at the span's index and measures the
// following saccade's fixations from it.
void insert(QList<VexaSaccade> &saccades, const Span &span, const VexaSaccade &saccade,
            bool binocular);

} // namespace SaccadeEdit

#endif // SACCADEEDIT_H
