#ifndef CALIBRATIONSPANS_H
#define CALIBRATIONSPANS_H

// The arithmetic of the calibration dialog without its form: the spans
// between calibration points, their robust mean and deviation, and the
// factor in raw units per physical unit.

#include <QVector>

namespace CalibrationSpans {

enum Method {
    Sequence, // each point with the next one
    Independent // points in pairs: first with second, third with fourth, ...
};

struct Span
{
    double from = 0.0;
    double to = 0.0;
    double span = 0.0; // |to - from|
};

// Smaller ranges and spans count as none.
constexpr double MinimalRange = 0.00001;

// The spans of raw values in time order; an odd last value of the
// independent method is left out.
QVector<Span> spans(const QVector<double> &values, Method method);
// The mean span without the smallest and the largest one from three spans
// on; 0 without spans.
double meanSpan(const QVector<Span> &spans);
// The standard deviation of the spans around that mean; from four spans on
// without the terms of the smallest and the largest one.
double spanDeviation(const QVector<Span> &spans);
// Whether a row shows its own factor span / range.
bool rowHasFactor(const Span &span, double range, Method method);
// Whether mean span and range give a factor (mean span / range), a finite one.
bool hasFactor(double meanSpan, double range);

} // namespace CalibrationSpans

#endif // CALIBRATIONSPANS_H
