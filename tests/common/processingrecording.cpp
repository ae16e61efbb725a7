/*
 * Builds a synthetic recording channel by channel and fills a Truth with the values that went into
 * it, so that a test can compare results with them. The number of packets fixes the sample count
 * of every channel, and signals are computed in physical units, then scaled to raw values. The
 * truth is handed to the caller last, once the saccades and beats are known.
 */
#include "processingrecording.h"

#include "pulsegenerator.h"
#include "seedednoise.h"

#include <cmath>

namespace ProcessingRecording {

namespace {

const double Pi = 3.14159265358979323846;

TestRecording::Channel channel(const char *name, const char *shortName, quint32 hz, quint32 kind,
                               quint32 size)
{
    // A packet lasts 100 ms, so it holds a tenth of the rate: 100 samples at 1000 Hz, 20 at 200
    // Hz.
    return TestRecording::channel(name, shortName, hz, 1000, kind, hz / 10, size);
}

} // namespace

double turnVelocity(const Truth &truth, double t)
{
    const double x = (t - truth.turnStart) / truth.turnSeconds;
    if (x <= 0.0 || x >= 1.0)
        return 0.0;
    // A raised cosine that starts and ends at zero and whose area is turnDegrees. It peaks halfway
    // at twice the mean: 30 degrees in 1 s reach 60 deg/s.
    return truth.turnDegrees / truth.turnSeconds * (1.0 - std::cos(2.0 * Pi * x));
}

TestRecording::Recording make(double seconds, Truth *truthOut, bool turn)
{
    Truth truth;
    if (!turn)
        truth.turnDegrees = 0.0;
    // Each entry is from, to and degrees; the end of 1e9 seconds keeps the last tilt in force to
    // the end of the recording.
    truth.tilts[0] = {{0.0, 20.0, 0.0}, {20.0, 45.0, 30.0}, {45.0, 1e9, -20.0}};
    truth.tilts[1] = {{0.0, 1e9, 10.0}};
    truth.tilts[2] = {{0.0, 1e9, 80.0}};

    TestRecording::Recording r;
    r.storingProgram = "Processing test recorder";
    // Rounds to whole packets: 12.34 s become 123. The factors below are samples per packet and
    // must match the channels' rates.
    r.packetCount = quint32(std::lround(seconds * 10.0));
    const int eyeN = int(r.packetCount) * 100;
    const int headN = int(r.packetCount) * 20;
    const int pulseN = int(r.packetCount) * 10;

    // Saccades every two seconds, to the right and back, up and back.
    EyeMovementGenerator eyes(1000.0, eyeN);
    // Leaves more than 100 samples after the last onset: 10 s give onsets at 2000, 4000, 6000 and
    // 8000.
    for (int k = 0; 2000 * (k + 1) + 100 < eyeN; ++k) {
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        eyes.addSaccade(2000 * (k + 1), 51, 10.0 * sign, 4.0 * sign);
    }
    truth.saccades = eyes.saccades();
    const EyeSignals eye = eyes.render();
    const auto eyeChannel
        = [&](const char *name, const char *shortName, const std::vector<double> &degrees) {
              TestRecording::Channel c = channel(name, shortName, 1000, 1, 2);
              c.calibrated = true;
              c.factor = truth.eyeFactor;
              c.unit = "deg";
              for (double d : degrees)
                  c.values.push_back(truth.eyeFactor * d);
              return c;
          };
    // Channels are appended in the order of the Signal enum, so its values serve as channel
    // indices; keep the two in step.
    r.channels.append(eyeChannel("eye movement - horizontal", "EyeH", eye.h));
    r.channels.append(eyeChannel("eye movement - vertical", "EyeV", eye.v));

    SeededNoise noise(34);
    const char *gyroNames[] = {"head velocity - X", "head velocity - Y", "head velocity - Z"};
    const char *gyroShort[] = {"GyroX", "GyroY", "GyroZ"};
    for (int axis = 0; axis < 3; ++axis) {
        TestRecording::Channel c = channel(gyroNames[axis], gyroShort[axis], 200, 1, 2);
        for (int i = 0; i < headN; ++i) {
            const double t = i / 200.0;
            const double velocity = axis == 2 ? turnVelocity(truth, t) : 0.0;
            // The drift grows with the axis number: after 60 s X has moved by 3 raw units, Y by 6
            // and Z by 9.
            c.values.push_back(truth.gyroOffset + (axis + 1) * truth.driftPerSecond * t
                            + truth.gyroFactor * velocity + 0.8 * noise.next());
        }
        r.channels.append(c);
    }

    const char *accNames[]
        = {"head acceleration - X", "head acceleration - Y", "head acceleration - Z"};
    const char *accShort[] = {"AccX", "AccY", "AccZ"};
    for (int axis = 0; axis < 3; ++axis) {
        TestRecording::Channel c = channel(accNames[axis], accShort[axis], 200, 1, 2);
        for (int i = 0; i < headN; ++i) {
            const double t = i / 200.0;
            double degrees = 0.0;
            // A tilt includes its start and excludes its end, so at 20 s the X axis already reads
            // 30 degrees: 2048 + 993 * 0.5 = 2544.5.
            for (const Tilt &tilt : truth.tilts[axis])
                if (t >= tilt.from && t < tilt.to)
                    degrees = tilt.degrees;
            c.values.push_back(truth.accOffset + truth.accFactor * std::sin(degrees * Pi / 180.0));
        }
        r.channels.append(c);
    }

    // 10 ms per sample matches the channel's 100 Hz. The interval is rounded to whole samples: 72
    // beats a minute give 833.3 ms, thus 83 samples, so the exact beats are those in truth.beats.
    PulseGenerator pulse(10.0);
    pulse.addRate(truth.beatsPerMinute, pulseN);
    truth.beats = pulse.beats();
    TestRecording::Channel ir = channel("pulsoxymeter infrared", "PIR", 100, 1, 2);
    for (double w : pulse.render(pulseN))
        ir.values.push_back(2000.0 + 800.0 * w);
    r.channels.append(ir);

    TestRecording::Channel light = channel("light", "Light", 10, 2, 1);
    // A ramp from 0 to 199 that starts again every 20 s.
    for (quint32 i = 0; i < r.packetCount; ++i)
        light.values.push_back(double(i % 200));
    r.channels.append(light);

    if (truthOut)
        *truthOut = truth;
    return r;
}

} // namespace ProcessingRecording
