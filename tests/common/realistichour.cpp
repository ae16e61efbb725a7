/*
 * Generates a reproducible set of recorder-like signals for a given duration: eye position,
 * motion, pulse, sound and slowly changing status channels. generate walks the Kinds table in
 * order, picks a waveform for each entry and passes one shared random generator through all of
 * them.
 */
#include "realistichour.h"

#include <QRandomGenerator>
#include <cmath>

namespace RealisticHour {

namespace {

struct Kind
{
    const char *name;
    int rate;
    bool wide;
};

// The order matters: generate picks the waveform of a wide entry by its index (0 to 3 eye, 4 to 6
// gyro, 7 to 9 acceleration, 10 and 11 pulse, then microphone).
const Kind Kinds[] = {
    {"Eye H right", 1000, true}, {"Eye V right", 1000, true}, {"Eye H left", 1000, true},
    {"Eye V left", 1000, true},  {"Gyro X", 200, true},       {"Gyro Y", 200, true},
    {"Gyro Z", 200, true},       {"Acc X", 200, true},        {"Acc Y", 200, true},
    {"Acc Z", 200, true},        {"Oxi IR", 100, true},       {"Oxi Hb", 100, true},
    {"Microphone", 8000, true},  {"Light", 10, false},        {"Battery", 10, false},
    {"Mode", 10, false},
};

// Eye position: fixations of 150..700 ms joined by saccades, with sensor noise.
QVector<qint16> eye(int n, int rate, QRandomGenerator &g)
{
    QVector<qint16> v(n);
    double pos = 0;
    int left = 0;
    for (int i = 0; i < n; ++i) {
        // `left` counts the samples remaining in this fixation. It starts at 0, so the first
        // sample already draws a position and a length.
        if (left-- <= 0) {
            pos = qBound(-8000.0, pos + g.bounded(-3000, 3001), 8000.0);
            left = rate * g.bounded(150, 700) / 1000;
        }
        v[i] = qint16(pos + g.bounded(-20, 21));
    }
    return v;
}

// Head rotation, acceleration, pulse: slow waves with noise.
QVector<qint16> waves(int n, int rate, double period, double amplitude, double base, int noise,
                      QRandomGenerator &g)
{
    QVector<qint16> v(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double w = amplitude * std::sin(2 * M_PI * t / period)
            + amplitude / 3 * std::sin(2 * M_PI * t / (period * 7.3));
        v[i] = qint16(base + w + g.bounded(-noise, noise + 1));
    }
    return v;
}

// Microphone: quiet background with bursts of speech.
QVector<qint16> microphone(int n, int rate, QRandomGenerator &g)
{
    QVector<qint16> v(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const bool speech = std::fmod(t, 40.0) < 4.0;
        const int amp = speech ? 6000 : 60;
        // Tone and noise each reach half of `amp`, so the sum stays within 6000 and fits 16 bits.
        v[i] = qint16(amp * std::sin(2 * M_PI * 180 * t) * 0.5 + g.bounded(-amp / 2, amp / 2 + 1));
    }
    return v;
}

QVector<quint8> steps(int n, int every, QRandomGenerator &g)
{
    QVector<quint8> v(n);
    quint8 level = 100;
    for (int i = 0; i < n; ++i) {
        // Also true at sample 0, so the initial level is replaced at once.
        if (i % every == 0)
            level = quint8(g.bounded(40, 220));
        v[i] = level;
    }
    return v;
}

} // namespace

QVector<Signal> generate(double seconds)
{
    // The fixed seed repeats the data on each run. Because the generator is shared, another
    // duration or an extra draw in one signal changes the noise of those after it.
    QRandomGenerator g(2024);
    QVector<Signal> signalList;
    const int count = int(sizeof Kinds / sizeof Kinds[0]);
    for (int i = 0; i < count; ++i) {
        const Kind &k = Kinds[i];
        const int n = int(seconds * k.rate);
        Signal s;
        s.name = QString::fromLatin1(k.name);
        s.rate = k.rate;
        // A new level each minute: 600 samples at 10 Hz.
        if (!k.wide)
            s.narrow = steps(n, k.rate * 60, g);
        else if (i < 4)
            s.wide = eye(n, k.rate, g);
        else if (i < 7)
            s.wide = waves(n, k.rate, 3.0, 4000, 0, 40, g);
        else if (i < 10)
            s.wide = waves(n, k.rate, 9.0, 900, 4096, 15, g);
        else if (i < 12)
            s.wide = waves(n, k.rate, 0.85, 3000, 10000, 30, g);
        else
            s.wide = microphone(n, k.rate, g);
        signalList.append(s);
    }
    return signalList;
}

} // namespace RealisticHour
