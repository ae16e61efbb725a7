/*
 * Converts eye positions in degrees into recordings with raw samples and computes what a reader
 * should get back from them. Both paths use the same rounding, so expected values carry the loss
 * of int16 storage. The binocular helper names the four signals that are then passed on to become
 * channels.
 */
#include "eyerecording.h"

#include <QtGlobal>
#include <cmath>

namespace EyeRecording {

qint16 raw(double degrees, double factor, double offset)
{
    // Clamped before the cast, since converting an out-of-range double is undefined: 400 degrees
    // at factor 100 gives 32767.
    return qint16(qBound(-32768.0, std::round(degrees * factor + offset), 32767.0));
}

std::vector<double> stored(const Signal &signal, double factor, double offset)
{
    std::vector<double> out;
    out.reserve(signal.degrees.size());
    // Samples are made with the signal's own calibration but read back with the given one: 1.234
    // at factor 100 is stored as 123 and read with factor 50 as 2.46. The factor must not be 0.
    for (double d : signal.degrees)
        out.push_back((raw(d, signal.factor, signal.offset) - offset) / factor);
    return out;
}

std::vector<double> stored(const Signal &signal)
{
    return stored(signal, signal.factor, signal.offset);
}

TestRecording::Recording recording(const QVector<Signal> &eyeSignals, quint32 rateHz,
                                   quint32 samplesPerPacket)
{
    // Below 10 Hz the division gives 0, so a packet holds at least one sample.
    const quint32 perPacket = samplesPerPacket > 0 ? samplesPerPacket : qMax(1u, rateHz / 10);
    TestRecording::Recording r;
    r.description = "Generated eye movements";
    for (const Signal &s : eyeSignals) {
        std::vector<double> values;
        values.reserve(s.degrees.size());
        for (double d : s.degrees)
            values.push_back(s.asDouble ? d * s.factor + s.offset : raw(d, s.factor, s.offset));
        TestRecording::Channel c
            = TestRecording::valueChannel(s.name.constData(), rateHz, 1000, s.asDouble ? 3 : 1,
                                          perPacket, s.asDouble ? 8 : 2, std::move(values));
        c.unit = s.calibrated ? "deg" : "";
        c.calibrated = s.calibrated;
        c.factor = s.factor;
        c.offset = s.offset;
        r.channels.append(c);
    }
    // Needs the finished channel list, as the count is worked out from the recording.
    r.packetCount = TestRecording::packetsFor(r);
    return r;
}

QVector<Signal> binocular(const BinocularSignals &eyes)
{
    Signal rh, rv, lh, lv;
    rh.name = "right eye - horizontal";
    rh.degrees = eyes.right.h;
    rv.name = "right eye - vertical";
    rv.degrees = eyes.right.v;
    lh.name = "left eye - horizontal";
    lh.degrees = eyes.left.h;
    lv.name = "left eye - vertical";
    lv.degrees = eyes.left.v;
    return {rh, rv, lh, lv};
}

} // namespace EyeRecording
