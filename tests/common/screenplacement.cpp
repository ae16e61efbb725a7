/*
 * Predicts where and how large a window opens on the primary screen's available area, treating
 * each axis alike through along().
 */
#include "screenplacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

// On a side of 800 from 0, a length of 200 stored at 700 moves to 600.
int along(int start, int length, int first, int extent)
{
    if (length >= extent || start < first)
        return first;
    return start + length > first + extent ? first + extent - length : start;
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

QPoint openedAt(const QPoint &stored, const QSize &size)
{
    const QRect screen = screenArea();
    return QPoint(along(stored.x(), size.width(), screen.left(), screen.width()),
                  along(stored.y(), size.height(), screen.top(), screen.height()));
}

QSize openedSize(const QSize &stored, const QWidget *window)
{
    // The minimums come last, so they win over the screen's size.
    return stored.boundedTo(screenArea().size())
        .expandedTo(window->minimumSizeHint())
        .expandedTo(window->minimumSize());
}
