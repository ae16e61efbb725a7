/*
 * Turns curve points and label positions in scale units into pixels and paints them, along with
 * the titles, colours and print scaling that go with them. drawCurve maps a whole curve into a
 * buffer supplied by the caller and hands it to QPainter in runs of finite points, while drawLabel
 * sends a single position through the same transform. labelRect works out a label's place on its
 * own in whole pixels, so a change to the placement in drawLabel has to be matched there. Nothing
 * is kept between calls: the functions that set pens, fonts or clips save the painter and restore
 * it before they return, and the scaling helpers return changed copies.
 */
#include "curveshared_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <limits>

namespace CurveShared {

QFont boldApplicationFont()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    return font;
}

QFont schemeTitleFont()
{
    QFont font = boldApplicationFont();
    // A font sized in pixels reports a point size of -1, so its pixel size is enlarged instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + 2);
    else
        font.setPixelSize(font.pixelSize() + 2);
    return font;
}

QColor disabledColor()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

void setWindowColor(QWidget *widget, const QColor &color)
{
    // The Disabled group keeps its own window brush. windowColor reads the Active group, so it
    // returns the colour set here.
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Active, QPalette::Window, QBrush(color));
    pal.setBrush(QPalette::Inactive, QPalette::Window, QBrush(color));
    widget->setPalette(pal);
}

QColor windowColor(const QWidget *widget)
{
    return widget->palette().brush(QPalette::Active, QPalette::Window).color();
}

bool showCurveToolTip(QWidget *widget, const QHelpEvent *help, const QString &text)
{
    if (text.isEmpty())
        return false;
    const QPoint pos = help->pos();
    // The tip is placed in global coordinates, but the rectangle that keeps it open is in the
    // widget's own, which is why both positions of the event are used.
    QToolTip::showText(help->globalPos(), text, widget, QRect(pos.x() - 20, pos.y() - 20, 40, 40));
    return true;
}

int wheelDelta(const QWheelEvent *event)
{
    const QPoint a = event->angleDelta();
    // The sign is kept and a tie goes to the vertical axis: (-120, 30) gives -120, (50, 50) gives
    // the y value.
    return qAbs(a.x()) > qAbs(a.y()) ? a.x() : a.y();
}

int stepLimit(double range, double grid)
{
    const double n = range / grid;
    // The comparison comes before the cast, so a quotient too large for int, or a NaN, takes the
    // fixed bound. A range of 10 with a grid of 2.5 gives 4 + 4 = 8 steps.
    return n < 1e7 ? int(n) + 4 : 10000004;
}

void keepRatio(int &width, int &height, double ratio)
{
    if (width < 1 || height < 1 || !isKeptRatio(ratio))
        return;
    // At most 100 times the width, and qRound(h) > height exactly when this holds.
    const double h = width / ratio;
    // With ratio 2, an area of 400 by 300 has h = 200 and becomes 400 by 200. One of 400 by 100
    // cannot reach h = 200, so it becomes 200 by 100.
    if (h >= height + 0.5)
        width = qRound(height * ratio); // below width
    else
        height = qRound(h);
}

void drawGlyphCentred(QPainter &painter, double x, double y, QChar ch)
{
    const QRect br = painter.fontMetrics().boundingRect(ch);
    // drawText takes the left end of the baseline, so the text starts half a width to the left and
    // its baseline lies half a height below y. The halves are integer divisions: a width of 9
    // shifts by 4.
    painter.drawText(QPointF(x - br.width() / 2, y + br.height() / 2), QString(ch));
}

namespace {

// The character at every point, centred as the placement says.
void drawCharAtPoints(QPainter &p, const QPointF *pts, int n, QChar ch, CharPlacement placement)
{
    if (placement == CharPlacement::GlyphBox) {
        for (int i = 0; i < n; ++i)
            drawGlyphCentred(p, pts[i].x(), pts[i].y(), ch);
        return;
    }
    const QString text(ch);
    // The line box is measured once near the origin and then moved to each point. It depends on
    // the painter's current font, so the font must be set before this function is called.
    const QRectF box = p.boundingRect(QRectF(0, 0, 1, 1), Qt::AlignCenter, text);
    for (int i = 0; i < n; ++i)
        p.drawText(box.translated(pts[i]), Qt::AlignCenter, text);
}

// Pixels per unit and the offsets of inverted axes, for a data rectangle of
// w + 1 by h + 1 pixels whose top-left corner is (left, top).
struct PixelTransform
{
    double sx, sy, ox, oy, hMin, vMin;

    // With w = 100, left = 20 and a scale from 0 to 10, sx is 10 and the values 0 and 10 land on
    // 20 and 120. Inverted, sx is -10 and ox is 120, so they swap. Vertically the signs are
    // reversed because pixel rows grow downwards.
    PixelTransform(const DrawMapping &m, double w, double h, double left = 0, double top = 0)
        : sx((m.hInverted ? -w : w) / m.hRange)
        , sy((m.vInverted ? h : -h) / m.vRange)
        , ox(left + (m.hInverted ? w : 0.0))
        , oy(top + (m.vInverted ? 0.0 : h))
        , hMin(m.hMin)
        , vMin(m.vMin)
    {
    }
    double x(double v) const { return ox + (v - hMin) * sx; }
    double y(double v) const { return oy + (v - vMin) * sy; }
};

// Calls draw(first, count) for every run of points whose coordinates are all
// finite: a lost point (NaN) breaks a line, which starts again after it, and
// has no place to be drawn at.
template<typename Draw> void forFiniteRuns(const QPointF *pts, int n, Draw &&draw)
{
    // Mostly all are finite: a branch-free pass finds that at little cost.
    const double most = std::numeric_limits<double>::max();
    bool finite = true;
    for (int i = 0; i < n; ++i)
        finite &= (std::fabs(pts[i].x()) <= most) & (std::fabs(pts[i].y()) <= most);
    if (finite) {
        draw(pts, n);
        return;
    }
    // start is the first point not yet drawn. With five points and the third lost, the calls are
    // draw(pts, 2) and draw(pts + 3, 2); neighbouring lost points produce no empty run.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (std::isfinite(pts[i].x()) && std::isfinite(pts[i].y()))
            continue;
        if (i > start)
            draw(pts + start, i - start);
        start = i + 1;
    }
    if (n > start)
        draw(pts + start, n - start);
}

} // namespace

void drawCurve(QPainter &painter, QRect data, Curve &curve, QVector<QPointF> &buffer,
               const DrawMapping &m, QChar nullStyleChar, CharPlacement placement)
{
    // Comes before the early return, so a hidden or empty curve is validated as well.
    curve.validate();
    const QVector<QPointF> &points = curve.data();
    if (!curve.draw() || points.isEmpty())
        return;
    painter.save();
    painter.setPen(curve.pen());
    painter.setClipRect(data);
    // Points are mapped into widget pixels at once: a translated painter
    // would map every point again.
    const double w = data.right() - data.left(), h = data.bottom() - data.top();
    const PixelTransform t(m, w, h, data.left(), data.top());

    const int n = points.size();
    // Steps need a corner before every point but the first: 3 points become 5. The buffer may be
    // longer and still hold points of an earlier curve, so the drawing below goes by n or needed,
    // not by its size.
    const int needed = curve.style() == Curve::StyleSteps ? 2 * n - 1 : n;
    if (buffer.size() < needed)
        buffer.resize(needed);
    QPointF *out = buffer.data();
    const QPointF *in = points.constData();
    if (curve.style() == Curve::StyleSteps) {
        double py = t.y(in[0].y());
        out[0] = QPointF(t.x(in[0].x()), py);
        for (int i = 1; i < n; ++i) {
            const double x = t.x(in[i].x()), y = t.y(in[i].y());
            // Each step runs level at the previous y to the new x, then goes straight to the new
            // y. If y is NaN, this corner is still finite and the level part is drawn; the next
            // corner inherits the NaN through py, so the line resumes at the next finite point.
            out[2 * i - 1] = QPointF(x, py);
            out[2 * i] = QPointF(x, y);
            py = y;
        }
    } else {
        for (int i = 0; i < n; ++i)
            out[i] = QPointF(t.x(in[i].x()), t.y(in[i].y()));
    }

    switch (curve.style()) {
    case Curve::StylePoints:
        forFiniteRuns(out, n, [&](const QPointF *p, int k) { painter.drawPoints(p, k); });
        break;
    case Curve::StyleSteps:
        forFiniteRuns(out, needed, [&](const QPointF *p, int k) { painter.drawPolyline(p, k); });
        break;
    case Curve::StyleLines:
        // Always the whole polyline: thinning dense points per pixel column
        // changes the picture (the rasterizer places a line's pixels by where
        // it runs within a column and how it joins the next one, and
        // antialiasing, dashes and translucent pens show every segment).
        forFiniteRuns(out, n, [&](const QPointF *p, int k) { painter.drawPolyline(p, k); });
        // Marks are painted after the line so that they lie on top of it.
        if (curve.dataPointMarks()) {
            if (!curve.dataPointMarkChar().isNull()) {
                painter.setFont(curve.dataPointMarkFont());
                forFiniteRuns(out, n, [&](const QPointF *p, int k) {
                    drawCharAtPoints(painter, p, k, curve.dataPointMarkChar(), placement);
                });
            } else {
                // drawPoints paints dots as wide as the pen, and the round cap makes them discs,
                // so the mark size is passed as the pen width.
                painter.setPen(QPen(QBrush(curve.pen().color()), curve.dataPointMarkSize(),
                                    Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
                forFiniteRuns(out, n, [&](const QPointF *p, int k) { painter.drawPoints(p, k); });
            }
        }
        break;
    case Curve::StyleChar:
        painter.setFont(curve.styleFont());
        forFiniteRuns(out, n, [&](const QPointF *p, int k) {
            drawCharAtPoints(painter, p, k,
                             curve.styleChar().isNull() ? nullStyleChar : curve.styleChar(),
                             placement);
        });
        break;
    default:
        break;
    }
    painter.restore();
}

void drawLabel(QPainter &painter, QRect data, CurvePlotLabel &label, const DrawMapping &m)
{
    label.validate();
    if (!label.draw() || label.text().isEmpty())
        return;
    painter.save();
    painter.setClipRect(data);
    painter.translate(data.topLeft());
    // The painter has already been moved to the corner of the data area, so the transform gets no
    // left and top; passing them would shift the label twice.
    const PixelTransform t(m, data.right() - data.left(), data.bottom() - data.top());
    const QPointF pos = label.position();
    painter.setFont(label.textFont());
    QRectF br = painter.boundingRect(QRectF(t.x(pos.x()), t.y(pos.y()), 1, 1),
                                     Qt::AlignLeft | Qt::AlignTop, label.text());
    // The margins are totals for both sides. A text of 60 by 14 with margins 8 and 4 gets a box of
    // 68 by 18, and centring the text leaves 4 and 2 on each side.
    br.setWidth(br.width() + label.horzMargin());
    br.setHeight(br.height() + label.vertMargin());
    // The shadow is painted first so that the label's box covers all but its offset edge.
    if (label.shadow()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 128, 128, 128));
        painter.drawRoundedRect(br.translated(4, 4), 5, 5);
    }
    painter.setPen(label.framePen());
    painter.setBrush(label.backgroundBrush());
    painter.drawRoundedRect(br, 5, 5);
    painter.setPen(label.textPen());
    painter.drawText(br, Qt::AlignCenter, label.text());
    painter.restore();
}

QRect labelRect(const CurvePlotLabel &label, QRect data, const DrawMapping &m,
                const QPaintDevice *device)
{
    if (!label.draw() || label.text().isEmpty())
        return QRect();
    const double w = data.width() - 1, h = data.height() - 1;
    const QPointF p = label.position();
    // The position as a fraction of the axis, counted from the left. On a scale from 0 to 10, the
    // value 2.5 gives 0.25, or 0.75 when inverted; with w = 100 that is 25 or 75 pixels from the
    // left edge.
    const double fx
        = m.hInverted ? (m.hMin + m.hRange - p.x()) / m.hRange : (p.x() - m.hMin) / m.hRange;
    const double fy
        = m.vInverted ? (m.vMin + m.vRange - p.y()) / m.vRange : (p.y() - m.vMin) / m.vRange;
    const QFontMetrics fm(label.textFont(), const_cast<QPaintDevice *>(device));
    // The size matches the box without its shadow, which drawLabel paints 4 pixels further right
    // and down.
    return QRect(data.left() + qRound(w * fx), data.top() + int(h) - qRound(h * fy),
                 fm.horizontalAdvance(label.text()) + label.horzMargin(),
                 fm.height() + label.vertMargin());
}

void drawTitleText(QPainter &painter, QRect rect, const QString &text, const QFont &font,
                   const QColor &color)
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, rect.width(), rect.height()), Qt::AlignCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    painter.restore();
}

// A title too long for its side: whole words on a first line where the side
// is two lines deep, the rest elided at its end. Cut at both ends a title
// loses its start ("Left eye h position" read "e h posit").
static QString fittedTitle(const QFontMetrics &fm, const QString &text, int length, int depth)
{
    // length is the room along the text and depth the room across it, whichever way the title is
    // turned.
    if (fm.horizontalAdvance(text) <= length)
        return text;
    const QStringList words = text.split(QLatin1Char(' '));
    QString first;
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString wider = first.isEmpty() ? words.at(i) : first + QLatin1Char(' ') + words.at(i);
        if (fm.horizontalAdvance(wider) > length)
            break;
        first = wider;
    }
    // One elided line is used when two do not fit, when even the first word is too wide, or when
    // no words are left over. The last can happen with leading spaces, which the joining above
    // drops.
    if (depth < 2 * fm.height() || first.isEmpty() || i == words.size())
        return fm.elidedText(text, Qt::ElideRight, length);
    const QString rest = QStringList(words.mid(i)).join(QLatin1Char(' '));
    // If the side holds ten characters of equal width, "Left eye h position" becomes "Left eye h"
    // above "position".
    return first + QLatin1Char('\n') + fm.elidedText(rest, Qt::ElideRight, length);
}

void drawUpwardTitleText(QPainter &painter, QRect rect, const QString &text, const QFont &font,
                         const QColor &color)
{
    painter.save();
    // After the turn about the bottom-left corner, x runs up the side and y runs to the right.
    // Width and height therefore change places: a rectangle 20 wide and 300 high is drawn into as
    // 300 by 20.
    painter.translate(rect.left(), rect.bottom());
    painter.rotate(-90);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, rect.height(), rect.width()), Qt::AlignCenter,
                     fittedTitle(painter.fontMetrics(), text, rect.height(), rect.width()));
    painter.restore();
}

PrintScale printScale(const QPaintDevice *device, const QWidget *widget, double scale)
{
    if (scale > 1.001)
        return {scale, true};
    // The cast keeps the fraction: 1200 dpi against 96 gives 12.5, where integer division would
    // give 12.
    if (device->logicalDpiX() > widget->logicalDpiX())
        return {double(device->logicalDpiX()) / widget->logicalDpiX(), false};
    return {1.0, false};
}

QPen scaledPen(QPen pen, double f)
{
    const double w = pen.widthF();
    // Widths become whole pixels even at a factor of 1, so a width of 1.4 turns into 1. At 12.5 a
    // width of 0 becomes 13 and a width of 2 becomes 25.
    pen.setWidth(w == 0.0 ? qRound(f) : qRound(w * f));
    return pen;
}

int scaledSize(int size, double f)
{
    // Follows the rule for pens, since drawCurve uses the mark size as a pen width.
    return size == 0 ? qRound(f) : qRound(size * f);
}

QFont scaledFont(QFont font, double f)
{
    // Only the unit in which the font was sized is scaled; a font with neither size set is
    // returned unchanged.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * f));
    return font;
}

} // namespace CurveShared
