#ifndef MAINSEQUENCE_H
#define MAINSEQUENCE_H

// What the main sequence diagram shows, without its window: the points of a
// saccade list per eye, the axis ends, which curves each choice draws, the
// saccade nearest to a click, the pointer readout and the printed page.

#include "saccaderecords.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <array>
#include <functional>

namespace MainSequence {

// Vertical axis choice, as the ids of its radio buttons.
enum Axis { AxisPeakVelocity = 0, AxisDuration = 1 };
// Eye choice of binocular diagrams, as the ids of its radio buttons.
enum Eye { EyesBoth = 0, EyeLeft = 1, EyeRight = 2 };

// The twelve curves in drawing order; the selection curves lie on top.
enum CurveIndex {
    CurveVelocity,
    CurveDuration,
    CurveVelocityLeft,
    CurveDurationLeft,
    CurveVelocityRight,
    CurveDurationRight,
    CurveSelVelocity,
    CurveSelVelocityLeft,
    CurveSelVelocityRight,
    CurveSelDuration,
    CurveSelDurationLeft,
    CurveSelDurationRight,
    CurveCount
};

// The blocks a saccade shows: the left and right eye when binocular, else
// the first block.
QVector<int> shownBlocks(bool binocular);

// One point of a block: x is the absolute amplitude; y the peak velocity as
// stored or the duration in milliseconds. False when either is not a finite
// number (damaged records are left out, not drawn at infinity).
bool pointOf(const SaccadeEye &eye, Axis axis, double msPerSample, double *x, double *y);

// The points of one curve.
struct Table
{
    QVector<double> x;
    QVector<double> y;
};

// The data curves' points and the largest values over all of them (0 for
// none).
struct Diagram
{
    std::array<Table, 6> tables; // indexed by the data curves of CurveIndex
    double amplitudeMax = 0.0;
    double peakVelocityMax = 0.0;
    double durationMax = 0.0;
};

Diagram diagram(const QList<VexaSaccade> &saccades, bool binocular, double msPerSample);

// The data curve and selection curve of a block on an axis.
CurveIndex dataCurve(int block, Axis axis);
CurveIndex selectionCurve(int block, Axis axis);

// The range an axis is laid out for: the largest value, or 1 when no value
// lies above 0 (a range of 0 has no grid to round to).
double axisExtent(double maximum);
// The axis end: the extent rounded up to the grid step, so the axis ends on
// a grid line at or above the largest value.
double axisEnd(double extent, double gridStep);

// Draw flags of the twelve curves for an eye choice with either axis; false
// for an unknown eye choice, which leaves the flags as they are.
bool curvesDrawn(int eye, bool velocityAxis, std::array<bool, CurveCount> *drawn);

// The saccade whose point lies nearest to a widget position: every saccade
// in order, binocular ones with their right and then their left block
// whatever eye is shown; the first of equally near points wins. toWidget
// maps scale values to widget pixels.
struct Nearest
{
    int position = -1;
    qint64 squaredDistance = 0; // in pixels
};
Nearest nearest(const QList<VexaSaccade> &saccades, bool binocular, Axis axis, double msPerSample,
                const std::function<QPoint(double, double)> &toWidget, const QPoint &at);
// Whether a distance in pixels selects: below 3 mm at the resolution in
// dots per inch.
bool selects(qint64 squaredDistance, double dotsPerInch);

// The pointer readout "( x deg ; y unit )" for scale values inside the
// ranges (bounds included); empty outside them.
QString readout(double hx, double vy, double hMin, double hMax, double vMin, double vMax,
                Axis axis);

// Printed dot sizes and frame width, in printer dots: data dots 1 mm,
// selection dots 3 mm, frame dots per inch / 100 + 1.
int dataDots(int dotsPerInch);
int selectionDots(int dotsPerInch);
int frameWidth(int dotsPerInch);
// How much a curve plot widens its pens as it prints onto a device of
// deviceDpi from a screen of plotDpi (never less than 1).
double plotPrintScale(int deviceDpi, int plotDpi);
// Size of the screen dots: three times the pen's width, 3 for a cosmetic pen.
int screenDots(int penWidth);

// The printed page: three header lines, the third empty without an
// information text, and the plot below them down to the page height less
// the top margin.
struct PageLayout
{
    QRect saccadesLine;
    QRect dataLine;
    QRect informationLine;
    QRect plot;
};
PageLayout pageLayout(int marginLeft, int marginTop, int width, int pageHeight, int fontLineHeight,
                      bool withInformation);

} // namespace MainSequence

#endif // MAINSEQUENCE_H
