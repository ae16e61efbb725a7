#include "headrotations.h"

#include <QtMath>

namespace {

// Gyroscope noise around rest does not add up to a drift.
double deadBand(double velocity)
{
    return (velocity >= -1.0 && velocity <= 1.0) ? 0.0 : velocity;
}

} // namespace

QVector<double> integrateVelocity(const QVector<double> &velocity, double dt)
{
    QVector<double> position(velocity.size());
    if (velocity.isEmpty())
        return position;
    position[0] = 0.0;
    double previous = deadBand(velocity[0]);
    for (int i = 1; i < velocity.size(); ++i) {
        const double current = deadBand(velocity[i]);
        position[i] = position[i - 1] + (previous + current) / 2.0 * dt;
        previous = current;
    }
    return position;
}

QVector<double> positionForVelocity(const QVector<double> &velocity, double velocityMSecs,
                                    const QVector<double> &position, double positionMSecs)
{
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
    const QVector<double> position
        = positionForVelocity(velocity, velocityMSecs, storedPosition, positionMSecs);
    const double zero = options.zeroVelocity;
    const double peak = options.peakVelocity;
    const auto speed = [&velocity](int i) { return qAbs(velocity[i]); };

    int i = 0;
    while (i < n) {
        if (speed(i) < peak) {
            ++i;
            continue;
        }
        int start = i;
        while (start > 0 && speed(start) > zero)
            --start;
        int end = i + 1;
        while (end < n && speed(end) > zero)
            ++end;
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
            for (int k = start; k < end; ++k)
                r.peakVelocity = qMax(r.peakVelocity, speed(k));
            rotations.append(r);
        }
        i = end + 1;
    }
    return rotations;
}
