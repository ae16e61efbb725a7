#ifndef SAMPLESTATISTICS_H
#define SAMPLESTATISTICS_H

// Minimum, maximum, mean, variance and standard deviation over a range of samples of any of
// the sample types of the data files (or doubles in a vector, deque or QList). Every sample
// is converted to double before it is compared or summed; sums run in the range's order.
// A lost sample (isLostSample: NaN or an infinity) takes no part in any figure (a range of
// lost samples only reads as an empty one). With dropExtremes one smallest and one largest
// sample are left out by their positions (see mean/variance), which keeps a measurement
// robust against a single outlier at each end: the outlier never enters a sum, so it cannot
// swallow the other terms. Samples near the double's limits are summed scaled by a power of
// two, so a mean or a deviation that a double holds never overflows on the way.

#include "lostsample.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <type_traits>

namespace SampleStatistics {

namespace detail {

template<class It> constexpr bool mayBeLost()
{
    using V = std::decay_t<typename std::iterator_traits<It>::value_type>;
    return std::is_floating_point_v<V>;
}

template<class It> bool lost(It it)
{
    if constexpr (mayBeLost<It>())
        return isLostSample(static_cast<double>(*it));
    else
        return false;
}

// The samples that count, and the positions (among all samples of the range) of one
// smallest and one largest of them. The first counted sample starts both; a sample below
// the smallest replaces it, otherwise one above the largest replaces that. Where every
// sample is equal the largest is taken to be the second one, so that two samples are
// always left out.
template<class It> struct Pass
{
    std::size_t count = 0;
    std::size_t smallestAt = 0;
    std::size_t largestAt = 0;
    std::size_t secondAt = 0;
    double smallest = 0.0;
    double largest = 0.0;

    Pass(It first, It last)
    {
        std::size_t i = 0;
        for (It it = first; it != last; ++it, ++i) {
            if (lost(it))
                continue;
            const double v = static_cast<double>(*it);
            if (count == 0) {
                smallest = largest = v;
                smallestAt = largestAt = i;
            } else if (v < smallest) {
                smallest = v;
                smallestAt = i;
            } else if (v > largest) {
                largest = v;
                largestAt = i;
            }
            if (count == 1)
                secondAt = i;
            ++count;
        }
        if (count >= 2 && smallestAt == largestAt)
            largestAt = secondAt;
    }

    bool trimmed(bool dropExtremes) const { return dropExtremes && count >= 3; }
    bool leftOut(std::size_t i) const { return i == smallestAt || i == largestAt; }
};

// Magnitudes between these bounds are summed and squared as they are: no sum of fewer than
// 2^70 terms overflows and no square of a difference vanishes.
constexpr double LargestPlain = 0x1p450;
constexpr double SmallestPlain = 0x1p-450;

inline bool plain(double magnitude)
{
    return magnitude == 0.0 || (magnitude <= LargestPlain && magnitude >= SmallestPlain);
}

// The power of two that brings the largest magnitude among the samples that enter the sums
// to [1, 2), or 1 where they need none. Scaling by a power of two changes no bit of a sum.
template<class It> double scaleOf(It first, It last, const Pass<It> &p, bool leaveOutExtremes)
{
    if (plain(std::max(std::fabs(p.smallest), std::fabs(p.largest))))
        return 1.0;
    double largest = 0.0;
    std::size_t i = 0;
    for (It it = first; it != last; ++it, ++i) {
        if (!lost(it) && !(leaveOutExtremes && p.leftOut(i)))
            largest = std::max(largest, std::fabs(static_cast<double>(*it)));
    }
    if (plain(largest))
        return 1.0;
    return std::ldexp(1.0, -std::max(std::ilogb(largest), -1022));
}

// Whether the variance leaves the extremes' terms out: from 4 samples on.
inline bool spreadTrimmed(std::size_t count, bool dropExtremes)
{
    return dropExtremes && count >= 4;
}

// The mean in units of scale. A mean lies between the smallest and the largest sample; the
// rounding of a long sum is kept from pushing it out (a constant signal's mean is exact).
template<class It>
double scaledMean(It first, It last, const Pass<It> &p, bool dropExtremes, double scale)
{
    if (p.count == 0)
        return 0.0;
    const bool trim = p.trimmed(dropExtremes);
    double sum = 0.0;
    std::size_t i = 0;
    for (It it = first; it != last; ++it, ++i) {
        if (!lost(it) && !(trim && p.leftOut(i)))
            sum += static_cast<double>(*it) * scale;
    }
    const double mean = sum / double(trim ? p.count - 2 : p.count);
    return std::clamp(mean, p.smallest * scale, p.largest * scale);
}

// The sample variance in units of scale squared, with the scale used.
template<class It> double scaledVariance(It first, It last, bool dropExtremes, double &scale)
{
    const Pass<It> p(first, last);
    scale = 1.0;
    if (p.count == 0)
        return 0.0;
    const bool trim = spreadTrimmed(p.count, dropExtremes);
    scale = scaleOf(first, last, p, trim);
    const double m = scaledMean(first, last, p, dropExtremes, scale);
    double q = 0.0;
    std::size_t i = 0;
    for (It it = first; it != last; ++it, ++i) {
        if (lost(it) || (trim && p.leftOut(i)))
            continue;
        const double v = static_cast<double>(*it) * scale;
        q += (v - m) * (v - m);
    }
    const std::size_t count = trim ? p.count - 2 : p.count;
    if (count == 1)
        return 0.0;
    return q / double(count - 1);
}

} // namespace detail

// The number of lost samples (NaN, infinities) in the range; always 0 for integer samples.
template<class It> std::size_t lostCount(It first, It last)
{
    std::size_t n = 0;
    if constexpr (detail::mayBeLost<It>()) {
        for (It it = first; it != last; ++it)
            n += detail::lost(it) ? 1 : 0;
    }
    return n;
}

// The largest sample; 0.0 for an empty range.
template<class It> double max(It first, It last)
{
    return detail::Pass<It>(first, last).largest;
}

// The smallest sample; 0.0 for an empty range.
template<class It> double min(It first, It last)
{
    return detail::Pass<It>(first, last).smallest;
}

// The tag is the caller's and takes no part in the computation.
// With dropExtremes and at least 3 samples: the sum of all but one smallest and one largest
// sample, divided by n - 2.
template<class It, class Tag> double mean(It first, It last, Tag, bool dropExtremes)
{
    const detail::Pass<It> p(first, last);
    const double scale
        = detail::scaleOf(first, last, p, detail::spreadTrimmed(p.count, dropExtremes));
    return detail::scaledMean(first, last, p, dropExtremes, scale) / scale;
}

// Sample variance around mean() of the same arguments. With dropExtremes and at least 4
// samples the two extremes' terms are left out and the count becomes n - 2; with exactly
// 3 samples all three terms count around the middle value. A variance beyond the double's
// range is infinite; stdDev() still gives the deviation.
template<class It, class Tag> double variance(It first, It last, Tag, bool dropExtremes)
{
    double scale = 1.0;
    const double v = detail::scaledVariance(first, last, dropExtremes, scale);
    return v / scale / scale;
}

template<class It, class Tag> double stdDev(It first, It last, Tag, bool dropExtremes)
{
    double scale = 1.0;
    const double v = detail::scaledVariance(first, last, dropExtremes, scale);
    return std::sqrt(v) / scale;
}

// Samples given one at a time, taken in one pass without being kept: their count, their
// largest, and their trimmed mean and deviation as mean() and stdDev() with dropExtremes
// give them over the same samples. Up to three samples give the same bits; from four on the
// sums are running ones (a running mean and sum of squared deviations, from the first sample
// that entered them), whose roundings may differ in the last bits. One smallest and one
// largest sample so far are kept aside (by their positions, as those functions pick them)
// until a smaller or larger one replaces them, so an outlier never enters the sums. Lost
// samples take no part; samples near the double's limits are summed scaled by a power of two.
class Running
{
public:
    void add(double value)
    {
        if (isLostSample(value))
            return;
        if (m_count < 3)
            m_first[m_count] = value;
        ++m_count;
        if (m_count == 1) {
            m_smallest = m_largest = value;
            return;
        }
        if (!m_apart) {
            // Every sample so far equals the first, which stands for both extremes; the
            // second is the largest one left out unless a smaller or larger one comes.
            if (value < m_smallest || value > m_largest) {
                if (m_count > 2)
                    enter(m_largest); // the second one
                m_apart = true;
                (value < m_smallest ? m_smallest : m_largest) = value;
            } else if (m_count > 2) {
                enter(value);
            }
            return;
        }
        if (value < m_smallest) {
            enter(m_smallest);
            m_smallest = value;
        } else if (value > m_largest) {
            enter(m_largest);
            m_largest = value;
        } else {
            enter(value);
        }
    }
    template<class It> void add(It first, It last)
    {
        for (It it = first; it != last; ++it)
            add(static_cast<double>(*it));
    }

    std::size_t count() const { return m_count; }
    // max(): 0.0 when empty.
    double largest() const { return m_count > 0 ? m_largest : 0.0; }
    // mean() with dropExtremes.
    double trimmedMean() const
    {
        if (m_count <= 3)
            return mean(m_first, m_first + m_count, 0, true);
        const double scale = std::ldexp(1.0, m_exponent);
        return std::clamp(m_shift + m_mean, m_smallest * scale, m_largest * scale) / scale;
    }
    // stdDev() with dropExtremes.
    double trimmedStdDev() const
    {
        if (m_count <= 3)
            return stdDev(m_first, m_first + m_count, 0, true);
        return std::sqrt(m_squares / double(m_entered - 1)) / std::ldexp(1.0, m_exponent);
    }

private:
    // Into the running sums, scaled by 2^m_exponent and less the first that entered them.
    void enter(double value)
    {
        rescaleFor(value);
        const double v = std::ldexp(value, m_exponent);
        if (m_entered == 0)
            m_shift = v;
        ++m_entered;
        const double d = v - m_shift - m_mean;
        m_mean += d / double(m_entered);
        m_squares += d * (v - m_shift - m_mean);
    }
    // The sums follow the scale of the largest magnitude that entered them (none while it
    // is plain).
    void rescaleFor(double value)
    {
        const double magnitude = std::fabs(value);
        if (magnitude <= m_magnitude)
            return;
        m_magnitude = magnitude;
        const int exponent = detail::plain(magnitude) ? 0 : -std::max(std::ilogb(magnitude), -1022);
        if (exponent == m_exponent)
            return;
        const int step = exponent - m_exponent;
        m_shift = std::ldexp(m_shift, step);
        m_mean = std::ldexp(m_mean, step);
        m_squares = std::ldexp(m_squares, 2 * step);
        m_exponent = exponent;
    }

    std::size_t m_count = 0;
    double m_first[3] = {0.0, 0.0, 0.0};
    bool m_apart = false; // a sample other than the first has been given
    double m_smallest = 0.0;
    double m_largest = 0.0;
    std::size_t m_entered = 0;
    double m_shift = 0.0;
    double m_mean = 0.0; // of the entered samples less the shift
    double m_squares = 0.0;
    double m_magnitude = 0.0;
    int m_exponent = 0;
};

// The larger value minus the smaller. 64-bit values give an unsigned 64-bit result, so
// the distance between any two signed values fits.
inline quint32 absDiff(quint8 a, quint8 b)
{
    return a > b ? quint32(a - b) : quint32(b - a);
}
inline quint32 absDiff(quint16 a, quint16 b)
{
    return a > b ? quint32(a - b) : quint32(b - a);
}
inline quint32 absDiff(quint32 a, quint32 b)
{
    return a > b ? a - b : b - a;
}
inline quint64 absDiff(quint64 a, quint64 b)
{
    return a > b ? a - b : b - a;
}
inline quint64 absDiff(qint64 a, qint64 b)
{
    return a > b ? quint64(a) - quint64(b) : quint64(b) - quint64(a);
}

} // namespace SampleStatistics

// Scales every double of [first, last) by factor in place.
template<class It> void multiplyRange(It first, It last, double factor)
{
    for (It it = first; it != last; ++it)
        *it *= factor;
}

#endif // SAMPLESTATISTICS_H
