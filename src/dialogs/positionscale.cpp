/*
 * Converts label positions between stored raw values and the numbers a plot shows, as a small
 * value object. shown() and raw() are inverse to each other, and movedFrom() chains them across
 * two scales.
 */
#include "positionscale.h"

#include "plotdeck4/plot.h"

PositionScale::PositionScale(double factor, double offset, const QString &unit)
    : m_bCalibrated(true)
    , m_fFactor(factor)
    , m_fOffset(offset)
    , m_sUnit(unit)
{
}

PositionScale PositionScale::ofPlot(const Plot &plot)
{
    if (!plot.calibUse() || plot.calibFactor() == 0.0)
        return PositionScale();
    return PositionScale(plot.calibFactor(), plot.calibOffset(), plot.calibUnit());
}

PositionScale PositionScale::ofSignal(const QVector<PositionScale> &scales, uint signal)
{
    return signal < uint(scales.size()) ? scales.at(int(signal)) : PositionScale();
}

double PositionScale::shown(double raw) const
{
    return m_bCalibrated ? (raw - m_fOffset) / m_fFactor : raw;
}

double PositionScale::raw(double shown) const
{
    return m_bCalibrated ? shown * m_fFactor + m_fOffset : shown;
}

double PositionScale::movedFrom(const PositionScale &from, double raw) const
{
    // From factor 2, offset 0 to factor 5, offset 1, raw 6 is shown as 3 and becomes raw 16. Equal
    // scales skip the round trip, which could add rounding errors.
    return from == *this ? raw : this->raw(from.shown(raw));
}

QString PositionScale::unitText() const
{
    return m_sUnit.isEmpty() ? QString() : QLatin1Char('[') + m_sUnit + QLatin1Char(']');
}

bool PositionScale::operator==(const PositionScale &other) const
{
    return m_bCalibrated == other.m_bCalibrated && m_fFactor == other.m_fFactor
        && m_fOffset == other.m_fOffset && m_sUnit == other.m_sUnit;
}
