/*
 * Builds mouse and wheel events and sends them straight to a widget. drag() joins QTest's press
 * and release with the moves made here, while doubleClick() uses QTest alone. Delivery is
 * synchronous, so the widget's handlers have run when a function returns.
 */
#include "mouseinput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace MouseInput {

void move(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers)
{
    // A move is caused by no button; those held down go in the separate set of buttons.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}

bool wheel(QWidget *widget, const QPoint &pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Events are created accepted, so the flag is cleared first; otherwise an unhandled turn could
    // look accepted.
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

void doubleClick(QWidget *widget, const QPoint &pos, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(widget, button, modifiers, pos);
    QTest::mouseRelease(widget, button, modifiers, pos);
    // The double click takes the place of the second press and so needs a release of its own.
    QTest::mouseDClick(widget, button, modifiers, pos);
    QTest::mouseRelease(widget, button, modifiers, pos);
}

void drag(QWidget *widget, const QPoint &from, const QPoint &to, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(widget, button, modifiers, from);
    const QPoint d = to - from;
    // The longer axis sets the number of moves, so neither coordinate jumps by more than one
    // pixel. From (0, 0) to (4, 2) the moves go to (1, 1), (2, 1), (3, 2) and (4, 2). When both
    // points are equal there is no move, and no division by zero.
    const int steps = qMax(qAbs(d.x()), qAbs(d.y()));
    for (int i = 1; i <= steps; ++i)
        move(widget, from + d * i / steps, button, modifiers);
    QTest::mouseRelease(widget, button, modifiers, to);
}

} // namespace MouseInput
