#ifndef SAMPLESTATISTICS_H
#define SAMPLESTATISTICS_H

// Minimum, maximum, mean, variance and standard deviation over a range of samples of any of
// the sample types of the data files (or doubles in a vector, deque or QList). Every sample
// is converted to double before it is compared or summed; sums run in the range's order.
// With dropExtremes one smallest and one largest sample are left out (see mean/variance),
// which keeps a measurement robust against a single outlier at each end.

#include <QtGlobal>
#include <cmath>
#include <cstddef>

namespace SampleStatistics {

namespace detail {

// Sum, count and one smallest and one largest sample in a single pass. The first sample
// starts both extremes; a sample below the smallest replaces it, otherwise one above the
// largest replaces that.
template<class It> struct Pass
{
    double sum = 0.0;
    std::size_t count = 0;
    double smallest = 0.0;
    double largest = 0.0;

    Pass(It first, It last)
    {
        if (first == last)
            return;
        smallest = largest = static_cast<double>(*first);
        for (It it = first; it != last; ++it) {
            const double v = static_cast<double>(*it);
            sum += v;
            ++count;
            if (v < smallest)
                smallest = v;
            else if (v > largest)
                largest = v;
        }
    }
};

template<class It> double meanOf(const Pass<It> &p, bool dropExtremes)
{
    if (p.count == 0)
        return 0.0;
    if (dropExtremes && p.count >= 3)
        return (p.sum - p.smallest - p.largest) / double(p.count - 2);
    return p.sum / double(p.count);
}

} // namespace detail

// The largest sample; 0.0 for an empty range.
template<class It> double max(It first, It last)
{
    if (first == last)
        return 0.0;
    double m = static_cast<double>(*first);
    for (It it = first; it != last; ++it) {
        const double v = static_cast<double>(*it);
        if (v > m)
            m = v;
    }
    return m;
}

// The smallest sample; 0.0 for an empty range.
template<class It> double min(It first, It last)
{
    if (first == last)
        return 0.0;
    double m = static_cast<double>(*first);
    for (It it = first; it != last; ++it) {
        const double v = static_cast<double>(*it);
        if (v < m)
            m = v;
    }
    return m;
}

// The tag is the caller's and takes no part in the computation.
// With dropExtremes and at least 3 samples: (sum - smallest - largest) / (n - 2).
template<class It, class Tag> double mean(It first, It last, Tag, bool dropExtremes)
{
    return detail::meanOf(detail::Pass<It>(first, last), dropExtremes);
}

// Sample variance around mean() of the same arguments. With dropExtremes and at least 4
// samples the two extremes' terms are taken out and the count becomes n - 2; with exactly
// 3 samples all three terms count around the middle value.
template<class It, class Tag> double variance(It first, It last, Tag, bool dropExtremes)
{
    const detail::Pass<It> p(first, last);
    if (p.count == 0)
        return 0.0;
    const double m = detail::meanOf(p, dropExtremes);
    double q = 0.0;
    for (It it = first; it != last; ++it) {
        const double v = static_cast<double>(*it);
        q += (v - m) * (v - m);
    }
    std::size_t count = p.count;
    if (dropExtremes && count >= 4) {
        q -= (p.smallest - m) * (p.smallest - m) + (p.largest - m) * (p.largest - m);
        count -= 2;
    }
    if (count == 1)
        return 0.0;
    return q / double(count - 1);
}

template<class It, class Tag> double stdDev(It first, It last, Tag tag, bool dropExtremes)
{
    if (first == last)
        return 0.0;
    return std::sqrt(variance(first, last, tag, dropExtremes));
}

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
