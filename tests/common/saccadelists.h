#ifndef SACCADELISTS_H
#define SACCADELISTS_H

// Saccade records with chosen figures, as a saccade file or a detection run
// hands them to the Saccades browser's dialogs, and long lists of plausible
// saccades for benchmarks.

#include "saccaderecords.h"

#include <QList>
#include <QMetaType>
#include <QVector>

// The four figures of one eye block that the diagrams and statistics read.
struct EyeFigures
{
    int duration = 0; // samples
    int fixation = 0; // samples
    double amplitude = 0.0; // degrees, with its sign
    double peakVelocity = 0.0; // degrees per second
};

// One-signal or monocular detection: block 0 only; the other blocks hold
// figures of their own, so a reader of the wrong block is caught.
VexaSaccade singleSaccade(const EyeFigures &eye);
// Binocular detection: the left and right blocks; block 0 a copy of the right.
VexaSaccade binocularSaccade(const EyeFigures &left, const EyeFigures &right);

// A saccade of start to end (samples) in every block with the fixation
// given; the left block shifted by leftShift samples, so that a reader of
// the wrong block shows.
VexaSaccade saccadeSpan(int start, int end, int fixation = 0, int leftShift = 0);

// count saccades whose amplitude, duration and peak velocity follow the main
// sequence with some scatter, the same for the same seed.
QList<VexaSaccade> mainSequenceSaccades(int count, bool binocular, double rateHz, quint32 seed);

Q_DECLARE_METATYPE(EyeFigures)
Q_DECLARE_METATYPE(VexaSaccade)

#endif // SACCADELISTS_H
