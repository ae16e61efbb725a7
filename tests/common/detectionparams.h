#ifndef DETECTIONPARAMS_H
#define DETECTIONPARAMS_H

// Detection thresholds a user would set in degrees, degrees per second and milliseconds,
// converted to the detector's sample units for a given sampling rate; they find the
// movements that EyeMovementGenerator plants.

#include "saccaderecords.h"

#include <QMetaType>

SaccadeDetectionParams typicalSaccadeParams(double rateHz);
BlinkDetectionParams typicalBlinkParams(double rateHz);

// Records with every field given, in field order.
SaccadeDetectionParams saccadeParams(int local, int gap, int minTime, int maxTime, double initVel,
                                     double minSpeed, double minSlope, double minAmp,
                                     double maxAmp);
BlinkDetectionParams blinkParams(double peakVel1, double peakVel2, double minVel,
                                 int maxPeaksDistance, double minAmplitude, double minRelation,
                                 double maxRelation, int minDuration, int maxDuration);

// The records in QCOMPARE failures, every field in full.
char *toString(const SaccadeDetectionParams &params);
char *toString(const BlinkDetectionParams &params);

Q_DECLARE_METATYPE(SaccadeDetectionParams)
Q_DECLARE_METATYPE(BlinkDetectionParams)

#endif // DETECTIONPARAMS_H
