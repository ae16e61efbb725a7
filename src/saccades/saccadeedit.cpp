/*
 * Edits a list of saccades ordered by start and keeps the fixations in step with the neighbours. A
 * stretch drawn by the user goes through span(), which turns times into samples and finds the
 * place in the list; measure() then computes the saccade from the tracks, measurable() tells
 * whether it may be kept, and insert() puts it in. insert() relies on the index and end that
 * span() found, so the list must not change between the two. measure() and measurable() both take
 * their slots from measuredSlots(), so they must be given the same mode and tracks. No state is
 * kept here: the caller owns the list.
 */
#include "saccadeedit.h"

#include "lostsample.h"
#include "saccadeview.h"

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <vector>

namespace SaccadeEdit {

// An empty list with current -1 stays at -1 for each step, because both limits are tested before
// moving. With three saccades and current -1, Next gives 0 and Last gives 2.
int stepped(int current, int count, Step step)
{
    switch (step) {
    case First:
        return current < 1 ? current : 0;
    case Previous:
        return current < 1 ? current : current - 1;
    case Next:
        return current >= count - 1 ? current : current + 1;
    case Last:
        return current >= count - 1 ? current : count - 1;
    }
    return current;
}

void repairFixation(QList<VexaSaccade> &saccades, int index, bool binocular)
{
    if (index < 0 || index >= saccades.size())
        return;
    // The writable access detaches a shared list first, so p below points into the same copy that
    // is being changed.
    VexaSaccade &s = saccades[index];
    const VexaSaccade *p = index > 0 ? &saccades.at(index - 1) : nullptr;
    auto &main = s.eyes[VexaSaccade::Main];
    // With the previous end at 120 and this start at 200 the fixation is 80; without a previous
    // saccade it is the start itself.
    main.fixation = main.start - (p ? p->eyes[VexaSaccade::Main].end : 0);
    if (binocular) {
        // The right eye takes the main block's fixation, while the left is measured from its own
        // start and the previous left end.
        s.eyes[VexaSaccade::Right].fixation = main.fixation;
        auto &left = s.eyes[VexaSaccade::Left];
        left.fixation = left.start - (p ? p->eyes[VexaSaccade::Left].end : 0);
    }
}

int removeAt(QList<VexaSaccade> &saccades, int index, bool binocular)
{
    // Nothing is removed for a bad index; the answer is still a valid current saccade, the index
    // pulled into the list.
    if (index < 0 || index >= saccades.size())
        return saccades.isEmpty() ? -1 : qBound(0, index, saccades.size() - 1);
    saccades.removeAt(index);
    // The last saccade was removed, so none follows that needs repair. If it was also the only
    // one, index is 0 and the result is -1.
    if (index == saccades.size())
        return index - 1;
    repairFixation(saccades, index, binocular);
    return index;
}

int removeIndices(QList<VexaSaccade> &saccades, const QList<int> &indices, bool binocular)
{
    // Marking first makes repeated indices harmless and lets them come in any order, since
    // positions do not shift until the pass below.
    std::vector<bool> removed(size_t(saccades.size()), false);
    for (int index : indices) {
        if (index >= 0 && index < saccades.size())
            removed[size_t(index)] = true;
    }
    // Each kept saccade moves to its place once.
    int kept = 0;
    bool follows = false; // the saccade before was removed
    for (int i = 0; i < saccades.size(); ++i) {
        if (removed[size_t(i)]) {
            follows = true;
            continue;
        }
        // kept never exceeds i, so this overwrites only places already dealt with. Removing 1 and
        // 2 of five saccades moves 3 to place 1 and 4 to place 2.
        if (kept != i)
            saccades[kept] = saccades.at(i);
        // Must come after the move: the repair reads the saccade at kept - 1, which is already in
        // its final place. A saccade whose predecessor was kept needs no repair.
        if (follows)
            repairFixation(saccades, kept, binocular);
        follows = false;
        ++kept;
    }
    // Drops the leftover entries behind the last kept saccade.
    saccades.erase(saccades.begin() + kept, saccades.end());
    return saccades.isEmpty() ? -1 : 0;
}

Span span(const QList<VexaSaccade> &saccades, double beginTime, double endTime, double m,
          int sampleCount, int minTimeMs, bool binocular)
{
    Span result;
    const double first = beginTime * 1000.0 / m;
    const double last = endTime * 1000.0 / m;
    // Bounded so that a point far outside the plot cannot overflow the rounding.
    result.start = first > 0.0 ? qRound(qMin(first, 2.0e9)) : 0;
    // The end is held between -1 and the last sample. A stretch wholly before the recording gets
    // start 0 and end -1, a negative length that the next check reports as TooShort.
    result.end = last > sampleCount - 1 ? sampleCount - 1 : qRound(qMax(last, -1.0));
    result.shortestMs = qMax(5, minTimeMs);
    // Counts the steps between the first and last sample, not the samples. At 2 ms per sample, 500
    // to 525 is 50 ms, while 500 to 502 is 4 ms and too short.
    const int ms = qRound((result.end - result.start) * m);
    if (ms < 5 || ms < minTimeMs) {
        result.status = Span::TooShort;
        return result;
    }
    // Any saccade before the insertion point may reach into the span, not
    // only the last one: an opened file may hold one inside a neighbour.
    int i = 0;
    // The lowest value means no saccade lies before the span, so the comparison with start cannot
    // report an overlap.
    qint64 reach = std::numeric_limits<qint64>::min();
    while (i < saccades.size() && SaccadeView::startKey(saccades.at(i), binocular) < result.start) {
        reach = qMax(reach, SaccadeView::endKey(saccades.at(i), binocular));
        ++i;
    }
    result.index = i;
    // Touching counts as overlap: with reach 100, a start at 100 is refused and 101 is not. After
    // the span only the next saccade is tested, which relies on the list being ordered by start.
    if (result.start <= reach
        || (i < saccades.size() && result.end >= SaccadeView::startKey(saccades.at(i), binocular)))
        result.status = Span::Overlap;
    return result;
}

namespace {

double at(const QVector<double> &samples, int i)
{
    return i >= 0 && i < samples.size() ? samples.at(i) : 0.0;
}

// The horizontal, speed and vertical slots a block is measured from
// (vertical -1: none).
struct BlockSlots
{
    int h;
    int speed;
    int v;
};

// The first block's slots, and in binocular mode the left eye's.
QVector<BlockSlots> measuredSlots(int mode, int trackCount)
{
    // Mode 3 with fewer than 8 tracks falls back to the single block, so callers go by the number
    // of blocks rather than the mode.
    QVector<BlockSlots> blocks {{0, 1, mode >= 2 ? 2 : -1}};
    if (mode == 3 && trackCount >= 8)
        blocks.append({4, 5, 6});
    return blocks;
}

// One block from its slots.
void measureBlock(SaccadeEye &eye, const QList<EyeSignalTrack> &tracks, const BlockSlots &from,
                  int s, int e, double rate)
{
    const int h = from.h;
    const int speed = from.speed;
    const int v = from.v;
    eye.start = s;
    eye.end = e;
    // Both end samples count, so e must not be below s or the divisions by duration fail; an
    // accepted span meets this.
    eye.duration = e - s + 1;
    eye.manual = 0;
    eye.startH = at(tracks.at(h).samples, s);
    eye.endH = at(tracks.at(h).samples, e);
    eye.amplitudeH = eye.endH - eye.startH;
    if (v >= 0) {
        eye.startV = at(tracks.at(v).samples, s);
        eye.endV = at(tracks.at(v).samples, e);
        eye.amplitudeV = eye.endV - eye.startV;
    } else {
        eye.startV = eye.endV = eye.amplitudeV = 0.0;
    }
    eye.amplitude = std::sqrt(eye.amplitudeH * eye.amplitudeH + eye.amplitudeV * eye.amplitudeV);
    // Duration is in samples, so the rate turns this into units per second: amplitude 10 over 20
    // samples at 1000 per second gives 500.
    eye.meanVelocity = std::fabs(eye.amplitude) * rate / eye.duration;
    // The first sample that reaches the peak.
    const QVector<double> &speeds = tracks.at(speed).samples;
    double peak = at(speeds, s);
    int k = s;
    // A NaN inside the span never compares greater and is passed over, so the peak alone would not
    // reveal it; measurable() scans the samples for that reason.
    for (int i = s + 1; i <= e; ++i) {
        if (at(speeds, i) > peak) {
            peak = at(speeds, i);
            k = i;
        }
    }
    eye.peakVelocity = peak;
    // Peak speed over the time taken to reach it: 400 reached 10 samples after the start at 1000
    // per second gives 40000. A peak on the first sample would divide by zero, hence the 0.
    eye.peakAcceleration = k == s ? 0.0 : rate * peak / (k - s);
    eye.extra = peak / eye.duration;
}

} // namespace

VexaSaccade measure(const QList<EyeSignalTrack> &tracks, int start, int end, int mode,
                    double samplingRate, const VexaSaccade *previous)
{
    VexaSaccade saccade;
    SaccadeEye &main = saccade.eyes[VexaSaccade::Main];
    const QVector<BlockSlots> blocks = measuredSlots(mode, tracks.size());
    measureBlock(main, tracks, blocks.at(0), start, end, samplingRate);
    main.fixation = start - (previous ? previous->eyes[VexaSaccade::Main].end : 0);
    if (blocks.size() > 1) {
        // Copied after main.fixation is set, so the right eye gets the fixation as well.
        saccade.eyes[VexaSaccade::Right] = main;
        SaccadeEye &left = saccade.eyes[VexaSaccade::Left];
        left = main;
        measureBlock(left, tracks, blocks.at(1), start, end, samplingRate);
        left.fixation = start - (previous ? previous->eyes[VexaSaccade::Left].end : 0);
    }
    return saccade;
}

bool measurable(const QList<EyeSignalTrack> &tracks, const VexaSaccade &saccade, int mode)
{
    // The slots measure() reads. A position lost inside the span counts too:
    // the saccade would cross a gap even where both its ends were tracked.
    const QVector<BlockSlots> blocks = measuredSlots(mode, tracks.size());
    QVector<int> used;
    for (const BlockSlots &b : blocks) {
        used << b.h << b.speed;
        if (b.v >= 0)
            used << b.v;
    }
    const SaccadeEye &eye = saccade.eyes[VexaSaccade::Main];
    for (int d : used) {
        if (d >= tracks.size())
            continue;
        const QVector<double> &samples = tracks.at(d).samples;
        // Main's limits serve for the left eye's slots too, because measure() gives both blocks
        // the same start and end. The clamping keeps the scan inside the track.
        const int from = qMax(eye.start, 0);
        const int to = qMin(eye.end, samples.size() - 1);
        for (int i = from; i <= to; ++i) {
            if (isLostSample(samples.at(i)))
                return false;
        }
    }
    return saccade.finite(blocks.size() > 1);
}

void insert(QList<VexaSaccade> &saccades, const Span &span, const VexaSaccade &saccade,
            bool binocular)
{
    const int i = qBound(0, span.index, saccades.size());
    // The follower is updated before the insertion, which could make the reference to it invalid.
    // One span end serves all blocks, as a measured saccade ends at the same sample in each: end
    // 250 and next start 400 give 150.
    if (i < saccades.size()) {
        VexaSaccade &next = saccades[i];
        const int blocks = binocular ? 3 : 1;
        for (int b = 0; b < blocks; ++b)
            next.eyes[size_t(b)].fixation = next.eyes[size_t(b)].start - span.end;
    }
    // The new saccade's own fixation is not touched here; it comes from the previous saccade that
    // was passed to measure().
    saccades.insert(i, saccade);
}

} // namespace SaccadeEdit
