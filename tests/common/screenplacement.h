#ifndef SCREENPLACEMENT_H
#define SCREENPLACEMENT_H

// Where the program opens a window: the tests' offscreen screen is 800 x 600,
// smaller than several forms, so a stored or centred position holds only along
// a side that fits on the screen from there.

#include <QPoint>
#include <QSize>

class QWidget;

// The top-left point of a window stored (or centred) at `stored` with that
// size that meets the primary screen: along each side, there when it fits, at
// the screen's edge when the window is as long as the screen or longer, else
// moved in until its far edge meets the screen's.
QPoint openedAt(const QPoint &stored, const QSize &size);
// The size it opens with: no larger than the screen, no smaller than what its
// contents need.
QSize openedSize(const QSize &stored, const QWidget *window);

#endif // SCREENPLACEMENT_H
