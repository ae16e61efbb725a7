/*
 * Keeps a total range and, inside it, a window given by its centre and width; the edges are
 * derived from these two on request. Clients set the values through slots that adjust them to the
 * range, and hear of user actions through signals. During a drag the moves are reported one by
 * one, and the final position once the button is released. The private helpers convert between
 * values and bar pixels for both painting and mouse handling, using the press state kept below.
 */
#ifndef POSITIONSELECTOR_H
#define POSITIONSELECTOR_H

#include "plotdeck4_global.h"

#include <QFrame>

// A bar showing a total range with a highlighted window (the selector) and a
// numbered scale. The user drags the selector, pages beside it and
// double-clicks it to select everything; clients step, zoom and set it.
class PLOTDECK4_EXPORT PositionSelector : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation m_eOrientation READ orientation WRITE setOrientation)
    Q_PROPERTY(double m_fMinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double m_fMaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double m_fSelectorPosition READ selectorPosition WRITE setSelectorPosition)
    Q_PROPERTY(double m_fSelectorRange READ selectorRange WRITE setSelectorRange)
    Q_PROPERTY(double m_fZoomFactor READ zoomFactor WRITE setZoomFactor)
    Q_PROPERTY(double m_fMinimalSelection READ minimalSelection WRITE setMinimalSelection)

public:
    explicit PositionSelector(QWidget *parent = nullptr);
    ~PositionSelector() override;

    void setTotalRange(double minValue, double maxValue);
    double totalRange() const { return m_fMaxValue - m_fMinValue; }
    // The position is the window's centre, so each edge lies half a width away: 50 wide at 50
    // spans 25 to 75.
    double lowerSelectorPosition() const { return m_fSelectorPosition - m_fSelectorRange / 2; }
    double upperSelectorPosition() const { return m_fSelectorPosition + m_fSelectorRange / 2; }

    Qt::Orientation orientation() const { return m_eOrientation; }
    double minValue() const { return m_fMinValue; }
    double maxValue() const { return m_fMaxValue; }
    double selectorPosition() const { return m_fSelectorPosition; }
    double selectorRange() const { return m_fSelectorRange; }
    double step() const { return m_fStep; }
    double zoomFactor() const { return m_fZoomFactor; }
    double minimalSelection() const { return m_fMinimalSelection; }

    QSize minimumSizeHint() const override;

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_eOrientation, setOrientation, Qt::Orientation)
    PLOTDECK4_FORM_SETTER(setM_fMinValue, setMinValue, double)
    PLOTDECK4_FORM_SETTER(setM_fMaxValue, setMaxValue, double)
    PLOTDECK4_FORM_SETTER(setM_fSelectorPosition, setSelectorPosition, double)
    PLOTDECK4_FORM_SETTER(setM_fSelectorRange, setSelectorRange, double)
    PLOTDECK4_FORM_SETTER(setM_fZoomFactor, setZoomFactor, double)
    PLOTDECK4_FORM_SETTER(setM_fMinimalSelection, setMinimalSelection, double)

signals:
    // Sent for each drag movement that shifts the centre's pixel, while the button is still down.
    void selectorPositionMove(double position);
    // Sent after a step, and on release if the position differs from the one at the press.
    // setSelectorPosition() itself is silent, so a client can call it from a slot without starting
    // a loop.
    void selectorPositionChange(double position);
    void selectorRangeChange(double range);

public slots:
    void setOrientation(Qt::Orientation orientation);
    void setMinValue(double value);
    void setMaxValue(double value);
    void setSelectorPosition(double position);
    void setSelectorRange(double range);
    void setStep(double step);
    void setZoomFactor(double factor);
    void setMinimalSelection(double selection);
    // The factor arguments of zoomIn/zoomOut are kept for callers; the zoom
    // always uses zoomFactor().
    void zoomIn(double fFactor);
    void zoomIn() { zoomIn(-1.0); }
    void zoomOut(double fFactor);
    void zoomOut() { zoomOut(-1.0); }
    void stepLeft(double fFactor);
    // A factor of 1 moves the window by step() times its width, or less near the end of the range.
    void stepLeft() { stepLeft(1.0); }
    void stepRight(double fFactor);
    void stepRight() { stepRight(1.0); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Asks for the narrowest window this selector accepts.
    friend class PositionWidget;

    // Before and after refer to the value axis: before is the side of the minimum, which is the
    // left of a horizontal bar and the bottom of a vertical one. MouseNone means outside the
    // contents area, and also that no press is active.
    enum MouseState : qint32 {
        MouseNone = 0,
        MouseOnSelector = 1,
        MouseBeforeSelector = 2,
        MouseAfterSelector = 3
    };

    double calculatedMinimalSelection() const;
    int selectorPos(double value) const;
    int selectorSize() const;
    int pixelLength() const;
    MouseState mouseState(const QPoint &point) const;
    double calculateGrid(double range) const;
    void adjustPrecision();
    double clampedPosition(double position) const;
    void repaintWhenVisible();
    void drawScale(QPainter &painter, int length, int height);

    // The constructor relies on this differing from Qt::Horizontal, since setOrientation() returns
    // early when nothing changes.
    Qt::Orientation m_eOrientation = Qt::Vertical;
    double m_fMinValue = 0.0;
    double m_fMaxValue = 100.0;
    double m_fSelectorPosition = 50.0;
    double m_fSelectorRange = 50.0;
    // Fraction of the window's width moved by one step, held between 0.01 and 1.
    double m_fStep = 0.1;
    double m_fZoomFactor = 2.0;
    // Zero or less means no fixed minimum: the limit then follows the bar's length in pixels.
    double m_fMinimalSelection = -1.0;
    MouseState m_ePressState = MouseNone;
    bool m_bPressed = false;
    // Mouse position at the last drag event, in widget coordinates; -1 when no drag is on.
    int m_nLastX = -1;
    int m_nLastY = -1;
    double m_fPositionAtPress = 0.0;
    int m_nPrecision = 0;
};

#endif // POSITIONSELECTOR_H
