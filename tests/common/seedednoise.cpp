/*
 * Spends two uniform draws per Gaussian value, radius before angle; uniform() excludes 0, so the
 * logarithm stays finite.
 */
#include "seedednoise.h"

#include <QtMath>
#include <cmath>

double SeededNoise::next()
{
    const double r = std::sqrt(-2.0 * std::log(uniform()));
    return r * std::cos(2.0 * M_PI * uniform());
}
