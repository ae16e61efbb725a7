#ifndef PLOTPOINTS_H
#define PLOTPOINTS_H

#include "plot.h"
#include "plotdeck4_global.h"

#include <QVector>

// Fast drawing of long signals: the screen points of one plot are thinned (drawn
// as points) or simplified (drawn as lines) before they reach the painter.

// Keeps the first point and every point farther than tolerance pixels from the
// last kept one; works in place and returns the number of kept points.
PLOTDECK4_EXPORT int thinPlotPoints(PlotPoint *points, int count, double tolerance);

// The simplified polyline of points: runs that stay within tolerance pixels of
// the line through their anchor collapse to their ends. Fewer than three points
// come back unchanged.
PLOTDECK4_EXPORT QVector<PlotPoint> simplifyPlotLine(const QVector<PlotPoint> &points,
                                                     double tolerance);

#endif // PLOTPOINTS_H
