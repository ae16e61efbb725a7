#ifndef SIGNALFILTERS_H
#define SIGNALFILTERS_H

// Filters over one signal sampled at a constant rate. On success the output has exactly as
// many samples as the input and every one of them is written; an input too short for the
// filter's window gives false and leaves the output untouched. Velocities come out in
// signal units per sample.

#include "lostsample.h"
#include "samplestatistics.h"

#include <QVector>
#include <cmath>
#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>

// 11-point Savitzky-Golay first derivative (cubic fit); needs 11 samples. The five samples
// at each end repeat the nearest computed value.
bool velocityFilter(const QVector<double> &input, QVector<double> &output, bool absolute);

// 11-point Savitzky-Golay smoothing (quadratic fit); needs 11 samples.
bool smoothingFilter(const QVector<double> &input, QVector<double> &output);

// Running mean of `window` samples centred on each sample; the window/2 samples at each end
// keep the input. An even window sums window + 1 samples and divides by window, so it needs
// window + 1 samples. A window below 1 is refused. Lost samples (isLostSample) are left out
// of the mean; a window of lost samples only gives NaN.
bool movingAverageFilter(const QVector<double> &input, QVector<double> &output, int window);

// Running median; an even window is widened by one. The window/2 samples at each end keep
// the input. A window below 1 is refused. Lost samples are left out of each window's median
// (of an even number of samples the upper middle one); a window of lost samples only gives
// NaN.
bool movingMedianFilter(const QVector<double> &input, QVector<double> &output, int window);

// Baseline from the medians of blocks of blockLength samples at half-block steps, the inner
// medians smoothed over five blocks, linearly interpolated between block centres. A block's
// median is that of its finite samples; a block of lost samples only has none and is passed
// over. Without one complete block (input not longer than the block, or a block below 2) or
// with no finite sample the baseline is all zero.
QVector<double> blockMedianBaseline(const QVector<double> &input, int blockLength);

// A run of lost samples (not finite): [start, start + length).
struct LostStretch
{
    int start = 0;
    int length = 0;
};

// Whether bridgeLostStretches fills a lost stretch at either end of the signal.
enum class LostEnds {
    Kept, // lost: there is nothing to bridge to
    Held // at the nearest finite sample, whatever its length; all zero without one
};

// Replaces each stretch of lost samples that lies between two finite samples and holds at
// most `longest` samples by the line between those two, so that a filter's window or an
// integration does not spread a short loss; longer stretches stay lost. Returns the
// stretches replaced, in order. A signal with nothing to replace is not detached.
QVector<LostStretch> bridgeLostStretches(QVector<double> &x, int longest,
                                         LostEnds ends = LostEnds::Kept);

// The number of samples the stretches hold.
qint64 samplesIn(const QVector<LostStretch> &stretches);

// Sets the samples of the stretches lost (NaN) again, once what needed them bridged is done.
void markLost(QVector<double> &x, const QVector<LostStretch> &stretches);

// Sorts [first, last) ascending: median-of-three quicksort, the smaller part recursively.
template<class It> void quickSortDoubles(It first, It last)
{
    using std::swap;
    for (;;) {
        const auto n = last - first;
        if (n < 2)
            return;
        if (n == 2) {
            if (first[0] > first[1])
                swap(first[0], first[1]);
            return;
        }
        const auto mid = n / 2;
        if (first[0] > first[mid])
            swap(first[0], first[mid]);
        if (first[mid] > first[n - 1])
            swap(first[mid], first[n - 1]);
        if (first[0] > first[mid])
            swap(first[0], first[mid]);
        if (n == 3)
            return;
        swap(first[mid], first[n - 1]);
        const double pivot = first[n - 1];
        auto i = decltype(n)(0);
        auto j = n - 2;
        for (;;) {
            while (first[i] < pivot)
                ++i;
            while (j > 0 && first[j] > pivot)
                --j;
            if (i >= j)
                break;
            swap(first[i], first[j]);
            ++i;
            --j;
        }
        swap(first[i], first[n - 1]);
        // Recurse into the smaller part so the stack stays shallow on any input.
        if (i < n - 1 - i) {
            quickSortDoubles(first, first + i);
            first = first + i + 1;
        } else {
            quickSortDoubles(first + i + 1, last);
            last = first + i;
        }
    }
}

// The quietest window of a signal: whether one was tested, and its mean.
struct QuietestWindow
{
    bool found = false;
    double mean = 0.0;
};

// The quietest window of `window` samples: windows are tested every window/2 samples and the
// first one with the smallest variance wins. A window is counted by its finite samples: the
// one tested is the last `window` finite samples, lost ones (not finite) passed over, so that
// a loss costs only the windows that reach it. Where none was tested, the last `window`
// finite samples count; with fewer, or a window below 2 (no half-window step), found is false
// and mean is that of the finite samples there are. An empty range gives 0.0.
template<class It> QuietestWindow quietestWindow(unsigned window, It first, It last)
{
    QuietestWindow result;
    if (first == last)
        return result;
    if (window < 2) {
        result.mean = SampleStatistics::mean(first, last, 0, false);
        return result;
    }
    const unsigned long long step = window / 2;
    std::deque<double> queue;
    unsigned long long counter = 0;
    double smallestVariance = 0.0;
    for (It it = first; it != last; ++it) {
        const double x = static_cast<double>(*it);
        ++counter;
        if (!isLostSample(x)) {
            queue.push_back(x);
            if (queue.size() > window)
                queue.pop_front();
        }
        if (queue.size() == window && counter % step == 0) {
            const double v = SampleStatistics::variance(queue.begin(), queue.end(), 0, false);
            if (!result.found || v < smallestVariance) {
                result.found = true;
                smallestVariance = v;
                result.mean = SampleStatistics::mean(queue.begin(), queue.end(), 0, false);
            }
        }
    }
    if (!result.found) {
        result.found = queue.size() == window;
        result.mean = SampleStatistics::mean(queue.begin(), queue.end(), 0, false);
    }
    return result;
}

// The mean of quietestWindow, found or not.
template<class It> double quietestWindowMean(unsigned window, It first, It last)
{
    return quietestWindow(window, first, last).mean;
}

#endif // SIGNALFILTERS_H
