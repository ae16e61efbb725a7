/*
 * Offers one widget for moving and zooming a window on a range, with the selector kept private
 * behind forwarding methods. Values are read from the selector on each call, so there is no second
 * copy to keep in step. Clients connect to the three signals here and need not know the selector's
 * type.
 */
#ifndef POSITIONWIDGET_H
#define POSITIONWIDGET_H

#include "plotdeck4_global.h"

#include <QGroupBox>

class PositionSelector;
class QToolButton;

// A position selector with zoom-in and zoom-out buttons beside it. Zooming
// uses its own factor and stops at a minimum window width.
class PLOTDECK4_EXPORT PositionWidget : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation m_Orientation READ orientation WRITE setOrientation)

public:
    explicit PositionWidget(QWidget *parent = nullptr);
    ~PositionWidget() override;

    double minTotalValue() const;
    double maxTotalValue() const;
    double totalRange() const;
    double selectorPosition() const;
    double selectorRange() const;
    double lowerSelectorPosition() const;
    double upperSelectorPosition() const;
    double selectorMinRange() const { return m_fSelectorMinRange; }
    double selectorZoomFactor() const { return m_fSelectorZoomFactor; }
    Qt::Orientation orientation() const { return m_Orientation; }

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_Orientation, setOrientation, Qt::Orientation)

signals:
    void selectorPositionMove(double position);
    void selectorPositionChange(double position);
    // Carries the new window width after a click on a zoom button that changed it, and repeats the
    // selector's own signal.
    void selectorRangeChange(double range);

public slots:
    void setOrientation(Qt::Orientation orient);
    void onUpdateZoomButtons();
    void onZoomIn();
    void onZoomOut();
    void onStepLeft(double fFactor);
    void onStepLeft() { onStepLeft(1.0); }
    void onStepRight(double fFactor);
    void onStepRight() { onStepRight(1.0); }
    void setTotalRange(double lower, double upper);
    void setSelectorPosition(double pos);
    void setSelectorRange(double range);
    void setSelectorMinRange(double minRange);
    void setSelectorStep(double step);
    void setSelectorZoomFactor(double factor);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double narrowestRange() const;
    void zoomTo(double range);
    void widenToMinRange();
    void fillLayout();

    // This and the two buttons are created with the widget as parent, so Qt deletes them with it.
    PositionSelector *m_pSelector;
    QToolButton *m_pZoomIn;
    QToolButton *m_pZoomOut;
    Qt::Orientation m_Orientation = Qt::Horizontal;
    // Lower limit of the window's width in range units; narrowestRange() weighs it against the
    // selector's pixel limit.
    double m_fSelectorMinRange = 0.0;
    // Used by the buttons in place of the selector's own zoomFactor(); at least 1.05 once set.
    double m_fSelectorZoomFactor = 2.0;
};

#endif // POSITIONWIDGET_H
