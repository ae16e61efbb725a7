#include "pulsegenerator.h"

#include "seedednoise.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

PulseGenerator::PulseGenerator(double msPerSample)
    : ms_(msPerSample)
{
}

int PulseGenerator::samples(double ms) const
{
    return int(std::lround(ms / ms_));
}

double PulseGenerator::rate(int intervalSamples) const
{
    return 60000.0 / (intervalSamples * ms_);
}

void PulseGenerator::setDicroticWave(double height, double delayMs)
{
    dicroticHeight_ = height;
    dicroticDelayMs_ = delayMs;
}

void PulseGenerator::setNoise(double sd, quint32 seed)
{
    noise_ = sd;
    seed_ = seed;
}

void PulseGenerator::setFallWithin(double ms)
{
    fallWithinMs_ = ms;
}

void PulseGenerator::addBeat(int sample)
{
    beats_.append(sample);
}

void PulseGenerator::addBeats(int interval, int count)
{
    for (int k = 0; k < count; ++k)
        beats_.append((beats_.isEmpty() ? 0 : beats_.last()) + interval);
}

void PulseGenerator::addRate(double beatsPerMinute, int until)
{
    const int interval = std::max(1, samples(60000.0 / beatsPerMinute));
    while ((beats_.isEmpty() ? 0 : beats_.last()) + interval < until)
        addBeats(interval, 1);
}

QVector<double> PulseGenerator::render(int sampleCount) const
{
    QVector<double> x(std::max(0, sampleCount), 0.0);
    if (beats_.isEmpty()) {
        SeededNoise(seed_).addTo(x, noise_);
        return x;
    }
    // Falls over the first 85 % of an interval (or within fallWithinMs_ of its beat, then
    // rests), rises over the rest.
    const double fall = 0.85;
    const auto wave = [this, fall](double phase, double interval) {
        const double fallEnds =
            fallWithinMs_ > 0.0 ? std::min(fall, fallWithinMs_ / (interval * ms_)) : fall;
        if (phase <= fallEnds)
            return 0.5 * (1.0 + std::cos(M_PI * phase / fallEnds));
        return phase <= fall ? 0.0
                             : 0.5 * (1.0 - std::cos(M_PI * (phase - fall) / (1.0 - fall)));
    };
    // Before the first beat the wave only rises and after the last it only falls, at the
    // nearest interval's pace: no other tops.
    const int first = beats_.first();
    const int last = beats_.last();
    const int n = beats_.size();
    const double firstInterval = n > 1 ? beats_[1] - first : samples(800.0);
    const double lastInterval = n > 1 ? last - beats_[n - 2] : samples(800.0);
    for (int i = 0; i < x.size(); ++i) {
        if (i < first) {
            const double phase = 1.0 - (first - i) / firstInterval;
            x[i] = phase >= fall ? wave(phase, firstInterval) : (phase - fall) * 0.1;
        } else if (i >= last) {
            const double phase = (i - last) / lastInterval;
            x[i] = phase <= fall ? wave(phase, lastInterval) : (fall - phase) * 0.1;
        } else {
            const auto next = std::upper_bound(beats_.cbegin(), beats_.cend(), i);
            const double from = *(next - 1);
            const double interval = std::max(1.0, *next - from);
            x[i] = wave((i - from) / interval, interval);
        }
    }
    if (dicroticHeight_ > 0.0) {
        const double width = 30.0 / ms_;
        const int reach = int(std::ceil(6.0 * width));
        for (int b : beats_) {
            const double centre = b + dicroticDelayMs_ / ms_;
            const int first = std::max(0, int(centre) - reach);
            const int last = std::min(x.size() - 1, int(centre) + reach);
            for (int i = first; i <= last; ++i) {
                const double t = (i - centre) / width;
                x[i] += dicroticHeight_ * std::exp(-0.5 * t * t);
            }
        }
    }
    SeededNoise(seed_).addTo(x, noise_);
    return x;
}

QVector<double> sensorOff(int sampleCount, double level, double flickerSd, quint32 seed, double top)
{
    QVector<double> x(std::max(0, sampleCount), level);
    SeededNoise(seed).addTo(x, flickerSd);
    for (double &v : x)
        v = std::min(top, std::round(v));
    return x;
}
