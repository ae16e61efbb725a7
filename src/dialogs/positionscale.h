#ifndef POSITIONSCALE_H
#define POSITIONSCALE_H

// How a signal's plot shows the position of a point label. Labels store raw
// values; a plot that shows calibrated values shows (raw - offset) / factor
// in its unit, and a value typed in that unit is stored as value * factor +
// offset. The label editors show and take positions through this alone.

#include <QString>
#include <QVector>

class Plot;

class PositionScale
{
public:
    // Raw values, no unit.
    PositionScale() = default;
    PositionScale(double factor, double offset, const QString &unit);
    // What the plot shows now: calibrated values only while it uses its
    // calibration and has a factor to divide by.
    static PositionScale ofPlot(const Plot &plot);
    // The scale of a label's signal; raw for a signal outside the list.
    static PositionScale ofSignal(const QVector<PositionScale> &scales, uint signal);

    bool isCalibrated() const { return m_bCalibrated; }
    double shown(double raw) const;
    double raw(double shown) const;
    // The raw value of a point moved here from a signal shown with scale
    // from, where it was raw: it keeps the number shown, in this scale's
    // units (and its raw value where the scales are the same).
    double movedFrom(const PositionScale &from, double raw) const;
    QString unit() const { return m_sUnit; }
    // "[unit]" beside a field or a value; empty where the plot shows no unit.
    QString unitText() const;

    bool operator==(const PositionScale &other) const;
    bool operator!=(const PositionScale &other) const { return !(*this == other); }

private:
    bool m_bCalibrated = false;
    double m_fFactor = 1.0;
    double m_fOffset = 0.0;
    QString m_sUnit;
};

#endif // POSITIONSCALE_H
