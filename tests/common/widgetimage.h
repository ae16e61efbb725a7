#ifndef WIDGETIMAGE_H
#define WIDGETIMAGE_H

// A widget rendered into an image over a known background, so that a test
// can tell the pixels the widget paints from those it leaves alone.

#include <QColor>
#include <QImage>

class QWidget;

QImage renderOver(QWidget &widget, const QColor &background);

// Antialiasing and gradients may move a colour by a few levels per channel.
bool nearColor(const QColor &a, const QColor &b, int tolerance = 4);
// Red, green and blue within 2 levels of each other.
bool isGrey(const QColor &c);

#endif // WIDGETIMAGE_H
