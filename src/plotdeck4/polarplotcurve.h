#ifndef POLARPLOTCURVE_H
#define POLARPLOTCURVE_H

#include "curve.h"
#include "plotdeck4_global.h"

// One data series of a PolarPlot: x-y points in the plot's one scale unit
// and the look they are drawn with; the same value and rules as a curve of
// the x-y chart.
class PLOTDECK4_EXPORT PolarPlotCurve : public Curve
{
public:
    PolarPlotCurve() = default;
    PolarPlotCurve(const PolarPlotCurve &other) = default;
    PolarPlotCurve &operator=(const PolarPlotCurve &other) = default;
    ~PolarPlotCurve() = default;

    using Curve::setData;
    bool setData(const double *x, const double *y, int n)
    {
        return setTables(x, y, n, "PolarPlotCurve::setData(...)");
    }
};

// A framed text pinned with its top-left corner to a point in scale units.
class PLOTDECK4_EXPORT PolarPlotLabel : public CurvePlotLabel
{
public:
    PolarPlotLabel() = default;
    PolarPlotLabel(const PolarPlotLabel &other) = default;
    PolarPlotLabel &operator=(const PolarPlotLabel &other) = default;
    ~PolarPlotLabel() = default;
};

// Fonts, colours and pens a client keeps and applies to its polar plots.
class PLOTDECK4_EXPORT PolarPlotScheme : public ChartScheme
{
public:
    PolarPlotScheme() = default;
    PolarPlotScheme(const PolarPlotScheme &other) = default;
    PolarPlotScheme &operator=(const PolarPlotScheme &other) = default;
    ~PolarPlotScheme() = default;
};

#endif // POLARPLOTCURVE_H
