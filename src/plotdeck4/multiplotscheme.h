/*
 * Declares a plain value class that carries fonts, colours, pens and drawing options together.
 * Setters store what they are given without checks or notification, so whoever holds a scheme has
 * to repaint after changing it. The static functions translate the enums to text and back without
 * needing an object.
 */
#ifndef MULTIPLOTSCHEME_H
#define MULTIPLOTSCHEME_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

// The look of a MultiPlot as one named, comparable value.
class PLOTDECK4_EXPORT MultiPlotScheme
{
public:
    enum DrawStyle { DrawPoints = 0, DrawLines = 1 };
    enum UnitType { UnitTime = 0, UnitNumber = 1 };
    enum TimeStyle { TimeMiliseconds = 0, TimeSeconds = 1, TimeMinutes = 2, TimeHours = 3 };

    MultiPlotScheme();
    // Memberwise copying is enough: the Qt members are values themselves, so a changed copy leaves
    // its source alone.
    MultiPlotScheme(const MultiPlotScheme &other) = default;
    MultiPlotScheme &operator=(const MultiPlotScheme &other) = default;
    ~MultiPlotScheme() = default;

    bool operator==(const MultiPlotScheme &other) const;
    // Built on operator==, so the two cannot disagree.
    bool operator!=(const MultiPlotScheme &other) const { return !(*this == other); }

    QString name() const { return m_sName; }
    void setName(const QString &name) { m_sName = name; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor bkg() const { return m_crBkg; }
    void setBkg(const QColor &color) { m_crBkg = color; }
    // Pens are returned by value; changing the result has no effect until it is passed to the
    // setter.
    QPen frg() const { return m_penFrg; }
    void setFrg(const QPen &pen) { m_penFrg = pen; }
    QPen data() const { return m_penData; }
    void setData(const QPen &pen) { m_penData = pen; }
    QPen grid() const { return m_penGrid; }
    void setGrid(const QPen &pen) { m_penGrid = pen; }
    // For label markers only the width, style and caps count, as each label brings its own colour.
    QPen marker() const { return m_penMarker; }
    void setMarker(const QPen &pen) { m_penMarker = pen; }
    // Its colour also fills the info box and the selection band, and the box's text is written in
    // bkg().
    QPen pointer() const { return m_penPointer; }
    void setPointer(const QPen &pen) { m_penPointer = pen; }
    DrawStyle drawStyle() const { return m_eDrawStyle; }
    void setDrawStyle(DrawStyle style) { m_eDrawStyle = style; }
    bool drawHorzGrid() const { return m_bDrawHorzGrid; }
    void setDrawHorzGrid(bool on) { m_bDrawHorzGrid = on; }
    bool drawVertGrid() const { return m_bDrawVertGrid; }
    void setDrawVertGrid(bool on) { m_bDrawVertGrid = on; }
    UnitType horzUnitType() const { return m_eHorzUnitType; }
    void setHorzUnitType(UnitType type) { m_eHorzUnitType = type; }
    TimeStyle horzTimeStyle() const { return m_eHorzTimeStyle; }
    void setHorzTimeStyle(TimeStyle style) { m_eHorzTimeStyle = style; }

    // String forms kept in settings files.
    static QString drawStyleString(DrawStyle style);
    // Text that is not recognised gives a default and no error, as with the other two readers.
    static DrawStyle drawStyleFromString(const QString &text);
    static QString horzUnitTypeString(UnitType type);
    static UnitType horzUnitTypeFromString(const QString &text);
    static QString horzTimeStyleString(TimeStyle style);
    static TimeStyle horzTimeStyleFromString(const QString &text);

private:
    // Members are initialised in this order, which the constructor's list follows; keep the two in
    // step when adding one.
    QString m_sName;
    QFont m_font;
    QColor m_crBkg;
    QPen m_penFrg;
    QPen m_penData;
    QPen m_penGrid;
    QPen m_penMarker;
    QPen m_penPointer;
    DrawStyle m_eDrawStyle;
    bool m_bDrawHorzGrid;
    bool m_bDrawVertGrid;
    UnitType m_eHorzUnitType;
    TimeStyle m_eHorzTimeStyle;
};

#endif // MULTIPLOTSCHEME_H
