/*
 * Whole-array front ends to the batch-fed reductions: each call makes a reducer of its own, so no
 * state carries over from one line to the next.
 */
#include "plotpoints.h"

#include "plotpoints_p.h"

int thinPlotPoints(PlotPoint *points, int count, double tolerance)
{
    if (count < 1)
        return 0;
    return PointThinner(tolerance).push(points, count);
}

QVector<PlotPoint> simplifyPlotLine(const QVector<PlotPoint> &points, double tolerance)
{
    QVector<PlotPoint> out;
    out.reserve(points.size());
    simplifyPlotLineInto(points.constData(), points.size(), tolerance,
                         [&out](const PlotPoint &p) { out.append(p); });
    return out;
}
