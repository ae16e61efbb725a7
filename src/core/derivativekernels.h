#ifndef DERIVATIVEKERNELS_H
#define DERIVATIVEKERNELS_H

#include "largevector.h"

#include <QtGlobal>
#include <cmath>
#include <limits>

// The weights of the 11- and 15-point filters at one sample, shared by the whole-signal
// filters and the detector, which evaluates them block by block: one formula, the same bits.

// 11-point Savitzky-Golay first derivative at i; needs x[i - 5] .. x[i + 5].
inline double derivative11At(const double *x, int i)
{
    return (300.0 * x[i - 5] - 294.0 * x[i - 4] - 532.0 * x[i - 3] - 503.0 * x[i - 2]
            - 296.0 * x[i - 1] + 296.0 * x[i + 1] + 503.0 * x[i + 2] + 532.0 * x[i + 3]
            + 294.0 * x[i + 4] - 300.0 * x[i + 5])
        / 5148.0;
}

// 15-point least-squares slope at i; needs x[i - 7] .. x[i + 7].
inline double derivative15At(const double *x, int i)
{
    double sum = 0.0;
    for (int k = 1; k <= 7; ++k)
        sum += k * (x[i + k] - x[i - k]);
    return sum / 280.0;
}

// 11-point Savitzky-Golay smoothing at i (quadratic fit).
inline double smoothing11At(const double *x, int i)
{
    return (-36.0 * x[i - 5] + 9.0 * x[i - 4] + 44.0 * x[i - 3] + 69.0 * x[i - 2] + 84.0 * x[i - 1]
            + 89.0 * x[i] + 84.0 * x[i + 1] + 69.0 * x[i + 2] + 44.0 * x[i + 3] + 9.0 * x[i + 4]
            - 36.0 * x[i + 5])
        / 429.0;
}

// Applies a kernel of half width `half` to every sample of a QVector or std::vector of
// doubles that it fits; the `half` samples at each end repeat the nearest computed value.
// Inputs shorter than `minimum` are refused and leave the output as it was.
template<class Vector, class Kernel>
bool applyKernel(const Vector &input, Vector &output, int half, int minimum, bool absolute,
                 Kernel kernel)
{
    if (qint64(input.size()) < minimum || qint64(input.size()) > std::numeric_limits<int>::max())
        return false;
    const int n = int(input.size());
    // Room for exactly the samples: a vector grown by resize() maps up to the next power of
    // two, which a limit of the address space counts (40 MB more for 8 hours at 1 kHz).
    reserveLarge(output, size_t(n));
    output.resize(n);
    const double *x = input.data();
    double *y = output.data();
    for (int i = half; i <= n - 1 - half; ++i) {
        const double v = kernel(x, i);
        y[i] = absolute ? std::fabs(v) : v;
    }
    for (int i = 0; i < half; ++i) {
        y[i] = y[half];
        y[n - 1 - i] = y[n - 1 - half];
    }
    return true;
}

// applyKernel() writing over its input, for signals too long to hold twice: each window's
// values are copied aside before the samples they cover are replaced. The same bits as
// applyKernel(). `half` is at most 7.
template<class Vector, class Kernel>
bool applyKernelInPlace(Vector &values, int half, int minimum, bool absolute, Kernel kernel)
{
    if (half < 0 || half > 7 || qint64(values.size()) < qMax(minimum, 2 * half + 1)
        || qint64(values.size()) > std::numeric_limits<int>::max())
        return false;
    const int n = int(values.size());
    double *x = values.data();
    const int width = 2 * half + 1;
    double window[15];
    for (int k = 0; k < width; ++k)
        window[k] = x[k];
    for (int i = half; i <= n - 1 - half; ++i) {
        const double v = kernel(window, half);
        for (int k = 0; k + 1 < width; ++k)
            window[k] = window[k + 1];
        if (i + half + 1 < n)
            window[width - 1] = x[i + half + 1];
        x[i] = absolute ? std::fabs(v) : v;
    }
    for (int i = 0; i < half; ++i) {
        x[i] = x[half];
        x[n - 1 - i] = x[n - 1 - half];
    }
    return true;
}

#endif // DERIVATIVEKERNELS_H
