#ifndef WIDGETIMAGE_H
#define WIDGETIMAGE_H

// A widget rendered into an image over a known background, so that a test
// can tell the pixels the widget paints from those it leaves alone.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

QImage renderOver(QWidget &widget, const QColor &background);

// Antialiasing and gradients may move a colour by a few levels per channel.
bool nearColor(const QColor &a, const QColor &b, int tolerance = 4);
// Red, green and blue within 2 levels of each other.
bool isGrey(const QColor &c);

// Pixels of exactly one colour inside an area (clipped to the image): how
// many, and their bounding box (null when none).
int countColor(const QImage &image, const QRect &area, const QColor &color);
QRect colorBounds(const QImage &image, const QRect &area, const QColor &color);

#endif // WIDGETIMAGE_H
