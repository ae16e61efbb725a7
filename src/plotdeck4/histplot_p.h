#ifndef HISTPLOT_P_H
#define HISTPLOT_P_H

// Helpers of the bar and box charts: pixel rounding that stays in range and
// the bodies of their series lists, instantiated in histplot.cpp and
// boxplot.cpp; look, title and print scaling come from the curve plots'
// helpers. Internal to the library.

#include "curveshared_p.h"
#include "histplotbase.h"

#include <QFont>
#include <QList>
#include <QPen>
#include <QString>

namespace HistPlotShared {

const int firstSeriesID = 1500;

// What the charts share with the curve and polar plots.
using CurveShared::boldApplicationFont;
using CurveShared::scaledPen;
using CurveShared::scaledSize;
using CurveShared::truncPx;
using CurveShared::wheelDelta;

// Rounding of pixel positions into a range that any later pixel arithmetic
// survives; values far off the scale land far outside the drawing, where the
// clip drops them.
int roundPx(double v);
double clampPx(double v);

// The lowest and highest of the values added. A value that is not a number
// stands for a missing one: it is left out, so that it neither empties nor
// shifts the range of the values that are there.
struct ValueSpan
{
    double min = 0.0;
    double max = 0.0;
    bool any = false;

    void add(double lo, double hi)
    {
        if (lo != lo || hi != hi)
            return;
        min = any ? qMin(min, lo) : lo;
        max = any ? qMax(max, hi) : hi;
        any = true;
    }
    // The span into min and max (0 and 0 without values); false without values.
    bool result(double &lo, double &hi) const
    {
        lo = min;
        hi = max;
        return any;
    }
};

} // namespace HistPlotShared

template<typename Series, typename LegendItem>
HistPlotSeries<Series, LegendItem>::HistPlotSeries(QWidget *widget, const char *className)
    : HistPlotBase(widget)
    , m_nNextSeriesID(HistPlotShared::firstSeriesID)
    , m_sClassName(className)
{
}

template<typename Series, typename LegendItem>
typename QList<Series>::iterator HistPlotSeries<Series, LegendItem>::hist(int id)
{
    const int i = indexFromID(id);
    return i < 0 ? m_listSeries.end() : m_listSeries.begin() + i;
}

template<typename Series, typename LegendItem>
typename QList<Series>::iterator HistPlotSeries<Series, LegendItem>::histAt(unsigned int index)
{
    if (index >= unsigned(m_listSeries.size())) {
        qWarning("%s::histAt(int) - invalid hist index (%u)", m_sClassName, index);
        return m_listSeries.end();
    }
    return m_listSeries.begin() + int(index);
}

template<typename Series, typename LegendItem>
int HistPlotSeries<Series, LegendItem>::indexFromID(int id) const
{
    for (int i = 0; i < m_listSeries.size(); ++i)
        if (m_listSeries.at(i).id() == id)
            return i;
    return -1;
}

template<typename Series, typename LegendItem>
int HistPlotSeries<Series, LegendItem>::appendSeries(const QString &name, const char *defaultName)
{
    Series series;
    series.setID(m_nNextSeriesID++);
    series.setName(name.isEmpty() ? QString::fromLatin1(defaultName).arg(series.id()) : name);
    m_listSeries.append(series);
    return series.id();
}

template<typename Series, typename LegendItem>
void HistPlotSeries<Series, LegendItem>::resetSeries(int count, const char *defaultName)
{
    m_listSeries.clear();
    m_nNextSeriesID = HistPlotShared::firstSeriesID;
    for (int i = 0; i < count; ++i)
        appendSeries(QString(), defaultName);
}

template<typename Series, typename LegendItem>
bool HistPlotSeries<Series, LegendItem>::removeSeries(int id, const char *warning)
{
    const int i = indexFromID(id);
    if (i < 0) {
        qWarning("%s", qPrintable(QString::fromLatin1(warning).arg(id)));
        return false;
    }
    m_listSeries.removeAt(i);
    return true;
}

template<typename Series, typename LegendItem>
int HistPlotSeries<Series, LegendItem>::visibleSeriesCount() const
{
    int n = 0;
    for (const Series &s : m_listSeries)
        if (s.visible())
            ++n;
    return n;
}

// The first visible series with data sets the range, the others widen it.
template<typename Series, typename LegendItem>
bool HistPlotSeries<Series, LegendItem>::visibleRange(bool flag, double &min, double &max) const
{
    HistPlotShared::ValueSpan span;
    for (const Series &s : m_listSeries) {
        double lo, hi;
        if (s.visible() && s.vertRange(lo, hi, flag))
            span.add(lo, hi);
    }
    return span.result(min, max);
}

#endif // HISTPLOT_P_H
