#ifndef SEEDEDNOISE_H
#define SEEDEDNOISE_H

// Gaussian white noise from a fixed engine (Box-Muller over a Mersenne twister), so a seed
// gives the same samples on every platform and library.

#include <QtGlobal>
#include <random>

class SeededNoise
{
public:
    explicit SeededNoise(quint32 seed)
        : engine_(seed)
    {
    }

    // A normally distributed value of mean 0 and standard deviation 1.
    double next();
    // A value in (0, 1).
    double uniform() { return (double(engine_()) + 1.0) / 4294967297.0; }
    // Adds noise of the given standard deviation to every value of a vector of doubles.
    template<class Vector> void addTo(Vector &x, double sd)
    {
        if (sd <= 0.0)
            return;
        for (double &v : x)
            v += sd * next();
    }

private:
    std::mt19937 engine_;
};

#endif // SEEDEDNOISE_H
