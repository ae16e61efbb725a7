#ifndef CALIBRATIONPOINT_H
#define CALIBRATIONPOINT_H

#include <QtGlobal>

// A marked calibration point: a point label of the plot plus where it lies.
struct CalibrationPoint
{
    uint labelId = 0;
    double time = 0.0; // seconds
    double rawValue = 0.0;
};

inline bool calibPointLessThan(const CalibrationPoint &a, const CalibrationPoint &b)
{
    return a.time < b.time;
}

#endif // CALIBRATIONPOINT_H
