#ifndef SIGNALSTATISTICS_H
#define SIGNALSTATISTICS_H

// The figures of the signal statistics dialog without its form: statistics
// of a stretch of typed samples and of its derivative, their calibrated
// form and the noise figures against a useful signal range.

#include "samplestatistics.h"

#include <QVector>
#include <cmath>
#include <type_traits>

namespace SignalStatistics {

// The element of a derivative: the magnitude of a difference of two samples
// is exact in the unsigned integer of the samples' width (a signed 8-bit
// step from -100 to 100 is 200); floats keep their own type.
template<class T> struct DerivativeOf
{
    using type = std::make_unsigned_t<T>;
};
template<> struct DerivativeOf<float>
{
    using type = float;
};
template<> struct DerivativeOf<double>
{
    using type = double;
};
template<class T> using Derivative = typename DerivativeOf<T>::type;

template<class T> Derivative<T> magnitude(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>) {
        return std::fabs(T(a - b));
    } else {
        // Unsigned arithmetic wraps, so the larger minus the smaller is exact.
        using U = Derivative<T>;
        return a > b ? U(U(a) - U(b)) : U(U(b) - U(a));
    }
}

// The derivative of samples [first, last], one entry per sample: entry k is
// |x[first + k] - x[first + k - 1]|; the first entry is 0 when the stretch
// starts at the first sample. Only the stretch is computed. Empty unless
// 0 <= first <= last < x.size().
template<class T> QVector<Derivative<T>> derivative(const QVector<T> &x, int first, int last)
{
    QVector<Derivative<T>> d;
    if (first < 0 || last < first || last >= x.size())
        return d;
    d.resize(last - first + 1);
    const T *s = x.constData();
    Derivative<T> *out = d.data();
    out[0] = first > 0 ? magnitude(s[first], s[first - 1]) : Derivative<T>(0);
    for (int i = first + 1; i <= last; ++i)
        out[i - first] = magnitude(s[i], s[i - 1]);
    return d;
}

// What the statistics of samples [first, last] hold at once: derivative()'s
// entries (nothing else grows with the stretch), and the dialog's and the
// allocator's own few MB.
template<class T> quint64 statisticsBytes(int first, int last)
{
    const quint64 entries = last < first ? 0 : quint64(last) - quint64(first) + 1;
    return entries * sizeof(Derivative<T>) + 4000000;
}

struct Figures
{
    double minimum = 0.0;
    double maximum = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double stdDev = 0.0;
    // Lost samples (NaN, infinities) left out of every figure.
    qint64 lost = 0;

    double range() const { return maximum - minimum; }
};

// Minimum and maximum of [begin, end), and mean, variance and standard
// deviation without the smallest and the largest value (from 3 values on
// for the mean, from 4 on for the spread), all over the samples that were
// not lost.
template<class T> Figures figures(const T *begin, const T *end)
{
    struct Tag
    {
    };
    Figures f;
    f.minimum = SampleStatistics::min(begin, end);
    f.maximum = SampleStatistics::max(begin, end);
    f.mean = SampleStatistics::mean(begin, end, Tag(), true);
    f.variance = SampleStatistics::variance(begin, end, Tag(), true);
    // Taken apart: the deviation of huge samples fits a double where their variance does not.
    f.stdDev = SampleStatistics::stdDev(begin, end, Tag(), true);
    f.lost = qint64(SampleStatistics::lostCount(begin, end));
    return f;
}

template<class T> Figures figures(const QVector<T> &x, int first, int last)
{
    if (first < 0 || last < first || last >= x.size())
        return Figures();
    return figures(x.constData() + first, x.constData() + last + 1);
}

// A factor the figures can be divided by.
bool usableFactor(double factor);
// Sample figures in physical units, (value - offset) / factor; with a
// negative factor minimum and maximum change places.
Figures calibratedValues(const Figures &raw, double factor, double offset);
// Derivative figures in physical units: differences and spreads are
// divided by the factor's magnitude, so they stay non-negative.
Figures calibratedDifferences(const Figures &raw, double factor);

struct Noise
{
    bool valid = false;
    double usefulBits = 0.0;
    double snr = 0.0; // dB
};

// Useful bits log2(ratio) and SNR 20 log10(ratio) of ratio = useful range /
// noise peak-to-peak, both in raw units. None for a useful range of 1e-5 or
// less, or for a noise peak-to-peak of 0 (a constant stretch).
Noise noise(double usefulRange, double peakToPeak);

} // namespace SignalStatistics

#endif // SIGNALSTATISTICS_H
