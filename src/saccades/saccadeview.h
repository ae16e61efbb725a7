#ifndef SACCADEVIEW_H
#define SACCADEVIEW_H

// The arithmetic of the Saccades browser's plot view without its widgets:
// the time window in samples, which saccades and blinks it shows, the time
// zoom steps, the scroll bar's range and the vertical scales.

#include "saccaderecords.h"

#include <QList>
#include <QVector>
#include <QtGlobal>

namespace SaccadeView {

// The shown samples first..last (inclusive) of a recording of sampleCount
// samples: first = scroll value / m, truncated and never below 0; last =
// the smaller of first + qRound(timeWindow / m) and sampleCount - 1.
struct SampleWindow
{
    int first = 0;
    int last = -1;
    int n() const { return last - first; } // the window holds n + 1 samples
    bool isEmpty() const { return last < first; }
};
SampleWindow sampleWindow(int scrollValue, double timeWindow, double msPerSample,
                          int sampleCount);

// The part of a saccade or blink [start, end] that a window shows, as
// offsets from its first sample; false when start >= last or end <= first.
struct Stretch
{
    int s = 0;
    int e = 0;
};
bool stretch(qint64 start, qint64 end, const SampleWindow &window, Stretch *out);

// The block a plot of a saccade uses: the left eye's in binocular mode on
// left-eye plots, else the first.
int block(bool binocular, bool leftEye);

// The first and last sample a saccade covers in the overlay's search: its
// first block, or in binocular mode both eyes' blocks together.
qint64 startKey(const VexaSaccade &s, bool binocular);
qint64 endKey(const VexaSaccade &s, bool binocular);

// Whether a saccade or blink comes before another in the overlay's order:
// by its start key, of equal starts by its end key. The ends need not be in
// order: a saccade may lie inside a long neighbour's block of the other eye.
bool precedes(const VexaSaccade &a, const VexaSaccade &b, bool binocular);
bool precedes(const BlinkRecord &a, const BlinkRecord &b);

// The overlay's search, kept from one redraw to the next. Beside each list
// it keeps a running maximum of the end keys, so that the first record that
// can reach into a window is found by a binary search, also where a record
// lies inside a longer one before it. The owner calls listsChanged() after
// any change of the lists' records; a list of another length is indexed
// again in any case.
class OverlayIndex
{
public:
    // Indices of the saccades that overlap the window (strictly): by the
    // first block, or in binocular mode by the second and third. The list is
    // in the overlay's order, so the search stops at the first start after
    // the window.
    QVector<int> shownSaccades(const QList<VexaSaccade> &saccades, bool binocular,
                               const SampleWindow &window);
    // Indices of the blinks that overlap the window; the list is in that order.
    QVector<int> shownBlinks(const QList<BlinkRecord> &blinks, const SampleWindow &window);
    void listsChanged();

private:
    bool m_saccadesIndexed = false;
    bool m_binocular = false;
    QVector<qint64> m_saccadeReach;
    bool m_blinksIndexed = false;
    QVector<qint64> m_blinkReach;
};

// The limits of the time zoom (milliseconds).
constexpr double ShortestTimeWindow = 500.0;
constexpr double LongestTimeWindow = 60000.0;
// Time window after one zoom step in or out (milliseconds); unchanged at
// the limits.
double zoomedIn(double timeWindow);
double zoomedOut(double timeWindow);
// A stored time window when it is positive and no longer than the zoom's
// longest, else current (an infinite or huge one would be kept for good: no
// zoom step changes it). A short one is kept: zooming out grows it.
double acceptedTimeWindow(double stored, double current);

// The time scroll bar in milliseconds: 0 to maximum (never below 0, also for
// a recording shorter than the window), page and single step.
struct ScrollRange
{
    int maximum = 0;
    int pageStep = 0;
    int singleStep = 0;
};
ScrollRange scrollRange(int sampleCount, double msPerSample, double timeWindow);
// The scroll value a wheel turn asks for (before the bar clamps it).
int wheelScrolled(int value, double timeWindow, int delta);

// Scale modes of the position and velocity columns.
enum ScaleMode { Auto, Const, Fit };

// What a plot showed in the last drawing: its visible extremes and those of
// the current saccade's stretch.
struct Extremes
{
    double visibleMin = 0.0;
    double visibleMax = 0.0;
    double currentMin = 0.0;
    double currentMax = 0.0;
};
struct Range
{
    double min = 0.0;
    double max = 0.0;
};
// The smallest and largest of the samples first to last (exclusive) that
// are numbers: float eye signals hold NaN where tracking was lost. 0.0 and
// 0.0 when none is.
Range finiteExtremes(const double *first, const double *last);
// The position plots' ranges: one span for all (the largest visible extent,
// constRange, or the current saccade's largest extent) plus a tenth of it on
// each side, each around the middle of its own data.
QVector<Range> positionRanges(const QVector<Extremes> &plots, ScaleMode mode,
                              bool currentShown, double constRange);
// The velocity plots' common range: 0 to a tenth above the chosen maximum.
Range velocityRange(const QVector<Extremes> &plots, ScaleMode mode, bool currentShown,
                    double constMax);
// A range halved (in) or doubled (out) around its centre.
Range zoomed(const Range &range, bool in);

} // namespace SaccadeView

#endif // SACCADEVIEW_H
