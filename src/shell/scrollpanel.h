#ifndef SCROLLPANEL_H
#define SCROLLPANEL_H

// Content that grows after a window is built (a panel of values, rows of
// controls, file paths, signal names) never raises the window's minimum
// size: the window fits a small screen whatever it shows.

#include <QScrollArea>

class QWidget;

// A scroll area for a panel of controls taller than a small screen: its
// content keeps the width it needs and scrolls vertically. It asks for the
// content's whole size, so it shows all of it where there is room, but
// needs only a few lines' height.
class ScrollPanel : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollPanel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool viewportEvent(QEvent *event) override;

private:
    // The width the content adds to: the vertical scroll bar and the frame.
    int chromeWidth() const;
};

// The width the widget needs now (empty, as a form builds it) stays its
// minimum width: a longer text set later widens it where the window has
// room, and is cut (labels) or elided (combo boxes) where it has not.
void keepMinimumWidth(QWidget *widget);

#endif // SCROLLPANEL_H
