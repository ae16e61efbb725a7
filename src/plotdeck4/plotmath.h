#ifndef PLOTMATH_H
#define PLOTMATH_H

#include "plotdeck4_global.h"

// Numeric helpers shared by the plot widgets.

// Largest multiple of step not above value (to floating-point accuracy).
PLOTDECK4_EXPORT double roundDownToStep(double value, double step);
// Smallest multiple of step not below value.
PLOTDECK4_EXPORT double roundUpToStep(double value, double step);
// Approximate square root for x >= 0, good enough for line simplification.
PLOTDECK4_EXPORT float fastSqrt(float x);

#endif // PLOTMATH_H
