/*
 * Derives a scroll area's size hints from its content, and asks the layout again when the
 * content's needs change.
 */
#include "scrollpanel.h"

#include <QEvent>
#include <QScrollBar>

ScrollPanel::ScrollPanel(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

int ScrollPanel::chromeWidth() const
{
    // The bar's width counts even while it is hidden: with no horizontal scrolling, content would
    // otherwise be cut once the bar appears.
    return verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize ScrollPanel::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return QSize(content.width() + chromeWidth(), content.height() + 2 * frameWidth());
}

QSize ScrollPanel::minimumSizeHint() const
{
    const QSize least = QScrollArea::minimumSizeHint();
    if (!widget())
        return least;
    const QSize content = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    // Content lower than the area's own least height needs no more than itself: with 75 against 40
    // and no frame, the result is 40.
    return QSize(content.width() + chromeWidth(),
                 qMin(least.height(), content.height() + 2 * frameWidth()));
}

bool ScrollPanel::viewportEvent(QEvent *event)
{
    // The content's layout changed what it needs (longer texts, rows shown
    // or hidden): the window's layout asks this panel again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}

void keepMinimumWidth(QWidget *widget)
{
    // At least 1, since Qt's layouts take a minimum of 0 as unset and would follow the changing
    // hint again.
    widget->setMinimumWidth(qMax(1, widget->minimumSizeHint().width()));
}
