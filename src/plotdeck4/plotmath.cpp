#include "plotmath.h"

#include <cmath>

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
    return fastSqrtInline(x);
}
