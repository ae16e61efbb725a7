#ifndef PULSERHYTHMS_H
#define PULSERHYTHMS_H

// Pulse recordings of the rhythms and beat shapes people have, cut at a seeded random phase of
// a beat, with the true beats to check a written heart rate against: how much of it is wrong
// (more than 10 % off the rate of the last true interval) and how much right (within 3 a
// minute of it).

#include <QString>
#include <QVector>
#include <utility>

// What each beat looks like besides its rise and fall.
struct BeatShape
{
    double crest = 0.0; // a reflected wave's height, of the beat's (0: none)
    double delayMs = 0.0; // of the crest after the beat's top
    double tWave = 0.0; // an electrocardiogram's beat with a T wave this high (0: a pulse wave)

    QString name() const;
};

struct PulseRhythm
{
    enum Kind {
        Steady, // bpm
        Alternans, // bpm, every other beat `smaller` high
        Bigeminy, // 0.6 s and 1.0 s, the early beat `smaller` high
        Trigeminy, // two beats at bpm, then one at 55 % of the interval, `smaller` high
        Premature, // every sixth beat at 55 % of the interval, `smaller` high, then a pause
        Irregular, // intervals 30 % shorter or longer at random
        Missed, // one beat in the middle left out
        Step, // bpm for the first half, `other` for the second
        Inside, // bpm, with 8 s of `other` in the middle
        Lost, // lost samples: `other` seconds once, or (0) 0.5, 1, 2 and 3 s
        Breathing, // a baseline rising and falling `other` times the beat's height every 4 s
        Motion, // a burst of swings several times the beat's height for 3 s
        Off, // no pulse: a sensor's flicker of 2
        Saturated, // no pulse: a converter resting at its top, dipping now and then
        Noise, // no pulse: white noise
    };
    Kind kind;
    double bpm = 72.0;
    double smaller = 1.0;
    double other = 0.0;

    QString name() const;
    bool hasPulse() const { return kind < Off; }
    // Above 150 a minute: beats closer than the detector's 400-ms window.
    bool tooFast() const;
    // The slowest and the fastest rate of its steady stretches.
    std::pair<double, double> rates() const;
};

// Every rhythm of the table and every beat shape.
QVector<PulseRhythm> tableRhythms();
QVector<BeatShape> tableShapes();

struct PulseRecording
{
    double msPerSample = 10.0;
    QVector<double> raw; // stored values; lost samples are not finite
    QVector<int> beats; // the true beats, the first at or before sample 0
    QVector<std::pair<int, int>> breaks; // where the rhythm truly breaks: no rate is asked there
    bool motion = false; // the first break is a motion burst's
};

// `seconds` of the rhythm with beats of the shape, `height` raw units over a flicker of 2,
// cut at a random phase of a beat (seeded, as the noise is).
PulseRecording pulseRecording(const BeatShape &shape, const PulseRhythm &rhythm, double height,
                              double seconds, quint32 seed);

struct RateShares
{
    int samples = 0; // judged
    int wrong = 0; // written and more than 10 % off the truth
    int asked = 0; // judged outside the breaks
    int right = 0; // of those, within 3 a minute of the truth
    // Written below three quarters of the slowest true rate of the 2 s before: an interval
    // measured across a beat (not counted beside a motion burst).
    int nearHalf = 0;
    QString firstWrong; // the first wrong sample, empty without one
    QString firstNearHalf;

    double wrongShare() const { return samples > 0 ? double(wrong) / samples : 0.0; }
    double rightShare() const { return asked > 0 ? double(right) / asked : 1.0; }
};

// A clear pulse as a finger's sensor records it (PulseGenerator::setFingerBeats), one point
// of the range people have.
struct FingerPulse
{
    double hz = 100.0;
    double bpm = 72.0;
    double upstrokeMs = 120.0;
    double wave = 0.0; // the reflected wave's height, of the beat's
    double delayMs = 300.0; // of the reflected wave's top after the beat's
    double premature = 0.0; // every tenth beat full height at this share of the interval (0: none)

    QString name() const;
};

// The range's corners and `randomPoints` seeded points inside it: 40 to 150 a minute
// (premature beats up to 100), an upstroke of 100 to 180 ms, a reflected wave 0 to 95 % as
// high (beside premature beats up to half, and 95 % at 300 ms at 80 a minute and at 500 ms at
// 50 and 60 a minute), 150 to 500 ms after the top but before half the interval, at 100, 250
// or 500 Hz.
QVector<FingerPulse> fingerPulses(int randomPoints, quint32 seed);

// `seconds` of the pulse, `height` raw units over a flicker of 2, cut at a random phase of a
// beat (seeded, as the noise is); a premature beat and the one after it are breaks.
PulseRecording fingerRecording(const FingerPulse &pulse, double height, double seconds,
                               quint32 seed);

// The rate written (one per sample) against the truth, from the fourth true beat (the first
// may be cut) to the detector's half window (of `edgeMs`) before the end. The truth at a sample
// is the rate of the last true interval up to it; a rate written within 80 ms of a change may
// be either.
RateShares rateShares(const QVector<double> &rate, const PulseRecording &recording,
                      double edgeMs = 400.0);

#endif // PULSERHYTHMS_H
