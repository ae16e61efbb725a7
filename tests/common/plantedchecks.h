#ifndef PLANTEDCHECKS_H
#define PLANTEDCHECKS_H

// Whether a detected saccade or blink is the one a generator planted, with
// the detector's usual spread: sample positions, amplitude in degrees and
// peak velocity in degrees per second.

#include "eyemovementgenerator.h"
#include "saccaderecords.h"

#include <QString>

// Empty when they match, else what differs.
QString plantedSaccadeMismatch(const SaccadeEye &found, const PlantedSaccade &planted,
                               double rateHz);
QString plantedBlinkMismatch(const BlinkRecord &found, const PlantedBlink &planted);

#endif // PLANTEDCHECKS_H
