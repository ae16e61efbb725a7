#ifndef LED_P_H
#define LED_P_H

// The look the lamp shares with the visual target: the dark shade a single
// colour gets, the glassy gradient and the grey of a disabled indicator.

#include <QColor>
#include <QRadialGradient>

namespace IndicatorLook {

// The dark colour made from a single colour: its HSV value divided by three.
inline QColor darkShade(const QColor &color)
{
    return color.darker(300);
}

// Light near the centre, full colour three quarters of the side away.
inline QRadialGradient glassGradient(const QPointF &centre, qreal side, const QColor &color)
{
    QRadialGradient gradient(centre, 0.75 * side);
    gradient.setColorAt(0.0, color.lighter(170));
    gradient.setColorAt(1.0, color);
    return gradient;
}

inline QColor disabledOutline()
{
    return QColor(Qt::darkGray);
}

inline QColor disabledFill()
{
    return QColor(Qt::lightGray);
}

} // namespace IndicatorLook

#endif // LED_P_H
