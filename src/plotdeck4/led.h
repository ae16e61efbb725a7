#ifndef LED_H
#define LED_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFrame>

// A small indicator lamp: a glassy circle or square, lit in one colour and
// dark in another, with an outline. It reports mouse presses, releases and
// double clicks and has no behaviour of its own; blinking is the client's
// business (toggle()).
class PLOTDECK4_EXPORT Led : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Shape m_eShape READ shape WRITE setShape RESET resetShape)
    Q_PROPERTY(State m_eState READ state WRITE setState RESET resetState)
    Q_PROPERTY(QColor m_Color READ color WRITE setColor)
    Q_PROPERTY(QColor m_ColorDark READ colorDark WRITE setColorDark)
    Q_PROPERTY(QColor m_ColorBorder READ colorBorder WRITE setColorBorder)

public:
    enum State : qint32 { On = 0, Off = 1 };
    Q_ENUM(State)
    enum Shape : qint32 { Circle = 0, Square = 1 };
    Q_ENUM(Shape)

    Led(const QColor &color, const QColor &colorDark, const QColor &colorBorder,
        QWidget *parent = nullptr);
    Led(const QColor &color, const QColor &colorDark, QWidget *parent = nullptr);
    explicit Led(const QColor &color, QWidget *parent = nullptr);
    explicit Led(QWidget *parent = nullptr);
    ~Led() override;

    // Stores all three colours and repaints only when the colour in use or
    // the outline changes.
    void setColor(const QColor &color, const QColor &colorDark, const QColor &colorBorder);
    void setColor(const QColor &color, const QColor &colorDark);
    // Also replaces the dark colour (the colour darkened three times).
    void setColor(const QColor &color);
    void setColorDark(const QColor &colorDark);
    void setColorBorder(const QColor &colorBorder);

    const QColor &color() const { return m_Color; }
    const QColor &colorDark() const { return m_ColorDark; }
    const QColor &colorBorder() const { return m_ColorBorder; }
    Shape shape() const { return m_eShape; }
    State state() const { return m_eState; }

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_eShape, setShape, Shape)
    PLOTDECK4_FORM_SETTER(setM_eState, setState, State)
    PLOTDECK4_FORM_SETTER(setM_Color, setColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_ColorDark, setColorDark, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_ColorBorder, setColorBorder, const QColor &)

signals:
    void sigMousePressEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseReleaseEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseDoubleClickEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

public slots:
    void setState(State eState);
    // Resets to Off, not to the constructor's On.
    void resetState();
    void setShape(Shape eShape);
    void resetShape();
    void toggle();
    void setStateOn(bool bSet);
    void setStateOff(bool bSet);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enabledChange(bool);

private:
    void init(const QColor &color, const QColor &colorDark, const QColor &colorBorder);

    QColor m_Color;
    QColor m_ColorDark;
    QColor m_ColorBorder;
    State m_eState = On;
    Shape m_eShape = Circle;
};

#endif // LED_H
