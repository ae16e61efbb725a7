#ifndef CURVESHARED_P_H
#define CURVESHARED_P_H

// What the x-y curve plot and the polar plot share: their curve and label
// lists addressed by ids, the pixel mapping of their conversions and hit
// tests, and the drawing of curves, labels and titles, also scaled for print.
// The bar and box charts use its look, title and print-scaling helpers.
// Internal to the library.

#include "curve.h"

#include <QList>
#include <QRect>
#include <QRegExp>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <limits>

class QHelpEvent;
class QPaintDevice;
class QPainter;
class QWheelEvent;
class QWidget;

namespace CurveShared {

// ---------------------------------------------------------------- id lists

// The first element with the id.
template<typename T> int indexOfID(const QList<T> &list, int id)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).id() == id)
            return i;
    return -1;
}

template<typename T> typename QList<T>::iterator iteratorOfID(QList<T> &list, int id)
{
    const int i = indexOfID(list, id);
    return i < 0 ? list.end() : list.begin() + i;
}

// The warning carries the index as %u.
template<typename T>
typename QList<T>::iterator iteratorAt(QList<T> &list, unsigned int index, const char *warning)
{
    if (index >= unsigned(list.size())) {
        qWarning(warning, index);
        return list.end();
    }
    return list.begin() + int(index);
}

template<typename T> typename QList<T>::iterator lastIterator(QList<T> &list)
{
    return list.isEmpty() ? list.end() : list.end() - 1;
}

// Moves the element with the id to the end (drawn on top); the warning
// carries the id as %d.
template<typename T> void moveToFront(QList<T> &list, int id, const char *warning)
{
    const int i = indexOfID(list, id);
    if (i < 0) {
        qWarning(warning, id);
        return;
    }
    list.append(list.at(i));
    list.removeAt(i);
}

template<typename T> bool removeID(QList<T> &list, int id, const char *warning)
{
    const int i = indexOfID(list, id);
    if (i < 0) {
        qWarning(warning, id);
        return false;
    }
    list.removeAt(i);
    return true;
}

// ---------------------------------------------------------------- look

QFont boldApplicationFont();
// Title font of the plot schemes: the application font, two points larger, bold.
QFont schemeTitleFont();
// Titles, lines and numbers of a disabled plot.
QColor disabledColor();
void setWindowColor(QWidget *widget, const QColor &color);
QColor windowColor(const QWidget *widget);

// ---------------------------------------------------------------- mapping

// Scale values to widget pixels and back through the factors of the last
// layout, as the conversions and the hit tests count them.
struct ScaleMapping
{
    QRect data;
    double hMin;
    double vMin;
    double hFactor;
    double vFactor;
    bool hInverted;
    bool vInverted;

    double toX(double v) const
    {
        return hInverted ? data.right() - (v - hMin) * hFactor : data.left() + (v - hMin) * hFactor;
    }
    double toY(double v) const
    {
        return vInverted ? data.top() + (v - vMin) * vFactor
                         : data.bottom() + 1 - (v - vMin) * vFactor;
    }
    double valueAtX(int x) const
    {
        return hInverted ? hMin + (data.right() - x) / hFactor : hMin + (x - data.left()) / hFactor;
    }
    double valueAtY(int y) const
    {
        return vInverted ? vMin + (y - data.top()) / vFactor
                         : vMin + (data.bottom() - y + 1) / vFactor;
    }
};

inline double dot(double ax, double ay, double bx, double by)
{
    return ax * bx + ay * by;
}

inline double squaredDistance(double x1, double y1, double x2, double y2)
{
    return dot(x1 - x2, y1 - y2, x1 - x2, y1 - y2);
}

// Squared distance from P to the segment AB.
inline double squaredSegmentDistance(double px, double py, double ax, double ay, double bx,
                                     double by)
{
    const double vx = bx - ax, vy = by - ay;
    const double c1 = dot(px - ax, py - ay, vx, vy);
    if (c1 <= 0.0)
        return squaredDistance(px, py, ax, ay);
    const double c2 = dot(vx, vy, vx, vy);
    if (c1 >= c2)
        return squaredDistance(px, py, bx, by);
    const double b = c1 / c2;
    return squaredDistance(px, py, ax + b * vx, ay + b * vy);
}

// The drawn curve nearest to (x, y) in scale units within the tolerance in
// pixels (negative: 10), measured to the whole polyline whatever the style;
// the earliest curve wins a tie. end() when none is near enough.
template<typename C>
typename QList<C>::iterator nearestCurve(QList<C> &curves, const ScaleMapping &m, double x,
                                         double y, double tolerance, const QString &nameFilter,
                                         bool onlyWithToolTips)
{
    if (tolerance < 0.0)
        tolerance = 10.0;
    const double t2 = tolerance * tolerance;
    double best = 2.0 * t2;
    auto result = curves.end();
    const QRegExp filter(nameFilter, Qt::CaseSensitive, QRegExp::RegExp);
    const double px = m.toX(x), py = m.toY(y);
    for (auto it = curves.begin(); it != curves.end(); ++it) {
        const Curve &c = *it;
        if (!c.draw() || c.data().isEmpty())
            continue;
        if (onlyWithToolTips && c.toolTip().isEmpty())
            continue;
        if (!nameFilter.isEmpty() && !filter.exactMatch(c.name()))
            continue;
        const QVector<QPointF> &pts = c.data();
        double ax = m.toX(pts.at(0).x()), ay = m.toY(pts.at(0).y());
        double d = squaredDistance(px, py, ax, ay);
        for (int i = 1; i < pts.size(); ++i) {
            const double bx = m.toX(pts.at(i).x()), by = m.toY(pts.at(i).y());
            const double s = squaredSegmentDistance(px, py, ax, ay, bx, by);
            if (s < d)
                d = s;
            ax = bx;
            ay = by;
        }
        if (d < best) {
            best = d;
            result = it;
        }
    }
    return best <= t2 ? result : curves.end();
}

// Shows a curve's tool tip at the help event, to hide when the mouse leaves
// 20 pixels around it; false for an empty text.
bool showCurveToolTip(QWidget *widget, const QHelpEvent *help, const QString &text);

// The dominant direction, as the classic one-axis wheel delta reported it.
int wheelDelta(const QWheelEvent *event);

// ---------------------------------------------------------------- drawing

// Truncation toward zero into the int range; values from the scale
// conversions may lie far outside the drawing for points off scale.
inline int truncPx(double v)
{
    if (!(v == v))
        return 0;
    const double lim = double(std::numeric_limits<int>::max() / 2);
    return int(qBound(-lim, v, lim));
}

// A width-to-height ratio the layouts can keep: at least 0.01, and finite
// (written so that NaN is refused too).
inline bool isKeptRatio(double ratio)
{
    return ratio >= 0.01 && ratio <= std::numeric_limits<double>::max();
}

// Shrinks the width or the height of a data area to the ratio: the height
// becomes the rounded width / ratio unless that is larger, and then the width
// the rounded height * ratio. An area without room (a side below 1) keeps its
// size, so a huge ratio on a tiny plot rounds nothing out of range.
void keepRatio(int &width, int &height, double ratio);

// Upper bound of grid steps a walk may visit: the layouts guarantee at least
// one pixel per step, so this never cuts a valid walk short, but it ends the
// walk when the values are too large to advance by one step.
int stepLimit(double range, double grid);

// Scale values to pixels of a data rectangle for drawing: the minimum on the
// first column (last when inverted) and last row (first when inverted), the
// maximum on the opposite edge, in doubles without rounding.
struct DrawMapping
{
    double hMin;
    double hRange;
    double vMin;
    double vRange;
    bool hInverted;
    bool vInverted;
};

// Draws a character with the centre of its glyph's bounding box on (x, y).
void drawGlyphCentred(QPainter &painter, double x, double y, QChar ch);

// How a character is centred on a point: on its glyph's bounding box, or
// in the box of its text line (advance width by line height).
enum class CharPlacement { GlyphBox, LineBox };

// Draws the curve in the data rectangle (clipped) and marks it valid; a
// null style character draws nullStyleChar. The buffer only grows.
void drawCurve(QPainter &painter, QRect data, Curve &curve, QVector<QPointF> &buffer,
               const DrawMapping &m, QChar nullStyleChar, CharPlacement placement);

// Draws the framed label with its top-left corner at its position and marks
// it valid.
void drawLabel(QPainter &painter, QRect data, CurvePlotLabel &label, const DrawMapping &m);

// The label's rectangle in widget pixels, its text measured as one line on
// the device; null for a hidden label or an empty text.
QRect labelRect(const CurvePlotLabel &label, QRect data, const DrawMapping &m,
                const QPaintDevice *device);

// A title centred in its rectangle, or reading upwards in it.
void drawTitleText(QPainter &painter, QRect rect, const QString &text, const QFont &font,
                   const QColor &color);
void drawUpwardTitleText(QPainter &painter, QRect rect, const QString &text, const QFont &font,
                         const QColor &color);

// ---------------------------------------------------------------- printing

// Print scale: the caller's factor above 1.001 scales fonts too; otherwise a
// device of higher resolution than the widget scales pixel widths only
// (point sizes already grow with the device).
struct PrintScale
{
    double f;
    bool fonts;
};

PrintScale printScale(const QPaintDevice *device, const QWidget *widget, double scale);

// A cosmetic pen becomes one scaled pixel.
QPen scaledPen(QPen pen, double f);
int scaledSize(int size, double f);
QFont scaledFont(QFont font, double f);

// Draws a curve with its pen, mark size and fonts scaled, then sets them
// back through the same setters.
template<typename C, typename Draw> void drawCurveScaled(C &c, const PrintScale &s, Draw draw)
{
    const QPen pen = c.pen();
    const int markSize = c.dataPointMarkSize();
    const QFont styleFont = c.styleFont(), markFont = c.dataPointMarkFont();
    c.setPen(scaledPen(pen, s.f));
    c.setDataPointMarkSize(scaledSize(markSize, s.f));
    if (s.fonts) {
        c.setStyleFont(scaledFont(styleFont, s.f));
        c.setDataPointMarkFont(scaledFont(markFont, s.f));
    }
    draw(c);
    c.setPen(pen);
    c.setDataPointMarkSize(markSize);
    c.setStyleFont(styleFont);
    c.setDataPointMarkFont(markFont);
}

// The same for a label's frame pen, margins and font.
template<typename L, typename Draw> void drawLabelScaled(L &l, const PrintScale &s, Draw draw)
{
    const QPen framePen = l.framePen();
    const QFont textFont = l.textFont();
    const int hm = l.horzMargin(), vm = l.vertMargin();
    l.setFramePen(scaledPen(framePen, s.f));
    l.setMargins(qRound(hm * s.f), qRound(vm * s.f));
    if (s.fonts)
        l.setTextFont(scaledFont(textFont, s.f));
    draw(l);
    l.setFramePen(framePen);
    l.setMargins(hm, vm);
    l.setTextFont(textFont);
}

} // namespace CurveShared

#endif // CURVESHARED_P_H
