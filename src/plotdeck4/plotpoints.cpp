#include "plotpoints.h"

#include "plotpoints_p.h"

int thinPlotPoints(PlotPoint *points, int count, double tolerance)
{
    if (count < 1)
        return 0;
    const double limit = tolerance * tolerance;
    int kept = 1;
    PlotPoint last = points[0];
    for (int i = 1; i < count; ++i) {
        const double dx = double(points[i].x) - last.x;
        const double dy = double(points[i].y) - last.y;
        if (dx * dx + dy * dy > limit) {
            last = points[i];
            points[kept++] = last;
        }
    }
    return kept;
}

QVector<PlotPoint> simplifyPlotLine(const QVector<PlotPoint> &points, double tolerance)
{
    QVector<PlotPoint> out;
    out.reserve(points.size());
    simplifyPlotLineInto(points.constData(), points.size(), tolerance,
                         [&out](const PlotPoint &p) { out.append(p); });
    return out;
}
