#include "saccadedetector.h"

#include "signalfilters.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The derived sequences of one search. For one eye the direction and the 15-point speed
// are the same values (sqrt(p² + q²) of signed or absolute slopes), so they share storage.
struct SaccadeDetector::Tracks
{
    QVector<double> s11; // speed
    QVector<double> acc; // acceleration; squared magnitude for one eye
    QVector<double> d15; // direction
    QVector<double> s15; // 15-point speed
    const QVector<double> *h = nullptr; // position (horizontal)
    const QVector<double> *v = nullptr; // vertical position; none for one signal
};

namespace {

// A refused (too short) input leaves its sequence all zero.
QVector<double> derived11(const QVector<double> &x, bool absolute)
{
    QVector<double> y(x.size(), 0.0);
    SaccadeDetector::derivative11(x, y, absolute);
    return y;
}

QVector<double> derived15(const QVector<double> &x, bool absolute)
{
    QVector<double> y(x.size(), 0.0);
    SaccadeDetector::derivative15(x, y, absolute);
    return y;
}

// Removes a later record that starts too close to the end of the one kept before it.
void applyGap(QVector<VexaSaccade> &list, int gap, bool inclusive)
{
    if (list.size() < 2)
        return;
    QVector<VexaSaccade> kept;
    kept.reserve(list.size());
    kept.append(list[0]);
    for (int k = 1; k < list.size(); ++k) {
        const qint64 start = list[k].eyes[0].start;
        const qint64 limit = qint64(kept.last().eyes[0].end) + gap;
        if (inclusive ? start <= limit : start < limit)
            continue;
        kept.append(list[k]);
    }
    list = kept;
}

void countFixations(QVector<VexaSaccade> &list)
{
    int lastEnd = 0;
    for (VexaSaccade &s : list) {
        SaccadeEye &e = s.eyes[0];
        e.fixation = e.start > lastEnd ? e.start - lastEnd : 0;
        lastEnd = e.end;
    }
}

// After blink removal the fixations count from the previous saccade's end, unbounded.
void recountFixations(QVector<VexaSaccade> &list, int block)
{
    qint64 lastEnd = 0;
    for (VexaSaccade &s : list) {
        SaccadeEye &e = s.eyes[block];
        e.fixation = int(e.start - lastEnd);
        lastEnd = e.end;
    }
}

// Drops every saccade whose span [from, to] meets a blink: the first blink in list order
// that ends after `from` must start at or after `to`. The first such blink is found on the
// running maximum of the blink ends, so the list order is kept without a scan per saccade.
template<class Span>
void removeBlinkOverlaps(QVector<VexaSaccade> &list, const QVector<BlinkRecord> &blinks, Span span)
{
    QVector<qint64> maxEnd(blinks.size());
    qint64 running = std::numeric_limits<qint64>::min();
    for (int k = 0; k < blinks.size(); ++k) {
        running = std::max<qint64>(running, blinks[k].end);
        maxEnd[k] = running;
    }
    QVector<VexaSaccade> kept;
    kept.reserve(list.size());
    for (const VexaSaccade &s : qAsConst(list)) {
        qint64 from = 0;
        qint64 to = 0;
        span(s, from, to);
        const auto it = std::upper_bound(maxEnd.cbegin(), maxEnd.cend(), from);
        if (it != maxEnd.cend() && qint64(blinks[int(it - maxEnd.cbegin())].start) < to)
            continue;
        kept.append(s);
    }
    list = kept;
}

bool sameLength(std::initializer_list<const QVector<double> *> signals)
{
    for (const QVector<double> *s : signals)
        if (s->size() != (*signals.begin())->size())
            return false;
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

bool SaccadeDetector::derivative11(const QVector<double> &input, QVector<double> &output,
                                   bool absolute)
{
    return velocityFilter(input, output, absolute);
}

bool SaccadeDetector::derivative15(const QVector<double> &input, QVector<double> &output,
                                   bool absolute)
{
    const int n = input.size();
    if (n < 21)
        return false;
    output.resize(n);
    const double *x = input.constData();
    double *y = output.data();
    for (int i = 7; i <= n - 8; ++i) {
        double sum = 0.0;
        for (int k = 1; k <= 7; ++k)
            sum += k * (x[i + k] - x[i - k]);
        const double v = sum / 280.0;
        y[i] = absolute ? std::fabs(v) : v;
    }
    for (int i = 0; i < 7; ++i) {
        y[i] = y[7];
        y[n - 1 - i] = y[n - 8];
    }
    return true;
}

double SaccadeDetector::rescale(double value, double from, double to)
{
    return value * to / from;
}

int SaccadeDetector::findSaccadeStart(int peak, const QVector<double> &s15,
                                      const QVector<double> &d15, const QVector<double> &s11) const
{
    const bool rising = d15[peak] > 0;
    for (int k = peak - 1; k >= 1; --k) {
        if ((d15[k] > 0) != rising)
            return k + 1;
        if (s15[k] >= s15[k + 1] && s11[k + 1] < saccadeParams.init_vel)
            return k + 1;
    }
    return 0;
}

int SaccadeDetector::findSaccadeEnd(int peak, const QVector<double> &s15,
                                    const QVector<double> &d15, const QVector<double> &s11) const
{
    const int n = s11.size();
    const bool rising = d15[peak] > 0;
    for (int k = peak + 1; k <= n - 2; ++k) {
        if ((d15[k] > 0) != rising)
            return k - 1;
        if (s15[k] >= s15[k - 1] && s11[k - 1] < saccadeParams.init_vel)
            return k - 1;
    }
    return n - 1;
}

QVector<VexaSaccade> SaccadeDetector::search(const Tracks &t) const
{
    QVector<VexaSaccade> list;
    const SaccadeDetectionParams &p = saccadeParams;
    const int n = t.s11.size();
    const int local = p.local;
    if (local < 1)
        return list;
    const double *s11 = t.s11.constData();
    const double *acc = t.acc.constData();
    const double *x = t.h->constData();
    const double *y = t.v ? t.v->constData() : nullptr;

    const qint64 lastPeak = qint64(n) - local - 1;
    for (qint64 i = local; i <= lastPeak;) {
        const double speed = s11[i];
        bool peak = speed >= p.min_speed;
        // Nearest neighbours first: most samples fail there.
        for (int d = 1; peak && d <= local; ++d) {
            if (s11[i - d] > speed || (d < local && s11[i + d] >= speed))
                peak = false;
        }
        if (!peak) {
            ++i;
            continue;
        }
        const int start = findSaccadeStart(int(i), t.s15, t.d15, t.s11);
        const int end = findSaccadeEnd(int(i), t.s15, t.d15, t.s11);

        SaccadeEye e;
        e.start = start;
        e.end = end;
        e.duration = end - start + 1;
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
        double peakVelocity = s11[start];
        double peakAcceleration = acc[start];
        for (int k = start + 1; k <= end; ++k) {
            peakVelocity = std::max(peakVelocity, s11[k]);
            peakAcceleration = std::max(peakAcceleration, acc[k]);
        }
        e.peakVelocity = peakVelocity;
        e.peakAcceleration = y ? std::sqrt(peakAcceleration) : peakAcceleration;
        e.extra = e.peakVelocity / e.duration;

        const double size = std::fabs(e.amplitude);
        const bool accepted = size >= p.min_amp && size <= p.max_amp
            && e.peakAcceleration >= p.min_slope && i < end && e.duration >= p.min_time
            && e.duration <= p.max_time;
        if (accepted) {
            VexaSaccade s;
            s.eyes[0] = e;
            s.accepted = true;
            list.append(s);
            i = qint64(end) + 1;
        } else {
            ++i;
        }
    }
    return list;
}

QVector<VexaSaccade> SaccadeDetector::detectSignal(const QVector<double> &x) const
{
    Tracks t;
    t.s11 = derived11(x, true);
    t.acc = derived11(t.s11, false);
    t.d15 = derived15(x, false);
    t.s15 = t.d15;
    for (double &s : t.s15)
        s = std::fabs(s);
    t.h = &x;
    QVector<VexaSaccade> list = search(t);
    applyGap(list, saccadeParams.gap, true);
    countFixations(list);
    if (!list.isEmpty() && list[0].eyes[0].fixation < saccadeParams.gap)
        list.removeFirst();
    return list;
}

QVector<VexaSaccade> SaccadeDetector::detectEye(const QVector<double> &h,
                                                const QVector<double> &v) const
{
    if (h.size() != v.size())
        return {};
    const int n = h.size();
    Tracks t;
    {
        const QVector<double> a = derived11(h, true);
        const QVector<double> b = derived11(v, true);
        const QVector<double> ah = derived11(a, false);
        const QVector<double> av = derived11(b, false);
        t.s11.resize(n);
        t.acc.resize(n);
        for (int i = 0; i < n; ++i) {
            t.s11[i] = std::sqrt(a[i] * a[i] + b[i] * b[i]);
            t.acc[i] = ah[i] * ah[i] + av[i] * av[i];
        }
    }
    {
        const QVector<double> p = derived15(h, false);
        const QVector<double> q = derived15(v, false);
        t.d15.resize(n);
        for (int i = 0; i < n; ++i)
            t.d15[i] = std::sqrt(p[i] * p[i] + q[i] * q[i]);
    }
    t.s15 = t.d15;
    t.h = &h;
    t.v = &v;
    QVector<VexaSaccade> list = search(t);
    applyGap(list, saccadeParams.gap, false);
    countFixations(list);
    return list;
}

QVector<VexaSaccade> SaccadeDetector::detectBothEyes(const SaccadeDetectionParams &params,
                                                     const QVector<double> &leftH,
                                                     const QVector<double> &leftV,
                                                     const QVector<double> &rightH,
                                                     const QVector<double> &rightV)
{
    saccadeParams = params;
    QVector<VexaSaccade> paired;
    if (!sameLength({&leftH, &leftV, &rightH, &rightV}))
        return paired;
    const QVector<VexaSaccade> left = detectEye(leftH, leftV);
    const QVector<VexaSaccade> right = detectEye(rightH, rightV);

    // Left records ending at or before a right start are passed over; while the right starts
    // do not decrease, that prefix only grows and need not be scanned again.
    int skip = 0;
    qint64 previousStart = std::numeric_limits<qint64>::min();
    for (const VexaSaccade &rs : right) {
        const SaccadeEye &r = rs.eyes[0];
        if (r.start < previousStart)
            skip = 0;
        previousStart = r.start;
        while (skip < left.size() && left[skip].eyes[0].end <= r.start)
            ++skip;
        for (int k = skip; k < left.size(); ++k) {
            const SaccadeEye &l = left[k].eyes[0];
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
                paired.append(s);
                break;
            }
        }
    }
    return paired;
}

QVector<BlinkRecord> SaccadeDetector::detectBlinks(const QVector<double> &x) const
{
    QVector<BlinkRecord> blinks;
    const BlinkDetectionParams &p = blinkParams;
    const int n = x.size();
    const QVector<double> v11 = derived11(x, false);
    const QVector<double> v15 = derived15(x, false);
    int i = 0;
    while (i < n) {
        if (!(v11[i] < -p.peak_vel_1)) {
            ++i;
            continue;
        }
        // The second peak is looked for only as far as the peaks may lie apart: beyond that
        // the blink would be refused anyway.
        const qint64 limit = std::min<qint64>(n - 1, qint64(i) + p.max_peaks_distance - 1);
        int j = -1;
        for (qint64 k = i; k <= limit; ++k) {
            if (v11[k] >= p.peak_vel_2) {
                j = int(k);
                break;
            }
        }
        if (j < 0) {
            while (i < n && v11[i] < -p.peak_vel_1)
                ++i;
            continue;
        }
        const int peaksDistance = j - i + 1;
        while (i > 0 && v15[i] < -p.min_vel)
            --i;
        while (j < n - 1 && v15[j] > p.min_vel)
            ++j;
        const int length = j - i + 1;
        if (p.min_duration <= length && length <= p.max_duration) {
            const double lowest = *std::min_element(x.constBegin() + i, x.constBegin() + j + 1);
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
                blinks.append(b);
        }
        i = j + 1;
    }
    return blinks;
}

QVector<VexaSaccade> SaccadeDetector::detectOneSignal(const SaccadeDetectionParams &params,
                                                      const QVector<double> &x)
{
    SaccadeDetector d;
    d.saccadeParams = params;
    return d.detectSignal(x);
}

QVector<VexaSaccade> SaccadeDetector::detectMonocular(const SaccadeDetectionParams &params,
                                                      const BlinkDetectionParams &blinkParams,
                                                      const QVector<double> &h,
                                                      const QVector<double> &v,
                                                      QVector<BlinkRecord> &blinks,
                                                      bool blinksFromHorizontal)
{
    blinks.clear();
    if (h.size() != v.size())
        return {};
    SaccadeDetector d;
    d.saccadeParams = params;
    d.blinkParams = blinkParams;
    QVector<VexaSaccade> list = d.detectEye(h, v);
    blinks = d.detectBlinks(blinksFromHorizontal ? h : v);
    removeBlinkOverlaps(list, blinks, [](const VexaSaccade &s, qint64 &from, qint64 &to) {
        from = s.eyes[0].start;
        to = s.eyes[0].end;
    });
    recountFixations(list, 0);
    return list;
}

QVector<VexaSaccade> SaccadeDetector::detectBinocular(
    const SaccadeDetectionParams &params, const BlinkDetectionParams &blinkParams,
    const QVector<double> &leftH, const QVector<double> &leftV, const QVector<double> &rightH,
    const QVector<double> &rightV, QVector<BlinkRecord> &blinks, bool blinksFromHorizontal)
{
    blinks.clear();
    if (!sameLength({&leftH, &leftV, &rightH, &rightV}))
        return {};
    SaccadeDetector d;
    d.blinkParams = blinkParams;
    QVector<VexaSaccade> list = d.detectBothEyes(params, leftH, leftV, rightH, rightV);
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
