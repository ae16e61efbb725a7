/*
 * Converts between milliseconds, samples and plot scales, and finds the records that overlap a
 * window of samples. A scroll value and a time window become a SampleWindow, which stretch() and
 * OverlayIndex then compare with saccades and blinks. The index caches running maxima of the end
 * keys and relies on lists sorted as precedes() orders them. The scale functions take the extremes
 * of all plots at once, so that the plots can share one span.
 */
#include "saccadeview.h"

#include "lostsample.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SaccadeView {

namespace {

// A double as an int, clamped into range (NaN gives 0): the time window and
// the sampling pair come from settings and saccade files of any value.
int clampedInt(double value)
{
    // qBound cannot bring NaN into range, and casting NaN to int is undefined.
    if (std::isnan(value))
        return 0;
    return int(qBound(double(std::numeric_limits<int>::min()), value,
                      double(std::numeric_limits<int>::max())));
}

// qRound of a value clamped into the int range.
int rounded(double value)
{
    if (std::isnan(value))
        return 0;
    // The bounds stop one short of the int limits, which leaves room for the half that rounding
    // adds or takes away.
    return qRound(qBound(double(std::numeric_limits<int>::min()) + 1.0, value,
                         double(std::numeric_limits<int>::max()) - 1.0));
}

} // namespace

SampleWindow sampleWindow(int scrollValue, double timeWindow, double msPerSample,
                          int sampleCount)
{
    SampleWindow w;
    // At 2 ms per sample a scroll value of 1001 gives 500.5 and so first = 500; a time window of
    // 3000 ms then gives last = 2000, if the recording is that long.
    w.first = std::max(0, clampedInt(std::trunc(scrollValue / msPerSample)));
    const qint64 width = rounded(timeWindow / msPerSample);
    // The sum is formed in 64 bits because first and width can each be near the int limit. A
    // recording with no samples gives last = -1, an empty window.
    w.last = int(std::min<qint64>(qint64(w.first) + width, qint64(sampleCount) - 1));
    return w;
}

bool stretch(qint64 start, qint64 end, const SampleWindow &window, Stretch *out)
{
    // Records that only touch an edge of the window are left out, and *out is then not written.
    // For the window 100..200, a record 90..150 gives s = 0 and e = 50, while one starting at 200
    // is refused.
    if (window.isEmpty() || start >= window.last || end <= window.first || end < start)
        return false;
    out->s = start > window.first ? int(start - window.first) : 0;
    out->e = end < window.last ? int(end - window.first) : window.n();
    return true;
}

int block(bool binocular, bool leftEye)
{
    return binocular && leftEye ? VexaSaccade::Left : VexaSaccade::Main;
}

qint64 endKey(const VexaSaccade &s, bool binocular)
{
    // Binocular mode reads only the two eye blocks and ignores block 0, so these must be filled
    // before the keys are used.
    return binocular ? std::max(s.eyes[1].end, s.eyes[2].end) : s.eyes[0].end;
}

qint64 startKey(const VexaSaccade &s, bool binocular)
{
    return binocular ? std::min(s.eyes[1].start, s.eyes[2].start) : s.eyes[0].start;
}

bool precedes(const VexaSaccade &a, const VexaSaccade &b, bool binocular)
{
    const qint64 startA = startKey(a, binocular);
    const qint64 startB = startKey(b, binocular);
    // Both comparisons are strict, so records with equal keys precede neither one another, as
    // standard sorting requires.
    return startA < startB || (startA == startB && endKey(a, binocular) < endKey(b, binocular));
}

bool precedes(const BlinkRecord &a, const BlinkRecord &b)
{
    return a.start < b.start || (a.start == b.start && a.end < b.end);
}

namespace {

qint64 blinkStart(const BlinkRecord &b)
{
    return b.start;
}

qint64 blinkEnd(const BlinkRecord &b)
{
    return b.end;
}

// The furthest end key of each record and of all before it.
template<typename List, typename EndKey> QVector<qint64> reachOf(const List &list, EndKey endKey)
{
    QVector<qint64> reach;
    reach.reserve(list.size());
    qint64 furthest = std::numeric_limits<qint64>::min();
    for (const auto &record : list) {
        furthest = std::max(furthest, endKey(record));
        reach << furthest;
    }
    return reach;
}

// Indices of the records of a list in start order whose [startKey, endKey]
// overlaps the window strictly. Every record before the first whose reach
// passes the window's first sample ends before it; from there on the pass
// runs up to the window's end as it would from the list's start.
template<typename List, typename StartKey, typename EndKey>
QVector<int> shownIn(const List &list, const QVector<qint64> &reach, const SampleWindow &window,
                     StartKey startKey, EndKey endKey)
{
    QVector<int> shown;
    if (window.isEmpty())
        return shown;
    const qint64 f = window.first;
    const qint64 l = window.last;
    // The reach never decreases, even where the ends do, so a binary search is valid. Ends 50,
    // 300, 120, 400 give the reach 50, 300, 300, 400; for f = 200 the pass begins at index 1.
    const auto from = std::upper_bound(reach.cbegin(), reach.cend(), f) - reach.cbegin();
    for (auto it = list.cbegin() + from; it != list.cend() && startKey(*it) < l; ++it) {
        // Records after the starting point may still end too early, such as the one ending at 120
        // in that example, so each end is tested again.
        if (endKey(*it) > f)
            shown << int(it - list.cbegin());
    }
    return shown;
}

} // namespace

QVector<int> OverlayIndex::shownSaccades(const QList<VexaSaccade> &saccades, bool binocular,
                                         const SampleWindow &window)
{
    const auto start = [binocular](const VexaSaccade &s) { return startKey(s, binocular); };
    const auto end = [binocular](const VexaSaccade &s) { return endKey(s, binocular); };
    // Switching between monocular and binocular changes the end keys, so a reach built for the
    // other mode cannot be reused even for the same list.
    if (!m_saccadesIndexed || m_binocular != binocular
        || m_saccadeReach.size() != saccades.size()) {
        m_saccadesIndexed = true;
        m_binocular = binocular;
        m_saccadeReach = reachOf(saccades, end);
    }
    return shownIn(saccades, m_saccadeReach, window, start, end);
}

QVector<int> OverlayIndex::shownBlinks(const QList<BlinkRecord> &blinks, const SampleWindow &window)
{
    if (!m_blinksIndexed || m_blinkReach.size() != blinks.size()) {
        m_blinksIndexed = true;
        m_blinkReach = reachOf(blinks, blinkEnd);
    }
    return shownIn(blinks, m_blinkReach, window, blinkStart, blinkEnd);
}

void OverlayIndex::listsChanged()
{
    // Clearing the flags only marks the reach as stale; the next search rebuilds it, so several
    // changes in a row cost one rebuild.
    m_saccadesIndexed = false;
    m_blinksIndexed = false;
}

double zoomedIn(double timeWindow)
{
    if (timeWindow <= ShortestTimeWindow)
        return timeWindow;
    // The limits here include the boundary while those in zoomedOut() exclude it, so that one step
    // undoes the other. From 3000, in gives 2750 and out returns to 3000; out gives 3500 and in
    // returns to 3000.
    const double step = timeWindow <= 3000.0  ? 250.0
        : timeWindow <= 10000.0               ? 500.0
        : timeWindow <= 20000.0               ? 1000.0
                                              : 5000.0;
    return timeWindow - step;
}

double zoomedOut(double timeWindow)
{
    // The negated test also returns NaN unchanged.
    if (!(timeWindow < LongestTimeWindow))
        return timeWindow;
    const double step = timeWindow < 3000.0  ? 250.0
        : timeWindow < 10000.0               ? 500.0
        : timeWindow < 20000.0               ? 1000.0
                                             : 5000.0;
    return timeWindow + step;
}

double acceptedTimeWindow(double stored, double current)
{
    return stored > 0.0 && stored <= LongestTimeWindow ? stored : current;
}

ScrollRange scrollRange(int sampleCount, double msPerSample, double timeWindow)
{
    ScrollRange r;
    // The last scroll position puts the final sample at the window's end. With 10001 samples at 2
    // ms and a window of 3000 ms the maximum is 17000, which sampleWindow() turns into
    // 8500..10000.
    const qint64 maximum
        = qint64(rounded((sampleCount - 1) * msPerSample)) - rounded(timeWindow);
    r.maximum = int(qBound<qint64>(0, maximum, std::numeric_limits<int>::max()));
    r.pageStep = rounded(timeWindow);
    r.singleStep = rounded(timeWindow / 10.0);
    return r;
}

int wheelScrolled(int value, double timeWindow, int delta)
{
    // A delta of 120 moves a fifth of the window, 600 ms of 3000, and a positive delta moves to
    // earlier times. Multiplying before dividing keeps small deltas from being lost, and 64 bits
    // hold the product.
    const qint64 moved = qint64(value) - qint64(rounded(timeWindow)) * delta / 600;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), moved,
                              std::numeric_limits<int>::max()));
}

Range finiteExtremes(const double *first, const double *last)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const double *y = first; y != last; ++y) {
        if (!isLostSample(*y)) {
            low = std::min(low, *y);
            high = std::max(high, *y);
        }
    }
    // With no usable sample low stays at infinity and high at minus infinity, so the comparison
    // fails.
    return low <= high ? Range {low, high} : Range {};
}

QVector<Range> positionRanges(const QVector<Extremes> &plots, ScaleMode mode,
                              bool currentShown, double constRange)
{
    const bool onCurrent = mode == Fit && currentShown;
    // For a double, min() is the smallest positive normal number, not the most negative one, so
    // the measured span stays above zero.
    double span = std::numeric_limits<double>::min();
    for (const Extremes &p : plots) {
        if (mode == Const)
            span = constRange;
        else if (onCurrent)
            span = std::max(span, p.currentMax - p.currentMin);
        else
            span = std::max(span, p.visibleMax - p.visibleMin);
    }
    const double margin = span / 10.0;
    QVector<Range> ranges;
    ranges.reserve(plots.size());
    for (const Extremes &p : plots) {
        // Const mode takes its centre from the visible extremes, since onCurrent is true only in
        // Fit mode. Data 0..10 with a span of 10 has centre 5 and margin 1, which gives -1..11.
        const double centre = onCurrent ? p.currentMin + (p.currentMax - p.currentMin) * 0.5
                                        : p.visibleMin + (p.visibleMax - p.visibleMin) * 0.5;
        ranges.append({centre - span * 0.5 - margin, centre + span * 0.5 + margin});
    }
    return ranges;
}

Range velocityRange(const QVector<Extremes> &plots, ScaleMode mode, bool currentShown,
                    double constMax)
{
    double top = std::numeric_limits<double>::min();
    for (const Extremes &p : plots) {
        if (mode == Const)
            top = constMax;
        else if (mode == Fit && currentShown)
            top = std::max(top, p.currentMax);
        else
            top = std::max(top, p.visibleMax);
    }
    return {0.0, top + top / 10.0};
}

Range zoomed(const Range &range, bool in)
{
    // For 0..100 half and centre are both 50, so zooming in gives 25..75 and zooming out gives
    // -50..150.
    const double half = (range.max - range.min) * 0.5;
    const double centre = range.min + half;
    return in ? Range {centre - half * 0.5, centre + half * 0.5}
              : Range {centre - 2.0 * half, centre + 2.0 * half};
}

} // namespace SaccadeView
