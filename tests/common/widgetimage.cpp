/*
 * Renders a widget over a filled image and examines the pixels: two tests compare colours by
 * channel, and two scans look for an exact colour within a clipped area.
 */
#include "widgetimage.h"

#include <QWidget>

QImage renderOver(QWidget &widget, const QColor &background)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the fill must come before rendering.
    image.fill(background);
    // Without the window background: what is not painted stays the background.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool nearColor(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

bool isGrey(const QColor &c)
{
    return qAbs(c.red() - c.green()) <= 2 && qAbs(c.green() - c.blue()) <= 2;
}

int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    // An area outside the image gives an empty rectangle, whose bottom lies above its top, so the
    // loops do not run.
    const QRect r = area & image.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == color)
                ++n;
    return n;
}

QRect colorBounds(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect r = area & image.rect();
    QRect bounds;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == color)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
