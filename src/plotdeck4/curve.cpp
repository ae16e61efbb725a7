/*
 * Keeps the data and look of curves, plot labels, legend entries and colour schemes; nothing is
 * drawn here. Curves and labels carry m_valid, which their setters clear once something that shows
 * has changed. Curve setters for the look compare first, so that setting the same value again
 * leaves the flag alone. Legend entries have no such flag in their setters, which return the entry
 * itself so that calls can be chained. The schemes only fill in starting fonts, colours and pens.
 */
#include "curve.h"

#include "curveshared_p.h"

#include <QApplication>
#include <QtGlobal>
#include <cmath>

// The default pen of curves and legend samples: black, cosmetic, round ends.
static QPen defaultCurvePen()
{
    return QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---------------------------------------------------------------- Curve

Curve::Curve()
    : m_name(QStringLiteral("Line"))
    , m_pen(defaultCurvePen())
    , m_styleFont(QApplication::font())
    , m_dataPointMarkFont(QApplication::font())
{
}

// Takes any vector, an empty one too, and so cannot fail; the overload for tables refuses a count
// below 1.
bool Curve::setData(const QVector<QPointF> &points)
{
    m_data = points;
    m_valid = false;
    return true;
}

bool Curve::setData(const double *x, const double *y, int count)
{
    return setTables(x, y, count, "Curve::setData(...)");
}

// Joins two parallel tables, each of which must hold at least count values. On bad input it warns
// under the caller's name and keeps the earlier points and m_valid as they were.
bool Curve::setTables(const double *x, const double *y, int count, const char *caller)
{
    if (count < 1 || !x || !y) {
        qWarning("%s - invalid table size or null table pointers", caller);
        return false;
    }
    m_data.resize(count);
    for (int i = 0; i < count; ++i)
        m_data[i] = QPointF(x[i], y[i]);
    m_valid = false;
    return true;
}

void Curve::clearData()
{
    m_data.clear();
    m_valid = false;
}

namespace {

// Extremes of one coordinate of the finite points: lost points (NaN) and
// infinities have no place on a scale. Without a finite point 0..0, as for
// an empty curve.
template<typename Coordinate>
bool finiteRange(const QVector<QPointF> &points, Coordinate coordinate, double &min, double &max)
{
    // Set before the early return, so the caller gets 0..0 even when the result is false. Only an
    // empty curve returns false: one whose values are all NaN returns true with 0..0.
    min = max = 0.0;
    if (points.isEmpty())
        return false;
    bool seeded = false;
    for (const QPointF &p : points) {
        // Only the coordinate asked for is tested, so a point (2, NaN) still counts for the
        // horizontal range.
        const double v = coordinate(p);
        if (!std::isfinite(v))
            continue;
        // The first finite value starts both ends. Starting from the zeros above would pull 0 into
        // the range: 5 and 7 would give 0..7 instead of 5..7.
        if (!seeded) {
            min = max = v;
            seeded = true;
        }
        if (v < min)
            min = v;
        if (v > max)
            max = v;
    }
    return true;
}

} // namespace

bool Curve::horzRange(double &min, double &max) const
{
    return finiteRange(
        m_data, [](const QPointF &p) { return p.x(); }, min, max);
}

bool Curve::vertRange(double &min, double &max) const
{
    return finiteRange(
        m_data, [](const QPointF &p) { return p.y(); }, min, max);
}

void Curve::setDraw(bool draw)
{
    if (draw == m_draw)
        return;
    m_draw = draw;
    m_valid = false;
}

void Curve::setPen(const QPen &pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    // Curves are drawn with round ends whatever cap the caller's pen has; its other attributes
    // stay.
    m_pen.setCapStyle(Qt::RoundCap);
    m_valid = false;
}

// Goes through the three single setters, so the pen's cap and join survive and m_valid is cleared
// only if colour, width or style differs.
void Curve::setPen(const QColor &color, int width, Qt::PenStyle style)
{
    setPenColor(color);
    setPenWidth(width);
    setPenStyle(style);
}

void Curve::setPenColor(const QColor &color)
{
    if (m_pen.color() == color)
        return;
    m_pen.setColor(color);
    m_valid = false;
}

void Curve::setPenWidth(int width)
{
    if (m_pen.width() == width)
        return;
    m_pen.setWidth(width);
    m_valid = false;
}

void Curve::setPenStyle(Qt::PenStyle style)
{
    if (m_pen.style() == style)
        return;
    m_pen.setStyle(style);
    m_valid = false;
}

void Curve::setStyle(Style style, QChar ch, QFont font)
{
    // Character and font matter only to StyleChar. For another style that is already set, the call
    // returns here and the new character and font are not stored.
    if (style == m_style && (style != StyleChar || (ch == m_styleChar && font == m_styleFont)))
        return;
    m_styleChar = ch;
    m_style = style;
    m_styleFont = font;
    m_valid = false;
}

void Curve::setStyleFont(const QFont &font)
{
    if (font == m_styleFont)
        return;
    m_styleFont = font;
    // The font is kept for later use in any case, but it shows only in StyleChar, so otherwise the
    // flag can stay.
    if (m_style == StyleChar)
        m_valid = false;
}

// Switching on takes all four values and does nothing if they are already in force. Switching off
// ignores size, character and font, and the stored ones stay as they were.
void Curve::setDataPointMarks(bool on, int size, QChar ch, QFont font)
{
    if (on) {
        if (m_dataPointMarks && size == m_dataPointMarkSize && ch == m_dataPointMarkChar
            && font == m_dataPointMarkFont)
            return;
        m_dataPointMarkChar = ch;
        m_dataPointMarks = true;
        m_dataPointMarkSize = size;
        m_dataPointMarkFont = font;
        m_valid = false;
    } else if (m_dataPointMarks) {
        m_dataPointMarks = false;
        m_valid = false;
    }
}

void Curve::setDataPointMarkSize(int size)
{
    if (size == m_dataPointMarkSize)
        return;
    m_dataPointMarkSize = size;
    // With the marks off, the new size is stored but changes nothing visible, so m_valid is left
    // alone.
    if (m_dataPointMarks)
        m_valid = false;
}

void Curve::setDataPointMarkFont(const QFont &font)
{
    if (font == m_dataPointMarkFont)
        return;
    m_dataPointMarkFont = font;
    if (m_dataPointMarks)
        m_valid = false;
}

// ---------------------------------------------------------------- CurvePlotLabel

void CurvePlotLabel::setText(const QString &text)
{
    // Unlike the curve's look setters, this one does not compare: the same text again clears the
    // flag too. Of the label's setters, only those for shadow and draw check first.
    m_text = text;
    m_valid = false;
}

void CurvePlotLabel::setPosition(const QPointF &position)
{
    m_position = position;
    m_valid = false;
}

void CurvePlotLabel::setTextFont(const QFont &font)
{
    m_textFont = font;
    m_valid = false;
}

void CurvePlotLabel::setTextPen(const QPen &pen)
{
    m_textPen = pen;
    m_valid = false;
}

void CurvePlotLabel::setFramePen(const QPen &pen)
{
    m_framePen = pen;
    m_valid = false;
}

void CurvePlotLabel::setBackgroundBrush(const QBrush &brush)
{
    m_backgroundBrush = brush;
    m_valid = false;
}

void CurvePlotLabel::setHorzMargin(int margin)
{
    m_horzMargin = margin;
    m_valid = false;
}

void CurvePlotLabel::setVertMargin(int margin)
{
    m_vertMargin = margin;
    m_valid = false;
}

void CurvePlotLabel::setMargins(int horz, int vert)
{
    m_horzMargin = horz;
    m_vertMargin = vert;
    m_valid = false;
}

void CurvePlotLabel::setShadow(bool shadow)
{
    if (shadow == m_shadow)
        return;
    m_shadow = shadow;
    m_valid = false;
}

void CurvePlotLabel::setDraw(bool draw)
{
    if (draw == m_draw)
        return;
    m_draw = draw;
    m_valid = false;
}

// ---------------------------------------------------------------- CurvePlotLegendItem

CurvePlotLegendItem::CurvePlotLegendItem()
    : m_text(QStringLiteral("Legend item"))
    , m_pen(defaultCurvePen())
    , m_styleFont(QApplication::font())
    , m_dataPointMarkFont(QApplication::font())
{
}

// Each of these constructors hands over to the next shorter one and then sets what it adds, so
// anything not passed keeps the default constructor's value.
CurvePlotLegendItem::CurvePlotLegendItem(const QString &text)
    : CurvePlotLegendItem()
{
    m_text = text;
}

CurvePlotLegendItem::CurvePlotLegendItem(const QString &text, const QPen &pen)
    : CurvePlotLegendItem(text)
{
    m_pen = pen;
}

CurvePlotLegendItem::CurvePlotLegendItem(const QString &text, const QPen &pen, Curve::Style style)
    : CurvePlotLegendItem(text, pen)
{
    m_style = style;
}

CurvePlotLegendItem::CurvePlotLegendItem(const QString &text, const QPen &pen, Curve::Style style,
                                         const QChar &styleChar, const QFont &styleFont)
    : CurvePlotLegendItem(text, pen, style)
{
    m_styleChar = styleChar;
    m_styleFont = styleFont;
}

// Takes over the curve's look as it is at this moment; a later change to the curve does not reach
// the entry. The text comes from the caller, not from the curve's name.
CurvePlotLegendItem::CurvePlotLegendItem(const QString &text, const Curve &curve)
    : m_text(text)
    , m_pen(curve.pen())
    , m_style(curve.style())
    , m_styleChar(curve.styleChar())
    , m_styleFont(curve.styleFont())
    , m_dataPointsMarks(curve.dataPointMarks())
    , m_dataPointMarkSize(curve.dataPointMarkSize())
    , m_dataPointMarkChar(curve.dataPointMarkChar())
    , m_dataPointMarkFont(curve.dataPointMarkFont())
{
}

// Returning the entry allows item.setText(t).setPen(p) in one expression.
CurvePlotLegendItem &CurvePlotLegendItem::setText(const QString &text)
{
    m_text = text;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setPen(const QPen &pen)
{
    // The pen is kept as given, cap included, whereas Curve::setPen forces round ends.
    m_pen = pen;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setStyle(Curve::Style style)
{
    m_style = style;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setStyleChar(const QChar &ch)
{
    m_styleChar = ch;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setStyleFont(const QFont &font)
{
    m_styleFont = font;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setDataPointsMarks(bool on)
{
    m_dataPointsMarks = on;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setDataPointMarkSize(int size)
{
    m_dataPointMarkSize = size;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setDataPointMarkChar(const QChar &ch)
{
    m_dataPointMarkChar = ch;
    return *this;
}

CurvePlotLegendItem &CurvePlotLegendItem::setDataPointMarkFont(const QFont &font)
{
    m_dataPointMarkFont = font;
    return *this;
}

// ---------------------------------------------------------------- schemes

ChartScheme::ChartScheme()
    : m_title(CurveShared::schemeTitleFont())
    , m_axisTitle(CurveShared::boldApplicationFont())
    , m_axis(QApplication::font())
    , m_bkg(Qt::white)
    , m_frg(Qt::black)
    , m_grid(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin)
    , m_data(QBrush(Qt::gray), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
{
}

// The application's font is read once, on construction, so a later QApplication::setFont does not
// change a scheme that already exists.
CurvePlotScheme::CurvePlotScheme()
    : m_legend(QApplication::font())
{
}
