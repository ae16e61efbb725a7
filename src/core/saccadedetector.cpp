#include "saccadedetector.h"

#include "derivativekernels.h"
#include "lostsample.h"
#include "signalfilters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The derived sequences of one search (speed, acceleration, direction and 15-point speed;
// for the blink search the signed 11- and 15-point derivatives), computed block by block
// when first read. An hour of samples then needs no signal-long buffers, whose first touch
// costs more than the filtering. Each value comes from the same kernels as the whole-signal
// filters, with their end rule (the samples nearer an end than half the window repeat the
// nearest computed value), so it is exactly what they would give.
class SaccadeDetector::Tracks
{
public:
    enum Kind { Signal, Eye, Blink };

    // reach: how far from the sample the search stands on its reads go, either way. The
    // blocks that span holds stay cached together.
    Tracks(Kind kind, qint64 reach, SampleSpan h, const SampleSpan *v = nullptr)
        : kind_(kind)
        , h_(h.data)
        , v_(v ? v->data : nullptr)
        , n_(int(h.size))
        , cache_(slots(reach, n_))
    {
    }

    int size() const { return n_; }
    double s11(int k) { return at(k).s11[k & Mask]; }
    double acc(int k) { return at(k).acc[k & Mask]; }
    double d15(int k) { return at(k).d15[k & Mask]; }
    double s15(int k) { return at(k).s15[k & Mask]; }

private:
    enum { Shift = 12, Size = 1 << Shift, Mask = Size - 1, Slots = 8 };

    static std::size_t slots(qint64 reach, int n)
    {
        const qint64 span = (2 * std::min<qint64>(std::max<qint64>(reach, 0), n) + 4) / Size + 2;
        return std::size_t(std::max<qint64>(Slots, std::min<qint64>(span, qint64(n) / Size + 1)));
    }

    struct Block
    {
        int tag = -1;
        double s11[Size];
        double acc[Size];
        double d15[Size];
        double s15[Size];
    };

    Block &at(int k)
    {
        const int tag = k >> Shift;
        Block &b = cache_[std::size_t(tag) % cache_.size()];
        if (b.tag != tag)
            compute(b, tag);
        return b;
    }

    int clamp(int i, int half) const { return std::min(std::max(i, half), n_ - 1 - half); }

    void compute(Block &b, int tag)
    {
        b.tag = tag;
        const int from = tag << Shift;
        const int to = std::min(n_, from + int(Size));
        const int count = to - from;
        std::fill(b.s11, b.s11 + Size, 0.0);
        std::fill(b.acc, b.acc + Size, 0.0);
        std::fill(b.d15, b.d15 + Size, 0.0);
        std::fill(b.s15, b.s15 + Size, 0.0);

        if (n_ >= 11) {
            if (kind_ == Blink) {
                for (int k = 0; k < count; ++k)
                    b.s11[k] = derivative11At(h_, clamp(from + k, 5));
            } else {
                // Absolute 11-point derivatives over the block and the samples that the
                // acceleration's own 11-point window reaches beyond it.
                const int lo = clamp(from, 5) - 5;
                const int hi = clamp(to - 1, 5) + 5;
                a_.resize(hi - lo + 1);
                b_.resize(hi - lo + 1);
                for (int m = lo; m <= hi; ++m) {
                    a_[m - lo] = std::fabs(derivative11At(h_, clamp(m, 5)));
                    b_[m - lo] = v_ ? std::fabs(derivative11At(v_, clamp(m, 5))) : 0.0;
                }
                const double *a = a_.data() - lo;
                const double *bv = b_.data() - lo;
                for (int k = 0; k < count; ++k) {
                    const int i = from + k;
                    const int j = clamp(i, 5);
                    if (v_) {
                        b.s11[k] = std::sqrt(a[i] * a[i] + bv[i] * bv[i]);
                        const double ah = derivative11At(a, j);
                        const double av = derivative11At(bv, j);
                        b.acc[k] = ah * ah + av * av;
                    } else {
                        b.s11[k] = a[i];
                        b.acc[k] = derivative11At(a, j);
                    }
                }
            }
        }
        if (n_ >= 21) {
            for (int k = 0; k < count; ++k) {
                const int j = clamp(from + k, 7);
                const double p = derivative15At(h_, j);
                if (kind_ == Eye) {
                    const double q = derivative15At(v_, j);
                    b.d15[k] = b.s15[k] = std::sqrt(p * p + q * q);
                } else {
                    b.d15[k] = p;
                    b.s15[k] = std::fabs(p);
                }
            }
        }
    }

    Kind kind_;
    const double *h_;
    const double *v_;
    int n_;
    std::vector<Block> cache_;
    std::vector<double> a_;
    std::vector<double> b_;
};

namespace {

// The detection's lists are filtered as they are made or in place, in one pass each: a list
// found in an hour of eye movements is never held twice, and the search's candidates that
// the gap drops (in a noisy recording, most of them) are never held.

// The gap rule one record at a time, in the order the search finds them: a record that
// starts too close to the end of the one kept before it is dropped; each record kept counts
// the fixation before it from that end (0 where it starts before it).
class GapFilter
{
public:
    GapFilter(int gap, bool inclusive)
        : m_gap(gap)
        , m_inclusive(inclusive)
    {
    }
    bool keeps(SaccadeEye &e)
    {
        if (m_any) {
            const qint64 limit = qint64(m_lastEnd) + m_gap;
            if (m_inclusive ? e.start <= limit : e.start < limit)
                return false;
        }
        m_any = true;
        e.fixation = e.start > m_lastEnd ? e.start - m_lastEnd : 0;
        m_lastEnd = e.end;
        return true;
    }

private:
    const int m_gap;
    const bool m_inclusive;
    bool m_any = false;
    int m_lastEnd = 0;
};

// After blink removal the fixations count from the previous saccade's end, unbounded.
void recountFixations(std::vector<VexaSaccade> &list, int block)
{
    qint64 lastEnd = 0;
    for (VexaSaccade &s : list) {
        SaccadeEye &e = s.eyes[block];
        e.fixation = int(e.start - lastEnd);
        lastEnd = e.end;
    }
}

// The saccades of one signal or one eye, each in block 0 of its record.
std::vector<VexaSaccade> inBlockZero(const std::vector<SaccadeEye> &list)
{
    std::vector<VexaSaccade> saccades(list.size());
    for (std::size_t k = 0; k < list.size(); ++k)
        saccades[k].eyes[0] = list[k];
    return saccades;
}

// Drops every saccade whose span [from, to] meets a blink: the first blink in list order
// that ends after `from` must start at or after `to`. The first such blink is found on the
// running maximum of the blink ends, so the list order is kept without a scan per saccade.
template<class Span>
void removeBlinkOverlaps(std::vector<VexaSaccade> &list, const std::vector<BlinkRecord> &blinks,
                         Span span)
{
    std::vector<qint64> maxEnd(blinks.size());
    qint64 running = std::numeric_limits<qint64>::min();
    for (std::size_t k = 0; k < blinks.size(); ++k) {
        running = std::max<qint64>(running, blinks[k].end);
        maxEnd[k] = running;
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        qint64 from = 0;
        qint64 to = 0;
        span(list[k], from, to);
        const auto it = std::upper_bound(maxEnd.cbegin(), maxEnd.cend(), from);
        if (it != maxEnd.cend() && qint64(blinks[std::size_t(it - maxEnd.cbegin())].start) < to)
            continue;
        if (kept != k)
            list[kept] = list[k];
        ++kept;
    }
    list.resize(kept);
}

// Equally long signals whose sample indexes fit the records' 32-bit fields.
bool usable(std::initializer_list<SampleSpan> spans)
{
    for (const SampleSpan &s : spans) {
        if (s.size != spans.begin()->size || s.size > std::size_t(std::numeric_limits<int>::max()))
            return false;
    }
    return true;
}

} // namespace

SaccadeDetector::SaccadeDetector()
{
    saccadeParams.local = 7;
    saccadeParams.gap = 30;
    saccadeParams.min_time = 15;
    saccadeParams.max_time = 300;
}

bool SaccadeDetector::derivative11(const std::vector<double> &input, std::vector<double> &output,
                                   bool absolute)
{
    // velocityFilter's own loop and weights, on standard vectors.
    return applyKernel(input, output, 5, 11, absolute, derivative11At);
}

bool SaccadeDetector::derivative15(const std::vector<double> &input, std::vector<double> &output,
                                   bool absolute)
{
    // 15 to 20 samples would fit the window but are refused as well.
    return applyKernel(input, output, 7, 21, absolute, derivative15At);
}

double SaccadeDetector::rescale(double value, double from, double to)
{
    return value * to / from;
}

namespace {

// Whether a walk from a peak in the direction `rising` stops at a sample of direction d: where
// the direction turns, or where the window reaches a lost sample, whichever way it moves (a
// falling walk would otherwise read a lost sample as falling on).
bool directionEnds(double d, bool rising)
{
    return isLostSample(d) || (d > 0) != rising;
}

// A speed or acceleration whose window reaches a lost sample is lost too: it never stands
// above a candidate peak, and the peaks of a saccade are those of its other values (NaN
// when it has none, which no candidate passes).
bool above(double value, double than)
{
    return !isLostSample(value) && value > than;
}

bool atLeast(double value, double than)
{
    return !isLostSample(value) && value >= than;
}

// How far from a candidate's peak the search reads: its window, and the longest saccade.
qint64 reach(const SaccadeDetectionParams &p)
{
    return std::max<qint64>(p.local, p.max_time) + 2;
}

} // namespace

// The onset and offset walks of every candidate, shared among them. A walk from a peak stops
// at the first sample that ends it; which samples end a walk depends on the peak only through
// its direction, so each direction's stops are found once, in one sweep that follows the
// candidates up the signal. A walk is followed only as far as a saccade may last: a candidate
// whose onset or offset lies farther from its peak is refused whatever its exact ends.
class SaccadeDetector::Walks
{
public:
    Walks(Tracks &tracks, const SaccadeDetectionParams &params)
        : t_(tracks)
        , n_(tracks.size())
        , initVel_(params.init_vel)
        , reach_(params.max_time)
    {
    }

    // The onset of the peak's walk (the sample after the nearest stop below the peak, 0 where
    // none is), or -1 where it lies beyond reach.
    int start(int peak, bool rising)
    {
        const int d = rising;
        const qint64 lowest = std::max<qint64>(1, qint64(peak) - reach_);
        if (swept_[d] < lowest - 1)
            swept_[d] = int(lowest - 1);
        for (int k = swept_[d] + 1; k <= peak - 1; ++k) {
            if (endsOnset(k, rising))
                lastStop_[d] = k;
        }
        swept_[d] = std::max(swept_[d], peak - 1);
        if (lastStop_[d] >= lowest)
            return lastStop_[d] + 1;
        return lowest == 1 ? 0 : -1;
    }

    // The offset of the peak's walk (the sample before the nearest stop above the peak, the
    // last sample where none is), or -1 where it lies beyond reach.
    int end(int peak, bool rising)
    {
        const int d = rising;
        const qint64 highest = std::min<qint64>(qint64(n_) - 2, qint64(peak) + reach_);
        if (cursor_[d] < qint64(peak) + 1) {
            cursor_[d] = qint64(peak) + 1;
            atStop_[d] = false;
        }
        while (!atStop_[d] && cursor_[d] <= highest) {
            if (endsOffset(int(cursor_[d]), rising))
                atStop_[d] = true;
            else
                ++cursor_[d];
        }
        if (atStop_[d])
            return int(cursor_[d] - 1);
        return highest == qint64(n_) - 2 ? n_ - 1 : -1;
    }

private:
    bool endsOnset(int k, bool rising)
    {
        return directionEnds(t_.d15(k), rising)
            || (t_.s15(k) >= t_.s15(k + 1) && t_.s11(k + 1) < initVel_);
    }
    bool endsOffset(int k, bool rising)
    {
        return directionEnds(t_.d15(k), rising)
            || (t_.s15(k) >= t_.s15(k - 1) && t_.s11(k - 1) < initVel_);
    }

    Tracks &t_;
    const int n_;
    const double initVel_;
    const qint64 reach_;
    // Per direction (falling, rising): the onset sweep has tested the samples up to swept_,
    // the last stop among them at lastStop_; the offset sweep knows that no sample from the
    // last peak's next up to cursor_ ends a walk, unless atStop_ says cursor_ does.
    int swept_[2] = {0, 0};
    int lastStop_[2] = {-1, -1};
    qint64 cursor_[2] = {0, 0};
    bool atStop_[2] = {false, false};
};

namespace {

// The largest finite value of a track over [start, end], for spans whose ends never move back:
// each sample enters and leaves once. NaN where the span has none. Of equal values the first
// counts, as a scan from the start would keep it.
class SpanPeak
{
public:
    template<class Read> double over(int start, int end, Read read)
    {
        if (next_ < start) {
            queue_.clear();
            head_ = 0;
            next_ = start;
        }
        for (; next_ <= end; ++next_) {
            const double value = read(next_);
            if (isLostSample(value))
                continue;
            while (queue_.size() > head_ && queue_.back().second < value)
                queue_.pop_back();
            queue_.emplace_back(next_, value);
        }
        while (head_ < queue_.size() && queue_[head_].first < start)
            ++head_;
        // The part left behind is dropped now and then.
        if (head_ > 4096 && head_ * 2 > queue_.size()) {
            queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
        return head_ < queue_.size() ? queue_[head_].second
                                     : std::numeric_limits<double>::quiet_NaN();
    }

private:
    std::vector<std::pair<int, double>> queue_;
    std::size_t head_ = 0;
    int next_ = 0;
};

} // namespace

template<class Take>
void SaccadeDetector::search(Tracks &t, const double *x, const double *y, Take take) const
{
    const SaccadeDetectionParams &p = saccadeParams;
    const int n = t.size();
    const int local = p.local;
    // No saccade lasts less than a sample.
    if (local < 1 || p.max_time < 1)
        return;

    Walks walks(t, p);
    // The onsets and offsets of the candidates never move back (a later peak of the same
    // direction has at least the earlier one's stops; one of the other direction lies beyond
    // them), so their peaks are kept as each span moves up.
    SpanPeak velocities;
    SpanPeak accelerations;
    const qint64 lastPeak = qint64(n) - local - 1;
    for (qint64 i = local; i <= lastPeak;) {
        const double speed = t.s11(int(i));
        bool peak = atLeast(speed, p.min_speed);
        // Nearest neighbours first: most samples fail there.
        for (int d = 1; peak && d <= local; ++d) {
            if (above(t.s11(int(i) - d), speed) || (d < local && atLeast(t.s11(int(i) + d), speed)))
                peak = false;
        }
        if (!peak) {
            ++i;
            continue;
        }
        const bool rising = t.d15(int(i)) > 0;
        const int start = walks.start(int(i), rising);
        const int end = start < 0 ? -1 : walks.end(int(i), rising);
        // Refused by its span alone, whatever else it measures.
        const qint64 duration = qint64(end) - start + 1;
        if (end < 0 || !(i < end) || duration < p.min_time || duration > p.max_time) {
            ++i;
            continue;
        }

        SaccadeEye e;
        e.start = start;
        e.end = end;
        e.duration = int(duration);
        e.startH = x[start];
        e.endH = x[end];
        e.amplitudeH = x[end] - x[start];
        if (y) {
            e.startV = y[start];
            e.endV = y[end];
            e.amplitudeV = y[end] - y[start];
            e.amplitude = std::sqrt(e.amplitudeH * e.amplitudeH + e.amplitudeV * e.amplitudeV);
        } else {
            e.amplitude = e.amplitudeH;
        }
        e.meanVelocity = std::fabs(e.amplitude) / e.duration;
        e.peakVelocity = velocities.over(start, end, [&t](int k) { return t.s11(k); });
        const double peakAcceleration
            = accelerations.over(start, end, [&t](int k) { return t.acc(k); });
        e.peakAcceleration = y ? std::sqrt(peakAcceleration) : peakAcceleration;
        e.extra = e.peakVelocity / e.duration;

        // A saccade file holds finite values only.
        const double size = std::fabs(e.amplitude);
        const bool accepted = e.finite() && size >= p.min_amp && size <= p.max_amp
            && e.peakAcceleration >= p.min_slope;
        if (accepted) {
            take(e);
            i = qint64(end) + 1;
        } else {
            ++i;
        }
    }
}

std::vector<VexaSaccade> SaccadeDetector::detectSignal(SampleSpan x) const
{
    if (!usable({x}))
        return {};
    std::vector<SaccadeEye> list;
    {
        Tracks t(Tracks::Signal, reach(saccadeParams), x);
        GapFilter gap(saccadeParams.gap, true);
        search(t, x.data, nullptr, [&](SaccadeEye e) {
            if (gap.keeps(e))
                list.push_back(e);
        });
    }
    if (!list.empty() && list[0].fixation < saccadeParams.gap)
        list.erase(list.begin());
    return inBlockZero(list);
}

std::vector<SaccadeEye> SaccadeDetector::eyeSaccades(SampleSpan h, SampleSpan v) const
{
    if (!usable({h, v}))
        return {};
    std::vector<SaccadeEye> list;
    Tracks t(Tracks::Eye, reach(saccadeParams), h, &v);
    GapFilter gap(saccadeParams.gap, false);
    search(t, h.data, v.data, [&](SaccadeEye e) {
        if (gap.keeps(e))
            list.push_back(e);
    });
    return list;
}

std::vector<VexaSaccade> SaccadeDetector::detectEye(SampleSpan h, SampleSpan v) const
{
    return inBlockZero(eyeSaccades(h, v));
}

std::vector<VexaSaccade> SaccadeDetector::detectBothEyes(const SaccadeDetectionParams &params,
                                                         SampleSpan leftH, SampleSpan leftV,
                                                         SampleSpan rightH, SampleSpan rightV)
{
    saccadeParams = params;
    std::vector<VexaSaccade> paired;
    if (!usable({leftH, leftV, rightH, rightV}))
        return paired;
    std::vector<SaccadeEye> left = eyeSaccades(leftH, leftV);
    // Held while the right eye's are searched; those are paired as they are
    // found (after the same gap rule as detectEye's), so that a noisy
    // recording's candidates are never held twice.
    left.shrink_to_fit();
    paired.reserve(left.size());

    // Left records ending at or before a right start are passed over; while the right starts
    // do not decrease, that prefix only grows and need not be scanned again.
    std::size_t skip = 0;
    qint64 previousStart = std::numeric_limits<qint64>::min();
    const auto pair = [&](const SaccadeEye &r) {
        if (r.start < previousStart)
            skip = 0;
        previousStart = r.start;
        while (skip < left.size() && left[skip].end <= r.start)
            ++skip;
        for (std::size_t k = skip; k < left.size(); ++k) {
            const SaccadeEye &l = left[k];
            if (l.end <= r.start)
                continue;
            if (l.start >= r.end)
                break;
            const int from = std::max(r.start, l.start);
            const int to = std::min(r.end, l.end);
            if (to <= from)
                continue;
            const int overlap = to - from + 1;
            if (overlap >= r.duration / 4 && overlap >= l.duration / 4) {
                VexaSaccade s;
                s.eyes[0] = r;
                s.eyes[1] = l;
                s.eyes[2] = r;
                s.accepted = true;
                paired.push_back(s);
                break;
            }
        }
    };
    Tracks t(Tracks::Eye, reach(saccadeParams), rightH, &rightV);
    GapFilter gap(saccadeParams.gap, false);
    search(t, rightH.data, rightV.data, [&](SaccadeEye r) {
        if (gap.keeps(r))
            pair(r);
    });
    return paired;
}

std::vector<BlinkRecord> SaccadeDetector::detectBlinks(SampleSpan samples) const
{
    std::vector<BlinkRecord> blinks;
    if (!usable({samples}))
        return blinks;
    const BlinkDetectionParams &p = blinkParams;
    const double *x = samples.data;
    const int n = int(samples.size);
    Tracks t(Tracks::Blink, std::max<qint64>(p.max_peaks_distance, p.max_duration), samples);
    int i = 0;
    while (i < n) {
        if (!(t.s11(i) < -p.peak_vel_1)) {
            ++i;
            continue;
        }
        // The second peak is looked for only as far as the peaks may lie apart: beyond that
        // the blink would be refused anyway.
        const qint64 limit = std::min<qint64>(n - 1, qint64(i) + p.max_peaks_distance - 1);
        int j = -1;
        for (qint64 k = i; k <= limit; ++k) {
            if (t.s11(int(k)) >= p.peak_vel_2) {
                j = int(k);
                break;
            }
        }
        if (j < 0) {
            while (i < n && t.s11(i) < -p.peak_vel_1)
                ++i;
            continue;
        }
        const int peaksDistance = j - i + 1;
        // Moved back past the longest blink accepted, it is refused whatever its end: the walk
        // stops there rather than run back over a long slope.
        const qint64 earliest = qint64(j) - p.max_duration;
        while (i > 0 && i > earliest && t.d15(i) < -p.min_vel)
            --i;
        while (j < n - 1 && t.d15(j) > p.min_vel)
            ++j;
        const int length = j - i + 1;
        if (p.min_duration <= length && length <= p.max_duration) {
            const double lowest = *std::min_element(x + i, x + j + 1);
            BlinkRecord b;
            b.start = quint32(i);
            b.end = quint32(j);
            b.length = quint32(length);
            b.peaksDistance = quint32(peaksDistance);
            b.amplitude1 = std::fabs(x[i] - lowest);
            b.amplitude2 = std::fabs(x[j] - lowest);
            b.relation = b.amplitude2 / b.amplitude1;
            if (b.amplitude1 >= p.min_amplitude && p.min_amplitude_relation <= b.relation
                && b.relation <= p.max_amplitude_relation)
                blinks.push_back(b);
        }
        i = j + 1;
    }
    return blinks;
}

std::vector<VexaSaccade> SaccadeDetector::detectOneSignal(const SaccadeDetectionParams &params,
                                                          SampleSpan x)
{
    SaccadeDetector d;
    d.saccadeParams = params;
    return d.detectSignal(x);
}

std::vector<VexaSaccade> SaccadeDetector::detectMonocular(const SaccadeDetectionParams &params,
                                                          const BlinkDetectionParams &blinkParams,
                                                          SampleSpan h, SampleSpan v,
                                                          std::vector<BlinkRecord> &blinks,
                                                          bool blinksFromHorizontal)
{
    blinks.clear();
    if (!usable({h, v}))
        return {};
    SaccadeDetector d;
    d.saccadeParams = params;
    d.blinkParams = blinkParams;
    std::vector<VexaSaccade> list = d.detectEye(h, v);
    blinks = d.detectBlinks(blinksFromHorizontal ? h : v);
    removeBlinkOverlaps(list, blinks, [](const VexaSaccade &s, qint64 &from, qint64 &to) {
        from = s.eyes[0].start;
        to = s.eyes[0].end;
    });
    recountFixations(list, 0);
    return list;
}

std::vector<VexaSaccade> SaccadeDetector::detectBinocular(const SaccadeDetectionParams &params,
                                                          const BlinkDetectionParams &blinkParams,
                                                          SampleSpan leftH, SampleSpan leftV,
                                                          SampleSpan rightH, SampleSpan rightV,
                                                          std::vector<BlinkRecord> &blinks,
                                                          bool blinksFromHorizontal)
{
    blinks.clear();
    if (!usable({leftH, leftV, rightH, rightV}))
        return {};
    SaccadeDetector d;
    d.blinkParams = blinkParams;
    std::vector<VexaSaccade> list = d.detectBothEyes(params, leftH, leftV, rightH, rightV);
    blinks = d.detectBlinks(blinksFromHorizontal ? rightH : rightV);
    // A blink ending after either eye's start and starting before either eye's end.
    removeBlinkOverlaps(list, blinks, [](const VexaSaccade &s, qint64 &from, qint64 &to) {
        from = std::min(s.eyes[1].start, s.eyes[2].start);
        to = std::max(s.eyes[1].end, s.eyes[2].end);
    });
    for (int block = 0; block < 3; ++block)
        recountFixations(list, block);
    return list;
}
