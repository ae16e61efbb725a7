#include "signalfilters.h"

#include "derivativekernels.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The ends of an 11-point filter repeat the nearest computed value.
void fillEnds(QVector<double> &y, int half)
{
    const int n = y.size();
    for (int i = 0; i < half; ++i) {
        y[i] = y[half];
        y[n - 1 - i] = y[n - 1 - half];
    }
}

} // namespace

bool velocityFilter(const QVector<double> &input, QVector<double> &output, bool absolute)
{
    const int n = input.size();
    if (n < 11)
        return false;
    output.resize(n);
    const double *x = input.constData();
    double *y = output.data();
    for (int i = 5; i <= n - 6; ++i) {
        const double v = derivative11At(x, i);
        y[i] = absolute ? std::fabs(v) : v;
    }
    fillEnds(output, 5);
    return true;
}

bool smoothingFilter(const QVector<double> &input, QVector<double> &output)
{
    const int n = input.size();
    if (n < 11)
        return false;
    output.resize(n);
    const double *x = input.constData();
    double *y = output.data();
    for (int i = 5; i <= n - 6; ++i) {
        y[i] = (-36.0 * x[i - 5] + 9.0 * x[i - 4] + 44.0 * x[i - 3] + 69.0 * x[i - 2]
                + 84.0 * x[i - 1] + 89.0 * x[i] + 84.0 * x[i + 1] + 69.0 * x[i + 2]
                + 44.0 * x[i + 3] + 9.0 * x[i + 4] - 36.0 * x[i + 5])
            / 429.0;
    }
    fillEnds(output, 5);
    return true;
}

bool movingAverageFilter(const QVector<double> &input, QVector<double> &output, int window)
{
    const int n = input.size();
    if (window < 1 || n < window)
        return false;
    const int h = window / 2;
    // The first mean sums 2h + 1 samples: one more than an even window holds.
    if (n < 2 * h + 1)
        return false;
    output = input;
    const double *x = input.constData();
    double *y = output.data();
    double sum = 0.0;
    for (int k = 0; k <= 2 * h; ++k)
        sum += x[k];
    y[h] = sum / window;
    for (int i = h + 1; i <= n - h - 1; ++i)
        y[i] = y[i - 1] + (x[i + h] - x[i - h - 1]) / window;
    return true;
}

namespace {

// Sliding order statistic over a fixed odd window: the h + 1 smallest values sit in a
// max-heap, the others in a min-heap, each heap entry a slot of a ring buffer. Replacing
// the oldest sample's value in its slot and restoring both heaps costs O(log w), so the
// median of a window of thousands of samples stays cheap.
class SlidingMedian
{
public:
    SlidingMedian(const double *first, int width)
        : value_(first, first + width)
        , where_(width)
        , pos_(width)
    {
        const int h = width / 2;
        std::vector<int> order(width);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [this](int a, int b) { return value_[a] < value_[b]; });
        // Sorted ascending, the high half already is a min-heap and the low half reversed
        // a max-heap.
        low_.assign(order.rend() - (h + 1), order.rend());
        high_.assign(order.begin() + h + 1, order.end());
        for (int k = 0; k < int(low_.size()); ++k)
            place(Low, k, low_[k]);
        for (int k = 0; k < int(high_.size()); ++k)
            place(High, k, high_[k]);
    }

    double median() const { return value_[low_[0]]; }

    void replace(int slot, double v)
    {
        value_[slot] = v;
        if (where_[slot] == Low)
            restore(Low, pos_[slot]);
        else
            restore(High, pos_[slot]);
        // The largest of the low half must not exceed the smallest of the high half.
        if (!high_.empty() && value_[low_[0]] > value_[high_[0]]) {
            const int a = low_[0];
            const int b = high_[0];
            place(Low, 0, b);
            place(High, 0, a);
            siftDown(Low, 0);
            siftDown(High, 0);
        }
    }

private:
    enum Heap { Low, High };

    std::vector<int> &heap(Heap h) { return h == Low ? low_ : high_; }

    // Whether the entry in slot a belongs above slot b in heap h.
    bool above(Heap h, int a, int b) const
    {
        return h == Low ? value_[a] > value_[b] : value_[a] < value_[b];
    }

    void place(Heap h, int k, int slot)
    {
        heap(h)[k] = slot;
        where_[slot] = h;
        pos_[slot] = k;
    }

    void restore(Heap h, int k)
    {
        if (k > 0 && above(h, heap(h)[k], heap(h)[(k - 1) / 2]))
            siftUp(h, k);
        else
            siftDown(h, k);
    }

    void siftUp(Heap h, int k)
    {
        std::vector<int> &v = heap(h);
        const int slot = v[k];
        while (k > 0) {
            const int parent = (k - 1) / 2;
            if (!above(h, slot, v[parent]))
                break;
            place(h, k, v[parent]);
            k = parent;
        }
        place(h, k, slot);
    }

    void siftDown(Heap h, int k)
    {
        std::vector<int> &v = heap(h);
        const int n = int(v.size());
        const int slot = v[k];
        for (;;) {
            int child = 2 * k + 1;
            if (child >= n)
                break;
            if (child + 1 < n && above(h, v[child + 1], v[child]))
                ++child;
            if (!above(h, v[child], slot))
                break;
            place(h, k, v[child]);
            k = child;
        }
        place(h, k, slot);
    }

    std::vector<double> value_;
    std::vector<int> where_;
    std::vector<int> pos_;
    std::vector<int> low_;
    std::vector<int> high_;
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
        std::copy(input.constBegin() + s, input.constBegin() + s + L, block.begin());
        quickSortDoubles(block.begin(), block.end());
        centres.append(s + h);
        medians.append(block[L / 2]);
    }
    const int c = medians.size();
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
