/*
 * Declares a widget that keeps two complete looks and shows the one its state selects. Either look
 * can be edited at any time, shown or not, so a caller can prepare the inactive look and then
 * switch with a single call. The same values are open to Qt's property system, which lets a form
 * set them, and the setters are slots, so signals can drive them. State changes send no signal of
 * their own; only mouse input does.
 */
#ifndef VISUALTARGET_H
#define VISUALTARGET_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>

// A fixation target: a line, a cross, a crosshair, a flat or glassy circle or
// square, or a picture. The active and the inactive state each have a look of
// their own, so switching the state switches the look. Like the lamp it
// reports mouse presses, releases and double clicks.
class PLOTDECK4_EXPORT VisualTarget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(State m_eState READ state WRITE setState RESET resetState)
    Q_PROPERTY(Shape activeShape READ getActiveShape WRITE setActiveShape RESET resetActiveShape)
    Q_PROPERTY(QColor activeColor READ getActiveColor WRITE setActiveColor)
    Q_PROPERTY(QColor activeLineColor READ getActiveLineColor WRITE setActiveLineColor)
    Q_PROPERTY(int activeLineWidth READ getActiveLineWidth WRITE setActiveLineWidth)
    Q_PROPERTY(int activeGapSize READ getActiveGapSize WRITE setActiveGapSize)
    Q_PROPERTY(QPixmap activePicture READ getActivePicture WRITE setActivePicture)
    Q_PROPERTY(Shape inactiveShape READ getInactiveShape WRITE setInactiveShape RESET
                       resetInactiveShape)
    Q_PROPERTY(QColor inactiveColor READ getInactiveColor WRITE setInactiveColor)
    Q_PROPERTY(QColor inactiveLineColor READ getInactiveLineColor WRITE setInactiveLineColor)
    Q_PROPERTY(int inactiveLineWidth READ getInactiveLineWidth WRITE setInactiveLineWidth)
    Q_PROPERTY(int inactiveGapSize READ getInactiveGapSize WRITE setInactiveGapSize)
    Q_PROPERTY(QPixmap inactivePicture READ getInactivePicture WRITE setInactivePicture)

public:
    // The values double as indexes into m_style, so they must stay 0 and 1.
    enum State : qint32 { Active = 0, Inactive = 1 };
    // Registers the value names with the meta-object system, so that properties of this type can
    // be read and written by name.
    Q_ENUM(State)
    enum Shape : qint32 {
        HLine = 0,
        VLine = 1,
        Cross = 2,
        // Four arms that stop short of the centre by the gap size.
        CrossWithGap = 3,
        // The arms of CrossWithGap inside an unfilled circle.
        CrossHair = 4,
        Circle = 5,
        Square = 6,
        // Differs from Circle only in its fill, a gradient made from the colour; a disabled widget
        // shows both alike.
        Circle3D = 7,
        Square3D = 8,
        Picture = 9
    };
    Q_ENUM(Shape)

    // The look of one state.
    struct TargetStyle
    {
        // The reset methods name Cross themselves, so a new default has to be changed there as
        // well.
        Shape shape = Cross;
        QColor color; // line shapes; fill of the filled shapes
        QColor lineColor; // outline of the filled shapes
        // Also the outline width of the filled shapes and of the crosshair's circle.
        int lineWidth = 2;
        int gapSize = 0; // 0: 15 % of the side
        // Used by the Picture shape alone. While it is null, a built-in emblem is drawn in its
        // place.
        QPixmap picture;
    };

    VisualTarget(const QColor &color, const QColor &colorDark, const QColor &colorBorder,
                 QWidget *parent = nullptr);
    // The border is black in this and the shorter constructors.
    VisualTarget(const QColor &color, const QColor &colorDark, QWidget *parent = nullptr);
    // The inactive colour is a darker shade derived from the given one.
    explicit VisualTarget(const QColor &color, QWidget *parent = nullptr);
    // Active is green, inactive a darker shade of it.
    explicit VisualTarget(QWidget *parent = nullptr);
    ~VisualTarget() override;

    State state() const { return m_eState; }
    bool isActive() const { return m_eState == Active; }
    bool isInactive() const { return m_eState == Inactive; }

    // The getters report the look stored for their state, whichever state is showing.
    Shape getActiveShape() const { return m_style[Active].shape; }
    // Refers to the stored colour itself, so a later setter call changes what the reference shows;
    // copy it to keep the old value.
    const QColor &getActiveColor() const { return m_style[Active].color; }
    const QColor &getActiveLineColor() const { return m_style[Active].lineColor; }
    int getActiveLineWidth() const { return m_style[Active].lineWidth; }
    int getActiveGapSize() const { return m_style[Active].gapSize; }
    QPixmap getActivePicture() const { return m_style[Active].picture; }

    Shape getInactiveShape() const { return m_style[Inactive].shape; }
    const QColor &getInactiveColor() const { return m_style[Inactive].color; }
    const QColor &getInactiveLineColor() const { return m_style[Inactive].lineColor; }
    int getInactiveLineWidth() const { return m_style[Inactive].lineWidth; }
    int getInactiveGapSize() const { return m_style[Inactive].gapSize; }
    QPixmap getInactivePicture() const { return m_style[Inactive].picture; }

    static int shapeCount();
    static QString shapeText(Shape eShape);
    static QString shapeText(int index);

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_eState, setState, State)

signals:
    // Carries the button that caused the event and the modifier keys, but no position.
    void sigMousePressEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseReleaseEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sigMouseDoubleClickEvent(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

public slots:
    // Ignores the current state and any number other than the two states, without a repaint.
    void setState(State eState);
    void resetState();
    void toggle();
    // Takes both values of a bool: true activates, false deactivates. setStateInactive is its
    // mirror image, so either can follow an on/off signal.
    void setStateActive(bool bSet);
    void setStateInactive(bool bSet);

    void setActiveShape(Shape eShape);
    void setActiveColor(const QColor &cr);
    void setActiveLineColor(const QColor &cr);
    // The width that gets stored has passed through boundedPixels, so the getter can return
    // another number than the one given here.
    void setActiveLineWidth(int w);
    void setActiveGapSize(int s);
    void setActivePicture(const QPixmap &value);

    void setInactiveShape(Shape eShape);
    void setInactiveColor(const QColor &cr);
    void setInactiveLineColor(const QColor &cr);
    void setInactiveLineWidth(int w);
    void setInactiveGapSize(int s);
    void setInactivePicture(const QPixmap &value);

    void resetActiveShape();
    void resetInactiveShape();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enabledChange(bool);

private:
    void init(const QColor &color, const QColor &colorDark, const QColor &colorBorder);
    // Stores a changed value of one state's look; repaints when that state is shown.
    template<typename T>
    void setStyleValue(State eState, T TargetStyle::*field, const T &value);
    // This and the gap setter filter out negative numbers before handing over to setStyleValue.
    void setStyleLineWidth(State eState, int w);
    void setStyleGapSize(State eState, int s);
    // Separate from setStyleValue because that one compares old and new value with ==.
    void setStylePicture(State eState, const QPixmap &value);

    State m_eState = Active;
    // Indexed by State: the active look first, the inactive one second.
    TargetStyle m_style[2];
};

#endif // VISUALTARGET_H
