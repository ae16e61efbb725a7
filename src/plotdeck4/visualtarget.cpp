/*
 * Paints a target widget from one of two stored styles, picked by the current state. The
 * constructors all go through init, which fills both styles. The style setters store their value
 * and ask for a repaint only if the style they changed is the one showing. paintEvent reads that
 * style afresh each time and works out its geometry from the current widget size, so nothing has
 * to be recalculated on a resize. Mouse events leave the state alone and are only passed on as
 * signals.
 */
#include "visualtarget.h"

#include "led_p.h"
#include "plotmath.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Has to keep pace with Shape, whose values run without gaps from HLine = 0 to Picture = 9.
const int targetShapeCount = 10;

} // namespace

VisualTarget::VisualTarget(const QColor &color, const QColor &colorDark, const QColor &colorBorder,
                           QWidget *parent)
    : QFrame(parent)
{
    init(color, colorDark, colorBorder);
}

VisualTarget::VisualTarget(const QColor &color, const QColor &colorDark, QWidget *parent)
    : QFrame(parent)
{
    init(color, colorDark, Qt::black);
}

VisualTarget::VisualTarget(const QColor &color, QWidget *parent)
    : QFrame(parent)
{
    init(color, IndicatorLook::darkShade(color), Qt::black);
}

VisualTarget::VisualTarget(QWidget *parent)
    : QFrame(parent)
{
    const QColor green(Qt::green);
    init(green, IndicatorLook::darkShade(green), Qt::black);
}

VisualTarget::~VisualTarget() = default;

// Runs only from the constructors, so it sets the members directly and requests no repaint. The
// border colour goes into both styles but stays invisible with the default cross, which is drawn
// in the main colour; it appears once a filled shape is chosen.
void VisualTarget::init(const QColor &color, const QColor &colorDark, const QColor &colorBorder)
{
    // With no frame, contentsRect spans the whole widget unless margins are set, and paintEvent
    // fits the target into that rectangle.
    setFrameStyle(QFrame::NoFrame);
    setMinimumSize(20, 20);
    m_eState = Active;
    m_style[Active] = TargetStyle();
    m_style[Inactive] = TargetStyle();
    m_style[Active].color = color;
    m_style[Inactive].color = colorDark;
    m_style[Active].lineColor = colorBorder;
    m_style[Inactive].lineColor = colorBorder;
}

int VisualTarget::shapeCount()
{
    return targetShapeCount;
}

QString VisualTarget::shapeText(Shape eShape)
{
    switch (eShape) {
    case HLine:
        return tr("Horizontal line");
    case VLine:
        return tr("Vertical line");
    case Cross:
        return tr("Cross");
    case CrossWithGap:
        return tr("Cross with gap");
    case CrossHair:
        return tr("Crosshair");
    case Circle:
        return tr("Circle");
    case Square:
        return tr("Square");
    case Circle3D:
        return tr("Circle 3D");
    case Square3D:
        return tr("Square 3D");
    case Picture:
        return tr("Picture");
    }
    // Reached by numbers outside the enum, which a cast can produce: Shape(12) gives "Unknown
    // shape (12)".
    return tr("Unknown shape (%1)").arg(int(eShape));
}

QString VisualTarget::shapeText(int index)
{
    if (unsigned(index) > unsigned(targetShapeCount))
        return tr("Invalid visual target shape index");
    return shapeText(Shape(index));
}

void VisualTarget::setState(State eState)
{
    // A form or a cast can give any number; only the two looks exist.
    if (eState == m_eState || (eState != Active && eState != Inactive))
        return;
    m_eState = eState;
    update();
}

void VisualTarget::resetState()
{
    setState(Active);
}

void VisualTarget::toggle()
{
    // Flipping always changes the state, so the checks in setState are not needed here.
    m_eState = m_eState == Active ? Inactive : Active;
    update();
}

// False does not mean "leave as is": it switches to the inactive look.
void VisualTarget::setStateActive(bool bSet)
{
    setState(bSet ? Active : Inactive);
}

void VisualTarget::setStateInactive(bool bSet)
{
    setState(bSet ? Inactive : Active);
}

// T is deduced from both the member pointer and the value, so their types must agree exactly. A
// change to the hidden style needs no repaint, because setState and toggle request one when that
// style comes into view.
template<typename T>
void VisualTarget::setStyleValue(State eState, T TargetStyle::*field, const T &value)
{
    T &stored = m_style[eState].*field;
    if (stored == value)
        return;
    stored = value;
    if (eState == m_eState)
        update();
}

// A negative width is ignored and the old one kept. Zero is accepted, and QPen draws it as a
// one-pixel line.
void VisualTarget::setStyleLineWidth(State eState, int w)
{
    if (w >= 0)
        setStyleValue(eState, &TargetStyle::lineWidth, boundedPixels(w));
}

// Zero is a valid setting that brings back the automatic gap, so only negative sizes are ignored.
void VisualTarget::setStyleGapSize(State eState, int s)
{
    if (s >= 0)
        setStyleValue(eState, &TargetStyle::gapSize, boundedPixels(s));
}

void VisualTarget::setStylePicture(State eState, const QPixmap &value)
{
    // Pixmaps are not compared: a new picture is always taken.
    m_style[eState].picture = value;
    // With another shape the picture is merely stored; switching the shape to Picture later
    // repaints through setStyleValue.
    if (eState == m_eState && m_style[eState].shape == Picture)
        update();
}

void VisualTarget::setActiveShape(Shape eShape)
{
    setStyleValue(Active, &TargetStyle::shape, eShape);
}

void VisualTarget::setActiveColor(const QColor &cr)
{
    setStyleValue(Active, &TargetStyle::color, cr);
}

void VisualTarget::setActiveLineColor(const QColor &cr)
{
    setStyleValue(Active, &TargetStyle::lineColor, cr);
}

void VisualTarget::setActiveLineWidth(int w)
{
    setStyleLineWidth(Active, w);
}

void VisualTarget::setActiveGapSize(int s)
{
    setStyleGapSize(Active, s);
}

void VisualTarget::setActivePicture(const QPixmap &value)
{
    setStylePicture(Active, value);
}

void VisualTarget::setInactiveShape(Shape eShape)
{
    setStyleValue(Inactive, &TargetStyle::shape, eShape);
}

void VisualTarget::setInactiveColor(const QColor &cr)
{
    setStyleValue(Inactive, &TargetStyle::color, cr);
}

void VisualTarget::setInactiveLineColor(const QColor &cr)
{
    setStyleValue(Inactive, &TargetStyle::lineColor, cr);
}

void VisualTarget::setInactiveLineWidth(int w)
{
    setStyleLineWidth(Inactive, w);
}

void VisualTarget::setInactiveGapSize(int s)
{
    setStyleGapSize(Inactive, s);
}

void VisualTarget::setInactivePicture(const QPixmap &value)
{
    setStylePicture(Inactive, value);
}

void VisualTarget::resetActiveShape()
{
    setActiveShape(Cross);
}

void VisualTarget::resetInactiveShape()
{
    setInactiveShape(Cross);
}

// The base handler is not called, so the event stays accepted and does not travel on to the parent
// widget.
void VisualTarget::mousePressEvent(QMouseEvent *event)
{
    emit sigMousePressEvent(event->button(), event->modifiers());
}

void VisualTarget::mouseReleaseEvent(QMouseEvent *event)
{
    emit sigMouseReleaseEvent(event->button(), event->modifiers());
}

// Qt sends a double click as press, release, double click, release. As this handler does not fall
// back on mousePressEvent, a listener gets one press signal and two release signals.
void VisualTarget::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit sigMouseDoubleClickEvent(event->button(), event->modifiers());
}

void VisualTarget::enabledChange(bool)
{
    update();
}

void VisualTarget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);

    // The largest square centred in the contents, one pixel inside them.
    QRect square = contentsRect().adjusted(1, 1, -1, -1);
    const int w = square.width();
    const int h = square.height();
    if (w < h) {
        // setTop keeps the bottom edge where it is and so alters the height, which is why the
        // height is set afterwards; the other branch does the same with left and width.
        square.setTop(square.top() + qRound((h - w) / 2.0));
        square.setHeight(w);
    } else if (w > h) {
        square.setLeft(square.left() + qRound((w - h) / 2.0));
        square.setWidth(h);
    }
    if (square.isEmpty())
        return;
    const int x1 = square.left();
    const int y1 = square.top();
    const int x2 = square.right();
    const int y2 = square.bottom();
    const int s = x2 - x1 + 1;
    // For a widget of 101 x 61 without margins, the inner area is 99 x 59, the left edge moves
    // from 1 to 21 and the right edge becomes 79. That gives s = 59, cx = 50 and cy = 30.
    const int cx = (x1 + x2) / 2;
    const int cy = (y1 + y2) / 2;

    // The state serves as array index here, so it must never hold anything but Active or Inactive.
    const TargetStyle &look = m_style[m_eState];
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Filled shapes take their outline from lineColor and their inside from color; all others are
    // drawn with a pen in color.
    const bool filled = look.shape == Circle || look.shape == Square || look.shape == Circle3D
        || look.shape == Square3D;
    QColor penColor = filled ? look.lineColor : look.color;
    QBrush brush(look.color);
    // The disabled look overrides both colours, and the gradient too. A picture uses neither pen
    // nor brush and looks the same when disabled.
    if (testAttribute(Qt::WA_Disabled)) {
        penColor = IndicatorLook::disabledOutline();
        brush = IndicatorLook::disabledFill();
    } else if (look.shape == Circle3D || look.shape == Square3D) {
        brush = IndicatorLook::glassGradient(QPointF(cx - s / 5.0, cy - s / 5.0), s, look.color);
    }
    painter.setPen(QPen(penColor, look.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(brush);

    const int gap = look.gapSize < 1 ? qRound(0.15 * s) : look.gapSize;
    // Distance from the centre to the inner end of an arm. Half the pen width is added because the
    // square cap sticks out that far into the gap. With s = 59, line width 2 and automatic gap,
    // gap is 9 and d = 1 + 5 = 6, so the horizontal arms run from 21 to 44 and from 56 to 79.
    const int d = qRound(look.lineWidth / 2.0) + qRound(qMin(s, gap) / 2.0);
    // An arm the gap swallows whole is left out rather than drawn backwards
    // across the edge of the square.
    const auto drawArms = [&] {
        if (cx - d >= x1)
            painter.drawLine(x1, cy, cx - d, cy);
        if (cx + d <= x2)
            painter.drawLine(cx + d, cy, x2, cy);
        if (cy - d >= y1)
            painter.drawLine(cx, y1, cx, cy - d);
        if (cy + d <= y2)
            painter.drawLine(cx, cy + d, cx, y2);
    };

    switch (look.shape) {
    case HLine:
        painter.drawLine(x1, cy, x2, cy);
        break;
    case VLine:
        painter.drawLine(cx, y1, cx, y2);
        break;
    case CrossWithGap:
        drawArms();
        break;
    case CrossHair:
        // The brush set above would otherwise fill the ring with the target's colour.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(square);
        drawArms();
        break;
    case Circle:
    case Circle3D:
        painter.drawEllipse(square);
        break;
    case Square:
    case Square3D:
        painter.drawRect(square);
        break;
    case Picture: {
        const QPixmap picture = look.picture.isNull()
            ? QPixmap(QStringLiteral(":/Main/resources/emblem-unreadable.png"))
            : look.picture;
        // At its scaled size, centred: drawn into the whole square a picture
        // of another shape would lose its aspect again.
        const QPixmap scaled = picture.scaled(s, s, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // With s = 60 a picture of 200 x 100 shrinks to 60 x 30 and is placed 15 pixels below the
        // top of the square.
        painter.drawPixmap(x1 + (s - scaled.width()) / 2, y1 + (s - scaled.height()) / 2, scaled);
        break;
    }
    // Shape numbers are not checked when stored, so an unknown one ends up here and is drawn as a
    // cross.
    case Cross:
    default:
        painter.drawLine(x1, cy, x2, cy);
        painter.drawLine(cx, y1, cx, y2);
        break;
    }
}
