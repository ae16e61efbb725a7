#ifndef DETECTIONPARAMS_H
#define DETECTIONPARAMS_H

// Detection thresholds a user would set in degrees, degrees per second and milliseconds,
// converted to the detector's sample units for a given sampling rate; they find the
// movements that EyeMovementGenerator plants.

#include "saccaderecords.h"

SaccadeDetectionParams typicalSaccadeParams(double rateHz);
BlinkDetectionParams typicalBlinkParams(double rateHz);

#endif // DETECTIONPARAMS_H
