#ifndef EYESIGNALMEMORY_H
#define EYESIGNALMEMORY_H

// Whether the Saccades browser has the memory for the eye signals it is
// about to load, asked before the loader makes room for them.

#include "eyesignaltrack.h"

#include <QList>
#include <QString>

class MemoryReservation;
class VexaHeader;

// The bytes the eye tracks take once loaded: a position and a velocity
// track of doubles for each position slot read (slot 0; slot 2 when it has
// a signal; slots 4 and 6 when both have one), as long as slot 0's signal,
// and a few MB besides (the reading, its worker and the view).
quint64 eyeSignalBytes(const QList<EyeSignalTrack> &tracks, const VexaHeader &header);

// What Detect holds at its height beyond what the window held before: the
// tracks, and the detection's lists of the saccades it is prepared to find
// in them (DetectionRun::expectedSaccades).
quint64 detectBytes(const QList<EyeSignalTrack> &tracks, const VexaHeader &header);

// Empty when `bytes` are there, and then `reservation` holds them until the
// caller has loaded the tracks; else the message to show, with the figures
// and what would help.
QString reserveEyeSignalMemory(MemoryReservation &reservation, quint64 bytes);

#endif // EYESIGNALMEMORY_H
