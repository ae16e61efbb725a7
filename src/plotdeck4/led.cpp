/*
 * Paints a round or square indicator lamp and turns mouse events into signals. The constructors
 * start in init(), and the narrower colour setters end in the three-colour setColor(), so one
 * place decides whether a colour change shows. State and shape setters store their value and
 * schedule a repaint; paintEvent() works the picture out from these members and the widget's
 * disabled attribute.
 */
#include "led.h"

#include "led_p.h"

#include <QMouseEvent>
#include <QPainter>

Led::Led(const QColor &color, const QColor &colorDark, const QColor &colorBorder, QWidget *parent)
    : QFrame(parent)
{
    init(color, colorDark, colorBorder);
}

Led::Led(const QColor &color, const QColor &colorDark, QWidget *parent)
    : QFrame(parent)
{
    init(color, colorDark, Qt::black);
}

Led::Led(const QColor &color, QWidget *parent)
    : QFrame(parent)
{
    init(color, IndicatorLook::darkShade(color), Qt::black);
}

Led::Led(QWidget *parent)
    : QFrame(parent)
{
    const QColor green(Qt::green);
    init(green, IndicatorLook::darkShade(green), Qt::black);
}

Led::~Led() = default;

void Led::init(const QColor &color, const QColor &colorDark, const QColor &colorBorder)
{
    setFrameStyle(QFrame::NoFrame);
    setMinimumSize(20, 20);
    m_eState = On;
    m_eShape = Circle;
    // The state is already set here because setColor() compares against the colour of the state in
    // use.
    setColor(color, colorDark, colorBorder);
}

void Led::setColor(const QColor &color, const QColor &colorDark, const QColor &colorBorder)
{
    // Compared before the members are overwritten, or no change would be seen. While the lamp is
    // On, a new dark colour alone is stored without a repaint; setState(Off) repaints later and
    // picks it up.
    const bool lookChanges = colorBorder != m_ColorBorder
        || (m_eState == On && color != m_Color) || (m_eState == Off && colorDark != m_ColorDark);
    m_Color = color;
    m_ColorDark = colorDark;
    m_ColorBorder = colorBorder;
    if (lookChanges)
        update();
}

void Led::setColor(const QColor &color, const QColor &colorDark)
{
    setColor(color, colorDark, m_ColorBorder);
}

void Led::setColor(const QColor &color)
{
    setColor(color, IndicatorLook::darkShade(color), m_ColorBorder);
}

void Led::setColorDark(const QColor &colorDark)
{
    setColor(m_Color, colorDark, m_ColorBorder);
}

void Led::setColorBorder(const QColor &colorBorder)
{
    setColor(m_Color, m_ColorDark, colorBorder);
}

void Led::setState(State eState)
{
    if (eState == m_eState)
        return;
    m_eState = eState;
    update();
}

void Led::resetState()
{
    setState(Off);
}

void Led::setShape(Shape eShape)
{
    if (eShape == m_eShape)
        return;
    m_eShape = eShape;
    update();
}

void Led::resetShape()
{
    setShape(Circle);
}

void Led::toggle()
{
    m_eState = m_eState == On ? Off : On;
    update();
}

void Led::setStateOn(bool bSet)
{
    setState(bSet ? On : Off);
}

void Led::setStateOff(bool bSet)
{
    setState(bSet ? Off : On);
}

void Led::mousePressEvent(QMouseEvent *event)
{
    // The base handler is not called, so the event stays accepted and does not go on to the parent
    // widget.
    emit sigMousePressEvent(event->button(), event->modifiers());
}

void Led::mouseReleaseEvent(QMouseEvent *event)
{
    emit sigMouseReleaseEvent(event->button(), event->modifiers());
}

void Led::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press, so a double click emits sigMousePressEvent only
    // for its first press.
    emit sigMouseDoubleClickEvent(event->button(), event->modifiers());
}

void Led::enabledChange(bool)
{
    update();
}

void Led::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    const bool disabled = testAttribute(Qt::WA_Disabled);
    painter.setPen(disabled ? IndicatorLook::disabledOutline() : m_ColorBorder);

    // The largest square centred in the contents, one pixel inside them.
    QRectF lamp = QRectF(contentsRect()).adjusted(1, 1, -1, -1);
    // The shift comes before the resize because it needs the old width. Contents of 60 by 40 give
    // a lamp of 58 by 38, which moves right by 10 and shrinks to 38 by 38.
    if (lamp.width() > lamp.height()) {
        lamp.moveLeft(lamp.left() + (lamp.width() - lamp.height()) / 2);
        lamp.setWidth(lamp.height());
    } else if (lamp.height() > lamp.width()) {
        lamp.moveTop(lamp.top() + (lamp.height() - lamp.width()) / 2);
        lamp.setHeight(lamp.width());
    }
    const qreal side = lamp.width();

    if (disabled) {
        painter.setBrush(IndicatorLook::disabledFill());
    } else {
        // The highlight lies up and left of the centre: for a side of 38, by 9.5 pixels each way.
        const QPointF highlight = lamp.center() - QPointF(side / 4, side / 4);
        painter.setBrush(IndicatorLook::glassGradient(highlight, side,
                                                      m_eState == On ? m_Color : m_ColorDark));
    }

    if (m_eShape == Square)
        painter.drawRect(lamp);
    else
        painter.drawEllipse(lamp);
}
