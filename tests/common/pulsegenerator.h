#ifndef PULSEGENERATOR_H
#define PULSEGENERATOR_H

// A synthetic pulse-oximeter signal with beats at known samples: between two beats the
// wave falls slowly from the first beat's top and rises steeply to the next one, so each
// beat's sample is the only top of its interval and no stretch is flat (unless the beats
// are sharp, setFallWithin); an optional smaller
// dicrotic wave follows each beat, and seeded noise may be added. In place of that wave, beats
// may take the shape of an electrocardiogram's (setEcgBeats).

#include <QVector>
#include <QtGlobal>

class PulseGenerator
{
public:
    explicit PulseGenerator(double msPerSample);

    double msPerSample() const { return ms_; }
    // Samples in the given milliseconds, rounded.
    int samples(double ms) const;
    // Beats per minute of an interval of the given samples.
    double rate(int intervalSamples) const;

    // A dicrotic wave of the given height (relative to the beat's) follows each beat
    // `delayMs` later, `widthMs` wide at half its height, on the beat's slow fall (height 0:
    // none).
    void setDicroticWave(double height, double delayMs = 250.0, double widthMs = 70.6);
    // A photoplethysmogram's beat: its own wave falls within 150 ms of its top, and a
    // reflected wave of the given height (relative to the beat's), rising `widthMs` wide at
    // half its height, makes a second crest `delayMs` after the top, from which the wave
    // falls slowly to the next beat; a notch lies between the two crests where the reflected
    // wave is high and narrow enough (height 0: the plain wave).
    void setReflectedWave(double height, double delayMs, double widthMs);
    // Beats as an electrocardiogram gives them: a flat line with a small P wave before each
    // beat, a narrow R wave of height 1 at the beat between two small dips (Q and S), and a T
    // wave of the given height `tDelayMs` after it (a dicrotic wave is left out).
    void setEcgBeats(double tHeight, double tDelayMs = 280.0);
    // Beats as a finger's sensor records them: each rises from the pulse's foot over
    // `upstrokeMs` (at most half the interval) to its top and decays to the next foot; a
    // reflected wave of the given height (relative to the beat's rise), `widthMs` wide at half
    // its height, makes a second crest `delayMs` after the top, riding on the decay, with a
    // dicrotic notch above the foot between (height 0: the plain decay).
    void setFingerBeats(double upstrokeMs, double waveHeight, double delayMs,
                        double widthMs = 80.0);
    void setNoise(double sd, quint32 seed);
    // Sharp beats: the wave falls within `ms` of each beat and rests at its bottom until it
    // rises to the next (0: it falls over the whole interval).
    void setFallWithin(double ms);
    // The wave rises to each beat over the given milliseconds (at most half the interval), as a
    // real pulse does at any rate (0: over the last 15 % of each interval).
    void setRiseMs(double ms);

    // A beat at `sample` (it may lie before the first sample: the signal then starts within its
    // wave), `height` times as high as a plain beat (its second crest or T wave with it).
    void addBeat(int sample, double height = 1.0);
    // `count` beats `interval` samples apart, the first `interval` after the last beat (or at
    // `interval` when there is none).
    void addBeats(int interval, int count);
    // Beats at the given rate up to the sample `until`.
    void addRate(double beatsPerMinute, int until);

    const QVector<int> &beats() const { return beats_; }
    const QVector<double> &heights() const { return heights_; }
    QVector<double> render(int sampleCount) const;

private:
    double ms_;
    double dicroticHeight_ = 0.0;
    double dicroticDelayMs_ = 250.0;
    double dicroticWidthMs_ = 70.6;
    bool reflected_ = false;
    bool ecg_ = false;
    bool finger_ = false;
    double upstrokeMs_ = 120.0;
    double tHeight_ = 0.0;
    double tDelayMs_ = 280.0;
    double noise_ = 0.0;
    double fallWithinMs_ = 0.0;
    double riseMs_ = 0.0;
    quint32 seed_ = 1;
    QVector<int> beats_;
    QVector<double> heights_;

    // Adds a Gaussian of the given height (times the beat's), centred `delayMs` after each
    // beat, `widthMs` wide at half its height.
    void addToEachBeat(QVector<double> &x, double height, double delayMs, double widthMs) const;
    QVector<double> renderEcg(int sampleCount) const;
    QVector<double> renderFinger(int sampleCount) const;
    // A finger beat's wave `ms` after its top, falling to 0 at the next foot `footMs` later.
    double fingerDecay(double ms, double footMs) const;
    // The wave `ms` after a beat's top with a reflected wave, until the next beat rises.
    double reflectedBeat(double ms, double fallEndsMs) const;
};

// A pulse sensor that is off: its converter's reading `level`, flickering by whole units with
// the given standard deviation (seeded), never above `top` (a saturated converter rests there).
QVector<double> sensorOff(int sampleCount, double level, double flickerSd, quint32 seed,
                          double top = 1e9);

#endif // PULSEGENERATOR_H
