#include "signalfilters.h"

#include "derivativekernels.h"
#include "lostsample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

bool velocityFilter(const QVector<double> &input, QVector<double> &output, bool absolute)
{
    return applyKernel(input, output, 5, 11, absolute, derivative11At);
}

bool smoothingFilter(const QVector<double> &input, QVector<double> &output)
{
    return applyKernel(input, output, 5, 11, false, smoothing11At);
}

bool movingAverageFilter(const QVector<double> &input, QVector<double> &output, int window)
{
    const int n = input.size();
    if (window < 1 || n < window)
        return false;
    const int h = window / 2;
    // The first mean sums 2h + 1 samples: one more than an even window holds.
    const int full = 2 * h + 1;
    if (n < full)
        return false;
    output = input;
    const double *x = input.constData();
    double *y = output.data();
    double sum = 0.0;
    for (int k = 0; k < full; ++k)
        sum += x[k];
    y[h] = sum / window;
    for (int i = h + 1; i <= n - h - 1; ++i)
        y[i] = y[i - 1] + (x[i + h] - x[i - h - 1]) / window;
    // A lost sample (not finite) that entered the running mean leaves it not finite to the
    // end. Only then the means are taken again, each over the finite samples of its window,
    // scaled as a whole window would be, and not a number where the window holds none.
    if (!isLostSample(y[n - h - 1]))
        return true;
    sum = 0.0;
    int count = 0;
    const auto meanOf = [&]() {
        if (count == full)
            return sum / window;
        if (count == 0)
            return std::numeric_limits<double>::quiet_NaN();
        return sum * full / (double(window) * count);
    };
    for (int k = 0; k < full; ++k) {
        if (!isLostSample(x[k])) {
            sum += x[k];
            ++count;
        }
    }
    y[h] = meanOf();
    for (int i = h + 1; i <= n - h - 1; ++i) {
        const double in = x[i + h];
        const double out = x[i - h - 1];
        const bool inFinite = !isLostSample(in);
        const bool outFinite = !isLostSample(out);
        sum += (inFinite ? in : 0.0) - (outFinite ? out : 0.0);
        count += int(inFinite) - int(outFinite);
        y[i] = meanOf();
    }
    return true;
}

namespace {

// Sliding median over a fixed odd window: the smallest values sit in a max-heap, the others in
// a min-heap, each entry remembering its ring-buffer slot. Replacing the oldest sample's value
// in place and restoring both heaps costs O(log w), so the median of a window of thousands of
// samples stays cheap. A lost sample is held as +inf, above every value, and the low heap
// holds c / 2 + 1 of the c values that are not lost: its top is their median (the upper one
// of an even count).
class SlidingMedian
{
public:
    SlidingMedian(const double *first, int width)
        : pos_(width)
    {
        std::vector<double> keys(width);
        for (int k = 0; k < width; ++k) {
            keys[k] = key(first[k]);
            lost_ += isLostSample(first[k]) ? 1 : 0;
        }
        const int low = lowSize(width - lost_);
        std::vector<int> order(width);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[a] < keys[b]; });
        // Sorted ascending, the high part already is a min-heap and the low part reversed
        // a max-heap.
        for (int k = low - 1; k >= 0; --k)
            low_.push_back({keys[order[k]], order[k]});
        for (int k = low; k < width; ++k)
            high_.push_back({keys[order[k]], order[k]});
        for (int k = 0; k < int(low_.size()); ++k)
            pos_[low_[k].slot] = k;
        for (int k = 0; k < int(high_.size()); ++k)
            pos_[high_[k].slot] = ~k;
    }

    double median() const
    {
        return lost_ < int(pos_.size()) ? low_[0].value : std::numeric_limits<double>::quiet_NaN();
    }

    void replace(int slot, double v)
    {
        const double k = key(v);
        const int p = pos_[slot];
        Entry &e = p >= 0 ? low_[p] : high_[~p];
        lost_ += (isLostSample(v) ? 1 : 0) - (e.value == Lost ? 1 : 0);
        e.value = k;
        if (p >= 0)
            restore<true>(low_, p);
        else
            restore<false>(high_, ~p);
        // The largest of the low half must not exceed the smallest of the high half.
        if (!high_.empty() && low_[0].value > high_[0].value) {
            std::swap(low_[0], high_[0]);
            pos_[low_[0].slot] = 0;
            pos_[high_[0].slot] = ~0;
            siftDown<true>(low_, 0);
            siftDown<false>(high_, 0);
        }
        // A sample lost or found moves the median's place by at most one.
        const int low = lowSize(int(pos_.size()) - lost_);
        if (int(low_.size()) > low)
            moveTop<true>(low_, high_);
        else if (int(low_.size()) < low)
            moveTop<false>(high_, low_);
    }

private:
    struct Entry
    {
        double value;
        int slot;
    };

    static constexpr double Lost = std::numeric_limits<double>::infinity();
    static double key(double v) { return isLostSample(v) ? Lost : v; }
    // At least one entry, so that the top exists while every sample is lost.
    static int lowSize(int values) { return values / 2 + 1; }

    // The top of one heap into the other; the two stay ordered, since it is the largest of
    // the low heap or the smallest of the high one.
    template<bool FromLow> void moveTop(std::vector<Entry> &from, std::vector<Entry> &to)
    {
        const Entry top = from[0];
        const Entry last = from.back();
        from.pop_back();
        if (!from.empty()) {
            set<FromLow>(from, 0, last);
            siftDown<FromLow>(from, 0);
        }
        to.push_back(top);
        set<!FromLow>(to, int(to.size()) - 1, top);
        siftUp<!FromLow>(to, int(to.size()) - 1);
    }

    // Whether a belongs above b: the max-heap holds the low half.
    template<bool Low> static bool above(double a, double b) { return Low ? a > b : a < b; }

    template<bool Low> void set(std::vector<Entry> &heap, int k, const Entry &e)
    {
        heap[k] = e;
        pos_[e.slot] = Low ? k : ~k;
    }

    template<bool Low> void restore(std::vector<Entry> &heap, int k)
    {
        if (k > 0 && above<Low>(heap[k].value, heap[(k - 1) / 2].value))
            siftUp<Low>(heap, k);
        else
            siftDown<Low>(heap, k);
    }

    template<bool Low> void siftUp(std::vector<Entry> &heap, int k)
    {
        const Entry e = heap[k];
        while (k > 0) {
            const int parent = (k - 1) / 2;
            if (!above<Low>(e.value, heap[parent].value))
                break;
            set<Low>(heap, k, heap[parent]);
            k = parent;
        }
        set<Low>(heap, k, e);
    }

    template<bool Low> void siftDown(std::vector<Entry> &heap, int k)
    {
        const int n = int(heap.size());
        const Entry e = heap[k];
        for (;;) {
            int child = 2 * k + 1;
            if (child >= n)
                break;
            if (child + 1 < n && above<Low>(heap[child + 1].value, heap[child].value))
                ++child;
            if (!above<Low>(heap[child].value, e.value))
                break;
            set<Low>(heap, k, heap[child]);
            k = child;
        }
        set<Low>(heap, k, e);
    }

    std::vector<int> pos_; // heap position of each slot: k in the low heap, ~k in the high one
    std::vector<Entry> low_;
    std::vector<Entry> high_;
    int lost_ = 0; // lost samples in the window
};

} // namespace

bool movingMedianFilter(const QVector<double> &input, QVector<double> &output, int window)
{
    const int n = input.size();
    if (window < 1 || n < window)
        return false;
    const int width = window % 2 == 0 ? window + 1 : window;
    const int h = width / 2;
    output = input;
    if (n < width)
        return true;
    const double *x = input.constData();
    double *y = output.data();
    SlidingMedian median(x, width);
    y[h] = median.median();
    for (int i = width; i < n; ++i) {
        median.replace(i % width, x[i]);
        y[i - h] = median.median();
    }
    return true;
}

QVector<double> blockMedianBaseline(const QVector<double> &input, int blockLength)
{
    const int n = input.size();
    QVector<double> baseline(n, 0.0);
    if (blockLength < 2 || n <= blockLength)
        return baseline;
    const int L = blockLength;
    const int h = L / 2;
    QVector<int> centres;
    QVector<double> medians;
    QVector<double> block(L);
    for (int s = 0; s < n - L; s += h) {
        // The median of the block's finite samples; a block of lost samples has none.
        const auto end = std::copy_if(input.constBegin() + s, input.constBegin() + s + L,
                                      block.begin(), [](double v) { return !isLostSample(v); });
        const int count = int(end - block.begin());
        if (count == 0)
            continue;
        quickSortDoubles(block.begin(), end);
        centres.append(s + h);
        medians.append(block[count / 2]);
    }
    const int c = medians.size();
    if (c == 0)
        return baseline;
    if (c > 4) {
        const QVector<double> raw = medians;
        for (int b = 2; b <= c - 3; ++b)
            medians[b] = (raw[b - 2] + raw[b - 1] + raw[b] + raw[b + 1] + raw[b + 2]) / 5.0;
    }
    for (int i = 0; i < centres[0]; ++i)
        baseline[i] = medians[0];
    for (int b = 0; b + 1 < c; ++b) {
        const int span = centres[b + 1] - centres[b];
        const double diff = medians[b + 1] - medians[b];
        for (int j = 0; j < span; ++j)
            baseline[centres[b] + j] = medians[b] + j * diff / span;
    }
    for (int i = centres[c - 1]; i < n; ++i)
        baseline[i] = medians[c - 1];
    return baseline;
}

QVector<LostStretch> bridgeLostStretches(QVector<double> &x, int longest, LostEnds ends)
{
    QVector<LostStretch> bridged;
    const int n = x.size();
    const double *c = x.constData();
    int before = -1; // the last finite sample so far
    for (int i = 0; i < n; ++i) {
        if (isLostSample(c[i]))
            continue;
        const int length = i - before - 1;
        if (length > 0 && ((before >= 0 && length <= longest) || ends == LostEnds::Held))
            bridged.append({before + 1, length});
        before = i;
    }
    if (before < n - 1 && ends == LostEnds::Held)
        bridged.append({before + 1, n - 1 - before});
    if (bridged.isEmpty())
        return bridged;
    double *y = x.data();
    for (const LostStretch &s : bridged) {
        const int from = s.start - 1;
        const int to = s.start + s.length;
        for (int k = s.start; k < to; ++k) {
            if (from < 0 && to >= n)
                y[k] = 0.0;
            else if (from < 0)
                y[k] = y[to];
            else if (to >= n)
                y[k] = y[from];
            else
                y[k] = y[from] + (y[to] - y[from]) * (k - from) / (to - from);
        }
    }
    return bridged;
}

qint64 samplesIn(const QVector<LostStretch> &stretches)
{
    qint64 count = 0;
    for (const LostStretch &s : stretches)
        count += s.length;
    return count;
}

void markLost(QVector<double> &x, const QVector<LostStretch> &stretches)
{
    if (stretches.isEmpty())
        return;
    double *y = x.data();
    for (const LostStretch &s : stretches)
        std::fill(y + s.start, y + s.start + s.length, std::numeric_limits<double>::quiet_NaN());
}
