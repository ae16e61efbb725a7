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

void PulseGenerator::setDicroticWave(double height, double delayMs, double widthMs)
{
    dicroticHeight_ = height;
    dicroticDelayMs_ = delayMs;
    dicroticWidthMs_ = widthMs;
}

void PulseGenerator::setReflectedWave(double height, double delayMs, double widthMs)
{
    setDicroticWave(height, delayMs, widthMs);
    reflected_ = height > 0.0;
}

void PulseGenerator::setEcgBeats(double tHeight, double tDelayMs)
{
    ecg_ = true;
    tHeight_ = tHeight;
    tDelayMs_ = tDelayMs;
}

void PulseGenerator::setFingerBeats(double upstrokeMs, double waveHeight, double delayMs,
                                    double widthMs)
{
    finger_ = true;
    upstrokeMs_ = upstrokeMs;
    setDicroticWave(waveHeight, delayMs, widthMs);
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

void PulseGenerator::setRiseMs(double ms)
{
    riseMs_ = ms;
}

void PulseGenerator::addBeat(int sample, double height)
{
    beats_.append(sample);
    heights_.append(height);
}

void PulseGenerator::addBeats(int interval, int count)
{
    for (int k = 0; k < count; ++k)
        addBeat((beats_.isEmpty() ? 0 : beats_.last()) + interval);
}

void PulseGenerator::addRate(double beatsPerMinute, int until)
{
    const int interval = std::max(1, samples(60000.0 / beatsPerMinute));
    while ((beats_.isEmpty() ? 0 : beats_.last()) + interval < until)
        addBeats(interval, 1);
}

QVector<double> PulseGenerator::render(int sampleCount) const
{
    if (ecg_)
        return renderEcg(sampleCount);
    if (finger_)
        return renderFinger(sampleCount);
    QVector<double> x(std::max(0, sampleCount), 0.0);
    if (beats_.isEmpty()) {
        SeededNoise(seed_).addTo(x, noise_);
        return x;
    }
    // Falls over the first 85 % of an interval (or all but the rise's milliseconds) from the
    // beat's height (or within fallWithinMs_ of its beat, then rests), rises over the rest to
    // the next beat's.
    const auto fallOf = [this](double interval) {
        return riseMs_ > 0.0 ? std::max(0.5, 1.0 - riseMs_ / (interval * ms_)) : 0.85;
    };
    const auto wave = [this, fallOf](double phase, double interval, double from, double to) {
        const double fall = fallOf(interval);
        if (phase > fall)
            return to * 0.5 * (1.0 - std::cos(M_PI * (phase - fall) / (1.0 - fall)));
        if (reflected_)
            return from * reflectedBeat(phase * interval * ms_, fall * interval * ms_);
        const double fallEnds
            = fallWithinMs_ > 0.0 ? std::min(fall, fallWithinMs_ / (interval * ms_)) : fall;
        return from * (phase <= fallEnds ? 0.5 * (1.0 + std::cos(M_PI * phase / fallEnds)) : 0.0);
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
            const double fall = fallOf(firstInterval);
            x[i] = phase >= fall ? wave(phase, firstInterval, 1.0, heights_.first())
                                 : (phase - fall) * 0.1;
        } else if (i >= last) {
            const double phase = (i - last) / lastInterval;
            const double fall = fallOf(lastInterval);
            x[i] = phase <= fall ? wave(phase, lastInterval, heights_.last(), 1.0)
                                 : (fall - phase) * 0.1;
        } else {
            const auto next = std::upper_bound(beats_.cbegin(), beats_.cend(), i);
            const int k = int(next - beats_.cbegin());
            const double from = beats_[k - 1];
            const double interval = std::max(1.0, *next - from);
            x[i] = wave((i - from) / interval, interval, heights_[k - 1], heights_[k]);
        }
    }
    if (dicroticHeight_ > 0.0 && !reflected_)
        addToEachBeat(x, dicroticHeight_, dicroticDelayMs_, dicroticWidthMs_);
    SeededNoise(seed_).addTo(x, noise_);
    return x;
}

double PulseGenerator::reflectedBeat(double ms, double fallEndsMs) const
{
    // The beat's own wave is over within 150 ms; the reflected one rises to its crest and
    // falls slowly until the next beat rises.
    const double own = 150.0;
    const double beat = ms < own ? 0.5 * (1.0 + std::cos(M_PI * ms / own)) : 0.0;
    const double delay = dicroticDelayMs_;
    double wave = 0.0;
    if (ms <= delay) {
        const double t = (ms - delay) / (dicroticWidthMs_ / (2.0 * std::sqrt(2.0 * std::log(2.0))));
        wave = std::exp(-0.5 * t * t);
    } else if (ms < fallEndsMs) {
        wave = 0.5 * (1.0 + std::cos(M_PI * (ms - delay) / (fallEndsMs - delay)));
    }
    return beat + dicroticHeight_ * wave;
}

void PulseGenerator::addToEachBeat(QVector<double> &x, double height, double delayMs,
                                   double widthMs) const
{
    const double sd = widthMs / (2.0 * std::sqrt(2.0 * std::log(2.0))) / ms_;
    const int reach = int(std::ceil(6.0 * sd));
    for (int k = 0; k < beats_.size(); ++k) {
        const double centre = beats_[k] + delayMs / ms_;
        const int first = std::max(0, int(centre) - reach);
        const int last = std::min(x.size() - 1, int(centre) + reach);
        for (int i = first; i <= last; ++i) {
            const double t = (i - centre) / sd;
            x[i] += heights_[k] * height * std::exp(-0.5 * t * t);
        }
    }
}

QVector<double> PulseGenerator::renderEcg(int sampleCount) const
{
    QVector<double> x(std::max(0, sampleCount), 0.0);
    // P, Q, R, S and T waves: height, delay from the beat and width at half height.
    addToEachBeat(x, 0.12, -160.0, 60.0);
    addToEachBeat(x, -0.1, -30.0, 20.0);
    addToEachBeat(x, 1.0, 0.0, 28.0);
    addToEachBeat(x, -0.25, 30.0, 20.0);
    addToEachBeat(x, tHeight_, tDelayMs_, 110.0);
    SeededNoise(seed_).addTo(x, noise_);
    return x;
}

double PulseGenerator::fingerDecay(double ms, double footMs) const
{
    // The beat's own wave falls within 150 ms (sooner where the reflected wave comes early)
    // onto a slow decay that starts at a tenth of the beat and half the reflected wave's
    // height, so the notch lies above the foot; the reflected wave rises from it to its height.
    const double r = dicroticHeight_;
    const double slow = 0.1 + 0.5 * r;
    const double own = std::min(150.0, 0.8 * dicroticDelayMs_);
    const auto base = [&](double t) {
        const double systolic = t < own ? 0.5 * (1.0 + std::cos(M_PI * t / own)) : 0.0;
        return slow * 0.5 * (1.0 + std::cos(M_PI * std::min(t, footMs) / footMs))
            + (1.0 - slow) * systolic;
    };
    if (r <= 0.0)
        return base(ms);
    const double sd = dicroticWidthMs_ / (2.0 * std::sqrt(2.0 * std::log(2.0)));
    const auto bump = [&](double t) {
        const double z = (t - dicroticDelayMs_) / sd;
        return std::exp(-0.5 * z * z);
    };
    const double a = std::max(0.0, r - base(dicroticDelayMs_));
    // Less its tail's share at the foot, so that it ends there.
    return base(ms) + a * (bump(ms) - bump(footMs) * ms / footMs);
}

QVector<double> PulseGenerator::renderFinger(int sampleCount) const
{
    QVector<double> x(std::max(0, sampleCount), 0.0);
    const int count = beats_.size();
    for (int k = 0; k < count; ++k) {
        // This beat's upstroke from its foot, then its decay to the next beat's foot.
        const double interval = k + 1 < count ? beats_[k + 1] - beats_[k]
            : k > 0                           ? beats_[k] - beats_[k - 1]
                                              : samples(800.0);
        const double previous = k > 0 ? beats_[k] - beats_[k - 1] : interval;
        const double up = std::min(upstrokeMs_, 0.5 * previous * ms_);
        const double nextUp = std::min(upstrokeMs_, 0.5 * interval * ms_);
        const double footMs = interval * ms_ - nextUp;
        const int from = k > 0 ? beats_[k] - samples(up) : 0;
        const int to = k + 1 < count ? beats_[k + 1] - samples(nextUp) : x.size();
        for (int i = std::max(0, from); i < std::min(x.size(), to); ++i) {
            const double ms = (i - beats_[k]) * ms_;
            if (ms < 0.0) {
                x[i] = heights_[k]
                    * (ms < -up ? (ms + up) / 1000.0 : 0.5 * (1.0 + std::cos(M_PI * ms / up)));
            } else if (ms <= footMs) {
                x[i] = heights_[k] * fingerDecay(ms, footMs);
            } else {
                // After the last beat: on below the foot, slowly.
                x[i] = -(ms - footMs) / 1000.0;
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
