#ifndef EYERECORDING_H
#define EYERECORDING_H

// Data files of given eye-position signals: positions in degrees (as the
// eye-movement generators render them) stored as int16 (or double) samples,
// with a calibration in the signal table or without one.

#include "eyemovementgenerator.h"
#include "testrecording.h"

#include <QByteArray>
#include <QVector>
#include <vector>

namespace EyeRecording {

struct Signal
{
    QByteArray name;
    std::vector<double> degrees;
    bool calibrated = true; // false: stored raw, the reader asks for a factor
    double factor = 100.0; // raw units per degree
    double offset = 0.0; // raw value of 0 degrees
    // Stored as doubles (degrees * factor + offset, unrounded; NaN, where
    // tracking was lost, kept) instead of int16.
    bool asDouble = false;
};

// The stored sample of a position: round(degrees * factor + offset) in int16.
qint16 raw(double degrees, double factor, double offset);
// The positions the file holds, back in degrees with the given factor and
// offset (what a correct reader gives after calibration).
std::vector<double> stored(const Signal &signal, double factor, double offset);
std::vector<double> stored(const Signal &signal);

// The signals as int16 channels of rateHz samples per second in packets of
// samplesPerPacket (0: a tenth of a second), enough packets for the longest;
// shorter signals repeat their last sample.
TestRecording::Recording recording(const QVector<Signal> &eyeSignals, quint32 rateHz,
                                   quint32 samplesPerPacket = 0);

// The four signals of a binocular recording under the right and left eye names.
QVector<Signal> binocular(const BinocularSignals &eyes);

} // namespace EyeRecording

#endif // EYERECORDING_H
