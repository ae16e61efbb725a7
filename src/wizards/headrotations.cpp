/*
 * Turns head velocity into head position and picks single rotations out of it. The detection works
 * on a bridged copy of the velocity, gets a position for that copy, stored or integrated, and
 * scans once from left to right. A rotation's bounds come from the velocity alone; the position
 * only supplies its amplitude.
 */
#include "headrotations.h"

#include "headposition.h"
#include "lostsample.h"

#include <QtMath>

QVector<double> integrateVelocity(const QVector<double> &velocity, double dt)
{
    // Gyroscope noise around rest (within 1 deg/s) does not add up to a drift.
    return integrateHeadVelocity(velocity, 1.0 / dt, 1.0);
}

QVector<double> positionForVelocity(const QVector<double> &velocity, double velocityMSecs,
                                    const QVector<double> &position, double positionMSecs)
{
    // The periods are compared without a tolerance; the slightest difference means integrating
    // anew.
    if (position.size() == velocity.size() && positionMSecs == velocityMSecs)
        return position;
    return integrateVelocity(velocity, velocityMSecs / 1000.0);
}

QList<HeadRotation> detectHeadRotations(const QVector<double> &velocity, double velocityMSecs,
                                        const QVector<double> &storedPosition, double positionMSecs,
                                        const AnalysisOptions &options)
{
    QList<HeadRotation> rotations;
    const int n = velocity.size();
    if (n == 0)
        return rotations;
    // A short loss does not split a rotation (a copy only where there is one).
    QVector<double> bridged = velocity;
    bridgeHeadVelocityLoss(bridged, 1000.0 / velocityMSecs);
    const QVector<double> position
        = positionForVelocity(bridged, velocityMSecs, storedPosition, positionMSecs);
    const double zero = options.zeroVelocity;
    const double peak = options.peakVelocity;
    const double *v = bridged.constData();
    const auto lost = [v](int i) { return isLostSample(v[i]); };
    const auto speed = [v](int i) { return qAbs(v[i]); };

    int i = 0;
    while (i < n) {
        // A longer loss is no peak, and the walks stop at it.
        if (lost(i) || !(speed(i) >= peak)) {
            ++i;
            continue;
        }
        // The walks go out from the peak to the first sample at or below zero on each side. With
        // zero 5, peak 50 and speeds 2, 20, 60, 30, 4 they give start 0, end 4 and centre 2.
        int start = i;
        while (start > 0 && !lost(start) && speed(start) > zero)
            --start;
        int end = i + 1;
        while (end < n && !lost(end) && speed(end) > zero)
            ++end;
        // A burst still running at the last sample ends there, as n has no position.
        if (end >= n)
            end = n - 1;

        const double amplitude = qAbs(position[end] - position[start]);
        if (amplitude >= options.minimumAmplitude) {
            HeadRotation r;
            r.start = start;
            r.end = end;
            r.duration = end - start;
            r.centre = start + r.duration / 2;
            r.amplitude = amplitude;
            for (int k = start; k < end; ++k) {
                // The backward walk may have stopped on a lost sample, so start can hold no value.
                if (!lost(k))
                    r.peakVelocity = qMax(r.peakVelocity, speed(k));
            }
            rotations.append(r);
        }
        i = end + 1;
    }
    return rotations;
}
