#include "demorecording.h"

#include "eyemovementgenerator.h"
#include "filewrite.h"
#include "pulsegenerator.h"
#include "seedednoise.h"
#include "vexaheader.h"

#include <QDataStream>
#include <cmath>
#include <limits>
#include <vector>

namespace DemoRecording {

namespace {

const double Pi = 3.14159265358979323846;

struct Channel
{
    SignalDescriptor descriptor;
    std::vector<double> values; // raw units
};

// Packets of 100 ms: a tenth of the rate per packet. Room for the samples
// of `seconds`, all zero.
Channel channel(const char *name, const char *shortName, quint32 hz, quint32 kind, quint32 size,
                int seconds)
{
    Channel c;
    c.values.resize(size_t(seconds) * hz);
    SignalDescriptor &d = c.descriptor;
    d.name = VexaString(name);
    d.shortName = VexaString(shortName);
    d.freqSamples = hz;
    d.freqPeriodMs = 1000;
    d.valueType = kind;
    d.samplesPerPacket = hz / 10;
    d.sampleSize = size;
    return c;
}

template<typename T> T stored(double v)
{
    const double lo = double(std::numeric_limits<T>::min());
    const double hi = double(std::numeric_limits<T>::max());
    return T(std::lround(qBound(lo, v, hi)));
}

// Eye positions in degrees, stored as hundredths of a degree.
void addEyes(QVector<Channel> &out, int seconds)
{
    EyeScenario scenario;
    scenario.noise = 0.05;
    const BinocularSignals eyes
        = BinocularGenerator::random(1000.0, seconds, 20140305, scenario).render();
    const std::vector<double> *positions[]
        = {&eyes.right.h, &eyes.right.v, &eyes.left.h, &eyes.left.v};
    const char *names[] = {"right eye - horizontal", "right eye - vertical",
                           "left eye - horizontal", "left eye - vertical"};
    const char *shortNames[] = {"reyx", "reyy", "leyx", "leyy"};
    for (int i = 0; i < 4; ++i) {
        Channel c = channel(names[i], shortNames[i], 1000, 1, 2, seconds);
        c.descriptor.calibrated = true;
        c.descriptor.calibFactor = 100.0;
        c.descriptor.calibOffset = 0.0;
        c.descriptor.calibUnit = VexaString("deg");
        for (size_t k = 0; k < c.values.size(); ++k)
            c.values[k] = 100.0 * (k < positions[i]->size() ? (*positions[i])[k] : 0.0);
        out.append(c);
    }
}

// One head axis, 200 samples a second: rests of 2 to 9 s, each followed by
// a turn to an angle drawn from [low, high] (one of under 4 degrees is left
// out), taking base + perDegree seconds per degree with a raised-cosine
// speed. Angles in degrees, speeds in deg/s.
void headTurns(int n, double low, double high, double base, double perDegree, SeededNoise &random,
               std::vector<double> &angle, std::vector<double> &speed)
{
    const double rate = 200.0;
    angle.assign(size_t(n), 0.0);
    speed.assign(size_t(n), 0.0);
    double at = (low + high) / 2.0;
    int k = 0;
    while (k < n) {
        const int rest = int((2.0 + 7.0 * random.uniform()) * rate);
        for (const int end = qMin(n, k + rest); k < end; ++k)
            angle[size_t(k)] = at;
        const double target = low + (high - low) * random.uniform();
        const double amplitude = target - at;
        if (std::fabs(amplitude) < 4.0)
            continue;
        const int samples = int((base + perDegree * std::fabs(amplitude)) * rate);
        const double duration = samples / rate;
        for (int j = 0; j < samples && k < n; ++j, ++k) {
            const double u = double(j) / samples;
            angle[size_t(k)] = at + amplitude * (u - std::sin(2 * Pi * u) / (2 * Pi));
            speed[size_t(k)] = amplitude / duration * (1.0 - std::cos(2 * Pi * u));
        }
        at = target;
    }
}

// Head turns that start and stop, seen by a sensor the processing wizard's
// usual calibrations fit: gyroscopes of 5.456 units per deg/s around 2048
// (drifting by a few units), accelerometers of 993 units per g around 2048.
// The head stays pitched 12 to 30 degrees forward, so gravity never reaches
// 1 g on any axis.
void addHead(QVector<Channel> &out, int seconds)
{
    SeededNoise noise(77);
    const int n = seconds * 200;
    std::vector<double> angle[3], speed[3];
    headTurns(n, -10.0, 10.0, 0.25, 0.015, noise, angle[0], speed[0]); // roll
    headTurns(n, 12.0, 30.0, 0.2, 0.015, noise, angle[1], speed[1]); // pitch
    headTurns(n, -50.0, 50.0, 0.4, 0.015, noise, angle[2], speed[2]); // yaw
    const char *gyroNames[] = {"head velocity - X", "head velocity - Y", "head velocity - Z"};
    const char *gyroShort[] = {"gyrx", "gyry", "gyrz"};
    for (int axis = 0; axis < 3; ++axis) {
        Channel c = channel(gyroNames[axis], gyroShort[axis], 200, 1, 2, seconds);
        for (int k = 0; k < n; ++k) {
            const double drift = 3.0 * std::sin(2 * Pi * k / (200.0 * 700.0) + axis);
            c.values[size_t(k)]
                = 2048.0 + drift + 5.456 * speed[axis][size_t(k)] + 2.0 * noise.next();
        }
        out.append(c);
    }
    Channel x = channel("head acceleration - X", "accx", 200, 1, 2, seconds);
    Channel y = channel("head acceleration - Y", "accy", 200, 1, 2, seconds);
    Channel z = channel("head acceleration - Z", "accz", 200, 1, 2, seconds);
    for (int k = 0; k < n; ++k) {
        const double roll = angle[0][size_t(k)] * Pi / 180.0;
        const double pitch = angle[1][size_t(k)] * Pi / 180.0;
        x.values[size_t(k)] = 2048.0 + 993.0 * std::sin(roll) + 1.5 * noise.next();
        y.values[size_t(k)] = 2048.0 + 993.0 * std::sin(pitch) * std::cos(roll) + 1.5 * noise.next();
        z.values[size_t(k)] = 2048.0 + 993.0 * std::cos(pitch) * std::cos(roll) + 1.5 * noise.next();
    }
    out << x << y << z;
}

// A pulse of about 70 beats a minute, speeding up now and then.
void addPulse(QVector<Channel> &out, int seconds)
{
    const int n = seconds * 100;
    PulseGenerator pulse(10.0);
    pulse.setDicroticWave(0.3);
    pulse.setNoise(0.01, 5);
    for (int until = 0; until < n;) {
        until = qMin(n, until + 3000);
        pulse.addRate((until / 3000) % 3 == 2 ? 95.0 : 68.0, until);
    }
    const QVector<double> wave = pulse.render(n);
    // The recorder's own name, which the processing wizard finds.
    Channel ir = channel("pulsoxymeter infrared", "pir", 100, 1, 2, seconds);
    Channel hb = channel("Pulse oximeter - hemoglobin", "phb", 100, 1, 2, seconds);
    for (int k = 0; k < n; ++k) {
        ir.values[size_t(k)] = 2000.0 + 800.0 * wave.at(k);
        hb.values[size_t(k)] = 1500.0 + 450.0 * wave.at(k);
    }
    out << ir << hb;
}

// Room noise with a few seconds of speech-like sound every twelve seconds:
// syllables of a voiced tone with its harmonics.
void addMicrophone(QVector<Channel> &out, int seconds)
{
    const int rate = 8000;
    const int n = seconds * rate;
    SeededNoise noise(11);
    Channel c = channel("Microphone", "mic", quint32(rate), 1, 2, seconds);
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / rate;
        double v = 40.0 * noise.next();
        const double inBurst = std::fmod(t, 12.0);
        if (inBurst >= 2.0 && inBurst < 5.0) {
            const double syllable = std::fmod(inBurst - 2.0, 0.25) / 0.25;
            const double envelope = std::sin(Pi * syllable);
            const double pitch = 120.0 + 60.0 * std::sin(2 * Pi * t / 3.0);
            double voice = 0.0;
            for (int h = 1; h <= 5; ++h)
                voice += std::sin(2 * Pi * pitch * h * t) / h;
            v += 2500.0 * envelope * voice;
        }
        c.values[size_t(k)] = v;
    }
    out.append(c);
}

// Light, battery and the recorder's mode, ten times a second.
void addStatus(QVector<Channel> &out, int seconds)
{
    const int n = seconds * 10;
    Channel light = channel("Ambient light", "lit", 10, 2, 1, seconds);
    Channel battery = channel("Battery power", "volt", 10, 2, 1, seconds);
    Channel mode = channel("Conscious attention mode", "mode", 10, 2, 1, seconds);
    for (int k = 0; k < n; ++k) {
        const double t = k / 10.0;
        light.values[size_t(k)] = 120.0 + 40.0 * std::sin(2 * Pi * t / 90.0);
        battery.values[size_t(k)] = 205.0 - 10.0 * t / qMax(1, seconds);
        mode.values[size_t(k)] = std::fmod(t, 120.0) < 60.0 ? 0 : 1;
    }
    out << light << battery << mode;
}

void putSample(QDataStream &stream, const SignalDescriptor &d, double value)
{
    if (d.sampleSize == 1)
        stream << stored<quint8>(value);
    else
        stream << stored<qint16>(value);
}

} // namespace

bool write(const QString &path, int seconds)
{
    if (seconds < 1)
        return false;
    QVector<Channel> channels;
    addEyes(channels, seconds);
    addHead(channels, seconds);
    addPulse(channels, seconds);
    addMicrophone(channels, seconds);
    addStatus(channels, seconds);

    VexaHeader header;
    header.reset();
    header.setStoringProgram(VexaString("VexaManager demo recording"));
    header.setDescription(VexaString("Generated signals, no real recording"));
    header.setTechnicalParameters(VexaString("Generator\tdemo"));
    if (!header.setSignalCount(unsigned(channels.size())))
        return false;
    for (int i = 0; i < channels.size(); ++i)
        header.setSignal(unsigned(i), channels.at(i).descriptor);
    const quint32 packets = quint32(seconds) * 10;
    header.setPacketCount(packets);

    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    if (!header.save(stream))
        return commitSaveFile(file, false);
    for (quint32 p = 0; p < packets; ++p) {
        for (const Channel &c : qAsConst(channels)) {
            const quint32 perPacket = c.descriptor.samplesPerPacket;
            for (quint32 k = 0; k < perPacket; ++k)
                putSample(stream, c.descriptor, c.values[size_t(p) * perPacket + k]);
        }
    }
    return commitSaveFile(file, stream.status() == QDataStream::Ok);
}

} // namespace DemoRecording
