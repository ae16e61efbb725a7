/*
 * Supplies the default look, the comparison of two schemes and the text forms of the three enums.
 * Each enum has a pair of functions that must agree on their words, so a known value survives
 * being written and read back. Unknown text is read as the value the constructor also sets: lines,
 * time or seconds.
 */
#include "multiplotscheme.h"

#include <QApplication>

// The application font is copied at construction and does not follow later changes to it. The grid
// pen's width of 0 makes it cosmetic: one pixel wide under any painter scaling.
MultiPlotScheme::MultiPlotScheme()
    : m_sName(QStringLiteral("Default MultiPlot scheme"))
    , m_font(QApplication::font())
    , m_crBkg(Qt::white)
    , m_penFrg(QBrush(Qt::black), 1)
    , m_penData(QBrush(Qt::blue), 1)
    , m_penGrid(QBrush(QColor(200, 200, 200)), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_penMarker(QBrush(Qt::magenta), 1)
    , m_penPointer(QBrush(Qt::red), 1)
    , m_eDrawStyle(DrawLines)
    , m_bDrawHorzGrid(true)
    , m_bDrawVertGrid(true)
    , m_eHorzUnitType(UnitTime)
    , m_eHorzTimeStyle(TimeSeconds)
{
}

bool MultiPlotScheme::operator==(const MultiPlotScheme &other) const
{
    // The name counts as well, so two schemes that look alike but are named differently are
    // unequal. A new field has to be added here, or changes to it go unnoticed.
    return m_sName == other.m_sName && m_font == other.m_font && m_crBkg == other.m_crBkg
        && m_penFrg == other.m_penFrg && m_penData == other.m_penData
        && m_penGrid == other.m_penGrid && m_penMarker == other.m_penMarker
        && m_penPointer == other.m_penPointer && m_eDrawStyle == other.m_eDrawStyle
        && m_bDrawHorzGrid == other.m_bDrawHorzGrid && m_bDrawVertGrid == other.m_bDrawVertGrid
        && m_eHorzUnitType == other.m_eHorzUnitType && m_eHorzTimeStyle == other.m_eHorzTimeStyle;
}

QString MultiPlotScheme::drawStyleString(DrawStyle style)
{
    switch (style) {
    case DrawPoints:
        return QStringLiteral("points");
    case DrawLines:
        return QStringLiteral("lines");
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return QStringLiteral("UNKNOWN DRAW STYLE");
}

MultiPlotScheme::DrawStyle MultiPlotScheme::drawStyleFromString(const QString &text)
{
    // The match is exact and case-sensitive: "Points" gives DrawLines.
    return text == QLatin1String("points") ? DrawPoints : DrawLines;
}

QString MultiPlotScheme::horzUnitTypeString(UnitType type)
{
    switch (type) {
    case UnitTime:
        return QStringLiteral("time");
    case UnitNumber:
        return QStringLiteral("number");
    }
    return QStringLiteral("UNKNOWN HORZ UNIT TYPE");
}

MultiPlotScheme::UnitType MultiPlotScheme::horzUnitTypeFromString(const QString &text)
{
    return text == QLatin1String("number") ? UnitNumber : UnitTime;
}

QString MultiPlotScheme::horzTimeStyleString(TimeStyle style)
{
    switch (style) {
    case TimeMiliseconds:
        return QStringLiteral("miliseconds");
    case TimeSeconds:
        return QStringLiteral("seconds");
    case TimeMinutes:
        return QStringLiteral("minutes");
    case TimeHours:
        return QStringLiteral("hours");
    }
    return QStringLiteral("UNKNOWN HORIZONTAL TIME STYLE");
}

MultiPlotScheme::TimeStyle MultiPlotScheme::horzTimeStyleFromString(const QString &text)
{
    // Must stay spelled as horzTimeStyleString writes it; otherwise stored milliseconds would come
    // back as seconds.
    if (text == QLatin1String("miliseconds"))
        return TimeMiliseconds;
    if (text == QLatin1String("minutes"))
        return TimeMinutes;
    if (text == QLatin1String("hours"))
        return TimeHours;
    // "seconds" has no test of its own and arrives here together with unknown text.
    return TimeSeconds;
}
