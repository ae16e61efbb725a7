#ifndef DERIVATIVEKERNELS_H
#define DERIVATIVEKERNELS_H

// The weights of the derivative filters at one sample, shared by the whole-signal filters
// and the detector, which evaluates them block by block: one formula, the same bits.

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

#endif // DERIVATIVEKERNELS_H
