#ifndef PLOTPOINTS_P_H
#define PLOTPOINTS_P_H

#include "plot.h"

#include <cmath>

// Line simplification with its output streamed to a sink, so that the output
// (up to twice as long as the input) never overwrites points not yet read.
// Differences of integer points (exact in double for screen coordinates),
// comparisons in single precision.
template<typename Sink>
void simplifyPlotLineInto(const PlotPoint *p, int n, double tolerance, Sink &&out)
{
    if (n < 3) {
        for (int i = 0; i < n; ++i)
            out(p[i]);
        return;
    }
    const float tau = float(tolerance);
    const float farLimit = float((5 * tolerance) * (5 * tolerance));
    PlotPoint a = p[0];
    PlotPoint b = p[1];
    double dx = double(b.x) - a.x;
    double dy = double(b.y) - a.y;
    float limit = tau * fastSqrtInline(float(dx * dx + dy * dy));
    out(a);
    for (int i = 2; i < n - 1; ++i) {
        const PlotPoint q = p[i];
        const double qx = double(q.x) - a.x;
        const double qy = double(q.y) - a.y;
        const double cross = qx * dy - qy * dx;
        if (std::fabs(float(cross)) > limit || float(qx * qx + qy * qy) > farLimit) {
            out(b);
            out(q);
            a = b;
            dx = double(q.x) - b.x;
            dy = double(q.y) - b.y;
            limit = tau * fastSqrtInline(float(dx * dx + dy * dy));
        }
        b = q;
    }
    out(p[n - 1]);
}

#endif // PLOTPOINTS_P_H
