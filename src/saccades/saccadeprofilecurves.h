#ifndef SACCADEPROFILECURVES_H
#define SACCADEPROFILECURVES_H

// What the saccade profile window draws, without its window: the curves of
// one eye of one saccade moved to the saccade's start, and the ranges and
// grid steps of the four plot kinds.

#include "saccaderecords.h"

#include <QVector>
#include <array>

namespace SaccadeProfileCurves {

// Plot kinds, in tab order.
enum Kind { Position = 0, Velocity = 1, Phase = 2, XY = 3, KindCount = 4 };

// A grid step of 1, 2 or 5 times a power of ten that cuts the range into 7
// to 17.5 steps. A range that is not a positive number (no saccade moves)
// gets the step 1, so that no grid is laid out with a step of 0.
double niceGridStep(double range);
// x rounded up (away from zero for positive x) to a multiple of step; x
// itself when the quotient does not fit a 32-bit integer.
double upToStep(double x, double step);

// The four curves of one eye of one saccade, indexed by Kind.
struct EyeCurves
{
    std::array<QVector<double>, KindCount> x;
    std::array<QVector<double>, KindCount> y;
    int samples = 0; // samples drawn
    double displacementMax = 0.0;
    double speedMax = 0.0;
};

// The samples start..end of a saccade that lie inside vectors of the given
// length; first > last when none does.
struct SampleRange
{
    int first = 0;
    int last = -1;
    int count() const { return last >= first ? last - first + 1 : 0; }
};
SampleRange clippedRange(const SaccadeEye &eye, int length);

// One eye from its positions and velocities: radial displacement and radial
// speed relative to the first sample, time shifted by offset samples.
EyeCurves eyeCurves(const SaccadeEye &eye, int offset, double msPerSample, const QVector<double> &h,
                    const QVector<double> &v, const QVector<double> &hv,
                    const QVector<double> &vv);
// One signal: the displacement normalised to rise from 0 whatever the
// saccade's direction, the signed velocity, and the signed position change
// on a flat XY line.
EyeCurves oneSignalCurves(const SaccadeEye &eye, double msPerSample, const QVector<double> &p,
                          const QVector<double> &pv);

// The offsets that give both eyes of a binocular saccade their time origin
// at the earlier start.
struct EyeOffsets
{
    int left = 0;
    int right = 0;
};
EyeOffsets eyeOffsets(const SaccadeEye &left, const SaccadeEye &right);

struct Axis
{
    double min = 0.0;
    double max = 0.0;
    double grid = 1.0;
};
struct PlotRanges
{
    Axis horz;
    Axis vert;
};
// The ranges of the four kinds for the longest saccade T (ms), the largest
// displacement R and the largest speed W: one grid step below zero up to
// the extent rounded up to the step (to 0 for an extent that is not
// positive); XY symmetric about 0 on both axes.
std::array<PlotRanges, KindCount> ranges(double T, double R, double W);

} // namespace SaccadeProfileCurves

#endif // SACCADEPROFILECURVES_H
