#ifndef SACCADEDETECTOR_H
#define SACCADEDETECTOR_H

#include "saccaderecords.h"

#include <QVector>

// Saccade and blink detection on eye-position signals of one signal, one eye or both eyes.
// Works in samples: durations and distances are sample counts, velocities position units
// per sample and accelerations position units per sample squared.
//
// The entry points refuse a `local` below 1 and signals of unequal length by returning no
// saccades (and, for the eye entries, an empty blink list).
class SaccadeDetector
{
public:
    SaccadeDetector();

    static QVector<VexaSaccade> detectOneSignal(const SaccadeDetectionParams &params,
                                                const QVector<double> &x);
    // Saccades of one eye in block 0; blinks of H or V replace the blink list, and saccades
    // overlapping a blink are dropped.
    static QVector<VexaSaccade> detectMonocular(const SaccadeDetectionParams &params,
                                                const BlinkDetectionParams &blinkParams,
                                                const QVector<double> &h, const QVector<double> &v,
                                                QVector<BlinkRecord> &blinks,
                                                bool blinksFromHorizontal);
    // Saccades seen in both eyes: block 1 the left eye, blocks 0 and 2 the right eye; blinks
    // of the right eye.
    static QVector<VexaSaccade>
    detectBinocular(const SaccadeDetectionParams &params, const BlinkDetectionParams &blinkParams,
                    const QVector<double> &leftH, const QVector<double> &leftV,
                    const QVector<double> &rightH, const QVector<double> &rightV,
                    QVector<BlinkRecord> &blinks, bool blinksFromHorizontal);

    // value * to / from.
    static double rescale(double value, double from, double to);

    // 11-point derivative: the same filter as velocityFilter.
    static bool derivative11(const QVector<double> &input, QVector<double> &output, bool absolute);
    // 15-point least-squares slope; needs 21 samples.
    static bool derivative15(const QVector<double> &input, QVector<double> &output, bool absolute);

    // The steps of the entry points, on this detector's parameters.
    QVector<VexaSaccade> detectSignal(const QVector<double> &x) const;
    QVector<VexaSaccade> detectEye(const QVector<double> &h, const QVector<double> &v) const;
    QVector<VexaSaccade> detectBothEyes(const SaccadeDetectionParams &params,
                                        const QVector<double> &leftH, const QVector<double> &leftV,
                                        const QVector<double> &rightH,
                                        const QVector<double> &rightV);
    QVector<BlinkRecord> detectBlinks(const QVector<double> &x) const;

    SaccadeDetectionParams saccadeParams;
    BlinkDetectionParams blinkParams;

private:
    class Tracks;
    // The onset and offset walks from a speed peak.
    int findSaccadeStart(int peak, Tracks &tracks) const;
    int findSaccadeEnd(int peak, Tracks &tracks) const;
    // Candidates of x (and y, for one eye) accepted by the thresholds, in order.
    QVector<VexaSaccade> search(Tracks &tracks, const double *x, const double *y) const;
};

#endif // SACCADEDETECTOR_H
