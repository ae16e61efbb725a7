#ifndef SACCADEDETECTOR_H
#define SACCADEDETECTOR_H

#include <QVector>

// Saccade and blink detection on eye-position signals. Works in samples: durations and
// distances are sample counts, velocities position units per sample.
class SaccadeDetector
{
public:
    // 11-point derivative: the same filter as velocityFilter.
    static bool derivative11(const QVector<double> &input, QVector<double> &output, bool absolute);
    // 15-point least-squares slope; needs 21 samples.
    static bool derivative15(const QVector<double> &input, QVector<double> &output, bool absolute);
};

#endif // SACCADEDETECTOR_H
