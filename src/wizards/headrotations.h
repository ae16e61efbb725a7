#ifndef HEADROTATIONS_H
#define HEADROTATIONS_H

// Head position integrated from a gyroscope's rotation velocity, and the head
// rotations found in it: bursts of speed that reach a peak velocity, bounded
// where the speed falls back to the zero velocity, of a minimum amplitude.

#include "analysisoptions.h"

#include <QList>
#include <QVector>

// One rotation found on one axis; sample numbers count from the signal's first.
struct HeadRotation
{
    int start = 0;
    int centre = 0; // start + duration / 2, rounded down
    int end = 0; // last sample of the rotation
    int duration = 0; // end - start, in samples
    double amplitude = 0.0; // deg, absolute position change from start to end
    double peakVelocity = 0.0; // deg/s, largest speed from start to end - 1
};

// Positions in deg, one per velocity sample (deg/s), by the trapezoid rule
// with dt seconds per sample; speeds of at most 1 deg/s count as rest. The
// first position is 0; an empty velocity gives an empty result.
QVector<double> integrateVelocity(const QVector<double> &velocity, double dt);

// The position that goes with the velocity sample for sample: the stored one
// when it has the velocity's length and rate, else the velocity integrated.
QVector<double> positionForVelocity(const QVector<double> &velocity, double velocityMSecs,
                                    const QVector<double> &position, double positionMSecs);

// The rotations in ascending time, none overlapping; a later one may start
// on the sample where the previous one ended. Short lost stretches of the
// velocity are bridged (bridgeHeadVelocityLoss); a longer one bounds a
// rotation and is no peak. The position is taken through positionForVelocity,
// so a stored position that does not match the velocity is never read past
// its end.
QList<HeadRotation> detectHeadRotations(const QVector<double> &velocity, double velocityMSecs,
                                        const QVector<double> &position, double positionMSecs,
                                        const AnalysisOptions &options);
// What detectHeadRotations holds at its height beside the velocity and the
// position it is given, in doubles per sample: the velocity's bridged copy, and
// a position integrated from it with its own bridged copy.
constexpr quint64 rotationSearchDoubles = 3;

#endif // HEADROTATIONS_H
