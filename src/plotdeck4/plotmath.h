#ifndef PLOTMATH_H
#define PLOTMATH_H

#include "plotdeck4_global.h"

#include <cstdint>
#include <cstring>

// Numeric helpers shared by the plot widgets.

// Largest multiple of step not above value (to floating-point accuracy).
PLOTDECK4_EXPORT double roundDownToStep(double value, double step);
// Smallest multiple of step not below value.
PLOTDECK4_EXPORT double roundUpToStep(double value, double step);
// Approximate square root for x >= 0, good enough for line simplification.
PLOTDECK4_EXPORT float fastSqrt(float x);

// The same approximation, inlined for inner loops.
inline float fastSqrtInline(float x)
{
    if (x <= 0.0f)
        return 0.0f;
    const float h = 0.5f * x;
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = 0x5F3759DFu - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    y = y * (1.5f - h * y * y);
    y = y * (1.5f - h * y * y);
    return y * x;
}

#endif // PLOTMATH_H
