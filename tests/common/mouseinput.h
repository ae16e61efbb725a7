#ifndef MOUSEINPUT_H
#define MOUSEINPUT_H

// Mouse input that QTest lacks for widgets: moves with buttons held (QTest
// moves the cursor instead, which the offscreen platform does not report)
// and wheel turns. Events are delivered directly to the widget.

#include <QPoint>
#include <Qt>

class QWidget;

namespace MouseInput {

void move(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One wheel turn of delta (120 per notch); true when the widget accepted it.
bool wheel(QWidget *widget, const QPoint &pos, int delta);
// A double click as a user makes it: press, release, double click, release.
void doubleClick(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press at from, moves through every pixel to to, release at to, all with
// the modifiers held.
void drag(QWidget *widget, const QPoint &from, const QPoint &to,
          Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace MouseInput

#endif // MOUSEINPUT_H
