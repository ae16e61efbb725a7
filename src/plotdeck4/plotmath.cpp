#include "plotmath.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Multiple of step near value: the quotient truncated, plus one above a half.
static double roundToStep(double value, double step)
{
    const double q = value / step;
    double n = std::trunc(q);
    if (q - n > 0.5)
        n += 1.0;
    return n * step;
}

double roundDownToStep(double value, double step)
{
    const double r = roundToStep(value, step);
    return r > value ? r - step : r;
}

double roundUpToStep(double value, double step)
{
    const double r = roundToStep(value, step);
    return value > r ? r + step : r;
}

float fastSqrt(float x)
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
